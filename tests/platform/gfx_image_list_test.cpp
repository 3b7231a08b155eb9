/*
 * Checks a list of equally sized pictures by adding bitmaps, drawing entries onto a screen bitmap
 * and reading pixels back. It covers the white mask, cropping to the cell size, indexes outside
 * the list, emptying, and cutting a sheet into cells.
 */
#include <gtest/gtest.h>

#include "platform/gfx/bitmap.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/image_list.h"

namespace {

// A 4 x 4 picture: white left half, red right half, blue bottom-left pixel.
Bitmap HalfWhite() {
    Bitmap b(4, 4);
    b.Fill(Colors::White);
    for (int y = 0; y < 4; ++y)
        for (int x = 2; x < 4; ++x) b.SetPixel(x, y, Colors::Red);
    // The corner differs from white so that a list taking its transparent colour from the
    // bottom-left pixel would lose this blue and be caught.
    b.SetPixel(0, 3, Colors::Blue);
    return b;
}

TEST(GfxImageList, MaskedListLeavesOutWhiteAndUnmaskedCopiesIt) {
    for (bool masked : {true, false}) {
        SCOPED_TRACE(masked);
        ImageList list(4, 4, masked);
        EXPECT_EQ(list.Add(HalfWhite()), 0);
        Bitmap screen(6, 6);
        screen.Fill(Colors::Lime);
        // Drawing at (1, 1) shifts each cell pixel by one, so cell (2, 0) appears at (3, 1) and
        // cell (0, 3) at (1, 4). The cell covers 1 to 4 both ways, which leaves (5, 5) untouched.
        list.Draw(screen.Canvas(), 1, 1, 0);
        EXPECT_EQ(screen.Pixel(1, 1), masked ? Colors::Lime : Colors::White);
        EXPECT_EQ(screen.Pixel(3, 1), Colors::Red);
        EXPECT_EQ(screen.Pixel(1, 4), Colors::Blue);  // not a bottom-left key
        EXPECT_EQ(screen.Pixel(5, 5), Colors::Lime);
    }
}

TEST(GfxImageList, AddOfALargerPictureKeepsItsTopLeftCell) {
    Bitmap scratch(70, 100);
    scratch.Fill(Colors::Blue);
    scratch.SetPixel(50, 14, Colors::Red);  // last pixel of a 51 x 15 cell
    // Columns of the cell run from 0 to 50, so this pixel is the first one outside. It must not
    // reach the screen at x 51, which has to stay white.
    scratch.SetPixel(51, 0, Colors::Yellow);
    ImageList list(51, 15, false);
    list.Add(scratch);
    const Bitmap cell = list.Picture(0);
    EXPECT_EQ(cell.Width(), 51);
    EXPECT_EQ(cell.Height(), 15);
    EXPECT_EQ(cell.Pixel(50, 14), Colors::Red);
    Bitmap screen(60, 20);
    screen.Fill(Colors::White);
    list.Draw(screen.Canvas(), 0, 0, 0);
    EXPECT_EQ(screen.Pixel(51, 0), Colors::White);
}

TEST(GfxImageList, IndexOutsideTheListDrawsNothing) {
    ImageList list(4, 4, false);
    Bitmap red(4, 4);
    red.Fill(Colors::Red);
    list.Add(red);
    list.Add(red);
    Bitmap screen(8, 8);
    screen.Fill(Colors::White);
    // With two pictures the valid indexes are 0 and 1, so 2 is the first past the end.
    for (int index : {-1, 2, 12, 1000}) list.Draw(screen.Canvas(), 0, 0, index);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) ASSERT_EQ(screen.Pixel(x, y), Colors::White);
    // A valid index must still draw, which shows that the blank screen above was due to the
    // indexes.
    list.Draw(screen.Canvas(), 0, 0, 1);
    EXPECT_EQ(screen.Pixel(3, 3), Colors::Red);
}

TEST(GfxImageList, ClearAndReconfigureEmptyTheList) {
    ImageList list(4, 4, true);
    list.Add(HalfWhite());
    list.Add(HalfWhite());
    EXPECT_EQ(list.Count(), 2);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    list.Add(HalfWhite());
    // A new cell size drops the pictures held so far. The 4 x 4 picture added afterwards is cut to
    // 2 x 3.
    list.SetSize(2, 3);
    EXPECT_EQ(list.Count(), 0);
    list.SetMasked(false);
    list.Add(HalfWhite());
    EXPECT_EQ(list.Picture(0).Width(), 2);
    EXPECT_EQ(list.Picture(0).Height(), 3);
    EXPECT_FALSE(list.Masked());
}

TEST(GfxImageList, SheetIsCutRowByRowAcrossOnePixelGutters) {
    // 3 columns x 2 rows of 5 x 4 cells; gutters black; cell (c, r) is
    // filled with a colour naming it.
    const int w = 5, h = 4, cols = 3, rows = 2;
    // Every cell brings one gutter column on its right and one gutter row below, giving 18 x 10
    // pixels.
    Bitmap sheet((w + 1) * cols, (h + 1) * rows);
    sheet.Fill(Colors::Black);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) sheet.SetPixel((w + 1) * c + x, (h + 1) * r + y, RGB(c * 80 + 10, r * 80 + 10, 0));
    ImageList list(w, h, false);
    list.Add(Bitmap(w, h));  // the sheet appends after what is there
    AddSheetCells(list, sheet, cols, rows);
    ASSERT_EQ(list.Count(), 1 + cols * rows);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            // The blank picture takes index 0, so cell (2, 1) is picture 1 + 1 * 3 + 2 = 6.
            // Testing two opposite corners as well as the middle reveals a cut that is off by one
            // pixel.
            const Bitmap cell = list.Picture(1 + r * cols + c);
            const Color expected = RGB(c * 80 + 10, r * 80 + 10, 0);
            EXPECT_EQ(cell.Pixel(w / 2, h / 2), expected) << c << "," << r;
            EXPECT_EQ(cell.Pixel(0, 0), expected);
            EXPECT_EQ(cell.Pixel(w - 1, h - 1), expected);  // no gutter inside
        }
}

}  // namespace
