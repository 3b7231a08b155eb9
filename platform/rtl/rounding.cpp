/*
 * Turns a long double into a whole number, to the nearest or toward zero.
 */
#include "platform/rtl/rounding.h"

#include <cfenv>
#include <cmath>

std::int64_t RoundHalfEven(long double value) {
    long double whole = std::floor(value);
    // With floor the rest is never negative: -2.5 gives -3 and 0.5, and the odd -3 moves to -2.
    long double rest = value - whole;
    if (rest > 0.5L) return static_cast<std::int64_t>(whole) + 1;
    if (rest < 0.5L) return static_cast<std::int64_t>(whole);
    auto w = static_cast<std::int64_t>(whole);
    return (w % 2 == 0) ? w : w + 1;
}

std::int64_t Truncate(long double value) { return static_cast<std::int64_t>(std::trunc(value)); }
