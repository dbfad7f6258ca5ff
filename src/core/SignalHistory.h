#pragma once
// The signal history the Status page plots: one point a poll tick, the signal and the link
// quality in percent (a gap where the tick got no reading), the newest kCapacity of them with
// when each was taken, so that the plot's width can say how long it stands for. Its memory is
// fixed: a ring that drops the oldest point when a new one comes.
//
// Longer spans, up to eight hours, are kept beside it all the time, so that choosing one shows
// what came before: each as kCapacity buckets of span / kCapacity on the clock the points come
// with, a bucket's point the mean of the readings in it (a gap where it got none). The span
// chosen is the one count() and point() give.
#include <array>
#include <cstddef>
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
    // The spans offered, in seconds: the first is kCapacity points at one a tick.
    static constexpr std::array<std::uint32_t, 7> kSpanSeconds = {120,  600,   1800, 3600,
                                                                  7200, 14400, 28800};
    static constexpr std::size_t kSpanCount = kSpanSeconds.size();

    // The span shown, an index into kSpanSeconds; one outside it is not taken.
    void setSpan(std::size_t span);
    std::size_t span() const { return span_; }

    int count() const;
    // Point `index`, 0 the oldest held; a point without readings outside 0..count() - 1.
    HistoryPoint point(int index) const;
    // Adds a point taken at `atMs` (a steady clock); a reading outside 0..100 (kNoReading among
    // them) counts as none.
    void add(int signal, int quality, std::uint64_t atMs = 0);
    void addGap(std::uint64_t atMs = 0) { add(kNoReading, kNoReading, atMs); }
    void clear();
    // The time the plot's width stands for, in milliseconds: for the first span kCapacity
    // points at the pace the points held came in (0 while fewer than two are held); for a
    // longer one, the span itself.
    std::uint64_t spanMs() const;
    // The points held without a reading.
    int gaps() const;

  private:
    struct Bucket {
        std::uint32_t signalSum = 0;
        std::uint32_t qualitySum = 0;
        std::uint16_t signals = 0;
        std::uint16_t qualities = 0;
    };
    struct Level {
        std::array<Bucket, kCapacity> buckets{};
        int start = 0;
        int count = 0;
        std::uint64_t newest = 0;  // the number of the newest bucket on the clock
    };
    static void push(Level& level);

    std::array<Level, kSpanCount - 1> levels_{};
    std::size_t span_ = 0;
    std::array<HistoryPoint, kCapacity> points_{};
    std::array<std::uint64_t, kCapacity> times_{};
    int start_ = 0;
    int count_ = 0;
};

}  // namespace wlan
