#pragma once
// Opening documents with the desktop's opener and starting programs. The
// result reads like the old shell call the game tests: above 32 means the
// program was started; otherwise one of the ShellError codes.
#include <string>
#include <vector>

namespace ShellError {
inline constexpr int Failed = 0;          // could not start for another reason
inline constexpr int FileNotFound = 2;
inline constexpr int AccessDenied = 5;
inline constexpr int NoAssociation = 31;  // no opener for documents is installed
inline constexpr int Started = 42;
}  // namespace ShellError

// Opens a document (the help page) with xdg-open. The file must exist.
int ShellOpenDocument(const std::string& path);
// Starts the program at path with its arguments (one string each) and
// returns at once; nothing waits for it.
int ShellStartProgram(const std::string& path, const std::vector<std::string>& args);
