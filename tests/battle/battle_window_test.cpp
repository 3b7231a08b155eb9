// The battle window headless on the shipped missions: clicks become engine
// calls, the views and scrolling, the marks drawn in not-xor, whole turns.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "../shipped_missions.h"
#include "../window_fixture.h"
#include "battle/battle_window.h"
#include "battle/help_pictures.h"
#include "battle/hq_window.h"
#include "battle/map_views.h"
#include "battle/message_window.h"
#include "battle/picture_loading.h"
#include "battle/unit_info_panel.h"
#include "engine/combat.h"
#include "engine/map.h"
#include "engine/movement.h"
#include "engine/objectives.h"
#include "engine/radar.h"
#include "engine/reach_marks.h"
#include "engine/turn_cycle.h"
#include "engine/unit_types.h"
#include "frontend/end_of_game.h"

namespace {

constexpr int kEkrLeft = 1;
constexpr int kEkrTop = 1;

class BattleWindowTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // Whenever the loop waits for input that no test queued, the
        // player answers what the screen asks: a message or another
        // window is clicked away, a fire wait gets its shot.
        backend.StallLimitMs = 500;
        backend.OnStall = [this] {
            if (Respond()) {
                backend.stalled = false;
                return;
            }
            Application.Terminate();
        };
    }

    // Builds shipped mission `index` and shows the battle window as the
    // briefing does; the player clicks the turn message away.
    void StartMission(std::size_t index, int difficulty = 1) {
        const auto records = ShippedPlayableRecords();
        ASSERT_LT(index, records.size());
        BuildShippedMission(records[index], difficulty);
        StartShippedBattle();
        Form1->Show();
        Drain();
    }

    static Point CellPoint(int x, int y) {
        return {kEkrLeft + (x - ViewX - 1) * CellSize + CellSize / 2, kEkrTop + (y - ViewY - 1) * CellSize + CellSize / 2};
    }
    static bool CellShown(int x, int y) {
        return x > ViewX && x <= ViewX + ViewCols && y > ViewY && y <= ViewY + ViewRows;
    }
    void ClickCell(int x, int y, MouseButton button = MouseButton::Left) {
        const Point p = CellPoint(x, y);
        backend.Click(p.X, p.Y, button);
    }
    static Point CentreOf(Control& c) {
        const Point o = c.ScreenOrigin();
        return {o.X + c.Width / 2, o.Y + c.Height / 2};
    }
    void ClickControl(Control& c) {
        const Point p = CentreOf(c);
        backend.Click(p.X, p.Y);
    }
    // Brings a cell into the tactical view with a minimap click.
    void ClickMiniMapAt(int x, int y) {
        const Point o = Form1->SMPBox.ScreenOrigin();
        backend.Click(o.X + (x - 1) * MiniMapCell + MiniMapCell / 2, o.Y + (y - 1) * MiniMapCell + MiniMapCell / 2);
    }

    bool Respond() {
        if (Application.Terminated()) return false;
        for (Form* f : std::initializer_list<Form*>{F70_PORUKA, F85_KRAJ, F95_HQ, Fhelp}) {
            if (f->Visible && f->Active()) {
                ++answered[f];
                backend.Then([] {});
                ClickControl(*f);
                return true;
            }
        }
        if (OrderMode == 2 && Form1->Active()) {
            for (int k = 1; k <= Contacts[0]; ++k) {
                const std::uint16_t c = Contacts[k];
                if (c < FirstUnitId || c > LastUnitId) continue;
                const TUnit& t = Units[c];
                if (t.Active == 0 || t.X == 0 || t.Visible == 0 || !CanDetect(SelectedUnit, c)) continue;
                backend.Then([] {});
                if (!CellShown(t.X, t.Y)) ClickMiniMapAt(t.X, t.Y);
                backend.Then([this, c] { ClickCell(Units[c].X, Units[c].Y, MouseButton::Right); });
                ++shotsAsked;
                return true;
            }
        }
        return false;
    }

    std::map<Form*, int> answered;
    int shotsAsked = 0;
};

TEST_F(BattleWindowTest, TheBriefingsShowSetsUpTheBattleAndOpensTurnOne) {
    StartMission(0);
    EXPECT_TRUE(Form1->Active());
    EXPECT_EQ(TurnNumber, 1);
    EXPECT_EQ(answered[F70_PORUKA], 1) << "the turn message, once";
    EXPECT_EQ(OrderMode, 1);
    EXPECT_TRUE(IsPlayerUnit(SelectedUnit));
    EXPECT_EQ(Form1->sbtSTR.Caption.Value(), "STR");
    EXPECT_EQ(BattleSetUpPending, 0);
    EXPECT_EQ(InfoBitmapsMade, 1);
    SaveScreen("battle-tactical");
}

}  // namespace
