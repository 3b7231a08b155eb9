// The battle window's orders on a small fixture battle laid out by hand:
// the band and its limits, group orders, the fire wait's click, REPAIR's
// edges, the hover panel, the blink, and the order loops that stop once a
// move has ended the game.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/map_grid.h"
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
    // A 30 x 30 battle in empty space that never ends by itself; `place`
    // puts the units and sets the counts.
    void StartFixtureBattle(const std::function<void()>& place) {
        GameMode = 2;
        ResetGameState();
        MapWidth = MapHeight = 30;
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
    GroupSelection.Count = 3;
    GroupSelection.Ids[1] = Side1Base + 1;
    GroupSelection.Ids[2] = Side1Base + 2;
    GroupSelection.Ids[3] = Side1Base + 3;
    GroupMode = 1;
    // Centre (6, 6); the first member, nearest (5, 6), heads for (4, 5)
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
    // Silent while the computer is busy.
    AiBusy = 1;
    Form1->TblinkTimer();
    EXPECT_TRUE(marked == MapPixels());
    AiBusy = 0;
    // Returning from the HQ changes nothing and makes no new info bitmaps.
    const std::uint32_t* infoPixels = InfoBitmap.Row(0);
    ClickControl(Form1->btHQ);
    Drain();
    EXPECT_EQ(answered[F95_HQ], 1);
    EXPECT_EQ(InfoBitmap.Row(0), infoPixels);
    EXPECT_EQ(SelectedUnit, Side1Base + 2);
    EXPECT_EQ(TurnNumber, 1);
}

}  // namespace
