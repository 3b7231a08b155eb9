#include "platform/ui/control.h"

#include <algorithm>

#include "platform/os/backend.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"

ControlFont::ControlFont() {
    Name.OnChange([this] { Changed(); });
    Size.OnChange([this] { Changed(); });
    Color.OnChange([this] { Changed(); });
    Bold.OnChange([this] { Changed(); });
    Underline.OnChange([this] { Changed(); });
}

::Font ControlFont::Get() const {
    ::Font f;
    f.Name = Name;
    f.Size = Size;
    f.Color = Color;
    f.Bold = Bold;
    f.Underline = Underline;
    return f;
}

// The handler is parked in a local while the five properties are written, so their own
// notifications find nothing to call.
void ControlFont::Assign(const ::Font& font) {
    // One notification for the whole change.
    auto changed = std::move(changed_);
    // Compared before the writes, because Get() reads the fields they replace. An equal font ends
    // without a notification, which also stops the walk down to the children.
    bool differs = !(Get().Name == font.Name && Get().Size == font.Size && Get().Color == font.Color &&
                     Get().Bold == font.Bold && Get().Underline == font.Underline);
    Name = font.Name;
    Size = font.Size;
    Color = font.Color;
    Bold = font.Bold;
    Underline = font.Underline;
    changed_ = std::move(changed);
    if (differs) Changed();
}

void FillWithColor(::Canvas& canvas, const Rect& r, ::Color c) {
    ::Brush saved = canvas.Brush;
    canvas.Brush.Color = c;
    canvas.Brush.Style = BrushStyle::Solid;
    canvas.FillRect(r);
    canvas.Brush = saved;
}

// Edges are one-pixel fills with Right and Bottom exclusive. The dark sides come last and so own
// the top-right and bottom-left corners. With outerDark a 10 x 10 box gets black on row and column
// 9; the rectangle then shrinks by one, and the inner dark edge falls on row and column 8.
void DrawBevel(::Canvas& canvas, const Rect& r, bool raised, bool outerDark) {
    if (r.IsEmpty()) return;
    ::Color light = raised ? Colors::White : Colors::Gray;
    ::Color dark = raised ? Colors::Gray : Colors::White;
    auto line = [&](int x1, int y1, int x2, int y2, ::Color c) { FillWithColor(canvas, {x1, y1, x2, y2}, c); };
    Rect o = r;
    if (outerDark) {
        line(o.Left, o.Bottom - 1, o.Right, o.Bottom, Colors::Black);
        line(o.Right - 1, o.Top, o.Right, o.Bottom, Colors::Black);
        o = {o.Left, o.Top, o.Right - 1, o.Bottom - 1};
    }
    line(o.Left, o.Top, o.Right, o.Top + 1, light);
    line(o.Left, o.Top, o.Left + 1, o.Bottom, light);
    line(o.Left, o.Bottom - 1, o.Right, o.Bottom, dark);
    line(o.Right - 1, o.Top, o.Right, o.Bottom, dark);
}

void DrawCentredText(::Canvas& canvas, const Rect& r, const std::string& text, ::Color color) {
    if (text.empty()) return;
    ::Brush savedBrush = canvas.Brush;
    ::Color savedColor = canvas.Font.Color;
    canvas.Brush.Style = BrushStyle::Clear;
    canvas.Font.Color = color;
    Size s = canvas.TextExtent(text);
    // A text 40 wide in a box 100 wide starts 30 in. One 120 wide starts at -10 and runs over both
    // sides alike; nothing here cuts it off.
    canvas.TextOut(r.Left + (r.Width() - s.Width) / 2, r.Top + (r.Height() - s.Height) / 2, text);
    canvas.Brush = savedBrush;
    canvas.Font.Color = savedColor;
}

// --- Control ---------------------------------------------------------------

