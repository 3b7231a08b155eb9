#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/game_state.h"
#include "engine/scenario.h"
#include "engine/scenario_builder.h"
#include "engine_test_support.h"
#include "platform/rtl/errors.h"

namespace {

// Gives every test a new copy of the fixture file, so a test may overwrite or delete it without
// affecting the next one.
class ScenarioFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        scratch.CopyFixture("SCENARIO.FLS", "BAZE/SCEN/SCENARIO.FLS");
        // A field that the load leaves alone still reads 0 afterwards; the checks of Reserved70,
        // Reserved259 and Objective1 rely on this.
        MissionRecord = TScenarioRecord{};
        // Difficulty 2 leaves the limits as the file holds them, so tests can compare against the
        // raw values.
        Difficulty = 2;
    }
    void TearDown() override { Difficulty = 2; }
    ScratchGameDir scratch{"scenario"};
};

TEST_F(ScenarioFileTest, EveryFieldLandsWhereTheRecordHoldsIt) {
    // These four markers must survive the load. With zeros, an untouched field could not be told
    // from one overwritten by a zero.
    MissionRecord.RecordNo = 999;
    MissionRecord.GameKind = 77;
    MissionRecord.CampaignMissions[1] = 66;
    MissionRecord.Spare194 = 55;
    LoadMission(1);
    const TScenarioRecord& m = MissionRecord;
    EXPECT_EQ(m.MissionId, 17);
    EXPECT_EQ(m.Name, "Distinct Fields Mission");
    EXPECT_EQ(m.Spare30, "spare30");
    EXPECT_EQ(m.PlayerNation, 9);
    EXPECT_EQ(m.EnemyNation, 4);
    EXPECT_EQ(m.Spare43, "spare43");
    EXPECT_EQ(m.MapNo, 259);
    EXPECT_EQ(m.NameSet, 11);
    EXPECT_EQ(m.CheckA, 0x1234);
    EXPECT_EQ(m.CheckB, 0x5678);
    EXPECT_EQ(m.StartPP, 4321);
    EXPECT_EQ(m.ObjectDefences, 0x0219);
    EXPECT_EQ(m.ObjectDefenceKinds, 3);
    EXPECT_EQ(m.Spare85, 0x55);
    EXPECT_EQ(m.Spare86, 0x56);
    EXPECT_EQ(m.StationAttackInterval, 7);
    EXPECT_EQ(m.Restriction, 2);
    EXPECT_EQ(m.StationGroups, 1);
    EXPECT_EQ(m.SpecialName1, "Special One");
    EXPECT_EQ(m.SpecialName2, "Special Two");
    EXPECT_EQ(m.SpecialType1, 53);
    EXPECT_EQ(m.SpecialType2, 186);
    EXPECT_EQ(m.ScatterCode1, 14);
    EXPECT_EQ(m.ScatterCode2, 15);
    // Positions count from 1, and each member has its own offset so that a swapped or shifted read
    // shows: entry 1 is type 30 at (10, 50), entry 15 is type 44 at (24, 64).
    for (int i = 1; i <= 15; ++i) {
        EXPECT_EQ(m.FixedPositions[i].Type, 29 + i);
        EXPECT_EQ(m.FixedPositions[i].X, 9 + i);
        EXPECT_EQ(m.FixedPositions[i].Y, 49 + i);
    }
    EXPECT_EQ(m.FixedHeading, 5);
    // Kinds repeat every five entries while levels run on: entry 6 has kind 1 in Tech1 and kind 5
    // in Tech2. The Tech2 classes fall from 12 to 3.
    for (int i = 1; i <= 10; ++i) {
        EXPECT_EQ(m.Tech1[i].Class, i);
        EXPECT_EQ(m.Tech1[i].Kind, 1 + (i - 1) % 5);
        EXPECT_EQ(m.Tech1[i].Level, 1 + i);
        EXPECT_EQ(m.Tech2[i].Class, 13 - i);
        EXPECT_EQ(m.Tech2[i].Kind, 5 - (i - 1) % 5);
        EXPECT_EQ(m.Tech2[i].Level, 19 + i);
    }
    EXPECT_EQ(m.FieldDefences59Percent, 35);
    EXPECT_EQ(m.FieldDefences59Kinds, 4);
    EXPECT_EQ(m.FieldDefences8Amount, 0xCD);
    EXPECT_EQ(m.FieldDefences8Kinds, 2);
    // Not carried into the mission's copy.
    EXPECT_EQ(m.RecordNo, 999);
    EXPECT_EQ(m.GameKind, 77);
    EXPECT_EQ(m.CampaignMissions[1], 66);
    EXPECT_EQ(m.Spare194, 55);
    EXPECT_EQ(m.Reserved70, 0);
    EXPECT_EQ(m.Reserved259, 0);
    // The objectives arrive in the separate Objectives array; the record's own member stays zero.
    EXPECT_EQ(m.Objective1.Kind, 0);

    // All eleven bytes of both objectives (captain: no change).
    const TObjective one = Objectives[1], two = Objectives[2];
    // Byte 0 is the kind, bytes 1 to 3 are the major, victory and minor limits, and byte 10 is the
    // turn limit. The comparison holds only while TObjective keeps this layout without padding.
    const std::uint8_t want1[11] = {5, 4, 46, 58, 0x5E, 63, 12, 3, 0x62, 0x63, 21};
    const std::uint8_t want2[11] = {3, 30, 31, 32, 0x69, 86, 6, 2, 0x6D, 0x6E, 40};
    EXPECT_EQ(std::memcmp(&one, want1, 11), 0);
    EXPECT_EQ(std::memcmp(&two, want2, 11), 0);
}

