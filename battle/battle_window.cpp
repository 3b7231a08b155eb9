#include "battle/battle_window.h"

#include <algorithm>
#include <cstdlib>

#include "battle/cell_painters.h"
#include "battle/deployment.h"
#include "battle/help_pictures.h"
#include "battle/hq_window.h"
#include "battle/map_views.h"
#include "battle/message_window.h"
#include "battle/paint_surfaces.h"
#include "battle/picture_loading.h"
#include "battle/unit_info_panel.h"
#include "engine/ai_zones.h"
#include "engine/combat.h"
#include "engine/game_state.h"
#include "engine/map.h"
#include "engine/movement.h"
#include "engine/objectives.h"
#include "engine/radar.h"
#include "engine/reach_marks.h"
#include "engine/sound_effects.h"
#include "engine/turn_cycle.h"
#include "engine/unit_types.h"
#include "frontend/end_of_game.h"
#include "frontend/startup.h"
#include "platform/gfx/bmp.h"
#include "platform/os/dialogs.h"
#include "platform/rtl/paths.h"
#include "platform/rtl/rounding.h"
#include "platform/ui/application.h"

TForm1* Form1 = nullptr;

namespace {

// Map cells count from 1, so column 0 and row 0 are never valid and a width of 18 allows x from 1
// to 18. Test with this before indexing Map with a pointer's cell.
bool OnMap(int x, int y) { return x >= 1 && x <= MapWidth && y >= 1 && y <= MapHeight; }
// ⌈X / s⌉ for X >= 0: a pixel on a cell border counts to the left or upper cell.
int CellIndex(int X, int s) { return X <= 0 ? 0 : (X + s - 1) / s; }

Color BannerRGB(BannerColor c) {
    switch (c) {
        case BannerColor::Navy: return Colors::Navy;
        case BannerColor::Yellow: return Colors::Yellow;
        case BannerColor::Aqua: return Colors::Aqua;
        case BannerColor::Red: return Colors::Red;
        case BannerColor::Black: return Colors::Black;
    }
    // Reached only by a value that matches none of the enumerators above.
    return Colors::Yellow;
}

}  // namespace

TForm1::TForm1() {
    // Right-aligned before any font fits them, so that the column and row
    // grow to the left from the right edges their places give.
    lbX.Alignment = Alignment::Right;
    lbY.Alignment = Alignment::Right;
    Color = Colors::Gray;
    Font.Name = std::string("Courier New");
    Font.SetPixelHeight(12);
    KeyPreview = true;
    CloseRequestIsAltF4 = true;

    EKR.Cursor = CursorShape::Cross;
    for (PaintBox* strip : {&Plevi, &Pdesni}) strip->Cursor = CursorShape::SizeWE;
    for (PaintBox* strip : {&Pgore, &Pdole}) strip->Cursor = CursorShape::SizeNS;
    SMPBox.Cursor = CursorShape::Cross;
    SMPBox.Color = Colors::Black;
    ISPIS.Color = Colors::Navy;
    // The info panel is drawn 205 x 290, its lower part behind Panel1.
    ISPIS.Height = 290;
    PBAVION.Color = Colors::Navy;
    PBAVION.Font.Name = std::string("Courier New");
    PBAVION.Font.SetPixelHeight(13);
    PBAVION.Font.Bold = true;
    // The deployment list shows only while bought units wait to be placed.
    PBAVION.Visible = false;

    Panel1.Color = Colors::Silver;
    Panel1.Font.Name = std::string("Arial");
    Panel1.Font.SetPixelHeight(12);
    Panel1.Font.Bold = true;
    btHQ.Hint = "HQ Window";
    sbtSTR.Font.Name = std::string("Courier New");
    sbtSTR.Font.Bold = true;
    sbtSTR.Hint = "Switch to Strategic/Tactical view";
    LBinfo.Color = Colors::Gray;
    LBinfo.Font.SetBold("Small Fonts", 9, Colors::Yellow);
    LBinfo.ItemHeight = 11;
    lbT.Font.SetBold("Arial", 13, Colors::Aqua);
    lbT.Transparent = true;
    LBpare.Font.SetBold("Arial", 13, Colors::Yellow);
    LBpare.Transparent = true;
    LBpare.Hint = "Production Points";
    for (Label* l : {&lbX, &lbY}) {
        l->Font.SetBold("Arial", 13, Colors::Aqua);
        l->Transparent = true;
    }
    lbX.Hint = "Current cursor X coordinate";
    lbY.Hint = "Current cursor Y coordinate";
    lbENDTURNPORUKA.AutoSize = false;
    lbENDTURNPORUKA.SetBounds(0, 118, 200, 16);
    lbENDTURNPORUKA.Alignment = Alignment::Center;
    lbENDTURNPORUKA.Color = Colors::Yellow;
    lbENDTURNPORUKA.Visible = false;
    btSTAND.Hint = "Unit stands and turns on radar";
    BtREPAIR.Hint = "Repair unit";
    btHELP.Font.Name = std::string("Arial");
    btHELP.Font.SetPixelHeight(15);
    btHELP.Font.Bold = true;

    OnActivate = [this] { FormActivate(); };
    OnPaint = [this] { FormPaint(); };
    OnKeyDown = [this](int& key, ShiftState shift) { FormKeyDown(key, shift); };
    OnClose = [this] { FormClose(); };
    OnMouseMove = [this](int, int) { FormMouseMove(); };
    OnMouseLeave = [this] { FormMouseLeave(); };
    EKR.OnMouseDown = [this](MouseButton b, int x, int y) { EKRMouseDown(b, x, y); };
    EKR.OnMouseMove = [this](int x, int y) { EKRMouseMove(x, y); };
    EKR.OnMouseUp = [this](MouseButton b, int x, int y) { EKRMouseUp(b, x, y); };
    Plevi.OnMouseMove = [this](int, int) { PleviMouseMove(); };
    Pgore.OnMouseMove = [this](int, int) { PgoreMouseMove(); };
    Pdole.OnMouseMove = [this](int, int) { PdoleMouseMove(); };
    Pdesni.OnMouseMove = [this](int, int) { PdesniMouseMove(); };
    SMPBox.OnMouseDown = [this](MouseButton, int x, int y) { SMPBoxMouseDown(x, y); };
    SMPBox.OnMouseMove = [this](int, int) { SMPBoxMouseMove(); };
    Panel1.OnMouseMove = [this](int, int) { Panel1MouseMove(); };
    PBAVION.OnMouseDown = [this](MouseButton, int, int y) { PBAVIONMouseDown(y); };
    PBAVION.OnMouseMove = [this](int, int) { PBAVIONMouseMove(); };
    LBinfo.OnMouseMove = [this](int, int) { LBinfoMouseMove(); };
    for (Control* c : std::initializer_list<Control*>{&btHQ, &sbtSTR, &btSTAND, &BtREPAIR})
        c->OnMouseMove = [this](int, int) { btHQMouseMove(); };
    btHQ.OnClick = [this] { btHQClick(); };
    sbtSTR.OnClick = [this] { sbtSTRClick(); };
    btSTAND.OnClick = [this] { btSTANDClick(); };
    BtREPAIR.OnClick = [this] { BtREPAIRClick(); };
    btHELP.OnClick = [this] { btHELPClick(); };
    T1SKROL.OnTimer = [this] { T1SKROLTimer(); };
    Tblink.OnTimer = [this] { TblinkTimer(); };
    TMavion.OnTimer = [this] { TMavionTimer(); };
    // Both act only while this is the active window (the deployment message
    // only while units wait to be placed); until then the program need not
    // wake a hundred times a second for them.
    Tblink.ActsOnlyWhen = [this] { return Active(); };
    TMavion.ActsOnlyWhen = [this] { return Active() && DeployMode != 0; };

    // The painters draw on this window's own paint boxes, the map view
    // follows the view button, and the engine shows everything here.
    PaintSurfaces surfaces;
    surfaces.Map = EKR.Canvas;
    surfaces.MiniMap = SMPBox.Canvas;
    surfaces.Info = ISPIS.Canvas;
    surfaces.Window = Canvas;
    surfaces.PlaceMiniMap = [this](const Rect& r) { SMPBox.SetBounds(r.Left, r.Top, r.Width(), r.Height()); };
    SetPaintSurfaces(surfaces);
    SetStrategicViewSource([this] { return StrategicShown(); });
    SetRadarCirclePainter([this](std::uint16_t id) { DrawRadarCircle(id); });
    SetBattleView(this);
}

