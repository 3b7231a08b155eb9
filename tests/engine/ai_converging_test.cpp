// Converging on sighted player units and on ordered positions, the reach
// test and the approach rings, and the station attacks with their cadence,
// candidates and the choice of the nearest group.
#include "tests/engine/ai_test_support.h"

namespace {

// Logs which computer unit starts each order: ExecuteUnitMove marks the
// unit as acted just before it disables the REPAIR button.
class MoveOrderView : public RecordingBattleView {
public:
    void SetRepairEnabled(bool enabled) override {
        for (int i = 1; i <= Side2Count; ++i) {
            const auto id = static_cast<std::uint16_t>(Side2Base + i);
            if (Units[id].Acted != 0 && !seen[i]) {
                seen[i] = true;
                movers.push_back(id);
            }
        }
        RecordingBattleView::SetRepairEnabled(enabled);
    }
    bool seen[101] = {};
    std::vector<std::uint16_t> movers;
};

class ConvergingTest : public AiTest {
protected:
    ConvergingTest() { SetBattleView(&movesView); }
    ~ConvergingTest() override { SetBattleView(&view); }
    MoveOrderView movesView;
};

TEST_F(ConvergingTest, ReachTest) {
    // A light gunboat: Speed 5, Radar 0.
    Put(60201, 25, 10, 10);
    ASSERT_EQ(Units[60201].Speed + Units[60201].Radar, 5);
    struct Case {
        int x, y, result;
    };
    for (const Case c : {Case{10, 10, 0}, Case{14, 10, 4}, Case{15, 10, 0}, Case{13, 13, 4}, Case{13, 14, 0}, Case{6, 7, 0}})
        EXPECT_EQ(DistanceIfReachable(60201, c.x, c.y), c.result) << c.x << "," << c.y;
    // At Speed 3 a target 2.83 cells off counts as 3 away: out of reach.
    Units[60201].Speed = 3;
    EXPECT_EQ(DistanceIfReachable(60201, 12, 11), 2);
    EXPECT_EQ(DistanceIfReachable(60201, 12, 12), 0);
}

TEST_F(ConvergingTest, ApproachCells) {
    struct Case {
        const char* what;
        int type;
        int ux, uy;
        int tx, ty;
        std::vector<std::pair<int, int>> objects;
        std::vector<std::pair<int, int>> units;
        std::pair<int, int> cell;
    };
    const Case cases[] = {
        {"first entry of ring 1", 25, 10, 10, 14, 10, {}, {}, {14, 9}},
        {"a unit on it", 25, 10, 10, 14, 10, {}, {{14, 9}}, {15, 10}},
        {"an object, then a unit", 25, 10, 10, 14, 10, {{14, 9}}, {{15, 10}}, {14, 11}},
        {"ring 1 full, one ring only", 25, 10, 10, 14, 10, {{14, 9}, {14, 11}}, {{15, 10}, {13, 10}}, {0, 0}},
        {"ring 1 full, a second ring", 40, 10, 10, 13, 10, {{13, 9}, {13, 11}}, {{14, 10}, {12, 10}}, {12, 9}},
        {"an aircraft may end on an object", 80, 10, 10, 14, 10, {{14, 9}}, {}, {14, 9}},
        {"beyond the unit's speed", 25, 10, 10, 15, 10, {}, {}, {14, 10}},
        {"off the map's edge", 25, 3, 3, 1, 1, {}, {}, {2, 1}},
        {"off the right edge", 25, 36, 20, 40, 20, {}, {{40, 19}}, {40, 21}},
        {"off the bottom edge", 25, 20, 36, 20, 40, {}, {{20, 39}, {21, 40}}, {19, 40}},
    };
    for (const Case& c : cases) {
        SetMapSize(40, 40);
        for (auto [x, y] : c.objects) Map[x][y] = kObjectCode;
        std::uint16_t other = 60001;
        for (auto [x, y] : c.units) Put(other++, 25, x, y);
        Put(60201, static_cast<std::uint8_t>(c.type), c.ux, c.uy);
        const TApproachCell cell = FindApproachCell(60201, c.tx, c.ty);
        EXPECT_EQ(std::pair(int(cell.X), int(cell.Y)), c.cell) << c.what;
    }
    // With every other cell round the target taken, a battleship gets the last
    // cell of ring 4 and a mothership the last of ring 5.
    for (const auto& [type, last, cell] : {std::tuple{63, 21, std::pair(18, 19)}, std::tuple{70, 37, std::pair(17, 21)}}) {
        SetMapSize(40, 40);
        for (int e = 2; e < last; ++e) Map[20 + ApproachOffsets[e].dx][20 + ApproachOffsets[e].dy] = kObjectCode;
        Put(60201, static_cast<std::uint8_t>(type), 14, 20);
        Units[60201].Speed = 5;
        const TApproachCell found = FindApproachCell(60201, 20, 20);
        EXPECT_EQ(std::pair(int(found.X), int(found.Y)), cell) << type;
    }
}

TEST_F(ConvergingTest, RingCountsByType) {
    struct Case {
        int type, rings;
    };
    for (const Case c : {Case{10, 2}, Case{25, 1}, Case{35, 5}, Case{40, 2}, Case{55, 3}, Case{60, 4}, Case{78, 5},
                         Case{80, 2}, Case{86, 3}, Case{88, 4}, Case{2, 2}, Case{89, 2}, Case{95, 2}, Case{104, 1},
                         Case{16, 2}, Case{20, 1}, Case{33, 1}, Case{38, 5}, Case{46, 2}, Case{50, 3}, Case{58, 3},
                         Case{63, 4}, Case{68, 4}, Case{70, 5}, Case{84, 2}, Case{87, 3}})
        EXPECT_EQ(ApproachRingCount(c.type), c.rings) << c.type;
}

TEST_F(ConvergingTest, AircraftFirstThenShipsAndNeverAnAttacker) {
    TUnit& target = Put(60001, 25, 20, 20);
    target.Shield = 60;
    Put(60201, 25, 16, 20).AiState = AiPatrolling;  // a ship
    Put(60202, 80, 17, 23);                          // an aircraft
    Put(60203, 25, 20, 16).AiState = AiAttackingStation;
    Put(60204, 2, 21, 22);                           // a transporter: third pass
    Put(60205, 25, 24, 20);                          // a second ship
    Put(60206, 25, 25, 20);  // 5 cells off: out of reach though a cell lies within its speed
    ConvergeOnUnit(60001);
    EXPECT_EQ(movesView.movers, (std::vector<std::uint16_t>{60202, 60201, 60205, 60204}));
    EXPECT_EQ(Units[60206].Acted, 0);
    EXPECT_EQ(Units[60203].Acted, 0) << "attacking its station";
    // The aircraft scans round the cell it was sent to; it does not move.
    EXPECT_EQ(Cell(60202), std::pair(17, 23));
    EXPECT_EQ(Target(60202), std::pair(int(Units[60202].DestX), int(Units[60202].DestY)));
    EXPECT_NE(Target(60202), std::pair(0, 0));
    // The ship stands next to the target.
    EXPECT_LE(std::abs(Units[60201].X - 20), 1);
    EXPECT_LE(std::abs(Units[60201].Y - 20), 1);
    EXPECT_EQ(FindInvariantBreak(), "");
}

TEST_F(ConvergingTest, ADestroyedTargetDrawsNobodyElse) {
    TUnit& target = Put(60001, 25, 20, 20);
    target.Shield = 1;
    Put(60201, 40, 16, 20);
    Put(60202, 40, 24, 20);
    Put(60203, 80, 20, 24);
    Units[60203].Fire = 0;  // the aircraft scans but cannot shoot
    ConvergeOnUnit(60001);
    EXPECT_EQ(Units[60001].Active, 0);
    EXPECT_EQ(Units[60201].Acted, 1);
    EXPECT_EQ(Units[60202].Acted, 0) << "sent after the target was gone";
    EXPECT_EQ(FindInvariantBreak(), "");
}

TEST_F(ConvergingTest, EveryHeldSlotIsConvergedOnEvenAfterAHoleOpens) {
    // Two radar posts of the computer see a player unit each, which fill
    // slots 1 and 2. The ship sent at the first destroys it, which frees
    // slot 1 and lowers the count to 1; the unit in slot 2 still draws the
    // other ship, which nothing else would bring within its reach.
    for (auto [id, x] : {std::pair<std::uint16_t, int>{60203, 10}, {60204, 30}}) {
        TUnit& post = Put(id, 104, x, 23);
        post.Radar = 5;
        post.Fire = 0;
    }
    Put(60001, 25, 10, 20).Shield = 1;
    Put(60002, 25, 30, 20).Shield = 1;
    Put(60201, 40, 6, 20);
    Put(60202, 40, 34, 20);
    TurnNumber = 3;
    RunEnemyPhase();
    EXPECT_EQ(Units[60001].Active, 0);
    EXPECT_EQ(Units[60002].Active, 0) << "the unit behind the hole was converged on";
    EXPECT_EQ(FindInvariantBreak(), "");
}

TEST_F(ConvergingTest, SightingsOfTheLastPhaseAreForgotten) {
    // The list still names a player unit that the last phase saw; nothing
    // sees it now, so no computer unit is drawn to it.
    Put(60001, 25, 10, 10);
    TUnit& ship = Put(60201, 40, 16, 10);
    SightedPlayerUnits.Slots[3] = 60001;
    SightedPlayerUnits.Count = 1;
    TurnNumber = 3;
    RunEnemyPhase();
    EXPECT_EQ(ship.Acted, 0);
    EXPECT_EQ(Cell(60201), std::pair(16, 10));
    EXPECT_EQ(SightedPlayerUnits.Slots[3], 0);
}

TEST_F(ConvergingTest, AConvergingUnitActsOnlyOnce) {
    MissionZone(5, 12, 25, 25);
    MissionZone(6, 12, 2, 2);
    Sector(5, 1, 'H', 3, 25, 30, 36, 30);
    TUnit& post = Put(60205, 104, 10, 13);
    post.Radar = 5;
    post.Fire = 0;
    Put(60001, 25, 10, 10).Shield = 50;
    TUnit& ship = Put(60201, 25, 7, 10);
    Group(1, 5, {60201});
    Groups[1].Sector = 1;
    ship.AiState = AiToLineEnd;
    ship.Sector = 1;
    ship.Line = 1;
    ship.TargetX = 36;
    ship.TargetY = 30;
    TurnNumber = 3;
    RunEnemyPhase();
    // Sent next to the player unit, it did not go on toward its line.
    EXPECT_LE(std::abs(ship.X - 10), 1);
    EXPECT_LE(std::abs(ship.Y - 10), 1);
    EXPECT_EQ(ship.AiState, AiToLineEnd) << "converging changes no order";
    EXPECT_EQ(std::count(movesView.movers.begin(), movesView.movers.end(), 60201), 1);
}

TEST_F(ConvergingTest, PositionsOfStandingOrders) {
    // Twelve computer ships hold move orders, and an aircraft one: the list
    // keeps the first ten ships.
    for (int i = 1; i <= 12; ++i) {
        TUnit& u = Put(static_cast<std::uint16_t>(60200 + i), 25, 2 + 3 * i, 5);
        u.DestX = static_cast<std::uint8_t>(i);
        u.DestY = 9;
    }
    Put(60213, 80, 5, 30).DestX = 4;
    Units[60203].Active = 0;
    TOrderList list;
    ListComputerUnitsWithOrders(list);
    EXPECT_EQ(list.Count, 10);
    EXPECT_EQ(list.Entries[1].X, 5);
    EXPECT_EQ(list.Entries[2].X, 8);
    EXPECT_EQ(list.Entries[3].X, 14) << "an inactive unit is left out";
    EXPECT_EQ(list.Entries[10].DestX, 11);
    EXPECT_EQ(list.Entries[1].Y, 5);
    // With room in the list the aircraft's order is still left out.
    for (int i = 4; i <= 12; ++i) Units[60200 + i].DestX = 0;
    ListComputerUnitsWithOrders(list);
    EXPECT_EQ(list.Count, 2);
}

TEST_F(ConvergingTest, StealthPositionsDrawOnlyAntiStealthTypes) {
    struct Case {
        int code;
        std::vector<std::uint16_t> movers;
    };
    for (const Case& c : {Case{13, {60202}}, Case{10, {60201, 60202}}}) {
        SetMapSize(40, 40);
        movesView.movers.clear();
        std::fill(std::begin(movesView.seen), std::end(movesView.seen), false);
        Put(60201, 25, 16, 20);  // a gunboat: no anti-stealth radar
        Put(60202, 40, 24, 20);  // a destroyer: anti-stealth
        Put(60203, 40, 20, 16).AiState = AiAttackingStation;
        Put(60204, 40, 20, 25);  // 5 cells off, Speed 4 + Radar 2 reaches 5 only
        Units[60204].Radar = 0;
        Units[60204].Speed = 5;
        ConvergeOnPosition(20, 20, static_cast<std::uint8_t>(c.code));
        EXPECT_EQ(movesView.movers, c.movers) << c.code;
    }
}

// Zone 6 defends the player's major station 1; zone 5 next to it holds
// group 1, a single gunboat.
class StationAttackTest : public AiTest {
protected:
    StationAttackTest() {
        const int k = Station(32, 32, 1, 1, 6);
        MissionZone(5, 12, 14, 20, {6});
        MissionZone(6, 6, 30, 30, {5}, k);
        Put(60201, 25, 20, 26).AiState = AiPatrolling;
        Group(1, 5, {60201});
        MissionRecord.StationAttackInterval = 5;
    }
};

TEST_F(StationAttackTest, PlannedOnEveryMultipleOfTheInterval) {
    struct Case {
        int interval, turn;
        bool planned;
    };
    const Case cases[] = {{5, 5, true}, {5, 10, true}, {5, 15, true}, {5, 0, false},
                          {5, 4, false}, {5, 6, false}, {0, 5, false}, {1, 3, true}};
    for (const Case& c : cases) {
        Group(1, 5, {60201});
        Groups[1].TurnsInZone = 4;
        Groups[1].PrevZone = 9;
        Units[60201].AiState = AiPatrolling;
        MissionRecord.StationAttackInterval = static_cast<std::uint8_t>(c.interval);
        TurnNumber = static_cast<std::uint16_t>(c.turn);
        PlanPortAttack();
        SCOPED_TRACE(std::to_string(c.interval) + " at turn " + std::to_string(c.turn));
        EXPECT_EQ(Groups[1].Zone, c.planned ? 6 : 5);
        if (c.planned) {
            EXPECT_EQ(Groups[1].PrevZone, 5);
            EXPECT_EQ(Groups[1].TurnsInZone, 0);
            EXPECT_EQ(Units[60201].AiState, AiTravelling);
            EXPECT_EQ(Target(60201), std::pair(33, 33));
        }
    }
}

TEST_F(StationAttackTest, DefendedFarAndHeldStationsAreNotAttacked) {
    TurnNumber = 5;
    struct Case {
        const char* what;
        bool defended;
        int memberX;
        int owner;
        int kind;
        bool planned;
    };
    const Case cases[] = {
        {"undefended, 23 cells off", false, 7, 1, 1, true},
        {"a live group in the station's zone", true, 20, 1, 1, false},
        {"24 cells off", false, 6, 1, 1, false},
        {"held by the computer", false, 20, 2, 1, false},
        {"an ordinary station", false, 20, 1, 2, false},
    };
    for (const Case& c : cases) {
        SetMapSize(40, 40);
        Put(60201, 25, c.memberX, 30).AiState = AiPatrolling;
        Group(1, 5, {60201});
        Groups[2] = TAiGroup{};
        if (c.defended) {
            Put(60202, 25, 33, 31);
            Group(2, 6, {60202});
        }
        Objects[1].Owner = static_cast<std::uint8_t>(c.owner);
        Objects[1].Kind = static_cast<std::uint8_t>(c.kind);
        PlanPortAttack();
        EXPECT_EQ(Groups[1].Zone == 6, c.planned) << c.what;
    }
    // Groups rebuilt from a saved game count the records of units destroyed
    // before the save: a group of such records in the zone defends nothing.
    SetMapSize(40, 40);
    Put(60201, 25, 20, 30).AiState = AiPatrolling;
    Group(1, 5, {60201});
    Units[60202] = TUnit{};
    Units[60202].Type = 25;
    Group(2, 6, {60202});
    Objects[1].Owner = 1;
    Objects[1].Kind = 1;
    PlanPortAttack();
    EXPECT_EQ(Groups[1].Zone, 6);
}

TEST_F(StationAttackTest, OneCandidateAmongFourStationsGivesUpWithinTwoDraws) {
    TurnNumber = 5;
    for (int i = 0; i < 3; ++i) Station(5 + i, 5, 2, 1, 0);
    // The only group stands in a zone that does not border the station's.
    MissionZone(9, 12, 2, 2);
    Group(1, 9, {60201});
    clock.clock.SetStepPerRead(1);
    for (int run = 0; run < 10; ++run) {
        const auto before = clock.clock.ElapsedMs();
        PlanPortAttack();
        EXPECT_LE(clock.clock.ElapsedMs() - before, 2u) << "draws";
        EXPECT_GE(clock.clock.ElapsedMs() - before, 1u) << "draws";
    }
}

TEST_F(StationAttackTest, EachDrawIsAmongAllStations) {
    // One candidate among four stations, and a group that can go: a draw
    // that hits a station already ruled out is lost, so some plannings give
    // up although the group could have been sent.
    TurnNumber = 5;
    for (int i = 0; i < 3; ++i) Station(5 + i, 5, 2, 1, 0);
    clock.clock.SetStepPerRead(7);
    int attacks = 0;
    for (int run = 0; run < 20; ++run) {
        Group(1, 5, {60201});
        Units[60201].AiState = AiPatrolling;
        PlanPortAttack();
        if (Groups[1].Zone == 6) ++attacks;
    }
    EXPECT_GT(attacks, 0);
    EXPECT_LT(attacks, 20);
}

TEST_F(StationAttackTest, WhichGroupsAreCandidates) {
    // Group 2 stands nearer, but in a zone with a station of its own.
    const int k = Station(26, 26, 2, 2, 7);
    MissionZone(7, 6, 24, 24, {6}, k);
    Put(60202, 25, 28, 28).AiState = AiPatrolling;
    Group(2, 7, {60202});
    EXPECT_EQ(FindNearestGroupToZone(6), 1);
    // The last link slot counts; a zone that does not border zone 6 does not.
    Zones[5].Links[1] = 0;
    Zones[5].Links[5] = 6;
    EXPECT_EQ(FindNearestGroupToZone(6), 1);
    Zones[5].Links[5] = 0;
    EXPECT_EQ(FindNearestGroupToZone(6), 0);
    // Of four members the fourth decides where the group stands.
    Zones[5].Links[1] = 6;
    Put(60203, 25, 2, 3).AiState = AiPatrolling;
    Put(60204, 25, 3, 3).AiState = AiPatrolling;
    Put(60205, 25, 4, 3).AiState = AiPatrolling;
    Group(1, 5, {60203, 60204, 60205, 60201});
    EXPECT_EQ(FindNearestGroupToZone(6), 1);
    Group(1, 5, {60201, 60203, 60204, 60205});
    EXPECT_EQ(FindNearestGroupToZone(6), 0);
}

TEST_F(StationAttackTest, AtMostTwoGroupsPerPhase) {
    // Three undefended stations in zones 6, 7, 8, each linked to zone 5,
    // and three groups in zone 5.
    for (int z : {7, 8}) {
        const int k = Station(z == 7 ? 30 : 24, z == 7 ? 20 : 36, 1, 1, z);
        MissionZone(z, 6, z == 7 ? 28 : 22, z == 7 ? 18 : 34, {5}, k);
    }
    Zones[5].Links[2] = 7;
    Zones[5].Links[3] = 8;
    MissionZone(9, 12, 2, 2);  // a second open zone keeps the groups at home
    Put(60202, 25, 16, 22).AiState = AiPatrolling;
    Put(60203, 25, 24, 22).AiState = AiPatrolling;
    Group(2, 5, {60202});
    Group(3, 5, {60203});
    TurnNumber = 10;
    RunEnemyPhase();
    int sent = 0;
    for (int g = 1; g <= 3; ++g)
        if (Groups[g].Zone != 5) ++sent;
    EXPECT_EQ(sent, 2);
}

TEST_F(StationAttackTest, AGroupHoldingPositionIsNotSent) {
    // Group 1 found its zone full and holds position for good: it is no
    // candidate, and the station stays open to a group that can go.
    TurnNumber = 5;
    Units[60201].AiState = AiHolding;
    EXPECT_EQ(FindNearestGroupToZone(6), 0);
    PlanPortAttack();
    EXPECT_EQ(Groups[1].Zone, 5);
    EXPECT_EQ(Units[60201].AiState, AiHolding);
    Put(60202, 25, 18, 28).AiState = AiPatrolling;
    Group(2, 5, {60202});
    PlanPortAttack();
    EXPECT_EQ(Groups[1].Zone, 5);
    EXPECT_EQ(Groups[2].Zone, 6);
    EXPECT_EQ(Units[60202].AiState, AiTravelling);
}

TEST_F(StationAttackTest, TheNearestOfTwentyBorderingGroups) {
    // Twenty groups in zones linked to zone 6; the nearest is the 17th.
    for (int g = 1; g <= 20; ++g) {
        const auto id = static_cast<std::uint16_t>(60200 + g);
        Put(id, 25, g == 17 ? 26 : 2 + g, g == 17 ? 26 : 8).AiState = AiPatrolling;
        Group(g, 5, {id});
    }
    EXPECT_EQ(FindNearestGroupToZone(6), 17);
    // Ties go to the first group.
    Units[60203].X = 26;
    Units[60203].Y = 26;
    EXPECT_EQ(FindNearestGroupToZone(6), 3);
    EXPECT_EQ(FindNearestGroupToZone(0), 0);
}

TEST_F(StationAttackTest, AGroupStandsWhereItsLastLiveMemberStands) {
    // Member 2 was destroyed; its record lies at (0, 0), which is not where
    // the group is. Member 1 at 23 cells makes the group a candidate.
    Put(60201, 25, 7, 30);
    Units[60202] = TUnit{};
    Units[60202].Type = 25;
    Group(1, 5, {60201, 60202});
    Groups[1].MemberCount = 1;
    EXPECT_EQ(FindNearestGroupToZone(6), 1);
    // A group far away whose destroyed member would put it at (0, 0) next
    // to a zone in the corner is not chosen.
    MissionZone(7, 6, 1, 1, {});
    Zones[5].Links[2] = 7;
    Units[60201].X = 30;
    Units[60201].Y = 38;
    Map[7][30] = 0;
    Map[30][38] = 60201;
    EXPECT_EQ(FindNearestGroupToZone(7), 0);
}

}  // namespace
