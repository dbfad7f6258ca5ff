#pragma once
// The request codes the program sends to the driver, standard and vendor, with their data lengths.
#include <cstdint>

// Every NDIS object identifier the program sends, with the data length it uses.
namespace wlan::oid {
// Standard NDIS requests.
inline constexpr std::uint32_t k8023CurrentAddress = 0x01010102;  // query, 6 bytes: MAC address
inline constexpr std::uint32_t k80211Ssid = 0x0D010102;           // set, 36 bytes: join (standard)
inline constexpr std::uint32_t k80211BssidListScan = 0x0D01011A;  // set, 126: scan (standard)
inline constexpr std::uint32_t k80211NetworkTypeInUse = 0x0D010204;  // query, 126: driver probe

// Vendor requests of the adapter's miniport.
inline constexpr std::uint32_t kConfig = 0xFF000002;           // query/set, 55: ConfigRecord
inline constexpr std::uint32_t kWep = 0xFF000009;              // set, 57: WepRecord
inline constexpr std::uint32_t kRegDomain = 0xFF01000E;        // query, 1: regulatory domain
inline constexpr std::uint32_t kScanStart = 0xFF010004;        // query, 126: scan (vendor)
inline constexpr std::uint32_t kSiteSurvey = 0xFF010005;       // query, 555: SiteSurveyList
inline constexpr std::uint32_t kScanStop = 0xFF010008;         // query, 126: stop scan (vendor)
inline constexpr std::uint32_t kJoin = 0xFF020007;             // set, 4: join by index (vendor)
inline constexpr std::uint32_t kVersion = 0xFF01000A;          // query, 13: VersionRecord
inline constexpr std::uint32_t kStatistics = 0xFF01000C;       // query, 48: StatisticsRecord
inline constexpr std::uint32_t kClearStatistics = 0xFF01000D;  // query, 126: counter reset
}  // namespace wlan::oid

namespace wlan::record_size {
inline constexpr std::uint32_t kMacAddress = 6;
inline constexpr std::uint32_t kSsidRecord = 36;
inline constexpr std::uint32_t kScratch = 126;
inline constexpr std::uint32_t kConfig = 55;
inline constexpr std::uint32_t kWep = 57;
inline constexpr std::uint32_t kRegDomain = 1;
inline constexpr std::uint32_t kSiteSurvey = 555;
inline constexpr std::uint32_t kSiteSurveyEntry = 46;
inline constexpr std::uint32_t kJoinIndex = 4;
inline constexpr std::uint32_t kVersion = 13;
inline constexpr std::uint32_t kStatistics = 48;
}  // namespace wlan::record_size
