/*
 * Tallies the entries of DestroyedUnits by side and paints them as two tables of small pictures
 * and labelled counts. A loss's type goes through two separate mappings: LossPictureRow picks the
 * row for its picture, and LossTable the counter it adds to. A type that is to be both drawn and
 * counted needs a place in each. Nothing is kept between paints; DrawSide counts afresh on every
 * call.
 */
#include "battle/loss_table.h"

#include <string>

#include "battle/cell_painters.h"
#include "battle/picture_loading.h"
#include "engine/game_state.h"
#include "engine/unit_types.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/canvas.h"

// Codes repeat (BS stands for types 66 and 88, FP for 33 and 81), so entries are matched by type
// and never by code. Row 5 is empty but must stay, because a row's index fixes its height on the
// screen.
const std::array<std::array<LossEntry, LossEntriesPerRow>, LossRows> LossTable = {{
    {{{"wG", 38}, {"wP", 37}, {"wA", 36}, {"ws", 35}}},
    {{{"MG", 78}, {"MS", 76}, {"MP", 74}, {"MM", 73}}},
    {{{"MA", 72}, {"ML", 70}, {}, {}}},
    {{{"BG", 68}, {"BS", 66}, {"BP", 64}, {"Bb", 63}}},
    {{{}, {}, {}, {}}},
    {{{"CG", 58}, {"CS", 56}, {"CP", 54}, {"Cr", 53}}},
    {{{"CA", 52}, {"CL", 50}, {}, {}}},
    {{{"DS", 46}, {"DP", 44}, {"De", 43}, {}}},
    {{{"DR", 42}, {"DL", 40}, {}, {}}},
    {{{"SS", 16}, {"SP", 14}, {"SU", 13}, {"SL", 10}}},
    {{{"FP", 33}, {"Fr", 32}, {"FL", 30}, {}}},
    {{{"GP", 28}, {"Gb", 27}, {"GL", 25}, {}}},
    {{{"BS", 88}, {"BP", 87}, {"Bo", 86}, {"IP", 84}}},
    {{{"In", 83}, {"IA", 82}, {"FP", 81}, {"Ft", 80}}},
    {{{"TT", 8}, {"Tp", 6}, {"TR", 3}, {"TL", 2}}},
}};

namespace {

// The row each range of types draws its pictures in. Whole classes share a
// row, except destroyers, frigates with gunboats, and aircraft, which take
// two rows each; explorers, auxiliaries and installations have none.
struct PictureRowRange {
    int First, Last, Row;
};
// Bounds are inclusive and the ranges do not overlap, so their order does not matter. Types 0, 1,
// 20 to 24 and 90 upwards fall in none and get row 0, which callers must skip before using row - 1
// as an index.
constexpr PictureRowRange PictureRows[] = {
    {35, 39, 1},  {70, 79, 2},  {60, 69, 4},  {50, 59, 6},  {43, 49, 8},  {40, 42, 9},
    {10, 19, 10}, {30, 34, 11}, {25, 29, 12}, {84, 89, 13}, {80, 83, 14}, {2, 9, 15},
};

}  // namespace

int LossPictureRow(std::uint8_t type) {
    for (const PictureRowRange& r : PictureRows)
        if (type >= r.First && type <= r.Last) return r.Row;
    return 0;
}

