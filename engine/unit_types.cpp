/*
 * Turns the compiled-in unit tables into global arrays and sets that are looked up by type code.
 * InitUnitTypes copies kTypes, the two detector lists and kApproach into place, while
 * BuildRadarPatterns computes the scan masks from distance formulas. Neither needs the other to
 * have run, but each must run before the arrays it fills are read. The remaining functions keep no
 * state: they map a type code or radar value to a class, a sprite column or a mask index.
 */
#include "engine/unit_types.h"

#include <algorithm>

// Indexed directly by type code. Codes without a row in kTypes still have an entry, with zero
// speed and price, so a lookup anywhere in 0..150 stays inside the array.
Array<TUnitType, FirstTypeCode, LastTypeCode> UnitTypes;
std::bitset<256> AntiStealthTypes;
std::bitset<256> AirDetectorTypes;
Array<TApproachOffset, 1, 37> ApproachOffsets;
Array<TRadarMask, 0, LastRadarPattern> RadarPatterns;

namespace {

// The rows are filled by position, so the field order here must match kTypes; swapping two
// neighbouring byte fields would still compile. The Explorer row reads: code 20, speed 4, radar 1,
// shield 2, fire 0, price 200, picture 39, icon 8, circle 0.6, overhang set 0, mark tile 16, mark
// picture 10.
struct TypeRow {
    std::uint8_t code;
    // At most 20 characters, the capacity of TUnitType::Name; "AntiStealth MotherSh" uses all of
    // them.
    const char* name;
    // Not unique, so it cannot serve as a key: 33 and 81 are both "FP", 90 and 100 both "AL".
    const char* letters;
    std::uint8_t speed, radar, shield, fire;
    // Needs 16 bits: prices run up to 3800.
    std::uint16_t price;
    std::uint8_t picture, icon;
    float radarCircle;
    std::uint8_t overhangSet, markTile, markPicture;
};

// Energy is not listed: it follows from the code (see InitUnitTypes).
constexpr TypeRow kTypes[] = {
    {2, "Light Transporter", "TL", 3, 0, 3, 0, 400, 33, 0, 0.0f, 0, 8, 8},
    {3, "Transporter", "Tr", 2, 0, 4, 0, 450, 45, 1, 0.0f, 0, 9, 8},
    {6, "Planet Transporter", "TP", 2, 0, 5, 0, 500, 45, 2, 0.0f, 0, 10, 8},
    {8, "Tresore Transporter", "TT", 3, 0, 5, 0, 3800, 46, 3, 0.0f, 0, 11, 8},
    {10, "Light Stealth", "SL", 3, 1, 4, 2, 500, 14, 5, 1.0f, 0, 12, 9},
    {13, "Stealth", "St", 2, 1, 5, 2, 550, 11, 6, 1.0f, 0, 13, 9},
    {14, "Planet Stealth", "SP", 2, 1, 6, 3, 600, 11, 4, 1.0f, 0, 14, 9},
    {16, "Star Stealth", "SS", 3, 1, 5, 3, 650, 15, 7, 1.0f, 0, 15, 9},
    {20, "Explorer", "Ex", 4, 1, 2, 0, 200, 39, 8, 0.6f, 0, 16, 10},
    {22, "AntiStealth Explorer", "EA", 4, 1, 2, 0, 250, 39, 9, 0.6f, 0, 17, 10},
    {23, "Planet Explorer", "EP", 4, 2, 3, 0, 300, 38, 10, 0.6f, 0, 18, 10},
    {25, "Light GunBoat", "GL", 5, 0, 3, 1, 210, 37, 11, 0.6f, 0, 19, 17},
    {27, "GunBoat", "Gb", 4, 0, 4, 1, 235, 36, 12, 0.6f, 0, 20, 17},
    {28, "Planet GunBoat", "GP", 4, 0, 4, 1, 250, 34, 13, 0.6f, 0, 21, 17},
    {30, "Light Frigate", "FL", 3, 0, 4, 2, 300, 19, 14, 0.6f, 0, 22, 11},
    {32, "Frigate", "Fr", 2, 0, 5, 2, 300, 10, 15, 0.6f, 0, 23, 11},
    {33, "Planet Frigate", "FP", 2, 0, 5, 2, 350, 18, 16, 0.6f, 0, 24, 11},
    {35, "WarStar", "ws", 1, 5, 14, 5, 900, 13, 54, 3.0f, 0, 36, 14},
    {36, "AntiStealth WarStar", "wA", 1, 5, 14, 5, 950, 13, 55, 3.0f, 0, 37, 14},
    {37, "Planet WarStar", "wP", 1, 5, 16, 6, 1000, 13, 56, 3.0f, 0, 38, 14},
    {38, "Galactic WarStar", "wG", 1, 5, 14, 7, 1100, 13, 57, 3.0f, 0, 39, 14},
    {40, "Light Destroyer", "DL", 4, 1, 5, 2, 450, 12, 17, 1.0f, 0, 25, 12},
    {42, "Long-Range Destroyer", "DR", 3, 1, 5, 2, 500, 4, 18, 1.0f, 0, 26, 12},
    {43, "Destroyer", "De", 3, 1, 6, 2, 550, 4, 19, 1.0f, 0, 27, 12},
    {44, "Planet Destroyer", "DP", 3, 1, 7, 3, 620, 1, 21, 1.0f, 0, 28, 12},
    {46, "Star Destroyer", "DS", 4, 1, 7, 3, 670, 1, 20, 1.0f, 0, 29, 12},
    {50, "Light Cruiser", "CL", 4, 2, 7, 2, 750, 2, 22, 1.6f, 2, 30, 13},
    {52, "AntiStealth Cruiser", "CA", 3, 2, 7, 2, 700, 2, 24, 1.6f, 2, 31, 13},
    {53, "Cruiser", "Cr", 3, 2, 8, 3, 800, 5, 23, 1.6f, 2, 32, 13},
    {54, "Planet Cruiser", "CP", 3, 2, 9, 4, 900, 5, 26, 1.6f, 2, 33, 13},
    {56, "Star Cruiser", "CS", 4, 2, 9, 4, 970, 50, 25, 1.6f, 2, 34, 13},
    {58, "Galactic Cruiser", "CG", 5, 2, 7, 5, 1120, 52, 27, 1.6f, 2, 35, 13},
    {63, "BattleShip", "Bb", 3, 3, 9, 4, 1050, 20, 28, 2.0f, 3, 40, 15},
    {64, "Planet BattleShip", "BP", 3, 3, 11, 5, 1150, 8, 29, 2.0f, 3, 41, 15},
    {66, "Star BattleShip", "BS", 4, 3, 11, 6, 1250, 16, 30, 2.0f, 3, 42, 15},
    {68, "Galactic BattleShip", "BG", 5, 3, 9, 6, 1350, 16, 31, 2.0f, 3, 43, 15},
    {70, "Light MotherShip", "ML", 4, 5, 7, 2, 1230, 48, 32, 3.0f, 0, 44, 16},
    {72, "AntiStealth MotherSh", "MA", 3, 5, 7, 2, 1250, 26, 34, 3.0f, 0, 45, 16},
    {73, "MotherShip", "MM", 3, 5, 8, 3, 1350, 22, 33, 3.0f, 0, 46, 16},
    {74, "Planet MotherShip", "MP", 3, 5, 9, 4, 1500, 22, 35, 3.0f, 0, 47, 16},
    {76, "Star MotherShip", "MS", 4, 5, 9, 4, 1650, 28, 36, 3.0f, 0, 48, 16},
    {78, "Galactic MotherShip", "MG", 5, 5, 7, 5, 1800, 28, 37, 3.0f, 0, 49, 16},
    {80, "Fighter", "Ft", 5, 1, 5, 2, 650, 7, 38, 1.0f, 0, 50, 0},
    {81, "Planet Fighter", "FP", 6, 1, 6, 2, 700, 35, 39, 1.0f, 0, 51, 0},
    {82, "AntiStealth Intercep", "IA", 6, 1, 6, 2, 750, 24, 40, 1.0f, 0, 52, 0},
    {83, "Interceptor", "In", 6, 1, 6, 3, 750, 30, 41, 1.0f, 0, 53, 0},
    {84, "Planet Interceptor", "IP", 6, 1, 7, 3, 800, 30, 42, 1.0f, 0, 54, 0},
    {86, "Bomber", "BO", 7, 2, 8, 4, 950, 31, 43, 1.6f, 0, 55, 0},
    {87, "Planet Bomber", "BP", 7, 2, 9, 4, 1100, 32, 44, 1.6f, 0, 56, 0},
    {88, "Star Bomber", "BS", 7, 3, 8, 5, 1250, 54, 45, 2.0f, 0, 57, 0},
    {90, "Light Auxiliary", "AL", 4, 0, 5, 0, 700, 40, 51, 0.0f, 0, 0, 0},
    {93, "Auxiliary Ship", "Ax", 3, 0, 7, 0, 900, 40, 52, 0.0f, 0, 0, 0},
    {96, "Planet Auxiliary", "AP", 3, 0, 9, 0, 1100, 47, 53, 0.0f, 0, 0, 0},
    {100, "Light Artillery", "AL", 0, 1, 5, 2, 400, 44, 46, 1.0f, 0, 0, 0},
    {103, "Artillery", "Ar", 0, 1, 5, 3, 600, 44, 47, 1.0f, 0, 0, 0},
    {104, "Planet Artillery", "AP", 0, 2, 7, 3, 750, 42, 48, 1.6f, 0, 0, 0},
    {105, "Star Artillery", "AS", 0, 3, 8, 4, 950, 41, 49, 2.0f, 0, 0, 0},
    {106, "Galactic Artillery", "AG", 0, 5, 10, 5, 1100, 43, 50, 3.0f, 0, 0, 0},
    {107, "Short-Range Radar", "RS", 0, 2, 4, 0, 280, 25, 60, 2.0f, 0, 0, 0},
    {108, "AntiStealth Radar", "RA", 0, 2, 4, 0, 300, 25, 61, 2.0f, 0, 0, 0},
    {109, "Long-Range Radar", "RL", 0, 3, 4, 0, 320, 25, 62, 3.0f, 0, 0, 0},
};
// Catches a row lost or added by accident; change the number together with the table. It checks
// the count only: with two rows of the same code, the later one would win in InitUnitTypes.
static_assert(sizeof(kTypes) / sizeof(kTypes[0]) == 61);

// Type codes, not classes. Membership is picked type by type: of the cruisers only 52 is listed,
// and of the aircraft only 82.
constexpr std::uint8_t kAntiStealth[] = {22, 30, 32, 33, 36, 40, 42, 43, 44, 46, 52, 72, 82, 108};
constexpr std::uint8_t kAirDetectors[] = {70, 72, 73, 74, 76, 78, 80, 81, 82, 83, 84, 86, 87, 88};

// Sorted from the centre outwards: the target itself, then 4 + 4 + 4 + 8 + 4 + 12 cells, 37 in
// all. They are the same cells that radar masks 4 and 5 cover. The order matters, because a search
// that stops at the first fit takes the earliest entry.
constexpr TApproachOffset kApproach[37] = {
    {0, 0},
    {0, -1}, {1, 0}, {0, 1}, {-1, 0},
    {-1, -1}, {1, -1}, {1, 1}, {-1, 1},
    {0, -2}, {2, 0}, {0, 2}, {-2, 0},
    {-1, -2}, {1, -2}, {2, -1}, {2, 1}, {1, 2}, {-1, 2}, {-2, 1}, {-2, -1},
    {-2, -2}, {2, -2}, {2, 2}, {-2, 2},
    {-1, -3}, {0, -3}, {1, -3}, {3, -1}, {3, 0}, {3, 1}, {-1, 3}, {0, 3}, {1, 3}, {-3, -1}, {-3, 0}, {-3, 1},
};

}  // namespace

