// The scenario base builder: what it writes, when, and that the engine
// reads every record back.
#include "engine/scenario_builder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/game_state.h"
#include "engine/scenario.h"
#include "platform/os/dialogs.h"
#include "tools_test_support.h"

using namespace tools_test;
namespace fs = std::filesystem;

namespace {

// Runs the scenario base builder inside temporary folders and compares three things: the raw bytes
// of the file, the in-memory ScenarioTable, and what LoadMission makes of the records. The GFINALE
// switch decides whether InitScenarioBase writes: 1 leaves the file alone, 0 shows one dialog and
// replaces it. The tests share the globals GFINALE, GamePath, Difficulty and ScenarioTable, so
// scoped objects or a saved copy put the first three back. Missions can be loaded once GamePath
// points at a folder with a built file.
struct ScopedSwitch {
    explicit ScopedSwitch(std::uint8_t v) : saved(GFINALE) { GFINALE = v; }
    ~ScopedSwitch() { GFINALE = saved; }
    std::uint8_t saved;
};

std::string ScenarioPath(const TempDir& dir) { return dir.str() + "/BAZE/SCEN/SCENARIO.FLS"; }

}  // namespace

TEST(ScenarioBuilder, WithTheSwitchOnNothingIsShownOrWritten) {
    TempDir dir("builder_on");
    fs::create_directories(dir.str() + "/BAZE/SCEN");
    // The file starts with known text because its mere presence would prove nothing; unchanged
    // bytes show that the builder did not rewrite it.
    WriteBytes(ScenarioPath(dir), "keep me");
    ScopedGamePath path(dir.str());
    ScopedSwitch sw(1);
    ScopedRecordingDialogs dialogs;
    InitScenarioBase();
    EXPECT_TRUE(dialogs.dialogs.shown.empty());
    EXPECT_EQ(ReadBytes(ScenarioPath(dir)), "keep me");
}

TEST(ScenarioBuilder, WithTheSwitchOffWritesFiftyNumberedRecords) {
    TempDir dir("builder_off");
    fs::create_directories(dir.str() + "/BAZE/SCEN");
    // 20000 bytes is more than the 13000 of a full file, so a builder that overwrote without
    // truncating would fail the size check below.
    WriteBytes(ScenarioPath(dir), std::string(20000, 'x'));  // an older, longer file is replaced
    ScopedGamePath path(dir.str());
    ScopedSwitch sw(0);
    ScopedRecordingDialogs dialogs;
    InitScenarioBase();
    ASSERT_EQ(dialogs.dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.dialogs.shown[0].text, "PRAVI SCENARIO BAZU,GFINALE=FALSE");

    const std::string bytes = ReadBytes(ScenarioPath(dir));
    // An ASSERT, because the loop reads through a raw pointer and a shorter file would take it
    // past the end of the string.
    ASSERT_EQ(bytes.size(), 50u * 260u);
    for (int n = 1; n <= 50; ++n) {
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.data()) + (n - 1) * 260;
        // The number is stored low byte first at the start of the record; record 50 begins at byte
        // 49 * 260 = 12740 and holds 50, 0.
        EXPECT_EQ(p[0] | (p[1] << 8), n) << "record " << n;
        if (n >= 48) {
            EXPECT_EQ(p[3], 3) << "record " << n;
        } else {
            EXPECT_TRUE(p[3] == 1 || p[3] == 2) << "record " << n;
        }
    }
}

TEST(ScenarioBuilder, TheFullRowsAreExact) {
    FillScenarioTable();
    const TScenarioRecord& r1 = ScenarioTable[1];
    EXPECT_EQ(r1.MissionId, 90);
    EXPECT_EQ(r1.Name, "Task Force Canada");
    EXPECT_EQ(r1.StartPP, 1700);
    EXPECT_EQ(r1.ObjectDefences, 290);
    EXPECT_EQ(r1.FieldDefences59Percent, 100);
    EXPECT_EQ(r1.FixedHeading, 4);
    EXPECT_EQ(r1.FixedPositions[7].Type, 32);
    EXPECT_EQ(r1.FixedPositions[7].Y, 2);
    EXPECT_EQ(r1.FixedPositions[8].X, 0);

    const TScenarioRecord& r4 = ScenarioTable[4];
    EXPECT_EQ(r4.MapNo, 171);
    EXPECT_EQ(r4.StationAttackInterval, 1);
    EXPECT_EQ(r4.Objective1.TurnLimit, 14);
    EXPECT_EQ(r4.FixedPositions[11].Type, 53);
    EXPECT_EQ(r4.Tech2[3].Class, 7);

    const TScenarioRecord& r9 = ScenarioTable[9];
    EXPECT_EQ(r9.Objective1.Kind, 4);
    EXPECT_EQ(r9.Objective1.TargetObject, 7);
    EXPECT_EQ(r9.ObjectDefenceKinds, 4);

    const TScenarioRecord& r30 = ScenarioTable[30];
    EXPECT_EQ(r30.Name, "Eastern Storm 3041");
    EXPECT_EQ(r30.Tech1[4].Kind, 5);
    EXPECT_EQ(r30.FixedPositions[10].X, 36);

    const TScenarioRecord& r48 = ScenarioTable[48];
    EXPECT_EQ(r48.GameKind, 3);
    EXPECT_EQ(r48.CampaignMissions[5], 50);
    EXPECT_EQ(r48.CampaignMissions[12], 140);
    EXPECT_EQ(r48.CampaignMissions[13], 0);
    EXPECT_EQ(r48.MapNo, 0);
    EXPECT_EQ(r48.CheckA, 0);
    EXPECT_EQ(r48.FixedHeading, 6);

    // Records past the table stay cleared.
    EXPECT_EQ(ScenarioTable[51].RecordNo, 0);
    // Cleared does not mean all zero: a row that nothing fills still has heading 6, as record 48
    // does, while record 1 sets its own 4.
    EXPECT_EQ(ScenarioTable[51].FixedHeading, 6);
    // Every death match is a destroy-all, every title that says so is one.
    for (int n = 1; n <= 47; ++n)
        if (ScenarioTable[n].GameKind == 1) {
            // The check runs one way: a record of another GameKind may also have objective kind 5.
            EXPECT_EQ(ScenarioTable[n].Objective1.Kind, 5) << n;
        }
    EXPECT_EQ(ScenarioTable[35].GameKind, 1);
    EXPECT_EQ(ScenarioTable[45].Name, "Free Hunt Albion");
}

