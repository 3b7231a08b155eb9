// The battle window's orders on a small fixture battle laid out by hand:
// the band and its limits, group orders, the fire wait's click, REPAIR's
// edges, the hover panel, the blink, and the order loops that stop once a
// move has ended the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/map_grid.h"
#include "platform/rtl/rounding.h"
#include "tests/battle/battle_window_fixture.h"
#include "tests/battle/paint_fixture.h"

namespace {

// A unit on the map with its type's full stats.
TUnit& PutUnit(std::uint16_t id, int type, int x, int y, int facing = 0) {
    TUnit& u = paint_test::PlaceUnit(id, type, x, y, facing);
    u.Shield = UnitTypes[type].Shield;
    u.Fire = UnitTypes[type].Fire;
    u.Speed = UnitTypes[type].Speed;
    u.Energy = UnitTypes[type].Energy;
    u.Radar = UnitTypes[type].Radar;
    u.Name = "Orion";
    return u;
}

class BattleOrdersTest : public BattleWindowTest {
protected:
    // A battle in empty space (30 x 30 unless asked) that never ends by
    // itself; `place` puts the units and sets the counts.
    void StartFixtureBattle(const std::function<void()>& place, int width = 30, int height = 30) {
        GameMode = 2;
        ResetGameState();
        MapWidth = width;
        MapHeight = height;
        ResetMapGrid();
        PlayerNation = 2;
        EnemyNation = 7;
        Objectives[1].Kind = 6;
        place();
        StartShippedBattle();
        Form1->Show();
        Drain();
        Form1->Tblink.Enabled = false;
    }
};

TEST_F(BattleOrdersTest, ABandTakesAtMost49UnitsRowByRowAndNoAircraftOrActedOnes) {
    StartFixtureBattle([] {
        int n = 0;
        for (int y = 2; y <= 6; ++y)
            for (int x = 2; x <= 13; ++x) PutUnit(static_cast<std::uint16_t>(Side1Base + 1 + n++), 25, x, y);
        // An aircraft and a unit that will have acted, among the first rows.
        Units[Side1Base + 3].Type = 80;
        Units[Side1Base + 3].Picture = UnitTypes[80].Picture;
        Side1Count = static_cast<std::uint8_t>(n);
    });
    ASSERT_EQ(Side1Count, 60);
    Units[Side1Base + 5].Acted = 1;
    backend.MouseDown(10, 10);  // cell (1, 1): empty space
    backend.MouseMove(300, 200);
    backend.MouseUp(580, 580);
    Drain();
    std::vector<std::uint16_t> expected;
    for (int y = 2; y <= 6; ++y)
        for (int x = 2; x <= 13; ++x) {
            const std::uint16_t id = Map[x][y];
            if (id == Side1Base + 3 || id == Side1Base + 5) continue;
            if (expected.size() < 49) expected.push_back(id);
        }
    ASSERT_EQ(GroupSelection.Count, 49);
    EXPECT_EQ(GroupMode, 1);
    for (int k = 1; k <= 49; ++k) EXPECT_EQ(GroupSelection.Ids[k], expected[static_cast<std::size_t>(k - 1)]) << k;
    EXPECT_EQ(Units[expected.back() + 1].Selected, 0) << "the 50th candidate is left unselected";
    EXPECT_EQ(Units[Side1Base + 3].Selected, 0);

    // STAND and REPAIR do nothing while a group is selected.
    const std::uint16_t selected = SelectedUnit;
    ClickControl(Form1->btSTAND);
    Drain();
    EXPECT_EQ(Units[selected].Acted, 0);
    // A left click on empty space dissolves the group.
    ClickCell(1, 14);
    Drain();
    EXPECT_EQ(GroupSelection.Count, 0);
    EXPECT_EQ(GroupMode, 0);
    EXPECT_EQ(Units[expected.front()].Selected, 0);
}

TEST_F(BattleOrdersTest, AGroupOrderKeepsOffsetsAndDropsAnAxisThatLeavesTheMap) {
    StartFixtureBattle([] {
        PutUnit(Side1Base + 1, 25, 5, 5);
        PutUnit(Side1Base + 2, 25, 7, 5);
        PutUnit(Side1Base + 3, 25, 6, 8);
        Side1Count = 3;
    });
    GroupSelection.Count = 3;
    GroupSelection.Ids[1] = Side1Base + 1;
    GroupSelection.Ids[2] = Side1Base + 2;
    GroupSelection.Ids[3] = Side1Base + 3;
    GroupMode = 1;
    // The moves themselves held back (a unit waiting for its shot takes no
    // order), to read the destinations the order gave.
    OrderMode = 2;
    Form1->OrderGroupMove(1, 12);
    OrderMode = 1;
    // Centre (6, 6): offsets (-1, -1), (1, -1), (0, 2); x 1 - 1 leaves the
    // map, so that member heads for the clicked column.
    EXPECT_EQ(std::pair(int(Units[Side1Base + 1].DestX), int(Units[Side1Base + 1].DestY)), std::pair(1, 11));
    EXPECT_EQ(std::pair(int(Units[Side1Base + 2].DestX), int(Units[Side1Base + 2].DestY)), std::pair(2, 11));
    EXPECT_EQ(std::pair(int(Units[Side1Base + 3].DestX), int(Units[Side1Base + 3].DestY)), std::pair(1, 14));
    EXPECT_EQ(GroupSelection.Count, 0);
    EXPECT_EQ(GroupMode, 0);

    // Nearest first: distances to (1, 12) are 65, 85, 41.
    GroupSelection.Count = 3;
    GroupSelection.Ids[1] = Side1Base + 1;
    GroupSelection.Ids[2] = Side1Base + 2;
    GroupSelection.Ids[3] = Side1Base + 3;
    Form1->SortGroupByDistance(1, 12);
    EXPECT_EQ(GroupSelection.Ids[1], Side1Base + 3);
    EXPECT_EQ(GroupSelection.Ids[2], Side1Base + 1);
    EXPECT_EQ(GroupSelection.Ids[3], Side1Base + 2);
    GroupSelection.Count = 0;
}

TEST_F(BattleOrdersTest, TheOrderLinesAndBoxLeaveTheMapAsItWas) {
    StartFixtureBattle([] {
        PutUnit(Side1Base + 1, 25, 5, 5);
        PutUnit(Side1Base + 2, 25, 7, 5);
        Side1Count = 2;
    });
    for (int k = 1; k <= 2; ++k) {
        Units[Side1Base + k].DestX = 9;
        Units[Side1Base + k].DestY = static_cast<std::uint8_t>(8 + k);
    }
    const auto before = MapPixels();
    Form1->DrawOrderLine(Side1Base + 1);
    Form1->DrawOrderLine(Side1Base + 2);
    EXPECT_FALSE(before == MapPixels());
    Form1->DrawOrderLine(Side1Base + 2);
    Form1->DrawOrderLine(Side1Base + 1);
    EXPECT_TRUE(before == MapPixels());
}

// A group order, REPAIR and a map click end with the game: a won campaign
// mission's next briefing may have set GameOver back to 0 meanwhile.
TEST_F(BattleOrdersTest, AGroupOrderStopsOnceAMoveHasEndedTheGame) {
    StartFixtureBattle([] {
        PutUnit(Side1Base + 1, 25, 5, 5);
        PutUnit(Side1Base + 2, 25, 7, 5);
        Side1Count = 2;
        // Nothing of the computer's is left: the first move wins.
        Objectives[1].Kind = 5;
        Objectives[1].MinorLimit = 50;
        Side2Count = 0;
    });
    backend.Then([] {});
    GroupSelection.Count = 2;
    GroupSelection.Ids[1] = Side1Base + 1;
    GroupSelection.Ids[2] = Side1Base + 2;
    GroupMode = 1;
    // The end-of-game window goes on to the next mission, whose briefing
    // clears GameOver.
    F85_KRAJ->OnShow = [] { GameOver = 0; };
    const std::uint32_t ended = GamesEnded;
    ClickCell(6, 7, MouseButton::Right);
    Drain();
    F85_KRAJ->OnShow = nullptr;
    EXPECT_EQ(GamesEnded, ended + 1);
    EXPECT_EQ(answered[F85_KRAJ], 1);
    EXPECT_EQ(Units[Side1Base + 1].Acted + Units[Side1Base + 2].Acted, 1) << "only the first member moved";
}

// The member whose scan finds a new contact is the last to move; the rest
// keep the destinations the order gave them.
TEST_F(BattleOrdersTest, AGroupOrderStopsAfterTheMemberThatFoundANewContact) {
    StartFixtureBattle([] {
        PutUnit(Side1Base + 1, 25, 5, 5);
        PutUnit(Side1Base + 2, 25, 7, 5);
        PutUnit(Side1Base + 3, 25, 6, 8);
        Side1Count = 3;
        PutUnit(Side2Base + 1, 25, 3, 5).Visible = 0;
        Side2Count = 1;
    });
    ASSERT_EQ(Units[Side2Base + 1].Visible, 0);
    // Selected farthest first: the order moves the nearest member first.
    GroupSelection.Count = 3;
    GroupSelection.Ids[1] = Side1Base + 3;
    GroupSelection.Ids[2] = Side1Base + 2;
    GroupSelection.Ids[3] = Side1Base + 1;
    GroupMode = 1;
    // Centre (6, 6); the member nearest (5, 6), the first, heads for (4, 5)
    // beside the hidden unit.
    ClickCell(5, 6, MouseButton::Right);
    Drain();
    EXPECT_EQ(Units[Side1Base + 1].Acted, 1);
    EXPECT_EQ(shotsAsked, 1) << "the contact's fire wait";
    for (const std::uint16_t id : {Side1Base + 2, Side1Base + 3}) EXPECT_EQ(Units[id].Acted, 0) << id;
    EXPECT_EQ(std::pair(int(Units[Side1Base + 2].X), int(Units[Side1Base + 2].Y)), std::pair(7, 5));
    EXPECT_EQ(std::pair(int(Units[Side1Base + 2].DestX), int(Units[Side1Base + 2].DestY)), std::pair(6, 5));
    EXPECT_EQ(std::pair(int(Units[Side1Base + 3].DestX), int(Units[Side1Base + 3].DestY)), std::pair(5, 8));
    EXPECT_EQ(GroupSelection.Count, 0);
    EXPECT_EQ(GroupMode, 0);
}

TEST_F(BattleOrdersTest, AShotInTheFireWaitByARightClick) {
    StartFixtureBattle([] {
        PutUnit(Side1Base + 1, 25, 5, 5);
        Side1Count = 1;
        PutUnit(Side2Base + 1, 25, 6, 5).Visible = 0;
        Side2Count = 1;
    });
    ASSERT_EQ(SelectedUnit, Side1Base + 1);
    const int shield = Units[Side2Base + 1].Shield;
    bool waited = false;
    ClickControl(Form1->btSTAND);
    backend.Then([&] {
        waited = OrderMode == 2;
        EXPECT_FALSE(Form1->btHQ.Enabled);
        // A left click and STAND are ignored inside the wait.
        ClickCell(5, 5);
        ClickControl(Form1->btSTAND);
        ClickCell(6, 5, MouseButton::Right);
    });
    Drain();
    EXPECT_TRUE(waited);
    EXPECT_EQ(Units[Side2Base + 1].Shield, shield - 1);
    EXPECT_EQ(OrderMode, 1);
    EXPECT_TRUE(Form1->btHQ.Enabled);

    // Which right clicks inside the wait shoot: only at a seen computer unit
    // that the unit's radar reaches, the ids the player's range lends the
    // computer included. A refused click leaves the wait to go on.
    PutUnit(Side2Base + 2, 25, 5, 6);
    PutUnit(Side2Base + 3, 25, 9, 5);  // four columns off: past the radar's reach
    PutUnit(Side1Base + 91, 25, 4, 5);
    PutUnit(Side1Base + 99, 25, 5, 4);
    Side2Count = 3;
    struct Row {
        const char* name;
        std::uint16_t target;
        std::uint8_t visible;  // set inside the wait, after the scan
        bool shot;
    };
    const Row rows[] = {
        {"a hidden computer unit beside it", Side2Base + 2, 0, false},
        {"a seen computer unit past the radar's reach", Side2Base + 3, 1, false},
        {"the first id the player's range lends the computer", Side1Base + 91, 1, true},
        {"the last of those ids", Side1Base + 99, 1, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The same unit's order again, with one shot: the wait ends with it.
        for (std::uint16_t id : {Side2Base + 1, Side2Base + 2, Side2Base + 3, Side1Base + 91, Side1Base + 99})
            Units[id].Shield = UnitTypes[25].Shield;
        TUnit& u = Units[Side1Base + 1];
        u.Acted = 0;
        u.Fire = 1;
        SelectedUnit = Side1Base + 1;
        TUnit& t = Units[row.target];
        const int before = t.Shield;
        int after = -1;
        bool inWait = false;
        ClickControl(Form1->btSTAND);
        backend.Then([&] {
            inWait = OrderMode == 2;
            t.Visible = row.visible;
            ClickCell(t.X, t.Y, MouseButton::Right);
            backend.Then([&] {
                after = t.Shield;
                // A refused click leaves the wait on: the seen unit beside
                // it takes the shot.
                if (OrderMode == 2) ClickCell(6, 5, MouseButton::Right);
            });
        });
        Drain();
        EXPECT_TRUE(inWait);
        EXPECT_EQ(after, row.shot ? before - 1 : before);
        EXPECT_EQ(OrderMode, 1);
    }
}

TEST_F(BattleOrdersTest, RepairEdges) {
    StartFixtureBattle([] {
        PutUnit(Side1Base + 1, 25, 5, 5);
        PutUnit(Side1Base + 2, 25, 9, 9);
        PutUnit(Side1Base + 91, 93, 6, 5);  // an auxiliary beside the first
        Side1Count = 91;
    });
    // A record from Side1Base + 90 up is repaired without selecting the next.
    TUnit& aux = Units[Side1Base + 91];
    aux.Shield = 1;
    PutUnit(Side1Base + 3, 93, 7, 5);
    SelectedUnit = Side1Base + 91;
    Form1->BtREPAIRClick();
    EXPECT_EQ(SelectedUnit, Side1Base + 91);
    EXPECT_GT(aux.Shield, 1);
    EXPECT_EQ(aux.Acted, 1);
    // A group selected: nothing.
    TUnit& u = Units[Side1Base + 1];
    u.Shield = 1;
    GroupMode = 1;
    SelectedUnit = Side1Base + 1;
    Form1->BtREPAIRClick();
    EXPECT_EQ(u.Shield, 1);
    GroupMode = 0;
    // A full 3 points when there is room for them.
    Form1->BtREPAIRClick();
    EXPECT_EQ(u.Shield, 1 + 3 < UnitTypes[25].Shield ? 4 : UnitTypes[25].Shield);
    EXPECT_EQ(Form1->LBinfo.Items[1],
              "           repaired for " + std::to_string(int(u.Shield) - 1) + " armor");
}

TEST_F(BattleOrdersTest, HoverShowsSeenEnemiesOnly) {
    StartFixtureBattle([] {
        PutUnit(Side1Base + 1, 25, 5, 5);
        Side1Count = 1;
        PutUnit(Side2Base + 1, 25, 8, 5);
        PutUnit(Side2Base + 2, 25, 10, 5).Visible = 0;
        PutUnit(Side2Base + 3, 53, 12, 8);
        PutUnit(Side2Base + 103, 53, 11, 8).Picture = UnitTypes[53].Picture + 1;
        Side2Count = 3;
    });
    const Point seen = CellPoint(8, 5);
    backend.MouseMove(seen.X, seen.Y);
    Drain();
    EXPECT_EQ(HoverEnemy, Side2Base + 1);
    EXPECT_EQ(Form1->lbX.Caption.Value(), "8");
    EXPECT_EQ(Form1->lbY.Caption.Value(), "5");
    EXPECT_EQ(Form1->lbT.Caption.Value(), "1. turn");
    // A hidden one changes nothing; empty space lets it go.
    const Point hidden = CellPoint(10, 5);
    backend.MouseMove(hidden.X, hidden.Y);
    Drain();
    EXPECT_EQ(HoverEnemy, Side2Base + 1);
    const Point rear = CellPoint(11, 8);
    backend.MouseMove(rear.X, rear.Y);
    Drain();
    EXPECT_EQ(HoverEnemy, Side2Base + 3) << "a rear cell shows its ship";
    const Point space = CellPoint(1, 14);
    backend.MouseMove(space.X, space.Y);
    Drain();
    EXPECT_EQ(HoverEnemy, 0);
}

TEST_F(BattleOrdersTest, ARearCellSelectsItsShipAndTheBlinkRestoresTheCell) {
    StartFixtureBattle([] {
        PutUnit(Side1Base + 1, 25, 5, 5);
        PutUnit(Side1Base + 2, 53, 9, 9);
        PutUnit(Side1Base + 102, 53, 8, 9).Picture = UnitTypes[53].Picture + 1;
        Side1Count = 2;
    });
    ClickCell(8, 9);
    Drain();
    EXPECT_EQ(SelectedUnit, Side1Base + 2);
    const auto marked = MapPixels();
    SelectionBlink = 1;
    Form1->TblinkTimer();
    EXPECT_FALSE(marked == MapPixels()) << "phase 1: without the mark";
    Form1->TblinkTimer();
    EXPECT_TRUE(marked == MapPixels());
    // Silent while the computer is busy, while a group is selected, and
    // while another window is in front.
    AiBusy = 1;
    Form1->TblinkTimer();
    EXPECT_TRUE(marked == MapPixels());
    AiBusy = 0;
    GroupMode = 1;
    Form1->TblinkTimer();
    EXPECT_TRUE(marked == MapPixels()) << "a group is selected";
    GroupMode = 0;
    // Returning from the HQ changes nothing and makes no new info bitmaps.
    const std::uint32_t* infoPixels = InfoBitmap.Row(0);
    bool blinkedBehind = true;
    ClickControl(Form1->btHQ);
    backend.Then([&] {
        Form1->TblinkTimer();
        blinkedBehind = !(marked == MapPixels());
    });
    Drain();
    EXPECT_FALSE(blinkedBehind) << "the HQ window in front";
    EXPECT_EQ(answered[F95_HQ], 1);
    EXPECT_EQ(InfoBitmap.Row(0), infoPixels);
    EXPECT_EQ(SelectedUnit, Side1Base + 2);
    EXPECT_EQ(TurnNumber, 1);
}

// The box round the pixels that differ between two pictures of the map view
// (in the view's coordinates, right and bottom excluded).
Rect ChangedBox(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    Rect box{588, 588, 0, 0};
    for (int y = 0; y < 588; ++y)
        for (int x = 0; x < 588; ++x)
            if (a[static_cast<std::size_t>(y * 588 + x)] != b[static_cast<std::size_t>(y * 588 + x)]) {
                box.Left = std::min(box.Left, x);
                box.Top = std::min(box.Top, y);
                box.Right = std::max(box.Right, x + 1);
                box.Bottom = std::max(box.Bottom, y + 1);
            }
    return box;
}
bool Differs(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b, int x, int y) {
    return a[static_cast<std::size_t>(y * 588 + x)] != b[static_cast<std::size_t>(y * 588 + x)];
}

// The marks a player reads stand where their cells put them: the order line
// from cell centre to cell centre (its last pixel left out), the group
// order's box round 7 x 7 cells, the radar circle through the unit's cell
// grown by Round(42 x the type's radius) on every side.
TEST_F(BattleOrdersTest, TheOrderLineTheGroupBoxAndTheRadarCircleStandOnTheirCells) {
    StartFixtureBattle([] {
        PutUnit(Side1Base + 1, 25, 5, 5);
        PutUnit(Side1Base + 2, 25, 9, 10);
        Side1Count = 2;
    });
    // A view whose column and row offsets differ.
    ViewX = 1;
    ViewY = 2;
    Form1->DrawMapView();
    TUnit& u = Units[Side1Base + 1];
    u.DestX = 9;
    u.DestY = 8;
    auto before = MapPixels();
    Form1->DrawOrderLine(Side1Base + 1);
    const auto line = MapPixels();
    // Cell (5, 5) has its centre at (147, 105) in this view, (9, 8) at (315, 231).
    const Rect lineBox = ChangedBox(before, line);
    EXPECT_EQ(lineBox.Left, 147);
    EXPECT_EQ(lineBox.Top, 105);
    EXPECT_EQ(lineBox.Right, 315);
    EXPECT_GE(lineBox.Bottom, 231);
    EXPECT_LE(lineBox.Bottom, 232);
    EXPECT_TRUE(Differs(before, line, 147, 105));
    EXPECT_FALSE(Differs(before, line, 315, 231)) << "the last pixel is left out";
    Form1->DrawOrderLine(Side1Base + 1);

    // The box shows during the order's pause; the moves are held back (a
    // unit waiting for its shot takes no order).
    std::vector<std::uint32_t> shown;
    SetScreenComposer([&](bool) -> const Bitmap* {
        if (shown.empty()) shown = MapPixels();
        return nullptr;
    });
    GroupSelection.Count = 1;
    GroupSelection.Ids[1] = Side1Base + 1;
    GroupMode = 1;
    OrderMode = 2;
    before = MapPixels();
    Form1->OrderGroupMove(11, 10);
    OrderMode = 1;
    SetScreenComposer(nullptr);
    ASSERT_FALSE(shown.empty()) << "the pause showed the screen";
    // From the top-left corner of cell (8, 7) to the bottom-right one of
    // (14, 13): pixels 252..545 across, 168..461 down; each side is checked
    // at its middle, with the pixels either side of it untouched.
    struct Side {
        const char* name;
        int x, y, dx, dy;  // a pixel of the side, and the step across it
    };
    for (Side side : {Side{"left", 252, 314, 1, 0}, Side{"right", 545, 314, 1, 0}, Side{"top", 398, 168, 0, 1},
                      Side{"bottom", 398, 461, 0, 1}}) {
        SCOPED_TRACE(side.name);
        EXPECT_TRUE(Differs(before, shown, side.x, side.y));
        EXPECT_FALSE(Differs(before, shown, side.x - side.dx, side.y - side.dy));
        EXPECT_FALSE(Differs(before, shown, side.x + side.dx, side.y + side.dy));
    }

    // The circle of every type that has one, round a unit whose circle the
    // view shows whole.
    ViewX = 0;
    ViewY = 0;
    Form1->DrawMapView();
    const std::uint16_t id = Side1Base + 2;
    TUnit& v = Units[id];
    const int px = (v.X - 1) * CellSize, py = (v.Y - 1) * CellSize;
    int types = 0;
    for (int type = 1; type <= 109; ++type) {
        const float radius = UnitTypes[type].RadarCircle;
        if (radius == 0.0f) continue;
        SCOPED_TRACE(type);
        ++types;
        v.Type = static_cast<std::uint8_t>(type);
        const int r = static_cast<int>(RoundHalfEven(static_cast<long double>(CellSize) * radius));
        ASSERT_LE(r, px) << "the circle fits in the view";
        before = MapPixels();
        Form1->DrawRadarCircle(id);
        const auto circle = MapPixels();
        Form1->DrawRadarCircle(id);
        EXPECT_EQ(ChangedBox(before, circle), (Rect{px - r, py - r, px + CellSize + r, py + CellSize + r}));
    }
    EXPECT_GT(types, 1);
    v.Type = 25;
}

// A battle on a map with a side of 18 keeps the view button off throughout,
// and every battle starts with an empty message list.
TEST_F(BattleOrdersTest, TheSetUpTurnsTheViewButtonOffOnAnEighteenCellSideAndClearsTheMessages) {
    struct Case {
        int width, height;
        bool button;
    };
    for (Case c : {Case{18, 30, false}, Case{30, 18, false}, Case{18, 18, false}, Case{30, 30, true},
                   Case{24, 24, true}}) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        Form1->Hide();
        Drain();
        Form1->LBinfo.Items.Insert(0, "a line of the last battle");
        StartFixtureBattle(
            [] {
                PutUnit(Side1Base + 1, 25, 5, 5);
                Side1Count = 1;
            },
            c.width, c.height);
        EXPECT_EQ(TurnNumber, 1);
        EXPECT_EQ(Form1->sbtSTR.Enabled, c.button);
        for (const std::string& line : Form1->LBinfo.Items.Items()) EXPECT_NE(line, "a line of the last battle");
    }
}

// A minimap click centres the view it shows on the clicked cell, within the
// map: 14 cells in the tactical view, 28 in the strategic one, where a side
// of 24 cells always starts at 0.
TEST_F(BattleOrdersTest, AMiniMapClickCentresTheShownViewWithinTheMap) {
    StartFixtureBattle(
        [] {
            PutUnit(Side1Base + 1, 25, 5, 5);
            Side1Count = 1;
        },
        40, 40);
    struct Case {
        bool strategic;
        int width, height, x, y;
        int viewX, viewY;
    };
    const Case cases[] = {
        {false, 40, 40, 20, 20, 12, 12}, {false, 40, 40, 1, 1, 0, 0},   {false, 40, 40, 40, 40, 26, 26},
        {false, 24, 40, 20, 25, 10, 17}, {true, 40, 40, 20, 20, 5, 5},  {true, 40, 40, 1, 1, 0, 0},
        {true, 40, 40, 40, 40, 12, 12},  {true, 24, 40, 20, 25, 0, 10}, {true, 40, 24, 25, 20, 10, 0},
    };
    const int s = MiniMapCell;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.strategic ? "strategic " : "tactical ") + std::to_string(c.width) + " x " +
                     std::to_string(c.height) + " at " + std::to_string(c.x) + ", " + std::to_string(c.y));
        MapWidth = c.width;
        MapHeight = c.height;
        Form1->sbtSTR.Caption = std::string(c.strategic ? "TAC" : "STR");
        ViewX = ViewY = 3;
        Form1->SMPBoxMouseDown((c.x - 1) * s + s / 2, (c.y - 1) * s + s / 2);
        EXPECT_EQ(ViewX, c.viewX);
        EXPECT_EQ(ViewY, c.viewY);
    }
    MapWidth = MapHeight = 40;
    Form1->sbtSTR.Caption = std::string("STR");
}