TForm1::~TForm1() {
    // Another view may have been registered since; only this window's own registration is
    // withdrawn.
    if (&CurrentBattleView() == this) SetBattleView(nullptr);
    SetPaintSurfaces(PaintSurfaces{});
    SetStrategicViewSource(nullptr);
    SetRadarCirclePainter(nullptr);
    if (Form1 == this) Form1 = nullptr;
}

// The button's caption is itself the mode flag: it names the view a click would switch to, so
// "TAC" means the strategic one is on screen. Changing the caption's text anywhere changes how
// clicks are read and which map is drawn.
bool TForm1::StrategicShown() const { return sbtSTR.Caption.Value() == "TAC"; }

// Adds the 1-based cell index inside the picture to the view's origin, so ViewX is the column just
// left of the first one shown. In the tactical view pixel X = CellSize still gives ViewX + 1, and
// CellSize + 1 gives ViewX + 2. When the result is false, x and y may be untouched or hold a cell
// beyond the map, so use them only after true.
bool TForm1::CellAt(int X, int Y, int& x, int& y) const {
    if (StrategicShown()) {
        X -= StrategicOffsetX();
        Y -= StrategicOffsetY();
        // CellIndex folds zero and negative pixels into index 0, so the left and upper margins
        // have to be rejected before it is called.
        if (X < 1 || Y < 1) return false;
        x = ViewX + CellIndex(X, StrategicCellSize);
        y = ViewY + CellIndex(Y, StrategicCellSize);
    } else {
        x = ViewX + CellIndex(X, CellSize);
        y = ViewY + CellIndex(Y, CellSize);
    }
    return OnMap(x, y);
}

// --- activation and painting --------------------------------------------------

