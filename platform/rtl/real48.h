#pragma once
// The 6-byte real of the game's records and constants: one exponent byte
// (bias 129, 0 means zero), then a 39-bit fraction with the sign in the top
// bit of the last byte. Arithmetic is done widened to long double, as the
// game did; only storage and constants are 48-bit.
#include <cstdint>

struct Real48 {
    std::uint8_t bytes[6] = {};

    Real48() = default;
    // Rounds to the nearest 48-bit value (halves to even).
    static Real48 FromValue(long double value);
    long double Value() const;
    operator long double() const { return Value(); }  // NOLINT: reals widen implicitly in arithmetic
};
static_assert(sizeof(Real48) == 6);

// A constant as the game held it: rounded to 48 bits, then widened.
long double AsReal48(long double value);
