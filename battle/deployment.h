#pragma once
// Placing bought aircraft and installations beside the player's own
// stations: the list of units waiting to be placed and its end.
#include <cstdint>

// Shows the list of waiting units in front of the info panel.
void ShowDeployList();
// Draws a waiting unit's row (show), or greys out the row of the unit just
// placed and counts it off (not show).
void DrawDeployListRow(std::uint16_t id, bool show);
// Leaves deployment mode.
void EndDeployment();
// The battle window's left click on map cell (x, y) while a unit is picked
// in the list (DeployMode 1, DeployUnit set): puts the unit there when the
// placement rule allows it, else shows the rule. True when placed.
bool PlaceDeployUnitAt(int x, int y);
// Starts the battle window's deployment timer, which shows how to place the
// waiting units once the battle window is active.
void StartDeploymentInstructions();
