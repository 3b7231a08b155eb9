// Opens fuzzed bytes as the scenario file and reads a campaign's list from
// it: a mission id or 0 (the campaign over), or InOutError for a bad file.
#include <cstdlib>

#include "engine/campaign.h"
#include "engine/game_state.h"
#include "engine/scenario.h"
#include "fuzz_support.h"
#include "platform/rtl/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    GamePath = fuzz::ScratchDir();
    fuzz::WriteBytes(GamePath + "/BAZE/SCEN/SCENARIO.FLS", data + 2, size - 2);
    for (int pos = 0; pos <= 18; pos += 1 + data[1] % 5) {
        CampaignState.Finished = 0;
        try {
            const std::uint8_t id = GetCampaignMission(data[0], static_cast<std::uint8_t>(pos));
            if ((id == 0) != (CampaignState.Finished == 1)) std::abort();
        } catch (const InOutError&) {
        }
    }
    return 0;
}
