// The end-of-game screen: ranks, the OK paths, the name entry and the
// campaign's way on to its next mission.
#include <cerrno>
#include <string>
#include <vector>

#include "engine/file_replace.h"
#include "engine/map.h"
#include "tests/frontend/end_screens_fixture.h"

namespace {

// A mission worth 550 points at most: no enemy force, no computer stations.
void PlainMission() {
    // The objects and objectives are globals that keep what an earlier test left, so all that adds
    // to the maximum score is cleared first.
    Objects.Clear();
    Objectives.Fill(TObjective{});
    Objectives[1].Kind = 1;
    EnemyForceValue = 0;
}

// A campaign whose won missions' maximum scores add up to sum.
void CampaignWorth(int sum) {
    CampaignState = TCampaignState{};
    // The fields are the outcome, the score and the maximum score. The outcome must not be 0, or
    // the sum would be left out of the rank.
    CampaignState.Results[1] = {2, 0, static_cast<std::uint16_t>(sum)};
}

// Most of these tests queue their clicks, keys and checks first and then show the screen, which
// blocks until it closes. A step queued between two answers therefore sees the window as the first
// answer left it, and the order of the queue is the order of play.
class EndOfGameTest : public EndScreensTest {
protected:
    void SetUp() override {
        EndScreensTest::SetUp();
        PlainMission();
        MissionRecord.MissionId = 90;
        MissionRecord.Name = "Task Force Canada";
    }
    void ShowEndScreen() { F85_KRAJ->ShowModal(); }
    void ClickOK() { ClickOn(backend, F85_KRAJ->SBtOK); }
    // Entry 0 holds the number of losses in its Type field and the losses follow from 1: two pairs
    // on an empty table leave 2 in entry 0 and fill entries 1 and 2. Further calls add to the
    // list.
    void Destroyed(std::initializer_list<std::pair<int, int>> losses) {
        for (auto [type, side] : losses) {
            auto& n = DestroyedUnits[0].Type;
            ++n;
            DestroyedUnits[n] = {static_cast<std::uint8_t>(type), static_cast<std::uint8_t>(side)};
        }
    }
};

TEST_F(EndOfGameTest, MissionRankThresholds) {
    // 550 points at most: thresholds 42, 85, 127, 169, 212, 254, 296, 338,
    // 381, 423, 465, 508; a score equal to one reaches the better rank.
    struct Case {
        int score, rank;
    } cases[] = {{0, 28},   {41, 28},  {42, 27},  {84, 27},  {85, 26},  {127, 25}, {168, 25},
                 {169, 24}, {212, 23}, {254, 22}, {296, 21}, {338, 20}, {381, 19}, {423, 18},
                 {464, 18}, {465, 17}, {507, 17}, {508, 16}, {550, 16}, {65535, 16}};
    // Threshold i is Round(550 * i / 13), and the rank is 28 less the number of thresholds
    // reached. For example 550 * 3 / 13 = 126.9 gives 127, so a score of 127 reaches three and
    // ranks 25, while 508 reaches all twelve and ranks 16.
    for (const Case& c : cases) {
        MissionScore = static_cast<std::uint16_t>(c.score);
        EXPECT_EQ(ComputeMissionRank(), c.rank) << c.score;
    }
    // Each computer-held station adds 8 to the maximum: 566 moves the
    // first threshold to Round(566 / 13) = 44.
    ++Objects.Count;
    Objects[1].FirstOwner = 2;
    Objects[1].Kind = 2;
    ++Objects.Count;
    Objects[2].FirstOwner = 2;
    Objects[2].Kind = 2;
    MissionScore = 43;
    EXPECT_EQ(ComputeMissionRank(), 28);
    MissionScore = 44;
    EXPECT_EQ(ComputeMissionRank(), 27);
}

TEST_F(EndOfGameTest, CampaignRankThresholdsInExtendedPrecision) {
    // T[i] = Round(sum * (1/28) * i) with 1/28 in extended precision: an
    // exact half can come out a hair below or above .5, and then rounds
    // down or up where exact arithmetic (or double precision) would not.
    struct Case {
        const char* why;
        int sum, total, rank;
    } cases[] = {
        {"below the first threshold", 2800, 99, 28},
        {"at the first threshold", 2800, 100, 27},
        {"at the last threshold", 2800, 2700, 1},
        {"above every threshold", 2800, 65535, 1},
        {"10 * 21 / 28 = 7.5 comes out below the half: T[21] = 7, not 8", 10, 7, 7},
        {"15 * 14 / 28 = 7.5 below the half in extended (double gives 8)", 15, 7, 14},
        {"18 * 21 / 28 = 13.5 above the half in extended (double gives 13)", 18, 13, 8},
        {"14 / 28 = 0.5 exactly: to the even 0, so 0 reaches rank 27", 14, 0, 27},
    };
    for (const Case& c : cases) {
        CampaignWorth(c.sum);
        CampaignState.TotalScore = static_cast<std::uint16_t>(c.total);
        EXPECT_EQ(ComputeCampaignRank(), c.rank) << c.why;
    }
    // Only results with an outcome count towards the sum.
    CampaignWorth(2800);
    CampaignState.Results[2] = {0, 0, 50000};
    CampaignState.TotalScore = 2700;
    EXPECT_EQ(ComputeCampaignRank(), 1);
    // The sixteenth result counts like the others: 1400 + 1400 puts the
    // first threshold at 100.
    CampaignWorth(1400);
    CampaignState.Results[16] = {1, 0, 1400};
    CampaignState.TotalScore = 100;
    EXPECT_EQ(ComputeCampaignRank(), 27);
}

// With a sum of 0 every threshold would be 0 and any total would reach them all, giving rank 1.
// This case must be settled apart from the thresholds.
TEST_F(EndOfGameTest, ACampaignWithNoMissionWonGetsTheLowestRank) {
    CampaignState = TCampaignState{};
    for (int total : {0, 1, 500}) {
        CampaignState.TotalScore = static_cast<std::uint16_t>(total);
        EXPECT_EQ(ComputeCampaignRank(), 28) << total;
    }
}

TEST_F(EndOfGameTest, ADefeatClosesOnOKWithoutANameEntry) {
    Outcome = 0;
    GameMode = 1;
    MissionScore = 1500;  // a score that would qualify, but the mission was lost
    Destroyed({{72, 1}, {43, 1}, {43, 1}, {25, 2}, {20, 1}});
    // Queued ahead of the click on OK, so it runs while the end screen is up and its labels can be
    // read.
    backend.Then([&] {
        EXPECT_TRUE(F85_KRAJ->lbRANK.Visible);
        EXPECT_EQ(F85_KRAJ->lbRANK.Font.Color(), Colors::Yellow);
        EXPECT_EQ(F85_KRAJ->lbmisSCORE.Caption(), "SCORE: 1500");
        EXPECT_FALSE(F85_KRAJ->LBcamSCORE.Visible);
        SaveScreen("end-of-game-defeat");
        EXPECT_EQ(F85_KRAJ->lbTEXT.Caption(), "DEFEAT");
    });
    ClickOK();
    ShowEndScreen();
    EXPECT_FALSE(F85_KRAJ->Visible);
    EXPECT_FALSE(F85_KRAJ->edIME.Visible);
    EXPECT_EQ(sounds, std::vector<int>{253});
    EXPECT_EQ(GameMode, 1);
    // Entry 0 is the number of losses, so 0 means that closing the screen emptied the list.
    EXPECT_EQ(DestroyedUnits[0].Type, 0) << "the game state is reset";
    EXPECT_FALSE(EndMedalImagesMade) << "a defeat makes no medals";
}

// This closes on a click at a point away from any named button, and both the rank and the score
// stay hidden, since an aborted mission is not rated.
TEST_F(EndOfGameTest, AnAbortShowsOnlyItsTextAndAClickAnywhereCloses) {
    Outcome = 100;
    GameMode = 2;
    Destroyed({{43, 1}});
    backend.Then([&] {
        EXPECT_FALSE(F85_KRAJ->lbRANK.Visible);
        EXPECT_FALSE(F85_KRAJ->lbmisSCORE.Visible);
        SaveScreen("end-of-game-aborted");
        EXPECT_EQ(F85_KRAJ->lbTEXT.Caption(), "MISSION ABORTED");
        // No loss tables: the label column stays the background.
        EXPECT_NE(Application.ScreenPixel(50, 300), Colors::Black);
    });
    backend.Click(400, 500);
    ShowEndScreen();
    EXPECT_FALSE(F85_KRAJ->Visible);
    EXPECT_EQ(sounds, std::vector<int>{253});
}

TEST_F(EndOfGameTest, AQualifyingMissionEntersTheHallOfFame) {
    FillTable(2);
    Outcome = 3;
    MissionScore = 1450;
    Destroyed({{72, 2}, {53, 2}, {35, 2}, {80, 1}, {10, 2}, {2, 2}, {88, 2}});
    backend.Then([&] {
        EXPECT_EQ(F85_KRAJ->lbTEXT.Caption(), "MAJOR VICTORY");
        EXPECT_EQ(F85_KRAJ->lbRANK.Caption(), "RANK: " + GetRankName(1, 16));
        EXPECT_EQ(F85_KRAJ->lbRANK.Font.Color(), Colors::Blue);
        EXPECT_TRUE(EndMedalImagesMade);
        SaveScreen("end-of-game-victory");
    });
    // After a victory only OK goes on: a click beside it does nothing.
    backend.Click(400, 500);
    backend.Then([&] {
        EXPECT_TRUE(F85_KRAJ->Visible);
        EXPECT_TRUE(F85_KRAJ->SBtOK.Visible);
        EXPECT_TRUE(sounds.empty());
    });
    ClickOK();
    backend.Then([&] {
        EXPECT_FALSE(F85_KRAJ->SBtOK.Visible);
        EXPECT_TRUE(F85_KRAJ->edIME.Visible);
        EXPECT_TRUE(F85_KRAJ->LBenter.Visible);
        EXPECT_TRUE(F85_KRAJ->SHenter.Visible);
    });
    backend.TypeText("STAR ACE");
    backend.Then([&] { SaveScreen("end-of-game-name-entry"); });
    backend.PressKey(Key::Return);
    backend.Then([&] {
        EXPECT_TRUE(F88_SKOR->Visible);
        EXPECT_EQ(ScoreTableKind, 2);
        EXPECT_EQ(EndScreenDetails, 0);
        // Under it the end screen was painted again with its background only.
        Bitmap victory;
        victory.LoadFromFile(PicturePath("\\BMP\\MENI\\victory.jpg"));
        EXPECT_EQ(F85_KRAJ->Canvas->Pixel(397, 200), victory.Pixel(397, 200)) << "no medal";
        EXPECT_EQ(F85_KRAJ->Canvas->Pixel(390, 20), victory.Pixel(390, 20)) << "no flag";
        EXPECT_EQ(ScoreTable[2].Name, "STAR ACE");
        EXPECT_EQ(ScoreTable[3].Name, "P2");
        SaveScreen("hall-of-fame-new-entry");
    });
    ClickOn(backend, F88_SKOR->btOK);
    backend.Then([&] {
        // Back on the end screen, which activates again: the details the
        // name entry hid are drawn and shown once more under the second OK.
        EXPECT_TRUE(F85_KRAJ->SBttOK2.Visible);
        EXPECT_EQ(EndScreenDetails, 1);
        EXPECT_TRUE(F85_KRAJ->lbTEXT.Visible);
        EXPECT_TRUE(F85_KRAJ->lbRANK.Visible);
        EXPECT_TRUE(F85_KRAJ->lbmisSCORE.Visible);
        EXPECT_FALSE(F85_KRAJ->SBtOK.Visible);
        EXPECT_EQ(CountPixels({2, 269, 797, 270}, Colors::Red), 795) << "the loss tables are drawn again";
        SaveScreen("end-of-game-after-hall-of-fame");
    });
    ClickOn(backend, F85_KRAJ->SBttOK2);
    ShowEndScreen();
    EXPECT_FALSE(F85_KRAJ->Visible);
    const TScoreTable t = ReadScoreFile(ScoreFilePath(2));
    EXPECT_EQ(t[2].Name, "STAR ACE");
    EXPECT_EQ(t[2].Score, 1450);
    EXPECT_EQ(t[2].MajorVictories, 1);
    EXPECT_EQ(t[2].Victories, 0);
    EXPECT_EQ(t[2].Rank, 16);
    EXPECT_EQ(t[2].MissionId, 90);
    EXPECT_EQ(t[2].MissionName, "Task Force Canada");
    EXPECT_EQ(t[2].Nation, 1);
    EXPECT_EQ(t[15].Name, "P14") << "the old 15th is dropped";
    EXPECT_FALSE(EndMedalImagesMade) << "closing releases the medals";
    EXPECT_TRUE(F85_KRAJ->SBtOK.Visible) << "ready for the next showing";
}

// The fifteenth entry has 100 points, and a newcomer must beat it, not equal it. The file is
// compared byte by byte, so even a rewrite that changed a single field would show.
TEST_F(EndOfGameTest, AScoreEqualToTheFifteenthClosesDirectly) {
    FillTable(1);
    GameMode = 1;
    Outcome = 1;
    MissionScore = 100;
    const auto before = ScoreBytes(1);
    ClickOK();
    ShowEndScreen();
    EXPECT_FALSE(F85_KRAJ->Visible);
    EXPECT_FALSE(F88_SKOR->Visible);
    EXPECT_EQ(ScoreBytes(1), before);
}

TEST_F(EndOfGameTest, ANameLongerThanFifteenIsRefusedAndTheEntryStaysOpen) {
    Outcome = 2;
    MissionScore = 300;  // the table is empty: any score above 0 qualifies
    ClickOK();
    backend.TypeText("ABCDEFGHIJKLMNOP");  // 16
    backend.PressKey(Key::Return);
    backend.Then([&] {
        // An ASSERT that fails inside a step leaves just that step; the queued keys and clicks
        // still follow, so the window is closed all the same.
        ASSERT_EQ(dialogs.dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.dialogs.shown[0].text, "Maximum 15 characters");
        EXPECT_TRUE(F85_KRAJ->edIME.Visible);
        EXPECT_FALSE(F88_SKOR->Visible);
        EXPECT_EQ(ReadScoreFile(ScoreFilePath(2))[1].GameMode, 0) << "nothing written yet";
    });
    // Takes off the sixteenth letter, P, so the second Return offers exactly fifteen characters,
    // the longest name allowed.
    backend.PressKey(Key::Backspace);
    backend.PressKey(Key::Return);
    ClickOn(backend, F88_SKOR->btOK);
    ClickOn(backend, F85_KRAJ->SBttOK2);
    ShowEndScreen();
    EXPECT_EQ(ReadScoreFile(ScoreFilePath(2))[1].Name, "ABCDEFGHIJKLMNO");
}

TEST_F(EndOfGameTest, AnEmptyNameIsAccepted) {
    Outcome = 1;
    MissionScore = 10;
    ClickOK();
    backend.PressKey(Key::Return);
    ClickOn(backend, F88_SKOR->btOK);
    ClickOn(backend, F85_KRAJ->SBttOK2);
    ShowEndScreen();
    const TScoreEntry e = ReadScoreFile(ScoreFilePath(2))[1];
    // The mode shows that the place is taken, since an empty name looks the same as an unused
    // entry, whose mode is 0.
    EXPECT_EQ(e.GameMode, 2);
    EXPECT_EQ(e.Name, "");
    EXPECT_EQ(e.MinorVictories, 1);
}

TEST_F(EndOfGameTest, AMissingOrUnwritableTableNeverKeepsTheScreenFromClosing) {
    // The table is missing and its folder cannot take a new file.
    std::filesystem::remove(ScoreFile(2));
    const TemporaryFileOpener open = OpenTemporaryFile;
    OpenTemporaryFile = [](const char*, int, mode_t) {
        errno = EACCES;
        return -1;
    };
    Outcome = 2;
    MissionScore = 500;
    ClickOK();
    backend.TypeText("BLOCKED");
    backend.PressKey(Key::Return);
    backend.Then([&] {
        ASSERT_FALSE(dialogs.dialogs.shown.empty());
        EXPECT_EQ(dialogs.dialogs.shown.back().caption, "Error");
        EXPECT_TRUE(F88_SKOR->Visible);
    });
    ClickOn(backend, F88_SKOR->btOK);
    ClickOn(backend, F85_KRAJ->SBttOK2);
    ShowEndScreen();
    OpenTemporaryFile = open;
    EXPECT_FALSE(F85_KRAJ->Visible);
}

TEST_F(EndOfGameTest, ShowingTwiceDrawsNoMedalForTheDefeat) {
    Outcome = 2;
    MissionScore = 0;  // does not qualify
    ClickOK();
    ShowEndScreen();
    // Checked between the two showings: medals left over from the victory could otherwise be drawn
    // on the defeat that follows.
    EXPECT_FALSE(EndMedalImagesMade);
    Outcome = 0;
    backend.Then([&] {
        EXPECT_FALSE(EndMedalImagesMade);
        // The medal's place shows the defeat's background, not a medal.
        Bitmap galaxy;
        galaxy.LoadFromFile(PicturePath("\\BMP\\MENI\\GALAXY.JPG"));
        // The screen is compared with the same point of the background picture itself, so no
        // colour has to be written into the test.
        EXPECT_EQ(Application.ScreenPixel(397, 200), galaxy.Pixel(397, 200));
    });
    ClickOK();
    ShowEndScreen();
}

// Each victory shows its own medal, the cell of the medal sheet 71 pixels
// per outcome apart (white left out), at (362, 150), whatever the nation.
TEST_F(EndOfGameTest, EachVictoryShowsItsOwnMedal) {
    Bitmap sheet;
    sheet.LoadFromFile(PicturePath("\\BMP\\MR_MED.BMP"));
    const struct {
        int outcome, nation, cell;
        const char* text;
    } cases[] = {{3, 1, 0, "MAJOR VICTORY"}, {2, 2, 1, "VICTORY"}, {1, 4, 2, "MINOR VICTORY"}};
    for (const auto& c : cases) {
        Outcome = static_cast<std::uint8_t>(c.outcome);
        PlayerNation = static_cast<std::uint8_t>(c.nation);
        MissionScore = 0;  // does not qualify: OK closes
        int medal = 0, wrong = 0;
        std::string text;
        backend.Then([&] {
            const Bitmap& screen = Application.ComposeScreen();
            text = F85_KRAJ->lbTEXT.Caption();
            for (int y = 0; y < 100; ++y)
                for (int x = 0; x < 70; ++x) {
                    const Color p = sheet.Pixel(71 * c.cell + x, y);
                    if (p == Colors::White) continue;
                    ++medal;
                    wrong += screen.Pixel(362 + x, 150 + y) != p;
                }
        });
        ClickOK();
        ShowEndScreen();
        EXPECT_EQ(text, c.text);
        EXPECT_GT(medal, 500) << c.outcome;
        EXPECT_EQ(wrong, 0) << c.outcome;
        EXPECT_EQ(EndMedalImages.Count(), 0) << "closing releases the medals";
    }
}

// A campaign on the shipped scenario file, at its fourth mission of
// United Planets (80, 192, 10, 82, 50, 112, ...).
class CloseEndScreenTest : public EndOfGameTest {
protected:
    // The next mission's briefing, once it is up: the mission it built is
    // noted and the test goes no further into the battle.
    void StopAtBriefing() {
        backend.Then([this] {
            // If no briefing is up, nothing is noted and the caller's comparison of briefings
            // fails.
            if (!F08_UVOD->Visible) return;
            briefings.push_back(MissionRecord.MissionId);
            briefingCaptions.push_back(F08_UVOD->LbIMEsc.Caption());
            F08_UVOD->Close();
        });
    }
    void Campaign(int position, int outcome) {
        // The reset comes first, as it would wipe the campaign fields set below it.
        ResetCampaignState();
        PlayerNation = 1;
        GameMode = 3;
        CampaignState.CampaignId = 240;
        CampaignState.ListRecordNo = 48;
        CampaignState.Name = "United Planets Campaign";
        CampaignState.Position = static_cast<std::uint8_t>(position);
        CampaignState.TotalScore = 700;
        CampaignState.Results[1] = {2, 300, 600};
        Outcome = static_cast<std::uint8_t>(outcome);
        // A defeat or an abort ends a campaign, so the flag is set for both, as it would stand
        // when the end screen opens.
        CampaignState.Finished = (outcome == 0 || outcome == 100) ? 1 : 0;
    }
    std::vector<int> briefings;
    std::vector<std::string> briefingCaptions;
};

TEST_F(CloseEndScreenTest, Transitions) {
    struct Case {
        const char* what;
        int mode, position, outcome;
        int modeAfter, positionAfter, nextId;
        bool message;
    } cases[] = {
        {"a death match", 1, 0, 2, 1, 0, 0, false},
        {"a single mission lost", 2, 0, 0, 2, 0, 0, false},
        {"a won campaign mission", 3, 1, 2, 3, 2, 192, true},
        {"the listed id 50 has no record: on to 112", 3, 4, 1, 3, 6, 112, true},
        {"a lost campaign mission ends the campaign", 3, 2, 0, 2, 0, 0, false},
        {"an aborted campaign mission too", 3, 2, 100, 2, 0, 0, false},
        {"won past the list's end: the campaign is over, no briefing", 3, 16, 3, 3, 0, 0, false},
    };
    for (const Case& c : cases) {
        briefings.clear();
        briefingCaptions.clear();
        if (c.mode == 3) {
            Campaign(c.position, c.outcome);
        } else {
            ResetCampaignState();
            GameMode = static_cast<std::uint8_t>(c.mode);
            Outcome = static_cast<std::uint8_t>(c.outcome);
        }
        CurrentMissionId = 0;
        bool messageShown = false;
        if (c.message) {
            backend.Then([&] {
                messageShown = F70_PORUKA->Visible;
                EXPECT_EQ(MessageCode, 55) << c.what;
                EXPECT_EQ(F70_PORUKA->Caption(), c.nextId == 112 ? "Stealth Offense" : "Hunt on Battleship")
                    << c.what;
            });
            backend.Click(400, 300);  // closes the message window
            StopAtBriefing();
        } else if (c.mode == 3) {
            StopAtBriefing();  // a briefing that should not come is noted and closed
        }
        F85_KRAJ->Show();
        CloseEndScreen();
        Drain();
        EXPECT_EQ(GameMode, c.modeAfter) << c.what;
        EXPECT_EQ(CampaignState.Position, c.positionAfter) << c.what;
        EXPECT_EQ(messageShown, c.message) << c.what;
        EXPECT_EQ(briefings, c.nextId ? std::vector<int>{c.nextId} : std::vector<int>{}) << c.what;
        if (c.nextId) {
            EXPECT_EQ(briefingCaptions,
                      std::vector<std::string>{c.nextId == 112 ? "Stealth Offense" : "Hunt on Battleship"})
                << c.what;
        }
        if (c.mode == 3 && c.modeAfter == 3 && c.nextId != 0) {
            EXPECT_EQ(CampaignState.TotalScore, 700) << c.what << ": the campaign goes on";
        } else {
            EXPECT_EQ(CampaignState.TotalScore, 0) << c.what << ": the campaign record is cleared";
        }
        EXPECT_FALSE(F85_KRAJ->Visible) << c.what;
    }
}

TEST_F(CloseEndScreenTest, ALostCampaignShowsItsFinalRankAndClosesWithoutANameEntry) {
    Campaign(3, 0);
    MissionScore = 120;
    backend.Then([&] {
        // The rank is computed again inside the step because closing the screen clears the
        // campaign. The total of 700 is more than the 600 the one won mission was worth, so it
        // reaches every threshold.
        EXPECT_EQ(F85_KRAJ->lbRANK.Caption(), "FINAL RANK: " + GetRankName(1, ComputeCampaignRank()));
        EXPECT_EQ(F85_KRAJ->lbmisSCORE.Caption(), "MISSION SCORE: 120");
        EXPECT_EQ(F85_KRAJ->LBcamSCORE.Caption(), "CURRENT CAMPAIGN SCORE: 700");
        EXPECT_TRUE(F85_KRAJ->LBcamSCORE.Visible);
        SaveScreen("end-of-game-campaign-lost");
    });
    ClickOK();
    ShowEndScreen();
    EXPECT_FALSE(F88_SKOR->Visible);
    EXPECT_EQ(GameMode, 2);
    EXPECT_EQ(CampaignState.TotalScore, 0);
    EXPECT_TRUE(briefings.empty());
}

TEST_F(CloseEndScreenTest, AWonMissionOfARunningCampaignShowsNoRankAndGoesOn) {
    Campaign(1, 2);
    MissionScore = 400;
    backend.Then([&] {
        // The caption is empty because a rank for the campaign is given when it ends, and here
        // mission 192 is still to come.
        EXPECT_EQ(F85_KRAJ->lbRANK.Caption(), "");
        SaveScreen("end-of-game-campaign-mission");
    });
    ClickOK();
    backend.Click(400, 300);  // the message window
    // Closing the briefing here keeps the battle from starting and lets ShowEndScreen return for
    // the checks below.
    StopAtBriefing();
    ShowEndScreen();
    EXPECT_EQ(briefings, std::vector<int>{192});
    EXPECT_EQ(CampaignState.Position, 2);
    EXPECT_FALSE(F88_SKOR->Visible) << "a campaign that goes on never enters the hall of fame";
}

}  // namespace
