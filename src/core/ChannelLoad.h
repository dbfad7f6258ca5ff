#pragma once
// How busy each 2.4 GHz channel is, from the access points a survey heard. An 802.11b signal is
// 22 MHz wide while the channels' centres lie 5 MHz apart (channel 14, used in Japan, lies 12 MHz
// above 13), so a station on one channel also loads its neighbours: each access point counts on
// every channel by the share of that channel's 22 MHz its own 22 MHz covers, weighted by its
// signal. Four channels away the share is 2/22; five away the spectra no longer meet.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace wlan {

inline constexpr int kFirstChannel = 1;
inline constexpr int kLastChannel = 14;
inline constexpr std::size_t kChannelCount = kLastChannel - kFirstChannel + 1;

// The centre frequency of `channel` (1..14) in MHz.
int channelCentreMHz(int channel);

// The share of channel `b`'s band that a signal on channel `a` covers, in 22nds: 22 on its own
// channel, 17, 12, 7 and 2 one to four channels away, 0 beyond (channel 14 counted by its real
// centre frequency).
int channelOverlap22(int a, int b);

// One access point as the load counts it.
struct HeardStation {
    int channel = 0;   // 1..14; others are not counted
    int signal = 0;    // percent, 0..100
    bool own = false;  // the adapter's own network: drawn apart, never counted as load
};

// Each channel's load, in signal-percent 22nds (an access point at 100 % on the channel itself
// adds 2200), and the channel of the adapter's own network (0 when none was heard).
struct ChannelLoads {
    std::array<std::uint32_t, kChannelCount> load{};
    int ownChannel = 0;
    int ownSignal = 0;

    std::uint32_t at(int channel) const { return load[static_cast<std::size_t>(channel - 1)]; }
};

ChannelLoads computeChannelLoads(std::span<const HeardStation> stations);

// The least loaded channel of first..last, the channels the regulatory domain allows (ties go to
// the lower channel), or 0 when that range holds no channel of 1..14.
int suggestChannel(const ChannelLoads& loads, int first, int last);

}  // namespace wlan
