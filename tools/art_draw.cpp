/*
 * Rasterises shapes into off-screen layers that are then copied to bitmaps, and paints backdrops
 * and text straight onto bitmaps. A layer holds one word per pixel, colour plus a coverage bit,
 * and shading, outlining, stamping and copying all consult that bit. A sprite is filled first,
 * then shaded, then outlined, since shading afterwards would also change the ring. Random detail
 * comes from generators seeded by the caller, so equal arguments repeat the same picture.
 */
#include "tools/art_draw.h"

#include <algorithm>
#include <cmath>

#include "platform/gfx/canvas.h"

namespace {
// Kept outside the colour bits, so that a covered black pixel is non-zero and differs from an
// empty one, which is 0.
constexpr std::uint32_t kCovered = 0x01000000u;
}

// Turns each point about the centre and applies the offset last. With the centre at the origin, a
// quarter turn takes (1, 0) to (0, 1), which is downward on the screen.
Polygon Rotated(const Polygon& points, double angle, Vec centre, Vec offset) {
    const double c = std::cos(angle), s = std::sin(angle);
    Polygon out;
    out.reserve(points.size());
    for (const Vec& p : points) {
        const double x = p.x - centre.x, y = p.y - centre.y;
        out.push_back({centre.x + x * c - y * s + offset.x, centre.y + x * s + y * c + offset.y});
    }
    return out;
}

// Scales about the origin, so a shape that is not centred there also moves.
Polygon Scaled(const Polygon& points, double sx, double sy) {
    Polygon out;
    for (const Vec& p : points) out.push_back({p.x * sx, p.y * sy});
    return out;
}

Polygon Moved(const Polygon& points, Vec by) {
    Polygon out;
    for (const Vec& p : points) out.push_back({p.x + by.x, p.y + by.y});
    return out;
}

// A linear congruential step that wraps at 32 bits. The low bits of such a state repeat quickly,
// and Below takes a remainder, so a copy is mixed before it is returned; the state itself stays
// unmixed.
std::uint32_t ArtRandom::Next() {
    state_ = state_ * 1664525u + 1013904223u;
    std::uint32_t x = state_;
    x ^= x >> 15;
    x *= 0x2c1b3c6du;
    x ^= x >> 12;
    return x;
}

Layer::Layer(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, 0) {}

// Points outside count as uncovered, which lets Outline ask about neighbours beyond the edge.
bool Layer::Covered(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
    return (pixels_[static_cast<std::size_t>(y) * width_ + x] & kCovered) != 0;
}

// Black is also the answer for an empty pixel, so ask Covered when the difference matters.
Color Layer::At(int x, int y) const {
    if (!Covered(x, y)) return Colors::Black;
    return Color(pixels_[static_cast<std::size_t>(y) * width_ + x]);
}

// Dropping outside points is the clipping that Stamp and DrawPlanet depend on.
void Layer::Set(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<std::size_t>(y) * width_ + x] = c.Value | kCovered;
}

void Layer::Clear(int x, int y) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<std::size_t>(y) * width_ + x] = 0;
}

// Scanline fill: for each row it collects where the edges cross, sorts these and fills between
// pairs. A rectangle from x 1 to 3 crosses at 1 and 3 and fills columns 1 and 2.
void Layer::FillPolygon(const Polygon& points, Color c) {
    if (points.size() < 3) return;
    double top = points[0].y, bottom = points[0].y;
    for (const Vec& p : points) {
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    const int y0 = std::max(0, static_cast<int>(std::floor(top)));
    const int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(bottom)));
    std::vector<double> crossings;
    for (int y = y0; y <= y1; ++y) {
        const double sy = y + 0.5;
        crossings.clear();
        for (std::size_t i = 0; i < points.size(); ++i) {
            const Vec& a = points[i];
            const Vec& b = points[(i + 1) % points.size()];
            // The half-open test counts a vertex on the sample line once where the outline passes
            // through it. It also rejects horizontal edges, so the division below never has a zero
            // divisor.
            if ((a.y <= sy && b.y > sy) || (b.y <= sy && a.y > sy))
                crossings.push_back(a.x + (sy - a.y) / (b.y - a.y) * (b.x - a.x));
        }
        std::sort(crossings.begin(), crossings.end());
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
            // A centre exactly on the left crossing is filled and one on the right is not, so
            // shapes sharing an edge neither overlap nor leave a gap.
            const int xa = std::max(0, static_cast<int>(std::ceil(crossings[i] - 0.5)));
            const int xb = std::min(width_ - 1, static_cast<int>(std::ceil(crossings[i + 1] - 0.5)) - 1);
            for (int x = xa; x <= xb; ++x) Set(x, y, c);
        }
    }
}

// Compares squared distances from pixel centres. A disc at 8.5 with radius 5.5 spans columns 3 to
// 13.
void Layer::FillDisc(double cx, double cy, double r, Color c) {
    const int x0 = std::max(0, static_cast<int>(std::floor(cx - r)));
    const int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(cx + r)));
    const int y0 = std::max(0, static_cast<int>(std::floor(cy - r)));
    const int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(cy + r)));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            if (dx * dx + dy * dy <= r * r) Set(x, y, c);
        }
}

