#include "battle/technology_centre.h"

#include <algorithm>
#include <string>

#include "battle/cell_painters.h"
#include "battle/message_window.h"
#include "battle/picture_loading.h"
#include "battle/technology_table.h"
#include "battle/unit_classes.h"
#include "battle/unit_pictures.h"
#include "engine/game_state.h"
#include "engine/scenario.h"
#include "engine/technology.h"
#include "engine/unit_factory.h"
#include "engine/unit_types.h"
#include "platform/os/dialogs.h"

TF_TECH* F_TECH = nullptr;

namespace {

constexpr Color PanelColor = RGB(17, 18, 20);
constexpr Color OwnedColor = Colors::Teal;
constexpr Color AvailableColor = Colors::Silver;
constexpr Color PreviousNeededColor = Colors::Gray;

Color StatusColor(std::uint8_t status) {
    switch (status) {
        case TechOwned: return OwnedColor;
        case TechPreviousNeeded: return PreviousNeededColor;
        // Any status other than the two above is shown as available, the same colour as in the
        // legend.
        default: return AvailableColor;
    }
}

// The frame round a level mark, by the row's class.
Color MarkFrameColor(int cls) {
    switch (cls) {
        case 1: return Colors::Yellow;
        case 2: return Colors::Red;
        case 3: return Colors::Green;
        case 4: return Colors::Blue;
        case 6: return Colors::Black;
        // Class 5 and any class above 6 end up here.
        default: return Colors::Navy;
    }
}

// Indexed by TechCategory - 1, so the order has to match the category numbers that the five
// buttons pass to ShowCategory.
const char* const kCategoryWords[] = {"shield", "fire", "speed", "radar range", "energy"};

}  // namespace

TF_TECH::TF_TECH() {
    Color = Colors::Black;
    Font.Name = "Arial";

    Label1.Transparent = true;
    Label1.Font.Name = "Arial";
    Label1.Font.Bold = true;
    Label1.Font.SetPixelHeight(16);
    Label1.Font.Color = Colors::Yellow;
    lbPare.Color = Colors::Blue;
    lbPare.Font.Name = "Arial";
    lbPare.Font.Bold = true;
    lbPare.Font.SetPixelHeight(13);
    lbPare.Font.Color = Colors::Yellow;

    btOKL.Font.Color = Colors::Navy;
    btFIR.Font.Color = Colors::Red;

    DG1.Color = Colors::Silver;
    DG1.Font.Name = "Arial";
    DG1.Font.Bold = true;
    DG1.Font.SetPixelHeight(12);
    DG1.Font.Color = Colors::Yellow;
    DG1.FixedRows = 1;
    DG1.FixedCols = 1;
    DG1.GridLineWidth = 0;
    DG1.RowSelect = true;
    DG1.DefaultRowHeight = 24;
    DG1.ScrollBars = GridScrollBars::Vertical;
    DG1.ColCount = 8;
    DG1.RowHeights[0] = 20;

    btKUPI.Font.Name = "Arial";
    btKUPI.Font.Bold = true;
    btKUPI.Font.Color = Colors::Green;

    OnShow = [this] { opening_ = true; };
    OnActivate = [this] { FormActivate(); };
    OnPaint = [this] { FormPaint(); };
    DG1.OnDrawCell = [this](int col, int row, const Rect& rect, GridDrawState state) { DG1DrawCell(col, row, rect, state); };
    DG1.OnSelectCell = [this](int col, int row, bool& canSelect) { DG1SelectCell(col, row, canSelect); };
    btOKL.OnClick = [this] { btOKLClick(); };
    btFIR.OnClick = [this] { btFIRClick(); };
    btV.OnClick = [this] { btVClick(); };
    btRANGE.OnClick = [this] { btRANGEClick(); };
    btFuel.OnClick = [this] { btFuelClick(); };
    btKUPI.OnClick = [this] { btKUPIClick(); };
    btKraj.OnClick = [this] { btKrajClick(); };
}

void TF_TECH::ShowProductionPoints() {
    lbPare.Caption = " Available Production Points: " + std::to_string(PlayerPP) + " PP ";
}

