#include "engine/turn_cycle.h"

#include <cstdlib>
#include <string>

#include "engine/battle_view.h"
#include "engine/enemy_phase.h"
#include "engine/game_state.h"
#include "engine/map.h"
#include "engine/movement.h"
#include "engine/objectives.h"
#include "engine/radar.h"
#include "engine/reach_marks.h"
#include "engine/technology.h"
#include "engine/unit_types.h"
#include "platform/rtl/paths.h"

std::uint8_t SelectionBlink = 0;
EnemyPhaseRoutine RunEnemyPhaseHook = RunEnemyPhase;

namespace {

constexpr int kViewCols = 14;
constexpr int kViewRows = 14;
// The player's ordinary records; above them lie the companion records.
constexpr int kPlayerRecords = 100;


int RecordBound(int n) { return n < kPlayerRecords ? n : kPlayerRecords; }
std::uint16_t PlayerRecord(int k) { return static_cast<std::uint16_t>(Side1Base + k); }

// ViewX and ViewY name the cell just before the first one shown: with ViewX = 0 the view holds
// columns 1 to 14.
bool InView(int x, int y) { return x > ViewX && x <= ViewX + kViewCols && y > ViewY && y <= ViewY + kViewRows; }

void Redraw(std::uint16_t id) {
    if (!IsValidId(id)) return;
    const TUnit& u = Units[id];
    // X = 0 marks a unit that is off the map, so there is no cell to show.
    if (u.X == 0) return;
    auto& view = CurrentBattleView();
    view.DrawUnit(id);
    view.ShowCell(u.X, u.Y);
}

void ShowTurnMessage() {
    auto& view = CurrentBattleView();
    view.CloseMessageWindowIfOpen();
    MessageCode = 1;
    view.ShowMessageWindow();
}

void Banner(bool visible, BannerColor background, BannerColor text, const std::string& caption) {
    auto& view = CurrentBattleView();
    view.SetPhaseBanner(visible, background, text, caption);
    WaitMilliseconds(10);
    view.RepaintPhaseBanner();
}

// One start of a turn; false when it did not run or the game ended in it.
bool StartTurnOnce() {
    auto& view = CurrentBattleView();
    if (!view.IsBattleWindowActive() || GameOver == 1) return false;
    const std::uint32_t gamesEnded = GamesEnded;
    ++TurnNumber;
    // The label would otherwise keep the last turn it showed (in a new
    // battle, the last game's) until the pointer next crosses the map.
    view.SetTurnLabel(std::to_string(TurnNumber) + ". turn");

    const int withAir = RecordBound(Side1Count + AirUnitCount);
    std::uint16_t firstInstallation = 0;
    for (int k = 1; k <= withAir; ++k) {
        TUnit& u = Units[PlayerRecord(k)];
        if (u.Active == 0) continue;
        u.Acted = 0;
        if (IsInstallation(u.Type) && firstInstallation == 0) firstInstallation = PlayerRecord(k);
        Redraw(PlayerRecord(k));
    }
    if (firstInstallation != 0) {
        SelectedUnit = firstInstallation;
        ShowTurnMessage();
    }

    for (int k = 1; k <= withAir; ++k) {
        const std::uint16_t id = PlayerRecord(k);
        TUnit& u = Units[id];
        if (u.Active == 0 || IsAircraft(u.Type) || IsAuxiliaryShip(u.Type)) continue;
        const TRepairProvider provider = FindRepairProvider(id);
        if (provider.Points == 0) continue;
        const int full = UnitTypes[u.Type].Energy + u.EnergyBonus;
        const bool warStar = IsWarStar(u.Type);
        const bool refuel = warStar ? u.Energy <= 30 : full - u.Energy >= 5;
        if (!refuel) continue;
        u.Energy = static_cast<std::uint8_t>(full > 255 ? 255 : full);
        const std::string by = provider.Provider == 1 ? "station" : UnitTypes[provider.Provider].Name.str();
        view.InsertInfoLine(0, UnitTypes[u.Type].Code.str() + " " + Trim(u.Name.str()) + " refueled by " + by);
    }

    for (int k = 1; k <= RecordBound(Side1Count); ++k) {
        const std::uint16_t id = PlayerRecord(k);
        TUnit& u = Units[id];
        if (u.Active == 0 || u.Acted != 0 || !IsInstallation(u.Type) || u.X == 0 || u.Y == 0) continue;
        SelectedUnit = id;
        CenterViewOn(id);
        u.Selected = 1;
        Redraw(id);
        ShowUnitRange(id, true);
        view.DrawUnitInfo(id, true);
        ExecuteUnitMove(id);
        // A close request in its fire wait, or the end of the game.
        if (GamesEnded != gamesEnded || FireWaitInterrupted) return false;
        SelectionBlink = 0;
        if (u.Active != 0) {
            u.Selected = 0;
            Redraw(id);
        }
    }

    view.DrawUnitStatusStrip();
    for (int k = 1; k <= RecordBound(Side1Count); ++k) {
        if (CanTakeOrder(PlayerRecord(k))) {
            SelectedUnit = PlayerRecord(k);
            break;
        }
    }
    if (IsValidId(SelectedUnit)) {
        CenterViewOn(SelectedUnit);
        UpdateRepairButton(SelectedUnit);
        Units[SelectedUnit].Selected = 1;
        Redraw(SelectedUnit);
        ShowUnitRange(SelectedUnit, true);
        view.DrawUnitInfo(SelectedUnit, true);
    }
    if (firstInstallation == 0) ShowTurnMessage();
    return GamesEnded == gamesEnded;
}

// The part of a turn's end before the next turn starts; false when the
// game ended.
bool EndPhaseOnce() {
    auto& view = CurrentBattleView();
    const std::uint32_t gamesEnded = GamesEnded;
    WaitMilliseconds(500);
    Banner(true, BannerColor::Navy, BannerColor::Yellow, "END OF PLAYER PHASE");
    WaitMilliseconds(1000);
    Banner(true, BannerColor::Navy, BannerColor::Aqua, "CLEARING RADAR RANGES");
    WaitMilliseconds(700);
    Banner(false, BannerColor::Navy, BannerColor::Aqua, "CLEARING RADAR RANGES");

    for (int k = 1; k <= RecordBound(Side1Count); ++k) {
        const std::uint16_t id = PlayerRecord(k);
        TUnit& u = Units[id];
        if (u.Active == 0) continue;
        RadarScan(id, 0);
        // Fire is rebuilt from the type and the side's present fire level, kind 2, which undoes
        // whatever the turn did to it.
        u.Fire = static_cast<std::uint8_t>(UnitTypes[u.Type].Fire + GetTechBonus(1, u.Type, 2));
        u.AttackedBy = 0;
        u.ArtilleryAttacked = 0;
    }

    // Aircraft fly home to where their last move started: first every one
    // leaves its cell, then every one lands, so two may swap cells.
    auto returning = [](const TUnit& u) {
        // A zero target means there is no cell to return to, and the upper bounds keep the later
        // Map access on the map. An aircraft already on its target cell stays put.
        return u.Active != 0 && IsAircraft(u.Type) && u.X != 0 && u.TargetX != 0 && u.TargetY != 0 &&
               u.TargetX <= MapWidth && u.TargetY <= MapHeight && (u.TargetX != u.X || u.TargetY != u.Y);
    };
    // The choice is made once and remembered, so the landing pass does not depend on what lifting
    // leaves in the record. Index 0 is unused, as records count from 1.
    bool flying[kPlayerRecords + 1] = {};
    for (int k = 1; k <= RecordBound(Side1Count); ++k) {
        const std::uint16_t id = PlayerRecord(k);
        TUnit& u = Units[id];
        if (!returning(u)) continue;
        flying[k] = true;
        view.DrawMiniMapCells(u.X, u.Y, u.TargetX, u.TargetY);
        // The old cell is copied first because it must still be painted after the unit has been
        // lifted from it.
        const int x = u.X;
        const int y = u.Y;
        LiftFromCell(id);
        PaintCellTop(x, y);
    }
    for (int k = 1; k <= RecordBound(Side1Count); ++k) {
        if (!flying[k]) continue;
        const std::uint16_t id = PlayerRecord(k);
        TUnit& u = Units[id];
        // The cell's content is saved before the id overwrites it; in the other order the aircraft
        // would store its own id as background.
        u.Background = Map[u.TargetX][u.TargetY];
        u.X = u.TargetX;
        u.Y = u.TargetY;
        Redraw(id);
        Map[u.X][u.Y] = id;
    }

    HideEnemyUnits();
    Banner(true, BannerColor::Red, BannerColor::Yellow, "START OF ENEMY PHASE");
    WaitMilliseconds(1000);
    Banner(true, BannerColor::Red, BannerColor::Black, "ENEMY PHASE");
    if (RunEnemyPhaseHook != nullptr) RunEnemyPhaseHook();
    // If the game ended during the enemy phase, the closing banners and the victory check are
    // skipped.
    if (GamesEnded != gamesEnded) return false;
    WaitMilliseconds(400);
    Banner(true, BannerColor::Red, BannerColor::Yellow, "END OF ENEMY PHASE");
    WaitMilliseconds(900);
    Banner(false, BannerColor::Red, BannerColor::Yellow, "END OF ENEMY PHASE");

    CheckEndOfTurnVictory();
    if (GameOver == 1) {
        EndGame();
        return false;
    }
    return true;
}

}  // namespace

