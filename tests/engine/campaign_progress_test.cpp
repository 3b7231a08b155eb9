// A campaign moves on to the next mission the scenario file holds: a listed
// id with no record is passed over, by EndGame's finished test and by the
// end screen's next mission alike.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "engine/campaign.h"
#include "engine/game_state.h"
#include "engine/objectives.h"
#include "engine/scenario.h"
#include "engine_test_support.h"
#include "platform/rtl/typed_file.h"

namespace {

TScenarioRecord Record(std::uint16_t no, std::uint8_t id, std::uint8_t kind, std::initializer_list<int> list = {}) {
    TScenarioRecord r{};
    r.RecordNo = no;
    r.MissionId = id;
    r.GameKind = kind;
    r.Name = "RECORD " + std::to_string(id);
    int p = 1;
    for (int m : list) r.CampaignMissions[p++] = static_cast<std::uint8_t>(m);
    return r;
}

class CampaignProgressTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<TScenarioRecord> records{
            Record(1, 11, 2), Record(2, 12, 2), Record(3, 13, 2),
            Record(4, 200, 3, {11, 77, 12, 13}),  // 77 has no record
            Record(5, 201, 3, {11, 12, 77}),      // nor at the end
            Record(6, 202, 3, {11, 12, 13}),
            Record(7, 203, 3, {11, 12, 13, 11, 12, 13, 11, 12, 13, 11, 12, 13, 11, 12, 13, 77}),
            Record(8, 204, 3, {11, 77}),
            Record(9, 204, 3, {12, 13}),  // a later record of the campaign wins
            Record(10, 205, 3, {11, 0, 12}),
            Record(11, 206, 3, {11, 12, 13, 11, 12, 13, 11, 12, 13, 11, 12, 13, 11, 12, 13, 11}),
        };
        FileOf<TScenarioRecord> file(ScenarioFilePath());
        file.Rewrite();
        for (const auto& r : records) file.Write(r);
        file.Close();
        CampaignState = TCampaignState{};
    }
    void TearDown() override {
        CampaignState = TCampaignState{};
        GameMode = 0;
        Outcome = 0;
    }
    ScratchGameDir scratch{"campaign-progress"};
};

TEST_F(CampaignProgressTest, NextPlayablePositionPassesOverIdsWithNoRecord) {
    struct Case {
        int campaign, from, position, finished;
    } cases[] = {
        {200, 1, 1, 0}, {200, 2, 3, 0}, {200, 4, 4, 0}, {200, 5, 0, 1},
        {201, 2, 2, 0}, {201, 3, 0, 1},  // the last entry has no record: the list is over
        {202, 3, 3, 0}, {202, 4, 0, 1},
        {203, 15, 15, 0}, {203, 16, 0, 1}, {203, 17, 0, 1},
        {99, 1, 0, 1},  // no such campaign
        {204, 2, 2, 0},
        {205, 2, 0, 1},  // an empty entry ends the list
        {206, 16, 16, 0},
    };
    for (const Case& c : cases) {
        CampaignState.Finished = 0;
        EXPECT_EQ(NextPlayablePosition(static_cast<std::uint8_t>(c.campaign), static_cast<std::uint8_t>(c.from)),
                  c.position)
            << c.campaign << " from " << c.from;
        EXPECT_EQ(CampaignState.Finished, c.finished) << c.campaign << " from " << c.from;
    }
}

TEST_F(CampaignProgressTest, EndGameFinishesACampaignWhoseLastEntryHasNoRecord) {
    struct Case {
        int campaign, position, outcome, finished;
    } cases[] = {
        {201, 1, 2, 0},    // mission 12 follows
        {201, 2, 2, 1},    // only 77 follows, which no record holds
        {200, 1, 3, 0},    // 77 is passed over for 12
        {202, 3, 1, 1},
        {202, 1, 0, 1},    // a lost mission ends the campaign
        {202, 1, 100, 1},  // and so does an aborted one
    };
    for (const Case& c : cases) {
        ResetGameState();
        CampaignState = TCampaignState{};
        GameMode = 3;
        CampaignState.CampaignId = static_cast<std::uint16_t>(c.campaign);
        CampaignState.Position = static_cast<std::uint8_t>(c.position);
        Outcome = static_cast<std::uint8_t>(c.outcome);
        EndGame();
        EXPECT_EQ(CampaignState.Finished, c.finished) << c.campaign << " at " << c.position;
        EXPECT_EQ(CampaignState.Results[c.position].Outcome, c.outcome >= 1 && c.outcome <= 3 ? c.outcome : 0);
        // Only a won mission enters the campaign's record.
        EXPECT_EQ(CampaignState.Results[c.position].MaxScore != 0, c.outcome >= 1 && c.outcome <= 3)
            << c.campaign << " at " << c.position;
    }
}

}  // namespace
