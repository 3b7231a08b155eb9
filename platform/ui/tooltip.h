#pragma once
// The hint of the control under the pointer, shown as a small box once the
// pointer has rested on it for half a second, in every window. Moving off
// the control, pressing a mouse button or a key hides it; after a press the
// pointer has to reach another control before a hint shows again. The box is
// not a window: the application draws it over the composed screen, so no
// form's surface is touched. Times are the clock's tick count, so tests on
// the test clock are exact.
#include <cstdint>
#include <string>

#include "platform/gfx/bitmap.h"
#include "platform/gfx/geometry.h"

class Control;

class Tooltip {
public:
    static constexpr std::uint32_t RestMs = 500;
    // The box's colours: the desktop's usual pale yellow with black text.
    static constexpr Color Background = RGB(255, 255, 225);
    static constexpr Color TextColor = Colors::Black;

    // The pointer moved to (x, y) on the screen, over control c (nullptr:
    // over nothing that takes input).
    void PointerMoved(Control* c, int x, int y, std::uint32_t now);
    // A mouse button or key went down.
    void Dismiss();
    // c goes away or can no longer be pointed at.
    void Forget(const Control* c);
    void Clear() { *this = Tooltip(); }

    // Shows the box once the pointer has rested long enough, and hides it
    // when its control is no longer on the screen or behind a modal window;
    // true when the box appeared or went.
    bool Tick(std::uint32_t now);
    // Milliseconds until Tick would show the box (0: now); UINT32_MAX when
    // only something the program does can change what it shows.
    std::uint32_t DueIn(std::uint32_t now) const;

    bool Showing() const { return showing_; }
    const std::string& Text() const { return text_; }
    // On the screen; empty while nothing shows.
    Rect Box() const { return showing_ ? box_ : Rect{}; }
    // Draws the box onto the composed screen.
    void Draw(Bitmap& screen) const;

private:
    bool Hide();
    Control* control_ = nullptr;
    Control* dismissedOn_ = nullptr;
    bool dismissed_ = false;
    std::uint32_t restingSince_ = 0;
    Point pointer_{};
    bool showing_ = false;
    std::string text_;
    Rect box_{};
};
