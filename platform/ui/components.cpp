#include "platform/ui/components.h"

#include <algorithm>

#include "platform/os/backend.h"
#include "platform/ui/application.h"

static void UseFont(::Canvas& canvas, const ControlFont& font) { canvas.Font = font.Get(); }

static ::Color DisabledText() { return Colors::Gray; }

// A button's caption centred in text: in the font's colour, or greyed and
// embossed while the button is disabled.
static void DrawButtonCaption(::Canvas& canvas, const Rect& text, const Control& button) {
    if (button.EffectivelyEnabled()) {
        DrawCentredText(canvas, text, button.Caption(), button.Font.Color);
    } else {
        DrawCentredText(canvas, text.Offset(1, 1), button.Caption(), Colors::White);
        DrawCentredText(canvas, text, button.Caption(), DisabledText());
    }
}

// A button shows pushed in from a left press until that press is let go.
static void PushIn(Control& button, bool& pressed, MouseButton mouse) {
    if (mouse == MouseButton::Left) {
        pressed = true;
        button.Invalidate();
    }
}

static void LetGo(Control& button, bool& pressed, MouseButton mouse) {
    if (mouse == MouseButton::Left && pressed) {
        pressed = false;
        button.Invalidate();
    }
}

// --- Label -------------------------------------------------------------------

Label::Label(WinControl* parent, Bounds bounds, std::string caption) : Control(parent, bounds, std::move(caption)) {
    Transparent.OnChange([this] { Invalidate(); });
    AutoSize.OnChange([this] { Fit(); });
    Alignment.OnChange([this] { Invalidate(); });
    // A size from the component table is kept; a label placed without one
    // takes the size of its text.
    if (bounds.Width <= 0 || bounds.Height <= 0) Fit();
}

void Label::Fit() {
    if (!AutoSize || !ParentCanvas()) {
        Invalidate();
        return;
    }
    ::Canvas& c = *ParentCanvas();
    UseFont(c, Font);
    // An empty caption is measured as a blank, so the label keeps a height.
    Size s = c.TextExtent(Caption().empty() ? std::string(" ") : Caption());
    int w = s.Width;
    int left = Alignment == ::Alignment::Right ? Left + Width - w : static_cast<int>(Left);
    if (w != Width || s.Height != Height || left != Left) SetBounds(left, Top, w, s.Height);
    Invalidate();
}

void Label::CaptionChanged() { Fit(); }
void Label::FontChanged() { Fit(); }

void Label::Paint(::Canvas& canvas) {
    if (!Transparent) FillWithColor(canvas, ClientRect(), Color);
    if (Caption().empty()) return;
    UseFont(canvas, Font);
    canvas.Brush.Style = BrushStyle::Clear;
    if (!EffectivelyEnabled()) canvas.Font.Color = DisabledText();
    int w = canvas.TextWidth(Caption());
    int x = Alignment == ::Alignment::Left ? 0 : Alignment == ::Alignment::Right ? Width - w : (Width - w) / 2;
    canvas.TextOut(x, 0, Caption());
}

// --- Shape -------------------------------------------------------------------

Shape::Shape(WinControl* parent, Bounds bounds, ShapeKind kind) : Control(parent, bounds), Kind(kind) {
    auto inv = [this] { Invalidate(); };
    Kind.OnChange(inv);
    Pen.Color.OnChange(inv);
    Pen.Width.OnChange(inv);
    Pen.Mode.OnChange(inv);
    Brush.Color.OnChange(inv);
    Brush.Style.OnChange(inv);
}

void Shape::Paint(::Canvas& canvas) {
    canvas.Pen.Color = Pen.Color;
    canvas.Pen.Width = Pen.Width;
    canvas.Pen.Mode = Pen.Mode;
    canvas.Brush.Color = Brush.Color;
    canvas.Brush.Style = Brush.Style;
    Rect r = ClientRect();
    if (Kind == ShapeKind::Square || Kind == ShapeKind::Circle) {
        int side = std::min(r.Width(), r.Height());
        r = RectOf((r.Width() - side) / 2, (r.Height() - side) / 2, side, side);
    }
    if (Kind == ShapeKind::Ellipse || Kind == ShapeKind::Circle)
        canvas.Ellipse(r);
    else
        canvas.Rectangle(r);
}

// --- Image -------------------------------------------------------------------

