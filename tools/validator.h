#pragma once
// Checks a game folder for the consistency the game relies on between the
// scenario file, the maps, the task forces and the other data files.
#include <string>
#include <vector>

struct ValidationReport {
    std::vector<std::string> problems;   // each one makes the data set unusable
    std::vector<std::string> knownGaps;  // accepted and reported, not fatal
    bool Ok() const { return problems.empty(); }
};

// checkPictures also asks the picture maker whether every sheet is there
// at its size, and checks that every map's terrain sheet exists.
// checkSetUps also sets up every mission and death match at every
// difficulty and checks where the two sides start.
ValidationReport ValidateDataSet(const std::string& gameDir, bool checkPictures = true, bool checkSetUps = false);