void TForm1::FormActivate() {
    lbENDTURNPORUKA.Visible = false;
    // The panel's bitmaps are made on demand, since FormClose frees them and the window can be
    // activated again afterwards.
    if (InfoBitmapsMade == 0) MakeInfoBitmaps();
    // A new mission or a loaded game: set the battle up once. The flag goes
    // first, since the turn message reactivates this window when it closes.
    if (BattleSetUpPending != 0) {
        BattleSetUpPending = 0;
        // Drops the group, the selection and the modes of the previous battle, whose ids would
        // otherwise point at units of the new one. OrderMode 1 accepts selections and moves; 2
        // lets a right click fire.
        GroupSelection.Count = 0;
        GroupSelection.Ids.Fill(0);
        InitAiZones();
        AiBusy = 0;
        SelectedUnit = 0;
        OrderMode = 1;
        btHQ.Enabled = true;
        GroupMode = 0;
        SelectionBlink = 1;
        // Every battle starts in the tactical view, also one whose last
        // battle ended in the strategic one: the turn start below draws it,
        // and STAND, which the strategic view disables, works again.
        sbtSTR.Caption = std::string("STR");
        btSTAND.Enabled = true;
        // Bitmaps, radar patterns, backgrounds and the minimap's layout have to be ready before
        // StartPlayerTurn, which already draws the battle.
        CreateMapBitmaps();
        BuildRadarPatterns();
        RebuildBackgroundImages();
        LayoutMiniMap();
        StartPlayerTurn();
        sbtSTR.Caption = std::string("STR");
        // On a map that is 18 cells wide or high the view button is disabled, so the player cannot
        // leave the tactical view.
        sbtSTR.Enabled = !(MapWidth == 18 || MapHeight == 18);
        LBinfo.Items.Clear();
        // A loaded game may have bought units still waiting, and an earlier
        // deployment in this run has stopped the instructions' timer.
        if (DeployMode == 1) StartDeploymentInstructions();
    }
    if (Visible) Refresh();
}

// Repaints the window from the current state. The map is drawn after the panels, and the work left
// over from loading comes after the map.
void TForm1::FormPaint() {
    ::DrawMiniMap();
    DrawUnitStatusStrip();
    if (DeployMode != 0) {
        ShowDeployList();
    } else {
        ::DrawUnitInfo(SelectedUnit, true);
        // Presets the pen and brush for the selection band. A band being dragged is given up,
        // because the repaint wipes its outline and the next mouse move would then draw the old
        // rectangle instead of erasing it.
        EKR.Canvas->Pen.Mode = PenMode::NotXor;
        EKR.Canvas->Brush.Style = BrushStyle::Clear;
        BandActive = 0;
    }
    // Sits on the panel's lower edge: with a height of 131 the top is 131 - 39 = 92.
    IMAGEpaneL.SetBounds(0, Panel1.Height - 39, 201, 39);
    IMAGEpaneL.Picture = LoadBmp(PicturePath("\\BMP\\MENI\\MALIbrod.BMP"));
    IMAGEpaneL.CheckPicture();
    if (StrategicShown())
        ::DrawStrategicMap();
    else
        ::DrawMapView();
    // Runs once, on the first paint after a load. Two-cell units with an odd Facing, the diagonal
    // ones, get their overhang updated for both sides, and then the flag is cleared.
    if (RestoreAfterLoad != 0) {
        auto addCorners = [](std::uint16_t first, int count) {
            for (int k = 1; k <= count; ++k) {
                // The base id itself is no unit; a side's units start at base + 1. The first
                // invalid id ends the loop, as the ones after it are higher still.
                const std::uint16_t id = static_cast<std::uint16_t>(first + k);
                if (!IsValidId(id)) break;
                const TUnit& u = Units[id];
                if (u.Active != 0 && IsTwoCellType(u.Type) && (u.Facing & 1) != 0) UpdateDiagonalOverhang(id, false);
            }
        };
        addCorners(Side1Base, Side1Count);
        addCorners(Side2Base, Side2Count);
        RestoreAfterLoad = 0;
    }
    LBpare.Caption = "PP: " + std::to_string(PlayerPP);
}

void TForm1::FormKeyDown(int& key, ShiftState shift) {
    // The shift state must be exactly Alt, so Ctrl+Alt+F4 is ignored. Every other key leaves here
    // untouched.
    if (!(Application.KeyIsDown(Key::F4) && shift == ShiftAlt)) return;
    // Zeroing the key marks it as handled, so that it has no further effect while the shutdown
    // below runs.
    key = 0;
    ShowMessage("GAME OVER. NEXT TIME USE EXIT BUTTON");
    GameOver = 1;
    Close();
    RestoreDisplayAndQuit();
}

void TForm1::FormClose() {
    if (InfoBitmapsMade != 0) FreeInfoBitmaps();
}

// --- the map view's mouse ---------------------------------------------------------

void TForm1::DissolveGroup() {
    // Slots are used from 1, and the second bound keeps the index inside the array whatever Count
    // says. Ids are left in place: Count alone tells how many of them are valid.
    for (int k = 1; k <= GroupSelection.Count && k <= GroupSelectionSize; ++k) {
        const std::uint16_t id = GroupSelection.Ids[k];
        if (!IsValidId(id)) continue;
        Units[id].Selected = 0;
        ShowUnitCell(id);
    }
    GroupSelection.Count = 0;
    GroupMode = 0;
}

void TForm1::ShowUnitCell(std::uint16_t id) {
    // X is 0 for a unit that stands on no cell, so there is nothing to draw.
    if (!IsValidId(id) || Units[id].X == 0) return;
    // The order matters: DrawUnit prepares the picture in the shared CellBitmap and ShowCell
    // copies that bitmap to the screen. Any other cell drawn in between would appear here instead.
    DrawUnit(id);
    ShowCell(Units[id].X, Units[id].Y);
}

