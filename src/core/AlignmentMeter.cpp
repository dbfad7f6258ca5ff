// The alignment readings: peak, reference, moving average and the tone they call for.
#include "core/AlignmentMeter.h"

#include <algorithm>

#include "core/SignalTone.h"

namespace wlan {

void AlignmentMeter::clear() {
    // The assignment below resets every member, tone timing included, so the threshold is carried
    // across it.
    const int threshold = threshold_;
    *this = AlignmentMeter{};
    threshold_ = threshold;
}

void AlignmentMeter::add(int signalPercent, std::uint64_t atMs) {
    const bool heard = signalPercent >= 0 && signalPercent <= 100;
    current_ = heard ? signalPercent : kNoReading;
    if (heard) {
        recent_[static_cast<std::size_t>(recentNext_)] = static_cast<std::int8_t>(signalPercent);
        // After slot 19 the index wraps to 0, so the next reading replaces the oldest.
        recentNext_ = (recentNext_ + 1) % kAverageReadings;
        recentCount_ = std::min(recentCount_ + 1, kAverageReadings);
        peak_ = std::max(peak_, signalPercent);
    }
    // Runs after the ring is updated, so the plotted average already includes this reading.
    history_.add(current_, heard ? average() : kNoReading, atMs);
}

bool AlignmentMeter::setReference() {
    if (current_ < 0) {
        return false;
    }
    reference_ = current_;
    return true;
}

int AlignmentMeter::average() const {
    if (recentCount_ == 0) {
        return kNoReading;
    }
    int sum = 0;
    // Slots fill from 0, so the first recentCount_ are the valid ones, wrapped or not.
    for (int i = 0; i < recentCount_; ++i) {
        sum += recent_[static_cast<std::size_t>(i)];
    }
    // Adding half the count rounds to nearest: 50 and 51 give (101 + 1) / 2 = 51.
    return (sum + recentCount_ / 2) / recentCount_;
}

void AlignmentMeter::setThreshold(int percent) {
    threshold_ = std::clamp(percent, 0, 100);
}

AlignmentTone AlignmentMeter::tone() const {
    if (current_ < 0 || current_ < threshold_) {
        return {};
    }
    // Signal 55 over average 50 gives 1200 + 200 Hz, before clamping, every 500 - 100 = 400 ms.
    const int above = current_ - average();
    return {std::clamp(kCentreHz + kHzPerPercent * above, kToneLowHz, kToneHighHz),
            static_cast<std::uint32_t>(std::clamp(kCentreIntervalMs - kIntervalMsPerPercent * above,
                                                  kShortestIntervalMs, kLongestIntervalMs))};
}

int AlignmentMeter::toneDue(std::uint64_t nowMs) {
    const AlignmentTone next = tone();
    // The interval comes from the latest reading, so a rising signal shortens a wait already under
    // way.
    if (next.hz == 0 || (sounded_ && nowMs - lastToneMs_ < next.intervalMs)) {
        return 0;
    }
    sounded_ = true;
    lastToneMs_ = nowMs;
    return next.hz;
}

}  // namespace wlan
