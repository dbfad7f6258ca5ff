#pragma once
// The Configuration page: network type, channel, SSID, rate, preamble and the two thresholds,
// loaded from the adapter's driver key and, with Change, stored there and sent to the adapter.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "app/AdapterSession.h"
#include "app/ControlFactory.h"
#include "app/MessageRoute.h"
#include "app/PageHost.h"
#include "settings/ApplyReport.h"
#include "settings/ConfigRecord.h"
#include "settings/StoredSettings.h"
#include "ui/Controls.h"

namespace wlan {

// The SSID of a driver key without one: any network.
inline constexpr const char* kDefaultSsid = "ANY";

// The Configuration page's settings as the driver key keeps them. List settings hold the list
// position (-1: none).
struct ConfigurationSettings {
    StoredNumber networkType = 0;
    StoredNumber channel = 0;
    std::string ssid;
    StoredNumber txRate = 0;
    StoredNumber preamble = 0;
    StoredNumber rtsThreshold = 0;
    StoredNumber fragThreshold = 0;

    bool operator==(const ConfigurationSettings&) const = default;
};

class ConfigurationPage {
  public:
    ConfigurationPage(ui::TabSheet* sheet, AdapterSession& session, PageHost& host,
                      MessageRoute& messages, ApplyReport& reports);
    ConfigurationPage(const ConfigurationPage&) = delete;
    ConfigurationPage& operator=(const ConfigurationPage&) = delete;

    // Fills the page from the driver key of the selected adapter; the page's show event, and
    // run when an adapter becomes ready.
    void LoadConfigurationTab();
    void ConfigurationTabSheetShow();
    // Stores the page's settings and sends them to the adapter. Refused, with nothing stored
    // or sent, when no adapter is selected or no channel is (the user is told).
    ApplyOutcome ApplyConfiguration();
    // Stores `settings` (the channel as its number) in the selected adapter's driver key, in
    // the table's order, and sends them as the configuration record; nothing is sent when a
    // write is refused. The writes go through `writes`, so that a write refused later in the
    // same apply puts these back too.
    ApplyOutcome applySettings(const ConfigurationSettings& settings, StoreWrites& writes);
    // The two halves of applySettings, for an apply that stores more before it sends: the
    // writes (false when one was refused, and then all of the run's writes are put back), and
    // the configuration record.
    bool storeConfiguration(const ConfigurationSettings& settings, StoreWrites& writes);
    ApplyOutcome sendConfiguration(const ConfigurationSettings& settings);
    // What Change would store now (the channel as its number); false, with the user told,
    // when no channel is selected.
    bool settingsToApply(ConfigurationSettings& settings);
    // Every list of the page has an item chosen (a load of a value outside a list chooses
    // none).
    bool everyListChosen() const;
    void ChangeButtonClick();
    void RTSTrackBarChange();
    void FragmentationTrackBarChange();
    // The number fields beside the track bars: leaving one, or Enter in it, moves its bar.
    void RTSSizeLabelExit();
    void FragmentationSizeLabelExit();
    // Digits and Backspace pass; Enter moves the bar; every other character is dropped.
    void ThresholdFieldKeyPress(ui::Edit& field, ui::TrackBar& bar, char& key);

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

    void listControls(std::vector<ui::Component*>& out);

    WLAN_CONFIGURATION_PAGE_CONTROLS(WLAN_CONTROL_MEMBER)

  private:
    ConfigurationSettings shownSettings(int channel) const;
    void moveTrackBarToField(ui::Edit& field, ui::TrackBar& bar);

    AdapterSession& session_;
    PageHost& host_;
    MessageRoute& messages_;
    ApplyReport& reports_;
};

}  // namespace wlan
