#include <gtest/gtest.h>

#include "paint_fixture.h"

using namespace paint_test;

namespace {

// Reads whatever the last painter left in the shared bitmap, so call it after the draw it is meant
// to check and before another one.
Color At(int x, int y) { return CellBitmap.Pixel(x, y); }

// Selects the strategic or the tactical view for the draws that follow. The flag is captured by
// value because the source is consulted later, when this function's parameter no longer exists.
void UseStrategicView(bool strategic) {
    SetStrategicViewSource([strategic] { return strategic; });
}

}  // namespace

TEST_F(PaintTest, EmptySpaceRepeatsNineBackgroundsEveryThreeCells) {
    struct Case {
        int x, y, picture;
    };
    // In the tactical view the picture is 7 + (x - 1) % 3 + 3 * ((y - 1) % 3). Cell (3, 3) gives 7
    // + 2 + 6 = 15, while (4, 4) and (100, 100) start a new period and give 7 again.
    const Case cases[] = {{1, 1, 7}, {2, 1, 8}, {3, 1, 9}, {1, 2, 10}, {4, 4, 7}, {3, 3, 15}, {100, 100, 7}};
    for (const Case& c : cases) {
        EXPECT_EQ(BackgroundVariant(c.x, c.y), c.picture) << c.x << "," << c.y;
        DrawCell(0, c.x, c.y);
        EXPECT_EQ(At(5, 40), ListColour(LBackground, c.picture)) << c.x << "," << c.y;
    }
    // The strategic view ignores the position for empty space: cell (2, 1) had picture 8 above and
    // now gets picture 5.
    UseStrategicView(true);
    DrawCell(0, 2, 1);
    EXPECT_EQ(At(5, 40), ListColour(LBackground, 5));
}

