/*
 * Checks fonts and text output, first the mapping from face names and sizes to font families and
 * pixel heights, then the pixels that a Canvas really draws. Measured sizes are compared with the
 * ink found in the bitmap, so measuring and drawing have to agree. The ink is searched by exact
 * colour, which works because text is expected without blended edge pixels.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gfx/bitmap.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/fonts.h"

namespace {

// The rows and columns the drawn text covers in a colour.
Rect InkBox(const Bitmap& b, Color ink) {
    // Starts inside out, so the first matching pixel sets all four sides. Right and Bottom are
    // exclusive: ink at x 4 gives Right 5. Without any ink the inverted box comes back, with Right
    // and Bottom 0.
    Rect r{b.Width(), b.Height(), 0, 0};
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x)
            if (b.Pixel(x, y) == ink) r = {std::min(r.Left, x), std::min(r.Top, y), std::max(r.Right, x + 1), std::max(r.Bottom, y + 1)};
    return r;
}

TEST(GfxFonts, FaceNamesMapCaseBlindOntoTheLiberationFamilies) {
    struct Case {
        const char* face;
        FontFamily family;
    };
    // Besides letter case, the table holds two misspelt names that must still find their family,
    // and faces without a family of their own, such as Wingdings, that fall back to Sans.
    const std::vector<Case> cases = {
        {"Arial", FontFamily::Sans},           {"ARIAL", FontFamily::Sans},
        {"ARIEL", FontFamily::Sans},           {"MS Sans Serif", FontFamily::Sans},
        {"Small Fonts", FontFamily::Sans},     {"Wingdings", FontFamily::Sans},
        {"", FontFamily::Sans},                {"Times New Roman", FontFamily::Serif},
        {"TIMES NEW ROMAN", FontFamily::Serif}, {"Courier New", FontFamily::Mono},
        {"CURIER NEW", FontFamily::Mono},      {"courier new", FontFamily::Mono},
    };
    for (const Case& c : cases) EXPECT_EQ(FamilyForFace(c.face), c.family) << c.face;
    EXPECT_NE(FontFilePath(FontFamily::Sans, true).find("LiberationSans-Bold.ttf"), std::string::npos);
}

TEST(GfxFonts, SizeInPointsOrPixelHeight) {
    Font f;
    struct Case {
        int size, pixels;
    };
    // Positive sizes are points at 96 pixels to 72 points, rounded: 8 gives 10.67 and so 11, 10
    // gives 13.33 and so 13. Negative sizes are pixel heights with the sign removed, and 0 is
    // raised to 1.
    for (const Case& c : std::vector<Case>{{8, 11}, {10, 13}, {12, 16}, {-11, 11}, {-21, 21}, {0, 1}}) {
        f.Size = c.size;
        EXPECT_EQ(f.PixelHeight(), c.pixels) << c.size;
    }
}

TEST(GfxFonts, Latin1TextBecomesUtf8) {
    // A Latin-1 byte above 0x7F becomes two bytes, so 0xE9 turns into C3 A9, while ASCII stays as
    // it is. The blank before z also ends the hex escape.
    EXPECT_EQ(Latin1ToUtf8("A\xE9\xFF z"), "A\xC3\xA9\xC3\xBF z");
}

TEST(GfxText, TextIsDrawnAtTheRequestedHeight) {
    for (int pixels : {11, 16, 21, 32}) {
        SCOPED_TRACE(pixels);
        Bitmap b(300, 60);
        b.Fill(Colors::White);
        Canvas& c = *b.Canvas();
        c.Font.Name = "Arial";
        c.Font.SetPixelHeight(pixels);
        c.Brush.Style = BrushStyle::Clear;
        const int lineHeight = c.TextHeight("H");
        EXPECT_GE(lineHeight, pixels);
        // The integer bound allows 16 * 13 / 10 + 1 = 21 for a height of 16.
        EXPECT_LE(lineHeight, pixels * 13 / 10 + 1);
        c.TextOut(5, 5, "HH");
        // A capital stands about 0.72 of the em height.
        const Rect ink = InkBox(b, Colors::Black);
        // For 16 pixels this accepts 11.52 give or take 2.92; the extra 1 absorbs rounding to
        // whole pixels at small sizes.
        EXPECT_NEAR(ink.Height(), pixels * 0.72, pixels * 0.12 + 1);
        EXPECT_GE(ink.Top, 5);
        EXPECT_LE(ink.Bottom, 5 + lineHeight);
        // TextOut moves the pen right by the text width and leaves its y at the top of the line.
        EXPECT_EQ(c.PenPos(), (Point{5 + c.TextWidth("HH"), 5}));
    }
    // Points: 12 pt is 16 pixels on a 96 ppi screen.
    Bitmap b(10, 10);
    Canvas& c = *b.Canvas();
    c.Font.Size = 12;
    const int byPoints = c.TextWidth("MMMM");
    c.Font.SetPixelHeight(16);
    EXPECT_EQ(c.TextWidth("MMMM"), byPoints);
}

TEST(GfxText, MisspeltFaceDrawsInSansAndFacesDiffer) {
    // Only measures, so the small bitmap merely provides a canvas. A row of i separates the faces
    // well, being narrow in proportional fonts and as wide as any letter in fixed pitch.
    auto width = [](const char* face, bool bold = false) {
        Bitmap b(10, 10);
        Canvas& c = *b.Canvas();
        c.Font.Name = face;
        c.Font.SetPixelHeight(20);
        c.Font.Bold = bold;
        return c.TextWidth("iiiiiiiiii");
    };
    EXPECT_EQ(width("ARIEL"), width("Arial"));
    EXPECT_GT(width("CURIER NEW"), width("Arial"));  // fixed pitch: wide i
    EXPECT_EQ(width("CURIER NEW"), width("Courier New"));
    EXPECT_NE(width("Times New Roman"), width("Courier New"));
    EXPECT_GT(width("Arial", true), width("Arial"));
}

TEST(GfxText, OpaqueTextFillsItsBoxAndTransparentTextLeavesTheBackground) {
    for (bool opaque : {true, false}) {
        SCOPED_TRACE(opaque);
        Bitmap b(200, 40);
        b.Fill(Colors::Navy);
        Canvas& c = *b.Canvas();
        c.Font.Name = "Arial";
        c.Font.SetPixelHeight(16);
        c.Font.Color = Colors::Yellow;
        c.Brush.Color = Colors::Red;
        c.Brush.Style = opaque ? BrushStyle::Solid : BrushStyle::Clear;
        c.TextOut(10, 8, "Wave 7");
        const Size box = c.TextExtent("Wave 7");
        int yellow = 0, red = 0, other = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 200; ++x) {
                const Color p = b.Pixel(x, y);
                // Half-open on the right and bottom, to match a box of Width by Height pixels
                // starting at (10, 8).
                const bool inBox = x >= 10 && x < 10 + box.Width && y >= 8 && y < 8 + box.Height;
                if (p == Colors::Yellow) {
                    ++yellow;
                    EXPECT_TRUE(inBox);
                } else if (p == Colors::Red) {
                    ++red;
                    EXPECT_TRUE(inBox);
                } else if (p != Colors::Navy) {
                    ++other;  // no blended fringe
                } else if (opaque) {
                    // In opaque mode a navy pixel inside the box would be a hole: all of the box
                    // must be text or brush colour.
                    EXPECT_FALSE(inBox) << x << "," << y;
                }
            }
        EXPECT_GT(yellow, 20);
        EXPECT_EQ(other, 0);
        // Red must appear with the solid brush and be absent with the clear one.
        EXPECT_EQ(red > 0, opaque);
    }
}

TEST(GfxText, UnderlineAddsARuleAndTextIsClipped) {
    Bitmap b(120, 30);
    b.Fill(Colors::White);
    Canvas& c = *b.Canvas();
    c.Font.SetPixelHeight(16);
    c.Brush.Style = BrushStyle::Clear;
    c.Font.Underline = true;
    c.TextOut(0, 0, "ab");
    const Rect underlined = InkBox(b, Colors::Black);
    // The first drawing is wiped, otherwise its underline would also count in the plain box.
    b.Fill(Colors::White);
    c.Font.Underline = false;
    c.TextOut(0, 0, "ab");
    const Rect plain = InkBox(b, Colors::Black);
    EXPECT_GT(underlined.Bottom, plain.Bottom);

    b.Fill(Colors::White);
    // The right side is exclusive, so columns 0 to 5 may be painted, far fewer than four capital
    // Ms need.
    c.SetClipRect({0, 0, 6, 30});
    c.TextOut(0, 0, "MMMM");
    EXPECT_LE(InkBox(b, Colors::Black).Right, 6);
}

}  // namespace
