// The game folder's text files and the order in which the folder is made.
#include "tools/text_files.h"

#include <cstdio>
#include <filesystem>
#include <vector>

#include "engine/game_state.h"
#include "engine/scenario_builder.h"
#include "platform/rtl/text_file.h"
#include "tools/maps.h"
#include "tools/names.h"
#include "tools/task_forces.h"

namespace fs = std::filesystem;

// Each item becomes one line of four plain integers in the order of the table; the first is "1 1 1
// 25".
std::string MakeLevelText() {
    // Three panels, light craft for the cadet, the line for the captain and
    // the heavy fleet for the admiral; each panel's rank badge sits in its
    // frame above it.
    struct Item {
        int a, b, c, d;
    };
    static const Item Items[] = {
        {1, 1, 1, 25}, {1, 3, 1, 20}, {1, 5, 1, 25}, {1, 2, 2, 27}, {1, 4, 2, 27}, {1, 1, 3, 30},
        {1, 3, 3, 2},  {1, 5, 3, 30}, {1, 2, 4, 32}, {1, 4, 4, 32}, {1, 3, 5, 80},
        {2, 1, 1, 43}, {2, 3, 1, 35}, {2, 5, 1, 43}, {2, 2, 2, 40}, {2, 4, 2, 40}, {2, 1, 3, 50},
        {2, 3, 3, 13}, {2, 5, 3, 50}, {2, 2, 5, 83}, {2, 4, 5, 83},
        {3, 1, 1, 63}, {3, 3, 1, 73}, {3, 5, 1, 63}, {3, 2, 3, 66}, {3, 4, 3, 66}, {3, 1, 4, 86},
        {3, 3, 4, 38}, {3, 5, 4, 86}, {3, 2, 5, 88}, {3, 4, 5, 88},
        {10, 80, 40, 10}, {10, 80, 40, 7}, {20, 80, 40, 10}, {20, 80, 40, 4},
        {30, 80, 40, 10}, {30, 80, 40, 0},
    };
    std::string text;
    // Long enough for four integers of 11 characters with three spaces, the line end and the null,
    // 49 in all; snprintf would cut a longer line rather than write past the buffer.
    char line[64];
    for (const Item& i : Items) {
        std::snprintf(line, sizeof line, "%d %d %d %d\n", i.a, i.b, i.c, i.d);
        text += line;
    }
    return text;
}

// The lines have fixed columns: two for the number, six blanks, then the name padded to 23, which
// makes 31 characters and a line end. The padding does not shorten anything, so a name of more
// than 23 characters would make its line longer than the others.
std::string MakeRankText() {
    // Rank 1 is the highest; missions award 16..28, campaigns the whole range.
    static const char* const Ranks[28] = {
        "Grand Star Marshal", "Star Marshal",        "High Fleet Commander", "Fleet Commander",
        "Admiral of the Line", "Senior Admiral",     "Sector Admiral",       "Vice Admiral",
        "Rear Admiral",       "Flag Commodore",      "Commodore",            "Senior Fleet Captain",
        "Fleet Captain",      "Star Captain",        "Captain",              "Commander",
        "Lieutenant Commander", "Senior Lieutenant", "Lieutenant",           "Sub-Lieutenant",
        "Flight Officer",     "Warrant Officer",     "Chief Petty Officer",  "Petty Officer",
        "Leading Spacer",     "Able Spacer",         "Spacer",               "Recruit",
    };
    std::string text;
    char line[64];
    // The file counts ranks from 1 and the array from 0, hence the r - 1 below.
    for (int r = 1; r <= 28; ++r) {
        // The number, six characters the reader skips, then the name field.
        std::snprintf(line, sizeof line, "%2d%6s%-23s\n", r, "", Ranks[r - 1]);
        text += line;
    }
    return text;
}

