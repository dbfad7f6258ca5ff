// The GPS receiver read on each poll tick, its position handed to the survey session.
#include "core/GpsReceiver.h"

#include <algorithm>

namespace wlan {

long GpsReceiver::choose(const GpsChoice& choice, std::uint64_t nowMs) {
    close();
    choice_ = choice;
    if (choice.port == 0) {
        status_ = GpsStatus::Off;
        survey_.setPosition({});
        return 0;
    }
    return start(choice.port, choice.baud, nowMs);
}

long GpsReceiver::start(unsigned number, unsigned baud, std::uint64_t nowMs) {
    close();
    choice_ = {number, baud};
    open(nowMs);
    return running_ ? 0 : lastError_;
}

void GpsReceiver::open(std::uint64_t nowMs) {
    lastTryMs_ = nowMs;
    openedMs_ = nowMs;
    lastError_ = port_.open(choice_.port, choice_.baud);
    running_ = lastError_ == 0;
    reader_ = NmeaReader();
    heardSentence_ = false;
    heardBytes_ = false;
    status_ = running_ ? GpsStatus::NoData : GpsStatus::PortFailed;
    survey_.setPosition({});
}

void GpsReceiver::close() {
    if (running_) {
        port_.close();
        running_ = false;
    }
    status_ = choice_.port == 0 ? GpsStatus::Off : GpsStatus::PortFailed;
    survey_.setPosition({});
}

void GpsReceiver::stop() {
    close();
    choice_.port = 0;
    status_ = GpsStatus::Off;
}

void GpsReceiver::tick(std::uint64_t nowMs) {
    if (choice_.port == 0) {
        return;
    }
    // A port quiet for so long may have gone without its reads failing (a USB adapter pulled
    // out can leave a handle that reads nothing): it is opened afresh, which fails while it is
    // gone. Not while its open is still on its way (a Bluetooth port can take many seconds).
    if (running_ && port_.opening()) {
        openedMs_ = nowMs;  // quiet from the end of the open on
    } else if (running_ &&
               nowMs - std::max(openedMs_, heardBytes_ ? lastBytesMs_ : 0) >= kStaleMs) {
        close();
        open(nowMs);
    } else if (!running_ && nowMs - lastTryMs_ >= kRetryMs) {
        open(nowMs);
    }
    if (!running_) {
        return;
    }
    // A receiver sends about a kilobyte a second at most: a few reads drain a tick's worth; a
    // port that keeps a full buffer coming is read again next tick.
    for (int i = 0; i < 16; ++i) {
        std::size_t got = 0;
        if (port_.read(buffer_, got) != 0) {
            // Gone (unplugged, or its driver failed): tried again from the next tick on.
            close();
            lastTryMs_ = nowMs;
            return;
        }
        if (got > 0) {
            heardBytes_ = true;
            lastBytesMs_ = nowMs;
        }
        if (reader_.feed(std::string_view(buffer_.data(), got)) > 0) {
            heardSentence_ = true;
            lastSentenceMs_ = nowMs;
        }
        if (got < buffer_.size()) {
            break;
        }
    }
    settle(nowMs);
}

void GpsReceiver::settle(std::uint64_t nowMs) {
    const bool sentenceLately = heardSentence_ && nowMs - lastSentenceMs_ < kStaleMs;
    const bool bytesLately = heardBytes_ && nowMs - lastBytesMs_ < kStaleMs;
    const GpsFix& fix = reader_.fix();
    if (sentenceLately && fix.state == GpsState::Fix) {
        status_ = GpsStatus::Fix;
    } else if (sentenceLately && fix.state == GpsState::NoFix) {
        status_ = GpsStatus::NoFix;
    } else {
        status_ = bytesLately ? GpsStatus::Unreadable : GpsStatus::NoData;
    }
    survey_.setPosition(status_ == GpsStatus::Fix
                            ? SurveyPosition{true, fix.latitudeE6, fix.longitudeE6}
                            : SurveyPosition{});
}

}  // namespace wlan
