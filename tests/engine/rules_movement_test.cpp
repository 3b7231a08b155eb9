// Moves: destination planning, the walk of one- and two-cell units, the
// corner parts of diagonal units, stacked units, energy, the busy wait, and
// random move sequences that must keep the map consistent.
#include "engine/movement.h"
#include "engine/reach_marks.h"
#include "platform/os/quit_request.h"
#include "platform/rtl/random.h"
#include "tests/engine/rules_support.h"

namespace {

class MovementTest : public RulesTest {
protected:
    // A unit far away takes the next order, so that a move does not end the
    // player phase.
    MovementTest() {
        SetMapSize(40, 40);
        Put(60050, 2, 39, 39);
    }
};

TEST_F(MovementTest, DestinationsBeyondTheSpeedBox) {
    struct Case {
        int destX, destY;
        int expectX, expectY;
    };
    // (30, 22): the aim is (23, 21); (14, 26): ax = ay, so the column goes to
    // the nearer box edge, (17, 23). In open space the aim itself is reachable.
    for (const Case c : {Case{30, 22, 23, 21}, Case{14, 26, 17, 23}, Case{24, 24, 23, 22}, Case{21, 19, 21, 19}}) {
        TUnit& u = Put(60001, 25, 20, 20);
        u.Speed = 3;
        u.DestX = static_cast<std::uint8_t>(c.destX);
        u.DestY = static_cast<std::uint8_t>(c.destY);
        PlanMoveDestination(60001);
        EXPECT_EQ(std::pair(int(u.DestX), int(u.DestY)), std::pair(c.expectX, c.expectY)) << c.destX << "," << c.destY;
        Map[20][20] = 0;
    }
}

TEST_F(MovementTest, NearestReachableCellWhenTheAimIsBlocked) {
    // The aim (23, 21) lies in an object; the search takes the smallest
    // ring, then the leftmost column, then the topmost row.
    Map[23][21] = kObjectCode;
    TUnit& u = Put(60001, 25, 20, 20);
    u.Speed = 3;
    u.DestX = 30;
    u.DestY = 22;
    PlanMoveDestination(60001);
    EXPECT_EQ(std::pair(int(u.DestX), int(u.DestY)), std::pair(22, 20));

    // In a dead-end inlet open only to the west, the nearest reachable cell
    // to the aim (23, 20) lies four rings out, beyond the unit's speed.
    SetMapSize(40, 40);
    Put(60050, 2, 39, 39);
    for (int x = 17; x <= 23; ++x)
        for (int y = 17; y <= 23; ++y) Map[x][y] = kObjectCode;
    for (int x = 17; x <= 19; ++x) Map[x][20] = 0;
    Map[20][20] = 0;
    Put(60001, 25, 20, 20).Speed = 3;
    Units[60001].DestX = 30;
    Units[60001].DestY = 20;
    PlanMoveDestination(60001);
    EXPECT_EQ(std::pair(int(Units[60001].DestX), int(Units[60001].DestY)), std::pair(19, 20));
}

TEST_F(MovementTest, ComputerUnitsKeepApart) {
    Put(60201, 25, 10, 10);
    Put(60202, 25, 12, 10);
    Put(60203, 50, 20, 20);
    EXPECT_FALSE(IsAcceptableDestination(60201, 11, 11)) << "next to 60202";
    EXPECT_TRUE(IsAcceptableDestination(60201, 9, 9)) << "next to itself only";
    EXPECT_TRUE(IsAcceptableDestination(60203, 21, 20)) << "its own rear does not count";
    EXPECT_TRUE(IsAcceptableDestination(60203, 20, 21)) << "nor its rear beside the cell";
    EXPECT_TRUE(IsAcceptableDestination(60001, 11, 11)) << "player units may";
    Units[60201].AiState = 12;
    EXPECT_TRUE(IsAcceptableDestination(60201, 11, 11)) << "attackers may";
    Units[60201].AiState = 0;
    Units[60201].Type = 20;
    EXPECT_TRUE(IsAcceptableDestination(60201, 11, 11)) << "explorers may";
}

TEST_F(MovementTest, CruiserRearFollowsItsFront) {
    TUnit& front = Put(60001, 50, 10, 10, 0);  // rear at (9, 10)
    front.DestX = 12;
    front.DestY = 10;
    ExecuteUnitMove(60001);
    const TUnit& rear = Units[60101];
    EXPECT_EQ(std::pair(int(front.X), int(front.Y)), std::pair(12, 10));
    EXPECT_EQ(std::pair(int(rear.X), int(rear.Y)), std::pair(11, 10));
    EXPECT_EQ(rear.Facing, front.Facing);
    EXPECT_LT(Map[9][10], Side1Base);
    EXPECT_LT(Map[10][10], Side1Base);
    EXPECT_EQ(front.Energy, UnitTypes[50].Energy - 2);
    // One step pause, the radar circle, after the move, and the pause before
    // the far unit is centred.
    EXPECT_EQ(view.waits, (std::vector<int>{18, 250, 200, 150}));
    EXPECT_EQ(sounds, (std::vector<int>{50}));
    EXPECT_EQ(front.Acted, 1);
    EXPECT_EQ(front.DestX, 0);
    EXPECT_EQ(front.DestY, 0);
    ExpectInvariants();
}

TEST_F(MovementTest, DiagonalCruiserCarriesItsCornerParts) {
    TUnit& front = Put(60001, 50, 10, 10, 1);  // rear at (9, 9)
    UpdateDiagonalOverhang(60001, false);
    EXPECT_EQ(OverlayMap[9][10], 2600);  // slot 1: picture set 2, corner 2, visible
    EXPECT_EQ(OverlayMap[10][9], 2800);
    ExpectInvariants();
    front.DestX = 11;
    front.DestY = 11;
    ExecuteUnitMove(60001);
    EXPECT_EQ(OverlayMap[9][10], 0);
    EXPECT_EQ(OverlayMap[10][9], 0);
    EXPECT_EQ(OverlayMap[10][11], 2600);
    EXPECT_EQ(OverlayMap[11][10], 2800);
    ExpectInvariants();

    Put(60002, 50, 20, 20, 3);
    UpdateDiagonalOverhang(60002, false);
    EXPECT_EQ(OverlayMap[20][19], 2700);  // corner 3 above the front
    EXPECT_EQ(OverlayMap[21][20], 2500);  // corner 1 beside it
}

TEST_F(MovementTest, OverhangSlotsShareACell) {
    // Two diagonal cruisers whose corner parts meet in cell (9, 10): the
    // first's lower-left corner and the second's upper-right one.
    Put(60001, 50, 10, 10, 1);  // rear (9, 9); parts in (9, 10) and (10, 9)
    Put(60002, 50, 9, 11, 1);   // rear (8, 10); parts in (8, 11) and (9, 10)
    auto count = [] {
        DecodeCell(9, 10);
        return static_cast<int>(CellInfo.OverhangCount);
    };
    UpdateDiagonalOverhang(60001, false);
    EXPECT_EQ(OverlayMap[9][10], 2600);
    EXPECT_EQ(count(), 1);
    UpdateDiagonalOverhang(60002, false);
    const std::uint16_t both = OverlayMap[9][10];
    EXPECT_EQ(both / 100, 26) << "the first part keeps slot 1";
    EXPECT_NE(both % 100, 0) << "the second part takes slot 2";
    EXPECT_NE(both % 100, 26);
    EXPECT_EQ(count(), 2);
    ExpectInvariants();
    // Written again, a part is rewritten in its own slot.
    UpdateDiagonalOverhang(60002, false);
    EXPECT_EQ(OverlayMap[9][10], both);
    EXPECT_EQ(count(), 2);
    // Removing the first clears its slot by its corner and keeps the other.
    UpdateDiagonalOverhang(60001, true);
    EXPECT_EQ(OverlayMap[9][10], both % 100);
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(OverlayMap[10][9], 0) << "its own cell is cleared";
    ExpectInvariants();
    UpdateDiagonalOverhang(60002, true);
    EXPECT_EQ(OverlayMap[9][10], 0);
    EXPECT_EQ(count(), 0);
    ExpectInvariants();
}

TEST_F(MovementTest, LeavingAStackKeepsTheUnitAbove) {
    Put(60001, 25, 10, 10);
    Put(60002, 25, 10, 10);  // stands on 60001
    ASSERT_EQ(Units[60002].Background, 60001);
    TUnit& lower = Units[60001];
    lower.DestX = 12;
    lower.DestY = 10;
    ExecuteUnitMove(60001);
    EXPECT_EQ(lower.X, 12);
    EXPECT_EQ(Map[10][10], 60002);
    EXPECT_EQ(Units[60002].Background, 0);
    ExpectInvariants();

    // The upper unit leaving gives the lower one back its cell.
    Put(60003, 25, 12, 10);
    TUnit& upper = Units[60003];
    upper.DestX = 14;
    upper.DestY = 10;
    ExecuteUnitMove(60003);
    EXPECT_EQ(Map[12][10], 60001);
    EXPECT_TRUE(std::find(view.calls.begin(), view.calls.end(), "DrawUnit(60001)") != view.calls.end());
    ExpectInvariants();
}

TEST_F(MovementTest, StandAndTransporterAndEnergy) {
    TUnit& u = Put(60001, 2, 10, 10);
    u.DestX = 10;
    u.DestY = 10;
    ExecuteUnitMove(60001);
    EXPECT_EQ(u.X, 10);
    EXPECT_TRUE(sounds.empty());
    EXPECT_EQ(view.waits, (std::vector<int>{200, 150})) << "a transporter makes no scan";
    EXPECT_TRUE(view.CallsStartingWith("DrawRadarCircle").empty());
    TUnit& stealth = Put(60003, 10, 30, 30);
    stealth.DestX = 30;
    stealth.DestY = 30;
    ExecuteUnitMove(60003);
    EXPECT_FALSE(view.CallsStartingWith("DrawRadarCircle").empty()) << "the first ship past the transporters scans";

    TUnit& low = Put(60002, 25, 20, 20);
    low.Energy = 1;
    low.Speed = 5;
    // With energy 1 the reach is one cell.
    low.DestX = 22;
    low.DestY = 20;
    ExecuteUnitMove(60002);
    EXPECT_EQ(low.X, 21);
    EXPECT_EQ(low.Energy, 1);
}

TEST_F(MovementTest, ComputerAircraftBlinksAndScansItsTarget) {
    TUnit& air = Put(60201, 80, 10, 10);
    air.TargetX = 30;
    air.TargetY = 30;
    air.Visible = 1;
    Put(60001, 25, 31, 30);
    ExecuteUnitMove(60201);
    // The blink, then two shots (five explosion frames and the pause each)
    // at the unit next to its target cell.
    EXPECT_EQ(view.waits, (std::vector<int>{200, 900, 60, 60, 60, 60, 60, 1000, 60, 60, 60, 60, 60, 1000}));
    EXPECT_EQ(Units[60001].Shield, UnitTypes[25].Shield - 2);
    EXPECT_EQ(air.X, 10);
    EXPECT_EQ(air.Visible, 1);
}

TEST_F(MovementTest, WaitMillisecondsOnTheClock) {
    clock.clock.SetStepPerRead(0);
    struct Case {
        std::uint32_t start;
        int ms;
        std::uint64_t elapsed;
    };
    for (const Case c : {Case{43200000, 15, 0}, Case{43200000, 200, 185}, Case{MsPerDay - 50, 1000, 985}}) {
        clock.clock.SetUtcTimeOfDay(c.start);
        const std::uint64_t before = clock.clock.ElapsedMs();
        WaitMilliseconds(c.ms);
        EXPECT_EQ(clock.clock.ElapsedMs() - before, c.elapsed) << c.ms;
    }
    // Once the program is asked to end (a signal), the rest of the turn
    // runs without its pauses.
    RequestQuit();
    const std::uint64_t before = clock.clock.ElapsedMs();
    WaitMilliseconds(1000);
    ClearQuitRequest();
    EXPECT_EQ(clock.clock.ElapsedMs() - before, 0u);
}

TEST_F(MovementTest, RandomMovesKeepTheMapConsistent) {
    Units[60050] = TUnit{};
    DrawMap({
        "..............................",
        "...ooo........p...............",
        "...oAo...............ooo......",
        "...ooo...............obo......",
        ".....................ooo......",
        "..........p...................",
        "..............................",
        "........ooo...................",
        "........oBo.........p.........",
        "........ooo...................",
        "..............................",
        "..............................",
        "....p.........................",
        "..............................",
        "..............................",
        "..............................",
        "..............................",
        "..............................",
        "..............................",
        "..............................",
    });
    const std::uint8_t playerTypes[] = {25, 50, 63, 80, 40, 2, 56, 30};
    const std::uint8_t computerTypes[] = {27, 53, 20, 64, 46};
    for (int k = 0; k < 8; ++k) Put(static_cast<std::uint16_t>(60001 + k), playerTypes[k], 3 + 3 * k, 13 + (k % 2) * 3, 0);
    for (int k = 0; k < 5; ++k) Put(static_cast<std::uint16_t>(60201 + k), computerTypes[k], 5 + 5 * k, 7, 4);
    for (auto& u : Units) u.Fire = 0;  // moves only: nobody waits for a shot
    ExpectInvariants();
    RandSeed = 12345;
    for (int step = 0; step < 200; ++step) {
        const bool player = Random(2) == 0;
        const auto id = static_cast<std::uint16_t>(player ? 60001 + Random(8) : 60201 + Random(5));
        TUnit& u = Units[id];
        if (u.Active == 0) continue;
        u.Acted = 0;
        u.Energy = 45;
        u.DestX = static_cast<std::uint8_t>(1 + Random(MapWidth));
        u.DestY = static_cast<std::uint8_t>(1 + Random(MapHeight));
        GroupMode = 1;  // no selection of the next unit in between
        ExecuteUnitMove(id);
        if (::testing::Test::HasFailure()) break;
        ExpectInvariants();
        if (::testing::Test::HasFailure()) {
            ADD_FAILURE() << "after step " << step << " moving " << id;
            break;
        }
    }
    GroupMode = 0;
    EXPECT_GT(sounds.size(), 40u) << "most player orders became moves";
}

}  // namespace
