#include "engine/enemy_phase.h"

#include <string>

#include "engine/ai_support.h"
#include "engine/battle_view.h"
#include "engine/cell_access.h"
#include "engine/converging.h"
#include "engine/game_state.h"
#include "engine/map.h"
#include "engine/movement.h"
#include "engine/objectives.h"
#include "engine/radar.h"
#include "engine/seed_search.h"
#include "engine/unit_types.h"
#include "platform/os/clock.h"
#include "platform/rtl/random.h"

namespace ai {

bool HasFreeSector(int z, int members) {
    const int n = SectorCountOf(z);
    for (int s = 1; s <= n; ++s) {
        const TSector& sector = Zones[z].Sectors[s];
        if (sector.Group == 0 && sector.Capacity >= members) return true;
    }
    return false;
}

int GroupsInZone(int z) {
    int n = 0;
    for (int g = 1; g <= GroupCount(); ++g)
        if (Groups[g].Zone == z) ++n;
    return n;
}

bool IsObjectCell(int x, int y) {
    DecodeCellCode(x, y);
    return CellInfo.ObjectCell != 0;
}

void FreshSeed::Next() {
    // A hundred thousand reads span more than a millisecond of the real clock.
    constexpr int kReadsOfOneSeed = 100000;
    for (int reads = 1;; ++reads) {
        Randomize();
        if (!any_ || RandSeed != last_ || reads >= kReadsOfOneSeed) break;
    }
    any_ = true;
    last_ = RandSeed;
}

}  // namespace ai

using namespace ai;

int ClampNonNegative(int n) { return n > 0 ? n : 0; }

namespace {

// The group of a computer unit, or nullptr for a unit outside every group.
TAiGroup* GroupOf(const TUnit& u) { return IsGroup(u.Group) ? &Groups[u.Group] : nullptr; }

// The unit stays on its cell: it scans and fires as after any move.
void StandAndScan(std::uint16_t id) {
    TUnit& u = Units[id];
    u.DestX = u.X;
    u.DestY = u.Y;
    ExecuteUnitMove(id);
}

// Moves toward the order's aim; a unit without an aim holds its position.
void MoveToTarget(std::uint16_t id) {
    TUnit& u = Units[id];
    if (u.TargetX == 0 || u.TargetY == 0) {
        StandAndScan(id);
        return;
    }
    u.DestX = u.TargetX;
    u.DestY = u.TargetY;
    ExecuteUnitMove(id);
}

// The line a patrolling member follows: line Line of its Sector in its
// group's zone; nullptr when one of them names nothing.
const TSectorLine* PatrolLineOf(const TUnit& u, char* kind, bool* stationZone) {
    const TAiGroup* group = GroupOf(u);
    if (group == nullptr) return nullptr;
    const int z = group->Zone;
    if (!IsSector(z, u.Sector) || u.Line < 1 || u.Line > 3) return nullptr;
    const TSector& sector = Zones[z].Sectors[u.Sector];
    if (kind != nullptr) *kind = sector.Kind;
    if (stationZone != nullptr) *stationZone = ZoneHasStation(z);
    return &sector.Lines[u.Line];
}

int AbsDiff(int a, int b) { return a > b ? a - b : b - a; }

bool InNearRange(int value, int centre) { return value >= ClampNonNegative(centre - 3) && value <= centre + 3; }

}  // namespace

void SendGroupToZone(int g) {
    if (!IsGroup(g)) return;
    const TAiGroup& group = Groups[g];
    // A group with no zone has nowhere to go: its members hold their orders.
    if (!IsZone(group.Zone)) return;
    const TZone& zone = Zones[group.Zone];
    for (int m = 1; m <= 4; ++m) {
        const std::uint16_t id = group.Members[m];
        // A member holding position holds it for the rest of the mission.
        if (id == 0 || Units[id].Active == 0 || Units[id].AiState == AiHolding) continue;
        TUnit& u = Units[id];
        u.AiState = AiTravelling;
        u.WaitCount = 0;
        u.Zone = group.Zone;
        u.TargetX = static_cast<std::uint8_t>(zone.X + zone.Size / 2);
        u.TargetY = static_cast<std::uint8_t>(zone.Y + zone.Size / 2);
    }
}

