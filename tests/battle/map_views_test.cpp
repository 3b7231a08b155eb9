#include <gtest/gtest.h>

#include <vector>

#include "paint_fixture.h"

using namespace paint_test;

namespace {

constexpr Color FrameArea = RGB(52, 55, 80);
constexpr Color DarkGrey = RGB(72, 72, 72);

// A mix of everything a view meets: plain codes, stations, terrain with
// sight, reach marks and corners, units seen and hidden, and a word that is
// neither code nor unit.
void FillViewFixture(int left, int top, int cols, int rows) {
    // Eleven words are dealt down each column in turn. Neither 14 nor 20 rows is a multiple of 11,
    // so neighbouring columns start at different words and the mix spreads over the view.
    const std::uint16_t codes[] = {0, 3700, 3850, 4100, 40030, 30000, 1, 56050, 59950, 10, 4420};
    int n = 0;
    for (int x = left; x < left + cols; ++x)
        for (int y = top; y < top + rows; ++y) Map[x][y] = codes[n++ % std::size(codes)];
    // The first column deals index 6 at top + 6, so this overlay belongs to the cell holding word
    // 1.
    OverlayMap[left][top + 6] = 2877;
    std::uint16_t id = Side1Base + 1;
    for (int k = 0; k < 12; ++k) {
        const int x = left + 1 + k, y = top + (k * 5) % rows;
        // Keeps the words that are not terrain, so the unpainted case survives. With 14 rows, k =
        // 2 falls on word 3 * 14 + 10 = 52, and 52 % 11 = 8 picks 59950.
        if (Map[x][y] >= 59901) continue;
        const bool computer = k % 3 == 2;
        // Player ids advance only when a unit is placed, so they have no gaps and Side1Base + 1 is
        // the first one. Computer ids follow k and may skip numbers.
        const std::uint16_t unit = computer ? static_cast<std::uint16_t>(Side2Base + 1 + k) : id++;
        TUnit& u = PlaceUnit(unit, k % 2 ? 32 : 73, x, y, k % 8);
        u.Shield = static_cast<std::uint8_t>(k % 6);
        // k = 5 is a computer unit (5 % 3 == 2), which gives the views a hidden unit whose
        // background must show instead.
        u.Visible = k == 5 ? 0 : 1;
    }
}

// CellBitmap as the views paint map cell (x, y) alone.
bool PaintAlone(int x, int y) {
    // Returns false when nothing was painted. CellBitmap then still holds the previous cell, so
    // callers must compare with the view's own blank colour.
    const std::uint16_t w = Map[x][y];
    if (w < 59901) {
        DrawCell(w, x, y);
        return true;
    }
    if (w > Side1Base) {
        if (Units[w].Visible == 1)
            DrawUnit(w);
        else
            DrawCell(Units[w].Background, x, y);
        return true;
    }
    return false;
}

// Scales by the same StretchDraw call to 21 by 21, half the tactical cell size, to give the
// expected strategic cell.
Bitmap Shrunk(const Bitmap& cell) {
    Bitmap small(21, 21);
    small.Canvas()->StretchDraw({0, 0, 21, 21}, cell);
    return small;
}

}  // namespace

