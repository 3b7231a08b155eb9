/*
 * Sends computer units against a target outside their usual orders, and groups against undefended
 * stations. ConvergeOnUnit and ConvergeOnPosition share one scheme: walk the units, test the range
 * with DistanceIfReachable, pick a cell with FindApproachCell, act through SendTo, then walk again
 * from the start because the move may have changed the map. PlanPortAttack draws a station at
 * random, asks FindNearestGroupToZone for a group and rewrites its zone before sending it.
 */
#include "engine/converging.h"

#include <cmath>

#include "engine/ai_support.h"
#include "engine/enemy_phase.h"
#include "engine/game_state.h"
#include "engine/map.h"
#include "engine/movement.h"
#include "engine/objectives.h"
#include "engine/scenario.h"
#include "engine/unit_types.h"
#include "platform/rtl/random.h"
#include "platform/rtl/rounding.h"

using namespace ai;

namespace {

int RoundedDistance(int ax, int ay, int bx, int by) {
    const long double dx = ax - bx;
    const long double dy = ay - by;
    return static_cast<int>(RoundHalfEven(std::sqrt(dx * dx + dy * dy)));
}

// Sends a computer unit to the cell next to its target: it moves there (an
// aircraft only scans round it), then scans and fires.
void SendTo(std::uint16_t id, const TApproachCell& cell) {
    TUnit& u = Units[id];
    u.DestX = static_cast<std::uint8_t>(cell.X);
    u.DestY = static_cast<std::uint8_t>(cell.Y);
    if (IsAircraft(u.Type)) {
        u.TargetX = u.DestX;
        u.TargetY = u.DestY;
    }
    ExecuteUnitMove(id);
}

// The type classes of the three passes of ConvergeOnUnit.
bool InPass(int pass, int type) {
    switch (pass) {
        case 1: return IsAircraft(type);
        case 2: return IsShipType(type);
        default: return !IsAircraft(type) && !IsShipType(type);
    }
}

// The rings of the approach offsets: ring r covers entries First[r]..Last[r].
constexpr int kRingFirst[6] = {0, 2, 6, 10, 14, 22};
// Index 0 is filler because rings count from 1. The two tables must agree: ring 1 is entries 2 to
// 5, four cells, and ring 5 is 22 to 37, sixteen cells.
constexpr int kRingLast[6] = {0, 5, 9, 13, 21, 37};

}  // namespace

int ApproachRingCount(int type) {
    if (IsStealthShip(type)) return 2;
    if (type >= 20 && type <= 34) return 1;
    if (IsWarStar(type)) return 5;
    if (type >= 40 && type <= 49) return 2;
    if (type >= 50 && type <= 59) return 3;
    if (type >= 60 && type <= 69) return 4;
    if (type >= 70 && type <= 79) return 5;
    if (type >= 80 && type <= 84) return 2;
    if (type == 86 || type == 87) return 3;
    if (type == 88) return 4;
    // Transports, the other aircraft and the auxiliaries search like the
    // small ships; installations never move, one ring is enough.
    if (IsInstallation(type)) return 1;
    return 2;
}

int DistanceIfReachable(std::uint16_t id, int x, int y) {
    const TUnit& u = Units[id];
    const int d = RoundedDistance(u.X, u.Y, x, y);
    // Speed 4 and Radar 3 reach a distance of 6 but not 7. As 0 also means out of reach, callers
    // test for a positive result.
    return u.Speed + u.Radar >= d + 1 ? d : 0;
}

