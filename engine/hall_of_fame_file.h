#pragma once
// The hall-of-fame files SK1..3.OBJ (death match, mission, campaign): 15
// records of 52 bytes each, best score first, and the rank-name file.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/rtl/array.h"
#include "platform/rtl/short_string.h"

constexpr int ScoreTableSize = 15;
constexpr int ScoreRecordSize = 52;
// Medals one line can show: a campaign earns at most one per result 1..15.
constexpr int MaxScoreMedals = 15;

struct TScoreEntry {
    ShortString<15> Name;
    std::uint8_t Nation = 0;     // 1..12
    std::uint8_t MissionId = 0;  // for a campaign, the low byte of its id
    ShortString<25> MissionName;
    std::uint8_t GameMode = 0;   // 1 death match, 2 mission, 3 campaign; 0 empty
    std::uint16_t Score = 0;
    std::uint8_t MajorVictories = 0;
    std::uint8_t Victories = 0;
    std::uint8_t MinorVictories = 0;
    std::uint8_t Rank = 0;       // 1 best .. 28 worst
};

using TScoreTable = Array<TScoreEntry, 1, ScoreTableSize>;

// GamePath + "/BAZE/SK<kind>.OBJ".
std::string ScoreFilePath(int kind);

// One record from its 52 bytes. A damaged record never reads past a field:
// string lengths are held to their fields, a nation outside 1..12 reads as
// none, a game mode outside 0..3 as an empty place, and the medal counts
// are cut to what one line shows.
TScoreEntry DecodeScoreRecord(const std::uint8_t* bytes);
// The 52 bytes of a record; bytes past a string's length and the reserved
// byte are written as 0.
void EncodeScoreRecord(const TScoreEntry& entry, std::uint8_t* bytes);

// The table in a file. A missing file reads as 15 empty records; a short
// one keeps its whole records and the rest are empty. A file that is there
// but cannot be opened or read (a folder in its place, not allowed, a read
// error) raises InOutError naming it.
TScoreTable ReadScoreFile(const std::string& path);
// Writes the table to a file beside the old one, puts it on the disk and
// renames it over the old one, so a failed or cut-off write leaves the old
// table whole. Raises InOutError.
void WriteScoreFile(const std::string& path, const TScoreTable& table);
// How ReadScoreFile opens a table: ::open, or a stand-in that tests use to
// make it fail as a file that may not be read does.
extern int (*OpenScoreFile)(const char* path, int flags);
// Called between the sync and the rename (tests cut the write off there).
extern std::function<void(const std::string& temporary)> BeforeScoreFileRename;

// The place 1..15 a score takes: the first record whose score is lower;
// 0 when none is (an equal score does not displace a stored one).
int ScorePlace(const TScoreTable& table, std::uint16_t score);
// Puts entry at place (1..15), moving the entries below it down one; the
// 15th falls out.
void InsertScoreEntry(TScoreTable& table, int place, const TScoreEntry& entry);

// The name of a rank from GamePath + "\BAZE\RANK\1RANK.TXT": the first line
// whose number is the rank gives its 23-character field, trimmed; empty
// when no line has it. A missing file raises InOutError.
std::string ReadRankName(std::uint8_t rank);
