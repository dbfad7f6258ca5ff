#pragma once
// The AP Browser page: the site survey of the access points the adapter hears, scans started
// and stopped by the user, and joining a listed access point by double click, Enter or Join.
// The list remembers: an access point the latest read no longer holds stays, in grey, until it
// has been gone for ten minutes. Ctrl+C copies the selected rows, Export... writes the rows
// listed. The filters above the list (SSID text, minimum signal, hide what is not heard now)
// choose the rows listed and are kept per user as they change. Session... opens a menu: a
// survey session recorded to a file, a session file shown in the list (the filters choose its
// rows too; an access point's signal over its span), two merged, one exported as CSV or KML.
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
#include "core/SignalHistory.h"
#include "core/SignalSounder.h"
#include "core/SurveyLog.h"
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
    // The Session... button's menu, its items as they may be chosen now (kSessionMenu in the
    // page's source: one line an item), and the choice of one.
    void SessionButtonClick();
    void SessionMenuChoose(int index);
    // Starts a survey session to a file chosen in the save dialog (and the scan, when none
    // runs); Stop ends the one running. SurveySession appends every read to it.
    void StartSessionClick();
    void StopSessionClick() { endSession(); }
    bool sessionOn() const { return sessionOn_; }
    // A session file chosen in the open dialog, shown in the list in place of the live one: its
    // access points, its name, span and count on the line under it. The scan stops; no read,
    // no join while it is shown. A file that is not a session changes nothing.
    void OpenSessionClick();
    void LiveListClick();
    bool fileShown() const { return view_ != View::Live; }
    // The chosen row's access point: its signal over the file's whole span in the plot, in the
    // list's place; List (the Join button, while the plot shows) shows the rows again.
    void PlotClick();
    bool plotShown() const { return view_ == View::Plot; }
    // Two session files chosen in turn, merged into a third, written whole or not at all.
    void MergeSessionsClick();
    // The session shown (or, with none, one chosen in the open dialog) to a file of the type
    // chosen in the save dialog: KML, or CSV of the access points whose SSID holds a text and
    // whose best signal is at least a number, both asked for before anything is written.
    void ExportSessionClick();
    // True once after a session ended because its file could not be written: the shell tells
    // the user after the tick, which a box would hold up.
    bool takeSessionFailure() {
        const bool failed = sessionFailed_;
        sessionFailed_ = false;
        return failed;
    }
    // The plot's places with a reading, and the best of them (-1: none).
    int plotReadings() const;
    int plotBest() const;
    // The GPS receiver's dialog, from the Session... menu: its port and speed
    // (pages/GpsReceiverDialog).
    void GpsReceiverClick();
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
    WLAN_AP_BROWSER_PAGE_SESSION_FILE_CONTROLS(WLAN_CONTROL_MEMBER)
    WLAN_AP_BROWSER_PAGE_GPS_CONTROLS(WLAN_CONTROL_MEMBER)

  private:
    enum class View { Live, File, Plot };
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
    // The rows shown: the memory's, or the file's access points.
    int shownCount() const;
    MemoryRow shownRow(int row) const;
    RememberedAp rememberedOf(const SessionAp& ap) const;
    void sortFileAps();
    void fillFileRows();
    const SessionAp& fileApOfRow(int row) const;
    void showFileSummary();
    std::string spanWords(std::int64_t seconds) const;
    void showView(View view);
    // A session file chosen in the open dialog titled `title`, read and checked: false (the
    // user told why, where it was not a cancel) when there is none to use.
    bool readSessionFile(TextId title, std::vector<SurveyReading>& readings, std::string& path);
    // A file write that failed, told in a box (a user's action, never a tick, asks for it).
    void showWriteFailure(const platform::WriteResult& written);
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
    bool sessionFailed_ = false;
    std::string sessionCaption_;
    // The session file shown: its readings, access points, name and span.
    View view_ = View::Live;
    std::vector<SurveyReading> fileReadings_;
    std::vector<SessionAp> fileAps_;
    // The file's rows the filters let through: row r shows fileAps_[fileRows_[r - 1]].
    std::vector<std::size_t> fileRows_;
    std::string fileName_;
    std::int64_t fileFrom_ = 0;
    std::int64_t fileTo_ = 0;
    std::string joinCaption_;
    SignalHistory plotHistory_;
};

}  // namespace wlan
