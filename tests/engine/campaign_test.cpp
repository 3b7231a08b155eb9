#include <gtest/gtest.h>

#include "engine/campaign.h"
#include "engine/game_state.h"
#include "engine/map.h"
#include "engine/scenario.h"
#include "engine_test_support.h"
#include "platform/rtl/errors.h"

namespace {

// Entries count from 1, so Count is raised before it serves as the index.
void AddStation(std::uint8_t firstOwner, std::uint8_t kind) {
    ++Objects.Count;
    Objects[Objects.Count].FirstOwner = firstOwner;
    Objects[Objects.Count].Owner = firstOwner;
    Objects[Objects.Count].Kind = kind;
}

TEST(MissionMaxScoreTest, StationsAndEnemyForce) {
    Objects.Clear();
    Objectives[1] = TObjective{};
    Objectives[1].Kind = 1;
    EnemyForceValue = 0;
    EXPECT_EQ(ComputeMissionMaxScore(), 550);

    AddStation(2, 2);
    AddStation(2, 2);
    AddStation(2, 1);  // a major station does not count
    AddStation(1, 2);  // nor a player's station
    EXPECT_EQ(ComputeMissionMaxScore(), 566);
    // Who held a station when the map was loaded counts, not who holds it
    // now; and the last object is counted like the others.
    Objects[1].Owner = 1;
    Objects[4].Owner = 2;
    EXPECT_EQ(ComputeMissionMaxScore(), 566);
    AddStation(2, 2);
    EXPECT_EQ(ComputeMissionMaxScore(), 574);
    Objects.Count = 4;

    // 0.1 * 0.07 * value: the 6-byte 0.1 lifts exact halves up.
    const struct {
        int value, bonus;
    } cases[] = {{10000, 70}, {5000, 35}, {2500, 18}, {7500, 53}, {714, 5}, {65535, 459}};
    for (const auto& c : cases) {
        EnemyForceValue = static_cast<std::uint16_t>(c.value);
        EXPECT_EQ(ComputeMissionMaxScore(), 566 + c.bonus) << c.value;
    }

    // Destroy-all missions are scored without the enemy force.
    Objectives[1].Kind = 5;
    EnemyForceValue = 10000;
    EXPECT_EQ(ComputeMissionMaxScore(), 566);
    EXPECT_EQ(EnemyForceValue, 0);
    Objects.Clear();
    Objectives[1] = TObjective{};
}

TEST(RecordCampaignMissionTest, StoresTheResultAtThePosition) {
    CampaignState = TCampaignState{};
    Objects.Clear();
    Objectives[1] = TObjective{};
    EnemyForceValue = 0;
    CampaignState.Position = 2;
    CampaignState.TotalScore = 65000;
    PlayerPP = -40;
    MissionScore = 1000;
    Outcome = 2;
    RecordCampaignMission();
    EXPECT_EQ(CampaignState.CarriedPP, 0);
    EXPECT_EQ(CampaignState.TotalScore, static_cast<std::uint16_t>(66000));
    EXPECT_EQ(CampaignState.Results[2].Outcome, 2);
    EXPECT_EQ(CampaignState.Results[2].Score, 1000);
    EXPECT_EQ(CampaignState.Results[2].MaxScore, 550);

    PlayerPP = 70000;  // 16 bits kept
    EnemyForceValue = 10000;
    RecordCampaignMission();
    EXPECT_EQ(CampaignState.CarriedPP, static_cast<std::uint16_t>(70000));
    EXPECT_EQ(CampaignState.Results[2].MaxScore, 620);
    EnemyForceValue = 0;
    CampaignState = TCampaignState{};
    PlayerPP = 0;
    MissionScore = 0;
    Outcome = 0;
}

class CampaignFileTest : public ::testing::Test {
protected:
    // The scratch member is built before SetUp runs, so GamePath and the target folder are ready
    // for the copy.
    void SetUp() override {
        scratch.CopyFixture("SCENARIO.FLS", "BAZE/SCEN/SCENARIO.FLS");
        CampaignState = TCampaignState{};
    }
    void TearDown() override { CampaignState = TCampaignState{}; }
    ScratchGameDir scratch{"campaign"};
};

TEST_F(CampaignFileTest, NextMissionAndTheEndOfTheList) {
    EXPECT_EQ(GetCampaignMission(91, 1), 17);
    EXPECT_EQ(GetCampaignMission(91, 3), 33);
    EXPECT_EQ(CampaignState.Finished, 0);
    EXPECT_EQ(GetCampaignMission(91, 4), 0);
    EXPECT_EQ(CampaignState.Finished, 1);

    // The lookup past the end left the flag at 1, so it is lowered by hand before the next
    // campaign is tried.
    CampaignState.Finished = 0;
    EXPECT_EQ(GetCampaignMission(90, 16), 116);
    EXPECT_EQ(CampaignState.Finished, 0);
    EXPECT_EQ(GetCampaignMission(90, 17), 0);
    EXPECT_EQ(CampaignState.Finished, 1);

    // A mission record with the id is no campaign.
    CampaignState.Finished = 0;
    EXPECT_EQ(GetCampaignMission(17, 1), 0);
    EXPECT_EQ(CampaignState.Finished, 1);
}

TEST_F(CampaignFileTest, MissingFileRaisesTheFileError) {
    std::filesystem::remove(scratch.Dir() / "BAZE/SCEN/SCENARIO.FLS");
    EXPECT_THROW(GetCampaignMission(91, 1), InOutError);
}

}  // namespace
