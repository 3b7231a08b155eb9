#include "battle/unit_info_panel.h"

#include <algorithm>
#include <string>

#include "battle/cell_painters.h"
#include "battle/paint_surfaces.h"
#include "battle/picture_loading.h"
#include "engine/game_state.h"
#include "engine/technology.h"
#include "engine/unit_types.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/canvas.h"

Bitmap InfoBitmap;
Bitmap InfoBackOwn;
Bitmap InfoBackEnemy;
std::uint8_t InfoBitmapsMade = 0;

namespace {

// A computer unit's rows on ISPIS lie in the lower half.
constexpr int LowerHalf = 130;
// The stat row's box runs from x 73 to 143; the radar grid starts at 146.
// Fourteen boxes of five pixels fill it; more would run into the grid.
constexpr int MaxStatBoxes = 14;

bool IsUnitId(unsigned id) { return id >= FirstUnitId && id <= LastUnitId; }

void SetSolid(Canvas& canvas, Color pen, Color brush) {
    canvas.Pen.Mode = PenMode::Copy;
    canvas.Pen.Width = 1;
    canvas.Pen.Color = pen;
    canvas.Brush.Style = BrushStyle::Solid;
    canvas.Brush.Color = brush;
}

void SetFont(Canvas& canvas, const char* face, int nominal, bool bold, Color colour) {
    canvas.Font.Name = face;
    canvas.Font.Size = ScaledFontSize(nominal);
    canvas.Font.Bold = bold;
    canvas.Font.Underline = false;
    canvas.Font.Color = colour;
}

int StatValue(const TUnit& u, int stat) {
    switch (stat) {
        case 1: return u.Fire;
        case 2: return u.Shield;
        case 3: return u.Speed;
        default: return u.Energy;
    }
}

// The most a stat can reach: the type's base value plus the bonus held in this unit's own record.
// As in StatValue, any number outside 1 to 3 means energy.
int StatCapacity(const TUnit& u, int stat) {
    const TUnitType& t = UnitTypes[u.Type];
    switch (stat) {
        case 1: return t.Fire + u.FireBonus;
        case 2: return t.Shield + u.ShieldBonus;
        case 3: return t.Speed + u.SpeedBonus;
        default: return t.Energy + u.EnergyBonus;
    }
}

}  // namespace

void MakeInfoBitmaps() {
    InfoBitmap = Bitmap(205, 290);
    InfoBackOwn = Bitmap(205, 285);
    // Shown from y 130, so its 156 rows end at y 286.
    InfoBackEnemy = Bitmap(205, 156);
    InfoBackOwn.LoadFromFile(PicturePath("\\BMP\\MENI\\maska.BMP"));
    InfoBackEnemy.LoadFromFile(PicturePath("\\BMP\\MENI\\maska2.BMP"));
    InfoBitmapsMade = 1;
}

void FreeInfoBitmaps() {
    InfoBitmap = Bitmap();
    InfoBackOwn = Bitmap();
    InfoBackEnemy = Bitmap();
    InfoBitmapsMade = 0;
}

