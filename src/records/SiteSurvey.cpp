// Decoding the site survey list, entry by entry.
#include "records/SiteSurvey.h"

#include <algorithm>
#include <cstring>
#include <span>

namespace wlan {
namespace {

// Callers pass 0..11; a larger index reads the last entry, never past the list.
const std::uint8_t* entryAt(const SiteSurveyList& list, std::size_t index) {
    return list.data() + std::min(index, kSiteSurveyEntries - 1) * kSiteSurveyEntrySize;
}

// The SSID as the grid shows it: the valid bytes, ended early by a zero byte.
std::string_view ssidText(const std::uint8_t* entry) {
    std::string_view field(reinterpret_cast<const char*>(entry + survey_entry::kSsid),
                           validSsidLength(entry[survey_entry::kSsidLength]));
    return field.substr(0, field.find('\0'));
}

constexpr int kFullSignal = 100;

// <0, 0 or >0 as entry a shows a smaller, the same or a larger value than entry b in `column`.
int compareEntries(const std::uint8_t* a, const std::uint8_t* b, int column) {
    switch (column) {
        case kBssidColumn:
            return std::memcmp(a + survey_entry::kBssid, b + survey_entry::kBssid, kMacAddressSize);
        case kSsidColumn:
            return compareSsidText(ssidText(a), ssidText(b));
        case kChannelColumn:
            return a[survey_entry::kChannel] - b[survey_entry::kChannel];
        case kSignalColumn:
            return surveySignalPercent(a[survey_entry::kSignal]) -
                   surveySignalPercent(b[survey_entry::kSignal]);
        case kPrivacyColumn:
            return (a[survey_entry::kPrivacy] != 0 ? 1 : 0) -
                   (b[survey_entry::kPrivacy] != 0 ? 1 : 0);
        default:
            return 0;
    }
}

}  // namespace

std::size_t listedSurveyEntries(const SiteSurveyList& list) {
    std::size_t count = 0;
    while (count < kSiteSurveyEntries && entryAt(list, count)[survey_entry::kChannel] != 0) {
        ++count;
    }
    return count;
}

int surveySignalPercent(std::uint8_t level) {
    return std::min(level * 5 / 2, kFullSignal);
}

std::size_t validSsidLength(std::uint8_t lengthByte) {
    return std::min<std::size_t>(lengthByte, survey_entry::kSsidCapacity);
}

SurveyRow surveyRow(const SiteSurveyList& list, std::size_t index) {
    const std::uint8_t* entry = entryAt(list, index);
    SurveyRow row;
    row.bssid = formatAddress(std::span<const std::uint8_t, kMacAddressSize>(
        entry + survey_entry::kBssid, kMacAddressSize));
    row.ssid.append(ssidText(entry));
    row.channel.appendDecimal(entry[survey_entry::kChannel]);
    row.signal.appendDecimal(
        static_cast<std::uint32_t>(surveySignalPercent(entry[survey_entry::kSignal])));
    row.privacy = entry[survey_entry::kPrivacy] != 0 ? "Yes" : "No";
    return row;
}

SurveyOrder sortedSurveyOrder(const SiteSurveyList& list, std::size_t listed, int column,
                              bool descending) {
    return stableOrder<kSiteSurveyEntries>(
        std::min(listed, kSiteSurveyEntries), descending, [&](std::uint8_t a, std::uint8_t b) {
            return compareEntries(entryAt(list, a), entryAt(list, b), column);
        });
}

int compareSsidText(std::string_view a, std::string_view b) {
    const auto lower = [](char c) {
        return static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    };
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        if (lower(a[i]) != lower(b[i])) {
            return lower(a[i]) < lower(b[i]) ? -1 : 1;
        }
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool ssidHolds(std::string_view ssid, std::string_view part) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    return part.empty() ||
           std::search(ssid.begin(), ssid.end(), part.begin(), part.end(),
                       [&](char a, char b) { return lower(a) == lower(b); }) != ssid.end();
}

std::string_view surveySsid(const SiteSurveyList& list, std::size_t index) {
    return ssidText(entryAt(list, index));
}

SsidRecord encodeSsidRecord(const SiteSurveyList& list, std::size_t index) {
    const std::uint8_t* entry = entryAt(list, index);
    SsidRecord record{};
    auto length = static_cast<std::uint32_t>(validSsidLength(entry[survey_entry::kSsidLength]));
    for (std::size_t i = 0; i < 4; ++i) {
        record[i] = static_cast<std::uint8_t>(length >> (8 * i));
    }
    const std::uint8_t* ssid = entry + survey_entry::kSsid;
    const std::uint8_t* end = std::find(ssid, ssid + survey_entry::kSsidCapacity, 0);
    std::copy(ssid, end, record.begin() + 4);
    return record;
}

JoinIndexRecord encodeJoinIndex(std::int32_t index) {
    auto value = static_cast<std::uint32_t>(index);
    JoinIndexRecord record{};
    for (std::size_t i = 0; i < record.size(); ++i) {
        record[i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
    return record;
}

}  // namespace wlan