// A raw string, so quotes and line breaks stand as they are. It ends at the first closing
// parenthesis followed by a double quote, so the page itself must not contain that pair.
std::string MakeHelpPage() {
    return R"(<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<title>How to play</title>
<style>
body { background: #0b0e1a; color: #d8dcf0; font-family: sans-serif; max-width: 52em; margin: 2em auto; line-height: 1.5; }
h1, h2 { color: #ffd84a; }
td, th { padding: 0.2em 0.8em; border-bottom: 1px solid #333a5c; text-align: left; }
</style>
</head>
<body>
<h1>How to play</h1>
<p>You command a fleet in a war among the stars. Each battle is fought in turns on a map of open space,
planets, asteroid fields and stations. In your turn you give every ship one order; then the enemy moves.</p>

<h2>Starting a game</h2>
<ul>
<li><b>Mission</b>: one battle with its own objective. <b>Campaign</b>: a chain of missions; your score and
unspent production points carry over. <b>Death match</b>: destroy every enemy unit.</li>
<li>Pick a difficulty. Cadets get more turns, admirals fewer.</li>
<li>Read the briefing: it names the objective, the turn thresholds for a major victory, a victory and a minor
victory, and what you may buy.</li>
</ul>

<h2>Your turn</h2>
<ul>
<li>Left-click one of your ships to select it. The cells it can reach are marked; right-click one to move there.</li>
<li>To move several ships at once, drag a rectangle round them with the left button, then right-click where
the group should go.</li>
<li>A ship that does not need to move can stand on radar watch or repair.</li>
<li>When your radar shows an enemy after a move, you may fire: right-click the enemy on the map.</li>
<li>The turn ends by itself once every ship has acted.</li>
</ul>

<h2>Seeing the enemy</h2>
<p>Only what your radars cover is shown. Stealth ships are seen only by anti-stealth types; aircraft only by
carriers and other aircraft. An enemy that slips out of sight leaves a mark where it was last seen.</p>

<h2>Stations and production</h2>
<p>Stop a ship on an enemy station to take it. Taking stations and destroying enemies earns production points.
Spend them in the HQ: new ships appear at your edge of the map, aircraft and installations are placed next to
your stations. The technology centre upgrades shields, guns, engines, radar and energy of a whole class.</p>

<h2>Objectives</h2>
<table>
<tr><th>Conquer</th><td>take every enemy major station</td></tr>
<tr><th>Defend</th><td>hold your major stations until the last turn</td></tr>
<tr><th>Eliminate</th><td>destroy the given number of enemy ships of one type</td></tr>
<tr><th>Escort</th><td>bring your ships of one type to the named station</td></tr>
<tr><th>Destroy all</th><td>leave no enemy unit in space</td></tr>
</table>
<p>The sooner you win, the better the result. Your score decides your rank and a place in the hall of fame.</p>

<h2>Keys and mouse</h2>
<ul>
<li>Move the pointer to a screen edge to scroll; click the small map to jump.</li>
<li>STR switches to the strategic view: 28x28 cells at half size, to see the ground round you. TAC goes back
to the close view of 14x14 cells, where orders are given.</li>
<li>The question mark shows a picture of the controls.</li>
</ul>
</body>
</html>
)";
}

// The #! must be the first two characters for the system to run the file with the shell. Exit
// status 0 tells the caller that the request succeeded.
std::string MakeDisplayScript() {
    // The game runs this when the screen is not 800 by 600. Our windowed
    // build scales its own picture, so there is nothing to switch.
    return "#!/bin/sh\n"
           "# Display mode request from the game: nothing to do, the window scales itself.\n"
           "exit 0\n";
}

namespace {

// An existing file is left as it is, whatever it holds; only its presence is tested.
void WriteIfMissing(const std::string& path, const std::string& bytes) {
    if (fs::exists(path)) return;
    WriteTextFile(path, bytes);
}

}  // namespace

// The order matters: the folders come first because the writers below put files into them, and the
// scenario builder runs before WriteTaskForces, which reads the scenario table. Apart from the
// files written through WriteIfMissing, the text files are written anew on each run.
void WriteBaseFolder(const std::string& gameDir) {
    // create_directories also makes the parents, such as BAZE and BIN, and accepts folders that
    // are already there.
    for (const char* dir : {"BAZE/SCEN", "BAZE/ZEM", "BAZE/IME", "BAZE/RANK", "BMP/MENI", "EFF", "help", "BIN/AUT"})
        fs::create_directories(fs::path(gameDir) / dir);
    if (!fs::exists(fs::path(gameDir) / "SAVE")) fs::create_directories(fs::path(gameDir) / "SAVE");

    // The shipped scenario file is the builder's own output.
    const std::string savedPath = GamePath;
    // GamePath and GFINALE are shared with the engine. They are changed for the builder call alone
    // and put back on both ways out, so the caller finds its own values again even after a
    // failure.
    const std::uint8_t savedSwitch = GFINALE;
    GamePath = gameDir;
    GFINALE = 0;
    try {
        InitScenarioBase();
    } catch (...) {
        GamePath = savedPath;
        GFINALE = savedSwitch;
        // Passes the same exception on once the globals are restored; nothing below this block is
        // then written.
        throw;
    }
    GamePath = savedPath;
    GFINALE = savedSwitch;

    // From here on the target folder is handed over as an argument, since GamePath already has its
    // old value again.
    WriteMaps(gameDir);
    WriteTaskForces(gameDir);
    WriteNameFiles(gameDir);
    WriteTextFile(gameDir + "/BAZE/LEVEL.TXT", MakeLevelText());
    WriteTextFile(gameDir + "/BAZE/RANK/1RANK.TXT", MakeRankText());
    // Each table starts as 15 * 52 = 780 zero bytes, the size CheckOtherFiles in the validator
    // asks for.
    for (int n = 1; n <= 3; ++n)
        WriteIfMissing(gameDir + "/BAZE/SK" + std::to_string(n) + ".OBJ", std::string(15 * 52, '\0'));
    WriteTextFile(gameDir + "/help/help.htm", MakeHelpPage());
    const std::string script = gameDir + "/BIN/AUT/tavrelin.bat";
    WriteTextFile(script, MakeDisplayScript());
    // Gives the script the mode rwxr-xr-x so that it can be run as a program. This has to follow
    // the write, because fs::permissions throws when the file does not exist.
    fs::permissions(script, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
}