TEST_F(PaintTest, TheTacticalViewIsTheSingleCellPaintsTiled) {
    // The first cell shown is (6, 8), which is where the fixture starts, and 14 by 14 cells fill
    // the view.
    ViewX = 5;
    ViewY = 7;
    FillViewFixture(6, 8, 14, 14);
    EKRBitmap.Fill(Colors::Olive);
    std::vector<std::uint16_t> circles;
    // Records ids instead of drawing, so no circle disturbs the cell comparison. The lambda refers
    // to a local vector, so the painter has to be cleared before the test returns.
    SetRadarCirclePainter([&](std::uint16_t id) { circles.push_back(id); });
    SelectedUnit = Side1Base + 1;
    RadarShown = 1;
    DrawMapView();
    SetRadarCirclePainter(nullptr);
    EXPECT_EQ(circles, std::vector<std::uint16_t>{Side1Base + 1});

    const Bitmap view = EKRBitmap;
    Bitmap olive(42, 42);
    // The view leaves a cell it cannot paint as it was, so the olive fill from before the draw is
    // expected there.
    olive.Fill(Colors::Olive);
    for (int i = 1; i <= 14; ++i)
        for (int j = 1; j <= 14; ++j) {
            const int x = ViewX + i, y = ViewY + j;
            const bool painted = PaintAlone(x, y);
            EXPECT_TRUE(SameBlock(view, (i - 1) * 42, (j - 1) * 42, painted ? CellBitmap : olive, 42, 42))
                << "cell " << x << "," << y;
        }
}

TEST_F(PaintTest, ViewsPastTheMapsEdgeReadNoCellOutsideIt) {
    MapWidth = 100;
    MapHeight = 100;
    ViewX = 90;  // columns 101..104 lie past the map
    ViewY = 90;
    EKRBitmap.Fill(Colors::Olive);
    EXPECT_NO_THROW(DrawMapView());
    // Pixel 425 lies in the eleventh column, map column 101, and keeps the fill; the tenth, column
    // 100, is the last one painted.
    EXPECT_EQ(EKRBitmap.Pixel(10 * 42 + 5, 5), Colors::Olive);
    EXPECT_NE(EKRBitmap.Pixel(9 * 42 + 5, 5), Colors::Olive);
    ViewX = 80;
    EXPECT_NO_THROW(DrawStrategicMap());
    // Here 425 is in the 21st column of 21 pixels, again map column 101. Unlike the tactical view,
    // the strategic one blackens what it does not paint.
    EXPECT_EQ(EKRBitmap.Pixel(20 * 21 + 5, 5), Colors::Black);
}

TEST_F(PaintTest, TheStrategicViewShrinksEachCellAndCentresASideOf24) {
    SetStrategicViewSource([] { return true; });
    struct Case {
        int width, height, viewX, viewY;
    };
    for (const Case c : {Case{24, 24, 0, 0}, Case{96, 24, 10, 0}, Case{96, 96, 3, 50}}) {
        SCOPED_TRACE(c.width * 1000 + c.height);
        ResetGameState();
        PlayerNation = 3;
        EnemyNation = 5;
        MapWidth = c.width;
        MapHeight = c.height;
        ViewX = c.viewX;
        ViewY = c.viewY;
        FillViewFixture(c.viewX + 1, c.viewY + 1, 20, 20);
        EKRBitmap.Fill(Colors::Olive);
        DrawStrategicMap();
        const Bitmap view = EKRBitmap;
        // A 24-cell side takes 24 * 21 = 504 pixels. After a margin of 42 it ends at pixel 545, so
        // 41 and 546 are the margin pixels next to the map.
        const int ox = c.width == 24 ? 42 : 0, oy = c.height == 24 ? 42 : 0;
        // The margins stay black; the map starts at the margin.
        if (ox) {
            EXPECT_EQ(view.Pixel(41, 300), Colors::Black);
            EXPECT_EQ(view.Pixel(546, 300), Colors::Black);
        }
        if (oy) {
            EXPECT_EQ(view.Pixel(300, 41), Colors::Black);
            EXPECT_EQ(view.Pixel(300, 546), Colors::Black);
        }
        for (int i = 1; i <= 20; i += 3)
            for (int j = 1; j <= 20; j += 4) {
                const int x = ViewX + i, y = ViewY + j;
                const int left = (i - 1) * 21 + ox, top = (j - 1) * 21 + oy;
                if (PaintAlone(x, y)) {
                    EXPECT_TRUE(SameBlock(view, left, top, Shrunk(CellBitmap), 21, 21)) << x << "," << y;
                } else {
                    EXPECT_EQ(view.Pixel(left + 10, top + 10), Colors::Black) << x << "," << y;
                }
            }
    }
}

