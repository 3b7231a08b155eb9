#include "engine/file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <random>

#include "platform/rtl/errors.h"
#include "platform/rtl/paths.h"

TemporaryFileOpener OpenTemporaryFile = [](const char* path, int flags, mode_t mode) {
    return ::open(path, flags, mode);
};

namespace {

constexpr const char* kMarker = ".tmp-";
constexpr int kSuffixLength = 6;
constexpr const char kSuffixChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// The code the game shows for a failed creation or rename of a file.
int CodeForCreate(int error) {
    switch (error) {
        case ENOENT:
        case ENOTDIR: return IoPathNotFound;
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
        case EBUSY: return IoAccessDenied;
        default: return IoWriteFailed;
    }
}

std::string RandomSuffix() {
    static std::mt19937 generator{std::random_device{}()};
    std::uniform_int_distribution<int> pick(0, static_cast<int>(sizeof kSuffixChars) - 2);
    std::string s;
    for (int i = 0; i < kSuffixLength; ++i) s += kSuffixChars[pick(generator)];
    return s;
}

// Creates a temporary of path's that did not exist before; its name in
// *temporary and its descriptor as the result.
int CreateTemporary(const std::string& path, std::string* temporary) {
    const std::filesystem::path target(path);
    const std::string folder = target.parent_path().string();
    const std::string prefix = (folder.empty() ? "" : folder + "/") + "." + target.filename().string() + kMarker;
    // A name that is taken (a leftover, or anything planted there) is never
    // opened: another is drawn.
    for (int attempt = 0; attempt < 100; ++attempt) {
        *temporary = prefix + RandomSuffix();
        const int fd = OpenTemporaryFile(temporary->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0) return fd;
        if (errno != EEXIST) throw InOutError(CodeForCreate(errno), path);
    }
    throw InOutError(IoWriteFailed, path);
}

void WriteAll(int fd, const std::vector<std::uint8_t>& bytes, const std::string& path) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) throw InOutError(IoWriteFailed, path);
        done += static_cast<std::size_t>(n);
    }
    // On the disk before it replaces the old file, so a crash right after
    // the rename cannot leave an empty file behind.
    if (::fsync(fd) != 0) throw InOutError(IoWriteFailed, path);
}

}  // namespace

bool IsTemporaryName(const std::string& fileName, std::string* target) {
    const std::size_t tail = std::char_traits<char>::length(kMarker) + kSuffixLength;
    if (fileName.size() < 2 + tail || fileName[0] != '.') return false;
    const std::size_t marker = fileName.size() - tail;
    if (fileName.compare(marker, std::char_traits<char>::length(kMarker), kMarker) != 0) return false;
    for (std::size_t i = fileName.size() - kSuffixLength; i < fileName.size(); ++i) {
        const char c = fileName[i];
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    }
    if (target) *target = fileName.substr(1, marker - 1);
    return true;
}

void RemoveLeftoverTemporaries(const std::string& folder, const std::function<bool(const std::string&)>& isOurs) {
    namespace fs = std::filesystem;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string target;
        const std::string name = it->path().filename().string();
        std::error_code fe;
        // A leftover is a plain file of ours; a link or folder of that name
        // is not something this game made.
        if (!it->is_regular_file(fe) || it->is_symlink(fe)) continue;
        if (IsTemporaryName(name, &target) && isOurs(target)) fs::remove(it->path(), fe);
    }
}

void ReplaceFileSafely(const std::string& path, const std::vector<std::uint8_t>& bytes,
                       const std::function<void(const std::string&)>& beforeRename) {
    std::string temporary;
    const int fd = CreateTemporary(path, &temporary);
    bool open = true;
    try {
        WriteAll(fd, bytes, path);
        open = false;
        if (::close(fd) != 0) throw InOutError(IoWriteFailed, path);
        if (beforeRename) beforeRename(temporary);
        if (std::rename(temporary.c_str(), path.c_str()) != 0) throw InOutError(CodeForCreate(errno), path);
        NoteFileCreated(path);
    } catch (...) {
        if (open) ::close(fd);
        ::unlink(temporary.c_str());
        throw;
    }
}
