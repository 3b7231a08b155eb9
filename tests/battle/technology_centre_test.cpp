// The technology centre: the table of technologies, the grid's statuses,
// the refusals and what a purchase changes.
#include <sstream>
#include <string>
#include <vector>

#include "battle/cell_painters.h"
#include "battle/message_window.h"
#include "battle/picture_loading.h"
#include "battle/technology_centre.h"
#include "battle/technology_table.h"
#include "battle/unit_classes.h"
#include "engine/scenario.h"
#include "engine/technology.h"
#include "engine/unit_factory.h"
#include "platform/ui/message_dialogs.h"
#include "tests/window_fixture.h"

namespace {

constexpr Color kPanel = RGB(17, 18, 20);

// A picture of the own units' list drawn full size on a square of the
// background colour, shrunk to 21 by 21 when asked.
Bitmap UnitPicture(int index, Color background, bool shrink) {
    Bitmap square(42, 42);
    square.Fill(background);
    UnitImagesOwn.Draw(*square.Canvas(), 0, 0, index);
    if (!shrink) return square;
    Bitmap small(21, 21);
    small.Canvas()->StretchDraw({0, 0, 21, 21}, square);
    return small;
}

// Text as the window writes it in Arial (size as a font's: points, or
// minus the pixel height), on a background of its own colour.
Bitmap Lettering(const std::string& text, int size, Color color, bool bold, Color background) {
    Bitmap probe(1, 1);
    Canvas& pc = *probe.Canvas();
    pc.Font.Name = "Arial";
    pc.Font.Size = size;
    pc.Font.Bold = bold;
    const Size extent = pc.TextExtent(text);
    Bitmap b(extent.Width, extent.Height);
    b.Fill(background);
    Canvas& c = *b.Canvas();
    c.Font = pc.Font;
    c.Font.Color = color;
    c.Brush.Style = BrushStyle::Clear;
    c.TextOut(0, 0, text);
    return b;
}

// Whether the screen shows the bitmap with its top-left corner at (x, y).
bool ShowsAt(const Bitmap& screen, int x, int y, const Bitmap& b) {
    for (int yy = 0; yy < b.Height(); ++yy)
        for (int xx = 0; xx < b.Width(); ++xx)
            if (screen.Pixel(x + xx, y + yy) != b.Pixel(xx, yy)) return false;
    return true;
}

TEST(TechnologyTable, HoldsEachCategoryInOrderAndLeavesTheLastEntriesEmpty) {
    InitTechTable();
    struct Case {
        int category;
        int first;
        int count;
    };
    for (Case c : {Case{1, 1, 27}, Case{2, 28, 20}, Case{3, 48, 27}, Case{4, 75, 12}, Case{5, 87, 8}}) {
        SCOPED_TRACE(c.category);
        for (int i = c.first; i < c.first + c.count; ++i) EXPECT_EQ(TechTable[i].Category, c.category) << i;
        // Class ascending, within a class level ascending from 1.
        for (int i = c.first + 1; i < c.first + c.count; ++i) {
            const TTechDef& a = TechTable[i - 1];
            const TTechDef& b = TechTable[i];
            if (a.Class == b.Class)
                EXPECT_EQ(b.Level, a.Level + 1) << i;
            else
                EXPECT_TRUE(b.Class > a.Class && b.Level == 1) << i;
        }
        EXPECT_EQ(BuildTechRows(static_cast<TTechCategory>(c.category)), c.count);
    }
    for (int i = TechCount + 1; i <= TechTableSize; ++i) EXPECT_EQ(TechTable[i].Category, 0) << i;
    // A few entries read against the price lists.
    struct Entry {
        int index, cls, category, level, points, price;
    };
    for (Entry e : {Entry{1, 0, 1, 1, 1, 450}, Entry{27, 10, 1, 3, 3, 750}, Entry{28, 1, 2, 1, 1, 780},
                    Entry{74, 10, 3, 3, 3, 1600}, Entry{86, 6, 4, 1, 1, 1200}, Entry{87, 1, 5, 1, 20, 310},
                    Entry{94, 9, 5, 1, 50, 600}}) {
        SCOPED_TRACE(e.index);
        const TTechDef& d = TechTable[e.index];
        EXPECT_EQ(d.Class, e.cls);
        EXPECT_EQ(d.Category, e.category);
        EXPECT_EQ(d.Level, e.level);
        EXPECT_EQ(d.Points, e.points);
        EXPECT_EQ(d.Price, e.price);
    }
    // No technology for artillery or radar installations.
    for (const TTechDef& d : TechTable) EXPECT_LT(d.Class, 11);

    // Every entry against the price lists, category by category: a class,
    // then the prices of its levels 1, 2, 3; for energy, points / price.
    const char* const lists[] = {
        "0: 450 460 500; 1: 300 400; 2: 220; 3: 230; 4: 500 600; 5: 650 660 670; 6: 670 675 680; "
        "7: 700 720 730; 8: 550 555 560; 9: 200 240 260; 10: 550 650 750",
        "1: 780; 3: 650 670; 4: 750 780; 5: 850 860 865; 6: 860 870 880; 7: 880 900 920; 8: 650 690 700; "
        "10: 730 750 755",
        "1: 710 850; 2: 520 550; 3: 600 610 622; 4: 790 830; 5: 900 920 990; 6: 990 1100 1200; "
        "7: 1000 1100 1250; 8: 750 850 1200; 9: 650 670 690; 10: 1350 1450 1600",
        "1: 1010 1020 1030; 2: 310; 3: 920 940 960; 4: 1000 1100; 5: 1150 1360; 6: 1200",
        "1: 20/310; 2: 30/210; 3: 40/290; 4: 40/440; 5: 50/510; 6: 50/550; 7: 50/570; 9: 50/600",
    };
    std::vector<Entry> expected;
    for (int category = 1; category <= 5; ++category) {
        std::istringstream list(lists[category - 1]);
        std::string item;
        while (std::getline(list, item, ';')) {
            std::istringstream in(item);
            int cls = 0;
            char colon = 0;
            in >> cls >> colon;
            if (category == 5) {
                int points = 0, price = 0;
                char slash = 0;
                in >> points >> slash >> price;
                expected.push_back({0, cls, 5, 1, points, price});
                continue;
            }
            int level = 0, price = 0;
            while (in >> price) {
                ++level;
                expected.push_back({0, cls, category, level, level, price});
            }
        }
    }
    ASSERT_EQ(expected.size(), static_cast<std::size_t>(TechCount));
    for (int i = 1; i <= TechCount; ++i) {
        SCOPED_TRACE(i);
        const Entry& e = expected[static_cast<std::size_t>(i - 1)];
        const TTechDef& d = TechTable[i];
        EXPECT_EQ(d.Class, e.cls);
        EXPECT_EQ(d.Category, e.category);
        EXPECT_EQ(d.Level, e.level);
        EXPECT_EQ(d.Points, e.points);
        EXPECT_EQ(d.Price, e.price);
    }
}

// A level one above the class's bonus is available, levels up to it are
// owned, and levels further up need the one before; energy is owned as soon
// as the class has any energy points.
TEST(TechnologyTable, TheStatusOfARowFollowsThePlayersBonus) {
    InitTechTable();
    ClearTechBonuses();
    struct Case {
        int bonus;
        std::vector<int> statuses;  // levels 1, 2, 3 of class 0 shield (rows 1..3)
    };
    for (Case c : {Case{0, {TechAvailable, TechPreviousNeeded, TechPreviousNeeded}},
                   Case{1, {TechOwned, TechAvailable, TechPreviousNeeded}},
                   Case{2, {TechOwned, TechOwned, TechAvailable}}, Case{3, {TechOwned, TechOwned, TechOwned}}}) {
        SCOPED_TRACE(c.bonus);
        TechBonus[1][0][1] = static_cast<std::uint8_t>(c.bonus);
        TechBonus[2][0][1] = 0;  // the computer's bonus plays no part
        BuildTechRows(1);
        for (int row = 1; row <= 3; ++row) {
            EXPECT_EQ(TechRows[row].Class, 0);
            EXPECT_EQ(TechRows[row].Level, row);
            EXPECT_EQ(TechRows[row].Status, c.statuses[static_cast<std::size_t>(row - 1)]) << row;
        }
        EXPECT_EQ(TechRows[3].TechName, "Extended Shield 3");
    }
    TechBonus[1][1][5] = 0;
    BuildTechRows(5);
    EXPECT_EQ(TechRows[1].Status, TechAvailable);
    EXPECT_EQ(TechRows[1].TechName, "Extended Range 1");
    TechBonus[1][1][5] = 7;  // from the mission's own technology
    BuildTechRows(5);
    EXPECT_EQ(TechRows[1].Status, TechOwned);
    ClearTechBonuses();
}

class TechnologyCentre : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ClearTechBonuses();
        PlayerNation = 3;
        PlayerPP = 5000;
        MissionRecord.Restriction = 0;
    }
    void TearDown() override {
        ClearTechBonuses();
        WindowTest::TearDown();
    }
    void ClickOn(const Control& c) {
        Point p = c.ScreenOrigin();
        backend.Click(p.X + c.Width / 2, p.Y + c.Height / 2);
    }
    void Select(int row) {
        backend.Then([this, row] { F_TECH->DG1.Row = row; });
    }
    void Buy(int row) {
        Select(row);
        ClickOn(F_TECH->btKUPI);
    }
    void Run() {
        backend.Then([] { F_TECH->btKraj.Click(); });
        F_TECH->ShowModal();
        Drain();
    }
    std::vector<std::string> Messages() const {
        std::vector<std::string> texts;
        for (const auto& s : dialogs.dialogs.shown) texts.push_back(s.text);
        return texts;
    }
};

