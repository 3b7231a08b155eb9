#pragma once
// The base of every component. Two kinds, as the game's windows expect:
// graphic controls (Label, Shape, Image, PaintBox, SpeedButton) paint on
// their parent's surface after the parent's own painting and never clip it;
// windowed controls (forms, panels, buttons, edits, lists, grids ...) own a
// surface of their own that is composed over the parent, so the parent's
// drawing never shows through them.
//
// Repainting: a property change that alters the look invalidates the
// control (a graphic control invalidates its rectangle on the parent). The
// message loop paints what is invalid when no input is waiting; Repaint()
// and Update() paint at once.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/bitmap.h"
#include "platform/gfx/canvas.h"
#include "platform/os/input.h"
#include "platform/ui/property.h"

class WinControl;
class Form;

// Where a component sits in its parent: left, top, width, height.
struct Bounds {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
};

// A font whose changes repaint the control that uses it.
class ControlFont {
public:
    ControlFont();
    Property<std::string> Name{std::string("Arial")};
    // Points when positive, character height in pixels when negative.
    Property<int> Size{8};
    Property<::Color> Color{Colors::Black};
    Property<bool> Bold{false};
    Property<bool> Underline{false};

    void SetPixelHeight(int pixels) { Size = -pixels; }
    // A bold face of the given pixel height and colour, as most captions are.
    void SetBold(const std::string& face, int pixels, ::Color colour) {
        Name = face;
        SetPixelHeight(pixels);
        Bold = true;
        Color = colour;
    }
    int PixelHeight() const { return Get().PixelHeight(); }
    ::Font Get() const;
    void Assign(const ::Font& font);
    void Assign(const ControlFont& font) { Assign(font.Get()); }
    void OnChange(std::function<void()> changed) { changed_ = std::move(changed); }

private:
    void Changed() {
        if (changed_) changed_();
    }
    std::function<void()> changed_;
};

class Control {
public:
    Control(WinControl* parent, Bounds bounds, std::string caption = {});
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    Property<int> Left;
    Property<int> Top;
    Property<int> Width;
    Property<int> Height;
    Property<bool> Visible{true};
    Property<bool> Enabled{true};
    Property<::Color> Color{Colors::Silver};
    ControlFont Font;
    Property<std::string> Caption;
    // Until Color or Font is set, they follow the parent's.
    bool ParentColor = true;
    bool ParentFont = true;
    std::string Hint;
    CursorShape Cursor = CursorShape::Default;
    int Tag = 0;

    std::function<void()> OnClick;
    std::function<void(MouseButton, int, int)> OnMouseDown;
    std::function<void(MouseButton, int, int)> OnMouseUp;
    std::function<void(int, int)> OnMouseMove;

    WinControl* Parent() const { return parent_; }
    Form* OwnerForm();
    void SetBounds(int left, int top, int width, int height);
    Rect BoundsRect() const { return RectOf(Left, Top, Width, Height); }
    Rect ClientRect() const { return {0, 0, Width, Height}; }
    // Top-left on the 800 x 600 screen.
    Point ScreenOrigin() const;
    // Visible, and every parent up to a visible form too.
    bool Showing() const;
    // Enabled, and every parent too.
    bool EffectivelyEnabled() const;

    void Show() { Visible = true; }
    void Hide() { Visible = false; }
    void Invalidate();
    // Paints at once and puts the result on the screen, also inside a long
    // handler that processes no messages.
    void Repaint();
    void Refresh() { Repaint(); }
    // Paints what is invalid now and puts it on the screen.
    void Update();
    void BringToFront();
    void SendToBack();

    virtual bool IsWindowed() const { return false; }
    virtual bool CanFocus() const { return false; }
    bool Focused();
    void SetFocus();

    // The layer's side: painting and input, in client coordinates.
    virtual void Paint(::Canvas&) {}
    virtual void MouseDown(MouseButton button, int x, int y);
    virtual void MouseMove(int x, int y);
    virtual void MouseUp(MouseButton button, int x, int y);
    virtual void Click();
    virtual void MouseWheel(int) {}
    virtual void KeyDown(int&, ShiftState) {}
    virtual void KeyPress(char&) {}
    virtual void FocusChanged(bool) { Invalidate(); }
    // Copies the parent's colour or font to those that follow it.
    void ParentColorChanged(::Color c);
    void ParentFontChanged(const ::Font& f);

protected:
    virtual void BoundsChanged(const Rect& old);
    virtual void VisibleChanged();
    virtual void CaptionChanged() { Invalidate(); }
    virtual void FontChanged() { Invalidate(); }
    // The canvas the layer paints a graphic control with (on the parent).
    ::Canvas* ParentCanvas() { return parentCanvas_.get(); }

    WinControl* parent_;

private:
    friend class WinControl;
    void ColorChanged();
    void FontChangedByUser();
    Rect lastBounds_;
    bool inheriting_ = false;
    std::unique_ptr<::Canvas> parentCanvas_;
};

class WinControl : public Control {
public:
    WinControl(WinControl* parent, Bounds bounds, std::string caption = {});
    ~WinControl() override;

    bool IsWindowed() const override { return true; }
    // Draws into the control's own surface.
    ::Canvas* Canvas = nullptr;
    Bitmap& Surface() { return surface_; }
    const Bitmap& Surface() const { return surface_; }

    const std::vector<Control*>& Controls() const { return children_; }
    int ControlCount() const { return static_cast<int>(children_.size()); }

    // r in client coordinates.
    void InvalidateRect(const Rect& r);
    bool NeedsPaint() const { return !dirty_.IsEmpty(); }
    // Paints the invalid part now (this control only, not its windowed
    // children).
    void PaintInvalid();
    // Paints the invalid part of this control and of every windowed child.
    void PaintTree();

    // The deepest visible control at (x, y) (client coordinates); disabled
    // ones are passed over for their parent when enabledOnly is set.
    Control* ControlAt(int x, int y, bool enabledOnly);

    // Background and the control's own picture; graphic children follow.
    virtual void PaintBackground(::Canvas& canvas);
    virtual void PaintContents(::Canvas&) {}

    // Whether the surface holds a picture: painted at least once since the
    // control was made or its surface given back (a control with no area
    // has nothing to show and counts as painted).
    bool Painted() const { return painted_ || ClientRect().IsEmpty(); }
    // Gives the surface's memory back; the control is painted afresh, as a
    // whole, before it is next shown.
    void ReleaseSurface();

protected:
    void BoundsChanged(const Rect& old) override;
    void VisibleChanged() override;

private:
    friend class Control;
    void AddChild(Control* child) { children_.push_back(child); }
    void RemoveChild(Control* child);
    void Raise(Control* child, bool front);
    Bitmap surface_;
    Rect dirty_{};
    bool painted_ = false;
    std::vector<Control*> children_;
};

// Fills r with a colour on a canvas, leaving the canvas's brush as it was.
void FillWithColor(::Canvas& canvas, const Rect& r, ::Color c);
// A raised (or sunken) 3-D edge just inside r.
void DrawBevel(::Canvas& canvas, const Rect& r, bool raised, bool outerDark = false);
// Text centred in r in the canvas's font, background left as is.
void DrawCentredText(::Canvas& canvas, const Rect& r, const std::string& text, ::Color color);