// Can be run again, since it clears the sets and the table before filling them. The order inside
// counts: defaults first, then energy by code range, then the rows, and last the single exception
// for type 42, which the range loop would otherwise overwrite with 30.
void InitUnitTypes() {
    AntiStealthTypes.reset();
    AirDetectorTypes.reset();
    for (auto t : kAntiStealth) AntiStealthTypes.set(t);
    for (auto t : kAirDetectors) AirDetectorTypes.set(t);

    UnitTypes.Fill(TUnitType{});
    // Covers the codes that belong to a class, whether or not they have a row: 101 gets 30
    // although kTypes skips it. Code 0 and 110..150 keep energy 0. The two ranges tested below do
    // not overlap, so the order of the tests is free.
    for (int code = 1; code <= 109; ++code) {
        std::uint8_t energy = 30;
        if (IsTwoCellType(code)) energy = 45;
        if (IsAuxiliaryShip(code)) energy = 99;
        UnitTypes[code].Energy = energy;
    }
    // Each row is placed by its own code, so the rows may stand in any order. Energy is not
    // written here, which keeps the values set above.
    for (const auto& row : kTypes) {
        TUnitType& t = UnitTypes[row.code];
        t.MarkTile = row.markTile;
        t.MarkPicture = row.markPicture;
        t.RadarCircle = row.radarCircle;
        t.Code = row.letters;
        t.Icon = row.icon;
        t.Name = row.name;
        t.Speed = row.speed;
        t.Radar = row.radar;
        t.Fire = row.fire;
        t.Shield = row.shield;
        t.Price = row.price;
        t.Picture = row.picture;
        t.OverhangSet = row.overhangSet;
    }
    // The long-range destroyer carries the larger tanks of the big ships.
    UnitTypes[42].Energy = 45;

    // ApproachOffsets counts from 1 and kApproach from 0, so slot 1 is the target's own cell.
    for (int i = 1; i <= 37; ++i) ApproachOffsets[i] = kApproach[i - 1];
}

