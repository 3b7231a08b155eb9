#include <gtest/gtest.h>

#include "paint_fixture.h"

using namespace paint_test;

namespace {

Color Panel(int x, int y) { return ISPISBitmap.Pixel(x, y); }

bool AnyIn(const Bitmap& b, const Rect& r, Color c) {
    for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x)
            if (b.Pixel(x, y) == c) return true;
    return false;
}

// A player's frigate: fire 2, shield 5, speed 2, energy 30; anti-stealth.
TUnit& Frigate(std::uint16_t id = Side1Base + 1) {
    TUnit& u = PlaceUnit(id, 32, 10, 10);
    u.Fire = 2;
    u.Shield = 3;
    u.ShieldBonus = 1;
    u.Speed = 2;
    u.Energy = 90;
    u.Name = "Kestrel";
    return u;
}

}  // namespace

TEST_F(PaintTest, APlayerUnitsPanelShowsItsRows) {
    Frigate().Facing = 3;  // the panel shows heading 0 whatever the unit faces
    ISPISBitmap.Fill(Colors::Olive);
    DrawUnitInfo(Side1Base + 1, true);
    const int picture = UnitTypes[32].Picture;
    EXPECT_EQ(Panel(57, 50), ListColour(LUnitOwn, picture * 8));  // heading 0 at (22, 30)
    EXPECT_EQ(Panel(66, 33), ListColour(LIconOwn, UnitTypes[32].Icon));
    EXPECT_EQ(Panel(160, 40), ListColour(LFlag, 3 - 1));
    EXPECT_TRUE(AnyIn(ISPISBitmap, {2, 2, 120, 14}, Colors::Blue));   // the type name's band
    EXPECT_TRUE(AnyIn(ISPISBitmap, {1, 1, 120, 14}, Colors::Yellow));  // and its text
    EXPECT_TRUE(AnyIn(ISPISBitmap, {2, 15, 120, 30}, Colors::Aqua));   // the unit's name
    EXPECT_TRUE(AnyIn(ISPISBitmap, {2, 64, 56, 80}, Colors::Blue));    // "FIRE"
    EXPECT_TRUE(AnyIn(ISPISBitmap, {57, 69, 72, 83}, Colors::Navy));   // its value
    EXPECT_EQ(Panel(5, 31), Colors::Black);                            // the picture box

    // FIRE 2 of 2: two red boxes, 4 pixels wide, 5 apart.
    EXPECT_EQ(Panel(74, 76), Colors::Red);
    EXPECT_EQ(Panel(77, 76), Colors::Silver);
    EXPECT_EQ(Panel(79, 76), Colors::Red);
    EXPECT_EQ(Panel(84, 76), Colors::Silver);
    // SHIELD 3 of 5 + 1: three navy boxes, then stubs 4..6.
    EXPECT_EQ(Panel(84, 89), Colors::Navy);
    EXPECT_EQ(Panel(89, 89), Colors::Silver);
    EXPECT_EQ(Panel(89, 95), Colors::Navy);
    EXPECT_EQ(Panel(99, 95), Colors::Navy);
    EXPECT_EQ(Panel(104, 95), Colors::Silver);
    // ENERGY 90: the bar stops after 71 pixels.
    EXPECT_EQ(Panel(143, 122), Colors::Green);
    EXPECT_EQ(Panel(144, 122), OwnBackPixel(144, 122));

    // Technology slots: grey with a black border, none filled.
    EXPECT_EQ(Panel(85, 31), Colors::Black);
    EXPECT_EQ(Panel(90, 40), Colors::Gray);
    // Radar 0 with the anti-stealth squares; the centre is navy.
    EXPECT_EQ(Panel(181, 99), ListColour(LRadarBrushAnti, 0));
    EXPECT_EQ(Panel(189, 99), Colors::Black);
    EXPECT_EQ(Panel(173, 99), Colors::Navy);
    EXPECT_EQ(Panel(150, 130), ListColour(LAntiMark, 0));
}

