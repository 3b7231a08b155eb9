// Tooltips: a control's hint shows in a small box once the pointer has
// rested on it for half a second, and goes when the pointer moves off or a
// button or key is pressed.
#include "tests/platform/ui_fixture.h"

namespace {

class Window : public Form {
public:
    Window() : Form({0, 0, 800, 600}, FormPlacement::FullScreen) {
        Color = Colors::Navy;
        lbPP.Hint = "Production Points";
        btSTAND.Hint = "Unit stands and turns on radar";
        lbPP.Transparent = true;
    }
    Label lbPP{this, {100, 100, 120, 20}, "PP:1200"};
    Button btSTAND{this, {300, 100, 80, 20}, "STAND"};
    Button btNOHINT{this, {500, 100, 80, 20}, "PLAIN"};
    Label lbBOTTOM{this, {700, 585, 100, 15}, "corner"};
};

class Tooltips : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        w.lbBOTTOM.Hint = "A hint in the bottom right corner of the screen";
        w.Show();
        Application.ProcessMessages();
    }
    // Lets ms go by on the clock and the loop idle once.
    void Rest(std::uint32_t ms) {
        clock.clock.Advance(ms);
        Application.ProcessMessages();
    }
    void MoveTo(int x, int y) {
        backend.MouseMove(x, y);
        Drain();
    }
    const Tooltip& tip() { return Application.ShownTooltip(); }
    // Pixels of the box's pale background on the screen.
    int BoxPixels(const Rect& r) {
        int n = 0;
        const Bitmap& screen = Application.ComposeScreen();
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x) n += screen.Pixel(x, y) == Tooltip::Background;
        return n;
    }
    Window w;
};

TEST_F(Tooltips, AHintShowsAfterThePointerRestsHalfASecond) {
    MoveTo(110, 105);
    Rest(499);
    EXPECT_FALSE(tip().Showing());
    EXPECT_EQ(BoxPixels({0, 0, 800, 600}), 0);
    Rest(1);
    ASSERT_TRUE(tip().Showing());
    EXPECT_EQ(tip().Text(), "Production Points");
    // A box with a black border just below the pointer, the text in it.
    const Rect box = tip().Box();
    EXPECT_EQ(box.Left, 110);
    EXPECT_GT(box.Top, 105);
    EXPECT_LT(box.Top, 140);
    EXPECT_GT(box.Width(), 40);
    EXPECT_LT(box.Height(), 30);
    const Bitmap& screen = Application.ComposeScreen();
    EXPECT_EQ(screen.Pixel(box.Left, box.Top), Colors::Black);
    EXPECT_EQ(screen.Pixel(box.Right - 1, box.Bottom - 1), Colors::Black);
    EXPECT_EQ(screen.Pixel(box.Left + 1, box.Top + 1), Tooltip::Background);
    int text = 0;
    for (int y = box.Top + 1; y < box.Bottom - 1; ++y)
        for (int x = box.Left + 1; x < box.Right - 1; ++x) text += screen.Pixel(x, y) == Tooltip::TextColor;
    EXPECT_GT(text, 30);
    // The box is drawn over the screen, never into the window.
    EXPECT_EQ(w.Surface().Pixel(box.Left + 1, box.Top + 1), Colors::Navy);
    // It stays while the pointer moves about on the same control.
    MoveTo(150, 108);
    Rest(2000);
    EXPECT_TRUE(tip().Showing());
    EXPECT_EQ(tip().Box(), box);
}

TEST_F(Tooltips, MovingOffTheControlTakesTheBoxAway) {
    MoveTo(310, 105);
    Rest(500);
    ASSERT_TRUE(tip().Showing());
    EXPECT_EQ(tip().Text(), "Unit stands and turns on radar");
    const Rect box = tip().Box();
    MoveTo(310, 300);  // the bare form: no hint
    EXPECT_FALSE(tip().Showing());
    EXPECT_EQ(BoxPixels(box), 0);
    Rest(1000);
    EXPECT_FALSE(tip().Showing());
    // Back on the button the wait starts again.
    MoveTo(320, 110);
    Rest(300);
    EXPECT_FALSE(tip().Showing());
    Rest(200);
    EXPECT_TRUE(tip().Showing());
}

