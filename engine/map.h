#pragma once
// The battlefield: the Map and OverlayMap layers, the packed cell code and
// its decoders, the stations (Objects) and the zones the computer moves in.
#include <cstdint>

#include "platform/rtl/array.h"

constexpr int MapSize = 100;

// A word per cell, indexed [x][y], both 1..100: 0 empty space, 1..59999 a
// cell code, 60001..60400 the id of the unit standing there (the cell's code
// is then that unit's Background).
using TMapLayer = Array<Array<std::uint16_t, 1, MapSize>, 1, MapSize>;
extern TMapLayer Map;
// Two overhang slots per cell (word div 100, word mod 100), each
// (OverhangSet, + 5 for a computer unit) * 10 + (corner 1..4, + 4 while visible).
extern TMapLayer OverlayMap;

// code = Tile * 100 + (ReachMark * 5 + Sight) * 10 + OverhangCount
constexpr std::uint16_t MakeCellCode(int tile, int reachMark, int sight, int overhangCount) {
    return static_cast<std::uint16_t>(tile * 100 + (reachMark * 5 + sight) * 10 + overhangCount);
}

// Mark tiles.
constexpr int TilePlayerMajorStation = 37;
constexpr int TileComputerMajorStation = 38;
constexpr int TilePlayerStation = 39;
constexpr int TileComputerStation = 40;
constexpr int TileGridColumn = 41;
constexpr int TileGridRow = 42;
constexpr int TileGridCross = 43;
constexpr int LastKnownTileOffset = 36;  // a hidden unit's mark is its type's MarkTile + 36

struct TCellInfo {
    std::int32_t Tile = 0;
    std::uint8_t Sight = 0;
    std::uint8_t ObjectNo = 0;
    std::uint8_t GroundTile = 0;
    std::uint8_t MarkTile = 0;
    std::uint8_t StationKind = 0;  // 1 player's major, 2 computer's major, 3 player's, 4 computer's
    std::uint8_t ReachMark = 0;
    std::uint8_t OverhangCount = 0;
    std::int32_t SheetRow = 0;
    std::uint8_t ObjectCell = 0;  // ships cannot enter, aircraft can
    std::uint8_t DarkObject = 0;
    std::uint8_t GreyObject = 0;
};
// The one shared result of DecodeCell: read it right after the call.
extern TCellInfo CellInfo;
void DecodeCell(int x, int y);
// How many cells DecodeCell has decoded since start (the benchmarks read it).
extern std::uint64_t CellDecodeCount;

struct TOverlaySlot {
    std::uint8_t Value = 0;
    std::uint8_t PictureSet = 0;
    std::uint8_t Corner = 0;
    std::uint8_t Computer = 0;
    std::uint8_t Hidden = 0;
};
extern Array<TOverlaySlot, 1, 2> OverlayInfo;
void DecodeOverlay(int x, int y);

#pragma pack(push, 1)
struct TMapObject {
    std::uint8_t X;
    std::uint8_t Y;
    std::uint8_t Owner;       // 1 player, 2 computer
    std::uint8_t FirstOwner;  // owner when the map was loaded
    std::uint8_t Zone;        // the size-6 zone defending it; 0 none
    std::uint8_t Kind;        // 1 major station, 2 station
    std::uint8_t Liberated;   // 1 once the player has held it
};
#pragma pack(pop)
static_assert(sizeof(TMapObject) == 7);

constexpr int MaxObjects = 25;
// The mission's stations: a count and entries 1..Count; entry numbers are
// the station numbers used everywhere.
struct TObjectTable {
    std::uint8_t Count = 0;
    Array<TMapObject, 1, MaxObjects> Entries;
    TMapObject& operator[](long i) { return Entries[i]; }
    const TMapObject& operator[](long i) const { return Entries[i]; }
    void Clear() {
        Count = 0;
        Entries.Fill(TMapObject{});
    }
};
extern TObjectTable Objects;

// The computer's zones. Zones 1..4 are the home zones at the map's edges,
// 5..4 + MissionZoneCount the mission zones.
struct TSectorLine {
    std::uint8_t Coord = 0;  // row ('H') or column ('V'); 0 for 'K'
    std::int32_t X1 = 0;
    std::int32_t Y1 = 0;
    std::int32_t X2 = 0;
    std::int32_t Y2 = 0;
    std::uint8_t Grade = 0;  // 1 short, 2 medium, 3 long
};
struct TSector {
    char Kind = 0;  // 'H', 'V' or 'K'
    Array<TSectorLine, 1, 3> Lines;
    std::uint8_t Group = 0;  // the group holding the sector; 0 free
    std::uint8_t Capacity = 0;
};
struct TZone {
    std::uint8_t Size = 0;  // mission zone: side in cells (6: a station's defence); home zone: heading
    std::uint8_t X = 0;
    std::uint8_t Y = 0;
    Array<std::uint8_t, 1, 5> Links;
    std::uint8_t Side = 0;
    std::uint8_t ObjectIndex = 0;  // the station the zone defends; 0 none
    Array<TSector, 1, 30> Sectors;
    std::uint8_t SectorCount = 0;
};
constexpr int MaxZones = 26;
extern Array<TZone, 1, MaxZones> Zones;

// Map dimensions and counts, set by the map loader.
extern std::int32_t MapWidth;
extern std::int32_t MapHeight;
extern std::uint8_t MapFileWidth;
extern std::uint8_t MapFileHeight;
extern std::uint8_t TerrainSet;  // 1 until a map sets it
extern std::uint8_t PlanetCount;
extern std::uint8_t MissionZoneCount;
