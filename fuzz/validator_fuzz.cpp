// The data-set validator's own readers: fuzzed bytes as a map text for
// ParseMapText, and as one file of a copy of the shipped data set (a map the
// first mission uses, TAKT.TXT, SCENARIO.FLS or a name file) for the whole
// check. Problems are reported, never crash or run out of the tables.
// The shipped data set is taken from $ORVANTA_FUZZ_GAME, or else from
// build-fuzzdata/game at the top of the checkout.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/scenario.h"
#include "fuzz_support.h"
#include "platform/rtl/typed_file.h"
#include "tools/maps.h"
#include "tools/validator.h"

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

struct Copy {
    std::string dir;
    std::string targets[4];
    std::string originals[4];
};

const Copy& DataSet() {
    static const Copy copy = [] {
        const char* given = std::getenv("ORVANTA_FUZZ_GAME");
        const fs::path source = given ? fs::path(given) : fs::path(__FILE__).parent_path().parent_path() / "build-fuzzdata" / "game";
        if (!fs::is_directory(source / "BAZE")) {
            std::fprintf(stderr, "no data set at %s (set ORVANTA_FUZZ_GAME)\n", source.c_str());
            std::exit(1);
        }
        Copy c;
        c.dir = fuzz::ScratchDir() + "/game";
        fs::remove_all(c.dir);
        fs::create_directories(c.dir);
        for (const auto& entry : fs::directory_iterator(source))
            if (entry.path().filename() != "BMP" && entry.path().filename() != "EFF")
                fs::copy(entry.path(), c.dir / entry.path().filename(), fs::copy_options::recursive);
        FileOf<TScenarioRecord> scenario(c.dir + "/BAZE/SCEN/SCENARIO.FLS");
        scenario.Reset();
        TScenarioRecord r{};
        do scenario.Read(r);
        while (r.GameKind != 1 && r.GameKind != 2 && !scenario.Eof());
        c.targets[0] = c.dir + "/BAZE/ZEM/A" + std::to_string(r.MapNo) + "_OST.TXT";
        c.targets[1] = c.dir + "/BAZE/TAKT.TXT";
        c.targets[2] = c.dir + "/BAZE/SCEN/SCENARIO.FLS";
        c.targets[3] = c.dir + "/BAZE/IME/F30_NUSA.TXT";
        for (int i = 0; i < 4; ++i) c.originals[i] = ReadAll(c.targets[i]);
        return c;
    }();
    return copy;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    const ParsedMap m = ParseMapText(text);
    if (m.ok && static_cast<int>(m.cells.size()) != m.width * m.height) std::abort();

    const Copy& copy = DataSet();
    const int target = data[0] % 4;
    fuzz::WriteBytes(copy.targets[target], data + 1, size - 1);
    ValidateDataSet(copy.dir, false);
    const std::string& original = copy.originals[target];
    fuzz::WriteBytes(copy.targets[target], reinterpret_cast<const std::uint8_t*>(original.data()), original.size());
    return 0;
}
