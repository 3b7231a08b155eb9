/*
 * Turns the scenario record and the task-force file into units standing on the map.
 * BuildLoadedMission has BuildMissionForces create the records, group the computer's units and
 * move them to fixed cells, zones, stations and bases, then adds defences and technology. Placing
 * rests on one shared structure: Map holds the top word of a cell and a unit's Background holds
 * what it covers, so a unit is lifted before it is set down again. The Zone of a group carries
 * decisions from one step to the next, which makes the order of the steps matter.
 */
#include "engine/mission_setup.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/ai_groups.h"
#include "engine/campaign.h"
#include "engine/defence_placement.h"
#include "engine/game_state.h"
#include "engine/map.h"
#include "engine/map_file.h"
#include "engine/map_grid.h"
#include "engine/scenario.h"
#include "engine/seed_search.h"
#include "engine/technology.h"
#include "engine/unit_factory.h"
#include "engine/unit_types.h"
#include "platform/os/clock.h"
#include "platform/rtl/paths.h"
#include "platform/rtl/random.h"
#include "platform/rtl/text_file.h"

std::uint16_t UpgradeBudget = 0;

namespace {

// Set anew by each CreateTaskForces call; true just for the computer's force in game mode 3 on
// turn 0.
bool UpgradeOn = false;

bool OnMap(int x, int y) { return x >= 1 && x <= MapWidth && y >= 1 && y <= MapHeight; }

// A type the unit-type table fills (it has a name); every other code would
// make a unit with no values, no picture and no place on the map.
bool IsKnownType(int type) { return type >= 0 && type <= LastTypeCode && !UnitTypes[type].Name.Empty(); }

// No unit and no map object on the cell.
bool IsOpenCell(int x, int y) {
    // The bounds test must come first, since Map is indexed right after it. Words from Side1Base
    // up are units; DecodeCell then leaves its answer in the shared CellInfo, so read that before
    // decoding another cell.
    if (!OnMap(x, y)) return false;
    if (Map[x][y] >= Side1Base) return false;
    DecodeCell(x, y);
    return CellInfo.ObjectCell == 0;
}

// Puts a record on (x, y) over whatever the cell holds.
void SetOnCell(std::uint16_t id, int x, int y, std::uint8_t facing) {
    // The old cell word moves into Background, which keeps a unit underneath linked. Lift the
    // record first: set down again on a cell it still tops, it would get its own id as Background
    // and the stack would loop.
    TUnit& u = Units[id];
    u.X = static_cast<std::uint8_t>(x);
    u.Y = static_cast<std::uint8_t>(y);
    u.Facing = facing;
    std::uint16_t& w = Map[x][y];
    u.Background = w;
    w = id;
}

// The rear of a two-cell unit is a record of its own at id + CompanionIdOffset, with its own cell
// and Background, so it has to be lifted separately.
void LiftUnitAndRear(std::uint16_t id) {
    LiftUnitFromCell(id);
    if (IsTwoCellType(Units[id].Type)) LiftUnitFromCell(static_cast<std::uint16_t>(id + CompanionIdOffset));
}

// Capped so that walks over Groups stay inside the table even if more slots were counted than it
// holds.
int GroupWalkCount() { return EnemyGroupCount < MaxGroups ? EnemyGroupCount : MaxGroups; }

int ObjectCount() { return Objects.Count < MaxObjects ? Objects.Count : MaxObjects; }

}  // namespace

void LiftUnitFromCell(std::uint16_t id) {
    TUnit& u = Units[id];
    // A record that is not on the map, such as one with X or Y at 0, has nothing to lift.
    if (!OnMap(u.X, u.Y)) return;
    std::uint16_t& w = Map[u.X][u.Y];
    if (w == id) {
        w = u.Background;
        return;
    }
    // Somewhere lower in a stack: relink the unit above it.
    std::uint16_t above = w;
    // Follows Background links down from the top unit. With unit A on B on C, lifting B gives A
    // the Background of B, which is C. The walk ends at the first word that is not a unit id, and
    // the guard ends it if the links ever form a ring.
    for (int guard = 0; guard < 400 && above >= FirstUnitId && above <= LastUnitId; ++guard) {
        TUnit& upper = Units[above];
        if (upper.Background == id) {
            upper.Background = u.Background;
            return;
        }
        above = upper.Background;
    }
}