TEST_F(TechnologyCentre, OpensOnShieldAndEveryCategoryShowsAllItsRows) {
    struct Case {
        const char* name;
        Button TF_TECH::*button;
        int rows;
    };
    const Case cases[] = {{"FIRE", &TF_TECH::btFIR, 20},
                          {"SPEED", &TF_TECH::btV, 27},
                          {"RANGE", &TF_TECH::btRANGE, 12},
                          {"ENERGY", &TF_TECH::btFuel, 8},
                          {"SHIELD", &TF_TECH::btOKL, 27}};
    backend.Then([this] {
        EXPECT_EQ(TechCategory, 1);
        EXPECT_EQ(F_TECH->DG1.RowCount, 28);
        EXPECT_EQ(F_TECH->DG1.Row, 1);
        EXPECT_EQ(F_TECH->DG1.Width, 450);
        // The column titles.
        const Bitmap& top = Application.ComposeScreen();
        const Point g = F_TECH->DG1.ScreenOrigin();
        struct Title {
            int col;
            const char* text;
        };
        for (const Title& t : {Title{3, "Class"}, Title{4, "Mark"}, Title{5, "Description"}, Title{7, "Price"}}) {
            const Rect cell = F_TECH->DG1.CellRect(t.col, 0);
            const Color back = top.Pixel(g.X + cell.Left, g.Y + cell.Top);
            EXPECT_TRUE(ShowsAt(top, g.X + cell.Left + 1, g.Y + cell.Top + 2, Lettering(t.text, -12, Colors::Yellow, true, back)))
                << t.text;
        }
        for (int col : {0, 1, 2, 6}) {
            const Rect cell = F_TECH->DG1.CellRect(col, 0);
            const Color back = top.Pixel(g.X + cell.Left, g.Y + cell.Top);
            for (int y = cell.Top; y < cell.Bottom; ++y)
                for (int x = cell.Left; x < cell.Right; ++x)
                    ASSERT_EQ(top.Pixel(g.X + x, g.Y + y), back) << "no title in column " << col;
        }
        // The header 20 high, the rows 24.
        EXPECT_EQ(F_TECH->DG1.CellRect(3, 1).Top - F_TECH->DG1.CellRect(3, 0).Top, 20);
        EXPECT_EQ(F_TECH->DG1.CellRect(3, 2).Top - F_TECH->DG1.CellRect(3, 1).Top, 24);
        // The columns 2, 50, 2, 120, 52, 110, 55 and 40 wide.
        const int widths[] = {2, 50, 2, 120, 52, 110, 55, 40};
        for (int col = 0; col < 8; ++col) {
            const Rect cell = F_TECH->DG1.CellRect(col, 1);
            EXPECT_EQ(cell.Right - cell.Left, widths[col]) << col;
            if (col > 0) {
                EXPECT_EQ(cell.Left, F_TECH->DG1.CellRect(col - 1, 1).Right) << col;
            }
        }
        EXPECT_EQ(F_TECH->lbPare.Caption(), " Available Production Points: 5000 PP ");
        EXPECT_EQ(F_TECH->Label1.Caption(), "Technology Center - " + GetNationName(3));
        SaveScreen("technology-shield");
        // The points on blue; SHIELD lettered in navy, FIRE in red, the
        // others in neither.
        const Bitmap& screen = Application.ComposeScreen();
        const Point pp = F_TECH->lbPare.ScreenOrigin();
        EXPECT_EQ(screen.Pixel(pp.X + 1, pp.Y + 1), Colors::Blue);
        auto shows = [&screen](const Control& b, Color c) {
            const Point o = b.ScreenOrigin();
            for (int y = 0; y < b.Height; ++y)
                for (int x = 0; x < b.Width; ++x)
                    if (screen.Pixel(o.X + x, o.Y + y) == c) return true;
            return false;
        };
        EXPECT_TRUE(shows(F_TECH->btOKL, Colors::Navy));
        EXPECT_TRUE(shows(F_TECH->btFIR, Colors::Red));
        EXPECT_FALSE(shows(F_TECH->btV, Colors::Navy) || shows(F_TECH->btV, Colors::Red));
        // The last shield row is the war star's level 3, reachable by scrolling.
        F_TECH->DG1.Row = 27;
        EXPECT_EQ(TechRows[27].Class, 10);
        EXPECT_EQ(TechRows[27].Level, 3);
        EXPECT_FALSE(F_TECH->DG1.CellRect(3, 27).IsEmpty());
        F_TECH->DG1.Row = 1;
    });
    for (const Case& c : cases) {
        ClickOn(F_TECH->*c.button);
        backend.Then([&] {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(F_TECH->DG1.RowCount, c.rows + 1);
            if (c.rows == 8) SaveScreen("technology-energy");
        });
    }
    // Scrolled down and closed, the grid opens at its top again.
    backend.Then([] { F_TECH->DG1.SetTopRow(15); });
    Run();
    EXPECT_TRUE(Messages().empty());
    backend.Then([] {
        EXPECT_EQ(F_TECH->DG1.TopRow(), 1);
        EXPECT_EQ(F_TECH->DG1.Row, 1);
    });
    Run();
}

