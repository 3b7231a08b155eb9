// Games played from the menu through the real windows: NEW CAMPAIGN or NEW
// MISSION, the difficulty screen, the scenario selection, the briefing, the
// battle window, the end screen, for a campaign the next mission's
// announcement and briefing, the hall of fame when the game qualifies, and
// back to the menu. The player stands every unit (and shoots when the battle
// waits for a target) while the computer holds still; the test's own
// scenario file holds short copies of two shipped missions, so that each
// battle is over after its first turn.
#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "battle/battle_window.h"
#include "battle/hq_window.h"
#include "battle/map_views.h"
#include "engine/cell_access.h"
#include "engine/map.h"
#include "engine/objectives.h"
#include "engine/radar.h"
#include "engine/saved_games.h"
#include "engine/turn_cycle.h"
#include "frontend/difficulty_screen.h"
#include "frontend/main_menu.h"
#include "frontend/scenario_selection.h"
#include "frontend/startup.h"
#include "platform/rtl/typed_file.h"
#include "tests/frontend/end_screens_fixture.h"
#include "tests/shipped_missions.h"

namespace {

// Mission ids are stored in a byte, so each of these must stay at or below 255. The two copies
// need ids that the shipped file does not use, which SetUp asserts before adding them.
constexpr int kDefend = 170;        // "Space Defence": hold the stations
constexpr int kConquer = 90;        // "Task Force Canada": take the major stations
constexpr int kShortDefend = 171;   // its copy, held for one turn
constexpr int kShortConquer = 91;   // its copy, lost unless taken in one turn
constexpr int kNoRecord = 50;       // listed by the first campaign, no record

class PlayFromMenuTest : public EndScreensTest {
protected:
    void SetUp() override {
        EndScreensTest::SetUp();
        namespace fs = std::filesystem;
        fs::remove(dir / "BAZE" / "SCEN");
        fs::create_directories(dir / "BAZE" / "SCEN");
        fs::copy_file(fs::path(ORVANTA_GAME_DIR) / "BAZE" / "SCEN" / "SCENARIO.FLS", ScenarioFilePath());
        ASSERT_EQ(FindScenarioRecord(kShortDefend), 0);
        ASSERT_EQ(FindScenarioRecord(kShortConquer), 0);
        TScenarioRecord defend = ReadScenarioRecord(static_cast<std::uint8_t>(FindScenarioRecord(kDefend)));
        defend.MissionId = kShortDefend;
        defend.Name = "Short Defence";
        defend.Objective1.TurnLimit = 1;
        TScenarioRecord conquer = ReadScenarioRecord(static_cast<std::uint8_t>(FindScenarioRecord(kConquer)));
        conquer.MissionId = kShortConquer;
        conquer.Name = "Short Conquest";
        conquer.Objective1.MinorLimit = 1;
        FileOf<TScenarioRecord> file(ScenarioFilePath());
        file.Reset();
        long count = file.FileSize();
        file.Seek(count);
        Append(file, count, defend);
        Append(file, count, conquer);
        AddCampaign(file, count, 250, "Proving Grounds", {kShortDefend, kShortDefend, kShortDefend});
        AddCampaign(file, count, 252, "Lost Orders", {kShortDefend, kShortDefend, kNoRecord});
        AddCampaign(file, count, 254, "Hard Road", {kShortDefend, kShortConquer, kShortDefend});
        AddCampaign(file, count, 248, "Missing Start", {kNoRecord, kShortDefend});
        file.Close();
        BuildRadarPatterns();
        // The turns' busy waits would show hundreds of frames nobody sees;
        // screens are still composed for the checks and the saved pictures.
        SetScreenComposer(nullptr);
        savedEnemyPhase = RunEnemyPhaseHook;
        RunEnemyPhaseHook = nullptr;
        SetBattleView(Form1);
        backend.StallLimitMs = 200;
        backend.OnStall = [this] {
            if (Respond()) {
                backend.stalled = false;
                return;
            }
            Application.Terminate();
        };
    }
    void TearDown() override {
        RunEnemyPhaseHook = savedEnemyPhase;
        EndScreensTest::TearDown();
    }
    static void Append(FileOf<TScenarioRecord>& file, long& count, TScenarioRecord r) {
        r.RecordNo = static_cast<std::uint16_t>(++count);
        file.Write(r);
    }
    static void AddCampaign(FileOf<TScenarioRecord>& file, long& count, int id, const char* name, std::vector<int> list) {
        TScenarioRecord r{};
        r.MissionId = static_cast<std::uint8_t>(id);
        r.GameKind = 3;
        r.Name = name;
        r.PlayerNation = 1;
        for (std::size_t i = 0; i < list.size(); ++i)
            r.CampaignMissions[static_cast<long>(i + 1)] = static_cast<std::uint8_t>(list[i]);
        Append(file, count, r);
    }

