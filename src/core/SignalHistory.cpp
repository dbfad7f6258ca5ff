// The signal history's ring: points added, the oldest dropped, the span and the gaps counted.
#include "core/SignalHistory.h"

namespace wlan {
namespace {
std::int8_t reading(int value) {
    return static_cast<std::int8_t>(value >= 0 && value <= 100 ? value : SignalHistory::kNoReading);
}
}  // namespace

HistoryPoint SignalHistory::point(int index) const {
    if (index < 0 || index >= count_) {
        return {};
    }
    return points_[static_cast<std::size_t>((start_ + index) % kCapacity)];
}

void SignalHistory::add(int signal, int quality, std::uint64_t atMs) {
    std::size_t place = 0;
    if (count_ < kCapacity) {
        place = static_cast<std::size_t>((start_ + count_) % kCapacity);
        ++count_;
    } else {
        place = static_cast<std::size_t>(start_);
        start_ = (start_ + 1) % kCapacity;
    }
    points_[place] = {reading(signal), reading(quality)};
    times_[place] = atMs;
}

void SignalHistory::clear() {
    count_ = 0;
    start_ = 0;
}

std::uint64_t SignalHistory::spanMs() const {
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
    for (int index = 0; index < count_; ++index) {
        const HistoryPoint p = point(index);
        none += p.signal < 0 && p.quality < 0 ? 1 : 0;
    }
    return none;
}

}  // namespace wlan
