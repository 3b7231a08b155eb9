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
#include "engine/ai_groups.h"
#include "engine/map.h"
#include "engine/saved_games.h"
#include "tests/scratch_dir.h"
#include "tests/window_fixture.h"

#include <cstring>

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

namespace {

// A game saved in its third turn and loaded again from the menu: the
// briefing fills its labels only, and its OK shows the battle window with
// every unit record and map word as they were saved.
using LoadedGameChain = WindowTest;

TEST_F(LoadedGameChain, ResumesTheSavedTurnInTheBattleWindow) {
    // A mission set up as the briefing does, in its third turn.
    GameMode = 2;
    F04_SIDE->Show();
    ReloadScenarioList();
    F04_SIDE->dg1.Row = 2;
    F04_SIDE->Close();
    F08_UVOD->FormActivate();
    F08_UVOD->Hide();
    ASSERT_EQ(MissionBuilt, 1);
    TurnNumber = 3;
    Units[Side1Base + 1].Shield = 2;
    Units[Side1Base + 1].Acted = 1;
    const std::string path = TestScratchDir("save") / "turn3.sav";
    WriteSaveFile(path);
    std::vector<std::uint8_t> units(sizeof(TUnit) * (LastUnitId - FirstUnitId + 1));
    std::memcpy(units.data(), &Units[FirstUnitId], units.size());
    std::vector<std::uint16_t> map;
    for (int x = 1; x <= MapSize; ++x)
        for (int y = 1; y <= MapSize; ++y) map.push_back(Map[x][y]);

    // Another game is played in between.
    ResetGameState();
    GameMode = 1;
    CurrentRecNo = 12;
    LoadMission(12);

    // The menu's LOAD GAME.
    InitUnitTypes();
    dialogs.dialogs.fileAnswers.push_back(path);
    ASSERT_TRUE(LoadGame());
    GameOver = 0;
    RestoreAfterLoad = 1;
    GameLoaded = 1;
    BuildAiGroups();
    backend.Then([&] {
        EXPECT_EQ(F08_UVOD->LBvreme.Caption(), "3. TURN");
        EXPECT_EQ(F08_UVOD->LbIMEsc.Caption(), "DeathStar Reich");
        backend.Click(Centre(F08_UVOD->SBTok).X, Centre(F08_UVOD->SBTok).Y);
    });
    F08_UVOD->ShowModal();
    Drain();
    EXPECT_EQ(GameLoaded, 0);
    EXPECT_TRUE(Form1->Visible);
    EXPECT_TRUE(Form1->Active());
    EXPECT_EQ(TurnNumber, 3);
    EXPECT_EQ(MissionBuilt, 0);  // nothing was built again
    const auto* now = reinterpret_cast<const std::uint8_t*>(&Units[FirstUnitId]);
    int shown = 0;
    for (std::size_t b = 0; b < units.size(); ++b)
        // The id field is 0 in play and the unit's id once read from a file.
        if (b % sizeof(TUnit) >= 2 && units[b] != now[b] && shown++ < 12)
            ADD_FAILURE() << "unit " << FirstUnitId + b / sizeof(TUnit) << " byte " << b % sizeof(TUnit) << ": saved "
                          << int(units[b]) << ", loaded " << int(now[b]);
    int differing = 0;
    std::size_t i = 0;
    for (int x = 1; x <= MapSize; ++x)
        for (int y = 1; y <= MapSize; ++y) differing += Map[x][y] != map[i++];
    EXPECT_EQ(differing, 0);
}

}  // namespace
