#pragma once
// A string of at most N characters stored as the record files hold it: one
// length byte followed by N bytes. A length byte read from a file may exceed
// N; every accessor clamps it to the capacity.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

template <std::size_t N>
struct ShortString {
    static_assert(N >= 1 && N <= 255, "a short string holds 1..255 characters");
    static constexpr std::size_t Capacity = N;

    std::uint8_t length = 0;
    char chars[N] = {};

    ShortString() = default;
    ShortString(std::string_view s) { Assign(s); }  // NOLINT: assigning text is the common case
    ShortString(const char* s) { Assign(s); }        // NOLINT

    ShortString& operator=(std::string_view s) {
        Assign(s);
        return *this;
    }
    ShortString& operator=(const char* s) {
        Assign(s);
        return *this;
    }

    void Assign(std::string_view s) {
        std::size_t n = s.size() < N ? s.size() : N;
        std::memset(chars, 0, N);
        std::memcpy(chars, s.data(), n);
        length = static_cast<std::uint8_t>(n);
    }
    std::size_t Length() const { return length < N ? length : N; }
    bool Empty() const { return Length() == 0; }
    std::string str() const { return std::string(chars, Length()); }
    std::string_view view() const { return std::string_view(chars, Length()); }
    // Brings a length byte read from a file back inside the capacity.
    void Clamp() {
        if (length > N) length = static_cast<std::uint8_t>(N);
    }

    friend bool operator==(const ShortString& a, const ShortString& b) { return a.view() == b.view(); }
    friend bool operator==(const ShortString& a, std::string_view b) { return a.view() == b; }
    friend bool operator==(const ShortString& a, const char* b) { return a.view() == std::string_view(b); }
};
