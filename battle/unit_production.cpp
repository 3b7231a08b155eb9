#include "battle/unit_production.h"

#include <algorithm>
#include <string>

#include "battle/battle_window.h"
#include "battle/cell_painters.h"
#include "battle/deployment.h"
#include "battle/help_pictures.h"
#include "battle/hq_window.h"
#include "battle/message_window.h"
#include "battle/picture_loading.h"
#include "engine/deployment_queue.h"
#include "engine/game_state.h"
#include "engine/map.h"
#include "engine/scenario.h"
#include "engine/sound_effects.h"
#include "engine/technology.h"
#include "engine/unit_factory.h"
#include "engine/unit_types.h"
#include "frontend/mission_texts.h"
#include "platform/os/dialogs.h"

TF6_KUPI* F6_KUPI = nullptr;

// Units chosen in this visit, by catalogue row. They are paid for but have no unit record yet, so
// each limit has to add them to the units that already exist.
Array<std::uint8_t, 0, CatalogueCount> PurchaseCounts;
// Indexed by slot first, then by catalogue row. Slots fill from 1; a two-cell unit takes two
// neighbouring slots, rear half first.
Array<Array<std::uint16_t, 0, CatalogueCount>, 0, LastPurchaseSlot> PurchaseIcons;
Bitmap PurchaseBitmap;

