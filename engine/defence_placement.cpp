/*
 * Places the computer's artillery near its objects and on certain map cells. Each Deploy function
 * draws how many units and which kind, PlaceOne picks a free cell, and CreateUnitFromType fills
 * the record and puts the id on the map. ComputerIds holds the running count during a call and
 * writes Side2Count when it goes out of scope, so two of them must not be alive together. Draws
 * come from two generators, the run-time one and RandomNext, whose state is the global
 * RandomState.
 */
#include "engine/defence_placement.h"

#include <vector>

#include "engine/game_state.h"
#include "engine/map.h"
#include "engine/unit_factory.h"
#include "engine/unit_types.h"
#include "platform/os/clock.h"
#include "platform/rtl/random.h"

TRandomState RandomState;

long double RandomNext() {
    TRandomState& s = RandomState;
    // A multiply-with-carry step: the low 32 bits are the new value and the high 32 bits the next
    // carry. The multipliers sum to less than 2^31, so the total cannot overflow 64 bits.
    const std::uint64_t sum = 2111111111ull * s.x4 + 1492ull * s.x3 + 1776ull * s.x2 + 5115ull * s.x1 + s.c;
    s.x4 = s.x3;
    s.x3 = s.x2;
    s.x2 = s.x1;
    s.x1 = static_cast<std::uint32_t>(sum);
    s.c = static_cast<std::uint32_t>(sum >> 32);
    return static_cast<long double>(s.x1) / 4294967296.0L;
}

void RandomSeed(std::uint32_t seed) {
    // The xorshift steps below turn 0 into 0, which would leave the whole state zero and every
    // draw 0.
    std::uint32_t s = seed == 0 ? 0xFFFFFFFFu : seed;
    std::uint32_t values[5];
    for (auto& v : values) {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        v = s;
    }
    RandomState = {values[0], values[1], values[2], values[3], values[4]};
    for (int i = 0; i < 19; ++i) RandomNext();
}

// b is excluded: RandomRange(1, 6) gives 1 to 5.
int RandomRange(int a, int b) { return a + static_cast<int>(RandomNext() * static_cast<long double>(b - a)); }

namespace {

bool IsArtilleryCell(int x, int y) {
    if (x < 1 || x > MapWidth || y < 1 || y > MapHeight) return false;
    const std::uint16_t w = Map[x][y];
    // Empty words and unit ids are refused before decoding. DecodeCell answers through the shared
    // CellInfo, so the fields must be read before the next call.
    if (w == 0 || w >= Side1Base) return false;
    DecodeCell(x, y);
    return CellInfo.ObjectCell == 1 && CellInfo.DarkObject == 0;
}

// With r = 3 the rings list at most 9 + 25 + 49 = 83 cells, so the callers here stay below the
// cap.
constexpr std::size_t MaxCandidates = 121;

// A draw from 0..100 of the run-time generator, reseeded first.
bool Chance(int percent) {
    Randomize();
    return Random(101) <= percent;
}

// count * 100 + percent: count units and one more by chance.
int AmountToCount(int amount) {
    // An amount of 250 gives two units and, by a draw against 50, perhaps a third.
    int n = amount / 100;
    if (Chance(amount % 100)) ++n;
    return n;
}

// Kinds above the five artillery types draw among the five.
int ClampKinds(int kinds) { return kinds > 5 ? 5 : kinds; }

// Hands out the computer's ids for one placement call, and stops at the
// side's record limit so that no companion record is ever overwritten.
class ComputerIds {
public:
    ComputerIds() : first_(Side2Count) {}
    bool Full() const { return first_ + made_ >= LastComputerRecord; }
    // Next does not advance the count; Used does that after a unit is placed, so a failed
    // placement leaves no gap in the ids.
    std::uint16_t Next() const { return static_cast<std::uint16_t>(Side2Base + first_ + made_ + 1); }
    void Used() { ++made_; }
    // Runs on the early returns as well, so units already placed are counted.
    ~ComputerIds() { Side2Count = static_cast<std::uint8_t>(first_ + made_); }

private:
    int first_;
    int made_ = 0;
};

void PlaceOne(ComputerIds& ids, int kind, int x, int y, int r) {
    const TCellPos cell = PickFreeCellNear(x, y, r);
    if (cell.x == 0 && cell.y == 0) return;  // the id stays free
    CreateUnitFromType(ids.Next(), ArtilleryTypeForKind(kind), cell);
    ids.Used();
}

bool IsObjectCellOf(int x, int y, int objectNo) {
    if (Map[x][y] == 0) return false;
    DecodeCell(x, y);
    return CellInfo.ObjectCell == 1 && CellInfo.ObjectNo == objectNo;
}

}  // namespace

