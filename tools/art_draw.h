#pragma once
// Drawing helpers of the picture maker: a sprite layer with its own
// coverage, polygon and disc fills with anti-aliasing left out on purpose
// (masked sheets must stay crisp against their white key), outlines, shading
// and a fixed-seed random source. Everything draws in floating-point
// coordinates so that rotated silhouettes keep their shape.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gfx/bitmap.h"
#include "platform/gfx/color.h"

struct Vec {
    double x = 0;
    double y = 0;
};
using Polygon = std::vector<Vec>;

// Points turned by `angle` radians round `centre` (y grows downward, so a
// positive angle turns clockwise on the screen), then moved by `offset`.
Polygon Rotated(const Polygon& points, double angle, Vec centre = {}, Vec offset = {});
Polygon Scaled(const Polygon& points, double sx, double sy);
Polygon Moved(const Polygon& points, Vec by);

// A fixed-seed generator for stars, rocks and noise.
class ArtRandom {
public:
    explicit ArtRandom(std::uint32_t seed) : state_(seed * 2654435761u + 12345u) {}
    std::uint32_t Next();
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint32_t>(n)); }
    double Unit() { return (Next() >> 8) / 16777216.0; }  // 0 <= x < 1
    double Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }

private:
    std::uint32_t state_;
};

// A picture being composed: colours with a coverage flag, so a silhouette
// can be outlined and then laid onto a sheet without touching its key.
class Layer {
public:
    Layer(int width, int height);
    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Covered(int x, int y) const;
    Color At(int x, int y) const;
    void Set(int x, int y, Color c);
    void Clear(int x, int y);

    // Pixels whose centre lies inside the polygon (even-odd rule).
    void FillPolygon(const Polygon& points, Color c);
    void FillDisc(double cx, double cy, double r, Color c);
    void FillRect(double x1, double y1, double x2, double y2, Color c);
    // A thick segment as a polygon.
    void Line(Vec a, Vec b, double width, Color c);
    // Darkens or lightens the covered pixels by a directional light from the
    // upper left, so flat silhouettes read as solid bodies.
    void ShadeFromUpperLeft(Vec centre, double radius, double strength);
    // A 1-pixel ring of `c` round everything covered.
    void Outline(Color c);
    // Only the covered pixels of `other` are copied.
    void Stamp(const Layer& other, int dx, int dy);

    // Copies the covered pixels onto the bitmap with their top-left at
    // (x, y), clipped to `clip` (in bitmap coordinates). Pure white is
    // nudged to off-white: in a masked sheet only the key may be white.
    void DrawOnto(Bitmap& target, int x, int y, int clipLeft, int clipTop, int clipRight, int clipBottom) const;
    void DrawOnto(Bitmap& target, int x, int y) const;

private:
    int width_;
    int height_;
    std::vector<std::uint32_t> pixels_;  // bit 24 set = covered
};

Color Mix(Color a, Color b, double t);  // t = 0 gives a, 1 gives b
Color Scale(Color c, double factor);
// Never pure white: the masked sheets use it as their key.
Color NotWhite(Color c);

// The space backdrop used by the cell backgrounds and the screens: near-
// black navy with stars of varying brightness.
void FillStarfield(Bitmap& target, int left, int top, int width, int height, std::uint32_t seed, double density);
// A shaded sphere with an atmosphere rim, lit from the upper left.
void DrawPlanet(Layer& layer, double cx, double cy, double r, Color base, Color rim, std::uint32_t seed);
// A soft nebula patch blended over what is already on the bitmap.
void BlendNebula(Bitmap& target, double cx, double cy, double r, Color tint, std::uint32_t seed, double strength);

// Text drawn through the canvas, in a sans face, with a pixel height.
void DrawText(Bitmap& target, int x, int y, const std::string& text, Color color, int pixelHeight, bool bold = false);
int TextWidth(Bitmap& target, const std::string& text, int pixelHeight, bool bold = false);