namespace {

struct TCatalogueRow {
    std::uint8_t Type;
    // Selects the row colour, 1 navy and 2 grey. It alternates from one block of types to the
    // next, so blocks stay distinct in the grid.
    std::uint8_t Group;
};

// Rows 1..57 in the order the grid lists them.
constexpr TCatalogueRow Catalogue[CatalogueCount] = {
    {20, 1},  {22, 1},  {23, 1},                                         // explorers
    {25, 2},  {27, 2},  {28, 2},                                         // gunboats
    {30, 1},  {32, 1},  {33, 1},                                         // frigates
    {10, 2},  {13, 2},  {14, 2},  {16, 2},                               // stealth ships
    {40, 1},  {42, 1},  {43, 1},  {44, 1},  {46, 1},                     // destroyers
    {50, 2},  {52, 2},  {53, 2},  {54, 2},  {56, 2},  {58, 2},           // cruisers
    {90, 1},  {93, 1},  {96, 1},                                         // auxiliaries
    {63, 2},  {64, 2},  {66, 2},  {68, 2},                               // battleships
    {80, 1},  {81, 1},  {82, 1},  {83, 1},  {84, 1},  {86, 1},  {87, 1},  {88, 1},  // aircraft
    {70, 2},  {72, 2},  {73, 2},  {74, 2},  {76, 2},  {78, 2},           // motherships
    {35, 1},  {36, 1},  {37, 1},  {38, 1},                               // war stars
    {107, 2}, {108, 2}, {109, 2},                                        // radar installations
    {100, 1}, {103, 1}, {104, 1}, {105, 1}, {106, 1},                    // artillery
};

constexpr Color DarkGrey = RGB(72, 72, 72);

int PurchasedInVisit() {
    int n = 0;
    for (int row = 1; row <= CatalogueCount; ++row) n += PurchaseCounts[row];
    return n;
}

// Counts only the types that the player must place on the map by hand, as each of them will need a
// free cell and a place among the waiting units.
int PlacedByPlayerInVisit() {
    int n = 0;
    for (int row = 1; row <= CatalogueCount; ++row)
        if (IsDeployedType(Catalogue[row - 1].Type)) n += PurchaseCounts[row];
    return n;
}

// Records stay free until CreatePurchasedUnits runs, so this number does not fall while the player
// buys. Compare it with PurchasedInVisit to learn whether one more unit fits.
int FreePurchaseRecords() {
    int n = 0;
    for (int i = 1; i <= LastPurchaseRecord; ++i)
        if (Units[Side1Base + i].Active == 0) ++n;
    return n;
}

bool PlayerHoldsStation() {
    // The count is capped at MaxObjects so that the loop cannot read past the object table.
    const int count = Objects.Count <= MaxObjects ? Objects.Count : MaxObjects;
    for (int k = 1; k <= count; ++k)
        if (Objects[k].Owner == 1) return true;
    return false;
}

// Relies on Side1Count being the highest record in use, not the number of units; a record above it
// would be missed.
int ActiveUnitsOfType(int type) {
    int n = 0;
    for (int i = 1; i <= Side1Count && i <= 100; ++i) {
        const TUnit& u = Units[Side1Base + i];
        if (u.Active != 0 && u.Type == type) ++n;
    }
    return n;
}

void ShowPoints() {
    if (F6_KUPI) F6_KUPI->LbLOVA.Caption = std::to_string(PlayerPP);
}

void SetSolid(Canvas& canvas, ::Color pen, ::Color brush) {
    canvas.Pen.Mode = PenMode::Copy;
    canvas.Pen.Width = 1;
    canvas.Pen.Color = pen;
    canvas.Brush.Style = BrushStyle::Solid;
    canvas.Brush.Color = brush;
}

void SetPanelFont(Canvas& canvas, int nominal, bool bold, ::Color colour) {
    canvas.Font.Name = "Arial";
    canvas.Font.Size = ScaledFontSize(nominal);
    canvas.Font.Bold = bold;
    canvas.Font.Underline = false;
    canvas.Font.Color = colour;
}

// Leaves the brush clear. Code that fills a shape afterwards must set a solid brush again, which
// SetSolid does.
void TextWithoutBackground(Canvas& canvas, int x, int y, const std::string& text) {
    canvas.Brush.Style = BrushStyle::Clear;
    canvas.TextOut(x, y, text);
}

// The two x positions let a caller centre a one-cell picture and start a two-cell one further
// left, in the same space. The rear half comes first and the front follows 42 pixels to its right,
// so the unit faces right.
void DrawTypePicture(Canvas& canvas, int type, int singleX, int twoCellX, int y) {
    if (IsTwoCellType(type)) {
        UnitImagesOwn.Draw(canvas, twoCellX, y, TypeRearPictureIndex(type));
        UnitImagesOwn.Draw(canvas, twoCellX + 42, y, TypePictureIndex(type));
    } else {
        UnitImagesOwn.Draw(canvas, singleX, y, TypePictureIndex(type));
    }
}

void DrawPlayerFlag(Canvas& canvas, int x, int y) {
    // Nations count from 1 and images from 0, so nation 0 would ask for image -1.
    if (PlayerNation >= 1) FlagImages.Draw(canvas, x, y, PlayerNation - 1);
}

// Up to ten technology icons in two rows of five slots.
void DrawTechLevelIcons(Canvas& canvas, int type) {
    SetSolid(canvas, Colors::Black, Colors::Gray);
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 5; ++i) canvas.Rectangle(85 + 14 * i, 31 + 19 * j, 99 + 14 * i, 48 + 19 * j);
    int slot = 0;
    for (int kind = 1; kind <= 5; ++kind) {
        const int b = GetTechBonus(1, static_cast<std::uint8_t>(type), static_cast<std::uint8_t>(kind));
        if (b <= 0) continue;
        // The energy bonus counts points, not levels, so it gets one icon however large it is.
        const int icons = kind == TechEnergy ? 1 : b;
        for (int n = 0; n < icons; ++n, ++slot) {
            // Leaves the function, not just the loop: once ten slots are full, later kinds have
            // nowhere to go.
            if (slot >= 10) return;
            TechIcons.Draw(canvas, 85 + 14 * (slot % 5), 31 + 19 * (slot / 5), kind - 1);
        }
    }
}

void ClearStatRow(Canvas& canvas, int y) {
    SetSolid(canvas, Colors::Silver, Colors::Silver);
    canvas.FillRect({73, y - 4, 144, y + 8});
}

