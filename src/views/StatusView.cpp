// The Status page: the adapter's MAC address and its live state from the configuration record,
// and the tray picture for connected or not connected.
#include <algorithm>
#include <array>
#include <cstdio>

#include "adapter/Oids.h"
#include "app/MainForm.h"
#include "settings/ConfigRecord.h"

namespace wlan {
namespace {

constexpr int kTrayPictureConnected = 0;
constexpr int kTrayPictureNotConnected = 1;
constexpr int kNetworkTypeInfrastructure = 1;
constexpr int kFullBar = 100;

// "00-60-B3-12-34-56": two upper-case hex digits per byte, first byte first.
using AddressText = std::array<char, 18>;
AddressText formatAddress(const std::uint8_t* bytes) {
    AddressText text{};
    std::snprintf(text.data(), text.size(), "%02X-%02X-%02X-%02X-%02X-%02X", bytes[0], bytes[1],
                  bytes[2], bytes[3], bytes[4], bytes[5]);
    return text;
}

}  // namespace

void TMainForm::StatusTabSheetShow() {
    if (!AdapterReady) {
        return;
    }
    std::array<std::uint8_t, record_size::kMacAddress> mac{};
    if (adapter.QueryOid(oid::k8023CurrentAddress, mac) != 0) {
        return;
    }
    MacAddressEdit.setText(formatAddress(mac.data()).data());

    // Filled by the driver; kept between refreshes like the program's other record buffers.
    static ConfigRecord record{};
    if (!QueryConfigRecord(record)) {
        return;
    }
    namespace cr = config_record;

    std::array<char, 4> channel{};
    std::snprintf(channel.data(), channel.size(), "%u",
                  static_cast<unsigned>(record[cr::kChannel]));
    ChannelEdit.setText(channel.data());

    // The length byte can claim more than the field holds: show the 32 bytes there are. A zero
    // byte ends the SSID early.
    std::size_t length = std::min<std::size_t>(record[cr::kSsidLength], cr::kSsidCapacity);
    std::string_view ssid(reinterpret_cast<const char*>(record.data() + cr::kSsid), length);
    SSIDEdit.setText(ssid.substr(0, ssid.find('\0')));

    if (cr::isConnected(record[cr::kLinkState])) {
        // The catalogue's text (at most 59 characters), a blank and the BSSID.
        std::array<char, 96> status{};
        std::snprintf(status.data(), status.size(), "%s %s", ConnectWithMessage.c_str(),
                      formatAddress(record.data() + cr::kBssid).data());
        StatusEdit.setText(status.data());
        TrayIcon1.setIconIndex(kTrayPictureConnected);
    } else {
        StatusEdit.setText(DisconnectWithMessage);
        TrayIcon1.setIconIndex(kTrayPictureNotConnected);
    }
    updateTrayHint();

    // Signal and link quality mean something only in infrastructure mode; the bars follow the
    // Configuration page's choice, not the record. Out-of-range values show at the bar's ends.
    if (NetworkTypeComboBox.itemIndex() == kNetworkTypeInfrastructure) {
        SignalProgressBar.setPosition(static_cast<int>(record[cr::kSignalLevel] * 2.5));
        LinkQualityProgressBar.setPosition(
            static_cast<int>(100 - record[cr::kLinkQualityLoss] * 2.5));
    } else {
        SignalProgressBar.setPosition(kFullBar);
        LinkQualityProgressBar.setPosition(kFullBar);
    }
}

}  // namespace wlan