bool ZoneHasRoomForGroup(std::uint16_t id) {
    const TAiGroup* group = GroupOf(Units[id]);
    if (group == nullptr || !IsZone(group->Zone)) return false;
    const TZone& zone = Zones[group->Zone];
    for (int k = 1; k <= 5; ++k) {
        const int link = zone.Links[k];
        if (!IsZone(link)) continue;
        if (Zones[link].SectorCount > GroupsInZone(link) + 1 && HasFreeSector(link, group->MemberCount)) return true;
    }
    return false;
}

bool ShouldGroupLeaveZone(std::uint16_t id) {
    const TAiGroup* group = GroupOf(Units[id]);
    if (group == nullptr) return false;
    const int z = group->Zone;
    if (!IsZone(z)) return false;
    int stationless = 0;
    for (int k = 5; k <= 4 + MissionZoneCount && k <= MaxZones; ++k)
        if (Zones[k].ObjectIndex == 0) ++stationless;
    if (ZoneHasStation(z)) return false;

    bool leave = z <= 4;
    if (!leave && stationless > 1 && group->TurnsInZone > 12) leave = true;
    if (!leave && stationless > 1 && TurnNumber == 1 && z >= 5) {
        Randomize();
        leave = RandomReal() > 0.5L;
    }
    if (leave && !ZoneHasRoomForGroup(id)) return false;
    return leave;
}

void ChooseNextZone(std::uint16_t id) {
    TAiGroup* group = GroupOf(Units[id]);
    if (group == nullptr || !IsZone(group->Zone)) return;
    const int z = group->Zone;
    const TZone& zone = Zones[z];
    int usable = 0;
    for (int k = 1; k <= 5; ++k) {
        const int link = zone.Links[k];
        if (link != 0 && IsZone(link) && Zones[link].Size != 6) ++usable;
    }
    if (usable == 0) return;

    // The draw picks among the first `usable` slots, whatever they hold: a
    // gap or a station zone there is a failed try.
    FreshSeed seed;
    for (int attempt = 1; attempt <= ZoneChoiceTries; ++attempt) {
        seed.Next();
        const int r = Random(usable) + 1;
        const int link = zone.Links[r];
        if (!IsZone(link)) continue;
        const TZone& candidate = Zones[link];
        if (candidate.Size == 6) continue;
        if (candidate.SectorCount <= GroupsInZone(link) + 1) continue;
        if (!HasFreeSector(link, group->MemberCount)) continue;
        group->PrevZone = static_cast<std::uint8_t>(z);
        group->Zone = static_cast<std::uint8_t>(link);
        group->TurnsInZone = 0;
        return;
    }
    group->PrevZone = static_cast<std::uint8_t>(z);
    group->TurnsInZone = 0;
}

void CheckZoneReached(std::uint16_t id) {
    TUnit& u = Units[id];
    // A unit set to hold a station it took on its way keeps holding it.
    if (u.AiState == AiHolding) return;
    int open = 0;
    for (int k = 5; k <= 4 + MissionZoneCount && k <= MaxZones; ++k)
        if (Zones[k].Size != 6) ++open;
    if (open == 1) {
        if (u.AiState != AiHolding) u.AiState = AiInZone;
        return;
    }
    if (AbsDiff(u.X, u.TargetX) <= 3 && AbsDiff(u.Y, u.TargetY) <= 3) {
        u.AiState = AiInZone;
        if (ZoneHasStation(u.Zone)) {
            const int k = Zones[u.Zone].ObjectIndex;
            if (IsStation(k) && Objects[k].Owner == 1) u.AiState = AiAttackingStation;
        }
    }
}

void AssignGroupLines(int g) {
    if (!IsGroup(g)) return;
    const TAiGroup& group = Groups[g];
    int count = 0;
    int weight = 0;
    for (int m = 1; m <= 4; ++m) {
        const std::uint16_t id = group.Members[m];
        if (id == 0) continue;
        ++count;
        const int type = Units[id].Type;
        if (type >= 1 && type <= 49) weight += 1;
        else if (IsTwoCellType(type)) weight += 2;
    }
    int b = 0;
    for (int m = 1; m <= 4; ++m) {
        const std::uint16_t id = group.Members[m];
        if (id == 0) continue;
        ++b;
        TUnit& u = Units[id];
        bool covered = true;
        if (b == 1) {
            u.Line = 1;
        } else if (b == 2 && count == 2) {
            u.Line = weight >= 3 ? 3 : 2;
        } else if (b == 2 && count == 3 && weight >= 3) {
            u.Line = 2;
        } else if (b == 3 && count == 3 && weight >= 3) {
            u.Line = 3;
        } else {
            covered = false;
        }
        // The size rules leave the rest of a larger group without a line;
        // they keep the one they had, or take the lines in turn.
        if (!covered && (u.Line < 1 || u.Line > 3)) u.Line = static_cast<std::uint8_t>((b - 1) % 3 + 1);
    }
}

