// The picture maker against the shared table: every file at its size and
// grid, masked sheets white only where nothing is meant, and the size check
// catching what is wrong.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/game_state.h"
#include "engine/map.h"
#include "engine/map_file.h"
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
        const bool fixed = IsWarStar(t) || IsRadarInstallation(t);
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
        // Sets 0 (motherships), 2 (cruisers) and 3 (battleships); no unit type has set 1.
        {"\\BMP\\MR_COSAK.BMP", {0, 1, 2, 3, 8, 9, 10, 11, 12, 13, 14, 15}, {4, 5, 6, 7}},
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

TEST(ArtPictures, DiagonalTwoCellShipsCloseOverTheMeetingPoint) {
    // A diagonal ship covers a block of four cells: its front and rear
    // pictures in two of them, the corner parts of its set in the other two.
    // Round the block's middle, where the four meet, every cell is drawn, so
    // the ship shows no gap there on either side and for every set.
    InitUnitTypes();
    const char* own[3] = {"\\BMP\\ssMR_OBJ.BMP", "\\BMP\\ssMR_OBJ2.BMP", "\\BMP\\ssMR_OBJ3.BMP"};
    const char* enemy[3] = {"\\BMP\\ssMR_OBJpc.BMP", "\\BMP\\ssMR_OBJ2pc.BMP", "\\BMP\\ssMR_OBJ3pc.BMP"};
    const int firstPicture[3] = {0, 16, 33};
    const Bitmap corners = Load("\\BMP\\MR_COSAK.BMP");
    // Block cells (bx, by), 0 = left or top; the corner a side cell gets.
    auto cornerOf = [](int bx, int by) { return by == 1 ? (bx == 1 ? 1 : 2) : (bx == 0 ? 3 : 4); };
    for (const char* const* side : {own, enemy}) {
        Bitmap sheets[3];
        for (int i = 0; i < 3; ++i) sheets[i] = Load(side[i]);
        auto unitPixel = [&](int picture, int facing, int x, int y) {
            const int s = picture >= 33 ? 2 : picture >= 16 ? 1 : 0;
            return sheets[s].Pixel(43 * facing + x, 43 * (picture - firstPicture[s]) + y);
        };
        for (int t = 50; t <= 79; ++t) {
            if (UnitTypes[t].Price == 0) continue;
            const int p = UnitTypes[t].Picture, set = UnitTypes[t].OverhangSet;
            for (int facing : {1, 3, 5, 7}) {
                SCOPED_TRACE(std::string(side[0]) + " type " + std::to_string(t) + " facing " + std::to_string(facing));
                const int dx = facing == 1 || facing == 7 ? 1 : -1, dy = facing == 1 || facing == 3 ? 1 : -1;
                const int frontX = (dx + 1) / 2, frontY = (dy + 1) / 2;
                for (int by = 0; by < 2; ++by)
                    for (int bx = 0; bx < 2; ++bx) {
                        // The pixel of this cell that touches the middle.
                        const int x = bx == 0 ? 41 : 0, y = by == 0 ? 41 : 0;
                        Color c;
                        if (bx == frontX && by == frontY)
                            c = unitPixel(p, facing, x, y);
                        else if (bx != frontX && by != frontY)
                            c = unitPixel(p + 1, facing, x, y);
                        else {
                            const int index = set * 4 + cornerOf(bx, by) - 1;
                            c = corners.Pixel(43 * (index % 4) + x, 43 * (index / 4) + y);
                        }
                        EXPECT_NE(c, Colors::White) << "block cell " << bx << "," << by;
                    }
            }
        }
    }
}

