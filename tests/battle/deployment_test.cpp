// Deployment of bought aircraft and installations: the list, the pick, the
// placing through the placement rule, the end of deployment, and the whole
// way from the HQ window through unit production back to the battle.
#include "battle/cell_painters.h"
#include "battle/deployment.h"
#include "battle/hq_window.h"
#include "battle/picture_loading.h"
#include "engine/deployment_queue.h"
#include "engine/saved_games.h"
#include "tests/battle/purchase_fixture.h"
#include "tests/scratch_dir.h"
#include "tests/shipped_missions.h"

namespace {

class Deployment : public PurchaseTest {
protected:
    // The battle window up and active at the start of its first turn, past
    // the turn message.
    void ShowBattle() {
        ViewX = 0;
        ViewY = 0;
        Form1->Show();
        Drain();
        ASSERT_EQ(messages, std::vector<int>{1});
        messages.clear();
    }
    // Lets the deployment timer tick (it acts only while the battle window
    // is active).
    void Tick() {
        clock.clock.Advance(20);
        Drain();
    }
    // The whole battle window painted again, as when it is uncovered.
    void Repaint() {
        Form1->Invalidate();
        Application.PaintAll();
    }
    void ClickRow(int row) { ClickOn(Form1->PBAVION, 20, 23 * (row - 1) + 10); }
    // A left click on map cell (x, y) of the tactical view.
    void ClickCell(int x, int y) { ClickOn(Form1->EKR, (x - ViewX - 1) * 42 + 20, (y - ViewY - 1) * 42 + 20); }

    // The list box as the player should see it, drawn here from scratch: the
    // battle window's grey under the grey outline's top and left edges; per
    // row (23 pixels apart)
    // a silver box with the unit's picture shrunk onto blue and its code,
    // four blanks and its trimmed name in yellow, or a grey box once the
    // unit stands on the map; the "SELECTED: " line for the pick.
    struct Row {
        std::uint16_t id;
        bool placed;
    };
    static Bitmap ExpectedList(const std::vector<Row>& rows, std::uint16_t picked) {
        Bitmap b(195, 255);
        b.Fill(Colors::Gray);
        Canvas& k = *b.Canvas();
        k.Pen.Color = Colors::Gray;
        k.Brush.Style = BrushStyle::Clear;
        k.Rectangle(0, 0, 200, 350);
        auto box = [&k](int x1, int y1, int x2, int y2, Color c) {
            k.Pen.Color = c;
            k.Brush.Style = BrushStyle::Solid;
            k.Brush.Color = c;
            k.Rectangle(x1, y1, x2, y2);
        };
        auto text = [&k](int x, int y, const std::string& t) {
            k.Font.Name = "CURIER NEW";
            k.Font.Size = ScaledFontSize(8);
            k.Font.Bold = true;
            k.Font.Color = Colors::Yellow;
            k.TextOut(x, y, t);
        };
        auto trimmed = [](std::string s) {
            s.erase(0, s.find_first_not_of(' '));
            s.erase(s.find_last_not_of(' ') + 1);
            return s;
        };
        auto label = [&](std::uint16_t id) {
            return UnitTypes[Units[id].Type].Code.str() + "    " + trimmed(Units[id].Name.str());
        };
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const int y = 23 * static_cast<int>(i);
            if (rows[i].placed) {
                box(2, y, 207, y + 21, Colors::Gray);
                continue;
            }
            const TUnit& u = Units[rows[i].id];
            const int column = u.Type >= 107 && u.Type <= 109 ? SpriteColumnForType(u.Type) : 6;
            Bitmap cell(CellSize, CellSize);
            cell.Fill(Colors::Blue);
            UnitImagesOwn.Draw(*cell.Canvas(), 0, 0, UnitTypes[u.Type].Picture * 8 + column);
            box(2, y, 217, y + 21, Colors::Silver);
            k.StretchDraw({2, y, 23, y + 21}, cell);
            text(47, y + 1, label(rows[i].id));
        }
        if (picked != 0) {
            box(1, 230, 205, 250, Colors::Gray);
            text(2, 230, "SELECTED: " + label(picked));
        }
        return b;
    }
    // Whether the list box on the screen is the expected picture (but for
    // the help button lying over its right edge); names the first pixel that
    // differs.
    static ::testing::AssertionResult ListShows(const Bitmap& expected) {
        const Point o = Form1->PBAVION.ScreenOrigin();
        const Point h = Form1->btHELP.ScreenOrigin();
        const Bitmap& screen = Application.ComposeScreen();
        for (int y = 0; y < expected.Height(); ++y)
            for (int x = 0; x < expected.Width(); ++x)
                if (!(o.X + x >= h.X && o.X + x < h.X + Form1->btHELP.Width && o.Y + y >= h.Y &&
                      o.Y + y < h.Y + Form1->btHELP.Height) &&
                    screen.Pixel(o.X + x, o.Y + y) != expected.Pixel(x, y))
                    return ::testing::AssertionFailure() << "the list differs first at (" << x << ", " << y << "): " << std::hex
                                                       << screen.Pixel(o.X + x, o.Y + y).Value << " for " << expected.Pixel(x, y).Value;
        return ::testing::AssertionSuccess();
    }
};

