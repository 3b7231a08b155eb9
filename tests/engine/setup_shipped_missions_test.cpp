// Every playable mission of the shipped data set sets up at every
// difficulty with the map and its records consistent.
#include <filesystem>
#include <vector>

#include "engine/ai_zones.h"
#include "engine/defence_placement.h"
#include "engine/mission_setup.h"
#include "engine/scenario.h"
#include "platform/rtl/typed_file.h"
#include "setup_support.h"
#include "tests/shipped_missions.h"

namespace {

// Each playable record is built three times, at difficulties 1 to 3, and each build replaces the
// global game state that the checks then read. InitAiZones has to follow the build and precede the
// sector checks. The walk ends at the first set-up that fails, so the log shows one broken mission
// and not its echoes.
TEST(ShippedMissions, EveryMissionSetsUpConsistently) {
    const std::filesystem::path game = ORVANTA_GAME_DIR;
    if (!std::filesystem::exists(game / "BAZE" / "SCEN" / "SCENARIO.FLS"))
        GTEST_SKIP() << "no data set in " << game << " yet (build the data set first)";

    // GamePath is global, so it is put back at the end. The skip above comes before the change,
    // and a fatal assertion inside ExpectMapInvariants returns only from that helper, so the
    // restore is still reached.
    const std::string savedPath = GamePath;
    GamePath = game.string();
    ScopedTestClock clock;
    ScopedRecordingDialogs dialogs;
    InitUnitTypes();

    int setUps = 0;
    for (const TScenarioRecord& record : ShippedPlayableRecords()) {
        for (int difficulty = 1; difficulty <= 3; ++difficulty) {
            const std::string where = record.Name.str() + " (record " + std::to_string(record.RecordNo) +
                                      ", difficulty " + std::to_string(difficulty) + ")";
            SCOPED_TRACE(where);
            // One recorder serves the whole walk; emptying it leaves only the boxes of this
            // set-up.
            dialogs.dialogs.shown.clear();
            BuildShippedMission(record, difficulty);
            InitAiZones();
            ++setUps;

            for (const auto& shown : dialogs.dialogs.shown) ADD_FAILURE() << "box shown: " << shown.text;
            EXPECT_GT(Side1Count, 0);
            EXPECT_GT(Side2Count, 0);
            ExpectMapInvariants(where);
            // Every ship of both sides found a cell.
            for (std::uint16_t base : {Side1Base, Side2Base}) {
                const int count = base == Side1Base ? Side1Count : Side2Count;
                for (int i = 1; i <= count; ++i) {
                    const TUnit& u = Units[base + i];
                    // These kinds may rightly keep X at 0, which means no cell, since map columns
                    // count from 1.
                    const bool offMapKind = IsAircraft(u.Type) || u.Type >= 100;
                    if (offMapKind) continue;
                    EXPECT_NE(u.X, 0) << "unit " << base + i << " of type " << int(u.Type);
                }
            }
            // Mission zones are numbered from 5, so three of them are zones 5, 6 and 7.
            for (int z = 5; z <= 4 + MissionZoneCount; ++z)
                for (int s = 1; s <= Zones[z].SectorCount; ++s) {
                    const TSectorLine& line = Zones[z].Sectors[s].Lines[1];
                    EXPECT_TRUE(line.X1 >= 1 && line.X1 <= MapWidth && line.Y1 >= 1 && line.Y1 <= MapHeight)
                        << "zone " << z << " sector " << s;
                    EXPECT_TRUE(line.X2 >= 1 && line.X2 <= MapWidth && line.Y2 >= 1 && line.Y2 <= MapHeight)
                        << "zone " << z << " sector " << s;
                }
            if (::testing::Test::HasFailure()) break;
        }
        // The inner break leaves only the difficulty loop; this one ends the walk over the
        // records.
        if (::testing::Test::HasFailure()) break;
    }
    // An empty record list would otherwise pass without checking anything.
    EXPECT_GT(setUps, 0);
    GamePath = savedPath;
}

}  // namespace