// Line n (1 fire, 2 shield, 3 speed, 4 energy) of the panel.
void DrawStatLine(Canvas& canvas, int type, int n, int value) {
    const int y = 75 + 15 * (n - 1);
    // Energy needs no clearing here, because the caller has just filled the whole panel.
    if (n <= 3) ClearStatRow(canvas, y);
    SetSolid(canvas, Colors::Silver, Colors::Silver);
    canvas.FillRect({57, y - 4, 72, y + 8});
    SetPanelFont(canvas, 9, true, Colors::Navy);
    TextWithoutBackground(canvas, 58, y - 6, std::to_string(value));
    static constexpr ::Color LineColours[4] = {Colors::Red, Colors::Navy, Colors::Aqua, Colors::Green};
    const ::Color c = LineColours[n - 1];
    SetSolid(canvas, c, c);
    // The number is already drawn at this point, so a zero value shows 0 without a bar.
    if (value <= 0) return;
    if (n <= 3) {
        // Boxes are five pixels apart and normally one pixel narrower. A war star's shield drops
        // that gap, so its boxes join into a solid bar.
        const int f = (n == 2 && IsWarStar(type)) ? 0 : 1;
        for (int m = 1; m <= value; ++m) canvas.FillRect({68 + 5 * m, y - 2, 73 + 5 * m - f, y + 7});
    } else if (!IsDeployedType(type)) {
        canvas.FillRect({73, y - 2, 73 + std::min(value, 71), y + 7});
    }
}

// Shows what a newly bought unit would see. There is no unit record to read, so the range is the
// type's base radar plus the player's radar technology: base 2 with bonus 1 uses the mask for 3.
void DrawTypeRadarPattern(Canvas& canvas, int type) {
    SetSolid(canvas, Colors::Black, Colors::Black);
    for (int c = -3; c <= 3; ++c)
        for (int r = -3; r <= 3; ++r) canvas.FillRect({170 + 8 * c, 96 + 8 * r, 177 + 8 * c, 103 + 8 * r});
    const bool antiStealth = AntiStealthTypes.test(static_cast<std::size_t>(type));
    if (!((type >= 1 && type <= 9) || IsAuxiliaryShip(type))) {
        const int radar = UnitTypes[type].Radar + GetTechBonus(1, static_cast<std::uint8_t>(type), TechRadar);
        // A mission's own technology can lift a radar past the widest mask.
        const TRadarMask& mask = RadarPatterns[RadarPatternIndex(radar)];
        const Bitmap& brush = antiStealth ? RadarBrushAntiStealth : RadarBrush;
        for (int c = -3; c <= 3; ++c)
            for (int r = -3; r <= 3; ++r)
                if (mask[c][r] != 0) canvas.Draw(170 + 8 * c, 96 + 8 * r, brush);
    }
    SetSolid(canvas, Colors::Navy, Colors::Navy);
    canvas.FillRect({170, 96, 177, 103});
    if (antiStealth) canvas.Draw(145, 125, AntiStealthMark);
}

}  // namespace

// Searches in either direction. A row from 1 to the catalogue's end returns its type and, if
// asked, its group; row 0 returns the row that holds the given type. Row 4 gives type 25 and group
// 2, and row 0 with type 25 gives 4. The result is 0 when nothing matches, and group is then left
// unchanged.
int LookupCatalogue(int row, int type, int* group) {
    if (row >= 1 && row <= CatalogueCount) {
        if (group) *group = Catalogue[row - 1].Group;
        return Catalogue[row - 1].Type;
    }
    if (row != 0) return 0;
    for (int r = 1; r <= CatalogueCount; ++r)
        if (Catalogue[r - 1].Type == type) return r;
    return 0;
}

int TypePictureIndex(int type) {
    const int picture = UnitTypes[type].Picture;
    // These types share one picture number and differ by column; the others use the first of the
    // eight images, which faces right.
    if (IsWarStar(type) || IsRadarInstallation(type))
        return picture * 8 + SpriteColumnForType(static_cast<std::uint8_t>(type));
    return picture * 8;
}

// Only meaningful for two-cell types, whose rear half is stored under the next picture number.
int TypeRearPictureIndex(int type) { return (UnitTypes[type].Picture + 1) * 8; }

void ClearPurchaseList() {
    for (int row = 0; row <= CatalogueCount; ++row) {
        PurchaseCounts[row] = 0;
        for (int slot = 0; slot <= LastPurchaseSlot; ++slot) PurchaseIcons[slot][row] = EmptyPurchaseSlot;
    }
}

