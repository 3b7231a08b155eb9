#pragma once
// The component kinds the game's windows are built of.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/control.h"

enum class Alignment { Left, Center, Right };

// --- graphic controls --------------------------------------------------------

// Text on the parent: transparent, or on a band of its own colour. With
// AutoSize the label takes the size of its text whenever the caption or
// font changes (a right-aligned one keeps its right edge where it was); a
// label given a width and height keeps them until then.
class Label : public Control {
public:
    Label(WinControl* parent, Bounds bounds, std::string caption = {});
    Property<bool> Transparent{false};
    Property<bool> AutoSize{true};
    Property<::Alignment> Alignment{::Alignment::Left};
    void Paint(::Canvas& canvas) override;

protected:
    void CaptionChanged() override;
    void FontChanged() override;

private:
    void Fit();
};

// Pen and brush of a shape; changing them repaints it.
class ShapePen {
public:
    Property<::Color> Color{Colors::Black};
    Property<int> Width{1};
    Property<PenMode> Mode{PenMode::Copy};
};
class ShapeBrush {
public:
    Property<::Color> Color{Colors::White};
    Property<BrushStyle> Style{BrushStyle::Solid};
};

enum class ShapeKind { Rectangle, Square, Ellipse, Circle };

class Shape : public Control {
public:
    Shape(WinControl* parent, Bounds bounds, ShapeKind kind = ShapeKind::Rectangle);
    Property<ShapeKind> Kind;
    ShapePen Pen;
    ShapeBrush Brush;
    void Paint(::Canvas& canvas) override;
};

// A picture shown on the parent. The picture persists: code may load it or
// draw into it through Canvas; the image notices and repaints.
class Image : public Control {
public:
    Image(WinControl* parent, Bounds bounds);
    Bitmap Picture;
    ::Canvas* Canvas = nullptr;  // draws into Picture
    Property<bool> AutoSize{false};
    Property<bool> Stretch{false};
    Property<bool> Transparent{false};
    Property<bool> Center{false};
    // Repaints when the picture changed since it was last shown.
    void CheckPicture();
    void Paint(::Canvas& canvas) override;

private:
    std::uint64_t Checksum() const;
    std::uint64_t shown_ = 0;
    std::uint64_t blank_ = 0;
    // The picture's change count when it was last looked at.
    std::uint64_t looked_ = 0;
    bool everChanged_ = false;
};

// A place to draw on the parent: Canvas draws straight onto the parent's
// surface, clipped to the box; the box paints nothing of its own, so its
// picture comes from its owner's paint handler or direct drawing.
class PaintBox : public Control {
public:
    PaintBox(WinControl* parent, Bounds bounds);
    ::Canvas* Canvas = nullptr;
};

// A flat button that takes no focus.
class SpeedButton : public Control {
public:
    SpeedButton(WinControl* parent, Bounds bounds, std::string caption = {});
    bool Flat = true;
    void Paint(::Canvas& canvas) override;
    void MouseDown(MouseButton button, int x, int y) override;
    void MouseUp(MouseButton button, int x, int y) override;

private:
    bool pressed_ = false;
};

// --- windowed controls -------------------------------------------------------

class Panel : public WinControl {
public:
    Panel(WinControl* parent, Bounds bounds, std::string caption = {});
    bool Bevel = true;
    void PaintBackground(::Canvas& canvas) override;
};

class Button : public WinControl {
public:
    Button(WinControl* parent, Bounds bounds, std::string caption = {});
    bool CanFocus() const override { return true; }
    void PaintBackground(::Canvas& canvas) override;
    void MouseDown(MouseButton button, int x, int y) override;
    void MouseUp(MouseButton button, int x, int y) override;

protected:
    // A new caption shows at once, also inside a long handler.
    void CaptionChanged() override { Repaint(); }

private:
    bool pressed_ = false;
};

