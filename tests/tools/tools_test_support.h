#pragma once
// Shared helpers of the data-set tests: temporary folders, whole-file reads
// and the base data set.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/game_state.h"
#include "tools/text_files.h"

namespace tools_test {

// A fresh empty folder under the system's temp folder, removed at the end.
class TempDir {
public:
    explicit TempDir(const std::string& name) {
        path_ = std::filesystem::temp_directory_path() /
                ("orvanta_" + name + "_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string str() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// One data set without pictures, made once for the whole test program. Tests
// only read it; one that changes files works on a copy.
inline const std::string& BaseDataSet() {
    static TempDir dir("data_set");
    static const std::string path = [] {
        WriteBaseFolder(dir.str());
        return dir.str();
    }();
    return path;
}

// Points GamePath somewhere for the life of the object.
class ScopedGamePath {
public:
    explicit ScopedGamePath(const std::string& path) : saved_(GamePath) { GamePath = path; }
    ~ScopedGamePath() { GamePath = saved_; }

private:
    std::string saved_;
};

}  // namespace tools_test