void AssignGroupSector(int g) {
    if (!IsGroup(g)) return;
    TAiGroup& group = Groups[g];
    const int previous = group.Sector;
    int z = group.Zone;
    if (z == 0 && group.Members[1] != 0) z = Units[group.Members[1]].Zone;
    // No zone to take a sector in: the members keep what they do.
    if (!IsZone(z)) return;

    if (!HasFreeSector(z, group.MemberCount)) {
        for (int m = 1; m <= 4; ++m)
            if (group.Members[m] != 0) Units[group.Members[m]].AiState = AiHolding;
        return;
    }
    // The sector held before is released in the zone where it was taken,
    // which need not be the zone the group is in now.
    if (previous != 0) {
        for (int k = 1; k <= MaxZones; ++k)
            if (IsSector(k, previous) && Zones[k].Sectors[previous].Group == g) Zones[k].Sectors[previous].Group = 0;
    }

    // One free sector exists; the draws find it. The generator's cycle
    // reaches every value, but the walk in order settles it should a draw
    // sequence linger.
    const int n = SectorCountOf(z);
    auto fits = [&](int s) {
        const TSector& sector = Zones[z].Sectors[s];
        return sector.Group == 0 && sector.Capacity >= group.MemberCount;
    };
    Randomize();
    int s = 0;
    for (int draw = 0; draw < 100000; ++draw) {
        const int r = Random(n) + 1;
        if (fits(r)) {
            s = r;
            break;
        }
    }
    for (int k = 1; s == 0 && k <= n; ++k)
        if (fits(k)) s = k;

    group.Sector = static_cast<std::uint8_t>(s);
    Zones[z].Sectors[s].Group = static_cast<std::uint8_t>(g);
    AssignGroupLines(g);
}

void SetGroupLineTargets(int g) {
    if (!IsGroup(g)) return;
    const TAiGroup& group = Groups[g];
    const int z = group.Zone;
    const int s = group.Sector;
    for (int m = 1; m <= 4; ++m) {
        const std::uint16_t id = group.Members[m];
        if (id == 0) continue;
        TUnit& u = Units[id];
        if (u.AiState != AiHolding) u.AiState = AiToLineEnd;
        u.Sector = static_cast<std::uint8_t>(s);
        u.WaitCount = 0;
        // Without a sector or a line the member keeps its aim.
        if (!IsSector(z, s) || u.Line < 1 || u.Line > 3) continue;
        const TSectorLine& line = Zones[z].Sectors[s].Lines[u.Line];
        const long d1 = (line.X1 - u.X) * static_cast<long>(line.X1 - u.X) + (line.Y1 - u.Y) * static_cast<long>(line.Y1 - u.Y);
        const long d2 = (line.X2 - u.X) * static_cast<long>(line.X2 - u.X) + (line.Y2 - u.Y) * static_cast<long>(line.Y2 - u.Y);
        if (d2 > d1) {
            u.TargetX = static_cast<std::uint8_t>(line.X2);
            u.TargetY = static_cast<std::uint8_t>(line.Y2);
        } else {
            u.TargetX = static_cast<std::uint8_t>(line.X1);
            u.TargetY = static_cast<std::uint8_t>(line.Y1);
        }
    }
}

void CheckLineReached(std::uint16_t id) {
    TUnit& u = Units[id];
    if (u.AiState == AiHolding) return;
    char kind = 0;
    if (PatrolLineOf(u, &kind, nullptr) == nullptr) return;
    bool reached = false;
    switch (kind) {
        case 'H': reached = AbsDiff(u.Y, u.TargetY) <= 1; break;
        case 'V': reached = AbsDiff(u.X, u.TargetX) <= 1; break;
        case 'K': reached = AbsDiff(u.X, u.TargetX) <= 2 && AbsDiff(u.Y, u.TargetY) <= 2; break;
        default: break;
    }
    if (reached) u.AiState = AiPatrolling;
}

