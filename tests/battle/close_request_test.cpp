// The desktop's close request (the window's close button, the window
// manager's Alt+F4) from every kind of window: the program ends once,
// through the helper that puts a switched display mode back and closes the
// main window; the battle window shows its game-over message first, and no
// window is ever closed on its own.
#include <functional>
#include <string>
#include <vector>

#include "battle/forces_view.h"
#include "battle/technology_centre.h"
#include "battle/unit_production.h"
#include "frontend/briefing.h"
#include "frontend/difficulty_screen.h"
#include "frontend/hall_of_fame.h"
#include "frontend/loading_screen.h"
#include "frontend/main_menu.h"
#include "frontend/scenario_selection.h"
#include "frontend/score_mail.h"
#include "frontend/tutorial.h"
#include "platform/os/process.h"
#include "platform/ui/message_dialogs.h"
#include "tests/battle/battle_window_fixture.h"

namespace {

class CloseRequest : public BattleWindowTest {
protected:
    void SetUp() override {
        BattleWindowTest::SetUp();
        SetLauncher(&launcher);
    }
    void TearDown() override {
        SetLauncher(nullptr);
        ResolutionChanged = 0;
        BattleWindowTest::TearDown();
    }
    // Every window's close handler reports by name.
    void RecordCloses() {
        const std::vector<std::pair<Form*, std::string>> forms{
            {F2_MENI, "menu"},          {F130_TEKST, "difficulty"}, {F04_SIDE, "selection"},
            {F08_UVOD, "briefing"},     {Form1, "battle"},          {F70_PORUKA, "message"},
            {F95_HQ, "hq"},             {F6_KUPI, "production"},    {F_TECH, "technology"},
            {F90_FLOTA, "forces"},      {F85_KRAJ, "end"},          {F88_SKOR, "hall of fame"},
            {FSUBMIT, "score mail"},    {FTUTOR, "tutorial"}};
        for (const auto& [form, name] : forms) {
            names[form] = name;
            auto own = form->OnClose;
            form->OnClose = [this, own, name = name] {
                closed.push_back(name);
                if (own) own();
            };
        }
    }
    // The selected unit has an enemy beside it, so STAND waits for a shot.
    void PutEnemyBesideTheSelectedUnit() {
        const TUnit& u = Units[SelectedUnit];
        const std::uint16_t enemy = Side2Base + 1;
        TUnit& e = Units[enemy];
        if (IsTwoCellType(e.Type)) LeavePlay(static_cast<std::uint16_t>(enemy + CompanionIdOffset));
        LiftFromCell(enemy);
        int x = u.X + 1, y = u.Y;
        if (Map[x][y] >= 59901) x = u.X - 1;
        ASSERT_LT(Map[x][y], 59901);
        e.Type = 25;
        e.Picture = UnitTypes[25].Picture;
        e.Active = 1;
        e.Facing = 0;
        e.X = static_cast<std::uint8_t>(x);
        e.Y = static_cast<std::uint8_t>(y);
        e.Background = Map[x][y];
        Map[x][y] = enemy;
        ASSERT_GT(u.Fire, 0);
    }
    std::string ActiveName() {
        Form* f = Application.ActiveForm();
        return !f ? "none" : names.count(f) ? names[f] : "other";
    }
    RecordingLauncher launcher;
    std::vector<std::string> closed;
    std::map<Form*, std::string> names;
};

TEST_F(CloseRequest, EndsTheProgramOnceThroughTheRestoreHelperFromEveryWindow) {
    struct Case {
        const char* window;
        bool battle;                   // reached from a battle
        std::function<void()> open;    // brings the window up; the request follows
    };
    MessageBoxForm* box = nullptr;
    const std::vector<Case> cases{
        {"menu", false, [] {}},
        {"difficulty", false, [] { F130_TEKST->ShowModal(); }},
        {"selection", false, [] {
             GameMode = 2;
             ReloadScenarioList();
             F04_SIDE->ShowModal();
         }},
        {"briefing", false, [] {
             GameMode = 2;
             CurrentRecNo = 3;
             F08_UVOD->ShowModal();
         }},
        {"battle", true, [] {}},
        {"message", true, [] { F70_PORUKA->ShowModal(); }},
        {"message box", true, [&] { box->ShowModal(); }},
        {"fire wait", true, [this] { ClickControl(Form1->btSTAND); }},
        {"hq", true, [this] { ClickControl(Form1->btHQ); }},
        {"production", true, [this] {
             ClickControl(Form1->btHQ);
             backend.Then([this] { ClickControl(F95_HQ->btBUY); });
         }},
        {"technology", true, [this] {
             ClickControl(Form1->btHQ);
             backend.Then([this] { ClickControl(F95_HQ->sbtTECH); });
         }},
        {"forces", true, [this] {
             ClickControl(Form1->btHQ);
             backend.Then([this] { ClickControl(F95_HQ->btORDER); });
         }},
        {"end", true, [] { F85_KRAJ->ShowModal(); }},
        {"hall of fame", false, [] { F88_SKOR->ShowModal(); }},
        {"score mail", false, [] { FSUBMIT->ShowModal(); }},
        {"tutorial", false, [] { FTUTOR->ShowModal(); }},
    };
    const auto answerTheScreen = backend.OnStall;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        backend.OnStall = answerTheScreen;
        Application.Reset();
        CreateGameWindows();
        launcher.launched.clear();
        dialogs.dialogs.shown.clear();
        closed.clear();
        answered.clear();
        GameOver = 0;
        OrigWidth = 1280;
        OrigHeight = 1024;
        OrigBpp = 24;
        F2_MENI->Show();
        Drain();
        if (c.battle) {
            StartMission(0);
            Form1->Tblink.Enabled = false;
            ASSERT_TRUE(Form1->Active());
        }
        if (std::string(c.window) == "fire wait") PutEnemyBesideTheSelectedUnit();
        MessageBoxForm messageBox("Text", "Caption", DialogIcon::Information, false);
        box = &messageBox;
        RecordCloses();
        ResolutionChanged = 1;
        std::string activeWhenAsked;
        const std::string expectedActive = std::string(c.window) == "message box" ? "other"
                                           : std::string(c.window) == "fire wait" ? "battle"
                                                                                  : c.window;
        // Nobody answers the windows now: the request must end them.
        backend.OnStall = [] { Application.Terminate(); };
        // Once the window is up (the clicks that open it may come first),
        // the desktop asks the program to close.
        int tries = 0;
        std::function<void()> ask = [&] {
            const bool up = ActiveName() == expectedActive &&
                            (std::string(c.window) != "fire wait" || OrderMode == 2);
            if (!up && ++tries < 100) {
                backend.Then(ask);
                return;
            }
            activeWhenAsked = ActiveName();
            backend.RequestClose();
        };
        backend.Then([&] {
            backend.Then(ask);
            c.open();
        });
        Drain();
        EXPECT_TRUE(Application.Terminated());
        EXPECT_FALSE(backend.stalled) << "the request did not end the window's loop";
        EXPECT_EQ(activeWhenAsked, expectedActive);
        ASSERT_EQ(launcher.launched.size(), 1u) << "the display mode is put back once";
        EXPECT_EQ(launcher.launched[0].back(), "/b24");
        EXPECT_EQ(ResolutionChanged, 0);
        const bool battle = std::string(c.window) == "battle";
        // The battle window closes itself on Alt+F4; every other window is
        // left as it was, and only the main window is closed, once.
        const std::vector<std::string> expectedClosed =
            battle ? std::vector<std::string>{"battle", "menu"} : std::vector<std::string>{"menu"};
        EXPECT_EQ(closed, expectedClosed);
        if (battle) {
            ASSERT_EQ(dialogs.dialogs.shown.size(), 1u);
            EXPECT_EQ(dialogs.dialogs.shown[0].text, "GAME OVER. NEXT TIME USE EXIT BUTTON");
            EXPECT_EQ(GameOver, 1);
        } else {
            EXPECT_TRUE(dialogs.dialogs.shown.empty());
            EXPECT_EQ(GameOver, 0);
        }
        if (std::string(c.window) == "fire wait") {
            EXPECT_EQ(OrderMode, 1) << "the wait ended";
        }
        backend.Clear();
        backend.stalled = false;
    }
}

}  // namespace
