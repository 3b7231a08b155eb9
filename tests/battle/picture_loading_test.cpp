#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/picture_files.h"
#include "paint_fixture.h"
#include "platform/gfx/picture_error.h"

using namespace paint_test;
namespace fs = std::filesystem;

namespace {

// What one loaded list must look like. The list is held by pointer, so its count and size are read
// when a test runs and not when the table is built.
struct ListCase {
    const char* name;
    const ImageList* list;
    int count;
    int width, height;
    bool masked;
};

// Each count is columns times rows of the sheets behind the list. The unit lists join three sheets
// of 8 columns with 16, 17 and 22 rows: 128 + 136 + 176 = 440.
const ListCase kLists[] = {
    {"UnitImagesOwn", &UnitImagesOwn, 440, 42, 42, true},
    {"UnitImagesEnemy", &UnitImagesEnemy, 440, 42, 42, true},
    {"ClassIconsOwn", &ClassIconsOwn, 66, 14, 8, false},
    {"ClassIconsActed", &ClassIconsActed, 66, 14, 8, false},
    {"ClassIconsEnemy", &ClassIconsEnemy, 66, 14, 8, false},
    {"FlagImages", &FlagImages, 11, 50, 35, false},
    {"SmallFlagImages", &SmallFlagImages, 12, 17, 12, false},
    {"ExplosionImages", &ExplosionImages, 15, 42, 42, true},
    {"SymbolImages", &SymbolImages, 21, 42, 42, true},
    {"CornerImages", &CornerImages, 16, 42, 42, true},
    {"BackgroundSource", &BackgroundSource, 16, 42, 42, true},
    {"PatternImages", &PatternImages, 3, 42, 42, true},
    {"DamageIcons", &DamageIcons, 4, 17, 17, false},
    {"TechIcons", &TechIcons, 5, 13, 15, false},
};

// Draws one picture onto a grey surface of its cell size.
Bitmap DrawAlone(const ImageList& list, int index, Color under = Colors::Gray) {
    // The target takes the list's own cell size and is filled first, so a pixel the draw skips
    // keeps the colour given in under.
    Bitmap target(list.Width(), list.Height());
    target.Fill(under);
    list.Draw(*target.Canvas(), 0, 0, index);
    return target;
}

// Makes a full copy of the picture set with one file taken out and returns its root. The scratch
// name is the same on each call, so the old copy is deleted first: a plain recursive copy fails on
// files that already exist, and the file removed last time has to come back. A path from an
// earlier call therefore points at the newest copy.
fs::path CopyWithout(const char* missing) {
    const fs::path dir = TestScratchDir("paint-broken");
    fs::remove_all(dir);
    fs::copy(TestGameDir(), dir, fs::copy_options::recursive);
    fs::remove(dir / "BMP" / missing);
    return dir;
}

}  // namespace

TEST_F(PaintTest, LoadGraphicsFillsEveryListWithItsCountSizeAndMask) {
    for (const ListCase& c : kLists) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.list->Count(), c.count);
        EXPECT_EQ(c.list->Width(), c.width);
        EXPECT_EQ(c.list->Height(), c.height);
        EXPECT_EQ(c.list->Masked(), c.masked);
    }
    EXPECT_EQ(GraphicsLoaded, 1);
    // 588 is 14 cells of 42 pixels, the whole tactical view.
    EXPECT_EQ(ViewBuffer.Width(), 588);
    EXPECT_EQ(ViewBuffer.Height(), 588);
    EXPECT_EQ(CellBitmap.Width(), 42);
    EXPECT_EQ(CellBitmap.Height(), 42);
    EXPECT_EQ(RadarBrush.Pixel(3, 3), ListColour(LRadarBrush, 0));
    EXPECT_EQ(RadarBrushAntiStealth.Pixel(3, 3), ListColour(LRadarBrushAnti, 0));
    EXPECT_EQ(AntiStealthMark.Pixel(3, 3), ListColour(LAntiMark, 0));
}

// Set-up has already put 250 terrain tiles in the list, so the count of 0 at the end shows that
// LoadGraphics itself empties it. Terrain has to be loaded after the graphics, as the fixture
// does.
TEST_F(PaintTest, TerrainListStartsEmptyAndLoadGraphicsStepsSixteenTimes) {
    int steps = 0;
    SetLoadProgressStep([&] { ++steps; });
    LoadGraphics();
    // The callback refers to a local variable, so it has to be taken out before the test returns.
    SetLoadProgressStep(nullptr);
    EXPECT_EQ(steps, 16);
    EXPECT_EQ(TerrainImages.Count(), 0);
}

