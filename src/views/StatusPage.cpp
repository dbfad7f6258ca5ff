// The Status page: the adapter's MAC address and its live state from the configuration record,
// and the tray picture for connected or not connected.
#include "views/StatusPage.h"

#include <algorithm>
#include <array>

#include "adapter/Oids.h"
#include "adapter/StaticRecord.h"
#include "settings/ConfigRecord.h"
#include "settings/ConfigurationPage.h"
#include "views/AddressText.h"
#include "views/StatusReading.h"

namespace wlan {
namespace {

constexpr int kFullBar = 100;

using namespace layout;
using Legends = std::array<std::string, 2>;

}  // namespace

StatusPage::StatusPage(ui::TabSheet* sheet, AdapterSession& session, PageHost& host,
                       const Texts& texts, const ConfigurationPage& configuration)
    : WLAN_STATUS_PAGE_CONTROLS(WLAN_CONTROL_INIT)
          WLAN_STATUS_PAGE_LATER_CONTROLS(WLAN_CONTROL_INIT) session_(session),
      host_(host),
      texts_(texts),
      configuration_(configuration) {}

void StatusPage::listControls(std::vector<ui::Component*>& out) {
    out.insert(out.end(), {WLAN_STATUS_PAGE_CONTROLS(WLAN_CONTROL_ADDRESS)});
    out.insert(out.end(), {WLAN_STATUS_PAGE_LATER_CONTROLS(WLAN_CONTROL_ADDRESS)});
}

void StatusPage::tick([[maybe_unused]] bool active) {
    // Always, also while hidden: the refresh keeps the tray picture current.
    if (session_.AdapterReady) {
        StatusTabSheetShow();
    }
    // One point per tick, a gap while no adapter answers.
    SignalHistoryTick();
}

void StatusPage::adapterInUse(int index) {
    if (index != historyAdapter_) {
        historyAdapter_ = index;
        SignalHistoryPlot.clear();
    }
}

void StatusPage::SignalHistoryTick() {
    const bool fresh = readingFresh_ && session_.AdapterReady;
    readingFresh_ = false;
    // In ad hoc mode the bars are full by rule: there is nothing to draw, and the plot says so.
    SignalHistoryPlot.setNote(fresh && readingAdHoc_
                                  ? std::string_view(texts_[TextId::AdHocHistory])
                                  : std::string_view());
    if (fresh && !readingAdHoc_) {
        SignalHistoryPlot.add(signalPercent_, qualityPercent_);
    } else {
        SignalHistoryPlot.addGap();
    }
}

void StatusPage::StatusTabSheetShow() {
    readingFresh_ = false;
    linkRead_ = false;
    if (!session_.AdapterReady) {
        signalPercent_ = -1;
        return;
    }
    std::array<std::uint8_t, kMacAddressSize> mac{};
    if (session_.adapter.QueryOid(oid::k8023CurrentAddress, mac) != 0) {
        return;
    }
    MacAddressEdit.setText(formatAddress(mac));

    // Filled by the driver; kept between refreshes like the program's other record buffers.
    auto& record = StaticRecord<ConfigRecord, struct StatusQuery>::get();
    if (session_.adapter.QueryOid(oid::kConfig, record) != 0) {
        return;
    }
    const StatusReading reading = readStatus(record);
    // Signal and link quality mean something only in infrastructure mode; the bars follow the
    // Configuration page's choice, not the record. The tray tip, set with the connection below,
    // repeats the signal.
    readingFresh_ = true;
    linkRead_ = true;
    linkUp_ = reading.connected;
    readingAdHoc_ = !configuration_.infrastructureMode();
    signalPercent_ = readingAdHoc_ ? -1 : std::clamp(reading.signalBar, 0, kFullBar);
    qualityPercent_ = readingAdHoc_ ? -1 : std::clamp(reading.linkQualityBar, 0, kFullBar);
    ChannelEdit.setText(reading.channel);
    SSIDEdit.setText(reading.ssid);

    if (reading.connected) {
        // The catalogue's text (at most 59 characters), a blank and the BSSID.
        FixedText<96> status;
        status.append(texts_[TextId::ConnectWith]).append(' ').append(reading.bssid);
        StatusEdit.setText(status);
        host_.showConnection(tray_picture::kConnected);
    } else {
        StatusEdit.setText(texts_[TextId::DisconnectWith]);
        host_.showConnection(tray_picture::kNotConnected);
    }

    // Out-of-range values show at the bar's ends.
    if (!readingAdHoc_) {
        SignalProgressBar.setPosition(reading.signalBar);
        LinkQualityProgressBar.setPosition(reading.linkQualityBar);
    } else {
        SignalProgressBar.setPosition(kFullBar);
        LinkQualityProgressBar.setPosition(kFullBar);
    }
}

}  // namespace wlan
