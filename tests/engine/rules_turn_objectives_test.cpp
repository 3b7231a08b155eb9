// Placement checks, the turn cycle, objectives at both check moments, the
// station events, and a scripted mission against a stand-in enemy phase.
#include "engine/movement.h"
#include "engine/placement_checks.h"
#include "tests/engine/rules_support.h"

namespace {

// Cells count from 1, x by column and y by row, so the letter at index 3 of the third string is
// cell (4, 3). The map is 10 columns by 8 rows.
class PlacementTest : public RulesTest {
protected:
    PlacementTest() {
        DrawMap({
            "oooooooooo",
            "oooooooooo",
            "oooAoooooo",
            "oooooooooo",
            "oooooooooo",
            "oooooooooo",
            "oooooooooo",
            "ooooooooBo",
        });
    }
};

TEST_F(PlacementTest, CellsNearAnOwnStation) {
    struct Case {
        int x, y;
        bool ok;
    };
    // The own station is at (4, 3); the computer's at (9, 8).
    for (const Case c : {Case{6, 6, true}, Case{6, 7, false}, Case{1, 1, true}, Case{9, 7, false}, Case{11, 3, false}}) {
        // The cases bracket a reach of three cells from (4, 3): (6, 6) is three rows down and
        // allowed, (6, 7) is four and refused, (1, 1) is three columns left and allowed. (9, 7) is
        // next to the computer's station, which does not count, and (11, 3) is off the 10-column
        // map.
        EXPECT_EQ(CanDeployAirUnitAt(static_cast<std::uint8_t>(c.x), static_cast<std::uint8_t>(c.y), 1), c.ok)
            << c.x << "," << c.y;
    }
    // Being out of reach or occupied is refused without a dialog; the start-cell refusal in the
    // next test does show one.
    EXPECT_TRUE(dialogs.dialogs.shown.empty());
    Put(60001, 80, 5, 5);
    EXPECT_FALSE(CanDeployAirUnitAt(5, 5, 1)) << "occupied";
    EXPECT_TRUE(dialogs.dialogs.shown.empty());
}

TEST_F(PlacementTest, AnAircraftsStartCellAndTheSharedPredicate) {
    // Every free cell near the station is the start cell of an own aircraft
    // that flew off: the purchase must not be promised a cell.
    int k = 0;
    // Columns 1 to 7 and rows 1 to 6 are what lies within three cells of (4, 3) on this map. Less
    // the station's own cell, that makes 41 aircraft, 60001 to 60041, and 60001 gets (1, 1)
    // because it comes first.
    for (int x = 1; x <= 7; ++x)
        for (int y = 1; y <= 6; ++y) {
            if (x == 4 && y == 3) continue;
            TUnit& a = Put(static_cast<std::uint16_t>(60001 + k++), 80, x, y);
            a.Acted = 1;
            a.TargetX = static_cast<std::uint8_t>(x);
            a.TargetY = static_cast<std::uint8_t>(y);
        }
    TUnit& gone = Units[60001];
    LiftFromCell(60001);
    gone.X = 9;
    gone.Y = 1;  // flew to the far corner this turn; (1, 1) is free now
    Map[9][1] = 60001;
    // The other 40 aircraft still fill their cells, so (1, 1) is the one candidate left, and it is
    // ruled out as the start cell of 60001.
    EXPECT_FALSE(HasFreeDeployArea());
    EXPECT_FALSE(CanDeployAirUnitAt(1, 1, 1));
    // Exactly one dialog after both calls: HasFreeDeployArea has to apply the start-cell rule
    // silently, and CanDeployAirUnitAt reports it.
    ASSERT_EQ(dialogs.dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.dialogs.shown[0].text, "You have already placed air unit here.");
    Objects.Clear();
    EXPECT_FALSE(HasFreeDeployArea()) << "no station at all";
}

class TurnTest : public RulesTest {
protected:
    TurnTest() { DrawMap(std::vector<std::string>(30, std::string(30, '.'))); }
};

TEST_F(TurnTest, Refuelling) {
    DrawMap({
        "..........",
        ".a........",
        "..........",
        "..........",
    });
    TUnit& star = Put(60001, 35, 2, 3);  // beside the station
    TUnit& ship = Put(60002, 25, 3, 3);
    TUnit& air = Put(60003, 80, 1, 1);
    TUnit& aux = Put(60004, 90, 8, 2);
    TUnit& next = Put(60005, 40, 9, 3);  // beside the auxiliary
    star.Energy = 31;
    ship.Energy = 25;
    air.Energy = 1;
    aux.Energy = 1;
    next.Energy = 25;
    StartPlayerTurn();
    EXPECT_EQ(star.Energy, 31) << "a war star above 30 is not refuelled";
    EXPECT_EQ(ship.Energy, 30);
    // The aircraft at (1, 1) touches the station at (2, 2) diagonally and still gets nothing. The
    // auxiliary stays at 1 as well, although it supplies unit 5.
    EXPECT_EQ(air.Energy, 1);
    EXPECT_EQ(aux.Energy, 1);
    EXPECT_EQ(next.Energy, 30);
    EXPECT_EQ(view.infoLines[0], "DL Unit5 refueled by Light Auxiliary");
    EXPECT_EQ(view.infoLines[1], "GL Unit2 refueled by WarStar");
    EXPECT_EQ(view.messageCodes, (std::vector<int>{1}));
    // The same neighbours serve as repair providers. Provider holds the provider's unit type, here
    // 90 for the auxiliary, not its id.
    EXPECT_EQ(FindRepairProvider(60002).Points, 3);
    EXPECT_EQ(FindRepairProvider(60005).Provider, 90);
}

TEST_F(TurnTest, SelectionOrder) {
    Put(60001, 25, 5, 5).Acted = 1;
    Put(60002, 25, 8, 5);   // ring 3
    Put(60003, 25, 5, 7);   // ring 2: nearer
    Put(60004, 25, 16, 5);  // two columns beyond the view's right edge
    Put(60005, 25, 28, 28);
    // The search for the next unit starts from the selected one, so 60001 is selected again before
    // the second search to measure from (5, 5) once more.
    SelectedUnit = 60001;
    SelectNextUnit();
    EXPECT_EQ(SelectedUnit, 60003);
    for (auto id : {60002, 60003}) Units[id].Acted = 1;
    SelectedUnit = 60001;
    SelectNextUnit();
    EXPECT_EQ(SelectedUnit, 60004);
    // ViewX is an offset: the view shows columns ViewX + 1 to ViewX + 14. From offset 0 the last
    // column is 14, so reaching column 16 takes an offset of 2.
    EXPECT_EQ(ViewX, 2) << "scrolled so that column 16 is the last one shown";
    Units[60004].Acted = 1;
    // Cleared so that the check below sees just the wait made by the third selection.
    view.waits.clear();
    SelectNextUnit();
    EXPECT_EQ(SelectedUnit, 60005);
    EXPECT_EQ(view.waits, (std::vector<int>{150}));
    // Offset 16 shows columns 17 to 30, the last of this 30-column map; a larger offset would show
    // cells past the edge.
    EXPECT_EQ(ViewX, 16) << "flush with the map's edge";
    EXPECT_EQ(ViewY, 16);
}

TEST_F(TurnTest, InstallationsActFirstAndATurnNobodyCanActInStaysWithThePlayer) {
    Put(60001, 103, 5, 5);
    Put(60201, 25, 6, 5);
    TUnit& waiting = Put(60002, 80, 1, 1);  // bought, not yet placed
    LiftFromCell(60002);
    // X and Y of 0 mark a unit that is in play but not on the map.
    waiting.X = waiting.Y = 0;
    int enemyPhases = 0;
    static int* phases;
    // The hook's lambda captures nothing, so it reaches the local counter through a static
    // pointer, which must be set again on every run of the test before the hook can fire.
    phases = &enemyPhases;
    RunEnemyPhaseHook = [] { ++*phases; };
    view.fireWaitActions.push_back([] { EXPECT_TRUE(FireAtContact(60201)); });
    view.fireWaitActions.push_back([] { EXPECT_TRUE(FireAtContact(60201)); });
    view.fireWaitActions.push_back([] { EXPECT_TRUE(FireAtContact(60201)); });
    // Kind 6 never ends the game by itself. With another kind, the loss of the only computer unit
    // could end the mission before the turn cycle is checked.
    Objectives[1].Kind = 6;
    // The installation acts, and then the player has control, although no
    // unit can take an order: the aircraft waits to be placed, the HQ is
    // there. Nothing runs on by itself.
    StartPlayerTurn();
    EXPECT_EQ(Units[60201].Active, 0);
    EXPECT_EQ(view.messageCodes, (std::vector<int>{1}));
    EXPECT_EQ(enemyPhases, 0);
    EXPECT_EQ(TurnNumber, 1);

    // Placed, the aircraft can take its order in this very turn.
    waiting.X = 1;
    // Placing by hand takes both halves: the unit's coordinates and the map cell that names it
    // must agree.
    waiting.Y = 1;
    Map[1][1] = 60002;
    EXPECT_TRUE(AnyUnitCanTakeOrder());

    // The phase's end runs the next turn's start once and returns.
    Units[60002].Acted = 1;
    // Set to 0 here so that the 1 expected below must come from within EndPlayerPhase.
    SelectionBlink = 0;
    EndPlayerPhase();
    EXPECT_EQ(enemyPhases, 1);
    EXPECT_EQ(TurnNumber, 2);
    EXPECT_EQ(SelectionBlink, 1);
    // The recorded calls are not cleared in this test, so this single redraw is the total for
    // StartPlayerTurn and EndPlayerPhase together.
    EXPECT_EQ(view.CallsStartingWith("DrawMiniMap(").size(), 1u);
}

TEST_F(TurnTest, TheTurnMessageBeforeInstallationsActOrAfterTheFirstSelection) {
    Put(60001, 25, 5, 5);
    Put(60002, 103, 10, 10);
    StartPlayerTurn();
    // With an installation: the message first, then its scan; not again.
    auto at = [this](const std::string& call) {
        // Gives the index of the first matching call, or the number of calls when there is no
        // match.
        return std::find(view.calls.begin(), view.calls.end(), call) - view.calls.begin();
    };
    EXPECT_EQ(view.messageCodes, (std::vector<int>{1}));
    EXPECT_LT(at("ShowMessageWindow(1)"), at("DrawRadarCircle(60002)"));
    EXPECT_EQ(SelectedUnit, 60001);

    // Without one: after the first unit has been selected.
    view.calls.clear();
    Units[60002].Active = 0;
    StartPlayerTurn();
    // The message codes were not cleared with the calls, so the list holds one turn message from
    // each of the two starts.
    EXPECT_EQ(view.messageCodes, (std::vector<int>{1, 1}));
    EXPECT_LT(at("DrawUnitInfo(60001,1)"), at("ShowMessageWindow(1)"));
}

TEST_F(TurnTest, TheEnemyPhaseRunsInsideTheLastOrder) {
    Put(60001, 25, 5, 5);
    static std::vector<std::string>* log;
    std::vector<std::string> entries;
    log = &entries;
    RunEnemyPhaseHook = [] { log->push_back("enemy phase at turn " + std::to_string(TurnNumber)); };
    TurnNumber = 1;
    SelectedUnit = 60001;
    Units[60001].DestX = 5;
    Units[60001].DestY = 5;
    // The destination is the unit's own cell, so nothing moves, but the order still uses up the
    // only unit. The end of the phase, the enemy phase and the next turn's start all run before
    // this call returns.
    ExecuteUnitMove(60001);
    // The hook still sees turn 1: the turn number goes up after the enemy phase, not before it.
    // Acted is back at 0 below because the new turn has begun.
    EXPECT_EQ(entries, (std::vector<std::string>{"enemy phase at turn 1"}));
    EXPECT_EQ(TurnNumber, 2);
    EXPECT_EQ(Units[60001].Acted, 0);
    const auto banners = view.CallsStartingWith("SetPhaseBanner");
    ASSERT_EQ(banners.size(), 7u);
    EXPECT_EQ(banners[0], "SetPhaseBanner(1,navy,yellow,END OF PLAYER PHASE)");
    EXPECT_EQ(banners[4], "SetPhaseBanner(1,red,black,ENEMY PHASE)");
    EXPECT_EQ(view.CallsStartingWith("RepaintPhaseBanner").size(), 7u);
}

class ObjectiveTest : public RulesTest {
protected:
    ObjectiveTest() {
        DrawMap({
            "A....B....",
            "..........",
            "..........",
        });
        Put(60001, 25, 3, 3);
        Put(60201, 25, 8, 3);
    }
    void Goal(int kind, int major, int victory, int minor, int turnLimit = 0) {
        TObjective& g = Objectives[1];
        // Wipes the whole record, counter included, so nothing carries over from an earlier goal.
        // UnitType, UnitCount and TargetObject must therefore be set after calling Goal.
        g = TObjective{};
        g.Kind = static_cast<std::uint8_t>(kind);
        g.MajorLimit = static_cast<std::uint8_t>(major);
        g.VictoryLimit = static_cast<std::uint8_t>(victory);
        g.MinorLimit = static_cast<std::uint8_t>(minor);
        g.TurnLimit = static_cast<std::uint8_t>(turnLimit);
    }
};

TEST_F(ObjectiveTest, OutcomeTable) {
    struct Case {
        const char* name;
        int kind, major, victory, minor, turnLimit;
        int turn;
        std::function<void()> situation;
        bool endOfTurn;
        int gameOver, outcome;
    };
    auto noEnemyMajor = [] { Objects[2].Owner = 1; };
    auto enemiesGone = [] { Units[60201].Active = 0; };
    auto twoLosses = [] {
        // Entry 0 holds the number of losses in its Type field; the losses start at entry 1. Two
        // of these three are of type 25, which meets the UnitCount of 2, and the 27 must not be
        // counted.
        DestroyedUnits[0].Type = 3;
        DestroyedUnits[1] = {25, 2};
        DestroyedUnits[2] = {27, 2};
        DestroyedUnits[3] = {25, 2};
    };
    auto nothing = [] {};
    // For kinds 1, 3 and 5 the limits are turn numbers and inclusive. With 5, 8 and 10, success on
    // turn 4 or 5 gives outcome 3, on turn 6 gives 2 and on turn 10 gives 1. A goal missed at the
    // minor limit ends the game with outcome 0, a defeat.
    const Case cases[] = {
        {"kind 1 taken at the minor limit", 1, 5, 8, 10, 0, 10, noEnemyMajor, false, 1, 1},
        {"kind 1 taken early", 1, 5, 8, 10, 0, 4, noEnemyMajor, false, 1, 3},
        {"kind 1 not taken by the minor limit", 1, 5, 8, 10, 0, 10, nothing, true, 1, 0},
        {"kind 1 minor limit 0 never ends by turn", 1, 0, 0, 0, 0, 3, nothing, true, 0, 0},
        {"kind 1 minor limit 0 taken is a defeat", 1, 0, 0, 0, 0, 3, noEnemyMajor, false, 1, 0},
        {"kind 2 not judged in the player phase", 2, 1, 1, 1, 5, 5, nothing, false, 0, 0},
        {"kind 2 at the turn limit with an idle enemy", 2, 2, 1, 1, 5, 5, nothing, true, 1, 2},
        {"kind 2 past the turn limit", 2, 1, 1, 1, 5, 6, nothing, true, 1, 3},
        {"kind 2 before the turn limit", 2, 1, 1, 1, 5, 4, nothing, true, 0, 0},
        {"kind 3 counts its own type only", 3, 5, 8, 10, 0, 6, twoLosses, false, 1, 2},
        {"kind 5 all destroyed early", 5, 5, 8, 10, 0, 5, enemiesGone, false, 1, 3},
        {"kind 5 at the minor limit, none left", 5, 5, 8, 10, 0, 10, enemiesGone, true, 1, 1},
        {"kind 5 past the minor limit, some left", 5, 5, 8, 10, 0, 12, nothing, true, 1, 0},
        {"kind 6 never ends by itself", 6, 1, 1, 1, 1, 50, enemiesGone, true, 0, 0},
    };
    for (const Case& c : cases) {
        Goal(c.kind, c.major, c.victory, c.minor, c.turnLimit);
        Objectives[1].UnitType = 25;
        Objectives[1].UnitCount = 2;
        // The situations change the station's owner, the computer unit and the loss table, so all
        // three are restored for each row. GameOver is not, so a row expecting 0 after a finished
        // game also needs the check itself to write it.
        Objects[2].Owner = 2;
        Units[60201].Active = 1;
        DestroyedUnits.Fill(TDestroyedEntry{});
        c.situation();
        TurnNumber = static_cast<std::uint16_t>(c.turn);
        Outcome = 0;
        if (c.endOfTurn) {
            CheckEndOfTurnVictory();
        } else {
            CheckPlayerPhaseVictory();
        }
        EXPECT_EQ(GameOver, c.gameOver) << c.name;
        EXPECT_EQ(Outcome, c.outcome) << c.name;
    }
}

TEST_F(ObjectiveTest, EscortDeliveryAndTheLastShipLeaving) {
    DrawMap({
        "A....B....",
        "..........",
        "..........",
    });
    // For kind 4 the limits count delivered ships instead of turns: one delivery reaches the minor
    // limit of 1, which gives outcome 1.
    Goal(4, 3, 2, 1, 20);
    Objectives[1].UnitType = 53;
    Objectives[1].TargetObject = 2;
    TUnit& ship = Put(60001, 53, 5, 2, 7);  // rear at (4, 3)
    UpdateDiagonalOverhang(60001, false);
    Put(60201, 25, 9, 3);
    // (6, 1) is the cell of station 2, the target object set above.
    ship.DestX = 6;
    ship.DestY = 1;
    TurnNumber = 3;
    view.onEndOfGameWindow = [] {};
    ExecuteUnitMove(60001);
    EXPECT_EQ(Objectives[1].Counter, 1);
    // Delivery takes the ship out of play with both its records; the rear's id is the front's plus
    // 100.
    EXPECT_EQ(ship.Active, 0);
    EXPECT_EQ(Units[60101].Active, 0);
    EXPECT_EQ(Outcome, 1) << "no unit left, but the count reached the minor limit";
    EXPECT_EQ(GamesEnded > 0, true);
    EXPECT_TRUE(view.battleWindowClosed);
    ExpectInvariants();
}

TEST_F(ObjectiveTest, StationEvents) {
    Goal(1, 5, 8, 10);
    Objects[2].Zone = 6;
    EnemyGroupCount = 1;
    Groups[1].Zone = 6;
    // The member sits in slot 3 while the count is 2, so a scan that stops at the count or at the
    // first empty slot would miss it.
    Groups[1].MemberCount = 2;
    Groups[1].Members[1] = 0;
    Groups[1].Members[3] = 60201;  // slot 1 empty: the list has holes
    Put(60002, 43, 6, 1);          // onto the computer's major station
    const std::int32_t pp = PlayerPP;
    CheckObjectsUnderUnit(60002, 2);
    EXPECT_EQ(Objects[2].Owner, 1);
    EXPECT_EQ(PlayerPP, pp + 300);
    // The unit now covers the station's cell, so the new owner's tile is kept in the unit's
    // Background.
    EXPECT_EQ(Units[60002].Background, kPlayerMajor);
    EXPECT_EQ(view.messageCodes.back(), 102);
    EXPECT_EQ(Units[60201].AiState, 12);
    EXPECT_EQ(GameOver, 1) << "the last enemy major station";

    // Retaken by a cruiser's rear cell: the hold order goes to its front.
    GameOver = 0;
    LiftFromCell(60002);
    Units[60002].X = 0;
    Put(60203, 53, 7, 1, 4);  // rear at (8, 1)? facing 4 puts the rear at (8, 1)
    LiftFromCell(60303);
    // The rear is moved by hand from (8, 1) to the station's cell, so that the rear and not the
    // front is what stands on it.
    Stand(60303, 6, 1);
    CheckObjectsUnderUnit(60203, 1);
    EXPECT_EQ(Objects[2].Owner, 2);
    EXPECT_EQ(Units[60303].Background, kComputerMajor);
    EXPECT_EQ(Units[60203].AiState, 20);
    EXPECT_EQ(view.messageCodes.back(), 132);

    // A second liberation pays nothing; a transporter takes nothing.
    LiftFromCell(60303);
    Units[60303].X = 0;
    Put(60003, 43, 6, 1);
    CheckObjectsUnderUnit(60003, 2);
    EXPECT_EQ(PlayerPP, pp + 300);
    Put(60204, 2, 1, 1);
    EXPECT_FALSE(CaptureObjectAt(60204, 1));
}

TEST_F(ObjectiveTest, AGroupTakingAStationLeavesItsHoldersHolding) {
    Objects[2].Zone = 6;
    EnemyGroupCount = 1;
    Groups[1].Zone = 6;
    const std::uint16_t members[] = {60201, 60202, 60203};
    const std::uint8_t states[] = {20, 2, 10};
    for (int i = 0; i < 3; ++i) {
        Groups[1].Members[i + 1] = members[i];
        Units[members[i]].Active = 1;
        Units[members[i]].AiState = states[i];
    }
    // The unit that took the station goes to state 20 and holds it, 60202 is given 11, and a
    // member already in 20 is left alone.
    GroupHoldObject(2, 60203);
    EXPECT_EQ(Units[60201].AiState, 20) << "already holding another station";
    EXPECT_EQ(Units[60202].AiState, 11);
    EXPECT_EQ(Units[60203].AiState, 20);
}

TEST_F(ObjectiveTest, AScriptedMissionAgainstAStandInEnemyPhase) {
    // Destroy every computer unit: the player's destroyer walks up to the
    // enemy gunboat and fires; the stand-in enemy phase only waits.
    DrawMap(std::vector<std::string>(20, std::string(20, '.')));
    Goal(5, 5, 6, 8);
    TUnit& d = Put(60001, 43, 3, 10);
    Put(60201, 27, 16, 10);
    Units[60201].Shield = 3;
    RunEnemyPhaseHook = [] {};
    int ended = 0;
    static int* endedPtr;
    endedPtr = &ended;
    // Must be set before the first order, because the game ends inside ExecuteUnitMove; the count
    // it keeps also stops the loop below.
    view.onEndOfGameWindow = [] { ++*endedPtr; };
    // Each fire wait the destroyer enters is answered with a shot.
    for (int k = 0; k < 6; ++k) view.fireWaitActions.push_back([] { FireAtContact(60201); });
    StartPlayerTurn();
    // One pass is one turn: the destroyer is the player's only unit, so its order ends the phase
    // and the next turn's start selects it again. The cap of 10 stops the loop if the game never
    // ends.
    for (int turn = 0; turn < 10 && ended == 0; ++turn) {
        // The goal is the cell just west of the gunboat, (15, 10), twelve columns from the start.
        d.DestX = static_cast<std::uint8_t>(Units[60201].X - 1);
        d.DestY = 10;
        ExecuteUnitMove(SelectedUnit);
    }
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(Units[60201].Active, 0);
    // Four turns of walking, two shots in turn 4, the last in turn 5.
    EXPECT_EQ(TurnNumber, 5);
    EXPECT_EQ(Outcome, 3);
}

}  // namespace
