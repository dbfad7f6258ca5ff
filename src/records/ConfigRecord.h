#pragma once
// The vendor configuration record of the adapter's miniport (55 bytes, packed, little-endian),
// sent to change the radio settings and queried as the adapter's live state, and the channel
// lists of the regulatory domains the adapter reports.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace wlan {

inline constexpr std::size_t kConfigRecordSize = 55;
using ConfigRecord = std::array<std::uint8_t, kConfigRecordSize>;

namespace config_record {
inline constexpr std::size_t kNetworkType = 0;  // 0 ad hoc, 1 infrastructure
inline constexpr std::size_t kChannel = 1;      // 1..14
inline constexpr std::size_t kSsid = 2;         // 32 bytes, not terminated
inline constexpr std::size_t kSsidCapacity = 32;
inline constexpr std::size_t kSsidLength = 34;       // valid bytes of the SSID
inline constexpr std::size_t kTxRate = 35;           // 0 1 Mbps .. 3 11 Mbps, 4 automatic
inline constexpr std::size_t kPreamble = 37;         // 0 long, 1 short, 2 automatic
inline constexpr std::size_t kFragThreshold = 38;    // 16-bit; before the RTS threshold
inline constexpr std::size_t kRtsThreshold = 40;     // 16-bit
inline constexpr std::size_t kBssid = 42;            // 6 bytes, first octet first
inline constexpr std::size_t kLinkState = 48;        // 1 and 5: connected
inline constexpr std::size_t kSignalLevel = 49;      // 2.5 % per step
inline constexpr std::size_t kLinkQualityLoss = 50;  // link quality = 100 - 2.5 % per step

// The miniport reports an association with either of these link states.
inline bool isConnected(std::uint8_t linkState) {
    return linkState == 1 || linkState == 5;
}
}  // namespace config_record

// The RTS/CTS and fragmentation thresholds the adapter takes, in bytes.
inline constexpr int kThresholdMin = 64;
inline constexpr int kThresholdMax = 2346;

// The threshold a user typed into the number field beside a threshold's track bar: a whole
// decimal number, blanks around it and a sign allowed, held within kThresholdMin..Max (a number
// beyond either end, however long, is that end); `unchanged` (the track bar's position) for a
// text that is no number, an empty one among them.
int thresholdFromText(std::string_view text, int unchanged);

// The channels a regulatory domain allows, first..first + count - 1.
struct ChannelList {
    int first = 0;
    int count = 0;
};

// The regulatory domain code the adapter answers with one byte. A failed query counts as
// Japan's, which allows every channel; a code not in the IEEE table allows none.
inline constexpr std::uint8_t kRegDomainWhenQueryFails = 0x41;
ChannelList channelsForRegDomain(std::uint8_t code);

}  // namespace wlan