void PatrolLine(std::uint16_t id) {
    TUnit& u = Units[id];
    char kind = 0;
    bool stationZone = false;
    const TSectorLine* line = PatrolLineOf(u, &kind, &stationZone);
    if (line == nullptr) return;
    const int t = stationZone ? 1 : 2;
    const int x = u.X;
    const int y = u.Y;
    bool atEnd1 = false;
    bool atEnd2 = false;
    switch (kind) {
        case 'H':
            atEnd1 = x <= line->X1 + t && InNearRange(y, line->Y1);
            atEnd2 = x >= line->X2 - t && InNearRange(y, line->Y2);
            break;
        case 'V':
            atEnd1 = y <= line->Y1 + t && InNearRange(x, line->X1);
            atEnd2 = y >= line->Y2 - t && InNearRange(x, line->X2);
            break;
        case 'K':
            atEnd1 = InNearRange(x, line->X1) && InNearRange(y, line->Y1);
            atEnd2 = InNearRange(x, line->X2) && InNearRange(y, line->Y2);
            break;
        default: break;
    }
    if (atEnd1) {
        u.TargetX = static_cast<std::uint8_t>(line->X2);
        u.TargetY = static_cast<std::uint8_t>(line->Y2);
        ++u.WaitCount;
    }
    if (atEnd2) {
        u.TargetX = static_cast<std::uint8_t>(line->X1);
        u.TargetY = static_cast<std::uint8_t>(line->Y1);
        ++u.WaitCount;
    }
}

void WanderAirUnit(std::uint16_t id) {
    TUnit& u = Units[id];
    const int speed = u.Speed;
    auto candidate = [&](int div, int dir, int sx, int sy, int& cx, int& cy) {
        const int step = speed / div;
        int dx = 0;
        int dy = 0;
        if (dir == 1) dx = sx * step;
        else if (dir == 2) dy = sx * step;
        else {
            dx = sx * step;
            dy = sy * step;
        }
        cx = u.X + dx;
        cy = u.Y + dy;
        return OnMap(cx, cy) && !IsObjectCell(cx, cy);
    };
    // The draws can only ever land on these few cells; when none of them
    // may be taken the aircraft keeps its old target.
    bool any = false;
    for (int div = 1; div <= 2 && !any; ++div)
        for (int dir = 1; dir <= 3 && !any; ++dir)
            for (int sx = -1; sx <= 1 && !any; sx += 2)
                for (int sy = -1; sy <= 1 && !any; sy += 2) {
                    int cx = 0;
                    int cy = 0;
                    any = candidate(div, dir, sx, sy, cx, cy);
                }
    if (!any) return;

    FreshSeed seed;
    for (int round = 0; round < SeedSearchLimit; ++round) {
        seed.Next();
        const int div = Random(2) + 1;
        const int dir = Random(3) + 1;
        const int sx = Random(2) == 0 ? 1 : -1;
        const int sy = Random(2) == 0 ? 1 : -1;
        int cx = 0;
        int cy = 0;
        if (candidate(div, dir, sx, sy, cx, cy)) {
            u.TargetX = static_cast<std::uint8_t>(cx);
            u.TargetY = static_cast<std::uint8_t>(cy);
            return;
        }
    }
}

