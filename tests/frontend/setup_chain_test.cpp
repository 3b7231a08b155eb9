// A new game from the menu's buttons: the difficulty screen, the scenario
// selection and the briefing, each closing itself before opening the next,
// until the battle window is up, active and on top of the menu; and a game
// saved at a turn's message and loaded from the menu resuming that turn.
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <vector>

#include "battle/battle_window.h"
#include "battle/message_window.h"
#include "engine/campaign.h"
#include "engine/game_state.h"
#include "engine/map.h"
#include "engine/scenario.h"
#include "frontend/briefing.h"
#include "frontend/difficulty_screen.h"
#include "frontend/main_menu.h"
#include "frontend/scenario_selection.h"
#include "tests/frontend/setup_screens_fixture.h"
#include "tests/scratch_dir.h"

namespace {

struct ChainCase {
    const char* name;
    SpeedButton TF2_MENI::*button;
    std::uint8_t mode;
    int row;
    std::uint8_t missionId;  // of the record the row leads to
};

class SetUpChainRun : public SetUpScreensTest, public ::testing::WithParamInterface<ChainCase> {
protected:
    // The battle window is the active window, and the menu the only other
    // window up: nothing covers the battle.
    static void ExpectBattleOnTop() {
        EXPECT_TRUE(Form1->Visible);
        EXPECT_TRUE(Form1->Active());
        for (Form* f : Application.Forms()) {
            if (f != Form1 && f != F2_MENI) {
                EXPECT_FALSE(f->Visible) << f->Caption();
            }
        }
        Form* active = Application.ActiveForm();
        EXPECT_EQ(active, Form1);
    }
    // Tblink acts: the selected unit's blink phase turns over on its tick.
    void ExpectBlinking() {
        const int phase = Form1->BlinkPhase;
        clock.clock.Advance(310);
        Application.ProcessMessages();
        EXPECT_NE(Form1->BlinkPhase, phase);
    }
};

TEST_P(SetUpChainRun, RunsFromTheMenuToTheBattleWindow) {
    const ChainCase c = GetParam();
    F2_MENI->Show();
    Drain();
    int built = 0;
    ClickOn(F2_MENI->*c.button);
    backend.Then([&] {
        EXPECT_TRUE(F130_TEKST->Visible);
        EXPECT_EQ(F130_TEKST->Modal(), c.mode != 3);
        ClickOn(F130_TEKST->SBtCAD);
        ClickOn(F130_TEKST->Button1);
        backend.Then([&] {
            EXPECT_TRUE(F04_SIDE->Visible);
            EXPECT_EQ(F04_SIDE->LBtipIGRE.Caption(), c.mode == 1 ? "DEATH MATCH:" : c.mode == 2 ? "MISSION:" : "CAMPAIGN:");
            const Rect r = F04_SIDE->dg1.CellRect(3, c.row);
            const Point o = F04_SIDE->dg1.ScreenOrigin();
            backend.Click(o.X + r.Left + 10, o.Y + (r.Top + r.Bottom) / 2);
            ClickOn(F04_SIDE->SBtNEXT);
            backend.Then([&] {
                EXPECT_TRUE(F08_UVOD->Visible);
                EXPECT_EQ(TurnNumber, 0);
                built += MissionBuilt;
                ClickOn(F08_UVOD->SBTok);
            });
        });
    });
    Drain();
    EXPECT_EQ(built, 1);
    EXPECT_FALSE(F130_TEKST->Visible);
    EXPECT_FALSE(F04_SIDE->Visible);
    EXPECT_FALSE(F08_UVOD->Visible);
    EXPECT_TRUE(F2_MENI->Visible);  // still under the battle
    ExpectBattleOnTop();
    EXPECT_EQ(TurnNumber, 1);
    EXPECT_EQ(messagesAnswered, 1);  // the turn message, once
    EXPECT_EQ(Difficulty, 1);
    EXPECT_EQ(GameMode, c.mode);
    EXPECT_EQ(MissionRecord.MissionId, c.missionId);
    EXPECT_EQ(CurrentRecNo, FindScenarioRecord(c.missionId));
    EXPECT_NE(Units[Side1Base + 1].X, 0);
    if (c.mode == 3) {
        EXPECT_EQ(CampaignState.Position, 1);
        EXPECT_EQ(CampaignState.CampaignId, 240);
    }
    ExpectBlinking();
    SaveScreen(std::string("battle-from-menu-") + c.name);
}

INSTANTIATE_TEST_SUITE_P(FromTheMenu, SetUpChainRun,
                         ::testing::Values(ChainCase{"mission", &TF2_MENI::BTsSCEN, 2, 2, 120},
                                           ChainCase{"death-match", &TF2_MENI::SBtDEATH, 1, 2, 22},
                                           ChainCase{"campaign", &TF2_MENI::SBtCAMP, 3, 1, 80}),
                         [](const ::testing::TestParamInfo<ChainCase>& info) {
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (ch == '-') ch = '_';
                             return name;
                         });

using LoadedGameChain = SetUpScreensTest;

std::vector<std::uint8_t> UnitBytes() {
    std::vector<std::uint8_t> bytes(sizeof(TUnit) * (LastUnitId - FirstUnitId + 1));
    std::memcpy(bytes.data(), &Units[FirstUnitId], bytes.size());
    return bytes;
}

std::vector<std::uint16_t> MapWords() {
    std::vector<std::uint16_t> words;
    for (int x = 1; x <= MapSize; ++x)
        for (int y = 1; y <= MapSize; ++y) words.push_back(Map[x][y]);
    return words;
}

// A game saved at the message that opens a turn, loaded again from the menu
// after another game: the briefing fills its labels only, and its OK shows
// the battle window at that turn with every unit record and map word as
// they were saved.
TEST_F(LoadedGameChain, ASavedTurnResumesFromTheMenu) {
    const std::string path = (TestScratchDir("save") / "turn1.sav").string();
    std::vector<std::uint8_t> savedUnits;
    std::vector<std::uint16_t> savedMap;
    // The first turn message is answered with SAVE GAME.
    OnMessage = [&] {
        if (MessageCode != 1 || !savedUnits.empty() || !F70_PORUKA->BTsave.Visible) return false;
        savedUnits = UnitBytes();
        savedMap = MapWords();
        dialogs.dialogs.fileAnswers.push_back(path);
        ClickOn(F70_PORUKA->BTsave);
        return true;
    };
    F2_MENI->Show();
    Drain();
    ClickOn(F2_MENI->BTsSCEN);
    backend.Then([&] {
        ClickOn(F130_TEKST->Button1);
        backend.Then([&] {
            F04_SIDE->dg1.Row = 3;
            ClickOn(F04_SIDE->SBtNEXT);
            backend.Then([&] { ClickOn(F08_UVOD->SBTok); });
        });
    });
    Drain();
    ASSERT_FALSE(savedUnits.empty());
    ASSERT_EQ(TurnNumber, 1);
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_FALSE(F70_PORUKA->Visible);
    OnMessage = nullptr;

    // Back at the menu, another mission is set up.
    Form1->Hide();
    Drain();
    ResetGameState();
    GameMode = 1;
    CurrentRecNo = 12;
    LoadMission(12);
    Units[Side1Base + 1].X = 0;

    dialogs.dialogs.fileAnswers.push_back(path);
    ClickOn(F2_MENI->SBtLOAD);
    backend.Then([&] {
        EXPECT_TRUE(F08_UVOD->Visible);
        EXPECT_EQ(GameLoaded, 1);
        EXPECT_EQ(F08_UVOD->LbIMEsc.Caption(), "Stealth Offense");
        EXPECT_EQ(MissionBuilt, 0);
        SaveScreen("briefing-loaded-from-menu");
        ClickOn(F08_UVOD->SBTok);
    });
    Drain();
    EXPECT_EQ(GameLoaded, 0);
    EXPECT_TRUE(Form1->Active());
    EXPECT_EQ(TurnNumber, 1);
    EXPECT_EQ(MissionBuilt, 0);  // nothing was built again
    // Every record the file carries (the active ones) comes back as saved;
    // the others stay out of play.
    const std::vector<std::uint8_t> units = UnitBytes();
    int shown = 0;
    for (std::size_t b = 0; b < units.size(); ++b) {
        const std::size_t record = b / sizeof(TUnit), field = b % sizeof(TUnit);
        const bool carried = savedUnits[record * sizeof(TUnit) + offsetof(TUnit, Active)] != 0;
        if (!carried) {
            if (field == offsetof(TUnit, Active)) {
                EXPECT_EQ(units[b], 0) << FirstUnitId + record;
            }
            continue;
        }
        // The id field is 0 in play and the unit's id once read from a file.
        if (field >= 2 && units[b] != savedUnits[b] && shown++ < 12)
            ADD_FAILURE() << "unit " << FirstUnitId + record << " byte " << field << ": saved " << int(savedUnits[b])
                          << ", resumed " << int(units[b]);
    }
    // Every map word of the battlefield.
    const std::vector<std::uint16_t> map = MapWords();
    int differing = 0;
    for (int x = 1; x <= MapWidth; ++x)
        for (int y = 1; y <= MapHeight; ++y) {
            const std::size_t i = static_cast<std::size_t>((x - 1) * MapSize + (y - 1));
            if (map[i] != savedMap[i] && differing++ < 10)
                ADD_FAILURE() << "cell " << x << "," << y << ": saved " << savedMap[i] << ", resumed " << map[i];
        }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(MapWidth, 0);
    SaveScreen("battle-loaded-game");
}

}  // namespace
