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
#include "settings/ConfigurationPage.h"
#include "settings/EncryptionPage.h"

namespace wlan {
namespace {

constexpr char kCarriageReturn = 13;

using namespace layout;
using Widths = std::vector<int>;

// The signal is what a user looks for first: its first click puts the strongest on top. The
// other columns start ascending.
bool descendingFirst(int column) {
    return column == kSignalColumn;
}

const std::uint8_t* entryBytes(const SiteSurveyList& list, std::size_t entry) {
    return list.data() + entry * kSiteSurveyEntrySize;
}

}  // namespace

ApBrowserPage::ApBrowserPage(ui::TabSheet* sheet, AdapterSession& session, PageHost& host,
                             ConfigurationPage& configuration, EncryptionPage& encryption,
                             ApplyReport& reports, SignalSounder& sounder, const Texts& texts)
    : WLAN_AP_BROWSER_PAGE_CONTROLS(WLAN_CONTROL_INIT) session_(session),
      host_(host),
      configuration_(configuration),
      encryption_(encryption),
      reports_(reports),
      sounder_(sounder),
      texts_(texts) {
    // All five columns in view: the SSID takes what the others leave, and a row's tip shows
    // the whole SSID when its cell is cut short.
    APSStringGrid.setFillColumn(kSsidColumn);
    APSStringGrid.setTipColumn(kSsidColumn);
    APSStringGrid.onHeadingClick = [this](int column) { APSStringGridHeadingClick(column); };
    ScanButton.onClick = [this] { ScanButtonClick(); };
    StopButton.onClick = [this] { StopButtonClick(); };
    APSStringGrid.onDblClick = [this] { APSStringGridDblClick(); };
    APSStringGrid.onKeyPress = [this](char& key) { APSStringGridKeyPress(key); };
    APSStringGrid.onContextMenu = [this] { APSStringGridContextMenu(); };
    APSStringGrid.onContextChoose = [this](int) { TrackWithToneClick(); };
}

void ApBrowserPage::listControls(std::vector<ui::Component*>& out) {
    out.insert(out.end(), {WLAN_AP_BROWSER_PAGE_CONTROLS(WLAN_CONTROL_ADDRESS)});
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

void ApBrowserPage::ApBrowserTabSheetShow() {
    // The selection stays with the access point, not with the row, when the order changes.
    const auto selected = bssidOfRow(APSStringGrid.row());
    int listed = 0;
    if (ReadSiteSurvey(SiteSurvey)) {
        listed = static_cast<int>(listedSurveyEntries(SiteSurvey));
    }
    SiteSurveyListed = listed;
    fillRows();
    if (listed == 0) {
        // The grid keeps one data row even with nothing to list: blank it, so that it does not
        // go on showing an access point the adapter no longer hears.
        for (int column = 0; column < APSStringGrid.columnCount(); ++column) {
            APSStringGrid.setCell(column, 1, "");
        }
    }
    // Rows beyond the list keep their old texts, out of sight.
    APSStringGrid.setRowCount(listed > 0 ? listed + 1 : 2);
    if (const int row = rowShowing(selected); row > 0) {
        APSStringGrid.setRow(row);
    }
    setScanButtons(ScanActive);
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
    const int row = APSStringGrid.highlightedRow();
    std::uint8_t entry = 0;
    const bool listed = entryOfRow(row, entry);
    const bool tracked = listed && tracking_ && bssidOfRow(row) == tracked_;
    APSStringGrid.setContextItems(
        {{texts_[TextId::TrackWithTone], tracked, listed && (tracked || sounder_.available())}});
}

void ApBrowserPage::TrackWithToneClick() {
    const int row = APSStringGrid.highlightedRow();
    std::uint8_t entry = 0;
    if (!entryOfRow(row, entry)) {
        return;
    }
    const auto bssid = bssidOfRow(row);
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
    RowEntries = sortedSurveyOrder(SiteSurvey, static_cast<std::size_t>(SiteSurveyListed),
                                   SortColumn, SortDescending);
    for (int n = 0; n < SiteSurveyListed; ++n) {
        const SurveyRow row = surveyRow(SiteSurvey, RowEntries[static_cast<std::size_t>(n)]);
        APSStringGrid.setCell(kBssidColumn, n + 1, row.bssid);
        APSStringGrid.setCell(kSsidColumn, n + 1, row.ssid);
        APSStringGrid.setCell(kChannelColumn, n + 1, row.channel);
        APSStringGrid.setCell(kSignalColumn, n + 1, row.signal);
        APSStringGrid.setCell(kPrivacyColumn, n + 1, row.privacy);
    }
}

std::array<std::uint8_t, kMacAddressSize> ApBrowserPage::bssidOfRow(int row) const {
    std::array<std::uint8_t, kMacAddressSize> bssid{};
    if (row >= 1 && row <= SiteSurveyListed) {
        const std::uint8_t* entry =
            entryBytes(SiteSurvey, RowEntries[static_cast<std::size_t>(row - 1)]);
        std::copy_n(entry + survey_entry::kBssid, kMacAddressSize, bssid.begin());
    }
    return bssid;
}

bool ApBrowserPage::entryOfRow(int row, std::uint8_t& entry) const {
    if (row < 1 || row > SiteSurveyListed) {
        return false;
    }
    const std::uint8_t candidate = RowEntries[static_cast<std::size_t>(row - 1)];
    const std::uint8_t* bytes = entryBytes(SiteSurvey, candidate) + survey_entry::kBssid;
    if (formatAddress(std::span<const std::uint8_t, kMacAddressSize>(bytes, kMacAddressSize))
            .view() != APSStringGrid.cell(kBssidColumn, row)) {
        return false;
    }
    entry = candidate;
    return true;
}

int ApBrowserPage::rowShowing(const std::array<std::uint8_t, kMacAddressSize>& bssid) const {
    if (bssid == std::array<std::uint8_t, kMacAddressSize>{}) {
        return 0;
    }
    for (int row = 1; row <= SiteSurveyListed; ++row) {
        if (bssidOfRow(row) == bssid) {
            return row;
        }
    }
    return 0;
}

void ApBrowserPage::APSStringGridHeadingClick(int column) {
    if (column < 0 || column >= APSStringGrid.columnCount()) {
        return;
    }
    const auto selected = bssidOfRow(APSStringGrid.row());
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
    if (const int row = rowShowing(selected); row > 0) {
        APSStringGrid.setRow(row);
    }
}

void ApBrowserPage::ScanButtonClick() {
    if (!session_.AdapterReady || ScanActive) {
        return;
    }
    // Neither start request carries data the driver reads.
    std::uint8_t status =
        ProbeStandardOids()
            ? session_.adapter.SetOid(oid::k80211BssidListScan, scratchRequestBuffer())
            : session_.adapter.QueryOid(oid::kScanStart, scratchRequestBuffer());
    if (status != 0) {
        return;
    }
    ScanActive = true;
    setScanButtons(true);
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
void ApBrowserPage::ApBrowserTabSheetHide() {
    stopTracking();
    setScanButtons(false);
    if (ScanActive && session_.AdapterReady &&
        session_.adapter.QueryOid(oid::kScanStop, scratchRequestBuffer()) == 0) {
        ScanActive = false;
    }
}

void ApBrowserPage::APSStringGridDblClick() {
    const int row = APSStringGrid.row();
    // Only a row that shows an entry of the list as last read can be joined, and only the
    // entry whose BSSID the row shows: any other would store and join an access point the
    // user did not point at, or one that is not there.
    std::uint8_t entry = 0;
    if (!entryOfRow(row, entry)) {
        return;
    }
    // The join stores the network and sends the request with no poll tick in between.
    const PollingPause pause(host_);
    const bool needsKey = entryBytes(SiteSurvey, entry)[survey_entry::kPrivacy] != 0;
    const bool standard = ProbeStandardOids();
    // The vendor join names the entry by its place in the driver's list, which moves as the
    // adapter hears access points come and go: the place it has now, in a list read afresh.
    // One that has left the list is not joined, and nothing is stored.
    std::uint8_t place = entry;
    if (!standard && !placeInFreshList(bssidOfRow(row), place)) {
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
bool ApBrowserPage::placeInFreshList(const std::array<std::uint8_t, kMacAddressSize>& bssid,
                                     std::uint8_t& place) {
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
    if (key == kCarriageReturn) {
        APSStringGridDblClick();
    }
}

}  // namespace wlan
