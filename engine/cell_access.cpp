#include "engine/cell_access.h"

#include "engine/game_state.h"
#include "engine/map.h"

namespace {
// A stack can hold at most every unit record once.
constexpr int kMaxStack = LastUnitId - FirstUnitId + 1;
}  // namespace

std::uint16_t CodeHolderUnit(int x, int y) {
    std::uint16_t holder = 0;
    std::uint16_t w = Map[x][y];
    for (int depth = 0; IsUnitWord(w) && depth < kMaxStack; ++depth) {
        holder = w;
        w = Units[w].Background;
    }
    return holder;
}

std::uint16_t& CellCodeWord(int x, int y) {
    std::uint16_t holder = CodeHolderUnit(x, y);
    if (holder == 0) return Map[x][y];
    return Units[holder].Background;
}

void DecodeCellCode(int x, int y) {
    std::uint16_t top = Map[x][y];
    if (!IsUnitWord(top) || !IsUnitWord(Units[top].Background)) {
        DecodeCell(x, y);
        return;
    }
    // A deeper stack: let the one decoder read the code from the Map word for
    // a moment, then put the top unit's id back.
    const std::uint16_t code = CellCodeWord(x, y);
    Map[x][y] = code;
    DecodeCell(x, y);
    Map[x][y] = top;
}