TEST(ScenarioBuilder, EveryRecordLoadsAtEveryDifficulty) {
    TempDir dir("builder_load");
    fs::create_directories(dir.str() + "/BAZE/SCEN");
    ScopedGamePath path(dir.str());
    {
        // The block restores the switch and the dialogs before any mission is loaded. The file
        // stays, and ScenarioTable supplies the expected values for the loop.
        ScopedSwitch sw(0);
        ScopedRecordingDialogs dialogs;
        BuildScenarioFile();
    }
    const std::uint8_t savedDifficulty = Difficulty;
    for (int n = 1; n <= 47; ++n) {
        const TObjective file = ScenarioTable[n].Objective1;
        for (std::uint8_t d = 1; d <= 3; ++d) {
            Difficulty = d;
            ASSERT_NO_THROW(LoadMission(static_cast<std::uint8_t>(n))) << n;
            EXPECT_EQ(MissionRecord.MissionId, ScenarioTable[n].MissionId);
            const TObjective& o = Objectives[1];
            // No threshold wraps round at the admiral's change.
            EXPECT_LE(o.MajorLimit, file.MajorLimit + 2) << n;
            // The cap is tight: record 4 has 14 in the table and loads with 17 at difficulty 1,
            // exactly 14 + 3.
            EXPECT_LE(o.TurnLimit, file.TurnLimit + 3) << n;
            // For these kinds the limits rise from major to minor, as in 3, 44, 56 for record 12
            // at difficulty 3. For kinds 2 and 4 MajorLimit counts stations or ships, so this
            // order is not asked of them.
            if (file.Kind == 1 || file.Kind == 3 || file.Kind == 5) {
                EXPECT_GE(o.MajorLimit, 1) << n;
                EXPECT_LE(o.MajorLimit, o.VictoryLimit) << n;
                EXPECT_LE(o.VictoryLimit, o.MinorLimit) << n;
            }
        }
    }
    Difficulty = 1;
    LoadMission(4);
    EXPECT_EQ(Objectives[1].TurnLimit, 17);
    Difficulty = 3;
    LoadMission(12);
    EXPECT_EQ(Objectives[1].MajorLimit, 3);
    EXPECT_EQ(Objectives[1].VictoryLimit, 44);
    EXPECT_EQ(Objectives[1].MinorLimit, 56);
    Difficulty = savedDifficulty;
    // The lookup goes by mission id, not record number, and gives 0 when no record has the id.
    // Record 50 exists, but no record has mission id 50, although the campaign in record 48 lists
    // it.
    EXPECT_EQ(FindScenarioRecord(50), 0);
    EXPECT_EQ(FindScenarioRecord(142), 30);
}

TEST(ScenarioBuilder, ObjectiveFieldsAKindDoesNotUseStayCleared) {
    FillScenarioTable();
    for (int n = 1; n <= 47; ++n) {
        const TObjective& o = ScenarioTable[n].Objective1;
        // Only the defence and the escort run against a turn limit; only the
        // hunt and the escort name a unit type; only the escort a station.
        const bool turnLimit = o.Kind == 2 || o.Kind == 4;
        const bool unitType = o.Kind == 3 || o.Kind == 4;
        // A field that the kind does use is not tested here, so a used field left at 0 would pass.
        if (!turnLimit) { EXPECT_EQ(o.TurnLimit, 0) << "record " << n << ", kind " << int(o.Kind); }
        if (!unitType) { EXPECT_EQ(o.UnitType, 0) << "record " << n; }
        if (o.Kind != 3) { EXPECT_EQ(o.UnitCount, 0) << "record " << n; }
        if (o.Kind != 4) { EXPECT_EQ(o.TargetObject, 0) << "record " << n; }
        EXPECT_EQ(o.Counter, 0) << "record " << n;
    }
}
