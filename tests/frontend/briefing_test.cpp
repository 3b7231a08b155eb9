// The briefing: the mission built once on its first activation, the labels
// for a mission, a death match, a campaign, a loaded game and a look from the
// HQ window, the medals, the quick help, and OK starting the battle.
#include <cstring>
#include <vector>

#include "battle/battle_window.h"
#include "battle/hq_window.h"
#include "battle/message_window.h"
#include "battle/picture_loading.h"
#include "engine/battle_view.h"
#include "engine/campaign.h"
#include "engine/map.h"
#include "engine/scenario.h"
#include "frontend/briefing.h"
#include "frontend/scenario_selection.h"
#include "tests/frontend/setup_screens_fixture.h"

namespace {

// The helpers drive the real selection screen and take snapshots of units and map, so a test can
// tell whether the briefing built or changed something.
class Briefing : public SetUpScreensTest {
protected:
    // The scenario selection's row copied into the game state.
    static void Select(std::uint8_t mode, int row) {
        // The mode must be set before the list is reloaded, since the same row number means a
        // different scenario in each mode: 1 is a death match, 2 a mission, 3 a campaign.
        GameMode = mode;
        ReloadScenarioList();
        F04_SIDE->dg1.Row = row;
        F04_SIDE->SelectScenarioRow(row);
    }
    // Raw bytes of all unit records of both sides, the last id included. Comparing two snapshots
    // finds a change in any field without naming the fields.
    static std::vector<std::uint8_t> UnitBytes() {
        std::vector<std::uint8_t> bytes(sizeof(TUnit) * (LastUnitId - FirstUnitId + 1));
        std::memcpy(bytes.data(), &Units[FirstUnitId], bytes.size());
        return bytes;
    }
    // All map cells in a fixed order, x outside and y inside, counted from 1, so that two
    // snapshots can be compared word by word.
    static std::vector<std::uint16_t> MapWords() {
        std::vector<std::uint16_t> words;
        for (int x = 1; x <= MapSize; ++x)
            for (int y = 1; y <= MapSize; ++y) words.push_back(Map[x][y]);
        return words;
    }
    // Clicks a point inside the button instead of calling its handler, so the test also covers the
    // way a mouse click takes to it.
    void ClickOk() {
        const Point p = F08_UVOD->SBTok.ScreenOrigin();
        backend.Click(p.X + 20, p.Y + 10);
    }
};

TEST_F(Briefing, ANewMissionIsBuiltOnceAndOkShowsTheBattleWindow) {
    TF08_UVOD& f = *F08_UVOD;
    Difficulty = 1;
    Select(2, 1);  // Task Force Canada: conquer, thresholds 10, 12, 15
    ASSERT_EQ(MissionRecord.Name, "Task Force Canada");
    // No unit is placed yet: selecting the scenario copies its record, and the mission is built
    // later, when the briefing is activated.
    ASSERT_EQ(Units[Side1Base + 1].X, 0);
    // Leftovers of a finished game. Building the mission must clear the flag and enable the HQ
    // button again, as checked below.
    GameOver = 1;
    Form1->btHQ.Enabled = false;
    int activations = 0;
    // Replaces the form's own handler in order to count, so it has to call FormActivate itself or
    // nothing would be built.
    f.OnActivate = [&] {
        ++activations;
        f.FormActivate();
    };
    std::vector<std::uint8_t> built;
    std::vector<std::uint16_t> builtMap;
    // The steps are queued before ShowModal, because the lines after that call run only when the
    // briefing has closed.
    backend.Then([&] {
        EXPECT_EQ(MissionBuilt, 1);
        EXPECT_NE(Units[Side1Base + 1].X, 0);
        EXPECT_GT(Side2Count, 0);
        EXPECT_EQ(GameOver, 0);
        EXPECT_TRUE(Form1->btHQ.Enabled);
        EXPECT_EQ(f.LbIMEsc.Caption(), "Task Force Canada");
        // The three limits shown are the thresholds 10, 12 and 15 with 2 turns added to each.
        EXPECT_EQ(f.lbT1.Caption(), "12 TURNS");
        EXPECT_EQ(f.lbT2.Caption(), "14 TURNS");
        EXPECT_EQ(f.lbT3.Caption(), "17 TURNS");
        EXPECT_EQ(f.LBtextOBJ1.Caption(), "OBJECTIVE: ");
        EXPECT_EQ(f.LBtextOBJ2.Caption(), "");
        EXPECT_EQ(f.lbCILJ1.Caption(), "Conquer all enemy major stations");
        EXPECT_EQ(f.LBvreme.Caption(), "1. TURN");
        EXPECT_EQ(f.lbLEV.Caption(), "CADET");
        EXPECT_EQ(f.lbREST1.Caption(), "None");
        EXPECT_EQ(f.lbPP.Caption(), "1700 PP");
        EXPECT_FALSE(f.LbIMEkamp.Visible);
        EXPECT_FALSE(f.lbKSC.Visible);
        EXPECT_TRUE(f.pnHELP.Visible);
        SaveScreen("briefing-mission");
        // Taken after the first activation, as the reference for the second one.
        built = UnitBytes();
        builtMap = MapWords();
        // A message over the briefing, closed by a click: the briefing is
        // activated again and builds nothing more.
        backend.Then([] { F70_PORUKA->ShowModal(); });
        backend.Click(400, 300);
        backend.Then([&] {
            // One activation from ShowModal and one when the message closed. With the snapshots
            // unchanged, this shows that MissionBuilt kept the second from building again.
            EXPECT_EQ(activations, 2);
            EXPECT_EQ(UnitBytes(), built);
            EXPECT_EQ(MapWords(), builtMap);
            ClickOk();
        });
    });
    f.ShowModal();
    Drain();
    EXPECT_FALSE(f.Visible);
    EXPECT_TRUE(Form1->Visible);
    EXPECT_TRUE(Form1->Active());
    EXPECT_EQ(TerrainImages.Count(), 250);
    EXPECT_EQ(TurnNumber, 1);  // the battle window's activation opened turn 1
    EXPECT_EQ(MissionBuilt, 1);
}

TEST_F(Briefing, FromTheHqItOnlyFillsItsLabels) {
    TF08_UVOD& f = *F08_UVOD;
    Select(2, 2);
    MissionBuilt = 1;
    TurnNumber = 5;
    PlayerPP = 345;
    BattleSetUpPending = 0;  // the battle is under way
    Form1->Show();
    Drain();
    ASSERT_EQ(TurnNumber, 5);
    const auto units = UnitBytes();
    const auto map = MapWords();
    f.Show();
    Drain();
    EXPECT_EQ(f.LBvreme.Caption(), "5. TURN");
    EXPECT_EQ(f.lbPP.Caption(), "345 PP");
    EXPECT_EQ(UnitBytes(), units);
    EXPECT_EQ(MapWords(), map);
    SaveScreen("briefing-from-hq");
    // A game loaded from a file never built its mission here: its turn
    // alone keeps the briefing from building it again.
    MissionBuilt = 0;
    f.FormActivate();
    EXPECT_EQ(UnitBytes(), units);
    EXPECT_EQ(MapWords(), map);

    // Every activation writes the loading note.
    f.Surface().Fill(Colors::Black);
    f.FormActivate();
    int lit = 0;
    for (int y = 288; y < 310; ++y)
        for (int x = 350; x < 470; ++x) lit += f.Canvas->Pixel(x, y) != Colors::Black;
    EXPECT_GT(lit, 20);

    ClickOk();
    Drain();
    EXPECT_FALSE(f.Visible);
    EXPECT_TRUE(Form1->Visible);
    EXPECT_EQ(TerrainImages.Count(), 250);
    EXPECT_EQ(UnitBytes(), units);
    EXPECT_EQ(TurnNumber, 5);
}

// The HQ window's OBJECTIVE during a battle: the briefing over the HQ, its
// OK back to the HQ with nothing built.
TEST_F(Briefing, TheHqWindowsObjectiveShowsTheBriefingOverIt) {
    TF08_UVOD& f = *F08_UVOD;
    Select(2, 2);
    backend.Then([&] { ClickOk(); });
    f.ShowModal();
    Drain();
    ASSERT_EQ(TurnNumber, 1);
    ASSERT_TRUE(Form1->Active());
    const auto units = UnitBytes();
    bool shownOverHq = false;
    backend.Then([&] {
        ClickOn(F95_HQ->BTobj);
        backend.Then([&] {
            shownOverHq = f.Visible && f.Active();
            EXPECT_EQ(f.LBvreme.Caption(), "1. TURN");
            EXPECT_EQ(f.LbIMEsc.Caption(), "DeathStar Reich");
            SaveScreen("briefing-from-hq-window");
            ClickOk();
            backend.Then([&] {
                EXPECT_FALSE(f.Visible);
                // Back to the HQ, not the battle window raised over it.
                EXPECT_TRUE(F95_HQ->Visible);
                EXPECT_TRUE(F95_HQ->Active());
                F95_HQ->Close();
            });
        });
    });
    F95_HQ->ShowModal();
    Drain();
    EXPECT_TRUE(shownOverHq);
    EXPECT_EQ(UnitBytes(), units);
    EXPECT_EQ(TurnNumber, 1);
    EXPECT_EQ(MissionBuilt, 1);
}

TEST_F(Briefing, ALoadedGameFillsTheLabelsAndOkShowsTheBattle) {
    TF08_UVOD& f = *F08_UVOD;
    GameMode = 2;
    CurrentRecNo = 3;
    // Stands in for reading a saved game: the state is filled directly, and the turn is set after
    // it so that loading cannot overwrite the 7.
    LoadMission(3);
    TurnNumber = 7;
    GameLoaded = 1;
    // Without GameLoaded this value would make the activation build the mission. It must still be
    // 0 while the briefing is open, with the units untouched.
    MissionBuilt = 0;
    const auto units = UnitBytes();
    backend.Then([&] {
        EXPECT_EQ(f.LBvreme.Caption(), "7. TURN");
        EXPECT_EQ(f.LbIMEsc.Caption(), "Stealth Offense");
        EXPECT_EQ(MissionBuilt, 0);
        EXPECT_EQ(UnitBytes(), units);
        SaveScreen("briefing-loaded-game");
        ClickOk();
    });
    f.ShowModal();
    Drain();
    // OK uses up the flag, so a later briefing is not taken for that of a loaded game.
    EXPECT_EQ(GameLoaded, 0);
    EXPECT_TRUE(Form1->Visible);
    EXPECT_TRUE(Form1->Active());
    EXPECT_EQ(UnitBytes(), units);
}

TEST_F(Briefing, ACampaignMissionLoadsItsRecordAndShowsTheCampaign) {
    TF08_UVOD& f = *F08_UVOD;
    Select(3, 1);  // United Planets Campaign, first mission 80
    ASSERT_EQ(CurrentMissionId, 80);
    CampaignState.CarriedPP = 300;
    CampaignState.TotalScore = 1234;
    CampaignState.Results[1].Outcome = 3;  // major victory
    CampaignState.Results[2].Outcome = 0;  // defeat
    CampaignState.Results[3].Outcome = 1;  // minor victory
    CampaignState.Results[4].Outcome = 2;  // victory
    CampaignState.Results[15].Outcome = 2;
    CampaignState.Results[16].Outcome = 3;  // past the three rows of five
    const std::uint16_t rec = FindScenarioRecord(80);
    // An earlier battle's map, marked where no map file marks a cell.
    const std::uint16_t stale = MakeCellCode(TileComputerStation, 1, 0, 0);
    MapWidth = MapSize;
    MapHeight = MapSize;
    for (int x = 1; x <= MapSize; ++x)
        for (int y = 1; y <= MapSize; ++y) Map[x][y] = stale;
    backend.Then([&] {
        int left = 0;
        for (int x = 1; x <= MapWidth; ++x)
            for (int y = 1; y <= MapHeight; ++y) left += Map[x][y] == stale;
        EXPECT_EQ(left, 0) << "the campaign's map is loaded onto a cleared grid";
        EXPECT_EQ(CurrentRecNo, rec);
        EXPECT_EQ(CurrentMap, MissionRecord.MapNo);
        EXPECT_EQ(PlayerPP, MissionRecord.StartPP + 300);
        EXPECT_EQ(EnemyNation, MissionRecord.EnemyNation);
        EXPECT_EQ(MapWidth, MapFileWidth);
        EXPECT_NE(Units[Side1Base + 1].X, 0);
        EXPECT_TRUE(f.LbIMEkamp.Visible);
        EXPECT_EQ(f.LbIMEkamp.Caption(), "United Planets Campaign");
        EXPECT_TRUE(f.lbKSC.Visible);
        EXPECT_EQ(f.lbKSC.Caption(), "Current Campaign Score: 1234");
        SaveScreen("briefing-campaign");
        // The medals, five a row: each outcome's own medal, told apart by
        // its ribbon (major victory blue, victory red, minor victory green),
        // nothing for the defeat, and nothing past the 15th mission.
        f.Surface().Fill(Colors::Black);
        f.DrawCampaignMedals();
        auto cell = [](int k) { return Point{37 + 24 * ((k - 1) % 5), 160 + 33 * ((k - 1) / 5)}; };
        auto lit = [&](int k) {
            const Point c = cell(k);
            int n = 0;
            for (int dy = 0; dy < 31; ++dy)
                for (int dx = 0; dx < 22; ++dx) n += f.Canvas->Pixel(c.X + dx, c.Y + dy) != Colors::Black;
            return n;
        };
        auto ribbon = [&](int k) {
            const Point c = cell(k);
            int r = 0, g = 0, b = 0;
            for (int dy = 1; dy < 12; ++dy)
                for (int dx = 6; dx < 10; ++dx) {
                    const Color p = f.Canvas->Pixel(c.X + dx, c.Y + dy);
                    r += p.R(), g += p.G(), b += p.B();
                }
            return b > r && b > g ? 'B' : r > g && r > b ? 'R' : g > r && g > b ? 'G' : '?';
        };
        // Each medal fills its 22 x 31 cell and no more: the ring of
        // pixels just outside it stays dark.
        auto spill = [&](int k) {
            const Point c = cell(k);
            int n = 0;
            for (int dx = -1; dx <= 22; ++dx)
                n += (f.Canvas->Pixel(c.X + dx, c.Y - 1) != Colors::Black) +
                     (f.Canvas->Pixel(c.X + dx, c.Y + 31) != Colors::Black);
            for (int dy = 0; dy < 31; ++dy)
                n += (f.Canvas->Pixel(c.X - 1, c.Y + dy) != Colors::Black) +
                     (f.Canvas->Pixel(c.X + 22, c.Y + dy) != Colors::Black);
            return n;
        };
        EXPECT_EQ(spill(1), 0);
        EXPECT_EQ(spill(4), 0);
        EXPECT_EQ(spill(15), 0);
        EXPECT_GT(lit(1), 100);
        EXPECT_EQ(ribbon(1), 'B');
        EXPECT_EQ(lit(2), 0);
        EXPECT_GT(lit(3), 100);
        EXPECT_EQ(ribbon(3), 'G');
        EXPECT_GT(lit(4), 100);
        EXPECT_EQ(ribbon(4), 'R');
        EXPECT_EQ(lit(6), 0);
        EXPECT_GT(lit(15), 100);
        EXPECT_EQ(ribbon(15), 'R');
        EXPECT_EQ(lit(16), 0);
        ClickOk();
    });
    f.ShowModal();
    Drain();
    EXPECT_TRUE(Form1->Visible);
}

TEST_F(Briefing, ADeathMatchAndAFreeHuntAndAnUnknownRestriction) {
    TF08_UVOD& f = *F08_UVOD;
    Select(1, 1);  // Free Hunt Frontier
    ASSERT_EQ(MissionRecord.Name, "Free Hunt Frontier");
    backend.Then([&] {
        EXPECT_TRUE(f.LbIMEkamp.Visible);
        EXPECT_EQ(f.LbIMEkamp.Caption(), "DEATH MATCH");
        EXPECT_FALSE(f.lbKSC.Visible);
        EXPECT_EQ(f.lbREST1.Caption(), "");
        EXPECT_EQ(f.lbREST2.Caption(), "MAJOR VICTORY DISABLED IN FREE HUNT MISSIONS");
        EXPECT_EQ(f.lbT1.Caption(), std::to_string(Objectives[1].MajorLimit) + " TURNS");
        SaveScreen("briefing-death-match");
        // What the three thresholds count, by objective 1's kind.
        const struct {
            std::uint8_t kind;
            const char* suffix;
        } suffixes[] = {{0, ""}, {1, " TURNS"}, {2, " FRIENDLY STATIONS"}, {3, " TURNS"},
                        {4, " ESCORTED SHIPS"}, {5, " TURNS"}, {6, ""}};
        for (const auto& c : suffixes) {
            Objectives[1].Kind = c.kind;
            Objectives[1].MajorLimit = 9;
            Objectives[1].VictoryLimit = 8;
            Objectives[1].MinorLimit = 7;
            f.FillBriefingLabels();
            EXPECT_EQ(f.lbT1.Caption(), std::string("9") + c.suffix) << int(c.kind);
            EXPECT_EQ(f.lbT2.Caption(), std::string("8") + c.suffix) << int(c.kind);
            EXPECT_EQ(f.lbT3.Caption(), std::string("7") + c.suffix) << int(c.kind);
        }
        // A restriction the game does not know empties both lines.
        MissionRecord.Name = "Operation Bayern";
        MissionRecord.Restriction = 1;
        f.FillBriefingLabels();
        EXPECT_EQ(f.lbREST1.Caption(), "Our factories are under attack:");
        MissionRecord.Restriction = 7;
        f.FillBriefingLabels();
        EXPECT_EQ(f.lbREST1.Caption(), "");
        EXPECT_EQ(f.lbREST2.Caption(), "");
        // A second objective changes the headings.
        Objectives[2].Kind = 5;
        f.FillBriefingLabels();
        EXPECT_EQ(f.LBtextOBJ1.Caption(), "OBJECTIVE 1: ");
        EXPECT_EQ(f.LBtextOBJ2.Caption(), "OBJECTIVE 2: ");
        EXPECT_EQ(f.lbCILJ2.Caption(), "Destroy all enemy units.");
        // A nation without a flag clears the flag rather than keep another's.
        PlayerNation = 12;
        f.Repaint();
        int lit = 0;
        for (int y = 0; y < 35; ++y)
            for (int x = 0; x < 50; ++x) lit += f.IMzastava.Picture.Pixel(x, y) != Colors::Black;
        EXPECT_EQ(lit, 0);
        // A difficulty outside the three leaves the level as it was.
        Difficulty = 9;
        f.FillBriefingLabels();
        EXPECT_EQ(f.lbLEV.Caption(), "CAPTAIN");
        Difficulty = 2;
        ClickOk();
    });
    f.ShowModal();
    Drain();
}

TEST_F(Briefing, CloseHelpHidesItForLaterBriefingsAndAClickOnTheFormIsOk) {
    TF08_UVOD& f = *F08_UVOD;
    Select(2, 1);
    backend.Then([&] {
        EXPECT_TRUE(f.pnHELP.Visible);
        // The label in the help panel closes it. QuickHelp keeps that choice, which is why the
        // later briefing below starts without the panel.
        const Point p = f.Label19.ScreenOrigin();
        backend.Click(p.X + 5, p.Y + 4);
        backend.Then([&] {
            EXPECT_FALSE(f.pnHELP.Visible);
            EXPECT_EQ(QuickHelp, 0);
            backend.Click(500, 400);  // bare form
        });
    });
    f.ShowModal();
    Drain();
    EXPECT_FALSE(f.Visible);
    EXPECT_TRUE(Form1->Visible);
    // The next briefing keeps the help hidden.
    Form1->Hide();
    TurnNumber = 2;
    // Shown without a modal run, so the checks follow directly and the test closes the form
    // itself.
    f.Show();
    Drain();
    EXPECT_FALSE(f.pnHELP.Visible);
    f.Close();
}

}  // namespace