TEST_F(PaintTest, MiniMapLayoutFollowsTheLongerSide) {
    struct Case {
        int width, height, cell, offsetX, offsetY;
    };
    // The cell is 200 divided by the longer side, rounded down and at most 4; each offset is half
    // of what is left of 200. For 48 by 36: 200 / 48 gives 4, then (200 - 192) / 2 = 4 and (200 -
    // 144) / 2 = 28. For 51, 200 - 153 = 47 halves to 23.
    const Case cases[] = {
        {96, 96, 2, 4, 4},  {48, 36, 4, 4, 28},  {60, 60, 3, 10, 10}, {24, 24, 4, 52, 52}, {41, 41, 4, 18, 18},
        {50, 50, 4, 0, 0},  {51, 51, 3, 23, 23}, {67, 67, 2, 33, 33}, {100, 100, 2, 0, 0}, {30, 80, 2, 70, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width * 1000 + c.height);
        MapWidth = c.width;
        MapHeight = c.height;
        BattleWindowBitmap.Fill(Colors::Gray);
        LayoutMiniMap();
        EXPECT_EQ(MiniMapCell, c.cell);
        EXPECT_EQ(MiniMapOffsetX, c.offsetX);
        EXPECT_EQ(MiniMapOffsetY, c.offsetY);
        EXPECT_EQ(SMPBoxBounds, RectOf(594 + c.offsetX, 3 + c.offsetY, c.cell * c.width, c.cell * c.height));
        EXPECT_EQ(SMPBoxBitmap.Width(), c.cell * c.width);
        EXPECT_EQ(SMPBoxBitmap.Height(), c.cell * c.height);
        // The 200-pixel square spans x 594 to 793, and the frame colour reaches three pixels
        // further on both sides, to 591 and 796.
        EXPECT_EQ(BattleWindowBitmap.Pixel(591, 3), FrameArea);
        EXPECT_EQ(BattleWindowBitmap.Pixel(796, 202), FrameArea);
        EXPECT_EQ(BattleWindowBitmap.Pixel(797, 203), Colors::Gray);
    }
}