Control::Control(WinControl* parent, Bounds b, std::string caption) : parent_(parent) {
    Left.SetQuietly(b.Left);
    Top.SetQuietly(b.Top);
    Width.SetQuietly(std::max(0, b.Width));
    Height.SetQuietly(std::max(0, b.Height));
    Caption.SetQuietly(std::move(caption));
    lastBounds_ = BoundsRect();
    if (parent_) {
        Color.SetQuietly(parent_->Color);
        // Done before Font gets its handler below: FontChangedByUser() would take this for the
        // user's own choice and clear ParentFont.
        Font.Assign(parent_->Font);
        parent_->AddChild(this);
        // Draws on the parent's surface with the origin at this control's corner, so Paint() can
        // work in client coordinates.
        parentCanvas_ = std::make_unique<::Canvas>(parent_->Surface());
        parentCanvas_->SetOrigin(Left, Top);
        parentCanvas_->SetClipRect(ClientRect());
    }
    // The properties already hold their new values when this runs, so the former rectangle has to
    // come from lastBounds_. Without it the area a graphic control leaves would not be repainted.
    auto bounds = [this] {
        Rect old = lastBounds_;
        lastBounds_ = BoundsRect();
        BoundsChanged(old);
    };
    Left.OnChange(bounds);
    Top.OnChange(bounds);
    Width.OnChange(bounds);
    Height.OnChange(bounds);
    Visible.OnChange([this] { VisibleChanged(); });
    Enabled.OnChange([this] { Invalidate(); });
    Color.OnChange([this] { ColorChanged(); });
    Font.OnChange([this] { FontChangedByUser(); });
    Caption.OnChange([this] { CaptionChanged(); });
}

Control::~Control() {
    Application.ControlGone(this);
    // parent_ is null here when the parent was destroyed first, see ~WinControl().
    if (parent_) {
        parent_->RemoveChild(this);
        if (Visible) parent_->InvalidateRect(BoundsRect());
    }
}

// Null when the topmost control is not a form, for instance a panel without a parent. Callers have
// to check.
Form* Control::OwnerForm() {
    Control* c = this;
    while (c->parent_) c = c->parent_;
    return dynamic_cast<Form*>(c);
}

void Control::SetBounds(int left, int top, int width, int height) {
    // One change, not four: the control moves and is repainted once.
    Rect old = lastBounds_;
    Left.SetQuietly(left);
    Top.SetQuietly(top);
    Width.SetQuietly(std::max(0, width));
    Height.SetQuietly(std::max(0, height));
    lastBounds_ = BoundsRect();
    if (!(old == lastBounds_)) BoundsChanged(old);
}

// Offsets add up along the parents: a label at 10 in a panel at 20 on a form at 100 gives X = 130.
Point Control::ScreenOrigin() const {
    Point p{Left, Top};
    for (const Control* c = parent_; c; c = c->parent_) {
        p.X += c->Left;
        p.Y += c->Top;
    }
    return p;
}

bool Control::Showing() const {
    for (const Control* c = this; c; c = c->parent_)
        if (!c->Visible) return false;
    return true;
}

bool Control::EffectivelyEnabled() const {
    for (const Control* c = this; c; c = c->parent_)
        if (!c->Enabled) return false;
    return true;
}

// The two branches use different coordinates: a windowed control marks its own surface from (0,
// 0), a graphic one marks its place on the parent.
void Control::Invalidate() {
    if (IsWindowed())
        static_cast<WinControl*>(this)->InvalidateRect(ClientRect());
    else if (parent_)
        parent_->InvalidateRect(BoundsRect());
    Application.ScreenChanged();
}

void Control::Repaint() {
    Invalidate();
    Update();
    // An explicit repaint shows at once, however recently the last frame
    // went out: a long handler may not present again for a while.
    PresentScreenNow();
}

void Control::Update() {
    // A graphic control has no surface, so its parent is painted instead, along with whatever else
    // is invalid there.
    WinControl* w = IsWindowed() ? static_cast<WinControl*>(this) : parent_;
    if (!w || !w->NeedsPaint()) return;
    w->PaintInvalid();
    PresentScreenNow();
}

void Control::BringToFront() {
    if (parent_)
        parent_->Raise(this, true);
    else if (auto* form = dynamic_cast<Form*>(this))
        Application.RaiseForm(form);
}

void Control::SendToBack() {
    if (parent_)
        parent_->Raise(this, false);
    else if (auto* form = dynamic_cast<Form*>(this))
        Application.LowerForm(form);
}

bool Control::Focused() {
    Form* f = OwnerForm();
    return f && f->ActiveControl == this;
}