TEST_F(ScenarioFileTest, DifficultyChangesObjectiveOneOnly) {
    // Starting from 4/46/58, difficulty 1 adds 2 to each limit, while 3 takes 1 from the major
    // limit and 2 from the others. Values outside 1 to 3 act like 2.
    const struct {
        int difficulty, major, victory, minor;
    } cases[] = {{1, 6, 48, 60}, {2, 4, 46, 58}, {3, 3, 44, 56}, {0, 4, 46, 58}, {4, 4, 46, 58}};
    for (const auto& c : cases) {
        Difficulty = static_cast<std::uint8_t>(c.difficulty);
        LoadMission(1);
        SCOPED_TRACE("difficulty " + std::to_string(c.difficulty));
        EXPECT_EQ(Objectives[1].MajorLimit, c.major);
        EXPECT_EQ(Objectives[1].VictoryLimit, c.victory);
        EXPECT_EQ(Objectives[1].MinorLimit, c.minor);
        EXPECT_EQ(Objectives[1].TurnLimit, 21);  // kind 5 keeps its turn limit
        // Objective 2 has kind 3, whose turn limit would become 43 or 38 if the change reached it.
        EXPECT_EQ(Objectives[2].MajorLimit, 30);
        EXPECT_EQ(Objectives[2].TurnLimit, 40);
    }
    // Loading again never adds a second change.
    Difficulty = 3;
    // A change stacked on the previous result would leave 2 and 42 here instead of 3 and 44.
    LoadMission(1);
    LoadMission(1);
    EXPECT_EQ(Objectives[1].MajorLimit, 3);
    EXPECT_EQ(Objectives[1].VictoryLimit, 44);
}