// Makes every check before it changes anything, so a refusal leaves points, counts and icons as
// they were. Buying and returning are exact opposites: the full price comes back and the last icon
// filled is the first one cleared. No unit record is touched here. Returns true only when the list
// has changed.
bool BuyOrReturnUnit(std::uint8_t type, bool buy) {
    const TUnitType& t = UnitTypes[type];
    // Spending down to exactly 0 is allowed.
    if (buy && PlayerPP - t.Price < 0) {
        ShowGameMessage(57);
        return false;
    }
    const int row = LookupCatalogue(0, type);
    if (row == 0) return false;
    // Only units chosen in this visit can be returned; without this check the count would wrap
    // below zero and points would be paid out for nothing.
    if (!buy && PurchaseCounts[row] == 0) return false;

    if (buy) {
        // Restriction 1 refuses every purchase, 2 stealth ships, 3 aircraft, and 4 both aircraft
        // and types 70 to 79. Other values refuse nothing. Returning a unit is never restricted.
        const int restriction = MissionRecord.Restriction;
        int refusal = 0;
        if (restriction == 1)
            refusal = 251;
        else if (restriction == 2 && IsStealthShip(type))
            refusal = 252;
        else if (restriction == 3 && IsAircraft(type))
            refusal = 253;
        else if (restriction == 4 && ((type >= 70 && type <= 79) || IsAircraft(type)))
            refusal = 254;
        if (refusal != 0) {
            ShowGameMessage(static_cast<std::uint8_t>(refusal));
            return false;
        }

        if (IsDeployedType(type)) {
            // Every aircraft and installation bought must find a cell of its
            // own later, and the deployment list has room for ten.
            const int waiting = CountWaitingDeployUnits() + PlacedByPlayerInVisit();
            if (!PlayerHoldsStation()) {
                ShowGameMessage(255);
                return false;
            }
            // The unit being bought needs a cell as well, so equality is already too few: with 3
            // free cells and 3 units waiting, a fourth is refused.
            if (CountFreeDeployCells() <= waiting) {
                ShowGameMessage(250);
                return false;
            }
            if (waiting >= MaxWaitingDeployUnits) {
                ShowMessage("YOU CANT HAVE MORE THAN 10 UNITS WAITING FOR DEPLOYMENT.");
                return false;
            }
        }

        // The limit covers units already in the force together with those chosen in this visit.
        // With 18 active units of a one-cell type, two more can be bought and the third is
        // refused.
        const int limit = IsTwoCellType(type) ? 14 : 20;
        if (ActiveUnitsOfType(type) + PurchaseCounts[row] >= limit) {
            ShowMessage("YOU CANT HAVE MORE UNITS OF THIS TYPE.");
            return false;
        }
        // Every purchase of the visit, of whatever type, will claim one free record, so one must
        // be left over for this unit.
        if (FreePurchaseRecords() <= PurchasedInVisit()) {
            ShowMessage("YOUR FORCE IS FULL. YOU CANT HAVE MORE UNITS.");
            return false;
        }

        PlayerPP -= t.Price;
        // k units are already listed. A one-cell unit takes slot k + 1; a two-cell unit with k = 2
        // takes slots 5 and 6, rear half on the left so the picture reads correctly across the
        // columns.
        const int k = PurchaseCounts[row];
        if (IsTwoCellType(type)) {
            PurchaseIcons[2 * k + 1][row] = static_cast<std::uint16_t>(TypeRearPictureIndex(type));
            PurchaseIcons[2 * k + 2][row] = static_cast<std::uint16_t>(TypePictureIndex(type));
        } else {
            PurchaseIcons[k + 1][row] = static_cast<std::uint16_t>(TypePictureIndex(type));
        }
        PurchaseCounts[row] = static_cast<std::uint8_t>(k + 1);
    } else {
        PlayerPP += t.Price;
        // k still includes the unit being returned, so with k = 3 a two-cell type clears slots 5
        // and 6, the pair that buying the third one filled.
        const int k = PurchaseCounts[row];
        if (IsTwoCellType(type)) {
            PurchaseIcons[2 * k - 1][row] = EmptyPurchaseSlot;
            PurchaseIcons[2 * k][row] = EmptyPurchaseSlot;
        } else {
            PurchaseIcons[k][row] = EmptyPurchaseSlot;
        }
        PurchaseCounts[row] = static_cast<std::uint8_t>(k - 1);
    }
    ShowPoints();
    return true;
}