// A loaded game's first paint puts back the corner parts of the diagonal
// two-cell units of both sides, which the saved game does not hold, once.
TEST_F(BattleOrdersTest, TheFirstPaintAfterALoadAddsTheDiagonalShipsCornerParts) {
    auto cruiser = [](std::uint16_t id, int x, int y, int facing, int rx, int ry) {
        TUnit& front = PutUnit(id, 50, x, y, facing);
        front.OverhangSet = UnitTypes[50].OverhangSet;
        TUnit& rear = PutUnit(static_cast<std::uint16_t>(id + CompanionIdOffset), 50, rx, ry, facing);
        rear.Picture = static_cast<std::uint8_t>(UnitTypes[50].Picture + 1);
    };
    StartFixtureBattle([&] {
        PutUnit(Side1Base + 1, 25, 5, 5);
        cruiser(Side1Base + 2, 10, 10, 1, 9, 9);    // parts in (9, 10) and (10, 9)
        Side1Count = 2;
        cruiser(Side2Base + 1, 20, 20, 5, 21, 21);  // parts in (20, 21) and (21, 20)
        Side2Count = 1;
    });
    ASSERT_GT(UnitTypes[50].OverhangSet, 0);
    const std::pair<int, int> parts[] = {{9, 10}, {10, 9}, {20, 21}, {21, 20}};
    auto count = [](int x, int y) {
        DecodeCell(x, y);
        return static_cast<int>(CellInfo.OverhangCount);
    };
    for (auto [x, y] : parts) ASSERT_EQ(count(x, y), 0) << x << "," << y;
    RestoreAfterLoad = 1;
    Form1->FormPaint();
    EXPECT_EQ(RestoreAfterLoad, 0);
    for (auto [x, y] : parts) {
        EXPECT_EQ(count(x, y), 1) << x << "," << y;
        EXPECT_NE(OverlayMap[x][y], 0) << x << "," << y;
    }
    // Later paints leave them as they are.
    Form1->FormPaint();
    for (auto [x, y] : parts) EXPECT_EQ(count(x, y), 1) << x << "," << y;
}

}  // namespace
