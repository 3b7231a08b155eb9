/*
 * Converts between long double and the six stored bytes. FromValue scales the number to a 40-bit
 * mantissa and Value rebuilds it, so AsReal48 gets its rounding from a trip through both.
 */
#include "platform/rtl/real48.h"

#include <cmath>

Real48 Real48::FromValue(long double value) {
    Real48 r;
    // NaN has no stored form and becomes zero, as the default bytes are.
    if (value == 0 || std::isnan(value)) return r;
    bool negative = value < 0;
    long double magnitude = negative ? -value : value;
    int exponent = 0;
    long double fraction = std::frexp(magnitude, &exponent);  // 0.5 <= fraction < 1
    // 40 significant bits, the leading one implied.
    long double scaled = std::ldexp(fraction, 40);
    long double rounded = std::nearbyint(scaled);  // the default mode: halves to even
    std::uint64_t mantissa = static_cast<std::uint64_t>(rounded);
    // Rounding up can carry into a 41st bit; halving the mantissa and raising the exponent keeps
    // the value.
    if (mantissa == (std::uint64_t{1} << 40)) {
        mantissa >>= 1;
        ++exponent;
    }
    // For 1.0 frexp gives 0.5 and exponent 1, so the stored byte is 1 - 1 + 129 = 129.
    int biased = exponent - 1 + 129;
    if (biased <= 0) return r;  // too small: zero
    if (biased > 255) {         // too large: the largest value
        biased = 255;
        mantissa = (std::uint64_t{1} << 40) - 1;
    }
    // The leading mantissa bit is dropped and its place holds the sign; Value puts it back.
    std::uint64_t bits = mantissa & ((std::uint64_t{1} << 39) - 1);
    if (negative) bits |= std::uint64_t{1} << 39;
    r.bytes[0] = static_cast<std::uint8_t>(biased);
    for (int i = 1; i < 6; ++i) r.bytes[i] = static_cast<std::uint8_t>(bits >> (8 * (i - 1)));
    return r;
}

long double Real48::Value() const {
    if (bytes[0] == 0) return 0;
    std::uint64_t bits = 0;
    for (int i = 1; i < 6; ++i) bits |= std::uint64_t{bytes[i]} << (8 * (i - 1));
    bool negative = (bits >> 39) & 1;
    std::uint64_t mantissa = (bits & ((std::uint64_t{1} << 39) - 1)) | (std::uint64_t{1} << 39);
    long double value = std::ldexp(static_cast<long double>(mantissa), bytes[0] - 129 - 39);
    return negative ? -value : value;
}

long double AsReal48(long double value) { return Real48::FromValue(value).Value(); }
