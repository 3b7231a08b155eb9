#pragma once
// The run-time library's pseudo-random generator, shared by the whole game.
// Reseeding from the clock is Randomize() in platform/os/clock.h.
#include <cstdint>

extern std::uint32_t RandSeed;

// A draw in 0 .. n-1 (0 when n <= 0): the high 32 bits of seed * n.
int Random(int n);
// A draw in [0, 1): seed * 2^-32.
long double RandomReal();
