// Shapes, immediate repaints inside long handlers, disabled windows, ending
// nested loops and inherited fonts.
#include <string>
#include <vector>

#include "tests/platform/ui_fixture.h"

namespace {

using ReviewComponents = UiTest;

// A probe per shape, on its edge, inside it or just outside, tells pen, brush and background
// apart.
TEST_F(ReviewComponents, ShapesDrawRulesSquaresAndHatchedEllipses) {
    Form form;
    form.Color = Colors::Gray;
    // One pixel high, so the outline is all there is of it: row 69 must be red and row 68 still
    // the form's gray.
    Shape rule(&form, {0, 69, 801, 1});
    rule.Pen.Color = Colors::Red;
    Shape flat(&form, {1, 49, 568, 0});  // no height: nothing to see
    flat.Pen.Color = Colors::Red;
    Shape mark(&form, {20, 10, 12, 12});
    mark.Brush.Color = Colors::Lime;
    Shape prompt(&form, {312, 314, 166, 25});
    prompt.Brush.Color = Colors::Navy;
    prompt.Visible = false;
    // The box covers x 100..159 and y 100..139. The curve touches the top edge near x 130, while
    // the corner (159, 100) stays outside it.
    Shape ship(&form, {100, 100, 60, 40}, ShapeKind::Ellipse);
    ship.Brush.Color = Colors::Yellow;
    ship.Brush.Style = BrushStyle::Cross;
    ship.Pen.Color = Colors::Aqua;
    form.Show();
    Application.ProcessMessages();

    // The mark sets no pen, so the black expected at (20, 10) is the default pen colour.
    struct Case {
        int x, y;
        Color expected;
        const char* what;
    } cases[] = {
        {400, 69, Colors::Red, "rule"},
        {400, 68, Colors::Gray, "above the rule"},
        {400, 49, Colors::Gray, "zero-height shape"},
        {20, 10, Colors::Black, "square border in the pen"},
        {26, 16, Colors::Lime, "square inside in the brush"},
        {400, 320, Colors::Gray, "hidden shape"},
        {130, 100, Colors::Aqua, "ellipse outline at the top"},
        {159, 100, Colors::Gray, "outside the ellipse, inside its box"},
    };
    for (const Case& c : cases) EXPECT_EQ(Application.ScreenPixel(c.x, c.y), c.expected) << c.what;
    // The hatch leaves the background between its lines.
    int yellow = 0, black = 0;
    // These 30 by 20 pixels lie wholly inside the outline, so no aqua is met: for the corner (115,
    // 110), (15/30)² + (10/20)² = 0.5, below 1. Note that "black" counts the form's gray.
    for (int x = 115; x < 145; ++x)
        for (int y = 110; y < 130; ++y) {
            Color p = Application.ScreenPixel(x, y);
            yellow += p == Colors::Yellow;
            black += p == Colors::Gray;
        }
    EXPECT_GT(yellow, 0);
    // A solid yellow fill would leave this count at 0; a hatch must leave more background than
    // lines.
    EXPECT_GT(black, yellow);
    // Shown again, the prompt's background appears.
    prompt.Visible = true;
    Application.ProcessMessages();
    EXPECT_EQ(Application.ScreenPixel(400, 325), Colors::Navy);
}

TEST_F(ReviewComponents, CaptionsAndListLinesShowAtOnceInsideALongHandler) {
    Form form;
    Button BTfinish(&form, {628, 565, 164, 26}, "FINISH");
    ListBox LBinfo(&form, {1, 23, 200, 74});
    LBinfo.ItemHeight = 11;
    LBinfo.Color = Colors::Gray;
    LBinfo.Font.Color = Colors::Yellow;
    Bitmap before, during, listed;
    // The three snapshots bracket two changes and are compared only after the handler has
    // returned, so they live outside it.
    BTfinish.OnClick = [&] {
        // Nothing here lets the loop run: what shows must be presented by
        // the change itself, however recently the last frame went out.
        before = backend.LastFrame;
        BTfinish.Caption = "GENERATING NAMES...";
        during = backend.LastFrame;
        LBinfo.Items.Insert(0, "Tr Alpha     destroyed at 12-34");
        // The caption above is checked with no call after it; the inserted line is checked after
        // an Update.
        LBinfo.Update();
        listed = backend.LastFrame;
        BTfinish.Caption = "FINISH";
    };
    form.Show();
    Application.ProcessMessages();
    backend.Click(700, 575);
    Drain();
    // True at the first pixel that differs. Right and Bottom are exclusive, as the loops use <.
    auto differs = [](const Bitmap& a, const Bitmap& b, const Rect& r) {
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x)
                if (!(a.Pixel(x, y) == b.Pixel(x, y))) return true;
        return false;
    };
    // If the click never reached the handler, this bitmap is still empty; the ASSERT then leaves
    // the test before any pixel is read from it.
    ASSERT_FALSE(before.Empty());
    EXPECT_TRUE(differs(before, during, RectOf(628, 565, 164, 26)));
    // Eleven rows are one ItemHeight, the top line, which is where Insert(0, ...) puts its text.
    EXPECT_TRUE(differs(during, listed, RectOf(1, 23, 200, 11)));
}

