#pragma once
// The backend of the tests: no window. A test queues input and steps (code
// to run once everything queued before it has been handled and the loop has
// gone idle); the loop reads them in order. Presented frames are kept so a
// test can read the pixels the player would see.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <variant>

#include "platform/gfx/bitmap.h"
#include "platform/os/backend.h"

class HeadlessBackend : public Backend {
public:
    bool PollEvent(InputEvent& event) override;
    // Runs the next queued step, if one is due; otherwise lets ms go by on
    // the current clock (so timers fire on the test clock).
    void WaitForEvent(std::uint32_t ms) override;
    void Present(const Bitmap& screen) override;
    void SetCursor(CursorShape shape) override { cursor = shape; }

    void Push(const InputEvent& event) { queue_.emplace_back(event); }
    void Then(std::function<void()> step) { queue_.emplace_back(std::move(step)); }
    void MouseDown(int x, int y, MouseButton button = MouseButton::Left);
    void MouseUp(int x, int y, MouseButton button = MouseButton::Left);
    void MouseMove(int x, int y);
    void Click(int x, int y, MouseButton button = MouseButton::Left);
    void Wheel(int x, int y, int amount);
    // Key down then up; Enter, Escape, Backspace and Tab also type their
    // character, as a keyboard does.
    void PressKey(int key, ShiftState shift = ShiftNone);
    void TypeText(const std::string& latin1);
    void RequestClose();
    // The pointer goes off the game's window.
    void PointerLeave();

    bool Idle() const { return queue_.empty(); }
    void Clear() { queue_.clear(); idleMs_ = 0; stalled = false; }

    // When the queue stays empty for this much clock time, the loop is taken
    // to be stuck: OnStall runs (the window layer ends the application) so a
    // test fails instead of hanging.
    std::uint32_t StallLimitMs = 120000;
    std::function<void()> OnStall;
    bool stalled = false;

    Bitmap LastFrame;
    int FramesPresented = 0;
    CursorShape cursor = CursorShape::Default;

private:
    std::deque<std::variant<InputEvent, std::function<void()>>> queue_;
    std::uint64_t idleMs_ = 0;
};