// The same stations, objects and units at each scale.
TEST_F(PaintTest, MiniMapColoursAtEachScale) {
    for (int side : {40, 60, 96}) {
        SCOPED_TRACE(side);
        ResetGameState();
        MapWidth = MapHeight = side;
        LayoutMiniMap();
        const int s = MiniMapCell;
        Map[10][10] = 3700;  // the player's major station
        Map[20][10] = 4000;  // a computer's station
        Map[30][10] = 3800;  // the computer's major station
        Map[40][20] = 3700;  // a major station and a station two cells apart
        Map[42][20] = 3900;
        Objects.Count = 5;
        Objects[1] = TMapObject{10, 10, 1, 1, 0, 1, 1};
        Objects[2] = TMapObject{20, 10, 2, 2, 0, 2, 0};
        Objects[3] = TMapObject{30, 10, 2, 2, 0, 2, 1};
        Objects[4] = TMapObject{40, 20, 1, 1, 0, 1, 1};
        Objects[5] = TMapObject{42, 20, 1, 1, 0, 1, 0};
        Map[5][20] = 38500;  // object 60: an object cell
        Map[6][20] = 55900;  // object 9: dark
        Map[7][20] = 37000;  // object cell 0: grey
        Map[8][20] = 4100;   // a grid mark: black
        PlaceUnit(Side1Base + 1, 32, 12, 30);
        PlaceUnit(Side1Base + 95, 32, 13, 30);
        PlaceUnit(Side2Base + 1, 32, 14, 30);
        PlaceUnit(Side2Base + 2, 32, 15, 30).Visible = 0;
        PlaceUnit(Side1Base + 120, 53, 16, 30);  // a rear cell
        ViewX = ViewY = side - 14;              // keep the frame away from the probes
        DrawMiniMap();
        auto inside = [&](int x, int y) { return SMPBoxBitmap.Pixel((x - 1) * s + s / 2, (y - 1) * s + s / 2); };
        auto border = [&](int x, int y) { return SMPBoxBitmap.Pixel((x - 1) * s, (y - 1) * s); };
        if (s == 4) {
            EXPECT_EQ(border(10, 10), Colors::Yellow);
            EXPECT_EQ(inside(10, 10), Colors::Aqua);
            EXPECT_EQ(border(20, 10), Colors::Silver);
            EXPECT_EQ(inside(20, 10), Colors::Red);
            EXPECT_EQ(border(30, 10), Colors::Yellow);
            EXPECT_EQ(inside(30, 10), Colors::Red);
            EXPECT_EQ(inside(11, 10), Colors::Black);  // no ring at this scale
        } else {
            EXPECT_EQ(border(10, 10), Colors::Aqua);
            EXPECT_EQ(inside(10, 10), Colors::Aqua);
            EXPECT_EQ(inside(20, 10), Colors::Red);
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy) {
                    if (dx == 0 && dy == 0) continue;
                    EXPECT_EQ(inside(10 + dx, 10 + dy), Colors::Yellow) << dx << "," << dy;
                    EXPECT_EQ(inside(20 + dx, 10 + dy), Colors::Silver) << dx << "," << dy;
                    EXPECT_EQ(inside(30 + dx, 10 + dy), Colors::Yellow) << dx << "," << dy;
                }
            // Between the two the last neighbour in the walk, the station
            // on the right, decides.
            EXPECT_EQ(inside(41, 20), Colors::Silver);
        }
        EXPECT_EQ(inside(5, 20), Colors::Green);
        EXPECT_EQ(inside(6, 20), DarkGrey);
        EXPECT_EQ(inside(7, 20), Colors::Gray);
        EXPECT_EQ(inside(8, 20), Colors::Black);
        EXPECT_EQ(inside(12, 30), Colors::Aqua);
        EXPECT_EQ(inside(13, 30), Colors::Yellow);
        EXPECT_EQ(inside(14, 30), Colors::Red);
        EXPECT_EQ(inside(15, 30), Colors::Black);
        EXPECT_EQ(inside(16, 30), Colors::Aqua);
        EXPECT_EQ(BattleWindowCanvas().Pixel(592, 4), FrameArea);
    }
}

TEST_F(PaintTest, MiniMapCellsRepaintTerrainThenTheUnit) {
    MapWidth = MapHeight = 40;
    LayoutMiniMap();
    SMPBoxBitmap.Fill(Colors::Olive);
    Map[3][3] = 38500;
    // The first pair names the cell to restore, the second the cell whose unit is drawn; 0, 0
    // means no cell. At 4 pixels a cell, column 3 covers pixels 8 to 11.
    DrawMiniMapCells(3, 3, 0, 0);
    EXPECT_EQ(SMPBoxBitmap.Pixel(9, 9), Colors::Green);
    // A unit moves from (3, 3) to (4, 3): the old cell gets its terrain back.
    PlaceUnit(Side1Base + 1, 32, 4, 3);
    DrawMiniMapCells(3, 3, 4, 3);
    EXPECT_EQ(SMPBoxBitmap.Pixel(13, 9), Colors::Aqua);
    // A hidden computer unit leaves its cell as it was; a cell with no
    // unit gets no unit square.
    PlaceUnit(Side2Base + 1, 32, 5, 3).Visible = 0;
    DrawMiniMapCells(0, 0, 5, 3);
    EXPECT_EQ(SMPBoxBitmap.Pixel(17, 9), Colors::Olive);
    DrawMiniMapCells(0, 0, 6, 3);
    EXPECT_EQ(SMPBoxBitmap.Pixel(21, 9), Colors::Olive);
}

