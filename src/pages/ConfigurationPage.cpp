// The Configuration page: network type, channel, SSID, rate, preamble and the two thresholds,
// shown from the driver key and, with Change, handed to the settings service.
#include "pages/ConfigurationPage.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace wlan {
namespace {

using ui::Alignment;
using namespace layout;
using Items = std::vector<std::string>;

// Every channel the adapter can use, as the window lists them before a load has asked the
// regulatory domain: one-digit channels padded to the width of two.
std::vector<std::string> channelItems() {
    const ConfigurationSetting& channel = settingOf(&ConfigurationSettings::channel);
    std::vector<std::string> items;
    for (StoredNumber number = channel.min; number <= channel.max; ++number) {
        std::string item = std::to_string(number);
        if (item.size() < 2) {
            item.insert(item.begin(), ' ');
        }
        items.push_back(std::move(item));
    }
    return items;
}

// The SSID edit takes what the record carries.
constexpr std::size_t kMaxSsidLength =
    static_cast<std::size_t>(settingOf(&ConfigurationSettings::ssid).max);
// Page Up and Page Down move a threshold's track bar by 64 bytes, the arrows by one.
constexpr int kThresholdPageStep = 64;
// The threshold fields take four digits: the largest threshold, 2346, has four.
constexpr std::size_t kThresholdFieldLength = 4;

// A list position or track bar position from a stored number: stored numbers are 32-bit.
int position(StoredNumber stored) {
    return static_cast<int>(stored);
}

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

ConfigurationPage::ConfigurationPage(ui::TabSheet* sheet, SettingsService& settings, PageHost& host,
                                     MessageRoute& messages, ApplyReport& reports)
    : WLAN_CONFIGURATION_PAGE_CONTROLS(WLAN_CONTROL_INIT) settings_(settings),
      host_(host),
      messages_(messages),
      reports_(reports) {
    ChangeButton.onClick = [this] { ChangeButtonClick(); };
    RTSTrackBar.onChange = [this] { RTSTrackBarChange(); };
    FragmentationTrackBar.onChange = [this] { FragmentationTrackBarChange(); };
    RTSSizeLabel.onKeyPress = [this](char& key) {
        ThresholdFieldKeyPress(RTSSizeLabel, RTSTrackBar, key);
    };
    RTSSizeLabel.onExit = [this] { RTSSizeLabelExit(); };
    FragmentationSizeLabel.onKeyPress = [this](char& key) {
        ThresholdFieldKeyPress(FragmentationSizeLabel, FragmentationTrackBar, key);
    };
    FragmentationSizeLabel.onExit = [this] { FragmentationSizeLabelExit(); };
}

void ConfigurationPage::listControls(std::vector<ui::Component*>& out) {
    out.insert(out.end(), {WLAN_CONFIGURATION_PAGE_CONTROLS(WLAN_CONTROL_ADDRESS)});
}

bool ConfigurationPage::infrastructureMode() const {
    return NetworkTypeComboBox.itemIndex() == kNetworkTypeInfrastructure;
}

void ConfigurationPage::showJoinedNetwork(std::string_view ssid) {
    const bool edited = hasUnsavedEdits();
    CSSIDEdit.setText(ssid);
    NetworkTypeComboBox.setItemIndex(static_cast<int>(kNetworkTypeInfrastructure));
    // The join stored these two: the page matches the driver key again unless other edits wait.
    if (!edited) {
        markSaved();
    }
}

StoredNumber ConfigurationPage::shownChannel() const {
    int channel = 0;
    return ChannelComboBox.itemIndex() >= 0 && channelOfItem(ChannelComboBox.text(), channel)
               ? channel
               : -1;
}

void ConfigurationPage::markSaved() {
    savedSettings_ = shownSettings(shownChannel());
    saved_ = true;
}

// Field by field, with no copy: the tick asks.
bool ConfigurationPage::hasUnsavedEdits() const {
    const ConfigurationSettings& saved = savedSettings_;
    return saved_ && (NetworkTypeComboBox.itemIndex() != saved.networkType ||
                      shownChannel() != saved.channel || CSSIDEdit.text() != saved.ssid ||
                      TxRateComboBox.itemIndex() != saved.txRate ||
                      PreambleComboBox.itemIndex() != saved.preamble ||
                      RTSTrackBar.position() != saved.rtsThreshold ||
                      FragmentationTrackBar.position() != saved.fragThreshold);
}

ConfigurationSettings ConfigurationPage::shownSettings(StoredNumber channel) const {
    ConfigurationSettings settings;
    settings.networkType = NetworkTypeComboBox.itemIndex();
    settings.channel = channel;
    settings.ssid = CSSIDEdit.text();
    settings.txRate = TxRateComboBox.itemIndex();
    settings.preamble = PreambleComboBox.itemIndex();
    settings.rtsThreshold = RTSTrackBar.position();
    settings.fragThreshold = FragmentationTrackBar.position();
    return settings;
}

void ConfigurationPage::LoadConfigurationTab() {
    // With the adapter list empty there is no driver key: the page keeps what it shows. Every
    // value is read before the page changes: one the store cannot read ends the load with the
    // page as it was.
    ConfigurationSettings settings;
    DefaultedSettings<ConfigurationSettings> defaulted;
    ChannelList channels;
    if (!settings_.readConfiguration(settings, defaulted, channels)) {
        return;
    }

    NetworkTypeComboBox.setItemIndex(position(settings.networkType));
    ChannelComboBox.clear();
    for (int i = 0; i < channels.count; ++i) {
        ChannelComboBox.addItem(Decimal(channels.first + i).view());
    }
    // Without a stored channel the list's first is selected, whatever the regulatory domain makes
    // it; a stored channel outside the list selects nothing.
    const StoredNumber channelPosition =
        defaulted.contains(&ConfigurationSettings::channel) ? 0 : settings.channel - channels.first;
    ChannelComboBox.setItemIndex(channelPosition >= 0 && channelPosition < channels.count
                                     ? static_cast<int>(channelPosition)
                                     : -1);
    // No more than the record's 32 bytes: what is shown is what Change stores and sends.
    CSSIDEdit.setText(std::string_view(settings.ssid).substr(0, config_record::kSsidCapacity));
    TxRateComboBox.setItemIndex(position(settings.txRate));
    PreambleComboBox.setItemIndex(position(settings.preamble));
    // A track bar holds its range: a stored 3000 shows as 2346.
    RTSTrackBar.setPosition(position(settings.rtsThreshold));
    FragmentationTrackBar.setPosition(position(settings.fragThreshold));
    RTSSizeLabel.setTextSilently(Decimal(RTSTrackBar.position()).view());
    FragmentationSizeLabel.setTextSilently(Decimal(FragmentationTrackBar.position()).view());
    markSaved();
}

bool ConfigurationPage::settingsToApply(ConfigurationSettings& settings) {
    // Without a channel there is nothing right to store or send: refuse before the first
    // write, so that no half of the settings is changed.
    int channel = 0;
    if (ChannelComboBox.itemIndex() < 0 || !channelOfItem(ChannelComboBox.text(), channel)) {
        messages_.show(kNoChannelText, platform::MessageIcon::Warning);
        return false;
    }
    settings = shownSettings(channel);
    return true;
}

bool ConfigurationPage::everyListChosen() const {
    int channel = 0;
    return NetworkTypeComboBox.itemIndex() >= 0 && ChannelComboBox.itemIndex() >= 0 &&
           channelOfItem(ChannelComboBox.text(), channel) && TxRateComboBox.itemIndex() >= 0 &&
           PreambleComboBox.itemIndex() >= 0;
}

void ConfigurationPage::ConfigurationTabSheetShow() {
    LoadConfigurationTab();
    if (proposedChannel_ != 0) {
        const ChannelList offered = settings_.offeredChannels();
        const int position = proposedChannel_ - offered.first;
        if (position >= 0 && position < offered.count) {
            ChannelComboBox.setItemIndex(position);
        }
        proposedChannel_ = 0;
    }
}

// Refused, with nothing stored or sent, when no adapter is selected or no channel is (the user
// is told).
void ConfigurationPage::ChangeButtonClick() {
    SettingsService::Change change = settings_.begin(Actor::User, ChangeKind::Change);
    const PollingPause pause(host_);
    ApplyOutcome outcome = ApplyOutcome::Refused;
    ConfigurationSettings settings;
    if (change.hasDriverKey() && settingsToApply(settings)) {
        outcome = change.ApplyConfiguration(settings);
    }
    // Stored, whether or not the adapter took it: the driver reads it at its next start.
    if (outcome == ApplyOutcome::Applied || outcome == ApplyOutcome::RequestRefused) {
        markSaved();
    }
    reports_.show(outcome, ApplyRequest::Settings);
    if (outcome == ApplyOutcome::Applied) {
        // Its show event refreshes the Status page from a freshly queried record.
        host_.showStatusPage();
    }
}
void ConfigurationPage::RTSTrackBarChange() {
    RTSSizeLabel.setTextSilently(Decimal(RTSTrackBar.position()).view());
}

void ConfigurationPage::FragmentationTrackBarChange() {
    FragmentationSizeLabel.setTextSilently(Decimal(FragmentationTrackBar.position()).view());
}

void ConfigurationPage::RTSSizeLabelExit() {
    moveTrackBarToField(RTSSizeLabel, RTSTrackBar);
}

void ConfigurationPage::FragmentationSizeLabelExit() {
    moveTrackBarToField(FragmentationSizeLabel, FragmentationTrackBar);
}

void ConfigurationPage::ThresholdFieldKeyPress(ui::Edit& field, ui::TrackBar& bar, char& key) {
    if (key == ui::kReturn) {
        // Enter takes the typed number, as leaving the field does, and nothing else: the
        // settings are changed only by Change.
        moveTrackBarToField(field, bar);
        key = 0;
    } else if ((key < '0' || key > '9') && key != ui::kBackspace) {
        key = 0;
    }
}

// The track bar takes the field's number, held within its range; a text that is no number
// leaves it where it is. Either way the field then shows the bar's position: what Change
// stores and sends.
void ConfigurationPage::moveTrackBarToField(ui::Edit& field, ui::TrackBar& bar) {
    bar.setPosition(thresholdFromText(field.text(), bar.position()));
    field.setTextSilently(Decimal(bar.position()).view());
}

}  // namespace wlan
