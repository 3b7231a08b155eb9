// Mission set-up: the task-force reader, the campaign upgrade, fixed cells,
// scattered and posted groups, aircraft bases, special names and technology.
#include "engine/ai_groups.h"
#include "engine/campaign.h"
#include "engine/map_grid.h"
#include "engine/mission_setup.h"
#include "engine/scenario.h"
#include "platform/rtl/errors.h"
#include "setup_support.h"

namespace {

// One block: the key line, then the 81 integers on one line starting with 0.
std::string Block(int key, std::initializer_list<std::array<int, 4>> slots) {
    std::string text = std::to_string(key) + " force\r\n0";
    int n = 0;
    for (const auto& s : slots) {
        for (int v : s) text.append(" ").append(std::to_string(v));
        ++n;
    }
    for (; n < 20; ++n) text += " 0 0 0 0";
    return text + "\r\n";
}

class MissionTest : public SetupTest {
protected:
    void SetUp() override {
        SetupTest::SetUp();
        SetHomeZone(1, 1, 0, 2, 2);
        SetHomeZone(3, 3, 0, 2, 20);
        SetHomeZone(2, 2, 4, 34, 2);
        SetHomeZone(4, 4, 4, 34, 20);
        MissionRecord = TScenarioRecord{};
        Objectives.Fill(TObjective{});
    }
    void WriteTaskForces(const std::string& text) { dir_.Write("BAZE/TAKT.TXT", text); }
};

TEST_F(MissionTest, PlayerSlotMakesBothPairs) {
    WriteTaskForces(Block(20, {{13, 2, 20, 1}}));
    CreateTaskForces(20, 0);
    EXPECT_EQ(Side1Count, 3);
    EXPECT_EQ(Units[Side1Base + 1].Type, 13);
    EXPECT_EQ(Units[Side1Base + 2].Type, 13);
    EXPECT_EQ(Units[Side1Base + 3].Type, 20);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(Units[Side1Base + i].Group, 1);
    EXPECT_EQ(EnemyGroupCount, 0);
    ExpectMapInvariants("player slot");
}

TEST_F(MissionTest, ComputerSlotsCountAsGroups) {
    // Slot 2 makes nothing (counts 0) but still counts as a group.
    WriteTaskForces(Block(20, {{43, 1, 0, 0}}) + Block(21, {{43, 2, 0, 0}, {50, 0, 0, 0}}));
    CreateTaskForces(20, 1);
    EXPECT_EQ(Side2Count, 2);
    EXPECT_EQ(EnemyGroupCount, 2);
    EXPECT_EQ(Units[Side2Base + 1].Group, 1);
    EXPECT_EQ(Units[Side1Base + 1].Active, 0);
}

TEST_F(MissionTest, BlockFoundAnywhereInTheFileAndAcrossLines) {
    // The 81 integers spread over several lines after a blank one.
    std::string text = "7 other\r\n0 0 0 0 0\r\n\r\n30\r\n0 43 1\r\n0 0";
    for (int n = 1; n < 20; ++n) text += "\r\n0 0 0 0";
    text += " rest of the line\r\n";
    WriteTaskForces(text);
    CreateTaskForces(30, 0);
    EXPECT_EQ(Side1Count, 1);
    EXPECT_EQ(Units[Side1Base + 1].Type, 43);
}

// The key search reads the first integer of every line as a 16-bit value,
// data lines of other blocks included.
TEST_F(MissionTest, KeySearchComparesSixteenBitValues) {
    struct Row {
        const char* what;
        std::string text;
        int type;
    };
    const Row rows[] = {
        {"key written past 16 bits", Block(65536 + 20, {{43, 1, 0, 0}}), 43},
        {"key written below zero", Block(20 - 65536, {{46, 1, 0, 0}}), 46},
        {"first match wins", Block(20, {{13, 1, 0, 0}}) + Block(20, {{46, 1, 0, 0}}), 13},
        {"a data line of another block that starts with the key",
         "7\r\n0 43 1 0 0\r\n20 0 0 0 0\r\n" + Block(0, {{46, 1, 0, 0}}).substr(std::string("0 force\r\n").size()) +
             Block(20, {{13, 1, 0, 0}}),
         46},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        ResetGameState();
        WriteTaskForces(r.text);
        CreateTaskForces(20, 0);
        EXPECT_EQ(Side1Count, 1);
        EXPECT_EQ(Units[Side1Base + 1].Type, r.type);
    }
}

TEST_F(MissionTest, MissingKeyGivesNoUnits) {
    WriteTaskForces(Block(20, {{43, 1, 0, 0}}));
    EnemyGroupCount = 5;
    CreateTaskForces(40, 1);
    EXPECT_EQ(Side2Count, 0);
    EXPECT_EQ(EnemyGroupCount, 0);
}

TEST_F(MissionTest, BadTaskForceFilesRaiseInputErrors) {
    const char* bad[] = {
        "20\r\n0 43 1 0 0 X\r\n",  // not a number
        "20\r\n0 43 1 0 0\r\n",    // cut short
    };
    for (const char* text : bad) {
        WriteTaskForces(text);
        EXPECT_THROW(CreateTaskForces(20, 0), InOutError) << text;
        EXPECT_EQ(Units[Side1Base + 1].Active, 0);
    }
    std::filesystem::remove(dir_.Dir() / "BAZE" / "TAKT.TXT");
    EXPECT_THROW(CreateTaskForces(20, 0), InOutError);
}

TEST_F(MissionTest, SlotsPastTheTablesAreSkipped) {
    // Computer: a slot of six ships (four join), an unknown type, two
    // installations beside four ships, then more than the side's records.
    WriteTaskForces(Block(21, {{43, 6, 0, 0}, {200, 3, 43, 1}, {43, 4, 104, 2}, {20, 255, 0, 0}}) +
                    Block(20, {{20, 200, 0, 0}}));
    CreateTaskForces(20, 1);
    EXPECT_EQ(EnemyGroupCount, 4);
    int perGroup[5] = {};
    for (int i = 1; i <= Side2Count; ++i) ++perGroup[Units[Side2Base + i].Group];
    EXPECT_EQ(perGroup[1], 4);
    EXPECT_EQ(perGroup[2], 1);
    EXPECT_EQ(perGroup[3], 6);
    EXPECT_EQ(Side2Count, 4 + 1 + 6 + 4);
    EXPECT_EQ(Units[Side2Base + Side2Count + 1].Active, 0);

    // Player: 200 explorers stop at record 89, the last the player's side owns.
    CreateTaskForces(20, 0);
    EXPECT_EQ(Side1Count, LastPlayerRecord);
    EXPECT_EQ(Units[Side1Base + 90].Active, 0);

    // A computer force larger than its records stops at 99.
    WriteTaskForces(Block(21, {{100, 50, 0, 0}, {103, 60, 0, 0}}));
    CreateTaskForces(20, 1);
    EXPECT_EQ(Side2Count, LastComputerRecord);
    EXPECT_EQ(Units[Side2Base + 100].Active, 0);
}

TEST_F(MissionTest, CampaignBudgetUpgradesComputerAircraft) {
    struct Row {
        int budget;
        int objectiveKind, objectiveType;
        std::array<int, 3> slotTypes;
        std::array<int, 3> made;
        int budgetLeft;
    };
    const Row rows[] = {
        {100, 0, 0, {80, 80, 0}, {83, 80, 0}, 0},
        {400, 0, 0, {83, 80, 83}, {86, 83, 86}, static_cast<std::uint16_t>(-100)},
        {80, 0, 0, {83, 80, 0}, {83, 83, 0}, 80 - 100},
        {50, 0, 0, {80, 0, 0}, {80, 0, 0}, 50},
        {70, 0, 0, {80, 0, 0}, {80, 0, 0}, 70},
        {71, 0, 0, {80, 0, 0}, {83, 0, 0}, static_cast<std::uint16_t>(71 - 100)},
        {6000, 0, 0, {80, 0, 0}, {80, 0, 0}, 6000},
        {1000, 3, 83, {80, 83, 0}, {80, 86, 0}, 800},
    };
    GameMode = 3;
    WriteAllNameFiles();
    for (const Row& r : rows) {
        ResetGameState();
        EnemyNation = 2;
        CampaignState.CarriedPP = static_cast<std::uint16_t>(r.budget);
        Objectives[1].Kind = static_cast<std::uint8_t>(r.objectiveKind);
        Objectives[1].UnitType = static_cast<std::uint8_t>(r.objectiveType);
        std::string text = "21\r\n0";
        for (int t : r.slotTypes) text.append(" ").append(std::to_string(t)).append(t ? " 2" : " 0").append(" 80 1");
        for (int n = 3; n < 20; ++n) text += " 0 0 0 0";
        WriteTaskForces(text + "\r\n");
        CreateTaskForces(20, 1);
        int id = Side2Base + 1;
        for (int s = 0; s < 3; ++s) {
            if (r.slotTypes[s] == 0) continue;
            EXPECT_EQ(Units[id].Type, r.made[s]) << "budget " << r.budget << " slot " << s + 1;
            EXPECT_EQ(Units[id + 1].Type, r.made[s]) << "the whole count A";
            EXPECT_EQ(Units[id + 2].Type, 80) << "type B is never upgraded";
            id += 3;
        }
        EXPECT_EQ(UpgradeBudget, static_cast<std::uint16_t>(r.budgetLeft)) << "budget " << r.budget;
    }
    // The player's force and a game past its first turn are never upgraded.
    ResetGameState();
    EnemyNation = 2;
    CampaignState.CarriedPP = 1000;
    WriteTaskForces(Block(20, {{80, 1, 0, 0}}) + Block(21, {{80, 1, 0, 0}}));
    CreateTaskForces(20, 0);
    EXPECT_EQ(Units[Side1Base + 1].Type, 80);
    TurnNumber = 3;
    CreateTaskForces(20, 1);
    EXPECT_EQ(Units[Side2Base + 1].Type, 80);
}

// A player unit made by the factory, in its home zone.
void MakePlayerUnit(int record, int type) {
    CreateUnit(static_cast<std::uint16_t>(Side1Base + record), static_cast<std::uint8_t>(type), 1);
    if (record > Side1Count) Side1Count = static_cast<std::uint8_t>(record);
}

TEST_F(MissionTest, FixedPositionsTakeUnitsOfTheirTypeInOrder) {
    MakePlayerUnit(1, 13);
    MakePlayerUnit(2, 20);
    MakePlayerUnit(3, 13);
    MakePlayerUnit(4, 63);
    MissionRecord.FixedHeading = 4;
    MissionRecord.FixedPositions[1] = {13, 23, 8};
    MissionRecord.FixedPositions[2] = {13, 23, 12};
    MissionRecord.FixedPositions[3] = {63, 30, 30};
    MissionRecord.FixedPositions[4] = {46, 10, 10};  // no such unit: skipped
    MissionRecord.FixedPositions[5] = {20, 41, 10};  // off the 40-cell map: skipped
    PlaceFixedUnits();
    EXPECT_EQ(Units[Side1Base + 1].X, 23);
    EXPECT_EQ(Units[Side1Base + 1].Y, 8);
    EXPECT_EQ(Units[Side1Base + 1].Facing, 4);
    EXPECT_EQ(Units[Side1Base + 3].X, 23);
    EXPECT_EQ(Units[Side1Base + 3].Y, 12);
    EXPECT_EQ(Units[Side1Base + 4].X, 30);
    EXPECT_EQ(Units[Side1Base + 104].X, 31);
    EXPECT_EQ(Units[Side1Base + 104].Y, 30);
    EXPECT_EQ(Units[Side1Base + 104].Facing, 4);
    EXPECT_EQ(Map[31][30], Side1Base + 104);
    EXPECT_LE(Units[Side1Base + 2].X, 7);  // still in its home zone
    ExpectMapInvariants("fixed positions");
}

TEST_F(MissionTest, FixedPositionOnAUnitMovesOneColumnAndMayStack) {
    MakePlayerUnit(1, 43);
    MakePlayerUnit(2, 43);
    MakePlayerUnit(3, 43);
    MissionRecord.FixedHeading = 6;
    // Unit 1 to (10,10); unit 2 meets it and goes to (11,10); unit 3 meets
    // unit 1 too and stacks on unit 2 at (11,10).
    MissionRecord.FixedPositions[1] = {43, 10, 10};
    MissionRecord.FixedPositions[2] = {43, 10, 10};
    MissionRecord.FixedPositions[3] = {43, 10, 10};
    PlaceFixedUnits();
    EXPECT_EQ(Units[Side1Base + 2].X, 11);
    EXPECT_EQ(Units[Side1Base + 3].X, 11);
    EXPECT_EQ(Map[11][10], Side1Base + 3);
    EXPECT_EQ(Units[Side1Base + 3].Background, Side1Base + 2);
    ExpectMapInvariants("stacked");

    // Moving the lower unit of the stack keeps the upper one on the map.
    MissionRecord.FixedPositions = {};
    MissionRecord.FixedPositions[1] = {43, 10, 10};  // unit 1 meets itself and climbs onto unit 3
    MissionRecord.FixedPositions[2] = {43, 20, 20};  // unit 2 leaves from the bottom of the stack
    PlaceFixedUnits();
    EXPECT_EQ(Units[Side1Base + 1].X, 11);
    EXPECT_EQ(Units[Side1Base + 2].X, 20);
    EXPECT_EQ(Map[11][10], Side1Base + 1);
    EXPECT_EQ(Units[Side1Base + 1].Background, Side1Base + 3);
    EXPECT_EQ(Units[Side1Base + 3].Background, 0);
    ExpectMapInvariants("lower unit left");
}

class StationTest : public MissionTest {
protected:
    // A computer force of the given leader types, one group each, built in the home zones.
    void MakeGroups(std::initializer_list<std::array<int, 2>> groups) {
        std::string text = "21\r\n0";
        int n = 0;
        for (const auto& g : groups) {
            text.append(" ").append(std::to_string(g[0])).append(" ").append(std::to_string(g[1])).append(" 0 0");
            ++n;
        }
        for (; n < 20; ++n) text += " 0 0 0 0";
        WriteTaskForces(text + "\r\n");
        CreateTaskForces(20, 1);
        BuildAiGroups();
    }
};

TEST(ScatterCodes, LeaderTypeRanges) {
    struct Case {
        int code;
        int first;
        int last;
    };
    const Case cases[] = {
        {210, 10, 49}, {125, 25, 28}, {130, 30, 34}, {135, 35, 39}, {101, 1, 10},
        {110, 10, 19}, {200, 100, 109}, {100, 100, 100}, {201, 201, 201}, {43, 43, 43},
    };
    for (const Case& c : cases) {
        const TTypeSpan span = ScatterTypeRange(static_cast<std::uint8_t>(c.code));
        EXPECT_FALSE(span.Contains(c.first - 1)) << c.code;
        EXPECT_TRUE(span.Contains(c.first)) << c.code;
        EXPECT_TRUE(span.Contains(c.last)) << c.code;
        EXPECT_FALSE(span.Contains(c.last + 1)) << c.code;
    }
    for (int type = 0; type <= 255; ++type) EXPECT_FALSE(ScatterTypeRange(0).Contains(type)) << type;
}

TEST_F(StationTest, ScatterIntoTheOneMissionZone) {
    MapWidth = 60;
    MapHeight = 60;
    SetHomeZone(2, 2, 4, 54, 2);
    SetHomeZone(4, 4, 4, 54, 20);
    SetMissionZone(5, 12, 30, 30);
    MissionZoneCount = 1;
    MissionRecord.ScatterCode1 = 110;  // leaders 10..19
    MakeGroups({{13, 3}, {43, 2}, {10, 2}, {80, 2}});
    ScatterGroupsAroundStations();
    for (int g : {1, 3}) {
        EXPECT_EQ(Groups[g].Zone, 5) << g;
        EXPECT_EQ(Groups[g].PrevZone, 5);
        for (int m = 1; m <= Groups[g].MemberCount; ++m) {
            const TUnit& u = Units[Groups[g].Members[m]];
            EXPECT_LE(std::abs(u.X - 36), 5);
            EXPECT_LE(std::abs(u.Y - 36), 5);
            EXPECT_EQ(u.Facing, 2);
            EXPECT_EQ(u.AiState, 11);
            EXPECT_EQ(u.Zone, 5);
        }
    }
    EXPECT_EQ(Groups[2].Zone, 2);  // not in the range
    EXPECT_EQ(Groups[4].Zone, 2);  // aircraft are never scattered
    ExpectMapInvariants("scatter");
}

TEST_F(StationTest, ScatterSpreadsOverTheLargeZonesAndAvoidsStationZones) {
    MapWidth = 80;
    MapHeight = 80;
    SetMissionZone(5, 6, 10, 40, 1);
    SetMissionZone(6, 12, 10, 10);
    SetMissionZone(7, 12, 40, 40);
    MissionZoneCount = 3;
    MissionRecord.ScatterCode1 = 143;  // leaders 43..52
    SetHomeZone(2, 2, 4, 70, 2);
    SetHomeZone(4, 4, 4, 70, 20);
    MakeGroups({{43, 2}, {43, 2}, {43, 2}, {43, 1}});
    ScatterGroupsAroundStations();
    int inZone[8] = {};
    for (int g = 1; g <= 4; ++g) ++inZone[Groups[g].Zone];
    EXPECT_EQ(inZone[5], 0);
    EXPECT_EQ(inZone[6], 2);
    EXPECT_EQ(inZone[7], 2);
    ExpectMapInvariants("spread");
}

TEST_F(StationTest, GroupsPostedAtComputerMajorStations) {
    MapWidth = 60;
    MapHeight = 60;
    SetHomeZone(2, 2, 4, 54, 2);
    SetHomeZone(4, 4, 4, 54, 20);
    Objectives[1].Kind = 1;
    SetMissionZone(5, 6, 20, 20, 2);
    SetMissionZone(6, 6, 40, 40, 3);
    SetMissionZone(7, 6, 8, 38, 1);
    MissionZoneCount = 3;
    AddObject(10, 40, 1, 1, 7);  // the player's major station: not the computer's to guard
    AddObject(22, 22, 2, 1, 5);  // a computer major station
    AddObject(42, 42, 2, 2, 6);  // an ordinary one: no group while the objective is kind 1
    AddObject(50, 50, 2, 1, 0);  // no zone
    Map[22][22] = MakeCellCode(38, 0, 0, 0);
    MakeGroups({{2, 1}, {13, 2}, {50, 2}, {80, 1}});
    DeployGroupsToStations();
    // Only group 3 is eligible: transporters, stealth ships and aircraft stay home.
    EXPECT_EQ(Groups[3].Zone, 5);
    EXPECT_EQ(Groups[3].PrevZone, 5);
    const TUnit& first = Units[Groups[3].Members[1]];
    const TUnit& second = Units[Groups[3].Members[2]];
    EXPECT_EQ(first.X, 21);
    EXPECT_EQ(first.Y, 21);
    EXPECT_EQ(second.X, 24);
    EXPECT_EQ(second.Y, 21);
    EXPECT_EQ(first.AiState, 12);
    EXPECT_EQ(first.Facing, 2);
    EXPECT_EQ(Units[Groups[3].Members[1] + 100].Y, 20);
    for (int g : {1, 2, 4}) EXPECT_EQ(Groups[g].Zone, 2) << g;
    ExpectMapInvariants("stations");
}

TEST_F(StationTest, StationGroupsFlagPostsAtOrdinaryStationsToo) {
    MapWidth = 60;
    MapHeight = 60;
    SetHomeZone(2, 2, 4, 54, 2);
    SetHomeZone(4, 4, 4, 54, 20);
    Objectives[1].Kind = 5;
    SetMissionZone(5, 6, 20, 20, 1);
    MissionZoneCount = 1;
    AddObject(22, 22, 2, 2, 5);
    MakeGroups({{43, 3}});
    DeployGroupsToStations();
    EXPECT_EQ(Groups[1].Zone, 2);  // without the flag nothing is posted
    MissionRecord.StationGroups = 1;
    DeployGroupsToStations();
    EXPECT_EQ(Groups[1].Zone, 5);
    EXPECT_EQ(Units[Groups[1].Members[3]].X, 21);
    EXPECT_EQ(Units[Groups[1].Members[3]].Y, 24);
    EXPECT_EQ(Units[Groups[1].Members[1]].AiState, 11);
    ExpectMapInvariants("flag");
}

TEST_F(StationTest, AircraftTakeDifferentBasesWhileThereAreEnough) {
    for (int run = 0; run < 10; ++run) {
        ResetGameState();
        MapWidth = MapHeight = 40;
        ObjectCellsAround(10, 10, 1);
        ObjectCellsAround(30, 30, 1);
        ObjectCellsAround(20, 20, 1);
        Objects.Count = 0;
        AddObject(10, 10, 2);
        AddObject(30, 30, 2);
        AddObject(20, 20, 1);
        clock_.clock.Advance(1000);
        MakeGroups({{80, 3}});
        MakePlayerUnit(1, 83);
        DeployAircraftAtBases();
        const int a = Units[Side2Base + 1].Zone, b = Units[Side2Base + 2].Zone, c = Units[Side2Base + 3].Zone;
        EXPECT_NE(a, b);
        EXPECT_TRUE(a == 1 || a == 2);
        EXPECT_TRUE(b == 1 || b == 2);
        EXPECT_TRUE(c == 1 || c == 2);
        EXPECT_EQ(Units[Side1Base + 1].Zone, 3);
        for (int i = 1; i <= 3; ++i) {
            const TUnit& u = Units[Side2Base + i];
            const TMapObject& base = Objects[u.Zone];
            EXPECT_LE(std::abs(u.X - base.X), 3);
            EXPECT_LE(std::abs(u.Y - base.Y), 3);
            EXPECT_EQ(u.Facing, 6);
        }
        ExpectMapInvariants("aircraft");
    }
}

// Every search that draws until something fits ends when nothing can.
TEST_F(StationTest, SearchesEndWhenNothingFits) {
    struct Case {
        const char* what;
        void (*arrange)();
        void (*act)();
    };
    const Case cases[] = {
        {"scatter without a mission zone",
         [] {
             MissionZoneCount = 0;
             MissionRecord.ScatterCode1 = 143;
         },
         ScatterGroupsAroundStations},
        {"scatter when every mission zone is a station's",
         [] {
             SetMissionZone(5, 6, 10, 10, 1);
             SetMissionZone(6, 6, 20, 20, 2);
             MissionZoneCount = 2;
             MissionRecord.ScatterCode1 = 143;
         },
         ScatterGroupsAroundStations},
        {"scatter into a zone full of objects",
         [] {
             SetMissionZone(5, 12, 10, 10);
             MissionZoneCount = 1;
             for (int x = 1; x <= 30; ++x)
                 for (int y = 1; y <= 30; ++y) Map[x][y] = SetupTest::ObjectCode(8);
             MissionRecord.ScatterCode1 = 143;
         },
         ScatterGroupsAroundStations},
        {"a station whose rows are full",
         [] {
             Objectives[1].Kind = 1;
             SetMissionZone(5, 6, 10, 10, 1);
             MissionZoneCount = 1;
             AddObject(12, 12, 2, 1, 5);
             for (int x = 1; x <= 30; ++x)
                 for (int y = 5; y <= 20; ++y) Map[x][y] = SetupTest::ObjectCode(8);
         },
         DeployGroupsToStations},
        {"aircraft with no own station",
         [] { AddObject(10, 10, 1); },
         DeployAircraftAtBases},
        {"aircraft whose stations have no free cell",
         [] {
             AddObject(10, 10, 2);
             Map[11][11] = SetupTest::ObjectCode(9);  // dark
         },
         DeployAircraftAtBases},
        {"aircraft with one base cell taken",
         [] {
             AddObject(10, 10, 2);
             AddObject(20, 20, 2);
             Map[10][11] = SetupTest::ObjectCode(8);  // one free cell, two aircraft, two stations
         },
         DeployAircraftAtBases},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetGameState();
        for (auto& zone : Zones) zone = TZone{};
        MissionRecord = TScenarioRecord{};
        Objectives.Fill(TObjective{});
        MapWidth = MapHeight = 40;
        SetHomeZone(2, 2, 4, 34, 2);
        SetHomeZone(4, 4, 4, 34, 20);
        MakeGroups({{43, 2}, {80, 1}, {80, 1}});
        c.arrange();
        const auto before = clock_.clock.ElapsedMs();
        c.act();
        EXPECT_LT(clock_.clock.ElapsedMs() - before, 10000u);
        ExpectMapInvariants(c.what);
    }
}

TEST_F(MissionTest, SpecialNamesAndMissionTechnology) {
    MakePlayerUnit(1, 20);
    MakePlayerUnit(2, 43);
    MakePlayerUnit(3, 43);
    CreateUnit(Side2Base + 1, 43, 1);
    CreateUnit(Side2Base + 2, 50, 1);
    Side2Count = 2;
    MissionRecord.SpecialType1 = 43;
    MissionRecord.SpecialName1 = "Endeavour";
    MissionRecord.SpecialType2 = 150;
    MissionRecord.SpecialName2 = "Nemesis";
    NameSpecialUnits();
    EXPECT_EQ(Units[Side1Base + 2].Name, "Endeavour");
    EXPECT_NE(Units[Side1Base + 3].Name, "Endeavour");
    EXPECT_EQ(Units[Side2Base + 2].Name, "Nemesis");
    // 100 is still a type of the player's.
    MakePlayerUnit(4, 100);
    MissionRecord.SpecialType1 = 100;
    MissionRecord.SpecialName1 = "Bastion";
    MissionRecord.SpecialType2 = 0;
    NameSpecialUnits();
    EXPECT_EQ(Units[Side1Base + 4].Name, "Bastion");

    MissionRecord.Tech1[1] = {4, TechSpeed, 2};    // destroyers
    MissionRecord.Tech1[2] = {0, TechSpeed, 5};    // class 0 marks an empty entry
    MissionRecord.Tech1[3] = {40, TechSpeed, 5};   // no such class
    MissionRecord.Tech2[1] = {5, TechShield, 1};   // the computer's cruisers
    MissionRecord.Tech2[2] = {5, TechEnergy, 3};   // the last kind
    ApplyMissionTechnology();
    EXPECT_EQ(TechBonus[1][4][TechSpeed], 2);
    EXPECT_EQ(TechBonus[2][5][TechEnergy], 3);
    EXPECT_EQ(TechBonus[1][0][TechSpeed], 0);
    EXPECT_EQ(Units[Side1Base + 2].Speed, 3 + 2);
    EXPECT_EQ(Units[Side1Base + 2].SpeedBonus, 2);
    EXPECT_EQ(Units[Side1Base + 1].Speed, 4);
    EXPECT_EQ(Units[Side2Base + 2].Shield, 7 + 1);
    EXPECT_EQ(Units[Side2Base + 1].Speed, 3);
}

// The whole build on a small map of our own: each step sees what the step
// before it left. Technology is cleared before the units are made, a group
// scattered into a mission zone is no longer free to guard a station, an
// aircraft moved with its group still ends at a base, and the record's
// special name replaces the one the factory drew.
TEST_F(MissionTest, BuildRunsItsStepsInOrder) {
    WriteAllNameFiles();
    dir_.Write("BAZE/ZEM/A12_OST.TXT",
               "40 40 1\r\n"
               "1 2 20 20 Enemy\r\n"
               "1 8 21 21\r\n"
               "1 8 19 19\r\n"
               "0 0 0 0\r\n"
               "10\r\n20\r\n30\r\n"
               "1 0 2 2 0 0 0 0 0 1 0\r\n"
               "2 4 34 2 0 0 0 0 0 2 0\r\n"
               "3 0 2 20 0 0 0 0 0 3 0\r\n"
               "4 4 34 20 0 0 0 0 0 4 0\r\n"
               "5 6 17 17 6 0 0 0 0 1 1\r\n"
               "6 12 5 26 5 0 0 0 0 1 0\r\n"
               "0 0 0 0 0 0 0 0 0 0 0\r\n");
    WriteTaskForces(Block(20, {{43, 2, 0, 0}}) + Block(21, {{43, 1, 80, 1}}));
    GameMode = 2;
    CurrentMap = 12;
    Objectives[1].Kind = 1;
    MissionRecord.MissionId = 20;
    MissionRecord.ScatterCode1 = 143;
    MissionRecord.SpecialType1 = 43;
    MissionRecord.SpecialName1 = "Endeavour";
    TechBonus[1][4][TechSpeed] = 3;  // left from the last mission
    Map[30][30] = 12345;             // likewise

    BuildMissionForces();

    EXPECT_EQ(MapWidth, 40);
    EXPECT_EQ(Map[30][30], 0);
    EXPECT_EQ(TechBonus[1][4][TechSpeed], 0);
    EXPECT_EQ(Units[Side1Base + 1].Speed, UnitTypes[43].Speed);
    EXPECT_EQ(Side1Count, 2);
    EXPECT_EQ(Side2Count, 2);
    EXPECT_EQ(EnemyGroupCount, 1);
    EXPECT_EQ(Groups[1].MemberCount, 2);
    // Scattered first, so the station found no group at home.
    EXPECT_EQ(Groups[1].Zone, 6);
    const TUnit& leader = Units[Side2Base + 1];
    EXPECT_EQ(leader.AiState, 11);
    EXPECT_LE(std::abs(leader.X - 11), 4);
    EXPECT_LE(std::abs(leader.Y - 32), 4);
    // The aircraft went with its group, then to the one computer base.
    const TUnit& aircraft = Units[Side2Base + 2];
    EXPECT_EQ(aircraft.Zone, 1);
    EXPECT_EQ(aircraft.Facing, 6);
    EXPECT_LE(std::abs(aircraft.X - 20), 3);
    EXPECT_LE(std::abs(aircraft.Y - 20), 3);
    EXPECT_EQ(Units[Side1Base + 1].Name, "Endeavour");
    EXPECT_NE(Units[Side1Base + 2].Name, "Endeavour");
    ExpectMapInvariants("build");

    // Forces that already stand are not built again: the briefing adds only
    // the defences and the technology.
    PlaceUnitAtCell(Side1Base + 1, 30, 30);
    MissionRecord.Tech1[1] = {4, TechSpeed, 2};
    BuildLoadedMission();
    EXPECT_EQ(Units[Side1Base + 1].X, 30);
    EXPECT_EQ(Units[Side1Base + 1].Y, 30);
    EXPECT_EQ(Units[Side1Base + 1].Name, "Endeavour");
    EXPECT_EQ(Side1Count, 2);
    EXPECT_EQ(TechBonus[1][4][TechSpeed], 2);
    EXPECT_EQ(Units[Side1Base + 1].Speed, UnitTypes[43].Speed + 2);
    ExpectMapInvariants("loaded");
}

TEST_F(MissionTest, ResetMapGridLaysTheSectorGrid) {
    MapWidth = 48;
    MapHeight = 36;
    Map[50][50] = 77;  // outside the map: untouched
    Map[3][3] = 1234;
    OverlayMap[3][3] = 2877;
    ViewX = 5;
    ResetMapGrid();
    EXPECT_EQ(ViewX, 0);
    EXPECT_EQ(Map[3][3], 0);
    EXPECT_EQ(OverlayMap[3][3], 0);
    EXPECT_EQ(Map[8][3], 4100);
    EXPECT_EQ(Map[48][1], 4100);
    EXPECT_EQ(Map[3][8], 4200);
    EXPECT_EQ(Map[3][32], 4200);
    EXPECT_EQ(Map[8][8], 4300);
    EXPECT_EQ(Map[48][32], 4300);
    EXPECT_EQ(Map[50][50], 77);
    int crossings = 0;
    for (int x = 1; x <= 48; ++x)
        for (int y = 1; y <= 36; ++y) crossings += Map[x][y] == 4300;
    EXPECT_EQ(crossings, 6 * 4);
}

}  // namespace