class Edit : public WinControl {
public:
    Edit(WinControl* parent, Bounds bounds, std::string text = {});
    Property<std::string> Text;
    int MaxLength = 0;  // 0: no limit
    std::function<void(char&)> OnKeyPress;
    std::function<void(int&, ShiftState)> OnKeyDown;
    std::function<void()> OnChange;
    int CursorPos() const { return cursor_; }

    bool CanFocus() const override { return true; }
    void PaintBackground(::Canvas& canvas) override;
    void KeyDown(int& key, ShiftState shift) override;
    void KeyPress(char& key) override;
    void MouseDown(MouseButton button, int x, int y) override;

private:
    int cursor_ = 0;
    int scroll_ = 0;
};

// A list of strings; changes repaint the control that shows them.
class StringList {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    const std::string& operator[](int i) const { return items_.at(static_cast<std::size_t>(i)); }
    void Add(const std::string& s);
    // An index past the end appends.
    void Insert(int index, const std::string& s);
    void Delete(int index);
    void Clear();
    void Set(int index, const std::string& s);
    const std::vector<std::string>& Items() const { return items_; }
    void OnChange(std::function<void()> changed) { changed_ = std::move(changed); }

private:
    void Changed() {
        if (changed_) changed_();
    }
    std::vector<std::string> items_;
    std::function<void()> changed_;
};

// A vertical scroll bar drawn and driven by the control that has it.
struct ScrollBar {
    static constexpr int Thickness = 16;
    // Position 0..max; page = visible rows.
    static void Draw(::Canvas& canvas, const Rect& area, int position, int max, int page);
    // The new position for a click at y inside area.
    static int Click(const Rect& area, int y, int position, int max, int page);
};

class ListBox : public WinControl {
public:
    ListBox(WinControl* parent, Bounds bounds);
    StringList Items;
    Property<int> ItemIndex{-1};
    Property<int> ItemHeight{13};
    Property<int> TopIndex{0};
    bool CanFocus() const override { return true; }
    void PaintBackground(::Canvas& canvas) override;
    void MouseDown(MouseButton button, int x, int y) override;
    void KeyDown(int& key, ShiftState shift) override;
    void MouseWheel(int amount) override;
    int VisibleRows() const;

private:
    bool NeedsScrollBar() const;
    void ClampTop();
    void ScrollIntoView();
};

class CheckBox : public WinControl {
public:
    CheckBox(WinControl* parent, Bounds bounds, std::string caption = {}, bool checked = false);
    Property<bool> Checked;
    bool CanFocus() const override { return true; }
    void PaintBackground(::Canvas& canvas) override;
    void Click() override;
    void KeyPress(char& key) override;
};

class ProgressBar : public WinControl {
public:
    ProgressBar(WinControl* parent, Bounds bounds);
    Property<int> Min{0};
    Property<int> Max{100};
    Property<int> Position{0};
    int Step = 10;
    // Moves one step (at most to Max) and shows it at once.
    void StepIt();
    void PaintBackground(::Canvas& canvas) override;
};

class PageControl;

// One page of a page control; its children are placed in the page.
class TabSheet : public WinControl {
public:
    TabSheet(PageControl* owner, std::string caption = {});
    ~TabSheet() override;
    PageControl* Owner() const { return owner_; }
    std::function<void()> OnShow;

private:
    PageControl* owner_;
};

class PageControl : public WinControl {
public:
    PageControl(WinControl* parent, Bounds bounds);
    static constexpr int TabHeight = 20;
    int TabWidth = 0;  // 0: as wide as the caption
    TabSheet* ActivePage() const { return active_; }
    void SetActivePage(TabSheet* page);
    int PageCount() const { return static_cast<int>(pages_.size()); }
    TabSheet* Pages(int i) const { return pages_.at(static_cast<std::size_t>(i)); }
    std::function<void()> OnChange;
    void PaintBackground(::Canvas& canvas) override;
    void MouseDown(MouseButton button, int x, int y) override;

private:
    friend class TabSheet;
    void AddPage(TabSheet* page);
    void RemovePage(TabSheet* page);
    Rect TabRect(int i);
    std::vector<TabSheet*> pages_;
    TabSheet* active_ = nullptr;
};
