#pragma once
// Where a cell's own code lives. With no unit on the cell it is the Map
// word; with a unit it is that unit's Background; with units stacked on
// units it is the Background of the lowest one. The rules that rewrite part
// of a code (sight, reach mark, overhang count, station tile) write it here,
// so that stacking never turns a unit id into a code or a code into an id.
#include <cstdint>

// True for a Map or Background word that names a unit.
constexpr bool IsUnitWord(std::uint16_t w) { return w > 60000 && w <= 60400; }

// The word holding the code of cell (x, y).
std::uint16_t& CellCodeWord(int x, int y);
// The unit whose Background holds the code of cell (x, y), or 0 when the
// code is the Map word itself.
std::uint16_t CodeHolderUnit(int x, int y);

// DecodeCell of the cell's own code, wherever in the stack it lives.
void DecodeCellCode(int x, int y);

// The parts of a cell code.
inline int CodeTile(std::uint16_t code) { return code / 100; }
inline int CodeSight(std::uint16_t code) { return (code % 100 / 10) % 5; }
inline int CodeReachMark(std::uint16_t code) { return (code % 100 / 10) / 5; }
inline int CodeOverhang(std::uint16_t code) { return code % 10; }