void DrawUnitInfo(std::uint16_t id, bool full) {
    Canvas& ispis = ISPISCanvas();
    Canvas& info = *InfoBitmap.Canvas();
    SetSolid(info, Colors::Gray, Colors::Gray);
    info.Draw(0, 0, id >= Side2Base ? InfoBackEnemy : InfoBackOwn);

    // No unit selected (id 0) shows the empty own panel: there is no
    // record to read.
    if (!full || !IsUnitId(id)) {
        if (id > Side2Base)
            ispis.Draw(0, LowerHalf, InfoBackEnemy);
        else
            ispis.Draw(0, 0, InfoBackOwn);
        if (GroupMode && id > Side2Base && OrderMode != 2) DrawGroupPanel();
        return;
    }

    const TUnit& u = Units[id];
    const TUnitType& type = UnitTypes[u.Type];
    const bool own = IsPlayerUnit(id);

    DrawTechSlots(id);

    SetSolid(info, Colors::Black, Colors::Black);
    info.Rectangle(1, 31, 70, 85);

    const ImageList& pictures = own ? UnitImagesOwn : UnitImagesEnemy;
    const int p = type.Picture;
    if (IsTwoCellType(u.Type)) {
        pictures.Draw(info, 1, 30, (p + 1) * 8);
        pictures.Draw(info, 43, 30, p * 8);
    } else if (IsTurretless(u.Type)) {
        pictures.Draw(info, 22, 30, p * 8 + SpriteColumnForType(u.Type));
    } else {
        pictures.Draw(info, 22, 30, p * 8);
    }

    (own ? ClassIconsOwn : ClassIconsEnemy).Draw(info, 65, 32, type.Icon);
    FlagImages.Draw(info, 155, 31, (own ? PlayerNation : EnemyNation) - 1);

    const std::string typeName = std::string(" ").append(type.Name.str()).append(" ");
    SetFont(info, "ARIAL", 9, true, Colors::Black);
    info.Brush.Style = BrushStyle::Solid;
    info.Brush.Color = own ? Colors::Blue : Colors::Red;
    info.TextOut(2, 2, typeName);
    info.Font.Color = Colors::Yellow;
    info.Brush.Style = BrushStyle::Clear;
    info.TextOut(1, 1, typeName);

    SetFont(info, "ARIAL", 10, true, Colors::Yellow);
    info.TextOut(3, 16, u.Name.str());
    info.Font.Color = own ? Colors::Aqua : Colors::Red;
    info.TextOut(2, 15, u.Name.str());

    static const char* const Labels[4] = {"FIRE", "SHIELD", "SPEED", "ENERGY"};
    SetFont(info, "ARIAL", 9, false, Colors::Yellow);
    for (int s = 0; s < 4; ++s) info.TextOut(3, 70 + 15 * s, Labels[s]);
    info.Font.Color = own ? Colors::Blue : Colors::Red;
    for (int s = 0; s < 4; ++s) info.TextOut(2, 69 + 15 * s, Labels[s]);

    for (int s = 1; s <= 4; ++s) DrawUnitStatBar(id, s, info, 0);
    if (id < Side1Base + 90 && u.Active) DrawAttackIcons(id);
    DrawUnitRadarPattern(id);

    if (id > Side2Base)
        ispis.Draw(0, LowerHalf, InfoBitmap);
    else
        ispis.Draw(0, 0, InfoBitmap);
}

// Draws ten empty slots, then fills them kind by kind with one icon for each level bought. Slots
// run left to right in rows of five: slot 7 lands at x 113, y 50.
void DrawTechSlots(std::uint16_t id) {
    Canvas& info = *InfoBitmap.Canvas();
    SetSolid(info, Colors::Black, Colors::Gray);
    for (int j = 0; j <= 1; ++j)
        for (int i = 0; i <= 4; ++i) info.Rectangle(85 + 14 * i, 31 + 19 * j, 99 + 14 * i, 48 + 19 * j);

    const std::uint8_t side = IsPlayerUnit(id) ? 1 : 2;
    const std::uint8_t type = Units[id].Type;
    int slot = 0;
    for (int kind = 1; kind <= 5; ++kind) {
        int levels = GetTechBonus(side, type, static_cast<std::uint8_t>(kind));
        // The energy bonus is a number of points, such as 40, and would otherwise flood all the
        // slots.
        if (kind == TechEnergy) levels = std::min(levels, 1);
        for (int n = 0; n < levels && slot < 10; ++n, ++slot)
            TechIcons.Draw(info, 85 + 14 * (slot % 5), 31 + 19 * (slot / 5), kind - 1);
    }
}

