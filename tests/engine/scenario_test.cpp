#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/game_state.h"
#include "engine/scenario.h"
#include "engine_test_support.h"
#include "platform/rtl/errors.h"

namespace {

class ScenarioFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        scratch.CopyFixture("SCENARIO.FLS", "BAZE/SCEN/SCENARIO.FLS");
        MissionRecord = TScenarioRecord{};
        Difficulty = 2;
    }
    void TearDown() override { Difficulty = 2; }
    ScratchGameDir scratch{"scenario"};
};

TEST_F(ScenarioFileTest, EveryFieldLandsWhereTheRecordHoldsIt) {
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
    for (int i = 1; i <= 15; ++i) {
        EXPECT_EQ(m.FixedPositions[i].Type, 29 + i);
        EXPECT_EQ(m.FixedPositions[i].X, 9 + i);
        EXPECT_EQ(m.FixedPositions[i].Y, 49 + i);
    }
    EXPECT_EQ(m.FixedHeading, 5);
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
    EXPECT_EQ(m.Objective1.Kind, 0);

    // All eleven bytes of both objectives (captain: no change).
    const TObjective one = Objectives[1], two = Objectives[2];
    const std::uint8_t want1[11] = {5, 4, 46, 58, 0x5E, 63, 12, 3, 0x62, 0x63, 21};
    const std::uint8_t want2[11] = {3, 30, 31, 32, 0x69, 86, 6, 2, 0x6D, 0x6E, 40};
    EXPECT_EQ(std::memcmp(&one, want1, 11), 0);
    EXPECT_EQ(std::memcmp(&two, want2, 11), 0);
}

TEST_F(ScenarioFileTest, DifficultyChangesObjectiveOneOnly) {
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
        EXPECT_EQ(Objectives[2].MajorLimit, 30);
        EXPECT_EQ(Objectives[2].TurnLimit, 40);
    }
    // Loading again never adds a second change.
    Difficulty = 3;
    LoadMission(1);
    LoadMission(1);
    EXPECT_EQ(Objectives[1].MajorLimit, 3);
    EXPECT_EQ(Objectives[1].VictoryLimit, 44);
}

TEST(DifficultyTest, TurnLimitsAndTheFloorAtZero) {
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
    EXPECT_EQ(FindScenarioRecord(200), 0);
}

TEST_F(ScenarioFileTest, BadRecordNumbersAndFilesRaiseTheFileError) {
    Objectives[1] = TObjective{};
    EXPECT_THROW(LoadMission(0), InOutError);
    EXPECT_THROW(LoadMission(6), InOutError);
    EXPECT_EQ(Objectives[1].Kind, 0);

    // A short last record.
    scratch.Write("BAZE/SCEN/SCENARIO.FLS", std::string(260 + 100, '\0'));
    EXPECT_THROW(LoadMission(2), InOutError);

    std::filesystem::remove(scratch.Dir() / "BAZE/SCEN/SCENARIO.FLS");
    EXPECT_THROW(LoadMission(1), InOutError);
    EXPECT_THROW(FindScenarioRecord(1), InOutError);
}

}  // namespace
