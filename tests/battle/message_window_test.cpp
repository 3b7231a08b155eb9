// The message window: the text and picture of every message, closing on any
// click or key, SAVE GAME, and showing the battle map again afterwards.
#include <filesystem>
#include <string>
#include <vector>

#include "battle/battle_window.h"
#include "battle/message_window.h"
#include "battle/picture_loading.h"
#include "engine/saved_games.h"
#include "engine/scenario.h"
#include "engine/station_names.h"
#include "frontend/startup.h"
#include "platform/gfx/jpeg.h"
#include "tests/scratch_dir.h"
#include "tests/shipped_missions.h"
#include "tests/window_fixture.h"

namespace {

// What the player can read off the window in one go. A default value, five empty lines and no SAVE
// GAME, is what the tests expect from codes without text and from a finished game.
struct MessageText {
    std::string lb1, lb2, lb3, lb4, lb5;
    // False by default, so the expected values below name it only for the turn message, the one
    // that offers SAVE GAME.
    bool save = false;
    bool operator==(const MessageText&) const = default;
};

// GoogleTest finds this by argument lookup and prints both sides of a failed comparison with it.
// The bars keep empty lines apart, so text on the wrong line shows.
std::ostream& operator<<(std::ostream& os, const MessageText& m) {
    return os << "[" << m.lb1 << "|" << m.lb2 << "|" << m.lb3 << "|" << m.lb4 << "|" << m.lb5 << "|"
              << (m.save ? "SAVE" : "-") << "]";
}

// The order here has to follow the members of MessageText, since the braces fill them by position.
MessageText Read(const TF70_PORUKA& f) {
    return {f.LB1.Caption(), f.LB2.Caption(), f.LB3.Caption(), f.LB4.Caption(), f.lb5.Caption(), f.BTsave.Visible};
}

// Runs the message window modally with a stub in place of the battle window's own handlers. Tests
// set the globals a message is built from, call Show, and compare the text it returns or look at
// the live window from a step run in the modal loop.
class MessageWindow : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // The battle window behind the messages, kept quiet: these tests
        // look only at whether its paint runs.
        Form1->OnActivate = nullptr;
        // The stub draws nothing; it only counts. A paint that comes while the message is already
        // hidden but still modal belongs to the closing itself, before ShowModal returns, and is
        // counted a second time in closingPaints.
        Form1->OnPaint = [this] {
            ++battlePaints;
            if (!F70_PORUKA->Visible && F70_PORUKA->Modal()) ++closingPaints;
        };
        // Both bitmaps are globals that a test below replaces or empties, so the originals are
        // kept here and TearDown puts them back.
        savedView = ViewBuffer;
        savedCell = CellBitmap;
        VersionText = "Ver 1.42";
        VersionSuffix = ".0.";
        BuildNumber = 3;
    }
    // Puts the bitmaps back before the base class takes its own things down, so no later test
    // starts with emptied ones.
    void TearDown() override {
        ViewBuffer = savedView;
        CellBitmap = savedCell;
        WindowTest::TearDown();
    }

    // Shows message code modally, as every caller does; `whileUp` runs once
    // the window is painted, then a key closes it (unless whileUp closed it).
    MessageText Show(int code, const std::function<void()>& whileUp = {}) {
        // The window takes its message from this global, so it is set before ShowModal. It is one
        // byte wide, which holds the codes up to 255.
        MessageCode = static_cast<std::uint8_t>(code);
        MessageText shown;
        // Queued first because ShowModal blocks: the step runs inside its loop. The captured
        // locals stay alive, since this function is still waiting in ShowModal then.
        backend.Then([&] {
            // Read before whileUp runs, because whileUp may close the window.
            shown = Read(*F70_PORUKA);
            if (whileUp) whileUp();
            // Escape is sent only when no whileUp was given. A whileUp has to close the window
            // itself, or queue a step that does; otherwise ShowModal does not return.
            if (F70_PORUKA->Visible && !whileUp) backend.PressKey(Key::Escape);
        });
        F70_PORUKA->ShowModal();
        return shown;
    }

    // Gives the tests a real mission, with stations whose names the capture messages can show. The
    // assertion guards front() against an empty list, but on failure it leaves only this helper,
    // not the test that called it.
    void UseShippedMission() {
        const std::vector<TScenarioRecord> records = ShippedPlayableRecords();
        ASSERT_FALSE(records.empty());
        BuildShippedMission(records.front(), 2);
        StartShippedBattle();
        // Turn 8 is what the "8. TURN" headings and the save test count on.
        TurnNumber = 8;
    }

    // Every paint of the battle window since the counter was last cleared, whether from activation
    // or from closing.
    int battlePaints = 0;
    // The part of battlePaints that falls within the closing of the message.
    int closingPaints = 0;
    Bitmap savedView, savedCell;
};