// Whole-number right and bottom edges are exclusive: x from 8 to 9 fills column 8 alone.
void Layer::FillRect(double x1, double y1, double x2, double y2, Color c) {
    FillPolygon({{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}}, c);
}

// Offsets both ends by half the width at right angles to the segment. The ends are cut square, and
// a segment of no length draws nothing, which avoids dividing by zero.
void Layer::Line(Vec a, Vec b, double width, Color c) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len = std::sqrt(dx * dx + dy * dy);
    if (len <= 0) return;
    const double nx = -dy / len * width / 2, ny = dx / len * width / 2;
    FillPolygon({{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}}, c);
}

void Layer::ShadeFromUpperLeft(Vec centre, double radius, double strength) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            if (!Covered(x, y)) continue;
            // Projection on the light direction (from the upper left).
            const double d = ((x + 0.5 - centre.x) + (y + 0.5 - centre.y)) / (1.4142 * radius);
            // The 1.4142 above is the square root of 2, so d reaches -1 one radius towards the
            // light and 1 one radius away. A strength of 0.3 gives factors from 1.3 down to 0.7.
            const double f = 1.0 - strength * std::clamp(d, -1.0, 1.0);
            Set(x, y, Scale(At(x, y), f));
        }
}

// The ring is collected before painting; painting at once would make new pixels count as covered
// and spread the colour across the layer.
void Layer::Outline(Color c) {
    std::vector<std::uint8_t> ring(pixels_.size(), 0);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            if (Covered(x, y)) continue;
            if (Covered(x - 1, y) || Covered(x + 1, y) || Covered(x, y - 1) || Covered(x, y + 1))
                ring[static_cast<std::size_t>(y) * width_ + x] = 1;
        }
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            if (ring[static_cast<std::size_t>(y) * width_ + x]) Set(x, y, c);
}

void Layer::Stamp(const Layer& other, int dx, int dy) {
    for (int y = 0; y < other.height_; ++y)
        for (int x = 0; x < other.width_; ++x)
            if (other.Covered(x, y)) Set(x + dx, y + dy, other.At(x, y));
}

// The right and bottom limits are exclusive. Clamping them to the target first keeps every write
// inside the bitmap, even for a negative position.
void Layer::DrawOnto(Bitmap& target, int x, int y, int clipLeft, int clipTop, int clipRight, int clipBottom) const {
    clipLeft = std::max(clipLeft, 0);
    clipTop = std::max(clipTop, 0);
    clipRight = std::min(clipRight, target.Width());
    clipBottom = std::min(clipBottom, target.Height());
    for (int ly = 0; ly < height_; ++ly) {
        const int ty = y + ly;
        if (ty < clipTop || ty >= clipBottom) continue;
        for (int lx = 0; lx < width_; ++lx) {
            const int tx = x + lx;
            if (tx < clipLeft || tx >= clipRight || !Covered(lx, ly)) continue;
            target.SetPixel(tx, ty, NotWhite(At(lx, ly)));
        }
    }
}

void Layer::DrawOnto(Bitmap& target, int x, int y) const {
    DrawOnto(target, x, y, 0, 0, target.Width(), target.Height());
}

Color Mix(Color a, Color b, double t) {
    return RGB(static_cast<int>(std::lround(a.R() + (b.R() - a.R()) * t)),
               static_cast<int>(std::lround(a.G() + (b.G() - a.G()) * t)),
               static_cast<int>(std::lround(a.B() + (b.B() - a.B()) * t)));
}

Color Scale(Color c, double f) {
    return RGB(static_cast<int>(std::lround(c.R() * f)), static_cast<int>(std::lround(c.G() * f)),
               static_cast<int>(std::lround(c.B() * f)));
}

Color NotWhite(Color c) { return c == Colors::White ? RGB(250, 250, 246) : c; }

void FillStarfield(Bitmap& target, int left, int top, int width, int height, std::uint32_t seed, double density) {
    ArtRandom rnd(seed);
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x) {
            // A faint vertical gradient keeps large screens from looking flat.
            const double g = static_cast<double>(y - top) / std::max(1, height);
            target.SetPixel(x, y, RGB(5, 8, static_cast<int>(std::lround(20 + 8 * g))));
        }
    // Density is stars per pixel: 100 x 100 at 0.003 gives 30. Two may fall on one pixel.
    const int stars = static_cast<int>(width * height * density);
    for (int i = 0; i < stars; ++i) {
        const int x = left + rnd.Below(width);
        const int y = top + rnd.Below(height);
        const int b = 60 + rnd.Below(170);
        const int tint = rnd.Below(3);
        const Color c = tint == 0 ? RGB(b, b, std::min(245, b + 25)) : tint == 1 ? RGB(std::min(245, b + 20), b, b - 20 > 0 ? b - 20 : 0) : RGB(b, b, b);
        target.SetPixel(x, y, NotWhite(c));
        // The second draw happens just for bright stars. Adding or reordering draws changes every
        // star after that point.
        if (b > 200 && rnd.Below(4) == 0) {
            const Color halo = Scale(c, 0.45);
            target.SetPixel(x - 1, y, halo);
            target.SetPixel(x + 1, y, halo);
            target.SetPixel(x, y - 1, halo);
            target.SetPixel(x, y + 1, halo);
        }
    }
}