TEST(DifficultyTest, TurnLimitsAndTheFloorAtZero) {
    // Kinds 2, 3 and 4 move only the turn limit, by +3 at difficulty 1 and -2 at 3. Kinds 1 and 5
    // move only the other three limits, so 1/2/3 at difficulty 3 becomes 0/0/1. At the top, 254 +
    // 2 is held at 255.
    const struct {
        int kind, turnLimit, major, victory, minor, difficulty;
        int wantTurn, wantMajor, wantVictory, wantMinor;
    } cases[] = {
        {2, 14, 0, 0, 0, 1, 17, 0, 0, 0},
        {2, 14, 0, 0, 0, 3, 12, 0, 0, 0},
        {3, 0, 0, 0, 0, 1, 3, 0, 0, 0},
        {3, 0, 0, 0, 0, 3, 0, 0, 0, 0},
        {4, 9, 1, 1, 1, 3, 7, 1, 1, 1},
        // Would wrap to 255 in byte arithmetic: stops at 0.
        {4, 1, 0, 0, 0, 3, 0, 0, 0, 0},
        {1, 7, 0, 1, 1, 3, 7, 0, 0, 0},
        {5, 0, 1, 2, 3, 3, 0, 0, 0, 1},
        // And at the top.
        {1, 0, 254, 255, 253, 1, 0, 255, 255, 255},
        {2, 254, 0, 0, 0, 1, 255, 0, 0, 0},
        // Kinds 0 and 6 are never changed.
        {0, 10, 10, 10, 10, 1, 10, 10, 10, 10},
        {6, 10, 10, 10, 10, 3, 10, 10, 10, 10},
    };
    for (const auto& c : cases) {
        TObjective o{};
        o.Kind = static_cast<std::uint8_t>(c.kind);
        o.TurnLimit = static_cast<std::uint8_t>(c.turnLimit);
        o.MajorLimit = static_cast<std::uint8_t>(c.major);
        o.VictoryLimit = static_cast<std::uint8_t>(c.victory);
        o.MinorLimit = static_cast<std::uint8_t>(c.minor);
        ApplyDifficulty(o, static_cast<std::uint8_t>(c.difficulty));
        SCOPED_TRACE("kind " + std::to_string(c.kind) + " difficulty " + std::to_string(c.difficulty));
        EXPECT_EQ(o.TurnLimit, c.wantTurn);
        EXPECT_EQ(o.MajorLimit, c.wantMajor);
        EXPECT_EQ(o.VictoryLimit, c.wantVictory);
        EXPECT_EQ(o.MinorLimit, c.wantMinor);
    }
}

TEST_F(ScenarioFileTest, NationsOfADeathMatchAndOverlongStrings) {
    LoadMission(4);
    EXPECT_EQ(MissionRecord.PlayerNation, 9);
    EXPECT_EQ(MissionRecord.EnemyNation, 4);
    // Length bytes past the field are cut to the field's capacity.
    EXPECT_EQ(MissionRecord.Name.length, 25);
    EXPECT_EQ(MissionRecord.Name.str(), std::string(25, 'X'));
    EXPECT_EQ(MissionRecord.SpecialName1.length, 15);
    EXPECT_EQ(MissionRecord.SpecialName1.str(), std::string(15, 'Y'));
}

// Every text field's length byte past its capacity is cut to the field,
// whether the record is read for the selection list or loaded to play.
TEST_F(ScenarioFileTest, EveryTextFieldsLengthIsCutToItsField) {
    std::string bytes(260, '\0');
    bytes[0] = 1;  // RecordNo
    const struct {
        std::size_t offset;
        int capacity;
    } fields[] = {{4, 25}, {30, 10}, {43, 10}, {112, 15}, {128, 15}};
    for (const auto& f : fields) {
        bytes[f.offset] = static_cast<char>(255);
        for (int i = 1; i <= f.capacity; ++i) bytes[f.offset + static_cast<std::size_t>(i)] = 'A';
    }
    scratch.Write("BAZE/SCEN/SCENARIO.FLS", bytes);
    const TScenarioRecord read = ReadScenarioRecord(1);
    LoadMission(1);
    const auto lengths = [](const TScenarioRecord& r) {
        return std::vector<int>{r.Name.length, r.Spare30.length, r.Spare43.length, r.SpecialName1.length,
                                r.SpecialName2.length};
    };
    const std::vector<int> cut{25, 10, 10, 15, 15};
    EXPECT_EQ(lengths(read), cut);
    EXPECT_EQ(lengths(MissionRecord), cut);
}

TEST_F(ScenarioFileTest, FindScenarioRecord) {
    EXPECT_EQ(FindScenarioRecord(17), 1);  // the first of two records with id 17
    EXPECT_EQ(FindScenarioRecord(90), 2);
    EXPECT_EQ(FindScenarioRecord(91), 5);
    // Records count from 1, which leaves 0 free to mean that no record has this id.
    EXPECT_EQ(FindScenarioRecord(200), 0);
}

