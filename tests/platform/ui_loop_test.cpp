// The message loop: modal windows, activation, timers, errors, close.
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/os/quit_request.h"
#include "platform/ui/message_dialogs.h"
#include "tests/platform/ui_fixture.h"

namespace {

// A form with one button. At the default bounds GO covers x 10 to 90 and y 10 to 34 of the screen,
// which is why the tests click it at (20, 20); for a centred window they have to ask for
// ScreenOrigin.
class Window : public Form {
public:
    explicit Window(std::string name, Bounds b = {0, 0, 800, 600}, FormPlacement p = FormPlacement::FullScreen)
        : Form(b, p), name_(std::move(name)) {}
    Button btGO{this, {10, 10, 80, 24}, "GO"};
    std::string name_;
};

using UiLoop = UiTest;

// Nests two modal loops inside click handlers and checks the order in which they unwind. Each step
// is queued from within the one before, so it runs when the window it needs is already up.
TEST_F(UiLoop, ModalWindowsUnwindInOrderAndReactivateWhatWasUnder) {
    Window main("main"), outer("outer", {0, 0, 300, 200}, FormPlacement::Centred),
        inner("inner", {0, 0, 200, 100}, FormPlacement::Centred);
    std::vector<std::string> log;
    main.OnActivate = [&] { log.push_back("activate main"); };
    outer.OnActivate = [&] { log.push_back("activate outer"); };
    inner.OnActivate = [&] { log.push_back("activate inner"); };
    main.btGO.OnClick = [&] {
        // The entry is written only when ShowModal returns. The window underneath is activated
        // before that, so "activate main" comes ahead of "outer returned 2" in the expected log.
        log.push_back("outer returned " + std::to_string(outer.ShowModal()));
    };
    outer.btGO.OnClick = [&] {
        log.push_back("inner returned " + std::to_string(inner.ShowModal()));
        // The outer loop goes on after the inner one ended.
        EXPECT_TRUE(outer.Visible);
        EXPECT_TRUE(outer.Modal());
    };
    // Setting ModalResult is enough to end the inner loop; its value, 1, becomes ShowModal's
    // result.
    inner.btGO.OnClick = [&] { inner.ModalResult = ModalResults::Ok; };

    main.Show();
    backend.Click(20, 20);                        // opens outer
    backend.Then([&] {
        Point o = outer.btGO.ScreenOrigin();
        backend.Click(o.X + 5, o.Y + 5);          // opens inner
        backend.Then([&] {
            // Behind the inner window the outer one takes no clicks.
            EXPECT_FALSE(outer.AcceptsInput());
            Point i = inner.btGO.ScreenOrigin();
            backend.Click(i.X + 5, i.Y + 5);      // inner: OK
            // Close without a chosen result ends the loop with Cancel, logged as 2.
            backend.Then([&] { outer.Close(); });  // outer: cancel
        });
    });
    Drain();

    std::vector<std::string> expected{"activate main",   "activate outer",      "activate inner",
                                      "activate outer",  "inner returned 1",    "activate main",
                                      "outer returned 2"};
    EXPECT_EQ(log, expected);
    EXPECT_FALSE(outer.Visible);
    EXPECT_FALSE(inner.Visible);
    EXPECT_TRUE(main.Active());
    EXPECT_TRUE(main.AcceptsInput());
}

TEST_F(UiLoop, ActivateRunsAgainAfterAMessageBoxOverTheForm) {
    // Replaces the recording dialogs, which would only note the message and open no window over
    // the form.
    Application.Initialize();  // the real boxes
    Window main("main");
    int activations = 0;
    main.OnActivate = [&] { ++activations; };
    main.btGO.OnClick = [&] { ShowMessage("YOU MUST BUY SOMETHING."); };
    main.Show();
    // Show activates the form at once, before a single message is handled.
    EXPECT_EQ(activations, 1);
    backend.Click(20, 20);
    backend.Then([&] {
        ASSERT_NE(Application.ActiveForm(), &main);
        backend.PressKey(Key::Return);
    });
    Drain();
    // One activation from Show and one when the box closed and gave the form back its place.
    EXPECT_EQ(activations, 2);
    EXPECT_TRUE(main.Active());
    // Initialize changed the global dialogs, so the recording ones are put back for the rest of
    // the fixture's life.
    SetDialogs(&dialogs.dialogs);
}

TEST_F(UiLoop, AFormShownFromInsideAModalLoopTakesClicks) {
    // Centred on an 800 by 600 screen the modal window covers x 200 to 600 and y 150 to 450, so it
    // overlaps the briefing's top left corner. The click at (515, 415) lies in both windows and
    // must go to the briefing, the later one.
    Window main("main"), modal("modal", {0, 0, 400, 300}, FormPlacement::Centred),
        briefing("briefing", {500, 400, 200, 100}, FormPlacement::AsPlaced);
    int mainClicks = 0, briefingClicks = 0;
    main.btGO.OnClick = [&] {
        // The first click opens the modal window. A later click that got through to the main
        // window would be counted here instead of opening it twice.
        if (!modal.Visible) modal.ShowModal();
        else ++mainClicks;
    };
    modal.btGO.OnClick = [&] { briefing.Show(); };
    briefing.btGO.OnClick = [&] { ++briefingClicks; };
    main.Show();
    backend.Click(20, 20);
    backend.Then([&] {
        Point o = modal.btGO.ScreenOrigin();
        backend.Click(o.X + 5, o.Y + 5);
        backend.Then([&] {
            backend.Click(515, 415);  // the briefing's button
            backend.Click(20, 20);    // the main window, behind the modal one
            backend.Then([&] { modal.Close(); });
        });
    });
    Drain();
    EXPECT_EQ(briefingClicks, 1);
    EXPECT_EQ(mainClicks, 0);
    // Closing the modal window leaves the form that was shown from inside its loop on the screen.
    EXPECT_TRUE(briefing.Visible);
}

TEST_F(UiLoop, ClicksReachEnabledButtonsOnly) {
    Window main("main");
    SpeedButton sb(&main, {100, 10, 40, 17}, "HQ");
    Panel panel(&main, {200, 0, 200, 100});
    Button inPanel(&panel, {10, 10, 50, 20}, "STAND");
    int counts[3] = {};
    main.btGO.OnClick = [&] { ++counts[0]; };
    sb.OnClick = [&] { ++counts[1]; };
    inPanel.OnClick = [&] { ++counts[2]; };
    main.Show();
    struct Case {
        // The points are screen positions: the panel starts at x 200 and its button 10 further in,
        // so (215, 15) is 5 pixels inside the button.
        Control* control;
        int x, y, index;
    } cases[] = {{&main.btGO, 20, 20, 0}, {&sb, 110, 15, 1}, {&inPanel, 215, 15, 2}};
    for (const Case& c : cases) {
        backend.Click(c.x, c.y);
        // The queue is emptied before Enabled changes, because a click is judged when it is
        // handled, not when it is queued.
        Drain();
        EXPECT_EQ(counts[c.index], 1) << c.index;
        c.control->Enabled = false;
        backend.Click(c.x, c.y);
        Drain();
        EXPECT_EQ(counts[c.index], 1) << "disabled " << c.index;
        c.control->Enabled = true;
    }
    // A disabled parent disables its children.
    panel.Enabled = false;
    backend.Click(215, 15);
    Drain();
    EXPECT_EQ(counts[2], 1);
    // Pressing on a button and letting go elsewhere is no click.
    backend.MouseDown(20, 20);
    backend.MouseUp(300, 300);
    Drain();
    EXPECT_EQ(counts[0], 1);
}

TEST_F(UiLoop, MouseEventsCarryClientCoordinatesAndStayCapturedWhileHeld) {
    Window main("main");
    Panel panel(&main, {100, 100, 300, 300});
    // The box starts at (100 + 50, 100 + 50) = (150, 150) on the screen, so a press at (160, 170)
    // is reported as 10,20.
    PaintBox box(&panel, {50, 50, 100, 100});
    std::vector<std::string> log;
    box.OnMouseDown = [&](MouseButton b, int x, int y) {
        log.push_back("down " + std::to_string(b == MouseButton::Right) + " " + std::to_string(x) + "," +
                      std::to_string(y));
    };
    box.OnMouseMove = [&](int x, int y) { log.push_back("move " + std::to_string(x) + "," + std::to_string(y)); };
    box.OnMouseUp = [&](MouseButton, int x, int y) {
        log.push_back("up " + std::to_string(x) + "," + std::to_string(y));
    };
    main.Show();
    backend.MouseDown(160, 170, MouseButton::Right);
    // While the button is held the box goes on receiving events, and the coordinates turn
    // negative: 100 - 150 = -50 and 120 - 150 = -30.
    backend.MouseMove(100, 120);  // outside the box: still the box's
    backend.MouseUp(90, 95, MouseButton::Right);
    Drain();
    std::vector<std::string> expected{"down 1 10,20", "move -50,-30", "up -60,-55"};
    EXPECT_EQ(log, expected);
}

TEST_F(UiLoop, AnExceptionInAClickHandlerShowsTheErrorBoxAndTheLoopGoesOn) {
    Window main("main");
    Button other(&main, {100, 10, 80, 24}, "OK");
    int otherClicks = 0;
    main.btGO.OnClick = [] { throw std::runtime_error("Range check error"); };
    other.OnClick = [&] { ++otherClicks; };
    main.Show();
    backend.Click(20, 20);
    // Queued before the first handler throws, so it is counted only if the loop outlives the
    // exception.
    backend.Click(110, 15);
    Drain();
    // An ASSERT, since the next lines read the first entry and must not run on an empty list.
    ASSERT_EQ(dialogs.dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.dialogs.shown[0].text, "Range check error");
    EXPECT_EQ(dialogs.dialogs.shown[0].icon, DialogIcon::Error);
    EXPECT_EQ(otherClicks, 1);
    EXPECT_FALSE(Application.Terminated());
}

TEST_F(UiLoop, TimersTickBetweenMessagesButNotInsideThemselvesNorInBusyWaits) {
    Window main("main");
    // Interval of 300 ms, enabled from the start.
    Timer blink(&main, 300, true);
    int ticks = 0, depth = 0, deepest = 0;
    blink.OnTimer = [&] {
        ++ticks;
        ++depth;
        deepest = std::max(deepest, depth);
        // A handler that pumps messages while time goes by.
        for (int i = 0; i < 5; ++i) {
            clock.clock.Advance(400);
            Application.ProcessMessages();
        }
        --depth;
    };
    // The window is hidden: its timer ticks anyway.
    clock.clock.Advance(299);
    Application.ProcessMessages();
    EXPECT_EQ(ticks, 0);
    clock.clock.Advance(1);
    Application.ProcessMessages();
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(deepest, 1);

    // A busy wait: the clock runs, the screen is shown, no tick.
    blink.OnTimer = [&] { ++ticks; };
    int before = ticks;
    // 2000 ms hold six full intervals, yet nothing ticks, because pausing and presenting handle no
    // messages.
    for (int ms = 0; ms < 2000; ++ms) {
        CurrentClock().Pause(1);
        PresentScreen();
    }
    EXPECT_EQ(ticks, before);
    // The ticks missed meanwhile are not made up: one, then the next after
    // a full interval.
    Application.ProcessMessages();
    // The second call comes with no time gone by, so a timer that made up for missed ticks would
    // show itself here.
    Application.ProcessMessages();
    EXPECT_EQ(ticks, before + 1);
    clock.clock.Advance(300);
    Application.ProcessMessages();
    EXPECT_EQ(ticks, before + 2);

    // A stopped timer is silent; restarting counts a full interval.
    blink.Enabled = false;
    clock.clock.Advance(1000);
    Application.ProcessMessages();
    EXPECT_EQ(ticks, before + 2);
    // The 1000 ms spent stopped do not count: after 299 ms there is still no tick, and one more
    // brings it.
    blink.Enabled = true;
    clock.clock.Advance(299);
    Application.ProcessMessages();
    EXPECT_EQ(ticks, before + 2);
    clock.clock.Advance(1);
    Application.ProcessMessages();
    EXPECT_EQ(ticks, before + 3);
}

// Idle, the loop sleeps until the next tick that can do anything or the
// moment a hint is due, and never more than a tenth of a second: a timer
// whose handler waits for its window to be active does not wake it.
TEST_F(UiLoop, TheIdleLoopSleepsUntilATickThatCanActOrAHintIsDue) {
    Window main("main");
    main.btGO.Hint = "Goes";
    main.Show();
    Drain();
    // How long one idle pass sleeps.
    auto sleep = [&] {
        const std::uint32_t before = CurrentClock().TickCount();
        Application.HandleMessage();
        return CurrentClock().TickCount() - before;
    };
    EXPECT_EQ(sleep(), WindowApplication::MaxWaitMs);

    Timer deploy(&main, 10, true);
    bool wanted = false;
    int ticks = 0;
    deploy.OnTimer = [&] { ++ticks; };
    deploy.ActsOnlyWhen = [&] { return wanted; };
    for (int i = 0; i < 5; ++i) EXPECT_EQ(sleep(), WindowApplication::MaxWaitMs);
    EXPECT_EQ(ticks, 0);
    // Once it can act, its ticks come every interval again.
    wanted = true;
    sleep();
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(sleep(), 10u);
    EXPECT_EQ(ticks, 2);
    wanted = false;
    EXPECT_EQ(sleep(), WindowApplication::MaxWaitMs);
    EXPECT_EQ(ticks, 2);

    Timer scroll(&main, 30, true);
    scroll.OnTimer = [] {};
    sleep();
    EXPECT_EQ(sleep(), 30u);
    scroll.Enabled = false;

    // The pointer comes to rest on a button with a hint, 50 ms into a
    // sleep: the loop wakes when the hint is due, not up to a tenth of a
    // second later.
    backend.MouseMove(20, 20);
    Drain();
    clock.clock.Advance(50);
    std::vector<std::uint32_t> sleeps;
    for (int i = 0; i < 5; ++i) sleeps.push_back(sleep());
    EXPECT_EQ(sleeps, (std::vector<std::uint32_t>{100, 100, 100, 100, 50}));
    EXPECT_FALSE(Application.ShownTooltip().Showing());
    sleep();
    EXPECT_TRUE(Application.ShownTooltip().Showing());
    EXPECT_EQ(sleep(), WindowApplication::MaxWaitMs);
    // A key takes it away; the pointer rests on, and no hint is due.
    backend.PressKey('A');
    Drain();
    EXPECT_FALSE(Application.ShownTooltip().Showing());
    clock.clock.Advance(Tooltip::RestMs);
    EXPECT_EQ(sleep(), WindowApplication::MaxWaitMs);
    EXPECT_EQ(sleep(), WindowApplication::MaxWaitMs);
}

TEST_F(UiLoop, TimersTickInsideAModalLoop) {
    Window main("main"), modal("modal", {0, 0, 200, 100}, FormPlacement::Centred);
    // The timer belongs to the main window, not to the modal one whose loop is running.
    Timer scroll(&main, 30, true);
    int ticks = 0;
    scroll.OnTimer = [&] {
        // No input is queued in this test, so the third tick is what lets ShowModal return. The
        // count stays at 3, as no tick follows the Close.
        if (++ticks == 3) modal.Close();
    };
    main.Show();
    modal.ShowModal();
    EXPECT_EQ(ticks, 3);
}

// The battle window takes the close request as its Alt+F4 key, but only in
// the main loop: inside a wait that handles messages (the fire wait) it ends
// the program like everywhere else.
TEST_F(UiLoop, CloseRequestIsAltF4OnlyOnTheWindowThatTakesItAndOnlyInTheMainLoop) {
    Window main("main"), battle("battle");
    Application.MainForm = &main;
    std::vector<std::string> log;
    int quits = 0;
    Application.OnQuit = [&] { ++quits; };
    battle.KeyPreview = true;
    battle.CloseRequestIsAltF4 = true;
    battle.OnKeyDown = [&](int& key, ShiftState shift) {
        if (key == Key::F4 && shift == ShiftAlt && Application.KeyIsDown(Key::F4)) {
            log.push_back("battle Alt+F4");
            key = 0;
        }
    };
    battle.btGO.OnClick = [&] {
        log.push_back("wait");
        while (!Application.Terminated()) Application.HandleMessage();
    };
    main.Show();
    battle.Show();
    backend.RequestClose();
    Drain();
    EXPECT_EQ(log, std::vector<std::string>{"battle Alt+F4"});
    EXPECT_EQ(quits, 0);
    EXPECT_FALSE(Application.KeyIsDown(Key::F4));

    backend.Click(20, 20);
    backend.RequestClose();
    Drain();
    EXPECT_EQ(log, (std::vector<std::string>{"battle Alt+F4", "wait"}));
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(Application.Terminated());
    EXPECT_TRUE(battle.Visible) << "no window is closed alone";
}

// Everywhere else the close request, and Alt+F4 that no window took, end the
// program once through its way out; the window it reached is never closed
// alone. Without a way out, the main window is closed as its system close
// does.
TEST_F(UiLoop, CloseRequestAndUntakenAltF4EndTheProgramWithoutClosingTheWindow) {
    enum class Where { PlainWindow, ModalWindow, MessageBox, AltF4Key, NoWayOut };
    for (Where where : {Where::PlainWindow, Where::ModalWindow, Where::MessageBox, Where::AltF4Key, Where::NoWayOut}) {
        SCOPED_TRACE(static_cast<int>(where));
        Application.Reset();
        Window main("main"), other("other"), modal("modal", {0, 0, 300, 200}, FormPlacement::Centred);
        Application.MainForm = &main;
        std::vector<std::string> closed;
        main.OnClose = [&] { closed.push_back("main"); };
        other.OnClose = [&] { closed.push_back("other"); };
        modal.OnClose = [&] { closed.push_back("modal"); };
        int quits = 0;
        if (where != Where::NoWayOut)
            Application.OnQuit = [&] {
                ++quits;
                main.Close();
            };
        main.Show();
        other.Show();
        int modalResult = -1;
        if (where == Where::ModalWindow) {
            backend.RequestClose();
            modalResult = modal.ShowModal();
        } else if (where == Where::MessageBox) {
            MessageBoxForm box("Text", "Caption", DialogIcon::Information, false);
            backend.RequestClose();
            modalResult = box.ShowModal();
        } else {
            if (where == Where::AltF4Key)
                backend.PressKey(Key::F4, ShiftAlt);
            else
                backend.RequestClose();
            Drain();
        }
        EXPECT_TRUE(Application.Terminated());
        EXPECT_EQ(quits, where == Where::NoWayOut ? 0 : 1);
        EXPECT_EQ(closed, std::vector<std::string>{"main"});
        EXPECT_TRUE(other.Visible);
        if (modalResult != -1) {
            EXPECT_EQ(modalResult, ModalResults::Cancel);
        }
        EXPECT_TRUE(dialogs.dialogs.shown.empty());
    }
}

// A signal only sets a flag; the loop it lands in, modal or not, ends the
// program once, with no message.
TEST_F(UiLoop, AQuitRequestEndsTheProgramFromInsideAModalLoop) {
    Window main("main"), modal("modal", {0, 0, 300, 200}, FormPlacement::Centred);
    Application.MainForm = &main;
    int quits = 0;
    Application.OnQuit = [&] {
        ++quits;
        main.Close();
    };
    main.Show();
    backend.Then([] { RequestQuit(); });
    EXPECT_EQ(modal.ShowModal(), ModalResults::Cancel);
    EXPECT_TRUE(Application.Terminated());
    EXPECT_EQ(quits, 1);
    EXPECT_FALSE(main.Visible);
    EXPECT_TRUE(dialogs.dialogs.shown.empty());
    Application.HandleMessage();
    Application.Quit();
    EXPECT_EQ(quits, 1);
}

// The window beneath a modal one is activated again when it closes; an
// error there is shown as any handler's is, and the code that opened the
// modal window goes on.
TEST_F(UiLoop, AnErrorWhereAModalWindowClosesIsShownAndTheOpenerGoesOn) {
    Window main("main"), modal("modal", {0, 0, 300, 200}, FormPlacement::Centred);
    bool failing = false, openerWentOn = false;
    main.OnActivate = [&] {
        if (failing) throw std::runtime_error("Range check error");
    };
    main.btGO.OnClick = [&] {
        failing = true;
        modal.ShowModal();
        openerWentOn = true;
    };
    main.Show();
    backend.Click(20, 20);
    backend.Then([&] { modal.Close(); });
    Drain();
    EXPECT_TRUE(openerWentOn);
    ASSERT_EQ(dialogs.dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.dialogs.shown[0].text, "Range check error");
    EXPECT_FALSE(Application.Terminated());
}

TEST_F(UiLoop, CloseOnAModalWindowEndsItsLoopOnlyAfterTheHandlerReturns) {
    Window main("main"), modal("modal", {0, 0, 300, 200}, FormPlacement::Centred);
    bool visibleAfterClose = false, closeRan = false, hideRanClose = false;
    modal.OnClose = [&] { closeRan = true; };
    modal.btGO.OnClick = [&] {
        modal.Close();
        // Still inside the click handler: Close has only asked the loop to end, so the window must
        // be visible until the handler returns.
        visibleAfterClose = modal.Visible;
    };
    main.Show();
    // Queued before ShowModal, which does not return until the window is closed.
    backend.Then([&] {
        Point o = modal.btGO.ScreenOrigin();
        backend.Click(o.X + 2, o.Y + 2);
    });
    EXPECT_EQ(modal.ShowModal(), ModalResults::Cancel);
    EXPECT_TRUE(visibleAfterClose);
    EXPECT_TRUE(closeRan);
    EXPECT_FALSE(modal.Visible);
    // Hide does not run OnClose.
    closeRan = false;
    modal.Show();
    modal.Hide();
    hideRanClose = closeRan;
    EXPECT_FALSE(hideRanClose);
}

TEST_F(UiLoop, ShowRunsOnShowThenOnActivate) {
    Window main("main");
    std::vector<std::string> log;
    main.OnShow = [&] { log.push_back("show"); };
    main.OnActivate = [&] { log.push_back("activate"); };
    main.OnPaint = [&] { log.push_back("paint"); };
    main.Show();
    // Marks where Show returned: OnShow and OnActivate ran inside the call, while painting waited
    // for the messages to be handled.
    log.push_back("returned");
    Application.ProcessMessages();
    // The expected log has one entry of each kind, so this call must bring no second show,
    // activation or paint.
    main.Show();  // already up: nothing new
    Application.ProcessMessages();
    std::vector<std::string> expected{"show", "activate", "returned", "paint"};
    EXPECT_EQ(log, expected);
}

class Menu : public Form {
public:
    Menu() {
        // Assigned in the constructor, so that the handler is in place when CreateForm runs it.
        OnCreate = [this] { created = true; };
        btEXIT.OnClick = [this] { Close(); };
    }
    Button btEXIT{this, {10, 10, 80, 24}, "EXIT"};
    bool created = false;
};

class Loading : public Form {
public:
    Loading() : Form({0, 0, 800, 600}) {}
};

TEST_F(UiLoop, TheFirstFormCreatedIsTheMainWindowAndClosingItEndsRun) {
    Menu* F2_MENI = nullptr;
    Loading* F3_LOAD = nullptr;
    // Builds the form and stores it in the pointer passed in. The first form made this way becomes
    // the main one, so the order of these two calls matters.
    Application.CreateForm(F2_MENI);
    Application.CreateForm(F3_LOAD);
    EXPECT_EQ(Application.MainForm, F2_MENI);
    EXPECT_TRUE(F2_MENI->created);
    EXPECT_FALSE(F2_MENI->Visible);  // created hidden
    EXPECT_FALSE(F3_LOAD->Visible);
    int menuActivations = 0;
    F2_MENI->OnActivate = [&] {
        // The loading screen on the first activation, as a modal window.
        if (++menuActivations == 1) {
            backend.Then([&] { F3_LOAD->Close(); });
            F3_LOAD->ShowModal();
        }
    };
    // The click has to land after the loading screen has closed. It then hits EXIT, which closes
    // the main form and so lets Run return.
    backend.Then([&] { backend.Click(20, 20); });
    Application.Run();
    EXPECT_TRUE(Application.Terminated());
    // Activated, then nested again when the loading screen closed.
    EXPECT_EQ(menuActivations, 2);
    EXPECT_FALSE(F2_MENI->Visible);
}

TEST_F(UiLoop, BringToFrontRaisesAWindowOverTheOthers) {
    Window a("a"), b("b");
    a.Color = Colors::Red;
    b.Color = Colors::Blue;
    a.Show();
    b.Show();
    a.BringToFront();
    Application.ProcessMessages();
    // The point is well away from the GO button, so it shows the colour of whichever form is on
    // top.
    EXPECT_EQ(Application.ScreenPixel(400, 400), Colors::Red);
    a.SendToBack();
    // No messages are handled in between: the new order counts as soon as the pixel is read.
    EXPECT_EQ(Application.ScreenPixel(400, 400), Colors::Blue);
}

}  // namespace
