/*
 * Decides where a bought unit may be put down. CanDeployAirUnitAt answers a click, and
 * IsFreeDeployCell does the shared test: on the map, not an aircraft's start cell, no unit there,
 * an object cell, and a station of the owner close by.
 */
#include "engine/placement_checks.h"

#include <cstdlib>

#include "engine/deployment_queue.h"
#include "engine/game_state.h"
#include "engine/map.h"
#include "engine/unit_types.h"
#include "platform/os/dialogs.h"

bool IsAirUnitStartCell(int x, int y) {
    for (int k = 1; k <= Side1Count && Side1Base + k <= LastUnitId; ++k) {
        const TUnit& u = Units[Side1Base + k];
        if (IsAircraft(u.Type) && u.Active != 0 && u.Acted != 0 && u.TargetX == x && u.TargetY == y)
            return true;
    }
    return false;
}

bool IsFreeDeployCell(int x, int y, std::uint8_t owner) {
    if (x < 1 || x > MapWidth || y < 1 || y > MapHeight) return false;
    if (IsAirUnitStartCell(x, y)) return false;
    if (Map[x][y] >= Side1Base) return false;
    DecodeCell(x, y);
    if (CellInfo.ObjectCell == 0) return false;
    const int count = Objects.Count <= MaxObjects ? Objects.Count : MaxObjects;
    for (int k = 1; k <= count; ++k) {
        const TMapObject& o = Objects[k];
        // The reach is a square, not a circle: a station at (10, 10) serves cells 7 to 13 on both
        // axes, corners included.
        if (o.Owner == owner && std::abs(o.X - x) <= 3 && std::abs(o.Y - y) <= 3) return true;
    }
    return false;
}

bool CanDeployAirUnitAt(std::uint8_t x, std::uint8_t y, std::uint8_t owner) {
    if (IsAirUnitStartCell(x, y)) {
        ShowMessage("You have already placed air unit here.");
        return false;
    }
    return IsFreeDeployCell(x, y, owner);
}

bool HasFreeDeployArea() { return CountFreeDeployCells() > 0; }