TEST_F(Tooltips, ThePointerLeavingTheWindowTakesTheBoxAway) {
    MoveTo(310, 105);
    Rest(500);
    ASSERT_TRUE(tip().Showing());
    const Rect box = tip().Box();
    backend.PointerLeave();
    Drain();
    EXPECT_FALSE(tip().Showing());
    EXPECT_EQ(BoxPixels(box), 0);
    Rest(1000);
    EXPECT_FALSE(tip().Showing()) << "nothing rests on the button while the pointer is away";
    // Back on the same button the wait starts again.
    MoveTo(312, 106);
    Rest(499);
    EXPECT_FALSE(tip().Showing());
    Rest(1);
    EXPECT_TRUE(tip().Showing());
}

TEST_F(Tooltips, ADisabledControlShowsItsHintToo) {
    w.btSTAND.Enabled = false;
    MoveTo(310, 105);
    Rest(500);
    EXPECT_TRUE(tip().Showing());
    EXPECT_EQ(tip().Text(), "Unit stands and turns on radar");
}

TEST_F(Tooltips, AControlWithoutAHintShowsNothing) {
    MoveTo(510, 105);
    Rest(500);
    Rest(2000);
    EXPECT_FALSE(tip().Showing());
    EXPECT_EQ(BoxPixels({0, 0, 800, 600}), 0);
}

TEST_F(Tooltips, ThePointerMustRestMovesStartTheWaitAgain) {
    MoveTo(110, 105);
    Rest(400);
    MoveTo(120, 105);
    Rest(400);
    EXPECT_FALSE(tip().Showing());
    Rest(100);
    EXPECT_TRUE(tip().Showing());
}

TEST_F(Tooltips, AButtonOrKeyPressHidesTheHintUntilThePointerMovesOn) {
    int clicks = 0;
    w.btSTAND.OnClick = [&] { ++clicks; };
    MoveTo(310, 105);
    Rest(500);
    ASSERT_TRUE(tip().Showing());
    backend.MouseDown(310, 105);
    Drain();
    EXPECT_FALSE(tip().Showing());
    backend.MouseUp(310, 105);
    Drain();
    EXPECT_EQ(clicks, 1);
    // Resting on the same button brings nothing back.
    MoveTo(312, 106);
    Rest(1000);
    EXPECT_FALSE(tip().Showing());
    // Another control, then back: the hints work again.
    MoveTo(110, 105);
    Rest(500);
    EXPECT_TRUE(tip().Showing());
    backend.PressKey('A');
    Drain();
    EXPECT_FALSE(tip().Showing());
    MoveTo(310, 105);
    Rest(500);
    EXPECT_TRUE(tip().Showing());
}

TEST_F(Tooltips, NoHintFromAWindowBehindAModalOne) {
    Form modal({0, 0, 200, 100}, FormPlacement::Centred);
    modal.Hint = "CLICK TO CONTINUE";
    modal.OnClick = [&] { modal.Close(); };
    backend.Then([&] {
        MoveTo(110, 105);  // the label, behind the modal window
        Rest(1000);
        EXPECT_FALSE(tip().Showing());
        // The modal window's own hint shows.
        MoveTo(400, 300);
        Rest(500);
        EXPECT_TRUE(tip().Showing());
        EXPECT_EQ(tip().Text(), "CLICK TO CONTINUE");
        backend.Click(400, 300);
    });
    modal.ShowModal();
    EXPECT_FALSE(tip().Showing());
    // A box whose window went away goes with it.
    MoveTo(110, 105);
    Rest(500);
    ASSERT_TRUE(tip().Showing());
    w.lbPP.Visible = false;
    Rest(10);
    EXPECT_FALSE(tip().Showing());
}

TEST_F(Tooltips, TheBoxStaysOnTheScreenAtItsEdges) {
    MoveTo(795, 595);
    Rest(500);
    ASSERT_TRUE(tip().Showing());
    const Rect box = tip().Box();
    EXPECT_LE(box.Right, 800);
    EXPECT_LE(box.Bottom, 600);
    EXPECT_GE(box.Left, 0);
    EXPECT_LT(box.Bottom, 595);  // above the pointer, not under it
}

}  // namespace
