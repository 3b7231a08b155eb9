/*
 * Paints the forces window in one of two modes. For the order of battle, a fixed table gives each
 * group its unit class, origin and slots; the origins are copied into ForceGroups, the empty slots
 * are drawn, and then each active unit of side 1 goes into the next free slot of its group. That
 * order is required, since slot positions are computed from ForceGroups and the units are painted
 * over the frames. The other mode draws the loss tables on a backdrop.
 */
#include "battle/forces_view.h"

#include "battle/cell_painters.h"
#include "battle/loss_table.h"
#include "battle/picture_loading.h"
#include "engine/game_state.h"
#include "engine/sound_effects.h"
#include "engine/unit_types.h"

TF90_FLOTA* F90_FLOTA = nullptr;
Array<TForceGroup, 1, ForceGroupCount> ForceGroups;

namespace {

// Slots fill row by row: 15 slots at 5 per row make three rows, rowPitch pixels apart. Groups of
// two-cell ships have a pitch of 84, twice that of the others.
struct GroupLayout {
    const char* caption;
    int unitClass;  // the class whose types the group holds
    int x, y;
    int slots, perRow, rowPitch;
    int captionX, captionY;
};

// Groups 1 to 3 hold two-cell ships, drawn upright over two cells.
// Transporters, explorers, auxiliaries and installations have no group.
const GroupLayout kGroups[ForceGroupCount] = {
    {"MOTHERSHIPS", 7, 41, 70, 15, 5, 84, 114, 40},
    {"BATTLESHIPS", 6, 294, 70, 15, 5, 84, 358, 40},
    {"CRUISERS", 5, 547, 70, 15, 5, 84, 627, 40},
    {"DESTROYERS", 4, 41, 376, 15, 5, 42, 109, 346},
    {"FREGATES/GUNBOATS", 3, 294, 376, 15, 5, 42, 318, 346},
    {"STEALTH SHIPS", 1, 547, 376, 15, 5, 42, 607, 346},
    {"FIGHTERS/BOMBERS/INTERCEPTORS", 8, 41, 547, 8, 8, 42, 141, 517},
    {"WARSTARS", 10, 420, 547, 8, 8, 42, 532, 517},
};

// Groups count from 1, so the 0 that ForceGroupOfType may return must be filtered out before this
// is called.
const GroupLayout& Layout(int group) { return kGroups[group - 1]; }
bool IsUprightPair(int group) { return group <= 3; }

constexpr Color SlotColor = RGB(52, 55, 80);
// Column 6 of a picture's eight facings, the same one the deployment list uses.
constexpr int PointingUp = 6;

}  // namespace

void SetForceGroupLayout() {
    for (int g = 1; g <= ForceGroupCount; ++g) {
        ForceGroups[g].X = Layout(g).x;
        ForceGroups[g].Y = Layout(g).y;
    }
}

// Matches by class, not by type number; a class missing from the table gives 0, and DrawForceUnits
// skips such units.
int ForceGroupOfType(int type) {
    const int cls = UnitClass(type);
    for (int g = 1; g <= ForceGroupCount; ++g)
        if (Layout(g).unitClass == cls) return g;
    return 0;
}

int ForceGroupSlots(int group) { return Layout(group).slots; }

// Needs SetForceGroupLayout to have run, as the origins are 0 until then. Slot 7 of group 1 is
// column 2 of row 1: x is 41 + 2 * CellSize and y is 70 + 84 = 154.
Point ForceSlotPosition(int group, int slot) {
    const GroupLayout& s = Layout(group);
    return {ForceGroups[group].X + (slot % s.perRow) * CellSize, ForceGroups[group].Y + (slot / s.perRow) * s.rowPitch};
}

TF90_FLOTA::TF90_FLOTA() {
    Color = Colors::Black;
    Font.Name = "Arial";
    Font.Bold = true;
    Font.SetPixelHeight(16);
    Font.Color = Colors::Yellow;
    btOK.Font.Name = "Courier New";
    btOK.Font.Bold = true;
    btOK.Font.SetPixelHeight(21);
    btOK.Font.Color = Colors::Red;

    OnPaint = [this] { FormPaint(); };
    OnActivate = [this] { FormActivate(); };
    btOK.OnClick = [this] { btOKClick(); };
}

void TF90_FLOTA::FormActivate() {}

void TF90_FLOTA::btOKClick() {
    PlaySoundEffect(253);
    Close();
}