void TForm1::EKRMouseDown(MouseButton button, int X, int Y) {
    // The strategic view is for looking only; orders are given in the tactical one.
    if (StrategicShown()) return;
    int x = 0, y = 0;
    const bool onMap = CellAt(X, Y, x, y);

    if (button == MouseButton::Left && (OrderMode == 1 || DeployMode != 0)) {
        // During deployment a left click can only place the current unit. The return keeps it from
        // selecting a unit or starting a band, even when nothing was placed.
        if (DeployMode != 0) {
            if (DeployMode == 1 && DeployUnit != 0 && onMap) PlaceDeployUnitAt(x, y);
            return;
        }
        const std::uint16_t w = onMap ? Map[x][y] : 0;
        if (w > Side1Base && w < Side2Base) {
            // A cell may hold a companion id, which lies CompanionIdOffset above its unit's own.
            // Side1Base + CompanionIdOffset + 5 becomes Side1Base + 5, so clicking either id
            // selects the same unit.
            const std::uint16_t unit = w > Side1Base + CompanionIdOffset ? static_cast<std::uint16_t>(w - CompanionIdOffset) : w;
            // The old group or unit is released first, before SelectedUnit is overwritten with the
            // new id.
            if (GroupSelection.Count > 0)
                DissolveGroup();
            else
                DeselectUnit();
            SelectedUnit = unit;
            UpdateRepairButton(unit);
            SelectUnitAt(Units[unit].X, Units[unit].Y);
            return;
        }
        DeselectUnit();
        DissolveGroup();
        // A click on any other cell starts a band. Both corners begin at the same point, so the
        // first mouse move has only an empty rectangle to erase. The clamp to 1 keeps the start
        // inside the first cell, as CellIndex counts from pixel 1.
        BandActive = 1;
        BandStart = BandCorner = {std::max(X, 1), std::max(Y, 1)};
        return;
    }

    if (button != MouseButton::Right || DeployMode != 0 || !onMap) return;
    // A picked group takes the right click as its common target, before any single unit's order is
    // considered.
    if (GroupMode == 1) {
        DeselectUnit();
        OrderGroupMove(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y));
        return;
    }
    // A move needs a unit of the player's that can still take its order
    // this turn: an acted unit never moves twice.
    if (OrderMode == 1 && IsPlayerUnit(SelectedUnit) && Units[SelectedUnit].Active != 0 &&
        Units[SelectedUnit].Acted == 0) {
        // DecodeCell fills the shared CellInfo, so ReachMark is read at once, before another call
        // can replace it.
        DecodeCell(x, y);
        const bool marked = CellInfo.ReachMark != 0;
        const std::uint16_t w = Map[x][y];
        // Only an enemy the player can see blocks the order; a hidden one does not, and the move
        // goes ahead.
        const bool seenEnemy = w > Side2Base && IsValidId(w) && Units[w].Visible != 0;
        if (marked && !seenEnemy) {
            TUnit& u = Units[SelectedUnit];
            u.DestX = static_cast<std::uint8_t>(x);
            u.DestY = static_cast<std::uint8_t>(y);
            const std::uint32_t gamesEnded = GamesEnded;
            ExecuteUnitMove(SelectedUnit);
            // If the counter changed, the move ended the game, and the units and map are no longer
            // the ones this click was about.
            if (GamesEnded != gamesEnded) return;
        }
    }
    // Read afresh, because the move above may have changed what stands on the cell.
    const std::uint16_t w = Map[x][y];
    // Besides everything above Side2Base, the ids Side1Base + 91 to Side1Base + 99 count as the
    // computer's here, although they lie in the first side's range.
    const bool computerUnit = IsValidId(w) && (w > Side2Base || (w >= Side1Base + 91 && w <= Side1Base + 99));
    if (computerUnit && Units[w].Visible != 0 && OrderMode == 2 && IsValidId(SelectedUnit) &&
        CanDetect(SelectedUnit, w)) {
        FireAtUnit(SelectedUnit, w);
        // One shot per fire order: the mode returns to selecting and moving, and the HQ button
        // becomes available again.
        OrderMode = 1;
        btHQ.Enabled = true;
    }
}

void TForm1::EKRMouseMove(int X, int Y) {
    // A drag can carry the pointer past the left or upper edge, where coordinates fall below 1;
    // clamping keeps the band and the cell on the picture.
    X = std::max(X, 1);
    Y = std::max(Y, 1);
    int x = 0, y = 0;
    const bool onMap = CellAt(X, Y, x, y);
    if (BandActive != 0) {
        ::Canvas& c = *EKR.Canvas;
        // In NotXor mode drawing the same rectangle again restores the pixels beneath it. The
        // first call therefore erases the old outline and the second draws the new one; BandCorner
        // must remember exactly what was drawn.
        c.Pen.Mode = PenMode::NotXor;
        c.Brush.Style = BrushStyle::Clear;
        c.Rectangle(BandStart.X, BandStart.Y, BandCorner.X, BandCorner.Y);
        c.Rectangle(BandStart.X, BandStart.Y, X, Y);
        BandCorner = {X, Y};
    }
    if (DeployMode == 0) {
        // Over the strategic view's margins or beyond the map there is no
        // cell, and so no unit to show.
        const std::uint16_t w = onMap ? Map[x][y] : 0;
        // A hidden enemy passes this test but not the next one, so the panel stays as it is and
        // gives away nothing. HoverEnemy is cleared only over a cell without an enemy id.
        if (w > Side2Base && IsValidId(w)) {
            if (Units[w].Visible != 0) {
                // Both cells of a two-cell unit give the same hover id, so moving between them
                // does not redraw the panel.
                const std::uint16_t hover = w > Side2Base + CompanionIdOffset ? static_cast<std::uint16_t>(w - CompanionIdOffset) : w;
                if (hover != HoverEnemy) {
                    HoverEnemy = hover;
                    ::DrawUnitInfo(HoverEnemy, true);
                }
            }
        } else if (HoverEnemy != 0) {
            ::DrawUnitInfo(HoverEnemy, false);
            HoverEnemy = 0;
        }
    }
    if (onMap) {
        lbX.Caption = std::to_string(x);
        lbY.Caption = std::to_string(y);
    }
    lbT.Caption = std::to_string(TurnNumber) + ". turn";
    // The pointer has left the edge strips, so edge scrolling stops.
    T1SKROL.Enabled = false;
}

