#pragma once
// Sets up every shipped mission and death match at every difficulty, as the
// briefing does, and checks where the two sides start.
#include <string>
#include <vector>

#include "engine/scenario.h"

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
