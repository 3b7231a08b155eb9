#include "engine/movement.h"

#include <algorithm>
#include <cstdlib>

#include "engine/battle_view.h"
#include "engine/cell_access.h"
#include "engine/game_state.h"
#include "engine/map.h"
#include "engine/objectives.h"
#include "engine/path_search.h"
#include "engine/radar.h"
#include "platform/os/backend.h"
#include "engine/reach_marks.h"
#include "engine/scenario.h"
#include "engine/sound_effects.h"
#include "engine/turn_cycle.h"
#include "engine/unit_types.h"
#include "platform/os/clock.h"
#include "platform/os/quit_request.h"

namespace {

constexpr int kViewCols = 14;
constexpr int kViewRows = 14;


bool OnMap(int x, int y) { return x >= 1 && x <= MapWidth && y >= 1 && y <= MapHeight; }

}  // namespace

void PaintCellTop(int x, int y) {
    auto& view = CurrentBattleView();
    const std::uint16_t w = Map[x][y];
    if (IsUnitWord(w)) {
        view.DrawUnit(w);
    } else {
        view.DrawCell(w, x, y);
    }
    view.ShowCell(x, y);
}

void LiftFromCell(std::uint16_t id) {
    TUnit& u = Units[id];
    // The unit must have a cell on the map, as its X and Y are used as indices unchecked;
    // LeavePlay tests for X 0 before it calls.
    std::uint16_t& top = Map[u.X][u.Y];
    if (top == id) {
        top = u.Background;
        return;
    }
    std::uint16_t w = top;
    // Walks down the stack to the unit directly above this one. The depth limit is the number of
    // unit ids, so links that form a ring cannot hold the loop forever.
    for (int depth = 0; IsUnitWord(w) && depth <= LastUnitId - FirstUnitId; ++depth) {
        TUnit& above = Units[w];
        if (above.Background == id) {
            above.Background = u.Background;
            return;
        }
        w = above.Background;
    }
}

void LeavePlay(std::uint16_t id) {
    TUnit& u = Units[id];
    // Kept because X and Y are cleared before the mini map is redrawn at the old place.
    const int x = u.X;
    const int y = u.Y;
    u.Visible = 0;
    if (x != 0) {
        LiftFromCell(id);
        PaintCellTop(x, y);
    }
    u.X = 0;
    u.Y = 0;
    u.Active = 0;
    CurrentBattleView().DrawMiniMapCells(x, y, 0, 0);
}

namespace {

// The two cells beside a diagonal two-cell unit and the corner part each
// holds, by the front's facing.
struct OverhangCell {
    int dx;
    int dy;
    std::uint8_t corner;
};
// Together with front and rear these cells fill a 2 by 2 block. At facing 1 the rear is at (-1,
// -1), which leaves (-1, 0) and (0, -1). Straight facings have no overhang and return false.
bool OverhangCells(std::uint8_t facing, OverhangCell (&cells)[2]) {
    switch (facing) {
        case 1: cells[0] = {-1, 0, 2}; cells[1] = {0, -1, 4}; return true;
        case 3: cells[0] = {0, -1, 3}; cells[1] = {1, 0, 1}; return true;
        case 5: cells[0] = {0, 1, 2}; cells[1] = {1, 0, 4}; return true;
        case 7: cells[0] = {-1, 0, 3}; cells[1] = {0, 1, 1}; return true;
        default: return false;
    }
}

}  // namespace

void WaitMilliseconds(int ms) {
    CurrentBattleView().BeforeWait(ms);
    Clock& clock = CurrentClock();
    const std::uint32_t start = clock.LocalTimeOfDayMs();
    for (;;) {
        // The program is ending: the rest of the turn runs without pauses.
        if (QuitRequested()) return;
        const std::uint32_t now = clock.LocalTimeOfDayMs();
        const std::int64_t elapsed = now >= start ? now - start : static_cast<std::int64_t>(now) + MsPerDay - start;
        if (elapsed + 15 >= ms) return;
        // What the caller drew before and during the wait must reach the
        // screen; no input is handled here.
        PresentScreen();
        clock.Pause(1);
    }
}

void DrawCoveredCell(std::uint16_t id) {
    // Draws what lies under the unit without touching Map, so the unit keeps its cell while it is
    // out of sight.
    const TUnit& u = Units[id];
    auto& view = CurrentBattleView();
    if (IsUnitWord(u.Background)) {
        view.DrawUnit(u.Background);
    } else {
        view.DrawCell(u.Background, u.X, u.Y);
    }
    view.ShowCell(u.X, u.Y);
}

