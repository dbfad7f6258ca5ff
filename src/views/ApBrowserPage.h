#pragma once
// The AP Browser page: the site survey of the access points the adapter hears, scans started
// and stopped by the user, and joining a listed access point by double click or Enter.
#include <cstdint>
#include <vector>

#include "app/AdapterSession.h"
#include "app/ControlFactory.h"
#include "app/Page.h"
#include "app/PageHost.h"
#include "app/Texts.h"
#include "settings/ApplyReport.h"
#include "ui/Controls.h"
#include "views/SignalSounder.h"
#include "views/SiteSurvey.h"

namespace wlan {

class ConfigurationPage;
class EncryptionPage;

class ApBrowserPage final : public Page {
  public:
    ApBrowserPage(ui::TabSheet* sheet, AdapterSession& session, PageHost& host,
                  ConfigurationPage& configuration, EncryptionPage& encryption,
                  ApplyReport& reports, SignalSounder& sounder, const Texts& texts);
    ApBrowserPage(const ApBrowserPage&) = delete;
    ApBrowserPage& operator=(const ApBrowserPage&) = delete;

    // Page: the list is read when shown and, while a scan runs, on each poll tick while it is
    // the active page; leaving the page stops the scan.
    void listControls(std::vector<ui::Component*>& out) override;
    void tick(bool active) override;
    void shown() override { ApBrowserTabSheetShow(); }
    void hidden() override { ApBrowserTabSheetHide(); }

    // The page's show event and its refresh, which the poll tick runs while the page is active
    // and a scan is on: lists the site survey.
    void ApBrowserTabSheetShow();
    // The poll tick's refresh while a scan runs: the list read and shown again, but not while
    // the user points at it (Grid::userPointing), so that a double click joins the row its
    // first click chose.
    void ScanTick();
    void ApBrowserTabSheetHide();
    void ScanButtonClick();
    void StopButtonClick();
    void APSStringGridDblClick();
    void APSStringGridKeyPress(char& key);
    // A click on a column's heading: the list in that column's order, or in the reverse order
    // when it already is.
    void APSStringGridHeadingClick(int column);
    // Zeroes `list`, then reads the driver's site survey into it; true when the read worked.
    bool ReadSiteSurvey(SiteSurveyList& list);
    // True when the driver answers the standard 802.11 requests.
    bool ProbeStandardOids();

    // True while a scan the user started runs.
    bool scanActive() const { return ScanActive; }

    // The row's menu: "Track with tone", ticked while the row's access point is tracked, and
    // offered only where a sound device plays it and the row lists an access point.
    void APSStringGridContextMenu();
    // Tracks the highlighted row's access point with the tone during the scan, or stops when it
    // is the one tracked.
    void TrackWithToneClick();
    bool tracking() const { return tracking_; }

    // A scan started with Scan and not yet stopped.
    bool ScanActive = false;
    // The list last read (joins take their entry from it), kept for the whole run, with the
    // number of entries it listed.
    SiteSurveyList SiteSurvey{};
    std::int32_t SiteSurveyListed = 0;
    // The order the user chose, kept for the whole run: the column (-1: the driver's order) and
    // its direction. Row r (1..) shows entry RowEntries[r - 1] of SiteSurvey.
    int SortColumn = -1;
    bool SortDescending = false;
    SurveyOrder RowEntries{};

    WLAN_AP_BROWSER_PAGE_CONTROLS(WLAN_CONTROL_MEMBER)

  private:
    void setScanButtons(bool scanning);
    // Fills the grid's rows from the list in the chosen order.
    void fillRows();
    // The grid row (1..) that shows the entry with `bssid`, 0 when none does.
    int rowShowing(const std::array<std::uint8_t, kMacAddressSize>& bssid) const;
    std::array<std::uint8_t, kMacAddressSize> bssidOfRow(int row) const;
    // The entry of the list as last read that row `row` shows: the one whose BSSID is what the
    // row's cell shows. False when the row shows none.
    bool entryOfRow(int row, std::uint8_t& entry) const;
    // The place of the entry with `bssid` in the driver's list as it is now (`place`: in, its
    // place as last read; out, its place now); false when the list cannot be read or holds it
    // no more.
    bool placeInFreshList(const std::array<std::uint8_t, kMacAddressSize>& bssid,
                          std::uint8_t& place);

    void stopTracking();

    AdapterSession& session_;
    PageHost& host_;
    ConfigurationPage& configuration_;
    EncryptionPage& encryption_;
    ApplyReport& reports_;
    SignalSounder& sounder_;
    const Texts& texts_;
    bool tracking_ = false;
    std::array<std::uint8_t, kMacAddressSize> tracked_{};
};

}  // namespace wlan
