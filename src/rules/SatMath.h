#pragma once
#include <cstdint>
#include <limits>

// Products of scores, doubling factors and stakes. They saturate at the largest int64 instead of
// wrapping: stacked missions, pushes and goes can exceed any fixed width, and a wrapped product would
// turn a big win into a loss.
inline int64_t mulSat(int64_t a, int64_t b) {
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    if (a == 0 || b == 0) return 0;
    const bool negative = (a < 0) != (b < 0);
    if (__builtin_mul_overflow_p(a, b, int64_t{0})) return negative ? kMin : kMax;
    return a * b;
}

// 2^n for the doubling factors that count events (shakes, goes, pushes), saturating like the
// products above: a shift past the width would otherwise make the biggest win worth nothing.
// A negative count doubles nothing.
inline int64_t pow2Sat(int n) {
    if (n <= 0) return 1;
    if (n >= 63) return std::numeric_limits<int64_t>::max();
    return int64_t{1} << n;
}
