// The computer's groups and the sectors of its mission zones.
#include "engine/ai_groups.h"
#include "engine/ai_zones.h"
#include "setup_support.h"

namespace {

using GroupsTest = SetupTest;

void MakeComputerRecord(int record, int type, int group) {
    TUnit& u = Units[Side2Base + record];
    u.Active = 1;
    u.Type = static_cast<std::uint8_t>(type);
    u.Group = static_cast<std::uint8_t>(group);
}

TEST_F(GroupsTest, MembersFollowTheirSlotsInIdOrder) {
    SetHomeZone(2, 2, 4, 30, 2);
    SetHomeZone(4, 2, 4, 30, 20);  // the highest matching home zone wins
    MakeComputerRecord(1, 43, 1);
    MakeComputerRecord(2, 104, 1);  // an installation: never a member
    MakeComputerRecord(3, 43, 2);
    MakeComputerRecord(4, 50, 1);
    Units[Side2Base + 4].Active = 0;  // destroyed before a save: still counted
    Side2Count = 4;
    BuildAiGroups();
    EXPECT_EQ(Groups[1].MemberCount, 2);
    EXPECT_EQ(Groups[1].Members[1], Side2Base + 1);
    EXPECT_EQ(Groups[1].Members[2], Side2Base + 4);
    EXPECT_EQ(Groups[1].Members[3], 0);
    EXPECT_EQ(Groups[1].Zone, 4);
    EXPECT_EQ(Groups[1].PrevZone, 4);
    EXPECT_EQ(Groups[2].MemberCount, 1);
    EXPECT_EQ(Groups[3].MemberCount, 0);
    EXPECT_EQ(Groups[3].Zone, 0);
}

TEST_F(GroupsTest, NoMatchingHomeZoneLeavesZoneZero) {
    SetHomeZone(1, 1, 0, 2, 2);
    MakeComputerRecord(1, 43, 1);
    Side2Count = 1;
    BuildAiGroups();
    EXPECT_EQ(Groups[1].MemberCount, 1);
    EXPECT_EQ(Groups[1].Zone, 0);
}

TEST_F(GroupsTest, RecordsOutsideTheTableStayOutOfEveryGroup) {
    // A fifth member, and group numbers 0 and 21 (as a hostile save could hold).
    for (int i = 1; i <= 5; ++i) MakeComputerRecord(i, 43, 7);
    MakeComputerRecord(6, 43, 0);
    MakeComputerRecord(7, 43, 21);
    MakeComputerRecord(8, 43, 20);  // the last group of the table is one
    Side2Count = 8;
    BuildAiGroups();
    EXPECT_EQ(Groups[7].MemberCount, 4);
    EXPECT_EQ(Groups[7].Members[4], Side2Base + 4);
    EXPECT_EQ(Groups[20].MemberCount, 1);
    EXPECT_EQ(Groups[20].Members[1], Side2Base + 8);
    for (int g = 1; g <= MaxGroups; ++g) {
        if (g == 7 || g == 20) continue;
        EXPECT_EQ(Groups[g].MemberCount, 0) << g;
    }
}

TEST_F(GroupsTest, RearRecordsOfTwoCellShipsNeverJoinAGroup) {
    // A count past the computer's records, as a hostile save could hold.
    MakeComputerRecord(1, 55, 3);
    MakeComputerRecord(1 + CompanionIdOffset, 55, 3);
    Side2Count = 150;
    BuildAiGroups();
    EXPECT_EQ(Groups[3].MemberCount, 1);
    EXPECT_EQ(Groups[3].Members[1], Side2Base + 1);
    EXPECT_EQ(Groups[3].Members[2], 0);
}

using ZonesTest = SetupTest;

TEST_F(ZonesTest, StationZoneGetsOneStripEachWay) {
    SetMissionZone(5, 6, 10, 12, 1);
    MissionZoneCount = 1;
    // The home zones take no sectors; an earlier battle's marks are gone.
    SetHomeZone(1, 1, 0, 2, 2);
    SetHomeZone(2, 2, 4, 30, 2);
    Zones[5].Sectors[1].Group = 3;
    Zones[5].Sectors[2].Group = 4;
    InitAiZones();
    for (int home = 1; home <= 4; ++home) EXPECT_EQ(Zones[home].SectorCount, 0) << home;
    const TZone& z = Zones[5];
    ASSERT_EQ(z.SectorCount, 2);
    EXPECT_EQ(z.Sectors[1].Kind, 'H');
    EXPECT_EQ(z.Sectors[2].Kind, 'V');
    const int rows[3] = {12, 15, 17};
    const int cols[3] = {10, 13, 15};
    for (int l = 1; l <= 3; ++l) {
        EXPECT_EQ(z.Sectors[1].Lines[l].Coord, rows[l - 1]);
        EXPECT_EQ(z.Sectors[2].Lines[l].Coord, cols[l - 1]);
        EXPECT_EQ(z.Sectors[1].Lines[l].X1, 10);
        EXPECT_EQ(z.Sectors[1].Lines[l].X2, 15);
        EXPECT_EQ(z.Sectors[1].Lines[l].Grade, 3);
    }
    EXPECT_EQ(z.Sectors[1].Capacity, 3);
    EXPECT_EQ(z.Sectors[1].Group, 0);
    EXPECT_EQ(z.Sectors[2].Group, 0);
}

// The free run of a line of a 12-cell side: 9 cells (75 %) and more are
// long, under 5 (45 %) short, the rest medium; rows and columns alike.
TEST_F(ZonesTest, GradesFollowTheFreeShareOfTheSide) {
    const int grades[][2] = {{12, 3}, {9, 3}, {8, 2}, {5, 2}, {4, 1}, {1, 1}};
    for (const auto& [free, grade] : grades) {
        for (auto& column : Map) column.Fill(0);
        SetMissionZone(5, 12, 10, 10, 1);
        MissionZoneCount = 1;
        for (int k = free; k < 12; ++k) {
            Map[10 + k][10] = ObjectCode(8);  // row 10: sector 1, line 1
            Map[10][10 + k] = ObjectCode(8);  // column 10: sector 3, line 1
        }
        InitAiZones();
        const TSectorLine& row = Zones[5].Sectors[1].Lines[1];
        const TSectorLine& column = Zones[5].Sectors[3].Lines[1];
        EXPECT_EQ(row.X2, 10 + free - 1) << free;
        EXPECT_EQ(row.Grade, grade) << free;
        EXPECT_EQ(column.Y2, 10 + free - 1) << free;
        EXPECT_EQ(column.Grade, grade) << free;
    }
}

// On an empty map the six diagonal sectors of a 12-cell zone at (10, 10).
TEST_F(ZonesTest, TheSixDiagonalSectors) {
    struct Row {
        int x1, y1, x2, y2, capacity, lines;
    };
    const Row rows[6] = {{10, 10, 21, 21, 3, 3}, {10, 14, 17, 21, 1, 1}, {14, 10, 21, 17, 1, 1},
                         {10, 21, 21, 10, 3, 3}, {14, 21, 21, 14, 1, 1}, {10, 17, 17, 10, 1, 1}};
    SetMissionZone(5, 12, 10, 10);
    MissionZoneCount = 1;
    for (int s = 1; s <= 30; ++s) Zones[5].Sectors[s].Group = 9;  // an earlier battle's marks
    InitAiZones();
    const TZone& z = Zones[5];
    ASSERT_EQ(z.SectorCount, 10);
    // The second strip of each way starts six cells on.
    const int second[3] = {16, 19, 21};
    for (int l = 1; l <= 3; ++l) {
        EXPECT_EQ(z.Sectors[2].Lines[l].Coord, second[l - 1]);
        EXPECT_EQ(z.Sectors[4].Lines[l].Coord, second[l - 1]);
    }
    for (int k = 1; k <= 6; ++k) {
        const TSector& s = z.Sectors[4 + k];
        const Row& r = rows[k - 1];
        SCOPED_TRACE(k);
        EXPECT_EQ(s.Kind, 'K');
        EXPECT_EQ(s.Group, 0);
        EXPECT_EQ(s.Capacity, r.capacity);
        for (int l = 1; l <= r.lines; ++l) {
            EXPECT_EQ(s.Lines[l].Coord, 0);
            EXPECT_EQ(s.Lines[l].Grade, 3);
            EXPECT_EQ(s.Lines[l].X1, r.x1);
            EXPECT_EQ(s.Lines[l].Y1, r.y1);
            EXPECT_EQ(s.Lines[l].X2, r.x2);
            EXPECT_EQ(s.Lines[l].Y2, r.y2);
        }
    }
}

TEST_F(ZonesTest, SectorCountsBySize) {
    struct Row {
        int size, station, count;
    };
    const Row rows[] = {{12, 0, 10}, {12, 1, 4}, {5, 0, 6}, {5, 1, 0}, {18, 0, 12},
                        // Past the 30 sectors of the table: the strips are cut, never the table.
                        {78, 0, 30}, {96, 0, 30}, {96, 1, 30}, {90, 1, 30}};
    for (const Row& r : rows) {
        for (auto& zone : Zones) zone = TZone{};
        MapWidth = 100;
        MapHeight = 100;
        SetMissionZone(5, r.size, 2, 2, r.station);
        MissionZoneCount = 1;
        InitAiZones();
        EXPECT_EQ(Zones[5].SectorCount, r.count) << "size " << r.size << " station " << r.station;
    }
}

TEST_F(ZonesTest, PlanetAcrossALineTrimsItAndGradesIt) {
    SetMissionZone(5, 12, 10, 10);
    MissionZoneCount = 1;
    // Row 10 (line 1 of sector 1): objects on its first three cells.
    for (int x = 10; x <= 12; ++x) Map[x][10] = ObjectCode(8);
    // Row 13 (line 2): only cells 15..18 free, under 45 % of 12.
    for (int x = 10; x <= 21; ++x)
        if (x < 15 || x > 18) Map[x][13] = ObjectCode(8);
    // Row 15 (line 3): all object cells.
    for (int x = 10; x <= 21; ++x) Map[x][15] = ObjectCode(8);
    // A unit on a cell does not matter.
    Map[20][10] = Side1Base + 1;
    Units[Side1Base + 1].Background = 0;
    InitAiZones();
    const TSector& s = Zones[5].Sectors[1];
    EXPECT_EQ(s.Lines[1].X1, 13);
    EXPECT_EQ(s.Lines[1].X2, 21);
    EXPECT_EQ(s.Lines[1].Grade, 3);  // 9 of 12 free
    EXPECT_EQ(s.Lines[2].X1, 15);
    EXPECT_EQ(s.Lines[2].X2, 18);
    EXPECT_EQ(s.Lines[2].Grade, 1);
    // No free cell: the strip's own ends, as a short line.
    EXPECT_EQ(s.Lines[3].X1, 10);
    EXPECT_EQ(s.Lines[3].X2, 21);
    EXPECT_EQ(s.Lines[3].Grade, 1);
    EXPECT_EQ(s.Capacity, 1);
}

TEST_F(ZonesTest, DiagonalEndsStepOffPlanetsAtMostFiveCells) {
    SetMissionZone(5, 12, 10, 10);
    MissionZoneCount = 1;
    // Objects on the first two cells of the main diagonal from (10, 10),
    // and a long run from the far end of diagonal 4's end 2 at (21, 10).
    Map[10][10] = ObjectCode(8);
    Map[11][11] = ObjectCode(8);
    for (int k = 0; k < 7; ++k) Map[21 - k][10 + k] = ObjectCode(8);
    // The same long run from end 1 of diagonal 5 at (14, 21).
    for (int k = 0; k < 7; ++k) Map[14 + k][21 - k] = ObjectCode(8);
    InitAiZones();
    const TZone& z = Zones[5];
    ASSERT_EQ(z.SectorCount, 10);
    const TSector& d1 = z.Sectors[5];
    EXPECT_EQ(d1.Kind, 'K');
    EXPECT_EQ(d1.Capacity, 3);
    for (int l = 1; l <= 3; ++l) {
        EXPECT_EQ(d1.Lines[l].X1, 12);
        EXPECT_EQ(d1.Lines[l].Y1, 12);
        EXPECT_EQ(d1.Lines[l].X2, 21);
        EXPECT_EQ(d1.Lines[l].Y2, 21);
        EXPECT_EQ(d1.Lines[l].Grade, 3);
    }
    const TSector& d4 = z.Sectors[8];
    EXPECT_EQ(d4.Lines[1].X1, 10);
    EXPECT_EQ(d4.Lines[1].Y1, 21);
    EXPECT_EQ(d4.Lines[1].X2, 16);  // five steps from (21, 10), still on an object
    EXPECT_EQ(d4.Lines[1].Y2, 15);
    for (int l = 2; l <= 3; ++l) {
        EXPECT_EQ(d4.Lines[l].X2, 16);
        EXPECT_EQ(d4.Lines[l].Y1, 21);
    }
    const TSector& d5 = z.Sectors[9];
    EXPECT_EQ(d5.Lines[1].X1, 19);  // five steps from (14, 21)
    EXPECT_EQ(d5.Lines[1].Y1, 16);
    EXPECT_EQ(d5.Lines[1].X2, 21);
    EXPECT_EQ(d5.Lines[1].Y2, 14);
    const TSector& d2 = z.Sectors[6];
    EXPECT_EQ(d2.Capacity, 1);
    EXPECT_EQ(d2.Lines[1].X1, 10);
    EXPECT_EQ(d2.Lines[1].Y1, 14);
    EXPECT_EQ(d2.Lines[1].X2, 17);
    EXPECT_EQ(d2.Lines[1].Y2, 21);
}

TEST_F(ZonesTest, ZonesPastTheMapEdgeStayOnTheMap) {
    // A zone hanging off the right and bottom edges, and one whose corner
    // arithmetic wraps in 8 bits.
    struct Row {
        int size, x, y;
    };
    const Row rows[] = {{24, 30, 30}, {12, 250, 250}, {30, 240, 5}};
    for (const Row& r : rows) {
        for (auto& zone : Zones) zone = TZone{};
        SetMissionZone(5, r.size, r.x, r.y);
        MissionZoneCount = 1;
        InitAiZones();
        const TZone& z = Zones[5];
        for (int s = 1; s <= z.SectorCount; ++s)
            for (int l = 1; l <= 3; ++l) {
                const TSectorLine& line = z.Sectors[s].Lines[l];
                if (z.Sectors[s].Kind == 'K' && l > 1 && s != z.SectorCount - 5 && s != z.SectorCount - 2) continue;
                EXPECT_GE(line.X1, 1);
                EXPECT_LE(line.X1, MapWidth);
                EXPECT_GE(line.Y2, 1);
                EXPECT_LE(line.Y2, MapHeight);
                EXPECT_LE(line.X2, MapWidth);
                EXPECT_LE(line.Y1, MapHeight);
            }
    }
}

TEST(StepSign, EqualCountsAsForward) {
    EXPECT_EQ(StepSign(5, 5, 5, 5).dx, 1);
    EXPECT_EQ(StepSign(5, 5, 5, 5).dy, 1);
    EXPECT_EQ(StepSign(9, 2, 3, 8).dx, -1);
    EXPECT_EQ(StepSign(9, 2, 3, 8).dy, 1);
}

}  // namespace
