// Radar sight and contacts, last-known marks, the fire wait, shots and
// destruction.
#include "engine/combat.h"
#include "engine/movement.h"
#include "tests/engine/rules_support.h"

namespace {

class RadarTest : public RulesTest {};

TEST_F(RadarTest, SightLevels) {
    struct Case {
        std::uint8_t scanner;
        std::uint16_t code;  // the cell before the scan
        int sight;           // after it
    };
    // A destroyer (anti-stealth) on an object cell of sight 3 gives 4; a
    // mothership (air detector) on a fresh object cell 3; a gunboat 1 on
    // space; anti-stealth on a seen cell 2.
    const Case cases[] = {{40, 37030, 4}, {70, 37000, 3}, {25, 0, 1}, {40, 10, 2}, {25, 20, 2}, {25, 37030, 3},
                          {25, 10, 1}, {40, 20, 2}};
    for (const Case& c : cases) {
        SetMapSize(20, 20);
        Map[6][5] = c.code;
        Put(60001, c.scanner, 5, 5).Radar = 1;
        RadarScan(60001, 1);
        EXPECT_EQ(CodeSight(CellCodeWord(6, 5)), c.sight) << int(c.scanner) << " on " << c.code;
        RadarScan(60001, 0);
        EXPECT_EQ(CodeSight(CellCodeWord(6, 5)), 0);
    }
}

// The list and CanDetect must agree for each pair. Nothing here clears Contacts between cases, so
// a false case after a true one also relies on the scan to reset the count in slot 0.
TEST_F(RadarTest, WhoSeesWhom) {
    struct Case {
        std::uint8_t scanner, target;
        bool contact;
    };
    const Case cases[] = {{25, 10, false}, {40, 10, true}, {25, 80, false}, {70, 80, true},
                          {80, 81, true},  {10, 100, false}, {25, 100, true}};
    for (const Case& c : cases) {
        SetMapSize(20, 20);
        TUnit& s = Put(60001, c.scanner, 5, 5);
        s.Radar = 1;
        // With fire left, a player unit that finds a contact could enter the fire wait.
        s.Fire = 0;
        Put(60201, c.target, 6, 6);
        RadarScan(60001, 1);
        EXPECT_EQ(Contacts[0] == 1, c.contact) << int(c.scanner) << " sees " << int(c.target);
        EXPECT_EQ(CanDetect(60001, 60201), c.contact);
    }
}

TEST_F(RadarTest, ReachOfThreeCellsTiesInScanOrderAndNoPauseForInstallations) {
    SetMapSize(20, 20);
    Put(60001, 70, 10, 10).Fire = 0;  // radar 5: a disc of radius 3
    Put(60201, 25, 13, 10);
    Put(60202, 25, 7, 10);
    Put(60203, 25, 14, 10);
    EXPECT_TRUE(CanDetect(60001, 60201));
    EXPECT_TRUE(CanDetect(60001, 60202));
    EXPECT_FALSE(CanDetect(60001, 60203));

    Put(60204, 40, 3, 3);
    Contacts.Fill(0);
    Contacts[0] = 3;
    Contacts[1] = 60201;
    Contacts[2] = 60204;
    Contacts[3] = 60202;
    SortContactsByPriority();
    EXPECT_EQ((std::vector<std::uint16_t>{Contacts[1], Contacts[2], Contacts[3]}),
              (std::vector<std::uint16_t>{60204, 60201, 60202}));

    Put(60005, 103, 17, 17).Fire = 0;
    view.waits.clear();
    RadarScan(60005, 1);
    EXPECT_TRUE(view.waits.empty()) << "an installation scans without the pause";
}

// Slot 0 of Contacts is the count and the ids start at slot 1. A two-cell ship is listed under its
// front id, although a row-by-row scan meets the rear at (5, 5) before the front at (6, 5).
TEST_F(RadarTest, CruiserListedOnceAndTwentyContactsAtMost) {
    Put(60201, 50, 6, 5);  // rear at (5, 5)
    TUnit& s = Put(60001, 70, 5, 3);
    s.Fire = 0;
    RadarScan(60001, 1);
    ASSERT_EQ(Contacts[0], 1);
    EXPECT_EQ(Contacts[1], 60201);
    EXPECT_EQ(Units[60301].Visible, 1);
    EXPECT_EQ(view.infoLines.front(), "New contact: CL Unit201");

    SetMapSize(20, 20);
    Contacts.Fill(0);
    Put(60001, 70, 10, 10).Fire = 0;  // radar 5: a disc of 37 cells
    int k = 0;
    // Ids are given out row by row, left to right, to match the scan order. 25 of the 36 cells
    // around the scanner are filled, so 60221 to 60225 must be dropped.
    for (int y = 7; y <= 13; ++y)
        for (int x = 7; x <= 13; ++x)
            if (RadarPatterns[5][x - 10][y - 10] != 0 && !(x == 10 && y == 10) && k < 25) {
                ++k;
                Put(static_cast<std::uint16_t>(60200 + k), 25, x, y);
            }
    RadarScan(60001, 1);
    ASSERT_EQ(Contacts[0], 20);
    EXPECT_EQ(Contacts[20], 60220) << "the first twenty in scan order";
}

TEST_F(RadarTest, ComputerContactsByPriority) {
    TUnit& d = Put(60201, 43, 10, 10);
    d.Fire = 2;
    d.Radar = 1;
    Put(60001, 20, 11, 10).Shield = 5;
    Put(60002, 40, 9, 10).Shield = 5;
    Put(60003, 2, 10, 11).Shield = 5;
    RadarScan(60201, 1);
    EXPECT_EQ((std::vector<std::uint16_t>{Contacts[1], Contacts[2], Contacts[3]}),
              (std::vector<std::uint16_t>{60002, 60001, 60003}));
    EXPECT_EQ(Units[60002].Shield, 3) << "both shots at the strongest type";
    EXPECT_EQ(Units[60001].Shield, 5);
    EXPECT_EQ(SightedPlayerUnits.Count, 3);
    EXPECT_EQ(view.infoLines[1], "          -under ship attack");

    // With an escort objective the escorted type goes first.
    Objectives[1].TargetObject = 1;
    Objectives[1].UnitType = 2;
    d.Fire = 1;
    RadarScan(60201, 1);
    EXPECT_EQ(Contacts[1], 60003);
    EXPECT_EQ(Units[60003].Shield, 4);
    EXPECT_EQ(SightedPlayerUnits.Count, 3) << "already remembered";

    // A contact the scan destroys is not remembered: the last free slot
    // goes to the next contact, which can still draw computer units.
    Objectives[1] = TObjective{};
    SightedPlayerUnits = TSightedUnits{};
    for (int k = 1; k < 30; ++k) SightedPlayerUnits.Slots[k] = static_cast<std::uint16_t>(60010 + k);
    SightedPlayerUnits.Count = 29;
    Units[60002].Shield = 1;
    d.Fire = 1;
    RadarScan(60201, 1);
    EXPECT_EQ(Units[60002].X, 0);
    EXPECT_EQ(SightedPlayerUnits.Slots[30], 60001);
    EXPECT_EQ(SightedPlayerUnits.Count, 30);
}

TEST_F(RadarTest, LastKnownMarksRoundTrip) {
    DrawMap({
        "..........",
        "..B.b.....",
        "..........",
        "..........",
    });
    Map[6][3] = MakeCellCode(15, 0, 2, 1);
    OverlayMap[6][3] = 27;
    Put(60201, 25, 6, 3).Visible = 1;
    Put(60202, 25, 3, 2).Visible = 1;  // on a station: no mark
    Put(60203, 25, 5, 2).Visible = 1;  // nor on an ordinary one
    Put(60204, 104, 8, 4).Visible = 1;  // installations stay in sight
    HideEnemyUnits();
    EXPECT_EQ(Units[60201].Visible, 0);
    EXPECT_EQ(Units[60204].Visible, 1);
    EXPECT_EQ(Units[60203].Background, kComputerStation);
    EXPECT_EQ(CodeTile(Units[60201].Background), UnitTypes[25].MarkTile + 36);
    EXPECT_EQ(Units[60201].Background % 100, 21);
    EXPECT_EQ(Units[60202].Background, kComputerMajor);
    EXPECT_EQ(LastKnownMarks[0].X, 1);
    // The unit leaves; a player unit now stands on the marked cell.
    LiftFromCell(60201);
    Units[60201].X = 0;
    Put(60001, 25, 6, 3);
    HideEnemyUnits();
    EXPECT_EQ(Units[60001].Background, MakeCellCode(15, 0, 2, 1));
    EXPECT_EQ(LastKnownMarks[0].X, 0);
}

// Marks have to be undone from last to first. Here the first saves tile 15 and the second saves
// the first marker; undone in the order they were made, they would leave that marker in the cell.
TEST_F(RadarTest, StackedHiddenUnitsGiveTheirCellItsTileBack) {
    // Two enemy ships on one cell (set-up may stack): the second mark
    // records the first one's marker as the cell's tile.
    Map[6][3] = MakeCellCode(15, 0, 2, 0);
    Put(60201, 25, 6, 3).Visible = 1;
    Put(60202, 43, 6, 3).Visible = 1;
    HideEnemyUnits();
    EXPECT_EQ(LastKnownMarks[0].X, 2);
    LiftFromCell(60202);
    Units[60202].X = 0;
    LiftFromCell(60201);
    Units[60201].X = 0;
    ClearLastKnownMarks();
    EXPECT_EQ(Map[6][3], MakeCellCode(15, 0, 2, 0));
}

TEST_F(RadarTest, FireWaitEndsWithTheShotOrWhenClosing) {
    TUnit& s = Put(60001, 43, 5, 5);
    s.Fire = 2;
    Put(60201, 25, 6, 5);
    Put(60202, 25, 4, 5);
    SelectedUnit = 60001;
    // First wait: the player clicks an unlisted cell, then shoots 60201;
    // second wait: closing the program ends it.
    view.fireWaitActions.push_back([] { EXPECT_FALSE(FireAtContact(60050)); });
    view.fireWaitActions.push_back([] { EXPECT_TRUE(FireAtContact(60201)); });
    RadarScan(60001, 1);
    EXPECT_EQ(Units[60201].Shield, UnitTypes[25].Shield - 1);
    EXPECT_TRUE(FireWaitInterrupted);
    EXPECT_EQ(OrderMode, 1);
    EXPECT_EQ(view.CallsStartingWith("ProcessMessages").size(), 3u);
    EXPECT_EQ(view.CallsStartingWith("SetHQEnabled(0)").size(), 2u);

    // No nested order is taken while the unit waits.
    view.closing = false;
    FireWaitInterrupted = false;
    s.Fire = 1;
    Put(60002, 25, 10, 10);
    view.fireWaitActions.push_back([] {
        Units[60002].DestX = 12;
        Units[60002].DestY = 10;
        ExecuteUnitMove(60002);
        EXPECT_EQ(Units[60002].X, 10);
        FireAtContact(60202);
    });
    RadarScan(60001, 1);
    EXPECT_FALSE(FireWaitInterrupted);
    EXPECT_EQ(s.Fire, 0);
    EXPECT_TRUE(view.hqEnabled) << "the shot gives the HQ button back";

    // A unit with no fire reports its contacts and does not wait.
    const auto before = view.calls.size();
    RadarScan(60001, 1);
    for (auto k = before; k < view.calls.size(); ++k) EXPECT_NE(view.calls[k], "ProcessMessages()");
}

class CombatTest : public RulesTest {};

TEST_F(CombatTest, ShotsSoundsAndPauses) {
    struct Case {
        std::uint8_t attacker;
        int shield;
        int sound;
        int pause;  // after a computer shot at a player unit; 0 none
        bool playerTarget;
    };
    const Case cases[] = {{43, 2, 143, 466, true}, {43, 1, 250, 1560, true}, {13, 3, 113, 1080, true},
                          {63, 3, 163, 484, true}, {86, 3, 186, 1000, true}, {89, 3, 189, 1000, true}, {103, 3, 203, 420, true},
                          {43, 2, 143, 0, false}};
    for (const Case& c : cases) {
        SetMapSize(20, 20);
        sounds.clear();
        view.waits.clear();
        const std::uint16_t attacker = c.playerTarget ? 60201 : 60001;
        const std::uint16_t target = c.playerTarget ? 60001 : 60201;
        Put(attacker, c.attacker, 5, 5, 0);
        Put(target, 25, 8, 5).Shield = static_cast<std::uint8_t>(c.shield);
        Units[target].Visible = 1;
        FireAtUnit(attacker, target);
        EXPECT_EQ(sounds, (std::vector<int>{c.sound})) << int(c.attacker);
        std::vector<int> expected;  // the artillery already faces its target
        for (int f = 0; f < 5; ++f) expected.push_back(60);
        if (c.pause) expected.push_back(c.pause);
        EXPECT_EQ(view.waits, expected) << int(c.attacker);
        EXPECT_EQ(Units[target].Active, c.shield > 1 ? 1 : 0);
        EXPECT_EQ(Units[target].WaitCount, 100);
    }
}

// In a destruction the other cell runs one frame behind the clicked one, 4 to 8 against 5 to 9. An
// empty string stands for a cell shown without an explosion frame.
TEST_F(CombatTest, ExplosionFramesOnBothCellsOfATwoCellTarget) {
    struct Case {
        int shield;
        std::vector<std::string> frames;  // clicked cell, other cell, per frame
    };
    const Case cases[] = {
        {3, {"0", "", "1", "", "2", "", "3", "", "4", ""}},            // a hit: the clicked cell only
        {1, {"5", "4", "6", "5", "7", "6", "8", "7", "9", "8"}},      // a destruction: both cells
    };
    for (const Case& c : cases) {
        SetMapSize(20, 20);
        Put(60201, 53, 10, 10, 0);  // rear at (9, 10)
        Units[60201].Visible = Units[60301].Visible = 1;
        Units[60201].Shield = static_cast<std::uint8_t>(c.shield);
        Put(60001, 43, 7, 10);
        view.calls.clear();
        FireAtUnit(60001, 60301);  // the rear cell is clicked
        // Between two pauses: the frame drawn over each cell shown.
        std::vector<std::string> seen;
        std::string onCell;
        for (const auto& call : view.calls) {
            if (call == "Wait(60)") continue;
            // Drawing a unit starts a new cell picture, so the frame remembered from the previous
            // cell must be dropped.
            if (call.rfind("DrawUnit(", 0) == 0) onCell.clear();
            if (call.rfind("DrawExplosionFrame(", 0) == 0) onCell = call.substr(19, call.size() - 20);
            // Stopping at the expected length keeps out cells shown after the last frame.
            if (call.rfind("ShowCell(", 0) == 0 && seen.size() < c.frames.size()) seen.push_back(onCell);
        }
        EXPECT_EQ(seen, c.frames) << "shield " << c.shield;
        EXPECT_EQ(Units[60201].Active, c.shield > 1 ? 1 : 0);
    }
}

// Facings run from 0 (right) through 2 (down) to 7 and wrap round. From 0 a target at (+2, -1)
// needs facing 7, one step back instead of seven forward; from 6 to 1 the way is 7, 0, 1. Each
// step makes one Wait call, so their number shows which way was taken.
TEST_F(CombatTest, ArtilleryTurnsTheShortWay) {
    struct Case {
        int facing, dx, dy;
        std::vector<int> steps;
    };
    const Case cases[] = {{0, -3, 0, {1, 2, 3, 4}}, {0, 2, -1, {7}}, {0, 1, 0, {}}, {6, 1, 1, {7, 0, 1}}};
    for (const Case& c : cases) {
        Put(60201, 100, 10, 10, static_cast<std::uint8_t>(c.facing));
        view.calls.clear();
        TurnTowardTarget(60201, 10, 10, static_cast<std::uint8_t>(10 + c.dx), static_cast<std::uint8_t>(10 + c.dy));
        EXPECT_EQ(view.CallsStartingWith("Wait").size(), c.steps.size());
        EXPECT_EQ(Units[60201].Facing, c.steps.empty() ? c.facing : c.steps.back());
    }
}

TEST_F(CombatTest, RearClickHitsTheFrontAndAttackKindsAccumulate) {
    Put(60201, 53, 10, 10, 0);  // rear at (9, 10)
    Units[60201].Visible = Units[60301].Visible = 1;
    Put(60001, 43, 7, 10);
    FireAtUnit(60001, 60301);
    EXPECT_EQ(Units[60201].Shield, UnitTypes[53].Shield - 1);
    EXPECT_EQ(Units[60301].Shield, 0) << "the rear record is not hit";

    Put(60002, 25, 3, 3);
    Put(60202, 43, 4, 3);
    Put(60203, 80, 2, 3);
    FireAtUnit(60202, 60002);
    FireAtUnit(60203, 60002);
    EXPECT_EQ(Units[60002].AttackedBy, 120);

    // Artillery marks only the player's units it hits.
    Put(60204, 103, 6, 6);
    Put(60003, 103, 8, 8);
    Put(60205, 43, 9, 9);
    RecordAttackKind(60204, 60002);
    RecordAttackKind(60003, 60205);
    EXPECT_EQ(Units[60002].ArtilleryAttacked, 4);
    EXPECT_EQ(Units[60205].ArtilleryAttacked, 0);

    // The hundredth player id is a front of its own, not a rear.
    Put(60100, 25, 12, 3);
    Put(60206, 43, 12, 5);
    const int shield = Units[60100].Shield;
    FireAtUnit(60206, 60100);
    EXPECT_EQ(Units[60100].Shield, shield - 1);
    EXPECT_EQ(view.infoLines.size(), 0u) << "the attack lines come from the computer's scan, not the shot";
}

TEST_F(CombatTest, DestructionBookkeeping) {
    Groups[3].MemberCount = 1;
    Groups[3].Zone = 7;
    Groups[3].Sector = 4;
    Groups[3].Members[1] = 60201;
    Put(60201, 43, 10, 10).Group = 3;
    Units[60201].Visible = 1;
    Put(60202, 103, 12, 12);
    Put(60001, 25, 5, 5);
    Units[60001].Name = "Alpha";
    SightedPlayerUnits.Slots[4] = 60001;
    SightedPlayerUnits.Count = 1;

    PlayerPP = 0;
    DestroyUnit(60201);
    EXPECT_GT(PlayerPP, 0) << "a computer loss pays the player";
    EXPECT_EQ(Groups[3].SectorKind, 'H');
    EXPECT_EQ(Groups[3].Zone, 0);
    EXPECT_EQ(Groups[3].Sector, 0);
    DestroyUnit(60202);
    EXPECT_EQ(DestroyedUnits[0].Type, 1) << "installations are not listed";
    PlayerPP = 0;
    DestroyUnit(60001);
    EXPECT_LT(PlayerPP, 0) << "a player loss costs the player";
    EXPECT_EQ(SightedPlayerUnits.Slots[4], 0);
    EXPECT_EQ(SightedPlayerUnits.Count, 0);
    EXPECT_EQ(view.infoLines.front(), "GL Alpha     destroyed at 5-5");
    EXPECT_EQ(DestroyedUnits[2].Side, 1);
    ExpectInvariants();

    DestroyedUnits[0].Type = 100;
    Put(60203, 25, 3, 3);
    DestroyUnit(60203);
    EXPECT_EQ(DestroyedUnits[0].Type, 101);
    Put(60204, 25, 3, 3);
    DestroyUnit(60204);
    EXPECT_EQ(DestroyedUnits[0].Type, 101) << "the 102nd loss is not recorded";
    EXPECT_EQ(Map[3][3], 0);
}

}  // namespace