// The loading screen's bar moves with the work: each step comes after the
// lists it follows are cut, and the two big unit sheets step between loads.
TEST_F(PaintTest, EachProgressStepFollowsTheListsCutBeforeIt) {
    // Counts of: backgrounds, symbols, corners, flags, own, acted and enemy
    // class icons, own and enemy units, patterns, explosions, small flags.
    using Counts = std::array<int, 12>;
    // One row per step, holding the counts at the moment the step is reported. The lists are full
    // from set-up when the load begins, so the zeros of the first row also prove that they are
    // emptied before any sheet is cut. Rows 13 and 14 are equal because none of the counted lists
    // grows between those steps.
    const Counts expected[16] = {
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},               // 1: the scratch only
        {16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},              // 2
        {16, 21, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},             // 3
        {16, 21, 16, 11, 0, 0, 0, 0, 0, 0, 0, 0},           // 4
        {16, 21, 16, 11, 66, 0, 0, 0, 0, 0, 0, 0},          // 5
        {16, 21, 16, 11, 66, 66, 0, 0, 0, 0, 0, 0},         // 6
        {16, 21, 16, 11, 66, 66, 66, 0, 0, 0, 0, 0},        // 7
        {16, 21, 16, 11, 66, 66, 66, 128, 0, 0, 0, 0},      // 8: second sheet read
        {16, 21, 16, 11, 66, 66, 66, 264, 0, 0, 0, 0},      // 9: third sheet read
        {16, 21, 16, 11, 66, 66, 66, 440, 0, 0, 0, 0},      // 10
        {16, 21, 16, 11, 66, 66, 66, 440, 128, 0, 0, 0},    // 11
        {16, 21, 16, 11, 66, 66, 66, 440, 264, 0, 0, 0},    // 12
        {16, 21, 16, 11, 66, 66, 66, 440, 440, 3, 0, 0},    // 13
        {16, 21, 16, 11, 66, 66, 66, 440, 440, 3, 0, 0},    // 14
        {16, 21, 16, 11, 66, 66, 66, 440, 440, 3, 15, 0},   // 15
        {16, 21, 16, 11, 66, 66, 66, 440, 440, 3, 15, 12},  // 16
    };
    std::vector<Counts> seen;
    std::vector<int> smallIcons;  // damage and technology icons come after the last step
    SetLoadProgressStep([&] {
        // The order of these counts must match the columns of the expected rows.
        seen.push_back({BackgroundSource.Count(), SymbolImages.Count(), CornerImages.Count(), FlagImages.Count(),
                        ClassIconsOwn.Count(), ClassIconsActed.Count(), ClassIconsEnemy.Count(),
                        UnitImagesOwn.Count(), UnitImagesEnemy.Count(), PatternImages.Count(),
                        ExplosionImages.Count(), SmallFlagImages.Count()});
        smallIcons.push_back(DamageIcons.Count() + TechIcons.Count());
    });
    LoadGraphics();
    SetLoadProgressStep(nullptr);
    // Fatal on a mismatch, because the loop below indexes all 16 entries.
    ASSERT_EQ(seen.size(), 16u);
    for (std::size_t k = 0; k < 16; ++k) {
        EXPECT_EQ(seen[k], expected[k]) << "step " << k + 1;
        EXPECT_EQ(smallIcons[k], 0) << "step " << k + 1;
    }
}

