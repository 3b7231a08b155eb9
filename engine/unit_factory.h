#pragma once
// Making units: the record filled from its type and the technology, a new
// ship put in its side's home zone at the map edge, and a name drawn from
// its nation's name file. Also the table of the twelve nations.
#include <array>
#include <cstdint>
#include <string>

class TextReader;

// The last ordinary record a side fills. Player records 90..100 count as
// the computer's (IsPlayerUnit), so the player's side stops at 89; the
// computer's stays below record 100 so that every companion record (id + 100)
// stays inside the side's own range.
constexpr int LastPlayerRecord = 89;
constexpr int LastComputerRecord = 99;

constexpr int NationCount = 12;

// The display name of nation 1..12; empty for any other number.
std::string GetNationName(std::uint8_t nation);
// The three letters of the nation's name file F30_N<code>.TXT; empty for an unknown nation.
std::string GetNationFileCode(std::uint8_t nation);
// Side class 1 or 2 (which home zones the nation starts in); 0 for an
// unknown nation. When nations 2 and 11 face each other, 11 takes class 1.
std::uint8_t GetNationSide(std::uint8_t nation);

// The key that marks the type's block in a name file.
std::uint8_t NameClassKey(std::uint8_t type);

// Fills record id of the given type in group slot group (0 for bought units),
// places a new ship in its home zone and names it.
void CreateUnit(std::uint16_t id, std::uint8_t type, std::uint8_t group);
// Puts a newly made ship on a free cell of its side's home zone; a ship for
// which no cell is found stays off the map (X = 0).
void AutoPlaceUnit(std::uint16_t id);
// Puts a record on a cell (stacking on a unit already there) and sets its facing.
void PlaceUnitAt(std::uint16_t id, std::uint8_t x, std::uint8_t y, std::uint8_t zone, std::uint8_t heading);
// Gives the unit a free name of its class from its nation's name file.
// A missing file raises InOutError.
void AssignUnitName(std::uint16_t id);

// One block of a name file: 10, 15 or 20 names of 16 characters each.
struct TNameBlock {
    bool found = false;
    int count = 0;
    std::array<std::string, 21> names;  // 1..count
};
// Reads from the top of the text until the block of key, then its four
// name lines. found is false when the text ends first.
TNameBlock ReadNameBlock(TextReader& reader, int key);
