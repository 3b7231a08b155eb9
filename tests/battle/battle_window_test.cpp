// The battle window headless on the shipped missions: clicks become engine
// calls, the views and scrolling, the marks drawn in not-xor, whole turns.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/battle/battle_window_fixture.h"
#include "tests/scratch_dir.h"
#include "tests/engine/scripted_aim.h"
#include "battle/unit_info_panel.h"
#include "engine/saved_games.h"
#include "frontend/main_menu.h"
#include "battle/battle_window.h"
#include "battle/help_pictures.h"
#include "battle/hq_window.h"
#include "battle/map_views.h"
#include "battle/message_window.h"
#include "battle/picture_loading.h"
#include "battle/unit_info_panel.h"
#include "engine/combat.h"
#include "engine/map.h"
#include "engine/movement.h"
#include "engine/objectives.h"
#include "engine/radar.h"
#include "engine/reach_marks.h"
#include "engine/turn_cycle.h"
#include "engine/unit_types.h"
#include "frontend/end_of_game.h"
#include "platform/rtl/paths.h"

namespace {

// The map view and the minimap as the window shows them.
std::vector<std::uint32_t> MapAndMiniMapPixels() {
    std::vector<std::uint32_t> px = MapPixels();
    Bitmap& surface = Form1->Surface();
    const Control& mini = Form1->SMPBox;
    for (int y = mini.Top; y < mini.Top + mini.Height; ++y)
        for (int x = mini.Left; x < mini.Left + mini.Width; ++x) px.push_back(surface.Pixel(x, y).Value);
    return px;
}

// After a view change the window shows what a fresh paint of the view in
// force shows: the map, and the minimap with exactly one frame.
void ExpectAsFreshlyPainted() {
    const auto shown = MapAndMiniMapPixels();
    if (Form1->StrategicShown())
        ::DrawStrategicMap();
    else
        Form1->DrawMapView();
    Form1->DrawMiniMap();
    EXPECT_TRUE(shown == MapAndMiniMapPixels());
}

TEST_F(BattleWindowTest, TheBriefingsShowSetsUpTheBattleAndOpensTurnOne) {
    StartMission(0);
    EXPECT_TRUE(Form1->Active());
    EXPECT_EQ(TurnNumber, 1);
    EXPECT_EQ(answered[F70_PORUKA], 1) << "the turn message, once";
    EXPECT_EQ(OrderMode, 1);
    EXPECT_TRUE(IsPlayerUnit(SelectedUnit));
    EXPECT_EQ(Form1->sbtSTR.Caption.Value(), "STR");
    EXPECT_EQ(BattleSetUpPending, 0);
    EXPECT_EQ(InfoBitmapsMade, 1);
    // The pointer over the map shows its cell and the turn.
    backend.MouseMove(300, 250);
    Drain();
    EXPECT_EQ(Form1->lbX.Caption.Value(), std::to_string(ViewX + 8));
    EXPECT_EQ(Form1->lbY.Caption.Value(), std::to_string(ViewY + 6));
    // The column and row keep their right edges, clear of the points.
    EXPECT_EQ(Form1->lbX.Left + Form1->lbX.Width, 138 + 24);
    EXPECT_EQ(Form1->lbY.Left + Form1->lbY.Width, 167 + 24);
    EXPECT_GT(Form1->lbX.Left, Form1->LBpare.Left + Form1->LBpare.Width);
    SaveScreen("battle-tactical");
}

// The names on the map: each station in the tactical view has its name
// written in the cell beside it, and no name stands in open space.
TEST_F(BattleWindowTest, TheTacticalViewNamesTheStationsBesideThem) {
    // With the map's own rock and planets, as the briefing loads them.
    StartMission(0, 1, [] { LoadTerrainTiles(TerrainSet); });
    Form1->Tblink.Enabled = false;
    ASSERT_GT(Objects.Count, 0u);
    ClickMiniMapAt(Objects[1].X, Objects[1].Y);
    Drain();
    ASSERT_TRUE(CellShown(Objects[1].X, Objects[1].Y));
    Bitmap& surface = Form1->Surface();
    auto yellowIn = [&](int x, int y) {
        int n = 0;
        const int left = kEkrLeft + (x - ViewX - 1) * CellSize, top = kEkrTop + (y - ViewY - 1) * CellSize;
        for (int py = top; py < top + CellSize; ++py)
            for (int px = left; px < left + CellSize; ++px) n += surface.Pixel(px, py) == Colors::Yellow;
        return n;
    };
    std::set<int> named;
    for (int y = ViewY + 1; y <= ViewY + ViewRows && y <= MapHeight; ++y)
        for (int x = ViewX + 1; x <= ViewX + ViewCols && x <= MapWidth; ++x) {
            DecodeCell(x, y);
            const int t = CellInfo.GroundTile;
            if (t < 1 || t > 20) continue;
            ASSERT_LE(t, static_cast<int>(Objects.Count)) << "a name at " << x << "," << y << " and no station to it";
            EXPECT_LE(std::max(std::abs(Objects[t].X - x), std::abs(Objects[t].Y - y)), 1) << "name " << t;
            if (!IsValidId(Map[x][y])) {
                EXPECT_GT(yellowIn(x, y), 10) << "the name of station " << t << " is written";
            }
            named.insert(t);
        }
    for (long k = 1; k <= static_cast<long>(Objects.Count); ++k) {
        const TMapObject& s = Objects[k];
        if (CellShown(s.X - 1, s.Y - 1) && CellShown(s.X + 1, s.Y + 1)) {
            EXPECT_TRUE(named.count(static_cast<int>(k))) << "station " << k << " in view has no name beside it";
        }
    }
    EXPECT_FALSE(named.empty());
    SaveScreen("battle-station-names");
}


// One order of a scripted player through the window: the selected unit goes
// to the marked cell in view nearest its aim (the nearest station or unit of
// the computer's), or stands. False when the selected unit cannot act.
bool ScriptedOrder(const std::function<void(int, int, MouseButton)>& clickCell,
                   const std::function<void()>& clickStand) {
    const std::uint16_t id = SelectedUnit;
    if (!CanTakeOrder(id)) return false;
    const TUnit& u = Units[id];
    int ax = 0, ay = 0;
    NearestAim(u, ax, ay);
    int tx = 0, ty = 0;
    long bestCell = (ax - u.X) * static_cast<long>(ax - u.X) + (ay - u.Y) * static_cast<long>(ay - u.Y);
    for (int x = ViewX + 1; x <= ViewX + ViewCols && x <= MapWidth; ++x)
        for (int y = ViewY + 1; y <= ViewY + ViewRows && y <= MapHeight; ++y) {
            DecodeCell(x, y);
            if (CellInfo.ReachMark == 0 || Map[x][y] > Side1Base) continue;
            const long d = (ax - x) * static_cast<long>(ax - x) + (ay - y) * static_cast<long>(ay - y);
            if (d < bestCell) {
                bestCell = d;
                tx = x;
                ty = y;
            }
        }
    if (tx != 0)
        clickCell(tx, ty, MouseButton::Right);
    else
        clickStand();
    return true;
}

TEST_F(BattleWindowTest, AShippedMissionIsPlayedToItsOutcomeByClicks) {
    // Waits end at their second reading, and no frame is composed on the
    // way: the mission's turns take seconds, not minutes.
    clock.clock.SetStepPerRead(5000);
    SetScreenComposer(nullptr);
    StartMission(8);
    ASSERT_EQ(TurnNumber, 1);
    Form1->Tblink.Enabled = false;
    int orders = 0;
    int lastTurn = TurnNumber;
    int turnsSeen = 1;
    while (GameOver == 0 && Form1->Visible && orders < 2000 && !Application.Terminated()) {
        const bool ordered = ScriptedOrder(
            [this](int x, int y, MouseButton b) { ClickCell(x, y, b); }, [this] { ClickControl(Form1->btSTAND); });
        if (!ordered) {
            // Nobody selected who can act: pick one by a click, or end the
            // turn by STAND when nobody can act.
            std::uint16_t next = 0;
            for (int k = 1; k <= Side1Count && next == 0; ++k)
                if (CanTakeOrder(static_cast<std::uint16_t>(Side1Base + k))) next = static_cast<std::uint16_t>(Side1Base + k);
            if (next == 0) {
                ClickControl(Form1->btSTAND);
            } else {
                if (!CellShown(Units[next].X, Units[next].Y)) ClickMiniMapAt(Units[next].X, Units[next].Y);
                backend.Then([this, next] { ClickCell(Units[next].X, Units[next].Y); });
            }
        }
        ++orders;
        Drain();
        if (TurnNumber != lastTurn) {
            ++turnsSeen;
            lastTurn = TurnNumber;
        }
    }
    EXPECT_NE(GameOver, 0) << "after " << orders << " orders, turn " << TurnNumber;
    EXPECT_FALSE(Form1->Visible) << "the end of the game closes the battle window";
    EXPECT_EQ(answered[F85_KRAJ], 1) << "the end-of-game window";
    EXPECT_EQ(TurnMessages(), turnsSeen) << "one turn message a turn";
    EXPECT_GT(shotsAsked, 0);
}


TEST_F(BattleWindowTest, AScriptedTurnSelectMoveStandBandGroupAndTheNextTurn) {
    StartMission(0);
    Form1->Tblink.Enabled = false;
    ASSERT_EQ(TurnNumber, 1);

    // Select another unit by a click on its cell; its reach is marked.
    const std::uint16_t first = UnitInView(SelectedUnit);
    ASSERT_NE(first, 0);
    ClickCell(Units[first].X, Units[first].Y);
    Drain();
    EXPECT_EQ(SelectedUnit, first);
    EXPECT_EQ(Units[first].Selected, 1);
    int mx = 0, my = 0;
    ASSERT_TRUE(MarkedCell(mx, my)) << "the reach display";

    // Move it with a right click on a marked cell.
    ClickCell(mx, my, MouseButton::Right);
    Drain();
    EXPECT_EQ(Units[first].Acted, 1);
    EXPECT_TRUE(Units[first].X != 0);
    EXPECT_NE(SelectedUnit, first) << "the next unit is selected";

    // An acted unit, selected again and given marks as a return from
    // another window might leave them, does not move twice.
    ClickCell(Units[first].X, Units[first].Y);
    Drain();
    EXPECT_EQ(SelectedUnit, first);
    ShowUnitRange(first, true);
    const int fx = Units[first].X, fy = Units[first].Y;
    if (MarkedCell(mx, my)) {
        ClickCell(mx, my, MouseButton::Right);
        Drain();
    }
    EXPECT_EQ(Units[first].X, fx);
    EXPECT_EQ(Units[first].Y, fy);
    ShowUnitRange(first, false);

    // STAND for the next one.
    const std::uint16_t second = UnitInView(first);
    ASSERT_NE(second, 0);
    ClickCell(Units[second].X, Units[second].Y);
    Drain();
    ClickControl(Form1->btSTAND);
    Drain();
    EXPECT_EQ(Units[second].Acted, 1);

    // A band over the whole view takes the units that can act (no
    // aircraft), and a right click orders them as a group.
    int empty = 0, ey = 0;
    for (int x = ViewX + 1; x <= ViewX + ViewCols && empty == 0; ++x)
        if (Map[x][ViewY + 1] < 59901) {
            empty = x;
            ey = ViewY + 1;
        }
    ASSERT_NE(empty, 0);
    const Point start = CellPoint(empty, ey);
    backend.MouseDown(start.X, start.Y);
    backend.MouseMove(300, 300);
    backend.MouseMove(585, 585);
    backend.MouseUp(585, 585);
    Drain();
    int expected = 0;
    for (int x = ViewX + 1; x <= ViewX + ViewCols; ++x)
        for (int y = ViewY + 1; y <= ViewY + ViewRows; ++y) {
            const std::uint16_t w = Map[x][y];
            if (w > Side1Base && w < Side1Base + 100 && Units[w].Acted == 0 && !IsAircraft(Units[w].Type))
                ++expected;
        }
    EXPECT_EQ(GroupSelection.Count, std::min(expected, 49));
    if (GroupSelection.Count > 0) {
        EXPECT_EQ(GroupMode, 1);
        const std::vector<std::uint16_t> members(GroupSelection.Ids.begin(), GroupSelection.Ids.begin() + GroupSelection.Count);
        const TUnit& m = Units[members.front()];
        ClickCell(std::min<int>(m.X + 2, ViewX + ViewCols), m.Y, MouseButton::Right);
        Drain();
        EXPECT_EQ(GroupMode, 0);
        EXPECT_EQ(GroupSelection.Count, 0);
        for (std::uint16_t id : members)
            if (Units[id].Active != 0 && TurnNumber == 1) {
                EXPECT_EQ(Units[id].Acted, 1) << id;
            }
    }

    // The rest stand until the phase ends; the enemy phase and the next
    // turn's start run inside the last click.
    for (int guard = 0; guard < 60 && TurnNumber == 1 && GameOver == 0; ++guard) {
        std::uint16_t next = CanTakeOrder(SelectedUnit) ? SelectedUnit : 0;
        for (int k = 1; k <= Side1Count && next == 0; ++k)
            if (CanTakeOrder(static_cast<std::uint16_t>(Side1Base + k))) next = static_cast<std::uint16_t>(Side1Base + k);
        if (next != SelectedUnit && next != 0) {
            if (!CellShown(Units[next].X, Units[next].Y)) ClickMiniMapAt(Units[next].X, Units[next].Y);
            backend.Then([this, next] { ClickCell(Units[next].X, Units[next].Y); });
        }
        backend.Then([this] { ClickControl(Form1->btSTAND); });
        Drain();
    }
    EXPECT_EQ(TurnNumber, 2) << "exactly one turn further";
    EXPECT_EQ(TurnMessages(), 2);
    EXPECT_EQ(GameOver, 0);
    EXPECT_EQ(SelectionBlink, 1);
    EXPECT_TRUE(IsPlayerUnit(SelectedUnit));
    // What the map shows equals a fresh paint of it.
    Application.PaintAll();
    const auto shown = MapPixels();
    Form1->DrawMapView();
    EXPECT_TRUE(shown == MapPixels());
}

// A pointer position gives the cell ViewX + ceil(X / s); over the strategic
// view's margins or past the map there is no cell.
TEST_F(BattleWindowTest, PointerToCell) {
    StartMission(0);
    ViewX = 3;
    ViewY = 5;
    int x = 0, y = 0;
    ASSERT_TRUE(Form1->CellAt(42, 43, x, y));
    EXPECT_EQ(x, 4);
    EXPECT_EQ(y, 7);
    ASSERT_TRUE(Form1->CellAt(43, 42, x, y));
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 6);

