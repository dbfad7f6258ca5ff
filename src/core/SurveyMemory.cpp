// The scan session's memory of the access points heard, updated from each read of the site
// survey, and its rows in the order the user chose.
#include "core/SurveyMemory.h"

#include <algorithm>
#include <cstring>

#include "records/OuiTable.h"

namespace wlan {

// Decodes one raw entry of the driver's list into a HeardAp that holds its own copy of the address
// and SSID. An index past the end is clamped to the last entry, so the read stays inside the list.
HeardAp heardAp(const SiteSurveyList& list, std::size_t index) {
    index = std::min(index, kSiteSurveyEntries - 1);
    const std::uint8_t* entry = list.data() + index * kSiteSurveyEntrySize;
    HeardAp ap;
    std::copy_n(entry + survey_entry::kBssid, kMacAddressSize, ap.bssid.begin());
    const std::string_view ssid = surveySsid(list, index);
    std::copy(ssid.begin(), ssid.end(), ap.ssid.begin());
    ap.ssidLength = static_cast<std::uint8_t>(ssid.size());
    ap.channel = entry[survey_entry::kChannel];
    ap.signal = static_cast<std::uint8_t>(surveySignalPercent(entry[survey_entry::kSignal]));
    ap.privacy = entry[survey_entry::kPrivacy] != 0;
    return ap;
}

// Only the listed entries are decoded; the rest of the array is not read, as the count goes along
// with it.
void SurveyMemory::update(const SiteSurveyList& list, std::uint64_t nowMs, TimeOfDay now) {
    std::array<HeardAp, kSiteSurveyEntries> heard;
    const std::size_t listed = listedSurveyEntries(list);
    for (std::size_t i = 0; i < listed; ++i) {
        heard[i] = heardAp(list, i);
    }
    update(heard.data(), listed, nowMs, now);
}

// Works in three steps: clear every heardNow mark, enter what this read heard, then forget what
// has been silent too long. The entries in use are the first count_ of the array, and nowMs must
// not run backwards between calls.
void SurveyMemory::update(const HeardAp* heard, std::size_t count, std::uint64_t nowMs,
                          TimeOfDay now) {
    // Must come before the loop below, which takes a set mark to mean that the access point was
    // already met in this same read.
    for (std::size_t i = 0; i < count_; ++i) {
        entries_[i].heardNow = false;
    }
    for (std::size_t place = 0; place < count; ++place) {
        const HeardAp& ap = heard[place];
        std::size_t i = find(ap.bssid);
        if (i < count_ && entries_[i].heardNow) {
            continue;  // listed twice in one read: its first place stands
        }
        // find returns count_ for an unknown address, so this is a new access point.
        if (i == count_) {
            if (count_ == kCapacity) {
                // Full: the one gone longest makes room (all heard in this read is impossible, as
                // a read lists far fewer than the capacity).
                std::size_t oldest = count_;
                for (std::size_t j = 0; j < count_; ++j) {
                    if (!entries_[j].heardNow &&
                        (oldest == count_ ||
                         entries_[j].lastHeardMs < entries_[oldest].lastHeardMs)) {
                        oldest = j;
                    }
                }
                // Every entry was heard in this read, so none may be dropped and the new one is
                // left out.
                if (oldest == count_) {
                    continue;
                }
                // Closes the gap and lowers count_, so the new entry goes into the slot freed at
                // the end.
                erase(oldest);
            }
            i = count_++;
            // The slot may still hold a forgotten entry, whose best signal would otherwise carry
            // over through the max below.
            entries_[i] = RememberedAp{};
            entries_[i].firstSeen = now;
            entries_[i].firstHeardMs = nowMs;
        }
        RememberedAp& entry = entries_[i];
        entry.ap = ap;
        // Limits the length to the SSID array, since the caller of this overload fills in the
        // HeardAp itself.
        entry.ap.ssidLength = std::min<std::uint8_t>(ap.ssidLength, survey_entry::kSsidCapacity);
        entry.best = std::max(entry.best, ap.signal);
        entry.lastSeen = now;
        entry.lastHeardMs = nowMs;
        entry.heardNow = true;
        entry.place = static_cast<std::uint8_t>(place);
    }
    // Runs from the end because erase moves the later entries down by one; those have been checked
    // already, so none is skipped.
    for (std::size_t i = count_; i-- > 0;) {
        // The difference is unsigned: a lastHeardMs later than nowMs would wrap to a huge age and
        // the entry would be forgotten.
        if (!entries_[i].heardNow && nowMs - entries_[i].lastHeardMs >= kForgetAfterMs) {
            erase(i);
        }
    }
}

std::size_t SurveyMemory::notHeardNow() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(count_),
                      [](const RememberedAp& entry) { return !entry.heardNow; }));
}

// Returns count_ when the address is not there, which callers must check before they use the
// index.
std::size_t SurveyMemory::find(const std::array<std::uint8_t, kMacAddressSize>& bssid) const {
    for (std::size_t i = 0; i < count_; ++i) {
        if (entries_[i].ap.bssid == bssid) {
            return i;
        }
    }
    return count_;
}

