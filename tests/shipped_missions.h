#pragma once
// The shipped missions as the tests start them: the playable records of the
// built scenario file, and the steps the scenario selection, the briefing
// and the battle window's first activation take with one of them.
#include <cstdint>
#include <vector>

#include "engine/ai_zones.h"
#include "engine/game_state.h"
#include "engine/mission_setup.h"
#include "engine/radar.h"
#include "engine/scenario.h"
#include "platform/rtl/typed_file.h"
#include "tools/setup_check.h"  // BuildShippedMission

// Missions and death matches, in file order (campaign records left out).
inline std::vector<TScenarioRecord> ShippedPlayableRecords() {
    std::vector<TScenarioRecord> records;
    FileOf<TScenarioRecord> file(ScenarioFilePath());
    file.Reset();
    while (!file.Eof()) {
        TScenarioRecord r{};
        file.Read(r);
        if (r.GameKind == 1 || r.GameKind == 2) records.push_back(r);
    }
    return records;
}

// The battle window's first activation, up to its first turn.
inline void StartShippedBattle() {
    InitAiZones();
    GameOver = 0;
    OrderMode = 1;
    TurnNumber = 0;
    SightedPlayerUnits = TSightedUnits{};
}
