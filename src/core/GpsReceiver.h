#pragma once
// The GPS receiver on a serial port, read on each poll tick: what came since the tick before
// goes through the NMEA reader, and the survey session's readings are tagged with the latest
// position, or with none while the receiver reports no fix, has said nothing lately or cannot
// be read. A port that cannot be opened, or that goes (a USB receiver pulled out), is tried
// again every few seconds for as long as the user keeps it chosen; so is one that has been
// quiet that long.
#include <array>
#include <cstdint>

#include "core/SurveySession.h"
#include "platform/SerialPort.h"
#include "records/Nmea.h"

namespace wlan {

// What the user chose: the port's number (0: no receiver) and its speed.
struct GpsChoice {
    unsigned port = 0;
    unsigned baud = platform::kSerialSpeeds[0];
    bool operator==(const GpsChoice&) const = default;
};

// What the receiver gives, as the user is told it.
enum class GpsStatus : std::uint8_t {
    Off,         // no port chosen
    PortFailed,  // the port cannot be opened, or went: tried again
    NoData,      // the port is open and has said nothing lately
    Unreadable,  // bytes come, but no sentence that can be read (the wrong speed, mostly)
    NoFix,       // the receiver says it has no position
    Fix,
};

class GpsReceiver {
  public:
    // A receiver sends its position once a second: a position older than this is no longer
    // where the reading is taken, and a port quiet this long has no receiver talking on it.
    static constexpr std::uint64_t kStaleMs = 5000;
    // How often a port that cannot be opened is tried again.
    static constexpr std::uint64_t kRetryMs = 5000;

    GpsReceiver(platform::SerialPort& port, SurveySession& survey) : port_(port), survey_(survey) {}
    GpsReceiver(const GpsReceiver&) = delete;
    GpsReceiver& operator=(const GpsReceiver&) = delete;

    // The port and speed to read from now on (port 0: none), opened at once; a port that does
    // not open is tried again on the ticks. Returns the open's result (0: opened or off).
    long choose(const GpsChoice& choice, std::uint64_t nowMs);
    const GpsChoice& choice() const { return choice_; }
    // Opens COM`number` at `baud`; the receiver says nothing until its first sentence.
    long start(unsigned number, unsigned baud, std::uint64_t nowMs = 0);
    void stop();
    bool running() const { return running_; }
    // One tick: reads what came (all of it, a buffer at a time) and passes the position on. A
    // read that fails closes the port until a later tick opens it again.
    void tick(std::uint64_t nowMs = 0);
    GpsState state() const { return running_ ? reader_.fix().state : GpsState::Silent; }
    const GpsFix& fix() const { return reader_.fix(); }
    GpsStatus status() const { return status_; }

  private:
    void open(std::uint64_t nowMs);
    void close();
    void settle(std::uint64_t nowMs);

    platform::SerialPort& port_;
    SurveySession& survey_;
    NmeaReader reader_;
    GpsChoice choice_;
    bool running_ = false;
    long lastError_ = 0;
    GpsStatus status_ = GpsStatus::Off;
    std::uint64_t lastTryMs_ = 0;
    std::uint64_t openedMs_ = 0;
    std::uint64_t lastSentenceMs_ = 0;
    std::uint64_t lastBytesMs_ = 0;
    bool heardSentence_ = false;
    bool heardBytes_ = false;
    std::array<char, 256> buffer_{};
};

}  // namespace wlan
