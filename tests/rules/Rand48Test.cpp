/*
 * Runs Rand48 beside the C library's generator on equal seeds, then checks that reseeding restarts
 * the stream and that a jump of k lands where k single draws do.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "rules/Rand48.h"

// The generator must match the C library bit for bit, or recorded seeds would replay other matches.
TEST(Rand48, MatchesTheCLibraryForSeveralSeeds) {
    // Zero, a negative seed and the largest 32-bit value cover the edges of seeding.
    for (long seed : {0L, 1L, 42L, 20261223L, -7L, 0x7FFFFFFFL}) {
        Rand48 ours(seed);
        ::srand48(seed);
        for (int i = 0; i < 1000; ++i)
            ASSERT_EQ(ours.lrand48(), ::lrand48()) << "seed " << seed << " draw " << i;
    }
}

TEST(Rand48, ReseedingRestartsTheStream) {
    Rand48 r(5);
    long first = r.lrand48();
    r.lrand48();
    r.srand48(5);
    EXPECT_EQ(r.lrand48(), first);
}

TEST(Rand48, JumpingAheadGivesTheDrawsOneByOne) {
    for (long seed : {0L, 3L, 20261223L}) {
        Rand48 stepper(seed);
        const uint64_t start = stepper.state();
        for (int k = 1; k <= 8; ++k) {
            const long draw = stepper.lrand48();
            // The jump starts from the seed's state each time, so k = 3 must equal the stepper
            // after its third draw.
            const uint64_t ahead = Rand48::jump(k).from(start);
            EXPECT_EQ(ahead, stepper.state()) << "seed " << seed << ", " << k << " draws ahead";
            EXPECT_EQ(Rand48::output(ahead), draw) << "seed " << seed << ", " << k << " draws ahead";
        }
    }
}
