#include "engine/file_replace.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "platform/rtl/errors.h"
#include "platform/rtl/paths.h"

namespace {

// Puts the finished file on the disk before it replaces the old one, so a
// crash right after the rename cannot leave an empty file behind.
void SyncFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) throw InOutError(IoWriteFailed, path);
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    if (!synced) throw InOutError(IoWriteFailed, path);
}

}  // namespace

void ReplaceFileSafely(const std::string& path, const std::function<void(const std::string&)>& write,
                       const std::function<void(const std::string&)>& beforeRename) {
    const std::string temporary = path + ".tmp";
    try {
        write(temporary);
        SyncFile(temporary);
        if (beforeRename) beforeRename(temporary);
        if (std::rename(temporary.c_str(), path.c_str()) != 0) throw InOutError(IoAccessDenied, path);
        NoteFileCreated(path);
    } catch (...) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        throw;
    }
}
