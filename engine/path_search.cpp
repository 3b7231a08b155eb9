/*
 * Finds a walk with the fewest steps over cells already marked in ReachGrid. FindPath puts the
 * start in node 0, expands one level at a time through Search, then follows the Parent links back
 * from the target and writes the cells in walking order. ReachGrid must have been filled for the
 * same start, because it and visited are both indexed by the offset from that cell.
 */
#include "engine/path_search.h"

#include "engine/map.h"
#include "engine/reach_marks.h"

namespace {

struct StepDelta {
    int dx;
    int dy;
    std::uint8_t direction;
};

// Straight steps of a level are all tried before its diagonal ones.
constexpr StepDelta kStraight[4] = {{0, -1, 6}, {0, 1, 2}, {-1, 0, 4}, {1, 0, 0}};
constexpr StepDelta kDiagonal[4] = {{-1, -1, 5}, {1, -1, 7}, {-1, 1, 3}, {1, 1, 1}};

// The corner part that lies across a diagonal step into a cell.
std::uint8_t BlockingCorner(std::uint8_t direction) {
    switch (direction) {
        case 1: return 1;
        case 3: return 2;
        case 5: return 3;
        case 7: return 4;
        default: return 0;
    }
}

// The node table doubles as the queue: nodes are appended in order of discovery and never moved,
// so a Parent number stays valid.
struct Search {
    int startX = 0;
    int startY = 0;
    Array<TPathNode, 0, LastPathNode> nodes;
    Array<Array<std::uint8_t, -PathWindowRadius, PathWindowRadius>, -PathWindowRadius, PathWindowRadius> visited{};
    int last = 0;  // number of the last node in the table

    void Expand(int node, bool straight) {
        const StepDelta* deltas = straight ? kStraight : kDiagonal;
        for (int k = 0; k < 4; ++k) {
            const auto& d = deltas[k];
            int nx = nodes[node].X + d.dx;
            int ny = nodes[node].Y + d.dy;
            if (nx < 1 || nx > MapWidth || ny < 1 || ny > MapHeight) continue;
            int ox = nx - startX;
            int oy = ny - startY;
            if (ox < -PathWindowRadius || ox > PathWindowRadius || oy < -PathWindowRadius ||
                oy > PathWindowRadius)
                continue;
            if (visited[ox][oy] != 0) continue;
            if (ReachGrid[ox][oy] != 1) continue;
            // A diagonal step is refused when a corner part in the entered cell lies across it: a
            // step right and down has direction 1 and is stopped by corner 1. The cell must be
            // decoded before OverlayInfo is read.
            if (!straight) {
                DecodeOverlay(static_cast<std::uint8_t>(nx), static_cast<std::uint8_t>(ny));
                std::uint8_t corner = BlockingCorner(d.direction);
                if (OverlayInfo[1].Corner == corner || OverlayInfo[2].Corner == corner) continue;
            }
            if (last >= LastPathNode) return;  // cannot happen: the window has no more cells
            ++last;
            nodes[last].X = static_cast<std::uint8_t>(nx);
            nodes[last].Y = static_cast<std::uint8_t>(ny);
            nodes[last].Parent = node;
            nodes[last].Direction = d.direction;
            visited[ox][oy] = 1;
        }
    }
};

}  // namespace

void FindPath(std::uint8_t startX, std::uint8_t startY, std::uint8_t targetX, std::uint8_t targetY,
              std::uint8_t steps, TPath& path) {
    path.Fill(TPathStep{});
    Search s;
    s.startX = startX;
    s.startY = startY;
    s.nodes[0].X = startX;
    s.nodes[0].Y = startY;
    s.nodes[0].Parent = 0;
    s.visited[0][0] = 1;

    // TPath has room for ten steps after entry 0, the same as the radius, so this cut also bounds
    // the chain built below.
    int levels = steps > PathWindowRadius ? PathWindowRadius : steps;
    int first = 0;
    int lastOfFrontier = 0;
    for (int level = 0; level < levels; ++level) {
        int before = s.last;
        for (int n = first; n <= lastOfFrontier; ++n) s.Expand(n, true);
        for (int n = first; n <= lastOfFrontier; ++n) s.Expand(n, false);
        // Nodes found in this level form the next frontier: if the start yields nodes 1 to 4, the
        // next level expands exactly those.
        first = lastOfFrontier + 1;
        lastOfFrontier = s.last;
        if (s.last == before) break;  // nothing new: every further level is empty too
    }

    int found = 0;
    // The scan begins at 1, so a target equal to the start gives an empty path.
    for (int n = 1; n <= s.last; ++n) {
        if (s.nodes[n].X == targetX && s.nodes[n].Y == targetY) {
            found = n;
            break;
        }
    }

    path[0].X = startX;
    path[0].Y = startY;
    if (found == 0) return;

    int chain[10];
    int count = 0;
    for (int n = found; count < 10;) {
        chain[count++] = n;
        if (s.nodes[n].Parent == 0) break;
        n = s.nodes[n].Parent;
    }
    // The chain runs from the target backwards: for nodes 9, 4, 1 the count is 3, and path[1]
    // takes chain[2], node 1.
    for (int k = 1; k <= count; ++k) {
        const TPathNode& node = s.nodes[chain[count - k]];
        path[k].X = node.X;
        path[k].Y = node.Y;
        path[k].Direction = node.Direction;
    }
    path[0].Direction = path[1].Direction;
}

int PathLength(const TPath& path) {
    int n = 0;
    for (int k = 1; k <= 10; ++k) {
        // Map columns start at 1, so X 0 marks an unused entry.
        if (path[k].X != 0) ++n;
    }
    return n;
}

int ClampMapX(int x) {
    if (x < 1) return 1;
    if (x > MapWidth) return MapWidth;
    return x;
}

int ClampMapY(int y) {
    if (y < 1) return 1;
    if (y > MapHeight) return MapHeight;
    return y;
}
