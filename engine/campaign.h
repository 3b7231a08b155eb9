#pragma once
// The running campaign: the chain of missions from a campaign record of the
// scenario file, with the score and production points carried between them.
#include <cstdint>

#include "platform/rtl/array.h"
#include "platform/rtl/short_string.h"

struct TCampaignResult {
    std::uint8_t Outcome = 0;  // 1..3; 0 not recorded
    std::uint16_t Score = 0;
    std::uint16_t MaxScore = 0;
};

constexpr int CampaignLength = 16;

struct TCampaignState {
    std::uint8_t ListRecordNo = 0;  // the campaign's own record in the scenario file
    std::uint16_t CampaignId = 0;   // its low byte is what lookups compare
    ShortString<25> Name;
    std::uint16_t CarriedPP = 0;
    std::uint16_t TotalScore = 0;
    std::uint8_t Position = 0;  // 1-based position of the current mission
    std::uint16_t SpareWord = 0;
    Array<TCampaignResult, 1, CampaignLength> Results;
    std::uint8_t Finished = 0;
};

extern TCampaignState CampaignState;

// The highest score the current mission was worth. Sets EnemyForceValue to 0
// when objective 1 is to destroy all.
std::uint16_t ComputeMissionMaxScore();

// The mission id at position pos of campaign id's list; 0 when the list has
// ended (or no campaign record has the id), and then Finished := 1.
std::uint8_t GetCampaignMission(std::uint8_t campaignId, std::uint8_t pos);

// The first position from pos on whose listed mission the scenario file
// holds (a listed id with no record is passed over); 0 when the list ends
// first, and then Finished := 1.
std::uint8_t NextPlayablePosition(std::uint8_t campaignId, std::uint8_t pos);

// Stores the finished mission at the current position.
void RecordCampaignMission();
