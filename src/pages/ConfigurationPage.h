#pragma once
// The Configuration page: network type, channel, SSID, rate, preamble and the two thresholds,
// loaded from the adapter's driver key and, with Change, stored there and sent to the adapter.
#include <string_view>
#include <vector>

#include "app/AdapterSession.h"
#include "app/ControlFactory.h"
#include "app/MessageRoute.h"
#include "app/Page.h"
#include "app/PageHost.h"
#include "pages/ApplyReport.h"
#include "records/ConfigRecord.h"
#include "settings/ConfigurationSettings.h"
#include "settings/StoredSettings.h"
#include "ui/Controls.h"

namespace wlan {

class ConfigurationPage final : public Page {
  public:
    ConfigurationPage(ui::TabSheet* sheet, AdapterSession& session, PageHost& host,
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

    // What Change would store now (the channel as its number); false, with the user told,
    // when no channel is selected.
    bool settingsToApply(ConfigurationSettings& settings);
    // Every list of the page has an item chosen (a load of a value outside a list chooses
    // none).
    bool everyListChosen() const;
    // Stores `settings` in the selected adapter's driver key, in the table's order; false when
    // a write was refused, and then all of the run's writes are put back. The writes go through
    // `writes`, so that a write refused later in the same run puts these back too.
    bool store(const ConfigurationSettings& settings, StoreWrites& writes);
    // Sends `settings` as the configuration record.
    ApplyOutcome send(const ConfigurationSettings& settings);

    // The adapter's live configuration record; false when no adapter is ready or the query
    // fails.
    bool QueryConfigRecord(ConfigRecord& record);

    // True when the page's network type is infrastructure (the Status page's bars mean
    // something only then).
    bool infrastructureMode() const;
    // An access point is being joined from the AP Browser: its SSID and infrastructure are
    // stored for the driver's next start, and the page shows them. False, with the page
    // unchanged and nothing stored, when the driver key refuses them.
    bool joinedNetwork(std::string_view ssid);
    // The channels the Channel list offers: the regulatory domain's, as last loaded.
    ChannelList offeredChannels() const { return offered_; }
    // A channel chosen elsewhere (the Channels page's suggestion for an ad hoc network): the
    // page selects it the next time it is shown, over the stored one. Only Change stores and
    // sends it; a channel the list does not offer is not selected.
    void proposeChannel(int channel) { proposedChannel_ = channel; }

    WLAN_CONFIGURATION_PAGE_CONTROLS(WLAN_CONTROL_MEMBER)

  private:
    // Change: the page's settings stored and sent. Refused, with nothing stored or sent, when
    // no adapter is selected or no channel is (the user is told).
    ApplyOutcome ApplyConfiguration();
    ConfigurationSettings shownSettings(StoredNumber channel) const;
    void moveTrackBarToField(ui::Edit& field, ui::TrackBar& bar);

    AdapterSession& session_;
    PageHost& host_;
    MessageRoute& messages_;
    ApplyReport& reports_;
    ChannelList offered_;
    int proposedChannel_ = 0;
};

}  // namespace wlan