// Closes the band and makes a group of the units inside it. A click without a drag is a band of
// one cell; when no unit qualifies, selection passes to the next unit.
void TForm1::EKRMouseUp(MouseButton, int X, int Y) {
    if (BandActive == 0) return;
    X = std::max(X, 1);
    Y = std::max(Y, 1);
    BandActive = 0;
    ::Canvas& c = *EKR.Canvas;
    c.Pen.Mode = PenMode::NotXor;
    c.Brush.Style = BrushStyle::Clear;
    // Erases the last outline before any cell is repainted; drawn afterwards, it would leave lines
    // on the fresh cells.
    c.Rectangle(BandStart.X, BandStart.Y, BandCorner.X, BandCorner.Y);

    int xa = ViewX + CellIndex(BandStart.X, CellSize), ya = ViewY + CellIndex(BandStart.Y, CellSize);
    int xb = ViewX + CellIndex(X, CellSize), yb = ViewY + CellIndex(Y, CellSize);
    // The drag may run in any direction, so the corners are put in ascending order for the loops.
    if (xa > xb) std::swap(xa, xb);
    if (ya > yb) std::swap(ya, yb);
    // Only the cells the view shows, and of those only the map's.
    const int left = std::max(ViewX + 1, 1), right = std::min(ViewX + ViewCols, MapWidth);
    const int top = std::max(ViewY + 1, 1), bottom = std::min(ViewY + ViewRows, MapHeight);
    xa = std::clamp(xa, left, right);
    xb = std::clamp(xb, left, right);
    ya = std::clamp(ya, top, bottom);
    yb = std::clamp(yb, top, bottom);

    GroupSelection.Count = 0;
    GroupSelection.Ids.Fill(0);
    int count = 0;
    for (int cy = ya; cy <= yb; ++cy)
        for (int cx = xa; cx <= xb; ++cx) {
            const std::uint16_t w = Map[cx][cy];
            // Companion ids lie above this range, so a two-cell unit enters the group once,
            // through its own id.
            if (!(w > Side1Base && w < Side1Base + CompanionIdOffset)) continue;
            TUnit& u = Units[w];
            // Units that have acted and aircraft stay out. The scan goes row by row from the top
            // left, so once the group is full the units further down or to the right are the ones
            // left out.
            if (u.Acted != 0 || IsAircraft(u.Type) || count >= GroupSelectionSize) continue;
            GroupSelection.Ids[++count] = w;
            u.Selected = 1;
            GroupMode = 1;
            ShowUnitCell(w);
        }
    if (count > 0) {
        GroupSelection.Count = static_cast<std::uint8_t>(count);
        DrawGroupPanel();
        return;
    }
    GroupMode = 0;
    // Nothing was caught: marks still set on the player's units are removed and their cells
    // repainted before another unit is selected.
    for (int k = 1; k <= Side1Count; ++k) {
        const std::uint16_t id = static_cast<std::uint16_t>(Side1Base + k);
        if (!IsValidId(id)) break;
        TUnit& u = Units[id];
        if (u.Active != 0 && u.Selected != 0) {
            u.Selected = 0;
            ShowUnitCell(id);
        }
    }
    SelectNextUnit();
}

// --- group orders ---------------------------------------------------------------

void TForm1::SortGroupByDistance(std::uint8_t tx, std::uint8_t ty) {
    const int n = std::min<int>(GroupSelection.Count, GroupSelectionSize);
    // Squared distances order the members just as true ones would, without a root. Sixteen bits
    // hold them as long as neither offset exceeds 181: 2 x 181 x 181 = 65522. An invalid id keeps
    // distance 0 and sorts to the front, where the callers skip it.
    std::uint16_t d[GroupSelectionSize + 1] = {};
    for (int i = 1; i <= n; ++i) {
        const std::uint16_t id = GroupSelection.Ids[i];
        if (!IsValidId(id)) continue;
        const int dx = Units[id].X - tx, dy = Units[id].Y - ty;
        d[i] = static_cast<std::uint16_t>(dx * dx + dy * dy);
    }
    // Exchange sort that moves ids and distances together, nearest first. Distances 9, 4, 1 become
    // 1, 9, 4 after the first pass and 1, 4, 9 after the second.
    for (int i = 1; i <= n - 1; ++i)
        for (int j = i + 1; j <= n; ++j)
            if (d[i] > d[j]) {
                std::swap(d[i], d[j]);
                const std::uint16_t t = GroupSelection.Ids[i];
                GroupSelection.Ids[i] = GroupSelection.Ids[j];
                GroupSelection.Ids[j] = t;
            }
}

