#pragma once
// Points, sizes and rectangles in pixels. A rectangle covers Left..Right-1
// and Top..Bottom-1: Right and Bottom are exclusive.
#include <algorithm>

struct Point {
    int X = 0;
    int Y = 0;
    friend constexpr bool operator==(Point, Point) = default;
};

struct Size {
    int Width = 0;
    int Height = 0;
    friend constexpr bool operator==(Size, Size) = default;
};

struct Rect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    constexpr int Width() const { return Right - Left; }
    constexpr int Height() const { return Bottom - Top; }
    constexpr bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    constexpr bool Contains(int x, int y) const { return x >= Left && x < Right && y >= Top && y < Bottom; }
    constexpr Rect Offset(int dx, int dy) const { return {Left + dx, Top + dy, Right + dx, Bottom + dy}; }
    constexpr Rect Intersect(const Rect& o) const {
        Rect r{std::max(Left, o.Left), std::max(Top, o.Top), std::min(Right, o.Right), std::min(Bottom, o.Bottom)};
        if (r.IsEmpty()) return {r.Left, r.Top, r.Left, r.Top};
        return r;
    }
    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

// A rectangle from its corner and size.
constexpr Rect RectOf(int x, int y, int width, int height) { return {x, y, x + width, y + height}; }