TEST_F(Deployment, ListPickPlaceAndEnd) {
    Ship(Side1Base + 5, 80).Name = " Hawk  ";
    Ship(Side1Base + 7, 105).Name = "Anvil ";
    Ship(Side1Base + 8, 109).Name = "Eye";
    DeployMode = 1;
    ShowBattle();
    Tick();
    EXPECT_EQ(messages, std::vector<int>{52}) << "how to deploy, once the battle window is active";
    EXPECT_FALSE(Form1->TMavion.Enabled);
    Tick();
    EXPECT_EQ(messages.size(), 1u) << "the instructions show once";

    Application.PaintAll();
    EXPECT_EQ(DeployLeft, 3);
    EXPECT_FALSE(Form1->btHQ.Enabled);
    EXPECT_TRUE(Form1->PBAVION.Visible);
    EXPECT_FALSE(Form1->ISPIS.Visible);
    EXPECT_EQ(Units[Side1Base + 5].DestY, 1);
    EXPECT_EQ(Units[Side1Base + 7].DestY, 2);
    EXPECT_EQ(Units[Side1Base + 8].DestY, 3);
    // Each row: a silver box, the picture on blue, the code and the name.
    const Point list = Form1->PBAVION.ScreenOrigin();
    EXPECT_EQ(Application.ScreenPixel(list.X + 150, list.Y + 23 + 18), Colors::Silver);
    EXPECT_EQ(Application.ScreenPixel(list.X + 150, list.Y + 2 * 23 + 20), Colors::Silver) << "row 3's foot";
    EXPECT_EQ(Application.ScreenPixel(list.X + 3, list.Y + 1), Colors::Blue);
    const std::uint16_t hawkId = Side1Base + 5, anvilId = Side1Base + 7, eyeId = Side1Base + 8;
    EXPECT_TRUE(ListShows(ExpectedList({{hawkId, false}, {anvilId, false}, {eyeId, false}}, 0)));

    // Below the last row, nothing is picked; with nothing picked a click on
    // a free station cell places nothing.
    ClickRow(4);
    EXPECT_EQ(DeployUnit, 0);
    EXPECT_TRUE(ListShows(ExpectedList({{hawkId, false}, {anvilId, false}, {eyeId, false}}, 0))) << "no pick shown";
    ClickCell(3, 4);
    EXPECT_EQ(Map[3][4], kObjectCell);
    EXPECT_EQ(messages, std::vector<int>{52});
    ClickRow(2);
    EXPECT_EQ(DeployUnit, Side1Base + 7);
    EXPECT_TRUE(ListShows(ExpectedList({{hawkId, false}, {anvilId, false}, {eyeId, false}}, anvilId))) << "at the click";
    SaveScreen("battle-deployment-list");
    // STAND does nothing meanwhile, not even for a unit picked before.
    SelectedUnit = Side1Base + 1;
    ClickOn(Form1->btSTAND);
    EXPECT_EQ(Units[Side1Base + 1].Acted, 0);
    EXPECT_EQ(DeployMode, 1);
    SelectedUnit = 0;
    Repaint();
    EXPECT_TRUE(ListShows(ExpectedList({{hawkId, false}, {anvilId, false}, {eyeId, false}}, anvilId))) << "after a repaint";
    EXPECT_EQ(Application.ScreenPixel(list.X + 190, list.Y + 245), Colors::Gray);  // the "SELECTED:" line

    // A fighter that was on the map before the purchase has no row.
    Ship(Side1Base + 6, 80, 15, 12);
    // A cell off the station's object cells is refused with the rule; the pick stays.
    ClickCell(5, 9);
    EXPECT_EQ(messages, (std::vector<int>{52, 54}));
    EXPECT_EQ(DeployUnit, Side1Base + 7);
    EXPECT_EQ(Units[Side1Base + 7].X, 0);
    // The start cell of an own fighter that flew off this turn: the box
    // first, then the rule.
    TUnit& flown = Ship(Side1Base + 9, 80, 12, 3);
    flown.Acted = 1;
    flown.TargetX = 7;
    flown.TargetY = 7;
    ClickCell(7, 7);
    EXPECT_EQ(LastBox(), "You have already placed air unit here.");
    EXPECT_EQ(messages, (std::vector<int>{52, 54, 54}));
    EXPECT_EQ(Map[7][7], kObjectCell);
    messages.pop_back();
    ClickCell(3, 4);
    const TUnit& anvil = Units[Side1Base + 7];
    EXPECT_EQ(anvil.X, 3);
    EXPECT_EQ(anvil.Y, 4);
    EXPECT_EQ(anvil.Background, kObjectCell);
    EXPECT_EQ(Map[3][4], Side1Base + 7);
    EXPECT_EQ(anvil.Acted, 1) << "installations work from the next turn";
    EXPECT_EQ(anvil.DestY, 0) << "the placed unit leaves its row";
    EXPECT_EQ(DeployUnit, 0);
    EXPECT_EQ(DeployLeft, 2);
    EXPECT_TRUE(ListShows(ExpectedList({{hawkId, false}, {anvilId, true}, {eyeId, false}}, anvilId)))
        << "the placed row greyed at once; the old pick's line stays until a repaint";
    // The unit shows on its cell and on the minimap at once, as a full
    // repaint draws them.
    {
        const Point cell = At(Form1->EKR, (3 - ViewX - 1) * 42, (4 - ViewY - 1) * 42);
        Application.PaintAll();
        const Bitmap shown = Application.ComposeScreen();
        Repaint();
        const Bitmap& again = Application.ComposeScreen();
        for (int y = 0; y < 42; ++y)
            for (int x = 0; x < 42; ++x)
                ASSERT_EQ(shown.Pixel(cell.X + x, cell.Y + y), again.Pixel(cell.X + x, cell.Y + y)) << x << ", " << y;
        const Point mini = Form1->SMPBox.ScreenOrigin();
        for (int y = 0; y < Form1->SMPBox.Height; ++y)
            for (int x = 0; x < Form1->SMPBox.Width; ++x)
                ASSERT_EQ(shown.Pixel(mini.X + x, mini.Y + y), again.Pixel(mini.X + x, mini.Y + y))
                    << "minimap " << x << ", " << y;
        bool drawn = false;
        for (int y = 0; y < 42 && !drawn; ++y)
            for (int x = 0; x < 42; ++x) drawn |= shown.Pixel(cell.X + x, cell.Y + y) != shown.Pixel(cell.X + 84 + x, cell.Y + y);
        EXPECT_TRUE(drawn) << "the cell differs from the free object cell two to its right";
    }
    // An occupied cell is refused; a placed unit's row picks nothing; the
    // others keep their rows.
    ClickRow(2);
    EXPECT_EQ(DeployUnit, 0);
    Repaint();
    EXPECT_EQ(Application.ScreenPixel(list.X + 150, list.Y + 23 + 18), Colors::Gray);
    EXPECT_EQ(Units[Side1Base + 8].DestY, 3);
    EXPECT_TRUE(ListShows(ExpectedList({{hawkId, false}, {anvilId, true}, {eyeId, false}}, 0))) << "after a repaint";
    ClickRow(1);
    ClickCell(3, 4);
    EXPECT_EQ(messages.back(), 54);
    ClickCell(4, 4);
    EXPECT_EQ(Units[Side1Base + 5].Acted, 0) << "aircraft may still move this turn";
    EXPECT_EQ(DeployMode, 1);
    // The last one goes to a cell on the map's last column and row, beside
    // a second station.
    AddStation(18, 18, 1);
    Map[20][20] = kObjectCell;
    ClickRow(3);
    EXPECT_TRUE(PlaceDeployUnitAt(MapWidth, MapHeight));
    EXPECT_EQ(Map[20][20], Side1Base + 8);
    // The last placement ends deployment at once, with its message.
    EXPECT_EQ(messages, (std::vector<int>{52, 54, 54, 51}));
    EXPECT_EQ(DeployMode, 0);
    EXPECT_TRUE(Form1->btHQ.Enabled);
    EXPECT_FALSE(Form1->PBAVION.Visible);
    EXPECT_TRUE(Form1->ISPIS.Visible);
    for (int i : {5, 7, 8}) {
        EXPECT_EQ(Units[Side1Base + i].OverhangSet, 0) << i;
        EXPECT_EQ(Units[Side1Base + i].DestY, 0) << i;
    }
    // The info panel is back as a full repaint of the window draws it.
    {
        Application.PaintAll();
        const Bitmap shown = Application.ComposeScreen();
        Repaint();
        const Bitmap& again = Application.ComposeScreen();
        const Point o = Form1->ISPIS.ScreenOrigin();
        for (int y = 0; y < 255; ++y)
            for (int x = 0; x < Form1->ISPIS.Width; ++x)
                ASSERT_EQ(shown.Pixel(o.X + x, o.Y + y), again.Pixel(o.X + x, o.Y + y)) << x << ", " << y;
    }
    // Outside deployment a left click places nothing.
    ClickCell(7, 7);
    EXPECT_EQ(messages.size(), 4u);
}

