// Whole missions against the real computer opponent: a fixture battle and
// the shipped missions played to their outcome by a scripted player on the
// test clock, the same clock giving the same orders twice, and a soak over
// many clock seeds that checks the map before every order.
#include <filesystem>
#include <functional>
#include <set>

#include "engine/ai_groups.h"
#include "engine/defence_placement.h"
#include "engine/mission_setup.h"
#include "engine/scenario.h"
#include "engine/sound_effects.h"
#include "platform/rtl/typed_file.h"
#include "tests/engine/ai_test_support.h"
#include "tests/shipped_missions.h"

namespace {

// Counts every enemy phase begun and ended.
struct PhaseWatch {
    static inline long begun = 0;
    static inline long finished = 0;
    static void Run() {
        ++begun;
        RunEnemyPhase();
        ++finished;
    }
};

// Also keeps the trace of the computer's orders: the unit, where it stands
// and its order state as each order starts.
class OnceEachView : public ScriptedPlayerView {
public:
    void SetRepairEnabled(bool enabled) override {
        if (AiBusy != 0) {
            for (int i = 1; i <= Side2Count; ++i) {
                const auto id = static_cast<std::uint16_t>(Side2Base + i);
                if (Units[id].Acted == 0 || actedThisPhase.count(id) != 0) continue;
                actedThisPhase.insert(id);
                ++computerOrders;
                const TUnit& u = Units[id];
                if (keepTrace)
                    trace.push_back(std::to_string(TurnNumber) + ":" + std::to_string(id) + "@" + std::to_string(u.X) +
                                    "," + std::to_string(u.Y) + "->" + std::to_string(u.DestX) + "," +
                                    std::to_string(u.DestY) + " s" + std::to_string(u.AiState));
            }
        } else {
            actedThisPhase.clear();
        }
        ScriptedPlayerView::SetRepairEnabled(enabled);
    }
    std::set<std::uint16_t> actedThisPhase;
    long computerOrders = 0;
    bool keepTrace = false;
    std::vector<std::string> trace;
};

class ShippedMissionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::filesystem::path game = ORVANTA_GAME_DIR;
        if (!std::filesystem::exists(game / "BAZE" / "SCEN" / "SCENARIO.FLS"))
            GTEST_SKIP() << "no data set in " << game << " (build the data set first)";
        savedPath_ = GamePath;
        GamePath = game.string();
        InitUnitTypes();
        BuildRadarPatterns();
        SetSoundEffectPlayer([](std::uint8_t, const std::string&) {});
        RunEnemyPhaseHook = PhaseWatch::Run;
        records_ = ShippedPlayableRecords();
    }
    void TearDown() override {
        SetSoundEffectPlayer(nullptr);
        RunEnemyPhaseHook = RunEnemyPhase;
        SetBattleView(nullptr);
        if (!savedPath_.empty()) GamePath = savedPath_;
    }

    // Plays one mission on a clock seed to its outcome; returns what the
    // view saw.
    MissionResult Play(const TScenarioRecord& record, int difficulty, std::uint32_t seed, OnceEachView& view,
                       int maxTurns) {
        ScopedTestClock clock(seed);
        clock.clock.SetStepPerRead(5000);  // every wait ends at its second reading
        ScopedRecordingDialogs dialogs;
        SetBattleView(&view);
        BuildShippedMission(record, difficulty);
        StartShippedBattle();
        PhaseWatch::begun = PhaseWatch::finished = 0;
        const MissionResult result = PlayScriptedMission(view, maxTurns);
        SetBattleView(nullptr);
        EXPECT_EQ(PhaseWatch::begun, PhaseWatch::finished);
        EXPECT_EQ(view.firstBreak, "");
        EXPECT_EQ(FindInvariantBreak(), "") << "at the end";
        return result;
    }

    std::vector<TScenarioRecord> records_;
    std::string savedPath_;
};

TEST_F(ShippedMissionsTest, EveryMissionIsPlayedToItsOutcome) {
    ASSERT_FALSE(records_.empty());
    for (const TScenarioRecord& record : records_) {
        SCOPED_TRACE(record.Name.str() + " (record " + std::to_string(record.RecordNo) + ")");
        OnceEachView view;
        const MissionResult result = Play(record, 2, 43200000u + record.RecordNo * 977u, view, 80);
        EXPECT_TRUE(result.ended) << "after " << result.turns << " turns and " << result.orders << " orders";
        EXPECT_GT(view.checks, 0);
        if (::testing::Test::HasFailure()) break;
    }
}

TEST_F(ShippedMissionsTest, TheSameClockGivesTheSameOrders) {
    ASSERT_FALSE(records_.empty());
    std::vector<std::string> first;
    for (int run = 0; run < 2; ++run) {
        OnceEachView view;
        view.keepTrace = true;
        view.keepLines = true;
        const MissionResult result = Play(records_[0], 3, 50000000u, view, 12);
        std::vector<std::string> trace = view.trace;
        trace.insert(trace.end(), view.lines.begin(), view.lines.end());
        trace.push_back("outcome " + std::to_string(Outcome) + " turns " + std::to_string(result.turns));
        if (run == 0) {
            first = trace;
            EXPECT_GT(view.trace.size(), 20u);
        } else {
            EXPECT_EQ(trace, first);
        }
    }
}

// Fifty clock seeds spread over the missions and the difficulties: every
// enemy phase ends and the map holds together before every order of either
// side and at the end.
TEST_F(ShippedMissionsTest, SoakOverFiftyClockSeeds) {
    ASSERT_FALSE(records_.empty());
    for (int k = 0; k < 50; ++k) {
        const TScenarioRecord& record = records_[(static_cast<std::size_t>(k) * 7) % records_.size()];
        const std::uint32_t seed = 3600000u * static_cast<std::uint32_t>(k % 24) + 104729u * static_cast<std::uint32_t>(k);
        SCOPED_TRACE(record.Name.str() + " (record " + std::to_string(record.RecordNo) + "), seed " + std::to_string(seed));
        OnceEachView view;
        const MissionResult result = Play(record, 1 + k % 3, seed, view, 40);
        EXPECT_GT(PhaseWatch::finished, 0);
        EXPECT_GT(view.computerOrders, 0);
        EXPECT_TRUE(result.ended || result.turns > 40) << "stopped at turn " << result.turns;
        if (::testing::Test::HasFailure()) break;
    }
}

}  // namespace
