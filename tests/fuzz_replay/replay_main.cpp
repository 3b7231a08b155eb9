// Runs a fuzz harness's LLVMFuzzerTestOneInput once over every file of the
// folders (or the files) it is given, in name order, with no fuzzing: the
// kept corpus of seeds and of inputs that once failed, replayed by the test
// command so that a reader's regression fails there. A failing input aborts
// the program, as it does under the fuzzer.
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    std::vector<fs::path> inputs;
    for (int i = 1; i < argc; ++i) {
        const fs::path given(argv[i]);
        if (fs::is_directory(given)) {
            for (const auto& entry : fs::directory_iterator(given))
                if (entry.is_regular_file()) inputs.push_back(entry.path());
        } else if (fs::is_regular_file(given)) {
            inputs.push_back(given);
        } else {
            std::fprintf(stderr, "no such corpus: %s\n", argv[i]);
            return 1;
        }
    }
    std::sort(inputs.begin(), inputs.end());
    // The harnesses keep their scratch files under the temporary folder; a
    // folder of this run's own, removed afterwards, leaves nothing behind.
    std::string scratch = (fs::temp_directory_path() / "orvanta-replay-XXXXXX").string();
    if (::mkdtemp(scratch.data()) == nullptr) {
        std::fprintf(stderr, "no scratch folder under %s\n", fs::temp_directory_path().c_str());
        return 1;
    }
    ::setenv("TMPDIR", scratch.c_str(), 1);
    if (inputs.empty()) {
        std::fprintf(stderr, "an empty corpus replays nothing\n");
        return 1;
    }
    for (const fs::path& path : inputs) {
        std::ifstream in(path, std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        std::fprintf(stderr, "%s\n", path.string().c_str());
        // The fuzzer hands every input over in memory of its own exact size,
        // so that reading one byte past it is caught; so does this.
        const std::unique_ptr<std::uint8_t[]> exact(new std::uint8_t[bytes.size()]);
        std::copy(bytes.begin(), bytes.end(), exact.get());
        LLVMFuzzerTestOneInput(exact.get(), bytes.size());
    }
    std::error_code ignored;
    fs::remove_all(scratch, ignored);
    std::printf("%zu inputs replayed\n", inputs.size());
    return 0;
}
