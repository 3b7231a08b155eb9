/*
 * Finds the cells a unit can get to by a breadth-first walk. MarkReachableCells seeds the current
 * frontier with the unit's cell and, once per step, calls ExpandReachCell on every cell in it; the
 * cells found form the next frontier. Mode 0 writes the result into the cell codes and repaints,
 * mode 1 records it in ReachGrid, and each mode uses its own result as the record of visited
 * cells. The shared search object carries the state, so only one search can run at a time.
 * ClearRangeMarks undoes mode 0.
 */
#include "engine/reach_marks.h"

#include <algorithm>

#include "engine/battle_view.h"
#include "engine/cell_access.h"
#include "engine/game_state.h"
#include "engine/map.h"
#include "engine/unit_types.h"

TReachGrid ReachGrid;

namespace {

struct ReachCell {
    int x = 0;
    int y = 0;
};

// Each round's cells lie on one ring round the unit, at most 80 of them at
// radius 10; the lists keep the room of the game's own.
constexpr int kFrontierSize = 400;
struct Frontier {
    int count = 0;
    Array<ReachCell, 1, kFrontierSize> cells;
    void Append(int x, int y) {
        if (count >= kFrontierSize) return;
        ++count;
        cells[count] = {x, y};
    }
};

// The state of the running search, read by ExpandReachCell.
struct ReachSearch {
    std::uint16_t id = 0;
    std::uint8_t mode = 0;
    int unitX = 0;
    int unitY = 0;
    bool aircraft = false;
    Frontier current;
    Frontier next;
};
ReachSearch search;

// The corner part that lies across a diagonal step out of a cell.
int CornerAcross(int dx, int dy) {
    if (dx == -1 && dy == -1) return 1;
    if (dx == 1 && dy == -1) return 2;
    if (dx == 1 && dy == 1) return 3;
    if (dx == -1 && dy == 1) return 4;
    return 0;
}

bool OccupantPasses(std::uint16_t w, std::uint8_t mode) {
    // Words below Side1Base are cell codes, not unit ids, so no unit stands there.
    if (w < Side1Base) return true;
    if (w >= Side1Base + 91 && w <= Side1Base + 99) return mode == 0;
    // Mode 0 walks through an unseen enemy, since a gap in the marks would show the player where
    // it stands; mode 1 treats it as an obstacle.
    if (w > Side2Base && Units[w].Visible == 0) return mode == 0;
    return false;
}

void ExpandReachCell(const ReachCell& cell) {
    auto& s = search;
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            const int nx = cell.x + dx;
            const int ny = cell.y + dy;
            if (nx < 1 || nx > MapWidth || ny < 1 || ny > MapHeight) continue;
            const int ox = nx - s.unitX;
            const int oy = ny - s.unitY;
            if (ox < -ReachRadius || ox > ReachRadius || oy < -ReachRadius || oy > ReachRadius) continue;
            const std::uint16_t w = Map[nx][ny];
            if (!OccupantPasses(w, s.mode)) continue;
            DecodeCellCode(nx, ny);
            const TCellInfo info = CellInfo;
            if (s.mode == 0) {
                // A mark left from an earlier call counts as visited and stops the walk there, so
                // old marks have to be cleared before mode 0 runs.
                if (info.ReachMark != 0) continue;
            } else if (ReachGrid[ox][oy] != 0) {
                continue;
            }
            if (info.ObjectCell == 1 && !s.aircraft) continue;
            const int corner = CornerAcross(dx, dy);
            if (corner != 0) {
                // The parts that matter are those of the cell being left: a step by (1, 1) is
                // refused when it has a part in corner 3. Mode 0 ignores hidden parts, as it does
                // unseen units.
                DecodeOverlay(cell.x, cell.y);
                bool refused = false;
                for (const auto& slot : OverlayInfo) {
                    if (slot.Corner == corner && (s.mode == 1 || slot.Hidden == 0)) refused = true;
                }
                // The refused cell stays unmarked, so the walk can still enter it from another
                // neighbour.
                if (refused) continue;
            }
            s.next.Append(nx, ny);
            if (s.mode == 1) {
                ReachGrid[ox][oy] = 1;
                continue;
            }
            const std::uint16_t marked = MakeCellCode(info.Tile, 1, info.Sight, info.OverhangCount);
            CellCodeWord(nx, ny) = marked;
            auto& view = CurrentBattleView();
            if (w >= Side1Base) {
                view.DrawUnit(w);
            } else {
                view.DrawCell(marked, nx, ny);
            }
            view.ShowCell(nx, ny);
        }
    }
}

}  // namespace

// Speed 7 with Energy 4 gives 4, and Speed 12 with Energy 15 gives 10.
int ReachRadiusOf(std::uint16_t id) {
    const TUnit& u = Units[id];
    return std::min<int>({u.Speed, u.Energy, ReachRadius});
}

void MarkReachableCells(std::uint16_t id, std::uint8_t mode) {
    if (id < FirstUnitId || id > LastUnitId) return;
    const TUnit& u = Units[id];
    if (u.Speed == 0) return;
    auto& s = search;
    s.id = id;
    s.mode = mode;
    s.unitX = u.X;
    s.unitY = u.Y;
    s.aircraft = IsAircraft(u.Type);
    s.current.count = 0;
    s.next.count = 0;
    // The grid is emptied in mode 0 too, so showing a range wipes what an earlier mode 1 call
    // recorded.
    for (auto& column : ReachGrid) column.Fill(0);
    s.current.Append(u.X, u.Y);
    const int r = ReachRadiusOf(id);
    for (int round = 0; round < r; ++round) {
        for (int k = 1; k <= s.current.count; ++k) ExpandReachCell(s.current.cells[k]);
        s.current = s.next;
        s.next.count = 0;
    }
}

// The square is taken from the unit's present cell, Speed and Energy, so call this before any of
// them changes; marks outside the new square would stay.
void ClearRangeMarks(std::uint16_t id) {
    if (id < FirstUnitId || id > LastUnitId) return;
    const TUnit& u = Units[id];
    const int r = ReachRadiusOf(id);
    auto& view = CurrentBattleView();
    for (int dx = -r; dx <= r; ++dx) {
        for (int dy = -r; dy <= r; ++dy) {
            const int x = u.X + dx;
            const int y = u.Y + dy;
            if (x < 1 || x > MapWidth || y < 1 || y > MapHeight) continue;
            const std::uint16_t w = Map[x][y];
            const bool otherSide = w > Side2Base || (w >= Side1Base + 91 && w <= Side1Base + 99);
            if (w >= Side1Base && !otherSide) continue;  // the player's own units keep theirs
            DecodeCellCode(x, y);
            if (CellInfo.ReachMark != 1) continue;
            const std::uint16_t plain = MakeCellCode(CellInfo.Tile, 0, CellInfo.Sight, CellInfo.OverhangCount);
            CellCodeWord(x, y) = plain;
            if (w >= Side1Base) {
                view.DrawUnit(w);
            } else {
                view.DrawCell(plain, x, y);
            }
            view.ShowCell(x, y);
        }
    }
}

void ShowUnitRange(std::uint16_t id, bool show) {
    if (show) {
        MarkReachableCells(id, 0);
    } else {
        ClearRangeMarks(id);
    }
}
