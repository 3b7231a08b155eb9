/*
 * Works out how many units still wait and how many cells could take them by scanning the shared
 * unit and object arrays on each call. No list is stored, so there is none to fall out of step.
 */
#include "engine/deployment_queue.h"

#include <bitset>

#include "engine/game_state.h"
#include "engine/map.h"
#include "engine/placement_checks.h"
#include "engine/unit_types.h"

bool IsWaitingDeployUnit(std::uint16_t id) {
    if (id <= Side1Base || id > Side1Base + 100) return false;
    const TUnit& u = Units[id];
    return u.Active != 0 && IsDeployedType(u.Type) && u.X == 0;
}

int CountWaitingDeployUnits() {
    int n = 0;
    for (int i = 1; i <= 100; ++i)
        if (IsWaitingDeployUnit(static_cast<std::uint16_t>(Side1Base + i))) ++n;
    return n;
}

int CountFreeDeployCells() {
    // Stations lie close together on many maps: a cell near two of them
    // counts once.
    std::bitset<(MapSize + 1) * (MapSize + 1)> seen;
    int n = 0;
    const int count = Objects.Count <= MaxObjects ? Objects.Count : MaxObjects;
    for (int k = 1; k <= count; ++k) {
        const TMapObject& o = Objects[k];
        if (o.Owner != 1) continue;
        for (int a = -3; a <= 3; ++a) {
            for (int b = -3; b <= 3; ++b) {
                const int x = o.X + a;
                const int y = o.Y + b;
                if (x < 1 || x > MapSize || y < 1 || y > MapSize) continue;
                // The range check has to come first. With x and y in 1..MapSize each cell gets its
                // own key, and the largest, at x = y = MapSize, is (MapSize + 1) squared minus 1,
                // the last bit of the set.
                const std::size_t key = static_cast<std::size_t>(x * (MapSize + 1) + y);
                if (seen[key]) continue;
                seen[key] = true;
                if (IsFreeDeployCell(x, y, 1)) ++n;
            }
        }
    }
    return n;
}

void SyncDeployModeWithWaitingUnits() {
    DeployMode = CountWaitingDeployUnits() > 0 ? 1 : 0;
    DeployUnit = 0;
}