namespace {

int DestroyedCount() {
    // Entry 0 is no loss: its Type field holds the number of entries that follow. The cap keeps
    // the loops inside the array.
    const int n = DestroyedUnits[0].Type;
    return n < DestroyedUnits.High ? n : static_cast<int>(DestroyedUnits.High);
}

// Adds one loss of this type to the first entry naming it.
void CountEntry(LossCounts& counts, std::uint8_t type) {
    for (int r = 0; r < LossRows; ++r)
        for (int e = 0; e < LossEntriesPerRow; ++e)
            if (LossTable[r][e].Code && LossTable[r][e].Type == type) {
                ++counts.Count[r][e];
                return;
            }
}

// One picture of the list drawn full size on the slot colour, then shrunk
// into the 21-pixel square at (x, y).
void DrawShrunk(Canvas& canvas, const ImageList& list, int index, int x, int y) {
    Bitmap square(CellSize, CellSize);
    square.Fill(RGB(52, 55, 80));
    list.Draw(*square.Canvas(), 0, 0, index);
    canvas.StretchDraw({x, y, x + 21, y + 21}, square);
}

void DrawSide(Canvas& canvas, int side, int x0) {
    const LossCounts counts = CountLosses(side);
    const ImageList& list = side == 1 ? UnitImagesOwn : UnitImagesEnemy;
    std::array<int, LossRows> drawn{};
    for (int k = 1; k <= DestroyedCount(); ++k) {
        const TDestroyedEntry& d = DestroyedUnits[k];
        if (d.Side != side) continue;
        const int row = LossPictureRow(d.Type);
        if (row == 0) continue;
        // Counted before the limit is tested, so losses past the fourteenth use up numbers but
        // draw nothing. The fourteenth picture ends at x0 + 394, which is 395 for the left side,
        // short of the right side's start at 400.
        const int n = ++drawn[row - 1];
        if (n > LossPicturesPerRow) continue;
        const int x = x0 + 100 + 21 * (n - 1);
        const int y = 270 + 22 * (row - 1);
        const TUnitType& ut = UnitTypes[d.Type];
        // Each Picture value owns eight consecutive images. Column 6 is used except for war stars,
        // whose column depends on the type.
        DrawShrunk(canvas, list, ut.Picture * 8 + (IsWarStar(d.Type) ? SpriteColumnForType(d.Type) : 6), x, y);
        // The second half comes from the next group of eight and hangs into the row below. Rows 3,
        // 5 and 7 have no pictures of their own in PictureRows.
        if (IsTwoCellType(d.Type)) DrawShrunk(canvas, list, (ut.Picture + 1) * 8 + 6, x, y + 21);
    }
    canvas.Brush.Style = BrushStyle::Solid;
    canvas.Brush.Color = Colors::Black;
    // Wipes the label strip first: the counts are written with a clear brush and would otherwise
    // pile up over those of an earlier paint.
    canvas.FillRect({x0, 270, x0 + 100, 604});
    canvas.Pen.Color = Colors::Red;
    canvas.Pen.Width = 1;
    canvas.Pen.Mode = PenMode::Copy;
    for (int row = 1; row <= LossRows; ++row) {
        // No line above these rows, so 2 and 3, 4 and 5, 6 and 7 each read as one block.
        if (row == 3 || row == 5 || row == 7) continue;
        canvas.MoveTo(2, 269 + 22 * (row - 1));
        canvas.LineTo(797, 269 + 22 * (row - 1));
    }
    canvas.MoveTo(2, 533);
    canvas.LineTo(797, 533);
    canvas.Font.Bold = false;
    canvas.Font.Size = ScaledFontSize(7);
    canvas.Font.Color = side == 1 ? Colors::Aqua : Colors::Red;
    canvas.Brush.Style = BrushStyle::Clear;
    for (int row = 1; row <= LossRows; ++row) {
        if (row == 5) continue;
        for (int e = 1; e <= LossEntriesPerRow; ++e) {
            const LossEntry& entry = LossTable[row - 1][e - 1];
            if (!entry.Code) continue;
            canvas.TextOut(x0 + 25 * (e - 1), 270 + 22 * (row - 1),
                           std::string(entry.Code) + ":" + std::to_string(counts.Count[row - 1][e - 1]));
        }
    }
}

}  // namespace

LossCounts CountLosses(int side) {
    LossCounts counts;
    for (int k = 1; k <= DestroyedCount(); ++k) {
        const TDestroyedEntry& d = DestroyedUnits[k];
        if (d.Side != side) continue;
        const int row = LossPictureRow(d.Type);
        if (row == 0) continue;
        // Raised before the entry is looked up, so a type with a row but no entry still shows in
        // Pictures.
        ++counts.Pictures[row - 1];
        CountEntry(counts, d.Type);
    }
    return counts;
}

void DrawLossTables(Canvas& canvas) {
    // Nation 0 would give image index -1, so its flag is left out.
    if (PlayerNation >= 1) FlagImages.Draw(canvas, 100, 214, PlayerNation - 1);
    if (EnemyNation >= 1) FlagImages.Draw(canvas, 499, 214, EnemyNation - 1);
    // DrawSide sets size, weight and colour but not the font name, and relies on this one.
    canvas.Font.Name = "ARIAL";
    canvas.Font.Color = Colors::Yellow;
    canvas.Font.Bold = true;
    canvas.Font.Size = ScaledFontSize(9);
    canvas.Brush.Style = BrushStyle::Clear;
    canvas.TextOut(101, 250, "LOST UNITS");
    canvas.TextOut(500, 250, "DESTROYED ENEMY UNITS");
    canvas.Font.Bold = false;
    DrawSide(canvas, 1, 1);
    DrawSide(canvas, 2, 400);
}
