// The forces view: the order of battle in its eight groups of fixed slots,
// and the losses of both sides.
#include <string>
#include <vector>

#include "battle/forces_view.h"
#include "battle/cell_painters.h"
#include "battle/loss_table.h"
#include "battle/picture_loading.h"
#include "engine/sound_effects.h"
#include "tests/window_fixture.h"

namespace {

constexpr Color kSlot = RGB(52, 55, 80);

class ForcesView : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        PlayerNation = 3;
        EnemyNation = 5;
        Side1Count = 0;
    }
    void AddUnit(int type, bool active = true) {
        TUnit& u = Units[Side1Base + ++Side1Count];
        u = TUnit{};
        u.Type = static_cast<std::uint8_t>(type);
        u.Active = active ? 1 : 0;
    }
    void AddLoss(int side, int type) {
        const int k = ++DestroyedUnits[0].Type;
        DestroyedUnits[k] = {static_cast<std::uint8_t>(type), static_cast<std::uint8_t>(side)};
    }
    // Shows the view in a mode and composes the screen once.
    void ShowView(int mode) {
        ForcesViewMode = static_cast<std::uint8_t>(mode);
        F90_FLOTA->Show();
        F90_FLOTA->Invalidate();
        Drain();
        Application.PaintAll();
        screen = Application.ComposeScreen();
    }
    // Pixels inside a slot's frame that are not the empty frame's fill.
    int DrawnInSlot(int group, int slot, int top, int bottom) const {
        const Point p = ForceSlotPosition(group, slot);
        int n = 0;
        for (int y = p.Y + top; y < p.Y + bottom; ++y)
            for (int x = p.X + 6; x < p.X + 36; ++x) n += screen.Pixel(x, y) != kSlot;
        return n;
    }
    bool SlotFilled(int group, int slot) const { return DrawnInSlot(group, slot, 4, 38) > 50; }
    Bitmap screen;
};

