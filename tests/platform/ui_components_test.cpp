// Components on the headless backend: painting, composing and input.
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/platform/ui_fixture.h"

namespace {

using UiComponents = UiTest;

TEST_F(UiComponents, DrawGridDrawsEachVisibleCellAndMovesItsRowOnAClick) {
    Form form;
    DrawGrid grid(&form, {10, 10, 300, 100});
    grid.ColCount = 4;
    grid.RowCount = 20;
    grid.FixedCols = 0;
    grid.FixedRows = 1;
    grid.DefaultRowHeight = 20;
    grid.GridLineWidth = 0;
    grid.RowSelect = true;
    grid.SetColWidth(0, 100);
    grid.SetColWidth(1, 0);  // a hidden column
    grid.SetColWidth(2, 100);
    grid.SetColWidth(3, 100);
    grid.Color = Colors::Black;
    grid.FixedColor = Colors::Teal;
    std::map<std::pair<int, int>, GridDrawState> drawn;
    grid.OnDrawCell = [&](int col, int row, const Rect& r, GridDrawState state) {
        drawn[{col, row}] = state;
        // The grid has filled the cell before the owner draws.
        Color expected = state.Fixed ? Colors::Teal : state.Selected ? Colors::Navy : Colors::Black;
        EXPECT_EQ(grid.Canvas->Pixel(r.Left + 50, r.Top + 10), expected) << col << "," << row;
    };
    std::vector<int> selected;
    grid.OnSelectCell = [&](int, int row, bool&) { selected.push_back(row); };
    form.Show();
    Application.ProcessMessages();

    // 100 px hold the header and four rows; the hidden column is not drawn.
    std::set<std::pair<int, int>> cells;
    for (auto& [cell, state] : drawn) cells.insert(cell);
    std::set<std::pair<int, int>> expected;
    for (int row = 0; row <= 4; ++row)
        for (int col : {0, 2, 3}) expected.insert({col, row});
    EXPECT_EQ(cells, expected);
    EXPECT_TRUE((drawn[{0, 1}].Selected));
    EXPECT_TRUE((drawn[{3, 1}].Selected));
    EXPECT_TRUE((drawn[{0, 0}].Fixed));

    // A click on the fourth row (y = 20 * 3 + 5 inside the grid).
    backend.Click(10 + 150, 10 + 65);
    Drain();
    EXPECT_EQ(grid.Row(), 3);
    EXPECT_EQ(selected, std::vector<int>{3});
    // A click on the header selects nothing.
    backend.Click(10 + 150, 10 + 5);
    Drain();
    EXPECT_EQ(grid.Row(), 3);

    // Moving down past the view scrolls it; the header stays.
    drawn.clear();
    grid.SetRow(10);
    Application.ProcessMessages();
    EXPECT_EQ(grid.TopRow(), 7);
    EXPECT_TRUE((drawn.count({0, 0})));
    EXPECT_TRUE((drawn.count({0, 10})));
    EXPECT_FALSE((drawn.count({0, 6})));
    // Keys move the row too (the grid has the focus after the click).
    backend.PressKey(Key::Up);
    Drain();
    EXPECT_EQ(grid.Row(), 9);
}

TEST_F(UiComponents, DrawGridSelectionCanBeRefused) {
    Form form;
    DrawGrid grid(&form, {0, 0, 200, 200});
    grid.ColCount = 2;
    grid.RowCount = 5;
    grid.OnSelectCell = [](int, int row, bool& can) { can = row != 3; };
    grid.SetRow(3);
    EXPECT_EQ(grid.Row(), 1);
    grid.SetRow(4);
    EXPECT_EQ(grid.Row(), 4);
    // Past the last row it stops at the last row.
    grid.SetRow(99);
    EXPECT_EQ(grid.Row(), 4);
}

TEST_F(UiComponents, EditTakesTypedTextAndEnter) {
    Form form;
    Edit edIME(&form, {10, 10, 150, 22});
    Edit other(&form, {10, 50, 150, 22});
    std::vector<int> presses;
    int enters = 0;
    edIME.OnKeyPress = [&](char& key) {
        presses.push_back(static_cast<unsigned char>(key));
        if (key == '\r') ++enters;
    };
    form.Show();
    EXPECT_TRUE(edIME.Focused());  // the first control that takes focus
    backend.TypeText("Ivanx");
    backend.PressKey(Key::Backspace);
    backend.PressKey(Key::Left);
    backend.TypeText("o");
    backend.PressKey(Key::Return);
    Drain();
    EXPECT_EQ(edIME.Text(), "Ivaon");
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(presses.back(), 13);
    // A handler may swallow a key.
    edIME.OnKeyPress = [](char& key) {
        if (key == 'x') key = 0;
    };
    backend.TypeText("xy");
    Drain();
    EXPECT_EQ(edIME.Text(), "Ivaoyn");
    // A click moves the focus; typing goes there.
    backend.Click(20, 60);
    backend.TypeText("b");
    Drain();
    EXPECT_EQ(other.Text(), "b");
    other.MaxLength = 2;
    backend.TypeText("cd");
    Drain();
    EXPECT_EQ(other.Text(), "bc");
}

TEST_F(UiComponents, KeyPreviewSeesKeysBeforeTheFocusedControl) {
    Form form;
    Edit edit(&form, {10, 10, 150, 22});
    std::vector<std::string> log;
    form.OnKeyDown = [&](int& key, ShiftState) {
        log.push_back("form " + std::to_string(key));
        if (key == Key::Escape) key = 0;
    };
    edit.OnKeyDown = [&](int& key, ShiftState) { log.push_back("edit " + std::to_string(key)); };
    form.Show();
    backend.PressKey('A');
    Drain();
    // Without KeyPreview the focused edit alone sees it.
    EXPECT_EQ(log, std::vector<std::string>{"edit 65"});
    log.clear();
    form.KeyPreview = true;
    backend.PressKey('A');
    backend.PressKey(Key::Escape);
    Drain();
    std::vector<std::string> expected{"form 65", "edit 65", "form 27"};
    EXPECT_EQ(log, expected);
}

TEST_F(UiComponents, SettingAnUnchangedPropertyDoesNotRepaint) {
    Form form;
    Label lbT(&form, {15, 98, 0, 0}, "1.turn");
    Button bt(&form, {200, 10, 60, 20}, "STAND");
    int paints = 0;
    form.OnPaint = [&] {
        ++paints;
        // Paint handlers set captions every time.
        lbT.Caption = "1.turn";
        bt.Caption = "STAND";
        lbT.Visible = true;
        bt.Enabled = true;
    };
    form.Show();
    Application.ProcessMessages();
    Application.ProcessMessages();
    EXPECT_EQ(paints, 1);
    lbT.Caption = "1.turn";
    lbT.Font.Color = lbT.Font.Color;
    form.Color = form.Color;
    Application.ProcessMessages();
    EXPECT_EQ(paints, 1);
    // A real change repaints once (the handler then puts the caption back,
    // which repaints once more and settles).
    lbT.Caption = "2.turn";
    Application.ProcessMessages();
    EXPECT_EQ(paints, 3);
    EXPECT_EQ(lbT.Caption(), "1.turn");
}

TEST_F(UiComponents, GraphicControlsPaintOverTheFormAndWindowedOnesClipIt) {
    Form form;
    form.Color = Colors::Gray;
    Label banner(&form, {100, 100, 80, 16}, "");
    banner.AutoSize = false;  // the size of the table
    banner.Color = Colors::Yellow;
    Panel panel(&form, {300, 300, 100, 100});
    panel.Color = Colors::Silver;
    form.OnPaint = [&] {
        // The form paints all over; the label lies on top, the panel hides it.
        form.Canvas->Brush.Color = Colors::Red;
        form.Canvas->FillRect({0, 0, 800, 600});
    };
    form.Show();
    Application.ProcessMessages();
    EXPECT_EQ(Application.ScreenPixel(10, 10), Colors::Red);
    EXPECT_EQ(Application.ScreenPixel(150, 108), Colors::Yellow);
    EXPECT_EQ(Application.ScreenPixel(350, 350), Colors::Silver);
    // Drawing straight on the form's canvas at any time stays under the panel.
    form.Canvas->Brush.Color = Colors::Blue;
    form.Canvas->FillRect({0, 0, 800, 600});
    EXPECT_EQ(Application.ScreenPixel(350, 350), Colors::Silver);
    EXPECT_EQ(Application.ScreenPixel(10, 10), Colors::Blue);
    // A hidden label goes with the next paint.
    banner.Visible = false;
    Application.ProcessMessages();
    EXPECT_EQ(Application.ScreenPixel(150, 108), Colors::Red);
    // A panel hanging off the form's left edge shows its own pixels from
    // where the edge cuts it, not from its first column.
    Panel hanging(&form, {-20, 500, 100, 50});
    hanging.Color = Colors::Silver;
    Application.ProcessMessages();
    hanging.Canvas->Brush.Color = Colors::Lime;
    hanging.Canvas->FillRect({0, 0, 20, 50});
    EXPECT_EQ(Application.ScreenPixel(0, 510), Colors::Silver);
    EXPECT_EQ(Application.ScreenPixel(70, 510), Colors::Silver);
    EXPECT_EQ(Application.ScreenPixel(80, 510), Colors::Blue);
}

TEST_F(UiComponents, RepaintingAPaintBoxRunsTheFormsPaintClippedToIt) {
    Form form;
    PaintBox EKR(&form, {1, 1, 588, 588});
    int paints = 0;
    Rect clipSeen;
    form.OnPaint = [&] {
        ++paints;
        clipSeen = EKR.Canvas->ClipRect();
        EKR.Canvas->Brush.Color = Colors::Lime;
        EKR.Canvas->FillRect({0, 0, 588, 588});
        form.Canvas->Brush.Color = Colors::Red;
        form.Canvas->FillRect({0, 0, 800, 600});  // clipped away but for the box
    };
    form.Show();
    Application.ProcessMessages();
    EXPECT_EQ(paints, 1);
    form.Canvas->Brush.Color = Colors::Black;
    form.Canvas->FillRect({0, 0, 800, 600});
    EKR.Repaint();
    EXPECT_EQ(paints, 2);
    EXPECT_EQ(clipSeen, (Rect{0, 0, 588, 588}));
    EXPECT_EQ(Application.ScreenPixel(700, 300), Colors::Black);  // outside: not repainted
    EXPECT_EQ(Application.ScreenPixel(0, 0), Colors::Black);
    // Inside, the paint box was drawn after the form's red.
    EXPECT_EQ(Application.ScreenPixel(300, 300), Colors::Red);
    // After painting the box canvas is clipped to the box again.
    EXPECT_EQ(EKR.Canvas->ClipRect(), (Rect{0, 0, 588, 588}));
}

TEST_F(UiComponents, FormsAreComposedInZOrder) {
    Form back;
    back.Color = Colors::Navy;
    Form front({0, 0, 346, 240}, FormPlacement::Centred);
    front.Color = Colors::Maroon;
    back.Show();
    front.Show();
    EXPECT_EQ(front.Left(), (800 - 346) / 2);
    EXPECT_EQ(front.Top(), (600 - 240) / 2);
    Application.ProcessMessages();
    EXPECT_EQ(Application.ScreenPixel(5, 5), Colors::Navy);
    EXPECT_EQ(Application.ScreenPixel(400, 300), Colors::Maroon);
    // The frame went to the backend too.
    EXPECT_EQ(backend.LastFrame.Pixel(400, 300), Colors::Maroon);
    back.Show();  // brought to the front
    Application.ProcessMessages();
    EXPECT_EQ(Application.ScreenPixel(400, 300), Colors::Navy);
    // A centred window resized by its handlers stays centred.
    front.Width = 606;
    EXPECT_EQ(front.Left(), (800 - 606) / 2);
}

TEST_F(UiComponents, ABusyWaitShowsWhatWasDrawn) {
    Form form;
    form.Show();
    Application.ProcessMessages();
    int frames = backend.FramesPresented;
    form.Canvas->SetPixel(5, 5, Colors::Aqua);
    for (int ms = 0; ms < 40; ++ms) {
        CurrentClock().Pause(1);
        PresentScreen();
    }
    EXPECT_GT(backend.FramesPresented, frames);
    EXPECT_EQ(backend.LastFrame.Pixel(5, 5), Colors::Aqua);
}

TEST_F(UiComponents, LabelsSizeThemselvesAndAlign) {
    Form form;
    Label left(&form, {10, 10, 0, 0}, "");
    Label right(&form, {10, 40, 100, 16}, "");
    right.Alignment = Alignment::Right;
    left.Caption = "1.turn";
    EXPECT_GT(left.Width(), 10);
    EXPECT_GT(left.Height(), 5);
    EXPECT_EQ(left.Left(), 10);
    right.Caption = "42";
    // A right-aligned label keeps its right edge.
    EXPECT_EQ(right.Left() + right.Width(), 110);
    int w = left.Width();
    left.Font.SetPixelHeight(30);
    EXPECT_GT(left.Width(), w);
}

TEST_F(UiComponents, ImagesKeepTheirPictureAndNoticeDrawing) {
    Form form;
    form.Color = Colors::Black;
    Image flag(&form, {7, 6, 50, 35});
    form.Show();
    Application.ProcessMessages();
    // Nothing loaded: the image shows nothing.
    EXPECT_EQ(Application.ScreenPixel(20, 20), Colors::Black);
    flag.Canvas->Brush.Color = Colors::Red;
    flag.Canvas->FillRect({0, 0, 50, 35});
    backend.MouseMove(1, 1);  // any message
    Drain();
    EXPECT_EQ(Application.ScreenPixel(20, 20), Colors::Red);
    // A repaint of the form keeps the picture.
    form.Invalidate();
    form.Repaint();
    EXPECT_EQ(Application.ScreenPixel(20, 20), Colors::Red);
    // Sized to a new picture.
    flag.AutoSize = true;
    Bitmap big(80, 40);
    big.Fill(Colors::Lime);
    flag.Picture = big;
    backend.MouseMove(2, 2);
    Drain();
    EXPECT_EQ(flag.Width(), 80);
    EXPECT_EQ(Application.ScreenPixel(80, 20), Colors::Lime);
}

TEST_F(UiComponents, ListBoxInsertsAtTheTopAndScrolls) {
    Form form;
    ListBox LBinfo(&form, {1, 23, 200, 74});
    LBinfo.ItemHeight = 11;
    form.Show();
    for (int i = 0; i < 20; ++i) LBinfo.Items.Insert(0, "line " + std::to_string(i));
    EXPECT_EQ(LBinfo.Items[0], "line 19");
    EXPECT_EQ(LBinfo.Items.Count(), 20);
    EXPECT_EQ(LBinfo.VisibleRows(), 6);
    // The scroll bar's lower arrow moves the view one line.
    backend.Click(195, 23 + 70);
    Drain();
    EXPECT_EQ(LBinfo.TopIndex(), 1);
    backend.Wheel(50, 50, -10);
    Drain();
    EXPECT_EQ(LBinfo.TopIndex(), 14);
    LBinfo.Items.Clear();
    EXPECT_EQ(LBinfo.TopIndex(), 0);
    EXPECT_EQ(LBinfo.ItemIndex(), -1);
}

TEST_F(UiComponents, CheckBoxesPageControlsAndProgressBars) {
    Form form;
    CheckBox CB1(&form, {8, 144, 225, 33}, "MISSION SCORE TABLE", true);
    PageControl PC(&form, {1, 200, 761, 300});
    PC.TabWidth = 107;
    TabSheet papir0(&PC, "main"), papir1(&PC, "map");
    ProgressBar bar(&form, {10, 550, 200, 16});
    bar.Min = 1;
    bar.Max = 18;
    bar.Step = 1;
    bar.Position = 1;
    form.Show();
    backend.Click(12, 160);
    Drain();
    EXPECT_FALSE(CB1.Checked);
    EXPECT_EQ(PC.ActivePage(), &papir0);
    EXPECT_TRUE(papir0.Visible);
    // A click on the second tab turns the page...
    backend.Click(1 + 2 + 107 + 50, 200 + 10);
    Drain();
    EXPECT_EQ(PC.ActivePage(), &papir1);
    EXPECT_FALSE(papir0.Visible);
    // ...unless the control is disabled; code still can.
    PC.Enabled = false;
    backend.Click(1 + 2 + 50, 200 + 10);
    Drain();
    EXPECT_EQ(PC.ActivePage(), &papir1);
    PC.SetActivePage(&papir0);
    EXPECT_EQ(PC.ActivePage(), &papir0);
    // StepIt shows at once, without the loop.
    int frames = backend.FramesPresented;
    clock.clock.Advance(100);
    bar.StepIt();
    EXPECT_EQ(bar.Position(), 2);
    EXPECT_GT(backend.FramesPresented, frames);
    for (int i = 0; i < 16; ++i) bar.StepIt();
    EXPECT_EQ(bar.Position(), 18);
}

}  // namespace
