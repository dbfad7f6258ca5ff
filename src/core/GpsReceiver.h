#pragma once
// The GPS receiver on a serial port, read on each poll tick: what came since the tick before
// goes through the NMEA reader, and the survey session's readings are tagged with the latest
// position, or with none while the receiver reports no fix or has said nothing yet.
#include <array>

#include "core/SurveySession.h"
#include "platform/SerialPort.h"
#include "records/Nmea.h"

namespace wlan {

class GpsReceiver {
  public:
    GpsReceiver(platform::SerialPort& port, SurveySession& survey) : port_(port), survey_(survey) {}

    // Opens COM`number` at `baud`; the receiver says nothing until its first sentence.
    long start(unsigned number, unsigned baud);
    void stop();
    bool running() const { return running_; }
    // One tick: reads what came (all of it, a buffer at a time) and passes the position on. A
    // read that fails stops the receiver and the readings have no position from then on.
    void tick();
    GpsState state() const { return running_ ? reader_.fix().state : GpsState::Silent; }
    const GpsFix& fix() const { return reader_.fix(); }

  private:
    platform::SerialPort& port_;
    SurveySession& survey_;
    NmeaReader reader_;
    bool running_ = false;
    std::array<char, 256> buffer_{};
};

}  // namespace wlan