TEST_F(PaintTest, TwoCellUnitsShowBothPicturesAndComputerPanelsTheLowerHalf) {
    PlaceUnit(Side1Base + 1, 52, 10, 10);
    DrawUnitInfo(Side1Base + 1, true);
    const int p = UnitTypes[52].Picture;
    EXPECT_EQ(Panel(36, 50), ListColour(LUnitOwn, (p + 1) * 8));
    EXPECT_EQ(Panel(78, 50), ListColour(LUnitOwn, p * 8));

    // A computer unit: enemy pictures and flag, drawn from y 130; the upper
    // part keeps what it showed.
    TUnit& enemy = PlaceUnit(Side2Base + 1, 32, 12, 12);
    enemy.Shield = 5;
    DrawUnitInfo(Side2Base + 1, true);
    EXPECT_EQ(Panel(36, 50), ListColour(LUnitOwn, (p + 1) * 8));
    EXPECT_EQ(Panel(57, 180), ListColour(LUnitEnemy, UnitTypes[32].Picture * 8));
    EXPECT_EQ(Panel(66, 163), ListColour(LIconEnemy, UnitTypes[32].Icon));
    EXPECT_EQ(Panel(160, 170), ListColour(LFlag, 5 - 1));
    EXPECT_TRUE(AnyIn(ISPISBitmap, {2, 132, 120, 144}, Colors::Red));
    EXPECT_EQ(Panel(100, 130 + 145), EnemyBackPixel(100, 145)) << "on the computer's background";

    // Clearing it puts the computer's background back over the lower half.
    DrawUnitInfo(Side2Base + 1, false);
    EXPECT_EQ(Panel(57, 180), EnemyBackPixel(57, 50));
    EXPECT_EQ(Panel(36, 50), ListColour(LUnitOwn, (p + 1) * 8));
    DrawUnitInfo(Side1Base + 1, false);
    EXPECT_EQ(Panel(36, 50), OwnBackPixel(36, 50));
}

TEST_F(PaintTest, NoSelectedUnitShowsTheEmptyPanel) {
    ISPISBitmap.Fill(Colors::Olive);
    EXPECT_NO_THROW(DrawUnitInfo(0, true));
    EXPECT_EQ(Panel(100, 100), OwnBackPixel(100, 100));
}

TEST_F(PaintTest, TheEnergyRowIsClearedToTheBackgroundBeforeTheShorterBar) {
    Frigate().Energy = 40;
    DrawUnitInfo(Side1Base + 1, true);
    EXPECT_EQ(Panel(100, 122), Colors::Green);
    Units[Side1Base + 1].Energy = 10;  // one move later
    DrawUnitStatBar(Side1Base + 1, 4, ISPISCanvas(), 0);
    EXPECT_EQ(Panel(82, 122), Colors::Green);
    EXPECT_EQ(Panel(83, 122), OwnBackPixel(83, 122));
    EXPECT_EQ(Panel(100, 122), OwnBackPixel(100, 122));

    // A computer unit's row lies in the lower half, over its own background.
    TUnit& enemy = PlaceUnit(Side2Base + 1, 32, 12, 12);
    enemy.Energy = 40;
    DrawUnitInfo(Side2Base + 1, true);
    enemy.Energy = 10;
    DrawUnitStatBar(Side2Base + 1, 4, ISPISCanvas(), 0);
    EXPECT_EQ(Panel(82, 252), Colors::Green);
    EXPECT_EQ(Panel(100, 252), EnemyBackPixel(100, 122));

    // Aircraft show their energy value but no bar.
    TUnit& fighter = PlaceUnit(Side1Base + 2, 80, 14, 14);
    fighter.Energy = 30;
    DrawUnitInfo(Side1Base + 2, true);
    EXPECT_EQ(Panel(80, 122), OwnBackPixel(80, 122));
    EXPECT_TRUE(AnyIn(ISPISBitmap, {57, 114, 72, 128}, Colors::Navy));
    // Nor do auxiliaries.
    PlaceUnit(Side1Base + 3, 93, 16, 16).Energy = 30;
    DrawUnitInfo(Side1Base + 3, true);
    EXPECT_EQ(Panel(80, 122), OwnBackPixel(80, 122));
}

TEST_F(PaintTest, AShieldAboveTheRowsRoomStaysInsideItsBox) {
    TUnit& star = PlaceUnit(Side1Base + 1, 37, 10, 10);  // base shield 16
    star.Shield = 19;
    star.ShieldBonus = 3;
    star.Radar = 5;
    DrawUnitInfo(Side1Base + 1, true);
    EXPECT_EQ(Panel(139, 90), Colors::Navy);  // the fourteenth box
    EXPECT_FALSE(AnyIn(ISPISBitmap, {144, 86, 168, 98}, Colors::Navy));  // up to the grid's centre
    EXPECT_EQ(Panel(147, 90), ListColour(LRadarBrush, 0));  // the radar grid is whole
}

