#pragma once
#include <cstdint>

// The number of set bits of a mask of cards or hand positions.
//
// Built for a processor with the POPCNT instruction (-mpopcnt, -march=x86-64-v2 or later) popCount()
// is that one instruction. Built for baseline x86-64, as a distribution package is, the compiler
// would turn __builtin_popcount into a call into its support library; the bit-parallel sum below is
// a handful of inline instructions instead.

inline int popCountPortable(uint32_t x) {
    x = x - ((x >> 1) & 0x55555555u);                  // two-bit sums
    x = (x & 0x33333333u) + ((x >> 2) & 0x33333333u);  // four-bit sums
    x = (x + (x >> 4)) & 0x0F0F0F0Fu;                  // byte sums
    return static_cast<int>((x * 0x01010101u) >> 24);  // all bytes added into the top one
}

inline int popCount(uint32_t x) {
#if defined(__POPCNT__) || !(defined(__x86_64__) || defined(__i386__))
    return __builtin_popcount(x);
#else
    return popCountPortable(x);
#endif
}