std::string TaskForceFilePath() { return ResolveDataPath(GamePath, "\\BAZE\\TAKT.TXT"); }

TTaskForce ReadTaskForce(std::uint16_t key) {
    TTaskForce force;
    TextReader reader(TaskForceFilePath());
    while (!reader.SeekEof()) {
        const auto first = static_cast<std::uint16_t>(reader.ReadInt());
        reader.ReadLn();
        // A line is judged by its first number alone; ReadLn has already dropped the rest, so the
        // loop goes straight to the next line.
        if (first != key) continue;
        reader.ReadInt();  // not used
        for (int s = 1; s <= 20; ++s) {
            TTaskForceSlot& slot = force.slots[s];
            slot.typeA = static_cast<std::uint8_t>(reader.ReadInt());
            slot.countA = static_cast<std::uint8_t>(reader.ReadInt());
            slot.typeB = static_cast<std::uint8_t>(reader.ReadInt());
            slot.countB = static_cast<std::uint8_t>(reader.ReadInt());
        }
        reader.ReadLn();
        force.found = true;
        break;
    }
    return force;
}

std::uint8_t UpgradeCampaignAircraft(std::uint8_t type) {
    // The budget is read once per call. From 71 to 90 it allows 80 to become 83; from 91 to 5000
    // it also allows 83 to become 86. With 100 left and a price difference of 30, the call leaves
    // 70, and the next aircraft stays as it is.
    const int budget = UpgradeBudget;
    bool inSet = false;
    if (budget >= 71 && budget <= 90) inSet = type == 80;
    if (budget >= 91 && budget <= 5000) inSet = type == 80 || type == 83;
    if (!inSet) return type;
    const auto candidate = static_cast<std::uint8_t>(type + 3);
    // The type the player must eliminate is never changed.
    if (Objectives[1].Kind == 3 && Objectives[1].UnitType == candidate) return type;
    // The difference may exceed what is left: 75 less 80 becomes 65531 in 16 bits, which lies in
    // neither range above.
    UpgradeBudget = static_cast<std::uint16_t>(UpgradeBudget - (UnitTypes[candidate].Price - UnitTypes[type].Price));
    return candidate;
}

void CreateTaskForces(std::uint8_t missionId, std::uint8_t side) {
    UpgradeOn = side == 1 && GameMode == 3 && TurnNumber == 0;
    if (UpgradeOn) UpgradeBudget = CampaignState.CarriedPP;

    // The two sides use neighbouring keys: mission 40 reads block 40 for the player and block 41
    // for the computer. A block that is not found leaves the side with a count of 0.
    const TTaskForce force = ReadTaskForce(static_cast<std::uint16_t>(missionId + side));

    if (side == 1) EnemyGroupCount = 0;
    const std::uint16_t base = side == 0 ? Side1Base : Side2Base;
    const int limit = side == 0 ? LastPlayerRecord : LastComputerRecord;
    int made = 0;
    for (int s = 1; s <= 20 && force.found; ++s) {
        const TTaskForceSlot& slot = force.slots[s];
        if (slot.typeA == 0) continue;
        // Counted once per used slot, before any unit is made, so a slot whose types are unknown
        // still counts.
        if (side == 1) ++EnemyGroupCount;
        std::uint8_t typeA = slot.typeA;
        if (UpgradeOn && (typeA == 80 || typeA == 83)) typeA = UpgradeCampaignAircraft(typeA);

        // A computer group holds four members; installations never join one.
        int groupMembers = 0;
        // Records are numbered without gaps from base + 1, whatever slot they come from. Both
        // calls share groupMembers: a computer slot with 3 of type A and 2 of type B, none of them
        // installations, yields 3 and 1. Installations do not use up the four places, so they can
        // still be made after the group is full.
        auto make = [&](std::uint8_t type, int count) {
            if (!IsKnownType(type)) return;
            for (int k = 0; k < count && made < limit; ++k) {
                if (side == 1 && !IsInstallation(type)) {
                    if (groupMembers == 4) return;
                    ++groupMembers;
                }
                ++made;
                CreateUnit(static_cast<std::uint16_t>(base + made), type, static_cast<std::uint8_t>(s));
            }
        };
        make(typeA, slot.countA);
        make(slot.typeB, slot.countB);
    }
    if (side == 0)
        Side1Count = static_cast<std::uint8_t>(made);
    else
        Side2Count = static_cast<std::uint8_t>(made);
}

