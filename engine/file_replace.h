#pragma once
// Files that must never be left half written (saved games, the hall of
// fame): each is written whole to a new file beside the old one, put on the
// disk, and only then renamed over it.
#include <functional>
#include <string>

// write fills the file named by its argument (the temporary beside path);
// beforeRename, when given, runs between the sync and the rename. Any
// failure raises InOutError (or lets write's own error through), removes the
// temporary and leaves the old file at path as it was.
void ReplaceFileSafely(const std::string& path, const std::function<void(const std::string& temporary)>& write,
                       const std::function<void(const std::string& temporary)>& beforeRename = nullptr);
