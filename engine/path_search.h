#pragma once
// The route of one move: a breadth-first search over the eight neighbours of
// a cell, inside the 21 by 21 window round the start, through the cells the
// reach search recorded in ReachGrid.
#include <cstdint>

#include "platform/rtl/array.h"

struct TPathStep {
    std::uint8_t X = 0;
    std::uint8_t Y = 0;
    std::uint8_t Direction = 0;  // facing code of the step that enters the cell
};

// Entry 0: the start cell and the direction of the first step; entries
// 1..n: the cells in walking order, the target last; the rest zero.
using TPath = Array<TPathStep, 0, 10>;

struct TPathNode {
    std::uint8_t X = 0;
    std::uint8_t Y = 0;
    std::int32_t Parent = 0;
    std::uint8_t Direction = 0;
};

// The window has room for 441 cells, the start included, so the node table
// holds every cell a search can ever accept (a speed 10 unit in open space
// reaches 440).
constexpr int PathWindowRadius = 10;
constexpr int LastPathNode = (2 * PathWindowRadius + 1) * (2 * PathWindowRadius + 1) - 1;

// Finds the path from the start to the target within steps levels (cut to
// the window's radius). The path's length is PathLength(path); 0 = none.
void FindPath(std::uint8_t startX, std::uint8_t startY, std::uint8_t targetX, std::uint8_t targetY,
              std::uint8_t steps, TPath& path);

// The number of entries among 1..10 whose X is not 0.
int PathLength(const TPath& path);

// 1 below 1, MapWidth (MapHeight) beyond it, else the value.
int ClampMapX(int x);
int ClampMapY(int y);
