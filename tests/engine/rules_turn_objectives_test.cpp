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

// Only an own aircraft that flew off this turn, and is still in play, holds
// the cell it started from.
TEST_F(PlacementTest, OnlyAnOwnAircraftInPlayThatActedHoldsItsStartCell) {
    struct Case {
        const char* what;
        std::uint8_t type, acted, active;
        bool held;
    };
    for (const Case c : {Case{"an aircraft that flew off", 80, 1, 1, true},
                         Case{"an aircraft that has not acted", 80, 0, 1, false},
                         Case{"an aircraft out of play", 80, 1, 0, false},
                         Case{"a ship that moved off", 40, 1, 1, false}}) {
        SCOPED_TRACE(c.what);
        TUnit& u = Put(60001, c.type, 9, 1);
        u.Acted = c.acted;
        u.Active = c.active;
        u.TargetX = 6;
        u.TargetY = 6;
        EXPECT_EQ(IsAirUnitStartCell(6, 6), c.held);
        EXPECT_EQ(CanDeployAirUnitAt(6, 6, 1), !c.held);
        LiftFromCell(60001);
        u = TUnit{};
        dialogs.dialogs.shown.clear();
    }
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

TEST_F(TurnTest, WhoIsRefuelledAndByHowMuch) {
    const struct {
        const char* what;
        int type, energy, bonus, x, y;
        int after;  // -1: the type's energy plus the bonus
        const char* by;  // nullptr: no line in the log
    } cases[] = {
        {"five short beside a station", 25, -5, 0, 3, 2, -1, "station"},
        {"four short", 25, -4, 0, 3, 2, -4, nullptr},
        {"with an energy bonus", 25, -10, 3, 3, 2, -1, "station"},
        {"a war star at 30", 35, 30, 0, 3, 2, -1, "station"},
        {"a war star at 31", 35, 31, 0, 3, 2, 31, nullptr},
        {"an auxiliary beside a station", 90, 1, 0, 3, 2, 1, nullptr},
        {"nobody beside it", 25, 1, 0, 8, 4, 1, nullptr},
    };
    for (const auto& c : cases) {
        DrawMap({
            "..........",
            ".a........",
            "..........",
            "..........",
        });
        const int full = UnitTypes[c.type].Energy + c.bonus;
        TUnit& u = Put(60001, static_cast<std::uint8_t>(c.type), c.x, c.y);
        u.Name = "  Hood  ";
        u.EnergyBonus = static_cast<std::uint8_t>(c.bonus);
        u.Energy = static_cast<std::uint8_t>(c.energy < 0 ? full + c.energy : c.energy);
        view.infoLines.clear();
        StartPlayerTurn();
        EXPECT_EQ(u.Energy, c.after == -1 ? full : c.after < 0 ? full + c.after : c.after) << c.what;
        if (c.by == nullptr) {
            EXPECT_TRUE(view.infoLines.empty()) << c.what;
        } else {
            ASSERT_EQ(view.infoLines.size(), 1u) << c.what;
            EXPECT_EQ(view.infoLines[0], UnitTypes[c.type].Code.str() + " Hood refueled by " + c.by) << c.what;
        }
    }
}

TEST_F(TurnTest, TheTurnsStart) {
    TUnit& far = Put(60001, 25, 25, 25);
    far.Acted = 1;
    far.Shield = static_cast<std::uint8_t>(far.Shield - 1);
    Put(60002, 25, 3, 3).Acted = 1;
    Put(60003, 35, 26, 25).Acted = 1;  // a war star beside the first unit
    TUnit& first = Put(60004, 103, 10, 10);
    TUnit& second = Put(60005, 103, 12, 10);
    TUnit& waiting = Put(60006, 103, 14, 10);  // bought, not yet placed
    LiftFromCell(60006);
    waiting.X = waiting.Y = 0;
    TUnit& air = Put(60007, 80, 20, 20);  // an aircraft record past Side1Count
    air.Acted = 1;
    Side1Count = 6;
    AirUnitCount = 1;

    // Not while another window is in front, nor after the game's end.
    view.active = false;
    StartPlayerTurn();
    EXPECT_EQ(TurnNumber, 0);
    view.active = true;
    GameOver = 1;
    StartPlayerTurn();
    EXPECT_EQ(TurnNumber, 0);
    GameOver = 0;

    std::uint16_t selectedAtMessage = 0;
    static std::uint16_t* at;
    at = &selectedAtMessage;
    view.onMessageWindow = [] { *at = SelectedUnit; };
    StartPlayerTurn();
    EXPECT_EQ(TurnNumber, 1);
    EXPECT_EQ(selectedAtMessage, 60004) << "the first installation";
    EXPECT_EQ(air.Acted, 0);
    EXPECT_EQ(view.CallsStartingWith("DrawUnitInfo(60006").size(), 0u) << "an installation off the map stays idle";
    EXPECT_EQ(first.Selected, 0);
    EXPECT_EQ(second.Selected, 0);
    {
        // The status strip is brought up to date after the installations and
        // before the first selection.
        auto last = [this](const std::string& call) {
            return std::find(view.calls.rbegin(), view.calls.rend(), call).base() - view.calls.begin();
        };
        EXPECT_GT(last("DrawUnitStatusStrip()"), last("DrawUnitInfo(60005,1)"));
        EXPECT_LT(last("DrawUnitStatusStrip()"), last("DrawUnitInfo(60001,1)"));
    }
    // The first unit that can take an order is selected, centred and
    // offered its repair.
    EXPECT_EQ(SelectedUnit, 60001);
    EXPECT_EQ(far.Selected, 1);
    EXPECT_EQ(ViewX, 16);
    EXPECT_EQ(ViewY, 16);
    EXPECT_TRUE(view.repairEnabled);
}

TEST_F(TurnTest, TheEndOfThePlayerPhase) {
    for (int c = 0; c <= LastTechClass; ++c) {
        TechBonus[1][c][2] = 2;
        TechBonus[2][c][2] = 5;
    }
    TUnit& ship = Put(60001, 25, 5, 5);
    ship.Acted = 1;
    ship.Fire = 0;
    ship.AttackedBy = 7;
    ship.ArtilleryAttacked = 1;
    ship.TargetX = 1;  // a ship does not fly home
    ship.TargetY = 1;
    TUnit& air = Put(60002, 80, 10, 10);
    air.Acted = 1;
    air.TargetX = 5;
    air.TargetY = 6;
    TUnit& enemy = Put(60201, 25, 8, 5);
    enemy.Visible = 1;
    RadarScan(60001, 1);
    auto sight = [](int x, int y) { return CellCodeWord(x, y) / 10 % 10 % 5; };
    ASSERT_NE(sight(6, 5), 0);
    Objectives[1].Kind = 6;
    RunEnemyPhaseHook = [] {};
    view.waits.clear();
    EndPlayerPhase();
    EXPECT_EQ(ship.Fire, UnitTypes[25].Fire + 2);
    EXPECT_EQ(ship.AttackedBy, 0);
    EXPECT_EQ(ship.ArtilleryAttacked, 0);
    EXPECT_EQ(sight(6, 5), 0) << "the radar marks are cleared";
    EXPECT_EQ(ship.X, 5);
    EXPECT_EQ(ship.Y, 5);
    EXPECT_EQ(air.X, 5);
    EXPECT_EQ(air.Y, 6);
    EXPECT_EQ(Map[5][6], 60002);
    EXPECT_EQ(enemy.Visible, 0);
    EXPECT_EQ(TurnNumber, 1);
    EXPECT_EQ(view.CallsStartingWith("SetPhaseBanner"),
              (std::vector<std::string>{"SetPhaseBanner(1,navy,yellow,END OF PLAYER PHASE)",
                                        "SetPhaseBanner(1,navy,aqua,CLEARING RADAR RANGES)",
                                        "SetPhaseBanner(0,navy,aqua,CLEARING RADAR RANGES)",
                                        "SetPhaseBanner(1,red,yellow,START OF ENEMY PHASE)",
                                        "SetPhaseBanner(1,red,black,ENEMY PHASE)",
                                        "SetPhaseBanner(1,red,yellow,END OF ENEMY PHASE)",
                                        "SetPhaseBanner(0,red,yellow,END OF ENEMY PHASE)"}));
    ASSERT_GE(view.waits.size(), 13u);
    EXPECT_EQ(std::vector<int>(view.waits.begin(), view.waits.begin() + 13),
              (std::vector<int>{500, 10, 1000, 10, 700, 10, 10, 1000, 10, 400, 10, 900, 10}));
}

TEST_F(TurnTest, AGameEndedAtTheTurnsEndStartsNoTurn) {
    Put(60001, 25, 5, 5).Acted = 1;
    Put(60201, 25, 9, 9);
    view.onEndOfGameWindow = [] {};
    // Ended inside the computer's phase: nothing of the turn runs on.
    RunEnemyPhaseHook = [] { ++GamesEnded; };
    TurnNumber = 3;
    EndPlayerPhase();
    EXPECT_EQ(TurnNumber, 3);
    EXPECT_EQ(view.CallsStartingWith("SetPhaseBanner(1,red,yellow,END OF ENEMY PHASE)").size(), 0u);
    // Ended by the objective at the turn's end: the end screen, no new turn.
    RunEnemyPhaseHook = [] {};
    Objectives[1].Kind = 5;
    Objectives[1].MinorLimit = 3;
    SelectionBlink = 0;
    view.calls.clear();
    EndPlayerPhase();
    EXPECT_EQ(SelectionBlink, 0);
    EXPECT_EQ(view.CallsStartingWith("DrawMiniMap()").size(), 0u);
    EXPECT_EQ(GameOver, 1);
    EXPECT_EQ(Outcome, 0);
    EXPECT_TRUE(view.battleWindowClosed);
    EXPECT_EQ(view.CallsStartingWith("ShowEndOfGameWindow()").size(), 1u);
    EXPECT_EQ(TurnNumber, 3);
}

TEST_F(TurnTest, TheNextUnitSearch) {
    struct Unit {
        std::uint16_t id;
        int type, x, y;
    };
    const struct {
        const char* what;
        int viewX;
        Unit old;
        std::vector<Unit> candidates;
        std::uint16_t found;
        int viewXAfter;
    } cases[] = {
        {"the ring's top row before its bottom row", 0, {60001, 25, 5, 5}, {{60002, 25, 5, 6}, {60003, 25, 5, 4}}, 60003, 0},
        {"the tenth ring", 0, {60001, 25, 2, 2}, {{60002, 25, 3, 14}, {60003, 25, 12, 12}}, 60003, 0},
        {"rings look inside the view only", 0, {60001, 25, 13, 5}, {{60002, 25, 15, 5}, {60003, 25, 5, 12}}, 60003, 0},
        {"a rear cell stands for its unit", 0, {60001, 25, 5, 5}, {{60002, 53, 8, 5}, {60003, 25, 5, 9}}, 60002, 0},
        {"three columns past the right edge", 0, {60001, 25, 5, 5}, {{60002, 25, 17, 5}}, 60002, 3},
        {"two columns past the left edge", 10, {60001, 25, 20, 5}, {{60002, 25, 9, 5}}, 60002, 8},
    };
    for (const auto& c : cases) {
        DrawMap(std::vector<std::string>(30, std::string(30, '.')));
        for (std::uint16_t id = 60001; id <= 60003; ++id) Units[id] = TUnit{};
        Units[60102] = TUnit{};
        ViewX = c.viewX;
        ViewY = 0;
        TUnit& old = Put(c.old.id, static_cast<std::uint8_t>(c.old.type), c.old.x, c.old.y);
        old.Acted = 1;
        old.Selected = 1;
        for (const Unit& u : c.candidates) Put(u.id, static_cast<std::uint8_t>(u.type), u.x, u.y);
        SelectedUnit = c.old.id;
        SelectionBlink = 0;
        SelectNextUnit();
        EXPECT_EQ(SelectedUnit, c.found) << c.what;
        EXPECT_EQ(Units[c.found].Selected, 1) << c.what;
        EXPECT_EQ(old.Selected, 0) << c.what;
        EXPECT_EQ(SelectionBlink, 1) << c.what;
        EXPECT_EQ(ViewX, c.viewXAfter) << c.what;
    }

    // The next unit is offered its repair.
    DrawMap({"..........", ".a........", ".........."});
    Put(60001, 25, 8, 3).Acted = 1;
    TUnit& damaged = Put(60002, 25, 3, 2);
    damaged.Shield = static_cast<std::uint8_t>(damaged.Shield - 1);
    SelectedUnit = 60001;
    view.repairEnabled = false;
    SelectNextUnit();
    EXPECT_EQ(SelectedUnit, 60002);
    EXPECT_TRUE(view.repairEnabled);

    // Not while another window is in front.
    Units[60002].Acted = 1;
    view.active = false;
    const std::uint16_t turn = TurnNumber;
    SelectNextUnit();
    EXPECT_EQ(TurnNumber, turn);
    EXPECT_EQ(Units[60002].Selected, 1);
}

TEST_F(TurnTest, SelectingDeselectingAndCentring) {
    auto reach = [](int x, int y) { return CellCodeWord(x, y) / 10 % 10 / 5; };
    TUnit& u = Put(60001, 25, 5, 5);
    SelectedUnit = 60001;
    SelectionBlink = 0;
    SelectUnitAt(5, 5);
    EXPECT_EQ(u.Selected, 1);
    EXPECT_EQ(SelectionBlink, 1);
    EXPECT_NE(reach(6, 5), 0) << "the reach of a unit yet to act is shown";
    DeselectUnit();
    EXPECT_EQ(u.Selected, 0);
    EXPECT_EQ(SelectionBlink, 0);
    EXPECT_EQ(reach(6, 5), 0);
    u.Acted = 1;
    SelectUnitAt(5, 5);
    EXPECT_EQ(reach(6, 5), 0) << "an acted unit shows no reach";

    // A unit on the last visible column is recentred.
    ViewX = ViewY = 0;
    Put(60002, 25, 14, 8);
    CenterViewOn(60002);
    EXPECT_EQ(ViewX, 7);
    EXPECT_EQ(ViewY, 1);
    GameOver = 1;
    Put(60003, 25, 28, 28);
    CenterViewOn(60003);
    EXPECT_EQ(ViewX, 7) << "not after the game's end";
    GameOver = 0;
}

TEST_F(TurnTest, RepairProviders) {
    struct Near {
        int type, x, y;
        bool active;
    };
    const struct {
        const char* what;
        std::vector<std::string> map;
        int type, x, y, facing;
        std::vector<Near> others;
        int points, provider;
    } cases[] = {
        {"nobody", {"........"}, 25, 5, 1, 0, {}, 0, 0},
        {"a war star", {"........"}, 25, 5, 1, 0, {{35, 6, 2, true}}, 3, 35},
        {"auxiliary 90", {"........"}, 25, 5, 1, 0, {{90, 4, 1, true}}, 3, 90},
        {"auxiliary 93", {"........"}, 25, 5, 1, 0, {{93, 4, 1, true}}, 3, 93},
        {"auxiliary 96", {"........"}, 25, 5, 1, 0, {{96, 4, 1, true}}, 4, 96},
        {"a war star on the unit's own cell", {"........"}, 25, 5, 1, 0, {{35, 5, 1, true}}, 0, 0},
        {"a destroyed war star", {"........"}, 25, 5, 1, 0, {{35, 6, 1, false}}, 0, 0},
        {"a war star two columns away", {"........"}, 25, 5, 1, 0, {{35, 7, 1, true}}, 0, 0},
        {"a war star beside the rear cell", {"........"}, 53, 5, 1, 0, {{35, 3, 1, true}}, 3, 35},
        {"the player's station on the unit's cell", {"....a..."}, 25, 5, 1, 0, {}, 3, 1},
        {"the player's station beside the rear cell", {"..a....."}, 53, 5, 1, 0, {}, 3, 1},
        {"the computer's station", {".....b.."}, 25, 5, 1, 0, {}, 0, 0},
        {"off the map, a station at the corner", {"a......."}, 25, 0, 0, 0, {}, 0, 0},
    };
    for (const auto& c : cases) {
        std::vector<std::string> rows = c.map;
        rows.push_back("........");
        DrawMap(rows);
        for (std::uint16_t id = 60001; id <= 60003; ++id) Units[id] = TUnit{};
        if (c.x != 0) {
            Put(60001, static_cast<std::uint8_t>(c.type), c.x, c.y, static_cast<std::uint8_t>(c.facing));
        } else {
            Units[60001].Type = static_cast<std::uint8_t>(c.type);
            Units[60001].Active = 1;
        }
        std::uint16_t id = 60002;
        for (const Near& n : c.others) {
            Put(id, static_cast<std::uint8_t>(n.type), n.x, n.y).Active = n.active ? 1 : 0;
            ++id;
        }
        const TRepairProvider r = FindRepairProvider(60001);
        EXPECT_EQ(r.Points, c.points) << c.what;
        EXPECT_EQ(r.Provider, c.provider) << c.what;
    }
}

TEST_F(TurnTest, TheRepairButton) {
    const struct {
        const char* what;
        int type, shieldShort, bonus, acted;
        bool enabled;
    } cases[] = {
        {"damaged beside a war star", 25, 1, 0, 0, true},
        {"damaged, already acted", 25, 1, 0, 1, false},
        {"a damaged aircraft", 80, 1, 0, 0, false},
        {"whole", 25, 0, 0, 0, false},
        {"whole by its type, short of its bonus", 25, 0, 1, 0, true},
    };
    for (const auto& c : cases) {
        DrawMap({"........", "........"});
        TUnit& u = Put(60001, static_cast<std::uint8_t>(c.type), 4, 1);
        u.Shield = static_cast<std::uint8_t>(UnitTypes[c.type].Shield - c.shieldShort);
        u.ShieldBonus = static_cast<std::uint8_t>(c.bonus);
        u.Acted = static_cast<std::uint8_t>(c.acted);
        Put(60002, 35, 5, 1);
        view.repairEnabled = !c.enabled;
        UpdateRepairButton(60001);
        EXPECT_EQ(view.repairEnabled, c.enabled) << c.what;
    }
    view.repairEnabled = true;
    UpdateRepairButton(0);
    EXPECT_FALSE(view.repairEnabled) << "no unit selected";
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
        return std::find(view.calls.begin(), view.calls.end(), call) - view.calls.begin();
    };
    EXPECT_EQ(view.messageCodes, (std::vector<int>{1}));
    EXPECT_LT(at("ShowMessageWindow(1)"), at("DrawRadarCircle(60002)"));
    EXPECT_EQ(SelectedUnit, 60001);

    // Without one: after the first unit has been selected.
    view.calls.clear();
    Units[60002].Active = 0;
    StartPlayerTurn();
    EXPECT_EQ(view.messageCodes, (std::vector<int>{1, 1}));
    EXPECT_LT(at("DrawUnitInfo(60001,1)"), at("ShowMessageWindow(1)"));
    EXPECT_LT(at("DrawUnitStatusStrip()"), at("DrawUnitInfo(60001,1)"));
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
        DestroyedUnits[0].Type = 3;
        DestroyedUnits[1] = {25, 2};
        DestroyedUnits[2] = {27, 2};
        DestroyedUnits[3] = {25, 2};
    };
    auto nothing = [] {};
    // A third station, beside the two the map draws.
    auto addStation = [](int kind, int owner) {
        ++Objects.Count;
        TMapObject& o = Objects[Objects.Count];
        o = TMapObject{};
        o.X = 7;
        o.Y = 2;
        o.Kind = static_cast<std::uint8_t>(kind);
        o.Owner = static_cast<std::uint8_t>(owner);
    };
    auto aborted = [] {
        Outcome = 100;
        Objects[2].Owner = 1;
    };
    auto playerGone = [] { Units[60001].Active = 0; };
    auto allGone = [] {
        Units[60001].Active = 0;
        Units[60201].Active = 0;
    };
    auto enemyMinorLeft = [=] {
        Objects[2].Owner = 1;
        addStation(2, 2);
    };
    auto ownMinorStation = [=] { addStation(2, 1); };
    // The result of the campaign's previous mission is still in Outcome.
    auto takenAfterAWin = [] {
        Outcome = 3;
        Objects[2].Owner = 1;
    };
    auto afterAWin = [] { Outcome = 3; };
    auto lossesOfBothSides = [] {
        DestroyedUnits[0].Type = 2;
        DestroyedUnits[1] = {25, 2};
        DestroyedUnits[2] = {25, 1};
    };
    auto allActedTwoDelivered = [] {
        Units[60001].Acted = 1;
        Objectives[1].Counter = 2;
    };
    auto oneStillToAct = [] { Objectives[1].Counter = 2; };
    auto oneWaitingToBePlaced = [] {
        Units[60001].Acted = 1;
        Objectives[1].Counter = 2;
        TUnit& w = Units[60002];
        w = TUnit{};
        w.Type = 25;
        w.Active = 1;  // bought, X = 0
        if (Side1Count < 2) Side1Count = 2;
    };
    auto noEscortableShipLeft = [] {
        Objectives[1].UnitType = 53;
        Objectives[1].Counter = 1;
    };
    const Case cases[] = {
        {"an aborted mission stays aborted", 1, 5, 8, 10, 0, 4, aborted, false, 1, 100},
        {"the last player unit gone, no objective", 0, 5, 8, 10, 0, 4, playerGone, false, 1, 0},
        {"the last player unit gone at the turn's end", 2, 1, 1, 1, 5, 4, playerGone, true, 1, 0},
        {"both sides gone at the turn's end is a defeat", 5, 5, 8, 10, 0, 10, allGone, true, 1, 0},
        {"kind 1 ignores an enemy minor station", 1, 5, 8, 10, 0, 4, enemyMinorLeft, false, 1, 3},
        {"kind 1 taken at the victory limit", 1, 5, 8, 10, 0, 8, noEnemyMajor, false, 1, 2},
        {"kind 1 taken too late after a won mission", 1, 5, 8, 10, 0, 12, takenAfterAWin, false, 1, 0},
        {"kind 2 below the minor count after a won mission", 2, 3, 3, 2, 5, 5, afterAWin, true, 1, 0},
        {"kind 2 counts major stations only", 2, 3, 2, 2, 5, 5, ownMinorStation, true, 1, 0},
        {"kind 3 counts the computer's losses only", 3, 5, 8, 10, 0, 6, lossesOfBothSides, false, 0, 0},
        {"kind 4 last turn played out", 4, 3, 2, 1, 5, 5, allActedTwoDelivered, false, 1, 2},
        {"kind 4 last turn, a unit still to act", 4, 3, 2, 1, 5, 5, oneStillToAct, true, 0, 0},
        {"kind 4 last turn, a unit waiting to be placed", 4, 3, 2, 1, 5, 5, oneWaitingToBePlaced, true, 1, 2},
        {"kind 4 no escortable ship left", 4, 3, 2, 1, 5, 3, noEscortableShipLeft, false, 1, 1},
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
        Objects.Count = 2;
        Objects[2].Owner = 2;
        Units[60001].Active = 1;
        Units[60001].Acted = 0;
        Units[60002].Active = 0;
        Units[60201].Active = 1;
        DestroyedUnits.Fill(TDestroyedEntry{});
        Outcome = 0;
        c.situation();
        TurnNumber = static_cast<std::uint16_t>(c.turn);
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
    Goal(4, 3, 2, 1, 20);
    Objectives[1].UnitType = 53;
    Objectives[1].TargetObject = 2;
    TUnit& ship = Put(60001, 53, 5, 2, 7);  // rear at (4, 3)
    UpdateDiagonalOverhang(60001, false);
    Put(60201, 25, 9, 3);
    ship.DestX = 6;
    ship.DestY = 1;
    TurnNumber = 3;
    view.onEndOfGameWindow = [] {};
    const std::int32_t pp = PlayerPP;
    ExecuteUnitMove(60001);
    EXPECT_EQ(PlayerPP, pp + 300 + 200) << "the computer's major station liberated, the ship delivered";
    EXPECT_EQ(view.CallsStartingWith("DrawUnitInfo(60001,0)").size(), 1u);
    for (int x = 1; x <= MapWidth; ++x)
        for (int y = 1; y <= MapHeight; ++y) EXPECT_EQ(OverlayMap[x][y], 0) << "a corner part left at " << x << "," << y;
    EXPECT_EQ(Objectives[1].Counter, 1);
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
    Groups[1].MemberCount = 2;
    Groups[1].Members[1] = 0;
    Groups[1].Members[3] = 60201;  // slot 1 empty: the list has holes
    Put(60002, 43, 6, 1);          // onto the computer's major station
    const std::int32_t pp = PlayerPP;
    CheckObjectsUnderUnit(60002, 2);
    EXPECT_EQ(Objects[2].Owner, 1);
    EXPECT_EQ(PlayerPP, pp + 300);
    EXPECT_EQ(Units[60002].Background, kPlayerMajor);
    EXPECT_EQ(view.messageCodes.back(), 102);
    {
        const auto shown = std::find(view.calls.begin(), view.calls.end(), "ShowCell(6,1)");
        EXPECT_NE(shown, view.calls.end()) << "the station's new tile is shown";
        EXPECT_LT(shown - view.calls.begin(),
                  std::find(view.calls.begin(), view.calls.end(), "ShowMessageWindow(102)") - view.calls.begin());
    }
    EXPECT_EQ(Units[60201].AiState, 12);
    EXPECT_EQ(GameOver, 1) << "the last enemy major station";

    // Retaken by a cruiser's rear cell: the hold order goes to its front.
    GameOver = 0;
    LiftFromCell(60002);
    Units[60002].X = 0;
    Put(60203, 53, 7, 1, 4);  // rear at (8, 1)? facing 4 puts the rear at (8, 1)
    LiftFromCell(60303);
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

TEST_F(ObjectiveTest, WhoTakesAStation) {
    Goal(6, 1, 1, 1);
    // A computer unit on the player's major station (1, 1).
    const struct {
        int type;
        bool takes;
    } computer[] = {{24, false}, {25, true}, {43, true}, {80, false}, {99, false}};
    for (const auto& c : computer) {
        DrawMap({"A....B....", "..........", ".........."});
        Put(60202, static_cast<std::uint8_t>(c.type), 1, 1);
        EXPECT_EQ(CaptureObjectAt(60202, 1), c.takes) << "type " << c.type;
        EXPECT_EQ(Objects[1].Owner, c.takes ? 2 : 1) << "type " << c.type;
    }
    // The player's destroyer on the computer's major station (6, 1), with
    // another unit of the player's stacked on top of it: a transporter
    // there keeps the station from changing hands.
    const struct {
        int top;  // 0: nothing on top
        bool takes;
    } player[] = {{0, true}, {1, false}, {9, false}, {10, true}};
    for (const auto& c : player) {
        DrawMap({"A....B....", "..........", ".........."});
        Put(60002, 43, 6, 1);
        if (c.top != 0) Put(60003, static_cast<std::uint8_t>(c.top), 6, 1);
        EXPECT_TRUE(CaptureObjectAt(60002, 2)) << "on top " << c.top;
        EXPECT_EQ(Objects[2].Owner, c.takes ? 1 : 2) << "on top " << c.top;
    }
    // A computer unit taking the player's minor station does not judge the
    // player's objective.
    Goal(1, 5, 8, 10);
    DrawMap({"A.a.......", "..........", ".........."});
    Put(60202, 25, 3, 1);
    GameOver = 0;
    CheckObjectsUnderUnit(60202, 1);
    EXPECT_EQ(Objects[2].Owner, 2);
    EXPECT_EQ(GameOver, 0);
}

TEST_F(ObjectiveTest, TheOrdersACaptureGivesTheStationsGroup) {
    const struct {
        const char* what;
        int kind;
        bool computerTakes;  // else the player takes
        int station;         // 1 the major station, 3 the minor one
        int memberState, takerState;
    } cases[] = {
        {"conquest, take the majors", 1, true, 1, 11, 20},
        {"conquest, hold the majors", 2, true, 1, 11, 20},
        {"conquest, destroy a type", 3, true, 1, 0, 0},
        {"liberation, hold the majors", 2, false, 2, 12, 0},
        {"liberation, destroy a type", 3, false, 2, 0, 0},
        {"liberation of a minor station", 1, false, 3, 0, 0},
    };
    for (const auto& c : cases) {
        DrawMap({"A....B..b.", "..........", ".........."});
        for (int k = 1; k <= 3; ++k) Objects[k].Zone = 6;
        Goal(c.kind, 5, 8, 10);
        EnemyGroupCount = 1;
        Groups[1] = TAiGroup{};
        Groups[1].Zone = 6;
        Groups[1].MemberCount = 1;
        Groups[1].Members[1] = 60201;
        Units[60201].AiState = 0;
        const std::uint16_t taker = c.computerTakes ? 60202 : 60002;
        Put(taker, 43, Objects[c.station].X, Objects[c.station].Y);
        EXPECT_TRUE(CaptureObjectAt(taker, c.computerTakes ? 1 : 2)) << c.what;
        EXPECT_EQ(Units[60201].AiState, c.memberState) << c.what;
        EXPECT_EQ(Units[taker].AiState, c.takerState) << c.what;
    }
}

TEST_F(ObjectiveTest, GroupOrdersPassOverTheDestroyedAndTheHolders) {
    Objects[2].Zone = 6;
    EnemyGroupCount = 1;
    Groups[1].Zone = 6;
    const std::uint16_t members[] = {60201, 60202, 60203};
    auto reset = [&] {
        for (std::uint16_t id : members) {
            Put(id, 25, 8, 3);
            Units[id].AiState = 2;
        }
        Units[60202].Active = 0;  // destroyed, still in its slot
        Units[60203].AiState = 20;
        for (int i = 0; i < 3; ++i) Groups[1].Members[i + 1] = members[i];
    };
    reset();
    GroupHoldObject(2, 60204);
    EXPECT_EQ(Units[60201].AiState, 11);
    EXPECT_EQ(Units[60202].AiState, 2);
    EXPECT_EQ(Units[60203].AiState, 20);
    EXPECT_EQ(Units[60204].AiState, 20);
    reset();
    AlertObjectGroup(2);
    EXPECT_EQ(Units[60201].AiState, 12);
    EXPECT_EQ(Units[60202].AiState, 2);
    EXPECT_EQ(Units[60203].AiState, 20);

    // Of two groups in the station's zone, the first takes the order.
    reset();
    EnemyGroupCount = 2;
    Groups[2] = TAiGroup{};
    Groups[2].Zone = 6;
    Groups[2].Members[1] = 60205;
    Put(60205, 25, 9, 3).AiState = 2;
    AlertObjectGroup(2);
    EXPECT_EQ(Units[60201].AiState, 12);
    EXPECT_EQ(Units[60205].AiState, 2);
}

TEST_F(ObjectiveTest, AComputerUnitHoldsTheLastMajorStationOfItsZone) {
    // Zone 6 holds the major stations 1 and 2 and the minor station 3.
    const struct {
        const char* what;
        int kind, x;
        bool holds;
    } cases[] = {
        {"on the zone's last major station", 1, 6, true},
        {"on the same, holding the majors", 2, 6, true},
        {"on the same, destroying a type", 3, 6, false},
        {"on the zone's first major station", 1, 1, false},
        {"on the zone's minor station", 1, 9, false},
        {"beside the last major station", 1, 7, false},
    };
    for (const auto& c : cases) {
        DrawMap({"A....B..b.", "..........", ".........."});
        for (int k = 1; k <= 3; ++k) Objects[k].Zone = 6;
        Goal(c.kind, 5, 8, 10);
        EnemyGroupCount = 1;
        Groups[1] = TAiGroup{};
        Groups[1].Zone = 6;
        Groups[1].Members[1] = 60201;
        Units[60201].AiState = 0;
        TUnit& u = Put(60202, 43, c.x, 1);
        u.Zone = 6;
        HoldObjectIfReached(60202);
        EXPECT_EQ(u.AiState, c.holds ? 20 : 0) << c.what;
        EXPECT_EQ(Units[60201].AiState, c.holds ? 11 : 0) << c.what;
    }
}

TEST_F(ObjectiveTest, AnEscortedShipAtItsDestination) {
    Goal(4, 3, 2, 1, 20);
    Objectives[1].UnitType = 25;
    Objectives[1].TargetObject = 2;  // (6, 1)
    const struct {
        const char* what;
        std::uint16_t id;
        int type, x, y;
        bool arrived;
    } cases[] = {
        {"the player's ship on the station", 60002, 25, 6, 1, true},
        {"the computer's ship there", 60202, 25, 6, 1, false},
        {"a ship of another type", 60002, 43, 6, 1, false},
        {"one row below", 60002, 25, 6, 2, false},
        {"on another station", 60002, 25, 1, 1, false},
    };
    for (const auto& c : cases) {
        Put(c.id, static_cast<std::uint8_t>(c.type), c.x, c.y);
        EXPECT_EQ(IsEscortAtDestination(c.id), c.arrived) << c.what;
        LiftFromCell(c.id);
    }
}

TEST_F(ObjectiveTest, EndGameBooksTheBonusAndShowsTheEndScreen) {
    Goal(1, 10, 15, 20);
    TurnNumber = 8;
    Outcome = 3;
    Difficulty = 2;
    MissionScore = 0;
    GameMode = 2;
    view.InsertInfoLine(0, "a line of the battle");
    const std::uint32_t ended = GamesEnded;
    EndGame();
    EXPECT_EQ(MissionScore, 550);
    EXPECT_TRUE(view.infoLines.empty());
    EXPECT_TRUE(view.battleWindowClosed);
    EXPECT_EQ(GamesEnded, ended + 1);
    ASSERT_FALSE(view.calls.empty());
    EXPECT_EQ(view.calls.back(), "ShowEndOfGameWindow()");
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