TApproachCell FindApproachCell(std::uint16_t id, int x, int y) {
    const TUnit& u = Units[id];
    const int rings = ApproachRingCount(u.Type);
    const bool aircraft = IsAircraft(u.Type);
    const long speed2 = static_cast<long>(u.Speed) * u.Speed;
    // The first cell that fits wins, in table order, so the choice favours the low rings and not
    // the cell closest to the unit.
    for (int r = 1; r <= rings; ++r) {
        for (int e = kRingFirst[r]; e <= kRingLast[r]; ++e) {
            const int cx = x + ApproachOffsets[e].dx;
            const int cy = y + ApproachOffsets[e].dy;
            if (!OnMap(cx, cy)) continue;
            if (Map[cx][cy] >= Side1Base) continue;
            if (!aircraft && IsObjectCell(cx, cy)) continue;
            const long dx = cx - u.X;
            const long dy = cy - u.Y;
            // Exact squares are compared, without rounding: with Speed 5 an offset of (1, 5) gives
            // 26 and is refused, although RoundedDistance would call it 5.
            if (dx * dx + dy * dy > speed2) continue;
            return TApproachCell{cx, cy};
        }
    }
    return TApproachCell{};
}

void ConvergeOnUnit(std::uint16_t t) {
    if (t < FirstUnitId || t > LastUnitId) return;
    // SendTo can end the game; a changed counter then stops the walk before it touches units
    // again.
    const std::uint32_t gamesEnded = GamesEnded;
    const int n = ComputerUnitCount();
    for (int pass = 1; pass <= 3; ++pass) {
        // Every unit sent has acted, so each walk sends a new one or none.
        for (;;) {
            // Checked before every walk, because the unit sent last may have destroyed the target.
            const TUnit& target = Units[t];
            if (target.X == 0 || target.Active == 0) return;
            bool sent = false;
            for (int i = 1; i <= n && !sent; ++i) {
                const std::uint16_t id = ComputerId(i);
                const TUnit& u = Units[id];
                if (u.AiState == AiAttackingStation || !InPass(pass, u.Type)) continue;
                // The loop ends because a sent unit comes back with Acted set; if it did not, the
                // same unit could be chosen again and again.
                if (u.Active == 0 || u.X == 0 || u.Acted != 0) continue;
                if (DistanceIfReachable(id, target.X, target.Y) <= 0) continue;
                const TApproachCell cell = FindApproachCell(id, target.X, target.Y);
                if (cell.X <= 0) continue;
                SendTo(id, cell);
                sent = true;
            }
            if (GamesEnded != gamesEnded) return;
            if (!sent) break;
        }
    }
}

// One pass in id order, without the type classes of ConvergeOnUnit. The position is fixed, so
// nothing checks whether a unit still stands there.
void ConvergeOnPosition(std::uint8_t x, std::uint8_t y, std::uint8_t code) {
    const int stealthy = code % 10;
    const std::uint32_t gamesEnded = GamesEnded;
    const int n = ComputerUnitCount();
    for (;;) {
        bool sent = false;
        for (int i = 1; i <= n && !sent; ++i) {
            const std::uint16_t id = ComputerId(i);
            const TUnit& u = Units[id];
            if (u.AiState == AiAttackingStation || u.Active == 0 || u.X == 0 || u.Acted != 0) continue;
            if (stealthy != 0 && !AntiStealthTypes.test(u.Type)) continue;
            if (DistanceIfReachable(id, x, y) <= 0) continue;
            const TApproachCell cell = FindApproachCell(id, x, y);
            if (cell.X <= 0) continue;
            SendTo(id, cell);
            sent = true;
        }
        if (GamesEnded != gamesEnded || !sent) return;
    }
}

void ListComputerUnitsWithOrders(TOrderList& list) {
    list = TOrderList{};
    const int n = ComputerUnitCount();
    for (int i = 1; i <= n; ++i) {
        const TUnit& u = Units[ComputerId(i)];
        if (u.Active == 0 || u.DestX == 0 || IsAircraft(u.Type)) continue;
        if (list.Count >= MaxOrderEntries) continue;
        ++list.Count;
        list.Entries[list.Count] = TOrderEntry{u.X, u.Y, u.DestX};
    }
}

