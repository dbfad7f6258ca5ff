#pragma once
// What a scan session has heard: every access point the site survey listed since the scan
// started, with when it was first and last heard and the best signal heard from it. An access
// point missing from the latest read stays, marked as not heard now and with its last signal,
// until it has been gone for kForgetAfterMs; then it is dropped. The memory is a fixed array, so
// a tick's update allocates nothing; when it is full, a newly heard access point takes the place
// of the one gone longest.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "records/AddressText.h"
#include "records/SiteSurvey.h"

namespace wlan {

// A time of day as the list shows it (HH:MM:SS, local time).
struct TimeOfDay {
    std::uint8_t hour = 0;
    std::uint8_t minute = 0;
    std::uint8_t second = 0;
};

// One access point of one read, decoded from the driver's list (heardAp).
struct HeardAp {
    std::array<std::uint8_t, kMacAddressSize> bssid{};
    std::array<char, survey_entry::kSsidCapacity> ssid{};
    std::uint8_t ssidLength = 0;  // 0..32
    std::uint8_t channel = 0;
    std::uint8_t signal = 0;  // percent
    bool privacy = false;

    std::string_view ssidView() const { return {ssid.data(), ssidLength}; }
};

// Entry `index` (0..11) of the driver's list.
HeardAp heardAp(const SiteSurveyList& list, std::size_t index);

// An access point the session remembers.
struct RememberedAp {
    HeardAp ap;             // as last heard: Signal shows its last value
    std::uint8_t best = 0;  // the highest signal heard, percent
    TimeOfDay firstSeen;
    TimeOfDay lastSeen;
    std::uint64_t firstHeardMs = 0;  // on the monotonic clock the updates give
    std::uint64_t lastHeardMs = 0;
    bool heardNow = false;   // in the latest read
    std::uint8_t place = 0;  // its place in the latest read, while heard now
};

class SurveyMemory {
  public:
    static constexpr std::size_t kCapacity = 64;
    static constexpr std::uint64_t kForgetAfterMs = 10 * 60 * 1000;

    // A new scan session: nothing heard yet.
    void clear() { count_ = 0; }

    // One read of the survey: `heard` is what the driver listed now, in its order (a BSSID
    // listed twice counts at its first place). `nowMs` is a monotonic clock in milliseconds,
    // `now` the local time of day the list shows.
    void update(const HeardAp* heard, std::size_t count, std::uint64_t nowMs, TimeOfDay now);
    // The same for the driver's list as read.
    void update(const SiteSurveyList& list, std::uint64_t nowMs, TimeOfDay now);

    std::size_t size() const { return count_; }
    const RememberedAp& at(std::size_t i) const { return entries_[i]; }
    // How many of the remembered access points the latest read did not list.
    std::size_t notHeardNow() const;

    // The index of the entry with `bssid`, or size() when none.
    std::size_t find(const std::array<std::uint8_t, kMacAddressSize>& bssid) const;

  private:
    void erase(std::size_t i);

    std::array<RememberedAp, kCapacity> entries_{};
    std::size_t count_ = 0;
};

// The list's columns: the five of the survey, then First seen, Last seen, Best and the vendor
// the BSSID's first three bytes are assigned to (records/OuiTable).
enum MemoryColumn : int {
    kMemoryBssidColumn,
    kMemorySsidColumn,
    kMemoryChannelColumn,
    kMemorySignalColumn,
    kMemoryPrivacyColumn,
    kMemoryFirstSeenColumn,
    kMemoryLastSeenColumn,
    kMemoryBestColumn,
    kMemoryVendorColumn,
    kMemoryColumnCount
};

// Which remembered entry each row shows: row r (0-based) shows at(order[r]).
using MemoryOrder = std::array<std::uint8_t, SurveyMemory::kCapacity>;

// The rows' order: first heard first (column < 0), or by the values the column shows (the
// BSSID's bytes, the SSID without regard to case, the channel, the signal, WEP after none, the
// times by when they happened, the best signal, the vendor's name), ascending or descending.
// Entries that show the same value keep the first-heard order either way.
MemoryOrder sortedMemoryOrder(const SurveyMemory& memory, int column, bool descending);
// The comparison that order is made by, for lists of other access points in the same columns:
// below 0 when `a` comes before `b` ascending, 0 when they show the same value.
int compareInColumn(const RememberedAp& a, const RememberedAp& b, int column);

// What the list shows of the memory: the access points whose SSID holds `ssid` (ASCII letters
// without regard to case, any other byte as it is; empty: every SSID), whose last signal is at
// least `minSignal` percent and, with `hideGone`, only those the latest read listed.
struct MemoryFilter {
    std::string_view ssid;
    int minSignal = 0;
    bool hideGone = false;

    bool shows(const RememberedAp& entry) const;
};

// Keeps of the first memory.size() rows of `order` those the filter shows, in their order, at
// its front; the number kept.
std::size_t filterMemoryOrder(const SurveyMemory& memory, const MemoryFilter& filter,
                              MemoryOrder& order);

// The texts of one remembered access point in the list's columns: the BSSID as
// 00-0F-66-A1-B2-C3, the SSID's bytes, the channel, the last signal in percent, "Yes" or "No"
// for WEP, the times as HH:MM:SS, the best signal and the vendor (empty when the table has none).
// The SSID keeps every byte it has.
using MemoryCell = FixedText<survey_entry::kSsidCapacity>;
using MemoryRow = std::array<MemoryCell, kMemoryColumnCount>;
MemoryRow memoryRow(const RememberedAp& entry);

}  // namespace wlan