void UpdateDiagonalOverhang(std::uint16_t id, bool remove) {
    if (!IsValidId(id)) return;
    const TUnit& u = Units[id];
    OverhangCell cells[2];
    if (!OverhangCells(u.Facing, cells)) return;
    for (const auto& cell : cells) {
        const int x = u.X + cell.dx;
        const int y = u.Y + cell.dy;
        if (!OnMap(x, y)) continue;
        // A cell has room for two overhang parts, stored as slot1 * 100 + slot2, and DecodeOverlay
        // leaves them in the shared OverlayInfo.
        DecodeOverlay(x, y);
        std::uint8_t slot1 = OverlayInfo[1].Value;
        std::uint8_t slot2 = OverlayInfo[2].Value;
        const int usedBefore = (slot1 != 0) + (slot2 != 0);
        if (remove) {
            // A lone part is cleared without comparing its corner; with two parts the corner
            // decides which one goes.
            if (usedBefore == 1) {
                slot1 = 0;
                slot2 = 0;
            } else if (usedBefore == 2) {
                if (OverlayInfo[1].Corner == cell.corner) slot1 = 0;
                if (OverlayInfo[2].Corner == cell.corner) slot2 = 0;
            }
        } else {
            // The tens hold the picture set, shifted by 5 for the computer, and the units hold the
            // corner, shifted by 4 when visible. A visible computer unit with set 2 at corner 3
            // gives 77, stored as 7700 if it is alone in slot 1.
            const int pictureSet = u.OverhangSet + (IsPlayerUnit(id) ? 0 : 5);
            const int corner = cell.corner + (u.Visible != 0 ? 4 : 0);
            const auto value = static_cast<std::uint8_t>(pictureSet * 10 + corner);
            // A part already at this corner is replaced in its own slot, so drawing the same unit
            // again does not use up the second one.
            if (slot1 != 0 && OverlayInfo[1].Corner == cell.corner) {
                slot1 = value;
            } else if (slot2 != 0 && OverlayInfo[2].Corner == cell.corner) {
                slot2 = value;
            } else if (slot1 == 0) {
                slot1 = value;
            } else {
                slot2 = value;
            }
        }
        OverlayMap[x][y] = static_cast<std::uint16_t>(slot1 * 100 + slot2);
        // The count digit follows the slots in use, so it can neither wrap
        // into the sight digit nor drift from the overlay layer.
        const int usedAfter = (slot1 != 0) + (slot2 != 0);
        std::uint16_t& code = CellCodeWord(x, y);
        // Applies just the change in used slots: a digit of 1 with one slot before and two after
        // becomes 2. A result outside 0..9 leaves the word as it was.
        const int count = CodeOverhang(code) + usedAfter - usedBefore;
        if (count >= 0 && count <= 9) code = static_cast<std::uint16_t>(code - CodeOverhang(code) + count);
        PaintCellTop(x, y);
    }
}

void MoveUnitStep(std::uint16_t id, std::uint8_t x, std::uint8_t y, std::uint8_t newX, std::uint8_t newY,
                  std::uint8_t direction, bool isRear) {
    if (newX == 0 || newY == 0) return;
    auto& view = CurrentBattleView();
    TUnit& u = Units[id];

    const bool nearViewEdge = (x >= ViewX && x <= ViewX + 2) || (x >= ViewX + kViewCols - 2 && x <= ViewX + kViewCols + 2) ||
                              (y >= ViewY && y <= ViewY + 2) || (y >= ViewY + kViewRows - 2 && y <= ViewY + kViewRows + 2);
    const bool frameLifted = nearViewEdge && id < Side2Base;
    if (frameLifted) view.DrawMiniMapFrame(ViewX, ViewY);

    const bool hiddenEnemy = !IsPlayerUnit(id) && u.Visible == 0 && MiniMapFog != 0;
    if (!hiddenEnemy) view.DrawMiniMapCells(x, y, newX, newY);

    const bool twoCellFront = !isRear && IsTwoCellType(u.Type);
    // Has to run before Facing, X and Y change, because the cells to clear are worked out from the
    // old position.
    if (twoCellFront && (u.Facing & 1) != 0) UpdateDiagonalOverhang(id, true);

    u.Facing = direction;
    // Read before the unit is written there; this word becomes its Background and brings the cell
    // back when the unit moves on.
    const std::uint16_t w = Map[newX][newY];

    LiftFromCell(id);
    PaintCellTop(u.X, u.Y);

    if (view.IsCellInView(newX, newY) && u.Visible != 0) {
        // The fields are set before DrawUnit so that it finds the unit at its new place. The same
        // assignments follow below for units that are hidden or out of view.
        u.Background = w;
        u.X = newX;
        u.Y = newY;
        view.DrawUnit(id);
        view.ShowCell(newX, newY);
    }
    Map[newX][newY] = id;
    u.Background = w;
    u.X = newX;
    u.Y = newY;

    if (frameLifted) view.DrawMiniMapFrame(ViewX, ViewY);

    if (!isRear && IsPlayerUnit(id) && !IsAircraft(u.Type)) {
        // Each step costs the front one point and stops at 1, so moving alone does not bring
        // Energy to 0. The rear pays nothing.
        if (u.Energy > 1) --u.Energy;
        view.DrawUnitStatBar(id, 4, 0);
    }
    if (twoCellFront && (u.Facing & 1) != 0) UpdateDiagonalOverhang(id, false);
}

