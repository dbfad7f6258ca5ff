#pragma once
// The lines of a recording of the Status page, one a poll tick, as CSV: the date and time, the
// BSSID, SSID, channel, signal and link quality, then for each packet counter its change since
// the line before. What a tick could not read is an empty field, never a zero that was not
// measured: a failed status read leaves the status fields empty, a failed counter read (or one
// without a read in the line before it to count from) the changes. A counter that wrapped past
// 2^32 still gives its true change.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/System.h"
#include "records/FixedText.h"
#include "records/StatisticsRecord.h"

namespace wlan {

// A local time as the recordings write it, 2026-12-17 13:05:09: it sorts as text, and every
// spreadsheet reads it as a date.
using DateTimeText = FixedText<24>;
DateTimeText dateTimeText(const platform::ClockReading& when);

// One tick's readings as the recording takes them.
struct RecordedReading {
    bool statusRead = false;
    bool connected = false;
    std::string_view bssid;  // as the Status page shows it; left out while not connected
    std::string_view ssid;
    std::string_view channel;
    int signal = 0;  // percent; below 0 when not measured (ad hoc mode): an empty field
    int linkQuality = 0;
    bool countersRead = false;
    PacketCounters counters{};
};

class StatusRecording {
  public:
    // The first line: the headings, in the order the fields stand (6 fields, then one per
    // counter); a new recording counts its first changes from its own first reading.
    void begin(std::span<const std::string_view> headings, std::string& out);
    // The counters start again from zero (another adapter, or the same one plugged in again):
    // the next line counts its changes from the reading after it.
    void forgetCounters() { havePrevious_ = false; }
    // Appends the line for one tick to `out`.
    void line(const platform::ClockReading& when, const RecordedReading& reading, std::string& out);

  private:
    bool havePrevious_ = false;
    PacketCounters previous_{};
};

}  // namespace wlan
