#pragma once
// The readings of one access point while an antenna is aimed at it: the signal as last read, the
// highest since the peak was last reset, a reference the user sets and the difference from it, a
// moving average of the last readings, and the tone they call for. The tone is relative to the
// average, not to the signal itself: turning an antenna moves the signal by a few percent around
// wherever it stands, and that change is what the ear must follow. It rises in pitch and comes
// faster above the average, falls and slows below it, and is silent below the user's threshold
// (or while the access point is not heard). Its memory is fixed, so a reading allocates nothing.
#include <array>
#include <cstdint>

#include "core/SignalHistory.h"

namespace wlan {

// One tone: its pitch (0: silence) and the time from its start to the next one's.
struct AlignmentTone {
    int hz = 0;
    std::uint32_t intervalMs = 0;
};

class AlignmentMeter {
  public:
    // The readings the average is taken over: two seconds at ten readings a second, short enough
    // to follow a turn of the antenna, long enough not to follow it at once.
    static constexpr int kAverageReadings = 20;
    static constexpr int kNoReading = SignalHistory::kNoReading;
    static constexpr int kDefaultThreshold = 10;
    // The pitch where the signal stands at its average, and how far one percent above or below
    // moves it; the tone's pace there, and how much one percent shortens or lengthens it.
    static constexpr int kCentreHz = 1200;
    static constexpr int kHzPerPercent = 40;
    static constexpr int kCentreIntervalMs = 500;
    static constexpr int kIntervalMsPerPercent = 20;
    static constexpr int kShortestIntervalMs = 150;  // a 120 ms tone and a gap that is heard
    static constexpr int kLongestIntervalMs = 1000;

    // Forgets everything but the threshold: another access point is measured.
    void clear();
    // A reading at `atMs` (a steady clock): the signal in percent, or kNoReading while the access
    // point is not heard (a value outside 0..100 counts as that). A gap holds the peak, the
    // reference and the average as they were.
    void add(int signalPercent, std::uint64_t atMs);

    int current() const { return current_; }
    int peak() const { return peak_; }
    void resetPeak() { peak_ = current_; }
    // The reference becomes the current reading; false (the reference kept) without one.
    bool setReference();
    int reference() const { return reference_; }
    bool hasDifference() const { return current_ >= 0 && reference_ >= 0; }
    int difference() const { return current_ - reference_; }
    // The mean of the last kAverageReadings readings heard, rounded; kNoReading before the first.
    int average() const;

    // Silent below this signal, in percent (clamped to 0..100).
    void setThreshold(int percent);
    int threshold() const { return threshold_; }
    // The tone the current reading calls for (hz 0: silence).
    AlignmentTone tone() const;
    // The pitch to sound at `nowMs`, or 0: a tone is due once its interval has passed since the
    // last one sounded, and the first as soon as there is one to sound.
    int toneDue(std::uint64_t nowMs);

    // The signal and its average, one point a reading: the plot's lines.
    const SignalHistory& history() const { return history_; }

  private:
    SignalHistory history_;
    std::array<std::int8_t, kAverageReadings> recent_{};
    int recentCount_ = 0;
    int recentNext_ = 0;
    int current_ = kNoReading;
    int peak_ = kNoReading;
    int reference_ = kNoReading;
    int threshold_ = kDefaultThreshold;
    bool sounded_ = false;
    std::uint64_t lastToneMs_ = 0;
};

}  // namespace wlan