bool IsAcceptableDestination(std::uint16_t id, int x, int y) {
    // The spacing rule concerns the computer alone. Its units refuse a cell with another computer
    // unit in the 3 by 3 block around it; the unit itself and its rear do not count.
    if (id < Side2Base) return true;
    const TUnit& u = Units[id];
    if (u.AiState == 12 || u.Type == 20 || u.Type == 30) return true;
    for (int cx = x - 1; cx <= x + 1; ++cx) {
        for (int cy = y - 1; cy <= y + 1; ++cy) {
            if (!OnMap(cx, cy)) continue;
            const std::uint16_t w = Map[cx][cy];
            if (w > Side2Base && w != id && w != id + CompanionIdOffset) return false;
        }
    }
    return true;
}

void FindNearestReachableCell(std::uint16_t id, std::uint8_t tx, std::uint8_t ty, TReachTarget& result) {
    result = TReachTarget{};
    const TUnit& u = Units[id];
    const int speed = std::min<int>(u.Speed, ReachRadius);
    // ReachGrid is centred on the unit, so the target is turned into an offset from it: a unit at
    // (10, 10) with target (13, 8) looks at entry (3, -2).
    const int rx = tx - u.X;
    const int ry = ty - u.Y;
    auto reachable = [&](int ox, int oy, int x, int y) {
        if (!TReachGrid::InRange(ox) || !TReachGrid::InRange(oy)) return false;
        return ReachGrid[ox][oy] == 1 && OnMap(x, y) && IsAcceptableDestination(id, x, y);
    };
    if (reachable(rx, ry, tx, ty)) {
        result = {tx, ty, 0};
        return;
    }
    // The square around the target grows by one cell per round, and the first hit in column order
    // wins. If nothing fits, the result keeps its default value.
    for (int r = 1; r <= 2 * speed + 1; ++r) {
        // A side that would reach beyond the speed range shrinks to 0. With speed 5 and rx 5,
        // round 1 tries x offsets -1 and 0, but not 1.
        const int lowX = std::abs(rx - r) > speed ? 0 : -r;
        const int highX = std::abs(rx + r) > speed ? 0 : r;
        const int lowY = std::abs(ry - r) > speed ? 0 : -r;
        const int highY = std::abs(ry + r) > speed ? 0 : r;
        for (int i = lowX; i <= highX; ++i) {
            for (int j = lowY; j <= highY; ++j) {
                if (reachable(rx + i, ry + j, tx + i, ty + j)) {
                    result = {static_cast<std::uint8_t>(tx + i), static_cast<std::uint8_t>(ty + j),
                              static_cast<std::uint8_t>(r)};
                    return;
                }
            }
        }
    }
}

void PlanMoveDestination(std::uint16_t id) {
    // Marks from the previous unit would otherwise count as reachable for this one.
    for (auto& column : ReachGrid) column.Fill(0);
    MarkReachableCells(id, 1);
    TUnit& u = Units[id];
    const int speed = std::min<int>(u.Speed, ReachRadius);
    const int minX = ClampMapX(u.X - speed);
    const int maxX = ClampMapX(u.X + speed);
    const int minY = ClampMapY(u.Y - speed);
    const int maxY = ClampMapY(u.Y + speed);
    int tx = u.DestX;
    int ty = u.DestY;
    const bool insideBox = tx >= minX && tx <= maxX && ty >= minY && ty <= maxY;
    if (!insideBox) {
        const int ax = std::abs(u.DestX - u.X);
        const int ay = std::abs(u.DestY - u.Y);
        // Integer division in C++ cuts toward zero, as the planner wants.
        if (ay <= ax) {
            tx = std::abs(u.DestX - maxX) < std::abs(u.DestX - minX) ? maxX : minX;
            ty = std::clamp(u.Y + (u.DestY - u.Y) / 2, minY, maxY);
        } else {
            ty = std::abs(u.DestY - maxY) < std::abs(u.DestY - minY) ? maxY : minY;
            tx = std::clamp(u.X + (u.DestX - u.X) / 2, minX, maxX);
        }
    }
    TReachTarget found;
    FindNearestReachableCell(id, static_cast<std::uint8_t>(tx), static_cast<std::uint8_t>(ty), found);
    // The order itself is overwritten with the cell for this turn; ExecuteUnitMove takes a 0 in
    // either field as no move.
    u.DestX = found.X;
    u.DestY = found.Y;
}