// Buying the first shield level of the destroyers: the points are spent,
// the bonus stored, the grid's statuses follow, and a damaged destroyer
// gains one shield point at once.
TEST_F(TechnologyCentre, BuyingStoresTheBonusAndAppliesItToTheClassAtOnce) {
    TUnit& d = Units[Side1Base + 1];
    d = TUnit{};
    d.Type = 40;
    d.Active = 1;
    d.Shield = 2;  // damaged
    d.Fire = 0;    // has fired
    Side1Count = 1;
    TUnit& enemy = Units[Side2Base + 1];
    enemy = TUnit{};
    enemy.Type = 40;
    enemy.Active = 1;
    enemy.Shield = 2;
    Side2Count = 1;
    PlayerPP = 500;  // exactly the price
    // The fill of a row's empty column shows its status.
    auto rowColour = [](int row) {
        Application.PaintAll();
        const Rect r = F_TECH->DG1.CellRect(6, row);
        const Point o = F_TECH->DG1.ScreenOrigin();
        return Application.ScreenPixel(o.X + r.Left + 20, o.Y + r.Top + 12);
    };
    backend.Then([&] {
        EXPECT_EQ(rowColour(8), Colors::Silver);
        EXPECT_EQ(rowColour(9), Colors::Gray);
    });
    Buy(8);  // class 4, level 1
    backend.Then([&] {
        EXPECT_EQ(rowColour(8), Colors::Teal);
        EXPECT_EQ(rowColour(9), Colors::Silver);
        EXPECT_EQ(TechRows[8].Status, TechOwned);
        EXPECT_EQ(TechRows[9].Status, TechAvailable);
        EXPECT_EQ(F_TECH->lbPare.Caption(), " Available Production Points: 0 PP ");
        SaveScreen("technology-bought");
    });
    Run();
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(PlayerPP, 0);
    EXPECT_EQ(TechBonus[1][4][TechShield], 1);
    EXPECT_EQ(TechBonus[2][4][TechShield], 0);
    EXPECT_EQ(d.Shield, 3);
    EXPECT_EQ(d.ShieldBonus, 1);
    EXPECT_EQ(d.Fire, UnitTypes[40].Fire);
    EXPECT_EQ(enemy.Shield, 2) << "the computer's units are not the player's";
    EXPECT_TRUE(sound.played.empty()) << "the centre plays no sound";
}

