// The vendor configuration record's fields, the regulatory domains' channel lists, and the
// thresholds typed as numbers.
#include "records/ConfigRecord.h"

#include <algorithm>

namespace wlan {
namespace {

struct RegDomainChannels {
    std::uint8_t code;
    ChannelList channels;
};

// IEEE 802.11 regulatory domain codes as the adapter reports them.
constexpr RegDomainChannels kRegDomains[] = {
    {0x10, {1, 11}},  // United States (FCC)
    {0x20, {1, 11}},  // Canada (IC)
    {0x30, {1, 13}},  // Europe (ETSI)
    {0x31, {10, 2}},  // Spain
    {0x32, {10, 4}},  // France
    {0x41, {1, 14}},  // Japan
};

}  // namespace

ChannelList channelsForRegDomain(std::uint8_t code) {
    for (const RegDomainChannels& domain : kRegDomains) {
        if (domain.code == code) {
            return domain.channels;
        }
    }
    return {};
}

int thresholdFromText(std::string_view text, int unchanged) {
    auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return unchanged;
    }
    // The value saturates past the range's top: only which end a long number lies beyond
    // matters.
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return unchanged;
        }
        value = std::min(value * 10 + (c - '0'), kThresholdMax + 1);
    }
    if (negative) {
        return kThresholdMin;
    }
    return std::clamp(value, kThresholdMin, kThresholdMax);
}

}  // namespace wlan