TEST_F(MessageWindow, TheTurnMessageCountsTheTurnsLeftForEachGrade) {
    Objectives[1] = TObjective{};
    Objectives[1].Kind = 1;
    Objectives[1].MajorLimit = 10;
    Objectives[1].VictoryLimit = 12;
    Objectives[1].MinorLimit = 9;
    MissionRecord.Name = "Border Patrol";
    struct Case {
        int turn;
        MessageText expected;
    };
    const Case cases[] = {
        {8, {"TURN 8", "", "MAJOR VICTORY: 3 TURNS", "VICTORY: 5 TURNS", "MINOR VICTORY: 2 TURNS", true}},
        {10, {"TURN 10", "", "MAJOR VICTORY: LAST TURN", "VICTORY: 3 TURNS", "MINOR VICTORY: -", true}},
        {11, {"TURN 11", "", "MAJOR VICTORY: -", "VICTORY: 2 TURNS", "MINOR VICTORY: -", true}},
    };
    for (const Case& c : cases) {
        TurnNumber = static_cast<std::uint16_t>(c.turn);
        EXPECT_EQ(Show(1), c.expected) << "turn " << c.turn;
    }
    // Kinds 3 and 5 read the same limits.
    TurnNumber = 8;
    for (int kind : {3, 5}) {
        Objectives[1].Kind = static_cast<std::uint8_t>(kind);
        EXPECT_EQ(Show(1).lb3, "MAJOR VICTORY: 3 TURNS") << "kind " << kind;
    }
    MissionRecord.Name = "Free Hunt 3";
    EXPECT_EQ(Show(1).lb3, "MAJOR VICTORY: Disabled in Free Hunt");
    MissionRecord.Name = "Free Hun";
    EXPECT_EQ(Show(1).lb3, "MAJOR VICTORY: 3 TURNS");
}

// For kinds 2 and 4 the three limits are numbers of stations or ships, not turns, and are shown as
// they stand. Only TurnLimit is counted down, by the same rule as above: 20 - 5 + 1 = 16.
TEST_F(MessageWindow, TheTurnMessageOfEveryObjectiveKind) {
    Objectives[1] = TObjective{};
    Objectives[1].MajorLimit = 4;
    Objectives[1].VictoryLimit = 3;
    Objectives[1].MinorLimit = 2;
    Objectives[1].TurnLimit = 20;
    TurnNumber = 5;
    Objectives[1].Kind = 2;
    EXPECT_EQ(Show(1), (MessageText{"TURN 5", "Time left: 16 TURNS", "Major victory: 4 friendly major stations",
                                    "Victory: 3 friendly major stations", "Minor victory: 2 friendly major stations",
                                    true}));
    Objectives[1].Kind = 4;
    EXPECT_EQ(Show(1), (MessageText{"TURN 5", "Time left: 16 TURNS", "Major victory: 4 escorted ships",
                                    "Victory: 3 escorted ships", "Minor victory: 2 escorted ships", true}));
    // Kinds on either side of those with objective text: the heading and SAVE GAME remain, the
    // other lines are empty.
    for (int kind : {0, 6}) {
        Objectives[1].Kind = static_cast<std::uint8_t>(kind);
        EXPECT_EQ(Show(1), (MessageText{"TURN 5", "", "", "", "", true})) << "kind " << kind;
    }
    // Once the game is over the window shows only its picture and flag.
    GameOver = 1;
    EXPECT_EQ(Show(1), MessageText{});
}