namespace {

// Pass C for one unit: its own order, after the converging has had its go.
void FollowOrder(std::uint16_t id) {
    TUnit& u = Units[id];
    if (IsAircraft(u.Type)) {
        WanderAirUnit(id);
        ExecuteUnitMove(id);
        return;
    }
    const int g = u.Group;
    if (u.AiState < AiTravelling && IsGroup(g) && ShouldGroupLeaveZone(id)) {
        ChooseNextZone(id);
        SendGroupToZone(g);
    }
    if (u.WaitCount > 4 && u.AiState != AiInZone && u.AiState != AiAttackingStation && u.AiState != AiHolding &&
        IsGroup(g)) {
        // Members already holding position (one that took a station) are
        // not patrolling; they stay where they are whatever happens here.
        bool heldBefore[5] = {};
        for (int m = 1; m <= 4; ++m) {
            const std::uint16_t member = Groups[g].Members[m];
            heldBefore[m] = member != 0 && Units[member].AiState == AiHolding;
        }
        AssignGroupSector(g);
        if (u.AiState == AiHolding) {
            // No free sector: the group goes on patrolling its old lines.
            for (int m = 1; m <= 4; ++m) {
                const std::uint16_t member = Groups[g].Members[m];
                if (member == 0 || heldBefore[m]) continue;
                Units[member].AiState = AiPatrolling;
                Units[member].WaitCount = 0;
            }
        } else {
            SetGroupLineTargets(g);
        }
    }

    switch (u.AiState) {
        case AiToLineEnd:
            MoveToTarget(id);
            CheckLineReached(id);
            break;
        case AiPatrolling:
            PatrolLine(id);
            MoveToTarget(id);
            break;
        case AiTravelling:
            MoveToTarget(id);
            CheckZoneReached(id);
            break;
        case AiInZone:
            if (!IsGroup(g)) {
                StandAndScan(id);
                break;
            }
            AssignGroupSector(g);
            if (u.AiState != AiHolding) SetGroupLineTargets(g);
            MoveToTarget(id);
            break;
        case AiAttackingStation: {
            // A zone without a station (or a station entry that names no
            // station) gives nothing to attack: the unit holds its position.
            const int k = ZoneHasStation(u.Zone) ? Zones[u.Zone].ObjectIndex : 0;
            if (!IsStation(k)) {
                StandAndScan(id);
                break;
            }
            u.TargetX = Objects[k].X;
            u.TargetY = Objects[k].Y;
            MoveToTarget(id);
            break;
        }
        default:
            break;  // no order yet: the unit does not act
    }
}

// The units that can act in a pass: their own, active, not yet acted and
// on the map (a unit off the map has no cell to act from).
bool ReadyToAct(const TUnit& u) { return u.Active != 0 && u.Acted == 0 && u.X != 0 && u.Y != 0; }

}  // namespace

void RunEnemyPhase() {
    WaitMilliseconds(300);
    AiBusy = 1;
    CurrentBattleView().InsertInfoLine(0, std::string(26, '-') + "End of " + std::to_string(TurnNumber) + ". turn");

    SightedPlayerUnits.Count = 0;
    SightedPlayerUnits.Slots.Fill(0);
    const int n = ComputerUnitCount();
    for (int i = 1; i <= n; ++i) Units[ComputerId(i)].Acted = 0;

    TOrderList orders;
    ListComputerUnitsWithOrders(orders);

    // A move may end the game (EndGame ran); the ended game's phase stops there.
    const std::uint32_t gamesEnded = GamesEnded;
    auto ended = [&] { return GamesEnded != gamesEnded; };
    auto unwind = [] { AiBusy = 0; };

    for (int i = 1; i <= n; ++i) {
        const std::uint16_t id = ComputerId(i);
        if (ReadyToAct(Units[id]) && IsInstallation(Units[id].Type)) {
            ExecuteUnitMove(id);
            if (ended()) return unwind();
        }
    }
    for (int i = 1; i <= n; ++i) {
        const std::uint16_t id = ComputerId(i);
        if (ReadyToAct(Units[id]) && Units[id].AiState == AiHolding) {
            ExecuteUnitMove(id);
            if (ended()) return unwind();
        }
    }
    for (int i = 1; i <= n; ++i) {
        const std::uint16_t id = ComputerId(i);
        if (!ReadyToAct(Units[id])) continue;
        // Every slot of the sighted list: slots are freed in place, so the
        // list has holes and its count says nothing of where they are.
        for (int s = 1; s <= SightedSlots; ++s) {
            const std::uint16_t t = SightedPlayerUnits.Slots[s];
            if (t == 0) continue;
            ConvergeOnUnit(t);
            if (ended()) return unwind();
        }
        for (int e = 1; e <= orders.Count && e <= MaxOrderEntries; ++e) {
            const TOrderEntry& entry = orders.Entries[e];
            if (entry.X == 0) continue;
            ConvergeOnPosition(entry.X, entry.Y, entry.DestX);
            if (ended()) return unwind();
        }
        if (Units[id].Acted != 0 || !ReadyToAct(Units[id])) continue;
        FollowOrder(id);
        if (ended()) return unwind();
    }

    PlanPortAttack();
    PlanPortAttack();

    for (int i = 1; i <= n; ++i) {
        TUnit& u = Units[ComputerId(i)];
        if (u.X != 0 && u.Type <= LastTypeCode) u.Fire = UnitTypes[u.Type].Fire;
    }
    for (int g = 1; g <= GroupCount(); ++g) {
        ++Groups[g].Turns;
        ++Groups[g].TurnsInZone;
    }
    AiBusy = 0;
}
