// The tone's waveform for a signal: its pitch, and one short tone as 8-bit mono PCM in a fixed
// buffer.
#include "core/SignalTone.h"

#include <cmath>
#include <numbers>

namespace wlan {

int tonePitchHz(int signalPercent) {
    if (signalPercent < 0) {
        signalPercent = 0;
    }
    if (signalPercent > 100) {
        signalPercent = 100;
    }
    return kToneLowHz + (kToneHighHz - kToneLowHz) * signalPercent / 100;
}

void makeTone(int hz, ToneSamples& samples) {
    const double step = 2.0 * std::numbers::pi * hz / kToneSampleRate;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const std::size_t fromEnd = samples.size() - 1 - i;
        const std::size_t edge = i < fromEnd ? i : fromEnd;
        const double ramp =
            edge >= kToneRampSamples ? 1.0 : static_cast<double>(edge) / kToneRampSamples;
        const double value = kToneAmplitude * ramp * std::sin(step * static_cast<double>(i));
        samples[i] = static_cast<std::uint8_t>(kToneSilence + static_cast<int>(std::lround(value)));
    }
}

}  // namespace wlan
