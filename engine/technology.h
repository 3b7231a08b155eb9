#pragma once
// Technology bonuses: per side, unit class and kind, the level bought, added
// to the type's base value of every unit of the class.
#include <cstdint>

#include "platform/rtl/array.h"

// Kinds: 1 shield, 2 fire, 3 speed, 4 radar, 5 energy.
constexpr int TechShield = 1;
constexpr int TechFire = 2;
constexpr int TechSpeed = 3;
constexpr int TechRadar = 4;
constexpr int TechEnergy = 5;
constexpr int LastTechClass = 12;

// [side 1 player, 2 computer][class 0..12][kind 1..5]
extern Array<Array<Array<std::uint8_t, 1, 5>, 0, LastTechClass>, 1, 2> TechBonus;

void ClearTechBonuses();
// The bonus of the type's class; 0 for a kind outside 1..5.
std::uint8_t GetTechBonus(std::uint8_t side, std::uint8_t type, std::uint8_t kind);
// Kinds outside 1..5 change nothing.
void SetTechBonus(std::uint8_t side, std::uint8_t cls, std::uint8_t kind, std::uint8_t value);
// Re-applies all five bonuses to every active unit of the side in the class.
// kind and level are not used: every kind is re-applied.
void ApplyTechToClass(std::uint8_t side, std::uint8_t cls, std::uint8_t kind, std::uint8_t level,
                      std::uint8_t mode);
// Mode 100 (a purchase during the battle) gives a damaged unit one shield
// point for a new shield level instead of a full shield.
void ApplyTechToUnit(std::uint16_t id, std::uint8_t mode);
