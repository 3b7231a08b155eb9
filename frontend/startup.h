#pragma once
// The program's start: the start-up values, the windows created in their
// order, and the ways out (restore the display mode, then close the main
// window) and to the help page.
#include <cstdint>
#include <string>

// The program's version, shown by the menu, the loading screen and the
// about message.
extern std::string VersionText;    // up to 15 characters
extern std::string VersionSuffix;  // up to 3 characters
extern std::uint8_t BuildNumber;

// Sets the start-up values of the game state before any window exists.
void InitStartupValues();
// Creates every window of the program, hidden; the main menu first.
void CreateGameWindows();
// Restores the display mode when the loading screen changed it, then
// closes the main window, which ends the program.
void RestoreDisplayAndQuit();
// Opens the game's help page with the desktop's opener; a failure to start
// the opener is reported.
void OpenHelpPage();