void ExecuteUnitMove(std::uint16_t id) {
    if (!IsValidId(id)) return;
    // A unit waiting for its shot takes no other order meanwhile.
    if (OrderMode == 2) return;
    auto& view = CurrentBattleView();
    TUnit& u = Units[id];
    const bool player = IsPlayerUnit(id);
    // Compared again after calls that may end the game, since the unit records must not be worked
    // on past that point.
    const std::uint32_t gamesEnded = GamesEnded;

    u.Acted = 1;
    view.SetRepairEnabled(false);
    if (player) view.DrawUnitStatusStrip();
    if (id > Side2Base) HoverEnemy = 0;

    if (id < Side2Base && IsAircraft(u.Type)) {
        u.TargetX = u.X;
        u.TargetY = u.Y;
    }

    if (id > Side2Base && IsAircraft(u.Type)) {
        // Computer aircraft stay at their bases: they blink and scan.
        const bool wasVisible = u.Visible != 0;
        if (wasVisible) {
            WaitMilliseconds(200);
            u.Visible = 0;
            DrawCoveredCell(id);
            WaitMilliseconds(900);
        }
        RadarScan(id, 1);
        // The scan may have put the aircraft out of play, so it is made visible again just when it
        // is still active in the same game.
        if (wasVisible && Units[id].Active != 0 && GamesEnded == gamesEnded) {
            u.Visible = 1;
            view.DrawUnit(id);
            view.ShowCell(u.X, u.Y);
        }
        return;
    }

    bool stand = u.X == u.DestX && u.Y == u.DestY;
    if (stand) {
        ShowUnitRange(id, false);
    } else if (!IsInstallation(u.Type) && !(u.AiState == 20 && !player)) {
        if (player && GroupMode == 0) ShowUnitRange(id, false);
        PlanMoveDestination(id);
        if (u.DestX != 0 && u.DestY != 0) {
            TPath path;
            FindPath(u.X, u.Y, u.DestX, u.DestY, u.Speed, path);
            const int n = PathLength(path);
            if (n > 0) {
                if (player) {
                    PlaySoundEffect(u.Type);
                    if (id == SelectedUnit) view.DrawUnitInfo(id, true);
                }
                const bool twoCell = IsTwoCellType(u.Type);
                for (int i = 1; i <= n; ++i) {
                    MoveUnitStep(id, u.X, u.Y, path[i].X, path[i].Y, path[i].Direction, false);
                    if (twoCell) {
                        TUnit& rear = Units[id + CompanionIdOffset];
                        // The front moves first and the rear follows into the path cell just
                        // before it, with the same direction, so the pair stays joined at every
                        // step.
                        MoveUnitStep(id + CompanionIdOffset, rear.X, rear.Y, path[i - 1].X, path[i - 1].Y,
                                     path[i].Direction, true);
                    }
                    // The pause falls between steps and not after the last one: a path of four
                    // cells has three.
                    if (player && !IsAircraft(u.Type) && i < n) WaitMilliseconds(18);
                }
            }
        }
    }

    // After the move (a stand, an installation's action, a hold and a
    // failed move too).
    const TObjective& goal = Objectives[1];
    bool scan = !((u.Type >= 1 && u.Type <= 9) || IsAuxiliaryShip(u.Type));
    // An escorted ship that has arrived is taken out of play further down, so it does not scan
    // first.
    if (goal.Kind == 4 && player && IsEscortAtDestination(id)) scan = false;
    if (scan) {
        RadarScan(id, 1);
        // The fire wait ended because the program is closing: unwind.
        if (FireWaitInterrupted) return;
    }
    if (player) {
        WaitMilliseconds(200);
        RadarShown = 0;
    }
    if (scan) view.DrawRadarCircle(id);
    CheckObjectsUnderUnit(id, player ? 2 : 1);
    if (GamesEnded != gamesEnded) return;
    // Applies on turn numbers below 4, to computer units that are not in state 20.
    if (!player && u.AiState != 20 && goal.Kind == 1 && TurnNumber < 4) HoldObjectIfReached(id);
    if (goal.Kind == 4 && player && IsEscortAtDestination(id)) RemoveEscortedShip(id);
    u.DestX = 0;
    u.DestY = 0;
    if (player) CheckPlayerPhaseVictory();
    if (GameOver != 0) {
        EndGame();
        return;
    }
    // The selection moves on for the player's records below Side1Base + 90, and not during a group
    // order, which would otherwise lose its current unit.
    if (GroupMode == 0 && id < Side1Base + 90 && !IsInstallation(u.Type)) SelectNextUnit();
}
