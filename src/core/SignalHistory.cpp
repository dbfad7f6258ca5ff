// The signal history's ring: points added, the oldest dropped, the span and the gaps counted;
// the longer spans' buckets filled as the clock moves on.
#include "core/SignalHistory.h"

#include <algorithm>

namespace wlan {
namespace {
std::int8_t reading(int value) {
    return static_cast<std::int8_t>(value >= 0 && value <= 100 ? value : SignalHistory::kNoReading);
}
}  // namespace

void SignalHistory::setSpan(std::size_t span) {
    if (span < kSpanCount) {
        span_ = span;
    }
}

int SignalHistory::count() const {
    return span_ == 0 ? count_ : levels_[span_ - 1].count;
}

HistoryPoint SignalHistory::point(int index) const {
    if (index < 0 || index >= count()) {
        return {};
    }
    if (span_ == 0) {
        return points_[static_cast<std::size_t>((start_ + index) % kCapacity)];
    }
    const Level& level = levels_[span_ - 1];
    const Bucket& bucket =
        level.buckets[static_cast<std::size_t>((level.start + index) % kCapacity)];
    const auto mean = [](std::uint32_t sum, std::uint16_t n) {
        return static_cast<std::int8_t>(n == 0 ? kNoReading : (sum + n / 2) / n);
    };
    return {mean(bucket.signalSum, bucket.signals), mean(bucket.qualitySum, bucket.qualities)};
}

void SignalHistory::push(Level& level) {
    std::size_t place = 0;
    if (level.count < kCapacity) {
        place = static_cast<std::size_t>((level.start + level.count) % kCapacity);
        ++level.count;
    } else {
        place = static_cast<std::size_t>(level.start);
        level.start = (level.start + 1) % kCapacity;
    }
    level.buckets[place] = {};
}

void SignalHistory::add(int signal, int quality, std::uint64_t atMs) {
    const std::int8_t s = reading(signal);
    const std::int8_t q = reading(quality);
    for (std::size_t span = 1; span < kSpanCount; ++span) {
        Level& level = levels_[span - 1];
        const std::uint64_t number = atMs / (kSpanSeconds[span] * 1000 / kCapacity);
        // The buckets the clock has passed since the newest stay as gaps (a whole span of them
        // at most); a clock that goes back adds to the newest.
        if (level.count == 0 || number > level.newest) {
            const std::uint64_t passed = level.count == 0 ? 1 : number - level.newest;
            for (std::uint64_t step = std::min<std::uint64_t>(passed, kCapacity); step > 0;
                 --step) {
                push(level);
            }
            level.newest = number;
        }
        Bucket& bucket =
            level.buckets[static_cast<std::size_t>((level.start + level.count - 1) % kCapacity)];
        if (s >= 0 && bucket.signals < UINT16_MAX) {
            bucket.signalSum += static_cast<std::uint32_t>(s);
            ++bucket.signals;
        }
        if (q >= 0 && bucket.qualities < UINT16_MAX) {
            bucket.qualitySum += static_cast<std::uint32_t>(q);
            ++bucket.qualities;
        }
    }
    std::size_t place = 0;
    if (count_ < kCapacity) {
        place = static_cast<std::size_t>((start_ + count_) % kCapacity);
        ++count_;
    } else {
        place = static_cast<std::size_t>(start_);
        start_ = (start_ + 1) % kCapacity;
    }
    points_[place] = {s, q};
    times_[place] = atMs;
}

void SignalHistory::clear() {
    count_ = 0;
    start_ = 0;
    for (Level& level : levels_) {
        level.count = 0;
        level.start = 0;
    }
}

std::uint64_t SignalHistory::spanMs() const {
    if (span_ > 0) {
        return std::uint64_t{kSpanSeconds[span_]} * 1000;
    }
    if (count_ < 2) {
        return 0;
    }
    const std::uint64_t oldest = times_[static_cast<std::size_t>(start_)];
    const std::uint64_t newest =
        times_[static_cast<std::size_t>((start_ + count_ - 1) % kCapacity)];
    return newest > oldest ? (newest - oldest) * kCapacity / static_cast<std::uint64_t>(count_ - 1)
                           : 0;
}

int SignalHistory::gaps() const {
    int none = 0;
    for (int index = 0; index < count(); ++index) {
        const HistoryPoint p = point(index);
        none += p.signal < 0 && p.quality < 0 ? 1 : 0;
    }
    return none;
}

}  // namespace wlan