Image::Image(WinControl* parent, Bounds bounds) : Control(parent, bounds) {
    Picture.SetSize(std::max(1, bounds.Width), std::max(1, bounds.Height));
    Canvas = Picture.Canvas();
    blank_ = shown_ = Checksum();
    looked_ = Picture.Changes();
    auto inv = [this] { Invalidate(); };
    AutoSize.OnChange([this] { CheckPicture(); Invalidate(); });
    Stretch.OnChange(inv);
    Transparent.OnChange(inv);
    Center.OnChange(inv);
}

std::uint64_t Image::Checksum() const {
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&](std::uint64_t v) { h = (h ^ v) * 1099511628211ull; };
    mix(static_cast<std::uint64_t>(Picture.Width()));
    mix(static_cast<std::uint64_t>(Picture.Height()));
    // A picture nobody drew into is white and holds no pixels; reading it
    // row by row would store them.
    const bool white = !Picture.HoldsPixels();
    for (int y = 0; y < Picture.Height(); ++y) {
        const std::uint32_t* row = white ? nullptr : Picture.Row(y);
        for (int x = 0; x < Picture.Width(); ++x) mix(white ? Colors::White.Value : row[x]);
    }
    return h;
}

void Image::CheckPicture() {
    if (AutoSize && !Picture.Empty() && everChanged_ &&
        (Picture.Width() != Width || Picture.Height() != Height))
        SetBounds(Left, Top, Picture.Width(), Picture.Height());
    // Reading the whole picture is kept for when something drew into it.
    if (Picture.Changes() == looked_) return;
    looked_ = Picture.Changes();
    std::uint64_t now = Checksum();
    if (now == shown_) return;
    shown_ = now;
    everChanged_ = true;
    if (AutoSize && !Picture.Empty()) SetBounds(Left, Top, Picture.Width(), Picture.Height());
    Invalidate();
}

void Image::Paint(::Canvas& canvas) {
    // An image nobody has loaded or drawn into shows nothing.
    if (!everChanged_ && Checksum() == blank_) return;
    if (Picture.Empty()) return;
    bool savedTransparent = Picture.Transparent;
    if (Transparent) Picture.Transparent = true;
    if (Stretch)
        canvas.StretchDraw(ClientRect(), Picture);
    else if (Center)
        canvas.Draw((Width - Picture.Width()) / 2, (Height - Picture.Height()) / 2, Picture);
    else
        canvas.Draw(0, 0, Picture);
    Picture.Transparent = savedTransparent;
}

// --- PaintBox ----------------------------------------------------------------

PaintBox::PaintBox(WinControl* parent, Bounds bounds) : Control(parent, bounds) { Canvas = ParentCanvas(); }

// --- SpeedButton -------------------------------------------------------------

SpeedButton::SpeedButton(WinControl* parent, Bounds bounds, std::string caption)
    : Control(parent, bounds, std::move(caption)) {
    Color.SetQuietly(Colors::Silver);
    ParentColor = false;
}

void SpeedButton::Paint(::Canvas& canvas) {
    Rect r = ClientRect();
    FillWithColor(canvas, r, Color);
    if (pressed_)
        DrawBevel(canvas, r, false);
    else if (!Flat)
        DrawBevel(canvas, r, true, true);
    else
        DrawBevel(canvas, r, true);
    UseFont(canvas, Font);
    Rect text = pressed_ ? r.Offset(1, 1) : r;
    DrawButtonCaption(canvas, text, *this);
}

void SpeedButton::MouseDown(MouseButton button, int x, int y) {
    PushIn(*this, pressed_, button);
    Control::MouseDown(button, x, y);
}

void SpeedButton::MouseUp(MouseButton button, int x, int y) {
    LetGo(*this, pressed_, button);
    Control::MouseUp(button, x, y);
}

// --- Panel -------------------------------------------------------------------

Panel::Panel(WinControl* parent, Bounds bounds, std::string caption) : WinControl(parent, bounds, std::move(caption)) {
    Color.SetQuietly(Colors::Silver);
    ParentColor = false;
}

void Panel::PaintBackground(::Canvas& canvas) {
    FillWithColor(canvas, ClientRect(), Color);
    if (Bevel) DrawBevel(canvas, ClientRect(), true);
    if (!Caption().empty()) {
        UseFont(canvas, Font);
        DrawCentredText(canvas, ClientRect(), Caption(), Font.Color);
    }
}

