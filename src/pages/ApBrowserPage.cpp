// The AP Browser page: the site survey of the access points the adapter hears, scans started
// and stopped by the user, and joining a listed access point by double click or Enter.
//
// The driver comes in two flavours. One answers the standard NDIS 802.11 requests and is
// scanned and joined through them; the other knows only the vendor requests. Each scan, stop
// and join first asks a standard question to learn which one it talks to. The list itself is
// always read through the vendor request.
#include "pages/ApBrowserPage.h"

#include <algorithm>
#include <charconv>

#include "app/FileReport.h"
#include "core/UserValues.h"
#include "pages/GpsReceiverDialog.h"
#include "platform/Win32Codes.h"
#include "records/AddressText.h"
#include "records/Csv.h"

namespace wlan {
namespace {

constexpr char kCarriageReturn = 13;
// Ctrl+A and Ctrl+C as the keyboard types them: the letters' places in the alphabet.
constexpr char kCtrlA = 1;
constexpr char kCtrlC = 3;
// Ctrl+L: lock the alignment view onto the row's access point.
constexpr char kCtrlL = 12;
// The row menu's items.
constexpr int kTrackItem = 0;
constexpr int kAlignItem = 1;

using namespace layout;
using Widths = std::vector<int>;
using Headings = std::vector<std::string>;
using Items = std::vector<std::string>;
// The SSID filter holds at most a whole SSID.
constexpr std::size_t kMaxSsidLength = survey_entry::kSsidCapacity;
using Legends = std::array<std::string, 2>;

// The signal is what a user looks for first: its first click puts the strongest on top, and so
// does the best signal's. The other columns start ascending.
bool descendingFirst(int column) {
    return column == kMemorySignalColumn || column == kMemoryBestColumn;
}

// The Session... menu, in the order shown: each item's text, what choosing it does and when it
// may be chosen (null: always).
struct SessionMenuItem {
    TextId caption;
    void (ApBrowserPage::*choose)();
    bool (*offered)(const ApBrowserPage&);
};
constexpr SessionMenuItem kSessionMenu[] = {
    {TextId::SessionStartItem, &ApBrowserPage::StartSessionClick,
     [](const ApBrowserPage& p) { return !p.sessionOn() && !p.fileShown(); }},
    {TextId::SessionStop, &ApBrowserPage::StopSessionClick,
     [](const ApBrowserPage& p) { return p.sessionOn(); }},
    // A session records the live list, which a file shown takes the place of.
    {TextId::SessionOpenItem, &ApBrowserPage::OpenSessionClick,
     [](const ApBrowserPage& p) { return !p.sessionOn(); }},
    {TextId::SessionMergeItem, &ApBrowserPage::MergeSessionsClick, nullptr},
    {TextId::SessionExportItem, &ApBrowserPage::ExportSessionClick, nullptr},
    {TextId::SessionLiveItem, &ApBrowserPage::LiveListClick,
     [](const ApBrowserPage& p) { return p.fileShown(); }},
    {TextId::GpsItem, &ApBrowserPage::GpsReceiverClick, nullptr},
};

// A session file is read whole on the window's thread, on the user's command, while the window
// waits: eight hours of twelve access points heard every second are some 50 MB, read in 0.15 s
// on the benchmark's machine (bench/SurveySessionBench.cpp). A file larger than this (some ten
// hours of that) is refused rather than read for longer with the window held.
constexpr std::size_t kMaxSessionFileBytes = std::size_t{64} << 20;
constexpr std::size_t kMaxFilterLength = 32;

TimeOfDay timeOfDay(std::int64_t time) {
    const auto seconds = static_cast<unsigned>(((time % 86400) + 86400) % 86400);
    return {static_cast<std::uint8_t>(seconds / 3600), static_cast<std::uint8_t>(seconds / 60 % 60),
            static_cast<std::uint8_t>(seconds % 60)};
}

// The last part of a path: what the line under the list names the file by.
std::string_view fileNameOf(std::string_view path) {
    const std::size_t slash = path.find_last_of("\\/");
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

bool endsWithNoCase(std::string_view text, std::string_view ending) {
    if (text.size() < ending.size()) {
        return false;
    }
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    return std::equal(ending.begin(), ending.end(), text.end() - ending.size(),
                      [&](char a, char b) { return lower(a) == lower(b); });
}

}  // namespace

ApBrowserPage::ApBrowserPage(ui::TabSheet* sheet, AdapterSession& session, SurveySession& survey,
                             SettingsService& settings, PageHost& host, ApplyReport& reports,
                             MessageRoute& messages, SignalSounder& sounder, const Texts& texts,
                             SurveyServices services)
    : WLAN_AP_BROWSER_PAGE_CONTROLS(WLAN_CONTROL_INIT)
          WLAN_AP_BROWSER_PAGE_LATER_CONTROLS(WLAN_CONTROL_INIT)
              WLAN_AP_BROWSER_PAGE_FILTER_CONTROLS(WLAN_CONTROL_INIT)
                  WLAN_AP_BROWSER_PAGE_SESSION_CONTROLS(WLAN_CONTROL_INIT)
                      WLAN_AP_BROWSER_PAGE_SESSION_FILE_CONTROLS(WLAN_CONTROL_INIT)
                          WLAN_AP_BROWSER_PAGE_GPS_CONTROLS(WLAN_CONTROL_INIT) session_(session),
      survey_(survey),
      settings_(settings),
      host_(host),
      reports_(reports),
      messages_(messages),
      sounder_(sounder),
      texts_(texts),
      services_(services) {
    // Eight columns are wider than the list, which scrolls sideways: the SSID keeps its design
    // width, so that Channel and Signal stay in view beside it, and a row's tip shows the whole
    // SSID when its cell is cut short. No column is narrower than its design width, however
    // short its heading ("Ch.") or its cells. Several rows can be selected, to be copied
    // together.
    APSStringGrid.setFillColumn(kSsidColumn);
    APSStringGrid.setKeepsDesignWidths(true);
    APSStringGrid.setTipColumn(kSsidColumn);
    APSStringGrid.setMultiSelect(true);
    APSStringGrid.onHeadingClick = [this](int column) { APSStringGridHeadingClick(column); };
    APSStringGrid.onUserSelect = [this] { APSStringGridSelectionChange(); };
    ScanButton.onClick = [this] { ScanButtonClick(); };
    StopButton.onClick = [this] { StopButtonClick(); };
    JoinButton.onClick = [this] { JoinButtonClick(); };
    ExportApsButton.onClick = [this] { ExportApsButtonClick(); };
    SessionButton.onClick = [this] { SessionButtonClick(); };
    APSStringGrid.onDblClick = [this] { APSStringGridDblClick(); };
    APSStringGrid.onKeyPress = [this](char& key) { APSStringGridKeyPress(key); };
    APSStringGrid.onContextMenu = [this] { APSStringGridContextMenu(); };
    APSStringGrid.onContextChoose = [this](int item) {
        if (fileShown()) {
            PlotClick();
        } else if (item == kTrackItem) {
            TrackWithToneClick();
        } else if (item == kAlignItem) {
            AlignClick();
        }
    };
    SessionButton.onMenuChoose = [this](int index) { SessionMenuChoose(index); };
    JoinButton.setEnabled(false);
    SessionPlot.setVisible(false);
    MinSignalComboBox.setItemIndex(0);
    SsidFilterEdit.onChange = [this] { FilterChange(UserValueId::ApFilterSsid); };
    MinSignalComboBox.onChange = [this] { FilterChange(UserValueId::ApFilterMinSignal); };
    HideGoneCheckBox.onClick = [this] { FilterChange(UserValueId::ApFilterHideGone); };
}

// The later controls stand among the first ones as they are placed: Tab goes through a page's
// controls in the order they are made: the filters above the list first, each field after the
// label that names it, Hide not heard and the GPS line under the list, and Session, Export and
// Join stand before Scan and Stop.
void ApBrowserPage::listControls(std::vector<ui::Component*>& out) {
    out.insert(out.end(),
               {&SsidFilterLabel, &SsidFilterEdit, &MinSignalLabel, &MinSignalComboBox,
                &APSStringGrid, &SessionPlot, &HideGoneCheckBox, &GpsStatusLabel, &ApSummaryLabel,
                &SessionButton, &ExportApsButton, &JoinButton, &ScanButton, &StopButton});
}

namespace {
// The minimum signal's items: 0, 20, 40, 60 and 80 percent.
constexpr int kMinSignalStep = 20;
}  // namespace

MemoryFilter ApBrowserPage::filter() const {
    return {SsidFilterEdit.text(), std::max(0, MinSignalComboBox.itemIndex()) * kMinSignalStep,
            HideGoneCheckBox.checked()};
}

void ApBrowserPage::loadFilters() {
    const UserValueKey key(services_.store, userValueRow(UserValueId::ApFilterSsid).key);
    loadingFilters_ = true;
    std::string ssid;
    if (key.text(UserValueId::ApFilterSsid, kMaxSsidLength, ssid)) {
        SsidFilterEdit.setText(ssid);
    }
    // A stored number that is no item's leaves the filter at none.
    std::int32_t number = 0;
    if (key.number(UserValueId::ApFilterMinSignal, number) && number >= 0 &&
        number < MinSignalComboBox.count() * kMinSignalStep && number % kMinSignalStep == 0) {
        MinSignalComboBox.setItemIndex(number / kMinSignalStep);
    }
    if (key.number(UserValueId::ApFilterHideGone, number)) {
        HideGoneCheckBox.setChecked(number != 0);
    }
    loadingFilters_ = false;
    showFiltered();
}

void ApBrowserPage::FilterChange(UserValueId changed) {
    showFiltered();
    if (loadingFilters_) {
        return;
    }
    // Only the value the user changed: a keystroke in the SSID text writes one value.
    const MemoryFilter now = filter();
    if (changed == UserValueId::ApFilterSsid) {
        storeUserText(services_.store, changed, now.ssid);
    } else {
        storeUserValue(
            services_.store, changed,
            changed == UserValueId::ApFilterMinSignal ? now.minSignal : (now.hideGone ? 1 : 0));
    }
}

void ApBrowserPage::showFiltered() {
    if (fileShown()) {
        fillFileRows();
        updateJoinButton();
        return;
    }
    rememberSelection();
    fillRows();
    restoreSelection();
    updateJoinButton();
}

void ApBrowserPage::setScanButtons(bool scanning) {
    ScanButton.setEnabled(!scanning);
    StopButton.setEnabled(scanning);
}

void ApBrowserPage::ApBrowserTabSheetShow() {
    if (fileShown()) {
        // The file's rows stay as they are: nothing is read while it is shown.
        setScanButtons(false);
        ScanButton.setEnabled(true);
        return;
    }
    // The selection stays with the access points, not with the rows, when the order changes.
    rememberSelection();
    survey_.refresh();
    if (sessionOn_ && !survey_.logging()) {
        // A write failed: the session has ended, the lines before it stay. The shell says so
        // after the tick.
        endSession();
        sessionFailed_ = true;
    }
    fillRows();
    restoreSelection();
    setScanButtons(survey_.ScanActive());
    updateJoinButton();
}

void ApBrowserPage::tick(bool active) {
    showGps();
    if (!fileShown() && active && session_.AdapterReady() && survey_.ScanActive()) {
        ScanTick();
    }
    // Another page's read can be the one whose write failed.
    if (sessionOn_ && !survey_.logging()) {
        endSession();
        sessionFailed_ = true;
    }
}

void ApBrowserPage::ScanTick() {
    if (!APSStringGrid.userPointing()) {
        ApBrowserTabSheetShow();
    }
    if (!tracking_) {
        return;
    }
    // The tracked access point's signal as last read; silent while it is not heard.
    if (const int signal = survey_.heardSignal(tracked_); signal >= 0) {
        sounder_.request(ToneSource::TrackedAccessPoint, signal);
    }
}

void ApBrowserPage::APSStringGridContextMenu() {
    if (fileShown()) {
        const int row = APSStringGrid.highlightedRow();
        APSStringGrid.setContextItems(
            {{texts_[TextId::SessionPlotItem], false, row >= 1 && row <= shownCount()}});
        return;
    }
    const std::size_t entry = entryOfRow(APSStringGrid.highlightedRow());
    const bool listed = entry < memory().size();
    const bool tracked = listed && tracking_ && memory().at(entry).ap.bssid == tracked_;
    APSStringGrid.setContextItems(
        {{texts_[TextId::TrackWithTone], tracked, listed && (tracked || sounder_.available())},
         {texts_[TextId::AlignItem], false, listed}});
}

// Any access point the list shows, heard now or not, joined or not: the view waits for it.
void ApBrowserPage::AlignClick() {
    const std::size_t entry = entryOfRow(APSStringGrid.highlightedRow());
    if (entry < memory().size()) {
        host_.alignOn(memory().at(entry).ap.bssid);
    }
}

void ApBrowserPage::TrackWithToneClick() {
    const std::size_t entry = entryOfRow(APSStringGrid.highlightedRow());
    if (entry >= memory().size()) {
        return;
    }
    const Bssid bssid = memory().at(entry).ap.bssid;
    if (tracking_ && bssid == tracked_) {
        stopTracking();
        return;
    }
    if (sounder_.want(ToneSource::TrackedAccessPoint, true)) {
        tracking_ = true;
        tracked_ = bssid;
    }
}

void ApBrowserPage::stopTracking() {
    if (tracking_) {
        tracking_ = false;
        sounder_.want(ToneSource::TrackedAccessPoint, false);
    }
}

void ApBrowserPage::fillRows() {
    rowEntries_ = sortedMemoryOrder(memory(), sortColumn_, sortDescending_);
    shownRows_ = filterMemoryOrder(memory(), filter(), rowEntries_);
    const int remembered = static_cast<int>(shownRows_);
    for (int n = 0; n < remembered; ++n) {
        const RememberedAp& entry = memory().at(rowEntries_[static_cast<std::size_t>(n)]);
        const MemoryRow row = memoryRow(entry);
        for (int column = 0; column < kMemoryColumnCount; ++column) {
            APSStringGrid.setCell(column, n + 1, row[static_cast<std::size_t>(column)].view());
        }
        APSStringGrid.setRowDimmed(n + 1, !entry.heardNow);
    }
    if (remembered == 0) {
        // The grid keeps one data row even with nothing to list (or nothing the filters let
        // through): blank it, so that it does not
        // go on showing an access point.
        for (int column = 0; column < APSStringGrid.columnCount(); ++column) {
            APSStringGrid.setCell(column, 1, "");
        }
        APSStringGrid.setRowDimmed(1, false);
    }
    // Rows beyond the list keep their old texts, out of sight.
    APSStringGrid.setRowCount(remembered > 0 ? remembered + 1 : 2);
    showSummary();
}

// "12 access points, 3 not heard now, 5 filtered out": the number before each text, so
// that a translation only names the things counted; "1 access point" takes the singular.
void ApBrowserPage::showSummary() {
    FixedText<4 * MessageCatalog::kMaxTextLength + 36> summary;
    const std::size_t remembered = memory().size();
    const std::size_t gone = memory().notHeardNow();
    summary.appendDecimal(static_cast<std::uint32_t>(remembered))
        .append(' ')
        .append(texts_[remembered == 1 ? TextId::ApCountOne : TextId::ApCountMany]);
    if (gone > 0) {
        summary.append(", ")
            .appendDecimal(static_cast<std::uint32_t>(gone))
            .append(' ')
            .append(texts_[TextId::ApNotHeardNow]);
    }
    if (shownRows_ < remembered) {
        summary.append(", ")
            .appendDecimal(static_cast<std::uint32_t>(remembered - shownRows_))
            .append(' ')
            .append(texts_[TextId::ApFilteredOut]);
    }
    ApSummaryLabel.setCaption(summary.view());
}

void ApBrowserPage::showGps() {
    GpsStatusLabel.setCaption(gpsStatusText(services_.gps, texts_).view());
}

void ApBrowserPage::GpsReceiverClick() {
    GpsReceiverDialog(services_.gps,
                      GpsDialogServices{services_.dialogs, services_.store, messages_, texts_},
                      services_.system.now().monotonicMs);
    showGps();
}

// Join takes one access point heard now: not one that has faded (the adapter no longer hears
// it), nor one among several selected rows.
void ApBrowserPage::updateJoinButton() {
    if (fileShown()) {
        const int row = APSStringGrid.row();
        JoinButton.setEnabled(
            plotShown() || (APSStringGrid.selectedCount() == 1 && row >= 1 && row <= shownCount()));
        return;
    }
    const std::size_t entry = entryOfRow(APSStringGrid.row());
    JoinButton.setEnabled(APSStringGrid.selectedCount() == 1 && entry < memory().size() &&
                          memory().at(entry).heardNow);
}

void ApBrowserPage::APSStringGridSelectionChange() {
    updateJoinButton();
}

std::size_t ApBrowserPage::entryOfRow(int row) const {
    // A session file's rows are none of the live list's: Join, the tone and Align take none.
    if (fileShown() || row < 1 || row > static_cast<int>(shownRows_) ||
        row >= APSStringGrid.rowCount()) {
        return memory().size();
    }
    const std::size_t candidate = rowEntries_[static_cast<std::size_t>(row - 1)];
    // Only while the row shows that entry: the grid and the memory are filled together, but the
    // Channels page's reads change the memory under a page not shown.
    if (candidate >= memory().size() || formatAddress(memory().at(candidate).ap.bssid).view() !=
                                            APSStringGrid.cell(kMemoryBssidColumn, row)) {
        return memory().size();
    }
    return candidate;
}

int ApBrowserPage::rowShowing(const Bssid& bssid) const {
    if (bssid == Bssid{}) {
        return 0;
    }
    for (int row = 1; row <= static_cast<int>(shownRows_); ++row) {
        if (memory().at(rowEntries_[static_cast<std::size_t>(row - 1)]).ap.bssid == bssid) {
            return row;
        }
    }
    return 0;
}

void ApBrowserPage::rememberSelection() {
    const auto bssidOf = [&](int row) {
        const std::size_t entry = entryOfRow(row);
        return entry < memory().size() ? memory().at(entry).ap.bssid : Bssid{};
    };
    currentBssid_ = bssidOf(APSStringGrid.row());
    selectedCount_ = 0;
    if (APSStringGrid.selectedCount() < 2) {
        return;
    }
    for (int row = 1; row < APSStringGrid.rowCount() && selectedCount_ < selectedBssids_.size();
         ++row) {
        if (APSStringGrid.rowSelected(row)) {
            selectedBssids_[selectedCount_++] = bssidOf(row);
        }
    }
}

void ApBrowserPage::restoreSelection() {
    const int current = rowShowing(currentBssid_);
    if (selectedCount_ < 2) {
        if (current > 0) {
            APSStringGrid.setRow(current);
        }
        return;
    }
    // Several rows stay selected (a list only then).
    std::vector<int> rows;
    for (std::size_t i = 0; i < selectedCount_; ++i) {
        if (const int row = rowShowing(selectedBssids_[i]); row > 0) {
            rows.push_back(row);
        }
    }
    APSStringGrid.setSelectedRows(std::move(rows), current);
}

void ApBrowserPage::APSStringGridHeadingClick(int column) {
    if (column < 0 || column >= APSStringGrid.columnCount()) {
        return;
    }
    if (!fileShown()) {
        rememberSelection();
    }
    if (sortColumn_ == column) {
        sortDescending_ = !sortDescending_;
    } else {
        APSStringGrid.setSortMark(sortColumn_, ui::SortMark::None);
        sortColumn_ = column;
        sortDescending_ = descendingFirst(column);
    }
    APSStringGrid.setSortMark(column,
                              sortDescending_ ? ui::SortMark::Descending : ui::SortMark::Ascending);
    if (fileShown()) {
        sortFileAps();
        fillFileRows();
        updateJoinButton();
        return;
    }
    fillRows();
    restoreSelection();
    updateJoinButton();
}

void ApBrowserPage::ScanButtonClick() {
    if (fileShown()) {
        LiveListClick();
    }
    if (survey_.startScan(ScanOwner::ApBrowser)) {
        setScanButtons(true);
    }
}

void ApBrowserPage::StopButtonClick() {
    if (!survey_.stopScan()) {
        return;
    }
    setScanButtons(false);
    stopTracking();
}

void ApBrowserPage::ApBrowserTabSheetHide() {
    stopTracking();
    setScanButtons(false);
    survey_.stopScanOnLeave();
}

void ApBrowserPage::APSStringGridDblClick() {
    if (fileShown()) {
        PlotClick();
        return;
    }
    const int row = APSStringGrid.row();
    // Only a row that shows an access point of the latest read can be joined, and only the one
    // whose BSSID the row shows: any other would store and join an access point the user did
    // not point at, or one that is not there. Not with several rows selected either.
    const std::size_t remembered = entryOfRow(row);
    if (APSStringGrid.selectedCount() != 1 || remembered >= memory().size() ||
        !memory().at(remembered).heardNow) {
        return;
    }
    // A copy: the join reads the list afresh.
    const RememberedAp ap = memory().at(remembered);
    SettingsService::Change change = settings_.begin(Actor::User, ChangeKind::Join);
    // The join stores the network and sends the request with no poll tick in between.
    const PollingPause pause(host_);
    switch (change.join(ap)) {
        case JoinOutcome::Gone:
            reports_.showJoinGone();
            return;
        case JoinOutcome::NotStored:
            reports_.show(ApplyOutcome::NotStored, ApplyRequest::Join);
            return;
        case JoinOutcome::RequestRefused:
            reports_.show(ApplyOutcome::RequestRefused, ApplyRequest::Join);
            return;
        case JoinOutcome::Joined:
            break;
    }
    host_.showJoinedNetwork(ap.ap.privacy);
}

void ApBrowserPage::APSStringGridKeyPress(char& key) {
    switch (key) {
        case kCarriageReturn:
            APSStringGridDblClick();
            break;
        case kCtrlC:
            CopySelectedRows();
            key = 0;
            break;
        case kCtrlA:
            SelectAllRows();
            key = 0;
            break;
        case kCtrlL:
            AlignClick();
            key = 0;
            break;
        default:
            break;
    }
}

void ApBrowserPage::SelectAllRows() {
    std::vector<int> rows;
    for (int row = 1; row <= shownCount(); ++row) {
        rows.push_back(row);
    }
    APSStringGrid.setSelectedRows(std::move(rows), APSStringGrid.row());
    updateJoinButton();
}

// The headings, then one line per row; as CSV (RFC 4180) or as tab-separated text. Every cell
// as the list shows it, the SSID with all its bytes.
std::string ApBrowserPage::headingsAnd(const std::vector<int>& rows, bool csv) const {
    std::string out;
    CsvRecord record(out);
    const auto line = [&](auto cellText) {
        for (int column = 0; column < kMemoryColumnCount; ++column) {
            if (csv) {
                record.field(cellText(column));
            } else {
                if (column > 0) {
                    out += '\t';
                }
                appendTabField(out, cellText(column));
            }
        }
        if (csv) {
            record.end();
        } else {
            out += "\r\n";
        }
    };
    line([&](int column) -> std::string_view { return APSStringGrid.cell(column, 0); });
    for (const int row : rows) {
        const MemoryRow cells = shownRow(row);
        line([&](int column) { return cells[static_cast<std::size_t>(column)].view(); });
    }
    return out;
}

void ApBrowserPage::CopySelectedRows() {
    std::vector<int> rows = APSStringGrid.selectedRows();
    std::erase_if(rows, [&](int row) {
        return fileShown() ? row < 1 || row > shownCount() : entryOfRow(row) >= memory().size();
    });
    if (rows.empty()) {
        return;
    }
    if (!services_.system.copyToClipboard(headingsAnd(rows, false))) {
        messages_.show(texts_[TextId::ApNotCopied], platform::MessageIcon::Warning);
    }
}

void ApBrowserPage::ExportApsButtonClick() {
    const platform::FileQuestion question{texts_[TextId::ApExportTitle].c_str(),
                                          texts_[TextId::CsvFileType].c_str(), "csv"};
    std::string path;
    bool ticked = false;
    if (!services_.dialogs.chooseSaveFile(question, path, ticked)) {
        return;
    }
    std::vector<int> rows;
    for (int row = 1; row <= shownCount(); ++row) {
        rows.push_back(row);
    }
    // Whole or not at all: the file is written beside and takes the old one's place only then.
    const platform::WriteResult written =
        services_.files.write(path.c_str(), headingsAnd(rows, true));
    if (!written.ok()) {
        messages_.show(writeFailureText(texts_, TextId::ProfileNotWritten, written),
                       platform::MessageIcon::Warning);
    }
}

void ApBrowserPage::SessionButtonClick() {
    std::vector<ui::Button::MenuEntry> items;
    for (const SessionMenuItem& item : kSessionMenu) {
        items.push_back({texts_[item.caption], item.offered == nullptr || item.offered(*this)});
    }
    SessionButton.setMenuItems(std::move(items));
}

void ApBrowserPage::SessionMenuChoose(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= std::size(kSessionMenu)) {
        return;
    }
    const SessionMenuItem& item = kSessionMenu[index];
    // The menu's states are those of when it opened; what runs now checks them again.
    if (item.offered == nullptr || item.offered(*this)) {
        (this->*item.choose)();
    }
}

void ApBrowserPage::StartSessionClick() {
    if (sessionOn_ || fileShown()) {
        return;
    }
    const std::string title = texts_[TextId::SessionTitle];
    const std::string type = texts_[TextId::CsvFileType];
    const platform::FileQuestion question{title.c_str(), type.c_str(), "csv"};
    std::string path;
    bool ticked = false;
    if (!services_.dialogs.chooseSaveFile(question, path, ticked)) {
        return;
    }
    // The file's first lines, all or nothing: a file that cannot take them is not made and the
    // message says where what was there is left when that is not its own name.
    if (const platform::WriteResult made = survey_.startLog(services_.sessionFile, path.c_str());
        !made.ok()) {
        messages_.show(writeFailureText(texts_, TextId::SessionNotStarted, made),
                       platform::MessageIcon::Error);
        return;
    }
    sessionOn_ = true;
    sessionCaption_ = SessionButton.caption();
    SessionButton.setCaption(texts_[TextId::SessionStop]);
    if (!survey_.ScanActive()) {
        ScanButtonClick();
    }
}

void ApBrowserPage::endSession() {
    survey_.stopLog();
    sessionOn_ = false;
    SessionButton.setCaption(sessionCaption_);
}

// --- session files ---------------------------------------------------------------------------

// A span in hours from ninety minutes on, in minutes from ninety seconds: "8 h".
std::string ApBrowserPage::spanWords(std::int64_t seconds) const {
    if (seconds >= 90 * 60) {
        return std::to_string((seconds + 1800) / 3600) + " " + texts_[TextId::HistoryHours];
    }
    if (seconds >= 90) {
        return std::to_string((seconds + 30) / 60) + " " + texts_[TextId::HistoryMinutes];
    }
    return std::to_string(seconds) + " " + texts_[TextId::HistorySeconds];
}

int ApBrowserPage::shownCount() const {
    return static_cast<int>(fileShown() ? fileRows_.size() : shownRows_);
}

// A file's access point as the live list holds one: its times of day shown, the times since the
// file's first reading to sort by.
RememberedAp ApBrowserPage::rememberedOf(const SessionAp& ap) const {
    RememberedAp shown;
    shown.ap = ap.ap;
    shown.best = ap.best;
    shown.firstSeen = timeOfDay(ap.firstSeen);
    shown.lastSeen = timeOfDay(ap.lastSeen);
    shown.firstHeardMs = static_cast<std::uint64_t>(ap.firstSeen - fileFrom_);
    shown.lastHeardMs = static_cast<std::uint64_t>(ap.lastSeen - fileFrom_);
    shown.heardNow = true;
    return shown;
}

MemoryRow ApBrowserPage::shownRow(int row) const {
    const auto index = static_cast<std::size_t>(row - 1);
    if (!fileShown()) {
        return memoryRow(memory().at(rowEntries_[index]));
    }
    return memoryRow(rememberedOf(fileAps_[fileRows_[index]]));
}

// The file's rows in the order the user chose for the list (first heard first until then): the
// access points themselves are sorted, and the rows the filters let through taken in that order.
void ApBrowserPage::sortFileAps() {
    if (sortColumn_ < 0) {
        return;
    }
    std::stable_sort(fileAps_.begin(), fileAps_.end(), [&](const SessionAp& a, const SessionAp& b) {
        const int order = compareInColumn(rememberedOf(a), rememberedOf(b), sortColumn_);
        return sortDescending_ ? order > 0 : order < 0;
    });
}

void ApBrowserPage::showView(View view) {
    view_ = view;
    APSStringGrid.setVisible(view != View::Plot);
    SessionPlot.setVisible(view == View::Plot);
    if (joinCaption_.empty()) {
        joinCaption_ = JoinButton.caption();
    }
    JoinButton.setCaption(view == View::Live   ? std::string_view(joinCaption_)
                          : view == View::File ? texts_[TextId::SessionPlotButton]
                                               : texts_[TextId::SessionListButton]);
}

const SessionAp& ApBrowserPage::fileApOfRow(int row) const {
    return fileAps_[fileRows_[static_cast<std::size_t>(row - 1)]];
}

void ApBrowserPage::fillFileRows() {
    fileRows_.clear();
    const MemoryFilter shows = filter();
    for (std::size_t index = 0; index < fileAps_.size(); ++index) {
        if (shows.shows(rememberedOf(fileAps_[index]))) {
            fileRows_.push_back(index);
        }
    }
    const int count = shownCount();
    for (int row = 1; row <= count; ++row) {
        const MemoryRow cells = shownRow(row);
        for (int column = 0; column < kMemoryColumnCount; ++column) {
            APSStringGrid.setCell(column, row, cells[static_cast<std::size_t>(column)].view());
        }
        APSStringGrid.setRowDimmed(row, false);
    }
    if (count == 0) {
        for (int column = 0; column < APSStringGrid.columnCount(); ++column) {
            APSStringGrid.setCell(column, 1, "");
        }
        APSStringGrid.setRowDimmed(1, false);
    }
    APSStringGrid.setRowCount(count > 0 ? count + 1 : 2);
    APSStringGrid.setRow(1);
    // The plot keeps its own line while it is shown.
    if (!plotShown()) {
        showFileSummary();
    }
}

// "walk.csv: 3 access points, 8 h, 1 filtered out"
void ApBrowserPage::showFileSummary() {
    const std::size_t count = fileAps_.size();
    std::string summary(fileName_);
    summary.append(": ")
        .append(std::to_string(count))
        .append(" ")
        .append(texts_[count == 1 ? TextId::ApCountOne : TextId::ApCountMany])
        .append(", ")
        .append(spanWords(fileTo_ - fileFrom_));
    if (fileRows_.size() < count) {
        summary.append(", ")
            .append(std::to_string(count - fileRows_.size()))
            .append(" ")
            .append(texts_[TextId::ApFilteredOut]);
    }
    ApSummaryLabel.setCaption(summary);
}

bool ApBrowserPage::readSessionFile(TextId title, std::vector<SurveyReading>& readings,
                                    std::string& path) {
    const std::string titleText = texts_[title];
    const std::string type = texts_[TextId::CsvFileType];
    const platform::FileQuestion question{titleText.c_str(), type.c_str(), "csv"};
    if (!services_.dialogs.chooseOpenFile(question, path)) {
        return false;
    }
    std::string bytes;
    const long read = services_.files.read(path.c_str(), kMaxSessionFileBytes, bytes);
    std::string text;
    std::size_t badLine = 0;
    if (read != platform::win32code::kSuccess) {
        text = texts_[read == platform::win32code::kFileTooLarge ? TextId::ProfileFileTooLarge
                                                                 : TextId::SessionNotRead];
    } else if (!parseSurveyLog(bytes, readings, badLine)) {
        text = texts_[TextId::SessionNotSession];
        text.append("\n")
            .append(texts_[TextId::SessionLine])
            .append(" ")
            .append(std::to_string(badLine));
    } else {
        return true;
    }
    // The name as the user chose it: a box shows its text as it is.
    text.append("\n").append(fileNameOf(path));
    messages_.show(text, platform::MessageIcon::Warning);
    return false;
}

void ApBrowserPage::showWriteFailure(const platform::WriteResult& written) {
    messages_.show(writeFailureText(texts_, TextId::SessionNotWritten, written),
                   platform::MessageIcon::Warning);
}

void ApBrowserPage::OpenSessionClick() {
    if (sessionOn_) {
        return;
    }
    std::vector<SurveyReading> readings;
    std::string path;
    if (!readSessionFile(TextId::SessionOpenTitle, readings, path)) {
        return;
    }
    // No scan while the file is shown: the live list is not read, and Join is not offered.
    if (survey_.ScanActive()) {
        StopButtonClick();
    }
    stopTracking();
    fileAps_ = sessionAps(readings);
    fileFrom_ = fileTo_ = 0;
    if (!readings.empty()) {
        const auto [first, last] = std::minmax_element(
            readings.begin(), readings.end(),
            [](const SurveyReading& a, const SurveyReading& b) { return a.time < b.time; });
        fileFrom_ = first->time;
        fileTo_ = last->time;
    }
    sortFileAps();
    fileReadings_ = std::move(readings);
    fileName_.assign(fileNameOf(path));
    showView(View::File);
    fillFileRows();
    setScanButtons(false);
    ScanButton.setEnabled(true);
    updateJoinButton();
}

void ApBrowserPage::LiveListClick() {
    if (!fileShown()) {
        return;
    }
    showView(View::Live);
    fileReadings_ = {};
    fileAps_ = {};
    fileRows_ = {};
    SessionPlot.setPoints({});
    APSStringGrid.setSelectedRows({}, 1);
    ApBrowserTabSheetShow();
}

void ApBrowserPage::PlotClick() {
    if (plotShown()) {
        showView(View::File);
        showFileSummary();
        updateJoinButton();
        return;
    }
    const int row = APSStringGrid.row();
    if (!fileShown() || row < 1 || row > shownCount()) {
        return;
    }
    const SessionAp& ap = fileApOfRow(row);
    sessionSignalHistory(apSignalPoints(fileReadings_, ap.ap.bssid), fileFrom_, fileTo_,
                         plotHistory_);
    std::array<ui::PlotPoint, SignalHistory::kCapacity> points{};
    for (int index = 0; index < plotHistory_.count(); ++index) {
        points[static_cast<std::size_t>(index)] = {plotHistory_.point(index).signal, -1};
    }
    SessionPlot.setPoints(std::span<const ui::PlotPoint>(
        points.data(), static_cast<std::size_t>(plotHistory_.count())));
    // The plot's scale: its span and when it begins, "8 h from 2027-01-03 20:00:00".
    SessionPlot.setSpanText(spanWords(fileTo_ - fileFrom_) + " " + texts_[TextId::SessionSpanFrom] +
                            " " + std::string(surveyTimeText(fileFrom_).view()));
    // "00-0F-66-A1-B2-C3: best 80 %" (the SSID is in the row the user chose; a label is no
    // place for one, whose & would underline).
    std::string summary(formatAddress(ap.ap.bssid).view());
    summary.append(": ")
        .append(texts_[TextId::SessionBestSignal])
        .append(" ")
        .append(std::to_string(ap.best))
        .append(" %");
    ApSummaryLabel.setCaption(summary);
    showView(View::Plot);
    updateJoinButton();
}

int ApBrowserPage::plotReadings() const {
    int readings = 0;
    for (int index = 0; index < SessionPlot.count(); ++index) {
        readings += SessionPlot.point(index).first >= 0 ? 1 : 0;
    }
    return readings;
}

int ApBrowserPage::plotBest() const {
    int best = -1;
    for (int index = 0; index < SessionPlot.count(); ++index) {
        best = std::max(best, static_cast<int>(SessionPlot.point(index).first));
    }
    return best;
}

void ApBrowserPage::MergeSessionsClick() {
    std::vector<SurveyReading> first;
    std::vector<SurveyReading> second;
    std::string path;
    if (!readSessionFile(TextId::SessionMergeFirstTitle, first, path) ||
        !readSessionFile(TextId::SessionMergeSecondTitle, second, path)) {
        return;
    }
    const std::string title = texts_[TextId::SessionMergeTitle];
    const std::string type = texts_[TextId::CsvFileType];
    const platform::FileQuestion question{title.c_str(), type.c_str(), "csv"};
    bool ticked = false;
    if (!services_.dialogs.chooseSaveFile(question, path, ticked)) {
        return;
    }
    // Whole or not at all: a file of either session named as the result stays as it was until
    // the merged one is written whole.
    if (const platform::WriteResult written =
            services_.files.write(path.c_str(), surveyLogText(mergeSurveyLogs(first, second)));
        !written.ok()) {
        showWriteFailure(written);
    }
}

void ApBrowserPage::ExportSessionClick() {
    std::vector<SessionAp> chosen;
    std::string path;
    if (fileShown()) {
        chosen = fileAps_;
    } else {
        std::vector<SurveyReading> readings;
        if (!readSessionFile(TextId::SessionOpenTitle, readings, path)) {
            return;
        }
        chosen = sessionAps(readings);
    }
    const std::string title = texts_[TextId::SessionExportTitle];
    const std::string csvType = texts_[TextId::CsvFileType];
    const std::string kmlType = texts_[TextId::KmlFileType];
    platform::FileQuestion question{title.c_str(), csvType.c_str(), "csv"};
    question.otherTypeName = kmlType.c_str();
    question.otherExtension = "kml";
    bool ticked = false;
    if (!services_.dialogs.chooseSaveFile(question, path, ticked)) {
        return;
    }
    std::string bytes;
    if (endsWithNoCase(path, ".kml")) {
        bytes = sessionKml(chosen);
    } else {
        // The filter, both parts asked before anything is written.
        const std::string ok = texts_[TextId::ProfilePromptOk];
        const std::string cancel = texts_[TextId::ProfilePromptCancel];
        const std::string ssidPrompt = texts_[TextId::SessionFilterSsid];
        const std::string signalPrompt = texts_[TextId::SessionFilterSignal];
        std::string ssidPart;
        std::string signalText = "0";
        if (!services_.dialogs.askText(
                {kProgramTitle, ssidPrompt.c_str(), ok.c_str(), cancel.c_str(), kMaxFilterLength},
                ssidPart) ||
            !services_.dialogs.askText(
                {kProgramTitle, signalPrompt.c_str(), ok.c_str(), cancel.c_str(), 3}, signalText)) {
            return;
        }
        unsigned minSignal = 0;
        const char* begin = signalText.data();
        const char* end = begin + signalText.size();
        if (const auto [stop, ec] = std::from_chars(begin, end, minSignal);
            signalText.empty() || ec != std::errc() || stop != end || minSignal > 100) {
            messages_.show(texts_[TextId::SessionFilterWrong], platform::MessageIcon::Warning);
            return;
        }
        bytes = exportSessionAps(chosen, ssidPart, minSignal);
    }
    if (const platform::WriteResult written = services_.files.write(path.c_str(), bytes);
        !written.ok()) {
        showWriteFailure(written);
    }
}

}  // namespace wlan