// Sets the window up when it opens. It is activated again when one of its
// own refusals closes over it; the category and the row the player picked
// stay then, or a second BUY would buy SHIELD row 1, which he never chose.
void TF_TECH::FormActivate() {
    if (!opening_) return;
    opening_ = false;
    TechCategory = 1;
    InitTechTable();
    const int n = BuildTechRows(1);
    DG1.Width = 450;
    DG1.ColCount = 8;
    DG1.RowCount = n + 1;
    DG1.RowHeights[0] = 20;
    const int widths[8] = {2, 50, 2, 120, 52, 110, 55, 40};
    for (int c = 0; c < 8; ++c) DG1.ColWidths[c] = widths[c];
    DG1.Row = 1;
    DG1.SetTopRow(1);
    DG1.Invalidate();
    ShowProductionPoints();
    Invalidate();
}

void TF_TECH::FormPaint() {
    ::Canvas& c = *Canvas;
    Bitmap picture;
    picture.LoadFromFile(PicturePath("\\BMP\\MENI\\ssTECH.JPG"));
    c.Draw(2, 250, picture);

    // The legend's texts take a fixed colour, readable on the black window.
    const struct {
        ::Color color;
        const char* text;
    } legend[] = {{OwnedColor, "Owned technology"},
                  {AvailableColor, "Avaliable technology"},
                  {PreviousNeededColor, "Previous technology needed"}};
    SetCanvasFont(c, 8, Colors::Yellow, false);
    for (int i = 0; i < 3; ++i) {
        // Swatches are 40 by 10 pixels and 15 apart: the first spans y 302 to 312, the second 317
        // to 327.
        FillWithColor(c, {280, 302 + 15 * i, 320, 312 + 15 * i}, legend[i].color);
        c.Brush.Style = BrushStyle::Clear;
        c.TextOut(325, 300 + 15 * i, legend[i].text);
    }

    // The details are drawn straight on the window, so each repaint has to draw them again, and
    // after the background picture, which would otherwise cover them where they overlap.
    DrawTechDetails(DG1.Row);

    Bitmap quill;
    quill.LoadFromFile(PicturePath("\\BMP\\QUILLMAR.BMP"));
    c.Draw(34, 19, quill);
    Label1.Caption = "Technology Center - " + GetNationName(PlayerNation);
}