    Form1->sbtSTR.Caption = std::string("TAC");
    ViewX = ViewY = 0;
    const int width = MapWidth;
    MapWidth = 24;
    EXPECT_FALSE(Form1->CellAt(20, 100, x, y)) << "the margin";
    EXPECT_FALSE(Form1->CellAt(42 + 24 * 21 + 5, 100, x, y)) << "past the map";
    ASSERT_TRUE(Form1->CellAt(43, 22, x, y));
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 2);
    // A hovered enemy is let go over the margin; nothing reads a cell.
    HoverEnemy = Side2Base + 1;
    Form1->EKRMouseMove(10, 10);
    EXPECT_EQ(HoverEnemy, 0);
    MapWidth = width;
}

// Map clicks by button, cell content and mode: the engine call that follows,
// or none.
TEST_F(BattleWindowTest, MapClicksByButtonCellAndMode) {
    StartMission(0);
    Form1->Tblink.Enabled = false;
    const std::uint16_t unit = UnitInView(SelectedUnit);
    ASSERT_NE(unit, 0);
    std::uint16_t enemy = 0;
    int ex = 0, ey = 0;
    struct Row {
        const char* name;
        MouseButton button;
        std::function<void(int&, int&)> setUp;  // chooses the cell, sets the modes
        std::function<void()> check;
    };
    const std::uint16_t start = SelectedUnit;
    const Row rows[] = {
        {"left on an own unit selects it", MouseButton::Left,
         [&](int& x, int& y) { x = Units[unit].X; y = Units[unit].Y; },
         [&] { EXPECT_EQ(SelectedUnit, unit); }},
        {"left in the strategic view does nothing", MouseButton::Left,
         [&](int& x, int& y) { x = Units[unit].X; y = Units[unit].Y; Form1->sbtSTR.Caption = std::string("TAC"); },
         [&] { EXPECT_EQ(SelectedUnit, start); }},
        {"left inside the fire wait does nothing", MouseButton::Left,
         [&](int& x, int& y) { x = Units[unit].X; y = Units[unit].Y; OrderMode = 2; },
         [&] { EXPECT_EQ(SelectedUnit, start); EXPECT_EQ(BandActive, 0); }},
        {"left while units wait to be placed, none picked, does nothing", MouseButton::Left,
         [&](int& x, int& y) { x = Units[unit].X; y = Units[unit].Y; DeployMode = 1; DeployUnit = 0; },
         [&] { EXPECT_EQ(SelectedUnit, start); EXPECT_EQ(BandActive, 0); }},
        {"left on empty space: a band that catches nobody selects the next unit", MouseButton::Left,
         [&](int& x, int& y) { x = ViewX + 1; y = ViewY + 1; while (Map[x][y] >= 59901) ++x; },
         [&] {
             EXPECT_EQ(BandActive, 0);
             EXPECT_EQ(GroupMode, 0);
             EXPECT_EQ(GroupSelection.Count, 0);
             EXPECT_TRUE(CanTakeOrder(SelectedUnit));
         }},
        {"right on a marked cell while units wait to be placed does nothing", MouseButton::Right,
         [&](int& x, int& y) { ASSERT_TRUE(MarkedCell(x, y)); DeployMode = 1; },
         [&] { EXPECT_EQ(Units[start].Acted, 0); }},
        {"right on a marked cell in the fire wait does not move", MouseButton::Right,
         [&](int& x, int& y) { ASSERT_TRUE(MarkedCell(x, y)); OrderMode = 2; },
         [&] { EXPECT_EQ(Units[start].Acted, 0); }},
        {"right on an unmarked cell does nothing", MouseButton::Right,
         [&](int& x, int& y) {
             x = Units[start].X; y = Units[start].Y;
             for (int cx = ViewX + 1; cx <= ViewX + ViewCols; ++cx)
                 for (int cy = ViewY + 1; cy <= ViewY + ViewRows; ++cy) {
                     DecodeCell(cx, cy);
                     if (CellInfo.ReachMark == 0 && Map[cx][cy] < 59901) { x = cx; y = cy; }
                 }
         },
         [&] { EXPECT_EQ(Units[start].Acted, 0); }},
        {"right on a marked cell holding a seen enemy does not move", MouseButton::Right,
         [&](int& x, int& y) {
             ASSERT_TRUE(MarkedCell(x, y));
             enemy = Side2Base + 1;
             TUnit& e = Units[enemy];
             ex = e.X; ey = e.Y;
             LiftFromCell(enemy);
             e.X = static_cast<std::uint8_t>(x); e.Y = static_cast<std::uint8_t>(y);
             e.Background = Map[x][y];
             Map[x][y] = enemy;
             e.Visible = 1;
         },
         [&] { EXPECT_EQ(Units[start].Acted, 0); }},
        // Last, since the unit has then acted.
        {"right on a marked cell moves the selected unit", MouseButton::Right,
         [&](int& x, int& y) { ASSERT_TRUE(MarkedCell(x, y)); },
         [&] { EXPECT_EQ(Units[start].Acted, 1); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row on the turn as it started.
        ASSERT_TRUE(CanTakeOrder(start));
        SelectedUnit = start;
        Units[start].Selected = 1;
        ShowUnitRange(start, true);
        int x = 0, y = 0;
        row.setUp(x, y);
        ClickCell(x, y, row.button);
        Drain();
        row.check();
        // Undo.
        Form1->sbtSTR.Caption = std::string("STR");
        OrderMode = 1;
        DeployMode = 0;
        if (enemy != 0) {
            TUnit& e = Units[enemy];
            Map[e.X][e.Y] = e.Background;
            e.X = static_cast<std::uint8_t>(ex); e.Y = static_cast<std::uint8_t>(ey);
            e.Background = Map[ex][ey];
            Map[ex][ey] = enemy;
            enemy = 0;
        }
        // Only the last row may move the unit; a row before it that did has
        // failed, and the rows after it cannot run on an acted unit.
        if (Units[start].Acted != 0) break;
        ShowUnitRange(start, false);
    }
}


// The loop presents only a changed screen: the blink's ticks and an edge
// scroll step are such changes, and each reaches the screen.
TEST_F(BattleWindowTest, TheBlinkAndAScrollStepReachTheScreen) {
    StartMission(0);
    SetScreenComposer([](bool) { return Application.ChangedFrame(); });
    Application.ProcessMessages();
    ASSERT_TRUE(Form1->Active());
    ASSERT_TRUE(IsPlayerUnit(SelectedUnit));
    SelectionBlink = 1;
    auto seenAsComposed = [&] {
        const Bitmap& composed = Application.ComposeScreen();
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x)
                if (backend.LastFrame.Pixel(x, y) != composed.Pixel(x, y)) return false;
        return true;
    };
    const Bitmap marked = backend.LastFrame;
    for (int phase = 1; phase <= 2; ++phase) {
        SCOPED_TRACE(phase);
        const int frames = backend.FramesPresented;
        clock.clock.Advance(Form1->Tblink.Interval);
        Application.ProcessMessages();
        EXPECT_EQ(backend.FramesPresented, frames + 1);
        EXPECT_TRUE(seenAsComposed());
    }
    const Point cell = CellPoint(Units[SelectedUnit].X, Units[SelectedUnit].Y);
    EXPECT_EQ(backend.LastFrame.Pixel(cell.X, cell.Y), marked.Pixel(cell.X, cell.Y)) << "the mark is back";

    Form1->Tblink.Enabled = false;
    backend.MouseMove(798, 300);
    Drain();
    ASSERT_TRUE(Form1->T1SKROL.Enabled);
    const int vx = ViewX, frames = backend.FramesPresented;
    clock.clock.Advance(Form1->T1SKROL.Interval);
    Application.ProcessMessages();
    EXPECT_EQ(ViewX, vx + 1);
    EXPECT_EQ(backend.FramesPresented, frames + 1);
    EXPECT_TRUE(seenAsComposed());
    // One step every 30 ms while the pointer rests there.
    clock.clock.Advance(29);
    Application.ProcessMessages();
    EXPECT_EQ(ViewX, vx + 1);
    clock.clock.Advance(1);
    Application.ProcessMessages();
    EXPECT_EQ(ViewX, vx + 2);
}

// After every scroll step the map shows what a fresh paint at the new view
// shows, the selected unit's radar circle included.
TEST_F(BattleWindowTest, EdgeScrollingStepsEqualAFreshPaint) {
    StartMission(0);
    Form1->Tblink.Enabled = false;
    // A unit whose radar circle shows, selected, the view round it, the
    // circle reaching over the edge a scroll to the right brings in.
    std::uint16_t circled = 0;
    for (int k = 1; k <= Side1Count && circled == 0; ++k) {
        const auto id = static_cast<std::uint16_t>(Side1Base + k);
        if (Units[id].Active != 0 && Units[id].X != 0 && UnitTypes[Units[id].Type].RadarCircle > 0.0f) circled = id;
    }
    ASSERT_NE(circled, 0);
    SelectedUnit = circled;
    Form1->DrawMiniMapFrame(ViewX, ViewY);
    ViewX = std::clamp(Units[circled].X - ViewCols, 2, MapWidth - ViewCols - 6);
    ViewY = std::clamp(Units[circled].Y - 8, 2, MapHeight - ViewRows - 4);
    Form1->DrawMiniMapFrame(ViewX, ViewY);
    Form1->DrawMapView();
    RadarShown = 1;
    ASSERT_TRUE(SelectedUnit > Side1Base && SelectedUnit < Side1Base + 90);
    Form1->DrawRadarCircle(SelectedUnit);

    // The strips start the timer in their direction; the map stops it.
    backend.MouseMove(798, 300);
    Drain();
    EXPECT_TRUE(Form1->T1SKROL.Enabled);
    EXPECT_EQ(Form1->ScrollDir, 2);
    backend.MouseMove(300, 300);
    Drain();
    EXPECT_FALSE(Form1->T1SKROL.Enabled);
    // Off the game's window over a strip the view stays put; back on the
    // window it moves again only from a strip.
    backend.MouseMove(798, 300);
    backend.PointerLeave();
    Drain();
    EXPECT_FALSE(Form1->T1SKROL.Enabled);
    const int leftAt = ViewX;
    clock.clock.Advance(300);
    Application.ProcessMessages();
    EXPECT_EQ(ViewX, leftAt);
    backend.MouseMove(300, 300);
    Drain();
    EXPECT_FALSE(Form1->T1SKROL.Enabled);
    backend.MouseMove(798, 300);
    Drain();
    EXPECT_TRUE(Form1->T1SKROL.Enabled);
    backend.MouseMove(300, 300);
    Drain();
    // The pointer on any other part of the window stops the scroll, except
    // on the info panel, the help button and the labels.
    struct Over {
        const char* what;
        Point at;
        bool stops;
    };
    const Over overs[] = {
        {"the window's background", {589, 300}, true},
        {"the minimap", CentreOf(Form1->SMPBox), true},
        {"the panel's background", {794, 476}, true},
        {"the message list", CentreOf(Form1->LBinfo), true},
        {"HQ", CentreOf(Form1->btHQ), true},
        {"the view button", CentreOf(Form1->sbtSTR), true},
        {"STAND", CentreOf(Form1->btSTAND), true},
        {"REPAIR", CentreOf(Form1->BtREPAIR), true},
        {"the map", {300, 300}, true},
        {"below the left strip", {2, 594}, true},
        {"above the bottom strip", {400, 595}, true},
        {"the info panel", CentreOf(Form1->ISPIS), false},
        {"the help button", CentreOf(Form1->btHELP), false},
    };
    // REPAIR takes the pointer only while it is enabled.
    const bool repair = Form1->BtREPAIR.Enabled;
    Form1->BtREPAIR.Enabled = true;
    for (const Over& o : overs) {
        SCOPED_TRACE(o.what);
        backend.MouseMove(798, 300);
        Drain();
        ASSERT_TRUE(Form1->T1SKROL.Enabled);
        backend.MouseMove(o.at.X, o.at.Y);
        Drain();
        EXPECT_EQ(Form1->T1SKROL.Enabled, !o.stops);
    }
    Form1->BtREPAIR.Enabled = repair;
    // The deployment list, in front of the info panel while it shows.
    Form1->PBAVION.Show();
    Form1->ISPIS.Hide();
    Form1->PBAVION.BringToFront();
    backend.MouseMove(798, 300);
    Drain();
    ASSERT_TRUE(Form1->T1SKROL.Enabled);
    backend.MouseMove(CentreOf(Form1->PBAVION).X, CentreOf(Form1->PBAVION).Y);
    Drain();
    EXPECT_FALSE(Form1->T1SKROL.Enabled) << "the deployment list";
    Form1->PBAVION.Hide();
    Form1->ISPIS.Show();
    backend.MouseMove(300, 300);
    Drain();

    for (std::uint16_t dir : {2, 4, 1, 3, 2, 2}) {
        SCOPED_TRACE(dir);
        const int vx = ViewX, vy = ViewY;
        Form1->ScrollDir = dir;
        Form1->T1SKROLTimer();
        EXPECT_EQ(std::abs(ViewX - vx) + std::abs(ViewY - vy), 1);
        const auto scrolled = MapPixels();
        Form1->DrawMapView();
        EXPECT_TRUE(scrolled == MapPixels());
        // The minimap frame moved with the view.
        Form1->ScrollDir = dir;
        Form1->T1SKROLTimer();
        ExpectAsFreshlyPainted();
    }
    // At the bound the timer does nothing; one cell short of it, it steps.
    // A map taller than wide tells the two sides apart.
    const int width = MapWidth, height = MapHeight;
    ASSERT_GE(height, 24);
    MapWidth = height - 6;
    struct Bound {
        std::uint16_t dir;
        int viewX, viewY, afterX, afterY;
    };
    const Bound bounds[] = {
        {1, 0, 5, 0, 5},
        {1, 1, 5, 0, 5},
        {2, MapWidth - ViewCols, 5, MapWidth - ViewCols, 5},
        {2, MapWidth - ViewCols - 1, 5, MapWidth - ViewCols, 5},
        {3, 5, 0, 5, 0},
        {3, 5, 1, 5, 0},
        {4, 5, height - ViewRows, 5, height - ViewRows},
        {4, 5, height - ViewRows - 1, 5, height - ViewRows},
    };
    for (const Bound& b : bounds) {
        SCOPED_TRACE(std::to_string(b.dir) + " from " + std::to_string(b.viewX) + ", " + std::to_string(b.viewY));
        Form1->DrawMiniMapFrame(ViewX, ViewY);
        ViewX = b.viewX;
        ViewY = b.viewY;
        Form1->DrawMiniMapFrame(ViewX, ViewY);
        Form1->DrawMapView();
        Form1->ScrollDir = b.dir;
        Form1->T1SKROLTimer();
        EXPECT_EQ(ViewX, b.afterX);
        EXPECT_EQ(ViewY, b.afterY);
    }
    MapWidth = width;
    Form1->DrawMiniMapFrame(ViewX, ViewY);
    ViewX = 0;
    ViewY = 5;
    Form1->DrawMiniMapFrame(ViewX, ViewY);
    Form1->DrawMapView();
    backend.MouseMove(2, 300);
    Drain();
    EXPECT_FALSE(Form1->T1SKROL.Enabled) << "the left strip at the left edge";
    RadarShown = 0;
}

// The minimap frame, the radar circle and the band drawn twice leave every
// pixel as it was.
TEST_F(BattleWindowTest, NotXorMarksDrawnTwiceRestoreTheScreen) {
    StartMission(0);
    Form1->Tblink.Enabled = false;
    const auto before = WindowPixels();
    Form1->DrawMiniMapFrame(ViewX, ViewY);
    EXPECT_FALSE(before == WindowPixels());
    Form1->DrawMiniMapFrame(ViewX, ViewY);
    EXPECT_TRUE(before == WindowPixels());
    Form1->DrawRadarCircle(SelectedUnit);
    EXPECT_FALSE(before == WindowPixels());
    Form1->DrawRadarCircle(SelectedUnit);
    EXPECT_TRUE(before == WindowPixels());
    // A band dragged about and released: the marks go with it.
    ASSERT_LT(Map[ViewX + 1][ViewY + 1], 59901) << "the band starts on empty space";
    Form1->EKRMouseDown(MouseButton::Left, 10, 10);
    const auto unbanded = WindowPixels();
    Form1->EKRMouseMove(100, 80);
    Form1->EKRMouseMove(60, 140);
    EXPECT_EQ(BandActive, 1);
    EXPECT_FALSE(unbanded == WindowPixels());
    // Drawn once more where it stands, the band is gone without a trace.
    ::Canvas& ekr = *Form1->EKR.Canvas;
    ekr.Pen.Mode = PenMode::NotXor;
    ekr.Brush.Style = BrushStyle::Clear;
    ekr.Rectangle(Form1->BandStart.X, Form1->BandStart.Y, Form1->BandCorner.X, Form1->BandCorner.Y);
    EXPECT_TRUE(unbanded == WindowPixels());
    ekr.Rectangle(Form1->BandStart.X, Form1->BandStart.Y, Form1->BandCorner.X, Form1->BandCorner.Y);
    // Whatever group mode stood when the band was let go, catching nobody
    // ends it.
    GroupMode = 1;
    Form1->EKRMouseUp(MouseButton::Left, 60, 140);
    EXPECT_EQ(BandActive, 0);
    // Nobody was caught: the next unit is selected, its marks drawn anew.
    EXPECT_EQ(GroupSelection.Count, 0);
    EXPECT_EQ(GroupMode, 0);
}

TEST_F(BattleWindowTest, TheViewButtonSwitchesViewsAndRecentres) {
    StartMission(0);
    Form1->Tblink.Enabled = false;
    Form1->DrawMiniMapFrame(ViewX, ViewY);
    ViewX = 3;
    ViewY = 10;
    Form1->DrawMapView();
    Form1->DrawMiniMapFrame(ViewX, ViewY);
    SoundCodes sounds;
    ClickControl(Form1->sbtSTR);
    Drain();
    EXPECT_EQ(sounds.codes, std::vector<int>{253});
    EXPECT_EQ(Form1->sbtSTR.Caption.Value(), "TAC");
    EXPECT_FALSE(Form1->btSTAND.Enabled);
    EXPECT_EQ(ViewX, 0);
    EXPECT_EQ(ViewY, std::min(3, MapHeight - 28 < 0 ? 0 : MapHeight - 28));
    // The strategic view ignores map clicks and the blink.
    const std::uint16_t selected = SelectedUnit;
    const std::uint16_t other = UnitInView(selected);
    if (other != 0) {
        Form1->EKRMouseDown(MouseButton::Left, 30, 30);
        EXPECT_EQ(SelectedUnit, selected);
    }
    const auto still = WindowPixels();
    SelectionBlink = 1;
    Form1->TblinkTimer();
    EXPECT_TRUE(still == WindowPixels());
    // The pointer over the strategic view shows its 21-pixel cell.
    ASSERT_NE(MapWidth, 24);
    ASSERT_NE(MapHeight, 24);
    backend.MouseMove(300, 250);
    Drain();
    EXPECT_EQ(Form1->lbX.Caption.Value(), std::to_string(ViewX + 15));
    EXPECT_EQ(Form1->lbY.Caption.Value(), std::to_string(ViewY + 12));
    SaveScreen("battle-strategic");
    ExpectAsFreshlyPainted();

    ClickControl(Form1->sbtSTR);
    Drain();
    EXPECT_EQ(Form1->sbtSTR.Caption.Value(), "STR");
    EXPECT_TRUE(Form1->btSTAND.Enabled);
    EXPECT_EQ(ViewX, 7) << "a round trip from below 7 does not return to the edge";
    ExpectAsFreshlyPainted();

    // A minimap click centres the view on the clicked place.
    ClickMiniMapAt(1, 1);
    Drain();
    EXPECT_EQ(ViewX, 0);
    EXPECT_EQ(ViewY, 0);
    ExpectAsFreshlyPainted();
    ClickMiniMapAt(20, 20);
    Drain();
    EXPECT_EQ(ViewX, std::min(19 - 7, MapWidth - 14));
    EXPECT_EQ(ViewY, std::min(19 - 7, MapHeight - 14));
    ExpectAsFreshlyPainted();
    // In the strategic view too.
    ClickControl(Form1->sbtSTR);
    Drain();
    const int strategicX = ViewX;
    ClickMiniMapAt(MapWidth, MapHeight);
    Drain();
    EXPECT_EQ(ViewX, std::max(0, MapWidth - 28));
    ASSERT_NE(ViewX, strategicX) << "the click moves the view";
    ExpectAsFreshlyPainted();
}

TEST_F(BattleWindowTest, RepairClampsItsPointsAndLogsThem) {
    StartMission(0);
    Form1->Tblink.Enabled = false;
    const std::uint16_t id = SelectedUnit;
    TUnit& u = Units[id];
    const int full = UnitTypes[u.Type].Shield + u.ShieldBonus;
    // Put a station of the player's beside the unit: 3 points offered.
    const int k = 1;
    Objects[k].Owner = 1;
    Objects[k].X = static_cast<std::uint8_t>(u.X + 1);
    Objects[k].Y = u.Y;
    ASSERT_EQ(FindRepairProvider(id).Points, 3);
    u.Shield = static_cast<std::uint8_t>(full - 1);

    // Nothing while units wait to be placed.
    DeployMode = 1;
    Form1->BtREPAIRClick();
    EXPECT_EQ(u.Shield, full - 1);
    DeployMode = 0;

    UpdateRepairButton(id);
    ASSERT_TRUE(Form1->BtREPAIR.Enabled);
    ClickControl(Form1->BtREPAIR);
    Drain();
    EXPECT_EQ(u.Shield, full) << "one point short gets one point";
    EXPECT_EQ(u.Acted, 1);
    ASSERT_GE(Form1->LBinfo.Items.Count(), 2);
    EXPECT_EQ(Form1->LBinfo.Items[1], "           repaired for 1 armor");
    std::string code = UnitTypes[u.Type].Code.str() + " ";
    if (code.size() > 4) code.resize(4);
    EXPECT_EQ(Form1->LBinfo.Items[0], code + Trim(u.Name.str()));
    EXPECT_NE(SelectedUnit, id) << "the next unit is selected";
}

TEST_F(BattleWindowTest, TheStatusStripCountsActedUnitsFromTheLeft) {
    StartMission(0);
    Form1->Tblink.Enabled = false;
    for (int k = 1; k <= Side1Count; ++k) Units[Side1Base + k].Active = k <= 5 ? 1 : 0;
    for (int k = 1; k <= 5; ++k) Units[Side1Base + k].Acted = 0;
    Units[Side1Base + 4].Acted = 1;
    Units[Side1Base + 5].Acted = 1;
    Form1->DrawUnitStatusStrip();
    Bitmap& s = Form1->Surface();
    for (int m = 1; m <= 6; ++m) {
        const Color inside = s.Pixel(9 + (m - 1) * 12 + 4, 595);
        if (m <= 2) EXPECT_EQ(inside, Colors::Silver) << m;
        else if (m <= 5) EXPECT_EQ(inside, Colors::Navy) << m;
        else EXPECT_EQ(inside, Colors::Gray) << m;
    }
}

TEST_F(BattleWindowTest, HqHelpAndAltF4) {
    StartMission(0);
    bool hqModal = false;
    SoundCodes sounds;
    std::vector<int> soundsAtOpen;
    ClickControl(Form1->btHQ);
    backend.Then([&] {
        hqModal = F95_HQ->Visible && F95_HQ->Active() && F95_HQ->btRETURN.Visible;
        soundsAtOpen = sounds.codes;
    });
    Drain();
    EXPECT_TRUE(hqModal) << "the HQ button opens the HQ window, modally";
    // The click; the HQ window's own opening sound (251) is a silent one.
    EXPECT_EQ(soundsAtOpen, std::vector<int>{253});
    EXPECT_EQ(answered[F95_HQ], 1);
    EXPECT_FALSE(F95_HQ->Visible) << "its RETURN closes it";
    EXPECT_TRUE(Form1->Active()) << "and the battle window is active again";
    Bounds help{};
    ClickControl(Form1->btHELP);
    backend.Then([&] { help = {Fhelp->Left, Fhelp->Top, Fhelp->Width, Fhelp->Height}; });
    Drain();
    EXPECT_EQ(answered[Fhelp], 1);
    EXPECT_EQ(Fhelp->Tag, 1);
    EXPECT_EQ(help.Width, 606) << "the battle's help picture";
    EXPECT_EQ(help.Height, 540);
    EXPECT_EQ(TurnNumber, 1) << "returning changes nothing";
    // STAND clicks before it acts.
    sounds.codes.clear();
    ClickControl(Form1->btSTAND);
    Drain();
    ASSERT_FALSE(sounds.codes.empty());
    EXPECT_EQ(sounds.codes.front(), 253);

    backend.PressKey(Key::F4, ShiftAlt);
    Drain();
    ASSERT_EQ(dialogs.dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.dialogs.shown[0].text, "GAME OVER. NEXT TIME USE EXIT BUTTON");
    EXPECT_EQ(GameOver, 1);
    EXPECT_FALSE(Form1->Visible);
    EXPECT_TRUE(Application.Terminated()) << "the restore-and-quit helper closes the main window";
}


// A battle left in the strategic view (aborted at the HQ) hands the next one
// the tactical view with STAND working.
TEST_F(BattleWindowTest, TheNextBattleStartsTacticalWithStandEnabled) {
    StartMission(0);
    ClickControl(Form1->sbtSTR);
    Drain();
    ASSERT_EQ(Form1->sbtSTR.Caption.Value(), "TAC");
    ASSERT_FALSE(Form1->btSTAND.Enabled);
    ClickControl(Form1->btHQ);
    dialogs.dialogs.yesNoAnswers = {true};
    backend.Then([this] { ClickControl(F95_HQ->btEND); });
    Drain();
    ASSERT_FALSE(Form1->Visible);
    ASSERT_EQ(Outcome, 100);

    StartMission(1);
    EXPECT_EQ(TurnNumber, 1);
    EXPECT_EQ(Form1->sbtSTR.Caption.Value(), "STR");
    EXPECT_TRUE(Form1->btSTAND.Enabled);
    const std::uint16_t id = SelectedUnit;
    ASSERT_TRUE(CanTakeOrder(id));
    ClickControl(Form1->btSTAND);
    Drain();
    EXPECT_EQ(Units[id].Acted, 1) << "STAND gives its order";
}

// A mission to hold stations for a number of turns, with nobody left who
// can take an order: STAND ends each turn, and the mission reaches its limit.
TEST_F(BattleWindowTest, InstallationsOnlyAHoldMissionReachesItsTurnLimitByStand) {
    clock.clock.SetStepPerRead(5000);
    SetScreenComposer(nullptr);
    StartMission(3, 1, [] {
        OnlyAnInstallation();
        Objectives[1].TurnLimit = 3;
    });
    ASSERT_EQ(Objectives[1].Kind, 2);
    EXPECT_EQ(TurnNumber, 1) << "the turn does not run on by itself";
    EXPECT_TRUE(Form1->Active());
    EXPECT_FALSE(AnyUnitCanTakeOrder());
    for (int guard = 0; guard < 10 && GameOver == 0 && Form1->Visible; ++guard) {
        ClickControl(Form1->btSTAND);
        Drain();
    }
    EXPECT_EQ(GameOver, 1);
    EXPECT_EQ(TurnNumber, 3);
    EXPECT_EQ(answered[F85_KRAJ], 1);
    EXPECT_EQ(TurnMessages(), 3);
}

// With nothing that can act in a mission that never ends by itself, the
// player still reaches the HQ and can abort there.
TEST_F(BattleWindowTest, InstallationsOnlyTheHqAbortsAMissionThatNeverEnds) {
    StartMission(0, 1, [] {
        OnlyAnInstallation();
        Objectives[1].Kind = 6;
    });
    EXPECT_EQ(TurnNumber, 1);
    EXPECT_TRUE(Form1->Active());
    ASSERT_TRUE(Form1->btHQ.Enabled);
    ClickControl(Form1->btHQ);
    // The HQ's EXIT TO MENU, answered Yes.
    dialogs.dialogs.yesNoAnswers = {true};
    backend.Then([this] {
        ASSERT_TRUE(F95_HQ->Visible);
        ClickControl(F95_HQ->btEND);
    });
    Drain();
    EXPECT_EQ(answered[F85_KRAJ], 1) << "the end-of-game window";
    EXPECT_EQ(Outcome, 100);
    EXPECT_EQ(TurnNumber, 1);
    EXPECT_FALSE(Form1->Visible);
    EXPECT_FALSE(F95_HQ->Visible);
}

// Show activates at once: a modal window's button (as the briefing's OK)
// shows the battle window, whose activation runs the first turn inside that
// Show; when the modal window closes, the battle stays on top and active,
// over the menu.
TEST_F(BattleWindowTest, ShownFromAModalWindowTheBattleTakesTheActivation) {
    const auto records = ShippedPlayableRecords();
    BuildShippedMission(records[0], 1);
    StartShippedBattle();
    F2_MENI->Show();
    Drain();
    Form briefing({200, 150, 400, 300}, FormPlacement::Centred);
    Button ok(&briefing, {150, 250, 100, 30}, "OK");
    int turnAfterShow = -1;
    ok.OnClick = [&] {
        Form1->Show();
        turnAfterShow = TurnNumber;
        briefing.Close();
    };
    backend.Then([&] { ClickControl(ok); });
    briefing.ShowModal();
    Drain();
    EXPECT_EQ(turnAfterShow, 1) << "the first turn ran inside Show";
    EXPECT_TRUE(Form1->Active());
    Form* top = nullptr;
    for (Form* f : Application.Forms())
        if (f->Visible) top = f;
    EXPECT_EQ(top, Form1) << "the menu does not rise over the battle";
    EXPECT_TRUE(F2_MENI->Visible);
    EXPECT_EQ(TurnMessages(), 1);
}

// A loaded game whose battle window is painted before its activation is
// still set up once, by its own flag; later activations set up nothing.
TEST_F(BattleWindowTest, TheSetUpIsGuardedByItsOwnFlagNotByAPaint) {
    const auto records = ShippedPlayableRecords();
    BuildShippedMission(records[0], 1);
    StartShippedBattle();
    const auto dir = TestScratchDir("saves");
    TurnNumber = 4;
    WriteSaveFile((dir / "four.sav").string());
    ResetGameState();
    BattleSetUpPending = 0;
    dialogs.dialogs.fileAnswers.push_back((dir / "four.sav").string());
    ASSERT_TRUE(LoadGame());
    EXPECT_EQ(BattleSetUpPending, 1) << "a good load asks for the set-up";
    RestoreAfterLoad = 1;
    const int loadedTurn = TurnNumber;
    // A paint first: it consumes RestoreAfterLoad.
    MakeInfoBitmaps();
    CreateMapBitmaps();
    LayoutMiniMap();
    Form1->FormPaint();
    EXPECT_EQ(RestoreAfterLoad, 0);
    Form1->Show();
    Drain();
    EXPECT_EQ(TurnNumber, loadedTurn + 1) << "the activation set the battle up";
    EXPECT_EQ(BattleSetUpPending, 0);
    ClickControl(Form1->btHQ);
    Drain();
    EXPECT_EQ(TurnNumber, loadedTurn + 1) << "returning from the HQ sets up nothing";
}

TEST_F(BattleWindowTest, EdgeStripsInTheCornersAndTheStrategicView) {
    StartMission(0);
    Form1->Tblink.Enabled = false;
    // At the right edge the right strip does nothing, and it stops the
    // upward scroll the top strip started.
    Form1->DrawMiniMapFrame(ViewX, ViewY);
    ViewX = MapWidth - ViewCols;
    ViewY = 5;
    Form1->DrawMapView();
    Form1->DrawMiniMapFrame(ViewX, ViewY);
    backend.MouseMove(400, 1);
    Drain();
    EXPECT_TRUE(Form1->T1SKROL.Enabled);
    EXPECT_EQ(Form1->ScrollDir, 3);
    backend.MouseMove(798, 100);
    Drain();
    EXPECT_FALSE(Form1->T1SKROL.Enabled);
    // In the strategic view a strip starts the timer, and nothing scrolls.
    ClickControl(Form1->sbtSTR);
    Drain();
    const int vx = ViewX, vy = ViewY;
    backend.MouseMove(2, 300);
    Drain();
    EXPECT_TRUE(Form1->T1SKROL.Enabled);
    Form1->T1SKROLTimer();
    EXPECT_EQ(ViewX, vx);
    EXPECT_EQ(ViewY, vy);
    // Over a 24-cell side the strategic view starts at 0.
    ClickControl(Form1->sbtSTR);
    Drain();
    const int width = MapWidth;
    MapWidth = 24;
    ViewX = 5;
    Form1->sbtSTRClick();
    EXPECT_EQ(ViewX, 0);
    Form1->sbtSTRClick();
    EXPECT_EQ(ViewX, 0);
    // The round trip by map size and place: a side between 14 and 28 cells
    // (not 24) stays on the map, flush with its far edge; a 24-cell side
    // comes back to 0; each axis keeps to its own side.
    const int height = MapHeight;
    struct Trip {
        int width, height, viewX, viewY;
        int strategicX, strategicY, backX, backY;
    };
    const Trip trips[] = {
        {20, 40, 3, 3, 0, 0, 6, 7},         {27, 40, 3, 3, 0, 0, 7, 7},
        {40, 40, 30, 3, 12, 0, 19, 7},      {40, 60, 30, 40, 12, 32, 19, 39},
        {24, 40, 5, 10, 0, 3, 0, 10},       {40, 24, 10, 5, 3, 0, 10, 0},
    };
    for (const Trip& t : trips) {
        SCOPED_TRACE(std::to_string(t.width) + " x " + std::to_string(t.height) + " from " +
                     std::to_string(t.viewX) + ", " + std::to_string(t.viewY));
        MapWidth = t.width;
        MapHeight = t.height;
        ViewX = t.viewX;
        ViewY = t.viewY;
        Form1->sbtSTRClick();
        EXPECT_EQ(ViewX, t.strategicX);
        EXPECT_EQ(ViewY, t.strategicY);
        Form1->sbtSTRClick();
        EXPECT_EQ(ViewX, t.backX);
        EXPECT_EQ(ViewY, t.backY);
    }
    MapWidth = width;
    MapHeight = height;

    // Each strip, in turn, stops what ran and starts its own direction
    // while the view can still move that way; a map wider than tall tells
    // the two sides apart.
    MapWidth = 50;
    MapHeight = 36;
    struct Strip {
        const char* what;
        Point at;
        int viewX, viewY;
        bool starts;
        int dir;
    };
    const Strip strips[] = {
        {"left", {2, 300}, 5, 5, true, 1},
        {"left at the edge", {2, 300}, 0, 5, false, 0},
        {"right one cell short", {798, 300}, 50 - ViewCols - 1, 5, true, 2},
        {"right at the edge", {798, 300}, 50 - ViewCols, 5, false, 0},
        {"top", {400, 1}, 5, 1, true, 3},
        {"top at the edge", {400, 1}, 5, 0, false, 0},
        {"bottom one cell short", {400, 598}, 5, 36 - ViewRows - 1, true, 4},
        {"bottom at the edge", {400, 598}, 5, 36 - ViewRows, false, 0},
    };
    for (const Strip& s : strips) {
        SCOPED_TRACE(s.what);
        ViewX = s.viewX;
        ViewY = s.viewY;
        Form1->ScrollDir = 0;
        Form1->T1SKROL.Enabled = true;
        backend.MouseMove(s.at.X, s.at.Y);
        Drain();
        EXPECT_EQ(Form1->T1SKROL.Enabled, s.starts);
        if (s.starts) EXPECT_EQ(Form1->ScrollDir, s.dir);
    }
    MapWidth = width;
    MapHeight = height;
}

}  // namespace