TEST_F(PaintTest, MiniMapPaintersReadOnlyCellsOnTheMap) {
    MapWidth = MapHeight = 100;
    LayoutMiniMap();
    Map[100][50] = 3700;
    Map[1][1] = 3800;
    Objects.Count = 2;
    // The stations stand on the last column and in the first corner, so parts of their rings fall
    // on column 101 and on row and column 0.
    Objects[1] = TMapObject{100, 50, 1, 1, 0, 1, 1};
    Objects[2] = TMapObject{1, 1, 2, 2, 0, 1, 0};
    EXPECT_NO_THROW(DrawMiniMap());
    // This is cell (100, 49), the part of the ring above the station that is still on the map.
    EXPECT_EQ(SMPBoxBitmap.Pixel(99 * 2, 48 * 2), Colors::Yellow);
    const Bitmap before = SMPBoxBitmap;
    EXPECT_NO_THROW(DrawMiniMapCells(101, 50, 0, 0));
    EXPECT_NO_THROW(DrawMiniMapCells(0, 0, 101, 101));
    EXPECT_TRUE(SameBlock(SMPBoxBitmap, 0, 0, before, 200, 200));
}

TEST_F(PaintTest, TheMiniMapFrameDrawnTwiceLeavesTheMiniMapAsItWas) {
    MapWidth = MapHeight = 96;
    LayoutMiniMap();
    Map[15][21] = 3700;  // under the frame's top edge
    ViewX = ViewY = 0;
    DrawMiniMap();
    // Not-xor undoes itself only when repeated at the same place, so the arguments must match the
    // ViewX and ViewY that DrawMiniMap used.
    DrawMiniMapFrame(0, 0);  // remove the one DrawMiniMap drew
    const Bitmap clean = SMPBoxBitmap;
    Canvas& mini = SMPBoxCanvas();
    // An unusual colour shows whether the frame puts the caller's pen back.
    mini.Pen.Color = Colors::Purple;
    DrawMiniMapFrame(10, 20);
    // (20, 40)-(48, 68): red not-xor shows aqua on black.
    EXPECT_EQ(SMPBoxBitmap.Pixel(20, 40), Colors::Aqua);
    // The frame is 14 cells of 2 pixels, 28 in all, and its right and bottom edges are exclusive:
    // 20 + 28 - 1 = 47.
    EXPECT_EQ(SMPBoxBitmap.Pixel(47, 67), Colors::Aqua);
    EXPECT_EQ(SMPBoxBitmap.Pixel(48, 68), Colors::Black);
    EXPECT_EQ(SMPBoxBitmap.Pixel(30, 50), Colors::Black);
    // Cell (15, 21) starts at pixel (28, 40), so the top edge crosses the station.
    EXPECT_EQ(SMPBoxBitmap.Pixel(28, 40), Colors::Black);  // red not-xor on aqua
    EXPECT_EQ(mini.Pen.Color, Colors::Purple);
    EXPECT_EQ(mini.Pen.Mode, PenMode::Copy);
    DrawMiniMapFrame(10, 20);
    EXPECT_TRUE(SameBlock(SMPBoxBitmap, 0, 0, clean, 192, 192));

    // The strategic frame of a 24-cell map covers the whole minimap.
    SetStrategicViewSource([] { return true; });
    MapWidth = MapHeight = 24;
    // The cell grows from 2 to 4 pixels and the bitmap becomes 96 by 96, so the layout must run
    // again before drawing. The position 5, 5 has no effect here.
    LayoutMiniMap();
    SMPBoxBitmap.Fill(Colors::Black);
    DrawMiniMapFrame(5, 5);
    EXPECT_EQ(SMPBoxBitmap.Pixel(0, 50), Colors::Aqua);
    EXPECT_EQ(SMPBoxBitmap.Pixel(95, 95), Colors::Aqua);
    EXPECT_EQ(SMPBoxBitmap.Pixel(50, 50), Colors::Black);
}