// --- Button ------------------------------------------------------------------

Button::Button(WinControl* parent, Bounds bounds, std::string caption)
    : WinControl(parent, bounds, std::move(caption)) {
    Color.SetQuietly(Colors::Silver);
    ParentColor = false;
}

void Button::PaintBackground(::Canvas& canvas) {
    Rect r = ClientRect();
    FillWithColor(canvas, r, Color);
    DrawBevel(canvas, r, !pressed_, !pressed_);
    canvas.Font = Font.Get();
    Rect text = pressed_ ? r.Offset(1, 1) : r;
    DrawButtonCaption(canvas, text, *this);
    if (Focused() && r.Width() > 8 && r.Height() > 8) canvas.DrawFocusRect({4, 4, r.Right - 4, r.Bottom - 4});
}

void Button::MouseDown(MouseButton button, int x, int y) {
    PushIn(*this, pressed_, button);
    Control::MouseDown(button, x, y);
}

void Button::MouseUp(MouseButton button, int x, int y) {
    LetGo(*this, pressed_, button);
    Control::MouseUp(button, x, y);
}

// --- Edit --------------------------------------------------------------------

Edit::Edit(WinControl* parent, Bounds bounds, std::string text) : WinControl(parent, bounds), Text(std::move(text)) {
    Color.SetQuietly(Colors::White);
    ParentColor = false;
    cursor_ = static_cast<int>(Text().size());
    Text.OnChange([this] {
        cursor_ = std::min<int>(cursor_, static_cast<int>(Text().size()));
        Invalidate();
        if (OnChange) OnChange();
    });
}

void Edit::PaintBackground(::Canvas& canvas) {
    Rect r = ClientRect();
    FillWithColor(canvas, r, Color);
    DrawBevel(canvas, r, false);
    canvas.Font = Font.Get();
    if (!EffectivelyEnabled()) canvas.Font.Color = DisabledText();
    canvas.Brush.Style = BrushStyle::Clear;
    const std::string& t = Text();
    int h = canvas.TextHeight("Xg");
    int y = (r.Height() - h) / 2;
    // Keep the cursor in view.
    int cursorX = canvas.TextWidth(t.substr(0, static_cast<std::size_t>(cursor_)));
    int room = std::max(1, r.Width() - 6);
    if (cursorX - scroll_ > room) scroll_ = cursorX - room;
    if (cursorX < scroll_) scroll_ = cursorX;
    Rect inner{2, 2, r.Right - 2, r.Bottom - 2};
    canvas.TextRect(inner, 3 - scroll_, y, t);
    if (Focused()) FillWithColor(canvas, Rect{3 - scroll_ + cursorX, y, 4 - scroll_ + cursorX, y + h}.Intersect(inner), canvas.Font.Color);
}

void Edit::KeyDown(int& key, ShiftState shift) {
    if (OnKeyDown) OnKeyDown(key, shift);
    int n = static_cast<int>(Text().size());
    switch (key) {
        case Key::Left: cursor_ = std::max(0, cursor_ - 1); break;
        case Key::Right: cursor_ = std::min(n, cursor_ + 1); break;
        case Key::Home: cursor_ = 0; break;
        case Key::End: cursor_ = n; break;
        case Key::Delete:
            if (cursor_ < n) {
                std::string t = Text();
                t.erase(static_cast<std::size_t>(cursor_), 1);
                Text = t;
            }
            break;
        default: return;
    }
    Invalidate();
}

void Edit::KeyPress(char& key) {
    if (OnKeyPress) OnKeyPress(key);
    if (key == 0) return;
    unsigned char c = static_cast<unsigned char>(key);
    std::string t = Text();
    if (c == Key::Backspace) {
        if (cursor_ > 0) {
            t.erase(static_cast<std::size_t>(cursor_ - 1), 1);
            --cursor_;
            Text = t;
            Invalidate();
        }
        return;
    }
    if (c < 32) return;  // Enter, Escape, Tab: left to the handlers
    if (MaxLength > 0 && static_cast<int>(t.size()) >= MaxLength) return;
    t.insert(static_cast<std::size_t>(cursor_), 1, key);
    ++cursor_;
    Text = t;
    Invalidate();
}

