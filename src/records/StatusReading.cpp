// The live configuration record's fields, decoded once for every reader.
#include "records/StatusReading.h"

#include <algorithm>
#include <span>
#include <string_view>

namespace wlan {

StatusReading readStatus(const ConfigRecord& record) {
    namespace cr = config_record;
    StatusReading reading;
    reading.networkType = record[cr::kNetworkType];
    reading.channel.appendDecimal(record[cr::kChannel]);

    // The length byte can claim more than the field holds: the 32 bytes there are count. A
    // zero byte ends the SSID early.
    std::string_view ssid(reinterpret_cast<const char*>(record.data() + cr::kSsid),
                          std::min<std::size_t>(record[cr::kSsidLength], cr::kSsidCapacity));
    reading.ssid.append(ssid.substr(0, ssid.find('\0')));

    reading.connected = cr::isConnected(record[cr::kLinkState]);
    std::copy_n(record.data() + cr::kBssid, kMacAddressSize, reading.bssidBytes.begin());
    reading.bssid = formatAddress(reading.bssidBytes);

    // 2.5 % per step, truncated toward zero: a loss of 41 steps gives -2, an empty bar.
    reading.signalBar = static_cast<int>(record[cr::kSignalLevel] * 2.5);
    reading.linkQualityBar = static_cast<int>(100 - record[cr::kLinkQualityLoss] * 2.5);
    return reading;
}

}  // namespace wlan