bool CanTakeOrder(std::uint16_t id) {
    // This test comes first so that an id which is not the player's is never used as an index into
    // Units.
    if (!IsPlayerUnit(id)) return false;
    const TUnit& u = Units[id];
    return u.Active != 0 && u.Acted == 0 && u.X != 0 && u.Y != 0;
}

bool AnyUnitCanTakeOrder() {
    for (int k = 1; k <= RecordBound(Side1Count); ++k) {
        if (CanTakeOrder(PlayerRecord(k))) return true;
    }
    return false;
}

void StartPlayerTurn() {
    // The turn opens with the player in control, also when no unit can take
    // an order (he may still place bought units, look round, go to the HQ):
    // the phase ends after an order, or by STAND in such a turn.
    StartTurnOnce();
}

void EndPlayerPhase() {
    // No new turn starts when the game ended in the enemy phase or in the check after it.
    if (!EndPhaseOnce()) return;
    StartPlayerTurn();
    CurrentBattleView().DrawMiniMap();
    SelectionBlink = 1;
}

// Searches in four stages and stops at the first hit: rings around the old unit, the rest of the
// view, a border of up to three cells around it, then all records. The view moves only in the last
// two stages.
void SelectNextUnit() {
    auto& view = CurrentBattleView();
    if (!view.IsBattleWindowActive()) return;
    const std::uint16_t old = SelectedUnit;
    SelectionBlink = 0;
    int ox = 0;
    int oy = 0;
    if (IsValidId(old)) {
        TUnit& o = Units[old];
        ox = o.X;
        oy = o.Y;
        if (o.Active != 0) {
            o.Selected = 0;
            Redraw(old);
        }
    }

    std::uint16_t found = 0;
    auto consider = [&](int x, int y) {
        // The first hit is kept, so the order of calls decides between units. The map limits are
        // tested before Map is read, since a ring can reach past the edge.
        if (found != 0 || !InView(x, y) || x < 1 || x > MapSize || y < 1 || y > MapSize) return;
        std::uint16_t w = Map[x][y];
        if (w <= Side1Base || !IsPlayerUnit(w)) return;
        // The rear half of a two-cell ship stands for the whole ship: with an offset of 100,
        // record 105 becomes record 5, which holds the order state.
        if (w > Side1Base + CompanionIdOffset) w = static_cast<std::uint16_t>(w - CompanionIdOffset);
        if (CanTakeOrder(w)) found = w;
    };
    // Each ring takes its top and bottom rows with the corners, then the two sides without them,
    // so no cell is visited twice. For r = 1 that is 3 + 3 + 1 + 1 = 8 cells.
    for (int r = 1; r <= 10 && found == 0; ++r) {
        for (int x = ox - r; x <= ox + r; ++x) consider(x, oy - r);
        for (int x = ox - r; x <= ox + r; ++x) consider(x, oy + r);
        for (int y = oy - r + 1; y <= oy + r - 1; ++y) consider(ox - r, y);
        for (int y = oy - r + 1; y <= oy + r - 1; ++y) consider(ox + r, y);
    }
    const int bound = RecordBound(Side1Count);
    // Catches units in view that the rings missed, being more than ten cells away or not the id
    // stored in their cell.
    for (int k = 1; k <= bound && found == 0; ++k) {
        const std::uint16_t id = PlayerRecord(k);
        if (CanTakeOrder(id) && InView(Units[id].X, Units[id].Y)) found = id;
    }
    // Tries the nearest border first to keep the scroll small. With ViewX = 10 the view shows
    // columns 11 to 24, and margin 1 also accepts 10 and 25.
    for (int margin = 1; margin <= 3 && found == 0; ++margin) {
        for (int k = 1; k <= bound && found == 0; ++k) {
            const std::uint16_t id = PlayerRecord(k);
            const TUnit& u = Units[id];
            if (!CanTakeOrder(id)) continue;
            if (!(ViewX - margin < u.X && u.X <= ViewX + kViewCols + margin && ViewY - margin < u.Y &&
                  u.Y <= ViewY + kViewRows + margin))
                continue;
            found = id;
            view.DrawMiniMapFrame(ViewX, ViewY);
            // Scrolls just far enough: a unit in column 10 sets ViewX to 9, and one in column 25
            // sets it to 11 and appears in the last column.
            if (u.X <= ViewX) ViewX = u.X - 1;
            if (u.X > ViewX + kViewCols) ViewX = u.X - kViewCols;
            if (u.Y <= ViewY) ViewY = u.Y - 1;
            if (u.Y > ViewY + kViewRows) ViewY = u.Y - kViewRows;
            view.DrawMapView();
            view.DrawMiniMapFrame(ViewX, ViewY);
        }
    }
    for (int k = 1; k <= bound && found == 0; ++k) {
        const std::uint16_t id = PlayerRecord(k);
        if (!CanTakeOrder(id)) continue;
        found = id;
        WaitMilliseconds(150);
        CenterViewOn(id);
    }

    // EndPlayerPhase starts the next turn, which makes its own selection, so nothing may be
    // selected here afterwards.
    if (found == 0) {
        EndPlayerPhase();
        return;
    }
    SelectionBlink = 1;
    SelectedUnit = found;
    Units[found].Selected = 1;
    Redraw(found);
    UpdateRepairButton(found);
    view.DrawUnitInfo(found, true);
    ShowUnitRange(found, true);
}

