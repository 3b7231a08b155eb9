// Opens fuzzed bytes as a nation's name file: the block reader finds a block
// or says it has none, and a unit made from it gets a name that fits its
// record, or a numbered one; only InOutError may come out.
#include <cstdlib>
#include <string>

#include "engine/game_state.h"
#include "engine/unit_factory.h"
#include "engine/unit_types.h"
#include "fuzz_support.h"
#include "platform/os/clock.h"
#include "platform/os/dialogs.h"
#include "platform/rtl/errors.h"
#include "platform/rtl/text_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 2, size - 2);
    const int key = data[0];

    TextReader reader;
    reader.OpenText(text);
    const TNameBlock block = ReadNameBlock(reader, key);
    if (block.found && block.count != 10 && block.count != 15 && block.count != 20) std::abort();
    for (const std::string& name : block.names)
        if (name.size() > 16) std::abort();

    static const bool ready = [] {
        InitUnitTypes();
        return true;
    }();
    (void)ready;
    GamePath = fuzz::ScratchDir();
    fuzz::WriteBytes(GamePath + "/BAZE/IME/F30_N" + GetNationFileCode(1) + ".TXT", data + 2, size - 2);
    ScopedTestClock clock;
    ScopedRecordingDialogs dialogs;
    ResetGameState();
    PlayerNation = 1;
    // Two units of the same type, so the second must find another name.
    for (std::uint16_t id = Side1Base + 1; id <= Side1Base + 2; ++id) {
        TUnit& u = Units[id];
        u.Type = data[1];
        u.Active = 1;
        try {
            AssignUnitName(id);
        } catch (const InOutError&) {
        }
        if (u.Name.str().size() > 15) std::abort();
    }
    return 0;
}
