#pragma once
// The program's start: the start-up values, the windows created in their
// order, and the ways out (restore the display mode, then close the main
// window) and to the help page.
#include <cstdint>
#include <string>

// Build switches, fixed for the whole run: the themed picture set, no
// wide-screen decoration. (GFINALE lives with the scenario base builder.)
extern std::uint8_t LargeScreen;
extern std::uint8_t ThemeVariant;
// 1 once the loading screen has been activated; the menu shows it only while
// this is 0.
extern std::uint8_t LoadScreenShown;
// 1 once the picture loading has been started.
extern std::uint8_t LoadStarted;
// The version shown by the menu, the loading screen and the about message;
// the suffix and the build number end the about message's title.
extern std::string VersionText;
extern std::string VersionSuffix;
extern std::uint8_t BuildNumber;
// The briefing shows its quick-help panel while this is 1.
extern std::uint8_t QuickHelp;

// Sets the start-up values of the game state before any window exists.
void InitStartupValues();
// Removes what a killed write of a hall-of-fame table or a saved game left
// in GamePath's BAZE and SAVE folders (called by InitStartupValues).
void RemoveLeftoverWrites();
// Creates every window of the program, hidden; the main menu first.
void CreateGameWindows();
// The whole program after the platform is set up: the start-up values, the
// windows, the message loop until the program ends, and the display mode
// put back if it was changed. Returns the exit status: 0, or 1 when the
// start was abandoned because the pictures could not be loaded.
int ProgramMain();
// Restores the display mode when the loading screen changed it, then
// closes the main window, which ends the program.
void RestoreDisplayAndQuit();
// Opens the game's help page with the desktop's opener; a failure to start
// the opener is reported.
void OpenHelpPage();
