// The AP Browser page: the site survey of the access points the adapter hears, scans started
// and stopped by the user, and joining a listed access point by double click or Enter.
//
// The driver comes in two flavours. One answers the standard NDIS 802.11 requests and is
// scanned and joined through them; the other knows only the vendor requests. Each scan, stop
// and join first asks a standard question to learn which one it talks to. The list itself is
// always read through the vendor request.
#include "views/ApBrowserPage.h"

#include <algorithm>

#include "adapter/Oids.h"
#include "adapter/StaticRecord.h"
#include "app/FileReport.h"
#include "platform/Win32Codes.h"
#include "settings/ConfigurationPage.h"
#include "settings/EncryptionPage.h"
#include "views/Csv.h"

namespace wlan {
namespace {

constexpr char kCarriageReturn = 13;
// Ctrl+A and Ctrl+C as the keyboard types them: the letters' places in the alphabet.
constexpr char kCtrlA = 1;
constexpr char kCtrlC = 3;

using namespace layout;
using Widths = std::vector<int>;
using Headings = std::vector<std::string>;

// The signal is what a user looks for first: its first click puts the strongest on top, and so
// does the best signal's. The other columns start ascending.
bool descendingFirst(int column) {
    return column == kMemorySignalColumn || column == kMemoryBestColumn;
}

const std::uint8_t* entryBytes(const SiteSurveyList& list, std::size_t entry) {
    return list.data() + entry * kSiteSurveyEntrySize;
}

}  // namespace

ApBrowserPage::ApBrowserPage(ui::TabSheet* sheet, AdapterSession& session, PageHost& host,
                             ConfigurationPage& configuration, EncryptionPage& encryption,
                             ApplyReport& reports, MessageRoute& messages, SignalSounder& sounder,
                             const Texts& texts, SurveyServices services)
    : WLAN_AP_BROWSER_PAGE_CONTROLS(WLAN_CONTROL_INIT)
          WLAN_AP_BROWSER_PAGE_LATER_CONTROLS(WLAN_CONTROL_INIT) session_(session),
      host_(host),
      configuration_(configuration),
      encryption_(encryption),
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
    APSStringGrid.onDblClick = [this] { APSStringGridDblClick(); };
    APSStringGrid.onKeyPress = [this](char& key) { APSStringGridKeyPress(key); };
    APSStringGrid.onContextMenu = [this] { APSStringGridContextMenu(); };
    APSStringGrid.onContextChoose = [this](int) { TrackWithToneClick(); };
    JoinButton.setEnabled(false);
}

// The later controls stand among the first ones as they are placed: Tab goes through a page's
// controls in the order they are made, and Export and Join stand before Scan and Stop.
void ApBrowserPage::listControls(std::vector<ui::Component*>& out) {
    out.insert(out.end(), {&APSStringGrid, &ApSummaryLabel, &ExportApsButton, &JoinButton,
                           &ScanButton, &StopButton});
}

bool ApBrowserPage::ReadSiteSurvey(SiteSurveyList& list) {
    // A failed read leaves zeros, never a half-written or stale list.
    list.fill(0);
    return session_.adapter.QueryOid(oid::kSiteSurvey, list) == 0;
}

bool ApBrowserPage::ProbeStandardOids() {
    return session_.adapter.QueryOid(oid::k80211NetworkTypeInUse, scratchRequestBuffer()) == 0;
}

void ApBrowserPage::setScanButtons(bool scanning) {
    ScanButton.setEnabled(!scanning);
    StopButton.setEnabled(scanning);
}

bool ApBrowserPage::refreshSurvey() {
    const bool read = ReadSiteSurvey(SiteSurvey);
    SiteSurveyListed = read ? static_cast<std::int32_t>(listedSurveyEntries(SiteSurvey)) : 0;
    // A failed read hears nothing: every access point fades, and none can be joined from a list
    // that holds zeros.
    const platform::ClockReading now = services_.system.now();
    Memory.update(SiteSurvey, now.monotonicMs, TimeOfDay{now.hour, now.minute, now.second});
    return read;
}

void ApBrowserPage::ApBrowserTabSheetShow() {
    // The selection stays with the access points, not with the rows, when the order changes.
    rememberSelection();
    refreshSurvey();
    fillRows();
    restoreSelection();
    setScanButtons(ScanActive);
    updateJoinButton();
}