// Each mask holds 1 for a cell in range and 0 otherwise. All are symmetric, so only the absolute
// distances are needed.
void BuildRadarPatterns() {
    for (auto& mask : RadarPatterns)
        for (auto& column : mask) column.Fill(0);
    for (int dx = -3; dx <= 3; ++dx) {
        for (int dy = -3; dy <= 3; ++dy) {
            const int ax = dx < 0 ? -dx : dx;
            const int ay = dy < 0 ? -dy : dy;
            const int manhattan = ax + ay;
            const int chebyshev = std::max(ax, ay);
            // 0: plus of radius 1; 1: 3x3 square; 2: diamond of radius 2;
            // 3: 5x5 square without its corners; 4 and 5: 7x7 disc without
            // three cells at each corner.
            RadarPatterns[0][dx][dy] = manhattan <= 1;
            RadarPatterns[1][dx][dy] = chebyshev <= 1;
            RadarPatterns[2][dx][dy] = manhattan <= 2;
            // Both tests are needed: the corner (2, 2) has manhattan 4 and falls out, while (3, 0)
            // has manhattan 3 and is stopped only by the chebyshev limit.
            RadarPatterns[3][dx][dy] = chebyshev <= 2 && manhattan <= 3;
            // Within the 7x7 grid this drops (3, 3), (3, 2) and (2, 3) at each corner, leaving 49
            // - 12 = 37 cells.
            const bool disc = manhattan <= 4;
            RadarPatterns[4][dx][dy] = disc;
            RadarPatterns[5][dx][dy] = disc;
        }
    }
}

