#pragma once
#include <cstdint>

// The 48-bit linear congruential generator of the C library's srand48/lrand48, reproduced bit for bit
// so that a seed replays the same match on every machine. Each match table owns one: two matches in
// two threads never share a random stream.
class Rand48 {
  public:
    explicit Rand48(long seed = 0) { srand48(seed); }

    // Same as ::srand48: the high 32 bits of the state are the seed, the low 16 bits are 0x330E.
    void srand48(long seed) {
        _state = ((static_cast<uint64_t>(static_cast<uint32_t>(seed)) << 16) | 0x330E);
    }

    // Same as ::lrand48: a non-negative value in [0, 2^31).
    long lrand48() {
        _state = (kMultiplier * _state + kIncrement) & kMask;
        return static_cast<long>(_state >> 17);
    }

    uint64_t state() const { return _state; }
    void setState(uint64_t state) { _state = state & kMask; }

    // The generator k draws ahead of a state: state_k = a * state + c (mod 2^48). Draws computed this
    // way from one state do not wait for each other, as draws taken one by one must.
    struct Jump {
        uint64_t a, c;
        uint64_t from(uint64_t state) const { return (a * state + c) & kMask; }
    };
    static constexpr Jump jump(int k) {
        Jump j{1, 0};
        for (int i = 0; i < k; ++i)
            j = {(j.a * kMultiplier) & kMask, (j.c * kMultiplier + kIncrement) & kMask};
        return j;
    }
    // What lrand48 returns when it leaves the generator in `state`.
    static long output(uint64_t state) { return static_cast<long>(state >> 17); }

  private:
    static constexpr uint64_t kMultiplier = 0x5DEECE66DULL;
    static constexpr uint64_t kIncrement = 0xB;
    static constexpr uint64_t kMask = (1ULL << 48) - 1;
    uint64_t _state = 0;
};
