#pragma once
// The computer's fixed artillery at mission start: round its stations, on
// the cells of map object 59 and round the cells of map object 8. The cells
// are drawn with a multiply-with-carry generator of its own, seeded from the
// tick count, so that it does not disturb the run-time generator's sequence.
#include <cstdint>

// Marsaglia's "Mother of All" generator: four history values, x1 newest,
// and a carry. Zero before the first seeding.
struct TRandomState {
    std::uint32_t x1 = 0;
    std::uint32_t x2 = 0;
    std::uint32_t x3 = 0;
    std::uint32_t x4 = 0;
    std::uint32_t c = 0;
};
extern TRandomState RandomState;

// Fills the state from seed (0 counts as all bits set) and drops 19 values.
void RandomSeed(std::uint32_t seed);
// The next value in [0, 1).
long double RandomNext();
// a + the integer part of RandomNext * (b - a): a .. b - 1, or a when b = a.
int RandomRange(int a, int b);

struct TCellPos {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

// A random usable cell within r of (x, y), nearer cells weighted more;
// (0, 0) when there is none. Usable: on the map, a non-empty code with no
// unit on it, and a map-object cell that is not dark.
TCellPos PickFreeCellNear(int x, int y, int r);

// The artillery types by kind 1..5.
std::uint8_t ArtilleryTypeForKind(int kind);

// Makes an installation record on the cell (no technology bonus).
void CreateUnitFromType(std::uint16_t id, std::uint8_t type, TCellPos cell);

// amount = count * 100 + percent per computer-held object; kinds 1..5.
void DeployObjectDefences(std::uint16_t amount, std::uint8_t kinds);
// One installation with a chance of (percent + 1) in 101 on each cell of map object 59.
void DeployFieldDefences59(std::uint8_t percent, std::uint8_t kinds);
// amount = count * 100 + percent round each cell of map object 8.
void DeployFieldDefences8(std::uint16_t amount, std::uint16_t kinds);

