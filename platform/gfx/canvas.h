#pragma once
// Software drawing into a Bitmap: pen, brush and font that persist between
// calls, a clip rectangle and an origin offset (so a window layer can draw a
// child control into its parent's bitmap in the child's own coordinates).
#include <string>
#include <string_view>

#include "platform/gfx/color.h"
#include "platform/gfx/geometry.h"

class Bitmap;

enum class PenMode {
    Copy,
    NotXor,  // NOT(pen XOR destination) per channel: drawing twice restores
};

struct Pen {
    ::Color Color = Colors::Black;
    int Width = 1;
    PenMode Mode = PenMode::Copy;
};

enum class BrushStyle {
    Solid,
    Clear,      // no fill
    Cross,      // horizontal and vertical hatch lines, background left as is
    DiagCross,  // both diagonals, background left as is
};

struct Brush {
    ::Color Color = Colors::White;
    BrushStyle Style = BrushStyle::Solid;
};

struct Font {
    std::string Name = "Arial";  // face; mapped to the installed fonts
    // Positive: points on a 96-pixels-per-inch screen (pixel height =
    // Round(Size * 96 / 72)). Negative: the character height in pixels.
    int Size = 8;
    ::Color Color = Colors::Black;
    bool Bold = false;
    bool Underline = false;

    // The em height in pixels that Size asks for (at least 1).
    int PixelHeight() const;
    // Sets a pixel height (stored as a negative Size).
    void SetPixelHeight(int pixels) { Size = -pixels; }
};

class Canvas {
public:
    explicit Canvas(Bitmap& target);

    Bitmap& Target() const { return *target_; }

    ::Pen Pen;
    ::Brush Brush;
    ::Font Font;

    // Every coordinate given to the canvas is shifted by the origin before it
    // reaches the bitmap. The clip rectangle is in canvas coordinates (before
    // the shift); every operation, pixel writes included, stays inside it
    // and inside the bitmap.
    void SetOrigin(Point origin) { origin_ = origin; }
    void SetOrigin(int x, int y) { origin_ = {x, y}; }
    Point Origin() const { return origin_; }
    void SetClipRect(const Rect& clip);
    void ClearClipRect();
    // The clip in canvas coordinates (the bitmap's extent when none is set).
    Rect ClipRect() const;

    // Border in the pen (Pen.Width pixels wide, inside the box), inside in
    // the brush; covers x1..x2-1, y1..y2-1. The pen mode applies to the
    // whole figure, inside included.
    void Rectangle(int x1, int y1, int x2, int y2);
    void Rectangle(const Rect& r) { Rectangle(r.Left, r.Top, r.Right, r.Bottom); }
    // The brush only, no border, always copied (the pen mode does not apply).
    void FillRect(const Rect& r);
    // The ellipse inscribed in x1..x2-1, y1..y2-1, outline in the pen.
    void Ellipse(int x1, int y1, int x2, int y2);
    void Ellipse(const Rect& r) { Ellipse(r.Left, r.Top, r.Right, r.Bottom); }

    void MoveTo(int x, int y) { penPos_ = {x, y}; }
    // Draws from the pen position up to, not including, (x, y), then moves
    // the pen there.
    void LineTo(int x, int y);
    Point PenPos() const { return penPos_; }

    // A dotted rectangle outline that inverts what it covers: drawing the
    // same one again removes it.
    void DrawFocusRect(const Rect& r);

    // Text is 8-bit Latin-1. (x, y) is the top-left of the text box; a solid
    // brush fills that box first, a clear brush leaves the background.
    void TextOut(int x, int y, std::string_view text);
    // Draws the text clipped to r in addition to the clip rectangle; with a
    // solid brush r is filled first.
    void TextRect(const Rect& r, int x, int y, std::string_view text);
    Size TextExtent(std::string_view text);
    int TextWidth(std::string_view text) { return TextExtent(text).Width; }
    int TextHeight(std::string_view text) { return TextExtent(text).Height; }

    // Copies a bitmap at (x, y); a Transparent bitmap leaves out its key.
    void Draw(int x, int y, const Bitmap& picture);
    // Scales the bitmap into r, nearest neighbour; honours Transparent.
    void StretchDraw(const Rect& r, const Bitmap& picture);
    // Copies source's rectangle src into dest (scaled, nearest neighbour,
    // when the sizes differ). Source and destination may be the same canvas
    // and overlap.
    void CopyRect(const Rect& dest, const Canvas& source, const Rect& src);

    // In canvas coordinates. A read outside the bitmap gives black; a write
    // outside the clip does nothing.
    Color Pixel(int x, int y) const;
    void SetPixel(int x, int y, Color c);

private:
    Rect DeviceClip() const;
    // Draws text limited to *bound (or to its own box); returns its width.
    int DrawText(const Rect* bound, int x, int y, std::string_view text);

    Bitmap* target_;
    Point origin_{};
    Point penPos_{};
    bool hasClip_ = false;
    Rect clip_{};
};