void PlaceFixedUnits() {
    const TScenarioRecord& r = MissionRecord;
    // An empty first entry means that the whole table is unused; a later empty entry is merely
    // skipped.
    if (r.FixedPositions[1].X == 0) return;
    const std::uint8_t heading = r.FixedHeading;
    bool taken[LastPlayerRecord + 2] = {};
    for (int e = 1; e <= 15; ++e) {
        const TFixedPosition& entry = r.FixedPositions[e];
        if (entry.X == 0) continue;
        int x = entry.X;
        const int y = entry.Y;
        if (OnMap(x, y) && Map[x][y] > Side1Base) x = x + 1;  // once; the new cell is not tested

        int record = 0;
        // Takes the first unused record of the wanted type, so two entries of the same type move
        // two different units.
        for (int i = 1; i <= Side1Count && i <= LastPlayerRecord && record == 0; ++i)
            if (!taken[i] && Units[Side1Base + i].Type == entry.Type) record = i;
        if (record == 0) continue;
        const auto id = static_cast<std::uint16_t>(Side1Base + record);
        const bool twoCell = IsTwoCellType(Units[id].Type);

        // The rear stands behind the front, against the facing.
        static const int stepX[8] = {1, 1, 0, -1, -1, -1, 0, 1};
        static const int stepY[8] = {0, 1, 1, 1, 0, -1, -1, -1};
        // The tables give one step forward for each facing. Heading 2 steps (0, 1), so a front at
        // (10, 10) has its rear at (10, 9). The mask keeps the index within 0..7.
        const int rearX = x - stepX[heading & 7];
        const int rearY = y - stepY[heading & 7];
        // A cell the record gives outside the map is no place for the unit.
        if (!OnMap(x, y) || (twoCell && !OnMap(rearX, rearY))) continue;
        // Marked after the bounds test, so an entry that is turned down leaves its record for a
        // later one.
        taken[record] = true;

        // Both cells are given back before either is set. Otherwise a new cell that overlaps the
        // old position would save the unit's own id as its Background.
        LiftUnitAndRear(id);
        SetOnCell(id, x, y, heading);
        if (twoCell) SetOnCell(static_cast<std::uint16_t>(id + CompanionIdOffset), rearX, rearY, heading);
    }
}

TTypeSpan ScatterTypeRange(std::uint8_t code) {
    // The special codes have to be tested before the general rule, because 125, 130 and 135 also
    // lie within 101..200. Code 0 returns the default span, which contains no type.
    switch (code) {
        case 0: return {};
        case 210: return {10, 49};
        case 125: return {25, 28};
        case 130: return {30, 34};
        case 135: return {35, 39};
        default: break;
    }
    // Ten types starting at code - 100: code 110 gives 10..19. The remaining codes select the
    // single type of the same number.
    if (code >= 101 && code <= 200) return {code - 100, code - 91};
    return {code, code};
}

