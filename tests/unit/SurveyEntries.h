#pragma once
// Site survey lists for the tests of the pages that read them: entries written byte by byte as
// the driver lays them out.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "records/SiteSurvey.h"

namespace wlan::test {

struct Entry {
    std::uint8_t channel = 1;
    std::string ssid;
    int lengthByte = -1;  // negative: the SSID's length
    std::array<std::uint8_t, 6> bssid{};
    std::uint8_t signal = 0;
    std::uint8_t privacy = 0;
};

inline std::vector<std::uint8_t> surveyOf(const std::vector<Entry>& entries) {
    std::vector<std::uint8_t> list(kSiteSurveyListSize, 0);
    for (std::size_t i = 0; i < entries.size() && i < kSiteSurveyEntries; ++i) {
        const Entry& e = entries[i];
        std::uint8_t* at = list.data() + i * kSiteSurveyEntrySize;
        at[0] = e.channel;
        std::copy_n(e.ssid.begin(), std::min<std::size_t>(e.ssid.size(), 32), at + 1);
        at[33] = static_cast<std::uint8_t>(e.lengthByte < 0 ? e.ssid.size() : e.lengthByte);
        std::copy(e.bssid.begin(), e.bssid.end(), at + 34);
        at[40] = e.signal;
        at[41] = e.privacy;
        // The driver's own bytes, which the program does not read.
        std::fill_n(at + 42, 4, std::uint8_t{0xEE});
    }
    return list;
}

inline Entry ap(std::uint8_t channel, std::string ssid, std::uint8_t last, std::uint8_t signal = 20,
                std::uint8_t privacy = 0) {
    Entry e;
    e.channel = channel;
    e.ssid = std::move(ssid);
    e.bssid = {0x00, 0x0F, 0x66, 0xA1, 0xB2, last};
    e.signal = signal;
    e.privacy = privacy;
    return e;
}

}  // namespace wlan::test