TEST_F(PaintTest, AShotRedrawsTheTargetsShieldRowInTheLowerHalfWithNarrowBoxes) {
    TUnit& enemy = PlaceUnit(Side2Base + 1, 32, 12, 12);
    enemy.Shield = 4;
    DrawUnitInfo(Side2Base + 1, true);
    enemy.Shield = 3;
    DrawUnitStatBar(Side2Base + 1, 2, ISPISCanvas(), 100);
    EXPECT_EQ(Panel(75, 220), Colors::Navy);
    EXPECT_EQ(Panel(76, 220), Colors::Silver);
    EXPECT_EQ(Panel(85, 220), Colors::Navy);    // box 3
    EXPECT_EQ(Panel(90, 220), Colors::Silver);  // box 4 is gone
    EXPECT_EQ(Panel(90, 225), Colors::Navy);    // its stub shows the lost point
}

TEST_F(PaintTest, AttackIconsFillFromTheLeftAndArtilleryTakesAtMostTheThirdPlace) {
    struct Case {
        std::uint8_t attackedBy, artillery;
        int icons[3];  // DamageIcons index at x 145, 165, 185; -1 none
    };
    const Case cases[] = {
        {123, 4, {0, 1, 3}}, {123, 0, {0, 1, 2}}, {103, 4, {0, 2, 3}},
        {20, 0, {1, -1, -1}}, {0, 4, {3, -1, -1}}, {0, 0, {-1, -1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attackedBy * 10 + c.artillery);
        TUnit& u = Frigate();
        u.AttackedBy = c.attackedBy;
        u.ArtilleryAttacked = c.artillery;
        DrawUnitInfo(Side1Base + 1, true);
        for (int n = 0; n < 3; ++n) {
            const int x = 145 + 20 * n + 8;
            EXPECT_EQ(Panel(x, 10), c.icons[n] < 0 ? OwnBackPixel(x, 10) : ListColour(LDamage, c.icons[n])) << n;
        }
    }
    // Records from 90 on show no attack icons.
    TUnit& record90 = PlaceUnit(Side1Base + 90, 32, 11, 11);
    record90.AttackedBy = 123;
    record90.ArtilleryAttacked = 4;
    DrawUnitInfo(Side1Base + 90, true);
    for (int n = 0; n < 3; ++n) EXPECT_EQ(Panel(145 + 20 * n + 8, 10), OwnBackPixel(145 + 20 * n + 8, 10)) << n;
}

TEST_F(PaintTest, TechnologySlotsFillTheTopRowThenTheBottomUpToTen) {
    struct Case {
        int levels[5];  // shield, fire, speed, radar, energy
        int kinds[10];  // the kind shown in each slot; 0 empty
    };
    const Case cases[] = {
        {{3, 2, 3, 1, 2}, {1, 1, 1, 2, 2, 3, 3, 3, 4, 5}},
        {{3, 2, 3, 2, 1}, {1, 1, 1, 2, 2, 3, 3, 3, 4, 4}},
        {{0, 1, 0, 0, 3}, {2, 5, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        ClearTechBonuses();
        for (int k = 1; k <= 5; ++k) TechBonus[1][3][k] = static_cast<std::uint8_t>(c.levels[k - 1]);
        Frigate();  // class 3
        DrawUnitInfo(Side1Base + 1, true);
        for (int slot = 0; slot < 10; ++slot) {
            const int x = 85 + 14 * (slot % 5) + 6, y = 31 + 19 * (slot / 5) + 7;
            const int kind = c.kinds[slot];
            EXPECT_EQ(Panel(x, y), kind ? ListColour(LTech, kind - 1) : Colors::Gray) << "slot " << slot;
        }
    }
    // An eleventh icon is not drawn below the slots (the stat rows cover all
    // but its top rows).
    ClearTechBonuses();
    const int eleven[5] = {3, 2, 3, 2, 1};
    for (int k = 1; k <= 5; ++k) TechBonus[1][3][k] = static_cast<std::uint8_t>(eleven[k - 1]);
    Frigate();
    DrawUnitInfo(Side1Base + 1, true);
    EXPECT_EQ(Panel(91, 69), OwnBackPixel(91, 69));
    // A computer unit's panel shows the computer's technology.
    ClearTechBonuses();
    TechBonus[2][3][2] = 1;
    PlaceUnit(Side2Base + 1, 32, 12, 12);
    DrawUnitInfo(Side2Base + 1, true);
    EXPECT_EQ(Panel(85 + 6, 130 + 31 + 7), ListColour(LTech, 1));
}

TEST_F(PaintTest, RadarGridsByTypeAndARadarPastTheLastMaskUsesTheWidest) {
    struct Case {
        int type, radar;
        bool covered[3];  // squares (1, 0), (3, 0), (2, 2)
        Color brush;
    };
    const Color plain = ListColour(LRadarBrush, 0), anti = ListColour(LRadarBrushAnti, 0);
    const Case cases[] = {
        {2, 5, {false, false, false}, plain},   // transporters have no grid
        {93, 5, {false, false, false}, plain},  // nor auxiliaries
        {40, 1, {true, false, false}, anti},
        {53, 3, {true, false, false}, plain},  // no corners at radar 3
        {106, 5, {true, true, true}, plain},
        {106, 9, {true, true, true}, plain},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type * 100 + c.radar);
        PlaceUnit(Side1Base + 1, c.type, 10, 10).Radar = static_cast<std::uint8_t>(c.radar);
        EXPECT_NO_THROW(DrawUnitInfo(Side1Base + 1, true));
        const int squares[3][2] = {{1, 0}, {3, 0}, {2, 2}};
        for (int s = 0; s < 3; ++s) {
            const int x = 170 + 8 * squares[s][0] + 3, y = 96 + 8 * squares[s][1] + 3;
            EXPECT_EQ(Panel(x, y), c.covered[s] ? c.brush : Colors::Black) << s;
        }
        EXPECT_EQ(Panel(173, 99), Colors::Navy);
    }
}

TEST_F(PaintTest, TheGroupPanelListsTheFirstTenMembers) {
    GroupSelection.Count = 12;
    for (int k = 1; k <= 12; ++k) {
        TUnit& u = PlaceUnit(static_cast<std::uint16_t>(Side1Base + k), k == 2 ? 53 : k == 3 ? 35 : 32, k, 1);
        u.Fire = 2;
        u.Shield = 3;
        u.Speed = 1;
        GroupSelection.Ids[k] = static_cast<std::uint16_t>(Side1Base + k);
    }
    ISPISBitmap.Fill(Colors::Olive);
    DrawGroupPanel();
    for (int k = 1; k <= 10; ++k) {
        SCOPED_TRACE(k);
        const int r = 25 * (k - 1);
        const TUnit& u = Units[Side1Base + k];
        const int index = u.Type == 35 ? u.Picture * 8 + SpriteColumnForType(35) : u.Picture * 8 + 4;
        EXPECT_EQ(Panel(155, r + 11), ListColour(LUnitOwn, index));
        EXPECT_TRUE(AnyIn(ISPISBitmap, {2, r + 6, 20, r + 18}, Colors::Yellow));
        EXPECT_EQ(Panel(2, r + 22), Colors::Red);      // a fire square
        EXPECT_EQ(Panel(45, r + 22), Colors::Blue);    // the third shield square
        EXPECT_EQ(Panel(48, r + 25), Colors::Silver);  // its shadow
        EXPECT_EQ(Panel(90, r + 22), Colors::Aqua);
        EXPECT_EQ(Panel(95, r + 22), OwnBackPixel(95, r + 22));
    }
    // The cruiser's rear half stands beside its front.
    EXPECT_EQ(Panel(162 + 35, 25 + 11), ListColour(LUnitOwn, (Units[Side1Base + 2].Picture + 1) * 8 + 4));
    EXPECT_EQ(Panel(155, 250 + 11), OwnBackPixel(155, 261));  // member 11 is not listed

    // Clearing a computer unit's half while a group is selected lists the group again.
    GroupMode = 1;
    OrderMode = 1;
    ISPISBitmap.Fill(Colors::Olive);
    DrawUnitInfo(Side2Base + 1, false);
    EXPECT_EQ(Panel(155, 11), ListColour(LUnitOwn, Units[Side1Base + 1].Picture * 8 + 4));
    // While the fire wait runs it does not.
    OrderMode = 2;
    ISPISBitmap.Fill(Colors::Olive);
    DrawUnitInfo(Side2Base + 1, false);
    EXPECT_EQ(Panel(155, 11), Colors::Olive);
}
