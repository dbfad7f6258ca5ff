#pragma once
// The Status page: the adapter's MAC address and its live state from the configuration record,
// and the tray picture for connected or not connected.
#include <string>
#include <string_view>
#include <vector>

#include "app/AdapterSession.h"
#include "app/ControlFactory.h"
#include "app/PageHost.h"
#include "ui/Controls.h"

namespace wlan {

class ConfigurationPage;

class StatusPage {
  public:
    StatusPage(ui::TabSheet* sheet, AdapterSession& session, PageHost& host,
               const ConfigurationPage& configuration);
    StatusPage(const StatusPage&) = delete;
    StatusPage& operator=(const StatusPage&) = delete;

    // The page's show event and its refresh: the poll tick runs it every second also while the
    // page is hidden, since it keeps the tray picture current.
    void StatusTabSheetShow();

    // What the tray tip repeats: the SSID and the connection as the page shows them.
    std::string_view ssidText() const { return SSIDEdit.text(); }
    std::string_view connectionText() const { return StatusEdit.text(); }

    // The page's controls in control-table order.
    void listControls(std::vector<ui::Component*>& out);

    // The catalogue's wording of the connection, or the built-in one.
    std::string ConnectWithMessage = "Connected with";
    std::string DisconnectWithMessage = "No connection";

    WLAN_STATUS_PAGE_CONTROLS(WLAN_CONTROL_MEMBER)

  private:
    AdapterSession& session_;
    PageHost& host_;
    const ConfigurationPage& configuration_;
};

}  // namespace wlan