// Keeps the order of the remaining entries, but each one after i moves down an index, so indices
// held from before no longer fit. Needs i below count_.
void SurveyMemory::erase(std::size_t i) {
    std::copy(entries_.begin() + static_cast<std::ptrdiff_t>(i + 1),
              entries_.begin() + static_cast<std::ptrdiff_t>(count_),
              entries_.begin() + static_cast<std::ptrdiff_t>(i));
    --count_;
}

namespace {

// Compared rather than subtracted, as a 64-bit difference may not fit the int result.
int compareTimes(std::uint64_t a, std::uint64_t b) {
    return a == b ? 0 : (a < b ? -1 : 1);
}

// Negative, zero or positive as a sorts before, with or after b, always ascending; the direction
// is left to sortedMemoryOrder.
int compare(const RememberedAp& a, const RememberedAp& b, int column) {
    switch (column) {
        case kMemoryBssidColumn:
            return std::memcmp(a.ap.bssid.data(), b.ap.bssid.data(), kMacAddressSize);
        case kMemorySsidColumn:
            return compareSsidText(a.ap.ssidView(), b.ap.ssidView());
        case kMemoryChannelColumn:
            return a.ap.channel - b.ap.channel;
        case kMemorySignalColumn:
            return a.ap.signal - b.ap.signal;
        case kMemoryPrivacyColumn:
            return (a.ap.privacy ? 1 : 0) - (b.ap.privacy ? 1 : 0);
        case kMemoryFirstSeenColumn:
            // Sorts by the millisecond count, not by the time of day the cell shows, which starts
            // again at midnight.
            return compareTimes(a.firstHeardMs, b.firstHeardMs);
        case kMemoryLastSeenColumn:
            return compareTimes(a.lastHeardMs, b.lastHeardMs);
        case kMemoryBestColumn:
            return a.best - b.best;
        case kMemoryVendorColumn:
            return compareSsidText(vendorName(a.ap.bssid), vendorName(b.ap.bssid));
        // An unknown column makes all entries equal.
        default:
            return 0;
    }
}

}  // namespace

int compareInColumn(const RememberedAp& a, const RememberedAp& b, int column) {
    return compare(a, b, column);
}

// The order holds indices into the memory, not entries, so it has to be made again after an
// update, which may erase or move them.
MemoryOrder sortedMemoryOrder(const SurveyMemory& memory, int column, bool descending) {
    return stableOrder<SurveyMemory::kCapacity>(
        memory.size(), descending, [&](std::uint8_t a, std::uint8_t b) {
            return compare(memory.at(a), memory.at(b), column);
        });
}

// Tests the signal last heard, not the best one, so an entry no longer heard is judged by its
// final reading.
bool MemoryFilter::shows(const RememberedAp& entry) const {
    return entry.ap.signal >= minSignal && (!hideGone || entry.heardNow) &&
           ssidHolds(entry.ap.ssidView(), ssid);
}

// Packs the rows that pass to the front of order, keeping their sequence, and returns how many
// there are. With order 4, 1, 3 and entry 1 hidden, it becomes 4, 3 and the result is 2; what lies
// beyond the result is left over and not to be used. The order must come from the memory in its
// present state.
std::size_t filterMemoryOrder(const SurveyMemory& memory, const MemoryFilter& filter,
                              MemoryOrder& order) {
    std::size_t kept = 0;
    for (std::size_t row = 0; row < memory.size(); ++row) {
        if (filter.shows(memory.at(order[row]))) {
            // kept never exceeds row, so no index is overwritten before it has been read.
            order[kept++] = order[row];
        }
    }
    return kept;
}

namespace {
MemoryCell timeText(TimeOfDay time) {
    MemoryCell text;
    for (const std::uint8_t part : {time.hour, time.minute, time.second}) {
        // Puts the colon before the second and third parts only; with two digits each, 9:05:03
        // reads 09:05:03.
        if (text.size() > 0) {
            text.append(':');
        }
        text.append(static_cast<char>('0' + part / 10 % 10))
            .append(static_cast<char>('0' + part % 10));
    }
    return text;
}
}  // namespace

// Cells are placed by the same column constants that compare switches on, so a column sorts by
// what it shows.
MemoryRow memoryRow(const RememberedAp& entry) {
    MemoryRow row;
    row[kMemoryBssidColumn].append(formatAddress(entry.ap.bssid).view());
    row[kMemorySsidColumn].append(entry.ap.ssidView());
    row[kMemoryChannelColumn].appendDecimal(entry.ap.channel);
    row[kMemorySignalColumn].appendDecimal(entry.ap.signal);
    row[kMemoryPrivacyColumn].append(entry.ap.privacy ? "Yes" : "No");
    row[kMemoryFirstSeenColumn] = timeText(entry.firstSeen);
    row[kMemoryLastSeenColumn] = timeText(entry.lastSeen);
    row[kMemoryBestColumn].appendDecimal(entry.best);
    row[kMemoryVendorColumn].append(vendorName(entry.ap.bssid));
    return row;
}

}  // namespace wlan
