#pragma once
// Rounding as the game's run-time library did it.
#include <cstdint>

// Nearest integer, halves to the even neighbour.
std::int64_t RoundHalfEven(long double value);
// Toward zero.
std::int64_t Truncate(long double value);