TEST_F(TechnologyCentre, EnergyStoresItsPointsAndIsOwnedAfterwards) {
    ClickOn(F_TECH->btFuel);
    Buy(1);  // class 1: 20 points for 310
    backend.Then([&] { EXPECT_EQ(TechRows[1].Status, TechOwned); });
    // Buying again: the box keeps the view on ENERGY, row 1.
    ClickOn(F_TECH->btKUPI);
    Run();
    EXPECT_EQ(TechBonus[1][1][TechEnergy], 20);
    EXPECT_EQ(PlayerPP, 5000 - 310);
    EXPECT_EQ(Messages(), std::vector<std::string>{"You already have this technology"});
}

// Each refusal and what it says; nothing is bought.
TEST_F(TechnologyCentre, RefusalsTellWhyAndBuyNothing) {
    struct Case {
        const char* name;
        int bonus;        // class 0 shield already bought
        int pp;
        int restriction;
        int row;
        std::string box;  // the message box, if any
        int message;      // the message window's number, if any
        bool bought;
    };
    const std::vector<Case> cases{
        {"owned", 1, 5000, 0, 1, "You already have this technology", 0, false},
        {"level 3 without level 2", 0, 5000, 0, 3, "You should have Extended Shield 2 first.", 0, false},
        {"too dear", 0, 449, 0, 1, "", 57, false},
        {"restriction 10 allows", 0, 5000, 10, 1, "", 0, true},
        {"restriction 11", 0, 5000, 11, 1, "", 251, false},
        {"restriction 12", 0, 5000, 12, 1, "", 252, false},
        {"restriction 13", 0, 5000, 13, 1, "", 253, false},
        {"restriction 14", 0, 5000, 14, 1, "", 254, false},
        {"restriction 15", 0, 5000, 15, 1, "", 0, false},
        {"price equal to the points", 0, 450, 0, 1, "", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearTechBonuses();
        TechBonus[1][0][1] = static_cast<std::uint8_t>(c.bonus);
        PlayerPP = c.pp;
        MissionRecord.Restriction = static_cast<std::uint8_t>(c.restriction);
        MessageCode = 0;
        dialogs.dialogs.shown.clear();
        bool messageUp = false;
        Buy(c.row);
        if (c.message) {
            backend.Then([&] { messageUp = F70_PORUKA->Visible; });
            backend.Click(400, 300);  // the message window closes on a click
        }
        Run();
        EXPECT_EQ(Messages(), c.box.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.box});
        EXPECT_EQ(messageUp, c.message != 0);
        if (c.message) {
            EXPECT_EQ(MessageCode, c.message);
        }
        EXPECT_EQ(TechBonus[1][0][1], c.bought ? 1 : c.bonus);
        EXPECT_EQ(PlayerPP, c.bought ? c.pp - 450 : c.pp);
    }
}

