#pragma once
// Where the tests' scripted player sends a unit: the nearest station the
// computer holds, or with none left the nearest computer unit on the map,
// or, with neither, the unit's own cell.
#include "engine/game_state.h"
#include "engine/map.h"

inline void NearestAim(const TUnit& u, int& ax, int& ay) {
    ax = u.X;
    ay = u.Y;
    long best = -1;
    auto consider = [&](int x, int y) {
        const long d = (x - u.X) * static_cast<long>(x - u.X) + (y - u.Y) * static_cast<long>(y - u.Y);
        if (best < 0 || d < best) {
            best = d;
            ax = x;
            ay = y;
        }
    };
    for (int k = 1; k <= Objects.Count; ++k)
        if (Objects[k].Owner == 2) consider(Objects[k].X, Objects[k].Y);
    if (best >= 0) return;
    for (int i = 1; i <= Side2Count; ++i) {
        const TUnit& e = Units[Side2Base + i];
        if (e.Active != 0 && e.X != 0) consider(e.X, e.Y);
    }
}