// Turns the visit's counts into unit records, then brings the side's totals and the deployment
// state up to date. Purchases are made in catalogue order, and each takes the lowest free record,
// so gaps left by lost units are filled first.
void CreatePurchasedUnits() {
    DeployMode = 0;
    bool anyBought = false;
    for (int row = 1; row <= CatalogueCount; ++row) {
        const int count = PurchaseCounts[row];
        if (count == 0) continue;
        anyBought = true;
        const auto type = static_cast<std::uint8_t>(Catalogue[row - 1].Type);
        for (int n = 0; n < count; ++n) {
            for (int i = 1; i <= LastPurchaseRecord; ++i) {
                const auto id = static_cast<std::uint16_t>(Side1Base + i);
                // The search starts again at 1 for every unit and depends on CreateUnit leaving
                // Active non-zero; otherwise the next purchase would land on the same record.
                if (Units[id].Active != 0) continue;
                CreateUnit(id, type, 0);
                break;
            }
        }
    }
    if (anyBought) {
        int highest = 0;
        int aircraft = 0;
        for (int i = 1; i <= 100; ++i) {
            const TUnit& u = Units[Side1Base + i];
            if (u.Active == 0) continue;
            // Side1Count becomes the highest record in use, since loops over the force run up to
            // it. With records 1, 2 and 5 active it is 5, not 3; a plain count would hide record
            // 5.
            highest = i;
            if (IsAircraft(u.Type)) ++aircraft;
        }
        Side1Count = static_cast<std::uint8_t>(highest);
        AirUnitCount = static_cast<std::uint8_t>(aircraft);
    }
    // Units bought in an earlier visit may still wait: the placing goes on
    // for as long as any does.
    SyncDeployModeWithWaitingUnits();
    if (DeployMode != 0) StartDeploymentInstructions();
}

void DrawUnitTypeInfoPanel(std::uint8_t type) {
    if (PurchaseBitmap.Empty()) return;
    Canvas& canvas = *PurchaseBitmap.Canvas();
    const TUnitType& t = UnitTypes[type];
    SetSolid(canvas, DarkGrey, DarkGrey);
    canvas.FillRect({0, 0, 205, 135});
    DrawTechLevelIcons(canvas, type);

    SetSolid(canvas, Colors::Black, Colors::Black);
    canvas.Rectangle(1, 31, 85, 70);
    DrawTypePicture(canvas, type, 22, 1, 30);
    ClassIconsOwn.Draw(canvas, 65, 32, t.Icon);
    DrawPlayerFlag(canvas, 155, 31);

    const std::string title = std::string(" ").append(t.Name.str()).append(" ");
    SetPanelFont(canvas, 9, true, Colors::Black);
    canvas.Brush.Style = BrushStyle::Solid;
    canvas.Brush.Color = Colors::Blue;
    canvas.TextOut(2, 2, title);
    canvas.Font.Color = Colors::Yellow;
    TextWithoutBackground(canvas, 1, 1, title);

    std::string feature;
    if (AntiStealthTypes.test(type))
        feature = "Equiped with AntiStealth Radar";
    else if (IsStealthShip(type))
        feature = "Invisible for standard radars";
    else if (type >= 90 && type <= 96)
        feature = "Unit can repair/refuel neighboring units";
    if (!feature.empty()) {
        SetPanelFont(canvas, 8, true, Colors::Yellow);
        TextWithoutBackground(canvas, 3, 16, feature);
    }

    static const char* const Words[4] = {"FIRE", "SHIELD", "SPEED", "ENERGY"};
    SetPanelFont(canvas, 9, false, Colors::Yellow);
    for (int n = 0; n < 4; ++n) TextWithoutBackground(canvas, 3, 70 + 15 * n, Words[n]);
    canvas.Font.Color = Colors::Blue;
    for (int n = 0; n < 4; ++n) TextWithoutBackground(canvas, 2, 69 + 15 * n, Words[n]);

    const int values[4] = {t.Fire + GetTechBonus(1, type, TechFire), t.Shield + GetTechBonus(1, type, TechShield),
                           t.Speed + GetTechBonus(1, type, TechSpeed), t.Energy + GetTechBonus(1, type, TechEnergy)};
    for (int n = 1; n <= 4; ++n) DrawStatLine(canvas, type, n, values[n - 1]);
    DrawTypeRadarPattern(canvas, type);

    if (F6_KUPI) {
        PaintBox& box = F6_KUPI->pbISPIS;
        box.SetBounds(box.Left, box.Top, 205, 135);
        box.Canvas->Draw(0, 0, PurchaseBitmap);
    }
}

