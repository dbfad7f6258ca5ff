#pragma once
// The signal history the Status page plots: one point a poll tick, the signal and the link
// quality in percent (a gap where the tick got no reading), the newest kCapacity of them with
// when each was taken, so that the plot's width can say how long it stands for. Its memory is
// fixed: a ring that drops the oldest point when a new one comes.
#include <array>
#include <cstdint>

namespace wlan {

struct HistoryPoint {
    std::int8_t signal = -1;  // percent; -1: no reading
    std::int8_t quality = -1;
};

class SignalHistory {
  public:
    static constexpr int kCapacity = 120;
    static constexpr int kNoReading = -1;

    int count() const { return count_; }
    // Point `index`, 0 the oldest held; a point without readings outside 0..count() - 1.
    HistoryPoint point(int index) const;
    // Adds a point taken at `atMs` (a steady clock); a reading outside 0..100 (kNoReading among
    // them) counts as none.
    void add(int signal, int quality, std::uint64_t atMs = 0);
    void addGap(std::uint64_t atMs = 0) { add(kNoReading, kNoReading, atMs); }
    void clear();
    // The time the plot's width stands for, in milliseconds: kCapacity points at the pace the
    // points held came in; 0 while fewer than two are held.
    std::uint64_t spanMs() const;
    // The points held without a reading.
    int gaps() const;

  private:
    std::array<HistoryPoint, kCapacity> points_{};
    std::array<std::uint64_t, kCapacity> times_{};
    int start_ = 0;
    int count_ = 0;
};

}  // namespace wlan
