// The HQ window: each button's window and sound, the two exits with their
// confirmations, and the force summary drawn from the unit records.
#include <array>
#include <cerrno>
#include <functional>
#include <string>
#include <vector>

#include "battle/battle_window.h"
#include "battle/cell_painters.h"
#include "battle/forces_view.h"
#include "battle/hq_window.h"
#include "battle/picture_loading.h"
#include "battle/technology_centre.h"
#include "battle/unit_production.h"
#include "engine/objectives.h"
#include "engine/scenario.h"
#include "engine/sound_effects.h"
#include "engine/unit_factory.h"
#include "frontend/briefing.h"
#include "frontend/end_of_game.h"
#include "frontend/loading_screen.h"
#include "frontend/startup.h"
#include "frontend/tutorial.h"
#include "platform/os/process.h"
#include "platform/rtl/paths.h"
#include "tests/window_fixture.h"

namespace {

TUnit& SetPlayerUnit(int number, int type, int fire, int shield, int speed, int energy, bool active = true) {
    TUnit& u = Units[Side1Base + number];
    u = TUnit{};
    u.Type = static_cast<std::uint8_t>(type);
    u.Picture = UnitTypes[type].Picture;
    u.Name = "Unit " + std::to_string(number);
    u.Fire = static_cast<std::uint8_t>(fire);
    u.Shield = static_cast<std::uint8_t>(shield);
    u.Speed = static_cast<std::uint8_t>(speed);
    u.Energy = static_cast<std::uint8_t>(energy);
    u.Active = active ? 1 : 0;
    u.X = 5;
    u.Y = 5;
    if (number > Side1Count) Side1Count = static_cast<std::uint8_t>(number);
    return u;
}

// Text drawn as the summary draws it: Arial at the scaled size with a clear
// brush, once in each colour, the later pass offset by (dx, dy) to the
// upper left; on black.
Bitmap Lettering(const std::string& text, int size, bool bold, std::vector<Color> passes) {
    Bitmap b(400, 30);
    b.Fill(Colors::Black);
    Canvas& c = *b.Canvas();
    c.Font.Name = "Arial";
    c.Font.Size = ScaledFontSize(size);
    c.Font.Bold = bold;
    c.Brush.Style = BrushStyle::Clear;
    int offset = static_cast<int>(passes.size()) - 1;
    for (Color color : passes) {
        c.Font.Color = color;
        c.TextOut(offset, offset, text);
        --offset;
    }
    return b;
}

// A column header from x = left, its four words at the given offsets, as
// it stands over the window's black and the HQ picture from x 475.
Bitmap ColumnHeader(int left, std::array<int, 4> at) {
    Bitmap b(200, 13);
    b.Fill(Colors::Black);
    Canvas& k = *b.Canvas();
    Bitmap hq;
    hq.LoadFromFile(PicturePath("\\BMP\\MENI\\HQ.BMP"));
    k.Draw(475 - left, -56, hq);
    k.Font.Name = "Arial";
    k.Font.Size = ScaledFontSize(9);
    k.Font.Bold = true;
    k.Brush.Style = BrushStyle::Clear;
    const Color colors[] = {Colors::Red, Colors::Blue, Colors::Aqua, Colors::Lime};
    const char* texts[] = {"Fire", "Armor", "Speed", "Energy"};
    for (int i = 0; i < 4; ++i) {
        k.Font.Color = colors[i];
        k.TextOut(at[static_cast<std::size_t>(i)], 0, texts[i]);
    }
    return b;
}

// A type code as the summary shows it: black on a yellow box, on black.
Bitmap CodeBox(const std::string& code) {
    Bitmap b(400, 30);
    b.Fill(Colors::Black);
    Canvas& c = *b.Canvas();
    c.Font.Name = "Arial";
    c.Font.Size = ScaledFontSize(9);
    c.Font.Color = Colors::Black;
    c.Brush.Style = BrushStyle::Solid;
    c.Brush.Color = Colors::Yellow;
    c.TextOut(0, 0, code);
    return b;
}

class HQWindow : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        GameMode = 2;
        GameOver = 0;
        Outcome = 0;
        PlayerNation = 3;
        EnemyNation = 5;
        SetSoundEffectPlayer([this](std::uint8_t code, const std::string&) { sounds.push_back(code); });
        // The desktop's opener and the display script are recorded, never run.
        SetLauncher(&launcher);
        ResolutionChanged = 0;
        // The battle window behind the HQ is shown as it is between orders,
        // without setting a battle up (which would open the turn message).
        BattleSetUpPending = 0;
        Form1->Show();
        Drain();
    }
    void TearDown() override {
        SetSoundEffectPlayer(nullptr);
        SetLauncher(nullptr);
        ResolutionChanged = 0;
        WindowTest::TearDown();
    }
    void ClickOn(const Control& c) {
        Point p = c.ScreenOrigin();
        backend.Click(p.X + c.Width / 2, p.Y + c.Height / 2);
    }
    // Shows the HQ window modally as the battle window's HQ button does; the
    // queued input and steps run inside its loop.
    void RunHQ() {
        backend.Then([this] {
            if (F95_HQ->Visible) F95_HQ->Close();
        });
        F95_HQ->ShowModal();
        Drain();
    }
    // Whether the screen shows the lettering with its top-left at (x, y),
    // over the given width and its rows from .. to.
    bool ShowsText(int x, int y, const Bitmap& b, int width, int from, int to) const {
        for (int yy = from; yy < to; ++yy)
            for (int xx = 0; xx < width; ++xx)
                if (screen.Pixel(x + xx, y + yy) != b.Pixel(xx, yy)) return false;
        return true;
    }
    // A red fire mark of row r (from 0) in column x0, mark j (from 1).
    Color FireMark(int x0, int r, int j) const { return screen.Pixel(x0 + 172 + 4 * (j - 1) + 1, 72 + 25 * r + 7); }
    // Composes the screen once for the pixel reads that follow.
    void Snap() {
        Application.PaintAll();
        screen = Application.ComposeScreen();
    }
    Bitmap screen;

    std::vector<int> sounds;
    RecordingLauncher launcher;
};