// The message window over the centre closes and the centre is activated
// again: the category and the row the player picked stay.
TEST_F(TechnologyCentre, AfterARefusalMessageTheViewStaysOnThePickedRow) {
    PlayerPP = 10;
    ClickOn(F_TECH->btFIR);
    Buy(2);  // class 3, level 1
    backend.Click(400, 300);
    bool checked = false;
    backend.Then([&] {
        checked = true;
        EXPECT_EQ(TechCategory, 2);
        EXPECT_EQ(F_TECH->DG1.RowCount, 21);
        EXPECT_EQ(F_TECH->DG1.Row, 2);
    });
    Run();
    EXPECT_TRUE(checked);
    EXPECT_EQ(MessageCode, 57);
}

TEST_F(TechnologyCentre, TheDetailsPanelDescribesTheSelectedRow) {
    ClickOn(F_TECH->btFuel);
    Select(1);
    backend.Then([&] {
        Application.PaintAll();
        const Bitmap screen = Application.ComposeScreen();
        SaveScreen("technology-details");
        // The panel's dark fill, with yellow and aqua lettering in it.
        EXPECT_EQ(screen.Pixel(790, 55), RGB(17, 18, 20));
        bool aqua = false, yellow = false;
        for (int y = 50; y < 140; ++y)
            for (int x = 500; x < 590; ++x) {
                aqua |= screen.Pixel(x, y) == Colors::Aqua;
                yellow |= screen.Pixel(x, y) == Colors::Yellow;
            }
        EXPECT_TRUE(aqua);
        EXPECT_TRUE(yellow);
        // Each "Applies to:" slot shows a picture exactly when the class
        // lists a type in it (energy row 1: the stealth ships).
        const auto types = GetClassUnitTypes(TechRows[1].Class);
        for (int i = 1; i <= 8; ++i) {
            bool drawn = false;
            for (int y = 120 + 42 * i; y < 162 + 42 * i; ++y)
                for (int x = 542; x < 584; ++x) drawn |= screen.Pixel(x, y) != RGB(17, 18, 20);
            EXPECT_EQ(drawn, types[static_cast<std::size_t>(i - 1)] != 0) << i;
        }
    });
    // The cruisers, two-cell ships: each slot their rear part at x 500 and
    // the front at x 542.
    ClickOn(F_TECH->btOKL);
    Select(10);
    backend.Then([&] {
        Application.PaintAll();
        const Bitmap screen = Application.ComposeScreen();
        ASSERT_EQ(TechRows[10].Class, 5);
        const auto types = GetClassUnitTypes(5);
        for (int i = 1; i <= 6; ++i) {
            SCOPED_TRACE(i);
            const TUnitType& t = UnitTypes[types[static_cast<std::size_t>(i - 1)]];
            EXPECT_TRUE(ShowsAt(screen, 500, 120 + 42 * i, UnitPicture((t.Picture + 1) * 8, kPanel, false)));
            EXPECT_TRUE(ShowsAt(screen, 542, 120 + 42 * i, UnitPicture(t.Picture * 8, kPanel, false)));
        }
    });
    Run();
}