TF6_KUPI::TF6_KUPI() {
    Caption = "Unit Production Command";
    Color = Colors::Black;
    Font.Name = "Arial";
    // Sets the font of one control. The size is given as a height in pixels and every control is
    // bold, so calls differ only in face, height and colour.
    auto style = [](Control& c, const char* face, int pixels, ::Color colour) {
        c.Font.Name = face;
        c.Font.SetPixelHeight(pixels);
        c.Font.Bold = true;
        c.Font.Color = colour;
    };
    style(Label1, "Arial", 19, Colors::Yellow);
    Label1.Transparent = true;
    style(lbIMEZEM, "Arial", 12, Colors::Yellow);
    style(DG1, "Arial", 12, Colors::Yellow);
    DG1.Color = Colors::Black;
    DG1.FixedColor = Colors::Teal;
    DG1.FixedRows = 1;
    DG1.FixedCols = 0;
    DG1.GridLineWidth = 0;
    DG1.RowSelect = true;
    DG1.DefaultRowHeight = 42;
    DG1.Hint = "CLICK ANY ROW TO SELECT UNIT FOR PURCHASING";
    style(Label2, "Arial", 15, Colors::Yellow);
    Label2.Hint = "CURRENT AMOUNT OF PRODUCTION POINTS";
    style(LbLOVA, "Courier New", 16, Colors::Red);
    LbLOVA.Hint = Label2.Hint;
    style(lbTXrest, "Arial", 15, Colors::Yellow);
    lbTXrest.Hint = "Types of purchase restrictions in current mission";
    style(lbREST1, "Courier New", 13, Colors::Red);
    style(lbREST2, "Courier New", 13, Colors::Red);
    lbREST1.Hint = lbTXrest.Hint;
    lbREST2.Hint = lbTXrest.Hint;
    style(btKUPI, "Arial", 13, Colors::Green);
    btKUPI.Hint = "PURCHASE SELECTED UNIT";
    style(btVRATI, "Arial", 13, Colors::Red);
    btVRATI.Hint = "REMOVE SELECTED UNIT FROM THE LIST";
    style(btHELP, "Arial", 13, Colors::Black);
    style(BTfinish, "Arial", 13, Colors::Black);
    BTfinish.Hint = "FINISH PURCHASING AND BACK TO BATTLE";

    // The events are wired to the methods here; without these assignments the window would open
    // but do nothing. FormShow has to run before FormActivate, because it raises the flag that the
    // latter tests.
    OnShow = [this] { FormShow(); };
    OnActivate = [this] { FormActivate(); };
    OnPaint = [this] { FormPaint(); };
    OnClose = [this] { FormClose(); };
    DG1.OnDrawCell = [this](int col, int row, const Rect& rect, GridDrawState state) {
        DG1DrawCell(col, row, rect, state);
    };
    DG1.OnSelectCell = [this](int col, int row, bool& canSelect) { DG1SelectCell(col, row, canSelect); };
    btKUPI.OnClick = [this] { btKUPIClick(); };
    btVRATI.OnClick = [this] { btVRATIClick(); };
    btHELP.OnClick = [this] { btHELPClick(); };
    BTfinish.OnClick = [this] { BTfinishClick(); };
}

std::uint8_t TF6_KUPI::CurrentType() {
    // Row 0 holds the headings and has no type, so it counts as row 1. This keeps the buy and
    // return buttons on a real catalogue entry.
    const int row = std::clamp<int>(DG1.Row, 1, CatalogueCount);
    return static_cast<std::uint8_t>(LookupCatalogue(row, 0));
}

void TF6_KUPI::FormShow() {
    Color = Colors::Black;
    PurchaseBitmap = Bitmap(205, 145);
    // Asks the next activation to start a fresh purchase list.
    setUpPending_ = true;
    DG1.Row = 1;
}

