/*
 * Runs the phase in which the player puts waiting units on the map. ShowDeployList numbers the
 * units and paints a row for each, a click on a row sets DeployUnit, and PlaceDeployUnitAt writes
 * that unit into the map. DrawDeployListRow then greys the row and counts DeployLeft down, and at
 * zero calls EndDeployment. Meanwhile the unit records carry the list's state: DestY is the row
 * number and OverhangSet marks membership, so both are cleared at the end.
 */
#include "battle/deployment.h"

#include <string>
#include <vector>

#include "battle/battle_window.h"
#include "battle/cell_painters.h"
#include "battle/message_window.h"
#include "battle/picture_loading.h"
#include "engine/battle_view.h"
#include "engine/deployment_queue.h"
#include "engine/game_state.h"
#include "engine/map.h"
#include "engine/placement_checks.h"
#include "engine/unit_types.h"
#include "platform/rtl/paths.h"

namespace {

// One row of the list: half a map cell and a gap.
constexpr int RowHeight = CellSize / 2 + 2;

// The units drawn in the list, in id order: the k-th is the unit of row k.
// Placed ones keep their place until deployment ends.
std::vector<std::uint16_t> ListedUnits() {
    std::vector<std::uint16_t> listed;
    for (int i = 1; i <= Side1Count && i <= 100; ++i) {
        const auto id = static_cast<std::uint16_t>(Side1Base + i);
        const TUnit& u = Units[id];
        // ShowDeployList sets OverhangSet and only EndDeployment clears it, so a placed unit still
        // counts here and the rows below it do not move up.
        if (IsDeployedType(u.Type) && u.OverhangSet == 1) listed.push_back(id);
    }
    return listed;
}

std::string ListText(const TUnit& u) { return UnitTypes[u.Type].Code.str() + "    " + Trim(u.Name.str()); }

// The list's face and size on the paint box's own bold font.
void SetListFont(Canvas& canvas) {
    canvas.Font.Name = "CURIER NEW";
    canvas.Font.Size = ScaledFontSize(8);
    canvas.Font.Bold = true;
    canvas.Font.Underline = false;
    canvas.Font.Color = Colors::Yellow;
}

void FillBox(Canvas& canvas, const Rect& r, ::Color c) {
    canvas.Pen.Mode = PenMode::Copy;
    canvas.Pen.Width = 1;
    canvas.Pen.Color = c;
    canvas.Brush.Style = BrushStyle::Solid;
    canvas.Brush.Color = c;
    canvas.Rectangle(r);
}

// Rows count from 1, so row 1 starts at y 0.
void GreyOutRow(Canvas& canvas, int row) {
    const int y = RowHeight * (row - 1);
    FillBox(canvas, {2, y, 207, y + 21}, Colors::Gray);
}

void DrawSelectedLine(Canvas& canvas, std::uint16_t id) {
    FillBox(canvas, {1, 230, 205, 250}, Colors::Gray);
    SetListFont(canvas);
    canvas.TextOut(2, 230, "SELECTED: " + ListText(Units[id]));
}

}  // namespace

void ShowDeployList() {
    if (!Form1) return;
    TForm1& f = *Form1;
    f.btHQ.Enabled = false;
    f.PBAVION.Show();
    f.ISPIS.Hide();
    // Raising a control repaints it: only when something lies over it.
    if (f.Controls().empty() || f.Controls().back() != &f.PBAVION) f.PBAVION.BringToFront();
    Canvas& canvas = *f.PBAVION.Canvas;
    canvas.Pen.Mode = PenMode::Copy;
    canvas.Pen.Width = 1;
    canvas.Pen.Color = Colors::Gray;
    canvas.Brush.Style = BrushStyle::Clear;
    canvas.Rectangle(0, 0, 200, 350);

    std::vector<std::uint16_t> waiting;
    for (int i = 1; i <= 100; ++i) {
        const auto id = static_cast<std::uint16_t>(Side1Base + i);
        if (IsWaitingDeployUnit(id)) waiting.push_back(id);
    }
    // At most 100 units are collected, so the count fits in a byte.
    DeployLeft = static_cast<std::uint8_t>(waiting.size());
    // Rows are numbered only when no waiting unit has one yet. On a later repaint the numbers must
    // stay: if the second of three units has been placed, the others keep rows 1 and 3, matching
    // the positions that a click looks up in ListedUnits.
    bool anyRow = false;
    for (std::uint16_t id : waiting)
        if (Units[id].DestY != 0) anyRow = true;
    if (!anyRow) {
        std::uint8_t row = 0;
        for (std::uint16_t id : waiting) Units[id].DestY = ++row;
    }
    // The window repaints its whole background: the rows of units already
    // placed go grey again where they were.
    const std::vector<std::uint16_t> listed = ListedUnits();
    // An X other than 0 means the unit is already on the map.
    for (std::size_t k = 0; k < listed.size(); ++k)
        if (Units[listed[k]].X != 0) GreyOutRow(canvas, static_cast<int>(k) + 1);
    for (std::uint16_t id : waiting) {
        // Makes the unit part of ListedUnits, without which a click on its row would find nothing.
        Units[id].OverhangSet = 1;
        DrawDeployListRow(id, true);
    }
    if (DeployUnit != 0 && IsWaitingDeployUnit(DeployUnit)) DrawSelectedLine(canvas, DeployUnit);
}

