/*
 * A fixed-size table indexed from Lo to Hi: both forms of operator[] compare the index with the
 * bounds, then subtract Lo to reach storage that counts from 0.
 */
#pragma once
// A table with declared bounds Lo..Hi. Every index is checked, in every
// build: an index outside the bounds throws RangeError.
#include <cstddef>
#include <string>

#include "platform/rtl/errors.h"

[[noreturn]] void ThrowIndexError(long index, long lo, long hi);

template <typename T, long Lo, long Hi>
class Array {
    static_assert(Hi >= Lo, "empty table");

public:
    static constexpr long Low = Lo;
    static constexpr long High = Hi;
    // Both ends count: bounds -1..1 give 1 - (-1) + 1 = 3 items.
    static constexpr std::size_t Size = static_cast<std::size_t>(Hi - Lo + 1);

    T& operator[](long i) {
        if (i < Lo || i > Hi) ThrowIndexError(i, Lo, Hi);
        return items_[i - Lo];
    }
    const T& operator[](long i) const {
        if (i < Lo || i > Hi) ThrowIndexError(i, Lo, Hi);
        return items_[i - Lo];
    }
    static constexpr bool InRange(long i) { return i >= Lo && i <= Hi; }

    void Fill(const T& value) {
        for (auto& item : items_) item = value;
    }
    T* begin() { return items_; }
    T* end() { return items_ + Size; }
    const T* begin() const { return items_; }
    const T* end() const { return items_ + Size; }
    // The pointer counts from 0, so data()[0] is the item at index Lo.
    T* data() { return items_; }
    const T* data() const { return items_; }

private:
    T items_[Size]{};
};
