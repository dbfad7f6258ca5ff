// The window's signal tone: the sound device asked about and opened when a tone is first
// wanted, and the tone of the tick played.
#include "core/SignalSounder.h"

namespace wlan {

bool SignalSounder::want(ToneSource source, bool on) {
    wanted_[index(source)] = on;
    requested_[index(source)] = -1;
    const bool anyone = wanted_[0] || wanted_[1] || wanted_[2];
    if (anyone && !probed_) {
        probed_ = true;
        problem_ = player_.probe(kToneSampleRate);
    }
    if (anyone && !open_ && available()) {
        problem_ = player_.open(kToneSampleRate, kToneSamples);
        open_ = problem_ == platform::SoundProblem::None;
    }
    if (!anyone && open_) {
        player_.close();
        open_ = false;
    }
    if (on && !open_) {
        wanted_[index(source)] = false;
        return false;
    }
    return true;
}

void SignalSounder::request(ToneSource source, int signalPercent) {
    if (wanted_[index(source)]) {
        requested_[index(source)] = signalPercent < 0 ? 0 : signalPercent;
    }
}

void SignalSounder::endTick() {
    const int tracked = requested_[index(ToneSource::TrackedAccessPoint)];
    const int connection = requested_[index(ToneSource::Connection)];
    requested_ = {-1, -1, -1};
    const int percent = tracked >= 0 ? tracked : connection;
    if (percent < 0 || wanted(ToneSource::Alignment)) {
        return;
    }
    play(tonePitchHz(percent));
}

bool SignalSounder::soundNow(ToneSource source, int hz) {
    return wanted(source) && hz > 0 && play(hz);
}

bool SignalSounder::play(int hz) {
    if (!open_) {
        return false;
    }
    makeTone(hz, samples_);
    if (!player_.play(samples_)) {
        return false;
    }
    lastPitchHz_ = hz;
    return true;
}

}  // namespace wlan
