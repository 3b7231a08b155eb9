#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/game_state.h"
#include "engine/unit_types.h"

namespace {

// The type table written out again, one text line per type with every value
// as the player sees it, energy included:
// code|name|letters|speed|radar|shield|fire|price|energy|picture|icon|circle|overhang|mark tile|mark picture
const char* const kTypeLines[] = {
    "2|Light Transporter|TL|3|0|3|0|400|30|33|0|0.0|0|8|8",
    "3|Transporter|Tr|2|0|4|0|450|30|45|1|0.0|0|9|8",
    "6|Planet Transporter|TP|2|0|5|0|500|30|45|2|0.0|0|10|8",
    "8|Tresore Transporter|TT|3|0|5|0|3800|30|46|3|0.0|0|11|8",
    "10|Light Stealth|SL|3|1|4|2|500|30|14|5|1.0|0|12|9",
    "13|Stealth|St|2|1|5|2|550|30|11|6|1.0|0|13|9",
    "14|Planet Stealth|SP|2|1|6|3|600|30|11|4|1.0|0|14|9",
    "16|Star Stealth|SS|3|1|5|3|650|30|15|7|1.0|0|15|9",
    "20|Explorer|Ex|4|1|2|0|200|30|39|8|0.6|0|16|10",
    "22|AntiStealth Explorer|EA|4|1|2|0|250|30|39|9|0.6|0|17|10",
    "23|Planet Explorer|EP|4|2|3|0|300|30|38|10|0.6|0|18|10",
    "25|Light GunBoat|GL|5|0|3|1|210|30|37|11|0.6|0|19|17",
    "27|GunBoat|Gb|4|0|4|1|235|30|36|12|0.6|0|20|17",
    "28|Planet GunBoat|GP|4|0|4|1|250|30|34|13|0.6|0|21|17",
    "30|Light Frigate|FL|3|0|4|2|300|30|19|14|0.6|0|22|11",
    "32|Frigate|Fr|2|0|5|2|300|30|10|15|0.6|0|23|11",
    "33|Planet Frigate|FP|2|0|5|2|350|30|18|16|0.6|0|24|11",
    "35|WarStar|ws|1|5|14|5|900|30|13|54|3.0|0|36|14",
    "36|AntiStealth WarStar|wA|1|5|14|5|950|30|13|55|3.0|0|37|14",
    "37|Planet WarStar|wP|1|5|16|6|1000|30|13|56|3.0|0|38|14",
    "38|Galactic WarStar|wG|1|5|14|7|1100|30|13|57|3.0|0|39|14",
    "40|Light Destroyer|DL|4|1|5|2|450|30|12|17|1.0|0|25|12",
    "42|Long-Range Destroyer|DR|3|1|5|2|500|45|4|18|1.0|0|26|12",
    "43|Destroyer|De|3|1|6|2|550|30|4|19|1.0|0|27|12",
    "44|Planet Destroyer|DP|3|1|7|3|620|30|1|21|1.0|0|28|12",
    "46|Star Destroyer|DS|4|1|7|3|670|30|1|20|1.0|0|29|12",
    "50|Light Cruiser|CL|4|2|7|2|750|45|2|22|1.6|2|30|13",
    "52|AntiStealth Cruiser|CA|3|2|7|2|700|45|2|24|1.6|2|31|13",
    "53|Cruiser|Cr|3|2|8|3|800|45|5|23|1.6|2|32|13",
    "54|Planet Cruiser|CP|3|2|9|4|900|45|5|26|1.6|2|33|13",
    "56|Star Cruiser|CS|4|2|9|4|970|45|50|25|1.6|2|34|13",
    "58|Galactic Cruiser|CG|5|2|7|5|1120|45|52|27|1.6|2|35|13",
    "63|BattleShip|Bb|3|3|9|4|1050|45|20|28|2.0|3|40|15",
    "64|Planet BattleShip|BP|3|3|11|5|1150|45|8|29|2.0|3|41|15",
    "66|Star BattleShip|BS|4|3|11|6|1250|45|16|30|2.0|3|42|15",
    "68|Galactic BattleShip|BG|5|3|9|6|1350|45|16|31|2.0|3|43|15",
    "70|Light MotherShip|ML|4|5|7|2|1230|45|48|32|3.0|0|44|16",
    "72|AntiStealth MotherSh|MA|3|5|7|2|1250|45|26|34|3.0|0|45|16",
    "73|MotherShip|MM|3|5|8|3|1350|45|22|33|3.0|0|46|16",
    "74|Planet MotherShip|MP|3|5|9|4|1500|45|22|35|3.0|0|47|16",
    "76|Star MotherShip|MS|4|5|9|4|1650|45|28|36|3.0|0|48|16",
    "78|Galactic MotherShip|MG|5|5|7|5|1800|45|28|37|3.0|0|49|16",
    "80|Fighter|Ft|5|1|5|2|650|30|7|38|1.0|0|50|0",
    "81|Planet Fighter|FP|6|1|6|2|700|30|35|39|1.0|0|51|0",
    "82|AntiStealth Intercep|IA|6|1|6|2|750|30|24|40|1.0|0|52|0",
    "83|Interceptor|In|6|1|6|3|750|30|30|41|1.0|0|53|0",
    "84|Planet Interceptor|IP|6|1|7|3|800|30|30|42|1.0|0|54|0",
    "86|Bomber|BO|7|2|8|4|950|30|31|43|1.6|0|55|0",
    "87|Planet Bomber|BP|7|2|9|4|1100|30|32|44|1.6|0|56|0",
    "88|Star Bomber|BS|7|3|8|5|1250|30|54|45|2.0|0|57|0",
    "90|Light Auxiliary|AL|4|0|5|0|700|99|40|51|0.0|0|0|0",
    "93|Auxiliary Ship|Ax|3|0|7|0|900|99|40|52|0.0|0|0|0",
    "96|Planet Auxiliary|AP|3|0|9|0|1100|99|47|53|0.0|0|0|0",
    "100|Light Artillery|AL|0|1|5|2|400|30|44|46|1.0|0|0|0",
    "103|Artillery|Ar|0|1|5|3|600|30|44|47|1.0|0|0|0",
    "104|Planet Artillery|AP|0|2|7|3|750|30|42|48|1.6|0|0|0",
    "105|Star Artillery|AS|0|3|8|4|950|30|41|49|2.0|0|0|0",
    "106|Galactic Artillery|AG|0|5|10|5|1100|30|43|50|3.0|0|0|0",
    "107|Short-Range Radar|RS|0|2|4|0|280|30|25|60|2.0|0|0|0",
    "108|AntiStealth Radar|RA|0|2|4|0|300|30|25|61|2.0|0|0|0",
    "109|Long-Range Radar|RL|0|3|4|0|320|30|25|62|3.0|0|0|0",
};

// One parsed line of kTypeLines, its fields in the order of the columns. The code is the key:
// letters repeat between types, such as FP for both 33 and 81.
struct Row {
    int code;
    std::string name, letters;
    int speed, radar, shield, fire, price, energy, picture, icon;
    double circle;
    int overhang, markTile, markPicture;
};

Row ParseRow(const std::string& line) {
    std::vector<std::string> f;
    std::stringstream in(line);
    // getline returns false once the line is used up, which ends the loop. An empty field between
    // two bars would still be pushed, so the positions of the later fields hold.
    for (std::string part; std::getline(in, part, '|');) f.push_back(part);
    // The 15 fields are indexes 0 to 14 below; a bar too many or too few would shift the values
    // into the wrong columns.
    EXPECT_EQ(f.size(), 15u) << line;
    Row r{};
    r.code = std::stoi(f[0]);
    r.name = f[1];
    r.letters = f[2];
    r.speed = std::stoi(f[3]);
    r.radar = std::stoi(f[4]);
    r.shield = std::stoi(f[5]);
    r.fire = std::stoi(f[6]);
    r.price = std::stoi(f[7]);
    r.energy = std::stoi(f[8]);
    r.picture = std::stoi(f[9]);
    r.icon = std::stoi(f[10]);
    r.circle = std::stod(f[11]);
    r.overhang = std::stoi(f[12]);
    r.markTile = std::stoi(f[13]);
    r.markPicture = std::stoi(f[14]);
    return r;
}

class UnitTypesTest : public ::testing::Test {
protected:
    // Both tables are globals that these calls fill. The radar patterns have a builder of their
    // own, so InitUnitTypes alone is not enough for the mask test.
    void SetUp() override {
        InitUnitTypes();
        BuildRadarPatterns();
    }
};

TEST_F(UnitTypesTest, EveryListedTypeHasItsValues) {
    std::set<int> listed;
    for (const char* line : kTypeLines) {
        const Row r = ParseRow(line);
        // Remembers the code so that the second half of the test can tell listed from unlisted
        // entries.
        listed.insert(r.code);
        const TUnitType& t = UnitTypes[r.code];
        SCOPED_TRACE("type " + std::to_string(r.code));
        EXPECT_EQ(t.Name.str(), r.name);
        EXPECT_EQ(t.Code.str(), r.letters);
        EXPECT_EQ(t.Speed, r.speed);
        EXPECT_EQ(t.Radar, r.radar);
        EXPECT_EQ(t.Shield, r.shield);
        EXPECT_EQ(t.Fire, r.fire);
        EXPECT_EQ(t.Price, r.price);
        EXPECT_EQ(t.Energy, r.energy);
        EXPECT_EQ(t.Picture, r.picture);
        EXPECT_EQ(t.Icon, r.icon);
        // The text is parsed as a double and the table holds a float. A value such as 0.6 has no
        // exact binary form, so the expected value is narrowed first and compared with a small
        // tolerance.
        EXPECT_FLOAT_EQ(t.RadarCircle, static_cast<float>(r.circle));
        EXPECT_EQ(t.OverhangSet, r.overhang);
        EXPECT_EQ(t.MarkTile, r.markTile);
        EXPECT_EQ(t.MarkPicture, r.markPicture);
    }
    // A set drops duplicates, so 61 entries also prove that no code was written on two lines.
    EXPECT_EQ(listed.size(), 61u);

    // Codes not in the list carry only the energy of their range.
    for (int code = 0; code <= 150; ++code) {
        if (listed.count(code)) continue;
        const TUnitType& t = UnitTypes[code];
        // The later ranges override the wide first one. Code 51 gets 30 and then 45, code 91 gets
        // 30 and then 99, code 29 stays at 30, and code 0 and those from 110 up stay at 0.
        int energy = 0;
        if (code >= 1 && code <= 109) energy = 30;
        if (code >= 50 && code <= 79) energy = 45;
        if (code >= 90 && code <= 99) energy = 99;
        SCOPED_TRACE("unlisted type " + std::to_string(code));
        EXPECT_EQ(t.Energy, energy);
        EXPECT_TRUE(t.Name.Empty());
        EXPECT_TRUE(t.Code.Empty());
        EXPECT_EQ(t.Speed + t.Radar + t.Shield + t.Fire + t.Price + t.Picture + t.Icon + t.OverhangSet + t.MarkTile +
                      t.MarkPicture,
                  0);
        EXPECT_EQ(t.RadarCircle, 0.0f);
    }
}

TEST_F(UnitTypesTest, NamesAreCutAtTwentyCharacters) {
    // "AntiStealth MotherShip" has 22 characters, so its last two are lost. A name of exactly 20,
    // such as "Long-Range Destroyer", stays whole.
    EXPECT_EQ(UnitTypes[72].Name, "AntiStealth MotherSh");
    EXPECT_EQ(UnitTypes[82].Name, "AntiStealth Intercep");
}

TEST_F(UnitTypesTest, DetectorSets) {
    // Names alone do not tell who is in this set: besides the six types called AntiStealth it
    // holds the listed frigates (30, 32, 33) and destroyers (40, 42, 43, 44, 46). Of the war stars
    // it has 36 alone.
    const std::set<int> antiStealth = {22, 30, 32, 33, 36, 40, 42, 43, 44, 46, 52, 72, 82, 108};
    // These are the listed motherships and aircraft, codes 70 to 88. Unlisted codes between them,
    // such as 71 or 85, must stay out.
    const std::set<int> air = {70, 72, 73, 74, 76, 78, 80, 81, 82, 83, 84, 86, 87, 88};
    // Goes through all values of a byte, so a stray member outside the type table is found too.
    for (int t = 0; t < 256; ++t) {
        EXPECT_EQ(AntiStealthTypes.test(t), antiStealth.count(t) == 1) << t;
        EXPECT_EQ(AirDetectorTypes.test(t), air.count(t) == 1) << t;
    }
}

TEST_F(UnitTypesTest, ApproachOffsetsGoRingByRing) {
    // Rings grow outward: no entry is nearer (by the larger axis, then by
    // the sum) than the one before it, and no pair repeats.
    std::set<std::pair<int, int>> seen;
    EXPECT_EQ(ApproachOffsets[1].dx, 0);
    EXPECT_EQ(ApproachOffsets[1].dy, 0);
    // The table counts from 1, with the unit's own cell first. The groups that start here hold 4,
    // 4, 4, 8, 4 and 12 cells, which with the centre make 37.
    const int ringStarts[] = {2, 6, 10, 14, 22, 26};
    const std::pair<int, int> firsts[] = {{0, -1}, {-1, -1}, {0, -2}, {-1, -2}, {-2, -2}, {-1, -3}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(ApproachOffsets[ringStarts[i]].dx, firsts[i].first) << ringStarts[i];
        EXPECT_EQ(ApproachOffsets[ringStarts[i]].dy, firsts[i].second) << ringStarts[i];
    }
    // The set keeps a pair once, so 37 entries in it mean that no cell is tried twice.
    for (int i = 1; i <= 37; ++i) seen.insert({ApproachOffsets[i].dx, ApproachOffsets[i].dy});
    EXPECT_EQ(seen.size(), 37u);
    // The last group does not run round in a circle: after dy -3 (26 to 28) and dx 3 (29 to 31)
    // come dy 3 from left to right (32 to 34) and dx -3 (35 to 37). So 29 is (3, -1) and 37 is
    // (-3, 1).
    EXPECT_EQ(ApproachOffsets[37].dx, -3);
    EXPECT_EQ(ApproachOffsets[37].dy, 1);
    EXPECT_EQ(ApproachOffsets[29].dx, 3);
    EXPECT_EQ(ApproachOffsets[29].dy, -1);
}

TEST_F(UnitTypesTest, ApproachOffsetsInSearchOrder) {
    // The computer tries these cells in exactly this order.
    const int pairs[37][2] = {
        {0, 0},
        {0, -1}, {1, 0}, {0, 1}, {-1, 0},
        {-1, -1}, {1, -1}, {1, 1}, {-1, 1},
        {0, -2}, {2, 0}, {0, 2}, {-2, 0},
        {-1, -2}, {1, -2}, {2, -1}, {2, 1}, {1, 2}, {-1, 2}, {-2, 1}, {-2, -1},
        {-2, -2}, {2, -2}, {2, 2}, {-2, 2},
        {-1, -3}, {0, -3}, {1, -3}, {3, -1}, {3, 0}, {3, 1},
        {-1, 3}, {0, 3}, {1, 3}, {-3, -1}, {-3, 0}, {-3, 1},
    };
    for (int i = 1; i <= 37; ++i) {
        // The list here counts from 0 and the table from 1, hence i - 1.
        EXPECT_EQ(ApproachOffsets[i].dx, pairs[i - 1][0]) << i;
        EXPECT_EQ(ApproachOffsets[i].dy, pairs[i - 1][1]) << i;
    }
}

TEST_F(UnitTypesTest, RadarMasks) {
    const char* const drawn[6][7] = {
        {".......", ".......", "...#...", "..###..", "...#...", ".......", "......."},
        {".......", ".......", "..###..", "..###..", "..###..", ".......", "......."},
        {".......", "...#...", "..###..", ".#####.", "..###..", "...#...", "......."},
        {".......", "..###..", ".#####.", ".#####.", ".#####.", "..###..", "......."},
        {"..###..", ".#####.", "#######", "#######", "#######", ".#####.", "..###.."},
        {"..###..", ".#####.", "#######", "#######", "#######", ".#####.", "..###.."},
    };
    const int counts[6] = {5, 9, 13, 21, 37, 37};
    for (int r = 0; r <= 5; ++r) {
        int covered = 0;
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx) {
                const bool want = drawn[r][dy + 3][dx + 3] == '#';
                EXPECT_EQ(RadarPatterns[r][dx][dy], want ? 1 : 0) << r << " " << dx << "," << dy;
                covered += RadarPatterns[r][dx][dy];
            }
        EXPECT_EQ(covered, counts[r]) << r;
    }
    EXPECT_EQ(RadarPatternIndex(7), 5);
    EXPECT_EQ(RadarPatternIndex(3), 3);
    // A technology that lowers a radar below zero scans with the smallest.
    EXPECT_EQ(RadarPatternIndex(-2), 0);
}