namespace {

// A cell a scattered member may take (and, for a two-cell member, the cell
// above it for the rear).
bool IsScatterCell(int x, int y, bool twoCell) {
    // Stricter than OnMap: the last column and the last row are left out as well.
    if (x < 1 || x >= MapWidth || y < 1 || y >= MapHeight) return false;
    if (!IsOpenCell(x, y)) return false;
    // The y test keeps the rear at y - 1 from falling off the top of the map.
    return !twoCell || (y >= 2 && IsOpenCell(x, y - 1));
}

void PutMemberInZone(std::uint16_t id, int x, int y, int zone, std::uint8_t aiState) {
    LiftUnitAndRear(id);
    TUnit& u = Units[id];
    u.Zone = static_cast<std::uint8_t>(zone);
    u.AiState = aiState;
    // Facing 2 goes with a rear at y - 1, the same pairing that IsScatterCell tests; change the
    // two together.
    SetOnCell(id, x, y, 2);
    if (IsTwoCellType(u.Type)) SetOnCell(static_cast<std::uint16_t>(id + CompanionIdOffset), x, y - 1, 2);
}

// Draws are given a generous bound; the searches below first make sure that
// something fits, so the bound only guards against a broken generator.
constexpr int DrawLimit = 100000;

void ScatterMember(std::uint16_t id, int cx, int cy, int reach, int zone) {
    const bool twoCell = IsTwoCellType(Units[id].Type);
    // A fallbackX of 0 can stand for "none found" because IsScatterCell refuses any x below 1.
    int fallbackX = 0, fallbackY = 0;
    for (int x = cx - reach; x <= cx + reach && fallbackX == 0; ++x)
        for (int y = cy - reach; y <= cy + reach && fallbackX == 0; ++y)
            if (IsScatterCell(x, y, twoCell)) {
                fallbackX = x;
                fallbackY = y;
            }
    // No cell of the square fits: the member stays where it stands.
    if (fallbackX == 0) return;
    for (int draw = 0; draw < DrawLimit; ++draw) {
        // Sign and distance are drawn separately. With reach 4 an offset of 0 comes up one time in
        // five and each other offset, from -4 to 4, one time in ten, so members lean toward the
        // centre lines.
        const bool minusX = Random(2) == 0;
        const bool minusY = Random(2) == 0;
        const int dx = Random(reach + 1);
        const int dy = Random(reach + 1);
        const int x = minusX ? cx - dx : cx + dx;
        const int y = minusY ? cy - dy : cy + dy;
        if (IsScatterCell(x, y, twoCell)) {
            PutMemberInZone(id, x, y, zone, 11);
            return;
        }
    }
    PutMemberInZone(id, fallbackX, fallbackY, zone, 11);
}

}  // namespace

void ScatterGroupsAroundStations() {
    const TScenarioRecord& r = MissionRecord;
    if (r.ScatterCode1 == 0 && r.ScatterCode2 == 0) return;
    const TTypeSpan span1 = ScatterTypeRange(r.ScatterCode1);
    const TTypeSpan span2 = ScatterTypeRange(r.ScatterCode2);

    std::vector<int> qualifying;
    for (int g = 1; g <= GroupWalkCount(); ++g) {
        const TAiGroup& group = Groups[g];
        // Groups already sent to a zone above 4 are left alone, and without a first member there
        // is no leader whose type could be tested.
        if (group.Zone > 4 || group.Members[1] == 0) continue;
        const int leader = Units[group.Members[1]].Type;
        if (!span1.Contains(leader) && !span2.Contains(leader)) continue;
        if (IsAircraft(leader)) continue;
        qualifying.push_back(g);
    }
    if (qualifying.empty()) return;

    // Mission zones are numbered from 5, so three of them give 5..7. The cap at MaxZones protects
    // the indexing of Zones and held.
    const int lastZone = std::min(4 + static_cast<int>(MissionZoneCount), static_cast<int>(MaxZones));
    const bool single = MissionZoneCount == 1;
    int zoneCount = 0;
    if (single) {
        zoneCount = 1;
    } else {
        for (int z = 5; z <= lastZone; ++z)
            if (Zones[z].Size > 6) ++zoneCount;
    }
    // Without a mission zone that is not a station's, nothing can be placed.
    if (zoneCount == 0) return;

    // The even share per zone, at least 1. Seven groups over three zones give 2; once six are
    // placed, the test at the top of the loop raises the share to 3 for the seventh.
    int per = static_cast<int>(qualifying.size()) / zoneCount;
    if (per < 1) per = 1;
    int placed = 0;
    int held[MaxZones + 1] = {};
    for (const int g : qualifying) {
        if (placed >= per * zoneCount) ++per;
        Randomize();
        int z = 5;
        if (!single) {
            // A zone takes a group while it is below the current share; zones of size 6 are passed
            // over.
            auto fits = [&](int candidate) { return Zones[candidate].Size != 6 && held[candidate] < per; };
            int fallback = 0;
            for (int candidate = 5; candidate <= lastZone && fallback == 0; ++candidate)
                if (fits(candidate)) fallback = candidate;
            // With no zone left that fits, this group and the ones after it keep their present
            // places.
            if (fallback == 0) return;
            z = 0;
            for (int draw = 0; draw < DrawLimit && z == 0; ++draw) {
                // For lastZone 7 this draws from Random(3), so 5, 6 or 7. The search above has
                // already shown that one of them fits.
                const int candidate = 5 + Random(lastZone - 4);
                if (fits(candidate)) z = candidate;
            }
            if (z == 0) z = fallback;
        }
        TAiGroup& group = Groups[g];
        // A number above 4 also takes the group out of DeployGroupsToStations, which considers
        // zones 1..4, so a group scattered here is not posted a second time.
        group.Zone = static_cast<std::uint8_t>(z);
        group.PrevZone = static_cast<std::uint8_t>(z);
        group.Turns = 0;
        ++held[z];
        ++placed;

        const TZone& zone = Zones[z];
        // The middle of the zone, with halves cut off: X 10 and size 7 give 13.
        const int cx = zone.X + zone.Size / 2;
        const int cy = zone.Y + zone.Size / 2;
        const int reach = single ? 5 : 4;
        for (int m = 1; m <= 4; ++m)
            if (group.Members[m] != 0) ScatterMember(group.Members[m], cx, cy, reach, z);
    }
}