TEST_F(MessageWindow, EveryMessageCodeHasItsTextAndPicture) {
    UseShippedMission();
    F70_PORUKA->Caption = "Operation Long Night";
    struct Case {
        int code;
        MessageText expected;
        const char* picture;
    };
    const std::string poruka = "\\BMP\\MENI\\PORUKA.JPG", avio = "\\BMP\\MENI\\AVIO.JPG";
    const std::vector<Case> cases = {
        {51,
         {"INFORMATION", "Unit deployment is complete.", "Artillery and radar units will be", "activated in next turn.",
          "Continue the mission"},
         "\\BMP\\MENI\\AVIO.JPG"},
        {52,
         {"INFORMATION", "Deploy units:", "1. Left click to select unit", "2. Left click to deploy on map", ""},
         "\\BMP\\MENI\\AVIO.JPG"},
        {53,
         {"Orvanta Ver 1.42.0.3", "www.orvanta.example", "Check for new updates and missions",
          "(c) 2026 The Orvanta developers", "Thank you for playing!"},
         "\\BMP\\MENI\\PORUKA.JPG"},
        {54,
         {"INFORMATION", "Unit must be placed on", "clear area in radius of 3 squares",
          "around friendly controlled station", ""},
         "\\BMP\\MENI\\AVIO.JPG"},
        {55, {"INFORMATION", "", "YOUR NEXT MISSION:", "", "Operation Long Night"}, "\\BMP\\MENI\\PORUKA.JPG"},
        {56, {"INFORMATION", "", "", "", ""}, "\\BMP\\MENI\\PORUKA.JPG"},
        {57, {"INFORMATION", "", "OUT OF RESOURCES", "", ""}, "\\BMP\\MENI\\PORUKA.JPG"},
        {100, {"INFORMATION", "", "", "", ""}, "\\BMP\\MENI\\PORUKA.JPG"},
        {101, {"8. TURN", "", "You have liberated", FormatObjectName(1), ""}, "\\BMP\\MENI\\LUKAPC.JPG"},
        {103, {"8. TURN", "", "You have liberated", FormatObjectName(3), ""}, "\\BMP\\MENI\\LUKAPC.JPG"},
        {131, {"8. TURN", "", "Enemy has conquered", FormatObjectName(1), ""}, "\\BMP\\MENI\\LUKA.JPG"},
        {135, {"8. TURN", "", "Enemy has conquered", FormatObjectName(5), ""}, "\\BMP\\MENI\\LUKA.JPG"},
        {250,
         {"WARNING", "There is not any free area", "near your stations to deploy units.",
          "Units can be placed 3 fields around station", ""},
         "\\BMP\\MENI\\PORUKA.JPG"},
        {251,
         {"WARNING", "Factories under heavy attack", "You cant purchase any units in this mission.", "", ""},
         "\\BMP\\MENI\\PORUKA.JPG"},
        {252, {"WARNING", "Magnetic Storm", "You cant have Stealths in this mission.", "", ""}, "\\BMP\\MENI\\PORUKA.JPG"},
        {253,
         {"WARNING", "Bad SpaceFields on planets.", "You cant have ftr/bom-s in this mission.", "", ""},
         "\\BMP\\MENI\\PORUKA.JPG"},
        {254,
         {"WARNING", "Asteriod Storm", "You cant have ftr/bom or motherships", "in this mission", ""},
         "\\BMP\\MENI\\PORUKA.JPG"},
        {255, {"WARNING", "You dont control any station", "to deploy units around", "", ""}, "\\BMP\\MENI\\PORUKA.JPG"},
        {0, {}, "\\BMP\\MENI\\PORUKA.JPG"},
        {200, {}, "\\BMP\\MENI\\PORUKA.JPG"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Show(c.code), c.expected) << "code " << c.code;
        EXPECT_EQ(TF70_PORUKA::PictureFor(c.code), c.picture) << "code " << c.code;
    }
    // The ends of the station ranges (130 and 160 name no station, so only
    // their pictures are shown here), and the first code past them.
    EXPECT_EQ(TF70_PORUKA::PictureFor(130), "\\BMP\\MENI\\LUKAPC.JPG");
    EXPECT_EQ(TF70_PORUKA::PictureFor(160), "\\BMP\\MENI\\LUKA.JPG");
    EXPECT_EQ(TF70_PORUKA::PictureFor(161), "\\BMP\\MENI\\PORUKA.JPG");
    EXPECT_EQ(Show(161), MessageText{});
    // The colours: yellow text, black heading and navy or red lines over the
    // station pictures.
    struct Colours {
        int code;
        Color lb1, lb2to4, lb5;
    };
    for (const Colours& c : {Colours{1, Colors::Yellow, Colors::Yellow, Colors::Yellow},
                             Colours{53, Colors::Yellow, Colors::Yellow, Colors::Yellow},
                             Colours{101, Colors::Black, Colors::Navy, Colors::Yellow},
                             Colours{131, Colors::Black, Colors::Red, Colors::Yellow},
                             Colours{250, Colors::Yellow, Colors::Yellow, Colors::Yellow}}) {
        Show(c.code, [&] {
            const TF70_PORUKA& f = *F70_PORUKA;
            EXPECT_EQ(f.LB1.Font.Color(), c.lb1) << c.code;
            for (const Label* l : {&f.LB2, &f.LB3, &f.LB4}) EXPECT_EQ(l->Font.Color(), c.lb2to4) << c.code;
            EXPECT_EQ(f.lb5.Font.Color(), c.lb5) << c.code;
            backend.PressKey(Key::Escape);
        });
    }
}