void TForm1::DrawOrderLine(std::uint16_t id) {
    if (!IsValidId(id)) return;
    const TUnit& u = Units[id];
    ::Canvas& c = *EKR.Canvas;
    // The pen stays in this state on return; OrderGroupMove saves and restores it around its
    // calls.
    c.Pen.Mode = PenMode::NotXor;
    c.Pen.Color = Colors::Red;
    c.Pen.Width = 1;
    // The right edge of the cell minus half a cell: for x = ViewX + 1, the first column, this
    // gives CellSize / 2.
    auto centreX = [](int x) { return (x - ViewX) * CellSize - CellSize / 2; };
    auto centreY = [](int y) { return (y - ViewY) * CellSize - CellSize / 2; };
    c.MoveTo(centreX(u.X), centreY(u.Y));
    c.LineTo(centreX(u.DestX), centreY(u.DestY));
}

void TForm1::OrderGroupMove(std::uint8_t tx, std::uint8_t ty) {
    const int n = std::min<int>(GroupSelection.Count, GroupSelectionSize);
    // Seeds for the search: the first member replaces all four, provided its coordinates lie
    // between 0 and 250.
    int minX = 250, maxX = 0, minY = 250, maxY = 0;
    for (int i = 1; i <= n; ++i) {
        const std::uint16_t id = GroupSelection.Ids[i];
        if (id == 0 || !IsValidId(id)) continue;
        const TUnit& u = Units[id];
        minX = std::min<int>(minX, u.X);
        maxX = std::max<int>(maxX, u.X);
        minY = std::min<int>(minY, u.Y);
        maxY = std::max<int>(maxY, u.Y);
    }
    // The middle of the group's bounding box, to which each member's offset is measured so that
    // the formation is kept. Members at x 4 and 9 give 13 / 2 = 6 and offsets -2 and 3; a target x
    // of 20 sends them to 18 and 23.
    const int cx = (minX + maxX) / 2, cy = (minY + maxY) / 2;
    SortGroupByDistance(tx, ty);
    for (int i = 1; i <= n; ++i) {
        const std::uint16_t id = GroupSelection.Ids[i];
        if (!IsValidId(id)) continue;
        TUnit& u = Units[id];
        int dx = u.X - cx, dy = u.Y - cy;
        // An offset that would leave the map is dropped for that axis alone. With target x 1 and
        // offset -2 the member goes to x 1, so several members can receive the same destination.
        if (tx + dx < 1 || tx + dx > MapWidth) dx = 0;
        if (ty + dy < 1 || ty + dy > MapHeight) dy = 0;
        u.DestX = static_cast<std::uint8_t>(tx + dx);
        u.DestY = static_cast<std::uint8_t>(ty + dy);
        u.Selected = 0;
        ShowUnitCell(id);
    }

    auto drawOrder = [&] {
        ::Canvas& c = *EKR.Canvas;
        const PenMode mode = c.Pen.Mode;
        const ::Color colour = c.Pen.Color;
        const BrushStyle brush = c.Brush.Style;
        c.Pen.Mode = PenMode::NotXor;
        c.Pen.Color = Colors::Red;
        c.Pen.Width = 1;
        c.Brush.Style = BrushStyle::Clear;
        // Frames the seven by seven cells around the target. For tx = ViewX + 5 it runs from 1 to
        // 8 cell widths.
        c.Rectangle((tx - 3 - ViewX - 1) * CellSize, (ty - 3 - ViewY - 1) * CellSize, (tx + 3 - ViewX) * CellSize,
                    (ty + 3 - ViewY) * CellSize);
        for (int i = 1; i <= n; ++i) DrawOrderLine(GroupSelection.Ids[i]);
        c.Pen.Mode = mode;
        c.Pen.Color = colour;
        c.Brush.Style = brush;
    };
    // Shown for 800 milliseconds, then drawn a second time to erase it. Nothing may repaint these
    // cells or change the destinations in between, or lines would remain.
    drawOrder();
    WaitMilliseconds(800);
    drawOrder();

    // A member whose move ended the game ends the order; one whose scan
    // found a new contact stops it, the rest keeping their destinations.
    const std::uint32_t gamesEnded = GamesEnded;
    for (int i = 1; i <= n; ++i) {
        const std::uint16_t id = GroupSelection.Ids[i];
        if (!IsValidId(id)) continue;
        // Mode 2 marks a member on the move, as opposed to 1, a group waiting for its order. Being
        // nonzero, both keep the selection blink quiet.
        GroupMode = 2;
        SelectedUnit = id;
        ExecuteUnitMove(id);
        // Leaves before the clean-up below, so the state of whatever followed the ended game is
        // not overwritten.
        if (GamesEnded != gamesEnded) return;
        GroupMode = 1;
        if (NewContactSeen != 0) break;
    }
    GroupSelection.Count = 0;
    GroupSelection.Ids.Fill(0);
    GroupMode = 0;
    if (GameOver == 0) SelectNextUnit();
}

// --- buttons --------------------------------------------------------------------

void TForm1::btSTANDClick() {
    PlaySoundEffect(253);
    // The click sound has already played, so it is heard even when the order is refused.
    if (DeployMode != 0 || OrderMode != 1 || GroupMode == 1) return;
    if (IsValidId(SelectedUnit) && Units[SelectedUnit].Active != 0 && Units[SelectedUnit].Acted == 0) {
        TUnit& u = Units[SelectedUnit];
        // Standing is a move to the unit's own cell, so it runs through the same ExecuteUnitMove
        // as a real one.
        u.DestX = u.X;
        u.DestY = u.Y;
        ExecuteUnitMove(SelectedUnit);
        return;
    }
    // A turn in which no unit can take an order (only installations are
    // left, and they have acted) would never end otherwise.
    if (!AnyUnitCanTakeOrder()) EndPlayerPhase();
}

