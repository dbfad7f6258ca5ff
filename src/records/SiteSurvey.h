#pragma once
// The site survey the miniport keeps (vendor query 0xFF010005): twelve entries of 46 bytes back
// to back, then 3 bytes we do not read; 555 bytes in all. There is no count: the list ends at
// the first entry whose channel is 0, or after the twelfth. An entry:
//   0   channel (0: end of the list)
//   1   SSID, 32 bytes, not terminated when all 32 are used
//   33  SSID length in bytes
//   34  BSSID, 6 bytes, first byte on the air first
//   40  signal level, 2.5 % per step
//   41  privacy: non-zero when the station uses WEP
//   42  4 bytes the driver fills for itself
// Also the two join requests built from an entry: the standard 802.11 SSID record and the
// vendor join by entry index.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "records/AddressText.h"
#include "records/FixedText.h"

namespace wlan {

inline constexpr std::size_t kSiteSurveyListSize = 555;
inline constexpr std::size_t kSiteSurveyEntrySize = 46;
inline constexpr std::size_t kSiteSurveyEntries = 12;
using SiteSurveyList = std::array<std::uint8_t, kSiteSurveyListSize>;

namespace survey_entry {
inline constexpr std::size_t kChannel = 0;
inline constexpr std::size_t kSsid = 1;
inline constexpr std::size_t kSsidCapacity = 32;
inline constexpr std::size_t kSsidLength = 33;
inline constexpr std::size_t kBssid = 34;
inline constexpr std::size_t kSignal = 40;
inline constexpr std::size_t kPrivacy = 41;
}  // namespace survey_entry

// How many entries the list holds: up to twelve, ending before the first on channel 0.
std::size_t listedSurveyEntries(const SiteSurveyList& list);

// Signal strength in percent: 2.5 % per step, the fraction dropped, at most 100.
int surveySignalPercent(std::uint8_t level);

// The valid bytes of an SSID field: the length byte, but never more than the field's 32.
std::size_t validSsidLength(std::uint8_t lengthByte);

// The five cells of one grid row for entry `index` (0..11).
struct SurveyRow {
    AddressText bssid;
    FixedText<survey_entry::kSsidCapacity> ssid;
    FixedText<3> channel;
    FixedText<3> signal;
    std::string_view privacy;  // "Yes" or "No"
};
SurveyRow surveyRow(const SiteSurveyList& list, std::size_t index);

// The grid's columns, in the order they stand.
enum SurveyColumn : int {
    kBssidColumn,
    kSsidColumn,
    kChannelColumn,
    kSignalColumn,
    kPrivacyColumn
};

// Which entry each row shows: row r (0-based) shows entry order[r] of the driver's list.
using SurveyOrder = std::array<std::uint8_t, kSiteSurveyEntries>;

// <0, 0 or >0 as SSID text `a` sorts before, with or after `b`: byte by byte, ASCII letters
// without regard to case, a text before the longer ones it begins.
int compareSsidText(std::string_view a, std::string_view b);

// Whether SSID text `ssid` holds `part`: ASCII letters without regard to case, any other byte as
// it is. An empty `part` is held by every SSID, the empty one of a hidden network too.
bool ssidHolds(std::string_view ssid, std::string_view part);

// The SSID of entry `index` (0..11) as the list shows it: the valid bytes, ended early by a zero
// byte. A view into `list`.
std::string_view surveySsid(const SiteSurveyList& list, std::size_t index);

// The rows' order of `count` items (at most N): order[r] is the item row r shows, by
// compare(a, b) (<0, 0 or >0 as item a shows a smaller, the same or a larger value than item b),
// ascending or descending; items that show the same value keep their own order either way, and
// places past `count` keep theirs. An insertion sort: stable, in place, no allocation.
template <std::size_t N, typename Compare>
std::array<std::uint8_t, N> stableOrder(std::size_t count, bool descending, Compare compare) {
    std::array<std::uint8_t, N> order{};
    for (std::size_t i = 0; i < N; ++i) {
        order[i] = static_cast<std::uint8_t>(i);
    }
    for (std::size_t i = 1; i < count && i < N; ++i) {
        const std::uint8_t moving = order[i];
        std::size_t at = i;
        while (at > 0) {
            int comparison = compare(moving, order[at - 1]);
            if (descending) {
                comparison = -comparison;
            }
            if (comparison >= 0) {
                break;
            }
            order[at] = order[at - 1];
            --at;
        }
        order[at] = moving;
    }
    return order;
}

// The order of the first `listed` entries: the driver's (column < 0), or by the values the
// column shows (the BSSID's bytes, the SSID's text without regard to case, the channel, the
// signal percentage, WEP after none), ascending or descending. Entries that show the same value
// keep the driver's order either way.
SurveyOrder sortedSurveyOrder(const SiteSurveyList& list, std::size_t listed, int column,
                              bool descending);

// The standard NDIS 802.11 SSID record: a 32-bit little-endian length (the entry's length
// byte, at most 32), then the SSID bytes up to the first zero byte, zero-padded to 32.
inline constexpr std::size_t kSsidRecordSize = 36;
using SsidRecord = std::array<std::uint8_t, kSsidRecordSize>;
SsidRecord encodeSsidRecord(const SiteSurveyList& list, std::size_t index);

// The vendor join's data: the zero-based entry index, signed 32-bit little-endian.
inline constexpr std::size_t kJoinIndexSize = 4;
using JoinIndexRecord = std::array<std::uint8_t, kJoinIndexSize>;
JoinIndexRecord encodeJoinIndex(std::int32_t index);

}  // namespace wlan
