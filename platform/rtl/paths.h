#pragma once
// The game names its files as "\BAZE\TAKT.TXT" or "/BAZE/ZEM/A1_OST.TXT",
// in whatever case; on disk the names have one case of their own.
#include <string>

// Joins base and relative (either slash), and matches every name that exists
// on disk whatever its case; names that do not exist yet keep the case as
// written, so new files are created as the game spells them.
std::string ResolveDataPath(const std::string& base, const std::string& relative);
// Tells the lookup that the game created the file at path, so that its
// folder is listed afresh at the next lookup there.
void NoteFileCreated(const std::string& path);

// ASCII-only lower-casing, as the game lower-cases a chosen save path.
std::string LowerAscii(std::string s);
std::string UpperAscii(std::string s);
// Trims blanks and control characters at both ends.
std::string Trim(const std::string& s);
