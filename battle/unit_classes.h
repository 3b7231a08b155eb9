#pragma once
// The names of the unit classes and the types each class holds, as the
// technology centre and the scenario selection list them.
#include <array>
#include <cstdint>
#include <string>

// The class's name; for a class outside 0..12, name is left unchanged.
void GetUnitClassName(int unitClass, std::string& name);
// Eight type codes of the class, the remaining places 0.
std::array<std::uint8_t, 8> GetClassUnitTypes(int unitClass);
