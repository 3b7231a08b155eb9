/*
 * Builds missions one after another in the game's global state and looks at where the units end
 * up. CheckMissionSetUps puts a test clock, recording dialogs and the given folder in place, lets
 * BuildShippedMission fill the globals, then has FindStartingPositionFault scan Units and adds
 * what it finds to problems. The scan reads shared state, so it describes only the mission built
 * last.
 */
#include "tools/setup_check.h"

#include <exception>
#include <string>

#include "engine/game_state.h"
#include "engine/map.h"
#include "engine/mission_setup.h"
#include "engine/unit_factory.h"
#include "engine/unit_types.h"
#include "platform/os/clock.h"
#include "platform/os/dialogs.h"

namespace {

// A side's home zones: the 6x6 block at the corner of each home zone whose
// side value is the nation's side class or that class + 2.
bool InHomeZone(std::uint8_t nation, int x, int y) {
    const int c = GetNationSide(nation);
    for (long z = 1; z <= 4; ++z) {
        const TZone& zone = Zones[z];
        if (zone.Side != c && zone.Side != c + 2) continue;
        // Both ends count: a zone at X 10 covers columns 10 to 15.
        if (x >= zone.X && x <= zone.X + 5 && y >= zone.Y && y <= zone.Y + 5) return true;
    }
    return false;
}

std::string Where(const TScenarioRecord& r, int difficulty) {
    return "record " + std::to_string(r.RecordNo) + " (" + r.Name.str() + ") at difficulty " +
           std::to_string(difficulty) + ": ";
}

std::string UnitText(std::uint16_t id) {
    const TUnit& u = Units[id];
    return std::string(IsPlayerUnit(id) ? "player" : "computer") + " unit " + std::to_string(id) + " (type " +
           std::to_string(u.Type) + ") at " + std::to_string(u.X) + "," + std::to_string(u.Y);
}

}  // namespace

std::string FindStartingPositionFault() {
    // Who stands on each cell: bit 1 the player, bit 2 the computer.
    std::uint8_t sides[MapSize + 1][MapSize + 1] = {};
    std::uint16_t first[MapSize + 1][MapSize + 1] = {};
    for (std::uint16_t id = FirstUnitId; id <= LastUnitId; ++id) {
        const TUnit& u = Units[id];
        // Map coordinates start at 1, so index 0 of the arrays stays unused. The range test must
        // come before the position is used as an index.
        if (!u.Active || u.X == 0 || u.X > MapSize || u.Y == 0 || u.Y > MapSize) continue;
        const bool player = IsPlayerUnit(id);
        const std::uint8_t bit = player ? 1 : 2;
        std::uint8_t& cell = sides[u.X][u.Y];
        // A cell without this side's bit is held by the other side: where a player unit stands the
        // cell is 1, and a computer unit finds 1 & 2 == 0. A second player unit finds 1 & 1 and
        // passes.
        if (cell != 0 && (cell & bit) == 0)
            return UnitText(id) + " stands on " + UnitText(first[u.X][u.Y]);
        // Must come before the bit is set, since 0 marks the cell as still empty.
        if (cell == 0) first[u.X][u.Y] = id;
        cell |= bit;
        const std::uint8_t other = player ? EnemyNation : PlayerNation;
        if (InHomeZone(other, u.X, u.Y)) return UnitText(id) + " starts in the other side's home zone";
    }
    return {};
}

void CheckMissionSetUps(const std::string& dir, const std::vector<TScenarioRecord>& records,
                        std::vector<std::string>& problems, int firstDifficulty, int lastDifficulty) {
    // The set-up's draws follow the clock: a test clock makes every run of
    // the check the same.
    Clock& savedClock = CurrentClock();
    Dialogs& savedDialogs = CurrentDialogs();
    TestClock clock(12u * 3600u * 1000u);
    RecordingDialogs dialogs;
    SetClock(&clock);
    SetDialogs(&dialogs);
    const std::string savedPath = GamePath;
    GamePath = dir;
    InitUnitTypes();
    for (const TScenarioRecord& r : records) {
        if (r.GameKind != 1 && r.GameKind != 2) continue;
        for (int difficulty = firstDifficulty; difficulty <= lastDifficulty; ++difficulty) {
            try {
                BuildShippedMission(r, difficulty);
            } catch (const std::exception& e) {
                problems.push_back(Where(r, difficulty) + "the set-up fails: " + e.what());
                continue;
            }
            // A dialog does not end the check, so one set-up can add two problems, the dialog and
            // a position fault.
            if (!dialogs.shown.empty()) {
                problems.push_back(Where(r, difficulty) + "the set-up shows \"" + dialogs.shown.back().text + "\"");
                dialogs.shown.clear();
            }
            const std::string fault = FindStartingPositionFault();
            if (!fault.empty()) problems.push_back(Where(r, difficulty) + fault);
        }
    }
    GamePath = savedPath;
    ResetGameState();
    // The test clock and the recording dialogs are locals of this function, so the earlier ones
    // must be back in place before it returns.
    SetDialogs(&savedDialogs);
    SetClock(&savedClock);
}