// The grid's class column names each row's class, and its picture column
// shows the class's third listed type, two-cell types front and rear.
TEST_F(TechnologyCentre, EachRowShowsItsClassNameAndTheClassPicture) {
    InitTechTable();
    BuildTechRows(1);
    struct Named {
        int row;
        const char* name;
    };
    for (Named n : {Named{1, "Tranporter"}, Named{4, "Stealth"}, Named{6, "Explorer"}, Named{7, "Gunboats/Frigate"},
                    Named{10, "Cruiser"}, Named{13, "BattleShip"}, Named{16, "MotherShip"},
                    Named{19, "Fight./Interc./Bomb."}, Named{22, "Auxiliary"}, Named{27, "WarStar"}})
        EXPECT_EQ(TechRows[n.row].ClassName, n.name) << n.row;

    struct Pictured {
        const char* name;
        int row;
        int type;  // the class's third type
    };
    const Pictured cases[] = {{"transporter", 1, 6}, {"explorer", 6, 23}, {"destroyer", 8, 43}, {"cruiser", 10, 53}, {"war star", 25, 38}};
    for (const Pictured& p : cases) {
        backend.Then([this, p] {
            SCOPED_TRACE(p.name);
            F_TECH->DG1.Row = p.row;  // scrolls it into view
            Application.PaintAll();
            const Bitmap screen = Application.ComposeScreen();
            const Point o = F_TECH->DG1.ScreenOrigin();
            const Rect r = F_TECH->DG1.CellRect(1, p.row);
            ASSERT_FALSE(r.IsEmpty());
            const TUnitType& t = UnitTypes[p.type];
            if (IsTwoCellType(p.type)) {
                EXPECT_TRUE(ShowsAt(screen, o.X + r.Left + 21, o.Y + r.Top + 1, UnitPicture(t.Picture * 8, Colors::Navy, true)));
                EXPECT_TRUE(ShowsAt(screen, o.X + r.Left, o.Y + r.Top + 1, UnitPicture((t.Picture + 1) * 8, Colors::Navy, true)));
            } else {
                const int index = t.Picture * 8 + (IsWarStar(p.type) ? SpriteColumnForType(static_cast<std::uint8_t>(p.type)) : 0);
                EXPECT_TRUE(ShowsAt(screen, o.X + r.Left + 10, o.Y + r.Top + 1, UnitPicture(index, Colors::Navy, true)));
            }
            EXPECT_TRUE(ShowsAt(screen, o.X + F_TECH->DG1.CellRect(3, p.row).Left + 1, o.Y + r.Top + 3,
                                Lettering(TechRows[p.row].ClassName.str(), -12, Colors::White, true, Colors::Silver)))
                << "the class name, in the selected row's white";
        });
    }
    Run();
}

// A row not selected, on its status colour: the class name, the technology
// name and the price in the grid's yellow; in the "Mark" column one
// category icon per level, each in a frame whose colour tells the class
// (yellow, red, green, blue, navy, black for classes 1 to 6, navy for the
// others).
TEST_F(TechnologyCentre, EachRowShowsItsNamesPriceAndLevelMarksInTheClassColour) {
    struct Case {
        int category;
        int row;
        Color frame;
    };
    const Case cases[] = {
        {3, 5, Colors::Green},   // speed: class 3, level 1
        {1, 5, Colors::Yellow},  // back on shield with as many rows: class 1, level 2
        {1, 2, Colors::Navy},    // class 0, level 2
        {1, 4, Colors::Yellow},  // class 1, level 1
        {1, 6, Colors::Red},     // class 2
        {1, 7, Colors::Green},   // class 3
        {1, 9, Colors::Blue},    // class 4, level 2
        {1, 12, Colors::Navy},   // class 5, level 3
        {1, 13, Colors::Black},  // class 6
        {1, 18, Colors::Navy},   // class 7, level 3
        {2, 3, Colors::Green},   // fire: class 3, level 2
        {4, 4, Colors::Red},     // radar range: class 2
    };
    Button TF_TECH::*const buttons[] = {&TF_TECH::btOKL, &TF_TECH::btFIR, &TF_TECH::btV, &TF_TECH::btRANGE,
                                        &TF_TECH::btFuel};
    for (const Case& c : cases) {
        ClickOn(F_TECH->*buttons[c.category - 1]);
        backend.Then([this, c] {
            SCOPED_TRACE(testing::Message() << "category " << c.category << ", row " << c.row);
            F_TECH->DG1.SetTopRow(c.row);  // in view, not selected
            Application.PaintAll();
            const TTechRow& r = TechRows[c.row];
            const Rect cell = F_TECH->DG1.CellRect(4, c.row);
            ASSERT_FALSE(cell.IsEmpty());
            Bitmap expected(cell.Right - cell.Left, cell.Bottom - cell.Top);
            expected.Fill(r.Status == TechAvailable ? Colors::Silver : Colors::Gray);
            Canvas& k = *expected.Canvas();
            for (int m = 1; m <= r.Level; ++m) {
                const int x = 17 * (m - 1);
                TechIcons.Draw(k, x + 2, 3, c.category - 1);
                k.Pen.Color = c.frame;
                k.Brush.Style = BrushStyle::Clear;
                k.Rectangle(x + 1, 2, x + 15, 18);
            }
            const Point o = F_TECH->DG1.ScreenOrigin();
            const Bitmap& screen = Application.ComposeScreen();
            EXPECT_TRUE(ShowsAt(screen, o.X + cell.Left, o.Y + cell.Top, expected)) << "the marks";
            const Color back = expected.Pixel(0, 0);
            // The picture column's navy box, 42 wide and 21 high from the
            // cell's second line, beside a single-cell picture.
            if (!IsTwoCellType(GetClassUnitTypes(r.Class)[2])) {
                const Rect pic = F_TECH->DG1.CellRect(1, c.row);
                for (int y = 0; y < 24; ++y) {
                    const Color inside = y >= 1 && y < 22 ? Colors::Navy : back;
                    EXPECT_EQ(screen.Pixel(o.X + pic.Left, o.Y + pic.Top + y), inside) << y;
                    EXPECT_EQ(screen.Pixel(o.X + pic.Left + 41, o.Y + pic.Top + y), inside) << y;
                    EXPECT_EQ(screen.Pixel(o.X + pic.Left + 42, o.Y + pic.Top + y), back) << y;
                }
            }
            struct Text {
                int col, dx, dy;
                std::string text;
            };
            for (const Text& t : {Text{3, 1, 3, r.ClassName.str()}, Text{5, 2, 2, r.TechName.str()},
                                  Text{7, 7, 2, std::to_string(r.Price)}}) {
                const Rect at = F_TECH->DG1.CellRect(t.col, c.row);
                EXPECT_TRUE(ShowsAt(screen, o.X + at.Left + t.dx, o.Y + at.Top + t.dy,
                                    Lettering(t.text, -12, Colors::Yellow, true, back)))
                    << t.text;
            }
        });
    }
    Run();
}