void TF6_KUPI::FormActivate() {
    // A message window, message box or help picture closed over the window
    // activates it again; the purchase list must survive that.
    if (!setUpPending_) return;
    setUpPending_ = false;
    DG1.ColCount = 28;
    // One row more than the catalogue, for the headings. Grid row r is therefore catalogue row r,
    // with no offset.
    DG1.RowCount = CatalogueCount + 1;
    ClearPurchaseList();
    DG1.RowHeights[0] = 20;
    for (int r = 1; r <= CatalogueCount; ++r) DG1.RowHeights[r] = 42;
    DG1.ColWidths[0] = 88;
    DG1.ColWidths[1] = 130;
    for (int c = 2; c <= 5; ++c) DG1.ColWidths[c] = 45;
    DG1.ColWidths[6] = 50;
    DG1.ColWidths[7] = 40;
    // Twenty columns for the icons of chosen units. Column 8 shows slot 1 and column 27 shows slot
    // 20.
    for (int c = 8; c <= 27; ++c) DG1.ColWidths[c] = 42;
    const RestrictionText text = GetRestrictionText(MissionRecord.Restriction);
    lbREST1.Caption = text.Line1;
    lbREST2.Caption = text.Line2;
    LbLOVA.Caption = std::to_string(PlayerPP);
    BuildRadarPatterns();
    DG1.Invalidate();
    Invalidate();
}

void TF6_KUPI::FormPaint() {
    BTfinish.Caption = "FINISH";
    Bitmap saturn;
    saturn.LoadFromFile(PicturePath("\\BMP\\MENI\\SSSATURN.BMP"));
    Canvas->Draw(315, 400, saturn);
    // A nation without a flag (12) empties the picture, or the last game's
    // flag would stay in it.
    if (PlayerNation >= 1 && PlayerNation - 1 < FlagImages.Count())
        DrawPlayerFlag(*IMzastava.Canvas, 0, 0);
    else
        IMzastava.Picture.Fill(Colors::Black);
    IMzastava.CheckPicture();
    lbIMEZEM.Caption = GetNationName(PlayerNation);
    DrawUnitTypeInfoPanel(CurrentType());
}

void TF6_KUPI::FormClose() { PurchaseBitmap = Bitmap(); }

// Draws one grid cell from the catalogue and the purchase arrays and keeps nothing of its own. A
// purchase therefore becomes visible once the grid is invalidated. Columns hold the picture, name,
// four stats, radar mark and price, followed by the chosen units.
void TF6_KUPI::DG1DrawCell(int col, int row, const Rect& rect, GridDrawState) {
    ::Canvas& canvas = *DG1.Canvas;
    const int L = rect.Left;
    const int T = rect.Top;
    if (row == 0) {
        static const char* const Titles[8] = {"",       " Type",    " Fire",   " Armor",
                                              " Speed", "Energy", "ST radar", " Price"};
        if (col >= 1 && col <= 7) {
            canvas.Brush.Style = BrushStyle::Solid;
            canvas.Brush.Color = DG1.FixedColor;
            canvas.TextOut(L + 1, T, Titles[col]);
        }
        return;
    }
    if (row > CatalogueCount) return;
    int group = 1;
    const int type = LookupCatalogue(row, 0, &group);
    const ::Color rowColour = group == 1 ? Colors::Navy : Colors::Gray;
    SetSolid(canvas, rowColour, rowColour);
    canvas.Rectangle(rect);
    const TUnitType& t = UnitTypes[type];
    if (col == 0) {
        SetSolid(canvas, Colors::Black, Colors::Black);
        canvas.Rectangle(rect);
        // Only the pen returns to the row's colour, for a line along the top of the black picture
        // cell.
        canvas.Pen.Color = rowColour;
        canvas.MoveTo(L, T);
        canvas.LineTo(rect.Right, T);
        DrawTypePicture(canvas, type, L + 21, L, T);
        if (!IsWarStar(type)) ClassIconsOwn.Draw(canvas, L + 60, T + 1, t.Icon);
        return;
    }
    canvas.Brush.Style = BrushStyle::Solid;
    canvas.Brush.Color = rowColour;
    const auto techType = static_cast<std::uint8_t>(type);
    switch (col) {
        case 1: canvas.TextOut(L + 1, T + 3, t.Name.str()); break;
        case 2: DrawStatCell(col, rect, t.Fire, GetTechBonus(1, techType, TechFire)); break;
        case 3: DrawStatCell(col, rect, t.Shield, GetTechBonus(1, techType, TechShield)); break;
        case 4: DrawStatCell(col, rect, t.Speed, GetTechBonus(1, techType, TechSpeed)); break;
        case 5: DrawStatCell(col, rect, t.Energy, GetTechBonus(1, techType, TechEnergy)); break;
        case 6:
            if (AntiStealthTypes.test(static_cast<std::size_t>(type))) canvas.TextOut(L + 1, T + 4, "   YES");
            break;
        case 7: canvas.TextOut(L + 10, T + 4, std::to_string(t.Price)); break;
        default: {
            const int slot = col - 7;
            // Empty slots keep just the row's colour, which also removes the icon of a unit that
            // was returned.
            if (slot >= 1 && slot <= LastPurchaseSlot && PurchaseIcons[slot][row] != EmptyPurchaseSlot)
                UnitImagesOwn.Draw(canvas, L, T, PurchaseIcons[slot][row]);
            break;
        }
    }
}