TEST_F(MessageWindow, TheWindowShowsItsPictureAndTheRightFlag) {
    UseShippedMission();
    // Two different nations, so that a flag taken from the wrong side fails the comparison.
    PlayerNation = 3;
    EnemyNation = 7;
    // Nations count from 1 and the flag images from 0, so nation 3 draws image 2.
    auto flag = [](int nation) {
        Bitmap b(50, 35);
        FlagImages.Draw(b.Canvas(), 0, 0, nation - 1);
        return b;
    };
    // Compares only the 50 by 35 pixels of a flag; both bitmaps must be at least that large.
    auto same = [](const Bitmap& a, const Bitmap& b) {
        for (int y = 0; y < 35; ++y)
            for (int x = 0; x < 50; ++x)
                if (a.Pixel(x, y) != b.Pixel(x, y)) return false;
        return true;
    };
    for (const int code : {1, 101, 131, 52, 251}) {
        Show(code, [&, code = code] {
            const TF70_PORUKA& f = *F70_PORUKA;
            // Only a conquest, codes 131 to 160, flies the enemy's flag. The liberation in 101
            // keeps the player's.
            const bool conquered = code >= 131 && code <= 160;
            EXPECT_TRUE(same(f.IMzastava.Picture, flag(conquered ? EnemyNation : PlayerNation))) << code;
            // The picture fills the window; the flag lies on it.
            const Bitmap picture = LoadJpeg(PicturePath(TF70_PORUKA::PictureFor(code)));
            const Point o = f.ScreenOrigin();
            // The point (300, 200) lies well clear of the flag, which covers 147 to 196 across and
            // 20 to 54 down.
            EXPECT_EQ(Application.ScreenPixel(o.X + 300, o.Y + 200), picture.Pixel(300, 200)) << code;
            // The flag's corner is at (147, 20) in the window, so this is its centre pixel, (25,
            // 17), as it reaches the screen.
            EXPECT_EQ(Application.ScreenPixel(o.X + 147 + 25, o.Y + 20 + 17),
                      flag(conquered ? EnemyNation : PlayerNation).Pixel(25, 17))
                << code;
            backend.PressKey(Key::Escape);
        });
    }
}

TEST_F(MessageWindow, TheAboutBoxBeforeAnyGameSetsThePlayersNation) {
    PlayerNation = 0;
    Show(53, [&] {
        EXPECT_EQ(PlayerNation, 1);
        backend.Click(400, 300);
    });
    EXPECT_FALSE(F70_PORUKA->Visible);
    // A long version text is cut to the heading's 40 characters.
    VersionText = "Ver 1.42 preview build for the long weekend";
    EXPECT_EQ(Show(53).lb1, "Orvanta Ver 1.42 preview build for the l");
}

TEST_F(MessageWindow, ThePointerRestingOnTheMessageShowsItsHint) {
    TurnNumber = 2;
    Objectives[1] = TObjective{};
    Show(1, [&] {
        const TF70_PORUKA& f = *F70_PORUKA;
        backend.MouseMove(f.Left + 60, f.Top + 200);  // the picture
        // The mouse move is only queued, so the check waits in a later step until the move has
        // been handled.
        backend.Then([&] {
            // The hint appears after a rest of the pointer. The test clock stands in for the wait,
            // and ProcessMessages lets the timer that is now due run.
            clock.clock.Advance(500);
            Application.ProcessMessages();
            EXPECT_EQ(Application.ShownTooltip().Text(), "CLICK TO CONTINUE");
            const Point b = f.BTsave.ScreenOrigin();
            backend.MouseMove(b.X + 5, b.Y + 5);
            backend.Then([&] {
                clock.clock.Advance(500);
                Application.ProcessMessages();
                EXPECT_EQ(Application.ShownTooltip().Text(), "SAVE THE CURRENT GAME");
                SaveScreen("message-turn-hint");
                backend.PressKey(Key::Escape);
            });
        });
    });
    EXPECT_FALSE(F70_PORUKA->Visible);
    // Closing the message must take the hint away too, or it would hang over the battle.
    EXPECT_FALSE(Application.ShownTooltip().Showing());
}

