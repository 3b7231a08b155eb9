// Play-check of the shipped missions: each one is set up as the briefing
// does it, and then what the objective asks of the player must be there to
// be done: enemy stations to take that ships can reach, enough ships of the
// type to hunt or escort, and sensors that can see what must be destroyed.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/ai_zones.h"
#include "engine/defence_placement.h"
#include "engine/game_state.h"
#include "engine/cell_access.h"
#include "engine/map.h"
#include "engine/mission_setup.h"
#include "engine/scenario.h"
#include "engine/unit_types.h"
#include "platform/os/clock.h"
#include "tests/shipped_missions.h"
#include "platform/os/dialogs.h"
#include "platform/rtl/typed_file.h"

namespace {

bool ShipCell(int x, int y) {
    if (x < 1 || y < 1 || x > MapWidth || y > MapHeight) return false;
    DecodeCellCode(x, y);
    return CellInfo.ObjectCell == 0;
}

// Cells ships can reach from (x, y), moving in the eight directions over
// every cell that is not a map object (units move out of the way).
std::vector<std::uint8_t> ReachableFrom(int x, int y) {
    std::vector<std::uint8_t> seen((MapWidth + 2) * (MapHeight + 2), 0);
    auto at = [&](int cx, int cy) -> std::uint8_t& { return seen[cy * (MapWidth + 2) + cx]; };
    std::deque<std::pair<int, int>> queue{{x, y}};
    at(x, y) = 1;
    while (!queue.empty()) {
        const auto [cx, cy] = queue.front();
        queue.pop_front();
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int nx = cx + dx, ny = cy + dy;
                if (!ShipCell(nx, ny) || at(nx, ny)) continue;
                at(nx, ny) = 1;
                queue.push_back({nx, ny});
            }
    }
    return seen;
}

bool Reaches(const std::vector<std::uint8_t>& seen, int x, int y) { return seen[y * (MapWidth + 2) + x] != 0; }

struct Side {
    std::vector<const TUnit*> units;  // front records of the active units
    int OfType(int type) const {
        int n = 0;
        for (const TUnit* u : units) n += u->Type == type;
        return n;
    }
    bool Any(bool (*test)(int)) const {
        for (const TUnit* u : units)
            if (test(u->Type)) return true;
        return false;
    }
};

Side SideUnits(std::uint16_t base, int count) {
    Side s;
    for (int i = 1; i <= count; ++i)
        if (Units[base + i].Active) s.units.push_back(&Units[base + i]);
    return s;
}

bool SeesStealth(int t) { return AntiStealthTypes.test(t); }
bool SeesAircraft(int t) { return AirDetectorTypes.test(t); }
// Transports, stealth ships, explorers, aircraft and auxiliaries take no station.
bool TakesStations(int t) { return t >= 25 && t <= 79; }

TEST(ShippedMissionPlayCheck, EveryObjectiveCanBeMetWithTheStartingForces) {
    const std::filesystem::path game = ORVANTA_GAME_DIR;
    ASSERT_TRUE(std::filesystem::exists(game / "BAZE" / "SCEN" / "SCENARIO.FLS")) << "the data set is built first";
    const std::string savedPath = GamePath;
    GamePath = game.string();
    ScopedTestClock clock;
    ScopedRecordingDialogs dialogs;
    InitUnitTypes();

    for (const TScenarioRecord& record : ShippedPlayableRecords()) {
        SCOPED_TRACE(record.Name.str() + " (record " + std::to_string(record.RecordNo) + ")");
        BuildShippedMission(record, 2);

        const Side player = SideUnits(Side1Base, Side1Count);
        const Side computer = SideUnits(Side2Base, Side2Count);
        const TUnit* firstShip = nullptr;
        for (const TUnit* u : player.units)
            if (u->X != 0 && !IsAircraft(u->Type) && !firstShip) firstShip = u;
        ASSERT_NE(firstShip, nullptr) << "the player has no ship on the map";
        int computerOnMap = 0;
        for (const TUnit* u : computer.units) computerOnMap += u->X != 0;
        EXPECT_GT(computerOnMap, 0) << "the computer has nothing on the map";
        const auto reach = ReachableFrom(firstShip->X, firstShip->Y);

        const TObjective& o = Objectives[1];
        switch (o.Kind) {
            case 1: {  // take every computer major station
                int majors = 0;
                for (int k = 1; k <= Objects.Count; ++k) {
                    if (Objects[k].Kind != 1 || Objects[k].Owner != 2) continue;
                    ++majors;
                    EXPECT_TRUE(Reaches(reach, Objects[k].X, Objects[k].Y)) << "major station " << k << " out of reach";
                }
                EXPECT_GT(majors, 0) << "no computer major station to take";
                EXPECT_TRUE(player.Any(TakesStations)) << "no player ship can take a station";
                break;
            }
            case 2: {  // hold own major stations
                int majors = 0;
                for (int k = 1; k <= Objects.Count; ++k) majors += Objects[k].Kind == 1 && Objects[k].Owner == 1;
                EXPECT_GE(majors, o.MajorLimit) << "fewer player major stations than a major victory asks";
                break;
            }
            case 3: {  // destroy UnitCount computer units of one type
                EXPECT_GE(computer.OfType(o.UnitType), o.UnitCount) << "type " << int(o.UnitType);
                if (IsStealthShip(o.UnitType)) { EXPECT_TRUE(player.Any(SeesStealth)) << "nothing sees the stealth targets"; }
                if (IsAircraft(o.UnitType)) { EXPECT_TRUE(player.Any(SeesAircraft)) << "nothing sees the air targets"; }
                break;
            }
            case 4: {  // escort ships of one type to a station
                ASSERT_TRUE(o.TargetObject >= 1 && o.TargetObject <= Objects.Count);
                const TMapObject& target = Objects[o.TargetObject];
                EXPECT_GE(player.OfType(o.UnitType), o.MajorLimit) << "too few ships to escort for a major victory";
                for (const TUnit* u : player.units)
                    if (u->Type == o.UnitType && u->X != 0) {
                        EXPECT_TRUE(Reaches(ReachableFrom(u->X, u->Y), target.X, target.Y))
                            << "an escorted ship cannot reach the destination";
                    }
                break;
            }
            case 5: {  // destroy every computer unit: the player must be able to see them all
                if (computer.Any(IsStealthShip)) { EXPECT_TRUE(player.Any(SeesStealth)) << "nothing sees the stealth ships"; }
                if (computer.Any(IsAircraft)) { EXPECT_TRUE(player.Any(SeesAircraft)) << "nothing sees the aircraft"; }
                break;
            }
            default:
                ADD_FAILURE() << "objective kind " << int(o.Kind);
        }
    }
    GamePath = savedPath;
}

}  // namespace
