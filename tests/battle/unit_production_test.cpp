// Unit production: the refusals in their order, buying and returning, the
// bought units in the lowest free records 1..89, FINISH, and the window.
#include <functional>

#include <cstring>

#include "battle/deployment.h"
#include "battle/help_pictures.h"
#include "battle/hq_window.h"
#include "battle/picture_loading.h"
#include "engine/deployment_queue.h"
#include "engine/unit_factory.h"
#include "frontend/mission_texts.h"
#include "tests/battle/purchase_fixture.h"

namespace {

template <typename T>
bool SameBytes(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

using UnitProduction = PurchaseTest;

// Fills the free object cells round the player's station with artillery
// standing there, leaving `free` cells open.
void FillDeployCells(int free, std::uint16_t firstId) {
    std::uint16_t id = firstId;
    int left = CountFreeDeployCells();
    for (int x = 2; x <= 8 && left > free; ++x)
        for (int y = 2; y <= 8 && left > free; ++y) {
            if (Map[x][y] != kObjectCell) continue;
            Units[id] = TUnit{};
            TUnit& u = Units[id];
            u.Type = 105;
            u.Active = 1;
            u.X = static_cast<std::uint8_t>(x);
            u.Y = static_cast<std::uint8_t>(y);
            u.Background = Map[x][y];
            Map[x][y] = id;
            if (Side1Count < id - Side1Base) Side1Count = static_cast<std::uint8_t>(id - Side1Base);
            ++id;
            --left;
        }
}

TEST_F(UnitProduction, RefusalsComeInTheirOrderAndChangeNothing) {
    struct Case {
        const char* what;
        int type;
        std::function<void()> arrange;
        int message;          // message window code, 0 none
        const char* box;      // message box text, "" none
    };
    const Case cases[] = {
        {"price above the points, before the restriction", 63, [] { PlayerPP = 10; MissionRecord.Restriction = 1; }, 57, ""},
        {"a price equal to the points is accepted", 20, [] { PlayerPP = UnitTypes[20].Price; }, 0, ""},
        {"restriction 1 refuses everything", 20, [] { MissionRecord.Restriction = 1; }, 251, ""},
        {"restriction 2, a stealth ship", 10, [] { MissionRecord.Restriction = 2; }, 252, ""},
        {"restriction 2, a cruiser", 50, [] { MissionRecord.Restriction = 2; }, 0, ""},
        {"restriction 3, a fighter", 80, [] { MissionRecord.Restriction = 3; }, 253, ""},
        {"restriction 3, a mothership", 70, [] { MissionRecord.Restriction = 3; }, 0, ""},
        {"restriction 4, a mothership", 70, [] { MissionRecord.Restriction = 4; }, 254, ""},
        {"restriction 4, a bomber", 86, [] { MissionRecord.Restriction = 4; }, 254, ""},
        {"restriction 4, a cruiser", 50, [] { MissionRecord.Restriction = 4; }, 0, ""},
        {"an aircraft with no station held", 80, [] { Objects[1].Owner = 2; }, 255, ""},
        {"an installation with no station held", 109, [] { Objects[1].Owner = 2; }, 255, ""},
        {"a ship needs no station", 30, [] { Objects[1].Owner = 2; }, 0, ""},
        {"18 of a type on the field and two in the basket", 30,
         [] {
             for (int i = 4; i <= 18; ++i) {
                 Units[Side1Base + i] = Units[Side1Base + 1];
                 Side1Count = static_cast<std::uint8_t>(i);
             }
             PurchaseCounts[LookupCatalogue(0, 30)] = 2;
         },
         0, "YOU CANT HAVE MORE UNITS OF THIS TYPE."},
        {"a destroyed unit does not count", 30,
         [] {
             for (int i = 4; i <= 20; ++i) {
                 Units[Side1Base + i] = Units[Side1Base + 1];
                 Side1Count = static_cast<std::uint8_t>(i);
             }
             Units[Side1Base + 20].Active = 0;
             Units[Side1Base + 19].Active = 0;
             PurchaseCounts[LookupCatalogue(0, 30)] = 1;
         },
         0, ""},
        {"14 of a two-cell type", 50,
         [] {
             for (int i = 4; i <= 17; ++i) {
                 Units[Side1Base + i] = Units[Side1Base + 1];
                 Units[Side1Base + i].Type = 50;
                 Side1Count = static_cast<std::uint8_t>(i);
             }
         },
         0, "YOU CANT HAVE MORE UNITS OF THIS TYPE."},
        {"records 1..89 all taken", 20,
         [] {
             for (int i = 4; i <= 89; ++i) Units[Side1Base + i] = Units[Side1Base + 1], Units[Side1Base + i].Type = 40;
             Side1Count = 89;
         },
         0, "YOUR FORCE IS FULL. YOU CANT HAVE MORE UNITS."},
        {"the last free record already in the basket", 20,
         [] {
             for (int i = 4; i <= 88; ++i) Units[Side1Base + i] = Units[Side1Base + 1], Units[Side1Base + i].Type = 40;
             Side1Count = 88;
             PurchaseCounts[LookupCatalogue(0, 22)] = 1;
         },
         0, "YOUR FORCE IS FULL. YOU CANT HAVE MORE UNITS."},
        {"the last free record can be bought", 20,
         [] {
             for (int i = 4; i <= 88; ++i) Units[Side1Base + i] = Units[Side1Base + 1], Units[Side1Base + i].Type = 40;
             Side1Count = 88;
         },
         0, ""},
    };
    OpenUnitProduction();
    const auto units = Units;
    const auto objects = Objects;
    const std::uint8_t side1Count = Side1Count;
    const std::int32_t points = PlayerPP;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the fixture's battlefield with an empty basket.
        Units = units;
        Objects = objects;
        Side1Count = side1Count;
        PlayerPP = points;
        MissionRecord.Restriction = 0;
        ClearPurchaseList();
        messages.clear();
        c.arrange();
        const std::int32_t pp = PlayerPP;
        const auto counts = PurchaseCounts;
        const auto icons = PurchaseIcons;
        const std::size_t boxes = dialogs.dialogs.shown.size();
        const bool bought = BuyOrReturnUnit(static_cast<std::uint8_t>(c.type), true);
        Drain();
        const bool refused = c.message != 0 || c.box[0] != '\0';
        EXPECT_EQ(bought, !refused);
        if (c.message != 0) {
            EXPECT_EQ(messages, std::vector<int>{c.message});
        } else {
            EXPECT_TRUE(messages.empty());
        }
        if (c.box[0] != '\0') {
            ASSERT_EQ(dialogs.dialogs.shown.size(), boxes + 1);
            EXPECT_EQ(LastBox(), c.box);
        } else {
            EXPECT_EQ(dialogs.dialogs.shown.size(), boxes);
        }
        if (refused) {
            EXPECT_EQ(PlayerPP, pp);
            EXPECT_TRUE(SameBytes(PurchaseCounts, counts));
            EXPECT_TRUE(SameBytes(PurchaseIcons, icons));
        } else {
            EXPECT_EQ(PlayerPP, pp - UnitTypes[c.type].Price);
            EXPECT_EQ(Count(c.type), counts[LookupCatalogue(0, c.type)] + 1);
            EXPECT_EQ(F6_KUPI->LbLOVA.Caption(), std::to_string(PlayerPP));
        }
    }
}

// Every aircraft and installation bought must find a cell of its own: the
// free cells are counted, start cells of aircraft that flew off this turn
// left out, and the deployment list holds ten.
TEST_F(UnitProduction, AircraftAndInstallationsNeedACellEachAndTheListHoldsTen) {
    OpenUnitProduction();
    FillDeployCells(2, Side1Base + 10);
    ASSERT_EQ(CountFreeDeployCells(), 2);
    EXPECT_TRUE(BuyOrReturnUnit(80, true));
    EXPECT_TRUE(BuyOrReturnUnit(109, true));
    const std::int32_t pp = PlayerPP;
    EXPECT_FALSE(BuyOrReturnUnit(81, true)) << "two cells, two units in the basket";
    Drain();
    EXPECT_EQ(messages, std::vector<int>{250});
    EXPECT_EQ(PlayerPP, pp);
    EXPECT_TRUE(BuyOrReturnUnit(30, true)) << "ships do not need a cell";

    // A unit waiting from an earlier visit holds a cell too.
    BuyOrReturnUnit(109, false);
    Ship(Side1Base + 60, 100);
    EXPECT_FALSE(BuyOrReturnUnit(100, true));
    Drain();
    EXPECT_EQ(messages, (std::vector<int>{250, 250}));

    // The start cell of an own aircraft that flew off this turn is no cell:
    // the aircraft comes back to it at the end of the phase.
    Restart();
    OpenUnitProduction();
    FillDeployCells(1, Side1Base + 10);
    ASSERT_EQ(CountFreeDeployCells(), 1);
    int fx = 0, fy = 0;
    for (int x = 2; x <= 8; ++x)
        for (int y = 2; y <= 8; ++y)
            if (Map[x][y] == kObjectCell) fx = x, fy = y;
    TUnit& flying = Ship(Side1Base + 70, 80, 12, 14);
    flying.Acted = 1;
    flying.TargetX = static_cast<std::uint8_t>(fx);
    flying.TargetY = static_cast<std::uint8_t>(fy);
    EXPECT_FALSE(BuyOrReturnUnit(80, true));
    Drain();
    EXPECT_EQ(messages, std::vector<int>{250});

    // At most ten wait at once: the eleventh is refused with a message.
    Restart();
    OpenUnitProduction();
    PlayerPP = 100000;
    for (int i = 0; i < 4; ++i) Ship(static_cast<std::uint16_t>(Side1Base + 20 + i), 100);
    EXPECT_TRUE(BuyOrReturnUnit(30, true)) << "a ship in the basket waits for no cell";
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(BuyOrReturnUnit(80, true)) << i;
    EXPECT_EQ(CountWaitingDeployUnits() + Count(80), 10);
    const std::int32_t before = PlayerPP;
    EXPECT_FALSE(BuyOrReturnUnit(107, true));
    EXPECT_EQ(LastBox(), "YOU CANT HAVE MORE THAN 10 UNITS WAITING FOR DEPLOYMENT.");
    EXPECT_EQ(PlayerPP, before);
    EXPECT_TRUE(messages.empty());
}

TEST_F(UnitProduction, BuyingThenReturningRestoresPointsAndSlots) {
    OpenUnitProduction();
    const std::int32_t pp = PlayerPP;
    const auto emptyIcons = PurchaseIcons;
    const int cruiser = LookupCatalogue(0, 52);
    const int fighter = LookupCatalogue(0, 80);
    ASSERT_TRUE(BuyOrReturnUnit(52, true));
    ASSERT_TRUE(BuyOrReturnUnit(52, true));
    ASSERT_TRUE(BuyOrReturnUnit(80, true));
    EXPECT_EQ(PlayerPP, pp - 2 * UnitTypes[52].Price - UnitTypes[80].Price);
    // A two-cell unit takes two slots, rear then front.
    EXPECT_EQ(PurchaseIcons[1][cruiser], TypeRearPictureIndex(52));
    EXPECT_EQ(PurchaseIcons[2][cruiser], TypePictureIndex(52));
    EXPECT_EQ(PurchaseIcons[3][cruiser], TypeRearPictureIndex(52));
    EXPECT_EQ(PurchaseIcons[4][cruiser], TypePictureIndex(52));
    EXPECT_EQ(PurchaseIcons[5][cruiser], EmptyPurchaseSlot);
    EXPECT_EQ(PurchaseIcons[1][fighter], TypePictureIndex(80));
    EXPECT_EQ(PurchaseIcons[2][fighter], EmptyPurchaseSlot);

    // Returning takes back the last one bought, at its full price.
    ASSERT_TRUE(BuyOrReturnUnit(52, false));
    EXPECT_EQ(PurchaseIcons[3][cruiser], EmptyPurchaseSlot);
    EXPECT_EQ(PurchaseIcons[4][cruiser], EmptyPurchaseSlot);
    EXPECT_EQ(PurchaseIcons[2][cruiser], TypePictureIndex(52));
    ASSERT_TRUE(BuyOrReturnUnit(52, false));
    ASSERT_TRUE(BuyOrReturnUnit(80, false));
    EXPECT_EQ(PlayerPP, pp);
    EXPECT_TRUE(SameBytes(PurchaseIcons, emptyIcons));
    EXPECT_EQ(Count(52), 0);
    // With nothing bought in the row, a return does nothing.
    EXPECT_FALSE(BuyOrReturnUnit(80, false));
    EXPECT_EQ(PlayerPP, pp);
    // A war star's picture does not turn: the slot holds its sprite column.
    ASSERT_TRUE(BuyOrReturnUnit(37, true));
    EXPECT_EQ(PurchaseIcons[1][LookupCatalogue(0, 37)], UnitTypes[37].Picture * 8 + SpriteColumnForType(37));
    // "Remove Unit" takes back the current row's last unit, with the click.
    F6_KUPI->DG1.Row = LookupCatalogue(0, 37);
    sounds.clear();
    ClickOn(F6_KUPI->btVRATI);
    EXPECT_EQ(Count(37), 0);
    EXPECT_EQ(PlayerPP, pp);
    EXPECT_EQ(sounds, std::vector<int>{254});
    Drain();
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(dialogs.dialogs.shown.empty());
}

// Fourteen cruisers fill all 28 slots of their row; the grid shows the
// first ten, and all fourteen are made.
TEST_F(UnitProduction, AFullRowOfTwoCellUnitsFillsEverySlot) {
    PlayerPP = 100000;
    OpenUnitProduction();
    const int row = LookupCatalogue(0, 50);
    for (int n = 0; n < 14; ++n) ASSERT_TRUE(BuyOrReturnUnit(50, true)) << n;
    EXPECT_EQ(PurchaseIcons[27][row], TypeRearPictureIndex(50));
    EXPECT_EQ(PurchaseIcons[28][row], TypePictureIndex(50));
    EXPECT_FALSE(BuyOrReturnUnit(50, true));
    EXPECT_EQ(LastBox(), "YOU CANT HAVE MORE UNITS OF THIS TYPE.");
    ClickOn(F6_KUPI->BTfinish);
    int made = 0;
    for (int i = 1; i <= 100; ++i) made += Units[Side1Base + i].Active != 0 && Units[Side1Base + i].Type == 50;
    EXPECT_EQ(made, 14);
}

TEST_F(UnitProduction, FinishUsesTheLowestFreeRecordsAndNamesTheUnits) {
    Units[Side1Base + 2].Active = 0;  // destroyed: its record is reused first
    Ship(Side1Base + 5, 30);
    OpenUnitProduction();
    BuyByButton(40);
    BuyByButton(40);
    BuyByButton(20);
    ClickOn(F6_KUPI->BTfinish);
    EXPECT_FALSE(F6_KUPI->Visible);
    EXPECT_TRUE(F95_HQ->Visible);
    // Catalogue order: the explorer's row (1) comes before the destroyers'.
    EXPECT_EQ(Units[Side1Base + 2].Type, 20);
    EXPECT_EQ(Units[Side1Base + 4].Type, 40);
    EXPECT_EQ(Units[Side1Base + 6].Type, 40);
    for (int i : {2, 4, 6}) {
        const TUnit& u = Units[Side1Base + i];
        EXPECT_EQ(u.Active, 1) << i;
        EXPECT_FALSE(u.Name.str().empty()) << i;
    }
    EXPECT_NE(Units[Side1Base + 4].Name.str(), Units[Side1Base + 6].Name.str());
    EXPECT_EQ(Side1Count, 6);
    EXPECT_EQ(DeployMode, 0) << "no aircraft or installation bought";
    EXPECT_EQ(sounds, (std::vector<int>{254, 254, 254, 253}));
}

TEST_F(UnitProduction, BoughtUnitsStayInThePlayersRecords1To89) {
    for (int i = 4; i <= 88; ++i) Ship(static_cast<std::uint16_t>(Side1Base + i), 40);
    OpenUnitProduction();
    ASSERT_TRUE(BuyOrReturnUnit(20, true));
    ClickOn(F6_KUPI->BTfinish);
    EXPECT_EQ(Units[Side1Base + 89].Type, 20);
    EXPECT_EQ(Units[Side1Base + 90].Active, 0);
    EXPECT_EQ(Side1Count, 89);
}

TEST_F(UnitProduction, FinishLooksAtRecords1To89) {
    // Nothing bought and no unit at all: the window stays open.
    for (int i = 1; i <= 3; ++i) Units[Side1Base + i].Active = 0;
    OpenUnitProduction();
    ClickOn(F6_KUPI->BTfinish);
    EXPECT_TRUE(F6_KUPI->Visible);
    EXPECT_EQ(LastBox(), "YOU MUST BUY SOMETHING.");
    EXPECT_EQ(F6_KUPI->BTfinish.Caption(), "FINISH");
    // The remaining force lies in records 51..89 only: FINISH closes.
    // Nothing bought leaves the counts as they were, even where a recount
    // would give other figures (the last record destroyed, a stale count of
    // aircraft).
    Ship(Side1Base + 70, 30);
    Ship(Side1Base + 75, 30).Active = 0;
    AirUnitCount = 3;
    ClickOn(F6_KUPI->BTfinish);
    EXPECT_FALSE(F6_KUPI->Visible);
    EXPECT_EQ(Side1Count, 75) << "nothing bought leaves the counts";
    EXPECT_EQ(AirUnitCount, 3);
}

TEST_F(UnitProduction, TheDeploymentStateAfterFinishFollowsTheWaitingUnits) {
    OpenUnitProduction();
    BuyByButton(80);
    Form1->TMavion.Enabled = false;
    ClickOn(F6_KUPI->BTfinish);
    EXPECT_EQ(DeployMode, 1);
    EXPECT_TRUE(Form1->TMavion.Enabled);
    EXPECT_EQ(AirUnitCount, 1);
    // Back to unit production from the HQ window without returning to the
    // battle, and FINISH with nothing bought: the fighter still waits.
    F95_HQ->Hide();
    Form1->TMavion.Enabled = false;
    OpenUnitProduction();
    ClickOn(F6_KUPI->BTfinish);
    EXPECT_EQ(DeployMode, 1);
    EXPECT_TRUE(Form1->TMavion.Enabled);
    // Once nothing waits, FINISH leaves deployment off.
    for (int i = 1; i <= 100; ++i)
        if (IsWaitingDeployUnit(static_cast<std::uint16_t>(Side1Base + i))) Units[Side1Base + i].X = 3;
    F95_HQ->Hide();
    OpenUnitProduction();
    ClickOn(F6_KUPI->BTfinish);
    EXPECT_EQ(DeployMode, 0);
}

// The set-up runs once per opening: a message window closed over the window
// activates it again and must leave the basket as it is.
TEST_F(UnitProduction, TheBasketSurvivesAMessageAndANewOpeningClearsIt) {
    OpenUnitProduction();
    ASSERT_TRUE(BuyOrReturnUnit(40, true));
    PlayerPP = 0;
    BuyByButton(40);
    EXPECT_EQ(messages, std::vector<int>{57});
    EXPECT_EQ(Count(40), 1);
    EXPECT_EQ(F6_KUPI->DG1.RowCount, CatalogueCount + 1);
    F6_KUPI->Close();
    OpenUnitProduction();
    EXPECT_EQ(Count(40), 0);
    EXPECT_EQ(F6_KUPI->DG1.Row, 1);
}

TEST_F(UnitProduction, TheWindowShowsTheCatalogueBasketAndPanel) {
    PlayerPP = 4321;
    SetTechBonus(1, 3, TechFire, 1);  // frigates
    MissionRecord.Restriction = 3;
    OpenUnitProduction();
    EXPECT_EQ(F6_KUPI->LbLOVA.Caption(), "4321");
    EXPECT_EQ(F6_KUPI->lbREST1.Caption(), GetRestrictionText(3).Line1);
    EXPECT_EQ(F6_KUPI->lbREST2.Caption(), GetRestrictionText(3).Line2);
    MissionRecord.Restriction = 0;
    EXPECT_EQ(F6_KUPI->DG1.ColCount, 28);
    EXPECT_EQ(F6_KUPI->DG1.ColWidths(0), 88);
    EXPECT_EQ(F6_KUPI->DG1.ColWidths(27), 42);
    EXPECT_EQ(F6_KUPI->DG1.RowHeights(0), 20);
    BuyByButton(20);
    BuyByButton(20);
    BuyByButton(25);
    F6_KUPI->DG1.Row = 1;
    Drain();
    SaveScreen("unit-production-basket");
    // The header is teal; an explorer row (colour group 1) is navy with a
    // black picture column; the gunboat row (group 2) grey.
    const Point grid = F6_KUPI->DG1.ScreenOrigin();
    EXPECT_EQ(Application.ScreenPixel(grid.X + 700, grid.Y + 2), Colors::Teal);
    EXPECT_EQ(Application.ScreenPixel(grid.X + 400, grid.Y + 20 + 42 + 40), Colors::Navy);
    EXPECT_EQ(Application.ScreenPixel(grid.X + 1, grid.Y + 20 + 42 + 20), Colors::Black);
    EXPECT_EQ(Application.ScreenPixel(grid.X + 400, grid.Y + 20 + 3 * 42 + 40), Colors::Gray);
    // The information panel: dark grey, the navy centre of the radar grid.
    const Point panel = F6_KUPI->pbISPIS.ScreenOrigin();
    EXPECT_EQ(Application.ScreenPixel(panel.X + 200, panel.Y + 5), RGB(72, 72, 72));
    EXPECT_EQ(Application.ScreenPixel(panel.X + 173, panel.Y + 99), Colors::Navy);
    EXPECT_EQ(PurchaseIcons[2][1], TypePictureIndex(20));

    // A frigate has a fire bonus: its panel shows a technology icon in the
    // first slot, and a radar installation's grid is drawn.
    F6_KUPI->DG1.Row = LookupCatalogue(0, 30);
    Application.PaintAll();
    auto slotDrawnOn = [&](int slot) {
        for (int x = 86 + 14 * slot; x < 98 + 14 * slot; ++x)
            for (int y = 32; y < 47; ++y)
                if (Application.ScreenPixel(panel.X + x, panel.Y + y) != Colors::Gray) return true;
        return false;
    };
    EXPECT_TRUE(slotDrawnOn(0));
    EXPECT_FALSE(slotDrawnOn(1));
    // Energy takes one icon, whatever its points.
    SetTechBonus(1, 3, TechEnergy, 40);
    F6_KUPI->Invalidate();
    Application.PaintAll();
    EXPECT_TRUE(slotDrawnOn(1));
    EXPECT_FALSE(slotDrawnOn(2));
    SetTechBonus(1, 3, TechEnergy, 0);
    // A cruiser with every technology has twelve icons: the ten slots show
    // the first ten and nothing is drawn below them.
    for (int kind : {TechShield, TechFire, TechSpeed}) SetTechBonus(1, 5, static_cast<std::uint8_t>(kind), 3);
    SetTechBonus(1, 5, TechRadar, 2);
    SetTechBonus(1, 5, TechEnergy, 50);
    F6_KUPI->DG1.Row = LookupCatalogue(0, 50);
    F6_KUPI->Invalidate();
    Application.PaintAll();
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 5; ++i) {
            bool drawn = false;
            for (int x = 86 + 14 * i; x < 98 + 14 * i; ++x)
                for (int y = 32 + 19 * j; y < 47 + 19 * j; ++y)
                    drawn |= Application.ScreenPixel(panel.X + x, panel.Y + y) != Colors::Gray;
            EXPECT_TRUE(drawn) << i << ", " << j;
        }
    for (int y = 67; y < 71; ++y)
        for (int x = 85; x < 155; ++x)
            ASSERT_EQ(Application.ScreenPixel(panel.X + x, panel.Y + y), RGB(72, 72, 72)) << x << ", " << y;
    for (int kind = TechShield; kind <= TechEnergy; ++kind) SetTechBonus(1, 5, static_cast<std::uint8_t>(kind), 0);
    // The radars, then the variants a player chooses between by their
    // pictures, each group brought into view by one of its rows (SaveScreen
    // paints first).
    const struct {
        int type;
        const char* screen;
    } views[] = {{109, "unit-production-radar"},     {63, "unit-production-battleships"},
                 {78, "unit-production-motherships"}, {106, "unit-production-artillery"},
                 {10, "unit-production-stealth"}};
    for (const auto& v : views) {
        F6_KUPI->DG1.Row = LookupCatalogue(0, v.type);
        SaveScreen(v.screen);
    }
    // HELP shows the purchase help picture modally.
    const Point help = At(F6_KUPI->btHELP, 5, 5);
    backend.Click(help.X, help.Y);
    bool helpShown = false;
    backend.Then([&] { helpShown = Fhelp->Visible && Fhelp->Modal() && Fhelp->Tag == 2; });
    backend.Then([] { Fhelp->Close(); });
    Drain();
    EXPECT_TRUE(helpShown);
    EXPECT_FALSE(Fhelp->Visible);
}

}  // namespace

