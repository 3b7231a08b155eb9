#pragma once
// Two reactions of the computer that cut across its zone orders: units that
// can reach a player unit seen this phase (or a position another computer
// unit was ordered to) close in on a free cell next to it and fire; and every
// few turns the group nearest to an undefended player-held major station is
// sent to take it back.
#include <cstdint>

#include "platform/rtl/array.h"

// Computer units that still hold a move order when the phase starts.
struct TOrderEntry {
    std::uint8_t X = 0;
    std::uint8_t Y = 0;
    std::uint8_t DestX = 0;
};
constexpr int MaxOrderEntries = 10;
struct TOrderList {
    std::uint8_t Count = 0;
    Array<TOrderEntry, 1, MaxOrderEntries> Entries;
};
void ListComputerUnitsWithOrders(TOrderList& list);

// Sends computer units, aircraft first, then ships, then the rest, at the
// player unit t while it stands on the map.
void ConvergeOnUnit(std::uint16_t t);
// Sends computer units at (x, y); with code mod 10 not 0 only anti-stealth types.
void ConvergeOnPosition(std::uint8_t x, std::uint8_t y, std::uint8_t code);

// The rounded distance from the unit to (x, y) when within its Speed +
// Radar, else 0 (also 0 on the cell itself).
int DistanceIfReachable(std::uint16_t id, int x, int y);

struct TApproachCell {
    std::int32_t X = 0;
    std::int32_t Y = 0;
};
// A free cell in the rings round (x, y) within the unit's Speed; (0, 0) when none.
TApproachCell FindApproachCell(std::uint16_t id, int x, int y);
// How many rings of the approach offsets a unit of the type searches.
int ApproachRingCount(int type);

// Plans one station attack when the turn is due.
void PlanPortAttack();
// The group nearest to zone z's corner (within 23 cells) among the groups
// in a station-less zone linked to z that have a member free to travel;
// 0 when none.
int FindNearestGroupToZone(int z);