void Edit::MouseDown(MouseButton button, int x, int y) {
    cursor_ = static_cast<int>(Text().size());
    ::Canvas& c = *Canvas;
    ::Font saved = c.Font;
    c.Font = Font.Get();
    for (int i = 0; i <= static_cast<int>(Text().size()); ++i)
        if (3 - scroll_ + c.TextWidth(Text().substr(0, static_cast<std::size_t>(i))) >= x) {
            cursor_ = i;
            break;
        }
    c.Font = saved;
    Invalidate();
    Control::MouseDown(button, x, y);
}

// --- StringList and ScrollBar ------------------------------------------------

void StringList::Add(const std::string& s) {
    items_.push_back(s);
    Changed();
}

void StringList::Insert(int index, const std::string& s) {
    index = std::clamp(index, 0, Count());
    items_.insert(items_.begin() + index, s);
    Changed();
}

void StringList::Delete(int index) {
    if (index < 0 || index >= Count()) return;
    items_.erase(items_.begin() + index);
    Changed();
}

void StringList::Clear() {
    if (items_.empty()) return;
    items_.clear();
    Changed();
}

void StringList::Set(int index, const std::string& s) {
    if (index < 0 || index >= Count() || items_[static_cast<std::size_t>(index)] == s) return;
    items_[static_cast<std::size_t>(index)] = s;
    Changed();
}

void ScrollBar::Draw(::Canvas& canvas, const Rect& area, int position, int max, int page) {
    FillWithColor(canvas, area, RGB(224, 224, 224));
    int t = Thickness;
    Rect up{area.Left, area.Top, area.Right, area.Top + t};
    Rect down{area.Left, area.Bottom - t, area.Right, area.Bottom};
    for (const Rect& b : {up, down}) {
        FillWithColor(canvas, b, Colors::Silver);
        DrawBevel(canvas, b, true, true);
    }
    // Small arrow heads.
    int cx = area.Left + area.Width() / 2;
    for (int i = 0; i < 4; ++i) {
        FillWithColor(canvas, {cx - i, up.Top + 6 + i, cx + i + 1, up.Top + 7 + i}, Colors::Black);
        FillWithColor(canvas, {cx - i, down.Bottom - 7 - i, cx + i + 1, down.Bottom - 6 - i}, Colors::Black);
    }
    int track = area.Height() - 2 * t;
    if (track <= 0 || max <= 0) return;
    int thumb = std::max(8, track * page / (max + page));
    int top = up.Bottom + (track - thumb) * position / max;
    Rect r{area.Left, top, area.Right, top + thumb};
    FillWithColor(canvas, r, Colors::Silver);
    DrawBevel(canvas, r, true, true);
}

int ScrollBar::Click(const Rect& area, int y, int position, int max, int page) {
    if (y < area.Top + Thickness) return std::max(0, position - 1);
    if (y >= area.Bottom - Thickness) return std::min(max, position + 1);
    int track = area.Height() - 2 * Thickness;
    if (track <= 0 || max <= 0) return position;
    int thumb = std::max(8, track * page / (max + page));
    int top = area.Top + Thickness + (track - thumb) * position / max;
    if (y < top) return std::max(0, position - page);
    if (y >= top + thumb) return std::min(max, position + page);
    return position;
}

// --- ListBox -----------------------------------------------------------------

ListBox::ListBox(WinControl* parent, Bounds bounds) : WinControl(parent, bounds) {
    Color.SetQuietly(Colors::White);
    ParentColor = false;
    Items.OnChange([this] {
        if (ItemIndex >= Items.Count()) ItemIndex = -1;
        ClampTop();
        Invalidate();
    });
    ItemIndex.OnChange([this] {
        ScrollIntoView();
        Invalidate();
    });
    ItemHeight.OnChange([this] { Invalidate(); });
    TopIndex.OnChange([this] { Invalidate(); });
}

int ListBox::VisibleRows() const { return std::max(1, Height / std::max(1, static_cast<int>(ItemHeight))); }
bool ListBox::NeedsScrollBar() const { return Items.Count() > VisibleRows(); }

void ListBox::ClampTop() {
    int maxTop = std::max(0, Items.Count() - VisibleRows());
    if (TopIndex > maxTop) TopIndex = maxTop;
    if (TopIndex < 0) TopIndex = 0;
}

void ListBox::ScrollIntoView() {
    if (ItemIndex < 0) return;
    if (ItemIndex < TopIndex) TopIndex = ItemIndex;
    if (ItemIndex >= TopIndex + VisibleRows()) TopIndex = ItemIndex - VisibleRows() + 1;
}

