#pragma once
// Small shared pieces of the computer opponent: the walk over its units,
// checked reads of the group, zone and station tables, and the reseeding
// that makes every retry draw something new.
#include <algorithm>
#include <cstdint>

#include "engine/game_state.h"
#include "engine/map.h"
#include "engine/unit_factory.h"

namespace ai {

// The computer's units are Side2Base + 1 .. + this, never past its last
// ordinary record (the rear records follow at + 100).
inline int ComputerUnitCount() { return std::min<int>(Side2Count, LastComputerRecord); }
inline std::uint16_t ComputerId(int i) { return static_cast<std::uint16_t>(Side2Base + i); }
inline int GroupCount() { return std::min<int>(EnemyGroupCount, MaxGroups); }

inline bool IsShipType(int type) { return type >= 10 && type <= 79; }

inline bool IsGroup(int g) { return g >= 1 && g <= MaxGroups; }
inline bool IsZone(int z) { return z >= 1 && z <= MaxZones; }
inline bool IsStation(int k) { return k >= 1 && k <= Objects.Count && k <= MaxObjects; }
inline bool OnMap(int x, int y) { return x >= 1 && x <= MapWidth && y >= 1 && y <= MapHeight; }

// A zone has a station when it names one; 0 is none.
inline bool ZoneHasStation(int z) { return IsZone(z) && Zones[z].ObjectIndex != 0; }
inline int SectorCountOf(int z) { return IsZone(z) ? std::min<int>(Zones[z].SectorCount, 30) : 0; }
inline bool IsSector(int z, int s) { return s >= 1 && s <= SectorCountOf(z); }
// Whether zone z has a free sector that takes members units.
bool HasFreeSector(int z, int members);
// The groups 1..EnemyGroupCount whose zone is z.
int GroupsInZone(int z);
// Whether (x, y) is a map-object cell (ships cannot enter it), whatever
// units stand on it.
bool IsObjectCell(int x, int y);

// Reseeds the run-time generator from the clock for the next try of a
// search. Within one millisecond the clock gives the same seed, and the try
// would repeat the one before; so it reads the clock again until the seed
// is new (a clock that stands still is given up on after a bound and the
// seed taken as it is).
class FreshSeed {
public:
    void Next();

private:
    bool any_ = false;
    std::uint32_t last_ = 0;
};

}  // namespace ai