// Below the grid: the centre's picture, and on it the legend, three boxes
// in the status colours, each with its text.
TEST_F(TechnologyCentre, BelowTheGridThePictureCarriesTheLegendOfTheStatusColours) {
    backend.Then([] {
        Application.PaintAll();
        Bitmap expected(800, 600);
        expected.Fill(Colors::Black);
        Canvas& k = *expected.Canvas();
        Bitmap picture;
        picture.LoadFromFile(PicturePath("\\BMP\\MENI\\ssTECH.JPG"));
        ASSERT_FALSE(picture.Empty());
        k.Draw(2, 250, picture);
        const struct {
            Color color;
            const char* text;
        } legend[] = {{Colors::Teal, "Owned technology"},
                      {Colors::Silver, "Avaliable technology"},
                      {Colors::Gray, "Previous technology needed"}};
        k.Font.Name = "Arial";
        k.Font.Size = ScaledFontSize(8);
        k.Font.Bold = false;
        k.Font.Color = Colors::Yellow;
        for (int i = 0; i < 3; ++i) {
            k.Pen.Color = legend[i].color;
            k.Brush.Style = BrushStyle::Solid;
            k.Brush.Color = legend[i].color;
            k.Rectangle(280, 302 + 15 * i, 320, 312 + 15 * i);
            k.Brush.Style = BrushStyle::Clear;
            k.TextOut(325, 300 + 15 * i, legend[i].text);
        }
        const Bitmap& screen = Application.ComposeScreen();
        for (int y = F_TECH->DG1.Top + F_TECH->DG1.Height; y < 600; ++y)
            for (int x = 0; x < 500; ++x)
                ASSERT_EQ(screen.Pixel(x, y), expected.Pixel(x, y)) << x << ", " << y;
    });
    Run();
}

// The sentence under "Description:" names the category shown and the
// points the row gives, "point" without an "s" for one.
TEST_F(TechnologyCentre, TheDescriptionNamesTheCategoryAndThePoints) {
    struct Case {
        Button TF_TECH::*button;
        int row;
        std::string sentence;
    };
    const Case cases[] = {
        {&TF_TECH::btOKL, 2, "Increases default unit`s shield for 2 points."},
        {&TF_TECH::btFIR, 1, "Increases default unit`s fire for 1 point."},
        {&TF_TECH::btV, 5, "Increases default unit`s speed for 1 point."},
        {&TF_TECH::btRANGE, 3, "Increases default unit`s radar range for 3 points."},
        {&TF_TECH::btFuel, 1, "Increases default unit`s energy for 20 points."},
    };
    for (const Case& c : cases) {
        ClickOn(F_TECH->*c.button);
        Select(c.row);
        backend.Then([c] {
            SCOPED_TRACE(c.sentence);
            Application.PaintAll();
            EXPECT_TRUE(ShowsAt(Application.ComposeScreen(), 500, 95,
                                Lettering(c.sentence, ScaledFontSize(10), Colors::Yellow, true, kPanel)));
        });
    }
    Run();
}

// The line each cell draws under itself is covered by the next row; past
// the last column and below the last row nothing is left of it.
TEST_F(TechnologyCentre, NoLineIsLeftPastTheLastColumnOrBelowTheLastRow) {
    auto gridPixel = [](int x, int y) {
        Application.PaintAll();
        const Point o = F_TECH->DG1.ScreenOrigin();
        return Application.ScreenPixel(o.X + x, o.Y + y);
    };
    backend.Then([&] {
        const Rect last = F_TECH->DG1.CellRect(7, 1);
        for (int dx = 1; dx < 10; ++dx) EXPECT_NE(gridPixel(last.Right + dx, last.Top + 32), Colors::Navy) << dx;
    });
    ClickOn(F_TECH->btFuel);
    backend.Then([&] {
        const Rect lastRow = F_TECH->DG1.CellRect(3, 8);
        ASSERT_FALSE(lastRow.IsEmpty());
        for (int dx = 0; dx < 100; dx += 10) EXPECT_NE(gridPixel(lastRow.Left + dx, lastRow.Top + 32), Colors::Navy) << dx;
        // Between rows the next row's fill covers it.
        const Rect row1 = F_TECH->DG1.CellRect(3, 1);
        EXPECT_NE(gridPixel(row1.Left + 5, row1.Top + 32), Colors::Navy);
    });
    Run();
}