// With show false this does more than paint: it frees the row, clears the selection and may end
// the deployment. That part also runs when there is no window.
void DrawDeployListRow(std::uint16_t id, bool show) {
    TUnit& u = Units[id];
    if (Form1) {
        Canvas& canvas = *Form1->PBAVION.Canvas;
        const int row = u.DestY;
        const int y = RowHeight * (row - 1);
        if (show) {
            FillBox(canvas, {2, y, 217, y + 21}, Colors::Silver);
            const TUnitType& t = UnitTypes[u.Type];
            // Radars have one picture whatever their facing; every other
            // unit is shown facing up.
            const int picture = IsRadarInstallation(u.Type) ? t.Picture * 8 + SpriteColumnForType(u.Type)
                                                                  : t.Picture * 8 + 6;
            // CellBitmap serves as scratch space here, so any cell picture in it is lost.
            CellBitmap.Fill(Colors::Blue);
            UnitImagesOwn.Draw(*CellBitmap.Canvas(), 0, 0, picture);
            canvas.StretchDraw({2, y, 23, y + 21}, CellBitmap);
            SetListFont(canvas);
            canvas.TextOut(47, y + 1, ListText(u));
        } else if (row >= 1) {
            GreyOutRow(canvas, row);
        }
    }
    if (show) return;
    u.DestY = 0;
    DeployUnit = 0;
    // The test keeps the unsigned counter from wrapping round below 0.
    if (DeployLeft > 0) --DeployLeft;
    if (DeployLeft == 0) EndDeployment();
}

void EndDeployment() {
    DeployMode = 0;
    if (Form1) {
        Form1->btHQ.Enabled = true;
        Form1->PBAVION.Hide();
        Form1->ISPIS.Show();
        Form1->Invalidate();
    }
    ShowGameMessage(51);
    for (int i = 1; i <= Side1Count && i <= 100; ++i) {
        TUnit& u = Units[Side1Base + i];
        // Units of other types are skipped, so their DestY and OverhangSet stay as they are.
        if (!IsDeployedType(u.Type)) continue;
        u.DestY = 0;
        u.OverhangSet = 0;
    }
}

bool PlaceDeployUnitAt(int x, int y) {
    if (DeployMode != 1 || DeployUnit == 0) return false;
    // The range is tested on the full integers before they are narrowed to bytes; otherwise x =
    // 257 would turn into column 1.
    const bool onMap = x >= 1 && x <= MapWidth && y >= 1 && y <= MapHeight;
    if (!onMap || !CanDeployAirUnitAt(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 1)) {
        ShowGameMessage(54);
        return false;
    }
    const std::uint16_t id = DeployUnit;
    TUnit& u = Units[id];
    u.X = static_cast<std::uint8_t>(x);
    u.Y = static_cast<std::uint8_t>(y);
    // What the cell held must be saved before the unit's id replaces it below, because DrawUnit
    // paints the ground from Background.
    u.Background = Map[x][y];
    // Artillery and radars start working next turn.
    if (IsInstallation(u.Type)) u.Acted = 1;
    Map[x][y] = id;
    BattleView& view = CurrentBattleView();
    view.DrawMiniMapCells(x, y, x, y);
    view.DrawUnit(id);
    view.ShowCell(x, y);
    // Comes last because it clears DeployUnit and, for the last waiting unit, ends the deployment.
    DrawDeployListRow(id, false);
    return true;
}

void StartDeploymentInstructions() {
    if (Form1) Form1->TMavion.Enabled = true;
}

void TForm1::PBAVIONMouseDown(int y) {
    // The inverse of the row's top edge, RowHeight * (row - 1). Clicks below the last row are
    // ignored, and so are clicks on a unit already placed.
    const int row = y / RowHeight + 1;
    const std::vector<std::uint16_t> listed = ListedUnits();
    if (row < 1 || row > static_cast<int>(listed.size())) return;
    const std::uint16_t id = listed[static_cast<std::size_t>(row - 1)];
    if (Units[id].X != 0) return;
    DeployUnit = id;
    DrawSelectedLine(*PBAVION.Canvas, id);
}

void TForm1::TMavionTimer() {
    // The timer stays on until the window is active in deployment mode, then turns itself off, so
    // the instructions appear once per start.
    if (!Active() || DeployMode == 0) return;
    TMavion.Enabled = false;
    ShowGameMessage(52);
}