namespace {

// The catalogue's cells as a player reads them: the values in the grid's
// lettering, one box per point (the bought bonus in yellow after the base
// value), "YES" for anti-stealth types, the price.
TEST_F(UnitProduction, TheCatalogueCellsShowTheTypesValuesAndBonus) {
    // The catalogue's rows in order, by kind, each kind in its row colour
    // group; transporters are not for sale.
    struct Kind {
        std::vector<int> types;
        int group;
    };
    const Kind kinds[] = {{{20, 22, 23}, 1},
                          {{25, 27, 28}, 2},
                          {{30, 32, 33}, 1},
                          {{10, 13, 14, 16}, 2},
                          {{40, 42, 43, 44, 46}, 1},
                          {{50, 52, 53, 54, 56, 58}, 2},
                          {{90, 93, 96}, 1},
                          {{63, 64, 66, 68}, 2},
                          {{80, 81, 82, 83, 84, 86, 87, 88}, 1},
                          {{70, 72, 73, 74, 76, 78}, 2},
                          {{35, 36, 37, 38}, 1},
                          {{107, 108, 109}, 2},
                          {{100, 103, 104, 105, 106}, 1}};
    int row = 0;
    for (const Kind& k : kinds)
        for (int type : k.types) {
            ++row;
            int group = 0;
            EXPECT_EQ(LookupCatalogue(row, 0, &group), type) << row;
            EXPECT_EQ(group, k.group) << row;
            EXPECT_EQ(LookupCatalogue(0, type), row) << type;
        }
    EXPECT_EQ(row, CatalogueCount);
    EXPECT_EQ(LookupCatalogue(CatalogueCount + 1, 0), 0);
    for (int type : {2, 3, 6, 8}) EXPECT_EQ(LookupCatalogue(0, type), 0) << type;

    SetTechBonus(1, 3, TechFire, 1);  // frigates and gunboats
    OpenUnitProduction();
    DrawGrid& grid = F6_KUPI->DG1;
    grid.Row = 1;
    Bitmap screen;
    auto snap = [&] {
        Application.PaintAll();
        screen = Application.ComposeScreen();
    };
    snap();
    const Point o = grid.ScreenOrigin();
    auto pixel = [&](int col, int row, int x, int y) {
        const Rect r = grid.CellRect(col, row);
        return screen.Pixel(o.X + r.Left + x, o.Y + r.Top + y);
    };
    // The text a cell shows, drawn in the grid's font on the row colour.
    auto shows = [&](int col, int row, int x, int y, const std::string& text, Color back) {
        Bitmap b(120, 30);
        Canvas& k = *b.Canvas();
        k.Font = grid.Font.Get();
        k.Brush.Style = BrushStyle::Solid;
        k.Brush.Color = back;
        k.Pen.Color = back;
        k.FillRect({0, 0, 120, 30});
        k.TextOut(0, 0, text);
        const Size size = k.TextExtent(text);
        for (int yy = 0; yy < size.Height; ++yy)
            for (int xx = 0; xx < size.Width; ++xx)
                if (pixel(col, row, x + xx, y + yy) != b.Pixel(xx, yy)) return false;
        return true;
    };
    const int frigate = LookupCatalogue(0, 30), gunboat = LookupCatalogue(0, 25);
    const TUnitType& f = UnitTypes[30];
    ASSERT_LE(f.Fire, 10);
    EXPECT_TRUE(shows(2, frigate, 2, 4, std::to_string(f.Fire) + "+1", Colors::Navy));
    EXPECT_TRUE(shows(3, frigate, 2, 4, std::to_string(f.Shield), Colors::Navy));
    EXPECT_TRUE(shows(7, frigate, 10, 4, std::to_string(f.Price), Colors::Navy));
    EXPECT_TRUE(shows(6, frigate, 1, 4, "   YES", Colors::Navy));
    for (int y = 0; y < 42; ++y)
        for (int x = 0; x < 45; ++x) ASSERT_EQ(pixel(6, gunboat, x, y), Colors::Gray) << "no YES for a gunboat";
    // Fire: boxes 3 wide, 4 apart, silver then the yellow bonus.
    for (int i = 0; i < f.Fire; ++i) EXPECT_EQ(pixel(2, frigate, 2 + 4 * i + 1, 23), Colors::Silver) << i;
    EXPECT_EQ(pixel(2, frigate, 2 + 4 * f.Fire + 1, 23), Colors::Yellow);
    EXPECT_EQ(pixel(2, frigate, 2 + 4 * (f.Fire + 1) + 1, 23), Colors::Navy);
    // Energy: boxes 2 wide, 3 apart.
    for (int i = 0; i < 5 && i < f.Energy; ++i) {
        EXPECT_EQ(pixel(5, frigate, 2 + 3 * i, 23), Colors::Green) << i;
        EXPECT_EQ(pixel(5, frigate, 2 + 3 * i + 2, 23), Colors::Navy) << i;
    }
    // A bought unit's picture fills the first basket column on the row colour.
    ASSERT_TRUE(BuyOrReturnUnit(25, true));
    grid.Row = 1;
    grid.Invalidate();
    snap();
    Bitmap bought(42, 42);
    bought.Fill(Colors::Gray);
    UnitImagesOwn.Draw(*bought.Canvas(), 0, 0, TypePictureIndex(25));
    for (int y = 0; y < 42; ++y)
        for (int x = 0; x < 42; ++x) ASSERT_EQ(pixel(8, gunboat, x, y), bought.Pixel(x, y)) << x << "," << y;
    // The panel: the fire line counts the bonus; a war star's shield boxes
    // touch; aircraft have no energy bar.
    DrawUnitTypeInfoPanel(30);
    EXPECT_EQ(PurchaseBitmap.Pixel(68 + 5 * (f.Fire + 1) + 1, 75), Colors::Red);
    EXPECT_EQ(PurchaseBitmap.Pixel(68 + 5 * (f.Fire + 2) + 1, 75), Colors::Silver);
    DrawUnitTypeInfoPanel(37);
    ASSERT_GE(UnitTypes[37].Shield, 1);
    EXPECT_EQ(PurchaseBitmap.Pixel(77, 90), Colors::Navy);
    DrawUnitTypeInfoPanel(40);
    EXPECT_EQ(PurchaseBitmap.Pixel(80, 120), Colors::Green);
    DrawUnitTypeInfoPanel(80);
    EXPECT_EQ(PurchaseBitmap.Pixel(80, 120), RGB(72, 72, 72));
    // War stars show no class icon over their picture: the cell equals the
    // picture alone on black.
    const int star = LookupCatalogue(0, 37);
    grid.Row = star;
    snap();
    Bitmap alone(88, 42);
    alone.Fill(Colors::Black);
    UnitImagesOwn.Draw(*alone.Canvas(), 21, 0, TypePictureIndex(37));
    // (Inside the current row's focus frame.)
    for (int y = 2; y < 40; ++y)
        for (int x = 2; x < 86; ++x) ASSERT_EQ(pixel(0, star, x, y), alone.Pixel(x, y)) << x << "," << y;
}

// The panel's radar grid: the type's range plus the player's radar bonus,
// the anti-stealth squares and mark for anti-stealth types, none at all for
// auxiliaries.
TEST_F(UnitProduction, ThePanelsRadarGridFollowsTheTypesRangeAndBonus) {
    // The opening builds the patterns the panel reads.
    BuildRadarPatterns();
    const auto patterns = RadarPatterns;
    RadarPatterns.Fill(TRadarMask{});
    OpenUnitProduction();
    EXPECT_EQ(std::memcmp(&RadarPatterns, &patterns, sizeof patterns), 0);
    SetTechBonus(1, 12, TechRadar, 1);  // radar installations see one further
    struct Case {
        int type;
        bool grid;
    };
    for (const Case c : {Case{93, false}, Case{109, true}, Case{108, true}, Case{40, true}}) {
        SCOPED_TRACE(c.type);
        DrawUnitTypeInfoPanel(static_cast<std::uint8_t>(c.type));
        const bool anti = AntiStealthTypes.test(static_cast<std::size_t>(c.type));
        const Bitmap& brush = anti ? RadarBrushAntiStealth : RadarBrush;
        const int range = UnitTypes[c.type].Radar + GetTechBonus(1, static_cast<std::uint8_t>(c.type), TechRadar);
        const TRadarMask& mask = RadarPatterns[RadarPatternIndex(range)];
        for (int col = -3; col <= 3; ++col)
            for (int row = -3; row <= 3; ++row) {
                if (col == 0 && row == 0) continue;
                const Color shown = PurchaseBitmap.Pixel(170 + 8 * col + 3, 96 + 8 * row + 3);
                const bool covered = c.grid && mask[col][row] != 0;
                EXPECT_EQ(shown, covered ? brush.Pixel(3, 3) : Colors::Black) << col << "," << row;
            }
        EXPECT_EQ(PurchaseBitmap.Pixel(173, 99), Colors::Navy);
        if (anti) {
            int checked = 0;
            for (int j = 0; j < AntiStealthMark.Height() && 125 + j < 135; ++j)
                for (int i = 0; i < AntiStealthMark.Width() && 145 + i < 205; ++i) {
                    const Color m = AntiStealthMark.Pixel(i, j);
                    if (AntiStealthMark.Transparent && m == AntiStealthMark.KeyColor()) continue;
                    EXPECT_EQ(PurchaseBitmap.Pixel(145 + i, 125 + j), m) << i << "," << j;
                    ++checked;
                }
            EXPECT_GT(checked, 0);
        } else {
            EXPECT_EQ(PurchaseBitmap.Pixel(145, 125), RGB(72, 72, 72)) << "no anti-stealth mark";
        }
    }
}

// Nation 12 has no flag: after a game of a nation with a flag, the flag
// image is emptied rather than keep that flag, and the name shows.
TEST_F(UnitProduction, ANationWithoutAFlagShowsNoneAndItsName) {
    auto flagLit = [] {
        const Bitmap& flag = F6_KUPI->IMzastava.Picture;
        for (int y = 0; y < flag.Height(); ++y)
            for (int x = 0; x < flag.Width(); ++x)
                if (flag.Pixel(x, y) != Colors::Black) return true;
        return false;
    };
    PlayerNation = 1;
    OpenUnitProduction();
    Application.PaintAll();
    ASSERT_TRUE(flagLit()) << "nation 1's flag is shown first";
    F6_KUPI->Hide();
    Drain();
    PlayerNation = 12;
    OpenUnitProduction();
    Application.PaintAll();
    EXPECT_FALSE(flagLit());
    EXPECT_EQ(F6_KUPI->lbIMEZEM.Caption(), GetNationName(12));
    EXPECT_FALSE(F6_KUPI->lbIMEZEM.Caption().empty());
    SaveScreen("unit-production-nation-without-flag");
}

}  // namespace
