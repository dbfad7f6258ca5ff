#pragma once
// What the Status page reads from the adapter's live configuration record: the channel, the
// SSID, whether it is associated and with which BSSID, and the two levels behind the bars.
#include <array>
#include <cstdint>

#include "records/AddressText.h"
#include "records/ConfigRecord.h"
#include "records/FixedText.h"

namespace wlan {

struct StatusReading {
    FixedText<3> channel;
    FixedText<config_record::kSsidCapacity> ssid;
    bool connected = false;
    AddressText bssid;
    std::array<std::uint8_t, kMacAddressSize> bssidBytes{};
    // Bar values in infrastructure mode, before the bar holds them within 0..100: the signal at
    // 2.5 % per step, and 100 less 2.5 % per step of lost quality, both cut toward zero.
    int signalBar = 0;
    int linkQualityBar = 0;
};

StatusReading readStatus(const ConfigRecord& record);

}  // namespace wlan
