#pragma once
// One unit's order for the turn, for both sides: the walk along the path and
// everything that follows a move (radar and shots, captures, the escort
// objective, the victory test, the next selection). Also the busy wait that
// paces every animation and the corner parts of diagonal two-cell units.
#include <cstdint>

// Carries out the order in DestX/DestY (the unit's own cell: a stand).
// Id 0 does nothing; nor does any order while a unit waits for its shot.
void ExecuteUnitMove(std::uint16_t id);

// Replaces DestX/DestY by a reachable cell near the order, or (0, 0).
void PlanMoveDestination(std::uint16_t id);

struct TReachTarget {
    std::uint8_t X = 0;
    std::uint8_t Y = 0;
    std::uint8_t Ring = 0;
};
// The reachable cell nearest to (tx, ty) in search order; (0, 0, 0) if none.
void FindNearestReachableCell(std::uint16_t id, std::uint8_t tx, std::uint8_t ty, TReachTarget& result);

// Whether a unit may end its move on the cell: computer units keep a cell
// between each other (except explorers, light frigates and attackers).
bool IsAcceptableDestination(std::uint16_t id, int x, int y);

// Moves one record (the front, or the rear following it) one cell.
void MoveUnitStep(std::uint16_t id, std::uint8_t x, std::uint8_t y, std::uint8_t newX, std::uint8_t newY,
                  std::uint8_t direction, bool isRear);

// Busy wait of about ms - 15 milliseconds of the time of day (across
// midnight too), processing no window messages.
void WaitMilliseconds(int ms);

// Removes or writes the two corner parts of a diagonal two-cell unit (id is
// its front record) in the cells beside it.
void UpdateDiagonalOverhang(std::uint16_t id, bool remove);

// Paints what a record covers at its cell: the unit below it, or the code.
void DrawCoveredCell(std::uint16_t id);

// Takes a record out of its cell: the cell gets back what the record
// covered. When another unit stands on this one, the stack is relinked
// below that unit instead, so that it stays on the map.
void LiftFromCell(std::uint16_t id);

// Paints the top of cell (x, y) as it stands now (a unit or the code) and
// shows it.
void PaintCellTop(int x, int y);

// Takes one record (a front or a rear) out of play: off its cell, which is
// painted again, and off the minimap, inactive at (0, 0).
void LeavePlay(std::uint16_t id);
