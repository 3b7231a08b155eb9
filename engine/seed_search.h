#pragma once
// Bounds for the searches that reseed the run-time generator from the clock
// before every draw and draw again until one fits. Within one millisecond
// every pass draws the same value, so a bound that counted passes would end
// such a search at once in real play; the bound counts distinct seeds.
#include <cstdint>

class DistinctSeedBound {
public:
    explicit DistinctSeedBound(int limit) : limit_(limit) {}
    // Reseeds the run-time generator from the clock and counts the seed
    // when it differs from the one before.
    void Reseed();
    bool Exhausted() const { return distinct_ >= limit_; }

private:
    int limit_;
    int distinct_ = 0;
    bool any_ = false;
    std::uint32_t last_ = 0;
};

// Enough distinct seeds that a search with any chance of success finds it;
// about two seconds of the real clock when nothing fits.
constexpr int SeedSearchLimit = 2000;