void DeployGroupsToStations() {
    if (Objects.Count == 0) return;
    const int kind = Objectives[1].Kind;
    // With a first objective of kind 1 or 2 the stations are manned whatever the record says, but
    // then just at objects of kind 1. Otherwise StationGroups must be set, and the computer's
    // objects of every kind qualify.
    const bool stationObjective = kind == 1 || kind == 2;
    if (!stationObjective && MissionRecord.StationGroups == 0) return;

    for (int k = 1; k <= ObjectCount(); ++k) {
        const TMapObject& object = Objects[k];
        if (object.Owner != 2) continue;
        if (stationObjective && object.Kind != 1) continue;
        const int z = object.Zone;
        if (z < 1 || z > MaxZones || Zones[z].X == 0) continue;

        // Rebuilt for each object, since the group posted in the previous round has changed its
        // Zone.
        std::vector<int> eligible;
        for (int g = 1; g <= GroupWalkCount(); ++g) {
            const TAiGroup& group = Groups[g];
            if (group.Zone < 1 || group.Zone > 4 || Zones[group.Zone].ObjectIndex != 0) continue;
            if (group.Members[1] == 0) continue;
            const int leader = Units[group.Members[1]].Type;
            if (IsStealthShip(leader) || IsAircraft(leader)) continue;
            bool transporter = false;
            for (int m = 1; m <= 4; ++m) {
                const std::uint16_t member = group.Members[m];
                // One member of type 1..9 is enough to keep the whole group back.
                if (member != 0 && Units[member].Type >= 1 && Units[member].Type <= 9) transporter = true;
            }
            if (!transporter) eligible.push_back(g);
        }
        if (eligible.empty()) continue;
        Randomize();
        const int g = eligible[static_cast<std::size_t>(Random(static_cast<int>(eligible.size())))];
        TAiGroup& group = Groups[g];
        // Must be set before the call below, which reads the station's zone from the group.
        group.Zone = static_cast<std::uint8_t>(z);
        group.PrevZone = static_cast<std::uint8_t>(z);
        group.Turns = 0;
        DeployGroupNearStation(g);
    }
}

void DeployGroupNearStation(int g) {
    TAiGroup& group = Groups[g];
    const int z = group.Zone;
    if (z < 1 || z > MaxZones) return;
    const int X = Zones[z].X;
    const int Y = Zones[z].Y;
    // Members 1..3 start near three corners of the station's zone; the
    // fourth takes the remaining corner and walks back toward the west.
    struct TStart {
        int x, y, step;
    };
    // For a zone at (20, 30) the members start at (21, 31), (24, 31), (21, 34) and (24, 34).
    // Members 1 and 3 search eastward, 2 and 4 westward. Entry 0 is a filler, so that the member
    // number can serve as the index.
    const TStart starts[5] = {{0, 0, 0}, {X + 1, Y + 1, 1}, {X + 4, Y + 1, -1}, {X + 1, Y + 4, 1}, {X + 4, Y + 4, -1}};
    const int members = group.MemberCount < 4 ? group.MemberCount : 4;
    for (int m = 1; m <= members; ++m) {
        const std::uint16_t id = group.Members[m];
        if (id == 0) continue;
        const bool needsRear = Units[id].Type > 46;
        const TStart& start = starts[m];
        // The search runs to the map edge and may leave the zone. Members placed earlier are
        // already in Map, so IsOpenCell keeps a later one off their cells.
        for (int x = start.x; x >= 1 && x <= MapWidth; x += start.step) {
            if (!IsOpenCell(x, start.y)) continue;
            if (needsRear && (start.y < 2 || !IsOpenCell(x, start.y - 1))) continue;
            PlaceGroupUnit(id, x, start.y, z);
            break;
        }
        // A member whose row holds no usable cell stays where it stands.
    }
}

