// Frames go to the screen only when the screen changed, a hidden window
// gives its surface back, and the first frame is a painted one.
#include <functional>
#include <string>
#include <vector>

#include "tests/platform/ui_fixture.h"

namespace {

using UiPresent = UiTest;

// What the player sees is what the windows compose to.
bool SeenAsComposed(HeadlessBackend& backend) {
    const Bitmap& composed = Application.ComposeScreen();
    if (backend.LastFrame.Width() != composed.Width() || backend.LastFrame.Height() != composed.Height())
        return false;
    for (int y = 0; y < composed.Height(); ++y)
        for (int x = 0; x < composed.Width(); ++x)
            if (backend.LastFrame.Pixel(x, y) != composed.Pixel(x, y)) return false;
    return true;
}

TEST_F(UiPresent, ATimerTickThatDrawsNothingPresentsNothingAndOneThatDrawsPresentsOnce) {
    Form form;
    form.Color = Colors::Navy;
    Timer tick(&form, 100);
    bool draw = false;
    tick.OnTimer = [&] {
        if (draw) form.Canvas->SetPixel(7, 7, Colors::Yellow);
    };
    form.Show();
    Application.ProcessMessages();
    ASSERT_GT(backend.FramesPresented, 0);
    int frames = backend.FramesPresented;

    // Ticks, a pointer moving over nothing that repaints, busy waits: the
    // screen stays as it is and no frame goes out.
    for (int i = 0; i < 10; ++i) {
        clock.clock.Advance(100);
        Application.ProcessMessages();
    }
    backend.MouseMove(300, 300);
    Drain();
    for (int ms = 0; ms < 100; ++ms) {
        CurrentClock().Pause(1);
        PresentScreen();
    }
    EXPECT_EQ(backend.FramesPresented, frames);

    draw = true;
    clock.clock.Advance(100);
    Application.ProcessMessages();
    EXPECT_EQ(backend.FramesPresented, frames + 1);
    EXPECT_EQ(backend.LastFrame.Pixel(7, 7), Colors::Yellow);
    // Idle afterwards: still one.
    Application.ProcessMessages();
    Application.ProcessMessages();
    EXPECT_EQ(backend.FramesPresented, frames + 1);
}

TEST_F(UiPresent, ShowingHidingMovingAndRaisingAWindowEachPresentOnce) {
    Form back;
    back.Color = Colors::Navy;
    Form front({0, 0, 200, 100}, FormPlacement::AsPlaced);
    front.Color = Colors::Maroon;
    Panel panel(&back, {500, 400, 100, 50});
    panel.Color = Colors::Olive;
    back.Show();
    Application.ProcessMessages();

    struct Case {
        const char* what;
        std::function<void()> act;
    };
    const std::vector<Case> cases{
        {"a window shown", [&] { front.Show(); }},
        {"a window moved", [&] { front.Left = 300; }},
        {"the one behind raised", [&] { back.BringToFront(); }},
        {"the other raised again", [&] { front.BringToFront(); }},
        {"a windowed control hidden", [&] { panel.Visible = false; }},
        {"a windowed control shown", [&] { panel.Visible = true; }},
        {"a windowed control moved", [&] { panel.Left = 450; }},
        {"a window hidden", [&] { front.Hide(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int frames = backend.FramesPresented;
        c.act();
        Application.ProcessMessages();
        Application.ProcessMessages();
        EXPECT_EQ(backend.FramesPresented, frames + 1);
        EXPECT_TRUE(SeenAsComposed(backend));
    }
}

TEST_F(UiPresent, TheHintBoxComingAndGoingPresents) {
    Form form;
    Button bt(&form, {100, 100, 80, 24}, "GO");
    bt.Hint = "Starts it";
    form.Show();
    Application.ProcessMessages();
    int frames = backend.FramesPresented;
    backend.MouseMove(120, 110);
    Drain();
    clock.clock.Advance(Tooltip::RestMs);
    Application.ProcessMessages();
    ASSERT_TRUE(Application.ShownTooltip().Showing());
    EXPECT_EQ(backend.FramesPresented, frames + 1);
    EXPECT_TRUE(SeenAsComposed(backend));
    // A key takes it away.
    backend.PressKey('A');
    Drain();
    EXPECT_FALSE(Application.ShownTooltip().Showing());
    EXPECT_EQ(backend.FramesPresented, frames + 2);
    EXPECT_TRUE(SeenAsComposed(backend));
}

TEST_F(UiPresent, AHiddenWindowGivesItsSurfaceBackAndShowsTheSamePictureAgain) {
    Form menu;
    menu.Color = Colors::Black;
    Form other({0, 0, 300, 200}, FormPlacement::Centred);
    other.Color = Colors::Teal;
    Label caption(&other, {10, 10, 0, 0}, "SELECT DIFFICULTY LEVEL");
    // Code draws into a panel outside any paint; that has to last.
    Panel board(&other, {20, 40, 100, 100});
    board.Color = Colors::Gray;
    int paints = 0;
    other.OnPaint = [&] {
        ++paints;
        other.Canvas->Brush.Color = Colors::Red;
        other.Canvas->FillRect({200, 20, 260, 80});
    };
    menu.Show();
    other.Show();
    Application.ProcessMessages();
    board.Canvas->Brush.Color = Colors::Lime;
    board.Canvas->FillRect({5, 5, 30, 30});
    Application.ProcessMessages();
    const Bitmap before = Application.ComposeScreen();
    ASSERT_TRUE(other.Surface().HoldsPixels());

    other.Hide();
    Application.ProcessMessages();
    EXPECT_FALSE(other.Surface().HoldsPixels());
    EXPECT_FALSE(other.Painted());
    EXPECT_TRUE(board.Surface().HoldsPixels());

    other.Show();
    Application.ProcessMessages();
    EXPECT_EQ(paints, 2);
    const Bitmap& after = Application.ComposeScreen();
    bool same = true;
    for (int y = 0; y < 600 && same; ++y)
        for (int x = 0; x < 800 && same; ++x) same = before.Pixel(x, y) == after.Pixel(x, y);
    EXPECT_TRUE(same);
    EXPECT_TRUE(SeenAsComposed(backend));
}

TEST_F(UiPresent, AWindowAModalOneHidesWholeIsPaintedWhenThatOneCloses) {
    // The menu shows the loading screen over itself before it was ever
    // painted: its picture would only take memory while it cannot be seen.
    Form menu;
    menu.Color = Colors::Navy;
    int menuPaints = 0;
    menu.OnPaint = [&] { ++menuPaints; };
    Form loading;
    loading.Color = Colors::Maroon;
    Form box({0, 0, 300, 200}, FormPlacement::Centred);
    box.Color = Colors::Teal;
    Timer tick(&loading, 10);
    int ticks = 0;
    tick.OnTimer = [&] {
        ++ticks;
        EXPECT_EQ(menuPaints, 0);
        EXPECT_FALSE(menu.Surface().HoldsPixels());
        EXPECT_EQ(backend.LastFrame.Pixel(400, 300), Colors::Maroon);
        tick.Enabled = false;
        loading.ModalResult = ModalResults::Ok;
    };
    menu.Show();
    loading.ShowModal();
    EXPECT_EQ(ticks, 1);
    Application.ProcessMessages();
    EXPECT_EQ(menuPaints, 1);
    EXPECT_EQ(backend.LastFrame.Pixel(400, 300), Colors::Navy);
    EXPECT_TRUE(SeenAsComposed(backend));

    // A modal window that leaves part of it in view does not hold it back.
    Form other;
    other.Color = Colors::Olive;
    Timer boxTick(&box, 10);
    boxTick.OnTimer = [&] {
        EXPECT_TRUE(other.Painted());
        EXPECT_EQ(backend.LastFrame.Pixel(5, 5), Colors::Olive);
        boxTick.Enabled = false;
        box.ModalResult = ModalResults::Ok;
    };
    other.Show();
    box.ShowModal();
    EXPECT_EQ(backend.LastFrame.Pixel(5, 5), Colors::Olive);
}

TEST_F(UiPresent, NoFrameShowsAWindowBeforeItIsPainted) {
    Form first;
    first.Color = Colors::Black;
    first.OnPaint = [&] {
        first.Canvas->Brush.Color = Colors::Yellow;
        first.Canvas->FillRect({0, 0, 50, 50});
    };
    // Shown, and a busy wait before the loop paints: nothing goes out yet.
    first.Show();
    for (int ms = 0; ms < 100; ++ms) {
        CurrentClock().Pause(1);
        PresentScreen();
    }
    EXPECT_EQ(backend.FramesPresented, 0);
    Application.ProcessMessages();
    ASSERT_EQ(backend.FramesPresented, 1);
    EXPECT_EQ(backend.LastFrame.Pixel(10, 10), Colors::Yellow);
    EXPECT_EQ(backend.LastFrame.Pixel(100, 100), Colors::Black);

    // Once the screen is up, a window shown and not painted yet leaves the
    // screen as it was where it stands; the rest goes on changing.
    Form second({0, 0, 200, 200}, FormPlacement::AsPlaced);
    second.Color = Colors::Maroon;
    second.Show();
    first.Canvas->SetPixel(400, 400, Colors::Aqua);
    for (int ms = 0; ms < 40; ++ms) {
        CurrentClock().Pause(1);
        PresentScreen();
    }
    EXPECT_EQ(backend.LastFrame.Pixel(10, 10), Colors::Yellow);
    EXPECT_EQ(backend.LastFrame.Pixel(100, 100), Colors::Black);
    EXPECT_EQ(backend.LastFrame.Pixel(400, 400), Colors::Aqua);
    Application.ProcessMessages();
    EXPECT_EQ(backend.LastFrame.Pixel(10, 10), Colors::Maroon);
    EXPECT_TRUE(SeenAsComposed(backend));
}

}  // namespace