// Indexes run along a row before moving down. Class icon 4 on a sheet of 3 columns is row 1,
// column 1; cells of 14 x 8 with a one-pixel separator put its corner at (15, 9).
TEST_F(PaintTest, CellsAreCutAtTheirStrideAndAppendedRowByRow) {
    struct Probe {
        const ImageList* list;
        int list_id;
        int index;
    };
    // Corner cells of each picture catch a stride that is one pixel off.
    const Probe probes[] = {
        {&ClassIconsOwn, LIconOwn, 0},      {&ClassIconsOwn, LIconOwn, 4},   {&ClassIconsEnemy, LIconEnemy, 65},
        {&ClassIconsActed, LIconActed, 31}, {&FlagImages, LFlag, 10},        {&SmallFlagImages, LSmallFlag, 11},
        {&DamageIcons, LDamage, 3},         {&TechIcons, LTech, 4},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.index);
        const Bitmap cell = DrawAlone(*p.list, p.index);
        // Pixel (0, 0) is white in these sheets, so its neighbour stands for the near corner. The
        // far corner is read next: a cut shifted right or down by a pixel would bring in the
        // magenta separator there.
        EXPECT_EQ(cell.Pixel(1, 0), ListColour(p.list_id, p.index));
        EXPECT_EQ(cell.Pixel(cell.Width() - 1, cell.Height() - 1), ListColour(p.list_id, p.index));
        // An opaque list copies the white pixel too.
        EXPECT_EQ(cell.Pixel(0, 0), Colors::White);
    }
    // Unit pictures: 16 is the first row of the second sheet, 33 of the third.
    const Probe units[] = {{&UnitImagesOwn, LUnitOwn, 7},     {&UnitImagesOwn, LUnitOwn, 128},
                           {&UnitImagesOwn, LUnitOwn, 264},   {&UnitImagesOwn, LUnitOwn, 439},
                           {&UnitImagesEnemy, LUnitEnemy, 135}, {&CornerImages, LCorner, 13},
                           {&ExplosionImages, LExplosion, 14}};
    // Indexes above 255 stay distinct because the colour carries the high bits in blue: 264 gives
    // green 8 and blue 0x41, while index 8 would give green 8 and blue 0x40.
    for (const Probe& p : units) {
        SCOPED_TRACE(p.index);
        const Bitmap cell = DrawAlone(*p.list, p.index);
        // The far corner of each band: right column, last coloured row.
        const int y = p.list == &CornerImages ? 24 : 28;
        EXPECT_EQ(cell.Pixel(41, y), ListColour(p.list_id, p.index));
    }
}

TEST_F(PaintTest, MaskedDrawLeavesTheTargetWhereThePictureIsWhite) {
    // Symbol 4 is coloured in rows 3 to 8 only, so the probes in rows 20 and 41 fall on white and
    // must show the grey underneath.
    const Bitmap cell = DrawAlone(SymbolImages, 4, Colors::Gray);
    EXPECT_EQ(cell.Pixel(5, 5), ListColour(LSymbol, 4));
    EXPECT_EQ(cell.Pixel(5, 20), Colors::Gray);
    EXPECT_EQ(cell.Pixel(0, 41), Colors::Gray);
    const Bitmap unit = DrawAlone(UnitImagesEnemy, 100, Colors::Gray);
    EXPECT_EQ(unit.Pixel(35, 20), ListColour(LUnitEnemy, 100));
    EXPECT_EQ(unit.Pixel(5, 5), Colors::Gray);
}

TEST_F(PaintTest, IndexesOutsideAListDrawNothing) {
    // Nation 12 has no flag; nation 0 and badges past the list have none either.
    for (int index : {11, -1, 40}) {
        SCOPED_TRACE(index);
        // The list holds 11 flags, 0 to 10, so 11 is the first index past the end. The probe is
        // the middle of the 50 x 35 cell, which any drawn flag would colour.
        const Bitmap flag = DrawAlone(FlagImages, index);
        EXPECT_EQ(flag.Pixel(25, 17), Colors::Gray);
    }
    EXPECT_EQ(DrawAlone(SmallFlagImages, 12).Pixel(8, 6), Colors::Gray);
}

TEST_F(PaintTest, RebuiltBackgroundsCoverTheirCellCompletely) {
    // Set-up has built the list once already; a rebuild that appended would leave 32 pictures
    // instead of 16.
    RebuildBackgroundImages();  // a second battle start rebuilds the same list
    EXPECT_EQ(BackgroundImages.Count(), 16);
    EXPECT_FALSE(BackgroundImages.Masked());
    for (int i = 0; i < 16; ++i) {
        // Red occurs in neither the cell's colour nor its white corner, so a red pixel left over
        // marks a hole. The source list is masked and would leave the 3 x 3 corner open; the
        // rebuilt list must draw it as white.
        const Bitmap cell = DrawAlone(BackgroundImages, i, Colors::Red);
        EXPECT_EQ(cell.Pixel(1, 1), Colors::White) << i;  // white in the sheet, drawn
        EXPECT_EQ(cell.Pixel(20, 20), ListColour(LBackground, i)) << i;
        bool anyUnderneath = false;
        for (int y = 0; y < 42; ++y)
            for (int x = 0; x < 42; ++x) anyUnderneath |= cell.Pixel(x, y) == Colors::Red;
        EXPECT_FALSE(anyUnderneath) << i;
    }
}