void PlaceGroupUnit(std::uint16_t id, int x, int y, int zone) {
    // State 12 also frees the unit from the spacing rule in IsAcceptableDestination.
    PutMemberInZone(id, x, y, zone, Objectives[1].Kind == 1 ? 12 : 11);
}

void DeployAircraftAtBases() {
    if (Objects.Count == 0) return;
    // n numbers the aircraft of one side alone and starts again for the other. The ascending order
    // matters: AssignAircraftBase looks at lower records to see which bases are held.
    int n = 0;
    for (int i = 1; i <= Side1Count; ++i) {
        const auto id = static_cast<std::uint16_t>(Side1Base + i);
        if (IsAircraft(Units[id].Type)) AssignAircraftBase(id, ++n);
    }
    n = 0;
    for (int i = 1; i <= Side2Count; ++i) {
        const auto id = static_cast<std::uint16_t>(Side2Base + i);
        if (IsAircraft(Units[id].Type)) AssignAircraftBase(id, ++n);
    }
}

namespace {

// Looks through the 7 by 7 square around the object. A cell with a unit on it does not count, so
// parked aircraft use up the room.
bool HasFreeBaseCell(const TMapObject& object) {
    for (int dx = -3; dx <= 3; ++dx)
        for (int dy = -3; dy <= 3; ++dy) {
            const int x = object.X + dx, y = object.Y + dy;
            if (!OnMap(x, y)) continue;
            const std::uint16_t w = Map[x][y];
            if (w == 0 || w >= Side1Base) continue;
            DecodeCell(x, y);
            if (CellInfo.ObjectCell == 1 && CellInfo.DarkObject == 0) return true;
        }
    return false;
}

}  // namespace

void AssignAircraftBase(std::uint16_t id, int n) {
    const int side = id > Side2Base ? 2 : 1;
    const std::uint16_t base = side == 2 ? Side2Base : Side1Base;
    const int count = ObjectCount();
    if (count == 0) return;
    int own = 0;
    for (int k = 1; k <= count; ++k)
        if (Objects[k].Owner == side) ++own;

    // The side's aircraft handled before this one hold their bases.
    auto isBaseOfEarlier = [&](int b) {
        // For a placed aircraft Zone holds the index of its base in Objects, so comparing it with
        // b tells whether that base is taken.
        for (int other = base + 1; other < id; ++other) {
            const TUnit& u = Units[other];
            if (u.Active && IsAircraft(u.Type) && u.Zone == b) return true;
        }
        return false;
    };
    auto ownWithCell = [&](int b) { return Objects[b].Owner == side && HasFreeBaseCell(Objects[b]); };

    // Decide first whether any base can be had, so that the draws below
    // always end: with n above own any own object will do, and when every
    // unshared base is full the aircraft shares one.
    bool share = n > own;
    bool anyFree = false;
    for (int b = 1; b <= count; ++b)
        if (ownWithCell(b) && (share || !isBaseOfEarlier(b))) anyFree = true;
    if (!anyFree && !share) {
        share = true;
        for (int b = 1; b <= count; ++b)
            if (ownWithCell(b)) anyFree = true;
    }
    // No own object with a free cell: the aircraft stays where it is.
    if (!anyFree) return;

    DistinctSeedBound seeds(SeedSearchLimit);
    TCellPos cell;
    int chosen = 0;
    while (chosen == 0 && !seeds.Exhausted()) {
        seeds.Reseed();
        const int b = Random(count) + 1;
        // A draw that fails a test goes back for a new seed; a cell of (0, 0) counts as no cell
        // found.
        if (Objects[b].Owner != side) continue;
        if (!share && isBaseOfEarlier(b)) continue;
        cell = PickFreeCellNear(Objects[b].X, Objects[b].Y, 3);
        if (cell.x == 0 && cell.y == 0) continue;
        chosen = b;
    }
    // Reached with chosen still 0 when the seeds ran out: takes the first base in index order that
    // passes the same tests.
    for (int b = 1; b <= count && chosen == 0; ++b) {
        if (!ownWithCell(b) || (!share && isBaseOfEarlier(b))) continue;
        cell = PickFreeCellNear(Objects[b].X, Objects[b].Y, 3);
        chosen = b;
    }
    // Stores the object index rather than a zone number; isBaseOfEarlier depends on this for the
    // aircraft that follow.
    Units[id].Zone = static_cast<std::uint8_t>(chosen);
    PlaceUnitAtCell(id, cell.x, cell.y);
}

