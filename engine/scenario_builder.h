#pragma once
// The scenario base: every mission, death match and campaign of the game as
// a table built in code, and the writer that turns it into SCENARIO.FLS.
// The game ships the file the builder wrote and keeps the switch at 1; the
// data-set maker runs the builder with the switch at 0.
#include <cstdint>

#include "engine/scenario.h"
#include "platform/rtl/array.h"

// Build switch: 0 rewrites the scenario file at start-up, 1 leaves it alone.
extern std::uint8_t GFINALE;

constexpr int ScenarioTableSize = 90;
// Records 1..50 are filled; the rest stay cleared.
extern Array<TScenarioRecord, 1, ScenarioTableSize> ScenarioTable;

// Clears all 90 records (FixedHeading 6, everything else 0) and fills 1..50.
void FillScenarioTable();

// When GFINALE is 0: tells the user, fills the table and writes
// GamePath/BAZE/SCEN/SCENARIO.FLS, records 1, 2, ... up to the first record
// whose RecordNo is 0. File failures raise InOutError.
void BuildScenarioFile();

// The start-up entry of the scenario base.
void InitScenarioBase();

// The two check words the builder stores in each playable record.
std::uint16_t ScenarioCheckA(const TScenarioRecord& r);
std::uint16_t ScenarioCheckB(const TScenarioRecord& r);
