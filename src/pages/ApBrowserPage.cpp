// The AP Browser page: the site survey of the access points the adapter hears, scans started
// and stopped by the user, and joining a listed access point by double click or Enter.
//
// The driver comes in two flavours. One answers the standard NDIS 802.11 requests and is
// scanned and joined through them; the other knows only the vendor requests. Each scan, stop
// and join first asks a standard question to learn which one it talks to. The list itself is
// always read through the vendor request.
#include "pages/ApBrowserPage.h"

#include <algorithm>

#include "app/FileReport.h"
#include "core/UserValues.h"
#include "pages/GpsReceiverDialog.h"
#include "platform/Win32Codes.h"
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

// The signal is what a user looks for first: its first click puts the strongest on top, and so
// does the best signal's. The other columns start ascending.
bool descendingFirst(int column) {
    return column == kMemorySignalColumn || column == kMemoryBestColumn;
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
    GpsButton.onClick = [this] { GpsButtonClick(); };
    APSStringGrid.onDblClick = [this] { APSStringGridDblClick(); };
    APSStringGrid.onKeyPress = [this](char& key) { APSStringGridKeyPress(key); };
    APSStringGrid.onContextMenu = [this] { APSStringGridContextMenu(); };
    APSStringGrid.onContextChoose = [this](int item) {
        if (item == kTrackItem) {
            TrackWithToneClick();
        } else if (item == kAlignItem) {
            AlignClick();
        }
    };
    JoinButton.setEnabled(false);
    MinSignalComboBox.setItemIndex(0);
    SsidFilterEdit.onChange = [this] { FilterChange(UserValueId::ApFilterSsid); };
    MinSignalComboBox.onChange = [this] { FilterChange(UserValueId::ApFilterMinSignal); };
    HideGoneCheckBox.onClick = [this] { FilterChange(UserValueId::ApFilterHideGone); };
}

// The later controls stand among the first ones as they are placed: Tab goes through a page's
// controls in the order they are made: the filters above the list first, each field after the
// label that names it, Hide not heard and the GPS line under the list, and GPS, Session, Export
// and Join stand before Scan and Stop.
void ApBrowserPage::listControls(std::vector<ui::Component*>& out) {
    out.insert(out.end(),
               {&SsidFilterLabel, &SsidFilterEdit, &MinSignalLabel, &MinSignalComboBox,
                &APSStringGrid, &HideGoneCheckBox, &GpsStatusLabel, &GpsButton, &ApSummaryLabel,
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
    // The selection stays with the access points, not with the rows, when the order changes.
    rememberSelection();
    survey_.refresh();
    if (sessionOn_ && !survey_.logging()) {
        // A write failed: the session has ended, the lines before it stay.
        endSession();
        messages_.show(texts_[TextId::SessionFailed], platform::MessageIcon::Error);
    }
    fillRows();
    restoreSelection();
    setScanButtons(survey_.ScanActive());
    updateJoinButton();
}

void ApBrowserPage::tick(bool active) {
    showGps();
    if (active && session_.AdapterReady() && survey_.ScanActive()) {
        ScanTick();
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

void ApBrowserPage::GpsButtonClick() {
    GpsReceiverDialog(services_.gps,
                      GpsDialogServices{services_.dialogs, services_.store, messages_, texts_},
                      services_.system.now().monotonicMs);
    showGps();
}

// Join takes one access point heard now: not one that has faded (the adapter no longer hears
// it), nor one among several selected rows.
void ApBrowserPage::updateJoinButton() {
    const std::size_t entry = entryOfRow(APSStringGrid.row());
    JoinButton.setEnabled(APSStringGrid.selectedCount() == 1 && entry < memory().size() &&
                          memory().at(entry).heardNow);
}

void ApBrowserPage::APSStringGridSelectionChange() {
    updateJoinButton();
}

std::size_t ApBrowserPage::entryOfRow(int row) const {
    if (row < 1 || row > static_cast<int>(shownRows_) || row >= APSStringGrid.rowCount()) {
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
    rememberSelection();
    if (sortColumn_ == column) {
        sortDescending_ = !sortDescending_;
    } else {
        APSStringGrid.setSortMark(sortColumn_, ui::SortMark::None);
        sortColumn_ = column;
        sortDescending_ = descendingFirst(column);
    }
    APSStringGrid.setSortMark(column,
                              sortDescending_ ? ui::SortMark::Descending : ui::SortMark::Ascending);
    fillRows();
    restoreSelection();
    updateJoinButton();
}

void ApBrowserPage::ScanButtonClick() {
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
    for (int row = 1; row <= static_cast<int>(shownRows_); ++row) {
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
        const MemoryRow cells =
            memoryRow(memory().at(rowEntries_[static_cast<std::size_t>(row - 1)]));
        line([&](int column) { return cells[static_cast<std::size_t>(column)].view(); });
    }
    return out;
}

void ApBrowserPage::CopySelectedRows() {
    std::vector<int> rows = APSStringGrid.selectedRows();
    std::erase_if(rows, [&](int row) { return entryOfRow(row) >= memory().size(); });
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
    for (int row = 1; row <= static_cast<int>(shownRows_); ++row) {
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
    if (sessionOn_) {
        endSession();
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

}  // namespace wlan
