// Frame and step times in buckets of 10 microseconds: percentiles by nearest rank, the share of
// slow frames, and the mean from the exact sum.

#include <gtest/gtest.h>

#include <chrono>

#include "engine/TimeHistogram.h"

namespace engine::test {
namespace {

using std::chrono::microseconds;

TEST(TimeHistogram, PercentilesAndTheShareAboveALimit) {
    TimeHistogram h;
    EXPECT_EQ(h.percentileMillis(0.5), 0);
    EXPECT_EQ(h.fractionAbove(4), 0);
    // 90 frames of 1.005 ms, 9 of 4.5 ms, one of 12 ms.
    for (int i = 0; i < 90; ++i) h.add(microseconds(1005));
    for (int i = 0; i < 9; ++i) h.add(microseconds(4500));
    h.add(microseconds(12000));
    struct Case {
        double fraction, millis;
    };
    for (const Case c : {Case{0.5, 1.01}, {0.9, 1.01}, {0.91, 4.51}, {0.99, 4.51}, {1.0, 12.01}}) {
        SCOPED_TRACE(c.fraction);
        EXPECT_DOUBLE_EQ(h.percentileMillis(c.fraction), c.millis);
    }
    struct Above {
        double millis, share;
    };
    for (const Above a : {Above{0.5, 1.0}, {1.01, 0.10}, {4.0, 0.10}, {4.51, 0.01}, {12.5, 0.0}}) {
        SCOPED_TRACE(a.millis);
        EXPECT_DOUBLE_EQ(h.fractionAbove(a.millis), a.share);
    }
    EXPECT_DOUBLE_EQ(h.meanMicros(), (90 * 1005 + 9 * 4500 + 12000) / 100.0);
}

}  // namespace
}  // namespace engine::test