void TF90_FLOTA::FormPaint() {
    ::Canvas& c = *Canvas;
    // Any other mode value paints nothing.
    if (ForcesViewMode == 1) {
        Bitmap picture;
        picture.LoadFromFile(PicturePath("\\BMP\\MENI\\ORDER.JPG"));
        c.Draw(0, 0, picture);
        SetForceGroupLayout();
        DrawForceFrames();
        DrawForceUnits();
    } else if (ForcesViewMode == 2) {
        DrawDestroyedUnits();
    }
}

void TF90_FLOTA::DrawForceCaptions() {
    ::Canvas& c = *Canvas;
    c.Pen.Color = Colors::Blue;
    c.Pen.Width = 1;
    c.Pen.Mode = PenMode::Copy;
    // Each entry is a line from (x, y) to (x, y): the middle line, the three crossbars and the
    // short drops from them towards the groups.
    const int lines[][4] = {{399, 25, 399, 530},  {146, 55, 652, 55},   {146, 55, 146, 69},
                            {652, 55, 652, 69},   {146, 361, 652, 361}, {146, 361, 146, 376},
                            {652, 361, 652, 376}, {146, 532, 652, 532}};
    for (const auto& l : lines) {
        c.MoveTo(l[0], l[1]);
        c.LineTo(l[2], l[3]);
    }
    c.Font.Name = "Arial";
    c.Font.Bold = true;
    c.Font.Underline = false;
    c.Font.Size = ScaledFontSize(9);
    c.Font.Color = Colors::Yellow;
    // The solid brush gives the captions a navy ground, and they are drawn after the lines so that
    // text stays on top.
    c.Brush.Style = BrushStyle::Solid;
    c.Brush.Color = Colors::Navy;
    for (const GroupLayout& s : kGroups) c.TextOut(s.captionX, s.captionY, s.caption);
}

void TF90_FLOTA::DrawForceFrames() {
    DrawForceCaptions();
    ::Canvas& c = *Canvas;
    c.Pen.Color = Colors::Blue;
    c.Brush.Style = BrushStyle::Solid;
    c.Brush.Color = SlotColor;
    for (int g = 1; g <= ForceGroupCount; ++g) {
        ForceGroups[g].Count = 0;
        for (int slot = 0; slot < Layout(g).slots; ++slot) {
            const Point p = ForceSlotPosition(g, slot);
            // The frame sits inside the cell; for two-cell ships it runs on to 81 and encloses
            // both cells.
            c.Rectangle(p.X + 5, p.Y + 3, p.X + 37, p.Y + (IsUprightPair(g) ? 81 : 39));
        }
    }
}

void TF90_FLOTA::DrawForceUnits() {
    ::Canvas& c = *Canvas;
    FlagImages.Draw(c, 372, 5, PlayerNation - 1);
    // Count doubles as the index of the next free slot, so it must start at 0, or a second drawing
    // would find the groups already filled.
    for (int g = 1; g <= ForceGroupCount; ++g) ForceGroups[g].Count = 0;
    for (int id = Side1Base + 1; id <= Side1Base + Side1Count; ++id) {
        const TUnit& u = Units[id];
        if (!u.Active) continue;
        const int g = ForceGroupOfType(u.Type);
        // Units beyond a group's last slot are not drawn.
        if (g == 0 || ForceGroups[g].Count >= Layout(g).slots) continue;
        const Point p = ForceSlotPosition(g, ForceGroups[g].Count);
        ++ForceGroups[g].Count;
        const TUnitType& t = UnitTypes[u.Type];
        // War stars take their column from the type, as on the map; every other unit is shown
        // facing up.
        UnitImagesOwn.Draw(c, p.X, p.Y, t.Picture * 8 + (IsWarStar(u.Type) ? SpriteColumnForType(u.Type) : PointingUp));
        ClassIconsActed.Draw(c, p.X + 27, p.Y + 3, t.Icon);
        // The rear half is the next picture in the list, drawn one cell lower: a ship with picture
        // 4 uses images 38 and 46.
        if (IsUprightPair(g)) UnitImagesOwn.Draw(c, p.X, p.Y + CellSize, (t.Picture + 1) * 8 + PointingUp);
    }
}

void TF90_FLOTA::DrawDestroyedUnits() {
    ::Canvas& c = *Canvas;
    Bitmap picture;
    picture.LoadFromFile(PicturePath("\\BMP\\MENI\\GUBICI.JPG"));
    c.Draw(0, 0, picture);
    // Must follow the backdrop, which would otherwise cover the tables.
    DrawLossTables(c);
    Bitmap sign;
    sign.LoadFromFile(PicturePath("\\BMP\\MENI\\SSZNAK.BMP"));
    sign.Transparent = true;
    // The sign is drawn at half its size.
    c.StretchDraw(RectOf(17, 10, sign.Width() / 2, sign.Height() / 2), sign);
}