void PlaceUnitAtCell(std::uint16_t id, int x, int y) {
    // Lifting has to come first, because SetOnCell overwrites the X, Y and Background that the
    // lift needs.
    LiftUnitFromCell(id);
    SetOnCell(id, x, y, 6);
}

void NameSpecialUnits() {
    const TScenarioRecord& r = MissionRecord;
    const std::pair<std::uint8_t, const ShortString<15>*> specials[2] = {{r.SpecialType1, &r.SpecialName1},
                                                                          {r.SpecialType2, &r.SpecialName2}};
    for (const auto& [typeValue, name] : specials) {
        if (typeValue == 0) continue;
        // One number carries both side and type: 12 means the player's type 12, 112 the computer's
        // type 12. The first record of that type gets the name, and later ones keep theirs.
        const bool player = typeValue <= 100;
        const int type = player ? typeValue : typeValue - 100;
        const std::uint16_t base = player ? Side1Base : Side2Base;
        const int count = player ? Side1Count : Side2Count;
        for (int i = 1; i <= count; ++i) {
            TUnit& u = Units[base + i];
            if (u.Type != type) continue;
            u.Name = name->view();
            break;
        }
    }
}

void ApplyMissionTechnology() {
    for (int side = 1; side <= 2; ++side) {
        const auto& entries = side == 1 ? MissionRecord.Tech1 : MissionRecord.Tech2;
        for (int e = 1; e <= 10; ++e) {
            const TTechEntry& entry = entries[e];
            if (entry.Class == 0) continue;
            if (entry.Class > LastTechClass) continue;  // no such class
            // The range test protects the index into TechBonus; ApplyTechToClass is called for
            // other kinds too.
            if (entry.Kind >= 1 && entry.Kind <= 5) TechBonus[side][entry.Class][entry.Kind] = entry.Level;
            ApplyTechToClass(static_cast<std::uint8_t>(side), entry.Class, entry.Kind, entry.Level, 0);
        }
    }
}

void BuildMissionForces() {
    if (GameMode < 1 || GameMode > 3) return;
    // The order matters. The map comes first because placing reads its cells, units exist before
    // BuildAiGroups runs, and scattering precedes the station posts so that these choose among the
    // groups left over.
    ResetMapGrid();
    LoadMapFile(CurrentMap);
    ClearTechBonuses();
    CreateTaskForces(MissionRecord.MissionId, 0);
    CreateTaskForces(MissionRecord.MissionId, 1);
    BuildAiGroups();
    PlaceFixedUnits();
    ScatterGroupsAroundStations();
    DeployGroupsToStations();
    DeployAircraftAtBases();
    NameSpecialUnits();
}

void BuildLoadedMission() {
    // An X of 0 means that the player's first record has no place yet. Forces that already stand
    // are kept, while the defences and the technology below are applied in both cases.
    if (Units[Side1Base + 1].X == 0) BuildMissionForces();
    DeployFieldDefences59(MissionRecord.FieldDefences59Percent, MissionRecord.FieldDefences59Kinds);
    DeployObjectDefences(MissionRecord.ObjectDefences, MissionRecord.ObjectDefenceKinds);
    DeployFieldDefences8(MissionRecord.FieldDefences8Amount, MissionRecord.FieldDefences8Kinds);
    ApplyMissionTechnology();
}
