// Campaigns played through: each mission built as the briefing builds it,
// played to its end by ending turns against a computer that holds still,
// and the end screen taking the campaign on, to the hall of fame or to its
// loss.
#include <string>
#include <vector>

#include "engine/objectives.h"
#include "engine/radar.h"
#include "battle/map_views.h"
#include "engine/map.h"
#include "engine/turn_cycle.h"
#include "battle/battle_window.h"
#include "engine/unit_types.h"
#include "tests/frontend/end_screens_fixture.h"
#include "tests/shipped_missions.h"

namespace {

constexpr int kDefend = 170;  // "Space Defence": hold the stations for 14 turns
constexpr int kConquer = 90;  // "Task Force Canada": take the major stations by turn 15
constexpr int kNoRecord = 50;

class CampaignPlayTest : public EndScreensTest {
protected:
    void SetUp() override {
        EndScreensTest::SetUp();
        namespace fs = std::filesystem;
        // A scenario file of the test's own: the shipped records and three
        // short campaigns.
        fs::remove(dir / "BAZE" / "SCEN");
        fs::create_directories(dir / "BAZE" / "SCEN");
        fs::copy_file(fs::path(ORVANTA_GAME_DIR) / "BAZE" / "SCEN" / "SCENARIO.FLS", ScenarioFilePath());
        FileOf<TScenarioRecord> file(ScenarioFilePath());
        file.Reset();
        const long count = file.FileSize();
        file.Seek(count);
        AddCampaign(file, count + 1, 250, "Proving Grounds", {kDefend, kDefend, kDefend});
        AddCampaign(file, count + 2, 252, "Lost Orders", {kDefend, kDefend, kNoRecord});
        AddCampaign(file, count + 3, 254, "Hard Road", {kDefend, kConquer, kDefend});
        file.Close();
        BuildRadarPatterns();
        // The turns' busy waits would show hundreds of frames nobody sees;
        // screens are still composed for the checks and the saved pictures.
        SetScreenComposer(nullptr);
        savedEnemyPhase = RunEnemyPhaseHook;
        RunEnemyPhaseHook = nullptr;
        // The briefing: builds the campaign's current mission and closes.
        F08_UVOD->OnActivate = [this] {
            BuildCampaignMission();
            F08_UVOD->Close();
        };
    }
    void TearDown() override {
        RunEnemyPhaseHook = savedEnemyPhase;
        EndScreensTest::TearDown();
    }
    static void AddCampaign(FileOf<TScenarioRecord>& file, long no, int id, const char* name, std::vector<int> list) {
        TScenarioRecord r{};
        r.RecordNo = static_cast<std::uint16_t>(no);
        r.MissionId = static_cast<std::uint8_t>(id);
        r.GameKind = 3;
        r.Name = name;
        for (std::size_t i = 0; i < list.size(); ++i) r.CampaignMissions[static_cast<long>(i + 1)] = static_cast<std::uint8_t>(list[i]);
        file.Write(r);
    }
    // The scenario window's campaign row chosen, and the first briefing.
    void StartCampaign(int id, const char* name) {
        ResetCampaignState();
        GameMode = 3;
        CampaignState.CampaignId = static_cast<std::uint16_t>(id);
        CampaignState.Name = name;
        CampaignState.Position = 1;
        CurrentMissionId = GetCampaignMission(static_cast<std::uint8_t>(id), 1);
        BuildCampaignMission();
    }
    void BuildCampaignMission() {
        const std::uint8_t id = CurrentMissionId;
        ResetGameState();
        CurrentMissionId = id;
        Difficulty = 1;
        CurrentRecNo = static_cast<std::uint8_t>(FindScenarioRecord(CurrentMissionId));
        LoadMission(CurrentRecNo);
        CurrentMap = MissionRecord.MapNo;
        PlayerNation = MissionRecord.PlayerNation;
        EnemyNation = MissionRecord.EnemyNation;
        BuildMissionForces();
        DeployFieldDefences59(MissionRecord.FieldDefences59Percent, MissionRecord.FieldDefences59Kinds);
        DeployObjectDefences(MissionRecord.ObjectDefences, MissionRecord.ObjectDefenceKinds);
        DeployFieldDefences8(MissionRecord.FieldDefences8Amount, MissionRecord.FieldDefences8Kinds);
        ApplyMissionTechnology();
        StartShippedBattle();
        view.active = true;  // the briefing shows the battle window
        built.push_back(CurrentMissionId);
    }
    // Ends turns until the mission is over; the end screen it opens works
    // through the input queued before.
    void PlayToEnd() {
        const auto ended = GamesEnded;
        StartPlayerTurn();
        for (int turn = 0; turn < 40 && GamesEnded == ended; ++turn) EndPlayerPhase();
        ASSERT_NE(GamesEnded, ended) << "the mission never ended";
    }
    void OnEndScreen(std::function<void()> check) { backend.Then(std::move(check)); }
    void ClickOK() { ClickOn(backend, F85_KRAJ->SBtOK); }
    void CloseMessage() { backend.Click(400, 300); }

