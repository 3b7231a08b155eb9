/*
 * Counts changes of RandSeed between clock reseeds; any_ makes the first seed count even when it
 * is 0.
 */
#include "engine/seed_search.h"

#include "platform/os/clock.h"
#include "platform/rtl/random.h"

void DistinctSeedBound::Reseed() {
    Randomize();
    if (!any_ || RandSeed != last_) ++distinct_;
    any_ = true;
    last_ = RandSeed;
}
