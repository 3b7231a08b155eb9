#pragma once
// Where a bought aircraft or installation may be put: a free object cell
// within three cells of a station the player holds.
#include <cstdint>

// Asked for each click while bought units are placed; shows "You have
// already placed air unit here." for the start cell of an own aircraft that
// flew off this turn.
bool CanDeployAirUnitAt(std::uint8_t x, std::uint8_t y, std::uint8_t owner);
// Asked before such a unit may be bought: is there any cell where one could go?
bool HasFreeDeployArea();

// The one cell test both answers share (without the message box).
bool IsFreeDeployCell(int x, int y, std::uint8_t owner);
// True when an own aircraft that has acted this turn started from (x, y).
bool IsAirUnitStartCell(int x, int y);