// A group shows as many units as it has slots, in id order; the rest are
// not drawn anywhere.
TEST_F(ForcesView, EachGroupShowsAtMostItsSlots) {
    struct Case {
        const char* name;
        int type;
        int units;
        int group;
        int shown;
    };
    const std::vector<Case> cases{
        {"17 destroyers", 40, 17, 4, 15},
        {"9 fighters", 80, 9, 7, 8},
        {"9 war stars", 35, 9, 8, 8},
        {"6 cruisers", 52, 6, 3, 6},
        {"3 stealth ships", 13, 3, 6, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Side1Count = 0;
        for (int i = 0; i < c.units; ++i) AddUnit(c.type);
        AddUnit(c.type, false);  // a destroyed one takes no slot
        ShowView(1);
        EXPECT_EQ(ForceGroups[c.group].Count, c.shown);
        for (int slot = 0; slot < ForceGroupSlots(c.group); ++slot)
            EXPECT_EQ(SlotFilled(c.group, slot), slot < c.shown) << slot;
        for (int g = 1; g <= ForceGroupCount; ++g) {
            if (g == c.group) continue;
            EXPECT_EQ(ForceGroups[g].Count, 0) << g;
        }
        if (c.units == 17) SaveScreen("forces-order");
        F90_FLOTA->Hide();
    }
}

// A mixed force: every group gets its units in id order, each slot with
// its unit's picture; the transporter and the explorer are left out.
TEST_F(ForcesView, AMixedForceFillsEachGroupInIdOrder) {
    for (int type : {72, 64, 52, 6, 43, 30, 52, 25, 13, 20, 80, 86, 35, 37}) AddUnit(type);
    ShowView(1);
    SaveScreen("forces-order-fleet");
    const int expected[ForceGroupCount] = {1, 1, 2, 1, 2, 1, 2, 2};
    for (int g = 1; g <= ForceGroupCount; ++g) {
        EXPECT_EQ(ForceGroups[g].Count, expected[g - 1]) << g;
        for (int slot = 0; slot < 3; ++slot) EXPECT_EQ(SlotFilled(g, slot), slot < expected[g - 1]) << g << "/" << slot;
    }
}

// The chart as a player sees it: each group's first slot, the slot that
// opens its second row and its last slot, at the places of the layout
// table; captions, lines and empty frames drawn there.
TEST_F(ForcesView, TheOrderOfBattleChartStandsWhereTheLayoutPutsIt) {
    ShowView(1);
    struct Slot {
        int group, slot, x, y;
    };
    const Slot slots[] = {
        {1, 0, 41, 70},   {1, 5, 41, 154},  {1, 14, 209, 238}, {2, 0, 294, 70},  {2, 14, 462, 238},
        {3, 0, 547, 70},  {3, 5, 547, 154}, {3, 14, 715, 238}, {4, 0, 41, 376},  {4, 5, 41, 418},
        {4, 14, 209, 460}, {5, 0, 294, 376}, {5, 14, 462, 460}, {6, 0, 547, 376}, {6, 14, 715, 460},
        {7, 0, 41, 547},  {7, 7, 335, 547}, {8, 0, 420, 547},  {8, 7, 714, 547},
    };
    for (const Slot& s : slots) {
        SCOPED_TRACE(testing::Message() << "group " << s.group << " slot " << s.slot);
        EXPECT_EQ(ForceSlotPosition(s.group, s.slot).X, s.x);
        EXPECT_EQ(ForceSlotPosition(s.group, s.slot).Y, s.y);
        // The empty frame: two cells high in groups 1 to 3, one in the others.
        EXPECT_EQ(screen.Pixel(s.x + 20, s.y + 20), kSlot);
        EXPECT_EQ(screen.Pixel(s.x + 20, s.y + 41) == kSlot, s.group <= 3);
        EXPECT_EQ(screen.Pixel(s.x + 5, s.y + 20), Colors::Blue) << "the frame's left edge";
        EXPECT_EQ(screen.Pixel(s.x + 20, s.y + (s.group <= 3 ? 80 : 38)), Colors::Blue) << "the frame's foot";
    }
    const int slotsOf[ForceGroupCount] = {15, 15, 15, 15, 15, 15, 8, 8};
    for (int g = 1; g <= ForceGroupCount; ++g) EXPECT_EQ(ForceGroupSlots(g), slotsOf[g - 1]) << g;
    // The chart's blue lines, where no caption or frame lies over them.
    for (Point p : {Point{399, 340}, Point{399, 62}, Point{399, 510}, Point{200, 55}, Point{600, 55}, Point{146, 62},
                    Point{652, 62}, Point{200, 361}, Point{146, 368}, Point{652, 368}, Point{300, 532}})
        EXPECT_EQ(screen.Pixel(p.X, p.Y), Colors::Blue) << p.X << "," << p.Y;
    // The captions, letter for letter, yellow on navy.
    struct Caption {
        const char* text;
        int x, y;
    };
    for (const Caption& c : {Caption{"MOTHERSHIPS", 114, 40}, Caption{"BATTLESHIPS", 358, 40}, Caption{"CRUISERS", 627, 40},
                             Caption{"DESTROYERS", 109, 346}, Caption{"FREGATES/GUNBOATS", 318, 346},
                             Caption{"STEALTH SHIPS", 607, 346}, Caption{"FIGHTERS/BOMBERS/INTERCEPTORS", 141, 517},
                             Caption{"WARSTARS", 532, 517}}) {
        Bitmap probe(1, 1);
        Canvas& k = *probe.Canvas();
        k.Font.Name = "Arial";
        k.Font.Bold = true;
        k.Font.Size = ScaledFontSize(9);
        const Size size = k.TextExtent(c.text);
        Bitmap lettering(size.Width, size.Height);
        Canvas& l = *lettering.Canvas();
        l.Font.Name = "Arial";
        l.Font.Bold = true;
        l.Font.Size = ScaledFontSize(9);
        l.Font.Color = Colors::Yellow;
        l.Brush.Style = BrushStyle::Solid;
        l.Brush.Color = Colors::Navy;
        l.TextOut(0, 0, c.text);
        bool same = true;
        for (int y = 0; same && y < size.Height; ++y)
            for (int x = 0; same && x < size.Width; ++x) same = screen.Pixel(c.x + x, c.y + y) == lettering.Pixel(x, y);
        EXPECT_TRUE(same) << c.text;
    }
}

// Each unit in its slot: its picture pointing up (a war star's from its
// sprite column), its class icon from the acted list at the slot's upper
// right, and for a two-cell ship the rear part in the cell below.
TEST_F(ForcesView, EachUnitShowsItsPictureAndClassIconInItsSlot) {
    ShowView(1);
    Bitmap expected = screen;
    F90_FLOTA->Hide();
    struct Unit {
        int type, group;
    };
    const Unit units[] = {{52, 3}, {40, 4}, {37, 8}};
    for (const Unit& u : units) AddUnit(u.type);
    ShowView(1);
    Canvas& c = *expected.Canvas();
    for (const Unit& u : units) {
        const TUnitType& t = UnitTypes[u.type];
        const Point p = ForceSlotPosition(u.group, 0);
        const int front = u.type == 37 ? t.Picture * 8 + SpriteColumnForType(37) : t.Picture * 8 + 6;
        UnitImagesOwn.Draw(c, p.X, p.Y, front);
        ClassIconsActed.Draw(c, p.X + 27, p.Y + 3, t.Icon);
        if (u.group == 3) UnitImagesOwn.Draw(c, p.X, p.Y + 42, (t.Picture + 1) * 8 + 6);
        for (int y = p.Y; y < p.Y + (u.group == 3 ? 84 : 42); ++y)
            for (int x = p.X; x < p.X + 42; ++x)
                ASSERT_EQ(screen.Pixel(x, y), expected.Pixel(x, y)) << "type " << u.type << " at " << x << "," << y;
    }
}

// The flag at the top is the player's, whoever the enemy is.
TEST_F(ForcesView, TheOrderOfBattleShowsThePlayersFlag) {
    auto flag = [this](int player, int enemy) {
        PlayerNation = static_cast<std::uint8_t>(player);
        EnemyNation = static_cast<std::uint8_t>(enemy);
        ShowView(1);
        F90_FLOTA->Hide();
        std::vector<Color> pixels;
        for (int y = 5; y < 40; ++y)
            for (int x = 372; x < 422; ++x) pixels.push_back(screen.Pixel(x, y));
        return pixels;
    };
    EXPECT_EQ(flag(3, 5), flag(3, 7));
    EXPECT_NE(flag(3, 5), flag(5, 3));
}

TEST_F(ForcesView, TwoCellShipsStandUprightOverTwoCellsAndRowsAre84PixelsApart) {
    for (int i = 0; i < 6; ++i) AddUnit(52);
    ShowView(1);
    // The rear part fills the slot's lower half.
    EXPECT_GT(DrawnInSlot(3, 0, 46, 80), 50);
    // The sixth cruiser opens the second row, 84 pixels lower.
    EXPECT_EQ(ForceSlotPosition(3, 5).Y - ForceSlotPosition(3, 0).Y, 84);
    EXPECT_EQ(ForceSlotPosition(3, 5).X, ForceSlotPosition(3, 0).X);
    EXPECT_GT(DrawnInSlot(3, 5, 46, 80), 50);
    EXPECT_EQ(ForceSlotPosition(4, 5).Y - ForceSlotPosition(4, 0).Y, 42);
}

TEST_F(ForcesView, ExplorersTransportersAuxiliariesAndInstallationsAreLeftOut) {
    for (int type : {2, 8, 20, 24, 90, 96, 100, 109}) {
        EXPECT_EQ(ForceGroupOfType(type), 0) << type;
        AddUnit(type);
    }
    ShowView(1);
    for (int g = 1; g <= ForceGroupCount; ++g) {
        EXPECT_EQ(ForceGroups[g].Count, 0) << g;
        EXPECT_FALSE(SlotFilled(g, 0)) << g;
    }
    struct Range {
        int first, last, group;
    };
    for (Range r : {Range{70, 79, 1}, Range{60, 69, 2}, Range{50, 59, 3}, Range{40, 49, 4}, Range{25, 34, 5},
                    Range{10, 19, 6}, Range{80, 89, 7}, Range{35, 39, 8}})
        for (int t = r.first; t <= r.last; ++t) EXPECT_EQ(ForceGroupOfType(t), r.group) << t;
}

// The losses view draws at most 14 pictures a row for each side; the
// counters still count every loss.
TEST_F(ForcesView, TheLossesViewDrawsAtMost14PicturesARowPerSide) {
    auto region = [this](int x0, int row, int n) {
        std::vector<Color> pixels;
        const int x = x0 + 100 + 21 * (n - 1);
        const int y = 270 + 22 * (row - 1);
        for (int yy = y; yy < y + 21; ++yy)
            for (int xx = x; xx < x + 21 && xx < 800; ++xx) pixels.push_back(screen.Pixel(xx, yy));
        return pixels;
    };
    ShowView(2);
    SaveScreen("forces-losses-none");
    // The half-size sign at (17, 10) lets the picture show through round it.
    {
        Bitmap expected, sign;
        expected.LoadFromFile(PicturePath("\\BMP\\MENI\\GUBICI.JPG"));
        sign.LoadFromFile(PicturePath("\\BMP\\MENI\\SSZNAK.BMP"));
        ASSERT_GT(sign.Width(), 0);
        sign.Transparent = true;
        const Rect box = RectOf(17, 10, sign.Width() / 2, sign.Height() / 2);
        expected.Canvas()->StretchDraw(box, sign);
        int differing = 0;
        for (int y = box.Top; y < box.Bottom; ++y)
            for (int x = box.Left; x < box.Right; ++x) differing += screen.Pixel(x, y) != expected.Pixel(x, y);
        EXPECT_EQ(differing, 0);
    }
    const auto emptyPlayer = region(1, 8, 15);
    const auto emptyComputer = region(400, 8, 15);
    const auto emptyFirst = region(1, 8, 1);
    F90_FLOTA->Hide();

    for (int i = 0; i < 16; ++i) {
        AddLoss(1, 43);
        AddLoss(2, 46);
    }
    AddLoss(1, 72);  // a mothership: counted in row 3, drawn in row 2
    AddLoss(2, 20);  // explorers are neither counted nor drawn
    ShowView(2);
    SaveScreen("forces-losses");
    EXPECT_NE(region(1, 8, 1), emptyFirst);
    EXPECT_NE(region(1, 8, 14), region(1, 8, 15));
    EXPECT_EQ(region(1, 8, 15), emptyPlayer) << "the 15th picture would run into the computer's column";
    EXPECT_EQ(region(400, 8, 15), emptyComputer) << "the 15th picture would run off the window";
    const LossCounts player = CountLosses(1);
    EXPECT_EQ(player.Pictures[7], 16);
    EXPECT_EQ(CountLosses(2).Pictures[7], 16);
    EXPECT_EQ(player.Count[2][0], 1);  // MA
}

TEST_F(ForcesView, OkPlaysTheClickAndCloses) {
    std::vector<int> sounds;
    SetSoundEffectPlayer([&](std::uint8_t code, const std::string&) { sounds.push_back(code); });
    ShowView(2);
    Point p = F90_FLOTA->btOK.ScreenOrigin();
    backend.Click(p.X + 10, p.Y + 10);
    Drain();
    SetSoundEffectPlayer(nullptr);
    EXPECT_FALSE(F90_FLOTA->Visible);
    EXPECT_EQ(sounds, std::vector<int>{253});
}

// The counters, letter for letter: label, colon, count, 25 pixels apart, in
// aqua for the player's losses and red for the computer's.
TEST_F(ForcesView, TheLossCountersReadLabelColonCount) {
    AddLoss(1, 35);
    AddLoss(1, 35);
    AddLoss(2, 37);
    ShowView(2);
    auto lettering = [](const std::string& text, Color color) {
        Bitmap b(25, 11);
        b.Fill(Colors::Black);
        Canvas& c = *b.Canvas();
        c.Font.Name = "Arial";
        c.Font.Size = ScaledFontSize(7);
        c.Font.Color = color;
        c.Brush.Style = BrushStyle::Clear;
        c.TextOut(0, 0, text);
        return b;
    };
    auto shows = [this](int x, int y, const Bitmap& b) {
        for (int yy = 0; yy < b.Height(); ++yy)
            for (int xx = 0; xx < b.Width(); ++xx)
                if (screen.Pixel(x + xx, y + yy) != b.Pixel(xx, yy)) return false;
        return true;
    };
    const char* const player[] = {"wG:0", "wP:0", "wA:0", "ws:2"};
    const char* const computer[] = {"wG:0", "wP:1", "wA:0", "ws:0"};
    for (int e = 0; e < 4; ++e) {
        EXPECT_TRUE(shows(1 + 25 * e, 270, lettering(player[e], Colors::Aqua))) << player[e];
        EXPECT_TRUE(shows(400 + 25 * e, 270, lettering(computer[e], Colors::Red))) << computer[e];
    }
    EXPECT_TRUE(shows(1, 270 + 22 * 14, lettering("TT:0", Colors::Aqua)));
}

// Nation 12 has no flag: its places show the picture behind them.
TEST_F(ForcesView, ANationWithoutAFlagLeavesItsPlaceEmpty) {
    Bitmap orderPicture, lossesPicture;
    orderPicture.LoadFromFile(PicturePath("\\BMP\\MENI\\ORDER.JPG"));
    lossesPicture.LoadFromFile(PicturePath("\\BMP\\MENI\\GUBICI.JPG"));
    // The flag's upper left, clear of the chart's line at x 399.
    auto plain = [this](const Bitmap& picture, int x, int y) {
        for (int yy = y; yy < y + 19; ++yy)
            for (int xx = x; xx < x + 26; ++xx)
                if (screen.Pixel(xx, yy) != picture.Pixel(xx, yy)) return false;
        return true;
    };
    for (int nation : {3, 12}) {
        SCOPED_TRACE(nation);
        PlayerNation = static_cast<std::uint8_t>(nation);
        EnemyNation = static_cast<std::uint8_t>(nation == 12 ? 12 : 5);
        ShowView(1);
        EXPECT_EQ(plain(orderPicture, 372, 5), nation == 12);
        ShowView(2);
        EXPECT_EQ(plain(lossesPicture, 100, 214), nation == 12);
        EXPECT_EQ(plain(lossesPicture, 499, 214), nation == 12);
        F90_FLOTA->Hide();
    }
}

}  // namespace
