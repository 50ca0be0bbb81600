#include "engine/TimeHistogram.h"

#include <cmath>

namespace engine {

void TimeHistogram::add(std::chrono::nanoseconds d) {
    const int64_t ns = d.count() < 0 ? 0 : d.count();
    const auto bucket = size_t(ns / kBucketNanos);
    ++buckets_[bucket < kBuckets ? bucket : kBuckets - 1];
    ++count_;
    sumNanos_ += ns;
}

double TimeHistogram::percentileMillis(double fraction) const {
    if (count_ == 0) return 0;
    // Nearest rank: the k-th smallest duration, k = ceil(fraction * n), at least the first.
    const double rank = std::ceil(fraction * double(count_));
    const uint64_t k = rank < 1 ? 1 : uint64_t(rank);
    uint64_t seen = 0;
    for (size_t i = 0; i < kBuckets; ++i) {
        seen += buckets_[i];
        if (seen >= k) return double(int64_t(i + 1) * kBucketNanos) / 1e6;
    }
    return double(int64_t(kBuckets) * kBucketNanos) / 1e6;
}

double TimeHistogram::fractionAbove(double millis) const {
    if (count_ == 0) return 0;
    // Bucket i holds [i, i + 1) x 10 us: the first bucket whose lower edge is at or past the limit.
    const double edge = std::ceil(millis * 1e6 / double(kBucketNanos));
    const size_t first = edge < 0 ? 0 : edge >= double(kBuckets) ? kBuckets : size_t(edge);
    uint64_t above = 0;
    for (size_t i = first; i < kBuckets; ++i) above += buckets_[i];
    return double(above) / double(count_);
}

}  // namespace engine
