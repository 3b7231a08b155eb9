#pragma once
// Turning the loaded scenario record into the starting position of a new
// mission: the map, both sides' task forces, the computer's groups, the
// player's units on fixed cells, computer groups scattered over the mission
// zones and posted at stations, aircraft at their bases, special names, and
// (after the computer's defences) both sides' technology.
#include <cstdint>
#include <string>

// Builds the current mission's forces; nothing unless GameMode is 1..3.
void BuildMissionForces();

// The path of the task-force file under GamePath.
std::string TaskForceFilePath();

// One side's block of the task-force file.
struct TTaskForceSlot {
    std::uint8_t typeA = 0;
    std::uint8_t countA = 0;
    std::uint8_t typeB = 0;
    std::uint8_t countB = 0;
};
struct TTaskForce {
    bool found = false;
    TTaskForceSlot slots[21];  // 1..20
};
// Reads the block whose key line starts with key (as a 16-bit value).
// A missing file or a non-integer raises InOutError.
TTaskForce ReadTaskForce(std::uint16_t key);

// Reads and creates one side's starting units (side 0 player, 1 computer);
// sets Side1Count or Side2Count and, for the computer, EnemyGroupCount.
void CreateTaskForces(std::uint8_t missionId, std::uint8_t side);

// The campaign's carried production points while the computer's task force
// is made; spending below 0 wraps above 5000 and ends the upgrades.
extern std::uint16_t UpgradeBudget;
// Fighters and interceptors of the computer bought up with the budget.
std::uint8_t UpgradeCampaignAircraft(std::uint8_t type);

void PlaceFixedUnits();
void ScatterGroupsAroundStations();
void DeployGroupsToStations();
void DeployGroupNearStation(int group);
// Puts a member of a group deployed to zone on (x, y) (its rear on (x, y - 1)).
void PlaceGroupUnit(std::uint16_t id, int x, int y, int zone);
void DeployAircraftAtBases();
// Gives the n-th aircraft of its side a base among its side's stations.
void AssignAircraftBase(std::uint16_t id, int n);
// Moves a unit onto (x, y) facing 6.
void PlaceUnitAtCell(std::uint16_t id, int x, int y);
void NameSpecialUnits();
void ApplyMissionTechnology();
// Builds the mission of the loaded scenario record: both sides' forces
// (unless the player's first unit already stands on the map), the
// computer's field, object and minefield defences, then both sides'
// technology. The map and the nations must be set first.
void BuildLoadedMission();

// The leader types a scatter code selects: first..last (empty when first > last).
struct TTypeSpan {
    int first = 1;
    int last = 0;
    bool Contains(int type) const { return type >= first && type <= last; }
};
TTypeSpan ScatterTypeRange(std::uint8_t code);

// Takes a unit off its cell. When other units stand on it, the one right
// above it gets its Background, so that no unit drops out of the stack.
void LiftUnitFromCell(std::uint16_t id);
