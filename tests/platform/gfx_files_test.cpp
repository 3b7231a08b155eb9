#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/gfx/bitmap.h"
#include "platform/gfx/bmp.h"
#include "platform/gfx/jpeg.h"
#include "platform/gfx/jpeg_write.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

// The running test supplies the last path component, so this must be called from inside a test
// body: outside one, current_test_info() is null. The directory is not emptied first, so files of
// an earlier run stay until they are overwritten.
fs::path ScratchDir() {
    fs::path dir = fs::path(ORVANTA_BUILD_DIR) / "test-scratch" / "gfx_files" /
                   testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::create_directories(dir);
    return dir;
}

// Stores the low 16 bits, low byte first, and drops higher bits. The buffer must already reach at
// + 1, because operator[] does not grow it.
void Put16(Bytes& b, std::size_t at, std::uint32_t v) {
    b[at] = v & 0xFF;
    b[at + 1] = (v >> 8) & 0xFF;
}
// Writes the low half first, which keeps the four bytes little-endian: 40 becomes 40, 0, 0, 0.
void Put32(Bytes& b, std::size_t at, std::uint32_t v) {
    Put16(b, at, v & 0xFFFF);
    Put16(b, at + 2, v >> 16);
}

// A hand-built bitmap file: 40-byte header, palette (B, G, R, 0 each) and
// the pixel bytes exactly as given.
Bytes BmpFile(int width, int height, int bpp, std::uint32_t compression, const std::vector<std::uint32_t>& palette,
              const Bytes& pixels) {
    // The 14-byte file header and the 40-byte info header make 54, and each palette entry adds 4.
    // With the four-colour Palette the pixels start at byte 70.
    const std::size_t offset = 54 + 4 * palette.size();
    // Zero filling covers the fields that are not set below, such as the reserved words and the
    // resolution.
    Bytes b(offset, 0);
    b[0] = 'B';
    b[1] = 'M';
    Put32(b, 10, static_cast<std::uint32_t>(offset));
    Put32(b, 14, 40);
    Put32(b, 18, static_cast<std::uint32_t>(width));
    // The cast keeps the bit pattern of a negative height: -2 is stored as 0xFFFFFFFE, which tells
    // a reader that the top row comes first.
    Put32(b, 22, static_cast<std::uint32_t>(height));
    Put16(b, 26, 1);
    Put16(b, 28, static_cast<std::uint32_t>(bpp));
    Put32(b, 30, compression);
    Put32(b, 46, static_cast<std::uint32_t>(palette.size()));
    // Put32 emits the lowest byte first, so an entry lands as B, G, R, 0 only if Value holds blue
    // in its lowest byte.
    for (std::size_t i = 0; i < palette.size(); ++i) Put32(b, 54 + 4 * i, palette[i]);
    b.insert(b.end(), pixels.begin(), pixels.end());
    // The total size is known only once the pixels are appended, so this header field is filled
    // last.
    Put32(b, 2, static_cast<std::uint32_t>(b.size()));
    return b;
}

void WriteFile(const fs::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// These must stay above Palette: objects in one source file are initialised in order of
// definition, and Palette copies their values.
const Color P0 = RGB(10, 20, 30), P1 = RGB(200, 100, 50), P2 = RGB(0, 255, 0), P3 = RGB(255, 255, 255);
const std::vector<std::uint32_t> Palette = {P0.Value, P1.Value, P2.Value, P3.Value};

// Expects rows[0] to be the top row. The size checks come first so that no pixel outside the
// bitmap is asked for. A failed ASSERT leaves only this helper, and the calling loop goes on to
// its next case.
void ExpectRows(const Bitmap& b, const std::vector<std::vector<Color>>& rows) {
    ASSERT_EQ(b.Height(), static_cast<int>(rows.size()));
    for (std::size_t y = 0; y < rows.size(); ++y) {
        ASSERT_EQ(b.Width(), static_cast<int>(rows[y].size()));
        for (std::size_t x = 0; x < rows[y].size(); ++x)
            EXPECT_EQ(b.Pixel(static_cast<int>(x), static_cast<int>(y)), rows[y][x]) << x << "," << y;
    }
}

TEST(GfxBmp, WriteThenReadGivesTheSamePixels) {
    Bitmap b(7, 5);  // odd width: rows are padded
    // Red and green stay within a byte (6 * 36 = 216, 4 * 60 = 240) and blue wraps, as in 6 * 4 *
    // 13 = 312 giving 56. Since x and y feed different channels, swapped axes, rows or channels
    // would show up.
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) b.SetPixel(x, y, RGB(x * 36, y * 60, (x * y * 13) % 256));
    const fs::path path = ScratchDir() / "round.bmp";
    b.SaveToFile(path.string());
    Bitmap back;
    back.LoadFromFile(path.string());
    ASSERT_EQ(back.Width(), 7);
    ASSERT_EQ(back.Height(), 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) EXPECT_EQ(back.Pixel(x, y), b.Pixel(x, y));
}

