#pragma once
// The AP Browser page: the site survey of the access points the adapter hears, scans started
// and stopped by the user, and joining a listed access point by double click or Enter.
#include <cstdint>
#include <vector>

#include "app/AdapterSession.h"
#include "app/ControlFactory.h"
#include "app/PageHost.h"
#include "settings/ApplyReport.h"
#include "ui/Controls.h"
#include "views/SiteSurvey.h"

namespace wlan {

class ConfigurationPage;

class ApBrowserPage {
  public:
    ApBrowserPage(ui::TabSheet* sheet, AdapterSession& session, PageHost& host,
                  ConfigurationPage& configuration, ApplyReport& reports);
    ApBrowserPage(const ApBrowserPage&) = delete;
    ApBrowserPage& operator=(const ApBrowserPage&) = delete;

    // The page's show event and its refresh, which the poll tick runs while the page is active
    // and a scan is on: lists the site survey.
    void ApBrowserTabSheetShow();
    void ApBrowserTabSheetHide();
    void ScanButtonClick();
    void StopButtonClick();
    void APSStringGridDblClick();
    void APSStringGridKeyPress(char& key);
    // Zeroes `list`, then reads the driver's site survey into it; true when the read worked.
    bool ReadSiteSurvey(SiteSurveyList& list);
    // True when the driver answers the standard 802.11 requests.
    bool ProbeStandardOids();

    // True while a scan the user started runs.
    bool scanActive() const { return ScanActive; }

    void listControls(std::vector<ui::Component*>& out);

    // A scan started with Scan and not yet stopped.
    bool ScanActive = false;
    // The list last read (joins take their entry from it), kept for the whole run, with the
    // number of entries it listed.
    SiteSurveyList SiteSurvey{};
    std::int32_t SiteSurveyListed = 0;

    WLAN_AP_BROWSER_PAGE_CONTROLS(WLAN_CONTROL_MEMBER)

  private:
    void setScanButtons(bool scanning);

    AdapterSession& session_;
    PageHost& host_;
    ConfigurationPage& configuration_;
    ApplyReport& reports_;
};

}  // namespace wlan