TCellPos PickFreeCellNear(int x, int y, int r) {
    std::vector<TCellPos> list;
    list.reserve(MaxCandidates);
    // Each ring lists its whole square, so cells near the centre are listed
    // once per ring and weigh more.
    const int firstRing = r == 0 ? 0 : 1;
    for (int i = firstRing; i <= r && list.size() < MaxCandidates; ++i)
        for (int dx = -i; dx <= i && list.size() < MaxCandidates; ++dx)
            for (int dy = -i; dy <= i && list.size() < MaxCandidates; ++dy)
                if (IsArtilleryCell(x + dx, y + dy)) list.push_back({x + dx, y + dy});
    if (list.empty()) return {};

    Randomize();
    const std::uint32_t seed = static_cast<std::uint32_t>(Random(1000)) + 1u + CurrentClock().TickCount();
    RandomSeed(seed);
    const int k = RandomRange(1, static_cast<int>(list.size()) + 1);
    return list[static_cast<std::size_t>(k - 1)];
}

std::uint8_t ArtilleryTypeForKind(int kind) {
    switch (kind) {
        case 2: return 103;
        case 3: return 104;
        case 4: return 105;
        case 5: return 106;
        default: return 100;
    }
}

void CreateUnitFromType(std::uint16_t id, std::uint8_t type, TCellPos cell) {
    TUnit& u = Units[id];
    const TUnitType& t = UnitTypes[type];
    u.Active = 1;
    u.Type = type;
    u.Speed = 0;
    u.Facing = 0;
    u.Radar = t.Radar;
    u.Shield = t.Shield;
    u.Fire = t.Fire;
    u.Acted = 0;
    u.X = static_cast<std::uint8_t>(cell.x);
    u.Y = static_cast<std::uint8_t>(cell.y);
    u.Selected = 0;
    u.Picture = t.Picture;
    u.Visible = id > Side2Base ? 0 : 1;
    u.DestX = 0;
    u.DestY = 0;
    u.Spare26 = 0;
    u.Spare27 = 0;
    // The reset keeps these from the last game; an installation starts
    // without energy or bonuses.
    u.Energy = 0;
    u.SpeedBonus = 0;
    u.RadarBonus = 0;
    u.ShieldBonus = 0;
    u.FireBonus = 0;
    u.EnergyBonus = 0;
    std::uint16_t& w = Map[cell.x][cell.y];
    // The old word must be saved before the id replaces it, or the cell's own code would be lost.
    u.Background = w;
    w = id;
}

void DeployObjectDefences(std::uint16_t amount, std::uint8_t kinds) {
    if (amount == 0 || Objects.Count == 0) return;
    ComputerIds ids;
    const int count = Objects.Count < MaxObjects ? Objects.Count : MaxObjects;
    for (int k = 1; k <= count; ++k) {
        const TMapObject& object = Objects[k];
        if (object.Owner != 2) continue;
        const int n = AmountToCount(amount);
        for (int j = 1; j <= n; ++j) {
            if (ids.Full()) return;
            // k and j shift the seed so that successive units of an object differ even within one
            // clock tick. This seed serves just the kind, since PickFreeCellNear reseeds for the
            // cell.
            RandomSeed(CurrentClock().TickCount() + 15u * static_cast<std::uint32_t>(k) +
                       10u * static_cast<std::uint32_t>(j));
            const int kind = RandomRange(1, ClampKinds(kinds) + 1);
            PlaceOne(ids, kind, object.X, object.Y, 3);
        }
    }
}

void DeployFieldDefences59(std::uint8_t percent, std::uint8_t kinds) {
    if (percent == 0) return;
    ComputerIds ids;
    for (int x = 1; x <= MapWidth; ++x) {
        for (int y = 1; y <= MapHeight; ++y) {
            if (!IsObjectCellOf(x, y, 59)) continue;
            if (!Chance(percent)) continue;
            if (ids.Full()) return;
            RandomSeed(CurrentClock().TickCount() + 5u * static_cast<std::uint32_t>(x) +
                       3u * static_cast<std::uint32_t>(y));
            const int kind = RandomRange(1, ClampKinds(kinds) + 1);
            // Radius 0 allows just this cell, so it gets at most one unit, and none when it fails
            // the test in IsArtilleryCell.
            PlaceOne(ids, kind, x, y, 0);
        }
    }
}

void DeployFieldDefences8(std::uint16_t amount, std::uint16_t kinds) {
    if (amount == 0) return;
    ComputerIds ids;
    for (int x = 1; x <= MapWidth; ++x) {
        for (int y = 1; y <= MapHeight; ++y) {
            if (!IsObjectCellOf(x, y, 8)) continue;
            const int n = AmountToCount(amount);
            for (int j = 1; j <= n; ++j) {
                if (ids.Full()) return;
                Randomize();
                const int kind = 1 + Random(ClampKinds(kinds));
                // The search reaches three cells out, so nearby object cells can compete for the
                // same ground; a placed id makes its cell unavailable to later draws.
                PlaceOne(ids, kind, x, y, 3);
            }
        }
    }
}
