/*
 * Looks up a campaign's missions in the scenario file and keeps the running totals in the global
 * CampaignState. NextPlayablePosition asks GetCampaignMission for one position after another, and
 * each lookup reads the whole file again. RecordCampaignMission writes to the slot at the current
 * Position, so it must run before Position moves on.
 */
#include "engine/campaign.h"

#include "engine/game_state.h"
#include "engine/map.h"
#include "engine/scenario.h"
#include "platform/rtl/real48.h"
#include "platform/rtl/rounding.h"
#include "platform/rtl/typed_file.h"

TCampaignState CampaignState;

std::uint16_t ComputeMissionMaxScore() {
    int computerStations = 0;
    for (int i = 1; i <= Objects.Count && i <= MaxObjects; ++i)
        if (Objects[i].FirstOwner == 2 && Objects[i].Kind == 2) ++computerStations;
    if (Objectives[1].Kind == 5) EnemyForceValue = 0;
    // The factor 0.1 is the game's 6-byte constant, a little above 0.1.
    const long double m = AsReal48(0.1L);
    // With EnemyForceValue 1500 an exact product would be 10.5, which rounds half to even to 10;
    // the slightly larger factor tips it to 11.
    const long double product = m * (static_cast<long double>(EnemyForceValue) * 0.07L);
    return static_cast<std::uint16_t>(RoundHalfEven(product) + 8 * computerStations + 550);
}

std::uint8_t GetCampaignMission(std::uint8_t campaignId, std::uint8_t pos) {
    FileOf<TScenarioRecord> file(ScenarioFilePath());
    file.Reset();
    std::uint8_t result = 0;
    TScenarioRecord r;
    while (!file.Eof()) {
        file.Read(r);
        // A later matching record overrides an earlier one.
        if (r.GameKind == 3 && r.MissionId == campaignId)
            result = (pos >= 1 && pos <= CampaignLength) ? r.CampaignMissions[pos] : 0;
    }
    file.Close();
    if (result == 0) CampaignState.Finished = 1;
    return result;
}

std::uint8_t NextPlayablePosition(std::uint8_t campaignId, std::uint8_t pos) {
    // A pos of 0 or above 16 skips the loop and still marks the campaign finished.
    for (int p = pos; p >= 1 && p <= CampaignLength; ++p) {
        const std::uint8_t id = GetCampaignMission(campaignId, static_cast<std::uint8_t>(p));
        if (id == 0) return 0;
        if (FindScenarioRecord(id) != 0) return static_cast<std::uint8_t>(p);
    }
    CampaignState.Finished = 1;
    return 0;
}

void RecordCampaignMission() {
    // A negative balance carries over as 0, since a cast of -1 would give 65535.
    CampaignState.CarriedPP = PlayerPP >= 0 ? static_cast<std::uint16_t>(PlayerPP) : 0;
    CampaignState.TotalScore = static_cast<std::uint16_t>(CampaignState.TotalScore + MissionScore);
    TCampaignResult& result = CampaignState.Results[CampaignState.Position];
    result.Outcome = Outcome;
    result.Score = MissionScore;
    result.MaxScore = ComputeMissionMaxScore();
}
