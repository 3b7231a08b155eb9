#pragma once
// The table of destroyed units, one column per side (the player's losses on
// the left, the computer's on the right). The end-of-game screen and the
// forces view's losses show this same table in the same place.
#include <array>
#include <cstdint>

class Canvas;

constexpr int LossRows = 15;
constexpr int LossEntriesPerRow = 4;
// Pictures drawn in one row of one side. A fifteenth would run into the
// other side's column (or off the window); further losses still count.
constexpr int LossPicturesPerRow = 14;

struct LossEntry {
    const char* Code = nullptr;  // two characters; nullptr = no entry
    std::uint8_t Type = 0;
};

// Rows 1..15 and entries 1..4 are [row - 1][entry - 1].
extern const std::array<std::array<LossEntry, LossEntriesPerRow>, LossRows> LossTable;

// The row (1..15) a destroyed unit of this type is drawn in; 0 for types
// that are neither drawn nor counted (explorers, auxiliaries, ...).
int LossPictureRow(std::uint8_t type);

struct LossCounts {
    // Destroyed units per table entry, [row - 1][entry - 1].
    std::array<std::array<int, LossEntriesPerRow>, LossRows> Count{};
    // Destroyed units per picture row (drawn or not), [row - 1].
    std::array<int, LossRows> Pictures{};
};

// The counts of one side (1 player, 2 computer) from DestroyedUnits.
LossCounts CountLosses(int side);

// Draws the whole table onto canvas in window coordinates: both flags, the
// titles, the pictures, the label columns and the row lines.
void DrawLossTables(Canvas& canvas);
