#pragma once

// Random numbers of the match screen's own (who plays first against a new opponent), drawn apart
// from the match table's generator, so the table's stream stays the one a headless run of the same
// seed uses. A 64-bit linear congruential generator; 31 bits per draw.
class ScreenRandom {
  public:
    ScreenRandom() = default;
    // A stream of its own, for a part of the screen that must not draw from another's.
    explicit ScreenRandom(unsigned long long seed) : _state(seed) {}

    long next() {
        _state = _state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<long>((_state >> 33) & 0x7fffffff);
    }

  private:
    unsigned long long _state = 88172645463325252ULL;
};
