/*
 * Tests hold one of these as a fixture member or local, and GamePath goes back to its earlier
 * value when it is destroyed. The folder itself is not removed by the destructor.
 */
#pragma once
// A scratch game folder for engine tests: GamePath points at it for the
// lifetime of the object, with the data folders the readers expect.
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/game_state.h"
#include "tests/scratch_dir.h"

class ScratchGameDir {
public:
    explicit ScratchGameDir(const std::string& name)
        : dir_(TestScratchDir("engine-" + name)), savedPath_(GamePath) {
        std::filesystem::create_directories(dir_ / "BAZE" / "SCEN");
        std::filesystem::create_directories(dir_ / "BAZE" / "ZEM");
        GamePath = dir_.string();
    }
    ~ScratchGameDir() { GamePath = savedPath_; }
    // A copy would put GamePath back a second time, possibly while the other object is still in
    // use.
    ScratchGameDir(const ScratchGameDir&) = delete;
    ScratchGameDir& operator=(const ScratchGameDir&) = delete;

    const std::filesystem::path& Dir() const { return dir_; }
    // The target's parent folder must exist, as opening a stream creates none; binary mode keeps
    // line ends as given.
    void Write(const std::string& relative, const std::string& bytes) const {
        std::ofstream out(dir_ / relative, std::ios::binary);
        out << bytes;
    }
    void CopyFixture(const std::string& fixture, const std::string& relative) const {
        std::filesystem::copy_file(std::filesystem::path(ORVANTA_FIXTURES) / "engine" / fixture, dir_ / relative,
                                   std::filesystem::copy_options::overwrite_existing);
    }

private:
    std::filesystem::path dir_;
    std::string savedPath_;
};