// Scans the ranges in class order, which is not code order: 36 passes over classes 0..9 and
// matches class 10. The ranges do not overlap, so the first match is the only one. Negative codes
// also give -1.
int UnitClass(int type) {
    for (int c = 0; c <= LastUnitClass; ++c)
        if (type >= UnitClassRanges[c].First && type <= UnitClassRanges[c].Last) return c;
    return -1;
}

// With direction true, 42 gives first = 4 and second = 0; with direction false, 4 gives 40 and 49.
// A code without a class still sets second to 0, so a caller must not read the old pair as
// untouched.
void MapTypeClass(std::uint8_t value, bool direction, TIntPair& out) {
    if (direction) {
        const int c = UnitClass(value);
        if (c >= 0) out.first = c;
        out.second = 0;
    } else if (value <= LastUnitClass) {
        out.first = UnitClassRanges[value].First;
        out.second = UnitClassRanges[value].Last;
    }
}

// War stars and installations are numbered separately from 0, so 36 and 103 both give 1; the
// column alone does not tell the two kinds apart. Unlisted codes inside those ranges, such as 39
// or 101, give 0.
std::uint8_t SpriteColumnForType(std::uint8_t type) {
    switch (type) {
        case 35: return 0;
        case 36: return 1;
        case 37: return 2;
        case 38: return 3;
        case 100: return 0;
        case 103: return 1;
        case 104: return 2;
        case 105: return 3;
        case 106: return 4;
        case 107: return 5;
        case 108: return 6;
        case 109: return 7;
        default: return 0;
    }
}

// Clamps to 0..LastRadarPattern so that the result can always index RadarPatterns: -1 gives 0, 3
// stays 3 and 7 gives 5.
int RadarPatternIndex(int radar) {
    if (radar < 0) return 0;
    return radar > LastRadarPattern ? LastRadarPattern : radar;
}