void ApBrowserPage::tick(bool active) {
    if (active && session_.AdapterReady && ScanActive) {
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
    for (int n = 0; n < SiteSurveyListed; ++n) {
        const std::uint8_t* entry = entryBytes(SiteSurvey, static_cast<std::size_t>(n));
        if (std::equal(tracked_.begin(), tracked_.end(), entry + survey_entry::kBssid)) {
            sounder_.request(ToneSource::TrackedAccessPoint,
                             surveySignalPercent(entry[survey_entry::kSignal]));
            break;
        }
    }
}

void ApBrowserPage::APSStringGridContextMenu() {
    const std::size_t entry = entryOfRow(APSStringGrid.highlightedRow());
    const bool listed = entry < Memory.size();
    const bool tracked = listed && tracking_ && Memory.at(entry).ap.bssid == tracked_;
    APSStringGrid.setContextItems(
        {{texts_[TextId::TrackWithTone], tracked, listed && (tracked || sounder_.available())}});
}

void ApBrowserPage::TrackWithToneClick() {
    const std::size_t entry = entryOfRow(APSStringGrid.highlightedRow());
    if (entry >= Memory.size()) {
        return;
    }
    const Bssid bssid = Memory.at(entry).ap.bssid;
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
    RowEntries = sortedMemoryOrder(Memory, SortColumn, SortDescending);
    const int remembered = static_cast<int>(Memory.size());
    for (int n = 0; n < remembered; ++n) {
        const RememberedAp& entry = Memory.at(RowEntries[static_cast<std::size_t>(n)]);
        const MemoryRow row = memoryRow(entry);
        for (int column = 0; column < kMemoryColumnCount; ++column) {
            APSStringGrid.setCell(column, n + 1, row[static_cast<std::size_t>(column)].view());
        }
        APSStringGrid.setRowDimmed(n + 1, !entry.heardNow);
    }
    if (remembered == 0) {
        // The grid keeps one data row even with nothing to list: blank it, so that it does not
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

// "12 access points, 3 not heard now": the number before each text, so that a translation
// only names the things counted; "1 access point" takes the singular.
void ApBrowserPage::showSummary() {
    FixedText<3 * MessageCatalog::kMaxTextLength + 24> summary;
    const std::size_t remembered = Memory.size();
    const std::size_t gone = Memory.notHeardNow();
    summary.appendDecimal(static_cast<std::uint32_t>(remembered))
        .append(' ')
        .append(texts_[remembered == 1 ? TextId::ApCountOne : TextId::ApCountMany]);
    if (gone > 0) {
        summary.append(", ")
            .appendDecimal(static_cast<std::uint32_t>(gone))
            .append(' ')
            .append(texts_[TextId::ApNotHeardNow]);
    }
    ApSummaryLabel.setCaption(summary.view());
}

// Join takes one access point heard now: not one that has faded (the adapter no longer hears
// it), nor one among several selected rows.
void ApBrowserPage::updateJoinButton() {
    const std::size_t entry = entryOfRow(APSStringGrid.row());
    JoinButton.setEnabled(APSStringGrid.selectedCount() == 1 && entry < Memory.size() &&
                          Memory.at(entry).heardNow);
}

void ApBrowserPage::APSStringGridSelectionChange() {
    updateJoinButton();
}

std::size_t ApBrowserPage::entryOfRow(int row) const {
    if (row < 1 || row > static_cast<int>(Memory.size()) || row >= APSStringGrid.rowCount()) {
        return Memory.size();
    }
    const std::size_t candidate = RowEntries[static_cast<std::size_t>(row - 1)];
    // Only while the row shows that entry: the grid and the memory are filled together, but the
    // Channels page's reads change the memory under a page not shown.
    if (candidate >= Memory.size() || formatAddress(Memory.at(candidate).ap.bssid).view() !=
                                          APSStringGrid.cell(kMemoryBssidColumn, row)) {
        return Memory.size();
    }
    return candidate;
}

int ApBrowserPage::rowShowing(const Bssid& bssid) const {
    if (bssid == Bssid{}) {
        return 0;
    }
    for (int row = 1; row <= static_cast<int>(Memory.size()); ++row) {
        if (Memory.at(RowEntries[static_cast<std::size_t>(row - 1)]).ap.bssid == bssid) {
            return row;
        }
    }
    return 0;
}

void ApBrowserPage::rememberSelection() {
    const auto bssidOf = [&](int row) {
        const std::size_t entry = entryOfRow(row);
        return entry < Memory.size() ? Memory.at(entry).ap.bssid : Bssid{};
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
    if (SortColumn == column) {
        SortDescending = !SortDescending;
    } else {
        APSStringGrid.setSortMark(SortColumn, ui::SortMark::None);
        SortColumn = column;
        SortDescending = descendingFirst(column);
    }
    APSStringGrid.setSortMark(column,
                              SortDescending ? ui::SortMark::Descending : ui::SortMark::Ascending);
    fillRows();
    restoreSelection();
    updateJoinButton();
}

bool ApBrowserPage::startScan() {
    if (!session_.AdapterReady || ScanActive) {
        return false;
    }
    // Neither start request carries data the driver reads.
    std::uint8_t status =
        ProbeStandardOids()
            ? session_.adapter.SetOid(oid::k80211BssidListScan, scratchRequestBuffer())
            : session_.adapter.QueryOid(oid::kScanStart, scratchRequestBuffer());
    if (status != 0) {
        return false;
    }
    ScanActive = true;
    return true;
}

void ApBrowserPage::ScanButtonClick() {
    if (startScan()) {
        setScanButtons(true);
    }
}

void ApBrowserPage::StopButtonClick() {
    if (!session_.AdapterReady || !ScanActive) {
        return;
    }
    // The standard requests have no stop: such a driver ends its scan by itself.
    if (!ProbeStandardOids() &&
        session_.adapter.QueryOid(oid::kScanStop, scratchRequestBuffer()) != 0) {
        return;
    }
    ScanActive = false;
    setScanButtons(false);
    stopTracking();
}

// Leaving the page stops a running scan with the vendor request, whatever the driver. When
// that fails the scan stays on, and the next listing offers Stop again.
void ApBrowserPage::stopScanOnLeave() {
    if (ScanActive && session_.AdapterReady &&
        session_.adapter.QueryOid(oid::kScanStop, scratchRequestBuffer()) == 0) {
        ScanActive = false;
    }
}

void ApBrowserPage::ApBrowserTabSheetHide() {
    stopTracking();
    setScanButtons(false);
    stopScanOnLeave();
}

void ApBrowserPage::APSStringGridDblClick() {
    const int row = APSStringGrid.row();
    // Only a row that shows an access point of the latest read can be joined, and only the one
    // whose BSSID the row shows: any other would store and join an access point the user did
    // not point at, or one that is not there. Not with several rows selected either.
    const std::size_t remembered = entryOfRow(row);
    if (APSStringGrid.selectedCount() != 1 || remembered >= Memory.size() ||
        !Memory.at(remembered).heardNow) {
        return;
    }
    const Bssid bssid = Memory.at(remembered).ap.bssid;
    const std::uint8_t entry = Memory.at(remembered).place;
    // The join stores the network and sends the request with no poll tick in between.
    const PollingPause pause(host_);
    const bool needsKey = entryBytes(SiteSurvey, entry)[survey_entry::kPrivacy] != 0;
    const bool standard = ProbeStandardOids();
    // The vendor join names the entry by its place in the driver's list, which moves as the
    // adapter hears access points come and go: the place it has now, in a list read afresh.
    // One that has left the list is not joined, and nothing is stored.
    std::uint8_t place = entry;
    if (!standard && !placeInFreshList(bssid, place)) {
        reports_.showJoinGone();
        return;
    }
    // A driver key that refuses the choice gets no join either: the adapter and its stored
    // settings stay in step.
    if (!configuration_.joinedNetwork(APSStringGrid.cell(kSsidColumn, row))) {
        reports_.show(ApplyOutcome::NotStored, ApplyRequest::Join);
        return;
    }

    std::uint8_t status = 0;
    if (standard) {
        SsidRecord ssid = encodeSsidRecord(SiteSurvey, entry);
        status = session_.adapter.SetOid(oid::k80211Ssid, ssid);
    } else {
        JoinIndexRecord index = encodeJoinIndex(place);
        status = session_.adapter.SetOid(oid::kJoin, index);
    }
    if (status != 0) {
        reports_.show(ApplyOutcome::RequestRefused, ApplyRequest::Join);
        return;
    }
    // A network with WEP cannot be used without a key: lead the user to where it goes.
    if (needsKey && encryption_.encryptionDisabled()) {
        host_.showEncryptionPage();
        encryption_.showWepKeyNeeded();
        return;
    }
    host_.showStatusPage();
}

// `place` comes in as the entry's place in the list as last read. The place it keeps while the
// fresh list still shows that BSSID there (the list did not move); else the first place that
// shows it. A driver can list one BSSID twice (a stale entry beside a new one), and the place
// the user saw is then the one to join.
bool ApBrowserPage::placeInFreshList(const Bssid& bssid, std::uint8_t& place) {
    auto& fresh = StaticRecord<SiteSurveyList, struct JoinLookup>::get();
    if (!ReadSiteSurvey(fresh)) {
        return false;
    }
    const std::size_t listed = listedSurveyEntries(fresh);
    const auto holds = [&](std::size_t n) {
        return std::equal(bssid.begin(), bssid.end(), entryBytes(fresh, n) + survey_entry::kBssid);
    };
    if (place < listed && holds(place)) {
        return true;
    }
    for (std::size_t n = 0; n < listed; ++n) {
        if (holds(n)) {
            place = static_cast<std::uint8_t>(n);
            return true;
        }
    }
    return false;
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
        default:
            break;
    }
}

void ApBrowserPage::SelectAllRows() {
    std::vector<int> rows;
    for (int row = 1; row <= static_cast<int>(Memory.size()); ++row) {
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
        const MemoryRow cells = memoryRow(Memory.at(RowEntries[static_cast<std::size_t>(row - 1)]));
        line([&](int column) { return cells[static_cast<std::size_t>(column)].view(); });
    }
    return out;
}

void ApBrowserPage::CopySelectedRows() {
    std::vector<int> rows = APSStringGrid.selectedRows();
    std::erase_if(rows, [&](int row) { return entryOfRow(row) >= Memory.size(); });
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
    for (int row = 1; row <= static_cast<int>(Memory.size()); ++row) {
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

}  // namespace wlan