int FindNearestGroupToZone(int z) {
    if (!IsZone(z)) return 0;
    // Distances must be below this start value, and the strict comparison keeps the lower group
    // number on a tie.
    int best = 24;
    int result = 0;
    for (int g = 1; g <= GroupCount(); ++g) {
        const TAiGroup& group = Groups[g];
        // IsZone is tested before the zone number is used as an index into Zones below.
        if (group.MemberCount == 0 || !IsZone(group.Zone) || ZoneHasStation(group.Zone)) continue;
        bool linked = false;
        for (int k = 1; k <= 5; ++k)
            if (Zones[group.Zone].Links[k] == z) linked = true;
        if (!linked) continue;
        // The group stands where its last member still in play stands; a
        // destroyed member's record lies at (0, 0), off the map.
        // A group whose members all hold position cannot be sent anywhere.
        const TUnit* last = nullptr;
        bool canTravel = false;
        for (int m = 1; m <= 4; ++m) {
            const std::uint16_t id = group.Members[m];
            if (id != 0 && Units[id].Active != 0 && Units[id].X != 0) {
                last = &Units[id];
                if (Units[id].AiState != AiHolding) canTravel = true;
            }
        }
        if (last == nullptr || !canTravel) continue;
        const int d = RoundedDistance(last->X, last->Y, Zones[z].X, Zones[z].Y);
        if (d < best) {
            result = g;
            best = d;
        }
    }
    return result;
}

namespace {

bool IsStationDefended(int k) {
    const int zone = Objects[k].Zone;
    for (int g = 1; g <= GroupCount(); ++g) {
        const TAiGroup& group = Groups[g];
        // A group counts by its assigned zone, not by where its members stand, so one still on the
        // way already defends the station.
        if (group.Zone != zone || group.MemberCount == 0) continue;
        for (int m = 1; m <= 4; ++m) {
            const std::uint16_t id = group.Members[m];
            if (id != 0 && Units[id].Active != 0) return true;
        }
    }
    return false;
}

}  // namespace

void PlanPortAttack() {
    const int interval = MissionRecord.StationAttackInterval;
    // The zero test also guards the remainder. An interval of 5 plans on turns 5, 10, 15 and so
    // on.
    if (interval == 0 || TurnNumber == 0 || TurnNumber % interval != 0) return;
    const int n = std::min<int>(Objects.Count, MaxObjects);
    if (n == 0) return;

    struct TCandidate {
        int station = 0;
        int zone = 0;
        // Slots that are not filled count as already tried, so a draw that lands on one is a miss.
        bool tried = true;
    };
    Array<TCandidate, 1, MaxObjects> slots;
    int candidates = 0;
    for (int k = 1; k <= n; ++k) {
        const TMapObject& o = Objects[k];
        if (o.Owner != 1 || o.Kind != 1 || IsStationDefended(k)) continue;
        ++candidates;
        slots[candidates] = TCandidate{k, o.Zone, false};
    }
    if (candidates == 0) return;

    // Every round adds the slots already tried, so the planning gives up
    // after at most 2N draws; each draw waits for a seed of its own.
    FreshSeed seed;
    int total = 0;
    for (;;) {
        for (int k = 1; k <= n; ++k)
            if (slots[k].tried) ++total;
        // With n = 4 and two candidates, draws that miss bring total to 2, 4, 6 and 8, so planning
        // stops after three draws.
        if (total >= 2 * n) return;
        seed.Next();
        const int r = Random(n) + 1;
        if (slots[r].tried) continue;
        slots[r].tried = true;
        const int g = FindNearestGroupToZone(slots[r].zone);
        if (g == 0) continue;
        TAiGroup& group = Groups[g];
        group.PrevZone = group.Zone;
        // The new zone must be stored before SendGroupToZone, which gets just the group number. It
        // also makes IsStationDefended count this station as defended at later plannings, while
        // the group keeps the zone and has an active member.
        group.Zone = static_cast<std::uint8_t>(slots[r].zone);
        group.TurnsInZone = 0;
        SendGroupToZone(g);
        return;
    }
}
