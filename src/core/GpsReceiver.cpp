// The GPS receiver read on each poll tick, its position handed to the survey session.
#include "core/GpsReceiver.h"

namespace wlan {

long GpsReceiver::start(unsigned number, unsigned baud) {
    stop();
    const long error = port_.open(number, baud);
    if (error == 0) {
        reader_ = NmeaReader();
        running_ = true;
    }
    return error;
}

void GpsReceiver::stop() {
    if (running_) {
        port_.close();
        running_ = false;
    }
    survey_.setPosition({});
}

void GpsReceiver::tick() {
    if (!running_) {
        return;
    }
    // A receiver sends about a kilobyte a second at most: a few reads drain a tick's worth; a
    // port that keeps a full buffer coming is read again next tick.
    for (int i = 0; i < 16; ++i) {
        std::size_t got = 0;
        if (port_.read(buffer_, got) != 0) {
            stop();
            return;
        }
        reader_.feed(std::string_view(buffer_.data(), got));
        if (got < buffer_.size()) {
            break;
        }
    }
    const GpsFix& fix = reader_.fix();
    survey_.setPosition(fix.state == GpsState::Fix
                            ? SurveyPosition{true, fix.latitudeE6, fix.longitudeE6}
                            : SurveyPosition{});
}

}  // namespace wlan
