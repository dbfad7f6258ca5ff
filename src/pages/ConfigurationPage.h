#pragma once
// The Configuration page: network type, channel, SSID, rate, preamble and the two thresholds,
// shown as the settings service reads them from the adapter's driver key and, with Change,
// handed to it to store and send.
#include <string_view>
#include <vector>

#include "app/ControlFactory.h"
#include "app/MessageRoute.h"
#include "app/Page.h"
#include "app/PageHost.h"
#include "core/SettingsChoices.h"
#include "core/SettingsService.h"
#include "pages/ApplyReport.h"
#include "records/ConfigRecord.h"
#include "settings/ConfigurationSettings.h"
#include "ui/Controls.h"

namespace wlan {

class ConfigurationPage final : public Page, public ConfigurationChoice {
  public:
    ConfigurationPage(ui::TabSheet* sheet, SettingsService& settings, PageHost& host,
                      MessageRoute& messages, ApplyReport& reports);
    ConfigurationPage(const ConfigurationPage&) = delete;
    ConfigurationPage& operator=(const ConfigurationPage&) = delete;

    // Page: the page is loaded when an adapter becomes ready and each time it is shown.
    void listControls(std::vector<ui::Component*>& out) override;
    void load() override { LoadConfigurationTab(); }
    void shown() override { ConfigurationTabSheetShow(); }

    // Fills the page from the driver key of the selected adapter.
    void LoadConfigurationTab();
    void ConfigurationTabSheetShow();
    void ChangeButtonClick();
    void RTSTrackBarChange();
    void FragmentationTrackBarChange();
    // The number fields beside the track bars: leaving one, or Enter in it, moves its bar.
    void RTSSizeLabelExit();
    void FragmentationSizeLabelExit();
    // Digits and Backspace pass; Enter moves the bar; every other character is dropped.
    void ThresholdFieldKeyPress(ui::Edit& field, ui::TrackBar& bar, char& key);

    // ConfigurationChoice: what the page holds now.
    bool settingsToApply(ConfigurationSettings& settings) override;
    bool everyListChosen() const override;
    bool infrastructureMode() const override;
    // The controls differ from what the last load, join or Change left them showing.
    bool hasUnsavedEdits() const override;

    // An access point has been joined from the AP Browser: the page shows its SSID and
    // infrastructure, as the join stored them for the driver's next start.
    void showJoinedNetwork(std::string_view ssid);
    // A channel chosen elsewhere (the Channels page's suggestion for an ad hoc network): the
    // page selects it the next time it is shown, over the stored one. Only Change stores and
    // sends it; a channel the list does not offer is not selected.
    void proposeChannel(int channel) { proposedChannel_ = channel; }

    WLAN_CONFIGURATION_PAGE_CONTROLS(WLAN_CONTROL_MEMBER)

  private:
    ConfigurationSettings shownSettings(StoredNumber channel) const;
    // The channel the list shows, -1 for none.
    StoredNumber shownChannel() const;
    // What the page shows now is what the driver key holds.
    void markSaved();
    void moveTrackBarToField(ui::Edit& field, ui::TrackBar& bar);

    SettingsService& settings_;
    PageHost& host_;
    MessageRoute& messages_;
    ApplyReport& reports_;
    int proposedChannel_ = 0;
    // What the page showed when it last matched the driver key (none before the first load).
    bool saved_ = false;
    ConfigurationSettings savedSettings_;
};

}  // namespace wlan
