#include "battle/unit_classes.h"

// Stand-ins until the class tables are built.
void GetUnitClassName(int, std::string&) {}
std::array<std::uint8_t, 8> GetClassUnitTypes(int) { return {}; }
