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

// Fixture for tests that write a task-force file or make units by hand, run one set-up step and
// then read the global unit, group and map tables. It starts each test with four home zones on a
// 40-cell-wide layout, an empty mission record and no objectives.
class MissionTest : public SetupTest {
protected:
    void SetUp() override {
        SetupTest::SetUp();
        // Zones 1 and 3 start at column 2 and receive the player's units; 2 and 4 start at column
        // 34 and receive the computer's. A test that widens the map moves the latter two by
        // setting them again.
        SetHomeZone(1, 1, 0, 2, 2);
        SetHomeZone(3, 3, 0, 2, 20);
        SetHomeZone(2, 2, 4, 34, 2);
        SetHomeZone(4, 4, 4, 34, 20);
        // The record and the objectives are globals that several tests fill in. A scatter code,
        // fixed position or objective kind left over would steer the next test's set-up.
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

    // The twentieth slot is the last four integers of the block.
    ResetGameState();
    std::string text = "22\r\n0";
    for (int n = 1; n < 20; ++n) text += " 0 0 0 0";
    WriteTaskForces(text + " 46 1 43 1\r\n");
    CreateTaskForces(22, 0);
    EXPECT_EQ(Side1Count, 2);
    EXPECT_EQ(Units[Side1Base + 1].Type, 46);
    EXPECT_EQ(Units[Side1Base + 1].Group, 20);
    EXPECT_EQ(Units[Side1Base + 2].Type, 43);
}

TEST_F(MissionTest, ComputerSlotsCountAsGroups) {
    // Slot 2 makes nothing (counts 0) but still counts as a group.
    WriteTaskForces(Block(20, {{43, 1, 0, 0}}) + Block(21, {{43, 2, 0, 0}, {50, 0, 0, 0}}));
    // For the computer the key is one higher than the number passed: 20 leads to block 21. Two
    // units rather than one show that the player's block 20 was passed over.
    CreateTaskForces(20, 1);
    EXPECT_EQ(Side2Count, 2);
    EXPECT_EQ(EnemyGroupCount, 2);
    EXPECT_EQ(Units[Side2Base + 1].Group, 1);
    EXPECT_EQ(Units[Side1Base + 1].Active, 0);
}

TEST_F(MissionTest, BlockFoundAnywhereInTheFileAndAcrossLines) {
    // The 81 integers spread over several lines after a blank one.
    std::string text = "7 other\r\n0 0 0 0 0\r\n\r\n30\r\n0 43 1\r\n0 0";
    // The line "0 43 1" gives 3 integers, "0 0" gives 2 and these 19 lines give 76, together 81.
    // Reading ends there, so the words put after the last integer raise no error.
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
        {"a key 256 above is another key", Block(256 + 20, {{46, 1, 0, 0}}) + Block(20, {{13, 1, 0, 0}}), 13},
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

// The computer's key for 40 is 41, which the file lacks. That is no error: the force is empty, and
// the group count of 5 from before must be cleared to 0 rather than kept.
TEST_F(MissionTest, MissingKeyGivesNoUnits) {
    WriteTaskForces(Block(20, {{43, 1, 0, 0}}));
    EnemyGroupCount = 5;
    CreateTaskForces(40, 1);
    EXPECT_EQ(Side2Count, 0);
    EXPECT_EQ(EnemyGroupCount, 0);
}

// Unlike an absent key, a block that cannot be read to its end raises InOutError. Both texts hold
// a complete first slot, {43, 1, 0, 0}, before they go wrong, yet no unit may be active
// afterwards: units must not be made while the block is still being read.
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
    // An absent file raises the same error as a malformed one.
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

    // A code inside the table's range that names no type (4) makes nothing;
    // the slot's second pair still does.
    ResetGameState();
    WriteTaskForces(Block(20, {{4, 2, 43, 1}}));
    CreateTaskForces(20, 0);
    EXPECT_EQ(Side1Count, 1);
    EXPECT_EQ(Units[Side1Base + 1].Type, 43);
    EXPECT_EQ(Units[Side1Base + 2].Active, 0);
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
        {90, 0, 0, {83, 80, 0}, {83, 83, 0}, static_cast<std::uint16_t>(90 - 100)},
        {91, 0, 0, {83, 0, 0}, {86, 0, 0}, static_cast<std::uint16_t>(91 - 200)},
        {5000, 0, 0, {80, 0, 0}, {83, 0, 0}, 4900},
        {5001, 0, 0, {80, 0, 0}, {80, 0, 0}, 5001},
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
    GameMode = 2;  // a single mission carries no budget
    CreateTaskForces(20, 1);
    EXPECT_EQ(Units[Side2Base + 1].Type, 80);
    GameMode = 3;
    TurnNumber = 3;
    CreateTaskForces(20, 1);
    EXPECT_EQ(Units[Side2Base + 1].Type, 80);
}

// A player unit made by the factory, in its home zone.
void MakePlayerUnit(int record, int type) {
    CreateUnit(static_cast<std::uint16_t>(Side1Base + record), static_cast<std::uint8_t>(type), 1);
    // The count only grows, so records can be made in any order and the highest one stays within
    // it.
    if (record > Side1Count) Side1Count = static_cast<std::uint8_t>(record);
}

TEST_F(MissionTest, FixedPositionsTakeUnitsOfTheirTypeInOrder) {
    MakePlayerUnit(1, 13);
    MakePlayerUnit(2, 20);
    MakePlayerUnit(3, 13);
    MakePlayerUnit(4, 63);
    MakePlayerUnit(5, 44);
    Map[15][30] = 4300;  // a sector-grid crossing: no unit, so no shift
    MissionRecord.FixedHeading = 4;
    MissionRecord.FixedPositions[1] = {13, 23, 8};
    MissionRecord.FixedPositions[2] = {13, 23, 12};
    MissionRecord.FixedPositions[3] = {63, 30, 30};
    MissionRecord.FixedPositions[4] = {46, 10, 10};  // no such unit: skipped
    MissionRecord.FixedPositions[5] = {20, 41, 10};  // off the 40-cell map: skipped
    MissionRecord.FixedPositions[6] = {20, 10, 0};   // above the map: skipped
    MissionRecord.FixedPositions[15] = {44, 15, 30};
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
    EXPECT_EQ(Units[Side1Base + 5].X, 15);
    EXPECT_EQ(Units[Side1Base + 5].Y, 30);
    EXPECT_EQ(Units[Side1Base + 5].Background, 4300);
    ExpectMapInvariants("fixed positions");

    // An empty first entry means the record has none, whatever follows it;
    // a record of one entry has some.
    MissionRecord.FixedPositions = {};
    MissionRecord.FixedPositions[2] = {13, 5, 5};
    PlaceFixedUnits();
    EXPECT_EQ(Units[Side1Base + 1].X, 23);
    MissionRecord.FixedPositions = {};
    MissionRecord.FixedPositions[1] = {13, 12, 36};
    PlaceFixedUnits();
    EXPECT_EQ(Units[Side1Base + 1].X, 12);
    EXPECT_EQ(Units[Side1Base + 1].Y, 36);
    EXPECT_EQ(Map[23][8], 0);
    ExpectMapInvariants("one entry");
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

    // A stack on a sector-grid line: whichever unit leaves, the line stays
    // under the ones that remain and comes back once the cell is empty.
    Map[26][25] = 4100;
    MissionRecord.FixedPositions = {};
    MissionRecord.FixedPositions[1] = {43, 26, 25};  // unit 1 on the line
    MissionRecord.FixedPositions[2] = {43, 25, 25};  // unit 2 beside it
    MissionRecord.FixedPositions[3] = {43, 25, 25};  // unit 3 meets unit 2, stacks on unit 1
    PlaceFixedUnits();
    EXPECT_EQ(Map[26][25], Side1Base + 3);
    EXPECT_EQ(Units[Side1Base + 1].Background, 4100);
    MissionRecord.FixedPositions = {};
    MissionRecord.FixedPositions[1] = {43, 30, 30};  // unit 1 leaves from under unit 3
    PlaceFixedUnits();
    EXPECT_EQ(Map[26][25], Side1Base + 3);
    EXPECT_EQ(Units[Side1Base + 3].Background, 4100);
    MissionRecord.FixedPositions[2] = {43, 31, 31};
    MissionRecord.FixedPositions[3] = {43, 32, 32};  // then unit 3 leaves the top
    PlaceFixedUnits();
    EXPECT_EQ(Units[Side1Base + 3].X, 32);
    EXPECT_EQ(Map[26][25], 4100);
    ExpectMapInvariants("grid line");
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

    // A fresh state on a square map of the given size, with the four home
    // zones at the left and right edges and no other zone.
    static void FreshStationMap(int size) {
        ResetGameState();
        PlayerNation = 1;
        EnemyNation = 2;
        for (auto& zone : Zones) zone = TZone{};
        Objects.Count = 0;
        MissionRecord = TScenarioRecord{};
        Objectives.Fill(TObjective{});
        MapWidth = MapHeight = static_cast<std::uint8_t>(size);
        MissionZoneCount = 0;
        SetHomeZone(1, 1, 0, 2, 2);
        SetHomeZone(3, 3, 0, 2, 20);
        SetHomeZone(2, 2, 4, size - 6, 2);
        SetHomeZone(4, 4, 4, size - 6, 20);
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
    // The range starts at the code less 100 and spans ten types. Groups 1 and 3, led by types 13
    // and 10, fall inside it; group 2, led by a 43, does not.
    MissionRecord.ScatterCode1 = 110;  // leaders 10..19
    MakeGroups({{13, 3}, {43, 2}, {10, 2}, {80, 2}});
    ScatterGroupsAroundStations();
    for (int g : {1, 3}) {
        EXPECT_EQ(Groups[g].Zone, 5) << g;
        EXPECT_EQ(Groups[g].PrevZone, 5);
        for (int m = 1; m <= Groups[g].MemberCount; ++m) {
            const TUnit& u = Units[Groups[g].Members[m]];
            // The zone starts at 30 and is 12 cells wide, so its centre is 30 + 12 / 2 = 36.
            // Staying within 5 of that means cells 31 to 41, all inside the zone.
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
    // Indexed by zone number, up to 7. Four groups over two zones without a station must give two
    // each; a group left at home would be counted under zone 2 and make one of the sums fall
    // short.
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
    // The step runs twice on the same group. The first run must leave it at home, so that the
    // second, with only the flag changed, can still post it.
    DeployGroupsToStations();
    EXPECT_EQ(Groups[1].Zone, 2);  // without the flag nothing is posted
    MissionRecord.StationGroups = 1;
    DeployGroupsToStations();
    EXPECT_EQ(Groups[1].Zone, 5);
    // The third member's place is one column left of the station at (22, 22) and two rows below
    // it.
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
        // Empties the station list so that the numbers are the same in every run: 1 and 2 are the
        // computer's, 3 is the player's.
        Objects.Count = 0;
        AddObject(10, 10, 2);
        AddObject(30, 30, 2);
        AddObject(20, 20, 1);
        // Moves the time on so that draws seeded from the clock can differ between runs.
        clock_.clock.Advance(1000);
        MakeGroups({{80, 3}});
        MakePlayerUnit(1, 83);
        DeployAircraftAtBases();
        // For an aircraft at a base, Zone holds the station's index in Objects, not a mission zone
        // number. Two aircraft must split over the computer's two stations; the third has to share
        // one of them.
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
    // Each case changes the state with arrange and then runs one step with act. Both are plain
    // function pointers, so the lambdas capture nothing and can use only globals and static
    // helpers.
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
             // Fills far more than the zone's cells 10 to 21, yet stops at column 30. The
             // computer's units stand in home zones from column 34 on, so no unit is overwritten
             // on the map.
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
             // Rows 5 to 20 cover all the places round the station at (12, 12) and several rows
             // beyond, so trying neighbouring rows does not help either.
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
        // Built before arrange, while the home zones are still free. The 43 falls into the range
        // of scatter code 143, and the two aircraft groups serve the base cases.
        MakeGroups({{43, 2}, {80, 1}, {80, 1}});
        c.arrange();
        const auto before = clock_.clock.ElapsedMs();
        c.act();
        // Measured on the test's own clock, so the limit is simulated time. A search that neither
        // ended nor moved this clock would hang here instead of failing.
        EXPECT_LT(clock_.clock.ElapsedMs() - before, 10000u);
        ExpectMapInvariants(c.what);
    }
}

// Many scatters, each from its own seed: every member stays within the
// square round its zone's centre, reaches its every edge over the runs,
// keeps off the last column and row, and a two-cell member also needs the
// cell above it free. The zones are drawn among the large ones, balanced,
// and never a station's.
TEST_F(StationTest, ScatteredMembersDrawFromTheWholeSquareAndKeepItsRules) {
    struct Extent {
        int minX = 255, maxX = 0, minY = 255, maxY = 0;
        void Add(int x, int y) {
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    };
    constexpr int Runs = 30;
    auto members = [](int g, auto check) {
        for (int m = 1; m <= 4; ++m)
            if (Groups[g].Members[m] != 0) check(Units[Groups[g].Members[m]]);
    };

    // One mission zone: reach 5 round (26, 26); the groups are named by the
    // second code only.
    Extent one;
    for (int run = 0; run < Runs && !HasFailure(); ++run) {
        FreshStationMap(60);
        clock_.clock.Advance(1000);
        SetMissionZone(5, 12, 20, 20);
        MissionZoneCount = 1;
        MissionRecord.ScatterCode2 = 143;
        MakeGroups({{43, 4}, {43, 4}, {46, 4}, {44, 4}});
        ScatterGroupsAroundStations();
        for (int g = 1; g <= 4; ++g) {
            EXPECT_EQ(Groups[g].Zone, 5) << g;
            members(g, [&](const TUnit& u) {
                EXPECT_LE(std::abs(u.X - 26), 5);
                EXPECT_LE(std::abs(u.Y - 26), 5);
                one.Add(u.X, u.Y);
            });
        }
        ExpectMapInvariants("one zone");
    }
    EXPECT_EQ(one.minX, 21);
    EXPECT_EQ(one.maxX, 31);
    EXPECT_EQ(one.minY, 21);
    EXPECT_EQ(one.maxY, 31);

    // The square reaches past the map's last column and row, which no
    // member may take.
    for (int run = 0; run < Runs && !HasFailure(); ++run) {
        FreshStationMap(40);
        clock_.clock.Advance(1000);
        SetMissionZone(5, 12, 30, 30);
        MissionZoneCount = 1;
        MissionRecord.ScatterCode1 = 143;
        MakeGroups({{43, 4}, {43, 4}, {43, 4}, {43, 4}});
        ScatterGroupsAroundStations();
        for (int g = 1; g <= 4; ++g)
            members(g, [&](const TUnit& u) {
                EXPECT_EQ(u.Zone, 5);
                EXPECT_GE(u.X, 31);
                EXPECT_LT(u.X, 40);
                EXPECT_GE(u.Y, 31);
                EXPECT_LT(u.Y, 40);
            });
        ExpectMapInvariants("edge");
    }

    // Two-cell members among rows of objects (every third row): a member
    // stands only where the row above it is free too.
    for (int run = 0; run < Runs && !HasFailure(); ++run) {
        FreshStationMap(40);
        clock_.clock.Advance(1000);
        SetMissionZone(5, 12, 10, 10);
        MissionZoneCount = 1;
        for (int x = 1; x <= 30; ++x)
            for (int y = 6; y <= 24; y += 3) Map[x][y] = ObjectCode(8);
        MissionRecord.ScatterCode1 = 153;
        MakeGroups({{53, 4}, {53, 4}});
        ScatterGroupsAroundStations();
        for (int g = 1; g <= 2; ++g) {
            EXPECT_EQ(Groups[g].Zone, 5);
            members(g, [&](const TUnit& u) {
                EXPECT_LE(std::abs(u.X - 16), 5);
                EXPECT_LE(std::abs(u.Y - 16), 5);
                EXPECT_EQ(u.Y % 3, 2) << "at " << int(u.X) << "," << int(u.Y);
            });
        }
        ExpectMapInvariants("two-cell");
    }

    // Three mission zones, the middle one a station's: five groups over the
    // two large zones, three and two, reach 4 round each centre; the
    // aircraft's group stays home although the second code names it.
    Extent offsets;
    bool firstIn[8] = {};
    for (int run = 0; run < Runs && !HasFailure(); ++run) {
        FreshStationMap(80);
        clock_.clock.Advance(1000);
        SetMissionZone(5, 8, 10, 10);
        SetMissionZone(6, 6, 40, 10, 1);
        SetMissionZone(7, 8, 10, 50);
        MissionZoneCount = 3;
        MissionRecord.ScatterCode1 = 143;
        MissionRecord.ScatterCode2 = 180;
        MakeGroups({{43, 2}, {43, 2}, {43, 2}, {43, 2}, {43, 2}, {80, 2}});
        ScatterGroupsAroundStations();
        int held[8] = {};
        for (int g = 1; g <= 5; ++g) {
            const int z = Groups[g].Zone;
            ASSERT_TRUE(z == 5 || z == 7) << "group " << g << " in zone " << z;
            ++held[z];
            members(g, [&](const TUnit& u) {
                const int cx = Zones[z].X + 4, cy = Zones[z].Y + 4;
                EXPECT_LE(std::abs(u.X - cx), 4);
                EXPECT_LE(std::abs(u.Y - cy), 4);
                offsets.Add(u.X - cx, u.Y - cy);
            });
        }
        firstIn[Groups[1].Zone] = true;
        EXPECT_TRUE((held[5] == 3 && held[7] == 2) || (held[5] == 2 && held[7] == 3));
        EXPECT_LE(Groups[6].Zone, 4);
        ExpectMapInvariants("three zones");
    }
    EXPECT_EQ(offsets.minX, -4);
    EXPECT_EQ(offsets.maxX, 4);
    EXPECT_EQ(offsets.minY, -4);
    EXPECT_EQ(offsets.maxY, 4);
    EXPECT_TRUE(firstIn[5] && firstIn[7]) << "the first group's zone is drawn";
}

// Which computer station gets a group, and which group may go.
TEST_F(StationTest, WhichStationsGetAGroup) {
    struct Row {
        const char* what;
        int objective, flag, owner, kind, objectZone;
        std::array<int, 4> slot;
        void (*arrange)();
        bool posted;
    };
    const Row rows[] = {
        {"major station, objective kind 1", 1, 0, 2, 1, 6, {43, 2, 0, 0}, [] {}, true},
        {"ordinary station, objective kind 1", 1, 1, 2, 2, 6, {43, 2, 0, 0}, [] {}, false},
        {"major station, objective kind 2", 2, 0, 2, 1, 6, {43, 2, 0, 0}, [] {}, true},
        {"ordinary station, objective kind 2", 2, 1, 2, 2, 6, {43, 2, 0, 0}, [] {}, false},
        {"ordinary station, the record's flag", 5, 1, 2, 2, 6, {43, 2, 0, 0}, [] {}, true},
        {"ordinary station, no flag", 5, 0, 2, 2, 6, {43, 2, 0, 0}, [] {}, false},
        {"neutral station", 5, 1, 0, 2, 6, {43, 2, 0, 0}, [] {}, false},
        {"the player's station", 5, 1, 1, 2, 6, {43, 2, 0, 0}, [] {}, false},
        {"a station whose zone is not on the map", 5, 1, 2, 2, 7, {43, 2, 0, 0}, [] {}, false},
        {"an aircraft group", 1, 0, 2, 1, 6, {80, 2, 0, 0}, [] {}, false},
        {"a stealth group", 1, 0, 2, 1, 6, {13, 2, 0, 0}, [] {}, false},
        {"a transporter beside the leader", 1, 0, 2, 1, 6, {43, 1, 2, 1}, [] {}, false},
        {"a group whose home zone holds a station", 1, 0, 2, 1, 6, {43, 2, 0, 0},
         [] { Zones[2].ObjectIndex = Zones[4].ObjectIndex = 2; }, false},
        {"a group already scattered", 1, 0, 2, 1, 6, {43, 2, 0, 0}, [] { Groups[1].Zone = 5; }, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        FreshStationMap(60);
        SetMissionZone(5, 8, 40, 40);
        SetMissionZone(6, 6, 20, 20, 1);
        MissionZoneCount = 2;
        AddObject(22, 22, r.owner, r.kind, r.objectZone);
        Objectives[1].Kind = static_cast<std::uint8_t>(r.objective);
        MissionRecord.StationGroups = static_cast<std::uint8_t>(r.flag);
        WriteTaskForces(Block(21, {r.slot}));
        CreateTaskForces(20, 1);
        BuildAiGroups();
        r.arrange();
        const int before = Groups[1].Zone;
        const std::uint8_t leaderX = Units[Groups[1].Members[1]].X;
        DeployGroupsToStations();
        if (r.posted) {
            EXPECT_EQ(Groups[1].Zone, 6);
            EXPECT_EQ(Groups[1].PrevZone, 6);
            const TUnit& leader = Units[Groups[1].Members[1]];
            EXPECT_EQ(leader.X, 21);
            EXPECT_EQ(leader.Y, 21);
            EXPECT_EQ(leader.Zone, 6);
            EXPECT_EQ(leader.AiState, r.objective == 1 ? 12 : 11);
        } else {
            EXPECT_EQ(Groups[1].Zone, before);
            EXPECT_EQ(Units[Groups[1].Members[1]].X, leaderX);
        }
        ExpectMapInvariants(r.what);
    }
}

TEST_F(StationTest, StationGroupIsDrawnAmongTheEligible) {
    int chosen[3] = {};
    for (int run = 0; run < 20; ++run) {
        FreshStationMap(60);
        clock_.clock.Advance(1000);
        SetMissionZone(5, 6, 20, 20, 1);
        MissionZoneCount = 1;
        AddObject(22, 22, 2, 1, 5);
        Objectives[1].Kind = 1;
        MakeGroups({{43, 2}, {46, 2}});
        DeployGroupsToStations();
        for (int g = 1; g <= 2; ++g) chosen[g] += Groups[g].Zone == 5;
        EXPECT_EQ(chosen[1] + chosen[2], run + 1);
    }
    EXPECT_GT(chosen[1], 0);
    EXPECT_GT(chosen[2], 0);
}

// Each member of a posted group walks its row from its corner of the
// station's zone to the first free cell.
TEST_F(StationTest, PostedMembersWalkTheirRowsToAFreeCell) {
    struct Row {
        const char* what;
        int type, zoneX, zoneY;
        void (*arrange)();
        std::array<std::array<int, 2>, 4> cells;  // {0, 0}: stays where it stood
    };
    const Row rows[] = {
        {"four free corners", 43, 20, 20, [] {}, {{{21, 21}, {24, 21}, {21, 24}, {24, 24}}}},
        {"taken start cells",
         43,
         20,
         20,
         [] {
             for (const auto& c : {std::array<int, 2>{21, 21}, {24, 21}, {21, 24}, {24, 24}})
                 Map[c[0]][c[1]] = SetupTest::ObjectCode(8);
             MakePlayerUnit(1, 43);
             PlaceUnitAtCell(Side1Base + 1, 22, 21);
         },
         {{{23, 21}, {20, 21}, {22, 24}, {23, 24}}}},
        {"two-cell members need the cell above",
         53,
         20,
         20,
         [] {
             Map[21][20] = SetupTest::ObjectCode(8);
             Map[24][20] = SetupTest::ObjectCode(8);
         },
         {{{22, 21}, {23, 21}, {21, 24}, {24, 24}}}},
        {"a row free only at the map's edge",
         43,
         55,
         40,
         [] {
             for (int x = 1; x < 60; ++x) Map[x][41] = SetupTest::ObjectCode(8);
         },
         {{{60, 41}, {0, 0}, {56, 44}, {59, 44}}}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        FreshStationMap(60);
        SetMissionZone(6, 6, r.zoneX, r.zoneY, 1);
        MissionZoneCount = 2;
        MakeGroups({{r.type, 4}});
        ASSERT_EQ(Groups[1].MemberCount, 4);
        Groups[1].Zone = 6;
        r.arrange();
        std::array<int, 2> before[5];
        for (int m = 1; m <= 4; ++m) before[m] = {Units[Groups[1].Members[m]].X, Units[Groups[1].Members[m]].Y};
        DeployGroupNearStation(1);
        for (int m = 1; m <= 4; ++m) {
            const TUnit& u = Units[Groups[1].Members[m]];
            const bool stays = r.cells[m - 1][0] == 0;
            const std::array<int, 2> want = stays ? before[m] : r.cells[m - 1];
            EXPECT_EQ(u.X, want[0]) << "member " << m;
            EXPECT_EQ(u.Y, want[1]) << "member " << m;
            if (!stays) {
                EXPECT_EQ(u.Facing, 2);
                EXPECT_EQ(u.Zone, 6);
            }
        }
        ExpectMapInvariants(r.what);
    }
}

// A base counts only with a free cell within three of the object, and a
// draw of a base without one is drawn again.
TEST_F(StationTest, AircraftBaseNeedsAFreeCellWithinThree) {
    for (int run = 0; run < 10 && !HasFailure(); ++run) {
        FreshStationMap(40);
        clock_.clock.Advance(1000);
        AddObject(10, 10, 2);  // no object cell round it
        AddObject(20, 20, 2);
        Map[23][17] = ObjectCode(8);  // its one free cell, three away
        MakeGroups({{80, 1}});
        DeployAircraftAtBases();
        const TUnit& u = Units[Side2Base + 1];
        EXPECT_EQ(u.Zone, 2);
        EXPECT_EQ(u.X, 23);
        EXPECT_EQ(u.Y, 17);
        ExpectMapInvariants("far cell");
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
    // The computer's units are looked up to its own count, past the player's.
    for (int i = 3; i <= 6; ++i) CreateUnit(static_cast<std::uint16_t>(Side2Base + i), i < 6 ? 43 : 46, 1);
    Side2Count = 6;
    MissionRecord.SpecialType1 = 0;
    MissionRecord.SpecialType2 = 146;
    MissionRecord.SpecialName2 = "Hydra";
    NameSpecialUnits();
    EXPECT_EQ(Units[Side2Base + 6].Name, "Hydra");

    MissionRecord.Tech1[1] = {4, TechSpeed, 2};    // destroyers
    MissionRecord.Tech1[2] = {0, TechSpeed, 5};    // class 0 marks an empty entry
    MissionRecord.Tech1[3] = {40, TechSpeed, 5};   // no such class
    MissionRecord.Tech2[1] = {5, TechShield, 1};   // the computer's cruisers
    MissionRecord.Tech2[2] = {5, TechEnergy, 3};   // the last kind
    MissionRecord.Tech1[4] = {4, TechShield, 1};   // a later entry of the same class and kind wins
    MissionRecord.Tech1[10] = {4, TechShield, 3};  // the tenth entry counts too
    MissionRecord.Tech2[10] = {2, TechRadar, 2};
    ApplyMissionTechnology();
    EXPECT_EQ(TechBonus[1][4][TechSpeed], 2);
    EXPECT_EQ(TechBonus[2][5][TechEnergy], 3);
    EXPECT_EQ(TechBonus[1][0][TechSpeed], 0);
    EXPECT_EQ(Units[Side1Base + 2].Speed, 3 + 2);
    EXPECT_EQ(Units[Side1Base + 2].SpeedBonus, 2);
    EXPECT_EQ(Units[Side1Base + 1].Speed, 4);
    EXPECT_EQ(Units[Side2Base + 2].Shield, 7 + 1);
    EXPECT_EQ(Units[Side2Base + 1].Speed, 3);
    EXPECT_EQ(TechBonus[1][4][TechShield], 3);
    EXPECT_EQ(TechBonus[2][2][TechRadar], 2);
    // A start of the mission gives the whole level, not one point.
    EXPECT_EQ(Units[Side1Base + 2].Shield, UnitTypes[43].Shield + 3);
}

// The whole build on a small map of our own: each step sees what the step
// before it left. Technology is cleared before the units are made, a group
// scattered into a mission zone is no longer free to guard a station, an
// aircraft moved with its group still ends at a base, and the record's
// special name replaces the one the factory drew.
// A small map of our own: a computer station with its zone, the four home
// zones and one large mission zone.
const char* const SmallMissionMap =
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
    "0 0 0 0 0 0 0 0 0 0 0\r\n";

TEST_F(MissionTest, BuildRunsItsStepsInOrder) {
    WriteAllNameFiles();
    dir_.Write("BAZE/ZEM/A12_OST.TXT", SmallMissionMap);
    WriteTaskForces(Block(20, {{43, 2, 0, 0}}) + Block(21, {{43, 1, 80, 1}}));
    GameMode = 2;
    CurrentMap = 12;
    Objectives[1].Kind = 1;
    MissionRecord.MissionId = 20;
    MissionRecord.ScatterCode1 = 143;
    MissionRecord.SpecialType1 = 43;
    MissionRecord.SpecialName1 = "Endeavour";
    MissionRecord.FixedPositions[1] = {43, 15, 5};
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
    EXPECT_EQ(Units[Side1Base + 1].X, 15);
    EXPECT_EQ(Units[Side1Base + 1].Y, 5);
    ExpectMapInvariants("build");

    // Forces that already stand are not built again: the briefing adds only
    // the defences and the technology.
    PlaceUnitAtCell(Side1Base + 1, 30, 30);
    MissionRecord.Tech1[1] = {4, TechSpeed, 2};
    // The three defences, in whole counts so that none depends on a draw:
    // three round each computer object, one on each cell of object 59 and
    // one round each cell of object 8. The computer's artillery technology
    // reaches the installations just made.
    MissionRecord.ObjectDefences = 300;
    MissionRecord.ObjectDefenceKinds = 1;
    MissionRecord.FieldDefences59Percent = 100;
    MissionRecord.FieldDefences59Kinds = 1;
    MissionRecord.FieldDefences8Amount = 100;
    MissionRecord.FieldDefences8Kinds = 1;
    MissionRecord.Tech2[1] = {11, TechShield, 2};
    for (int x = 17; x <= 23; ++x)
        for (int y = 17; y <= 23; ++y)
            if (Map[x][y] < Side1Base) Map[x][y] = ObjectCode(20);  // room round the station
    Map[5][35] = ObjectCode(59);
    Map[35][35] = ObjectCode(8);
    int cells8 = 0, computerObjects = 0;
    for (int x = 1; x <= MapWidth; ++x)
        for (int y = 1; y <= MapHeight; ++y) {
            DecodeCell(x, y);
            cells8 += CellInfo.ObjectCell == 1 && CellInfo.ObjectNo == 8;
        }
    for (int k = 1; k <= Objects.Count; ++k) computerObjects += Objects[k].Owner == 2;
    const int computerBefore = Side2Count;
    BuildLoadedMission();
    EXPECT_EQ(Side2Count, computerBefore + 3 * computerObjects + 1 + cells8);
    EXPECT_GE(Map[5][35], Side2Base);
    EXPECT_GE(Map[35][35], Side2Base);
    for (int i = computerBefore + 1; i <= Side2Count; ++i) {
        const TUnit& u = Units[Side2Base + i];
        EXPECT_EQ(u.Type, 100) << i;
        EXPECT_EQ(u.Shield, UnitTypes[100].Shield + 2) << i;
    }
    EXPECT_EQ(Units[Side1Base + 1].X, 30);
    EXPECT_EQ(Units[Side1Base + 1].Y, 30);
    EXPECT_EQ(Units[Side1Base + 1].Name, "Endeavour");
    EXPECT_EQ(Side1Count, 2);
    EXPECT_EQ(TechBonus[1][4][TechSpeed], 2);
    EXPECT_EQ(Units[Side1Base + 1].Speed, UnitTypes[43].Speed + 2);
    ExpectMapInvariants("loaded");
}

// Only a death match, a mission and a campaign build forces.
TEST_F(MissionTest, ForcesAreBuiltInTheThreeGameModesOnly) {
    WriteAllNameFiles();
    dir_.Write("BAZE/ZEM/A12_OST.TXT", SmallMissionMap);
    WriteTaskForces(Block(20, {{43, 2, 0, 0}}) + Block(21, {{43, 1, 0, 0}}));
    const std::pair<int, bool> rows[] = {{0, false}, {1, true}, {2, true}, {3, true}, {4, false}};
    for (const auto& [mode, builds] : rows) {
        ResetGameState();
        PlayerNation = 1;
        EnemyNation = 2;
        MissionRecord = TScenarioRecord{};
        MissionRecord.MissionId = 20;
        CurrentMap = 12;
        MapWidth = 30;  // what the last map left
        GameMode = static_cast<std::uint8_t>(mode);
        BuildMissionForces();
        EXPECT_EQ(Side1Count, builds ? 2 : 0) << "game mode " << mode;
        EXPECT_EQ(Side2Count, builds ? 1 : 0) << "game mode " << mode;
        EXPECT_EQ(MapWidth, builds ? 40 : 30) << "game mode " << mode;
    }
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
    // Columns divisible by 8 hold 4100, rows divisible by 8 hold 4200, and cells where both meet
    // hold 4300. The other cells of the map become 0.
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
    // 48 / 8 = 6 columns and 36 / 8 = 4 rows, the last at 32, give 24 crossings.
    EXPECT_EQ(crossings, 6 * 4);
}

}  // namespace
