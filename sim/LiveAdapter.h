#pragma once
// One simulated adapter as its miniport sees it: configuration, counters, access points, link
// state.
#include <array>
#include <cstdint>
#include <span>

#include "sim/Scenario.h"

namespace wlan::sim {

// NDIS status codes the miniport completes requests with; the access library returns them
// as its result. Every failure code has a non-zero low byte.
namespace ndis_status {
inline constexpr std::uint32_t kSuccess = 0x00000000;
inline constexpr std::uint32_t kFailure = 0xC0000001;
inline constexpr std::uint32_t kNotSupported = 0xC00000BB;
inline constexpr std::uint32_t kInvalidLength = 0xC0010014;
inline constexpr std::uint32_t kInvalidData = 0xC0010015;
inline constexpr std::uint32_t kBufferTooShort = 0xC0010016;
inline constexpr std::uint32_t kInvalidOid = 0xC0010017;
inline constexpr std::uint32_t kAdapterRemoved = 0xC0010018;
}  // namespace ndis_status

// The Win32 codes the library leaves for W32N_GetLastError.
namespace sim_error {
inline constexpr std::uint32_t kFileNotFound = 2;
inline constexpr std::uint32_t kInvalidHandle = 6;
inline constexpr std::uint32_t kInvalidData = 13;
inline constexpr std::uint32_t kGenFailure = 31;
inline constexpr std::uint32_t kNotSupported = 50;
inline constexpr std::uint32_t kInvalidParameter = 87;
inline constexpr std::uint32_t kInsufficientBuffer = 122;
inline constexpr std::uint32_t kDeviceNotConnected = 1167;
}  // namespace sim_error

struct RequestOutcome {
    std::uint32_t status = ndis_status::kSuccess;
    std::uint32_t win32Error = 0;
    std::uint32_t bytesTransferred = 0;
    std::uint32_t bytesNeeded = 0;
};

inline constexpr std::size_t kConfigRecordSize = 55;
inline constexpr std::size_t kWepRecordSize = 57;
inline constexpr std::size_t kSurveyEntries = 12;

// The miniport's running state for one adapter: what a query reports and a set changes.
class LiveAdapter {
  public:
    struct Config {
        std::uint8_t networkType = 1;
        std::uint8_t channel = 6;
        std::array<std::uint8_t, 32> ssid = {};
        std::uint8_t ssidLength = 0;
        std::uint8_t txRate = 4;
        std::uint8_t preamble = 2;
        std::uint16_t fragThreshold = 2346;
        std::uint16_t rtsThreshold = 2346;
    };

    explicit LiveAdapter(const AdapterSpec& spec);

    // A re-read scenario replaces what the file describes; the running state stays.
    void updateSpec(const AdapterSpec& spec) { spec_ = spec; }
    const AdapterSpec& spec() const { return spec_; }

    // One request on `data`, which holds exactly the length the request record names.
    // `type` is 0 for a query and 1 for a set. Injected faults and the driver flavour are
    // the caller's business except for the 802.11 requests, refused here by a vendor driver.
    RequestOutcome request(std::uint8_t type, std::uint32_t oid, std::span<std::uint8_t> data,
                           std::span<const AccessPointSpec> accessPoints);

    // The access point the adapter is associated with, or nullptr.
    const AccessPointSpec* association(std::span<const AccessPointSpec> accessPoints) const;

    const Config& config() const { return config_; }
    const Counters& counters() const { return counters_; }
    // The last WEP record set (all zero before the first), and how many were accepted.
    const std::array<std::uint8_t, kWepRecordSize>& wepRecord() const { return wepRecord_; }
    std::uint32_t wepSets() const { return wepSets_; }
    std::uint8_t wepLevel() const { return wepLevel_; }
    bool scanning() const { return scanning_; }
    std::uint32_t scanStarts() const { return scanStarts_; }

  private:
    RequestOutcome queryConfig(std::span<std::uint8_t> data,
                               std::span<const AccessPointSpec> accessPoints) const;
    RequestOutcome setConfig(std::span<const std::uint8_t> data);
    RequestOutcome setWep(std::span<const std::uint8_t> data);
    RequestOutcome querySurvey(std::span<std::uint8_t> data,
                               std::span<const AccessPointSpec> accessPoints) const;
    RequestOutcome joinByIndex(std::span<const std::uint8_t> data,
                               std::span<const AccessPointSpec> accessPoints);
    RequestOutcome joinBySsid(std::span<const std::uint8_t> data);
    RequestOutcome queryStatistics(std::span<std::uint8_t> data);
    bool wildcardSsid() const;

    AdapterSpec spec_;
    Config config_;
    // Set by a join by index: stay with that access point while the SSID still names it.
    bool pinned_ = false;
    MacAddress pinnedBssid_ = {};
    Counters counters_;
    std::array<std::uint8_t, kWepRecordSize> wepRecord_ = {};
    std::uint32_t wepSets_ = 0;
    std::uint8_t wepLevel_ = 0;
    bool scanning_ = false;
    std::uint32_t scanStarts_ = 0;
};

// Number of site survey entries the adapter reports: the first access points, up to 12,
// ending before the first one on channel 0.
std::size_t surveyEntryCount(std::span<const AccessPointSpec> accessPoints);

// Whether `channel` may be used in regulatory domain `regDomain` (an unknown code allows
// 1..14).
bool channelAllowed(std::uint8_t regDomain, std::uint8_t channel);

}  // namespace wlan::sim
