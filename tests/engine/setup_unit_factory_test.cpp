// The unit factory: nations, the record a new unit gets, home-zone
// placement and names.
#include "setup_support.h"
#include <set>

#include "platform/rtl/errors.h"
#include "platform/rtl/paths.h"
#include "platform/rtl/text_file.h"

namespace {

using FactoryTest = SetupTest;

// Each row ties a nation number to its name, its file code and its side. Numbers just outside 1 to
// 12 must give an empty name, and nation 0 gives side 0, not an error.
TEST(Nations, NamesFileCodesAndSides) {
    struct Row {
        int nation;
        const char* name;
        const char* code;
        int side;
    };
    const Row rows[] = {
        {1, "United Planets of America", "USA", 1}, {2, "Fourth Reich", "GER", 2},
        {3, "United Stars Kingdom", "BRI", 1},      {4, "Chipan Empire", "JAP", 2},
        {5, "Worlds of Canada", "CAN", 1},          {6, "Scandinavian Federation", "SCA", 1},
        {7, "Stella d` Italia", "ITA", 2},          {8, "Benelux", "BNX", 2},
        {9, "Australian Planets", "AUS", 1},        {10, "Great New Zealand", "NEZ", 1},
        {11, "USSP - Soviet Planets", "SSR", 2},    {12, "South American Star Union", "SAM", 2},
    };
    // GetNationSide reads both of these globals, so the pairing is fixed first. With 1 against 4
    // the table's usual sides hold; 2 against 11 would change the side of nation 11.
    PlayerNation = 1;
    EnemyNation = 4;
    for (const Row& r : rows) {
        const auto n = static_cast<std::uint8_t>(r.nation);
        EXPECT_EQ(GetNationName(n), r.name);
        EXPECT_EQ(GetNationFileCode(n), r.code);
        EXPECT_EQ(GetNationSide(n), r.side) << r.nation;
    }
    EXPECT_EQ(GetNationName(0), "");
    EXPECT_EQ(GetNationName(13), "");
    EXPECT_EQ(GetNationSide(0), 0);
}

// Nations 2 and 11 both belong to side 2 by default. Only when they face each other, in either
// order, does 11 move to side 1 while 2 stays. The last two rows put just one of them in play, and
// both keep side 2.
TEST(Nations, ReichAgainstSovietPlanetsSplitsTheSides) {
    struct Row {
        int player, enemy, side2, side11;
    };
    const Row rows[] = {{2, 11, 2, 1}, {11, 2, 2, 1}, {2, 4, 2, 2}, {11, 7, 2, 2}};
    for (const Row& r : rows) {
        PlayerNation = static_cast<std::uint8_t>(r.player);
        EnemyNation = static_cast<std::uint8_t>(r.enemy);
        EXPECT_EQ(GetNationSide(2), r.side2) << r.player << " v " << r.enemy;
        EXPECT_EQ(GetNationSide(11), r.side11) << r.player << " v " << r.enemy;
    }
}

// Each pair is a unit type and the key of the name block it draws from. Neighbouring types share a
// block, as 22 and 24 share 20, and the key can lie above the type, as 13 does for 10. Type 47
// comes back unchanged although AllNameKeys has no such key.
TEST(Names, ClassKeys) {
    const int cases[][2] = {{2, 2},    {8, 8},    {10, 13},  {13, 13},  {14, 16},  {22, 20}, {24, 20},
                            {27, 25},  {28, 28},  {32, 30},  {36, 35},  {38, 37},  {42, 40}, {44, 43},
                            {46, 46},  {52, 50},  {54, 53},  {58, 56},  {64, 63},  {68, 66}, {72, 70},
                            {74, 73},  {78, 76},  {83, 83},  {88, 88},  {96, 90},  {100, 100},
                            {103, 100}, {104, 103}, {106, 103}, {107, 109}, {109, 109}, {47, 47}};
    for (const auto& c : cases) EXPECT_EQ(NameClassKey(static_cast<std::uint8_t>(c[0])), c[1]) << c[0];
}

// The expected figures are written as base plus bonus, so speed is 3 + 1 and shield 6 + 2. The
// record also keeps the bonus part by itself in SpeedBonus and ShieldBonus. The fixture clears the
// bonus table first, so the levels set here are the only ones.
TEST_F(FactoryTest, NewUnitCarriesTheBonusesItWasGiven) {
    // A speed and a shield level in the destroyers' class (4).
    TechBonus[1][4][TechSpeed] = 1;
    TechBonus[1][4][TechShield] = 2;
    SetHomeZone(1, 1, 0, 2, 10);
    CreateUnit(Side1Base + 1, 43, 0);
    const TUnit& u = Units[Side1Base + 1];
    EXPECT_EQ(u.Active, 1);
    EXPECT_EQ(u.Speed, 3 + 1);
    EXPECT_EQ(u.SpeedBonus, 1);
    EXPECT_EQ(u.Shield, 6 + 2);
    EXPECT_EQ(u.ShieldBonus, 2);
    EXPECT_EQ(u.Fire, 2);
    EXPECT_EQ(u.FireBonus, 0);
    EXPECT_EQ(u.Energy, 30);
    EXPECT_EQ(u.Picture, 4);
    EXPECT_EQ(u.Visible, 1);
    // A unit of the player adds nothing to the enemy's force value.
    EXPECT_EQ(EnemyForceValue, 0);

    // A later purchase of the same level gives no extra shield point.
    ApplyTechToUnit(Side1Base + 1, 100);
    // The reference u reads the live record. Adding the level a second time would make the shield
    // 10.
    EXPECT_EQ(u.Shield, 8);
}

// The force value adds up over the calls, 750 and then 650, giving 1400. Type 80 is an aircraft
// and gets no cell, yet its price still counts.
TEST_F(FactoryTest, ComputerUnitsAddTheirPriceAndStartHidden) {
    SetHomeZone(2, 2, 4, 34, 10);
    CreateUnit(Side2Base + 1, 50, 3);
    CreateUnit(Side2Base + 2, 80, 3);
    EXPECT_EQ(EnemyForceValue, 750 + 650);
    EXPECT_EQ(Units[Side2Base + 1].Visible, 0);
    EXPECT_EQ(Units[Side2Base + 1].Group, 3);
    EXPECT_EQ(Units[Side2Base + 1].OverhangSet, 2);
}

TEST_F(FactoryTest, CruisersStandWithTheirRearOnTheEdgeSide) {
    MapWidth = 96;
    MapHeight = 96;
    SetHomeZone(1, 1, 0, 2, 20);   // the player's (nation 1, class 1)
    SetHomeZone(2, 2, 4, 90, 20);  // the computer's (nation 2, class 2)
    CreateUnit(Side2Base + 1, 50, 1);
    const TUnit& front = Units[Side2Base + 1];
    const TUnit& rear = Units[Side2Base + 101];
    // The rear half has its own record, 100 ids above the front. Facing 4 steps one column to the
    // left, so the rear stands one column to the right: 94 + 1 = 95, the last of the six columns
    // that begin at 90.
    EXPECT_EQ(front.X, 94);
    EXPECT_EQ(front.Y, 20);
    EXPECT_EQ(rear.X, 95);
    EXPECT_EQ(rear.Y, 20);
    EXPECT_EQ(front.Facing, 4);
    EXPECT_EQ(rear.Facing, 4);
    EXPECT_EQ(rear.Type, 50);
    EXPECT_EQ(rear.Picture, front.Picture + 1);
    // Each half writes its own id into its own cell, so both cells are taken on the map.
    EXPECT_EQ(Map[94][20], Side2Base + 1);
    EXPECT_EQ(Map[95][20], Side2Base + 101);

    // On the left edge the picture is mirrored: the rear takes the zone's first column, 2, and the
    // front stands inward of it at 3.
    CreateUnit(Side1Base + 1, 50, 0);
    EXPECT_EQ(Units[Side1Base + 101].X, 2);
    EXPECT_EQ(Units[Side1Base + 1].X, 3);
    EXPECT_EQ(Units[Side1Base + 1].Y, 20);
    EXPECT_EQ(Units[Side1Base + 1].Facing, 0);
    ExpectMapInvariants("cruisers");
}

TEST_F(FactoryTest, SingleShipTriesTheNextColumnBeforeTheNextRow) {
    SetHomeZone(1, 1, 0, 2, 10);
    // An object cell cannot be a starting place, so the search has to step past the zone's first
    // cell.
    Map[2][10] = ObjectCode(8);
    CreateUnit(Side1Base + 1, 43, 0);
    EXPECT_EQ(Units[Side1Base + 1].X, 3);
    EXPECT_EQ(Units[Side1Base + 1].Y, 10);
    // Both (2,10) and (3,10) taken: the next row.
    CreateUnit(Side1Base + 2, 43, 0);
    EXPECT_EQ(Units[Side1Base + 2].X, 2);
    EXPECT_EQ(Units[Side1Base + 2].Y, 11);
    // A planet is not a map object: ships start on it.
    Map[3][11] = PlanetCode();
    CreateUnit(Side1Base + 3, 43, 0);
    EXPECT_EQ(Units[Side1Base + 3].X, 3);
    EXPECT_EQ(Units[Side1Base + 3].Y, 11);
    // Background keeps the word that the ship's id replaced in the map, here the planet's code. It
    // is also the end of the chain that ExpectMapInvariants follows.
    EXPECT_EQ(Units[Side1Base + 3].Background, PlanetCode());
}

TEST_F(FactoryTest, FullZoneMovesToTheSecondZoneThenInward) {
    // Class-1 zones: side value 1 (pass 1), side value 3 (passes 2 and 3).
    SetHomeZone(1, 1, 0, 2, 10);
    SetHomeZone(3, 3, 0, 2, 20);
    // The block covers six columns by six rows, for example (2,10) to (7,15), enough to fill a
    // home zone.
    auto block = [](int x0, int y0) {
        for (int x = x0; x <= x0 + 5; ++x)
            for (int y = y0; y <= y0 + 5; ++y) Map[x][y] = ObjectCode(8);
    };
    block(2, 10);
    CreateUnit(Side1Base + 1, 43, 0);
    EXPECT_EQ(Units[Side1Base + 1].X, 2);
    EXPECT_EQ(Units[Side1Base + 1].Y, 20);

    // Zone 3's columns 2..7 full too: pass 3 starts 4 columns further in.
    for (auto& column : Map) column.Fill(0);
    block(2, 10);
    block(2, 20);
    CreateUnit(Side1Base + 2, 43, 0);
    // The third pass starts at column 2 + 4 = 6. Columns 6 and 7 still lie inside the block, so 8
    // is the first free one.
    EXPECT_EQ(Units[Side1Base + 2].X, 8);
    EXPECT_EQ(Units[Side1Base + 2].Y, 20);
}

TEST_F(FactoryTest, ShipWithNoUsableCellStaysOffTheMap) {
    SetHomeZone(1, 1, 0, 2, 10);
    // All 40 rows are filled out to column 20, so the pass that starts further in finds no cell
    // either. The unit is still created and active; X at 0 is the only sign that it has no place.
    for (int x = 1; x <= 20; ++x)
        for (int y = 1; y <= 40; ++y) Map[x][y] = ObjectCode(8);
    CreateUnit(Side1Base + 1, 43, 0);
    EXPECT_EQ(Units[Side1Base + 1].Active, 1);
    EXPECT_EQ(Units[Side1Base + 1].X, 0);
    // No home zone for the side at all: the same.
    for (auto& zone : Zones) zone = TZone{};
    // Type 50 takes two cells, so its companion record must stay off the map as well.
    CreateUnit(Side1Base + 2, 50, 0);
    EXPECT_EQ(Units[Side1Base + 2].X, 0);
    EXPECT_EQ(Units[Side1Base + 102].X, 0);
}

// The home zone follows the nation's side, not who plays it. In this pairing nation 2 starts on
// the right and nation 11 on the left, whether the player or the computer holds it. The bounds 30
// and 7 are the inner columns of the two six-column zones.
TEST_F(FactoryTest, RivalNationsStartOnOppositeSides) {
    SetHomeZone(1, 1, 0, 2, 10);
    SetHomeZone(2, 2, 4, 30, 10);
    PlayerNation = 2;
    EnemyNation = 11;
    CreateUnit(Side1Base + 1, 43, 0);
    CreateUnit(Side2Base + 1, 43, 1);
    EXPECT_GE(Units[Side1Base + 1].X, 30);
    EXPECT_LE(Units[Side2Base + 1].X, 7);

    PlayerNation = 11;
    EnemyNation = 2;
    // The first two ships still stand in their zones, so new records are used and only the zone is
    // checked, not the exact cell.
    CreateUnit(Side1Base + 2, 43, 0);
    CreateUnit(Side2Base + 2, 43, 1);
    EXPECT_LE(Units[Side1Base + 2].X, 7);
    EXPECT_GE(Units[Side2Base + 2].X, 30);
}

TEST_F(FactoryTest, AircraftInstallationsAndPlacedShipsAreNotMoved) {
    SetHomeZone(1, 1, 0, 2, 10);
    CreateUnit(Side1Base + 1, 80, 0);
    CreateUnit(Side1Base + 2, 104, 0);
    EXPECT_EQ(Units[Side1Base + 1].X, 0);
    EXPECT_EQ(Units[Side1Base + 2].X, 0);
    // A position already in the record tells CreateUnit to leave the ship where it is, so callers
    // can choose a cell beforehand. X must not be left over from earlier use if home-zone
    // placement is wanted.
    Units[Side1Base + 3].X = 20;
    Units[Side1Base + 3].Y = 20;
    CreateUnit(Side1Base + 3, 43, 0);
    EXPECT_EQ(Units[Side1Base + 3].X, 20);
    // The first home cell is still empty, so none of the three units was put there.
    EXPECT_EQ(Map[2][10], 0);
}

class NamingTest : public SetupTest {
protected:
    // The base set-up must run first: it sets GameMode to 0 and clears the zones, which would undo
    // the lines below it.
    void SetUp() override {
        SetupTest::SetUp();
        GameMode = 2;
        SetHomeZone(1, 1, 0, 2, 2);
        SetHomeZone(2, 2, 4, 30, 2);
    }
};

TEST_F(NamingTest, BlockSizeFollowsTheKeysOnLinesThreeAndFour) {
    struct Row {
        int key3, key4, count;
    };
    const Row rows[] = {{99, 99, 10}, {43, 99, 15}, {43, 43, 20}, {99, 43, 20}};
    for (const Row& r : rows) {
        std::string text = NameBlock(40, "x", 40);
        std::string block = NameBlock(43, "N", 43);
        // Rewrite the fields of lines 3 and 4 of the 43 block.
        const std::size_t line3 = block.find("\r\n", block.find("\r\n", block.find("\r\n") + 2) + 2) + 2;
        const std::size_t line4 = block.find("\r\n", line3) + 2;
        char f[8];
        std::snprintf(f, sizeof f, "%4d", r.key3);
        block.replace(line3, 4, f);
        std::snprintf(f, sizeof f, "%4d", r.key4);
        block.replace(line4, 4, f);
        TextReader reader;
        // The blocks for 40 and 46 on either side show that the reader finds key 43 past another
        // block.
        reader.OpenText(text + block + NameBlock(46, "y", 46));
        const TNameBlock names = ReadNameBlock(reader, 43);
        ASSERT_TRUE(names.found);
        EXPECT_EQ(names.count, r.count) << r.key3 << "/" << r.key4;
        EXPECT_EQ(names.names[1].substr(0, 5), "N43-1");
        // Names count from 1, and all twenty are stored even when count is 10; count alone tells
        // how many belong to the block.
        EXPECT_EQ(names.names[20].substr(0, 6), "N43-20");
        EXPECT_EQ(names.names[1].size(), 16u);
    }
}

TEST_F(NamingTest, DrawsOnlyAmongTheBlocksNames) {
    std::string text = NameBlock(43, "N", 99);  // ten names: lines 3 and 4 carry another key
    WriteNameFile(1, text);
    std::set<std::string> seen;
    // Ten ships on ten names must use each name once, so the result does not depend on the order
    // of the draw.
    for (int i = 1; i <= 10; ++i) {
        CreateUnit(static_cast<std::uint16_t>(Side1Base + i), 43, 0);
        seen.insert(Trim(Units[Side1Base + i].Name.str()));
    }
    EXPECT_EQ(seen.size(), 10u);
    for (int n = 1; n <= 10; ++n) EXPECT_TRUE(seen.count("N43-" + std::to_string(n))) << n;
    // The stored name is the field cut to 15 characters.
    EXPECT_EQ(Units[Side1Base + 1].Name.Length(), 15u);

    // All ten in use: a numbered name.
    CreateUnit(Side1Base + 11, 43, 0);
    EXPECT_EQ(Units[Side1Base + 11].Name.str().substr(0, 2), "M-");
    // Running out of names is normal and shows no box, unlike a missing block.
    EXPECT_TRUE(dialogs_.dialogs.shown.empty());

    // A destroyed unit's name is free again.
    Units[Side1Base + 4].Active = 0;
    // The inactive record still holds its name. The other nine are borne by active ships, so this
    // is the only one ship 12 can draw.
    const std::string freed = Trim(Units[Side1Base + 4].Name.str());
    CreateUnit(Side1Base + 12, 43, 0);
    EXPECT_EQ(Trim(Units[Side1Base + 12].Name.str()), freed);
}

// Names that fill all 16 characters of their field lose the last one in the
// record; a unit bearing the cut name still holds it.
TEST_F(NamingTest, FullWidthNamesAreTakenAsTheRecordHoldsThem) {
    std::string text = "  43\r\n";
    for (int line = 1; line <= 2; ++line) {
        text += "  43";
        for (int k = 1; k <= 5; ++k)
            text += "Sixteen-letters" + std::string(1, static_cast<char>('A' + (line - 1) * 5 + k));
        text += "\r\n";
    }
    text += "  99\r\n  99\r\n";
    WriteNameFile(1, text);
    CreateUnit(Side1Base + 1, 43, 0);
    EXPECT_EQ(Units[Side1Base + 1].Name, "Sixteen-letters");
    // Every name of the block now reads the same in a record: taken.
    CreateUnit(Side1Base + 2, 43, 0);
    EXPECT_EQ(Units[Side1Base + 2].Name.str().substr(0, 2), "M-");
}

// The prefixes P and E show which file was read: the player's ship uses the file of nation 1 and
// the computer's that of nation 2.
TEST_F(NamingTest, ComputerNamesComeFromTheEnemyNationAndItsOwnRecords) {
    WriteNameFile(1, FullNameFile("P"));
    WriteNameFile(2, FullNameFile("E"));
    CreateUnit(Side1Base + 1, 43, 0);
    CreateUnit(Side2Base + 1, 43, 1);
    EXPECT_EQ(Units[Side1Base + 1].Name.str().substr(0, 4), "P43-");
    EXPECT_EQ(Units[Side2Base + 1].Name.str().substr(0, 4), "E43-");
}

TEST_F(NamingTest, MissingBlockSaysNixOnceAndGivesANumberedName) {
    WriteNameFile(1, NameBlock(40, "x", 40));
    CreateUnit(Side1Base + 1, 43, 0);
    ASSERT_EQ(dialogs_.dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs_.dialogs.shown[0].text, "NIX");
    EXPECT_EQ(Units[Side1Base + 1].Name.str().substr(0, 2), "M-");

    // A block cut off before its names counts as missing too.
    WriteNameFile(1, "  43\r\n");
    CreateUnit(Side1Base + 2, 43, 0);
    // The recorder is not emptied in between, so two boxes mean one for each ship.
    EXPECT_EQ(dialogs_.dialogs.shown.size(), 2u);
    EXPECT_EQ(Units[Side1Base + 2].Name.str().substr(0, 2), "M-");
}

TEST_F(NamingTest, MissingNameFileRaisesAnInputError) {
    EXPECT_THROW(CreateUnit(Side1Base + 1, 43, 0), InOutError);
    // Nation 0 has no name file, so the error comes even with the files of all the nations
    // written.
    PlayerNation = 0;
    WriteAllNameFiles();
    EXPECT_THROW(CreateUnit(Side1Base + 2, 43, 0), InOutError);
}

TEST_F(NamingTest, NoNamesOutsideAGame) {
    // The fixture switched names on; mode 0 turns them off again, so CreateUnit does not throw
    // although the scratch folder has no name file.
    GameMode = 0;
    CreateUnit(Side1Base + 1, 43, 0);  // no name file needed
    EXPECT_TRUE(Units[Side1Base + 1].Name.Empty());
}

}  // namespace