    EnemyPhaseRoutine savedEnemyPhase = nullptr;
    std::vector<int> built;
};

TEST_F(CampaignPlayTest, AThreeMissionCampaignPlayedToTheHallOfFame) {
    StartCampaign(250, "Proving Grounds");
    std::vector<int> outcomes;
    for (int mission = 1; mission <= 3; ++mission) {
        OnEndScreen([&, mission] {
            EXPECT_TRUE(F85_KRAJ->Visible);
            outcomes.push_back(Outcome);
            EXPECT_EQ(F85_KRAJ->lbmisSCORE.Caption(), "MISSION SCORE: " + std::to_string(MissionScore));
            EXPECT_EQ(CampaignState.Finished, mission == 3 ? 1 : 0);
            EXPECT_EQ(F85_KRAJ->lbRANK.Caption().rfind("FINAL RANK: ", 0) == 0, mission == 3);
            if (mission == 3) SaveScreen("end-of-game-campaign-completed");
        });
        ClickOK();
        if (mission < 3) {
            CloseMessage();
        } else {
            backend.TypeText("VETERAN");
            backend.PressKey(Key::Return);
            backend.Then([&] {
                EXPECT_EQ(ScoreTableKind, 3);
                EXPECT_EQ(ScoreTable[1].Name, "VETERAN");
                SaveScreen("hall-of-fame-campaign-completed");
            });
            ClickOn(backend, F88_SKOR->btOK);
            ClickOn(backend, F85_KRAJ->SBttOK2);
        }
        PlayToEnd();
        if (HasFatalFailure()) return;
        if (mission < 3) {
            EXPECT_EQ(CampaignState.Position, mission + 1);
            EXPECT_EQ(GameMode, 3);
        }
    }
    EXPECT_EQ(built, (std::vector<int>{kDefend, kDefend, kDefend}));
    ASSERT_EQ(outcomes.size(), 3u);
    const TScoreEntry e = ReadScoreFile(ScoreFilePath(3))[1];
    EXPECT_EQ(e.Name, "VETERAN");
    EXPECT_EQ(e.GameMode, 3);
    EXPECT_EQ(e.MissionId, 250);
    EXPECT_EQ(e.MissionName, "Proving Grounds");
    EXPECT_EQ(e.MajorVictories + e.Victories + e.MinorVictories, 3);
    EXPECT_GE(e.Rank, 1);
    EXPECT_LE(e.Rank, 28);
    EXPECT_EQ(CampaignState.TotalScore, 0) << "the completed campaign is cleared";
    EXPECT_FALSE(F85_KRAJ->Visible);
}

TEST_F(CampaignPlayTest, ACampaignWhoseLastEntryHasNoRecordFinishesAfterTheOneBefore) {
    StartCampaign(252, "Lost Orders");
    OnEndScreen([&] { EXPECT_EQ(CampaignState.Finished, 0); });
    ClickOK();
    CloseMessage();
    PlayToEnd();
    OnEndScreen([&] {
        EXPECT_EQ(CampaignState.Finished, 1) << "only an id with no record follows";
        EXPECT_NE(F85_KRAJ->lbRANK.Caption(), "");
    });
    ClickOK();
    backend.TypeText("LAST");
    backend.PressKey(Key::Return);
    ClickOn(backend, F88_SKOR->btOK);
    ClickOn(backend, F85_KRAJ->SBttOK2);
    PlayToEnd();
    EXPECT_EQ(built, (std::vector<int>{kDefend, kDefend}));
    EXPECT_EQ(ReadScoreFile(ScoreFilePath(3))[1].Name, "LAST");
}

TEST_F(CampaignPlayTest, ALostMissionEndsTheCampaignWithoutAHallOfFameEntry) {
    StartCampaign(254, "Hard Road");
    ClickOK();
    CloseMessage();
    PlayToEnd();
    std::uint16_t total = 0;
    OnEndScreen([&] {
        EXPECT_EQ(Outcome, 0) << "the major stations were not taken in time";
        EXPECT_EQ(CampaignState.Finished, 1);
        total = CampaignState.TotalScore;
        EXPECT_EQ(F85_KRAJ->lbRANK.Caption(), "FINAL RANK: " + GetRankName(PlayerNation, ComputeCampaignRank()));
    });
    ClickOK();
    const auto before = ScoreBytes(3);
    PlayToEnd();
    EXPECT_GT(total, 0) << "the first mission's score stays in the campaign total shown";
    EXPECT_EQ(built, (std::vector<int>{kDefend, kConquer}));
    EXPECT_EQ(GameMode, 2);
    EXPECT_EQ(CampaignState.TotalScore, 0);
    EXPECT_FALSE(F88_SKOR->Visible);
    EXPECT_EQ(ScoreBytes(3), before);
}

// The same campaign in the real battle window: the briefing shows it, its
// activation sets the battle up, and the player stands every unit, turn
// after turn, while the computer holds still. Whatever window asks for an
// answer gets the one a player would give.
class CampaignInBattleWindowTest : public CampaignPlayTest {
protected:
    void SetUp() override {
        CampaignPlayTest::SetUp();
        SetBattleView(Form1);
        F08_UVOD->OnActivate = [this] {
            BuildCampaignMission();
            // A shorter hold keeps the test quick: one turn instead of 14.
            Objectives[1].TurnLimit = 1;
            Form1->Show();
            F08_UVOD->Close();
        };
        backend.StallLimitMs = 200;
        backend.OnStall = [this] {
            if (Respond()) {
                backend.stalled = false;
                return;
            }
            Application.Terminate();
        };
    }
    bool Respond() {
        if (Application.Terminated() || ++answers > 20000) return false;
        backend.Then([] {});
        if (F88_SKOR->Visible) {
            ClickOn(backend, F88_SKOR->btOK);
        } else if (F70_PORUKA->Visible && F70_PORUKA->Active()) {
            backend.Click(400, 300);
        } else if (F85_KRAJ->Visible && F85_KRAJ->edIME.Visible) {
            backend.TypeText("PILOT");
            backend.PressKey(Key::Return);
        } else if (F85_KRAJ->Visible && F85_KRAJ->SBttOK2.Visible) {
            ClickOn(backend, F85_KRAJ->SBttOK2);
        } else if (F85_KRAJ->Visible) {
            ++endScreens;
            ClickOn(backend, F85_KRAJ->SBtOK);
        } else if (OrderMode == 2 && Form1->Active()) {
            // The fire wait: shoot at the first contact in sight.
            if (!ShootAContact()) return false;
        } else if (Form1->Visible && Form1->Active()) {
            ClickOn(backend, Form1->btSTAND);
        } else {
            return false;
        }
        return true;
    }
    bool ShootAContact() {
        for (int k = 1; k <= Contacts[0]; ++k) {
            const std::uint16_t c = Contacts[k];
            if (c < FirstUnitId || c > LastUnitId) continue;
            const TUnit& t = Units[c];
            if (t.Active == 0 || t.X == 0 || t.Visible == 0 || !CanDetect(SelectedUnit, c)) continue;
            if (!(t.X > ViewX && t.X <= ViewX + ViewCols && t.Y > ViewY && t.Y <= ViewY + ViewRows)) {
                const Point o = Form1->SMPBox.ScreenOrigin();
                backend.Click(o.X + (t.X - 1) * MiniMapCell + MiniMapCell / 2,
                              o.Y + (t.Y - 1) * MiniMapCell + MiniMapCell / 2);
            }
            backend.Then([this, c] {
                const Point e = Form1->EKR.ScreenOrigin();
                backend.Click(e.X + (Units[c].X - ViewX - 1) * CellSize + CellSize / 2,
                              e.Y + (Units[c].Y - ViewY - 1) * CellSize + CellSize / 2, MouseButton::Right);
            });
            return true;
        }
        return false;
    }
    int answers = 0;
    int endScreens = 0;
};

TEST_F(CampaignInBattleWindowTest, ACampaignPlayedInTheBattleWindowEndsInTheHallOfFame) {
    // Two missions, then an id with no record: the campaign is complete.
    const auto ended = GamesEnded;
    StartCampaign(252, "Lost Orders");
    Objectives[1].TurnLimit = 1;
    Form1->Show();
    while (Respond()) Drain();
    EXPECT_EQ(endScreens, 2);
    EXPECT_EQ(built, (std::vector<int>{kDefend, kDefend}));
    EXPECT_EQ(GamesEnded - ended, 2u);
    const TScoreEntry e = ReadScoreFile(ScoreFilePath(3))[1];
    EXPECT_EQ(e.Name, "PILOT");
    EXPECT_EQ(e.MissionName, "Lost Orders");
    EXPECT_EQ(e.MajorVictories + e.Victories + e.MinorVictories, 2);
    EXPECT_EQ(CampaignState.CampaignId, 0) << "the completed campaign is cleared";
    EXPECT_FALSE(Form1->Visible);
    EXPECT_FALSE(F85_KRAJ->Visible);
}

}  // namespace