// Does nothing for a control outside a form or one whose CanFocus() says no.
void Control::SetFocus() {
    Form* f = OwnerForm();
    if (!f || !CanFocus()) return;
    f->FocusControl(this);
}

void Control::MouseDown(MouseButton button, int x, int y) {
    if (OnMouseDown) OnMouseDown(button, x, y);
}

void Control::MouseMove(int x, int y) {
    if (OnMouseMove) OnMouseMove(x, y);
}

void Control::MouseUp(MouseButton button, int x, int y) {
    if (OnMouseUp) OnMouseUp(button, x, y);
}

void Control::Click() {
    if (OnClick) OnClick();
}

// Canvas origin and clip must follow the new position before the next paint. Both rectangles are
// marked: the old one to uncover what lay beneath, the new one to show the control there.
void Control::BoundsChanged(const Rect& old) {
    if (parentCanvas_) {
        parentCanvas_->SetOrigin(Left, Top);
        parentCanvas_->SetClipRect(ClientRect());
    }
    if (parent_) {
        parent_->InvalidateRect(old);
        parent_->InvalidateRect(BoundsRect());
    }
    Application.ScreenChanged();
}

void Control::VisibleChanged() {
    if (!Visible) {
        Form* f = OwnerForm();
        // A hidden control must not stay the form's active one, or it would go on counting as
        // focused.
        if (f && f->ActiveControl == this) f->ActiveControl = nullptr;
    }
    if (parent_) parent_->InvalidateRect(BoundsRect());
    Application.ScreenChanged();
}

void Control::ColorChanged() {
    // A colour set directly ends the following of the parent; one that arrives through
    // ParentColorChanged() does not, because inheriting_ is set meanwhile.
    if (!inheriting_) ParentColor = false;
    Invalidate();
    if (auto* w = dynamic_cast<WinControl*>(this))
        for (Control* c : w->children_) c->ParentColorChanged(Color);
}

void Control::FontChangedByUser() {
    if (!inheriting_) ParentFont = false;
    FontChanged();
    if (auto* w = dynamic_cast<WinControl*>(this))
        for (Control* c : w->children_) c->ParentFontChanged(Font.Get());
}

void Control::ParentColorChanged(::Color c) {
    if (!ParentColor) return;
    inheriting_ = true;
    // The assignment runs ColorChanged(), which hands the colour on to this control's own
    // children. That is how one change travels down the whole branch until it meets a child with
    // ParentColor off.
    Color = c;
    inheriting_ = false;
}

void Control::ParentFontChanged(const ::Font& f) {
    if (!ParentFont) return;
    inheriting_ = true;
    Font.Assign(f);
    inheriting_ = false;
}

// --- WinControl ------------------------------------------------------------

WinControl::WinControl(WinControl* parent, Bounds bounds, std::string caption)
    : Control(parent, bounds, std::move(caption)) {
    // The surface is kept at least 1 x 1, even when the control has no width or height.
    surface_.SetSize(std::max(1, bounds.Width), std::max(1, bounds.Height));
    Canvas = surface_.Canvas();
    dirty_ = ClientRect();
}

WinControl::~WinControl() {
    // Children are not deleted here. Clearing their parent_ keeps their destructors from reaching
    // into a parent that is gone.
    for (Control* c : children_) c->parent_ = nullptr;
}

void WinControl::RemoveChild(Control* child) {
    children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

// children_ runs from back to front, so the end of the list is the top. A windowed child keeps its
// picture and needs just a new composition; a graphic one is part of this surface, so its area
// must be painted again.
void WinControl::Raise(Control* child, bool front) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    children_.erase(it);
    if (front)
        children_.push_back(child);
    else
        children_.insert(children_.begin(), child);
    if (child->IsWindowed())
        Application.ScreenChanged();
    else
        InvalidateRect(child->BoundsRect());
}

// Invalid areas merge into one enclosing rectangle: {0, 0, 10, 10} and {50, 50, 60, 60} become {0,
// 0, 60, 60}, so more may be painted than was asked for. Parts outside the client area are
// dropped.
void WinControl::InvalidateRect(const Rect& r) {
    Rect clipped = r.Intersect(ClientRect());
    if (clipped.IsEmpty()) return;
    if (dirty_.IsEmpty())
        dirty_ = clipped;
    else
        dirty_ = {std::min(dirty_.Left, clipped.Left), std::min(dirty_.Top, clipped.Top),
                  std::max(dirty_.Right, clipped.Right), std::max(dirty_.Bottom, clipped.Bottom)};
    Application.ScreenChanged();
}