void DrawStatRowBackground(std::uint16_t id, int stat, Canvas& canvas, int y) {
    if (stat <= 3) {
        SetSolid(canvas, Colors::Silver, Colors::Silver);
        canvas.Rectangle(73, y - 4, 144, y + 8);
        return;
    }
    // The energy bar shrinks as a unit moves, so its row is cleared to the
    // panel's own background picture before the shorter bar is drawn.
    const bool enemy = id > Side2Base;
    // The caller's y already includes the offset on ISPIS, but the background picture starts at
    // its own y 0. An enemy energy row at y 250 clears 246 to 258 and must copy from 116 to 128.
    const int shift = (&canvas == &ISPISCanvas() && enemy) ? LowerHalf : 0;
    const Bitmap& back = enemy ? InfoBackEnemy : InfoBackOwn;
    const Rect dest{73, y - 4, 144, y + 8};
    canvas.CopyRect(dest, *const_cast<Bitmap&>(back).Canvas(), dest.Offset(0, -shift));
}

// Repaints a whole row, background first, so it can be called again after a value changes. The
// number sits in its own box at x 57, left of the bar. Invalid ids and stats are ignored before
// any record is read.
void DrawUnitStatBar(std::uint16_t id, int stat, Canvas& canvas, int mode) {
    if (!IsUnitId(id) || stat < 1 || stat > 4) return;
    const TUnit& u = Units[id];
    int y = 75 + 15 * (stat - 1);
    if (&canvas == &ISPISCanvas() && id > Side2Base) y += LowerHalf;
    const int g = mode == 100 ? 2 : 1;
    const int v = StatValue(u, stat);
    const int m = StatCapacity(u, stat);
    const bool own = IsPlayerUnit(id);

    DrawStatRowBackground(id, stat, canvas, y);

    SetSolid(canvas, Colors::Silver, Colors::Silver);
    canvas.Rectangle(57, y - 4, 72, y + 8);
    SetFont(canvas, "ARIAL", 9, true, own ? Colors::Navy : Colors::Red);
    canvas.Brush.Style = BrushStyle::Clear;
    canvas.TextOut(58, y - 6, std::to_string(v));

    static constexpr Color RowColours[4] = {Colors::Red, Colors::Navy, Colors::Aqua, Colors::Green};
    const Color colour = RowColours[stat - 1];
    SetSolid(canvas, colour, colour);
    if (stat == 4) {
        const bool noBar = u.Type >= 80 && u.Type <= 99;  // aircraft and auxiliaries
        // Energy is a continuous bar of one pixel a point, cut at 71 so that it ends at x 144, the
        // edge of the row's box.
        if (v > 0 && !noBar) canvas.Rectangle(73, y - 2, 73 + std::min(v, 71), y + 7);
        return;
    }
    // Full boxes show the current value and the low strips below show the capacity. With value 3
    // and capacity 5, boxes 1 to 3 are full height and boxes 4 and 5 are only strips, which makes
    // the loss visible.
    for (int k = 1; k <= std::min(v, MaxStatBoxes); ++k) canvas.Rectangle(68 + 5 * k, y - 2, 73 + 5 * k - g, y + 7);
    for (int k = 1; k <= std::min(m, MaxStatBoxes); ++k) canvas.Rectangle(68 + 5 * k, y + 4, 73 + 5 * k - g, y + 7);
}

void DrawAttackIcons(std::uint16_t id) {
    const TUnit& u = Units[id];
    Canvas& info = *InfoBitmap.Canvas();
    // Each decimal digit of AttackedBy stands for one kind of attack, and any digit but 0 shows
    // its icon. 203 gives icon 0 at x 145 and icon 2 at x 165, with no gap for the missing kind.
    const int digits[3] = {u.AttackedBy / 100 % 10, u.AttackedBy / 10 % 10, u.AttackedBy % 10};
    int n = 0;
    for (int kind = 0; kind < 3; ++kind)
        if (digits[kind] != 0) {
            DamageIcons.Draw(info, 145 + 20 * n, 2, kind);
            ++n;
        }
    if (u.ArtilleryAttacked != 0) {
        // Only three icons fit before the panel's right edge at 205, so after three others the
        // artillery icon replaces the last one.
        n = std::min(n, 2);
        DamageIcons.Draw(info, 145 + 20 * n, 2, 3);
    }
}