TEST(UnitClassTest, TypeToClassAndBack) {
    // Mostly the ends of class ranges, where an error by one would show: 24 is still class 2 and
    // 25 already class 3, 34 is class 3 and 35 class 10, since the war stars have a class number
    // out of sequence.
    const std::pair<int, int> typeToClass[] = {{9, 0},   {24, 2}, {25, 3},  {34, 3},   {35, 10},  {39, 10},
                                               {40, 4},  {89, 8}, {99, 9},  {106, 11}, {107, 12}, {109, 12},
                                               {0, 0},   {10, 1}, {50, 5},  {69, 6},   {70, 7},   {100, 11}};
    for (auto [type, cls] : typeToClass) {
        // Starts with 77 in both halves to show that the call writes both: the class goes into
        // first and 0 into second.
        TIntPair out{77, 77};
        MapTypeClass(static_cast<std::uint8_t>(type), true, out);
        EXPECT_EQ(out.first, cls) << type;
        EXPECT_EQ(out.second, 0) << type;
        EXPECT_EQ(UnitClass(type), cls) << type;
    }
    // Code 110 belongs to no class. MapTypeClass then leaves the pair as it was, so a caller has
    // to fill it beforehand, while UnitClass reports such a code as -1.
    TIntPair kept{5, 9};
    MapTypeClass(110, true, kept);
    EXPECT_EQ(kept.first, 5);
    EXPECT_EQ(UnitClass(150), -1);

    // With false the mapping runs the other way: the input is a class and the pair receives its
    // first and last type code, both inclusive.
    const int ranges[][3] = {{0, 0, 9}, {3, 25, 34}, {8, 80, 89}, {10, 35, 39}, {11, 100, 106}, {12, 107, 109}};
    for (const auto& r : ranges) {
        TIntPair out;
        MapTypeClass(static_cast<std::uint8_t>(r[0]), false, out);
        EXPECT_EQ(out.first, r[1]) << r[0];
        EXPECT_EQ(out.second, r[2]) << r[0];
    }
    // Class 13 does not exist, 12 being the last one tested above with a range, and the pair again
    // keeps its old contents.
    TIntPair untouched{3, 4};
    MapTypeClass(13, false, untouched);
    EXPECT_EQ(untouched.first, 3);
    EXPECT_EQ(untouched.second, 4);
}

