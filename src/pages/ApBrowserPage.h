#pragma once
// The AP Browser page: the site survey of the access points the adapter hears, scans started
// and stopped by the user, and joining a listed access point by double click, Enter or Join.
// The list remembers: an access point the latest read no longer holds stays, in grey, until it
// has been gone for ten minutes. Ctrl+C copies the selected rows, Export... writes the rows
// listed. The filters above the list (SSID text, minimum signal, hide what is not heard now)
// choose the rows listed and are kept per user as they change.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/AdapterSession.h"
#include "app/ControlFactory.h"
#include "app/MessageRoute.h"
#include "app/Page.h"
#include "app/PageHost.h"
#include "app/Texts.h"
#include "core/GpsReceiver.h"
#include "core/SettingsService.h"
#include "core/SignalSounder.h"
#include "core/SurveyMemory.h"
#include "core/SurveySession.h"
#include "core/UserValues.h"
#include "pages/ApplyReport.h"
#include "platform/GrowingFile.h"
#include "platform/System.h"
#include "platform/UserStore.h"
#include "records/SiteSurvey.h"
#include "ui/Controls.h"

namespace wlan {

// What the page needs of the system beside the adapter: the clock and the clipboard, the save
// dialog and the files it writes, the per-user store that keeps the filters and the GPS port.
struct SurveyServices {
    platform::System& system;
    platform::Dialogs& dialogs;
    platform::UserFiles& files;
    platform::UserStore& store;
    // The file a survey session grows in.
    platform::GrowingFile& sessionFile;
    // The GPS receiver whose position tags the session's readings; its port and speed are kept
    // in the store.
    GpsReceiver& gps;
};

class ApBrowserPage final : public Page {
  public:
    ApBrowserPage(ui::TabSheet* sheet, AdapterSession& session, SurveySession& survey,
                  SettingsService& settings, PageHost& host, ApplyReport& reports,
                  MessageRoute& messages, SignalSounder& sounder, const Texts& texts,
                  SurveyServices services);
    ApBrowserPage(const ApBrowserPage&) = delete;
    ApBrowserPage& operator=(const ApBrowserPage&) = delete;

    // Page: the list is read when shown and, while a scan runs, on each poll tick while it is
    // the active page; leaving the page stops the scan.
    void listControls(std::vector<ui::Component*>& out) override;
    void tick(bool active) override;
    void shown() override { ApBrowserTabSheetShow(); }
    void hidden() override { ApBrowserTabSheetHide(); }

    // The page's show event and its refresh, which the poll tick runs while the page is active
    // and a scan is on: the survey read and the list shown.
    void ApBrowserTabSheetShow();
    // The poll tick's refresh while a scan runs: the list read and shown again, but not while
    // the user points at it (Grid::userPointing), so that a double click joins the row its
    // first click chose.
    void ScanTick();
    void ApBrowserTabSheetHide();
    void ScanButtonClick();
    void StopButtonClick();
    void APSStringGridDblClick();
    // Enter joins; Ctrl+C copies the selected rows; Ctrl+A selects every row; Ctrl+L aligns.
    void APSStringGridKeyPress(char& key);
    // A click on a column's heading: the list in that column's order, or in the reverse order
    // when it already is.
    void APSStringGridHeadingClick(int column);
    void APSStringGridSelectionChange();
    void JoinButtonClick() { APSStringGridDblClick(); }
    void ExportApsButtonClick();
    // Starts a survey session to a file chosen in the save dialog (and the scan, when none
    // runs), or ends the one running: SurveySession appends every read to it.
    void SessionButtonClick();
    bool sessionOn() const { return sessionOn_; }
    // The GPS receiver's dialog: its port and speed (pages/GpsReceiverDialog).
    void GpsButtonClick();
    // The selected rows with the headings, as tab-separated text, onto the clipboard.
    void CopySelectedRows();
    void SelectAllRows();

    // The row's menu: "Track with tone", ticked while the row's access point is tracked, and
    // offered where the row lists an access point, unless asking for the sound device has
    // found none that plays the tone.
    void APSStringGridContextMenu();
    // Tracks the highlighted row's access point with the tone during the scan, or stops when it
    // is the one tracked. The first tone wanted asks for the sound device: without one that
    // plays it, nothing is tracked and the item is no longer offered.
    void TrackWithToneClick();
    bool tracking() const { return tracking_; }
    // The row menu's "Align on this access point", or Ctrl+L: the alignment view opens on the
    // current row's access point.
    void AlignClick();

    // The filters as the user left them (at start-up), and as the user changes them: the list
    // filled again and the filters stored.
    void loadFilters();
    void FilterChange(UserValueId changed);

    WLAN_AP_BROWSER_PAGE_CONTROLS(WLAN_CONTROL_MEMBER)
    WLAN_AP_BROWSER_PAGE_LATER_CONTROLS(WLAN_CONTROL_MEMBER)
    WLAN_AP_BROWSER_PAGE_FILTER_CONTROLS(WLAN_CONTROL_MEMBER)
    WLAN_AP_BROWSER_PAGE_SESSION_CONTROLS(WLAN_CONTROL_MEMBER)
    WLAN_AP_BROWSER_PAGE_GPS_CONTROLS(WLAN_CONTROL_MEMBER)

  private:
    using Bssid = std::array<std::uint8_t, kMacAddressSize>;

    void setScanButtons(bool scanning);
    // Fills the grid's rows from the memory in the chosen order, greys what is not heard now,
    // and says how many there are.
    void fillRows();
    void showSummary();
    // The line that says what the GPS receiver gives, on every tick, shown or not.
    void showGps();
    void updateJoinButton();
    MemoryFilter filter() const;
    // The rows the filters let through, the selection kept on the access points still listed.
    void showFiltered();
    // The memory entry that row `row` (1..) shows, or memory().size() when none.
    std::size_t entryOfRow(int row) const;
    // The grid row (1..) that shows the entry with `bssid`, 0 when none does.
    int rowShowing(const Bssid& bssid) const;
    // The selection as access points, so that it stays with them when the rows move.
    void rememberSelection();
    void restoreSelection();
    std::string headingsAnd(const std::vector<int>& rows, bool csv) const;

    void stopTracking();
    void endSession();
    const SurveyMemory& memory() const { return survey_.memory(); }

    AdapterSession& session_;
    SurveySession& survey_;
    SettingsService& settings_;
    PageHost& host_;
    ApplyReport& reports_;
    MessageRoute& messages_;
    SignalSounder& sounder_;
    const Texts& texts_;
    SurveyServices services_;
    // The order the user chose, kept for the whole run: the column (-1: first heard first) and
    // its direction. Row r (1..shownRows_) shows memory().at(rowEntries_[r - 1]).
    int sortColumn_ = -1;
    bool sortDescending_ = false;
    MemoryOrder rowEntries_{};
    std::size_t shownRows_ = 0;
    // While the filters are set from the stored values: no change is stored back.
    bool loadingFilters_ = false;
    // The selected access points while the rows are filled again.
    std::array<Bssid, SurveyMemory::kCapacity> selectedBssids_{};
    std::size_t selectedCount_ = 0;
    Bssid currentBssid_{};
    // The access point the tone follows during a scan, while tracking_.
    bool tracking_ = false;
    Bssid tracked_{};
    bool sessionOn_ = false;
    std::string sessionCaption_;
};

}  // namespace wlan
