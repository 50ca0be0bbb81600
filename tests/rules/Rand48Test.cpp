#include <gtest/gtest.h>

#include <cstdlib>

#include "rules/Rand48.h"

// The generator must match the C library bit for bit, or recorded seeds would replay other matches.
TEST(Rand48, MatchesTheCLibraryForSeveralSeeds) {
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
