#pragma once
// The small text files of the game folder and the folder itself: the
// difficulty panel layout, the rank names, the empty hall-of-fame tables,
// the help page and the display-mode script.
#include <string>

std::string MakeLevelText();
std::string MakeRankText();
std::string MakeHelpPage();
std::string MakeDisplayScript();

// Creates the folders, runs the scenario base builder with the switch off
// and writes every map, task force, name and text file under gameDir. The
// hall-of-fame files and SAVE/ are created only when missing, so a player's
// results survive a refresh. Pictures and sounds are not written here.
void WriteBaseFolder(const std::string& gameDir);