void WinControl::BoundsChanged(const Rect& old) {
    // A mere move leaves the surface and its picture alone; a new size replaces the surface size
    // and makes the whole control invalid.
    if (surface_.Width() != std::max(1, static_cast<int>(Width)) ||
        surface_.Height() != std::max(1, static_cast<int>(Height))) {
        surface_.SetSize(std::max(1, static_cast<int>(Width)), std::max(1, static_cast<int>(Height)));
        for (Control* c : children_)
            if (c->parentCanvas_) c->parentCanvas_->SetClipRect(c->ClientRect());
        dirty_ = ClientRect();
    }
    Application.ScreenChanged();
    (void)old;
}

void WinControl::VisibleChanged() {
    Control::VisibleChanged();
    if (Visible) InvalidateRect(ClientRect());
}

void WinControl::PaintBackground(::Canvas& canvas) { FillWithColor(canvas, ClientRect(), Color); }

void WinControl::ReleaseSurface() {
    surface_.ReleasePixels();
    painted_ = false;
    dirty_ = ClientRect();
}

void WinControl::PaintInvalid() {
    if (dirty_.IsEmpty()) return;
    Rect area = dirty_;
    dirty_ = {};
    ::Canvas& own = *Canvas;
    // Everything drawn while painting stays inside the invalid part, also
    // what the control's owner draws into its children's canvases.
    bool hadClip = false;
    Rect savedClip = own.ClipRect();
    hadClip = !(savedClip == ClientRect());
    own.SetClipRect(area);
    std::vector<Control*> graphic;
    for (Control* c : children_) {
        if (c->IsWindowed() || !c->parentCanvas_) continue;
        graphic.push_back(c);
        c->parentCanvas_->SetClipRect(c->ClientRect().Intersect(area.Offset(-c->Left, -c->Top)));
    }
    auto restore = [&] {
        if (hadClip)
            own.SetClipRect(savedClip);
        else
            own.ClearClipRect();
        for (Control* c : graphic)
            if (c->parentCanvas_) c->parentCanvas_->SetClipRect(c->ClientRect());
    };
    // What the paint draws is the control's picture from now on, also when
    // a handler throws halfway.
    painted_ = true;
    try {
        PaintBackground(own);
        PaintContents(own);
        // A child may go away while its parent paints; walk a copy and check.
        for (Control* c : graphic) {
            if (std::find(children_.begin(), children_.end(), c) == children_.end()) continue;
            if (!c->Visible || c->BoundsRect().Intersect(area).IsEmpty()) continue;
            c->Paint(*c->parentCanvas_);
        }
    } catch (...) {
        restore();
        throw;
    }
    restore();
    Application.ScreenChanged();
}

void WinControl::PaintTree() {
    // A hidden control is skipped with its whole branch and keeps its dirty_ area until it is
    // shown.
    if (!Visible) return;
    PaintInvalid();
    // Paint handlers may add or remove children, so the loop walks a copy and looks each one up in
    // the live list before using it.
    std::vector<Control*> kids = children_;
    for (Control* c : kids)
        if (c->IsWindowed() && std::find(children_.begin(), children_.end(), c) != children_.end())
            static_cast<WinControl*>(c)->PaintTree();
}

// The caller must know that the point lies in this control: it returns itself when no child
// matches, without testing its own bounds, Visible or Enabled.
Control* WinControl::ControlAt(int x, int y, bool enabledOnly) {
    // Windowed children lie over graphic ones; later siblings over earlier.
    for (int pass = 0; pass < 2; ++pass) {
        for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
            Control* c = *it;
            if (c->IsWindowed() != (pass == 0)) continue;
            if (!c->Visible || !c->BoundsRect().Contains(x, y)) continue;
            if (enabledOnly && !c->Enabled) continue;
            // A windowed child settles the search, since it covers the siblings beneath it; at
            // worst it returns itself.
            if (c->IsWindowed()) return static_cast<WinControl*>(c)->ControlAt(x - c->Left, y - c->Top, enabledOnly);
            return c;
        }
    }
    return this;
}
