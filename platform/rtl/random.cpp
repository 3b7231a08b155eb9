/*
 * Each draw first advances the shared RandSeed, even Random(0), so equal seeds and equal calls
 * repeat the same sequence.
 */
#include "platform/rtl/random.h"

std::uint32_t RandSeed = 0;

static void NextSeed() { RandSeed = RandSeed * 134775813u + 1u; }

int Random(int n) {
    NextSeed();
    if (n <= 0) return 0;
    return static_cast<int>((static_cast<std::uint64_t>(RandSeed) * static_cast<std::uint64_t>(n)) >> 32);
}

long double RandomReal() {
    NextSeed();
    return static_cast<long double>(RandSeed) / 4294967296.0L;
}