// Each kind the rules test by name is exactly its classes' type codes.
TEST(UnitClassTest, KindsFollowTheClassTable) {
    // Codes without a class are included on purpose: UnitClass does not give them a class from the
    // table, so the tests by kind must all answer false for them.
    for (int type = 0; type <= 255; ++type) {
        const int c = UnitClass(type);
        EXPECT_EQ(IsStealthShip(type), c == 1) << type;
        EXPECT_EQ(IsWarStar(type), c == 10) << type;
        EXPECT_EQ(IsTwoCellType(type), c == 5 || c == 6 || c == 7) << type;
        EXPECT_EQ(IsAircraft(type), c == 8) << type;
        EXPECT_EQ(IsAuxiliaryShip(type), c == 9) << type;
        EXPECT_EQ(IsArtillery(type), c == 11) << type;
        EXPECT_EQ(IsRadarInstallation(type), c == 12) << type;
        EXPECT_EQ(IsInstallation(type), c == 11 || c == 12) << type;
    }
    // The base is one below the first unit of side 1 and is not an id itself, whereas LastUnitId
    // still counts as one.
    EXPECT_FALSE(IsValidId(Side1Base));
    EXPECT_TRUE(IsValidId(FirstUnitId));
    EXPECT_TRUE(IsValidId(LastUnitId));
    EXPECT_FALSE(IsValidId(LastUnitId + 1));
}

TEST(UnitClassTest, SpriteColumns) {
    // War stars 35 to 38 take columns 0 to 3. Codes 103 to 109 take the code less 102, so
    // artillery and radar installations share one run: 106 gives 4 and 107 gives 5. The other
    // codes here give 0.
    const std::pair<int, int> cases[] = {{35, 0}, {36, 1}, {37, 2}, {38, 3}, {39, 0},  {100, 0}, {101, 0},
                                         {102, 0}, {103, 1}, {104, 2}, {105, 3}, {106, 4}, {107, 5}, {108, 6},
                                         {109, 7}, {50, 0}};
    for (auto [type, column] : cases) EXPECT_EQ(SpriteColumnForType(static_cast<std::uint8_t>(type)), column) << type;
}

}  // namespace