TEST_F(ScenarioFileTest, BadRecordNumbersAndFilesRaiseTheFileError) {
    Objectives[1] = TObjective{};
    EXPECT_THROW(LoadMission(0), InOutError);
    // Record 5 is the last one in the fixture, so 6 is the first number past the end.
    EXPECT_THROW(LoadMission(6), InOutError);
    // Record 1 would have set kind 5, so a kind of 0 shows that the failed loads did not fill the
    // objective.
    EXPECT_EQ(Objectives[1].Kind, 0);

    // A short last record.
    scratch.Write("BAZE/SCEN/SCENARIO.FLS", std::string(260 + 100, '\0'));
    EXPECT_THROW(LoadMission(2), InOutError);

    std::filesystem::remove(scratch.Dir() / "BAZE/SCEN/SCENARIO.FLS");
    EXPECT_THROW(LoadMission(1), InOutError);
    // A missing file must not look like an unknown id, which returns 0.
    EXPECT_THROW(FindScenarioRecord(1), InOutError);
}

// The scenario base built in code: every record's key, as the selection
// screens and the set-up read them.
TEST(ScenarioBaseTable, EveryRecordHasItsKey) {
    struct Row {
        int rec, id, kind;
        const char* title;
        int map, player, enemy, objective;
    };
    const Row rows[] = {
        {1, 90, 2, "Task Force Canada", 90, 5, 7, 1},
        {2, 120, 2, "DeathStar Reich", 120, 1, 2, 1},
        {3, 112, 2, "Stealth Offense", 112, 1, 7, 3},
        {4, 170, 2, "Space Defence", 171, 1, 11, 2},
        {5, 30, 2, "West Star-Front", 30, 3, 8, 1},
        {6, 10, 2, "Operation Bayern", 10, 1, 2, 1},
        {7, 200, 2, "Operation Red", 200, 1, 4, 3},
        {8, 62, 2, "Viking Hunt", 60, 2, 6, 3},
        {9, 82, 2, "Station Fox", 81, 1, 2, 4},
        {10, 70, 2, "Search and Destroy", 71, 10, 4, 3},
        {11, 64, 2, "Planet Gunboats", 60, 1, 2, 3},
        {12, 150, 1, "Free Hunt Frontier", 150, 9, 4, 5},
        {13, 152, 2, "Space Marines", 150, 9, 4, 1},
        {14, 22, 1, "Armored Stations", 20, 6, 8, 5},
        {15, 162, 1, "Hidden In Meteors", 160, 7, 6, 5},
        {16, 12, 2, "Space Bank", 10, 2, 3, 4},
        {17, 14, 1, "Free Hunt Britain", 10, 3, 2, 5},
        {18, 20, 2, "Task Force", 20, 5, 8, 3},
        {19, 42, 1, "Free Hunt 4th Reich", 40, 3, 2, 5},
        {20, 60, 2, "Light Destroyers", 60, 1, 2, 3},
        {21, 80, 2, "Orbital Shield", 80, 1, 2, 1},
        {22, 100, 2, "Operation Toronto", 100, 5, 7, 1},
        {23, 110, 2, "Clone Commander", 110, 7, 1, 1},
        {24, 102, 2, "Fighter Wing", 101, 7, 5, 3},
        {25, 124, 1, "Free Hunt Empire", 121, 3, 2, 5},
        {26, 122, 2, "WarStar Wing", 121, 9, 2, 3},
        {27, 130, 2, "Nuclear War", 130, 9, 4, 1},
        {28, 160, 2, "Battleships!", 160, 6, 11, 3},
        {29, 140, 1, "Free Hunt Cold War", 140, 1, 11, 5},
        {30, 142, 2, "Eastern Storm 3041", 140, 2, 11, 1},
        {31, 32, 2, "Star Cruisers", 31, 5, 8, 3},
        {32, 72, 2, "Planet Interceptors", 70, 3, 4, 3},
        {33, 92, 2, "Stealth Force", 90, 2, 6, 3},
        {34, 132, 1, "Counter Attack", 131, 1, 4, 5},
        {35, 172, 1, "Free Hunt Vanguard", 170, 1, 7, 5},
        {36, 174, 2, "Operation Sandstorm", 170, 2, 1, 1},
        {37, 180, 2, "Firewall", 180, 9, 7, 3},
        {38, 182, 1, "Star Gate", 180, 5, 7, 5},
        {39, 190, 1, "Moons of Saturn", 190, 3, 8, 5},
        {40, 192, 2, "Hunt on Battleship", 190, 1, 2, 3},
        {41, 194, 1, "Free Hunt MotherShip", 190, 1, 8, 5},
        {42, 134, 2, "Empire Bombers", 130, 1, 4, 3},
        {43, 44, 2, "The Dark Force", 40, 1, 2, 3},
        {44, 184, 1, "Free Hunt America", 180, 1, 7, 5},
        {45, 24, 1, "Free Hunt Albion", 20, 3, 2, 5},
        {46, 164, 1, "Free Hunt Meteors", 160, 1, 7, 5},
        {47, 136, 1, "Free Hunt Stealth", 175, 1, 2, 5},
        {48, 240, 3, "United Planets Campaign", 0, 1, 0, 0},
        {49, 242, 3, "4th Reich Campaign", 0, 2, 0, 0},
        {50, 244, 3, "United Kingdom Campaign", 0, 3, 0, 0},
    };
    FillScenarioTable();
    for (const Row& r : rows) {
        SCOPED_TRACE("record " + std::to_string(r.rec));
        const TScenarioRecord& s = ScenarioTable[r.rec];
        EXPECT_EQ(s.RecordNo, r.rec);
        EXPECT_EQ(s.MissionId, r.id);
        EXPECT_EQ(s.GameKind, r.kind);
        EXPECT_EQ(s.Name, r.title);
        EXPECT_EQ(s.MapNo, r.map);
        EXPECT_EQ(s.PlayerNation, r.player);
        EXPECT_EQ(s.EnemyNation, r.enemy);
        EXPECT_EQ(s.Objective1.Kind, r.objective);
    }
}

