/*
 * Checks drawing through a canvas pixel by pixel, on small bitmaps held in memory. A typical test
 * fills a bitmap with a known background, sets pen, brush, clip or origin on a canvas, draws, and
 * then reads pixels back from the bitmap. Pen, brush, pen position and clip stay on the canvas
 * between calls, so a later step in a test starts from what the earlier ones left. Where exact
 * pixels would be tedious to list, the result is compared with a copy of the background taken
 * before drawing. The last tests turn to the bitmap itself: its edges, resizing, and how it reads
 * before anything is drawn.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/gfx/bitmap.h"
#include "platform/gfx/canvas.h"

namespace {

// A background where every pixel differs from its neighbours, so a figure
// that touches a pixel twice or misses one shows up.
Bitmap Pattern(int w, int h) {
    Bitmap b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) b.SetPixel(x, y, RGB(x * 7 + y * 3, x * y, 255 - y * 5));
    return b;
}

// Sizes are compared first because reading outside a bitmap gives black instead of failing, which
// could hide a difference in size.
bool SamePixels(const Bitmap& a, const Bitmap& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.Pixel(x, y) != b.Pixel(x, y)) return false;
    return true;
}

// Counts over the size of the first bitmap only, so both should be equally large. Each comparison
// adds 0 or 1.
int ChangedPixels(const Bitmap& a, const Bitmap& b) {
    int n = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x) n += a.Pixel(x, y) != b.Pixel(x, y);
    return n;
}

// One row of a drawing table. The name goes into the failure trace; the function may change the
// canvas's pen and brush and does not put them back.
struct Figure {
    std::string name;
    std::function<void(Canvas&)> draw;
};

TEST(GfxCanvas, NotXorFigureDrawnTwiceRestoresEveryPixel) {
    // Some shapes are awkward on purpose: the thin rectangle is 2 pixels wide under a 3-pixel pen,
    // and the wide ellipse starts at x = -10 and ends at y = 50, beyond the 40 x 36 bitmap. The
    // filled rectangle can only be undone if its inside is combined with the background too, not
    // just its outline.
    const std::vector<Figure> figures = {
        {"rectangle outline", [](Canvas& c) { c.Brush.Style = BrushStyle::Clear; c.Rectangle(3, 4, 30, 25); }},
        {"rectangle outline w3",
         [](Canvas& c) { c.Brush.Style = BrushStyle::Clear; c.Pen.Width = 3; c.Rectangle(5, 5, 12, 9); }},
        {"filled rectangle", [](Canvas& c) { c.Brush.Color = Colors::Yellow; c.Rectangle(2, 2, 20, 30); }},
        {"thin rectangle", [](Canvas& c) { c.Brush.Style = BrushStyle::Clear; c.Pen.Width = 3; c.Rectangle(4, 4, 6, 30); }},
        {"lines", [](Canvas& c) {
             c.MoveTo(1, 1); c.LineTo(37, 9); c.LineTo(10, 33); c.LineTo(1, 1); c.LineTo(1, 20);
         }},
        {"lines w3", [](Canvas& c) {
             c.Pen.Width = 3; c.MoveTo(2, 30); c.LineTo(35, 3); c.LineTo(35, 30); c.LineTo(2, 30); c.LineTo(20, 15);
         }},
        {"ellipse outline", [](Canvas& c) { c.Brush.Style = BrushStyle::Clear; c.Ellipse(2, 3, 37, 31); }},
        {"ellipse outline w3",
         [](Canvas& c) { c.Brush.Style = BrushStyle::Clear; c.Pen.Width = 3; c.Ellipse(-10, 5, 30, 50); }},
        {"flat ellipse", [](Canvas& c) { c.Brush.Style = BrushStyle::Clear; c.Ellipse(0, 10, 40, 14); }},
        {"hatched ellipse", [](Canvas& c) { c.Brush.Style = BrushStyle::Cross; c.Ellipse(0, 0, 33, 33); }},
    };
    for (const Figure& f : figures) {
        SCOPED_TRACE(f.name);
        const Bitmap before = Pattern(40, 36);
        Bitmap b = before;
        Canvas& c = *b.Canvas();
        c.Pen.Color = Colors::Red;
        // The mode stores NOT (pixel XOR pen). Applying it again with the same pen cancels both
        // the XOR and the NOT, which is what makes the second drawing an eraser.
        c.Pen.Mode = PenMode::NotXor;
        f.draw(c);
        // Without this, a figure that drew nothing at all would pass the comparison below.
        EXPECT_GT(ChangedPixels(before, b), 0);
        // The first drawing may have left a wide pen or another brush behind. Both are reset so
        // that the second drawing starts from the same state; colour and mode must stay as they
        // are.
        c.Pen.Width = 1;
        c.Brush = {};
        f.draw(c);
        EXPECT_TRUE(SamePixels(before, b));
    }
}

TEST(GfxCanvas, NotXorIsTheInverseOfXorPerChannel) {
    Bitmap b(4, 1);
    b.Fill(Colors::Black);
    b.SetPixel(2, 0, RGB(0x12, 0x34, 0x56));
    Canvas& c = *b.Canvas();
    c.Pen.Color = Colors::Red;
    c.Pen.Mode = PenMode::NotXor;
    c.MoveTo(0, 0);
    c.LineTo(4, 0);
    EXPECT_EQ(b.Pixel(0, 0), Colors::Aqua);  // red on black shows aqua
    // Red is FF, 00, 00, so the red channel comes back unchanged and the other two are inverted:
    // 12, 34, 56 turns into 12, CB, A9.
    EXPECT_EQ(b.Pixel(2, 0), RGB(0xFF ^ 0xFF ^ 0x12, 0xFF ^ 0x34, 0xFF ^ 0x56));
}

TEST(GfxCanvas, FocusRectangleInvertsAndDrawnTwiceRestores) {
    const Bitmap before = Pattern(20, 20);
    Bitmap b = before;
    b.Canvas()->DrawFocusRect({2, 3, 15, 12});
    // The border of this 13 x 9 rectangle has 40 pixels. Asking for more than 10 leaves room for a
    // dotted line that skips some of them.
    EXPECT_GT(ChangedPixels(before, b), 10);
    EXPECT_EQ(b.Pixel(8, 7), before.Pixel(8, 7));  // inside untouched
    b.Canvas()->DrawFocusRect({2, 3, 15, 12});
    EXPECT_TRUE(SamePixels(before, b));
}

TEST(GfxCanvas, RectangleCoversUpToButNotIncludingItsRightAndBottom) {
    Bitmap b(12, 12);
    b.Fill(Colors::White);
    Canvas& c = *b.Canvas();
    c.Pen.Color = Colors::Black;
    c.Brush.Color = Colors::Red;
    // Covers columns 2 to 6 and rows 3 to 8. The one-pixel border takes the outermost of these,
    // which leaves columns 3 to 5 and rows 4 to 7 for the brush.
    c.Rectangle(2, 3, 7, 9);
    EXPECT_EQ(b.Pixel(2, 3), Colors::Black);
    EXPECT_EQ(b.Pixel(6, 8), Colors::Black);
    EXPECT_EQ(b.Pixel(6, 5), Colors::Black);
    EXPECT_EQ(b.Pixel(3, 4), Colors::Red);
    EXPECT_EQ(b.Pixel(5, 7), Colors::Red);
    EXPECT_EQ(b.Pixel(7, 5), Colors::White);
    EXPECT_EQ(b.Pixel(4, 9), Colors::White);
    EXPECT_EQ(b.Pixel(1, 3), Colors::White);

    // A 3-pixel pen lies inside the box; a clear brush leaves the inside.
    b.Fill(Colors::White);
    c.Pen.Width = 3;
    c.Brush.Style = BrushStyle::Clear;
    // Of columns 0 to 9 the pen takes three on each side, 0 to 2 and 7 to 9, so 3 to 6 keep the
    // white background.
    c.Rectangle(0, 0, 10, 10);
    for (int i : {0, 1, 2, 7, 8, 9}) EXPECT_EQ(b.Pixel(i, 5), Colors::Black) << i;
    for (int i : {3, 6}) EXPECT_EQ(b.Pixel(i, 5), Colors::White) << i;
    EXPECT_EQ(b.Pixel(10, 5), Colors::White);
}

TEST(GfxCanvas, FillRectUsesTheBrushOnly) {
    Bitmap b(10, 10);
    b.Fill(Colors::White);
    Canvas& c = *b.Canvas();
    c.Pen.Color = Colors::Black;
    c.Pen.Mode = PenMode::NotXor;
    c.Brush.Color = Colors::Blue;
    // Fills columns and rows 1 to 3. The corner (1, 1) must be blue, since a border in the black
    // pen would show there first.
    c.FillRect({1, 1, 4, 4});
    EXPECT_EQ(b.Pixel(1, 1), Colors::Blue);
    EXPECT_EQ(b.Pixel(3, 3), Colors::Blue);
    EXPECT_EQ(b.Pixel(4, 4), Colors::White);
    c.Brush.Style = BrushStyle::Clear;
    // A clear brush has nothing to paint with, so the area stays white.
    c.FillRect({5, 5, 9, 9});
    EXPECT_EQ(b.Pixel(6, 6), Colors::White);
}

TEST(GfxCanvas, CrossHatchDrawsLinesAndKeepsTheBackground) {
    Bitmap b(20, 20);
    b.Fill(Colors::Navy);
    Canvas& c = *b.Canvas();
    c.Brush.Color = Colors::Yellow;
    c.Brush.Style = BrushStyle::Cross;
    c.FillRect({0, 0, 20, 20});
    // Column 8 and row 16 carry hatch lines; (3, 3) lies between the lines and keeps the navy.
    EXPECT_EQ(b.Pixel(8, 3), Colors::Yellow);
    EXPECT_EQ(b.Pixel(3, 16), Colors::Yellow);
    EXPECT_EQ(b.Pixel(3, 3), Colors::Navy);
    // A fresh bitmap reads as white, so this counts navy and yellow pixels alike: 20 x 20 = 400. A
    // gap painted white by the hatch would lower it.
    int yellow = ChangedPixels(Bitmap(20, 20), b);  // all differ from white
    EXPECT_EQ(yellow, 400);
}

TEST(GfxCanvas, LineToLeavesOutItsLastPixelAndMovesThePen) {
    Bitmap b(10, 10);
    b.Fill(Colors::White);
    Canvas& c = *b.Canvas();
    c.MoveTo(1, 1);
    c.LineTo(5, 1);
    for (int x = 1; x <= 4; ++x) EXPECT_EQ(b.Pixel(x, 1), Colors::Black) << x;
    EXPECT_EQ(b.Pixel(5, 1), Colors::White);
    // The pen rests on the end point even though that pixel was not drawn, so joined lines leave
    // no gap.
    EXPECT_EQ(c.PenPos(), (Point{5, 1}));
    c.LineTo(5, 5);  // starts on the pixel the last line left out
    EXPECT_EQ(b.Pixel(5, 1), Colors::Black);
    EXPECT_EQ(b.Pixel(5, 4), Colors::Black);
    EXPECT_EQ(b.Pixel(5, 5), Colors::White);
    c.LineTo(1, 1);  // diagonal
    // The line runs from (5, 5), where the pen was left, towards (1, 1), and (2, 2) is the last
    // pixel it draws.
    EXPECT_EQ(b.Pixel(3, 3), Colors::Black);
    EXPECT_EQ(b.Pixel(2, 2), Colors::Black);

    // A 3-pixel pen covers the rows either side of the line.
    b.Fill(Colors::White);
    c.Pen.Width = 3;
    c.MoveTo(2, 5);
    c.LineTo(8, 5);
    for (int y : {4, 5, 6}) EXPECT_EQ(b.Pixel(4, y), Colors::Black) << y;
    for (int y : {3, 7}) EXPECT_EQ(b.Pixel(4, y), Colors::White) << y;
}

TEST(GfxCanvas, EllipseOutlineInPenInsideInBrush) {
    Bitmap b(21, 21);
    b.Fill(Colors::White);
    Canvas& c = *b.Canvas();
    c.Pen.Color = Colors::Black;
    c.Brush.Color = Colors::Green;
    // An odd size gives a single middle pixel at (10, 10), so the outline touches each side at 10
    // and the mirror of x is 20 - x.
    c.Ellipse(0, 0, 21, 21);
    EXPECT_EQ(b.Pixel(10, 0), Colors::Black);
    EXPECT_EQ(b.Pixel(0, 10), Colors::Black);
    EXPECT_EQ(b.Pixel(20, 10), Colors::Black);
    EXPECT_EQ(b.Pixel(10, 20), Colors::Black);
    EXPECT_EQ(b.Pixel(10, 10), Colors::Green);
    EXPECT_EQ(b.Pixel(0, 0), Colors::White);
    EXPECT_EQ(b.Pixel(20, 20), Colors::White);
    // Symmetric about both axes.
    for (int y = 0; y < 21; ++y)
        for (int x = 0; x < 21; ++x) {
            EXPECT_EQ(b.Pixel(x, y), b.Pixel(20 - x, y));
            EXPECT_EQ(b.Pixel(x, y), b.Pixel(x, 20 - y));
        }
}

TEST(GfxCanvas, EveryOperationStaysInsideTheClipRectangle) {
    Bitmap sprite(8, 8);
    sprite.Fill(Colors::Red);
    Bitmap other(40, 40);
    other.Fill(Colors::Lime);
    // Every operation here reaches across the clip edge. Two of the functions hold references to
    // the bitmaps above, which must therefore outlive the table.
    const std::vector<Figure> ops = {
        {"rectangle", [](Canvas& c) { c.Rectangle(-5, -5, 50, 50); }},
        {"fill", [](Canvas& c) { c.FillRect({0, 0, 40, 40}); }},
        {"line w3", [](Canvas& c) { c.Pen.Width = 3; c.MoveTo(0, 0); c.LineTo(39, 39); c.MoveTo(0, 12); c.LineTo(39, 12); }},
        {"ellipse", [](Canvas& c) { c.Ellipse(0, 0, 40, 40); }},
        {"focus", [](Canvas& c) { c.DrawFocusRect({5, 5, 25, 15}); }},
        {"draw", [&](Canvas& c) { for (int i = 0; i < 40; i += 4) c.Draw(i, i, sprite); }},
        {"stretch", [&](Canvas& c) { c.StretchDraw({0, 0, 40, 40}, sprite); }},
        {"copy", [&](Canvas& c) { c.CopyRect({0, 0, 40, 40}, *other.Canvas(), {0, 0, 40, 40}); }},
        {"pixels", [](Canvas& c) { for (int i = 0; i < 40; ++i) c.SetPixel(i, i, Colors::Blue); }},
    };
    for (const Figure& op : ops) {
        SCOPED_TRACE(op.name);
        const Bitmap before = Pattern(40, 40);
        Bitmap b = before;
        Canvas& c = *b.Canvas();
        c.SetClipRect({10, 8, 30, 20});
        op.draw(c);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) {
                // The clip is half-open like the other rectangles: columns 10 to 29 and rows 8 to
                // 19 may change.
                if (x < 10 || x >= 30 || y < 8 || y >= 20) {
                    // An assertion that ends the test at the first wrong pixel, instead of
                    // reporting hundreds of them.
                    ASSERT_EQ(b.Pixel(x, y), before.Pixel(x, y)) << x << "," << y;
                }
            }
        EXPECT_GT(ChangedPixels(before, b), 0);
    }
}

TEST(GfxCanvas, OriginShiftsDrawingAndTheClipFollowsIt) {
    // A child control at (10, 5), 6 x 4, drawn into its parent's bitmap.
    Bitmap b(30, 20);
    b.Fill(Colors::White);
    Canvas c(b);
    c.SetOrigin(10, 5);
    // The clip is given in the child's own coordinates, so it allows bitmap columns 10 to 15 and
    // rows 5 to 8.
    c.SetClipRect({0, 0, 6, 4});
    c.Brush.Color = Colors::Blue;
    c.FillRect({-3, -3, 100, 100});
    EXPECT_EQ(b.Pixel(10, 5), Colors::Blue);
    EXPECT_EQ(b.Pixel(15, 8), Colors::Blue);
    EXPECT_EQ(b.Pixel(16, 8), Colors::White);
    EXPECT_EQ(b.Pixel(9, 5), Colors::White);
    // Reading through the canvas is shifted as well: its (0, 0) is bitmap pixel (10, 5).
    EXPECT_EQ(c.Pixel(0, 0), Colors::Blue);
    c.ClearClipRect();
    // With no clip set, the limit is the whole 30 x 20 bitmap seen from the origin: 0 - 10, 0 - 5,
    // 30 - 10 and 20 - 5.
    EXPECT_EQ(c.ClipRect(), (Rect{-10, -5, 20, 15}));
}

TEST(GfxCanvas, DrawLeavesOutTheKeyColour) {
    Bitmap sprite(3, 2);
    sprite.Fill(Colors::Fuchsia);
    sprite.SetPixel(1, 0, Colors::Red);
    sprite.SetPixel(0, 1, Colors::Lime);  // the bottom-left pixel is the key
    sprite.SetPixel(2, 1, Colors::Fuchsia);
    struct Case {
        const char* name;
        bool transparent;
        TransparentMode mode;
        std::vector<Color> row0, row1;
    };
    const Color W = Colors::White, R = Colors::Red, L = Colors::Lime, F = Colors::Fuchsia;
    // White in an expected row means the sprite's pixel was left out. The bottom-left key drops
    // only the lime pixel; the fixed key drops the fuchsia ones, although this test sets no key
    // colour itself.
    const std::vector<Case> cases = {
        {"opaque", false, TransparentMode::BottomLeft, {F, R, F}, {L, F, F}},
        {"bottom-left key", true, TransparentMode::BottomLeft, {F, R, F}, {W, F, F}},
        {"fixed key", true, TransparentMode::Fixed, {W, R, W}, {L, W, W}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Bitmap b(3, 2);
        b.Fill(W);
        // The sprite is shared by the cases, so both settings are written each time round.
        sprite.Transparent = k.transparent;
        sprite.TransparentMode = k.mode;
        b.Canvas()->Draw(0, 0, sprite);
        for (int x = 0; x < 3; ++x) {
            EXPECT_EQ(b.Pixel(x, 0), k.row0[x]) << x;
            EXPECT_EQ(b.Pixel(x, 1), k.row1[x]) << x;
        }
    }
}

TEST(GfxCanvas, StretchDrawHalvesByNearestNeighbourAndKeepsTransparency) {
    // 42 x 42 of 2 x 2 blocks: each block's colour shows once at half size.
    Bitmap big(42, 42);
    for (int y = 0; y < 42; ++y)
        for (int x = 0; x < 42; ++x) big.SetPixel(x, y, RGB(x / 2 * 10, y / 2 * 10, 0));
    // All four pixels of the bottom-left block get the key colour, so target pixel (0, 20) is
    // fuchsia whichever of them the scaling picks.
    big.SetPixel(0, 41, Colors::Fuchsia);
    big.SetPixel(1, 41, Colors::Fuchsia);
    big.SetPixel(0, 40, Colors::Fuchsia);
    big.SetPixel(1, 40, Colors::Fuchsia);
    Bitmap b(21, 21);
    b.Fill(Colors::White);
    b.Canvas()->StretchDraw({0, 0, 21, 21}, big);
    for (int y = 0; y < 21; ++y)
        for (int x = 0; x < 21; ++x) {
            if (x != 0 || y != 20) {
                ASSERT_EQ(b.Pixel(x, y), RGB(x * 10, y * 10, 0)) << x << "," << y;
            }
        }
    EXPECT_EQ(b.Pixel(0, 20), Colors::Fuchsia);

    big.Transparent = true;  // key = bottom-left, fuchsia
    b.Fill(Colors::White);
    b.Canvas()->StretchDraw({0, 0, 21, 21}, big);
    EXPECT_EQ(b.Pixel(0, 20), Colors::White);
    // The neighbouring block is not in the key colour and must still be drawn.
    EXPECT_EQ(b.Pixel(1, 20), RGB(10, 200, 0));
}

TEST(GfxCanvas, CopyRectScrollsWithinOneBitmap) {
    // Source and target overlap, so a copy in one fixed direction would read columns it had
    // already overwritten for one of the two shifts. A shift of 3 moves columns 0 to 16 onto 3 to
    // 19; -3 moves 3 to 19 onto 0 to 16.
    for (int shift : {3, -3}) {
        SCOPED_TRACE(shift);
        Bitmap b = Pattern(20, 10);
        const Bitmap before = b;
        Canvas& c = *b.Canvas();
        // Shift the whole view sideways by `shift` pixels.
        const Rect src{shift > 0 ? 0 : -shift, 0, shift > 0 ? 20 - shift : 20, 10};
        c.CopyRect(src.Offset(shift, 0), c, src);
        for (int y = 0; y < 10; ++y)
            for (int x = src.Left; x < src.Right; ++x) ASSERT_EQ(b.Pixel(x + shift, y), before.Pixel(x, y));
    }
}

TEST(GfxCanvas, CopyRectBetweenCanvasesScalesAndSkipsOutsideSource) {
    Bitmap from(4, 4);
    from.Fill(Colors::Red);
    from.SetPixel(3, 3, Colors::Blue);
    Bitmap to(10, 10);
    to.Fill(Colors::White);
    // Doubles the size, so each source pixel becomes a 2 x 2 block and the blue one at (3, 3)
    // lands on 6 to 7 both ways.
    to.Canvas()->CopyRect({0, 0, 8, 8}, *from.Canvas(), {0, 0, 4, 4});
    EXPECT_EQ(to.Pixel(0, 0), Colors::Red);
    EXPECT_EQ(to.Pixel(6, 6), Colors::Blue);
    EXPECT_EQ(to.Pixel(7, 7), Colors::Blue);
    EXPECT_EQ(to.Pixel(8, 8), Colors::White);
    // A source running off its bitmap leaves the matching pixels alone.
    to.Fill(Colors::White);
    // Same size on both sides, so nothing is scaled. Source columns and rows 4 and 5 do not exist,
    // and their targets stay white instead of turning black.
    to.Canvas()->CopyRect({0, 0, 6, 6}, *from.Canvas(), {0, 0, 6, 6});
    EXPECT_EQ(to.Pixel(3, 3), Colors::Blue);
    EXPECT_EQ(to.Pixel(5, 5), Colors::White);
}

TEST(GfxBitmap, PixelsOutsideAreBlackAndWritesThereAreIgnored) {
    Bitmap b(2, 2);
    b.Fill(Colors::Red);
    EXPECT_EQ(b.Pixel(-1, 0), Colors::Black);
    EXPECT_EQ(b.Pixel(2, 1), Colors::Black);
    b.SetPixel(5, 5, Colors::Blue);
    b.Canvas()->SetPixel(-1, -1, Colors::Blue);
    b.SetSize(3, 1);  // keeps what still fits, new pixels white
    EXPECT_EQ(b.Pixel(1, 0), Colors::Red);
    EXPECT_EQ(b.Pixel(2, 0), Colors::White);
    // Ten thousand million pixels are more than 32 bits can count; such a size has to be refused
    // with an exception.
    EXPECT_THROW(b.SetSize(100000, 100000), PictureError);
}

// A bitmap that holds no pixels yet (nothing drew into it) behaves as an
// all-white one everywhere: read by pixel or by row, resized, copied, drawn
// from and filled.
TEST(GfxBitmap, AnUntouchedBitmapIsWhiteHoweverItIsUsed) {
    Bitmap b(4, 3);
    EXPECT_EQ(b.Pixel(3, 2), Colors::White);
    b.SetSize(6, 5);
    const Bitmap copy = b;
    EXPECT_EQ(copy.Pixel(5, 4), Colors::White);
    EXPECT_EQ(copy.Row(4)[5], Colors::White.Value);
    Bitmap target(6, 5);
    target.Fill(Colors::Blue);
    // An opaque draw from an untouched bitmap must still paint: its white replaces the blue.
    target.Canvas()->Draw(0, 0, b);
    EXPECT_EQ(target.Pixel(5, 4), Colors::White);
    b.Fill(Colors::White);
    EXPECT_EQ(b.Pixel(0, 0), Colors::White);
    // Follows a white fill, so the bitmap must take a real colour after being filled with the one
    // it already showed.
    b.Fill(Colors::Green);
    EXPECT_EQ(b.Pixel(5, 4), Colors::Green);
    Bitmap grown(2, 2);
    // Writing a single pixel must leave the others white, both those already there and those added
    // by growing.
    grown.SetPixel(1, 1, Colors::Red);
    grown.SetSize(3, 3);
    EXPECT_EQ(grown.Pixel(1, 1), Colors::Red);
    EXPECT_EQ(grown.Pixel(2, 2), Colors::White);
    EXPECT_EQ(grown.Pixel(0, 0), Colors::White);
}

}  // namespace