    // Plays the game the menu button starts with the scenario row of id,
    // answering every window as a player would, until the menu is the only
    // window left up.
    void Play(SpeedButton TF2_MENI::*button, int id) {
        menuButton = button;
        chosenId = id;
        F2_MENI->Show();
        Drain();
        while (Respond()) Drain();
        EXPECT_TRUE(started);
    }
    // What the player does next, in whatever window is asking.
    bool Respond() {
        if (Application.Terminated() || ++answers > 20000) return false;
        backend.Then([] {});
        if (interject && interject()) return true;
        if (F88_SKOR->Visible) {
            hallOfFameKinds.push_back(ScoreTableKind);
            if (onHallOfFame) onHallOfFame();
            ClickOn(backend, F88_SKOR->btOK);
        } else if (F70_PORUKA->Visible && F70_PORUKA->Active()) {
            if (MessageCode == 55) announced.push_back(F70_PORUKA->Caption());
            backend.Click(400, 300);
        } else if (F08_UVOD->Visible) {
            briefed.push_back(MissionRecord.MissionId);
            if (onBriefing) onBriefing();
            ClickOn(backend, F08_UVOD->SBTok);
        } else if (F85_KRAJ->Visible && F85_KRAJ->edIME.Visible) {
            backend.TypeText("PILOT");
            backend.PressKey(Key::Return);
        } else if (F85_KRAJ->Visible && F85_KRAJ->SBttOK2.Visible) {
            ClickOn(backend, F85_KRAJ->SBttOK2);
        } else if (F85_KRAJ->Visible) {
            outcomes.push_back(Outcome);
            ranks.push_back(F85_KRAJ->lbRANK.Caption());
            if (onEndScreen) onEndScreen();
            ClickOn(backend, F85_KRAJ->SBtOK);
        } else if (F04_SIDE->Visible) {
            int row = 0;
            for (int r = 1; r <= ScenarioListCount; ++r)
                if (ScenarioList[r].MissionId == chosenId) row = r;
            if (row == 0) {
                ADD_FAILURE() << "no row for scenario " << chosenId;
                return false;
            }
            F04_SIDE->dg1.Row = row;
            ClickOn(backend, F04_SIDE->SBtNEXT);
        } else if (F130_TEKST->Visible) {
            ClickOn(backend, F130_TEKST->Button1);
        } else if (OrderMode == 2 && Form1->Active()) {
            // The fire wait: shoot at the first contact in sight.
            if (!ShootAContact()) return false;
        } else if (Form1->Visible && Form1->Active()) {
            ClickOn(backend, Form1->btSTAND);
        } else if (!started && F2_MENI->Visible) {
            started = true;
            ClickOn(backend, F2_MENI->*menuButton);
        } else {
            return false;
        }
        return true;
    }
    bool ShootAContact() {
        for (int k = 1; k <= Contacts[0]; ++k) {
            const std::uint16_t c = Contacts[k];
            if (!IsValidId(c)) continue;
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
    // Back at the menu with nothing else up.
    static void ExpectOnlyTheMenu() {
        EXPECT_TRUE(F2_MENI->Visible);
        EXPECT_EQ(Application.ActiveForm(), F2_MENI);
        for (Form* f : Application.Forms())
            if (f != F2_MENI) {
                EXPECT_FALSE(f->Visible) << f->Caption();
            }
    }

    EnemyPhaseRoutine savedEnemyPhase = nullptr;
    SpeedButton TF2_MENI::*menuButton = nullptr;
    int chosenId = 0;
    bool started = false;
    int answers = 0;
    std::vector<int> briefed, outcomes, hallOfFameKinds;
    std::vector<std::string> ranks, announced;
    std::function<void()> onBriefing, onEndScreen, onHallOfFame;
    // Asked first at every answer; true when it answered itself.
    std::function<bool()> interject;
};

TEST_F(PlayFromMenuTest, ACampaignFromTheMenuToTheHallOfFameAndBack) {
    const auto ended = GamesEnded;
    onBriefing = [&] {
        // Position counts missions from 1, so it equals the number of briefings seen so far, this
        // one included.
        EXPECT_EQ(static_cast<std::size_t>(CampaignState.Position), briefed.size());
        if (briefed.size() == 2) SaveScreen("briefing-campaign-next-mission");
    };
    onEndScreen = [&] {
        EXPECT_EQ(F85_KRAJ->lbmisSCORE.Caption(), "MISSION SCORE: " + std::to_string(MissionScore));
        EXPECT_EQ(F85_KRAJ->LBcamSCORE.Caption(),
                  "CURRENT CAMPAIGN SCORE: " + std::to_string(CampaignState.TotalScore));
        EXPECT_EQ(CampaignState.Finished, outcomes.size() == 3 ? 1 : 0);
        if (outcomes.size() == 3) SaveScreen("end-of-game-campaign-from-menu");
    };
    onHallOfFame = [&] {
        EXPECT_EQ(ScoreTable[1].Name, "PILOT");
        SaveScreen("hall-of-fame-campaign-from-menu");
    };
    Play(&TF2_MENI::SBtCAMP, 250);
    EXPECT_EQ(briefed, (std::vector<int>{kShortDefend, kShortDefend, kShortDefend}));
    EXPECT_EQ(GamesEnded - ended, 3u);
    ASSERT_EQ(outcomes.size(), 3u);
    for (int o : outcomes) EXPECT_GE(o, 1) << "each mission won";
    EXPECT_EQ(ranks[0], "");
    EXPECT_EQ(ranks[1], "");
    EXPECT_EQ(ranks[2].rfind("FINAL RANK: ", 0), 0u) << ranks[2];
    // Three missions give two announcements, since the first is reached through the scenario
    // selection and not from an earlier end screen.
    EXPECT_EQ(announced, (std::vector<std::string>{"Short Defence", "Short Defence"}));
    EXPECT_EQ(hallOfFameKinds, (std::vector<int>{3}));
    const TScoreEntry e = ReadScoreFile(ScoreFilePath(3))[1];
    EXPECT_EQ(e.Name, "PILOT");
    EXPECT_EQ(e.GameMode, 3);
    EXPECT_EQ(e.MissionId, 250);
    EXPECT_EQ(e.MissionName, "Proving Grounds");
    // How well a mission was won depends on the battle, so only the sum of the three kinds of
    // victory is fixed.
    EXPECT_EQ(e.MajorVictories + e.Victories + e.MinorVictories, 3);
    EXPECT_GE(e.Rank, 1);
    EXPECT_LE(e.Rank, 28);
    EXPECT_EQ(CampaignState.CampaignId, 0) << "the completed campaign is cleared";
    ExpectOnlyTheMenu();
    SaveScreen("menu-after-campaign");
}

// The list names three missions, but the third id has no record. The second victory must therefore
// already count as the campaign's end, with the final rank shown and the score entered.
TEST_F(PlayFromMenuTest, ACampaignWhoseLastEntryHasNoRecordFinishesAfterTheOneBefore) {
    Play(&TF2_MENI::SBtCAMP, 252);
    EXPECT_EQ(briefed, (std::vector<int>{kShortDefend, kShortDefend}));
    ASSERT_EQ(ranks.size(), 2u);
    EXPECT_EQ(ranks[0], "");
    EXPECT_EQ(ranks[1].rfind("FINAL RANK: ", 0), 0u) << "only an id with no record follows";
    EXPECT_EQ(hallOfFameKinds, (std::vector<int>{3}));
    const TScoreEntry e = ReadScoreFile(ScoreFilePath(3))[1];
    EXPECT_EQ(e.Name, "PILOT");
    EXPECT_EQ(e.MissionName, "Lost Orders");
    EXPECT_EQ(e.MajorVictories + e.Victories + e.MinorVictories, 2);
    ExpectOnlyTheMenu();
}

TEST_F(PlayFromMenuTest, ALostMissionEndsTheCampaignWithoutAHallOfFameEntry) {
    const auto before = ScoreBytes(3);
    std::uint16_t total = 0;
    onEndScreen = [&] {
        if (outcomes.size() < 2) return;
        // Taken while the end screen is still up, because closing it after a lost mission clears
        // CampaignState, as the check for 0 further down shows.
        total = CampaignState.TotalScore;
        EXPECT_EQ(CampaignState.Finished, 1);
        EXPECT_EQ(F85_KRAJ->lbRANK.Caption(), "FINAL RANK: " + GetRankName(PlayerNation, ComputeCampaignRank()));
        SaveScreen("end-of-game-campaign-lost-from-menu");
    };
    Play(&TF2_MENI::SBtCAMP, 254);
    EXPECT_EQ(briefed, (std::vector<int>{kShortDefend, kShortConquer}));
    ASSERT_EQ(outcomes.size(), 2u);
    EXPECT_GE(outcomes[0], 1);
    EXPECT_EQ(outcomes[1], 0) << "the major stations were not taken in time";
    EXPECT_GT(total, 0) << "the first mission's score stays in the campaign total shown";
    EXPECT_TRUE(announced.size() == 1 && announced[0] == "Short Conquest");
    EXPECT_TRUE(hallOfFameKinds.empty());
    EXPECT_EQ(GameMode, 2);
    EXPECT_EQ(CampaignState.TotalScore, 0);
    EXPECT_EQ(ScoreBytes(3), before);
    ExpectOnlyTheMenu();
}

// One mission from the menu: a victory on an empty table takes place 1 and
// shows the mission table; a defeat closes on OK and writes nothing.
TEST_F(PlayFromMenuTest, AMissionWonFromTheMenuEntersTheHallOfFame) {
    onHallOfFame = [&] { SaveScreen("hall-of-fame-mission-from-menu"); };
    Play(&TF2_MENI::BTsSCEN, kShortDefend);
    EXPECT_EQ(briefed, (std::vector<int>{kShortDefend}));
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_GE(outcomes[0], 1);
    // A single mission shows "RANK: " at the very start of the caption, where a finished campaign
    // shows "FINAL RANK: ".
    EXPECT_EQ(ranks[0].rfind("RANK: ", 0), 0u) << ranks[0];
    EXPECT_EQ(hallOfFameKinds, (std::vector<int>{2}));
    const TScoreEntry e = ReadScoreFile(ScoreFilePath(2))[1];
    EXPECT_EQ(e.Name, "PILOT");
    EXPECT_EQ(e.GameMode, 2);
    EXPECT_EQ(e.MissionId, kShortDefend);
    EXPECT_EQ(e.MissionName, "Short Defence");
    EXPECT_EQ(e.MajorVictories + e.Victories + e.MinorVictories, 1);
    EXPECT_TRUE(announced.empty());
    ExpectOnlyTheMenu();
}

// Play would type a name if the entry field appeared, so the unchanged bytes of the score file and
// the empty list of tables together show that the defeat skipped both.
TEST_F(PlayFromMenuTest, AMissionLostFromTheMenuClosesWithoutANameEntry) {
    const auto before = ScoreBytes(2);
    Play(&TF2_MENI::BTsSCEN, kShortConquer);
    EXPECT_EQ(briefed, (std::vector<int>{kShortConquer}));
    EXPECT_EQ(outcomes, (std::vector<int>{0}));
    EXPECT_TRUE(hallOfFameKinds.empty());
    EXPECT_EQ(ScoreBytes(2), before);
    ExpectOnlyTheMenu();
}

// A campaign whose first listed mission has no record starts at the first
// mission the scenario file holds, as later missions are found.
TEST_F(PlayFromMenuTest, ACampaignWhoseFirstEntryHasNoRecordStartsAtItsFirstPlayableMission) {
    std::vector<int> positions;
    onBriefing = [&] { positions.push_back(CampaignState.Position); };
    Play(&TF2_MENI::SBtCAMP, 248);
    EXPECT_TRUE(dialogs.dialogs.shown.empty()) << dialogs.dialogs.shown[0].text;
    EXPECT_EQ(briefed, (std::vector<int>{kShortDefend}));
    EXPECT_EQ(positions, (std::vector<int>{2}));
    ASSERT_EQ(ranks.size(), 1u);
    EXPECT_EQ(ranks[0].rfind("FINAL RANK: ", 0), 0u) << "the list ends after it";
    EXPECT_EQ(hallOfFameKinds, (std::vector<int>{3}));
    EXPECT_EQ(ReadScoreFile(ScoreFilePath(3))[1].MissionName, "Missing Start");
    ExpectOnlyTheMenu();
}

// Every new game from the menu starts from the reset state, whatever left
// the last one half-ended: its end screen closed other than by OK, a new
// mission's briefing closed without OK (its forces built), a loaded game's
// briefing closed (its turn and units read). The player sees the new game:
// the battle window with the new mission's forces, each unit on its cell,
// and its first turn (a loaded game: its own forces and turn).
enum class LeftBy {
    EndScreenClosed,
    EndScreenClosedInTheNameEntry,
    CampaignEndScreenClosed,
    BriefingClosed,
    LoadedBriefingClosed
};
struct NewGameCase {
    const char* name;
    LeftBy left;
    SpeedButton TF2_MENI::*next;
    int nextId;   // the scenario row the next game picks; LOAD GAME: the saved mission
    int outcome;  // how the next game ends: 100, left by the HQ once checked
};
void PrintTo(const NewGameCase& c, std::ostream* os) { *os << c.name; }

class NewGameFromTheMenu : public PlayFromMenuTest, public ::testing::WithParamInterface<NewGameCase> {
protected:
    using Forces = std::vector<std::tuple<int, int, int, int>>;  // id, type, x, y
    // The active units of both sides; ids and cells only when asked (a
    // build is placed at random), and without the computer's defences (of
    // kinds drawn at random) unless cells are asked.
    static Forces ActiveUnits(bool where) {
        Forces f;
        auto side = [&](std::uint16_t base, int count) {
            for (int k = 1; k <= count; ++k) {
                const auto id = static_cast<std::uint16_t>(base + k);
                const TUnit& u = Units[id];
                if (u.Active == 0) continue;
                if (!where && base == Side2Base && IsInstallation(u.Type)) continue;
                f.emplace_back(where ? id : (base == Side1Base ? 1 : 2), u.Type, where ? u.X : 0, where ? u.Y : 0);
            }
        };
        side(Side1Base, Side1Count);
        side(Side2Base, Side2Count);
        std::sort(f.begin(), f.end());
        return f;
    }
    // The first active unit not reached from its cell's Map word through the
    // stack, or 0.
    static std::uint16_t UnitLostFromItsCell() {
        for (std::uint16_t id = FirstUnitId; id <= LastUnitId; ++id) {
            const TUnit& u = Units[id];
            if (u.Active == 0 || u.X == 0) continue;
            bool found = false;
            std::uint16_t w = Map[u.X][u.Y];
            for (int depth = 0; IsUnitWord(w) && depth < 400 && !found; ++depth) {
                found = w == id;
                w = Units[w].Background;
            }
            if (!found) return id;
        }
        return 0;
    }
    static TScenarioRecord RecordOf(int id) {
        return ReadScenarioRecord(static_cast<std::uint8_t>(FindScenarioRecord(static_cast<std::uint8_t>(id))));
    }
    // A saved game of mission id at the given turn; its units' places.
    std::string SaveOf(int id, int turn, const std::string& name, Forces* units = nullptr) {
        BuildShippedMission(RecordOf(id), 2);
        StartShippedBattle();
        TurnNumber = static_cast<std::uint16_t>(turn);
        const std::string path = (dir / name).string();
        WriteSaveFile(path);
        if (units) *units = ActiveUnits(true);
        ResetGameState();
        ResetCampaignState();
        return path;
    }
    // What the next game's first mission builds, read from a build of it.
    static Forces ForcesOf(int id) {
        const TScenarioRecord r = RecordOf(id);
        const std::uint8_t mode = GameMode;
        BuildShippedMission(r, 2);
        const Forces f = ActiveUnits(false);
        GameMode = mode;
        ResetGameState();
        ResetCampaignState();
        return f;
    }
    void Restart(SpeedButton TF2_MENI::*button, int id) {
        started = false;
        answers = 0;
        briefed.clear();
        outcomes.clear();
        Play(button, id);
    }
};

TEST_P(NewGameFromTheMenu, StartsFromTheResetState) {
    const NewGameCase& c = GetParam();
    const bool load = c.next == &TF2_MENI::SBtLOAD;
    const int firstMission = c.nextId == 250 ? kShortDefend : c.nextId;
    const bool playToTheEnd = c.outcome != 100;
    const auto scoresBefore = ScoreBytes(2);
    Forces expected = load ? Forces{} : ForcesOf(firstMission);
    // A saved game goes on at the turn after the one saved; one played to
    // its end is saved before its one turn.
    const int savedTurn = playToTheEnd ? 0 : 2;
    const std::string nextSave = load ? SaveOf(firstMission, savedTurn, "next.sav", &expected) : "";
    ASSERT_FALSE(expected.empty());

    // The last game, left half-ended.
    switch (c.left) {
        case LeftBy::EndScreenClosed:
            interject = [] {
                if (!F85_KRAJ->Visible) return false;
                F85_KRAJ->Close();
                return true;
            };
            Play(&TF2_MENI::BTsSCEN, kShortConquer);
            ASSERT_EQ(outcomes, std::vector<int>{});
            ASSERT_GT(TurnNumber, 0);
            break;
        case LeftBy::EndScreenClosedInTheNameEntry:
            interject = [] {
                if (!F85_KRAJ->Visible || !F85_KRAJ->edIME.Visible) return false;
                F85_KRAJ->Close();
                return true;
            };
            Play(&TF2_MENI::BTsSCEN, kShortDefend);
            ASSERT_EQ(outcomes.size(), 1u);
            ASSERT_GE(outcomes[0], 1);
            break;
        case LeftBy::CampaignEndScreenClosed:
            interject = [] {
                if (!F85_KRAJ->Visible) return false;
                F85_KRAJ->Close();
                return true;
            };
            Play(&TF2_MENI::SBtCAMP, 250);
            ASSERT_EQ(GameMode, 3);
            ASSERT_GT(CampaignState.TotalScore, 0);
            break;
        case LeftBy::BriefingClosed:
            interject = [] {
                if (!F08_UVOD->Visible) return false;
                F08_UVOD->Close();
                return true;
            };
            Play(&TF2_MENI::BTsSCEN, kShortConquer);
            ASSERT_EQ(briefed, (std::vector<int>{}));
            ASSERT_EQ(MissionBuilt, 1);
            ASSERT_GT(Side1Count, 0);
            break;
        case LeftBy::LoadedBriefingClosed:
            dialogs.dialogs.fileAnswers.push_back(SaveOf(kShortConquer, 4, "last.sav"));
            interject = [] {
                if (!F08_UVOD->Visible) return false;
                F08_UVOD->Close();
                return true;
            };
            Play(&TF2_MENI::SBtLOAD, 0);
            ASSERT_EQ(GameLoaded, 1);
            ASSERT_EQ(TurnNumber, 4);
            break;
    }
    ExpectOnlyTheMenu();

    // The next game, up to its battle window.
    bool seen = false;
    interject = [&] {
        if (!seen && Form1->Visible && Form1->Active() && OrderMode == 1) {
            seen = true;
            EXPECT_EQ(TurnNumber, load ? savedTurn + 1 : 1);
            EXPECT_EQ(Form1->lbT.Caption.Value(), std::to_string(TurnNumber) + ". turn");
            EXPECT_EQ(MissionRecord.MissionId, firstMission);
            EXPECT_EQ(ActiveUnits(load), expected) << "the new mission's forces";
            EXPECT_EQ(UnitLostFromItsCell(), 0) << "every unit is found from its cell";
            if (GameMode == 3 && !load) {
                // A new campaign carries nothing from the last one.
                EXPECT_EQ(CampaignState.Position, 1);
                EXPECT_EQ(CampaignState.TotalScore, 0);
                EXPECT_EQ(CampaignState.CarriedPP, 0);
                EXPECT_EQ(CampaignState.Results[1].Outcome, 0);
                EXPECT_EQ(Form1->LBpare.Caption.Value(), "PP: " + std::to_string(MissionRecord.StartPP));
            }
            SaveScreen("battle-new-game-after-" + std::string(c.name));
            if (playToTheEnd) return false;
            dialogs.dialogs.yesNoAnswers.push_back(true);
            ClickOn(backend, Form1->btHQ);
            return true;
        }
        if (F95_HQ->Visible && F95_HQ->Active()) {
            ClickOn(backend, F95_HQ->btEND);
            return true;
        }
        return false;
    };
    // The end screen opens as ever: OK shown, no name entry.
    onEndScreen = [] {
        EXPECT_TRUE(F85_KRAJ->SBtOK.Visible);
        EXPECT_FALSE(F85_KRAJ->edIME.Visible);
        EXPECT_FALSE(F85_KRAJ->SBttOK2.Visible);
    };
    if (load) dialogs.dialogs.fileAnswers.push_back(nextSave);
    Restart(c.next, c.nextId);
    EXPECT_TRUE(seen) << "the battle window was shown";
    if (!load) {
        EXPECT_EQ(briefed, (std::vector<int>{firstMission}));
    }
    EXPECT_EQ(outcomes, std::vector<int>{c.outcome});
    EXPECT_TRUE(hallOfFameKinds.empty());
    EXPECT_EQ(ScoreBytes(2), scoresBefore) << "no entry was ever confirmed";
    ExpectOnlyTheMenu();
}

INSTANTIATE_TEST_SUITE_P(
    LeftHalfEnded, NewGameFromTheMenu,
    ::testing::Values(
        NewGameCase{"closed-end-screen-new-mission", LeftBy::EndScreenClosed, &TF2_MENI::BTsSCEN, kShortDefend, 100},
        NewGameCase{"closed-end-screen-new-campaign", LeftBy::EndScreenClosed, &TF2_MENI::SBtCAMP, 250, 100},
        NewGameCase{"closed-name-entry-lost-mission", LeftBy::EndScreenClosedInTheNameEntry, &TF2_MENI::BTsSCEN,
                    kShortConquer, 0},
        NewGameCase{"closed-briefing-death-match", LeftBy::BriefingClosed, &TF2_MENI::SBtDEATH, 150, 100},
        NewGameCase{"closed-campaign-end-screen-new-campaign", LeftBy::CampaignEndScreenClosed, &TF2_MENI::SBtCAMP,
                    250, 100},
        NewGameCase{"closed-name-entry-load-game", LeftBy::EndScreenClosedInTheNameEntry, &TF2_MENI::SBtLOAD,
                    kShortConquer, 0},
        NewGameCase{"closed-briefing-load-game", LeftBy::BriefingClosed, &TF2_MENI::SBtLOAD, kShortDefend, 100},
        NewGameCase{"closed-loaded-briefing-new-mission", LeftBy::LoadedBriefingClosed, &TF2_MENI::BTsSCEN,
                    kShortDefend, 100},
        NewGameCase{"closed-loaded-briefing-new-campaign", LeftBy::LoadedBriefingClosed, &TF2_MENI::SBtCAMP, 250, 100},
        NewGameCase{"closed-loaded-briefing-death-match", LeftBy::LoadedBriefingClosed, &TF2_MENI::SBtDEATH, 150,
                    100}),
    [](const ::testing::TestParamInfo<NewGameCase>& info) {
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

}  // namespace
