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
    old.RadarBonus = 1;
    old.FireBonus = 4;
    old.EnergyBonus = 5;
    old.Speed = 6;
    old.Facing = 3;
    old.Radar = 99;
    old.Fire = 99;
    old.Acted = 1;
    old.Selected = 1;
    old.DestX = 7;
    old.DestY = 8;
    old.Spare26 = 1;
    old.Spare27 = 2;
    old.Picture = 999;
    old.Visible = 1;
    DeployObjectDefences(100, 5);
    ASSERT_EQ(Side2Count, 1);
    const TUnit& u = Units[Side2Base + 1];
    const TUnitType& t = UnitTypes[u.Type];
    EXPECT_EQ(u.Energy, 0);
    EXPECT_EQ(u.ShieldBonus, 0);
    EXPECT_EQ(u.SpeedBonus, 0);
    EXPECT_EQ(u.RadarBonus, 0);
    EXPECT_EQ(u.FireBonus, 0);
    EXPECT_EQ(u.EnergyBonus, 0);
    EXPECT_EQ(u.Speed, 0);
    EXPECT_EQ(u.Facing, 0);
    EXPECT_EQ(u.Shield, t.Shield);
    EXPECT_EQ(u.Radar, t.Radar);
    EXPECT_EQ(u.Fire, t.Fire);
    EXPECT_EQ(u.Picture, t.Picture);
    EXPECT_EQ(u.Acted, 0);
    EXPECT_EQ(u.Selected, 0);
    EXPECT_EQ(u.DestX, 0);
    EXPECT_EQ(u.DestY, 0);
    EXPECT_EQ(u.Spare26, 0);
    EXPECT_EQ(u.Spare27, 0);
    EXPECT_EQ(u.Visible, 0);
    EXPECT_EQ(u.X, 10);
    EXPECT_EQ(u.Y, 11);
    EXPECT_EQ(u.Background, ObjectCode(8));
    EXPECT_EQ(Map[10][11], Side2Base + 1);
    EXPECT_EQ(EnemyForceValue, 0);
}

// Neutral and player stations get nothing; the last station of the table
// gets its share like the first.
TEST_F(DefenceTest, ObjectDefencesReachTheLastComputerStation) {
    AddObject(10, 30, 0);
    AddObject(30, 30, 1);
    AddObject(30, 10, 2);
    ObjectCellsAround(10, 30, 3);
    ObjectCellsAround(30, 30, 3);
    ObjectCellsAround(30, 10, 3);
    DeployObjectDefences(200, 1);
    ASSERT_EQ(Side2Count, 2);
    for (int i = 1; i <= 2; ++i) {
        EXPECT_LE(std::abs(Units[Side2Base + i].X - 30), 3);
        EXPECT_LE(std::abs(Units[Side2Base + i].Y - 10), 3);
    }
}

// Over many runs each placement draws every kind up to the record's count
// (a count of 0 draws kind 1, counts past five draw among the five alike)
// and reaches the whole radius round its place.
TEST_F(DefenceTest, KindsAndReachOfTheThreePlacements) {
    const std::set<int> firstTypes[6] = {{100}, {100}, {100, 103}, {100, 103, 104}, {100, 103, 104, 105},
                                         {100, 103, 104, 105, 106}};
    enum { Object, Field59, Field8 };
    AddObject(10, 10, 2);
    for (int placement : {Object, Field59, Field8}) {
        for (int kinds : {0, 1, 3, 5, 9}) {
            std::map<int, int> types;
            int made = 0;
            int farthest = 0;
            for (int run = 0; run < 12; ++run) {
                for (auto& column : Map) column.Fill(0);
                for (int i = 1; i <= 200; ++i) Units[Side2Base + i] = TUnit{};
                Side2Count = 0;
                clock_.clock.Advance(37);
                int cx = 10, cy = 10;
                if (placement == Object) {
                    ObjectCellsAround(10, 10, 3);
                    DeployObjectDefences(900, static_cast<std::uint8_t>(kinds));
                } else if (placement == Field59) {
                    for (int x = 1; x <= 9; ++x) Map[x][20] = ObjectCode(59);
                    cx = 0;
                    DeployFieldDefences59(100, static_cast<std::uint8_t>(kinds));
                } else {
                    cx = cy = 20;
                    ObjectCellsAround(20, 20, 3, 12);
                    Map[20][20] = ObjectCode(8);
                    DeployFieldDefences8(900, static_cast<std::uint16_t>(kinds));
                }
                // Nine units, a tenth with a chance of 1 in 101.
                ASSERT_GE(Side2Count, 9) << placement << " kinds " << kinds;
                ASSERT_LE(Side2Count, placement == Field59 ? 9 : 10) << placement << " kinds " << kinds;
                for (int i = 1; i <= Side2Count; ++i) {
                    const TUnit& u = Units[Side2Base + i];
                    ++types[u.Type];
                    ++made;
                    if (cx) farthest = std::max({farthest, std::abs(u.X - cx), std::abs(u.Y - cy)});
                }
            }
            SCOPED_TRACE(testing::Message() << "placement " << placement << " kinds " << kinds);
            std::set<int> drawn;
            for (const auto& [type, n] : types) drawn.insert(type);
            EXPECT_EQ(drawn, firstTypes[std::min(kinds, 5)]);
            if (kinds == 9) {
                EXPECT_LT(types[100], made * 2 / 5);  // about a fifth
            }
            if (placement != Field59) {
                EXPECT_EQ(farthest, 3);
            }
        }
    }
}

