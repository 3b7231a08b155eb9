#pragma once
// Where a unit can go this turn: a breadth-first walk over the eight
// neighbours within min(Speed, Energy) steps. Shown to the player as reach
// marks in the cell codes (mode 0), or recorded for the move planner in
// ReachGrid (mode 1).
#include <cstdint>

#include "platform/rtl/array.h"

constexpr int ReachRadius = 10;
// [dx][dy], offsets from the unit's cell; 1 = reachable this turn.
using TReachGrid = Array<Array<std::uint8_t, -ReachRadius, ReachRadius>, -ReachRadius, ReachRadius>;
extern TReachGrid ReachGrid;

// show: marks the reach of the unit; else removes the marks round it.
void ShowUnitRange(std::uint16_t id, bool show);
// mode 0 marks and repaints the reached cells, mode 1 fills ReachGrid.
void MarkReachableCells(std::uint16_t id, std::uint8_t mode);
// Removes the reach marks in the square of the unit's current radius.
void ClearRangeMarks(std::uint16_t id);

// min(Speed, Energy), kept inside the grid's radius (a mission's own
// technology could lift a speed past 10).
int ReachRadiusOf(std::uint16_t id);