TEST(ArtPictures, MultiCellObjectsJoinUpWhereTheMapLoaderPutsTheirTiles) {
    // Every multi-cell object placed by the map loader, its cells painted
    // from the terrain sheet by their tiles: across each seam between two
    // cells of one object the colours run on, as in one picture. Were the
    // sheet cut or the tiles laid the other way round (rows for columns),
    // the pieces of different bodies would meet here.
    const Bitmap sheet = Load("\\BMP\\ssMR_ZEM2.BMP");
    auto tileIndex = [](int tile) {
        if (tile >= 296 && tile <= 369) return tile - 111;
        if (tile >= 375 && tile <= 509) return tile - 325;
        if (tile >= 555 && tile <= 628) return tile - 550;
        return -1;
    };
    auto pixel = [&](int index, int x, int y) { return sheet.Pixel(43 * (index % 10) + x, 43 * (index / 10) + y); };
    auto diff = [](Color a, Color b) {
        if ((a == Colors::White) != (b == Colors::White)) return 255;
        return std::abs(a.R() - b.R()) + std::abs(a.G() - b.G()) + std::abs(a.B() - b.B());
    };
    ResetGameState();
    MapWidth = MapHeight = 40;
    for (int code = 58; code <= 255; ++code) {
        if (code > 100 && code <= 120) continue;
        const int n = ObjectSizeForCode(static_cast<std::uint8_t>(code));
        if (n == 1) continue;
        SCOPED_TRACE("code " + std::to_string(code));
        for (int x = 1; x <= 40; ++x)
            for (int y = 1; y <= 40; ++y) Map[x][y] = 0;
        PlaceMultiCellObject(static_cast<std::uint8_t>(code), code <= 100 ? 238 : 254, 20, 20);
        long seam = 0, inside = 0, pairs = 0;
        for (int x = 18; x <= 26; ++x)
            for (int y = 18; y <= 26; ++y) {
                if (Map[x][y] == 0) continue;
                const int a = tileIndex(Map[x][y] / 100);
                ASSERT_GE(a, 0);
                for (int k = 0; k < 42; ++k) {
                    if (Map[x + 1][y] != 0) {
                        const int b = tileIndex(Map[x + 1][y] / 100);
                        seam += diff(pixel(a, 41, k), pixel(b, 0, k));
                        inside += diff(pixel(a, 40, k), pixel(a, 41, k));
                        ++pairs;
                    }
                    if (Map[x][y + 1] != 0) {
                        const int b = tileIndex(Map[x][y + 1] / 100);
                        seam += diff(pixel(a, k, 41), pixel(b, k, 0));
                        inside += diff(pixel(a, k, 40), pixel(a, k, 41));
                        ++pairs;
                    }
                }
            }
        ASSERT_GT(pairs, 0);
        EXPECT_LE(seam, 2 * inside + 4 * pairs) << "seams differ by " << seam / pairs << " per pixel, cells inside by "
                                                << inside / pairs;
    }
    ResetGameState();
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

namespace {

// The opaque pixels of a unit's picture in one column: both cells of a
// two-cell ship side by side.
std::vector<bool> UnitMask(const Bitmap sheets[3], const char* const paths[3], int type, int column) {
    const int firstPicture[3] = {0, 16, 33};
    const TUnitType& u = UnitTypes[type];
    std::vector<bool> mask;
    for (int part = 0; part < (IsTwoCellType(type) ? 2 : 1); ++part) {
        const int picture = u.Picture + part;
        const int s = picture >= 33 ? 2 : picture >= 16 ? 1 : 0;
        const TPictureFile& f = *FindPictureFile(paths[s]);
        const int index = (picture - firstPicture[s]) * 8 + column;
        const int x0 = (f.CellWidth + 1) * (index % f.Columns), y0 = (f.CellHeight + 1) * (index / f.Columns);
        for (int y = y0; y < y0 + f.CellHeight; ++y)
            for (int x = x0; x < x0 + f.CellWidth; ++x) mask.push_back(sheets[s].Pixel(x, y) != Colors::White);
    }
    return mask;
}

}  // namespace

// The catalogue offers the variants of a class by their pictures alone: each
// pair of variants (types of one class with pictures of their own) differs
// in at least a quarter of the pixels either of them covers, in every
// facing and in both sides' sheets.
TEST(ArtPictures, TheVariantsOfAClassDifferInShape) {
    const char* own[3] = {"\\BMP\\ssMR_OBJ.BMP", "\\BMP\\ssMR_OBJ2.BMP", "\\BMP\\ssMR_OBJ3.BMP"};
    const char* enemy[3] = {"\\BMP\\ssMR_OBJpc.BMP", "\\BMP\\ssMR_OBJ2pc.BMP", "\\BMP\\ssMR_OBJ3pc.BMP"};
    InitUnitTypes();
    for (const char* const* side : {own, enemy}) {
        Bitmap sheets[3];
        for (int i = 0; i < 3; ++i) sheets[i] = Load(side[i]);
        for (int cls = 0; cls <= LastUnitClass; ++cls) {
            // One type per picture (per column for the fixed pictures).
            std::vector<int> variants;
            for (int t = UnitClassRanges[cls].First; t <= UnitClassRanges[cls].Last; ++t) {
                if (UnitTypes[t].Price == 0) continue;
                const bool fixed = IsWarStar(t) || IsRadarInstallation(t);
                bool seen = false;
                for (int v : variants)
                    seen = seen || (UnitTypes[v].Picture == UnitTypes[t].Picture &&
                                    (!fixed || SpriteColumnForType(static_cast<std::uint8_t>(v)) ==
                                                   SpriteColumnForType(static_cast<std::uint8_t>(t))));
                if (!seen) variants.push_back(t);
            }
            for (std::size_t i = 0; i < variants.size(); ++i) {
                for (std::size_t j = i + 1; j < variants.size(); ++j) {
                    const int a = variants[i], b = variants[j];
                    const bool fixed = IsWarStar(a) || IsRadarInstallation(a);
                    for (int column = 0; column < (fixed ? 1 : 8); ++column) {
                        const auto ma = UnitMask(sheets, side, a, fixed ? SpriteColumnForType(static_cast<std::uint8_t>(a)) : column);
                        const auto mb = UnitMask(sheets, side, b, fixed ? SpriteColumnForType(static_cast<std::uint8_t>(b)) : column);
                        int differ = 0, covered = 0;
                        for (std::size_t k = 0; k < ma.size(); ++k) {
                            differ += ma[k] != mb[k];
                            covered += ma[k] || mb[k];
                        }
                        EXPECT_GE(4 * differ, covered)
                            << side[0] << " class " << cls << ": types " << a << " and " << b << " facing " << column
                            << " differ in " << differ << " of " << covered << " pixels";
                    }
                }
            }
        }
    }
}