void TForm1::BtREPAIRClick() {
    if (GroupMode == 1) return;
    // Units waiting to be placed come first.
    if (DeployMode != 0) return;
    if (!IsValidId(SelectedUnit)) return;
    const std::uint16_t id = SelectedUnit;
    TUnit& u = Units[id];
    // The repair is the smaller of the provider's points and the missing shield. With a type
    // shield of 10, a bonus of 2 and a current 9, room is 3; 5 points offered repair 3 and give
    // 12.
    int n = FindRepairProvider(id).Points;
    const int room = UnitTypes[u.Type].Shield + u.ShieldBonus - u.Shield;
    if (room < n) n = room;
    // A shield already above its maximum makes room negative; without this the repair would lower
    // it.
    if (n < 0) n = 0;
    u.Shield = static_cast<std::uint8_t>(u.Shield + n);
    // Both lines go in at index 0, so the unit's line, inserted second, ends up above this one.
    InsertInfoLine(0, "           repaired for " + std::to_string(n) + " armor");
    std::string code = UnitTypes[u.Type].Code.str() + " ";
    if (code.size() > 4) code.resize(4);
    InsertInfoLine(0, code + Trim(u.Name.str()));
    ::DrawUnitInfo(id, true);
    BtREPAIR.Enabled = false;
    ShowUnitRange(id, false);
    // A repair uses up the unit's action for the turn. It is set before the strip is drawn, so
    // that the strip counts it.
    u.Acted = 1;
    DrawUnitStatusStrip();
    const std::uint32_t gamesEnded = GamesEnded;
    CheckPlayerPhaseVictory();
    // Two ways the check can end things: GameOver set, which is finished here through EndGame, or
    // a changed counter, where the game has already ended and only leaving remains.
    if (GameOver != 0) {
        EndGame();
        return;
    }
    if (GamesEnded != gamesEnded) return;
    if (GroupMode == 0 && id < Side1Base + 90) SelectNextUnit();
}

void TForm1::btHQClick() {
    PlaySoundEffect(253);
    PlaySoundEffect(251);
    F95_HQ->ShowModal();
}

void TForm1::btHELPClick() {
    Fhelp->Tag = 1;
    Fhelp->ShowModal();
}

void TForm1::TblinkTimer() {
    // The blink rests while a group exists, the computer is busy, the strategic view is shown or
    // another window is active, so it does not paint into their pictures.
    if (SelectionBlink != 1 || !IsPlayerUnit(SelectedUnit) || GroupMode != 0 || !Active() || AiBusy != 0 ||
        StrategicShown())
        return;
    TUnit& u = Units[SelectedUnit];
    if (u.Active == 0 || u.X == 0) return;
    BlinkPhase = 1 - BlinkPhase;
    if (BlinkPhase == 1) {
        // Selected is cleared just for this drawing and set again at once, so that other code
        // never finds the unit deselected because of the blink.
        u.Selected = 0;
        DrawUnit(SelectedUnit);
        u.Selected = 1;
    } else {
        DrawUnit(SelectedUnit);
    }
    ShowCell(u.X, u.Y);
}

// --- what the engine shows ------------------------------------------------------

void TForm1::PaintRadarCircle(::Canvas& c, std::uint16_t id, int viewX, int viewY) {
    // Ids from Side1Base + 90 upwards have no circle, nor has a type whose RadarCircle is 0.
    if (!(id > Side1Base && id < Side1Base + 90)) return;
    const TUnit& u = Units[id];
    const float radius = UnitTypes[u.Type].RadarCircle;
    if (radius == 0.0f) return;
    const PenMode mode = c.Pen.Mode;
    const ::Color colour = c.Pen.Color;
    const BrushStyle brush = c.Brush.Style;
    // Halves go to the even pixel: 48.5 becomes 48 and 49.5 becomes 50. The same input gives the
    // same radius, which the erasing second draw depends on.
    const int r = static_cast<int>(RoundHalfEven(static_cast<long double>(CellSize) * radius));
    const int px = (u.X - 1 - viewX) * CellSize, py = (u.Y - 1 - viewY) * CellSize;
    c.Pen.Mode = PenMode::NotXor;
    c.Pen.Color = Colors::Black;
    c.Pen.Width = 1;
    c.Brush.Style = BrushStyle::Clear;
    // The cell's own square widened by r on every side, so the range counts from the cell's edge
    // and the full width is CellSize + 2r.
    c.Ellipse(px - r, py - r, px + CellSize + r, py + CellSize + r);
    c.Pen.Mode = mode;
    c.Pen.Color = colour;
    c.Brush.Style = brush;
}

void TForm1::DrawRadarCircle(std::uint16_t id) { PaintRadarCircle(*EKR.Canvas, id, ViewX, ViewY); }

