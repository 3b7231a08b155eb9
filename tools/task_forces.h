#pragma once
// The task-force file TAKT.TXT: each mission's starting forces, the
// player's under the key MissionId and the computer's under MissionId + 1.
#include <array>
#include <string>
#include <vector>

// One slot of a block: type A, count A, type B, count B.
using TaskForceSlot = std::array<int, 4>;

struct TaskForceBlock {
    bool found = false;
    std::string error;  // set when the block cannot be read
    std::array<TaskForceSlot, 20> slots{};
};

// The whole file text for every playable record of the scenario table
// (which must be filled).
std::string MakeTaskForceText();
void WriteTaskForces(const std::string& gameDir);

// Finds and reads one block the way the game does: the first line whose
// first integer is the key starts it, 81 integers follow.
TaskForceBlock ReadTaskForceBlock(const std::string& text, int key);