// Draws one cell in layers: the status colour, the header text or the line below, then the
// column's own content. Columns without a case get only the background and the line.
void TF_TECH::DG1DrawCell(int col, int row, const Rect& rect, GridDrawState state) {
    ::Canvas& c = *DG1.Canvas;
    const int L = rect.Left;
    const int T = rect.Top;
    c.Font = DG1.Font.Get();
    c.Pen.Mode = PenMode::Copy;
    c.Pen.Width = 1;
    // False for the header and for rows outside TechRows, which keeps every later read of TechRows
    // in range.
    const bool data = row >= 1 && TechRows.InRange(row);
    if (data) {
        FillWithColor(c, rect, StatusColor(TechRows[row].Status));
        if (state.Selected) c.Font.Color = Colors::White;
    }
    c.Brush.Style = BrushStyle::Clear;
    if (row == 0) {
        const char* header = col == 3 ? "Class" : col == 4 ? "Mark" : col == 5 ? "Description" : col == 7 ? "Price" : nullptr;
        if (header) c.TextOut(L + 1, T + 2, header);
    }
    // Reaches below the cell; the next row's drawing covers it. Past the
    // last column and below the last row no cell covers it, so it is kept
    // to the cells there.
    int right = L + 120;
    // In column 7 the cell starts at 391, so the line would run to 511; it is cut to the last
    // column's right edge at 431.
    if (const Rect last = DG1.CellRect(DG1.ColCount - 1, row); !last.IsEmpty()) right = std::min(right, last.Right);
    const Rect lastRow = DG1.CellRect(col, DG1.RowCount - 1);
    // An empty rectangle means the last row is not on view, so there is no lower end to keep to.
    // In a 24 pixel row the line lies 8 pixels into the next one.
    if (lastRow.IsEmpty() || T + 32 < lastRow.Bottom) {
        c.Pen.Color = Colors::Navy;
        c.MoveTo(L, T + 32);
        c.LineTo(right, T + 32);
    }
    if (!data) return;

    const TTechRow& r = TechRows[row];
    switch (col) {
        case 1: {
            c.Pen.Color = Colors::Navy;
            c.Brush.Style = BrushStyle::Solid;
            c.Brush.Color = Colors::Navy;
            c.Rectangle(L, T + 1, L + 42, T + 22);
            // The third unit type stands for the whole class; when that entry is 0 the navy box
            // stays empty.
            const int type = GetClassUnitTypes(r.Class)[2];
            if (type != 0) {
                if (IsTwoCellType(type)) {
                    // A two-cell type is drawn as two halves side by side: the right one from
                    // FacingRightPicture, the left one from the first index of the picture after
                    // the type's own. With Picture 4 that is (4 + 1) * 8 = 40.
                    DrawShrunkUnitPicture(c, RectOf(L + 21, T + 1, 21, 21), FacingRightPicture(type), Colors::Navy);
                    DrawShrunkUnitPicture(c, RectOf(L, T + 1, 21, 21), (UnitTypes[type].Picture + 1) * 8, Colors::Navy);
                } else {
                    DrawShrunkUnitPicture(c, RectOf(L + 10, T + 1, 21, 21), FacingRightPicture(type), Colors::Navy);
                }
            }
            break;
        }
        case 3:
            c.TextOut(L + 1, T + 3, r.ClassName.view());
            break;
        case 4:
            // One icon per level, 17 pixels apart: level 3 draws at L, L + 17 and L + 34, which
            // just fits the 52 pixel column.
            for (int m = 1; m <= r.Level; ++m) {
                const int x = L + 17 * (m - 1);
                TechIcons.Draw(c, x + 2, T + 3, TechCategory - 1);
                c.Pen.Color = MarkFrameColor(r.Class);
                // Set inside the loop and before the rectangle, which would otherwise be filled
                // and hide the icon just drawn.
                c.Brush.Style = BrushStyle::Clear;
                c.Rectangle(x + 1, T + 2, x + 15, T + 18);
            }
            break;
        case 5:
            c.TextOut(L + 2, T + 2, r.TechName.view());
            break;
        case 7:
            c.TextOut(L + 7, T + 2, std::to_string(r.Price));
            break;
        default:
            break;
    }
}

// Follows the row being selected, and leaves the permission flag as it came.
void TF_TECH::DG1SelectCell(int, int row, bool&) { DrawTechDetails(row); }

void TF_TECH::DrawTechDetails(int row) {
    // A row without a technology leaves the panel as it was.
    if (!TechRows.InRange(row)) return;
    const TTechRow& r = TechRows[row];
    ::Canvas& c = *Canvas;
    c.Pen.Mode = PenMode::Copy;
    c.Pen.Width = 1;
    c.Pen.Color = PanelColor;
    c.Brush.Style = BrushStyle::Solid;
    c.Brush.Color = PanelColor;
    // Wipes the texts of the previous row. The "Applies to:" label at y 140 lies below this area,
    // but its text never changes.
    c.Rectangle(500, 50, 800, 140);

    auto label = [&](int y, const std::string& text) {
        SetCanvasFont(c, 10, Colors::Aqua, false);
        c.TextOut(500, y, text);
    };
    auto value = [&](int y, const std::string& text) {
        SetCanvasFont(c, 10, Colors::Yellow, true);
        c.TextOut(500, y, text);
    };
    label(50, "Technology name:");
    value(65, r.TechName.str());
    label(80, "Description:");
    // An unknown category falls back to the first word, so the index stays within the array.
    const int word = TechCategory >= 1 && TechCategory <= 5 ? TechCategory - 1 : 0;
    value(95, std::string("Increases default unit`s ") + kCategoryWords[word] + " for " + std::to_string(r.Points) +
                  " point" + (r.Points > 1 ? "s" : "") + ".");
    label(110, "Price:");
    value(125, std::to_string(r.Price) + " PP");
    label(140, "Applies to:");

    const auto types = GetClassUnitTypes(r.Class);
    for (int i = 1; i <= 8; ++i) {
        // Both areas are wiped before the test for 0, so a class with fewer types does not keep
        // pictures and names of the one shown before. Slot 1 starts at y 162, slot 8 at 456.
        FillWithColor(c, {500, 120 + 42 * i, 584, 162 + 42 * i}, PanelColor);
        FillWithColor(c, {589, 128 + 42 * i, 739, 148 + 42 * i}, PanelColor);
        const int t = types[static_cast<std::size_t>(i - 1)];
        if (t == 0) continue;
        UnitImagesOwn.Draw(c, 542, 120 + 42 * i, FacingRightPicture(t));
        if (IsTwoCellType(t)) UnitImagesOwn.Draw(c, 500, 120 + 42 * i, (UnitTypes[t].Picture + 1) * 8);
        SetCanvasFont(c, 10, Colors::Yellow, true);
        c.Brush.Style = BrushStyle::Clear;
        c.TextOut(589, 132 + 42 * i, UnitTypes[t].Name.view());
    }
}

