#pragma once
// Placing bought aircraft and installations beside the player's own
// stations: the list of units waiting to be placed and its end.
#include <cstdint>

// Shows the list of waiting units in front of the info panel.
void ShowDeployList();
// Draws a waiting unit's row (show), or greys out the row of the unit just
// placed and counts it off (not show).
void DrawDeployListRow(std::uint16_t id, bool show);
// The placing click on map cell (x, y) while a unit picked in the list
// waits to be placed.
void PlaceDeployUnitAt(int x, int y);
// Leaves deployment mode.
void EndDeployment();
