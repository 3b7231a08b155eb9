#pragma once
// Saved games: the running game written to a file of fixed 62-byte records
// and read back. The file holds the game-flow values, the score, the losses,
// the campaign, the station owners, the last-known marks, the technology and
// every unit record; the rest (unit types, mission record, map, zones, the
// computer's groups) is rebuilt from the data files when a game is loaded.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/game_state.h"

// Every record of a save file has the byte layout of a unit record; the
// other kinds of record put their own values at the same byte positions.
#pragma pack(push, 1)
struct TSaveRecord : TUnit {};
#pragma pack(pop)
static_assert(sizeof(TSaveRecord) == 62);
static_assert(offsetof(TSaveRecord, Id) == 0);
static_assert(offsetof(TSaveRecord, X) == 2);
static_assert(offsetof(TSaveRecord, Y) == 3);
static_assert(offsetof(TSaveRecord, Facing) == 4);
static_assert(offsetof(TSaveRecord, OverhangSet) == 5);
static_assert(offsetof(TSaveRecord, Name) == 6);
static_assert(offsetof(TSaveRecord, AiState) == 22);
static_assert(offsetof(TSaveRecord, DestX) == 23);
static_assert(offsetof(TSaveRecord, DestY) == 24);
static_assert(offsetof(TSaveRecord, Visible) == 25);
static_assert(offsetof(TSaveRecord, Spare26) == 26);
static_assert(offsetof(TSaveRecord, TargetX) == 28);
static_assert(offsetof(TSaveRecord, TargetY) == 29);
static_assert(offsetof(TSaveRecord, Zone) == 30);
static_assert(offsetof(TSaveRecord, Sector) == 31);
static_assert(offsetof(TSaveRecord, Line) == 32);
static_assert(offsetof(TSaveRecord, Group) == 33);
static_assert(offsetof(TSaveRecord, Speed) == 34);
static_assert(offsetof(TSaveRecord, Radar) == 35);
static_assert(offsetof(TSaveRecord, Shield) == 36);
static_assert(offsetof(TSaveRecord, Fire) == 37);
static_assert(offsetof(TSaveRecord, Type) == 38);
static_assert(offsetof(TSaveRecord, Align39) == 39);
static_assert(offsetof(TSaveRecord, Background) == 40);
static_assert(offsetof(TSaveRecord, Picture) == 42);
static_assert(offsetof(TSaveRecord, Spare44) == 44);
static_assert(offsetof(TSaveRecord, Selected) == 46);
static_assert(offsetof(TSaveRecord, Acted) == 47);
static_assert(offsetof(TSaveRecord, WaitCount) == 48);
static_assert(offsetof(TSaveRecord, Align49) == 49);
static_assert(offsetof(TSaveRecord, BelowUnit) == 50);
static_assert(offsetof(TSaveRecord, Active) == 52);
static_assert(offsetof(TSaveRecord, AttackedBy) == 53);
static_assert(offsetof(TSaveRecord, ArtilleryAttacked) == 54);
static_assert(offsetof(TSaveRecord, SpeedBonus) == 55);
static_assert(offsetof(TSaveRecord, EnergyBonus) == 59);
static_assert(offsetof(TSaveRecord, Energy) == 60);
static_assert(offsetof(TSaveRecord, Align61) == 61);

// The fixed part of a save file: game, score, 17 losses, campaign, 16
// results, 13 station, 30 mark and 12 technology records. Unit records follow.
constexpr int SaveFixedRecords = 91;

// The record buffer every record is filled in before it is written.
extern TSaveRecord SaveRecord;
void ClearSaveRecord();

// The Background to save for unit id: on a last-known mark, the cell's code
// with the marker replaced by the tile it hid; otherwise unchanged.
std::uint16_t SavedCodeUnderUnit(std::uint16_t id);

// The name the save dialog suggests: the campaign nation prefix and the
// mission name without path separators or leading dots, cut together to 33
// characters, then " T" and TurnNumber.
std::string SuggestedSaveName();

// Asks for a name and writes the game to the chosen file, lowered, with
// ".sav" appended unless the name ends so already.
// Cancelling writes nothing. A failure raises InOutError; an existing file
// of that name is replaced only once the new one is complete.
void SaveGame();

// Asks for a save file and reads it; false when the dialog was cancelled.
// The file is read and checked whole before anything is applied: a file that
// ends early, one larger than any save, and one holding a value the game
// never writes (outside the game's tables, a turn the next one would wrap)
// raise InOutError (IoReadPastEnd), and the game is left as it was. The mission record and the map are then read from the
// data files; when one of them fails its InOutError is raised and the game
// is again left exactly as it was.
bool LoadGame();

// The two halves of SaveGame and LoadGame after the dialog, for callers that
// already hold a path (and for tests).
void WriteSaveFile(const std::string& path);
void ReadSaveFile(const std::string& path);