// The unit shown is the one already in SelectedUnit, which the caller must set first; x and y only
// say which cell to refresh.
void SelectUnitAt(int x, int y) {
    if (!IsValidId(SelectedUnit)) return;
    TUnit& u = Units[SelectedUnit];
    u.Selected = 1;
    if (u.Acted == 0) ShowUnitRange(SelectedUnit, true);
    auto& view = CurrentBattleView();
    view.DrawUnit(SelectedUnit);
    view.ShowCell(x, y);
    view.DrawUnitInfo(SelectedUnit, true);
    SelectionBlink = 1;
}

// SelectedUnit keeps its value, so SelectNextUnit can still search outward from this unit.
void DeselectUnit() {
    SelectionBlink = 0;
    if (!IsValidId(SelectedUnit)) return;
    ShowUnitRange(SelectedUnit, false);
    Units[SelectedUnit].Selected = 0;
    Redraw(SelectedUnit);
}

void CenterViewOn(std::uint16_t id) {
    auto& view = CurrentBattleView();
    if (!view.IsBattleWindowActive() || GameOver == 1 || !IsValidId(id)) return;
    const TUnit& u = Units[id];
    // Stricter than InView: with ViewX = 0 a unit in columns 1 to 13 leaves the view alone, while
    // one in column 14 moves it.
    if (ViewX < u.X && u.X < ViewX + kViewCols && ViewY < u.Y && u.Y < ViewY + kViewRows) return;
    view.DrawMiniMapFrame(ViewX, ViewY);
    ViewX = u.X - kViewCols / 2;
    ViewY = u.Y - kViewRows / 2;
    if (ViewX < 0) ViewX = 0;
    if (ViewY < 0) ViewY = 0;
    // On a map 60 wide, a unit at X = 58 first gives ViewX = 51; this brings it back to 46, so
    // columns 47 to 60 are shown.
    if (ViewX + kViewCols > MapWidth) ViewX = MapWidth - kViewCols;
    if (ViewY + kViewRows > MapHeight) ViewY = MapHeight - kViewRows;
    // Needed again for a map smaller than the view: a width of 10 gives -4 above, which becomes 0.
    if (ViewX < 0) ViewX = 0;
    if (ViewY < 0) ViewY = 0;
    view.DrawMapView();
    view.DrawMiniMapFrame(ViewX, ViewY);
}