void DrawUnitRadarPattern(std::uint16_t id) {
    const TUnit& u = Units[id];
    Canvas& info = *InfoBitmap.Canvas();
    SetSolid(info, Colors::Black, Colors::Black);
    // Seven by seven squares, eight pixels apart, with the unit in the middle: x runs from 146 to
    // 201 and y from 72 to 127. Types without radar keep this empty grid.
    for (int dy = -3; dy <= 3; ++dy)
        for (int dx = -3; dx <= 3; ++dx) info.Rectangle(170 + 8 * dx, 96 + 8 * dy, 177 + 8 * dx, 103 + 8 * dy);

    const bool antiStealth = AntiStealthTypes.test(u.Type);
    const bool noRadar = (u.Type >= 1 && u.Type <= 9) || IsAuxiliaryShip(u.Type);
    if (!noRadar) {
        // A radar raised past the last mask by technology scans with the
        // widest one.
        const TRadarMask& mask = RadarPatterns[RadarPatternIndex(u.Radar)];
        const Bitmap& brush = antiStealth ? RadarBrushAntiStealth : RadarBrush;
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx)
                if (mask[dx][dy] != 0) info.Draw(170 + 8 * dx, 96 + 8 * dy, brush);
    }
    info.Brush.Color = Colors::Navy;
    info.Brush.Style = BrushStyle::Solid;
    // The unit's own square is filled last, so it stays visible over the radar squares.
    info.FillRect({170, 96, 177, 103});
    if (antiStealth) info.Draw(146, 127, AntiStealthMark);
}

void DrawGroupPanel() {
    Canvas& ispis = ISPISCanvas();
    ispis.Draw(0, 0, InfoBackOwn);
    const int count = std::min<int>(std::min<int>(GroupSelection.Count, GroupSelectionSize), 10);
    for (int k = 1; k <= count; ++k) {
        const std::uint16_t id = GroupSelection.Ids[k];
        if (!IsUnitId(id)) continue;
        const TUnit& u = Units[id];
        const int r = 25 * (k - 1);

        SetFont(ispis, "ARIEL", 8, false, Colors::Black);
        ispis.Brush.Style = BrushStyle::Solid;
        ispis.Brush.Color = Colors::Yellow;
        ispis.TextOut(2, r + 6, std::string(" ").append(UnitTypes[u.Type].Code.str()).append(" "));
        ispis.Font.Color = Colors::Yellow;
        ispis.Brush.Style = BrushStyle::Clear;
        ispis.TextOut(22, r + 6, std::string(" ").append(u.Name.str()));

        if (IsTurretless(u.Type))
            UnitImagesOwn.Draw(ispis, 120, r - 9, u.Picture * 8 + SpriteColumnForType(u.Type));
        else
            UnitImagesOwn.Draw(ispis, 120, r - 9, u.Picture * 8 + 4);
        if (IsTwoCellType(u.Type)) UnitImagesOwn.Draw(ispis, 120 + CellSize, r - 9, (u.Picture + 1) * 8 + 4);

        struct Row {
            int value;
            int x0;
            Color colour;
        };
        const Row rows[3] = {{u.Fire, 2, Colors::Red}, {u.Shield, 35, Colors::Blue}, {u.Speed, 90, Colors::Aqua}};
        const int y = r + 22;
        for (const Row& row : rows)
            for (int b = 1; b <= row.value; ++b) {
                const int x = row.x0 + 5 * (b - 1);
                SetSolid(ispis, Colors::Silver, Colors::Silver);
                ispis.Rectangle(x + 1, y + 1, x + 4, y + 4);
                SetSolid(ispis, row.colour, row.colour);
                ispis.Rectangle(x, y, x + 3, y + 3);
            }
    }
}