TEST(GfxBmp, ReadsPaletteTopDownAndCompressedLayouts) {
    struct Case {
        const char* name;
        Bytes file;
        std::vector<std::vector<Color>> rows;  // top row first
    };
    // 1-bit, 3 x 2, bottom-up: bottom row 1 0 1, top row 0 1 1.
    Bytes one = BmpFile(3, 2, 1, 0, {P0.Value, P1.Value}, {0b10100000, 0, 0, 0, 0b01100000, 0, 0, 0});
    // 4-bit, 3 x 2: bottom 2 1 0, top 3 3 1.
    Bytes four = BmpFile(3, 2, 4, 0, Palette, {0x21, 0x00, 0, 0, 0x33, 0x10, 0, 0});
    // 8-bit, 2 x 2, with an index past the palette (shown black).
    Bytes eight = BmpFile(2, 2, 8, 0, Palette, {3, 9, 0, 0, 1, 2, 0, 0});
    // 24-bit top-down, 2 x 2 (negative height).
    Bytes top = BmpFile(2, -2, 24, 0, {}, {30, 20, 10, 0, 255, 0, 0, 0, 50, 100, 200, 255, 255, 0, 0, 0});
    // 32-bit, 1 x 2, bottom-up.
    Bytes thirtyTwo = BmpFile(1, 2, 32, 0, {}, {30, 20, 10, 0, 50, 100, 200, 0});
    // RLE8, 4 x 3: a run, a literal block, an early end of line, a delta.
    Bytes rle = BmpFile(4, 3, 8, 1, Palette,
                        {4, 1,               // bottom row: 1 1 1 1
                         0, 0,               // end of line
                         0, 3, 2, 3, 2, 0,   // literal 2 3 2 (padded to a word)
                         0, 0,               //
                         0, 2, 2, 0,         // skip two pixels
                         1, 3, 0, 1});       // 3 at x 2 of the top row, end
    const Color B = Colors::Black;
    const std::vector<Case> cases = {
        {"1-bit", one, {{P0, P1, P1}, {P1, P0, P1}}},
        {"4-bit", four, {{P3, P3, P1}, {P2, P1, P0}}},
        {"8-bit", eight, {{P1, P2}, {P3, B}}},
        {"24-bit top-down", top, {{RGB(10, 20, 30), RGB(0, 255, 0)}, {RGB(200, 100, 50), RGB(0, 255, 255)}}},
        {"32-bit", thirtyTwo, {{RGB(200, 100, 50)}, {RGB(10, 20, 30)}}},
        {"RLE8", rle, {{P0, P0, P3, P0}, {P2, P3, P2, P0}, {P1, P1, P1, P1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectRows(DecodeBmp(c.file, c.name), c.rows);
        // Read from a file (a row at a time where it can be), the same.
        const fs::path path = ScratchDir() / "case.bmp";
        WriteFile(path, c.file);
        ExpectRows(LoadBmp(path.string()), c.rows);
        Bitmap loaded;
        loaded.LoadFromFile(path.string());
        ExpectRows(loaded, c.rows);
    }
}

TEST(GfxBmp, BadFilesRaiseAPictureErrorNamingTheFile) {
    const Bytes good = BmpFile(2, 2, 24, 0, {}, Bytes(16, 7));
    auto with = [&](std::size_t at, std::uint32_t v, bool wide) {
        Bytes b = good;
        if (wide)
            Put32(b, at, v);
        else
            Put16(b, at, v);
        return b;
    };
    struct Case {
        const char* name;
        Bytes file;
    };
    const std::vector<Case> cases = {
        {"empty", {}},
        {"not a bitmap", Bytes{'P', 'K', 3, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"header cut short", Bytes(good.begin(), good.begin() + 30)},
        {"pixels cut short", Bytes(good.begin(), good.end() - 3)},
        {"header size nonsense", with(14, 0xFFFFFF, true)},
        {"zero width", with(18, 0, true)},
        {"absurd size", with(18, 0x7FFFFFFF, true)},
        {"absurd height", with(22, 0x80000000u, true)},
        {"16 bits a pixel", with(28, 16, false)},
        {"unknown compression", with(30, 7, true)},
        {"data offset past the end", with(10, 0xFFFFFFF0u, true)},
        {"palette too large", BmpFile(1, 1, 8, 0, std::vector<std::uint32_t>(300, 0), Bytes(4, 0))},
        {"RLE8 without an end", BmpFile(4, 2, 8, 1, Palette, {2, 1, 0})},
    };
    const fs::path path = ScratchDir() / "BROKEN.BMP";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string fromBytes;
        try {
            DecodeBmp(c.file, path.string());
            ADD_FAILURE() << "no error";
        } catch (const PictureError& e) {
            fromBytes = e.what();
            EXPECT_NE(fromBytes.find(path.string()), std::string::npos) << fromBytes;
        }
        // The file read a row at a time gives the same refusal.
        WriteFile(path, c.file);
        try {
            LoadBmp(path.string());
            ADD_FAILURE() << "no error from the file";
        } catch (const PictureError& e) {
            EXPECT_EQ(e.what(), fromBytes);
        }
    }
    Bitmap b;
    EXPECT_THROW(b.LoadFromFile((ScratchDir() / "no-such.bmp").string()), PictureError);
}

TEST(GfxJpeg, WrittenPictureDecodesToItsSizeAndColours) {
    // Four flat quadrants: JPEG keeps flat areas close to their colour.
    Bitmap b(64, 48);
    const Color quad[4] = {RGB(200, 30, 30), RGB(30, 200, 30), RGB(30, 30, 200), RGB(240, 240, 60)};
    // The comparisons count as 0 or 1 and number the quadrants row by row: pixel (40, 30) gives 1
    // * 2 + 1 = 3.
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) b.SetPixel(x, y, quad[(y >= 24) * 2 + (x >= 32)]);
    const fs::path path = ScratchDir() / "quads.jpg";
    SaveJpeg(b, path.string(), 90);
    Bitmap back;
    back.LoadFromFile(path.string());
    ASSERT_EQ(back.Width(), 64);
    ASSERT_EQ(back.Height(), 48);
    // Listed in the order of quad. Each point is the middle of a 32 x 24 area, far from the edges
    // where lossy coding may mix neighbouring colours.
    const Point centres[4] = {{16, 12}, {48, 12}, {16, 36}, {48, 36}};
    for (int i = 0; i < 4; ++i) {
        const Color got = back.Pixel(centres[i].X, centres[i].Y);
        EXPECT_NEAR(got.R(), quad[i].R(), 12) << i;
        EXPECT_NEAR(got.G(), quad[i].G(), 12) << i;
        EXPECT_NEAR(got.B(), quad[i].B(), 12) << i;
    }
}

TEST(GfxJpeg, BrokenJpegRaisesAPictureError) {
    Bitmap b(16, 16);
    b.Fill(Colors::Red);
    const fs::path path = ScratchDir() / "cut.jpg";
    SaveJpeg(b, path.string(), 75);
    std::ifstream in(path, std::ios::binary);
    Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<Bytes> broken;
    // The prefixes stop at different depths: two bytes hold just the start-of-image marker, and a
    // third of the file ends partway through.
    for (std::size_t keep : {std::size_t{2}, std::size_t{20}, bytes.size() / 3})
        broken.emplace_back(bytes.begin(), bytes.begin() + keep);
    // A frame header claiming 16000 x 16000 pixels, more than a bitmap holds.
    Bytes huge = bytes;
    // 0xFF 0xC0 opens a baseline frame header. Two length bytes and a precision byte follow, so
    // height sits at i + 5 and width at i + 7, high byte first: 16000 is 0x3E, 0x80. If the marker
    // were not found, the copy would stay intact, decode without error and fail the test.
    for (std::size_t i = 0; i + 8 < huge.size(); ++i)
        if (huge[i] == 0xFF && huge[i + 1] == 0xC0) {
            huge[i + 5] = huge[i + 7] = 16000 >> 8;
            huge[i + 6] = huge[i + 8] = 16000 & 0xFF;
            break;
        }
    broken.push_back(huge);
    for (const Bytes& spoilt : broken) {
        SCOPED_TRACE(spoilt.size());
        try {
            DecodeJpeg(spoilt, "VICTORY.JPG");
            ADD_FAILURE() << "no error";
        } catch (const PictureError& e) {
            EXPECT_NE(std::string(e.what()).find("VICTORY.JPG"), std::string::npos) << e.what();
        }
    }
}

// Each file carries the other format's extension. The bitmap must return its exact blue, whereas
// the JPEG is checked by width only, because its colours may shift.
TEST(GfxPicture, LoadFromFileGoesByContentBeforeExtension) {
    Bitmap b(3, 3);
    b.Fill(Colors::Blue);
    const fs::path bmpNamedJpg = ScratchDir() / "really-a-bitmap.jpg";
    b.SaveToFile(bmpNamedJpg.string());
    Bitmap back;
    back.LoadFromFile(bmpNamedJpg.string());
    EXPECT_EQ(back.Pixel(1, 1), Colors::Blue);
    const fs::path jpgNamedBmp = ScratchDir() / "really-a-jpeg.bmp";
    SaveJpeg(b, jpgNamedBmp.string(), 90);
    back.LoadFromFile(jpgNamedBmp.string());
    EXPECT_EQ(back.Width(), 3);
}

}  // namespace
