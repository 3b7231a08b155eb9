#pragma once
// The technologies the player can buy in the technology centre: per
// category and unit class up to three levels with their prices, and the
// grid rows of one category with the player's status for each.
#include <cstdint>

#include "platform/rtl/array.h"
#include "platform/rtl/short_string.h"

// The same numbers as the technology kinds: 1 shield, 2 fire, 3 speed,
// 4 radar range, 5 energy.
using TTechCategory = std::uint8_t;
// The category the technology centre's grid shows.
extern TTechCategory TechCategory;

struct TTechDef {
    std::uint8_t Class = 0;     // unit class 0..12
    std::uint8_t Category = 0;  // 1..5; 0 for an unused entry
    std::uint8_t Level = 0;     // 1..3 (energy: always 1)
    std::uint8_t Points = 0;    // the bonus stored when bought: the level, or the energy points
    std::uint16_t Price = 0;    // production points
};

constexpr int TechTableSize = 100;
constexpr int TechCount = 94;
extern Array<TTechDef, 1, TechTableSize> TechTable;

// Clears the table and fills entries 1..94: category by category, within
// one class by class, within a class level by level.
void InitTechTable();

// A row of the grid: 0 available, 1 owned, 2 previous level needed.
constexpr std::uint8_t TechAvailable = 0;
constexpr std::uint8_t TechOwned = 1;
constexpr std::uint8_t TechPreviousNeeded = 2;

struct TTechRow {
    std::uint8_t Class = 0;
    std::uint8_t Category = 0;
    ShortString<20> ClassName;
    ShortString<20> TechName;  // "Extended Fire 2"
    std::uint8_t Level = 0;
    std::uint8_t Points = 0;
    std::uint16_t Price = 0;
    std::uint8_t Status = 0;
};

constexpr int TechRowCount = 50;
extern Array<TTechRow, 1, TechRowCount> TechRows;

// Clears the rows and fills rows 1..n from the table entries of the
// category, in table order, each with the player's status; returns n.
int BuildTechRows(TTechCategory category);
