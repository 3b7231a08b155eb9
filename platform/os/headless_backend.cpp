/*
 * Plays a scripted session through the backend interface. The input helpers append events to the
 * one queue that also holds steps. PollEvent hands out events until a step reaches the front, and
 * WaitForEvent runs that step, so a loop has to call both to get through a script. Otherwise
 * waiting moves the current clock on, and time spent with an empty queue adds up towards the stall
 * limit.
 */
#include "platform/os/headless_backend.h"

#include "platform/os/clock.h"

namespace {

InputEvent MouseEvent(InputEvent::Kind kind, int x, int y, MouseButton button = MouseButton::Left) {
    InputEvent e;
    e.kind = kind;
    e.x = x;
    e.y = y;
    e.button = button;
    return e;
}

}  // namespace

bool HeadlessBackend::PollEvent(InputEvent& event) {
    if (queue_.empty() || !std::holds_alternative<InputEvent>(queue_.front())) return false;
    event = std::get<InputEvent>(queue_.front());
    queue_.pop_front();
    idleMs_ = 0;
    return true;
}

void HeadlessBackend::WaitForEvent(std::uint32_t ms) {
    if (!queue_.empty() && std::holds_alternative<std::function<void()>>(queue_.front())) {
        // Moved out and popped before the call, since the step may itself push to the queue or
        // clear it.
        auto step = std::move(std::get<std::function<void()>>(queue_.front()));
        queue_.pop_front();
        idleMs_ = 0;
        step();
        return;
    }
    // A wait of zero still passes 1 ms, so a loop that never asks for more reaches the stall limit
    // too.
    if (ms == 0) ms = 1;
    CurrentClock().Pause(ms);
    if (queue_.empty()) {
        idleMs_ += ms;
        // The flag keeps OnStall to one run until it is reset, as Clear does.
        if (idleMs_ >= StallLimitMs && !stalled) {
            stalled = true;
            if (OnStall) OnStall();
        }
    }
}

void HeadlessBackend::Present(const Bitmap& screen) {
    LastFrame = screen;
    ++FramesPresented;
}

void HeadlessBackend::MouseDown(int x, int y, MouseButton button) {
    Push(MouseEvent(InputEvent::Kind::MouseDown, x, y, button));
}

void HeadlessBackend::MouseUp(int x, int y, MouseButton button) {
    Push(MouseEvent(InputEvent::Kind::MouseUp, x, y, button));
}

void HeadlessBackend::MouseMove(int x, int y) { Push(MouseEvent(InputEvent::Kind::MouseMove, x, y)); }

void HeadlessBackend::Click(int x, int y, MouseButton button) {
    MouseMove(x, y);
    MouseDown(x, y, button);
    MouseUp(x, y, button);
}

void HeadlessBackend::Wheel(int x, int y, int amount) {
    InputEvent e = MouseEvent(InputEvent::Kind::MouseWheel, x, y);
    e.wheel = amount;
    Push(e);
}

void HeadlessBackend::PressKey(int key, ShiftState shift) {
    InputEvent e;
    e.kind = InputEvent::Kind::KeyDown;
    e.key = key;
    e.shift = shift;
    Push(e);
    // Return gives KeyDown 13, Char 13, KeyUp 13, in that order.
    if (key == Key::Return || key == Key::Escape || key == Key::Backspace || key == Key::Tab) {
        InputEvent c;
        c.kind = InputEvent::Kind::Char;
        c.ch = static_cast<char>(key);
        Push(c);
    }
    e.kind = InputEvent::Kind::KeyUp;
    Push(e);
}

void HeadlessBackend::TypeText(const std::string& latin1) {
    for (char ch : latin1) {
        InputEvent c;
        c.kind = InputEvent::Kind::Char;
        c.ch = ch;
        Push(c);
    }
}

void HeadlessBackend::PointerLeave() {
    InputEvent e;
    e.kind = InputEvent::Kind::PointerLeft;
    Push(e);
}

void HeadlessBackend::RequestClose() {
    InputEvent e;
    e.kind = InputEvent::Kind::CloseRequest;
    Push(e);
}
