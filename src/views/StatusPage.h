#pragma once
// The Status page: the adapter's MAC address and its live state from the configuration record,
// and the tray picture for connected or not connected.
#include <string_view>
#include <vector>

#include "app/AdapterSession.h"
#include "app/ControlFactory.h"
#include "app/Page.h"
#include "app/PageHost.h"
#include "app/Texts.h"
#include "ui/Controls.h"

namespace wlan {

class ConfigurationPage;

class StatusPage final : public Page {
  public:
    StatusPage(ui::TabSheet* sheet, AdapterSession& session, PageHost& host, const Texts& texts,
               const ConfigurationPage& configuration);
    StatusPage(const StatusPage&) = delete;
    StatusPage& operator=(const StatusPage&) = delete;

    // Page: the adapter in use is noted when it becomes ready; every poll tick refreshes the
    // page, shown or not, and adds a point to the signal history.
    void listControls(std::vector<ui::Component*>& out) override;
    void load() override { adapterInUse(session_.CurrentAdapterIndex); }
    void tick(bool active) override;
    void shown() override { StatusTabSheetShow(); }

    // The page's show event and its refresh: the poll tick runs it every second also while the
    // page is hidden, since it keeps the tray picture current.
    void StatusTabSheetShow();

    // What the tray tip repeats: the SSID and the connection as the page shows them, and the
    // signal in percent as last read in infrastructure mode (-1: none).
    std::string_view ssidText() const { return SSIDEdit.text(); }
    std::string_view connectionText() const { return StatusEdit.text(); }
    std::string_view signalCaption() const { return SignalLabel.caption(); }
    int signalPercent() const { return signalPercent_; }
    int linkQualityPercent() const { return qualityPercent_; }
    // Whether the last refresh read the link, and whether it was up then.
    bool linkRead() const { return linkRead_; }
    bool linkUp() const { return linkUp_; }

    // One poll tick's point of the signal history: the readings of the refresh the tick ran,
    // or a gap where it got none.
    void SignalHistoryTick();
    // The adapter in use has list index `index`: the history of another adapter goes.
    void adapterInUse(int index);

    WLAN_STATUS_PAGE_CONTROLS(WLAN_CONTROL_MEMBER)
    WLAN_STATUS_PAGE_LATER_CONTROLS(WLAN_CONTROL_MEMBER)

  private:
    AdapterSession& session_;
    // The last refresh's readings for the history: set when it read the record.
    bool readingFresh_ = false;
    bool readingAdHoc_ = false;
    bool linkRead_ = false;
    bool linkUp_ = false;
    int signalPercent_ = -1;
    int qualityPercent_ = -1;
    int historyAdapter_ = -1;
    PageHost& host_;
    const Texts& texts_;
    const ConfigurationPage& configuration_;
};

}  // namespace wlan