void DrawPlanet(Layer& layer, double cx, double cy, double r, Color base, Color rim, std::uint32_t seed) {
    ArtRandom rnd(seed);
    // Bands of a slightly different tone give the surface some texture.
    const double bandPhase = rnd.Range(0, 6.28);
    const double bandFreq = rnd.Range(3.0, 7.0);
    const int x0 = static_cast<int>(std::floor(cx - r - 2)), x1 = static_cast<int>(std::ceil(cx + r + 2));
    const int y0 = static_cast<int>(std::floor(cy - r - 2)), y1 = static_cast<int>(std::ceil(cy + r + 2));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const double dx = (x + 0.5 - cx) / r, dy = (y + 0.5 - cy) / r;
            const double d2 = dx * dx + dy * dy;
            if (d2 > 1.0) {
                // The atmosphere: a thin glow just outside the disc.
                const double d = std::sqrt(d2);
                // Distances are in radii here, so 1.6 / r is a ring 1.6 pixels wide, inside the
                // 2-pixel margin of the loops.
                if (d <= 1.0 + 1.6 / r) layer.Set(x, y, Scale(rim, 0.75));
                continue;
            }
            // Height of the unit sphere towards the viewer. Points with d2 above 1 were skipped,
            // so the root is of no negative number.
            const double z = std::sqrt(1.0 - d2);
            // The weights are a light direction of nearly unit length applied to the surface
            // normal. The lower limit keeps the dark side visible.
            const double light = std::clamp(0.25 + 0.85 * (-0.55 * dx - 0.55 * dy + 0.63 * z), 0.12, 1.1);
            const double band = 0.9 + 0.1 * std::sin(bandPhase + dy * bandFreq * 3.1416 + 0.4 * std::sin(dx * 4));
            Color c = Scale(base, light * band);
            // The rim colour fades in over the outer 8 percent of the radius, from 0 to a share of
            // 0.6.
            if (d2 > 0.85) c = Mix(c, rim, (d2 - 0.85) / 0.15 * 0.6);
            layer.Set(x, y, c);
        }
}

void BlendNebula(Bitmap& target, double cx, double cy, double r, Color tint, std::uint32_t seed, double strength) {
    ArtRandom rnd(seed);
    struct Blob {
        double x, y, r;
    };
    std::vector<Blob> blobs;
    for (int i = 0; i < 7; ++i)
        blobs.push_back({cx + rnd.Range(-0.5, 0.5) * r, cy + rnd.Range(-0.5, 0.5) * r, r * rnd.Range(0.35, 0.7)});
    const int x0 = std::max(0, static_cast<int>(cx - r * 1.3)), x1 = std::min(target.Width() - 1, static_cast<int>(cx + r * 1.3));
    const int y0 = std::max(0, static_cast<int>(cy - r * 1.3)), y1 = std::min(target.Height() - 1, static_cast<int>(cy + r * 1.3));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            double a = 0;
            for (const Blob& b : blobs) {
                const double dx = (x - b.x) / b.r, dy = (y - b.y) / b.r;
                a += std::exp(-(dx * dx + dy * dy) * 1.5);
            }
            // Overlapping blobs saturate instead of adding up: a * strength of 1 gives about 0.51,
            // and for a positive strength the share stays below 0.8.
            a = (1.0 - std::exp(-a * strength)) * 0.8;
            if (a < 0.01) continue;
            // Mixes with the pixel already there, so the backdrop must be painted before the
            // nebula.
            target.SetPixel(x, y, NotWhite(Mix(target.Pixel(x, y), tint, a)));
        }
}

void DrawText(Bitmap& target, int x, int y, const std::string& text, Color color, int pixelHeight, bool bold) {
    Canvas* canvas = target.Canvas();
    canvas->Font.Name = "Arial";
    canvas->Font.SetPixelHeight(pixelHeight);
    canvas->Font.Bold = bold;
    canvas->Font.Color = color;
    canvas->Brush.Style = BrushStyle::Clear;
    canvas->TextOut(x, y, text);
}

// Uses the same face, height and weight as DrawText, so the width fits what that draws. The canvas
// keeps these font settings afterwards.
int TextWidth(Bitmap& target, const std::string& text, int pixelHeight, bool bold) {
    Canvas* canvas = target.Canvas();
    canvas->Font.Name = "Arial";
    canvas->Font.SetPixelHeight(pixelHeight);
    canvas->Font.Bold = bold;
    return canvas->TextWidth(text);
}
