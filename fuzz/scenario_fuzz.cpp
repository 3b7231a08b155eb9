// Opens fuzzed bytes as the scenario file: LoadMission reads a record or
// raises InOutError, and the strings it keeps never claim more characters
// than they hold; FindScenarioRecord scans any file safely.
#include <cstdlib>

#include "engine/game_state.h"
#include "engine/scenario.h"
#include "fuzz_support.h"
#include "platform/rtl/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    GamePath = fuzz::ScratchDir();
    fuzz::WriteBytes(GamePath + "/BAZE/SCEN/SCENARIO.FLS", data + 3, size - 3);
    Difficulty = data[2] % 4;
    try {
        LoadMission(data[0]);
        const TScenarioRecord& m = MissionRecord;
        if (m.Name.str().size() > 25 || m.Spare30.str().size() > 10 || m.Spare43.str().size() > 10 ||
            m.SpecialName1.str().size() > 15 || m.SpecialName2.str().size() > 15)
            std::abort();
    } catch (const InOutError&) {
    }
    try {
        FindScenarioRecord(data[1]);
    } catch (const InOutError&) {
    }
    return 0;
}