// With the clock held still, a station's units still differ in kind: each
// draw is seeded from the tick count, the station's place in the table and
// the unit's number, and a field cell's from its column and row.
TEST_F(DefenceTest, KindDrawsFollowTheirOwnSeeds) {
    clock_.clock.SetStepPerRead(0);
    clock_.clock.Advance(5000);
    const std::uint8_t typeOfKind[6] = {0, 100, 103, 104, 105, 106};
    AddObject(30, 30, 1);
    AddObject(10, 10, 2);  // second in the table
    ObjectCellsAround(10, 10, 3);
    DeployObjectDefences(900, 5);
    ASSERT_GE(Side2Count, 9);
    const std::uint32_t tick = clock_.clock.TickCount();
    for (int j = 1; j <= 9; ++j) {
        RandomSeed(tick + 15u * 2u + 10u * static_cast<std::uint32_t>(j));
        EXPECT_EQ(Units[Side2Base + j].Type, typeOfKind[RandomRange(1, 6)]) << j;
    }

    for (auto& column : Map) column.Fill(0);
    for (int i = 1; i <= 200; ++i) Units[Side2Base + i] = TUnit{};
    Side2Count = 0;
    for (int x = 3; x <= 7; ++x) Map[x][9] = ObjectCode(59);
    DeployFieldDefences59(100, 5);
    ASSERT_EQ(Side2Count, 5);
    for (int i = 1; i <= 5; ++i) {
        const TUnit& u = Units[Side2Base + i];
        RandomSeed(tick + 5u * u.X + 3u * u.Y);
        EXPECT_EQ(u.Type, typeOfKind[RandomRange(1, 6)]) << i;
    }
}

// A percent of 0 places nothing, 50 about every other cell, and 100 a unit
// on every cell of the object, the map's last row and column included.
TEST_F(DefenceTest, FieldPercentOfNoneSomeAndEvery) {
    const int cells = MapWidth + MapHeight - 1;
    for (int percent : {0, 50, 100}) {
        int made = 0;
        for (int run = 0; run < 5; ++run) {
            for (auto& column : Map) column.Fill(0);
            for (int i = 1; i <= 200; ++i) Units[Side2Base + i] = TUnit{};
            Side2Count = 0;
            clock_.clock.Advance(41);
            for (int x = 1; x <= MapWidth; ++x) Map[x][MapHeight] = ObjectCode(59);
            for (int y = 1; y < MapHeight; ++y) Map[MapWidth][y] = ObjectCode(59);
            DeployFieldDefences59(static_cast<std::uint8_t>(percent), 1);
            made += Side2Count;
        }
        if (percent == 50) {
            EXPECT_NEAR(made, 5.0 * cells * 51 / 101, cells);
        } else {
            EXPECT_EQ(made, percent ? 5 * cells : 0) << percent;
        }
    }
    // The unit stands on the object's cell itself, not on a usable cell beside it.
    for (auto& column : Map) column.Fill(0);
    for (int i = 1; i <= 200; ++i) Units[Side2Base + i] = TUnit{};
    Side2Count = 0;
    ObjectCellsAround(20, 20, 1, 12);
    Map[20][20] = ObjectCode(59);
    DeployFieldDefences59(100, 1);
    ASSERT_EQ(Side2Count, 1);
    EXPECT_EQ(Units[Side2Base + 1].X, 20);
    EXPECT_EQ(Units[Side2Base + 1].Y, 20);
    // A field of object 8 in the map's last column.
    for (auto& column : Map) column.Fill(0);
    Side2Count = 0;
    Map[MapWidth][MapHeight] = ObjectCode(8);
    DeployFieldDefences8(100, 1);
    EXPECT_GE(Side2Count, 1);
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
    // An amount of 0 is no chance either: not round a full table of
    // computer stations, nor on a map covered with object 8, however often.
    while (Objects.Count < MaxObjects) AddObject(5 + 2 * Objects.Count % 30, 5 + Objects.Count, 2);
    for (int x = 1; x <= MapWidth; ++x)
        for (int y = 1; y <= MapHeight; ++y) Map[x][y] = ObjectCode(8);
    for (int run = 0; run < 20; ++run) {
        clock_.clock.Advance(29);
        DeployObjectDefences(0, 3);
    }
    DeployFieldDefences8(0, 3);
    EXPECT_EQ(Side2Count, 0);
    for (auto& column : Map) column.Fill(0);
    ObjectCellsAround(10, 10, 3);
    // Kinds past the five types draw among the five.
    DeployObjectDefences(900, 9);
    for (int i = 1; i <= Side2Count; ++i) EXPECT_LE(Units[Side2Base + i].Type, 106);
}

}  // namespace
