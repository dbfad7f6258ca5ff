#pragma once
// What the program reads from the adapter's live configuration record: the network type, the
// channel, the SSID, whether it is associated and with which BSSID, and the two levels behind the
// Status page's bars.
#include <array>
#include <cstdint>

#include "records/AddressText.h"
#include "records/ConfigRecord.h"
#include "records/FixedText.h"

namespace wlan {

struct StatusReading {
    // The record's network type byte: 0 ad hoc, 1 infrastructure.
    std::uint8_t networkType = 0;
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

// The one decoder of the live configuration record's fields.
StatusReading readStatus(const ConfigRecord& record);

}  // namespace wlan
