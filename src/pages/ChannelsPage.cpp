// The Channels page: the survey's access points as each channel's load, and a channel suggested.
#include "pages/ChannelsPage.h"

#include <algorithm>
#include <array>

#include "adapter/StaticRecord.h"
#include "records/AddressText.h"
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
    : WLAN_CHANNELS_PAGE_CONTROLS(WLAN_CONTROL_INIT)
          WLAN_CHANNELS_PAGE_ALIGN_CONTROLS(WLAN_CONTROL_INIT) session_(session),
      host_(host),
      survey_(survey),
      link_(link),
      settings_(settings),
      texts_(texts) {
    SuggestChannelButton.onClick = [this] { SuggestChannelButtonClick(); };
    UseForAdHocButton.onClick = [this] { UseForAdHocButtonClick(); };
    ChannelsAlignButton.onClick = [this] { ChannelsAlignButtonClick(); };
    ChannelsApComboBox.onChange = [this] { ChannelsAlignButton.setEnabled(true); };
    UseForAdHocButton.setEnabled(false);
    ChannelsAlignButton.setEnabled(false);
}

// The list of access points stands under the chart: Tab reaches it after the chart.
void ChannelsPage::listControls(std::vector<ui::Component*>& out) {
    out.insert(out.end(),
               {&ChannelLoadChart, &ChannelsApLabel, &ChannelsApComboBox, &ChannelsAlignButton,
                &ChannelsNoteLabel, &SuggestionLabel, &SuggestChannelButton, &UseForAdHocButton});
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
    showAccessPoints();
}

void ChannelsPage::showAccessPoints() {
    const SurveyMemory& memory = survey_.memory();
    std::array<Bssid, SurveyMemory::kCapacity> heard{};
    std::array<std::uint8_t, SurveyMemory::kCapacity> channels{};
    std::size_t count = 0;
    for (std::size_t i = 0; i < memory.size(); ++i) {
        if (memory.at(i).heardNow) {
            heard[count] = memory.at(i).ap.bssid;
            channels[count++] = memory.at(i).ap.channel;
        }
    }
    if (count == listedCount_ &&
        std::equal(heard.begin(), heard.begin() + count, listed_.begin()) &&
        std::equal(channels.begin(), channels.begin() + count, listedChannels_.begin())) {
        return;
    }
    const int chosen = ChannelsApComboBox.itemIndex();
    const Bssid kept = chosen >= 0 ? listed_[static_cast<std::size_t>(chosen)] : Bssid{};
    ChannelsApComboBox.clear();
    int keptIndex = -1;
    for (std::size_t n = 0; n < count; ++n) {
        const HeardAp& ap = memory.at(memory.find(heard[n])).ap;
        // "CoffeeShop (11)", with its channel; a hidden network by its BSSID. The SSID is the
        // air's: its control bytes are shown as \xHH.
        FixedText<4 * survey_entry::kSsidCapacity + 8> item;
        if (ap.ssidLength > 0) {
            item.appendInert(ap.ssidView());
        } else {
            item.append(formatAddress(ap.bssid).view());
        }
        item.append(" (").appendDecimal(ap.channel).append(')');
        ChannelsApComboBox.addItem(item.view());
        if (chosen >= 0 && heard[n] == kept) {
            keptIndex = static_cast<int>(n);
        }
    }
    ChannelsApComboBox.setItemIndex(keptIndex);
    ChannelsAlignButton.setEnabled(keptIndex >= 0);
    listed_ = heard;
    listedChannels_ = channels;
    listedCount_ = count;
}

// Any access point the list offers: heard now, joined or not.
void ChannelsPage::ChannelsAlignButtonClick() {
    const int chosen = ChannelsApComboBox.itemIndex();
    if (chosen >= 0 && static_cast<std::size_t>(chosen) < listedCount_) {
        host_.alignOn(listed_[static_cast<std::size_t>(chosen)]);
    }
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
