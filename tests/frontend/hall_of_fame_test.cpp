// The hall-of-fame window: its three tables, clearing with confirmation,
// damaged files shown safely, and the entries a finished game makes.
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "tests/frontend/end_screens_fixture.h"

namespace {

class HallOfFameTest : public EndScreensTest {
protected:
    // ShowModal returns only after the window closes, so a test queues its clicks and checks
    // first, ending with one that closes it.
    void ShowHallOfFame() { F88_SKOR->ShowModal(); }
    // The colour in the middle of place k's band, left of the names.
    Color Band(int k) { return Application.ScreenPixel(10, 66 + 34 * k + 14); }
};

// A score that takes no place changes nothing, even when entered directly.
TEST_F(HallOfFameTest, AScoreTakingNoPlaceLeavesTheTableAsItWas) {
    FillTable(2);
    GameMode = 2;
    MissionScore = 100;  // equal to the 15th stored score
    const TScoreTable before = ReadScoreFile(ScoreFilePath(2));
    AddScoreEntry(2);
    const TScoreTable after = ReadScoreFile(ScoreFilePath(2));
    for (int i = 1; i <= 15; ++i) {
        EXPECT_EQ(after[i].Name, before[i].Name) << i;
        EXPECT_EQ(after[i].Score, before[i].Score) << i;
    }
}

TEST_F(HallOfFameTest, TheTableButtonsSwitchTablesAndOKCloses) {
    FillTable(1);
    TScoreTable campaign = ReadScoreFile(ScoreFilePath(3));
    campaign[1].Name = "ADMIRAL KANE";
    campaign[1].GameMode = 3;
    campaign[1].Nation = 3;
    campaign[1].MissionName = "United Planets Campaign";
    campaign[1].Score = 4200;
    campaign[1].MajorVictories = 6;
    campaign[1].Victories = 4;
    campaign[1].MinorVictories = 2;
    campaign[1].Rank = 3;
    WriteScoreFile(ScoreFilePath(3), campaign);
    ScoreTableKind = 1;
    backend.Then([&] {
        EXPECT_EQ(F88_SKOR->lbIME.Caption(), "DEATH MATCH");
        EXPECT_EQ(ScoreTable[1].Name, "P1");
        EXPECT_EQ(Band(0), Colors::Silver);
        EXPECT_EQ(Band(15), Colors::Silver);
        // The last place is drawn like the first: its name in navy and the
        // nation's badge at (120, 70 + 34 k).
        for (int k : {1, 15}) {
            int navy = 0;
            for (int y = 68 + 34 * k; y < 82 + 34 * k; ++y)
                for (int x = 17; x < 60; ++x) navy += Application.ScreenPixel(x, y) == Colors::Navy;
            EXPECT_GT(navy, 5) << k;
            Bitmap badge(SmallFlagImages.Width(), SmallFlagImages.Height());
            SmallFlagImages.Draw(*badge.Canvas(), 0, 0, ScoreTable[k].Nation - 1);
            int differ = 0;
            for (int y = 0; y < badge.Height(); ++y)
                for (int x = 0; x < badge.Width(); ++x)
                    differ += Application.ScreenPixel(120 + x, 70 + 34 * k + y) != badge.Pixel(x, y);
            EXPECT_EQ(differ, 0) << k;
        }
        SaveScreen("hall-of-fame-death-match");
    });
    ClickOn(backend, F88_SKOR->btCAM);
    backend.Then([&] {
        EXPECT_EQ(ScoreTableKind, 3);
        EXPECT_EQ(F88_SKOR->lbIME.Caption(), "CAMPAIGN");
        EXPECT_EQ(ScoreTable[1].Name, "ADMIRAL KANE");
        // Twelve medals in one row: the last ends at 282 + 24 * 12.
        EXPECT_NE(Application.ScreenPixel(282 + 24 * 12 - 10, 61 + 34 + 16), Colors::Silver);
        // Major victories first, then victories, then minor victories, each
        // told by its ribbon: blue, red, green.
        auto ribbon = [](int medal) {
            int r = 0, g = 0, b = 0;
            for (int dy = 1; dy < 12; ++dy)
                for (int dx = 6; dx < 10; ++dx) {
                    const Color p = Application.ScreenPixel(260 + 24 * medal + dx, 61 + 34 + dy);
                    r += p.R(), g += p.G(), b += p.B();
                }
            return b > r && b > g ? 'B' : r > g && r > b ? 'R' : g > r && g > b ? 'G' : '?';
        };
        std::string ribbons;
        for (int medal = 1; medal <= 12; ++medal) ribbons += ribbon(medal);
        EXPECT_EQ(ribbons, "BBBBBBRRRRGG");
        EXPECT_EQ(Application.ScreenPixel(260 + 24 + 1, 61 + 34 + 1), Colors::White) << "each medal on a white card";
        SaveScreen("hall-of-fame-campaign");
    });
    ClickOn(backend, F88_SKOR->ctMIS);
    backend.Then([&] {
        EXPECT_EQ(ScoreTableKind, 2);
        EXPECT_EQ(F88_SKOR->lbIME.Caption(), "MISSION");
        EXPECT_EQ(ScoreTable[1].GameMode, 0);
        SaveScreen("hall-of-fame-empty");
    });
    ClickOn(backend, F88_SKOR->btDM);
    ClickOn(backend, F88_SKOR->btOK);
    ShowHallOfFame();
    EXPECT_FALSE(F88_SKOR->Visible);
    EXPECT_EQ(ScoreTableKind, 1);
    EXPECT_EQ(sounds, (std::vector<int>{253, 253, 253, 253}));
}

// The window keeps no copy of its own: a file changed while it is up shows
// at the next paint.
TEST_F(HallOfFameTest, TheTableIsReadFromItsFileOnEveryPaint) {
    ScoreTableKind = 2;
    backend.Then([&] {
        const Rect score{630, 100, 670, 117};  // place 1's SCORE column
        EXPECT_EQ(ScoreTable[1].GameMode, 0);
        // With place 1 unused its score column is plain band colour, all 680 pixels of it. The
        // same count falls below 680 once a score is drawn there.
        EXPECT_EQ(CountPixels(score, Colors::Silver), 40 * 17);
        FillTable(2);
        F88_SKOR->Repaint();
        EXPECT_EQ(ScoreTable[1].Name, "P1");
        EXPECT_LT(CountPixels(score, Colors::Silver), 40 * 17) << "a score is drawn";
    });
    ClickOn(backend, F88_SKOR->btOK);
    ShowHallOfFame();
}

TEST_F(HallOfFameTest, ClearAskedYesEmptiesTheTableAndNoLeavesIt) {
    FillTable(1);
    FillTable(2);
    FillTable(3);
    GameMode = 3;  // the last game played was a campaign: the shown table is cleared
    ScoreTableKind = 2;
    const auto before = ScoreBytes(2);
    const auto deathMatch = ScoreBytes(1), campaign = ScoreBytes(3);
    dialogs.dialogs.yesNoAnswers = {false, true};
    ClickOn(backend, F88_SKOR->btCLEAN);
    backend.Then([&] {
        ASSERT_EQ(dialogs.dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.dialogs.shown[0].kind, "yesno");
        EXPECT_EQ(dialogs.dialogs.shown[0].text, "Are you sure you want to delete Mission Score Table?");
        EXPECT_EQ(dialogs.dialogs.shown[0].icon, DialogIcon::Question);
        EXPECT_EQ(ScoreBytes(2), before);
    });
    ClickOn(backend, F88_SKOR->btCLEAN);
    backend.Then([&] {
        EXPECT_EQ(ScoreBytes(2), std::vector<std::uint8_t>(780, 0));
        EXPECT_EQ(ScoreBytes(1), deathMatch);
        EXPECT_EQ(ScoreBytes(3), campaign);
        EXPECT_EQ(ScoreTable[1].GameMode, 0) << "the repaint reloads the empty table";
    });
    ClickOn(backend, F88_SKOR->btOK);
    ShowHallOfFame();
    // The kind names of the other tables.
    ScoreTableKind = 3;
    dialogs.dialogs.yesNoAnswers = {false};
    F88_SKOR->btCLEANClick();
    EXPECT_EQ(dialogs.dialogs.shown.back().text, "Are you sure you want to delete Campaign Score Table?");
}

TEST_F(HallOfFameTest, MissingAndDamagedFilesAreShownWithoutError) {
    std::filesystem::remove(ScoreFile(1));
    // Table 2: a record with every field out of range.
    std::vector<std::uint8_t> bytes(780, 0);
    // A length byte of 250 with 15 letters after it; the name must come back as just those 15,
    // without running on into the next fields.
    bytes[0] = 250;
    std::memset(&bytes[1], 'W', 15);
    bytes[16] = 40;   // nation
    bytes[18] = 200;
    std::memset(&bytes[19], 'M', 25);
    bytes[44] = 2;
    bytes[46] = 0x10;
    bytes[48] = 255;  // medals
    bytes[49] = 255;
    bytes[51] = 99;   // no such rank
    {
        std::ofstream out(ScoreFile(2), std::ios::binary);
        // 600 bytes hold eleven whole 52-byte records and the first 28 bytes of the twelfth, so
        // the reader also meets a file that ends inside a record.
        out.write(reinterpret_cast<const char*>(bytes.data()), 600);  // short too
    }
    ScoreTableKind = 1;
    backend.Then([&] {
        EXPECT_EQ(ScoreTable[1].GameMode, 0);
        EXPECT_TRUE(dialogs.dialogs.shown.empty());
    });
    ClickOn(backend, F88_SKOR->ctMIS);
    backend.Then([&] {
        EXPECT_EQ(ScoreTable[1].Name, "WWWWWWWWWWWWWWW");
        EXPECT_EQ(ScoreTable[1].Nation, 0);
        // The medal byte of 255 is expected back as 15, the number of results a campaign entry
        // counts.
        EXPECT_EQ(ScoreTable[1].MajorVictories, 15);
        EXPECT_EQ(ScoreTable[12].GameMode, 0);
        // No badge is drawn for the nation past the list: the band stays.
        EXPECT_EQ(Application.ScreenPixel(125, 70 + 34 + 5), Colors::Silver);
        SaveScreen("hall-of-fame-damaged");
    });
    ClickOn(backend, F88_SKOR->btOK);
    ShowHallOfFame();
    EXPECT_TRUE(dialogs.dialogs.shown.empty());
}

TEST_F(HallOfFameTest, WithNoNationPlayedTheBackgroundIsDrawnAtRandomOnEveryPaint) {
    PlayerNation = 0;
    ScoreTableKind = 1;
    const char* names[] = {"\\BMP\\MENI\\VICTORY.JPG", "\\BMP\\MENI\\SSMOON.JPG", "\\BMP\\MENI\\SKUP.JPG",
                           "\\BMP\\MENI\\SSMEN1.JPG"};
    std::vector<Bitmap> pictures(4);
    for (int i = 0; i < 4; ++i) pictures[i].LoadFromFile(PicturePath(names[i]));
    std::set<int> seen;
    F88_SKOR->Show();
    for (int paint = 0; paint < 12; ++paint) {
        // Moves the test clock on, so the twelve paints do not all happen at the same moment.
        clock.clock.Advance(37);
        F88_SKOR->Repaint();
        Application.PaintAll();
        // A point between two bands, clear of every text.
        const Color c = Application.ScreenPixel(790, 90);
        // Stays -1 when the pixel matches none of the four pictures, which the check below reports
        // together with the paint number.
        int which = -1;
        for (int i = 0; i < 4; ++i)
            if (pictures[i].Pixel(790, 90) == c) which = i;
        EXPECT_NE(which, -1) << "paint " << paint;
        seen.insert(which);
    }
    // The order of the pictures is left open; two different ones in twelve paints are enough to
    // show that the choice is made again.
    EXPECT_GE(seen.size(), 2u);
    F88_SKOR->Close();
    Drain();
}

TEST_F(HallOfFameTest, SubmitOpensTheScoreMail) {
    ScoreTableKind = 1;
    ClickOn(backend, F88_SKOR->btSUBMIT);
    backend.Then([&] { EXPECT_TRUE(FSUBMIT->Visible); });
    // Queued before the mail window is open. The click reaches it because the step above it has
    // already seen the window visible.
    ClickOn(backend, FSUBMIT->btBACK);
    backend.Then([&] { EXPECT_FALSE(FSUBMIT->Visible); });
    ClickOn(backend, F88_SKOR->btOK);
    ShowHallOfFame();
}

TEST_F(HallOfFameTest, ACampaignEntryCountsTheMedalsOfItsFirstFifteenResults) {
    GameMode = 3;
    PlayerNation = 4;
    CampaignState = TCampaignState{};
    // 0x1F4 loses its high byte and is stored as 0xF4, as the MissionId check below expects.
    CampaignState.CampaignId = 0x1F4;  // only the low byte is kept
    CampaignState.Name = "United Planets Campaign";
    CampaignState.TotalScore = 3000;
    // Outcome 3 is a major victory, 2 a victory, 1 a minor one and 0 none. The first fifteen hold
    // five 3s, five 2s, four 1s and one 0; the sixteenth is another 3 that would make the major
    // count 6.
    const int outcomes[16] = {3, 3, 2, 1, 2, 3, 0, 1, 2, 2, 3, 1, 1, 2, 3, 3};
    for (int i = 1; i <= 16; ++i) CampaignState.Results[i] = {static_cast<std::uint8_t>(outcomes[i - 1]), 200, 600};
    F85_KRAJ->edIME.Text = "COMMANDER SHEPARD";  // more than 15: only 15 kept
    AddScoreEntry(3);
    // The entry lands in place 1 only if the stored campaign table has no score of 3000 or more.
    const TScoreEntry e = ReadScoreFile(ScoreFilePath(3))[1];
    EXPECT_EQ(e.Name, "COMMANDER SHEPA");
    EXPECT_EQ(e.MissionId, 0xF4);
    EXPECT_EQ(e.MissionName, "United Planets Campaign");
    EXPECT_EQ(e.GameMode, 3);
    EXPECT_EQ(e.Nation, 4);
    EXPECT_EQ(e.Score, 3000);
    EXPECT_EQ(e.MajorVictories, 5) << "the 16th result's major victory adds no medal";
    EXPECT_EQ(e.Victories, 5);
    EXPECT_EQ(e.MinorVictories, 4);
    EXPECT_EQ(e.Rank, ComputeCampaignRank());
    // A score equal to a stored one goes below it.
    F85_KRAJ->edIME.Text = "SECOND";
    // Adds the same campaign again, so both entries have the score 3000 and only the names tell
    // them apart.
    AddScoreEntry(3);
    EXPECT_EQ(ReadScoreFile(ScoreFilePath(3))[2].Name, "SECOND");
}

}  // namespace
