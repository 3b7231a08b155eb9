// Opens fuzzed bytes as the task-force file TAKT.TXT and makes both sides'
// starting units from it, as a new mission does. A malformed file raises
// InOutError; a slot past the tables is skipped; nothing else may happen.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/campaign.h"
#include "engine/game_state.h"
#include "engine/map.h"
#include "engine/mission_setup.h"
#include "engine/technology.h"
#include "engine/unit_factory.h"
#include "engine/unit_types.h"
#include "fuzz_support.h"
#include "platform/os/clock.h"
#include "platform/os/dialogs.h"
#include "platform/rtl/errors.h"

namespace {

// A name file with ten names for every class key, so that units made in a
// campaign find their names.
std::string NameFile() {
    std::string text;
    for (int key = 0; key <= 120; ++key) {
        char field[8];
        std::snprintf(field, sizeof field, "%4d", key);
        text += std::string(field) + "\r\n";
        for (int line = 1; line <= 4; ++line) {
            text += field;
            for (int k = 1; k <= 5; ++k) {
                std::string name = std::string("N").append(std::to_string(key)).append("-");
                name += std::to_string(line * 5 + k);
                name.resize(16, ' ');
                text += name;
            }
            text += "\r\n";
        }
    }
    return text;
}

void SetHomeZone(int z, int side, int heading, int x, int y) {
    Zones[z].Side = static_cast<std::uint8_t>(side);
    Zones[z].Size = static_cast<std::uint8_t>(heading);
    Zones[z].X = static_cast<std::uint8_t>(x);
    Zones[z].Y = static_cast<std::uint8_t>(y);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4) return 0;
    static const bool ready = [] {
        GamePath = fuzz::ScratchDir();
        const std::string names = NameFile();
        for (int n = 1; n <= NationCount; ++n)
            fuzz::WriteBytes(GamePath + "/BAZE/IME/F30_N" + GetNationFileCode(static_cast<std::uint8_t>(n)) + ".TXT",
                             reinterpret_cast<const std::uint8_t*>(names.data()), names.size());
        return true;
    }();
    (void)ready;
    GamePath = fuzz::ScratchDir();
    fuzz::WriteBytes(GamePath + "/BAZE/TAKT.TXT", data + 4, size - 4);

    ScopedTestClock clock;
    ScopedRecordingDialogs dialogs;
    InitUnitTypes();
    ResetGameState();
    ClearTechBonuses();
    for (auto& zone : Zones) zone = TZone{};
    MapWidth = 40;
    MapHeight = 40;
    MissionZoneCount = 0;
    PlayerNation = 1;
    EnemyNation = 2;
    SetHomeZone(1, 1, 0, 2, 2);
    SetHomeZone(2, 2, 4, 33, 2);
    SetHomeZone(3, 1, 0, 2, 20);
    SetHomeZone(4, 2, 4, 33, 20);
    GameMode = data[2] % 2 ? 3 : 0;  // a campaign also names the units and upgrades aircraft
    TurnNumber = 0;
    CampaignState.CarriedPP = static_cast<std::uint16_t>(data[3] * 25);

    try {
        ReadTaskForce(static_cast<std::uint16_t>(data[0] | data[1] << 8));
    } catch (const InOutError&) {
    }
    for (std::uint8_t side = 0; side <= 1; ++side) {
        try {
            CreateTaskForces(data[0], side);
        } catch (const InOutError&) {
        }
    }
    if (Side1Count > LastPlayerRecord || Side2Count > LastComputerRecord || EnemyGroupCount > 20) std::abort();
    return 0;
}
