// The computer's group orders: leaving zones, zone choice and room, sectors
// and their claims, patrol lines, arrival, the order states through whole
// enemy phases, and the units that have no zone, sector or line to follow.
#include <set>

#include "platform/os/clock.h"
#include "platform/rtl/random.h"
#include "tests/engine/ai_test_support.h"

namespace {

// A clock read many times within each millisecond, as the real one is: it
// moves on by 1 ms every readsPerMs reads, and keeps the times it gave.
class SlowClock : public Clock {
public:
    SlowClock(std::uint32_t utc, int readsPerMs) : utc_(utc), readsPerMs_(readsPerMs) {}
    std::uint32_t LocalTimeOfDayMs() override { return UtcTimeOfDayMs(); }
    std::uint32_t UtcTimeOfDayMs() override {
        const std::uint32_t now = utc_;
        if (++reads_ % readsPerMs_ == 0) ++utc_;
        seen.insert(now);
        return now;
    }
    std::uint32_t TickCount() override { return utc_; }
    void Pause(std::uint32_t ms) override { utc_ += ms; }
    std::set<std::uint32_t> seen;

private:
    std::uint32_t utc_;
    int readsPerMs_;
    long reads_ = 0;
};

// Home zone 1 at the left edge, linked to the open mission zone 5 (12 cells
// at (20, 5)) and the station zone 6; zone 5 has four strip sectors.
class GroupOrdersTest : public AiTest {
protected:
    GroupOrdersTest() {
        HomeZone(1, 1, 10, {5, 6});
        MissionZone(5, 12, 20, 5, {1, 6});
        MissionZone(6, 6, 30, 30, {5}, Station(32, 32, 2, 1, 6));
        Sector(5, 1, 'H', 3, 20, 5, 31, 5);
        Sector(5, 2, 'H', 3, 20, 11, 31, 11);
        Sector(5, 3, 'V', 3, 20, 5, 20, 16);
        Sector(5, 4, 'V', 3, 26, 5, 26, 16);
        Sector(6, 1, 'H', 3, 30, 30, 35, 30);
        Sector(6, 2, 'V', 3, 30, 30, 30, 35);
        // A second open zone, so that arriving takes coming near the centre.
        MissionZone(7, 12, 5, 25, {5});
        Sector(7, 1, 'H', 3, 5, 25, 16, 25);
    }
};

TEST_F(GroupOrdersTest, HomeGroupLeavesAtOnceForTheOpenLinkedZone) {
    Put(60201, 25, 3, 12);
    Put(60202, 25, 3, 16);
    Group(1, 1, {60201, 60202});
    RunEnemyPhase();
    // Zone 6 is a station zone and never drawn; zone 5 is the only choice.
    EXPECT_EQ(Groups[1].Zone, 5);
    EXPECT_EQ(Groups[1].PrevZone, 1);
    for (std::uint16_t id : {60201, 60202}) {
        EXPECT_EQ(Units[id].AiState, AiTravelling) << id;
        EXPECT_EQ(Target(id), std::pair(26, 11)) << id;
        EXPECT_EQ(Units[id].Zone, 5);
        EXPECT_EQ(Units[id].Acted, 1) << "it moved on at once";
        EXPECT_GT(Units[id].X, 3) << id;
    }
    EXPECT_EQ(FindInvariantBreak(), "");
}

TEST_F(GroupOrdersTest, LeavingTheZone) {
    struct Case {
        const char* what;
        int zone;
        int turnsInZone;
        int turn;
        bool room;
        bool stationIn7;  // zone 7 names a station: zone 5 is the only one without
        bool leaves;
    };
    // Zone 7, a second station-less zone, makes N = 2. The clock is set so
    // that a first-turn draw would be above one half.
    const Case cases[] = {
        {"home zone", 1, 0, 5, true, false, true},
        {"home zone, no room next door", 1, 0, 5, false, false, false},
        {"the fourth home zone", 4, 0, 5, true, false, true},
        {"station zone never", 6, 40, 1, true, false, false},
        {"open zone, 13 phases", 5, 13, 5, true, false, true},
        {"open zone, 12 phases", 5, 12, 5, true, false, false},
        {"open zone, no room", 5, 13, 5, false, false, false},
        // A station makes a zone count whatever its size.
        {"open zone, 13 phases, the only one without a station", 5, 13, 5, true, true, false},
        {"open zone on turn 1, the only one without a station", 5, 0, 1, true, true, false},
    };
    HomeZone(4, 1, 30, {5, 6});
    const int station7 = Station(8, 28, 2, 2, 7);
    Put(60201, 25, 22, 7);
    for (const Case& c : cases) {
        Group(1, c.zone, {60201});
        Groups[1].TurnsInZone = static_cast<std::uint8_t>(c.turnsInZone);
        TurnNumber = static_cast<std::uint16_t>(c.turn);
        Zones[7].ObjectIndex = static_cast<std::uint8_t>(c.stationIn7 ? station7 : 0);
        clock.clock.SetUtcTimeOfDay(36000000);
        for (int z : {5, 6, 7})
            for (int s = 1; s <= Zones[z].SectorCount; ++s) Zones[z].Sectors[s].Group = c.room ? 0 : 9;
        EXPECT_EQ(ShouldGroupLeaveZone(60201), c.leaves) << c.what;
    }
}

TEST_F(GroupOrdersTest, OnTheFirstTurnAnOpenZoneIsLeftOnADrawAboveOneHalf) {
    Zones[5].Links[3] = 7;
    Put(60201, 25, 22, 7);
    Group(1, 5, {60201});
    TurnNumber = 1;
    int left = 0;
    int stayed = 0;
    for (std::uint32_t t = 0; t < 40; ++t) {
        clock.clock.SetUtcTimeOfDay(36000000 + 7919 * t);
        const bool leave = ShouldGroupLeaveZone(60201);
        // The draw just made is the seed after the reseed, scaled to [0, 1).
        EXPECT_EQ(leave, static_cast<long double>(RandSeed) / 4294967296.0L > 0.5L);
        EXPECT_EQ(RandSeed, (36000000u + 7919u * t) * 134775813u + 1u) << "the first draw after reseeding from the clock";
        (leave ? left : stayed)++;
    }
    EXPECT_GT(left, 0);
    EXPECT_GT(stayed, 0);
    TurnNumber = 2;
    EXPECT_FALSE(ShouldGroupLeaveZone(60201)) << "only on turn 1";
}

TEST_F(GroupOrdersTest, ZoneChoiceDrawsAmongTheFirstUsableSlots) {
    MissionZone(7, 12, 5, 25, {5});
    MissionZone(8, 12, 5, 2, {5});
    for (int z : {7, 8}) {
        Sector(z, 1, 'H', 3, Zones[z].X, Zones[z].Y, Zones[z].X + 11, Zones[z].Y);
        Sector(z, 2, 'H', 3, Zones[z].X, Zones[z].Y + 6, Zones[z].X + 11, Zones[z].Y + 6);
    }
    Put(60201, 25, 22, 7);
    struct Case {
        const char* what;
        std::vector<int> links;
        std::vector<int> reachable;  // zones the choice may end in
    };
    const Case cases[] = {
        // Two usable links (7, 8) make M = 2: only slots 1 and 2 are drawn,
        // and slot 2 is the station zone, so zone 8 in slot 3 is never taken.
        {"usable link behind a station zone", {7, 6, 8}, {7}},
        // M = 1 and slot 1 holds a gap: every try fails, the zone stays.
        {"gap in the first slot", {0, 7}, {5}},
        {"station zones only", {6}, {5}},
        // M = 1 counts the usable link in the last slot; slot 1 is drawn.
        {"usable link only in the last slot", {6, 6, 6, 6, 7}, {5}},
        {"both usable", {7, 8}, {7, 8}},
    };
    for (const Case& c : cases) {
        std::vector<int> seen;
        for (int run = 0; run < 12; ++run) {
            for (int k = 1; k <= 5; ++k) Zones[5].Links[k] = k <= static_cast<int>(c.links.size()) ? c.links[k - 1] : 0;
            Group(1, 5, {60201});
            Groups[1].TurnsInZone = 9;
            Groups[1].PrevZone = 3;
            ChooseNextZone(60201);
            const int z = Groups[1].Zone;
            EXPECT_TRUE(std::find(c.reachable.begin(), c.reachable.end(), z) != c.reachable.end()) << c.what << ": " << z;
            if (std::find(seen.begin(), seen.end(), z) == seen.end()) seen.push_back(z);
            EXPECT_EQ(Groups[1].TurnsInZone, c.links == std::vector<int>{6} ? 9 : 0) << c.what;
            if (c.links != std::vector<int>{6}) {
                EXPECT_EQ(Groups[1].PrevZone, 5) << c.what;
            }
        }
        EXPECT_EQ(seen.size(), c.reachable.size()) << c.what;
    }
}

TEST_F(GroupOrdersTest, ZoneChoiceTriesDistinctSeedsAndGivesUp) {
    // The only usable slot is full: every try fails; the tries are
    // ZoneChoiceTries distinct seeds however the clock is read.
    Zones[5].Links[1] = 7;
    MissionZone(7, 12, 5, 25, {5});
    Sector(7, 1, 'H', 3, 5, 25, 16, 25, 4);
    Put(60201, 25, 22, 7);
    Group(1, 5, {60201});
    clock.clock.SetStepPerRead(1);
    const auto before = clock.clock.ElapsedMs();
    ChooseNextZone(60201);
    EXPECT_EQ(clock.clock.ElapsedMs() - before, static_cast<std::uint64_t>(ZoneChoiceTries));
    EXPECT_EQ(Groups[1].Zone, 5);
    EXPECT_EQ(Groups[1].PrevZone, 5);
    EXPECT_EQ(Groups[1].TurnsInZone, 0);
    // A clock that stands still still lets the choice end.
    clock.clock.SetStepPerRead(0);
    ChooseNextZone(60201);
    EXPECT_EQ(Groups[1].Zone, 5);

    // A real clock gives the same millisecond to many reads: every try
    // still waits for a seed of its own.
    SlowClock slow(36000000, 3);
    SetClock(&slow);
    ChooseNextZone(60201);
    SetClock(&clock.clock);
    EXPECT_EQ(slow.seen.size(), static_cast<std::size_t>(ZoneChoiceTries));

    // Sectors to spare, but every one taken: no try takes the zone.
    for (int s = 1; s <= 3; ++s) Sector(7, s, 'H', 3, 5, 24 + s, 16, 24 + s, 9);
    clock.clock.SetStepPerRead(5000);
    ChooseNextZone(60201);
    EXPECT_EQ(Groups[1].Zone, 5);
    // Two free sectors, but a group is there already: one more would leave
    // it no sector to move on to.
    Zones[7] = TZone{};
    MissionZone(7, 12, 5, 25, {5});
    Sector(7, 1, 'H', 3, 5, 25, 16, 25);
    Sector(7, 2, 'H', 3, 5, 27, 16, 27);
    Group(2, 7, {});
    ChooseNextZone(60201);
    EXPECT_EQ(Groups[1].Zone, 5);
}

TEST_F(GroupOrdersTest, RoomInALinkedZone) {
    struct Case {
        const char* what;
        int sectorCount;     // sectors of zone 7, all of capacity 2
        int groupsThere;     // other groups whose zone is 7
        int takenSectors;
        int members;
        int slot;            // the link slot of zone 5 that names zone 7
        bool room;
    };
    const Case cases[] = {
        {"free sectors, nobody there", 3, 0, 0, 2, 4, true},
        {"three sectors, two groups there", 3, 2, 0, 1, 4, false},
        {"four sectors, two groups there", 4, 2, 0, 1, 4, true},
        {"every sector taken", 3, 0, 3, 1, 4, false},
        {"sectors too small", 3, 0, 0, 3, 4, false},
        {"only the last sector free", 4, 0, 3, 1, 4, true},
        {"linked in the last slot", 3, 0, 0, 1, 5, true},
        {"only the thirtieth sector free", 30, 0, 29, 1, 4, true},
    };
    Put(60201, 25, 22, 7);
    Put(60202, 25, 24, 9);
    Put(60203, 25, 26, 7);
    for (const Case& c : cases) {
        for (int g = 1; g <= 4; ++g) Groups[g] = TAiGroup{};
        Zones[5].Links.Fill(0);
        Zones[5].Links[c.slot] = 7;
        MissionZone(7, 18, 2, 20, {5});
        for (int s = 1; s <= c.sectorCount; ++s) Sector(7, s, 'H', 2, 2, 20 + s, 19, 20 + s, s <= c.takenSectors ? 9 : 0);
        std::initializer_list<std::uint16_t> two = {60201, 60202};
        std::initializer_list<std::uint16_t> three = {60201, 60202, 60203};
        std::initializer_list<std::uint16_t> one = {60201};
        Group(1, 5, c.members == 1 ? one : c.members == 2 ? two : three);
        for (int g = 2; g < 2 + c.groupsThere; ++g) Group(g, 7, {});
        EXPECT_EQ(ZoneHasRoomForGroup(60201), c.room) << c.what;
    }
}

TEST_F(GroupOrdersTest, PatrolLinesBySizeOfTheGroup) {
    struct Case {
        const char* what;
        std::vector<int> types;
        std::vector<int> oldLines;
        std::vector<int> lines;
    };
    const Case cases[] = {
        {"two small ships", {25, 25}, {0, 0}, {1, 2}},
        {"small ship and cruiser", {25, 50}, {0, 0}, {1, 3}},
        {"three small ships", {25, 25, 25}, {0, 0, 0}, {1, 2, 3}},
        {"three small ships with other lines before", {25, 25, 25}, {2, 3, 1}, {1, 2, 3}},
        {"two aircraft weigh nothing", {80, 80}, {0, 0}, {1, 2}},
        // Not covered by the size rules: each keeps a line it had, or takes
        // the lines in turn.
        {"three weighing under 3", {25, 80, 80}, {0, 0, 3}, {1, 2, 3}},
        {"four members", {25, 25, 25, 25}, {0, 0, 0, 0}, {1, 2, 3, 1}},
        {"four, one keeps its line", {25, 25, 25, 25}, {2, 3, 3, 2}, {1, 3, 3, 2}},
    };
    for (const Case& c : cases) {
        std::vector<std::uint16_t> ids;
        for (std::size_t i = 0; i < c.types.size(); ++i) {
            const auto id = static_cast<std::uint16_t>(60201 + i);
            Put(id, static_cast<std::uint8_t>(c.types[i]), 10 + 3 * static_cast<int>(i), 30);
            Units[id].Line = static_cast<std::uint8_t>(c.oldLines[i]);
            ids.push_back(id);
        }
        Groups[1] = TAiGroup{};
        for (std::size_t i = 0; i < ids.size(); ++i) {
            Groups[1].Members[static_cast<int>(i) + 1] = ids[i];
            ++Groups[1].MemberCount;
        }
        AssignGroupLines(1);
        for (std::size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(Units[ids[i]].Line, c.lines[i]) << c.what << " member " << i + 1;
        for (std::uint16_t id : ids) Map[Units[id].X][Units[id].Y] = 0;
    }
}

TEST_F(GroupOrdersTest, SectorClaimsAndTheFartherLineEnd) {
    Put(60201, 25, 22, 7);
    Put(60202, 25, 29, 9);
    Group(1, 5, {60201, 60202});
    Groups[1].Sector = 0;
    AssignGroupSector(1);
    const int s = Groups[1].Sector;
    ASSERT_GE(s, 1);
    ASSERT_LE(s, 4);
    EXPECT_EQ(Zones[5].Sectors[s].Group, 1);
    SetGroupLineTargets(1);
    for (std::uint16_t id : {60201, 60202}) {
        const TUnit& u = Units[id];
        EXPECT_EQ(u.AiState, AiToLineEnd);
        EXPECT_EQ(u.Sector, s);
        const TSectorLine& line = Zones[5].Sectors[s].Lines[u.Line];
        const long d1 = (line.X1 - u.X) * (line.X1 - u.X) + (line.Y1 - u.Y) * (line.Y1 - u.Y);
        const long d2 = (line.X2 - u.X) * (line.X2 - u.X) + (line.Y2 - u.Y) * (line.Y2 - u.Y);
        EXPECT_EQ(Target(id), d2 > d1 ? std::pair(line.X2, line.Y2) : std::pair(line.X1, line.Y1)) << id;
    }

    // Re-planning releases the old sector and takes one free sector: the
    // group holds exactly one claim, the one it names. The draws reach
    // every sector.
    std::set<int> taken;
    for (int round = 0; round < 40; ++round) {
        AssignGroupSector(1);
        int claims = 0;
        for (int k = 1; k <= 4; ++k)
            if (Zones[5].Sectors[k].Group == 1) ++claims;
        EXPECT_EQ(claims, 1);
        EXPECT_EQ(Zones[5].Sectors[Groups[1].Sector].Group, 1);
        taken.insert(Groups[1].Sector);
    }
    EXPECT_EQ(taken, (std::set<int>{1, 2, 3, 4}));
    // With the old sector released all four are free: the first draw after
    // reseeding from the clock is taken.
    clock.clock.SetUtcTimeOfDay(36000000);
    RandSeed = 36000000;
    const int first = Random(4) + 1;
    clock.clock.SetUtcTimeOfDay(36000000);
    AssignGroupSector(1);
    EXPECT_EQ(Groups[1].Sector, first);

    // Every sector taken: the whole group holds position; its sector stays.
    const int held = Groups[1].Sector;
    for (int k = 1; k <= 4; ++k)
        if (k != held) Zones[5].Sectors[k].Group = 7;
    Zones[5].Sectors[held].Capacity = 1;
    AssignGroupSector(1);
    EXPECT_EQ(Units[60201].AiState, AiHolding);
    EXPECT_EQ(Units[60202].AiState, AiHolding);
    EXPECT_EQ(Groups[1].Sector, held);

    // Every member of a group of four holds.
    Put(60203, 25, 24, 12);
    Put(60204, 25, 26, 14);
    Put(60205, 25, 28, 14);
    Put(60208, 25, 30, 14);
    Group(3, 5, {60203, 60204, 60205, 60208});
    AssignGroupSector(3);
    for (std::uint16_t id : {60203, 60204, 60205, 60208}) EXPECT_EQ(Units[id].AiState, AiHolding) << id;

    // A group without a zone takes its sector in its first member's zone.
    Put(60210, 25, 8, 27);
    Group(2, 0, {60210});
    Units[60210].Zone = 7;
    AssignGroupSector(2);
    EXPECT_EQ(Groups[2].Sector, 1);
    EXPECT_EQ(Zones[7].Sectors[1].Group, 2);

    // The farther end by the squared distance: end 1 on a tie, and on a
    // column the rows count.
    MissionZone(8, 12, 8, 28);
    Sector(8, 1, 'H', 3, 10, 30, 20, 30);
    Put(60206, 25, 15, 33);
    Put(60207, 25, 12, 36).AiState = AiHolding;
    Group(4, 8, {60206, 60207});
    Groups[4].Sector = 1;
    Units[60206].Line = 1;
    SetGroupLineTargets(4);
    EXPECT_EQ(Target(60206), std::pair(10, 30)) << "a tie";
    EXPECT_EQ(Units[60206].AiState, AiToLineEnd);
    EXPECT_EQ(Units[60207].AiState, AiHolding) << "holding is for good";
    Sector(8, 1, 'V', 3, 10, 26, 10, 38);
    Map[15][33] = 0;
    Put(60206, 25, 10, 35);
    Units[60206].Line = 1;
    SetGroupLineTargets(4);
    EXPECT_EQ(Target(60206), std::pair(10, 26)) << "on a column";
}

TEST_F(GroupOrdersTest, TheOldSectorIsReleasedInTheZoneItWasTakenIn) {
    // Group 1 holds sector 2 of zone 5 and has been sent on to zone 7, where
    // group 2 holds sector 2. Taking a sector in zone 7 frees sector 2 of
    // zone 5, and leaves group 2's claim alone.
    MissionZone(7, 12, 5, 25, {5});
    for (int s = 1; s <= 4; ++s) Sector(7, s, 'H', 3, 5, 24 + s, 16, 24 + s);
    Put(60201, 25, 8, 27);
    Put(60210, 25, 14, 31);
    Group(1, 7, {60201});
    Group(2, 7, {60210});
    Groups[1].Sector = 2;
    Zones[5].Sectors[2].Group = 1;
    Zones[7].Sectors[2].Group = 2;
    AssignGroupSector(1);
    EXPECT_EQ(Zones[5].Sectors[2].Group, 0);
    EXPECT_EQ(Zones[7].Sectors[2].Group, 2);
    EXPECT_NE(Groups[1].Sector, 2);
    EXPECT_EQ(Zones[7].Sectors[Groups[1].Sector].Group, 1);
}

TEST_F(GroupOrdersTest, LineEndsAndTurnArounds) {
    struct Case {
        const char* what;
        char kind;
        int x1, y1, x2, y2;
        int ux, uy;
        bool stationZone;
        std::pair<int, int> target;  // after PatrolLine; (0, 0) unchanged
        int waitCount;
        bool reached;                // CheckLineReached toward the target
    };
    const Case cases[] = {
        {"H at end 1", 'H', 5, 10, 20, 10, 7, 12, false, {20, 10}, 1, false},
        {"H beyond the tolerance of a station zone", 'H', 5, 10, 20, 10, 7, 12, true, {0, 0}, 0, false},
        {"H at end 1 in a station zone", 'H', 5, 10, 20, 10, 6, 10, true, {20, 10}, 1, true},
        {"H at end 2", 'H', 5, 10, 20, 10, 19, 7, false, {5, 10}, 1, false},
        {"H mid-line", 'H', 5, 10, 20, 10, 12, 10, false, {0, 0}, 0, true},
        {"H row too far", 'H', 5, 10, 20, 10, 6, 14, false, {0, 0}, 0, false},
        {"V at end 1", 'V', 10, 5, 10, 20, 12, 6, false, {10, 20}, 1, false},
        {"V at end 2", 'V', 10, 5, 10, 20, 8, 19, false, {10, 5}, 1, false},
        {"V on the column", 'V', 10, 5, 10, 20, 11, 12, false, {0, 0}, 0, true},
        {"H just within end 2", 'H', 5, 10, 20, 10, 18, 10, false, {5, 10}, 1, true},
        {"V just within end 1", 'V', 10, 5, 10, 20, 10, 7, false, {10, 20}, 1, true},
        {"V column too far", 'V', 10, 5, 10, 20, 14, 6, false, {0, 0}, 0, false},
        {"V just within end 2", 'V', 10, 5, 10, 20, 10, 18, false, {10, 5}, 1, true},
        {"K two columns and three rows off end 1", 'K', 5, 5, 15, 15, 7, 8, false, {15, 15}, 1, false},
        {"K at end 1 of a falling line", 'K', 4, 14, 16, 3, 6, 16, false, {16, 3}, 1, true},
        {"K under end 2's columns, far from it", 'K', 4, 14, 16, 3, 15, 10, false, {0, 0}, 0, false},
        {"K at end 1", 'K', 5, 5, 15, 15, 7, 3, false, {15, 15}, 1, true},
        {"K at end 2", 'K', 5, 5, 15, 15, 13, 17, false, {5, 5}, 1, false},
        {"short line: both ends hold", 'H', 5, 10, 7, 10, 6, 10, false, {5, 10}, 2, true},
        // The near range of a line end at row 1 starts at row 0, not below.
        {"K near the map's edge", 'K', 1, 1, 10, 10, 2, 3, false, {10, 10}, 1, true},
        {"K on the map's corner", 'K', 1, 1, 10, 10, 1, 1, false, {10, 10}, 1, true},
        {"H three rows off end 1", 'H', 5, 10, 20, 10, 7, 13, false, {20, 10}, 1, false},
    };
    for (const Case& c : cases) {
        MissionZone(8, 20, 1, 1, {}, c.stationZone ? 1 : 0);
        Sector(8, 1, c.kind, 3, c.x1, c.y1, c.x2, c.y2);
        Put(60201, 25, c.ux, c.uy);
        Group(1, 8, {60201});
        TUnit& u = Units[60201];
        u.Sector = 1;
        u.Line = 1;
        u.TargetX = 33;
        u.TargetY = 33;
        u.WaitCount = 0;
        PatrolLine(60201);
        const std::pair<int, int> expected = c.target == std::pair(0, 0) ? std::pair(33, 33) : c.target;
        EXPECT_EQ(Target(60201), expected) << c.what;
        EXPECT_EQ(u.WaitCount, c.waitCount) << c.what;
        // Arrival, judged against the line's first end.
        u.AiState = AiToLineEnd;
        u.TargetX = static_cast<std::uint8_t>(c.x1);
        u.TargetY = static_cast<std::uint8_t>(c.y1);
        CheckLineReached(60201);
        EXPECT_EQ(u.AiState == AiPatrolling, c.reached) << c.what;
        Map[c.ux][c.uy] = 0;
    }
}

TEST_F(GroupOrdersTest, ArrivalInTheZone) {
    struct Case {
        const char* what;
        int ux, uy;
        int stationOwner;  // 0: the zone has no station
        bool onlyOpenZone;
        int size;          // of zone 5; 6 makes it a station zone
        int state;
    };
    const Case cases[] = {
        {"within 3 cells", 23, 8, 0, false, 12, AiInZone},
        {"4 cells off", 22, 8, 0, false, 12, AiTravelling},
        {"3 columns but 4 rows off", 23, 7, 0, false, 12, AiTravelling},
        {"player holds the station", 25, 10, 1, false, 12, AiAttackingStation},
        {"computer holds the station", 25, 10, 2, false, 12, AiInZone},
        {"one open zone: arrived anywhere", 2, 2, 0, true, 12, AiInZone},
        {"no open zone: 4 cells off", 22, 8, 0, true, 6, AiTravelling},
    };
    for (const Case& c : cases) {
        for (auto& z : Zones) z = TZone{};
        Objects.Clear();
        MissionZoneCount = 0;
        const int station = c.stationOwner != 0 ? Station(26, 11, c.stationOwner, 1, 5) : 0;
        MissionZone(5, c.size, 20, 5, {}, station);
        if (!c.onlyOpenZone) MissionZone(6, 12, 2, 25);
        Put(60201, 25, c.ux, c.uy);
        TUnit& u = Units[60201];
        u.Zone = 5;
        u.AiState = AiTravelling;
        u.TargetX = 26;
        u.TargetY = 11;
        CheckZoneReached(60201);
        EXPECT_EQ(u.AiState, c.state) << c.what;
        Map[c.ux][c.uy] = 0;
    }
}

// A unit that took a player's station on its way (to its zone or to its
// line's end) was set to hold it; arriving does not send it off again.
TEST_F(GroupOrdersTest, ArrivingLeavesAUnitHoldingItsStationHolding) {
    MissionZone(5, 12, 20, 5, {}, 0);
    MissionZone(6, 12, 2, 25);
    Sector(5, 1, 'H', 3, 5, 10, 20, 10);
    Put(60201, 25, 23, 8);
    Group(1, 5, {60201});
    TUnit& u = Units[60201];
    u.Zone = 5;
    u.Sector = 1;
    u.Line = 1;
    u.AiState = AiHolding;
    u.TargetX = 23;
    u.TargetY = 8;
    CheckZoneReached(60201);
    EXPECT_EQ(u.AiState, AiHolding) << "in its zone";
    u.TargetX = 5;
    u.TargetY = 10;
    u.X = 6;
    u.Y = 10;
    CheckLineReached(60201);
    EXPECT_EQ(u.AiState, AiHolding) << "at its line's end";
}

TEST_F(GroupOrdersTest, OrderStatesThroughEnemyPhases) {
    // A group sent to zone 5 travels, arrives, takes a sector, runs to its
    // lines and patrols them; a hit makes it re-plan.
    Put(60201, 25, 12, 11);
    Put(60202, 25, 12, 14);
    Group(1, 5, {60201, 60202});
    SendGroupToZone(1);
    std::vector<int> states;
    for (int phase = 1; phase <= 12; ++phase) {
        TurnNumber = static_cast<std::uint16_t>(phase + 1);
        RunEnemyPhase();
        ASSERT_EQ(FindInvariantBreak(), "") << "phase " << phase;
        const int state = Units[60201].AiState;
        if (states.empty() || states.back() != state) states.push_back(state);
    }
    // 10 travelling, 11 for the arrival's own phase at most, then 1 and 2.
    ASSERT_GE(states.size(), 3u);
    EXPECT_EQ(states.front(), AiTravelling);
    EXPECT_EQ(states.back(), AiPatrolling);
    EXPECT_TRUE(std::find(states.begin(), states.end(), AiToLineEnd) != states.end());
    EXPECT_GT(Units[60201].WaitCount, 0) << "it turns round at its line's ends";
    EXPECT_EQ(Units[60202].AiState, AiPatrolling) << "the last unit acts in every phase as well";
    const int sector = Groups[1].Sector;
    EXPECT_GE(sector, 1);
    EXPECT_EQ(Zones[5].Sectors[sector].Group, 1);

    // A hit (WaitCount 100) re-plans the sector at the next phase: the
    // members are sent to their lines afresh and the group holds one claim.
    Units[60201].WaitCount = 100;
    RunEnemyPhase();
    EXPECT_LE(Units[60201].WaitCount, 2);
    EXPECT_EQ(Units[60201].Sector, Groups[1].Sector);
    int claims = 0;
    for (int k = 1; k <= Zones[5].SectorCount; ++k)
        if (Zones[5].Sectors[k].Group == 1) ++claims;
    EXPECT_EQ(claims, 1);
}

TEST_F(GroupOrdersTest, ATravellingGroupKeepsItsCourse) {
    // Long in zone 5, with zone 7 open to it, the group would leave were it
    // not already on its way.
    Zones[5].Links[1] = 7;
    Sector(7, 2, 'H', 3, 5, 27, 16, 27);
    Put(60201, 25, 12, 20);
    Group(1, 5, {60201});
    Groups[1].TurnsInZone = 13;
    Units[60201].AiState = AiTravelling;
    Units[60201].TargetX = 26;
    Units[60201].TargetY = 11;
    TurnNumber = 5;
    ASSERT_TRUE(ShouldGroupLeaveZone(60201));
    RunEnemyPhase();
    EXPECT_EQ(Groups[1].Zone, 5);
    EXPECT_EQ(Groups[1].TurnsInZone, 14);
    EXPECT_EQ(Target(60201), std::pair(26, 11));
}

TEST_F(GroupOrdersTest, StandingOrdersDrawTheUnitsThatCanReachThem) {
    // Two computer units still hold move orders; only the second one's
    // position is within reach of the third, which has no order of its own.
    Put(60201, 25, 5, 5).DestX = 10;
    Put(60202, 25, 30, 30).DestX = 10;
    Put(60203, 25, 33, 30);
    // An order whose column is not a multiple of 10 draws only anti-stealth
    // types: not this gunboat.
    Put(60204, 25, 10, 30).DestX = 13;
    Put(60205, 25, 13, 30);
    TurnNumber = 4;
    RunEnemyPhase();
    EXPECT_EQ(Units[60205].Acted, 0);
    EXPECT_EQ(Cell(60205), std::pair(13, 30));
    EXPECT_EQ(Units[60203].Acted, 1);
    EXPECT_NE(Cell(60203), std::pair(33, 30));
    EXPECT_LE(std::abs(Units[60203].X - 30), 2);
    EXPECT_LE(std::abs(Units[60203].Y - 30), 2);
    EXPECT_EQ(FindInvariantBreak(), "");
}

TEST_F(GroupOrdersTest, TheThirtiethSightingIsConvergedOn) {
    // Two radar posts fill the sighted list: twenty player units by the
    // first, ten by the second, its explorer last. Only the explorer is
    // within the destroyer's reach.
    for (auto [id, x] : {std::pair<std::uint16_t, int>{60201, 8}, {60202, 30}}) {
        TUnit& post = Put(id, 104, x, 10);
        post.Radar = 5;
        post.Fire = 0;
    }
    std::uint16_t player = 60001;
    for (int y : {8, 9, 11, 12})
        for (int x = 6; x <= 10; ++x) Put(player++, 25, x, y).Shield = 50;
    for (int x = 27; x <= 33; ++x) Put(player++, 25, x, 9).Shield = 50;
    Put(player++, 25, 29, 11).Shield = 50;
    Put(player++, 25, 31, 11).Shield = 50;
    Put(player, 20, 30, 12).Shield = 50;
    TUnit& ship = Put(60203, 40, 30, 16);
    ship.Radar = 1;
    TurnNumber = 3;
    RunEnemyPhase();
    EXPECT_EQ(SightedPlayerUnits.Slots[30], player);
    EXPECT_EQ(ship.Acted, 1);
    EXPECT_LE(std::abs(ship.Y - 12), 2);
    EXPECT_EQ(FindInvariantBreak(), "");
}

TEST_F(GroupOrdersTest, AHitDoesNotReplanAnAttackOnTheStation) {
    Put(60201, 25, 30, 34).AiState = AiAttackingStation;
    Group(1, 6, {60201});
    Units[60201].WaitCount = 100;
    TurnNumber = 4;
    RunEnemyPhase();
    EXPECT_EQ(Units[60201].AiState, AiAttackingStation);
    EXPECT_EQ(Groups[1].Sector, 0);
    EXPECT_EQ(Zones[6].Sectors[1].Group, 0);
    EXPECT_EQ(Zones[6].Sectors[2].Group, 0);
    EXPECT_EQ(Target(60201), std::pair(32, 32));
    // The station of the unit's own zone is the aim, wherever its group is
    // sent.
    Objects[Zones[6].ObjectIndex].X = 33;
    Objects[Zones[6].ObjectIndex].Y = 31;
    Groups[1].Zone = 5;
    RunEnemyPhase();
    EXPECT_EQ(Target(60201), std::pair(33, 31));
}

TEST_F(GroupOrdersTest, AHitWithNoFreeSectorKeepsTheGroupPatrolling) {
    Put(60201, 25, 22, 7);
    Put(60202, 25, 28, 13);
    Group(1, 5, {60201, 60202});
    for (int s = 1; s <= 4; ++s) Zones[5].Sectors[s].Group = 9;
    Groups[1].Sector = 1;
    Zones[5].Sectors[1].Group = 1;
    for (std::uint16_t id : {60201, 60202}) {
        Units[id].AiState = AiPatrolling;
        Units[id].Sector = 1;
        Units[id].Line = 1;
    }
    Groups[1].MemberCount = 2;
    Zones[5].Sectors[1].Capacity = 1;  // too small for two, so nothing is free
    Units[60201].WaitCount = 100;
    RunEnemyPhase();
    EXPECT_EQ(Units[60201].AiState, AiPatrolling);
    EXPECT_EQ(Units[60202].AiState, AiPatrolling);
    EXPECT_LT(Units[60201].WaitCount, 100);
}

TEST_F(GroupOrdersTest, AGroupArrivingInAFullZoneHoldsPositionForGood) {
    Put(60201, 25, 25, 10);
    Group(1, 5, {60201});
    for (int s = 1; s <= 4; ++s) Zones[5].Sectors[s].Group = 9;
    Units[60201].AiState = AiInZone;
    Units[60201].TargetX = 26;
    Units[60201].TargetY = 11;
    // A second group arrives hit on its way, still naming the sector it
    // held in the zone it came from.
    Put(60202, 25, 28, 13);
    Group(2, 5, {60202});
    Groups[2].Sector = 2;
    Units[60202].AiState = AiInZone;
    Units[60202].WaitCount = 100;
    Units[60202].Line = 1;
    Units[60202].TargetX = 28;
    Units[60202].TargetY = 13;
    const auto cell = Cell(60201);
    for (int phase = 1; phase <= 3; ++phase) {
        TurnNumber = static_cast<std::uint16_t>(phase + 1);
        Zones[5].Sectors[1].Group = phase == 1 ? 9 : 0;  // a sector frees up later
        RunEnemyPhase();
        EXPECT_EQ(Units[60201].AiState, AiHolding) << phase;
        EXPECT_EQ(Cell(60201), cell);
        EXPECT_EQ(Units[60201].Acted, 1) << "it stands and scans";
        EXPECT_EQ(Units[60202].AiState, AiHolding) << phase;
        EXPECT_EQ(Cell(60202), std::pair(28, 13)) << phase;
        EXPECT_EQ(Target(60202), std::pair(28, 13)) << phase << ": no line is aimed at";
    }
}

TEST_F(GroupOrdersTest, HoldingPositionIsForGood) {
    // Sending a group on leaves a member that holds position where it is.
    // The others go, the fourth as well, with their turn-arounds forgotten;
    // a destroyed member is left as it was.
    Put(60201, 25, 25, 10).AiState = AiHolding;
    Put(60202, 25, 28, 13).AiState = AiPatrolling;
    Put(60203, 25, 30, 13).AiState = AiPatrolling;
    Put(60204, 25, 32, 13).AiState = AiPatrolling;
    Group(1, 7, {60201, 60202, 60203, 60204});
    Units[60201].TargetX = 25;
    Units[60201].TargetY = 10;
    Units[60203].Active = 0;
    Map[30][13] = 0;
    for (std::uint16_t id : {60202, 60203, 60204}) {
        Units[id].WaitCount = 3;
        Units[id].Zone = 5;
    }
    SendGroupToZone(1);
    EXPECT_EQ(Units[60201].AiState, AiHolding);
    EXPECT_EQ(Target(60201), std::pair(25, 10));
    for (std::uint16_t id : {60202, 60204}) {
        EXPECT_EQ(Units[id].AiState, AiTravelling) << id;
        EXPECT_EQ(Target(id), std::pair(11, 31)) << id;
        EXPECT_EQ(Units[id].WaitCount, 0) << id;
        EXPECT_EQ(Units[id].Zone, 7) << id;
    }
    EXPECT_EQ(Units[60203].AiState, AiPatrolling);
    EXPECT_EQ(Units[60203].Zone, 5);
    // A group with no zone has nowhere to send them.
    Groups[1].Zone = 0;
    Units[60202].AiState = AiPatrolling;
    SendGroupToZone(1);
    EXPECT_EQ(Units[60202].AiState, AiPatrolling);
    EXPECT_EQ(Target(60202), std::pair(11, 31));
    Map[32][13] = 0;
    Units[60203] = TUnit{};
    Units[60204] = TUnit{};

    // The station zone 6: member 1 took the station and holds it; member 2
    // patrols, is hit, and finds no free sector. Member 2 goes on
    // patrolling; member 1 still holds the station.
    Map[25][10] = 0;
    Map[28][13] = 0;
    Put(60201, 25, 32, 32).AiState = AiHolding;
    Put(60202, 25, 30, 33).AiState = AiPatrolling;
    Group(1, 6, {60201, 60202});
    Groups[1].Sector = 1;
    Zones[6].Sectors[1].Group = 1;
    Zones[6].Sectors[2].Group = 9;
    for (std::uint16_t id : {60201, 60202}) {
        Units[id].Sector = 1;
        Units[id].Line = 1;
    }
    Units[60202].WaitCount = 100;
    TurnNumber = 4;
    RunEnemyPhase();
    EXPECT_EQ(Units[60201].AiState, AiHolding);
    EXPECT_EQ(Cell(60201), std::pair(32, 32));
    EXPECT_EQ(Units[60202].AiState, AiPatrolling);
    EXPECT_LT(Units[60202].WaitCount, 100);
}

TEST_F(GroupOrdersTest, UnitsWithNothingToFollowHoldPosition) {
    struct Case {
        const char* what;
        int state;
        int unitZone;
        int groupZone;
        int sector;
        int line;
        int targetX;
        int targetY;
        bool acts;
    };
    const Case cases[] = {
        {"attacking a zone without a station", AiAttackingStation, 5, 5, 1, 1, 0, 0, true},
        {"attacking with no zone at all", AiAttackingStation, 0, 5, 1, 1, 0, 0, true},
        {"patrolling without a sector, no aim", AiPatrolling, 5, 5, 0, 0, 0, 0, true},
        {"patrolling without a sector, an aim in column 0", AiPatrolling, 5, 5, 0, 0, 0, 30, true},
        {"patrolling without a sector, an aim in row 0", AiPatrolling, 5, 5, 0, 0, 30, 0, true},
        {"patrolling a line 0", AiPatrolling, 5, 5, 1, 0, 0, 0, true},
        {"in a group without a zone", AiInZone, 0, 0, 0, 0, 0, 0, true},
        {"no order yet", AiNoOrder, 5, 5, 0, 0, 0, 0, false},
    };
    Station(10, 35, 1, 1, 0);  // a station no zone defends
    for (const Case& c : cases) {
        SetMapSize(40, 40);
        Put(60201, 25, 25, 10);
        Group(1, c.groupZone, {60201});
        TUnit& u = Units[60201];
        u.AiState = static_cast<std::uint8_t>(c.state);
        u.Zone = static_cast<std::uint8_t>(c.unitZone);
        u.Sector = static_cast<std::uint8_t>(c.sector);
        u.Line = static_cast<std::uint8_t>(c.line);
        u.TargetX = static_cast<std::uint8_t>(c.targetX);
        u.TargetY = static_cast<std::uint8_t>(c.targetY);
        Groups[1].Sector = static_cast<std::uint8_t>(c.sector);
        Groups[1].TurnsInZone = 0;
        TurnNumber = 5;
        RunEnemyPhase();
        EXPECT_EQ(Cell(60201), std::pair(25, 10)) << c.what;
        EXPECT_EQ(u.Acted, c.acts ? 1 : 0) << c.what;
        EXPECT_EQ(FindInvariantBreak(), "") << c.what;
    }
}

TEST_F(GroupOrdersTest, TheEndOfThePhase) {
    Put(60201, 40, 22, 7);
    Put(60202, 100, 30, 20);
    Put(60203, 25, 0 + 5, 38);
    Units[60201].Fire = 0;
    Units[60202].Fire = 0;
    TechBonus[2][UnitClass(40)][2] = 3;  // a fire bonus the computer does not get
    Group(1, 5, {60201});
    Group(2, 5, {});
    Groups[1].Turns = 4;
    Groups[1].TurnsInZone = 7;
    TurnNumber = 7;
    Put(60204, 40, 12, 30).Fire = 1;
    ASSERT_GT(UnitTypes[40].Fire, 1);
    view.infoLines = {"an older line"};
    view.waits.clear();
    RunEnemyPhase();
    ASSERT_FALSE(view.waits.empty());
    EXPECT_EQ(view.waits.front(), 300) << "the pause before the computer acts";
    EXPECT_EQ(view.infoLines.front(), "--------------------------End of 7. turn") << "the new line goes on top";
    EXPECT_EQ(Units[60204].Fire, UnitTypes[40].Fire) << "a part-used fire is refilled";
    EXPECT_EQ(Units[60201].Fire, UnitTypes[40].Fire);
    EXPECT_EQ(Units[60202].Fire, UnitTypes[100].Fire);
    EXPECT_EQ(Groups[1].Turns, 5);
    EXPECT_EQ(Groups[1].TurnsInZone, 8);
    EXPECT_EQ(Groups[2].TurnsInZone, 1);
    EXPECT_EQ(Groups[3].Turns, 0) << "a record past the group count";
    EXPECT_EQ(Groups[3].TurnsInZone, 0);
    EXPECT_EQ(AiBusy, 0);
    ASSERT_FALSE(view.infoLines.empty());
    EXPECT_EQ(view.infoLines.back(), "an older line");
}

TEST_F(GroupOrdersTest, OnlyTheComputersOwnRecordsOnTheMapAct) {
    // A unit off the map has no cell to act from; a count past the last
    // ordinary record does not reach the rear records behind it.
    TUnit& offMap = Put(60201, 25, 5, 5);
    Map[5][5] = 0;
    offMap.X = 0;
    offMap.Y = 0;
    offMap.AiState = AiTravelling;
    offMap.TargetX = 30;
    offMap.TargetY = 30;
    offMap.Fire = 0;
    Put(60202, 25, 10, 30).AiState = AiHolding;
    Put(60350, 25, 30, 30).AiState = AiHolding;
    Side2Count = 200;
    RunEnemyPhase();
    EXPECT_EQ(Units[60201].Acted, 0);
    EXPECT_EQ(Units[60201].X, 0);
    EXPECT_EQ(Units[60201].Fire, 0) << "only units on the map get their shots back";
    EXPECT_EQ(Units[60202].Acted, 1);
    EXPECT_EQ(Units[60350].Acted, 0) << "past the computer's last record";
}

TEST_F(GroupOrdersTest, APhaseInWhichTheGameEndedStopsThere) {
    // A close request set GameOver; the first move of the phase ends the
    // game, whichever pass makes it, and nothing of the ended game moves
    // after it.
    struct Case {
        const char* what;
        bool installation;
        bool holders;
        bool standingOrder;  // 60203 still holds a move order: 60204 converges on it
        std::uint16_t first;
    };
    const Case cases[] = {
        {"an installation's move", true, true, false, 60201},
        {"a holder's move", false, true, false, 60202},
        {"a unit's own order", false, false, false, 60203},
        {"a converging on a standing order", false, false, true, 60204},
    };
    for (const Case& c : cases) {
        ResetGameState();
        SetMapSize(40, 40);
        if (c.installation) Put(60201, 100, 10, 10);
        if (c.holders) {
            Put(60202, 25, 20, 20).AiState = AiHolding;
            Put(60205, 25, 24, 24).AiState = AiHolding;
        }
        Put(60203, 25, 22, 7).AiState = AiPatrolling;
        Put(60204, 25, 25, 9).AiState = AiPatrolling;
        if (c.standingOrder) Units[60203].DestX = 10;
        Group(1, 5, {60203, 60204});
        Groups[1].Turns = 2;
        GameOver = 1;
        AiBusy = 0;
        const auto ended = GamesEnded;
        RunEnemyPhase();
        EXPECT_EQ(GamesEnded, ended + 1) << c.what;
        for (std::uint16_t id : {60201, 60202, 60203, 60204, 60205})
            if (Units[id].Active != 0) {
                EXPECT_EQ(Units[id].Acted, id == c.first ? 1 : 0) << c.what << ", " << id;
            }
        EXPECT_EQ(Groups[1].Turns, 2) << c.what << ": the phase's end did not run";
        EXPECT_EQ(AiBusy, 0) << c.what;
    }
}

// Ends the game (as a close request does) when the given unit's move
// draws its radar circle.
class EndingView : public RecordingBattleView {
public:
    void DrawRadarCircle(std::uint16_t id) override {
        if (id == ender) GameOver = 1;
        RecordingBattleView::DrawRadarCircle(id);
    }
    std::uint16_t ender = 0;
};

TEST_F(GroupOrdersTest, APhaseEndedByAConvergingMoveStopsThere) {
    // The radar post sees the player's gunboat; the destroyer sent at it
    // ends the game with its move; the patrolling gunboat does not act.
    EndingView ending;
    ending.ender = 60202;
    SetBattleView(&ending);
    TUnit& post = Put(60201, 104, 10, 10);
    post.Radar = 5;
    post.Fire = 0;
    Put(60001, 25, 10, 12).Shield = 50;
    Put(60202, 40, 14, 12);
    Put(60203, 25, 22, 7).AiState = AiPatrolling;
    Group(1, 5, {60203});
    Units[60203].Sector = 1;
    Units[60203].Line = 1;
    Units[60203].TargetX = 31;
    Units[60203].TargetY = 5;
    Groups[1].Sector = 1;
    Groups[1].Turns = 2;
    TurnNumber = 3;
    const auto ended = GamesEnded;
    RunEnemyPhase();
    SetBattleView(&view);
    EXPECT_EQ(GamesEnded, ended + 1);
    EXPECT_EQ(Units[60202].Acted, 1);
    EXPECT_EQ(Units[60203].Acted, 0);
    EXPECT_EQ(Groups[1].Turns, 2);
    EXPECT_EQ(AiBusy, 0);
}

TEST_F(GroupOrdersTest, AircraftWanderWithinTheirSpeed) {
    Put(60201, 80, 20, 20);
    const int speed = Units[60201].Speed;
    ASSERT_GT(speed, 0);
    std::set<std::pair<int, int>> steps;
    for (int round = 0; round < 200; ++round) {
        WanderAirUnit(60201);
        steps.insert({Units[60201].TargetX - 20, Units[60201].TargetY - 20});
        const int dx = std::abs(Units[60201].TargetX - 20);
        const int dy = std::abs(Units[60201].TargetY - 20);
        EXPECT_TRUE(dx == 0 || dx == speed || dx == speed / 2) << dx;
        EXPECT_TRUE(dy == 0 || dy == speed || dy == speed / 2) << dy;
        EXPECT_GT(dx + dy, 0);
    }
    // Every one of the draws comes up: a full or a half step, along a row,
    // a column or a diagonal, either way.
    ASSERT_GT(speed / 2, 0);
    for (int step : {speed, speed / 2})
        for (int sx : {-1, 1}) {
            EXPECT_EQ(steps.count({sx * step, 0}), 1u) << sx * step << ",0";
            EXPECT_EQ(steps.count({0, sx * step}), 1u) << "0," << sx * step;
            for (int sy : {-1, 1}) {
                EXPECT_EQ(steps.count({sx * step, sy * step}), 1u) << sx * step << "," << sy * step;
            }
        }
    EXPECT_EQ(steps.size(), 16u);
    // The phase gives the aircraft a new scan target.
    Units[60201].TargetX = 20;
    Units[60201].TargetY = 20;
    RunEnemyPhase();
    EXPECT_NE(Target(60201), std::pair(20, 20));
    EXPECT_EQ(Cell(60201), std::pair(20, 20)) << "a computer aircraft does not move";
    // By the right and bottom edges the last column and row may be taken,
    // nothing beyond them.
    for (int at : {40 - speed, 39}) {
        Map[Units[60201].X][Units[60201].Y] = 0;
        Put(60201, 80, at, at);
        steps.clear();
        for (int round = 0; round < 100; ++round) {
            WanderAirUnit(60201);
            steps.insert({Units[60201].TargetX - at, Units[60201].TargetY - at});
            EXPECT_LE(Units[60201].TargetX, 40) << at;
            EXPECT_LE(Units[60201].TargetY, 40) << at;
        }
        if (at == 40 - speed) {
            EXPECT_EQ(steps.count({speed, speed}), 1u) << "the corner cell";
        }
    }
    Map[39][39] = 0;
    Put(60201, 80, 20, 20);
    // Nowhere to go: every candidate cell is an object or off the map; the
    // old target stays and the search ends.
    for (int x = 1; x <= 40; ++x)
        for (int y = 1; y <= 40; ++y)
            if (Map[x][y] == 0) Map[x][y] = kObjectCode;
    Units[60201].TargetX = 7;
    Units[60201].TargetY = 9;
    WanderAirUnit(60201);
    EXPECT_EQ(Target(60201), std::pair(7, 9));
    RunEnemyPhase();
    EXPECT_EQ(Units[60201].Acted, 1);
}

}  // namespace