// HQ -> unit production: two fighters and a cruiser -> FINISH -> back to the
// battle -> both fighters placed, one refused cell first -> deployment
// complete -> the next order.
TEST_F(Deployment, FromTheHQWindowToTheLastPlacementAndTheNextOrder) {
    PlayerPP = 20000;
    ShowBattle();
    Tick();  // nothing waits yet: no instructions
    EXPECT_TRUE(messages.empty());
    Form1->TMavion.Enabled = false;  // as after an earlier deployment

    auto click = [this](const Control& c) {
        const Point p = At(c, 5, 5);
        backend.Click(p.X, p.Y);
    };
    click(Form1->btHQ);
    click(F95_HQ->btBUY);
    for (int type : {80, 80, 50}) {
        backend.Then([type] { F6_KUPI->DG1.Row = LookupCatalogue(0, type); });
        click(F6_KUPI->btKUPI);
    }
    backend.Then([this] { SaveScreen("unit-production-bought"); });
    click(F6_KUPI->BTfinish);
    // Time passes in the HQ window: the instructions wait for the battle.
    backend.Then([this] { clock.clock.Advance(20); });
    std::size_t messagesInHQ = 99;
    backend.Then([&] { messagesInHQ = messages.size(); });
    bool hqBack = false;
    backend.Then([&] { hqBack = F95_HQ->Visible && F95_HQ->Active() && !F6_KUPI->Visible && !Form1->Visible; });
    click(F95_HQ->btRETURN);
    Drain();
    EXPECT_TRUE(hqBack) << "FINISH shows the HQ window again";
    EXPECT_EQ(messagesInHQ, 0u);
    EXPECT_FALSE(F95_HQ->Visible);
    EXPECT_TRUE(Form1->Active());
    EXPECT_EQ(DeployMode, 1);
    EXPECT_EQ(Units[Side1Base + 4].Type, 50);
    EXPECT_EQ(Units[Side1Base + 5].Type, 80);
    EXPECT_EQ(Units[Side1Base + 6].Type, 80);
    EXPECT_EQ(AirUnitCount, 2);
    EXPECT_EQ(Units[Side1Base + 4].OverhangSet, UnitTypes[50].OverhangSet) << "the cruiser's overhang pictures";

    Tick();
    EXPECT_EQ(messages, std::vector<int>{52});
    Application.PaintAll();
    EXPECT_EQ(DeployLeft, 2);
    EXPECT_FALSE(Form1->btHQ.Enabled);
    ClickRow(1);
    ClickCell(9, 5);  // space, not an object cell
    EXPECT_EQ(messages, (std::vector<int>{52, 54}));
    ClickCell(2, 2);
    ClickRow(2);
    ClickCell(8, 8);
    EXPECT_EQ(messages, (std::vector<int>{52, 54, 51}));
    EXPECT_EQ(Map[2][2], Side1Base + 5);
    EXPECT_EQ(Map[8][8], Side1Base + 6);
    EXPECT_EQ(DeployMode, 0);
    EXPECT_EQ(CountWaitingDeployUnits(), 0);
    EXPECT_TRUE(Form1->btHQ.Enabled);
    // Both fighters, the last record among them, are off the list; the
    // cruiser keeps its overhang pictures.
    for (int i : {5, 6}) {
        EXPECT_EQ(Units[Side1Base + i].OverhangSet, 0) << i;
        EXPECT_EQ(Units[Side1Base + i].DestY, 0) << i;
    }
    EXPECT_EQ(Side1Count, 6);
    EXPECT_EQ(Units[Side1Base + 4].OverhangSet, UnitTypes[50].OverhangSet);
    SaveScreen("battle-deployment-complete");

    // The next order: pick the first frigate on the map and let it stand.
    ClickCell(11, 12);
    EXPECT_EQ(SelectedUnit, Side1Base + 1);
    ClickOn(Form1->btSTAND);
    EXPECT_EQ(Units[Side1Base + 1].Acted, 1);
}

