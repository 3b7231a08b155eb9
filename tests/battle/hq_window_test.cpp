// The HQ window: each button's window and sound, the two exits with their
// confirmations, and the force summary drawn from the unit records.
#include <functional>
#include <string>
#include <vector>

#include "battle/battle_window.h"
#include "battle/forces_view.h"
#include "battle/hq_window.h"
#include "battle/technology_centre.h"
#include "battle/unit_production.h"
#include "engine/objectives.h"
#include "engine/scenario.h"
#include "engine/sound_effects.h"
#include "engine/unit_factory.h"
#include "frontend/briefing.h"
#include "frontend/end_of_game.h"
#include "frontend/startup.h"
#include "frontend/tutorial.h"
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
        HQOpenHelpPage = [this] { ++helpOpened; };
        HQRestoreDisplayAndQuit = [this] {
            ++quitCalled;
            RestoreDisplayAndQuit();
        };
        // The battle window behind the HQ is shown as it is between orders,
        // without setting a battle up (which would open the turn message).
        BattleSetUpPending = 0;
        Form1->Show();
        Drain();
    }
    void TearDown() override {
        SetSoundEffectPlayer(nullptr);
        HQOpenHelpPage = OpenHelpPage;
        HQRestoreDisplayAndQuit = RestoreDisplayAndQuit;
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
    // A red fire mark of row r (from 0) in column x0, mark j (from 1).
    Color FireMark(int x0, int r, int j) const { return screen.Pixel(x0 + 172 + 4 * (j - 1) + 1, 72 + 25 * r + 7); }
    // Composes the screen once for the pixel reads that follow.
    void Snap() {
        Application.PaintAll();
        screen = Application.ComposeScreen();
    }
    Bitmap screen;

    std::vector<int> sounds;
    int helpOpened = 0;
    int quitCalled = 0;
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

// The HQ window turns both page buttons on; the tutorial's own opening then
// turns BACK off on its first page.
TEST_F(HQWindow, TheTutorialOpensOnItsFirstPageWithNextOn) {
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

TEST_F(HQWindow, HelpOpensTheHelpPageAndLeavesTheWindowUp) {
    bool stillUp = false;
    ClickOn(F95_HQ->btHELP);
    backend.Then([&] { stillUp = F95_HQ->Visible; });
    RunHQ();
    EXPECT_EQ(helpOpened, 1);
    EXPECT_TRUE(stillUp);
    EXPECT_EQ(sounds, std::vector<int>{253});
}

// Unit production takes the battle window's place; its FINISH shows the HQ
// window again from inside the HQ window's own loop, and the summary then
// shows what was bought. RETURN TO GAME brings the battle window back.
TEST_F(HQWindow, UnitProductionReplacesTheBattleWindowAndReturnsToTheSummary) {
    SetPlayerUnit(1, 40, 2, 3, 4, 50);
    bool battleHidden = false, productionUp = false;
    Color before{}, after{};
    ClickOn(F95_HQ->btBUY);
    backend.Then([&] {
        battleHidden = !Form1->Visible;
        productionUp = F6_KUPI->Visible && F95_HQ->Visible;
        // What FINISH does: a unit was bought, the HQ window comes back.
        SetPlayerUnit(2, 42, 1, 1, 1, 10);
        F6_KUPI->Hide();
        F95_HQ->Show();
    });
    backend.Then([&] {
        Snap();
        before = FireMark(10, 0, 1);
        after = FireMark(10, 1, 1);
    });
    ClickOn(F95_HQ->btRETURN);
    backend.Then([&] { ASSERT_FALSE(F95_HQ->Visible); });
    F95_HQ->ShowModal();
    Drain();
    EXPECT_TRUE(battleHidden);
    EXPECT_TRUE(productionUp);
    EXPECT_EQ(before, Colors::Red);
    EXPECT_EQ(after, Colors::Red) << "the bought unit's row";
    EXPECT_TRUE(Form1->Visible);
    EXPECT_TRUE(Form1->Active());
    EXPECT_EQ(sounds, (std::vector<int>{253, 253}));  // 252 is kept silent
}

TEST_F(HQWindow, ExitToMenuAsksThenEndsTheMissionAsAborted) {
    // A refusal leaves everything as it was.
    dialogs.dialogs.yesNoAnswers = {false};
    const auto ended = GamesEnded;
    bool stillUp = false;
    ClickOn(F95_HQ->btEND);
    backend.Then([&] { stillUp = F95_HQ->Visible; });
    RunHQ();
    ASSERT_EQ(dialogs.dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.dialogs.shown[0].kind, "yesno");
    EXPECT_EQ(dialogs.dialogs.shown[0].text, "Are you sure you want to quit the mission?");
    EXPECT_TRUE(stillUp);
    EXPECT_EQ(GameOver, 0);
    EXPECT_EQ(GamesEnded, ended);

    // Yes: the end-of-game window runs nested in the click, with the
    // mission aborted; the HQ window's loop ends when EndGame returns.
    struct EndView : BattleView {
        int outcome = -1;
        bool hqOpen = false;
        void CloseBattleWindow() override { Form1->Hide(); }
        void ShowEndOfGameWindow() override {
            outcome = Outcome;
            hqOpen = F95_HQ->Modal();
            F85_KRAJ->ShowModal();
        }
    } view;
    SetBattleView(&view);
    Form1->Show();
    dialogs.dialogs.yesNoAnswers = {true};
    ClickOn(F95_HQ->btEND);
    backend.Then([&] { EXPECT_TRUE(F85_KRAJ->Visible); });
    backend.Click(400, 300);  // the end-of-game window closes on a click
    F95_HQ->ShowModal();
    Drain();
    SetBattleView(nullptr);
    EXPECT_EQ(dialogs.dialogs.shown.back().text, "Are you sure you want to quit the mission?");
    EXPECT_EQ(GameOver, 1);
    EXPECT_EQ(view.outcome, 100);
    EXPECT_TRUE(view.hqOpen);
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
    EXPECT_EQ(quitCalled, 0);
    EXPECT_EQ(GameOver, 0);
    EXPECT_FALSE(Application.Terminated());

    Form1->Show();
    dialogs.dialogs.yesNoAnswers = {true};
    ClickOn(F95_HQ->btWIN);
    F95_HQ->ShowModal();
    Drain();
    EXPECT_EQ(GameOver, 1);
    EXPECT_EQ(quitCalled, 1);
    EXPECT_FALSE(Form1->Visible);
    EXPECT_FALSE(F95_HQ->Visible);
    EXPECT_TRUE(Application.Terminated()) << "closing the main window ends the program";
}

TEST_F(HQWindow, TheExitCaptionsAreYellowInADeathMatchAndBlackOtherwise) {
    for (int mode : {1, 2, 3}) {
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
        Form1->Show();
    }
}


// A fixture force with one destroyed unit: the destroyed one gets no row,
// the others close up; a two-cell unit shows its rear part as well.
TEST_F(HQWindow, TheForceSummaryListsEachActiveUnitWithItsMarks) {
    SetPlayerUnit(1, 40, 2, 3, 4, 50);       // destroyer
    SetPlayerUnit(2, 42, 5, 5, 5, 60, false);  // destroyed
    SetPlayerUnit(3, 52, 3, 1, 2, 70);       // cruiser: two cells
    SetPlayerUnit(4, 35, 1, 6, 1, 80);       // war star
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
        // The type code on its yellow box.
        EXPECT_EQ(screen.Pixel(10, 72), Colors::Yellow);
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
        EXPECT_TRUE(anyLit(10 + 141, 122 - 2)) << "the war star from its sprite column";
        // Fewer than 22 active units: no second column header, no red line.
        EXPECT_NE(screen.Pixel(328, 300), Colors::Red);
        // The flag and the nation's name.
        EXPECT_NE(screen.Pixel(13 + 25, 11 + 17), Colors::Black);
        EXPECT_EQ(F95_HQ->LBIMEZEMLJE.Caption(), GetNationName(3));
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
        });
        RunHQ();
        Form1->Show();
    }
}

}  // namespace
