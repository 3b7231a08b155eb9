// The multiply-with-carry generator, the free-cell picker and the computer's
// artillery round its stations and on the field objects.
#include <array>
#include <map>
#include <set>
#include <vector>

#include "engine/defence_placement.h"
#include "platform/rtl/random.h"
#include "setup_support.h"

namespace {

TEST(MultiplyWithCarry, SeedingAndRange) {
    RandomSeed(1);
    EXPECT_EQ(RandomRange(1, 11), 2);

    // 0 stands for all bits set.
    RandomSeed(0);
    const TRandomState zero = RandomState;
    RandomSeed(4294967295u);
    EXPECT_EQ(RandomState.x1, zero.x1);
    EXPECT_EQ(RandomState.c, zero.c);
    const long double afterAllBits = RandomNext();
    RandomSeed(0);
    EXPECT_EQ(RandomNext(), afterAllBits);

    // The same seed gives the same sequence; a different one does not.
    RandomSeed(123456);
    long double a[5];
    for (auto& v : a) v = RandomNext();
    RandomSeed(123456);
    for (auto v : a) EXPECT_EQ(RandomNext(), v);
    RandomSeed(123457);
    EXPECT_NE(RandomNext(), a[0]);

    // Values stay in [0, 1) and ranges in a .. b - 1; an empty range gives a.
    RandomSeed(99);
    std::set<int> drawn;
    for (int i = 0; i < 2000; ++i) {
        const long double v = RandomNext();
        EXPECT_GE(v, 0.0L);
        EXPECT_LT(v, 1.0L);
        drawn.insert(RandomRange(3, 8));
    }
    EXPECT_EQ(drawn, (std::set<int>{3, 4, 5, 6, 7}));
    EXPECT_EQ(RandomRange(4, 4), 4);
}

// The first three values after seeding, worked out by hand from the
// generator's published recurrence: they pin the xorshift fill, the order of
// the five state words and the 19 values dropped after seeding.
TEST(MultiplyWithCarry, KnownSequences) {
    struct Row {
        std::uint32_t seed;
        std::uint32_t first, second, third;
    };
    const Row rows[] = {
        {1u, 806909100u, 404163808u, 448132079u},
        {2u, 4160704140u, 4235605649u, 289174777u},
        {12345u, 1118633578u, 2108999560u, 3489935663u},
        {1000000u, 1652813526u, 2996363035u, 2177545060u},
        {0u, 3269468041u, 3008959775u, 841307454u},
        {4294967295u, 3269468041u, 3008959775u, 841307454u},
    };
    for (const Row& r : rows) {
        RandomSeed(r.seed);
        EXPECT_EQ(RandomNext() * 4294967296.0L, r.first) << r.seed;
        EXPECT_EQ(RandomNext() * 4294967296.0L, r.second) << r.seed;
        EXPECT_EQ(RandomNext() * 4294967296.0L, r.third) << r.seed;
        EXPECT_EQ(RandomState.x1, r.third);
        EXPECT_EQ(RandomState.x2, r.second);
        EXPECT_EQ(RandomState.x3, r.first);
    }
    // Ranges truncate toward zero: 1 + trunc(x * 10) for the seeds above.
    const std::pair<std::uint32_t, std::array<int, 3>> ranges[] = {
        {1u, {2, 1, 2}}, {2u, {10, 10, 1}}, {12345u, {3, 5, 9}}, {1000000u, {4, 7, 6}}};
    for (const auto& [seed, draws] : ranges) {
        RandomSeed(seed);
        for (int d : draws) EXPECT_EQ(RandomRange(1, 11), d) << seed;
    }
}

using DefenceTest = SetupTest;

TEST_F(DefenceTest, PickFreeCellNearKeepsToUsableCells) {
    const std::uint16_t object = ObjectCode(8);
    // Radius 0: the cell itself, or nothing.
    Map[10][10] = object;
    EXPECT_EQ(PickFreeCellNear(10, 10, 0).x, 10);
    Map[10][10] = PlanetCode();
    EXPECT_EQ(PickFreeCellNear(10, 10, 0).x, 0);
    Map[10][10] = ObjectCode(9);  // dark
    EXPECT_EQ(PickFreeCellNear(10, 10, 0).x, 0);
    Map[10][10] = 0;
    EXPECT_EQ(PickFreeCellNear(10, 10, 0).x, 0);

    // Radius 3 in a corner: only the one usable cell on the map is chosen.
    Map[3][2] = object;
    Map[1][1] = ObjectCode(30);  // dark
    for (int i = 0; i < 20; ++i) {
        clock_.clock.Advance(7);
        const TCellPos c = PickFreeCellNear(1, 1, 3);
        EXPECT_EQ(c.x, 3);
        EXPECT_EQ(c.y, 2);
    }
    // A unit on the only usable cell: nothing.
    Units[Side2Base + 1].Active = 1;
    Units[Side2Base + 1].Background = object;
    Map[3][2] = Side2Base + 1;
    EXPECT_EQ(PickFreeCellNear(1, 1, 3).x, 0);
}

TEST_F(DefenceTest, PickFreeCellNearFavoursTheCentre) {
    // An object field of 7x7: the centre's ring-1 cells are listed three
    // times, the ring-3 cells once.
    ObjectCellsAround(20, 20, 3);
    std::map<int, int> byDistance;
    for (int i = 0; i < 3000; ++i) {
        clock_.clock.Advance(13);
        const TCellPos c = PickFreeCellNear(20, 20, 3);
        ASSERT_NE(c.x, 0);
        const int d = std::max(std::abs(c.x - 20), std::abs(c.y - 20));
        ASSERT_LE(d, 3);
        ++byDistance[d];
    }
    // 9 cells x 3, 16 x 2, 24 x 1 of 83 entries.
    EXPECT_NEAR(byDistance[0] + byDistance[1], 3000.0 * 27 / 83, 150);
    EXPECT_NEAR(byDistance[2], 3000.0 * 32 / 83, 150);
    EXPECT_NEAR(byDistance[3], 3000.0 * 24 / 83, 150);
}

// With the clock held still the draw is known: the run-time generator is
// reseeded from the time of day, its draw from 0..999 + 1 + the tick count
// seeds the multiply-with-carry generator, and the entry it picks is read
// from the list ring by ring, column by column, row by row within a column.
TEST_F(DefenceTest, PickFreeCellNearPicksFromTheListInItsOrder) {
    clock_.clock.SetStepPerRead(0);
    clock_.clock.Advance(4321);  // a tick count that is not zero
    struct Row {
        int r, cx, cy;
    };
    // A full field round the centre, one clipped by the map's corner, and a
    // radius whose rings would pass the 121-entry list.
    const Row rows[] = {{3, 20, 20}, {3, 2, 1}, {1, 20, 20}, {5, 20, 20}};
    for (const Row& row : rows) {
        for (auto& column : Map) column.Fill(0);
        ObjectCellsAround(row.cx, row.cy, row.r);
        std::vector<TCellPos> list;
        for (int i = 1; i <= row.r; ++i)
            for (int dx = -i; dx <= i; ++dx)
                for (int dy = -i; dy <= i; ++dy) {
                    const int x = row.cx + dx, y = row.cy + dy;
                    if (x >= 1 && y >= 1 && list.size() < 121) list.push_back({x, y});
                }
        for (std::uint32_t utc : {1000u, 4000000u, 43200000u, 86399999u, 777u, 123456u}) {
            clock_.clock.SetUtcTimeOfDay(utc);
            RandSeed = utc;
            const std::uint32_t seed = static_cast<std::uint32_t>(Random(1000)) + 1u + clock_.clock.TickCount();
            RandomSeed(seed);
            const int k = RandomRange(1, static_cast<int>(list.size()) + 1);
            const TCellPos got = PickFreeCellNear(row.cx, row.cy, row.r);
            EXPECT_EQ(got.x, list[k - 1].x) << "r " << row.r << " at " << utc << " entry " << k;
            EXPECT_EQ(got.y, list[k - 1].y) << "r " << row.r << " at " << utc << " entry " << k;
        }
    }
}

TEST_F(DefenceTest, ObjectDefencesGoRoundComputerStationsOnly) {
    const int own = AddObject(10, 10, 2);
    AddObject(30, 30, 1);
    ObjectCellsAround(10, 10, 3);
    ObjectCellsAround(30, 30, 3);
    Side2Count = 5;
    std::map<int, int> counts;
    for (int run = 0; run < 40; ++run) {
        for (int i = 6; i <= 10; ++i) {
            TUnit& u = Units[Side2Base + i];
            if (u.Active && u.X) Map[u.X][u.Y] = u.Background;
            u = TUnit{};
        }
        Side2Count = 5;
        clock_.clock.Advance(31);
        DeployObjectDefences(290, 3);
        const int made = Side2Count - 5;
        ++counts[made];
        for (int i = 6; i <= 5 + made; ++i) {
            const TUnit& u = Units[Side2Base + i];
            EXPECT_TRUE(u.Type == 100 || u.Type == 103 || u.Type == 104) << int(u.Type);
            EXPECT_LE(std::abs(u.X - Objects[own].X), 3);
            EXPECT_LE(std::abs(u.Y - Objects[own].Y), 3);
            EXPECT_EQ(Map[u.X][u.Y], Side2Base + i);
            EXPECT_EQ(u.Visible, 0);
        }
    }
    // Two units, a third with a chance of 91 in 101; the player's station gets none.
    EXPECT_EQ(counts.size(), 2u);
    EXPECT_GT(counts[3], counts[2]);
    EXPECT_EQ(counts[2] + counts[3], 40);
    ExpectMapInvariants("object defences");
}

TEST_F(DefenceTest, AmountBelowOneHundredIsOnlyAChance) {
    AddObject(10, 10, 2);
    ObjectCellsAround(10, 10, 3);
    int none = 0, one = 0;
    for (int run = 0; run < 200; ++run) {
        Side2Count = 0;
        if (Units[Side2Base + 1].Active) {
            Map[Units[Side2Base + 1].X][Units[Side2Base + 1].Y] = Units[Side2Base + 1].Background;
            Units[Side2Base + 1] = TUnit{};
        }
        clock_.clock.Advance(17);
        DeployObjectDefences(50, 1);
        ASSERT_LE(Side2Count, 1);
        (Side2Count ? one : none)++;
    }
    EXPECT_NEAR(one, 200.0 * 51 / 101, 30);
    EXPECT_EQ(one + none, 200);
}

TEST_F(DefenceTest, InstallationsStartWithoutTheLastGamesEnergyAndBonuses) {
    AddObject(10, 10, 2);
    Map[10][11] = ObjectCode(8);
    TUnit& old = Units[Side2Base + 1];
    old.Energy = 77;
    old.ShieldBonus = 3;
    old.SpeedBonus = 2;
    DeployObjectDefences(100, 5);
    ASSERT_EQ(Side2Count, 1);
    const TUnit& u = Units[Side2Base + 1];
    EXPECT_EQ(u.Energy, 0);
    EXPECT_EQ(u.ShieldBonus, 0);
    EXPECT_EQ(u.SpeedBonus, 0);
    EXPECT_EQ(u.Speed, 0);
    EXPECT_EQ(u.Shield, UnitTypes[u.Type].Shield);
    EXPECT_EQ(u.Background, ObjectCode(8));
    EXPECT_EQ(EnemyForceValue, 0);
}

TEST_F(DefenceTest, DefencesStopAtTheComputersRecordLimit) {
    AddObject(10, 10, 2);
    ObjectCellsAround(10, 10, 3);
    Units[Side2Base + 100].Type = 42;  // must stay untouched
    Units[Side2Base + 101].Type = 50;
    Side2Count = 97;
    DeployObjectDefences(900, 1);
    EXPECT_EQ(Side2Count, LastComputerRecord);
    EXPECT_EQ(Units[Side2Base + 99].Type, 100);
    EXPECT_EQ(Units[Side2Base + 100].Type, 42);
    EXPECT_EQ(Units[Side2Base + 101].Type, 50);
    // Already at the limit: nothing more, no wrap.
    DeployFieldDefences8(500, 1);
    DeployFieldDefences59(100, 1);
    EXPECT_EQ(Side2Count, LastComputerRecord);
}

TEST_F(DefenceTest, FieldDefencesOnObject59AndRoundObject8) {
    // Three cells of object 59: one plain, one with a unit on it, one empty word.
    Map[5][5] = ObjectCode(59);
    Map[6][5] = Side1Base + 1;
    Units[Side1Base + 1] = TUnit{};
    Units[Side1Base + 1].Active = 1;
    Units[Side1Base + 1].X = 6;
    Units[Side1Base + 1].Y = 5;
    Units[Side1Base + 1].Background = ObjectCode(59);
    DeployFieldDefences59(100, 2);
    ASSERT_EQ(Side2Count, 1);
    EXPECT_EQ(Units[Side2Base + 1].X, 5);
    EXPECT_EQ(Units[Side2Base + 1].Y, 5);
    EXPECT_TRUE(Units[Side2Base + 1].Type == 100 || Units[Side2Base + 1].Type == 103);

    // Object 8 cells take count units each within 3 cells.
    ObjectCellsAround(20, 20, 1, 12);
    Map[20][20] = ObjectCode(8);
    ObjectCellsAround(30, 30, 1, 12);
    Map[30][30] = ObjectCode(8);
    DeployFieldDefences8(200, 5);
    EXPECT_EQ(Side2Count, 1 + 2 + 2);
    for (int i = 2; i <= Side2Count; ++i) {
        const TUnit& u = Units[Side2Base + i];
        EXPECT_GE(u.Type, 100);
        EXPECT_LE(u.Type, 106);
        const bool nearA = std::abs(u.X - 20) <= 3 && std::abs(u.Y - 20) <= 3;
        const bool nearB = std::abs(u.X - 30) <= 3 && std::abs(u.Y - 30) <= 3;
        EXPECT_TRUE(nearA || nearB);
    }
    ExpectMapInvariants("field defences");
}

TEST_F(DefenceTest, NoFieldsNoDefences) {
    AddObject(10, 10, 2);
    ObjectCellsAround(10, 10, 3);
    Map[5][5] = ObjectCode(59);
    Map[20][20] = ObjectCode(8);
    DeployFieldDefences59(0, 3);
    DeployObjectDefences(0, 3);
    DeployFieldDefences8(0, 3);
    EXPECT_EQ(Side2Count, 0);
    // Kinds past the five types draw among the five.
    DeployObjectDefences(900, 9);
    for (int i = 1; i <= Side2Count; ++i) EXPECT_LE(Units[Side2Base + i].Type, 106);
}

}  // namespace
