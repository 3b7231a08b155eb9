#pragma once
// The unit types, their classes, the detector sets, the approach offsets and
// the radar masks. All built in code at start-up and constant afterwards.
#include <bitset>
#include <cstdint>

#include "platform/rtl/array.h"
#include "platform/rtl/short_string.h"

struct TUnitType {
    ShortString<20> Name;
    std::uint8_t Speed = 0;
    std::uint8_t Radar = 0;   // index into RadarPatterns
    std::uint8_t Shield = 0;  // hit points
    std::uint8_t Fire = 0;    // shots per turn
    std::uint16_t Price = 0;  // production points; also the unit's value for event points
    std::uint8_t OverhangSet = 0;  // 2 cruisers, 3 battleships, else 0
    ShortString<3> Code;           // two letters shown before a unit's name
    std::uint8_t Picture = 0;      // picture number in the sprite lists
    std::uint8_t Icon = 0;
    float RadarCircle = 0;         // radius in cells of the selected unit's circle; 0 none
    std::uint8_t Energy = 0;
    std::uint8_t MarkTile = 0;     // last-known mark: the cell's tile becomes MarkTile + 36; 0 none
    std::uint8_t MarkPicture = 0;
};

constexpr int FirstTypeCode = 0;
constexpr int LastTypeCode = 150;
extern Array<TUnitType, FirstTypeCode, LastTypeCode> UnitTypes;

// Types whose radar sees stealth ships (10..19), and types that see aircraft (80..89).
extern std::bitset<256> AntiStealthTypes;
extern std::bitset<256> AirDetectorTypes;

struct TApproachOffset {
    std::int8_t dx = 0;
    std::int8_t dy = 0;
};
// Cells round a target, ring by ring, in the order the computer tries them.
extern Array<TApproachOffset, 1, 37> ApproachOffsets;

// One 7x7 mask per radar value, indexed [radar][dx][dy] with dx, dy in -3..3.
using TRadarMask = Array<Array<std::uint8_t, -3, 3>, -3, 3>;
constexpr int LastRadarPattern = 5;
extern Array<TRadarMask, 0, LastRadarPattern> RadarPatterns;

// Fills UnitTypes, AntiStealthTypes, AirDetectorTypes and ApproachOffsets.
void InitUnitTypes();
// Fills RadarPatterns.
void BuildRadarPatterns();

// The thirteen unit classes, 0..12.
constexpr int LastUnitClass = 12;
struct TTypeRange {
    int First;
    int Last;
};
// The type-code range of each class.
constexpr TTypeRange UnitClassRanges[LastUnitClass + 1] = {
    {0, 9},   {10, 19}, {20, 24}, {25, 34}, {40, 49},   {50, 59},   {60, 69},
    {70, 79}, {80, 89}, {90, 99}, {35, 39}, {100, 106}, {107, 109},
};
// The class of a type code; -1 for codes 110 and above, which have none.
int UnitClass(int type);

// direction = true: value is a type code; out.first := its class, out.second
// := 0 (codes 110 and above leave out.first as it was). direction = false:
// value is a class; out := the first and last type code of its range
// (classes above 12 leave out as it was).
struct TIntPair {
    std::int32_t first = 0;
    std::int32_t second = 0;
};
void MapTypeClass(std::uint8_t value, bool direction, TIntPair& out);

// The picture column of the types whose picture does not turn with the
// facing (war stars and installations); 0 for every other type.
std::uint8_t SpriteColumnForType(std::uint8_t type);

// The mask a radar value scans with: values above the last mask use the
// widest one (a mission's own technology can lift a radar past 5).
int RadarPatternIndex(int radar);

// Two-cell units (cruisers, battleships, motherships).
constexpr bool IsTwoCellType(int type) { return type >= 50 && type <= 79; }
// The other type-code ranges the rules test by kind.
constexpr bool IsStealthShip(int type) { return type >= 10 && type <= 19; }
constexpr bool IsWarStar(int type) { return type >= 35 && type <= 39; }
constexpr bool IsAircraft(int type) { return type >= 80 && type <= 89; }
constexpr bool IsAuxiliaryShip(int type) { return type >= 90 && type <= 99; }
// Installations never move: artillery 100..106 and radars 107..109.
constexpr bool IsInstallation(int type) { return type >= 100 && type <= 109; }
constexpr bool IsArtillery(int type) { return type >= 100 && type <= 106; }
constexpr bool IsRadarInstallation(int type) { return type >= 107 && type <= 109; }
// Drawn from one picture whatever the facing (no turret to turn).
constexpr bool IsTurretless(int type) { return IsWarStar(type) || IsRadarInstallation(type); }