// Draws one box for each active player unit, then recolours as many from the left as have acted.
// The boxes are a tally and do not stand for particular units: with 5 active and 2 acted they
// start at 9, 21, 33, 45 and 57, and the first two turn silver.
void TForm1::DrawUnitStatusStrip() {
    ::Canvas& c = *Canvas;
    c.Pen.Mode = PenMode::Copy;
    c.Pen.Width = 1;
    c.Brush.Style = BrushStyle::Solid;
    c.Pen.Color = Colors::Gray;
    c.Brush.Color = Colors::Gray;
    c.Rectangle(0, 592, 595, 598);
    int k = 0, acted = 0;
    for (int i = 1; i <= Side1Count; ++i) {
        const std::uint16_t id = static_cast<std::uint16_t>(Side1Base + i);
        if (!IsValidId(id)) break;
        const TUnit& u = Units[id];
        if (u.Active == 0) continue;
        ++k;
        if (u.Acted != 0) ++acted;
        c.Pen.Color = Colors::Yellow;
        c.Brush.Color = Colors::Navy;
        c.Rectangle(9 + (k - 1) * 12, 592, 18 + (k - 1) * 12, 598);
    }
    for (int j = 1; j <= acted; ++j) {
        c.Pen.Color = Colors::Navy;
        c.Brush.Color = Colors::Silver;
        c.Rectangle(9 + (j - 1) * 12, 592, 18 + (j - 1) * 12, 598);
    }
}

void TForm1::SetProductionPointsLabel(const std::string& caption) { LBpare.Caption = caption; }
void TForm1::SetTurnLabel(const std::string& caption) { lbT.Caption = caption; }
void TForm1::DrawCell(std::uint16_t code, int x, int y) { ::DrawCell(code, x, y); }
void TForm1::DrawUnit(std::uint16_t id) { ::DrawUnit(id); }
void TForm1::DrawExplosionFrame(int frame) { ExplosionImages.Draw(*CellBitmap.Canvas(), 0, 0, frame); }

void TForm1::ShowCell(int x, int y) {
    if (!StrategicShown()) {
        // The first visible column, ViewX + 1, lands at pixel 0.
        EKR.Canvas->Draw((x - ViewX - 1) * CellSize, (y - ViewY - 1) * CellSize, CellBitmap);
        return;
    }
    // The strategic view shows the cell shrunk at its own place, when it
    // shows the cell at all.
    const int i = x - ViewX, j = y - ViewY;
    if (i < 1 || j < 1 || i > StrategicCells || j > StrategicCells) return;
    const int ox = StrategicOffsetX(), oy = StrategicOffsetY();
    // Each cell starts where the one before ends: cell 1 runs from ox to ox + StrategicCellSize,
    // cell 2 from there on.
    EKR.Canvas->StretchDraw({(i - 1) * StrategicCellSize + ox, (j - 1) * StrategicCellSize + oy,
                             i * StrategicCellSize + ox, j * StrategicCellSize + oy},
                            CellBitmap);
}

void TForm1::DrawMapView() {
    if (StrategicShown()) {
        KeepStrategicViewInBounds();
        ::DrawStrategicMap();
    } else {
        ::DrawMapView();
    }
}

bool TForm1::IsCellInView(int x, int y) { return ::IsCellInView(x, y); }
void TForm1::DrawMiniMap() { ::DrawMiniMap(); }
void TForm1::DrawMiniMapCells(int oldX, int oldY, int newX, int newY) { ::DrawMiniMapCells(oldX, oldY, newX, newY); }
void TForm1::DrawMiniMapFrame(int viewX, int viewY) { ::DrawMiniMapFrame(viewX, viewY); }
void TForm1::DrawUnitInfo(std::uint16_t id, bool full) { ::DrawUnitInfo(id, full); }
void TForm1::DrawUnitStatBar(std::uint16_t id, int row, int param) { ::DrawUnitStatBar(id, row, *ISPIS.Canvas, param); }

void TForm1::InsertInfoLine(int index, const std::string& text) {
    LBinfo.Items.Insert(index, text);
    // Repaints at once, so the line appears even while a long engine action keeps the message loop
    // waiting.
    LBinfo.Repaint();
}

void TForm1::ClearInfoLines() { LBinfo.Items.Clear(); }

void TForm1::SetPhaseBanner(bool visible, BannerColor background, BannerColor text, const std::string& caption) {
    lbENDTURNPORUKA.Color = BannerRGB(background);
    lbENDTURNPORUKA.Font.Color = BannerRGB(text);
    lbENDTURNPORUKA.Caption = caption;
    // Set last, so a banner that was hidden appears with its new colours and text already in
    // place.
    lbENDTURNPORUKA.Visible = visible;
}

// The banner is a label on Panel1, so repainting the panel brings it up to date.
void TForm1::RepaintPhaseBanner() { Panel1.Repaint(); }
void TForm1::SetRepairEnabled(bool enabled) { BtREPAIR.Enabled = enabled; }
void TForm1::SetHQEnabled(bool enabled) { btHQ.Enabled = enabled; }
void TForm1::ShowMessageWindow() { F70_PORUKA->ShowModal(); }

void TForm1::CloseMessageWindowIfOpen() {
    if (F70_PORUKA->Visible) F70_PORUKA->Close();
}

void TForm1::CloseBattleWindow() {
    Hide();
    Close();
}

void TForm1::ShowEndOfGameWindow() { F85_KRAJ->ShowModal(); }
bool TForm1::IsBattleWindowActive() { return Active(); }
// One message at a time, waiting for it: the fire wait then idles on the
// message loop rather than spinning.
void TForm1::ProcessMessages() { Application.HandleMessage(); }
bool TForm1::IsProgramClosing() { return Application.Terminated(); }