// Every button plays the click and opens its window the way the game shows
// it: modal windows run a loop of their own inside the click, the others
// stand beside the HQ window, which waits behind them.
TEST_F(HQWindow, EachButtonOpensItsWindowAfterTheClick) {
    struct Case {
        const char* name;
        SpeedButton TF95_HQ::*button;
        std::function<Form*()> window;
        bool modal;
        int forcesViewMode;
    };
    const std::vector<Case> cases{
        {"UNIT PRODUCTION", &TF95_HQ::btBUY, [] { return static_cast<Form*>(F6_KUPI); }, false, 0},
        {"TECHNOLOGY CENTER", &TF95_HQ::sbtTECH, [] { return static_cast<Form*>(F_TECH); }, true, 0},
        {"OBJECTIVE", &TF95_HQ::BTobj, [] { return static_cast<Form*>(F08_UVOD); }, false, 0},
        {"ORDER OF BATTLE", &TF95_HQ::btORDER, [] { return static_cast<Form*>(F90_FLOTA); }, false, 1},
        {"DESTROYED UNITS", &TF95_HQ::btLOSSES, [] { return static_cast<Form*>(F90_FLOTA); }, false, 2},
        {"TUTORIAL", &TF95_HQ::sbtTUTOR, [] { return static_cast<Form*>(FTUTOR); }, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sounds.clear();
        ForcesViewMode = 0;
        Form* opened = c.window();
        bool wasVisible = false, wasModal = false, hqUnderneath = false;
        ClickOn(F95_HQ->*c.button);
        backend.Then([&] {
            wasVisible = opened->Visible;
            wasModal = opened->Modal();
            hqUnderneath = F95_HQ->Visible && F95_HQ->Modal();
            if (wasModal)
                opened->Close();
            else
                opened->Hide();
        });
        RunHQ();
        EXPECT_TRUE(wasVisible);
        EXPECT_EQ(wasModal, c.modal);
        EXPECT_TRUE(hqUnderneath);
        EXPECT_EQ(sounds, std::vector<int>{253});
        if (c.forcesViewMode) {
            EXPECT_EQ(ForcesViewMode, c.forcesViewMode);
        }
        EXPECT_FALSE(F95_HQ->Visible);
        Form1->Show();
    }
}

// The forces view stands over the HQ window, which waits in its own loop:
// the view's OK takes the player back to the HQ window.
TEST_F(HQWindow, TheForcesViewOverTheHQWindowClosesBackToIt) {
    SetPlayerUnit(1, 40, 1, 1, 1, 10);
    bool viewUp = false, backToHQ = false;
    ClickOn(F95_HQ->btORDER);
    backend.Then([&] {
        viewUp = F90_FLOTA->Visible && F90_FLOTA->Active();
        ClickOn(F90_FLOTA->btOK);
        backend.Then([&] {
            backToHQ = !F90_FLOTA->Visible && F95_HQ->Visible && F95_HQ->Active();
            F95_HQ->Close();
        });
    });
    F95_HQ->ShowModal();
    Drain();
    EXPECT_TRUE(viewUp);
    EXPECT_TRUE(backToHQ);
    EXPECT_EQ(ForcesViewMode, 1);
    EXPECT_EQ(sounds, (std::vector<int>{253, 253}));
}

// The HQ enables both page buttons; the tutorial's own activation then
// leaves BACK off on its first page.
TEST_F(HQWindow, TheTutorialOpensOnItsFirstPage) {
    FTUTOR->btNEXT.Enabled = false;
    FTUTOR->btBACK.Enabled = false;
    FTUTOR->PC.SetActivePage(&FTUTOR->papir3);
    bool next = false, back = false;
    TabSheet* page = nullptr;
    ClickOn(F95_HQ->sbtTUTOR);
    backend.Then([&] {
        next = FTUTOR->btNEXT.Enabled;
        back = FTUTOR->btBACK.Enabled;
        page = FTUTOR->PC.ActivePage();
        FTUTOR->Close();
    });
    RunHQ();
    EXPECT_TRUE(next);
    EXPECT_FALSE(back);
    EXPECT_EQ(page, &FTUTOR->papir0);
}

// HELP opens the game's help page with the desktop's opener; when that
// fails the player is told why, and the HQ window stays up either way.
TEST_F(HQWindow, HelpOpensTheHelpPageAndReportsAFailure) {
    bool stillUp = false;
    ClickOn(F95_HQ->btHELP);
    backend.Then([&] { stillUp = F95_HQ->Visible; });
    RunHQ();
    ASSERT_EQ(launcher.launched.size(), 1u);
    EXPECT_EQ(launcher.launched[0], (std::vector<std::string>{"xdg-open", ResolveDataPath(GamePath, "\\help\\help.htm")}));
    EXPECT_TRUE(stillUp);
    EXPECT_TRUE(dialogs.dialogs.shown.empty());
    EXPECT_EQ(sounds, std::vector<int>{253});

    // No opener installed: a box names the page, the window stays up.
    launcher.results.push_back(LaunchResult{false, ENOENT, -1});
    Form1->Show();
    ClickOn(F95_HQ->btHELP);
    backend.Then([&] { stillUp = F95_HQ->Visible; });
    RunHQ();
    ASSERT_EQ(dialogs.dialogs.shown.size(), 1u);
    EXPECT_NE(dialogs.dialogs.shown[0].text.find("help.htm"), std::string::npos);
    EXPECT_TRUE(stillUp);

    EXPECT_FALSE(Application.Terminated());
}

// Unit production takes the battle window's place; its FINISH shows the HQ
// window again from inside the HQ window's own loop, and the summary then
// shows what was bought. RETURN TO GAME brings the battle window back.
TEST_F(HQWindow, UnitProductionReplacesTheBattleWindowAndReturnsToTheSummary) {
    SetPlayerUnit(1, 40, 2, 3, 4, 50);
    PlayerPP = 5000;
    MissionRecord.Restriction = 0;
    bool battleHidden = false, productionUp = false, backInTheLoop = false;
    Color before{}, after{};
    ClickOn(F95_HQ->btBUY);
    backend.Then([&] {
        battleHidden = !Form1->Visible;
        productionUp = F6_KUPI->Visible && F95_HQ->Visible;
        Snap();
        before = FireMark(10, 1, 1);
        ASSERT_TRUE(BuyOrReturnUnit(42, true));  // a destroyer, placed at once
        F6_KUPI->BTfinish.Click();
    });
    backend.Then([&] {
        backInTheLoop = F95_HQ->Visible && F95_HQ->Modal() && !F6_KUPI->Visible;
        Snap();
        after = FireMark(10, 1, 1);
    });
    ClickOn(F95_HQ->btRETURN);
    backend.Then([&] { ASSERT_FALSE(F95_HQ->Visible); });
    F95_HQ->ShowModal();
    Drain();
    EXPECT_TRUE(battleHidden);
    EXPECT_TRUE(productionUp);
    EXPECT_TRUE(backInTheLoop);
    ASSERT_TRUE(Units[Side1Base + 2].Active);
    EXPECT_EQ(Units[Side1Base + 2].Type, 42);
    EXPECT_NE(before, Colors::Red) << "one unit before the purchase";
    EXPECT_EQ(after, Colors::Red) << "the bought unit's row";
    EXPECT_TRUE(Form1->Visible);
    EXPECT_TRUE(Form1->Active());
    // The HQ click, FINISH, RETURN TO GAME (252 after it is silent).
    EXPECT_EQ(sounds, (std::vector<int>{253, 253, 253}));
}

TEST_F(HQWindow, ExitToMenuAsksThenEndsTheMissionAsAborted) {
    // A refusal leaves everything as it was.
    dialogs.dialogs.yesNoAnswers = {false};
    const auto ended = GamesEnded;
    bool stillUp = false;
    sounds.clear();
    ClickOn(F95_HQ->btEND);
    backend.Then([&] { stillUp = F95_HQ->Visible; });
    RunHQ();
    EXPECT_EQ(sounds, std::vector<int>{253}) << "the click, before the question";
    ASSERT_EQ(dialogs.dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.dialogs.shown[0].kind, "yesno");
    EXPECT_EQ(dialogs.dialogs.shown[0].text, "Are you sure you want to quit the mission?");
    EXPECT_TRUE(stillUp);
    EXPECT_EQ(GameOver, 0);
    EXPECT_EQ(GamesEnded, ended);

    // Yes: the battle window closes and the end-of-game window runs nested
    // in the click, with the mission aborted; the HQ window's loop ends when
    // EndGame returns.
    int outcome = -1;
    bool hqOpen = false, battleClosed = false, endUp = false;
    dialogs.dialogs.yesNoAnswers = {true};
    ClickOn(F95_HQ->btEND);
    backend.Then([&] {
        endUp = F85_KRAJ->Visible && F85_KRAJ->Modal();
        outcome = Outcome;
        hqOpen = F95_HQ->Modal();
        battleClosed = !Form1->Visible;
    });
    backend.Click(400, 300);  // the end-of-game window closes on a click
    F95_HQ->ShowModal();
    Drain();
    EXPECT_EQ(dialogs.dialogs.shown.back().text, "Are you sure you want to quit the mission?");
    EXPECT_TRUE(endUp);
    EXPECT_EQ(GameOver, 1);
    EXPECT_EQ(outcome, 100);
    EXPECT_TRUE(hqOpen);
    EXPECT_TRUE(battleClosed);
    EXPECT_EQ(GamesEnded, ended + 1);
    EXPECT_FALSE(F95_HQ->Visible);
    EXPECT_FALSE(Form1->Visible);
    EXPECT_FALSE(F85_KRAJ->Visible);
    EXPECT_FALSE(Application.Terminated());
}

TEST_F(HQWindow, ExitToWindowsAsksThenEndsTheProgramWithoutSaving) {
    dialogs.dialogs.yesNoAnswers = {false};
    ClickOn(F95_HQ->btWIN);
    RunHQ();
    EXPECT_EQ(dialogs.dialogs.shown.at(0).text, "Are you sure you want to quit the game?");
    EXPECT_EQ(GameOver, 0);
    EXPECT_FALSE(Application.Terminated());

    struct Case {
        const char* name;
        bool switched;
    };
    for (Case c : {Case{"display mode unchanged", false}, Case{"display mode switched at start", true}}) {
        SCOPED_TRACE(c.name);
        if (Application.Terminated()) {
            Application.Reset();
            CreateGameWindows();
        }
        launcher.launched.clear();
        GameOver = 0;
        OrigWidth = 1280;
        OrigHeight = 1024;
        OrigBpp = 24;
        ResolutionChanged = c.switched ? 1 : 0;
        BattleSetUpPending = 0;
        Form1->Show();
        Drain();
        dialogs.dialogs.yesNoAnswers = {true};
        ClickOn(F95_HQ->btWIN);
        F95_HQ->ShowModal();
        Drain();
        EXPECT_EQ(GameOver, 1);
        EXPECT_FALSE(Form1->Visible);
        EXPECT_FALSE(F95_HQ->Visible);
        EXPECT_TRUE(Application.Terminated()) << "closing the main window ends the program";
        if (c.switched) {
            ASSERT_EQ(launcher.launched.size(), 1u);
            EXPECT_EQ(launcher.launched[0],
                      (std::vector<std::string>{ResolveDataPath(GamePath, "\\BIN\\AUT\\tavrelin.bat"), "/w1280",
                                                "/h1024", "/b24"}));
            EXPECT_EQ(ResolutionChanged, 0);
        } else {
            EXPECT_TRUE(launcher.launched.empty());
        }
    }
}

TEST_F(HQWindow, TheExitCaptionsAreYellowInADeathMatchAndBlackOtherwise) {
    // A campaign straight after a death match: the captions turn back.
    for (int mode : {1, 3, 1, 2}) {
        SCOPED_TRACE(mode);
        GameMode = static_cast<std::uint8_t>(mode);
        Color end{}, ret{};
        backend.Then([&] {
            end = F95_HQ->btEND.Font.Color;
            ret = F95_HQ->btRETURN.Font.Color;
        });
        RunHQ();
        const Color expected = mode == 1 ? Colors::Yellow : Colors::Black;
        EXPECT_EQ(end, expected);
        EXPECT_EQ(ret, expected);
        // A yellow caption stands on a dark face, a black one on the light face.
        EXPECT_EQ(F95_HQ->btEND.Color() == Colors::Silver, mode != 1);
        EXPECT_EQ(F95_HQ->btRETURN.Color() == Colors::Silver, mode != 1);
        Form1->Show();
    }
}


// The window's own pictures: the HQ picture at (475, 0) and over it the
// sign, drawn at half its size from (685, 3).
TEST_F(HQWindow, TheHQPictureAndTheHalfSizeSignStandTopRight) {
    SetPlayerUnit(1, 40, 1, 1, 1, 10);
    Bitmap hq, sign;
    hq.LoadFromFile(PicturePath("\\BMP\\MENI\\HQ.BMP"));
    sign.LoadFromFile(PicturePath("\\BMP\\MENI\\SSZNAK.BMP"));
    ASSERT_GT(hq.Width(), 0);
    ASSERT_GT(sign.Width(), 0);
    const Rect signBox = RectOf(685, 3, sign.Width() / 2, sign.Height() / 2);
    backend.Then([&] {
        Snap();
        int outside = 0, inside = 0;
        for (int y = 0; y < hq.Height(); ++y)
            for (int x = 0; x < hq.Width() && 475 + x < 800; ++x) {
                const int sx = 475 + x;
                if (y == 49 || y == 69) continue;  // the rule lines cross it
                const bool inSign = sx >= signBox.Left && sx < signBox.Right && y >= signBox.Top && y < signBox.Bottom;
                if (inSign) {
                    inside += screen.Pixel(sx, y) != hq.Pixel(x, y);
                } else if (screen.Pixel(sx, y) != hq.Pixel(x, y)) {
                    ++outside;
                }
            }
        EXPECT_EQ(outside, 0) << "the HQ picture, uncovered outside the sign";
        EXPECT_GT(inside, 100) << "the sign over it";
    });
    RunHQ();
}


// A fixture force with one destroyed unit: the destroyed one gets no row,
// the others close up; a two-cell unit shows its rear part as well.
TEST_F(HQWindow, TheForceSummaryListsEachActiveUnitWithItsMarks) {
    SetPlayerUnit(1, 40, 2, 3, 4, 50);       // destroyer
    SetPlayerUnit(2, 42, 5, 5, 5, 60, false);  // destroyed
    SetPlayerUnit(3, 52, 3, 1, 2, 70);       // cruiser: two cells
    SetPlayerUnit(4, 38, 1, 6, 1, 80);       // war star
    Objectives[1].Kind = 5;
    Side2Count = 2;
    Units[Side2Base + 1].Active = 1;
    Units[Side2Base + 2].Active = 1;
    backend.Then([&] {
        SaveScreen("hq-summary");
        Snap();
        // Row 0 is unit 1, row 1 unit 3, row 2 unit 4.
        EXPECT_EQ(FireMark(10, 0, 2), Colors::Red);
        EXPECT_NE(FireMark(10, 0, 3), Colors::Red);
        EXPECT_EQ(FireMark(10, 1, 3), Colors::Red);
        EXPECT_NE(FireMark(10, 1, 4), Colors::Red);
        EXPECT_EQ(FireMark(10, 2, 1), Colors::Red);
        EXPECT_NE(FireMark(10, 3, 1), Colors::Red) << "no fourth row";
        // Shield marks from x0 + 205, speed from x0 + 258.
        EXPECT_EQ(screen.Pixel(10 + 205 + 4 * 2 + 1, 72 + 7), Colors::Blue);
        EXPECT_NE(screen.Pixel(10 + 205 + 4 * 3 + 1, 72 + 7), Colors::Blue);
        EXPECT_EQ(screen.Pixel(10 + 258 + 4 * 3 + 1, 72 + 7), Colors::Aqua);
        // Each strip pixel by pixel, a column either side included: marks
        // 3 pixels wide with a 1-pixel gap, from the strip's first column.
        struct Strip {
            int y, left, count;
            Color color;
        };
        for (Strip s : {Strip{72, 172, 2, Colors::Red}, Strip{72, 205, 3, Colors::Blue}, Strip{72, 258, 4, Colors::Aqua},
                        Strip{122, 172, 1, Colors::Red}, Strip{122, 205, 6, Colors::Blue},
                        Strip{122, 258, 1, Colors::Aqua}}) {
            for (int dx = -2; dx <= 4 * s.count; ++dx) {
                const bool mark = dx >= 0 && dx < 4 * s.count && dx % 4 != 3;
                EXPECT_EQ(screen.Pixel(10 + s.left + dx, s.y + 7) == s.color, mark)
                    << "strip at x0 + " << s.left << " in row y " << s.y << ", column " << dx;
            }
        }
        // The type code on its yellow box.
        EXPECT_EQ(screen.Pixel(10, 72), Colors::Yellow);
        // Each row's words and numbers, letter for letter: the type code
        // black on yellow, the name aqua over its blue shadow, the energy
        // in lime.
        struct Row {
            int y;
            const char* code;
            const char* name;
            const char* energy;
        };
        for (Row row : {Row{72, "DL", "Unit 1", "50"}, Row{97, "CA", "Unit 3", "70"}, Row{122, "wG", "Unit 4", "80"}}) {
            SCOPED_TRACE(row.name);
            EXPECT_TRUE(ShowsText(10, row.y, CodeBox(row.code), 20, 0, 20));
            EXPECT_TRUE(ShowsText(10 + 20, row.y, Lettering(row.name, 9, false, {Colors::Blue, Colors::Aqua}), 95, 0, 20));
            EXPECT_TRUE(ShowsText(10 + 298, row.y, Lettering(row.energy, 9, false, {Colors::Lime}), 20, 0, 20));
        }
        // The pictures: the cruiser's front and rear half-size, the
        // destroyer's front only.
        auto anyLit = [this](int left, int top) {
            for (int y = top; y < top + 21; ++y)
                for (int x = left; x < left + 21; ++x)
                    if (screen.Pixel(x, y) != Colors::Black) return true;
            return false;
        };
        EXPECT_TRUE(anyLit(10 + 141, 72 - 2));
        EXPECT_FALSE(anyLit(10 + 120, 72 - 2));
        EXPECT_TRUE(anyLit(10 + 141, 97 - 2));
        EXPECT_TRUE(anyLit(10 + 120, 97 - 2));
        EXPECT_TRUE(anyLit(10 + 141, 122 - 2));
        // Exactly the list's pictures shrunk from a black square: the
        // cruiser's front and rear, the war star's from its sprite column.
        auto shows = [this](int left, int top, int index) {
            Bitmap square(42, 42);
            square.Fill(Colors::Black);
            UnitImagesOwn.Draw(*square.Canvas(), 0, 0, index);
            Bitmap small(21, 21);
            small.Canvas()->StretchDraw({0, 0, 21, 21}, square);
            for (int y = 0; y < 21; ++y)
                for (int x = 0; x < 21; ++x)
                    if (screen.Pixel(left + x, top + y) != small.Pixel(x, y)) return false;
            return true;
        };
        EXPECT_TRUE(shows(10 + 141, 72 - 2, UnitTypes[40].Picture * 8));
        EXPECT_TRUE(shows(10 + 141, 97 - 2, UnitTypes[52].Picture * 8));
        EXPECT_TRUE(shows(10 + 120, 97 - 2, (UnitTypes[52].Picture + 1) * 8));
        EXPECT_TRUE(shows(10 + 141, 122 - 2, UnitTypes[38].Picture * 8 + SpriteColumnForType(38)));
        EXPECT_FALSE(shows(10 + 141, 122 - 2, UnitTypes[38].Picture * 8)) << "not the first column's picture";
        // Fewer than 22 active units: no second column header, no red line.
        EXPECT_NE(screen.Pixel(328, 300), Colors::Red);
        // The flag and the nation's name.
        EXPECT_NE(screen.Pixel(13 + 25, 11 + 17), Colors::Black);
        auto flagOf = [](int nation) {
            const Bitmap& shown = F95_HQ->IMzastava.Picture;
            Bitmap flag(shown.Width(), shown.Height());
            flag.Fill(Colors::Black);
            FlagImages.Draw(*flag.Canvas(), 0, 0, nation - 1);
            for (int y = 0; y < flag.Height(); ++y)
                for (int x = 0; x < flag.Width(); ++x)
                    if (shown.Pixel(x, y) != flag.Pixel(x, y)) return false;
            return true;
        };
        EXPECT_TRUE(flagOf(3));
        EXPECT_FALSE(flagOf(4)) << "the flags tell the nations apart";
        EXPECT_EQ(F95_HQ->LBIMEZEMLJE.Caption(), GetNationName(3));
        // The name in bold yellow, 15 pixels high; its foot meets the
        // objective line.
        Bitmap name(250, 30);
        name.Fill(Colors::Black);
        Canvas& k = *name.Canvas();
        k.Font.Name = "Arial";
        k.Font.Bold = true;
        k.Font.SetPixelHeight(15);
        k.Font.Color = Colors::Yellow;
        k.Brush.Style = BrushStyle::Clear;
        k.TextOut(0, 0, GetNationName(3));
        EXPECT_TRUE(ShowsText(144, 11, name, 250, 0, 14));
        // UNIT PRODUCTION is underlined: a yellow stroke under the caption,
        // longer than any letter.
        const SpeedButton& buy = F95_HQ->btBUY;
        int longest = 0;
        for (int y = buy.Top; y < buy.Top + buy.Height; ++y)
            for (int x = buy.Left, run = 0; x < buy.Left + buy.Width; ++x) {
                run = screen.Pixel(x, y) == Colors::Yellow ? run + 1 : 0;
                if (run > longest) longest = run;
            }
        EXPECT_GT(longest, 60);
    });
    RunHQ();
}

// The column a unit lands in follows its number, not its row: the first
// listed unit numbered 22 or more starts the second column at the top.
TEST_F(HQWindow, TheSecondColumnStartsAtUnit22WhateverTheRowsUsed) {
    struct Case {
        const char* name;
        int units;
        std::vector<int> destroyed;
        bool secondHeader;
        // Expected fire-mark rows: {x0, row} that hold a unit.
        std::vector<std::pair<int, int>> rows;
        std::vector<std::pair<int, int>> empty;
    };
    const std::vector<Case> cases{
        {"25 units, unit 22 destroyed", 25, {22}, true, {{10, 0}, {10, 20}, {340, 0}, {340, 2}}, {{10, 21}, {340, 3}}},
        {"unit 43 is not listed", 43, {}, true, {{340, 20}}, {{340, 21}}},
        {"units 43..45 are not listed with 15 rows used", 45, {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                                                               16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30},
         false, {{340, 0}, {340, 11}}, {{10, 0}, {340, 12}, {340, 14}}},
        {"21 active of 22", 22, {3}, false, {{10, 19}, {340, 0}}, {{10, 20}, {340, 1}}},
        {"22 active ones numbered 1..22", 22, {}, true, {{10, 20}, {340, 0}}, {{340, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Side1Count = 0;
        for (int i = 1; i <= c.units; ++i) SetPlayerUnit(i, (i % 2) ? 40 : 43, 1, 1, 1, 10);
        for (int i : c.destroyed) Units[Side1Base + i].Active = 0;
        backend.Then([&] {
            Snap();
            if (c.units == 25) SaveScreen("hq-two-columns");
            for (auto [x0, r] : c.rows) EXPECT_EQ(FireMark(x0, r, 1), Colors::Red) << x0 << "," << r;
            for (auto [x0, r] : c.empty) EXPECT_NE(FireMark(x0, r, 1), Colors::Red) << x0 << "," << r;
            EXPECT_EQ(screen.Pixel(328, 300) == Colors::Red, c.secondHeader);
            if (c.secondHeader) {
                EXPECT_TRUE(ShowsText(509, 56, ColumnHeader(509, {0, 35, 83, 126}), 170, 0, 13));
            }
        });
        RunHQ();
        Form1->Show();
    }
}

// The objective line, letter for letter, for the two objectives that have
// one; the destroy-all count takes every active computer unit, seen or not.
TEST_F(HQWindow, TheObjectiveLineShowsTheEscortCountOrTheEnemiesLeft) {
    struct Case {
        const char* name;
        int kind;
        std::string text;  // empty: no line
        int size;
        bool bold;
    };
    const std::vector<Case> cases{
        {"escort", 4, "MISSION OBJECTIVE: Safely escorted ships: 3", 10, false},
        {"destroy all", 5, "TOTAL ACTIVE ENEMY UNITS: 3", 11, true},
        {"conquer", 1, "", 10, false},
    };
    SetPlayerUnit(1, 40, 1, 1, 1, 10);
    Side2Count = 4;
    for (int i = 1; i <= 4; ++i) {
        Units[Side2Base + i] = TUnit{};
        Units[Side2Base + i].Type = 40;
        Units[Side2Base + i].Active = i == 2 ? 0 : 1;  // one destroyed, none ever seen
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Objectives[1].Kind = static_cast<std::uint8_t>(c.kind);
        Objectives[1].Counter = 3;
        backend.Then([&] {
            Snap();
            // The nation's name above reaches down to y 30.
            const Bitmap line = Lettering(c.text, c.size, c.bold, {Colors::Yellow, Colors::Blue});
            EXPECT_TRUE(ShowsText(179, 25, line, 290, 6, 22));
            if (c.text.empty()) {
                EXPECT_EQ(screen.Pixel(200, 35), Colors::Black);
            }
            // The column header (the red rule at y 69 lies over its foot).
            EXPECT_TRUE(ShowsText(179, 56, ColumnHeader(179, {0, 35, 75, 116}), 160, 0, 13));
        });
        RunHQ();
        Form1->Show();
    }
}

// Nation 12 has no flag: after a nation with one, the flag box is empty.
TEST_F(HQWindow, ANationWithoutAFlagShowsNone) {
    auto flagLit = [] {
        const Bitmap& flag = F95_HQ->IMzastava.Picture;
        for (int y = 0; y < flag.Height(); ++y)
            for (int x = 0; x < flag.Width(); ++x)
                if (flag.Pixel(x, y) != Colors::Black) return true;
        return false;
    };
    bool shown = false, none = false;
    backend.Then([&] { shown = flagLit(); });
    RunHQ();
    PlayerNation = 12;
    Form1->Show();
    backend.Then([&] { none = !flagLit(); });
    RunHQ();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(none);
}

}  // namespace
