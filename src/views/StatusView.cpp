// The Status page: the adapter's MAC address and its live state from the configuration record,
// and the tray picture for connected or not connected.
#include <array>

#include "adapter/Oids.h"
#include "app/MainForm.h"
#include "settings/ConfigRecord.h"
#include "views/AddressText.h"
#include "views/StatusReading.h"

namespace wlan {
namespace {

constexpr int kTrayPictureConnected = 0;
constexpr int kTrayPictureNotConnected = 1;
constexpr int kNetworkTypeInfrastructure = 1;
constexpr int kFullBar = 100;

}  // namespace

void TMainForm::StatusTabSheetShow() {
    if (!AdapterReady) {
        return;
    }
    std::array<std::uint8_t, kMacAddressSize> mac{};
    if (adapter.QueryOid(oid::k8023CurrentAddress, mac) != 0) {
        return;
    }
    MacAddressEdit.setText(formatAddress(mac));

    // Filled by the driver; kept between refreshes like the program's other record buffers.
    static ConfigRecord record{};
    if (!QueryConfigRecord(record)) {
        return;
    }
    const StatusReading reading = readStatus(record);
    ChannelEdit.setText(reading.channel);
    SSIDEdit.setText(reading.ssid);

    if (reading.connected) {
        // The catalogue's text (at most 59 characters), a blank and the BSSID.
        FixedText<96> status;
        status.append(ConnectWithMessage).append(' ').append(reading.bssid);
        StatusEdit.setText(status);
        TrayIcon1.setIconIndex(kTrayPictureConnected);
    } else {
        StatusEdit.setText(DisconnectWithMessage);
        TrayIcon1.setIconIndex(kTrayPictureNotConnected);
    }
    updateTrayHint();

    // Signal and link quality mean something only in infrastructure mode; the bars follow the
    // Configuration page's choice, not the record. Out-of-range values show at the bar's ends.
    if (NetworkTypeComboBox.itemIndex() == kNetworkTypeInfrastructure) {
        SignalProgressBar.setPosition(reading.signalBar);
        LinkQualityProgressBar.setPosition(reading.linkQualityBar);
    } else {
        SignalProgressBar.setPosition(kFullBar);
        LinkQualityProgressBar.setPosition(kFullBar);
    }
}

}  // namespace wlan
