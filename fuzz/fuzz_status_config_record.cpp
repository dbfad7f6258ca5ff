// Feeds arbitrary bytes to the Status page's reading of the driver's 55-byte configuration
// record (short input padded with zeros, the rest ignored): the channel in decimal, an SSID of
// at most 32 bytes without a zero byte, the BSSID as six hex pairs, and bar values that follow
// the 2.5 % steps whatever the levels say.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "records/StatusReading.h"

namespace {

void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

bool isAddressText(std::string_view text) {
    if (text.size() != 17) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool ok = i % 3 == 2 ? c == '-' : (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
        if (!ok) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace cr = wlan::config_record;
    wlan::ConfigRecord record{};
    std::copy_n(data, std::min(size, record.size()), record.begin());
    const wlan::StatusReading r = wlan::readStatus(record);

    check(std::strtoul(std::string(r.channel.view()).c_str(), nullptr, 10) == record[cr::kChannel]);
    const std::string_view ssid = r.ssid.view();
    check(ssid.size() <= std::min<std::size_t>(record[cr::kSsidLength], cr::kSsidCapacity));
    check(ssid.find('\0') == std::string_view::npos);
    check(std::equal(ssid.begin(), ssid.end(), record.begin() + cr::kSsid,
                     [](char c, std::uint8_t b) { return static_cast<std::uint8_t>(c) == b; }));
    check(isAddressText(r.bssid.view()));
    check(r.connected == (record[cr::kLinkState] == 1 || record[cr::kLinkState] == 5));
    check(r.signalBar == record[cr::kSignalLevel] * 5 / 2);
    const int loss = record[cr::kLinkQualityLoss] * 5;
    check(r.linkQualityBar == (200 - loss) / 2);  // toward zero on both sides of 0
    return 0;
}