// The rows and the category change together before the grid is invalidated, so the redraw does not
// mix the new rows with the old category's icon.
void TF_TECH::ShowCategory(int category) {
    TechCategory = static_cast<TTechCategory>(category);
    const int n = BuildTechRows(TechCategory);
    DG1.RowCount = n + 1;
    DG1.Invalidate();
}

void TF_TECH::btOKLClick() { ShowCategory(1); }
void TF_TECH::btFIRClick() { ShowCategory(2); }
void TF_TECH::btVClick() { ShowCategory(3); }
void TF_TECH::btRANGEClick() { ShowCategory(4); }
void TF_TECH::btFuelClick() { ShowCategory(5); }

// The tests run from the technology itself to the price and then the mission, and the first that
// fails decides which refusal is shown.
bool TF_TECH::CanBuyTech(int row) {
    if (!TechRows.InRange(row)) return false;
    const TTechRow& r = TechRows[row];
    if (r.Status == TechOwned) {
        CurrentDialogs().MessageBox("You already have this technology");
        return false;
    }
    if (r.Status == TechPreviousNeeded) {
        // Rows run level by level within a class: the row above is the
        // level below.
        const std::string lower = TechRows.InRange(row - 1) ? TechRows[row - 1].TechName.str() : std::string();
        CurrentDialogs().MessageBox("You should have " + lower + " first.");
        return false;
    }
    // A price equal to PlayerPP is accepted. The number 57 is Messages::OutOfResources.
    if (r.Price > PlayerPP) {
        ShowGameMessage(57);
        return false;
    }
    const int restriction = MissionRecord.Restriction;
    // Restrictions up to 10 do not limit purchases. From 11 to 14 each has its own message: 11
    // gives 251 and 14 gives 254, which still fits the std::uint8_t.
    if (restriction <= 10) return true;
    if (restriction <= 14) ShowGameMessage(static_cast<std::uint8_t>(251 + restriction - 11));
    return false;
}

void TF_TECH::btKUPIClick() {
    const int row = DG1.Row;
    if (!CanBuyTech(row)) return;
    // A copy, not a reference: BuildTechRows rewrites TechRows below, and the values are still
    // needed by ApplyTechToClass afterwards.
    const TTechRow r = TechRows[row];
    // Cannot go below zero, since CanBuyTech has refused any price above PlayerPP.
    PlayerPP -= r.Price;
    ShowProductionPoints();
    lbPare.Repaint();
    // Recorded before the rows are rebuilt, so that the rebuild works from the state after the
    // purchase.
    SetTechBonus(1, r.Class, r.Category, r.Points);
    BuildTechRows(TechCategory);
    DG1.Invalidate();
    ApplyTechToClass(1, r.Class, r.Category, r.Points, 100);
}

void TF_TECH::btKrajClick() { Close(); }
