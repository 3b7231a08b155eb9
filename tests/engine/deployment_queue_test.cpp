// The units waiting to be placed, the free cells left for them, and the
// deployment state a loaded game comes back with.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/deployment_queue.h"
#include "engine/saved_games.h"
#include "engine/sound_effects.h"
#include "tests/engine/rules_support.h"
#include "tests/scratch_dir.h"
#include "tests/shipped_missions.h"

namespace {

class DeploymentQueueTest : public RulesTest {
protected:
    DeploymentQueueTest() {
        // Two own stations two columns apart share most of their cells.
        DrawMap({
            "oooooooooo",
            "ooAoAooooo",
            "oooooooooo",
            "..........",
            "........Bo",
        });
    }
};

TEST_F(DeploymentQueueTest, FreeCellsCountOnceAndLeaveOutStartCellsAndUnits) {
    // Rows 1..3 of columns 1..8 are object cells within three of a station
    // (the station cells are no object cells); (9, 5) lies by the computer's
    // station only.
    const int all = CountFreeDeployCells();
    EXPECT_EQ(all, 3 * 8 - 2);
    Put(60001, 30, 1, 1);
    EXPECT_EQ(CountFreeDeployCells(), all - 1) << "a unit stands there";
    TUnit& flown = Put(60002, 80, 9, 4);
    flown.Acted = 1;
    flown.TargetX = 2;
    flown.TargetY = 3;
    EXPECT_EQ(CountFreeDeployCells(), all - 2) << "an aircraft left it this turn and comes back";
    Objects.Clear();
    EXPECT_EQ(CountFreeDeployCells(), 0);
}

// Every object cell of the 7 by 7 square round a lone station counts, up to
// the map's last row and column.
TEST_F(DeploymentQueueTest, FreeCellsFillTheSquareRoundAStationToTheMapsEdges) {
    DrawMap({"ooooooo", "ooooooo", "ooooooo", "oooAooo", "ooooooo", "ooooooo", "ooooooo"});
    EXPECT_EQ(CountFreeDeployCells(), 7 * 7 - 1);

    std::vector<std::string> rows(MapSize, std::string(MapSize, 'o'));
    rows[0][0] = 'A';
    rows[MapSize - 1][MapSize - 1] = 'A';
    DrawMap(rows);
    EXPECT_EQ(CountFreeDeployCells(), 2 * (4 * 4 - 1));
}

TEST_F(DeploymentQueueTest, WaitingUnitsAreOwnAircraftAndInstallationsOffTheMap) {
    Put(60001, 80, 1, 1);
    for (std::uint16_t id : {60002, 60003, 60004, 60005, 60006}) Units[id] = Units[60001];
    Units[60002].X = 0;                       // aircraft off the map: waits
    Units[60003].X = 0, Units[60003].Type = 105;  // installation: waits
    Units[60004].X = 0, Units[60004].Type = 30;   // a ship that found no cell: no
    Units[60005].X = 0, Units[60005].Active = 0;  // destroyed: no
    EXPECT_EQ(CountWaitingDeployUnits(), 2);
    EXPECT_TRUE(IsWaitingDeployUnit(60002));
    EXPECT_FALSE(IsWaitingDeployUnit(60001));
    EXPECT_FALSE(IsWaitingDeployUnit(60201)) << "a computer record";
    EXPECT_FALSE(IsWaitingDeployUnit(Side1Base)) << "no record";
    // The first and the last of the records 1..100 wait as any other; the
    // rear-cell records above them never do.
    Units[60100] = Units[60002];
    Units[60101] = Units[60002];
    Units[60001].X = 0;
    EXPECT_EQ(CountWaitingDeployUnits(), 4);
    EXPECT_TRUE(IsWaitingDeployUnit(60100));
    EXPECT_FALSE(IsWaitingDeployUnit(60101));
    Units[60001].X = 1;
    Units[60100].Active = 0;
    Units[60101].Active = 0;
    DeployUnit = 60002;
    SyncDeployModeWithWaitingUnits();
    EXPECT_EQ(DeployMode, 1);
    EXPECT_EQ(DeployUnit, 0);
    Units[60002].X = 4;
    SyncDeployModeWithWaitingUnits();
    EXPECT_EQ(DeployMode, 1) << "one unit still waits";
    Units[60003].X = 5;
    SyncDeployModeWithWaitingUnits();
    EXPECT_EQ(DeployMode, 0);
}

// Deployment mode is not in the save: after a load it follows the units
// that wait, whatever the running game had.
TEST(DeploymentAfterLoad, FollowsTheWaitingUnits) {
    namespace fs = std::filesystem;
    const fs::path game = ORVANTA_GAME_DIR;
    if (!fs::exists(game / "BAZE" / "SCEN" / "SCENARIO.FLS")) GTEST_SKIP() << "no data set built yet";
    ScopedTestClock clock;
    ScopedRecordingDialogs dialogs;
    SetSoundEffectPlayer([](std::uint8_t, const std::string&) {});
    const std::string savedPath = GamePath;
    const fs::path scratch = TestScratchDir("load");
    fs::create_directories(scratch / "SAVE");
    GamePath = game.string();
    InitUnitTypes();
    BuildRadarPatterns();
    ResetCampaignState();
    ClearTechBonuses();
    TScenarioRecord record{};
    for (const TScenarioRecord& r : ShippedPlayableRecords())
        if (r.GameKind == 2) {
            record = r;
            break;
        }
    ASSERT_EQ(record.GameKind, 2);
    BuildShippedMission(record, 2);
    StartShippedBattle();

    // A fighter bought and not yet placed, in the first free record.
    int free = 1;
    while (Units[Side1Base + free].Active != 0) ++free;
    TUnit& fighter = Units[Side1Base + free];
    fighter = TUnit{};
    fighter.Type = 80;
    fighter.Active = 1;
    if (Side1Count < free) Side1Count = static_cast<std::uint8_t>(free);
    const std::string waiting = (scratch / "waiting.sav").string();
    WriteSaveFile(waiting);
    fighter.Active = 0;
    const std::string none = (scratch / "none.sav").string();
    WriteSaveFile(none);

    DeployMode = 0;
    ReadSaveFile(waiting);
    EXPECT_EQ(DeployMode, 1);
    EXPECT_EQ(CountWaitingDeployUnits(), 1);
    DeployUnit = static_cast<std::uint16_t>(Side1Base + free);
    ReadSaveFile(none);
    EXPECT_EQ(DeployMode, 0) << "the running game's deployment does not carry over";
    EXPECT_EQ(DeployUnit, 0);

    GamePath = savedPath;
    SetSoundEffectPlayer(nullptr);
}

}  // namespace
