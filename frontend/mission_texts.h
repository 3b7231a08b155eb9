#pragma once
// The texts of a mission's objectives and purchase restrictions, shared by
// the briefing, the scenario selection and unit production.
#include <cstdint>
#include <string>

struct RestrictionText {
    std::string Line1;  // at most 50 characters
    std::string Line2;
};

// The text of Objectives[k] (k 1 or 2) of the loaded mission; empty for an
// objective of no kind or of an unknown kind.
std::string GetObjectiveText(int k);

// The two lines of a purchase restriction. A restriction the game does not
// know gives two empty lines. In a "Free Hunt" mission line 1 is empty and
// line 2 says major victory is out of reach, whatever the restriction.
RestrictionText GetRestrictionText(std::uint8_t restriction);
