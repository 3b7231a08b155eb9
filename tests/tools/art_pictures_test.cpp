// The picture maker against the shared table: every file at its size and
// grid, masked sheets white only where nothing is meant, and the size check
// catching what is wrong.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/picture_files.h"
#include "engine/unit_types.h"
#include "platform/gfx/bmp.h"
#include "platform/gfx/jpeg.h"
#include "platform/rtl/paths.h"
#include "tests/scratch_dir.h"
#include "tools/art.h"

namespace fs = std::filesystem;

namespace {

// The built game folder when the data-set maker has filled it; otherwise a
// folder of our own, drawn once for this test program.
const std::string& PicturesDir() {
    static const std::string dir = [] {
        const std::string game = ORVANTA_GAME_DIR;
        if (fs::exists(ResolveDataPath(game, "\\BMP\\ssMR_OBJ3pc.BMP")) &&
            fs::exists(ResolveDataPath(game, "\\BMP\\MENI\\HELPBUY.bmp")))
            return game;
        const fs::path own = TestScratchDir("art-pictures");
        MakePictures(own.string());
        return own.string();
    }();
    return dir;
}

Bitmap Load(const std::string& path) { return LoadBmp(ResolveDataPath(PicturesDir(), path)); }

bool CellHasInk(const Bitmap& sheet, const TPictureFile& f, int index) {
    const int x0 = (f.CellWidth + 1) * (index % f.Columns), y0 = (f.CellHeight + 1) * (index / f.Columns);
    for (int y = y0; y < y0 + f.CellHeight; ++y)
        for (int x = x0; x < x0 + f.CellWidth; ++x)
            if (sheet.Pixel(x, y) != Colors::White) return true;
    return false;
}

// Which cells of a unit sheet a unit type's pictures occupy.
struct UnitCell {
    int picture, column, type;
};
std::vector<UnitCell> UsedUnitCells() {
    InitUnitTypes();
    std::vector<UnitCell> cells;
    for (int t = 1; t <= 109; ++t) {
        const TUnitType& u = UnitTypes[t];
        if (u.Price == 0) continue;
        const bool fixed = (t >= 35 && t <= 39) || (t >= 107 && t <= 109);
        for (int c = 0; c < 8; ++c) {
            if (fixed && c != SpriteColumnForType(static_cast<std::uint8_t>(t))) continue;
            cells.push_back({u.Picture, c, t});
            if (IsTwoCellType(t)) cells.push_back({u.Picture + 1, c, t});
        }
    }
    return cells;
}

}  // namespace

TEST(ArtPictures, EveryTableFileIsWrittenAtItsSize) {
    std::vector<std::string> problems;
    CheckPictures(PicturesDir(), problems);
    for (const auto& p : problems) ADD_FAILURE() << p;
    // And read straight, without the check's own code: kind and size.
    for (std::size_t i = 0; i < PictureFileCount; ++i) {
        const TPictureFile& f = PictureFiles[i];
        SCOPED_TRACE(f.Path);
        const std::string path = ResolveDataPath(PicturesDir(), f.Path);
        const Bitmap b = f.Kind == PictureKind::Jpeg ? LoadJpeg(path) : LoadBmp(path);
        EXPECT_EQ(b.Width(), f.Width);
        EXPECT_EQ(b.Height(), f.Height);
        EXPECT_GE(f.Width, SheetExtent(f.CellWidth, f.Columns));
        EXPECT_GE(f.Height, SheetExtent(f.CellHeight, f.Rows));
    }
}

TEST(ArtPictures, EveryUnitPictureCellIsDrawnOnBothSides) {
    const char* own[3] = {"\\BMP\\ssMR_OBJ.BMP", "\\BMP\\ssMR_OBJ2.BMP", "\\BMP\\ssMR_OBJ3.BMP"};
    const char* enemy[3] = {"\\BMP\\ssMR_OBJpc.BMP", "\\BMP\\ssMR_OBJ2pc.BMP", "\\BMP\\ssMR_OBJ3pc.BMP"};
    const int firstPicture[3] = {0, 16, 33};
    for (const char* const* side : {own, enemy}) {
        Bitmap sheets[3];
        for (int i = 0; i < 3; ++i) sheets[i] = Load(side[i]);
        for (const UnitCell& c : UsedUnitCells()) {
            const int s = c.picture >= 33 ? 2 : c.picture >= 16 ? 1 : 0;
            const TPictureFile& f = *FindPictureFile(side[s]);
            const int index = (c.picture - firstPicture[s]) * 8 + c.column;
            EXPECT_TRUE(CellHasInk(sheets[s], f, index))
                << side[s] << " picture " << c.picture << " column " << c.column << " (type " << c.type << ")";
        }
    }
}

