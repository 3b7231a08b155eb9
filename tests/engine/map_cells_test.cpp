#include <gtest/gtest.h>

#include "engine/cell_access.h"
#include "engine/game_state.h"
#include "engine/map.h"
#include "engine/map_grid.h"

namespace {

// One cell code and the fields expected from it, in the order of the column heading in the table
// below.
struct CellCase {
    std::uint16_t code;
    int tile, sight, objectNo, ground, mark, station, reach, overhang, row, objectCell, dark, grey;
};

TEST(DecodeCellTest, TileRangesAndTheirBoundaries) {
    const CellCase cases[] = {
        // code  tile sight obj ground mark st reach ovh row cell dark grey
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {10, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {1530, 15, 3, 0, 15, 0, 0, 0, 0, 0, 0, 0, 0},
        {3699, 36, 4, 0, 36, 0, 0, 1, 9, 0, 0, 0, 0},
        {3762, 37, 1, 0, 0, 37, 1, 1, 2, 1, 0, 0, 0},
        {4000, 40, 0, 0, 0, 40, 4, 0, 0, 1, 0, 0, 0},
        {4100, 41, 0, 0, 0, 41, 0, 0, 0, 1, 0, 0, 0},
        {25500, 255, 0, 0, 0, 255, 0, 0, 0, 6, 0, 0, 0},
        {9300, 93, 0, 0, 0, 93, 0, 0, 0, 2, 0, 0, 0},
        {29600, 296, 0, 185, 0, 0, 0, 0, 0, 8, 1, 0, 0},
        {33800, 338, 0, 227, 0, 0, 0, 0, 0, 9, 1, 0, 0},
        {37000, 370, 0, 0, 0, 0, 0, 0, 0, 10, 1, 0, 1},
        {37400, 374, 0, 4, 0, 0, 0, 0, 0, 10, 1, 0, 1},
        {37500, 375, 0, 50, 0, 0, 0, 0, 0, 10, 1, 1, 0},
        {38000, 380, 0, 55, 0, 0, 0, 0, 0, 10, 1, 1, 0},
        {38100, 381, 0, 56, 0, 0, 0, 0, 0, 10, 1, 0, 1},
        {50900, 509, 0, 184, 0, 0, 0, 0, 0, 13, 1, 0, 0},
        {51000, 510, 0, 0, 0, 0, 0, 0, 0, 13, 0, 0, 0},
        {52000, 520, 0, 0, 0, 0, 0, 0, 0, 14, 0, 0, 0},
        {55400, 554, 0, 0, 0, 0, 0, 0, 0, 14, 0, 0, 0},
        {55500, 555, 0, 5, 0, 0, 0, 0, 0, 15, 1, 0, 1},
        {55900, 559, 0, 9, 0, 0, 0, 0, 0, 15, 1, 1, 0},
        {56000, 560, 0, 10, 0, 0, 0, 0, 0, 15, 1, 0, 1},
        {58000, 580, 0, 30, 0, 0, 0, 0, 0, 15, 1, 1, 0},
        {58500, 585, 0, 35, 0, 0, 0, 0, 0, 15, 1, 1, 0},
        {59900, 599, 0, 49, 0, 0, 0, 0, 0, 16, 1, 1, 0},
        {59999, 599, 4, 49, 0, 0, 0, 1, 9, 16, 1, 1, 0},
    };
    for (const auto& c : cases) {
        Map[7][8] = c.code;
        DecodeCell(7, 8);
        SCOPED_TRACE("code " + std::to_string(c.code));
        EXPECT_EQ(CellInfo.Tile, c.tile);
        EXPECT_EQ(CellInfo.Sight, c.sight);
        EXPECT_EQ(CellInfo.ObjectNo, c.objectNo);
        EXPECT_EQ(CellInfo.GroundTile, c.ground);
        EXPECT_EQ(CellInfo.MarkTile, c.mark);
        EXPECT_EQ(CellInfo.StationKind, c.station);
        EXPECT_EQ(CellInfo.ReachMark, c.reach);
        EXPECT_EQ(CellInfo.OverhangCount, c.overhang);
        EXPECT_EQ(CellInfo.SheetRow, c.row);
        EXPECT_EQ(CellInfo.ObjectCell, c.objectCell);
        EXPECT_EQ(CellInfo.DarkObject, c.dark);
        EXPECT_EQ(CellInfo.GreyObject, c.grey);
    }
    Map[7][8] = 0;
}

// The map holds the unit's id, and the terrain under it is in Background: 1530 must give tile 15
// and sight 3, as it does in a bare cell.
TEST(DecodeCellTest, AUnitCellDecodesItsBackgroundOneStep) {
    Units[60005] = TUnit{};
    Units[60005].Background = 1530;
    Map[1][100] = 60005;
    DecodeCell(1, 100);
    EXPECT_EQ(CellInfo.Tile, 15);
    EXPECT_EQ(CellInfo.GroundTile, 15);
    EXPECT_EQ(CellInfo.Sight, 3);
    Map[1][100] = 0;
}

TEST(DecodeCellTest, AUnitOnAUnitDecodesTheLowerIdAsACode) {
    // Only one step is taken: the lower unit's id reads as a tile of 600 or
    // more, a dark object cell.
    const struct {
        std::uint16_t below;
        int tile, objectNo, overhang;
    } cases[] = {{60002, 600, 50, 2}, {60201, 602, 52, 1}, {60400, 604, 54, 0}};
    for (const auto& c : cases) {
        Units[60005] = TUnit{};
        Units[60005].Background = c.below;
        Units[c.below] = TUnit{};
        // A decoy: a decoder that followed the chain one step further would report tile 15 from
        // here.
        Units[c.below].Background = 1530;
        Map[3][4] = 60005;
        DecodeCell(3, 4);
        SCOPED_TRACE("below " + std::to_string(c.below));
        // 60201 splits like any code: tile 602, object number 602 - 550 = 52, and overhang 1 from
        // its last digit.
        EXPECT_EQ(CellInfo.Tile, c.tile);
        EXPECT_EQ(CellInfo.SheetRow, 16);
        EXPECT_EQ(CellInfo.ObjectNo, c.objectNo);
        EXPECT_EQ(CellInfo.OverhangCount, c.overhang);
        EXPECT_EQ(CellInfo.Sight, 0);
        EXPECT_EQ(CellInfo.GroundTile, 0);
        EXPECT_EQ(CellInfo.ObjectCell, 1);
        EXPECT_EQ(CellInfo.DarkObject, 1);
        EXPECT_EQ(CellInfo.GreyObject, 0);
        Units[c.below] = TUnit{};
    }
    Units[60005] = TUnit{};
    Map[3][4] = 0;
}

// Columns and rows run from 1 to 100, so 0 and 101 are the first values outside.
TEST(DecodeCellTest, OutsideTheGridThrows) {
    EXPECT_THROW(DecodeCell(0, 5), RangeError);
    EXPECT_THROW(DecodeCell(5, 101), RangeError);
}

TEST(DecodeOverlayTest, Slots) {
    struct Slot {
        int value, set, corner, computer, hidden;
    };
    const struct {
        std::uint16_t word;
        Slot one, two;
    } cases[] = {
        {2877, {28, 2, 4, 0, 0}, {77, 2, 3, 1, 0}},
        {2872, {28, 2, 4, 0, 0}, {72, 2, 2, 1, 1}},
        {36, {0, 0, 0, 0, 1}, {36, 3, 2, 0, 0}},
        {5600, {56, 0, 2, 1, 0}, {0, 0, 0, 0, 1}},
        {0, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        OverlayMap[100][1] = c.word;
        DecodeOverlay(100, 1);
        const Slot want[2] = {c.one, c.two};
        for (int s = 1; s <= 2; ++s) {
            SCOPED_TRACE("word " + std::to_string(c.word) + " slot " + std::to_string(s));
            EXPECT_EQ(OverlayInfo[s].Value, want[s - 1].value);
            EXPECT_EQ(OverlayInfo[s].PictureSet, want[s - 1].set);
            EXPECT_EQ(OverlayInfo[s].Corner, want[s - 1].corner);
            EXPECT_EQ(OverlayInfo[s].Computer, want[s - 1].computer);
            EXPECT_EQ(OverlayInfo[s].Hidden, want[s - 1].hidden);
        }
    }
    OverlayMap[100][1] = 0;
}

// The code of a cell under three stacked units lives in the lowest one's
// Background; reading it leaves the top unit's id in the Map word.
TEST(CellCodeTest, ThreeUnitsOnOneCell) {
    const std::uint16_t top = 60011, middle = 60012, bottom = 60013;
    Units[top] = TUnit{};
    Units[middle] = TUnit{};
    Units[bottom] = TUnit{};
    Units[top].Background = middle;
    Units[middle].Background = bottom;
    Units[bottom].Background = 1530;
    Map[9][9] = top;
    EXPECT_EQ(CodeHolderUnit(9, 9), bottom);
    EXPECT_EQ(&CellCodeWord(9, 9), &Units[bottom].Background);
    DecodeCellCode(9, 9);
    EXPECT_EQ(CellInfo.Tile, 15);
    EXPECT_EQ(CellInfo.Sight, 3);
    EXPECT_EQ(Map[9][9], top);
    Map[9][9] = 0;
    Units[top] = TUnit{};
    Units[middle] = TUnit{};
    Units[bottom] = TUnit{};
}

// A unit recorded as standing on itself (a damaged saved game) must not
// hang the reader.
TEST(CellCodeTest, ALoopedStackEnds) {
    Units[60014] = TUnit{};
    Units[60014].Background = 60014;
    Map[9][10] = 60014;
    EXPECT_EQ(CodeHolderUnit(9, 10), 60014);
    Map[9][10] = 0;
    Units[60014] = TUnit{};
}

// Clearing for a new map touches exactly the current map's cells, up to the
// 100th column and row, and takes the height from MapHeight.
TEST(ResetMapGridTest, ClearsAndGridsTheWholeCurrentMap) {
    MapWidth = 100;
    MapHeight = 100;
    Map[100][3] = 1234;
    Map[3][100] = 1234;
    Map[100][100] = 1234;
    OverlayMap[100][100] = 2877;
    ViewX = 4;
    ViewY = 7;
    ResetMapGrid();
    EXPECT_EQ(ViewX, 0);
    EXPECT_EQ(ViewY, 0);
    EXPECT_EQ(Map[100][3], 0);
    EXPECT_EQ(Map[3][100], 0);
    EXPECT_EQ(Map[100][100], 0);
    EXPECT_EQ(OverlayMap[100][100], 0);
    EXPECT_EQ(Map[96][100], 4100);
    EXPECT_EQ(Map[100][96], 4200);

    MapWidth = 48;
    MapHeight = 36;
    Map[3][40] = 77;
    Map[40][48] = 77;
    ResetMapGrid();
    EXPECT_EQ(Map[3][40], 77);
    EXPECT_EQ(Map[40][48], 77);
    EXPECT_EQ(Map[40][32], 4300);
    ResetGameState();
}

}  // namespace