TEST_F(ReviewComponents, ADisabledWindowTakesNoInputAndStaysActive) {
    Form loading;
    Button bt(&loading, {10, 10, 80, 24}, "GO");
    int clicks = 0, keys = 0;
    bt.OnClick = [&] { ++clicks; };
    loading.OnKeyDown = [&](int&, ShiftState) { ++keys; };
    // With KeyPreview on, the form would see the key whichever control has the focus, so a zero
    // count means that the window itself was passed over.
    loading.KeyPreview = true;
    loading.Show();
    loading.Enabled = false;
    backend.Click(20, 20);
    backend.PressKey('A');
    // The queue must be emptied while the window is still disabled, or the input could arrive
    // after Enabled is set again.
    Drain();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(keys, 0);
    EXPECT_TRUE(loading.Active());
    loading.Enabled = true;
    backend.Click(20, 20);
    Drain();
    // Exactly one: the earlier click was dropped, not kept until the window was enabled.
    EXPECT_EQ(clicks, 1);
}

TEST_F(ReviewComponents, TerminateEndsEveryNestedLoop) {
    Form main, outer({0, 0, 300, 200}, FormPlacement::Centred), inner({0, 0, 200, 100}, FormPlacement::Centred);
    Application.MainForm = &main;
    main.Show();
    bool innerReturned = false;
    // Both steps are queued before ShowModal because that call blocks. The first runs in the outer
    // loop and opens the inner one, whose loop then runs the second, Terminate.
    backend.Then([&] {
        inner.ShowModal();
        innerReturned = true;
    });
    backend.Then([&] { Application.Terminate(); });
    outer.ShowModal();
    EXPECT_TRUE(innerReturned);
    // Nothing here closes either window, so both must be hidden by the end of their loops.
    EXPECT_FALSE(outer.Visible);
    EXPECT_FALSE(inner.Visible);
    EXPECT_TRUE(Application.Terminated());
}

TEST_F(ReviewComponents, ChildrenFollowTheirParentsFontUntilGivenTheirOwn) {
    Form form;
    Panel Panel1(&form, {590, 466, 207, 131});
    Label lbT(&Panel1, {15, 98, 0, 0}, "1.turn");
    Label LBpare(&Panel1, {70, 98, 0, 0}, "PP: 0");
    Button btSTAND(&form, {592, 470, 44, 17}, "STAND");
    // Set after the children were made: they have to follow later changes, not just take a copy at
    // construction.
    form.Font.Name = "Courier New";
    form.Font.SetPixelHeight(12);
    Panel1.Font.Name = "Arial";
    Panel1.Font.Bold = true;
    LBpare.Font.Color = Colors::Yellow;  // its own font from now on
    // LBpare split off while the panel still had the form's 12 pixels, so it stays at -12 while
    // lbT moves to -13. Size is negative when the height was given in pixels.
    Panel1.Font.SetPixelHeight(13);
    EXPECT_EQ(btSTAND.Font.Name(), "Courier New");
    EXPECT_EQ(btSTAND.Font.Size(), -12);
    EXPECT_EQ(lbT.Font.Name(), "Arial");
    EXPECT_TRUE(lbT.Font.Bold());
    EXPECT_EQ(lbT.Font.Size(), -13);
    EXPECT_EQ(LBpare.Font.Size(), -12);
    EXPECT_EQ(LBpare.Font.Color(), Colors::Yellow);
}

}  // namespace

namespace {

// The battle window ends the game on Alt+F4 only while F4 is held: from the
// keyboard or from the window's close button, which the desktop gives it in
// place of the keys.
TEST_F(ReviewComponents, HandlersCanAskWhetherF4IsHeld) {
    Form Form1;
    Form1.KeyPreview = true;
    Form1.CloseRequestIsAltF4 = true;
    std::vector<std::string> log;
    Form1.OnKeyDown = [&](int& key, ShiftState shift) {
        bool altF4 = Application.KeyIsDown(Key::F4) && shift == ShiftAlt;
        log.push_back(std::to_string(key) + (altF4 ? " F4+Alt" : ""));
        if (altF4) key = 0;  // taken: the window stays for the next case
    };
    Form1.Show();
    backend.PressKey('X', ShiftAlt);
    backend.PressKey(Key::F4, ShiftAlt);
    backend.PressKey('X', ShiftAlt);  // F4 let go again
    Drain();
    EXPECT_FALSE(Application.KeyIsDown(Key::F4));
    backend.RequestClose();
    Drain();
    std::vector<std::string> expected{"88", "115 F4+Alt", "88", "115 F4+Alt"};
    EXPECT_EQ(log, expected);
    EXPECT_FALSE(Application.KeyIsDown(Key::F4));
}

}  // namespace