// A game saved with a bought fighter not yet placed and loaded from the menu
// after an earlier deployment in the same run: the instructions come again
// after the turn message, and the list shows the fighter.
TEST_F(Deployment, ALoadedGameWithAUnitWaitingShowsTheInstructions) {
    const std::vector<TScenarioRecord> records = ShippedPlayableRecords();
    ASSERT_FALSE(records.empty());
    BuildShippedMission(records.front(), 2);
    StartShippedBattle();
    int free = 1;
    while (Units[Side1Base + free].Active != 0) ++free;
    Ship(static_cast<std::uint16_t>(Side1Base + free), 80).Name = "Late";
    const std::string path = (TestScratchDir("deployment-load") / "waiting.sav").string();
    WriteSaveFile(path);

    Form1->TMavion.Enabled = false;  // stopped by the earlier deployment
    DeployMode = 0;
    dialogs.dialogs.fileAnswers.push_back(path);
    ASSERT_TRUE(LoadGame());
    EXPECT_EQ(DeployMode, 1);
    Form1->Show();
    Drain();
    Tick();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.front(), 1) << "the turn message first";
    EXPECT_EQ(messages.back(), 52);
    EXPECT_EQ(std::count(messages.begin(), messages.end(), 52), 1);
    Application.PaintAll();
    EXPECT_TRUE(Form1->PBAVION.Visible);
    EXPECT_FALSE(Form1->btHQ.Enabled);
    EXPECT_EQ(DeployLeft, 1);
}

}  // namespace