// Writes the value with its bonus as a sum, such as 5+2, and draws one mark a point beneath it.
// Base points use the column's colour; bonus points continue the same row in yellow. With 5 and 2
// at a step of 4, the yellow marks start 22 pixels from the cell's left edge.
void TF6_KUPI::DrawStatCell(int col, const Rect& rect, int value, int bonus) {
    ::Canvas& canvas = *DG1.Canvas;
    const int L = rect.Left;
    const int T = rect.Top;
    const int s = col == 5 ? 1 : 2;
    // Values above 10 in the fire column use a narrower gap to fit the 45 pixel column: 12 marks
    // take 36 pixels at a step of 3, where a step of 4 would take 48.
    const int g = (col == 2 && value > 10) ? 1 : 2;
    static constexpr ::Color ColumnColours[4] = {Colors::Silver, Colors::Red, Colors::Blue, Colors::Green};
    const ::Color colour = ColumnColours[std::clamp(col - 2, 0, 3)];
    canvas.Font.Bold = true;
    const std::string text = bonus == 0 ? std::to_string(value) : std::to_string(value) + "+" + std::to_string(bonus);
    canvas.TextOut(L + 2, T + 4, text);
    if (value <= 0) return;
    SetSolid(canvas, colour, colour);
    for (int i = 0; i < value; ++i) {
        const int x = L + 2 + i * (s + g);
        canvas.Rectangle(x, T + 21, x + s + 1, T + 25 + s);
    }
    // Only the brush changes; the pen keeps the column's colour for the outline.
    canvas.Brush.Color = Colors::Yellow;
    for (int i = value; i < value + bonus; ++i) {
        const int x = L + 2 + i * (s + g);
        canvas.Rectangle(x, T + 21, x + s + 1, T + 25 + s);
    }
}

void TF6_KUPI::DG1SelectCell(int, int row, bool&) {
    // The heading row is ignored, and the selection is always left as the grid proposes it.
    if (row >= 1 && row <= CatalogueCount) DrawUnitTypeInfoPanel(static_cast<std::uint8_t>(LookupCatalogue(row, 0)));
}

void TF6_KUPI::btKUPIClick() {
    PlaySoundEffect(254);
    // The result can be ignored, because refusals that need explaining have already shown their
    // message. The grid is redrawn either way.
    BuyOrReturnUnit(CurrentType(), true);
    DG1.Invalidate();
}

void TF6_KUPI::btVRATIClick() {
    PlaySoundEffect(254);
    BuyOrReturnUnit(CurrentType(), false);
    DG1.Invalidate();
}

void TF6_KUPI::btHELPClick() {
    Fhelp->Tag = 2;
    Fhelp->ShowModal();
}

// Creates the units first and only then tests whether the player has a force at all. Units from
// before this visit count too, so a player with an existing force may leave without buying.
void TF6_KUPI::BTfinishClick() {
    PlaySoundEffect(253);
    // The caption is a progress notice while the units are created.
    BTfinish.Caption = "GENERATING NAMES...";
    CreatePurchasedUnits();
    BTfinish.Caption = "FINISH";
    bool anyActive = false;
    for (int i = 1; i <= LastPurchaseRecord; ++i)
        if (Units[Side1Base + i].Active != 0) anyActive = true;
    if (!anyActive) {
        ShowMessage("YOU MUST BUY SOMETHING.");
        // The window stays open. Nothing was created in this case, so pressing the button again
        // cannot create the same units twice.
        return;
    }
    Close();
    F95_HQ->Show();
}
