// The Configuration page: network type, channel, SSID, rate, preamble and the two thresholds,
// loaded from the adapter's driver key and, with Change, stored there and sent to the adapter.
#include <array>
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

#include "adapter/Oids.h"
#include "app/MainForm.h"
#include "settings/ConfigRecord.h"
#include "settings/StoredSettings.h"

namespace wlan {
namespace {

constexpr int kThresholdWhenUnread = 2346;
constexpr const char* kSsidWhenUnread = "ANY";

constexpr const char* kNoChannelText =
    "No channel is selected. Choose a channel, then press Change again.";

// Decimal text of a number, in a buffer of its own (no allocation).
class Decimal {
  public:
    explicit Decimal(int value) {
        const char* end = std::to_chars(digits_.data(), digits_.data() + digits_.size(), value).ptr;
        size_ = static_cast<std::size_t>(end - digits_.data());
    }
    std::string_view view() const { return {digits_.data(), size_}; }

  private:
    std::array<char, 12> digits_{};
    std::size_t size_ = 0;
};

// The channel number of a Channel list item: the loads list plain numbers, the window starts
// with numbers padded to two places (" 1").
bool channelOfItem(std::string_view item, int& channel) {
    while (!item.empty() && item.front() == ' ') {
        item.remove_prefix(1);
    }
    std::int32_t number = 0;
    if (!parseStoredNumber(item, number) || number < 1 || number > 255) {
        return false;
    }
    channel = number;
    return true;
}

}  // namespace

bool TMainForm::QueryConfigRecord(ConfigRecord& record) {
    if (!AdapterReady) {
        return false;
    }
    return adapter.QueryOid(oid::kConfig, record) == 0;
}

void TMainForm::wireConfigurationPage() {
    ConfigurationTabSheet.onShow = [this] { ConfigurationTabSheetShow(); };
    ChangeButton.onClick = [this] { ChangeButtonClick(); };
    RTSTrackBar.onChange = [this] { RTSTrackBarChange(); };
    FragmentationTrackBar.onChange = [this] { FragmentationTrackBarChange(); };
}

void TMainForm::LoadConfigurationTab() {
    SettingsStore store(adapter, AdapterComboBox.itemIndex());
    // With the adapter list empty there is no driver key: the page keeps what it shows.
    if (!store.hasKey()) {
        return;
    }
    loadListPositions(store, {{"Operating_Mode", NetworkTypeComboBox, 0}});

    // Asked whether or not an adapter is ready: a closed adapter fails the query, and the
    // list then offers every channel.
    static std::array<std::uint8_t, record_size::kRegDomain> regDomain{};
    regDomain[0] = 0;
    const std::uint8_t code =
        adapter.QueryOid(oid::kRegDomain, regDomain) == 0 ? regDomain[0] : kRegDomainWhenQueryFails;

    ChannelComboBox.clear();
    const ChannelList channels = channelsForRegDomain(code);
    for (int i = 0; i < channels.count; ++i) {
        ChannelComboBox.addItem(Decimal(channels.first + i).view());
    }
    // The list starts at its first channel; a stored channel outside it selects nothing.
    const std::int64_t channelPosition =
        static_cast<std::int64_t>(store.readNumber("Channel", channels.first)) - channels.first;
    ChannelComboBox.setItemIndex(channelPosition >= 0 && channelPosition < channels.count
                                     ? static_cast<int>(channelPosition)
                                     : -1);

    std::string ssid;
    if (store.readText("ESSID", ssid)) {
        // No more than the record's 32 bytes: what is shown is what Change stores and sends.
        CSSIDEdit.setText(std::string_view(ssid).substr(0, config_record::kSsidCapacity));
    } else {
        CSSIDEdit.setText(kSsidWhenUnread);
    }

    loadListPositions(store, {{"Rate", TxRateComboBox, 0}, {"PreambleType", PreambleComboBox, 0}});
    // A track bar holds its range: a stored 3000 shows as 2346.
    RTSTrackBar.setPosition(store.readNumber("RTS_Threshold", kThresholdWhenUnread));
    FragmentationTrackBar.setPosition(store.readNumber("Frag_Threshold", kThresholdWhenUnread));
    RTSSizeLabel.setCaption(Decimal(RTSTrackBar.position()).view());
    FragmentationSizeLabel.setCaption(Decimal(FragmentationTrackBar.position()).view());
}

bool TMainForm::ApplyConfiguration() {
    SettingsStore store(adapter, AdapterComboBox.itemIndex());
    if (!store.hasKey()) {
        return false;
    }
    // Without a channel there is nothing right to store or send: refuse before the first
    // write, so that no half of the settings is changed.
    int channel = 0;
    if (ChannelComboBox.itemIndex() < 0 || !channelOfItem(ChannelComboBox.text(), channel)) {
        system.messageBox(kNoChannelText, kProgramTitle);
        return false;
    }

    store.writeNumber("Operating_Mode", NetworkTypeComboBox.itemIndex());
    store.writeNumber("Channel", channel);
    store.writeText("ESSID", CSSIDEdit.text());
    store.writeNumber("Rate", TxRateComboBox.itemIndex());
    store.writeNumber("PreambleType", PreambleComboBox.itemIndex());
    store.writeNumber("RTS_Threshold", RTSTrackBar.position());
    store.writeNumber("Frag_Threshold", FragmentationTrackBar.position());

    static ConfigRecord record{};
    ConfigSettings settings;
    settings.networkType = NetworkTypeComboBox.itemIndex();
    settings.channel = channel;
    settings.ssid = CSSIDEdit.text();
    settings.txRate = TxRateComboBox.itemIndex();
    settings.preamble = PreambleComboBox.itemIndex();
    settings.fragThreshold = FragmentationTrackBar.position();
    settings.rtsThreshold = RTSTrackBar.position();
    encodeConfigRecord(settings, record);
    adapter.SetOid(oid::kConfig, record);
    return true;
}

void TMainForm::ConfigurationTabSheetShow() {
    LoadConfigurationTab();
}

void TMainForm::ChangeButtonClick() {
    GetTimer.setEnabled(false);
    try {
        if (ApplyConfiguration()) {
            // Its show event refreshes the Status page from a freshly queried record.
            MainPageControl.setActivePage(StatusTabSheet);
        }
    } catch (...) {
        GetTimer.setEnabled(true);
        throw;
    }
    GetTimer.setEnabled(true);
}

void TMainForm::RTSTrackBarChange() {
    RTSSizeLabel.setCaption(Decimal(RTSTrackBar.position()).view());
}

void TMainForm::FragmentationTrackBarChange() {
    FragmentationSizeLabel.setCaption(Decimal(FragmentationTrackBar.position()).view());
}

}  // namespace wlan
