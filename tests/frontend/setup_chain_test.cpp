// A new game from the menu's buttons: the difficulty screen, the scenario
// selection and the briefing, each closing itself before opening the next,
// until the battle window is up and active over the menu.
#include "battle/battle_window.h"
#include "engine/campaign.h"
#include "engine/scenario.h"
#include "frontend/briefing.h"
#include "frontend/difficulty_screen.h"
#include "frontend/main_menu.h"
#include "frontend/scenario_selection.h"
#include "tests/window_fixture.h"

namespace {

Point Centre(const Control& c) {
    const Point p = c.ScreenOrigin();
    return {p.X + c.Width / 2, p.Y + c.Height / 2};
}

// What the menu's DEATH MATCH, NEW MISSION and NEW CAMPAIGN do before they
// open the difficulty screen.
void StartFromMenu(std::uint8_t mode) {
    TF04_SIDE& s = *F04_SIDE;
    for (Control* c : std::initializer_list<Control*>{&s.lbOBJ1, &s.lbOBJ2, &s.lbCILJ1, &s.lbCILJ2, &s.lbTIME,
                                                      &s.Label1, &s.lbVREME, &s.lbPARE, &s.LbVS, &s.lbPC,
                                                      &s.IM2zastava, &s.lbHUMAN})
        c->Visible = mode != 3;
    GameOver = 0;
    GameMode = mode;
    if (mode != 3) CurrentRecNo = 1;
    s.SBtNEXT.Enabled = false;
    if (mode == 3)
        F130_TEKST->Show();
    else
        F130_TEKST->ShowModal();
}

struct ChainCase {
    std::uint8_t mode;
    int row;
    std::uint8_t missionId;  // of the record the row leads to
};

class SetUpChainRun : public WindowTest, public ::testing::WithParamInterface<ChainCase> {};

TEST_P(SetUpChainRun, RunsToTheBattleWindow) {
    const ChainCase c = GetParam();
    {
        F2_MENI->Show();
        Drain();
        int briefingsBuilt = 0;
        backend.Then([&] {
            backend.Click(Centre(F130_TEKST->SBtCAD).X, Centre(F130_TEKST->SBtCAD).Y);
            backend.Click(Centre(F130_TEKST->Button1).X, Centre(F130_TEKST->Button1).Y);
            backend.Then([&] {
                EXPECT_TRUE(F04_SIDE->Visible);
                EXPECT_FALSE(F130_TEKST->Visible && c.mode == 3);
                const Rect r = F04_SIDE->dg1.CellRect(3, c.row);
                const Point o = F04_SIDE->dg1.ScreenOrigin();
                backend.Click(o.X + r.Left + 10, o.Y + (r.Top + r.Bottom) / 2);
                backend.Click(Centre(F04_SIDE->SBtNEXT).X, Centre(F04_SIDE->SBtNEXT).Y);
                backend.Then([&] {
                    EXPECT_TRUE(F08_UVOD->Visible);
                    briefingsBuilt += MissionBuilt;
                    backend.Click(Centre(F08_UVOD->SBTok).X, Centre(F08_UVOD->SBTok).Y);
                });
            });
        });
        StartFromMenu(c.mode);
        Drain();
        EXPECT_EQ(briefingsBuilt, 1);
        EXPECT_FALSE(F130_TEKST->Visible);
        EXPECT_FALSE(F04_SIDE->Visible);
        EXPECT_FALSE(F08_UVOD->Visible);
        EXPECT_TRUE(Form1->Visible);
        EXPECT_TRUE(Form1->Active());
        EXPECT_TRUE(F2_MENI->Visible);  // still under the battle
        EXPECT_EQ(Difficulty, 1);
        EXPECT_EQ(MissionRecord.MissionId, c.missionId);
        EXPECT_EQ(CurrentRecNo, FindScenarioRecord(c.missionId));
        EXPECT_NE(Units[Side1Base + 1].X, 0);
        if (c.mode == 3) {
            EXPECT_EQ(CampaignState.Position, 1);
            EXPECT_EQ(CampaignState.CampaignId, 240);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(MissionDeathMatchCampaign, SetUpChainRun,
                         ::testing::Values(ChainCase{2, 2, 120}, ChainCase{1, 2, 22}, ChainCase{3, 1, 80}));

}  // namespace
