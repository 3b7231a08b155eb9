// Reach marks and path search on small hand-drawn maps.
#include <set>
#include <utility>

#include "engine/path_search.h"
#include "engine/reach_marks.h"
#include "tests/engine/rules_support.h"

namespace {

using CellSet = std::set<std::pair<int, int>>;

// ReachGrid is indexed by offset from the unit, from -ReachRadius to ReachRadius, so the unit's
// own cell is added to get map cells.
CellSet GridCells(int ux, int uy) {
    CellSet cells;
    for (int dx = -ReachRadius; dx <= ReachRadius; ++dx)
        for (int dy = -ReachRadius; dy <= ReachRadius; ++dy)
            if (ReachGrid[dx][dy] == 1) cells.insert({ux + dx, uy + dy});
    return cells;
}

// Reading through CellCodeWord also finds marks on occupied cells, where the cell's word lies in
// the unit's Background and Map holds only the id.
CellSet MarkedCells() {
    CellSet cells;
    for (int x = 1; x <= MapWidth; ++x)
        for (int y = 1; y <= MapHeight; ++y)
            if (CodeReachMark(CellCodeWord(x, y)) == 1) cells.insert({x, y});
    return cells;
}

class ReachTest : public RulesTest {};

// Speed 2 gives a 5 by 5 square, and without the unit's own cell that is 24.
TEST_F(ReachTest, ShipsStopAtObjectsWhileAircraftCross) {
    DrawMap({
        ".....",
        ".ooo.",
        ".o.o.",
        ".ooo.",
        ".....",
    });
    struct Case {
        std::uint8_t type;
        std::size_t reached;
    };
    // A ship in the middle of a ring of object cells reaches nothing; an
    // aircraft reaches every cell within its two steps.
    for (const Case c : {Case{25, 0}, Case{80, 24}}) {
        Put(60001, c.type, 3, 3).Speed = 2;
        MarkReachableCells(60001, 1);
        EXPECT_EQ(GridCells(3, 3).size(), c.reached) << int(c.type);
        // Lifts the unit by hand. Otherwise the next Put would read the unit's own id from Map and
        // store it as its Background.
        Map[3][3] = Units[60001].Background;
    }
}

TEST_F(ReachTest, OccupantsByModeAndDiagonalCorners) {
    DrawMap({
        ".....",
        ".....",
        ".....",
        ".....",
        ".....",
    });
    Put(60001, 25, 1, 1).Speed = 1;
    Put(60201, 25, 2, 1);                  // hidden computer unit
    Put(60202, 25, 1, 2).Visible = 1;      // seen computer unit
    OverlayMap[1][1] = 0;
    MarkReachableCells(60001, 1);
    EXPECT_EQ(GridCells(1, 1), (CellSet{{2, 2}}));
    MarkReachableCells(60001, 0);
    EXPECT_EQ(MarkedCells(), (CellSet{{2, 1}, {2, 2}}));
    EXPECT_EQ(CodeReachMark(Units[60201].Background), 1);  // the mark went under the hidden unit

    // A visible corner part in the expanded cell refuses the diagonal step
    // in both modes; a hidden one only in planning mode.
    ClearRangeMarks(60001);
    for (auto [value, mode, expected] : {std::tuple{37, 0, false}, std::tuple{33, 0, true}, std::tuple{33, 1, false}}) {
        OverlayMap[1][1] = static_cast<std::uint16_t>(value);  // corner 3 lies across (+1, +1)
        MarkReachableCells(60001, static_cast<std::uint8_t>(mode));
        const bool reached = mode == 1 ? ReachGrid[1][1] == 1 : CodeReachMark(Map[2][2]) == 1;
        EXPECT_EQ(reached, expected) << value << " mode " << mode;
        ClearRangeMarks(60001);
    }
    OverlayMap[1][1] = 0;

    // Each visible corner part refuses its own diagonal only.
    Put(60003, 25, 3, 3).Speed = 1;
    struct Corner {
        int corner;
        std::pair<int, int> refused;
    };
    for (const Corner& c : {Corner{1, {2, 2}}, Corner{2, {4, 2}}, Corner{3, {4, 4}}, Corner{4, {2, 4}}}) {
        OverlayMap[3][3] = static_cast<std::uint16_t>(30 + c.corner + 4);
        MarkReachableCells(60003, 0);
        CellSet expected;
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if ((dx != 0 || dy != 0) && std::pair{3 + dx, 3 + dy} != c.refused) expected.insert({3 + dx, 3 + dy});
        EXPECT_EQ(MarkedCells(), expected) << "corner " << c.corner;
        ClearRangeMarks(60003);
    }
    OverlayMap[3][3] = 0;
    Map[3][3] = Units[60003].Background;

    // A record of ids 91..99 is in the planner's way, not the display's.
    Put(60091, 25, 2, 2);
    MarkReachableCells(60001, 1);
    EXPECT_TRUE(GridCells(1, 1).empty());
    MarkReachableCells(60001, 0);
    EXPECT_EQ(MarkedCells(), (CellSet{{2, 1}, {2, 2}}));
    EXPECT_EQ(CodeReachMark(Units[60091].Background), 1);
    ClearRangeMarks(60001);
    Map[2][2] = Units[60091].Background;
}

// The two zeros differ: speed 0 returns with the previous grid still in place, so a caller cannot
// take the grid as fresh, while energy 0 leaves it empty.
TEST_F(ReachTest, SpeedAndEnergyZero) {
    Put(60001, 25, 5, 5);
    MarkReachableCells(60001, 1);
    ASSERT_FALSE(GridCells(5, 5).empty());
    Units[60001].Speed = 0;
    MarkReachableCells(60001, 1);
    EXPECT_FALSE(GridCells(5, 5).empty()) << "speed 0 leaves the grid as it was";
    Units[60001].Speed = 3;
    Units[60001].Energy = 0;
    MarkReachableCells(60001, 1);
    EXPECT_TRUE(GridCells(5, 5).empty());
}

TEST_F(ReachTest, MarkingThenClearingRestoresEveryWord) {
    DrawMap({
        "..p.....o.",
        "..p..a..o.",
        "........o.",
        ".p........",
        "..........",
        "....oo....",
        "..........",
        "..........",
    });
    // Sight digits and overhang counts must survive the marks.
    Map[4][3] = MakeCellCode(0, 0, 2, 1);
    OverlayMap[4][3] = 27;
    Put(60001, 80, 5, 4).Speed = 4;
    Put(60201, 25, 7, 4);
    Put(60091, 25, 3, 5);
    Put(60002, 25, 6, 6);
    TMapLayer before = Map;
    std::vector<std::uint16_t> backgrounds;
    for (auto id : {60001, 60201, 60091, 60002}) backgrounds.push_back(Units[id].Background);

    // Each cell is painted and shown as its mark comes and goes; a unit on
    // a marked cell is painted whole, not just its ground.
    auto paintedThenShown = [&](const std::string& paint, const std::string& show) {
        for (std::size_t k = 0; k + 1 < view.calls.size(); ++k)
            if (view.calls[k] == paint && view.calls[k + 1] == show) return true;
        return false;
    };
    view.calls.clear();
    ShowUnitRange(60001, true);
    EXPECT_GT(MarkedCells().size(), 30u);
    EXPECT_FALSE(MarkedCells().count({6, 6})) << "an own unit is never marked";
    const std::size_t marked = MarkedCells().size();
    EXPECT_EQ(view.CallsStartingWith("ShowCell(").size(), marked);
    EXPECT_TRUE(paintedThenShown("DrawUnit(60201)", "ShowCell(7,4)"));
    EXPECT_TRUE(paintedThenShown("DrawUnit(60091)", "ShowCell(3,5)"));
    view.calls.clear();
    ShowUnitRange(60001, false);
    EXPECT_EQ(view.CallsStartingWith("ShowCell(").size(), marked);
    EXPECT_TRUE(paintedThenShown("DrawUnit(60201)", "ShowCell(7,4)"));
    EXPECT_TRUE(paintedThenShown("DrawUnit(60091)", "ShowCell(3,5)"));
    for (int x = 1; x <= MapSize; ++x)
        for (int y = 1; y <= MapSize; ++y) ASSERT_EQ(Map[x][y], before[x][y]) << x << "," << y;
    std::size_t k = 0;
    for (auto id : {60001, 60201, 60091, 60002}) EXPECT_EQ(Units[id].Background, backgrounds[k++]) << id;
}

TEST_F(ReachTest, ClearingAfterTheUnitMovedLeavesTheOldMarks) {
    Put(60001, 25, 5, 5).Speed = 1;
    ShowUnitRange(60001, true);
    Map[5][5] = Units[60001].Background;
    Stand(60001, 9, 9);
    ClearRangeMarks(60001);
    EXPECT_EQ(MarkedCells().size(), 8u);
    // Those marks stop another unit's walk: they are neither marked again
    // nor walked through, so the cell inside their ring stays unmarked.
    Put(60002, 25, 8, 5).Speed = 3;
    MarkReachableCells(60002, 0);
    EXPECT_EQ(CodeReachMark(CellCodeWord(5, 5)), 0);
    EXPECT_EQ(CodeReachMark(CellCodeWord(5, 2)), 1) << "round the ring";
}

class PathTest : public RulesTest {
protected:
    // Opens a square of the grid by hand, cut at the map's edges, so that FindPath can be tested
    // without a unit or MarkReachableCells. The start cell is opened as well.
    void OpenGrid(int ux, int uy, int radius) {
        for (auto& column : ReachGrid) column.Fill(0);
        for (int dx = -radius; dx <= radius; ++dx)
            for (int dy = -radius; dy <= radius; ++dy)
                if (ux + dx >= 1 && ux + dx <= MapWidth && uy + dy >= 1 && uy + dy <= MapHeight) ReachGrid[dx][dy] = 1;
    }
    // Entry 0 is the start, so a path of length 2 gives three entries. In the cases below the
    // start carries the direction of the first step.
    std::vector<std::tuple<int, int, int>> Steps(const TPath& path) {
        std::vector<std::tuple<int, int, int>> out;
        for (int k = 0; k <= PathLength(path); ++k) out.emplace_back(path[k].X, path[k].Y, path[k].Direction);
        return out;
    }
};

TEST_F(PathTest, TieBreaksAndCornerRefusals) {
    using S = std::vector<std::tuple<int, int, int>>;
    struct Case {
        const char* name;
        int tx, ty;
        std::uint16_t overlay;  // on cell (ox, oy)
        S expected;
        int ox, oy;
    };
    const Case cases[] = {
        {"one diagonal step", 11, 11, 0, S{{10, 10, 1}, {11, 11, 1}}, 11, 11},
        {"straight expansion first", 12, 11, 0, S{{10, 10, 1}, {11, 11, 1}, {12, 11, 0}}, 11, 11},
        {"a unit across the step", 11, 11, 5, S{{10, 10, 2}, {10, 11, 2}, {11, 11, 0}}, 11, 11},
        {"another corner does not block", 11, 11, 3, S{{10, 10, 1}, {11, 11, 1}}, 11, 11},
        {"a unit in the other slot", 11, 11, 500, S{{10, 10, 2}, {10, 11, 2}, {11, 11, 0}}, 11, 11},
        {"down and left", 9, 11, 0, S{{10, 10, 3}, {9, 11, 3}}, 11, 11},
        {"down and left across corner 2", 9, 11, 6, S{{10, 10, 2}, {10, 11, 2}, {9, 11, 4}}, 9, 11},
        {"up and left across corner 3", 9, 9, 7, S{{10, 10, 6}, {10, 9, 6}, {9, 9, 4}}, 9, 9},
        {"up and right across corner 4", 11, 9, 8, S{{10, 10, 6}, {10, 9, 6}, {11, 9, 0}}, 11, 9},
        {"up and right", 11, 9, 6, S{{10, 10, 7}, {11, 9, 7}}, 11, 9},
    };
    for (const auto& c : cases) {
        for (auto& column : OverlayMap) column.Fill(0);
        // The word's hundreds are one part, the rest another; a last digit
        // of 5..8 is corner 1..4 of a part in sight, 1..4 the same hidden.
        OverlayMap[c.ox][c.oy] = c.overlay;
        OpenGrid(10, 10, 3);
        TPath path;
        FindPath(10, 10, static_cast<std::uint8_t>(c.tx), static_cast<std::uint8_t>(c.ty), 3, path);
        EXPECT_EQ(Steps(path), c.expected) << c.name;
    }

    // The straight way down shut: of the two diagonals round it, the one
    // the search made first leads.
    for (auto& column : OverlayMap) column.Fill(0);
    OpenGrid(10, 10, 3);
    ReachGrid[0][1] = 0;
    TPath path;
    FindPath(10, 10, 10, 12, 3, path);
    EXPECT_EQ(Steps(path), (S{{10, 10, 3}, {9, 11, 3}, {10, 12, 1}}));
}

TEST_F(PathTest, NoPathCases) {
    OpenGrid(10, 10, 3);
    TPath path;
    FindPath(10, 10, 10, 10, 3, path);
    EXPECT_EQ(PathLength(path), 0) << "the start is never a target";
    FindPath(10, 10, 12, 12, 0, path);
    EXPECT_EQ(PathLength(path), 0) << "no levels";
    EXPECT_EQ(path[0].X, 10);
    EXPECT_EQ(path[0].Direction, 0);
    ReachGrid[2][2] = 0;
    FindPath(10, 10, 11, 11, 3, path);
    ASSERT_EQ(PathLength(path), 1);
    FindPath(10, 10, 12, 12, 3, path);
    EXPECT_EQ(PathLength(path), 0) << "target outside the reach; the path before it is gone";
    EXPECT_EQ(path[1].X, 0);
}

// A target whose only way round is longer than the window's radius has no
// path, however fast the unit.
TEST_F(PathTest, ADetourPastTheRadiusIsNoPath) {
    SetMapSize(40, 40);
    for (auto& column : ReachGrid) column.Fill(0);
    for (int dx = 0; dx <= 10; ++dx) ReachGrid[dx][0] = 1;  // (20, 20) .. (30, 20)
    ReachGrid[10][1] = 1;                                   // (30, 21)
    ReachGrid[9][2] = 1;                                    // (29, 22): step 11
    TPath path;
    FindPath(20, 20, 30, 21, 10, path);
    EXPECT_EQ(PathLength(path), 10);
    for (int steps : {10, 25}) {
        FindPath(20, 20, 29, 22, static_cast<std::uint8_t>(steps), path);
        EXPECT_EQ(PathLength(path), 0) << steps;
    }
}

TEST_F(PathTest, MapEdgeCellsAreNeverTaken) {
    SetMapSize(5, 5);
    for (auto& column : ReachGrid) column.Fill(1);
    TPath path;
    FindPath(1, 1, 5, 5, 4, path);
    ASSERT_EQ(PathLength(path), 4);
    for (int k = 1; k <= 4; ++k) {
        EXPECT_GE(path[k].X, 1);
        EXPECT_LE(path[k].X, 5);
    }
    FindPath(4, 4, 6, 4, 4, path);
    EXPECT_EQ(PathLength(path), 0) << "a column past the edge";
    FindPath(4, 4, 4, 6, 4, path);
    EXPECT_EQ(PathLength(path), 0) << "a row past the edge";
}

TEST_F(PathTest, ClampsToTheMap) {
    SetMapSize(30, 20);
    const int xs[][2] = {{-5, 1}, {0, 1}, {1, 1}, {17, 17}, {30, 30}, {31, 30}, {96, 30}};
    for (const auto& c : xs) EXPECT_EQ(ClampMapX(c[0]), c[1]) << c[0];
    const int ys[][2] = {{-5, 1}, {0, 1}, {1, 1}, {17, 17}, {20, 20}, {21, 20}, {25, 20}};
    for (const auto& c : ys) EXPECT_EQ(ClampMapY(c[0]), c[1]) << c[0];
}

// The window is 21 by 21 cells, 441 with the start. Each corner is ten diagonal steps away, and
// the map of 40 holds the whole window from 10 to 30.
TEST_F(PathTest, SpeedTenInOpenSpaceReachesTheWindowCorners) {
    // The search accepts all 440 cells of the window here.
    SetMapSize(40, 40);
    OpenGrid(20, 20, 10);
    for (auto [tx, ty] : {std::pair{30, 30}, std::pair{10, 30}, std::pair{10, 10}, std::pair{30, 10}}) {
        TPath path;
        FindPath(20, 20, static_cast<std::uint8_t>(tx), static_cast<std::uint8_t>(ty), 10, path);
        ASSERT_EQ(PathLength(path), 10) << tx << "," << ty;
        EXPECT_EQ(path[10].X, tx);
        EXPECT_EQ(path[10].Y, ty);
    }
    TPath path;
    FindPath(20, 20, 30, 30, 25, path);  // a speed past the window is cut to it
    EXPECT_EQ(PathLength(path), 10);
}

}  // namespace
