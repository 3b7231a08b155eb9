// A window written the way the game's windows are: components as members
// with their table's place and caption, handlers as member functions wired
// with lambdas, one global pointer made by CreateForm.
#include <string>
#include <vector>

#include "tests/platform/ui_fixture.h"

namespace {

class TF_SAMPLE : public Form {
public:
    TF_SAMPLE() {
        Caption = "SAMPLE";
        Color = Colors::Black;
        Font.Name = "Arial";
        Font.Bold = true;
        lbT.Font.Color = Colors::Aqua;
        lbT.Transparent = true;
        EKR.Cursor = CursorShape::Cross;
        DG1.ColCount = 3;
        DG1.RowCount = 6;
        DG1.FixedCols = 0;
        DG1.DefaultRowHeight = 20;
        DG1.GridLineWidth = 0;
        DG1.RowSelect = true;
        DG1.ColWidths[0] = 40;
        DG1.ColWidths[1] = 0;
        DG1.ColWidths[2] = 150;
        DG1.RowHeights[0] = 1;

        OnShow = [this] { FormShow(); };
        OnPaint = [this] { FormPaint(); };
        OnClick = [this] { log.push_back("form click"); };
        btGO.OnClick = [this] { btGOClick(); };
        lbT.OnClick = [this] { log.push_back("label click"); };
        EKR.OnMouseDown = [this](MouseButton button, int x, int y) { EKRMouseDown(button, x, y); };
        DG1.OnDrawCell = [this](int col, int row, const Rect& rect, GridDrawState state) {
            DG1DrawCell(col, row, rect, state);
        };
        DG1.OnSelectCell = [this](int, int row, bool&) { log.push_back("select " + std::to_string(row)); };
        Tblink.OnTimer = [this] { ++blinks; };
    }

    SpeedButton btGO{this, {600, 10, 150, 33}, "GO"};
    Label lbT{this, {15, 98, 0, 0}, "1.turn"};
    PaintBox EKR{this, {1, 200, 100, 100}};
    DrawGrid DG1{this, {300, 200, 200, 101}};
    Timer Tblink{this, 300, true};

    void FormShow() { DG1.Row = 1; }
    void FormPaint() {
        EKR.Canvas->Brush.Color = Colors::Navy;
        EKR.Canvas->FillRect(EKR.ClientRect());
    }
    void btGOClick() {
        lbT.Caption = std::to_string(++turn) + ".turn";
        btGO.Enabled = false;
        log.push_back("go");
    }
    void EKRMouseDown(MouseButton, int x, int y) { log.push_back("map " + std::to_string(x) + "," + std::to_string(y)); }
    void DG1DrawCell(int col, int row, const Rect& rect, GridDrawState) {
        drawn.push_back(col * 100 + row);
        if (row > 0 && col == 2) DG1.Canvas->TextOut(rect.Left + 1, rect.Top + 2, "row " + std::to_string(row));
    }

