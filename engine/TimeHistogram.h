#pragma once
// Durations gathered into fixed buckets of 10 microseconds (the last bucket takes everything from
// 100 ms on), with an exact sum: percentiles and means of millions of frames or steps in a constant
// 40 KB, so that measuring a long run does not itself grow the process.

#include <array>
#include <chrono>
#include <cstdint>

namespace engine {

class TimeHistogram {
  public:
    static constexpr int64_t kBucketNanos = 10'000;
    static constexpr size_t kBuckets = 10'000;

    void add(std::chrono::nanoseconds d);
    void clear() { *this = {}; }

    uint64_t count() const { return count_; }
    double meanMicros() const { return count_ ? double(sumNanos_) / double(count_) / 1000.0 : 0.0; }
    // The smallest bucket's upper edge below which at least `fraction` (0..1] of the durations
    // lie, in milliseconds; 0 when nothing was added.
    double percentileMillis(double fraction) const;
    // The share (0..1) of the durations that lie in buckets wholly above `millis` (to the bucket:
    // a duration within 10 microseconds above it may not count); 0 when nothing was added.
    double fractionAbove(double millis) const;

  private:
    std::array<uint32_t, kBuckets> buckets_{};
    uint64_t count_ = 0;
    int64_t sumNanos_ = 0;
};

}  // namespace engine