// Message 55 reads the mission's name from the window's own Caption, so no other message may write
// to it. Messages 1 and 101 are shown in between to prove that.
TEST_F(MessageWindow, TheNextMissionsNameIsTheWindowsCaptionAndStays) {
    F70_PORUKA->Caption = "The Long Night";
    EXPECT_EQ(Show(55).lb5, "The Long Night");
    TurnNumber = 3;
    Objectives[1].Kind = 0;
    Show(1);
    Show(131 - 30);  // a capture message in between
    EXPECT_EQ(Show(55).lb5, "The Long Night");
    F70_PORUKA->Caption = "A mission name that runs on past forty characters";
    // The name is cut after 40 characters, here just behind the "c" of "characters".
    EXPECT_EQ(Show(55).lb5, "A mission name that runs on past forty c");
    F70_PORUKA->Caption = "The Long Night";
    Show(55, [&] {
        SaveScreen("message-next-mission");
        backend.PressKey(Key::Return);
    });
}

TEST_F(MessageWindow, AnyClickOrKeyClosesIt) {
    TurnNumber = 4;
    Objectives[1] = TObjective{};
    Objectives[1].Kind = 1;
    Objectives[1].MajorLimit = 9;
    const TF70_PORUKA& f = *F70_PORUKA;
    auto centre = [](const Control& c) {
        Point o = c.ScreenOrigin();
        return Point{o.X + c.Width / 2, o.Y + c.Height / 2};
    };
    std::vector<std::pair<std::string, std::function<void()>>> ways = {
        {"the picture", [&] { backend.Click(f.Left + 20, f.Top + 200); }},
        {"LB1", [&] { backend.Click(f.Left + 10, f.Top + 5); }},
        {"LB2", [&] { backend.Click(centre(f.LB2).X, centre(f.LB2).Y); }},
        {"LB3", [&] { backend.Click(centre(f.LB3).X, centre(f.LB3).Y); }},
        {"LB4", [&] { backend.Click(centre(f.LB4).X, centre(f.LB4).Y); }},
        {"lb5", [&] { backend.Click(centre(f.lb5).X, centre(f.lb5).Y); }},
        {"the flag", [&] { backend.Click(centre(f.IMzastava).X, centre(f.IMzastava).Y); }},
        {"Escape", [&] { backend.PressKey(Key::Escape); }},
        {"Enter", [&] { backend.PressKey(Key::Return); }},
        {"Space", [&] { backend.PressKey(Key::Space); }},
        {"a letter", [&] { backend.PressKey('A'); }},
        {"F1", [&] { backend.PressKey(Key::F1); }},
        // Taken as one more key: it closes the message, not the program.
        {"Alt+F4 keys", [&] { backend.PressKey(Key::F4, ShiftAlt); }},
    };
    for (int code : {1, 53, 131}) {
        for (const auto& [name, input] : ways) {
            int returned = -1;
            MessageCode = static_cast<std::uint8_t>(code);
            backend.Then([&, input = input] {
                // Whichever control has the focus, SAVE GAME included.
                if (code == 1) {
                    ASSERT_TRUE(F70_PORUKA->BTsave.Visible);
                    F70_PORUKA->BTsave.SetFocus();
                }
                input();
            });
            returned = F70_PORUKA->ShowModal();
            EXPECT_NE(returned, -1);
            EXPECT_FALSE(F70_PORUKA->Visible) << name << ", code " << code;
            EXPECT_FALSE(F70_PORUKA->Modal()) << name << ", code " << code;
        }
    }
    // No key or click above saved anything or ended the program.
    EXPECT_TRUE(dialogs.dialogs.fileRequests.empty());
    EXPECT_FALSE(Application.Terminated());
    EXPECT_EQ(TurnNumber, 4);
    Drain();
}