// Ships are tried before stations, and the first match in record order is taken, even if a later
// one offers more points. Points = 0 means that nobody is near.
TRepairProvider FindRepairProvider(std::uint16_t id) {
    if (!IsValidId(id)) return {};
    const TUnit& u = Units[id];
    // A unit off the map has nobody beside it.
    if (u.X == 0) return {};
    // The bound on the id keeps the rear record inside Units.
    const bool twoCell = IsTwoCellType(u.Type) && id + CompanionIdOffset <= LastUnitId;
    const TUnit* rear = twoCell ? &Units[id + CompanionIdOffset] : nullptr;
    auto near = [](int ax, int ay, int bx, int by) { return std::abs(ax - bx) <= 1 && std::abs(ay - by) <= 1; };

    for (int k = 1; k <= RecordBound(Side1Count); ++k) {
        const TUnit& p = Units[PlayerRecord(k)];
        if (p.Active == 0 || !(IsWarStar(p.Type) || IsAuxiliaryShip(p.Type))) continue;
        // A provider must be in one of the eight cells around the front, not in the same cell; for
        // the rear, being within one cell is enough.
        const bool beside = (near(p.X, p.Y, u.X, u.Y) && !(p.X == u.X && p.Y == u.Y)) ||
                            (rear != nullptr && near(p.X, p.Y, rear->X, rear->Y));
        if (!beside) continue;
        if (IsWarStar(p.Type)) return {3, 35};
        if (p.Type == 90) return {3, 90};
        if (p.Type == 93) return {3, 93};
        // An auxiliary ship of a type other than 90, 93 or 96 gives nothing, and the search goes
        // on.
        if (p.Type == 96) return {4, 96};
    }
    const int count = Objects.Count <= MaxObjects ? Objects.Count : MaxObjects;
    for (int k = 1; k <= count; ++k) {
        const TMapObject& o = Objects[k];
        if (o.Owner != 1) continue;
        // Unlike a ship, a station also serves a unit in its own cell.
        if (near(o.X, o.Y, u.X, u.Y) || (rear != nullptr && near(o.X, o.Y, rear->X, rear->Y))) return {3, 1};
    }
    return {};
}

void UpdateRepairButton(std::uint16_t id) {
    auto& view = CurrentBattleView();
    // Switched off first, so an invalid id or a failed condition leaves the button disabled.
    view.SetRepairEnabled(false);
    if (!IsValidId(id)) return;
    const TUnit& u = Units[id];
    // The maximum includes the bonus stored in the record: with a base of 20 and a bonus of 2, a
    // unit at 21 can still be repaired.
    const int maxShield = UnitTypes[u.Type].Shield + u.ShieldBonus;
    if (u.Acted == 0 && !IsAircraft(u.Type) && u.Shield < maxShield && FindRepairProvider(id).Points > 0)
        view.SetRepairEnabled(true);
}
