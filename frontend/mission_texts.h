#pragma once
// The texts of a mission's objectives and purchase restrictions, shared by
// the briefing, the scenario selection and unit production.
#include <cstdint>
#include <string>

struct RestrictionText {
    std::string Line1;  // at most 50 characters
    std::string Line2;
};

RestrictionText GetRestrictionText(std::uint8_t restriction);
