#include "battle/unit_classes.h"

namespace {

const char* const ClassNames[13] = {
    "Tranporter", "Stealth",  "Explorer", "Gunboats/Frigate",     "Destroyer", "Cruiser",  "BattleShip",
    "MotherShip", "Fight./Interc./Bomb.", "Auxiliary", "WarStar", "Artillery", "Radar",
};

// The types each class shows in the lists, in the order they are shown;
// the bonuses themselves apply to the whole class range.
const std::array<std::uint8_t, 8> ClassTypes[13] = {
    {2, 3, 6, 8},
    {10, 13, 14, 16},
    {20, 22, 23},
    {25, 27, 28, 30, 32, 33},
    {40, 42, 43, 44, 46},
    {50, 52, 53, 54, 56, 58},
    {63, 64, 66, 68},
    {70, 72, 73, 74, 76, 78},
    {80, 81, 82, 83, 84, 86, 87, 88},
    {90, 93, 96},
    {35, 37, 38},
    {100, 103, 104, 105, 106},
    {107, 108, 109},
};

}  // namespace

void GetUnitClassName(int unitClass, std::string& name) {
    if (unitClass >= 0 && unitClass <= 12) name = ClassNames[unitClass];
}

std::array<std::uint8_t, 8> GetClassUnitTypes(int unitClass) {
    if (unitClass >= 0 && unitClass <= 12) return ClassTypes[unitClass];
    return {};
}