// The file is written with the turn one lower, so the live turn number has to be back at 8 after a
// save, a cancel and a failure alike.
TEST_F(MessageWindow, SaveGameLeavesTheTurnNumberAsItWasOnEveryPath) {
    UseShippedMission();
    Objectives[1].Kind = 0;
    const std::filesystem::path dir = TestScratchDir("saves");
    auto pressSave = [&] {
        Point o = F70_PORUKA->BTsave.ScreenOrigin();
        backend.Click(o.X + 10, o.Y + 5);
    };

    // Saved: the file holds the previous turn, the window closes.
    dialogs.dialogs.fileAnswers.push_back((dir / "Turn8").string());
    MessageCode = 1;
    backend.Then(pressSave);
    F70_PORUKA->ShowModal();
    EXPECT_EQ(TurnNumber, 8);
    EXPECT_FALSE(F70_PORUKA->Visible);
    ASSERT_EQ(dialogs.dialogs.fileRequests.size(), 1u);
    EXPECT_EQ(dialogs.dialogs.fileRequests[0].title, "1939  Save game");
    // The name typed as "Turn8" ends up in lower case with .sav added.
    ASSERT_TRUE(std::filesystem::exists(dir / "turn8.sav"));
    // Loading overwrites the running game's values, which is why the turn is set back to 8 two
    // lines on.
    ReadSaveFile((dir / "turn8.sav").string());
    EXPECT_EQ(TurnNumber, 7);  // loading it plays this turn again
    TurnNumber = 8;

    // Cancelled: nothing written, the window closes all the same.
    dialogs.dialogs.fileAnswers.push_back("");
    backend.Then(pressSave);
    F70_PORUKA->ShowModal();
    EXPECT_EQ(TurnNumber, 8);
    EXPECT_FALSE(F70_PORUKA->Visible);
    // The second request proves that the dialog was opened, and not that the click merely closed
    // the message.
    EXPECT_EQ(dialogs.dialogs.fileRequests.size(), 2u);

    // Failed: the error box names the failure, the turn is put back and the
    // window stays up with SAVE GAME, so the player can try again or go on.
    const std::size_t boxes = dialogs.dialogs.shown.size();
    dialogs.dialogs.fileAnswers.push_back((dir / "no such folder" / "Turn8").string());
    backend.Then([&] {
        pressSave();
        // Queued after the click, so it runs once the save has been tried and the error box
        // answered.
        backend.Then([&] {
            EXPECT_EQ(TurnNumber, 8);
            EXPECT_TRUE(F70_PORUKA->Visible);
            EXPECT_TRUE(F70_PORUKA->BTsave.Visible);
            ASSERT_EQ(dialogs.dialogs.shown.size(), boxes + 2);  // the save dialog, then the error box
            EXPECT_EQ(dialogs.dialogs.shown.back().kind, "message");
            EXPECT_EQ(dialogs.dialogs.shown.back().icon, DialogIcon::Error);
            // The window is still up after the failure, so the test has to close it for ShowModal
            // to return.
            backend.PressKey(Key::Escape);
        });
    });
    F70_PORUKA->ShowModal();
    EXPECT_EQ(TurnNumber, 8);
    // A failed save does not create the folder it was pointed at.
    EXPECT_FALSE(std::filesystem::exists(dir / "no such folder"));
}

// The map is painted again only if the battle window is visible and both bitmaps exist. The four
// cases are all the combinations, and only the first expects a paint.
TEST_F(MessageWindow, ClosingShowsTheBattleMapAgainOnlyWhenTheBattleWindowCanPaintIt) {
    struct Case {
        const char* name;
        bool battleUp;
        bool bitmaps;
        bool repainted;
    };
    for (const Case& c : {Case{"battle up with its bitmaps", true, true, true},
                          Case{"battle window hidden", false, true, false},
                          Case{"battle up before its bitmaps exist", true, false, false},
                          Case{"nothing up, no bitmaps", false, false, false}}) {
        if (c.bitmaps) {
            CreateMapBitmaps();
        } else {
            // Default bitmaps stand for a battle whose map has not been created yet. The fixture
            // restores the real ones.
            ViewBuffer = Bitmap();
            CellBitmap = Bitmap();
        }
        if (c.battleUp)
            Form1->Show();
        else
            Form1->Hide();
        // Showing the battle window causes paints of its own. They are let through before the
        // counters are cleared, so that only the message's paints are counted.
        Drain();
        battlePaints = closingPaints = 0;
        Show(57, [&] {
            // The activation refreshed the battle window behind it.
            EXPECT_EQ(battlePaints, c.repainted ? 1 : 0) << c.name;
            backend.Click(F70_PORUKA->Left + 5, F70_PORUKA->Top + 200);
        });
        // With the battle up there is one paint on activation, checked above, and one more on
        // closing. Looking at closingPaints keeps the first from passing for the second.
        EXPECT_EQ(closingPaints, c.repainted ? 1 : 0) << c.name;
        EXPECT_FALSE(F70_PORUKA->Visible) << c.name;
    }
}

}  // namespace