void ListBox::PaintBackground(::Canvas& canvas) {
    Rect r = ClientRect();
    FillWithColor(canvas, r, Color);
    canvas.Font = Font.Get();
    canvas.Brush.Style = BrushStyle::Clear;
    int textRight = NeedsScrollBar() ? r.Right - ScrollBar::Thickness : r.Right;
    int h = ItemHeight;
    for (int i = TopIndex, row = 0; i < Items.Count() && row * h < r.Height(); ++i, ++row) {
        Rect item{0, row * h, textRight, row * h + h};
        bool selected = i == ItemIndex;
        if (selected) FillWithColor(canvas, item, Colors::Navy);
        canvas.Font.Color = selected ? Colors::White : Font.Color();
        canvas.TextRect(item, 2, item.Top, Items[i]);
        if (selected && Focused()) canvas.DrawFocusRect(item);
    }
    if (NeedsScrollBar())
        ScrollBar::Draw(canvas, {textRight, 0, r.Right, r.Bottom}, TopIndex, Items.Count() - VisibleRows(),
                        VisibleRows());
}

void ListBox::MouseDown(MouseButton button, int x, int y) {
    if (NeedsScrollBar() && x >= Width - ScrollBar::Thickness) {
        TopIndex = ScrollBar::Click(ClientRect(), y, TopIndex, Items.Count() - VisibleRows(), VisibleRows());
    } else if (button == MouseButton::Left) {
        int i = TopIndex + y / std::max(1, static_cast<int>(ItemHeight));
        if (i < Items.Count()) ItemIndex = i;
    }
    Control::MouseDown(button, x, y);
}

void ListBox::KeyDown(int& key, ShiftState) {
    int n = Items.Count();
    if (n == 0) return;
    int i = ItemIndex;
    switch (key) {
        case Key::Up: i = std::max(0, i - 1); break;
        case Key::Down: i = std::min(n - 1, i + 1); break;
        case Key::PageUp: i = std::max(0, i - VisibleRows()); break;
        case Key::PageDown: i = std::min(n - 1, i + VisibleRows()); break;
        case Key::Home: i = 0; break;
        case Key::End: i = n - 1; break;
        default: return;
    }
    ItemIndex = i;
    if (OnClick) OnClick();
}

void ListBox::MouseWheel(int amount) {
    TopIndex = std::clamp(TopIndex - amount * 3, 0, std::max(0, Items.Count() - VisibleRows()));
}

// --- CheckBox ----------------------------------------------------------------

CheckBox::CheckBox(WinControl* parent, Bounds bounds, std::string caption, bool checked)
    : WinControl(parent, bounds, std::move(caption)), Checked(checked) {
    Checked.OnChange([this] { Invalidate(); });
}

void CheckBox::PaintBackground(::Canvas& canvas) {
    Rect r = ClientRect();
    FillWithColor(canvas, r, Color);
    int size = 13;
    int top = (r.Height() - size) / 2;
    Rect box{1, top, 1 + size, top + size};
    FillWithColor(canvas, box, EffectivelyEnabled() ? Colors::White : Colors::Silver);
    DrawBevel(canvas, box, false);
    if (Checked) {
        // A tick: two strokes, three pixels thick.
        for (int i = 0; i < 3; ++i) {
            FillWithColor(canvas, {box.Left + 3 + i, top + 5 + i, box.Left + 4 + i, top + 8 + i}, Colors::Black);
        }
        for (int i = 0; i < 5; ++i) {
            FillWithColor(canvas, {box.Left + 6 + i, top + 7 - i, box.Left + 7 + i, top + 10 - i}, Colors::Black);
        }
    }
    canvas.Font = Font.Get();
    canvas.Brush.Style = BrushStyle::Clear;
    if (!EffectivelyEnabled()) canvas.Font.Color = DisabledText();
    int h = canvas.TextHeight("Xg");
    canvas.TextOut(box.Right + 4, (r.Height() - h) / 2, Caption());
    if (Focused()) canvas.DrawFocusRect({box.Right + 2, (r.Height() - h) / 2, r.Right, (r.Height() + h) / 2});
}

void CheckBox::Click() {
    Checked = !Checked;
    Control::Click();
}

void CheckBox::KeyPress(char& key) {
    if (key == ' ') Click();
}

