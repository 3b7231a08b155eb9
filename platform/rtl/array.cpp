/*
 * Builds the RangeError text, with the index and both bounds, for Array.
 */
#include "platform/rtl/array.h"

void ThrowIndexError(long index, long lo, long hi) {
    throw RangeError("Range check error: index " + std::to_string(index) + " outside " + std::to_string(lo) + ".." +
                     std::to_string(hi));
}
