/*
 * Draws figures, text and pictures by writing straight into the rows of the target bitmap. A
 * drawing call shifts its coordinates by the origin into device coordinates, cuts them to
 * DeviceClip and then touches only pixels in that area, which matters because Bitmap::Row does no
 * bounds check. Figures that obey the pen mode first collect their pixels in a Coverage and are
 * mixed in afterwards; fills, text and picture copies overwrite directly. Shapes and scaling are
 * worked out from the full box rather than the clipped area, so clipping hides parts of a figure
 * without changing the rest. The pen position, kept in canvas coordinates, is shared by MoveTo,
 * LineTo and TextOut.
 */
#include "platform/gfx/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/gfx/bitmap.h"
#include "platform/gfx/fonts.h"

namespace {

// Keeps the unused top byte of a pixel zero; the NOT in Mix would otherwise set it.
constexpr std::uint32_t RgbMask = 0xFFFFFFu;

std::uint32_t Mix(std::uint32_t dst, std::uint32_t src, PenMode mode) {
    // With a black pen, white 0xFFFFFF becomes 0x000000, and a second pass turns it back into
    // 0xFFFFFF.
    if (mode == PenMode::NotXor) return ~(src ^ dst) & RgbMask;
    return src & RgbMask;
}

int PositiveMod(int v, int m) {
    // The % operator keeps the sign of the left operand, so -3 % 8 is -3; adding 8 gives 5.
    // Without this, patterns would be uneven where x - y or a coordinate is negative.
    int r = v % m;
    return r < 0 ? r + m : r;
}

// Whether a hatch brush paints the device pixel (x, y). The pattern repeats
// every 8 pixels and is anchored to the bitmap, so neighbouring shapes line up.
bool HatchCovers(BrushStyle style, int x, int y) {
    switch (style) {
    case BrushStyle::Cross: return PositiveMod(x, 8) == 0 || PositiveMod(y, 8) == 0;
    case BrushStyle::DiagCross: return PositiveMod(x + y, 8) == 0 || PositiveMod(x - y, 8) == 0;
    case BrushStyle::Solid: return true;
    case BrushStyle::Clear: return false;
    }
    return false;
}

Rect Normalized(int x1, int y1, int x2, int y2) {
    return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

// The pixels one figure covers, each at most once, so that a not-xor figure
// drawn twice restores its background exactly. Device coordinates, already
// limited to the clip.
class Coverage {
public:
    // One byte a pixel, row after row. The area must lie inside the bitmap that Apply is later
    // given.
    explicit Coverage(const Rect& area) : area_(area) {
        if (!area_.IsEmpty()) bits_.assign(static_cast<std::size_t>(area_.Width()) * area_.Height(), 0);
    }
    // Pixels outside the area are ignored, so callers may walk a whole figure without clipping it;
    // marking a pixel twice has no further effect.
    void Add(int x, int y) {
        if (area_.Contains(x, y)) bits_[Index(x, y)] = 1;
    }
    void AddRect(const Rect& r) {
        // Clipping the rectangle once spares the inner loops a test for each pixel.
        const Rect c = r.Intersect(area_);
        for (int y = c.Top; y < c.Bottom; ++y)
            for (int x = c.Left; x < c.Right; ++x) bits_[Index(x, y)] = 1;
    }
    void Apply(Bitmap& target, std::uint32_t color, PenMode mode) const {
        for (int y = area_.Top; y < area_.Bottom; ++y) {
            std::uint32_t* row = target.Row(y);
            for (int x = area_.Left; x < area_.Right; ++x)
                if (bits_[Index(x, y)]) row[x] = Mix(row[x], color, mode);
        }
    }

private:
    std::size_t Index(int x, int y) const {
        // For an area 20 wide starting at (10, 5), pixel (12, 6) has index 1 * 20 + 2 = 22.
        return static_cast<std::size_t>(y - area_.Top) * area_.Width() + (x - area_.Left);
    }
    Rect area_;
    std::vector<std::uint8_t> bits_;
};

// The pixels of a one-pixel line from (x0, y0) towards (x1, y1), the end
// point left out.
template <typename F>
void WalkLine(int x0, int y0, int x1, int y1, F&& visit) {
    // Bresenham's method in whole numbers, with dy held negative so that one error term serves all
    // directions. From (0, 0) to (3, 1) it visits (0, 0), (1, 0) and (2, 1). A line of no length
    // visits nothing.
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    while (x0 != x1 || y0 != y1) {
        visit(x0, y0);
        // Taken before either step, so both tests see the same error and one pass can move
        // diagonally.
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

// The ellipse inscribed in a box, tested at pixel centres.
struct EllipseShape {
    // Centre and half-axes, in pixels. They may be fractional, as a box with an odd side has its
    // centre in the middle of a pixel.
    double cx, cy, a, b;
    bool Inside(int x, int y, double shrink = 0) const {
        const double ra = a - shrink, rb = b - shrink;
        if (ra <= 0 || rb <= 0) return false;
        // For a 4 x 4 box at the origin, pixel (0, 0) gives 0.75 squared twice, 1.125, and is
        // outside; pixel (1, 0) gives 0.0625 + 0.5625 and is inside.
        const double dx = (x + 0.5 - cx) / ra, dy = (y + 0.5 - cy) / rb;
        return dx * dx + dy * dy <= 1.0;
    }
};

}  // namespace

// The canvas points at the bitmap without owning it, so the bitmap must outlive the canvas.
Canvas::Canvas(Bitmap& target) : target_(&target) {}

void Canvas::SetClipRect(const Rect& clip) {
    clip_ = clip;
    hasClip_ = true;
}

void Canvas::ClearClipRect() { hasClip_ = false; }

Rect Canvas::ClipRect() const {
    if (hasClip_) return clip_;
    // Shifts the bounds back by the origin: with origin (10, 5), a 100 x 50 bitmap spans -10..90
    // by -5..45 in canvas coordinates.
    return target_->Bounds().Offset(-origin_.X, -origin_.Y);
}

// The clip is shifted here, at each use, so changing the origin after SetClipRect moves the clip
// on the bitmap as well. Starting from the bitmap's bounds is what keeps the unchecked row writes
// in range.
Rect Canvas::DeviceClip() const {
    Rect r = target_->Bounds();
    if (hasClip_) r = r.Intersect(clip_.Offset(origin_.X, origin_.Y));
    return r;
}

void Canvas::Rectangle(int x1, int y1, int x2, int y2) {
    const Rect box = Normalized(x1, y1, x2, y2).Offset(origin_.X, origin_.Y);
    const Rect area = box.Intersect(DeviceClip());
    if (area.IsEmpty()) return;
    // A pen width of zero or less still draws one pixel wide.
    const int w = std::max(Pen.Width, 1);
    const Rect inner{box.Left + w, box.Top + w, box.Right - w, box.Bottom - w};

    // A pixel goes into one of the two sets at most, so in NotXor mode border and inside never
    // cancel each other and a second call restores the background.
    Coverage border(area), inside(area);
    for (int y = area.Top; y < area.Bottom; ++y)
        for (int x = area.Left; x < area.Right; ++x) {
            // Tested against the box before clipping; otherwise a border would appear along the
            // clip edge where the rectangle is cut off.
            if (!inner.Contains(x, y))
                border.Add(x, y);
            else if (HatchCovers(Brush.Style, x, y))
                inside.Add(x, y);
        }
    inside.Apply(*target_, Brush.Color.Value, Pen.Mode);
    border.Apply(*target_, Pen.Color.Value, Pen.Mode);
}

void Canvas::FillRect(const Rect& r) {
    const Rect box = Normalized(r.Left, r.Top, r.Right, r.Bottom).Offset(origin_.X, origin_.Y);
    const Rect area = box.Intersect(DeviceClip());
    if (area.IsEmpty() || Brush.Style == BrushStyle::Clear) return;
    for (int y = area.Top; y < area.Bottom; ++y) {
        std::uint32_t* row = target_->Row(y);
        for (int x = area.Left; x < area.Right; ++x)
            if (HatchCovers(Brush.Style, x, y)) row[x] = Brush.Color.Value;
    }
}

void Canvas::Ellipse(int x1, int y1, int x2, int y2) {
    const Rect box = Normalized(x1, y1, x2, y2).Offset(origin_.X, origin_.Y);
    const Rect area = box.Intersect(DeviceClip());
    if (area.IsEmpty()) return;
    // Built from the whole box, so a partly clipped ellipse keeps its shape.
    const EllipseShape e{(box.Left + box.Right) / 2.0, (box.Top + box.Bottom) / 2.0, box.Width() / 2.0,
                         box.Height() / 2.0};
    const int w = std::max(Pen.Width, 1);
    Coverage border(area), inside(area);
    for (int y = area.Top; y < area.Bottom; ++y)
        for (int x = area.Left; x < area.Right; ++x) {
            if (!e.Inside(x, y)) continue;
            // On the outline when a pixel within w steps (4-connected) lies
            // outside: a closed, unbroken ring w pixels thick. The ellipse is
            // convex, so testing the four farthest of those pixels is enough.
            const bool edge = !e.Inside(x - w, y) || !e.Inside(x + w, y) || !e.Inside(x, y - w) ||
                              !e.Inside(x, y + w);
            if (edge)
                border.Add(x, y);
            else if (HatchCovers(Brush.Style, x, y))
                inside.Add(x, y);
        }
    inside.Apply(*target_, Brush.Color.Value, Pen.Mode);
    border.Apply(*target_, Pen.Color.Value, Pen.Mode);
}

void Canvas::LineTo(int x, int y) {
    const int x0 = penPos_.X + origin_.X, y0 = penPos_.Y + origin_.Y;
    const int x1 = x + origin_.X, y1 = y + origin_.Y;
    // The pen moves before the early return below, so a line that is wholly clipped still sets the
    // start of the next one.
    penPos_ = {x, y};
    const int w = std::max(Pen.Width, 1);
    // A wide pen is a w x w square centred on each pixel of the thin line.
    const int lo = -(w / 2), hi = w - 1 - w / 2;
    const Rect reach = Normalized(x0, y0, x1, y1);
    // The line's box widened by the reach of the pen: width 4 gives lo = -2 and hi = 1, width 3
    // gives -1 and 1. The extra 1 is there because right and bottom edges are exclusive.
    const Rect area = Rect{reach.Left + lo, reach.Top + lo, reach.Right + hi + 1, reach.Bottom + hi + 1}.Intersect(
        DeviceClip());
    if (area.IsEmpty()) return;
    // The squares of a wide pen overlap from one step to the next; the coverage keeps NotXor from
    // undoing the shared pixels.
    Coverage line(area);
    WalkLine(x0, y0, x1, y1, [&](int px, int py) {
        if (w == 1)
            line.Add(px, py);
        else
            line.AddRect({px + lo, py + lo, px + hi + 1, py + hi + 1});
    });
    line.Apply(*target_, Pen.Color.Value, Pen.Mode);
}

void Canvas::DrawFocusRect(const Rect& r) {
    const Rect box = Normalized(r.Left, r.Top, r.Right, r.Bottom).Offset(origin_.X, origin_.Y);
    const Rect area = box.Intersect(DeviceClip());
    if (area.IsEmpty()) return;
    Coverage dots(area);
    // Dots sit where x + y is even in device coordinates. The corners are reached by both loops
    // below but are inverted once, thanks to the coverage.
    auto dot = [&](int x, int y) {
        if (PositiveMod(x + y, 2) == 0) dots.Add(x, y);
    };
    for (int x = box.Left; x < box.Right; ++x) {
        dot(x, box.Top);
        dot(x, box.Bottom - 1);
    }
    for (int y = box.Top; y < box.Bottom; ++y) {
        dot(box.Left, y);
        dot(box.Right - 1, y);
    }
    // Inverting is NOT(black XOR dst): its own inverse.
    dots.Apply(*target_, Colors::Black.Value, PenMode::NotXor);
}

void Canvas::TextOut(int x, int y, std::string_view text) {
    // The returned width is that of the whole text even if clipping hides it, so the pen ends up
    // after the text in either case. TextRect leaves the pen where it was.
    const int width = DrawText(nullptr, x, y, text);
    penPos_ = {x + width, y};
}

void Canvas::TextRect(const Rect& r, int x, int y, std::string_view text) { DrawText(&r, x, y, text); }

int Canvas::DrawText(const Rect* bound, int x, int y, std::string_view text) {
    const TextMask mask = RenderText(Font, text);
    const Rect textBox = Rect{x, y, x + mask.Width, y + mask.Height}.Offset(origin_.X, origin_.Y);
    // The background fill covers this rectangle: the caller's one if given, else the text's own
    // box.
    const Rect limit = bound ? bound->Offset(origin_.X, origin_.Y) : textBox;
    const Rect area = limit.Intersect(DeviceClip());
    if (area.IsEmpty()) return mask.Width;
    if (Brush.Style != BrushStyle::Clear) {
        for (int py = area.Top; py < area.Bottom; ++py) {
            std::uint32_t* row = target_->Row(py);
            for (int px = area.Left; px < area.Right; ++px)
                if (HatchCovers(Brush.Style, px, py)) row[px] = Brush.Color.Value;
        }
    }
    // Limited to the text box as well as the area, because a bounding rectangle may be larger than
    // the text and the mask has no pixels beyond its box.
    const Rect glyphs = textBox.Intersect(area);
    for (int py = glyphs.Top; py < glyphs.Bottom; ++py) {
        std::uint32_t* row = target_->Row(py);
        // The mask has one byte a pixel and starts at the text box's corner, so clipped rows and
        // columns are skipped by offset.
        const std::uint8_t* bits = mask.Bits.data() + static_cast<std::size_t>(py - textBox.Top) * mask.Width;
        for (int px = glyphs.Left; px < glyphs.Right; ++px)
            if (bits[px - textBox.Left]) row[px] = Font.Color.Value;
    }
    return mask.Width;
}

Size Canvas::TextExtent(std::string_view text) {
    Size s;
    MeasureText(Font, text, s.Width, s.Height);
    return s;
}

void Canvas::Draw(int x, int y, const Bitmap& picture) {
    StretchDraw(RectOf(x, y, picture.Width(), picture.Height()), picture);
}

void Canvas::StretchDraw(const Rect& r, const Bitmap& picture) {
    if (picture.Empty() || r.IsEmpty()) return;
    const Rect box = r.Offset(origin_.X, origin_.Y);
    const Rect area = box.Intersect(DeviceClip());
    if (area.IsEmpty()) return;
    const bool keyed = picture.Transparent;
    // The key is read once, before the first pixel is written, so drawing a bitmap into itself
    // cannot change it halfway.
    const std::uint32_t key = picture.KeyColor().Value;
    const long long bw = picture.Width(), bh = picture.Height();
    // A copy first, so that drawing a bitmap into its own canvas is safe.
    const bool self = &picture == target_;
    Bitmap copy;
    const Bitmap& src = self ? (copy = picture) : picture;
    const int n = area.Width();
    if (box.Width() == bw && box.Height() == bh) {
        // Unscaled (the common case: cells, sprites, buffers): row copies.
        for (int y = area.Top; y < area.Bottom; ++y) {
            // Skips the source pixels cut off on the left: with box.Left at -5 and area.Left at 0,
            // reading starts at source column 5. __restrict holds because a self-draw reads from
            // the copy.
            const std::uint32_t* __restrict srow = src.Row(y - box.Top) + (area.Left - box.Left);
            std::uint32_t* __restrict drow = target_->Row(y) + area.Left;
            if (!keyed) {
                std::memcpy(drow, srow, static_cast<std::size_t>(n) * sizeof(std::uint32_t));
            } else {
                // A select rather than a branch: sprites mix kept and keyed
                // pixels all along a row.
                for (int i = 0; i < n; ++i) drow[i] = srow[i] != key ? srow[i] : drow[i];
            }
        }
        return;
    }
    // The source column of every target column, worked out once.
    int small[1024];
    std::vector<int> large;
    int* columns = small;
    // Areas up to 1024 pixels wide use the stack array and avoid an allocation.
    if (n > 1024) {
        large.resize(static_cast<std::size_t>(n));
        columns = large.data();
    }
    // Stretching 4 columns over 8 gives 0, 0, 1, 1, 2, 2, 3, 3. The product is formed in long long
    // so that it does not overflow an int, and dividing by the box width keeps the result below
    // the picture's width.
    for (int i = 0; i < n; ++i) columns[i] = static_cast<int>((area.Left + i - box.Left) * bw / box.Width());
    for (int y = area.Top; y < area.Bottom; ++y) {
        const int sy = static_cast<int>((y - box.Top) * bh / box.Height());
        const std::uint32_t* srow = src.Row(sy);
        std::uint32_t* drow = target_->Row(y) + area.Left;
        for (int i = 0; i < n; ++i) {
            const std::uint32_t c = srow[columns[i]];
            if (!keyed || c != key) drow[i] = c;
        }
    }
}

void Canvas::CopyRect(const Rect& dest, const Canvas& source, const Rect& src) {
    if (dest.IsEmpty() || src.IsEmpty()) return;
    const Rect dbox = dest.Offset(origin_.X, origin_.Y);
    const Rect sbox = src.Offset(source.origin_.X, source.origin_.Y);
    const Rect area = dbox.Intersect(DeviceClip());
    if (area.IsEmpty()) return;
    // Read the whole source rectangle first: source and destination may be
    // the same bitmap and overlap (scrolling).
    const Bitmap& from = *source.target_;
    const int sw = sbox.Width(), sh = sbox.Height();
    std::vector<std::uint32_t> buffer(static_cast<std::size_t>(sw) * sh);
    // Marks which buffer entries were really read, since a black pixel and an unread one both hold
    // zero.
    std::vector<std::uint8_t> valid(buffer.size(), 0);
    for (int y = 0; y < sh; ++y)
        for (int x = 0; x < sw; ++x) {
            const int fx = sbox.Left + x, fy = sbox.Top + y;
            // Only the bounds of the source bitmap limit the reading; the source canvas's clip has
            // no effect.
            if (fx >= 0 && fy >= 0 && fx < from.Width() && fy < from.Height()) {
                buffer[static_cast<std::size_t>(y) * sw + x] = from.Row(fy)[fx];
                valid[static_cast<std::size_t>(y) * sw + x] = 1;
            }
        }
    // Pixels whose source lies outside the source bitmap are left as they are.
    for (int y = area.Top; y < area.Bottom; ++y) {
        // Maps a target row to a source row: 2 source rows over 6 target rows give 0, 0, 0, 1, 1,
        // 1. With equal sizes it is a plain copy.
        const long long sy = static_cast<long long>(y - dbox.Top) * sh / dbox.Height();
        std::uint32_t* drow = target_->Row(y);
        for (int x = area.Left; x < area.Right; ++x) {
            const long long sx = static_cast<long long>(x - dbox.Left) * sw / dbox.Width();
            const std::size_t i = static_cast<std::size_t>(sy * sw + sx);
            if (valid[i]) drow[x] = buffer[i];
        }
    }
}

// Reading applies the origin but not the clip, so pixels outside the clip can still be read.
Color Canvas::Pixel(int x, int y) const { return target_->Pixel(x + origin_.X, y + origin_.Y); }

void Canvas::SetPixel(int x, int y, Color c) {
    const int dx = x + origin_.X, dy = y + origin_.Y;
    // The clip test also keeps the row access inside the bitmap. The colour replaces the pixel
    // whatever the pen mode.
    if (DeviceClip().Contains(dx, dy)) target_->Row(dy)[dx] = c.Value;
}