    std::vector<std::string> log;
    std::vector<int> drawn;
    int turn = 1;
    int blinks = 0;
};

TF_SAMPLE* F_SAMPLE = nullptr;

using ReviewFormShape = UiTest;

TEST_F(ReviewFormShape, AWindowWrittenInTheGamesShapeWorks) {
    Application.CreateForm(F_SAMPLE);
    ASSERT_EQ(Application.MainForm, F_SAMPLE);
    TF_SAMPLE& f = *F_SAMPLE;
    f.Show();
    Application.ProcessMessages();
    EXPECT_EQ(f.DG1.Row, 1);
    EXPECT_EQ(f.log, std::vector<std::string>{});  // already on row 1: no move
    // The hidden column is never drawn; the others are, row by row.
    for (int cell : f.drawn) EXPECT_NE(cell / 100, 1) << cell;
    EXPECT_EQ(f.DG1.RowHeights[0], 1);
    EXPECT_EQ(f.DG1.ColWidths(2), 150);
    EXPECT_EQ(Application.ScreenPixel(50, 250), Colors::Navy);  // the paint box, from FormPaint

    Point go = f.btGO.ScreenOrigin();
    backend.Click(go.X + 5, go.Y + 5);
    backend.Click(go.X + 5, go.Y + 5);  // disabled now: the form under it gets the click
    backend.Click(f.lbT.Left + 2, f.lbT.Top + 2);
    backend.Click(11, 210);             // the map, at (10, 10) in it
    backend.Click(700, 500);            // bare form
    backend.Click(300 + 20, 200 + 1 + 20 * 3 + 5);  // grid row 4
    Drain();
    std::vector<std::string> expected{"go",        "form click", "label click",
                                      "map 10,10", "form click", "select 4"};
    EXPECT_EQ(f.log, expected);
    EXPECT_EQ(f.lbT.Caption(), "2.turn");
    EXPECT_EQ(f.DG1.Row, 4);
    // The pointer over the map shows the cross.
    backend.MouseMove(50, 250);
    Drain();
    EXPECT_EQ(backend.cursor, CursorShape::Cross);
    // Code moves the row like a field; a refused move leaves it.
    f.DG1.OnSelectCell = [](int, int row, bool& can) { can = row != 2; };
    f.DG1.Row = 2;
    EXPECT_EQ(f.DG1.Row, 4);
    f.DG1.Row = f.DG1.Row - 1;
    EXPECT_EQ(f.DG1.Row, 3);
    // The timer ticks while the window is up.
    int blinks = f.blinks;
    clock.clock.Advance(300);
    Application.ProcessMessages();
    EXPECT_EQ(f.blinks, blinks + 1);
}

// The set-up screens each close themselves and open the next modally; the
// last shows the battle window modelessly. When the loops unwind, the battle
// window stays the active one, on top of the menu, and no closed screen is
// activated again on the way.
TEST_F(ReviewFormShape, AWindowShownFromInsideModalLoopsStaysActiveWhenTheyUnwind) {
    Form menu, difficulty({0, 0, 300, 200}, FormPlacement::Centred), scenario, battle;
    menu.Color = Colors::Navy;
    battle.Color = Colors::Maroon;
    Application.MainForm = &menu;
    std::vector<std::string> log;
    menu.OnActivate = [&] { log.push_back("menu"); };
    difficulty.OnActivate = [&] { log.push_back("difficulty"); };
    scenario.OnActivate = [&] { log.push_back("scenario"); };
    battle.OnActivate = [&] { log.push_back("battle"); };
    menu.Show();
    backend.Then([&] {
        difficulty.Close();
        scenario.ShowModal();
        log.push_back("difficulty handler returns");
    });
    backend.Then([&] {
        battle.Show();
        scenario.Close();
    });
    difficulty.ShowModal();
    Drain();
    std::vector<std::string> expected{"menu", "difficulty", "scenario", "battle", "difficulty handler returns"};
    EXPECT_EQ(log, expected);
    EXPECT_TRUE(battle.Active());
    EXPECT_FALSE(difficulty.Visible);
    EXPECT_FALSE(scenario.Visible);
    EXPECT_EQ(Application.ScreenPixel(400, 300), Colors::Maroon);
    // Keys reach the battle window.
    int keys = 0;
    battle.OnKeyDown = [&](int&, ShiftState) { ++keys; };
    backend.PressKey('A');
    Drain();
    EXPECT_EQ(keys, 1);
}

// Owner drawing may run past its cell: what falls on a later cell is covered
// by that cell's fill, what falls below the last row stays.
TEST_F(ReviewFormShape, GridDrawingBelowACellStaysUntilTheNextRowCoversIt) {
    Form form;
    DrawGrid DG1(&form, {0, 0, 200, 200});
    DG1.ColCount = 2;
    DG1.RowCount = 3;
    DG1.FixedCols = 0;
    DG1.GridLineWidth = 0;
    DG1.DefaultRowHeight = 24;
    DG1.ColWidths[0] = 40;
    DG1.ColWidths[1] = 100;
    DG1.RowHeights[0] = 20;
    DG1.Color = Colors::Silver;
    DG1.OnDrawCell = [&](int, int, const Rect& r, GridDrawState) {
        // A navy line 32 px below the cell's top, 120 px wide.
        DG1.Canvas->Pen.Color = Colors::Navy;
        DG1.Canvas->MoveTo(r.Left, r.Top + 32);
        DG1.Canvas->LineTo(r.Left + 120, r.Top + 32);
    };
    form.Color = Colors::Black;
    form.Show();
    Application.ProcessMessages();
    // Row 1 (top 20): its line at y 52 falls in row 2 (44..67), whose fill covers it.
    EXPECT_NE(Application.ScreenPixel(10, 52), Colors::Navy);
    // Row 2 (top 44): its line at y 76 lies below the last row and stays,
    // across both columns.
    EXPECT_EQ(Application.ScreenPixel(10, 76), Colors::Navy);
    EXPECT_EQ(Application.ScreenPixel(100, 76), Colors::Navy);
}

}  // namespace