TEST(ArtPictures, MaskedSheetsKeepWhiteForTheKeyOnly) {
    struct Case {
        const char* path;
        std::vector<int> drawn;  // cells a painter shows
        std::vector<int> empty;  // cells nothing shows: fully transparent
    };
    std::vector<int> terrainDrawn, terrainEmpty;
    for (int i = 0; i < 250; ++i) (i <= 227 ? terrainDrawn : terrainEmpty).push_back(i);
    const Case cases[] = {
        {"\\BMP\\MR_SIM.BMP", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 19, 20}, {17, 18}},
        {"\\BMP\\MR_COSAK.BMP", {8, 9, 10, 11, 12, 13, 14, 15}, {0, 1, 2, 3, 4, 5, 6, 7}},
        {"\\BMP\\MR_BUM.BMP", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {}},
        {"\\BMP\\MR_SARA.BMP", {0, 1, 2}, {}},
        {"\\BMP\\MR_MED.BMP", {0, 1, 2}, {}},
        {"\\BMP\\ssMR_ZEM1.BMP", terrainDrawn, terrainEmpty},
        {"\\BMP\\ssMR_ZEM4.BMP", terrainDrawn, terrainEmpty},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const TPictureFile& f = *FindPictureFile(c.path);
        ASSERT_TRUE(f.Masked);
        const Bitmap b = Load(c.path);
        for (int i : c.drawn) EXPECT_TRUE(CellHasInk(b, f, i)) << "cell " << i << " is empty";
        for (int i : c.empty) EXPECT_FALSE(CellHasInk(b, f, i)) << "cell " << i << " should be transparent";
        // The one-pixel lines between cells stay white, so no cell bleeds
        // into the next when cut.
        for (int col = 1; col < f.Columns; ++col)
            for (int y = 0; y < b.Height(); ++y) ASSERT_EQ(b.Pixel((f.CellWidth + 1) * col - 1, y), Colors::White);
    }
}

TEST(ArtPictures, CellBackgroundsHaveNoTransparentPixel) {
    // The backgrounds are copied into an opaque list; a white pixel there
    // would show as a white speck on the map.
    const Bitmap b = Load("\\BMP\\ssMR_POZ.BMP");
    const TPictureFile& f = *FindPictureFile("\\BMP\\ssMR_POZ.BMP");
    for (int i = 0; i < f.Columns; ++i) {
        const int x0 = (f.CellWidth + 1) * i;
        for (int y = 0; y < f.CellHeight; ++y)
            for (int x = x0; x < x0 + f.CellWidth; ++x) ASSERT_NE(b.Pixel(x, y), Colors::White) << "cell " << i;
    }
}

TEST(ArtPictures, TwoCellShipsMeetAcrossTheirCells) {
    // Facing +x the rear half (picture p + 1) lies left of the front half
    // (picture p): their touching edge columns are both drawn on the keel row.
    InitUnitTypes();
    const Bitmap sheet = Load("\\BMP\\ssMR_OBJ.BMP");
    const int p = UnitTypes[50].Picture;  // the light cruiser, pictures 2 and 3 of the first sheet
    ASSERT_LT(p + 1, 16);
    const int frontLeft = 0, rearRight = 41;
    const int frontRow = p * 43 + 21, rearRow = (p + 1) * 43 + 21;
    EXPECT_NE(sheet.Pixel(frontLeft, frontRow), Colors::White);
    EXPECT_NE(sheet.Pixel(rearRight, rearRow), Colors::White);
}

TEST(ArtPictures, CheckReportsMissingUnreadableAndWrongSizedFiles) {
    const fs::path dir = TestScratchDir("check");
    fs::create_directories(dir / "BMP");
    Bitmap small(40, 42);
    small.Fill(Colors::Black);
    SaveBmp(small, (dir / "BMP" / "ss0.BMP").string());
    std::ofstream(dir / "BMP" / "MR_SIM.BMP", std::ios::binary) << "not a bitmap";

    std::vector<std::string> problems;
    CheckPictures(dir.string(), problems);
    auto has = [&](const std::string& text) {
        for (const auto& p : problems)
            if (p.find(text) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has("picture \\BMP\\ss0.BMP is 40x42, expected 42x42"));
    EXPECT_TRUE(has("unreadable picture \\BMP\\MR_SIM.BMP"));
    EXPECT_TRUE(has("missing picture \\BMP\\ssMR_OBJ.BMP"));
    EXPECT_TRUE(has("missing picture \\BMP\\ssMR_ZEM1.BMP"));
    // One line per case-blind name: victory.jpg and VICTORY.JPG are one file.
    int victory = 0;
    for (const auto& p : problems) victory += LowerAscii(p).find("victory.jpg") != std::string::npos;
    EXPECT_EQ(victory, 1);
}

TEST(ArtPictures, TableLookupIgnoresCaseAndSlashes) {
    struct Case {
        const char* path;
        bool found;
        int width;
    };
    const Case cases[] = {
        {"\\BMP\\ssMR_OBJ.BMP", true, 343},
        {"/bmp/ssmr_obj.bmp", true, 343},
        {"\\BMP\\ssMR_ZEM3.BMP", true, 429},
        {"\\BMP\\ssMR_ZEM9.BMP", false, 0},
        {"\\BMP\\MENI\\victory.JPG", true, 800},
        {"\\BMP\\MR_MED.BMP", true, 220},
        {"\\BMP\\ssMR_OBJ.BM", false, 0},
    };
    for (const Case& c : cases) {
        const TPictureFile* f = FindPictureFile(c.path);
        EXPECT_EQ(f != nullptr, c.found) << c.path;
        if (f) {
            EXPECT_EQ(f->Width, c.width) << c.path;
        }
    }
    EXPECT_EQ(TerrainSheetPath(12), "\\BMP\\ssMR_ZEM12.BMP");
}
