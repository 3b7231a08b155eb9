#pragma once
// Sets up every shipped mission and death match at every difficulty, as the
// briefing does, and checks where the two sides start.
#include <string>
#include <vector>

#include "engine/game_state.h"
#include "engine/mission_setup.h"
#include "engine/scenario.h"

// A record at a difficulty as the scenario selection and the briefing set
// it up: the mission loaded, both sides' forces, the defences and the
// technology. Header-only, so the tests use it without the tools library.
inline void BuildShippedMission(const TScenarioRecord& record, int difficulty) {
    GameMode = record.GameKind;
    ResetGameState();
    Difficulty = static_cast<std::uint8_t>(difficulty);
    CurrentRecNo = static_cast<std::uint8_t>(record.RecordNo);
    LoadMission(CurrentRecNo);
    CurrentMissionId = MissionRecord.MissionId;
    CurrentMap = MissionRecord.MapNo;
    PlayerNation = MissionRecord.PlayerNation;
    EnemyNation = MissionRecord.EnemyNation;
    BuildLoadedMission();
}

// For each record of kind 1 or 2 and each difficulty 1..3, builds the
// mission from the game folder dir and reports, once per record and
// difficulty, a set-up that fails, units of the two sides on one cell, and
// a unit that starts in the other side's home zone.
// Only difficulties first..last are set up when they are given.
void CheckMissionSetUps(const std::string& dir, const std::vector<TScenarioRecord>& records,
                        std::vector<std::string>& problems, int firstDifficulty = 1, int lastDifficulty = 3);

// The first unit of the set-up in Units that stands on a unit of the other
// side or on a cell of the other side's home zones (Zones 1..4, by
// PlayerNation and EnemyNation); empty when there is none.
std::string FindStartingPositionFault();
