#pragma once
// The seam to the clocks: a steady count of milliseconds for what must be timed (a balloon's
// minute, the recording's flush), and the local date and time a recording's lines carry.
#include <cstdint>

namespace wlan::platform {

struct DateTime {
    std::uint16_t year = 0;
    std::uint8_t month = 0;
    std::uint8_t day = 0;
    std::uint8_t hour = 0;
    std::uint8_t minute = 0;
    std::uint8_t second = 0;
};

class Clock {
  public:
    virtual ~Clock() = default;
    // Milliseconds since some start, never going back (not the time of day).
    virtual std::uint64_t milliseconds() = 0;
    virtual DateTime localTime() = 0;
};

// A clock that stands still, for a program given none.
class NoClock final : public Clock {
  public:
    std::uint64_t milliseconds() override { return 0; }
    DateTime localTime() override { return {}; }
};

}  // namespace wlan::platform
