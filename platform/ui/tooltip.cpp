#include "platform/ui/tooltip.h"

#include <algorithm>

#include "platform/gfx/canvas.h"
#include "platform/ui/control.h"
#include "platform/ui/form.h"

namespace {

constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;
// Below the pointer, clear of the arrow.
constexpr int kBelowPointer = 20;
constexpr int kPadX = 3;
constexpr int kPadY = 1;

::Font HintFont() {
    ::Font f;
    f.Name = "MS Sans Serif";
    f.Size = 8;
    f.Color = Tooltip::TextColor;
    return f;
}

// The control can take the pointer: on the screen, in a window that is not
// behind a modal one.
bool Reachable(Control* c) {
    if (!c || !c->Showing()) return false;
    Form* f = c->OwnerForm();
    return f && f->AcceptsInput();
}

}  // namespace

void Tooltip::PointerMoved(Control* c, int x, int y, std::uint32_t now) {
    if (c != control_) {
        Hide();
        control_ = c;
        // A press keeps the hints away until the pointer reaches another control.
        if (dismissed_ && c != dismissedOn_) dismissed_ = false;
    }
    pointer_ = {x, y};
    // The pointer rests from its last move; once the box is up it stays
    // while the pointer moves about on the same control.
    if (!showing_) restingSince_ = now;
}

void Tooltip::Dismiss() {
    Hide();
    dismissed_ = true;
    dismissedOn_ = control_;
}

void Tooltip::Forget(const Control* c) {
    if (c == nullptr) return;
    if (control_ == c) {
        Hide();
        control_ = nullptr;
    }
    if (dismissedOn_ == c) dismissedOn_ = nullptr;
}

bool Tooltip::Hide() {
    const bool was = showing_;
    showing_ = false;
    text_.clear();
    box_ = {};
    return was;
}

bool Tooltip::Tick(std::uint32_t now) {
    if (showing_) return Reachable(control_) ? false : Hide();
    if (DueIn(now) != 0) return false;
    text_ = control_->Hint;
    Bitmap scratch(1, 1);
    ::Canvas measure(scratch);
    measure.Font = HintFont();
    const Size s = measure.TextExtent(text_);
    const int w = s.Width + 2 * kPadX + 2, h = s.Height + 2 * kPadY + 2;
    int left = std::clamp(pointer_.X, 0, std::max(0, kScreenWidth - w));
    int top = pointer_.Y + kBelowPointer;
    // Near the bottom edge the box goes above the pointer.
    if (top + h > kScreenHeight) top = std::max(0, pointer_.Y - h - 2);
    box_ = RectOf(left, top, w, h);
    showing_ = true;
    return true;
}

std::uint32_t Tooltip::DueIn(std::uint32_t now) const {
    if (showing_ || dismissed_ || !Reachable(control_) || control_->Hint.empty()) return UINT32_MAX;
    const std::uint32_t rested = now - restingSince_;
    return rested >= RestMs ? 0 : RestMs - rested;
}

void Tooltip::Draw(Bitmap& screen) const {
    if (!showing_) return;
    ::Canvas c(screen);
    c.Pen = ::Pen{};
    c.Pen.Color = Colors::Black;
    c.Brush = ::Brush{Background, BrushStyle::Solid};
    c.Rectangle(box_);
    c.Font = HintFont();
    c.Brush.Style = BrushStyle::Clear;
    c.TextOut(box_.Left + 1 + kPadX, box_.Top + 1 + kPadY, text_);
}