// --- ProgressBar -------------------------------------------------------------

ProgressBar::ProgressBar(WinControl* parent, Bounds bounds) : WinControl(parent, bounds) {
    auto inv = [this] { Invalidate(); };
    Min.OnChange(inv);
    Max.OnChange(inv);
    Position.OnChange(inv);
}

void ProgressBar::StepIt() {
    int next = Position + Step;
    // Past the end it starts again, as the native bar does.
    if (next > Max) next = Min + (next - Max);
    Position = std::clamp(next, static_cast<int>(Min), static_cast<int>(Max));
    Repaint();
}

void ProgressBar::PaintBackground(::Canvas& canvas) {
    Rect r = ClientRect();
    FillWithColor(canvas, r, Color);
    DrawBevel(canvas, r, false);
    int span = Max - Min;
    if (span <= 0) return;
    int filled = (r.Width() - 4) * (std::clamp(static_cast<int>(Position), static_cast<int>(Min),
                                               static_cast<int>(Max)) - Min) / span;
    FillWithColor(canvas, {2, 2, 2 + filled, r.Bottom - 2}, Colors::Navy);
}

// --- PageControl -------------------------------------------------------------

TabSheet::TabSheet(PageControl* owner, std::string caption)
    : WinControl(owner, {2, PageControl::TabHeight + 2, std::max(0, owner->Width - 4),
                         std::max(0, owner->Height - PageControl::TabHeight - 4)},
                 std::move(caption)),
      owner_(owner) {
    Visible.SetQuietly(false);
    owner_->AddPage(this);
}

TabSheet::~TabSheet() {
    if (owner_) owner_->RemovePage(this);
}

PageControl::PageControl(WinControl* parent, Bounds bounds) : WinControl(parent, bounds) {}

void PageControl::AddPage(TabSheet* page) {
    pages_.push_back(page);
    if (!active_) SetActivePage(page);
    Invalidate();
}

void PageControl::RemovePage(TabSheet* page) {
    pages_.erase(std::remove(pages_.begin(), pages_.end(), page), pages_.end());
    if (active_ == page) active_ = nullptr;
}

void PageControl::SetActivePage(TabSheet* page) {
    if (page == active_) return;
    if (active_) active_->Visible = false;
    active_ = page;
    if (active_) {
        active_->Visible = true;
        active_->BringToFront();
        if (active_->OnShow) active_->OnShow();
    }
    InvalidateRect(ClientRect());
    if (OnChange) OnChange();
}

Rect PageControl::TabRect(int i) {
    int x = 2;
    ::Font saved = Canvas->Font;
    Canvas->Font = Font.Get();
    for (int k = 0; k < PageCount(); ++k) {
        int w = TabWidth > 0 ? TabWidth : Canvas->TextWidth(pages_[static_cast<std::size_t>(k)]->Caption()) + 12;
        if (k == i) {
            Canvas->Font = saved;
            return {x, 2, x + w, TabHeight + 2};
        }
        x += w;
    }
    Canvas->Font = saved;
    return {};
}

void PageControl::PaintBackground(::Canvas& canvas) {
    Rect r = ClientRect();
    FillWithColor(canvas, r, Color);
    DrawBevel(canvas, {0, TabHeight, r.Right, r.Bottom}, true, true);
    for (int i = 0; i < PageCount(); ++i) {
        Rect t = TabRect(i);
        bool current = pages_[static_cast<std::size_t>(i)] == active_;
        if (current) t = {t.Left - 2, t.Top - 2, t.Right + 2, t.Bottom + 1};
        FillWithColor(canvas, t, Color);
        DrawBevel(canvas, {t.Left, t.Top, t.Right, t.Bottom + 2}, true, true);
        canvas.Font = Font.Get();
        if (!EffectivelyEnabled()) canvas.Font.Color = Colors::Black;
        DrawCentredText(canvas, t, pages_[static_cast<std::size_t>(i)]->Caption(), canvas.Font.Color);
    }
}

void PageControl::MouseDown(MouseButton button, int x, int y) {
    if (button == MouseButton::Left)
        for (int i = 0; i < PageCount(); ++i)
            if (TabRect(i).Contains(x, y)) {
                SetActivePage(pages_[static_cast<std::size_t>(i)]);
                break;
            }
    Control::MouseDown(button, x, y);
}
