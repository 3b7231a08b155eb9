#pragma once
// Files that must never be left half written (saved games, the hall of
// fame): each is written whole to a new file beside the old one, put on the
// disk, and only then renamed over it.
#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Writes bytes to a temporary file in path's folder and renames it over
// path. The temporary is created exclusively under a name of its own
// (TemporaryNameFor), so nothing already there, a planted link included,
// is ever opened or followed. beforeRename, when given, runs between the
// sync and the rename. Any failure removes the temporary, leaves the old
// file at path as it was and raises InOutError naming path: 3 when its
// folder does not exist, 5 when the folder or the file may not be written,
// 101 when the disk refuses the bytes.
void ReplaceFileSafely(const std::string& path, const std::vector<std::uint8_t>& bytes,
                       const std::function<void(const std::string& temporary)>& beforeRename = nullptr);

// The temporaries' names: "." + the target's file name + ".tmp-" and six
// letters or digits. Hidden, so the file dialogs never list one.
bool IsTemporaryName(const std::string& fileName, std::string* target = nullptr);

// Removes from folder every file whose name is a temporary's of a target
// that isOurs accepts (a killed write's leftover). Nothing else is touched,
// and a folder that cannot be listed is left alone.
void RemoveLeftoverTemporaries(const std::string& folder, const std::function<bool(const std::string& target)>& isOurs);

// How the temporary is opened: ::open, or a stand-in that tests use to make
// the creation fail as a folder that may not be written does.
using TemporaryFileOpener = int (*)(const char* path, int flags, mode_t mode);
extern TemporaryFileOpener OpenTemporaryFile;
