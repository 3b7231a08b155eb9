// The bound of the searches that reseed from the clock before every draw.
#include <gtest/gtest.h>

#include "engine/seed_search.h"
#include "platform/os/clock.h"
#include "platform/rtl/random.h"

namespace {

TEST(SeedSearchTest, ItCountsDistinctSeedsTheFirstIncluded) {
    ScopedTestClock clock;
    // Within one millisecond every pass reseeds alike: however many, they
    // count once, and a search that needs more seeds goes on.
    clock.clock.SetStepPerRead(0);
    DistinctSeedBound still(2);
    for (int pass = 0; pass < 100; ++pass) still.Reseed();
    EXPECT_FALSE(still.Exhausted());
    DistinctSeedBound one(1);
    one.Reseed();
    EXPECT_TRUE(one.Exhausted()) << "the first seed counts";

    // A clock that moves gives a new seed every pass, up to the limit.
    clock.clock.SetStepPerRead(1);
    DistinctSeedBound moving(5);
    for (int pass = 0; pass < 4; ++pass) moving.Reseed();
    EXPECT_FALSE(moving.Exhausted());
    moving.Reseed();
    EXPECT_TRUE(moving.Exhausted());
}

}  // namespace
