// The Channels page: the survey's access points as each channel's load, and a channel suggested.
#include "pages/ChannelsPage.h"

#include <algorithm>
#include <array>

#include "adapter/StaticRecord.h"
#include "records/ConfigRecord.h"
#include "records/FixedText.h"
#include "records/StatusReading.h"

namespace wlan {
namespace {

// A 22nd of a signal percent per unit: the chart shows percent, an access point at full strength
// on the channel itself counting 100.
std::uint16_t chartLoad(std::uint32_t load22) {
    return static_cast<std::uint16_t>(std::min<std::uint32_t>((load22 + 11) / 22, 0xFFFF));
}

// The adapter's own network, as its live configuration says: the access point it is associated
// with in infrastructure mode (by BSSID), the stations of its SSID in ad hoc mode.
struct OwnNetwork {
    bool byBssid = false;
    std::array<std::uint8_t, kMacAddressSize> bssid{};
    std::string_view ssid;
    bool bySsid = false;

    bool holds(const HeardAp& ap) const {
        return (byBssid && ap.bssid == bssid) || (bySsid && ap.ssidView() == ssid);
    }
};

}  // namespace

ChannelsPage::ChannelsPage(ui::TabSheet* sheet, AdapterSession& session, PageHost& host,
                           SurveySession& survey, const LinkStatus& link,
                           const SettingsService& settings, const Texts& texts)
    : WLAN_CHANNELS_PAGE_CONTROLS(WLAN_CONTROL_INIT) session_(session),
      host_(host),
      survey_(survey),
      link_(link),
      settings_(settings),
      texts_(texts) {
    SuggestChannelButton.onClick = [this] { SuggestChannelButtonClick(); };
    UseForAdHocButton.onClick = [this] { UseForAdHocButtonClick(); };
    UseForAdHocButton.setEnabled(false);
}

void ChannelsPage::listControls(std::vector<ui::Component*>& out) {
    out.insert(out.end(), {WLAN_CHANNELS_PAGE_CONTROLS(WLAN_CONTROL_ADDRESS)});
}

void ChannelsPage::ChannelsTabSheetShow() {
    survey_.startScan(ScanOwner::ChannelsPage);
    ChannelsTick();
}

void ChannelsPage::ChannelsTabSheetHide() {
    survey_.stopScanOnLeave();
}

void ChannelsPage::tick(bool active) {
    if (active && session_.AdapterReady()) {
        ChannelsTick();
    }
}

void ChannelsPage::ChannelsTick() {
    survey_.refresh();
    OwnNetwork own;
    auto& record = StaticRecord<ConfigRecord, struct ChannelsQuery>::get();
    StatusReading reading;
    if (link_.QueryConfigRecord(record)) {
        reading = readStatus(record);
        if (reading.networkType == 0) {
            own.bySsid = true;
            own.ssid = reading.ssid;
        } else if (reading.connected) {
            own.byBssid = true;
            own.bssid = reading.bssidBytes;
        }
    }
    // Only what is on the air now loads a channel: an access point that has faded does not.
    const SurveyMemory& memory = survey_.memory();
    std::array<HeardStation, SurveyMemory::kCapacity> stations{};
    std::size_t count = 0;
    for (std::size_t i = 0; i < memory.size(); ++i) {
        const RememberedAp& entry = memory.at(i);
        if (entry.heardNow) {
            stations[count++] = {entry.ap.channel, entry.ap.signal, own.holds(entry.ap)};
        }
    }
    loads_ = computeChannelLoads(std::span<const HeardStation>(stations.data(), count));
    showChart();
}

// The chart shows the channels of 2.4 GHz, their loads and what the regulatory domain allows.
void ChannelsPage::showChart() {
    ui::ChannelChart::State state;
    state.first = kFirstChannel;
    state.count = kLastChannel - kFirstChannel + 1;
    for (int channel = kFirstChannel; channel <= kLastChannel; ++channel) {
        state.load[static_cast<std::size_t>(channel - kFirstChannel)] =
            chartLoad(loads_.at(channel));
    }
    const ChannelList offered = settings_.offeredChannels();
    if (offered.count > 0) {
        state.firstAllowed = offered.first;
        state.lastAllowed = offered.first + offered.count - 1;
    }
    state.own = loads_.ownChannel;
    state.ownLoad = loads_.ownSignal;
    state.marked = suggested_;
    ChannelLoadChart.setState(state);
}

void ChannelsPage::SuggestChannelButtonClick() {
    const ChannelList offered = settings_.offeredChannels();
    suggested_ = offered.count > 0
                     ? suggestChannel(loads_, offered.first, offered.first + offered.count - 1)
                     : 0;
    FixedText<MessageCatalog::kMaxTextLength + 8> text;
    if (suggested_ > 0) {
        text.append(texts_[TextId::ChannelSuggested])
            .append(' ')
            .appendDecimal(static_cast<std::uint32_t>(suggested_));
    } else {
        text.append(texts_[TextId::ChannelNoneAllowed]);
    }
    SuggestionLabel.setCaption(text.view());
    UseForAdHocButton.setEnabled(suggested_ > 0);
    showChart();
}

// The suggestion goes into the Configuration page's list, which the user then sees; nothing is
// stored or sent before its Change.
void ChannelsPage::UseForAdHocButtonClick() {
    if (suggested_ <= 0) {
        return;
    }
    host_.proposeAdHocChannel(suggested_);
}

}  // namespace wlan