TEST_F(PaintTest, TerrainTilesComeFromTheSetsSheetAndReplaceTheLastSet) {
    // 10 columns by 25 rows, from the set 1 that set-up loaded. The count must still be 250 after
    // each change of set, since tiles replace the old ones and are not added to them.
    ASSERT_EQ(TerrainImages.Count(), 250);
    EXPECT_EQ(DrawAlone(TerrainImages, 249).Pixel(5, 11), ListColour(LTerrain, 249));
    LoadTerrainTiles(12);
    ASSERT_EQ(TerrainImages.Count(), 250);
    EXPECT_TRUE(TerrainImages.Masked());
    EXPECT_EQ(DrawAlone(TerrainImages, 0).Pixel(5, 11), ListColour(LTerrain12, 0));
    // Tile 75 is row 7, column 5, and (41, 14) is the last pixel of its coloured band, so an error
    // in the cut shows here.
    EXPECT_EQ(DrawAlone(TerrainImages, 75).Pixel(41, 14), ListColour(LTerrain12, 75));
    LoadTerrainTiles(2);
    EXPECT_EQ(TerrainImages.Count(), 250);
    EXPECT_EQ(DrawAlone(TerrainImages, 12).Pixel(5, 11), ListColour(LTerrain2, 12));
}

TEST_F(PaintTest, AMissingOrDamagedPictureStopsTheLoadNamingTheFile) {
    for (const char* missing : {"ss0.BMP", "MR_SIM.BMP", "ssMR_OBJ3pc.BMP", "ssMR_TECH.BMP", "AntiStealth.BMP"}) {
        SCOPED_TRACE(missing);
        GamePath = CopyWithout(missing).string();
        try {
            LoadGraphics();
            ADD_FAILURE() << "loaded without " << missing;
        } catch (const PictureError& e) {
            EXPECT_NE(std::string(e.what()).find(missing), std::string::npos) << e.what();
        }
        EXPECT_EQ(GraphicsLoaded, 0);
    }
    // A file that is there but is no readable bitmap.
    GamePath = CopyWithout("MR_BUM.BMP").string();
    std::ofstream(fs::path(GamePath) / "BMP" / "MR_BUM.BMP", std::ios::binary) << "BM\x10\x00";
    EXPECT_THROW(LoadGraphics(), PictureError);
    EXPECT_EQ(GraphicsLoaded, 0);
    try {
        LoadTerrainTiles(9);
        ADD_FAILURE() << "no sheet 9 exists";
    } catch (const PictureError& e) {
        EXPECT_NE(std::string(e.what()).find("ssMR_ZEM9.BMP"), std::string::npos) << e.what();
    }
    // The terrain load reads the one-cell picture as well.
    GamePath = CopyWithout("ss0.BMP").string();
    try {
        LoadTerrainTiles(1);
        ADD_FAILURE() << "loaded terrain without ss0.BMP";
    } catch (const PictureError& e) {
        EXPECT_NE(std::string(e.what()).find("ss0.BMP"), std::string::npos) << e.what();
    }
}

// The data-set maker draws its sheets from the shared picture table; the
// loader must cut every sheet on the same grid.
TEST(PictureTable, AgreesWithTheCutOfEverySheetTheLoaderReads) {
    int count = 0;
    const SheetSpec* sheets = Sheets(count);
    for (int i = 0; i < count; ++i) {
        const SheetSpec& s = sheets[i];
        // Terrain sheets are skipped here, since their entries come from TerrainSheetFile, which
        // is checked after the loop.
        if (std::string(s.file).rfind("ssMR_ZEM", 0) == 0) continue;
        SCOPED_TRACE(s.file);
        const TPictureFile* entry = FindPictureFile(std::string("\\BMP\\") + s.file);
        // Fatal, because the entry is dereferenced right below.
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->CellWidth, s.cellW);
        EXPECT_EQ(entry->CellHeight, s.cellH);
        EXPECT_EQ(entry->Columns, s.columns);
        EXPECT_EQ(entry->Rows, s.rows);
        // Only the small-cell sheets are drawn opaque; the whole, row and unit-box bands all
        // belong to masked lists.
        const bool masked = s.band != Band::SmallCell;
        EXPECT_EQ(entry->Masked, masked);
    }
    const TPictureFile terrain = TerrainSheetFile(1);
    EXPECT_EQ(terrain.Columns, 10);
    EXPECT_EQ(terrain.Rows, 25);
    EXPECT_EQ(terrain.CellWidth, 42);
}