// The details panel, letter for letter, for a war-star technology: the
// class lists types 35, 37 and 38 under "Applies to:", each with its
// picture and name; the other five places stay empty.
TEST_F(TechnologyCentre, TheWarStarPanelListsTypes35_37And38) {
    Select(25);  // class 10, shield level 1
    backend.Then([&] {
        Application.PaintAll();
        const Bitmap screen = Application.ComposeScreen();
        SaveScreen("technology-warstar");
        struct Text {
            int y;
            std::string text;
            bool value;
        };
        for (const Text& t : {Text{50, "Technology name:", false}, Text{65, "Extended Shield 1", true},
                              Text{80, "Description:", false},
                              Text{95, "Increases default unit`s shield for 1 point.", true}, Text{110, "Price:", false},
                              Text{125, "550 PP", true}, Text{140, "Applies to:", false}}) {
            EXPECT_TRUE(ShowsAt(screen, 500, t.y,
                                Lettering(t.text, ScaledFontSize(10), t.value ? Colors::Yellow : Colors::Aqua, t.value, kPanel)))
                << t.text;
        }
        const int types[] = {35, 37, 38};
        for (int i = 1; i <= 8; ++i) {
            SCOPED_TRACE(i);
            const int y = 120 + 42 * i;
            if (i <= 3) {
                const int t = types[i - 1];
                const int index = UnitTypes[t].Picture * 8 + SpriteColumnForType(static_cast<std::uint8_t>(t));
                EXPECT_TRUE(ShowsAt(screen, 542, y, UnitPicture(index, kPanel, false)));
                EXPECT_TRUE(ShowsAt(screen, 589, y + 12, Lettering(UnitTypes[t].Name.str(), ScaledFontSize(10), Colors::Yellow, true, kPanel)));
            } else {
                for (int yy = y; yy < y + 42; ++yy)
                    for (int x = 500; x < 584; ++x) ASSERT_EQ(screen.Pixel(x, yy), kPanel) << x << "," << yy;
                for (int yy = y + 8; yy < y + 28; ++yy)
                    for (int x = 589; x < 739; ++x) ASSERT_EQ(screen.Pixel(x, yy), kPanel) << x << "," << yy;
            }
        }
    });
    Run();
}

// A refusal in a message box: when the box closes the centre is active
// again with the category and the row the player picked, so BUY once more
// asks for that technology again and buys nothing else.
TEST_F(TechnologyCentre, AfterARefusalBoxTheViewStaysAndBuyingAgainBuysOnlyThePickedRow) {
    WindowDialogs windowBoxes;
    SetDialogs(&windowBoxes);
    InitTechTable();
    BuildTechRows(TechEnergy);
    const TTechRow picked = TechRows[3];
    TechBonus[1][picked.Class][TechEnergy] = static_cast<std::uint8_t>(picked.Points);  // already owned
    struct View {
        int category, row, rowCount;
        bool operator==(const View&) const = default;
    };
    std::vector<View> views;
    int boxesUp = 0;
    auto boxUp = [] { return dynamic_cast<MessageBoxForm*>(Application.Forms().back()) != nullptr; };
    auto view = [] { return View{TechCategory, F_TECH->DG1.Row, F_TECH->DG1.RowCount}; };
    ClickOn(F_TECH->btFuel);
    Buy(3);
    // Each box answered; then, once its loop has ended and the click's
    // handler returned, the view read and BUY clicked again.
    backend.Then([&] {
        boxesUp += boxUp();
        backend.PressKey(Key::Return);
        backend.Then([&] {
            views.push_back(view());
            ClickOn(F_TECH->btKUPI);
            backend.Then([&] {
                boxesUp += boxUp();
                backend.PressKey(Key::Return);
                backend.Then([&] {
                    views.push_back(view());
                    SaveScreen("technology-after-refusal");
                    F_TECH->btKraj.Click();
                });
            });
        });
    });
    F_TECH->ShowModal();
    Drain();
    SetDialogs(&dialogs.dialogs);
    EXPECT_EQ(boxesUp, 2);
    EXPECT_EQ(views, (std::vector<View>{{5, 3, 9}, {5, 3, 9}}));
    EXPECT_EQ(PlayerPP, 5000) << "nothing bought";
    EXPECT_EQ(TechBonus[1][0][TechShield], 0) << "the first shield row was never picked";
    // Opened again, the window starts on SHIELD, row 1.
    backend.Then([&] {
        views.push_back(view());
        F_TECH->btKraj.Click();
    });
    F_TECH->ShowModal();
    Drain();
    EXPECT_EQ(views.back(), (View{1, 1, 28}));
}

}  // namespace
