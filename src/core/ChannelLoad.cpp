// Each 2.4 GHz channel's load from the access points heard, spread over its neighbours by the
// overlap of their spectra, and the least loaded allowed channel suggested.
#include "core/ChannelLoad.h"

#include <cstdlib>

namespace wlan {

namespace {
constexpr int kBandwidthMHz = 22;

bool validChannel(int channel) {
    return channel >= kFirstChannel && channel <= kLastChannel;
}
}  // namespace

int channelCentreMHz(int channel) {
    return channel == 14 ? 2484 : 2407 + 5 * channel;
}

int channelOverlap22(int a, int b) {
    if (!validChannel(a) || !validChannel(b)) {
        return 0;
    }
    const int apart = std::abs(channelCentreMHz(a) - channelCentreMHz(b));
    return apart >= kBandwidthMHz ? 0 : kBandwidthMHz - apart;
}

ChannelLoads computeChannelLoads(std::span<const HeardStation> stations) {
    ChannelLoads loads;
    for (const HeardStation& station : stations) {
        if (!validChannel(station.channel)) {
            continue;
        }
        const int signal = station.signal < 0 ? 0 : (station.signal > 100 ? 100 : station.signal);
        if (station.own) {
            // The strongest sighting of the own network stands for it.
            if (signal >= loads.ownSignal || loads.ownChannel == 0) {
                loads.ownChannel = station.channel;
                loads.ownSignal = signal;
            }
            continue;
        }
        for (int channel = kFirstChannel; channel <= kLastChannel; ++channel) {
            loads.load[static_cast<std::size_t>(channel - 1)] +=
                static_cast<std::uint32_t>(signal * channelOverlap22(station.channel, channel));
        }
    }
    return loads;
}

int suggestChannel(const ChannelLoads& loads, int first, int last) {
    int best = 0;
    for (int channel = kFirstChannel; channel <= kLastChannel; ++channel) {
        if (channel < first || channel > last) {
            continue;
        }
        if (best == 0 || loads.at(channel) < loads.at(best)) {
            best = channel;
        }
    }
    return best;
}

}  // namespace wlan
