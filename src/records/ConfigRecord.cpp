// Encoding and decoding the vendor configuration record, the regulatory domains' channel lists,
// and the thresholds typed as numbers.
#include "records/ConfigRecord.h"

#include <algorithm>

#include "settings/ConfigurationSettings.h"

namespace wlan {
namespace {

std::uint8_t lowByte(StoredNumber value) {
    return static_cast<std::uint8_t>(static_cast<std::uint64_t>(value) & 0xFFu);
}

void putU16(ConfigRecord& record, std::size_t offset, StoredNumber value) {
    const auto bits = static_cast<std::uint64_t>(value);
    record[offset] = static_cast<std::uint8_t>(bits & 0xFFu);
    record[offset + 1] = static_cast<std::uint8_t>((bits >> 8) & 0xFFu);
}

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

void encodeConfigRecord(const ConfigurationSettings& settings, ConfigRecord& record) {
    namespace cr = config_record;
    record.fill(0);
    record[cr::kNetworkType] = lowByte(settings.networkType);
    record[cr::kChannel] = lowByte(settings.channel);
    const std::size_t length = std::min(settings.ssid.size(), cr::kSsidCapacity);
    for (std::size_t i = 0; i < length; ++i) {
        record[cr::kSsid + i] = static_cast<std::uint8_t>(settings.ssid[i]);
    }
    record[cr::kSsidLength] = static_cast<std::uint8_t>(length);
    record[cr::kTxRate] = lowByte(settings.txRate);
    record[cr::kPreamble] = lowByte(settings.preamble);
    putU16(record, cr::kFragThreshold, settings.fragThreshold);
    putU16(record, cr::kRtsThreshold, settings.rtsThreshold);
}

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
