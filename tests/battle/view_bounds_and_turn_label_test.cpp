// What the battle window keeps true whoever moves the view or starts a turn:
// the strategic view stays inside its own bounds when the engine brings the
// next unit into view, and the turn label shows the turn being played.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/map_grid.h"
#include "tests/battle/battle_window_fixture.h"
#include "tests/battle/paint_fixture.h"

namespace {

TUnit& PutUnit(std::uint16_t id, int type, int x, int y) {
    TUnit& u = paint_test::PlaceUnit(id, type, x, y);
    u.Shield = UnitTypes[type].Shield;
    u.Fire = UnitTypes[type].Fire;
    u.Speed = UnitTypes[type].Speed;
    u.Energy = UnitTypes[type].Energy;
    u.Radar = UnitTypes[type].Radar;
    u.Name = "Vega";
    return u;
}

class ViewBoundsTest : public BattleWindowTest {
protected:
    // A 30 x 30 battle in empty space with no computer units, which never
    // ends by itself: the strategic view of 28 cells may sit at 0..2.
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

constexpr int kStrategicLimit = 30 - 28;

// Far: a unit in the far corner, whom the engine brings into view next.
// Near: a damaged unit beside an auxiliary ship that has acted.
constexpr std::uint16_t kFar = Side1Base + 1;
constexpr std::uint16_t kNear = Side1Base + 2;
constexpr std::uint16_t kAux = Side1Base + 3;

// REPAIR selects the next unit, a group order ends with the next unit, the
// next turn starts on the first unit: each moves the view to the far unit,
// and in the strategic view the view stays within the strategic bounds.
TEST_F(ViewBoundsTest, TheStrategicViewKeepsItsBoundsWhenTheEngineMovesTheView) {
    enum class Move { Repair, GroupOrder };
    struct Case {
        const char* name;
        bool farActed;  // the far unit has had its order: the turn ends next
        Move move;
        int turnAfter;
    };
    const std::vector<Case> cases{
        {"REPAIR's next unit", false, Move::Repair, 1},
        {"the end of a group order", false, Move::GroupOrder, 1},
        {"the next turn's centring after REPAIR ends the turn", true, Move::Repair, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartFixtureBattle([&] {
            PutUnit(kFar, 25, 25, 25);
            PutUnit(kNear, 25, 5, 5).Shield = 1;
            PutUnit(kAux, 93, 6, 5);
            Side1Count = 3;
        });
        // The turn began on the far unit; the player takes the near one
        // (the auxiliary ship has had its order).
        ClickMiniMapAt(5, 5);
        Drain();
        Units[kAux].Acted = 1;
        Units[kFar].Acted = c.farActed ? 1 : 0;
        ClickCell(5, 5);
        Drain();
        ASSERT_EQ(SelectedUnit, kNear);
        ASSERT_TRUE(Form1->BtREPAIR.Enabled);
        ClickControl(Form1->sbtSTR);
        Drain();
        ASSERT_EQ(Form1->sbtSTR.Caption.Value(), "TAC");
        ASSERT_EQ(ViewX, 0);
        ASSERT_EQ(ViewY, 0);

        if (c.move == Move::Repair) {
            ClickControl(Form1->BtREPAIR);
        } else {
            GroupSelection.Count = 1;
            GroupSelection.Ids[1] = kNear;
            GroupMode = 1;
            Form1->OrderGroupMove(6, 7);
        }
        Drain();

        EXPECT_EQ(TurnNumber, c.turnAfter);
        EXPECT_EQ(SelectedUnit, kFar);
        EXPECT_EQ(Form1->sbtSTR.Caption.Value(), "TAC");
        EXPECT_GE(ViewX, 0);
        EXPECT_GE(ViewY, 0);
        EXPECT_LE(ViewX, kStrategicLimit);
        EXPECT_LE(ViewY, kStrategicLimit);
        // The far unit is in the strategic window, and the window is whole:
        // its last column and row are the map's.
        const TUnit& far = Units[kFar];
        EXPECT_TRUE(far.X > ViewX && far.X <= ViewX + 28 && far.Y > ViewY && far.Y <= ViewY + 28);
        if (std::string(c.name) == "REPAIR's next unit") SaveScreen("battle-strategic-after-repair");
        Form1->Hide();
        Drain();
    }
}

// The turn label follows the turn: a new battle after one that ended on
// turn 5 shows "1. turn" with the first turn message, and each next turn
// shows its own number, without the pointer ever going over the map.
TEST_F(ViewBoundsTest, TheTurnLabelShowsTheTurnFromTheSetUpAndAtEveryTurnStart) {
    Form1->lbT.Caption = std::string("5. turn");
    std::vector<std::string> atTurnMessage;
    backend.OnStall = [this, &atTurnMessage] {
        if (F70_PORUKA->Visible && MessageCode == 1) atTurnMessage.push_back(Form1->lbT.Caption.Value());
        if (Respond()) {
            backend.stalled = false;
            return;
        }
        Application.Terminate();
    };
    StartFixtureBattle([] {
        PutUnit(Side1Base + 1, 25, 5, 5);
        Side1Count = 1;
    });
    EXPECT_EQ(Form1->lbT.Caption.Value(), "1. turn");
    for (int turn = 1; turn <= 2; ++turn) {
        ClickControl(Form1->btSTAND);
        Drain();
    }
    EXPECT_EQ(TurnNumber, 3);
    EXPECT_EQ(atTurnMessage, (std::vector<std::string>{"1. turn", "2. turn", "3. turn"}));
    EXPECT_EQ(Form1->lbT.Caption.Value(), "3. turn");
}

}  // namespace
