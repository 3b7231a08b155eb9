#pragma once
// The bought aircraft and installations that wait off the map to be placed
// beside the player's stations, and the free cells left to place them on.
#include <cstdint>

#include "engine/unit_types.h"

// Aircraft and installations are not put on the map when they are made:
// the player places each one beside his own stations.
constexpr bool IsDeployedType(int type) { return IsAircraft(type) || IsInstallation(type); }

// How many aircraft and installations may wait to be placed at once: the
// deployment list shows ten rows above its "SELECTED:" line.
constexpr int MaxWaitingDeployUnits = 10;

// An active aircraft or installation of the player's records 1..100 that
// does not stand on the map yet.
bool IsWaitingDeployUnit(std::uint16_t id);
int CountWaitingDeployUnits();
// The distinct cells where a bought unit could be put now: free object cells
// within three cells of a player's station, leaving out the start cells of
// own aircraft that flew off this turn.
int CountFreeDeployCells();
// Deployment mode on exactly while some unit waits; nothing is picked.
void SyncDeployModeWithWaitingUnits();