// The rows whose every field matters to a test of the set-up.
TEST(ScenarioBaseTable, TellingRowsInFull) {
    FillScenarioTable();
    const TScenarioRecord& r1 = ScenarioTable[1];
    EXPECT_EQ(r1.FieldDefences59Kinds, 1);
    EXPECT_EQ(r1.ScatterCode1, 110);

    const TScenarioRecord& r4 = ScenarioTable[4];
    EXPECT_EQ(r4.FieldDefences59Percent, 100);
    EXPECT_EQ(r4.FieldDefences59Kinds, 3);
    EXPECT_EQ(r4.ObjectDefences, 90);
    EXPECT_EQ(r4.ObjectDefenceKinds, 2);
    const TTechEntry tech1 = r4.Tech1[1];
    EXPECT_EQ(tech1.Class, 1);
    EXPECT_EQ(tech1.Kind, 3);
    EXPECT_EQ(tech1.Level, 1);
    EXPECT_EQ(r4.Tech1[2].Class, 0);
    EXPECT_EQ(r4.Tech2[1].Level, 3);
    EXPECT_EQ(r4.Tech2[2].Level, 2);

    const TScenarioRecord& r12 = ScenarioTable[12];
    EXPECT_EQ(r12.StartPP, 15000);
    EXPECT_EQ(r12.ObjectDefences, 200);
    EXPECT_EQ(r12.ObjectDefenceKinds, 5);
    EXPECT_EQ(r12.ScatterCode1, 150);
    EXPECT_EQ(r12.ScatterCode2, 160);
    EXPECT_EQ(r12.Tech2[1].Class, 5);
    EXPECT_EQ(r12.Tech2[1].Kind, 2);
    EXPECT_EQ(r12.Tech2[1].Level, 1);
    EXPECT_EQ(r12.FixedHeading, 6);

    const TScenarioRecord& r30 = ScenarioTable[30];
    EXPECT_EQ(r30.ObjectDefences, 180);
    EXPECT_EQ(r30.FieldDefences59Kinds, 5);
    EXPECT_EQ(r30.StationAttackInterval, 3);
    EXPECT_EQ(r30.ScatterCode1, 170);

    // The three campaigns in playing order.
    const std::vector<int> lists[3] = {
        {80, 192, 10, 82, 50, 112, 172, 170, 64, 200, 120, 140}, {92, 62, 12, 174, 142}, {72, 30, 14, 190, 124, 42}};
    for (int c = 0; c < 3; ++c) {
        const TScenarioRecord& r = ScenarioTable[48 + c];
        SCOPED_TRACE("campaign " + std::to_string(r.MissionId));
        EXPECT_EQ(r.PlayerNation, c + 1);
        for (int i = 1; i <= 16; ++i)
            EXPECT_EQ(r.CampaignMissions[i], i <= static_cast<int>(lists[c].size()) ? lists[c][i - 1] : 0) << i;
    }
}

}  // namespace
