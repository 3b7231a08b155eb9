// Loads fuzzed bytes as map file 1. LoadMapFile must either take the map or
// show "FATAL ERROR LOADING FILE" once and stop; no table index may go out
// of bounds (the checked tables throw, which escapes here as a crash).
#include <cstdlib>

#include "engine/game_state.h"
#include "engine/map.h"
#include "engine/map_file.h"
#include "engine/scenario.h"
#include "fuzz_support.h"
#include "platform/os/dialogs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    GamePath = fuzz::ScratchDir();
    fuzz::WriteBytes(GamePath + "/BAZE/ZEM/A1_OST.TXT", data + 1, size - 1);
    ResetGameState();
    MapWidth = 40;
    MapHeight = 40;
    // Whether major stations exist depends on the objectives.
    Objectives[1].Kind = data[0] % 7;
    Objectives[2].Kind = data[0] / 7 % 7;

    ScopedRecordingDialogs boxes;
    LoadMapFile(1);
    if (boxes.dialogs.shown.size() > 1) std::abort();
    for (const auto& box : boxes.dialogs.shown)
        if (box.text != "FATAL ERROR LOADING FILE") std::abort();
    if (Objects.Count > MaxObjects) std::abort();
    if (MapWidth < 1 || MapWidth > MapSize || MapHeight < 1 || MapHeight > MapSize) std::abort();
    if (4 + MissionZoneCount > MaxZones) std::abort();
    return 0;
}