// Each row: a cell code and the picture each layer shows (-1: that layer
// shows the background beneath).
TEST_F(PaintTest, CellCodesDrawTheirLayersInOrder) {
    struct Case {
        const char* what;
        // The decimal digits carry the content: code / 100 is the tile, the tens digit the sight
        // and the ones digit the overhang. So 40030 is tile 400 with sight 3 and no overhang, and
        // in 3850 and 56050 the tens digit 5 goes with the reach mark.
        std::uint16_t code;
        // In the strategic rows sight is shown by the background instead of a symbol: digits 1 and
        // 3 expect picture 4, digits 2 and 4 picture 3. Tile 400 takes its pattern from sight 3 or
        // 4, and there the map width matters too: width 24 expects pattern 1, width 96 pattern 2.
        bool strategic;
        int mapWidth;
        std::uint16_t overlay;
        int background, sightSymbol, symbol, terrain, pattern, corner;
        int badge;       // small flag at (13, 29)
        int markerIcon;  // enemy class icon at (15, 32)
        bool reach;
    };
    // Flag pictures count from zero and nations from one, so nation 3 has flag 2 and nation 5 flag
    // 4.
    const int own = 3 - 1, enemy = 5 - 1;
    // Terrain pictures come from several tile ranges, each with its own offset: 296 and 300
    // subtract 111 (185, 189), 370 to 374 subtract 370, 375 to 509 subtract 325 (400 gives 75),
    // and 555 to 628 subtract 550 (560 gives 10). The rows just outside, such as 520, 554 and 629,
    // must show plain background.
    const Case cases[] = {
        {"player's major station", 3700, false, 96, 0, 7, -1, 0, -1, -1, -1, own, -1, false},
        {"computer's major station, reach mark", 3850, false, 96, 0, 7, -1, 1, -1, -1, -1, enemy, -1, true},
        {"player's station seen", 3910, false, 96, 0, 7, 19, 2, -1, -1, -1, own, -1, false},
        {"computer's station", 4000, false, 96, 0, 7, -1, 3, -1, -1, -1, enemy, -1, false},
        {"grid column", 4100, false, 96, 0, 7, -1, 4, -1, -1, -1, -1, -1, false},
        {"grid row", 4200, false, 96, 0, 7, -1, 5, -1, -1, -1, -1, -1, false},
        {"grid cross", 4300, false, 96, 0, 7, -1, 6, -1, -1, -1, -1, -1, false},
        {"marker of a light transporter", 4400, false, 96, 0, 7, -1, 7, -1, -1, -1, -1, 0, false},
        {"marker of a light stealth", 4800, false, 96, 0, 7, -1, 8, -1, -1, -1, -1, 5, false},
        {"an aircraft's marker names no ship type", 8600, false, 96, 0, 7, -1, -1, -1, -1, -1, -1, -1, false},
        {"marker tile no type leaves", 9400, false, 96, 0, 7, -1, -1, -1, -1, -1, -1, -1, false},
        {"object of rows 8, 9", 30000, false, 96, 0, 7, -1, -1, 189, -1, -1, -1, -1, false},
        {"object cell 372, sight 2", 37220, false, 96, 0, 7, 20, -1, 2, -1, -1, -1, -1, false},
        {"object 400, sight 3, tactical", 40030, false, 96, 0, 7, 19, -1, 75, 0, -1, -1, -1, false},
        {"object 400, sight 4, strategic 24", 40040, true, 24, 0, 3, -1, -1, 75, 1, -1, -1, -1, false},
        {"object 400, sight 4, strategic 96", 40040, true, 96, 0, 3, -1, -1, 75, 2, -1, -1, -1, false},
        {"object 400, sight 1, strategic", 40010, true, 96, 0, 4, -1, -1, 75, -1, -1, -1, -1, false},
        {"object cell 560 with reach mark", 56050, false, 96, 0, 7, -1, -1, 10, -1, -1, -1, -1, true},
        {"tile 520 has no picture", 52000, false, 96, 0, 7, -1, -1, -1, -1, -1, -1, -1, false},
        // The ends of each terrain range.
        {"tile 296", 29600, false, 96, 0, 7, -1, -1, 185, -1, -1, -1, -1, false},
        {"tile 370", 37000, false, 96, 0, 7, -1, -1, 0, -1, -1, -1, -1, false},
        {"tile 374", 37400, false, 96, 0, 7, -1, -1, 4, -1, -1, -1, -1, false},
        {"tile 375", 37500, false, 96, 0, 7, -1, -1, 50, -1, -1, -1, -1, false},
        {"tile 509", 50900, false, 96, 0, 7, -1, -1, 184, -1, -1, -1, -1, false},
        {"tile 554 has no picture", 55400, false, 96, 0, 7, -1, -1, -1, -1, -1, -1, -1, false},
        {"tile 555", 55500, false, 96, 0, 7, -1, -1, 5, -1, -1, -1, -1, false},
        {"tile 628", 62800, false, 96, 0, 7, -1, -1, 78, -1, -1, -1, -1, false},
        {"tile 629 has no picture", 62900, false, 96, 0, 7, -1, -1, -1, -1, -1, -1, -1, false},
        {"object 400, sight 3, strategic", 40030, true, 96, 0, 4, -1, -1, 75, 2, -1, -1, -1, false},
        {"object cell 372, sight 2, strategic", 37220, true, 96, 0, 3, -1, -1, 2, -1, -1, -1, -1, false},
        {"a station seen by an air detector gets no pattern", 3730, false, 96, 0, 7, 19, 0, -1, -1, -1, own, -1,
         false},
        {"tile 365 lies past the terrain list", 36500, false, 96, 0, 7, -1, -1, -1, -1, -1, -1, -1, false},
        {"two visible corners", 1, false, 96, 2877, 7, -1, -1, -1, -1, 10, -1, -1, false},
        {"a hidden corner is left out", 2, false, 96, 2872, 7, -1, -1, -1, -1, 11, -1, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MapWidth = c.mapWidth;
        UseStrategicView(c.strategic);
        OverlayMap[1][1] = c.overlay;
        // Wipes the previous row's picture, so a layer that fails to draw cannot pass on leftover
        // pixels.
        CellBitmap.Fill(Colors::Black);
        DrawCell(c.code, 1, 1);
        const Color bg = ListColour(LBackground, c.background);
        auto expect = [&](int x, int y, int list, int index) {
            EXPECT_EQ(At(x, y), index < 0 ? bg : ListColour(list, index)) << "at " << x << "," << y;
        };
        expect(5, 40, LBackground, c.background);
        expect(5, 26, LSymbol, c.sightSymbol);
        expect(5, 5, LSymbol, c.symbol);
        expect(5, 11, LTerrain, c.terrain);
        expect(5, 16, LPattern, c.pattern);
        expect(5, 21, LCorner, c.corner);
        // Pixel (20, 35) lies in both the flag at (13, 29) and the icon at (15, 32), so one sample
        // serves both and a row can name only one of them.
        if (c.markerIcon >= 0)
            expect(20, 35, LIconEnemy, c.markerIcon);
        else
            expect(20, 35, LSmallFlag, c.badge);
        if (c.reach)
            EXPECT_EQ(At(20, 20), Colors::Aqua);
        else
            EXPECT_NE(At(20, 20), Colors::Aqua);
        // Checked with and without the mark: it covers (20, 20) but must not reach (22, 22).
        EXPECT_NE(At(22, 22), Colors::Aqua);
    }
    // The last two rows leave a corner overlay at (1, 1); zero is the value all the other rows
    // use.
    OverlayMap[1][1] = 0;
}

TEST_F(PaintTest, ACodeWithAnOverhangDigitOfFiveOrMoreDrawsNothing) {
    // The ones digits are 5, 9 and 7. The whole cell is refused, not just the overhang: the olive
    // fill has to survive at each sampled point, although tiles 37 and 400 would otherwise draw.
    for (std::uint16_t code : {3705, 9, 40047}) {
        CellBitmap.Fill(Colors::Olive);
        DrawCell(code, 3, 3);
        for (int y = 0; y < 42; y += 7)
            for (int x = 0; x < 42; x += 7) EXPECT_EQ(At(x, y), Colors::Olive) << code;
    }
}

TEST_F(PaintTest, PlanetCellsShowThePlaceNameAndKindInYellow) {
    MissionRecord.NameSet = 1;  // "Alpha" .. "King", kind "Station"
    DrawCell(300, 1, 1);        // tile 3, "Charlie"
    // Both count yellow pixels, split at row 12: the name is expected above it and the kind below.
    int nameRows = 0, kindRows = 0;
    for (int y = 0; y < 42; ++y)
        for (int x = 0; x < 42; ++x)
            if (At(x, y) == Colors::Yellow) (y < 12 ? nameRows : kindRows)++;
    EXPECT_GT(nameRows, 0);
    EXPECT_GT(kindRows, 0);
    // Set 5 has no kind texts: only the name is written.
    MissionRecord.NameSet = 5;
    // This draw also has to paint over the yellow kind text left by the previous one, since the
    // bitmap is not cleared in between. Counting starts at row 14, which leaves two rows of margin
    // below the name area.
    DrawCell(200, 1, 1);
    kindRows = 0;
    for (int y = 14; y < 42; ++y)
        for (int x = 0; x < 42; ++x) kindRows += At(x, y) == Colors::Yellow;
    EXPECT_EQ(kindRows, 0);
}

TEST_F(PaintTest, MarkerTilesNameTheFirstTypeThatLeavesThem) {
    // Type 0 with picture 0 is the answer for "no type", so callers can test Type before using the
    // result.
    EXPECT_EQ(TypeOfMarkerTile(44).Type, 2);
    EXPECT_EQ(TypeOfMarkerTile(44).Picture, 8);
    EXPECT_EQ(TypeOfMarkerTile(72).Type, 35);
    EXPECT_EQ(TypeOfMarkerTile(85).Type, 78);
    // Only ship types are searched: an aircraft's marker and tiles past the
    // last marker name no type.
    EXPECT_EQ(TypeOfMarkerTile(93).Type, 0);
    EXPECT_EQ(TypeOfMarkerTile(94).Type, 0);
    EXPECT_EQ(TypeOfMarkerTile(94).Picture, 0);
}

// Type and facing decide the sprite and where the icon and the shield
// strip go; the id decides the lists.
TEST_F(PaintTest, UnitsDrawTheirSpriteIconAndShieldStripByTypeAndFacing) {
    struct Place {
        int x, y;
    };
    struct Case {
        const char* what;
        std::uint16_t id;
        int type, facing;
        std::uint8_t acted;
        int spriteList, column, iconList;  // iconList -1: no class icon
        Place icon, bars;
        Color point;
    };
    const Case cases[] = {
        {"frigate +x", Side1Base + 1, 32, 0, 0, LUnitOwn, 0, LIconOwn, {0, 0}, {16, 0}, Colors::Silver},
        {"frigate +x+y", Side1Base + 1, 32, 1, 0, LUnitOwn, 1, LIconOwn, {0, 34}, {16, 39}, Colors::Silver},
        {"frigate -x-y, acted", Side1Base + 1, 32, 5, 1, LUnitOwn, 5, LIconActed, {28, 0}, {0, 0}, Colors::Silver},
        {"stealth +x", Side1Base + 2, 13, 0, 0, LUnitOwn, 0, LIconOwn, {28, 0}, {16, 0}, Colors::Silver},
        {"star stealth +x", Side1Base + 2, 16, 0, 0, LUnitOwn, 0, LIconOwn, {28, 0}, {0, 0}, Colors::Silver},
        {"computer cruiser +x-y", Side2Base + 3, 52, 7, 0, LUnitEnemy, 7, LIconEnemy, {26, 18}, {0, 14},
         Colors::Red},
        {"cruiser +y", Side1Base + 3, 53, 2, 0, LUnitOwn, 2, LIconOwn, {0, 29}, {0, 39}, Colors::Silver},
        {"mothership -x+y", Side1Base + 4, 73, 3, 0, LUnitOwn, 3, LIconOwn, {0, 31}, {0, 41}, Colors::Silver},
        {"mothership -x-y", Side1Base + 4, 73, 5, 0, LUnitOwn, 5, LIconOwn, {1, 8}, {0, 4}, Colors::Silver},
        {"computer war star -y", Side2Base + 5, 36, 6, 0, LUnitEnemy, 1, LIconEnemy, {30, 1}, {0, 0}, Colors::Red},
        {"radar +y", Side1Base + 6, 108, 2, 0, LUnitOwn, 6, LIconOwn, {0, 0}, {16, 0}, Colors::Silver},
        {"artillery turns with its facing", Side1Base + 6, 105, 4, 0, LUnitOwn, 4, LIconOwn, {0, 0}, {16, 0}, Colors::Silver},
        {"record 95 counts as the computer's", Side1Base + 95, 32, 0, 0, LUnitOwn, 0, LIconEnemy, {0, 0},
         {16, 0}, Colors::Red},
        {"record 99 takes the own icons", Side1Base + 99, 32, 0, 0, LUnitOwn, 0, LIconOwn, {0, 0}, {16, 0},
         Colors::Red},
        {"record 100 lies past the main records and has no icon", Side1Base + 100, 32, 0, 0, LUnitOwn, 0, -1,
         {0, 0}, {16, 0}, Colors::Red},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetGameState();
        PlayerNation = 3;
        EnemyNation = 5;
        TUnit& u = PlaceUnit(c.id, c.type, 5, 5, c.facing);
        u.Acted = c.acted;
        u.Shield = 2;
        DrawUnit(c.id);
        const int picture = UnitTypes[c.type].Picture;
        EXPECT_EQ(At(35, 20), ListColour(c.spriteList, picture * 8 + c.column));
        if (c.iconList >= 0)
            EXPECT_EQ(At(c.icon.x + 1, c.icon.y + 5), ListColour(c.iconList, UnitTypes[c.type].Icon));
        else
            EXPECT_NE(At(c.icon.x + 1, c.icon.y + 5), ListColour(LIconOwn, UnitTypes[c.type].Icon));
        EXPECT_EQ(At(c.bars.x, c.bars.y), c.point) << "first shield point";
        if (c.bars.y + 2 < 42) {
            EXPECT_EQ(At(c.bars.x + 2, c.bars.y + 2), Colors::Black) << "strip";
        }
        EXPECT_EQ(At(c.bars.x + 3, c.bars.y), c.point) << "second shield point";
    }
}

TEST_F(PaintTest, AWarStarCarriesItsNationBadgeInAYellowFrame) {
    PlaceUnit(Side2Base + 1, 38, 5, 5, 3);
    DrawUnit(Side2Base + 1);
    // Type 38 has picture 13, so facing 3 selects sprite 13 * 8 + 3 = 107.
    EXPECT_EQ(At(35, 20), ListColour(LUnitEnemy, 13 * 8 + 3));
    EXPECT_EQ(At(14, 18), ListColour(LSmallFlag, 5 - 1));
    EXPECT_EQ(At(11, 20), Colors::Yellow);
    EXPECT_EQ(At(28, 28), Colors::Yellow);
    PlaceUnit(Side1Base + 1, 35, 6, 6, 0);
    DrawUnit(Side1Base + 1);
    EXPECT_EQ(At(14, 18), ListColour(LSmallFlag, 3 - 1));
}

TEST_F(PaintTest, AHiddenUnitShowsOnlyItsGround) {
    // Set before PlaceUnit, so that the unit is put down on this ground.
    Map[5][5] = 4100;
    TUnit& u = PlaceUnit(Side2Base + 1, 32, 5, 5, 1);
    u.Visible = 0;
    // Shield and selection are switched on so that a strip or mark drawn for a hidden unit would
    // show up in the comparison.
    u.Shield = 4;
    u.Selected = 1;
    CellBitmap.Fill(Colors::Olive);
    DrawUnit(Side2Base + 1);
    // Kept before DrawCell repaints the same bitmap with the bare ground to compare against.
    Bitmap ground = CellBitmap;
    DrawCell(4100, 5, 5);
    EXPECT_TRUE(SameBlock(ground, 0, 0, CellBitmap, 42, 42));
}

TEST_F(PaintTest, ShieldPointsStandThreePixelsApartAndTheSelectionMarkComesLast) {
    TUnit& u = PlaceUnit(Side1Base + 1, 32, 5, 5, 0);  // strip at (16, 0)
    u.Shield = 0;
    DrawUnit(Side1Base + 1);
    EXPECT_NE(At(16, 0), Colors::Silver);
    EXPECT_NE(At(17, 1), Colors::Black);
    u.Shield = 5;
    DrawUnit(Side1Base + 1);
    for (int b = 0; b < 5; ++b) EXPECT_EQ(At(16 + 3 * b, 0), Colors::Silver) << b;
    EXPECT_EQ(At(30, 0), Colors::Black);  // the strip's last pixel
    EXPECT_NE(At(31, 0), Colors::Black);
    for (const std::uint8_t selected : {1, 2}) {
        SCOPED_TRACE(int(selected));
        u.Selected = selected;
        DrawUnit(Side1Base + 1);
        EXPECT_EQ(At(0, 0), Colors::Yellow);
        EXPECT_EQ(At(3, 3), Colors::Navy);
        EXPECT_NE(At(6, 6), Colors::Navy);
    }
    // A second-cell record carries no bars of its own, on either side.
    for (const std::uint16_t rear : {Side1Base + 101, Side2Base + 101}) {
        SCOPED_TRACE(rear);
        TUnit& r = PlaceUnit(rear, 32, 7, 7, 0);
        r.Shield = 0;
        DrawUnit(rear);
        const Bitmap bare = CellBitmap;
        r.Shield = 5;
        DrawUnit(rear);
        EXPECT_TRUE(SameBlock(bare, 0, 0, CellBitmap, 42, 42));
    }
}

TEST_F(PaintTest, PaintersLeaveThePenAsTheyFoundIt) {
    Canvas& cell = *CellBitmap.Canvas();
    cell.Pen.Color = Colors::Purple;
    cell.Brush.Color = Colors::Teal;
    TUnit& u = PlaceUnit(Side1Base + 1, 32, 5, 5, 0);
    u.Shield = 3;
    // A code with a symbol, a flag and the reach mark, so that the painters have more than plain
    // background to draw.
    Units[Side1Base + 1].Background = 3850;
    DrawCell(3850, 5, 5);
    EXPECT_EQ(cell.Pen.Color, Colors::Purple);
    // Set again because only the pen is checked after DrawCell; DrawShieldBars must restore both
    // pen and brush.
    cell.Brush.Color = Colors::Teal;
    DrawShieldBars(Side1Base + 1);
    EXPECT_EQ(cell.Pen.Color, Colors::Purple);
    EXPECT_EQ(cell.Brush.Color, Colors::Teal);
}

// Units may stand on units; the ground of the upper one is the cell code
// at the bottom of the stack.
TEST_F(PaintTest, AUnitStandingOnAUnitShowsTheGroundBeneathTheStack) {
    Map[7][7] = 4200;
    PlaceUnit(Side1Base + 1, 32, 7, 7, 0);
    TUnit& upper = PlaceUnit(Side1Base + 2, 80, 7, 7, 0);
    // Hiding the upper unit leaves only its ground visible. Its Background holds the lower unit's
    // id, not a cell code, so the painter must follow the chain down to 4200, whose tile 42 shows
    // symbol 5.
    upper.Visible = 0;
    DrawUnit(Side1Base + 2);
    EXPECT_EQ(At(5, 5), ListColour(LSymbol, 5));
    // A broken chain that loops ends on empty space.
    Units[Side1Base + 1].Background = Side1Base + 2;
    // The two units now name each other as background, so the search has to stop by itself instead
    // of waiting for a cell code.
    DrawUnit(Side1Base + 2);
    EXPECT_EQ(At(5, 40), ListColour(LBackground, BackgroundVariant(7, 7)));
}

TEST_F(PaintTest, IsCellInViewCountsTheColumnAndRowBeforeTheWindow) {
    ViewX = 10;
    ViewY = 20;
    struct Case {
        int x, y;
        bool in;
    };
    // The accepted range is ViewX to ViewX + 14 and ViewY to ViewY + 14, both ends included:
    // columns 10 to 24 and rows 20 to 34 here. The false rows each step just one cell past one
    // edge.
    const Case cases[] = {{10, 21, true}, {11, 21, true},  {24, 34, true},  {25, 21, false},
                          {9, 21, false}, {11, 19, false}, {11, 35, false}, {10, 20, true}};
    for (const Case& c : cases) EXPECT_EQ(IsCellInView(c.x, c.y), c.in) << c.x << "," << c.y;
}
