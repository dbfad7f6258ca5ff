// The AP Browser page: the site survey of the access points the adapter hears, scans started
// and stopped by the user, and joining a listed access point by double click or Enter.
//
// The driver comes in two flavours. One answers the standard NDIS 802.11 requests and is
// scanned and joined through them; the other knows only the vendor requests. Each scan, stop
// and join first asks a standard question to learn which one it talks to. The list itself is
// always read through the vendor request.
#include <string>

#include "adapter/Oids.h"
#include "app/MainForm.h"
#include "views/SiteSurvey.h"

namespace wlan {
namespace {

constexpr int kNetworkTypeInfrastructure = 1;
constexpr char kCarriageReturn = 13;

enum Column { kBssidColumn, kSsidColumn, kChannelColumn, kSignalColumn, kPrivacyColumn };

}  // namespace

bool TMainForm::ReadSiteSurvey(SiteSurveyList& list) {
    // A failed read leaves zeros, never a half-written or stale list.
    list.fill(0);
    return adapter.QueryOid(oid::kSiteSurvey, list) == 0;
}

bool TMainForm::ProbeStandardOids() {
    return adapter.QueryOid(oid::k80211NetworkTypeInUse, ScratchRequestBuffer) == 0;
}

void TMainForm::setScanButtons(bool scanning) {
    ScanButton.setEnabled(!scanning);
    StopButton.setEnabled(scanning);
}

void TMainForm::ApBrowserTabSheetShow() {
    int listed = 0;
    if (ReadSiteSurvey(SiteSurvey)) {
        listed = static_cast<int>(listedSurveyEntries(SiteSurvey));
    }
    SiteSurveyListed = listed;
    for (int n = 0; n < listed; ++n) {
        const SurveyRow row = surveyRow(SiteSurvey, static_cast<std::size_t>(n));
        APSStringGrid.setCell(kBssidColumn, n + 1, row.bssid);
        APSStringGrid.setCell(kSsidColumn, n + 1, row.ssid);
        APSStringGrid.setCell(kChannelColumn, n + 1, row.channel);
        APSStringGrid.setCell(kSignalColumn, n + 1, row.signal);
        APSStringGrid.setCell(kPrivacyColumn, n + 1, row.privacy);
    }
    if (listed == 0) {
        // The grid keeps one data row even with nothing to list: blank it, so that it does not
        // go on showing an access point the adapter no longer hears.
        for (int column = 0; column < APSStringGrid.columnCount(); ++column) {
            APSStringGrid.setCell(column, 1, "");
        }
    }
    // Rows beyond the list keep their old texts, out of sight.
    APSStringGrid.setRowCount(listed > 0 ? listed + 1 : 2);
    setScanButtons(ScanActive);
}

void TMainForm::ScanButtonClick() {
    if (!AdapterReady || ScanActive) {
        return;
    }
    // Neither start request carries data the driver reads.
    std::uint8_t status = ProbeStandardOids()
                              ? adapter.SetOid(oid::k80211BssidListScan, ScratchRequestBuffer)
                              : adapter.QueryOid(oid::kScanStart, ScratchRequestBuffer);
    if (status != 0) {
        return;
    }
    ScanActive = true;
    setScanButtons(true);
}

void TMainForm::StopButtonClick() {
    if (!AdapterReady || !ScanActive) {
        return;
    }
    // The standard requests have no stop: such a driver ends its scan by itself.
    if (!ProbeStandardOids() && adapter.QueryOid(oid::kScanStop, ScratchRequestBuffer) != 0) {
        return;
    }
    ScanActive = false;
    setScanButtons(false);
}

// Leaving the page stops a running scan with the vendor request, whatever the driver. When
// that fails the scan stays on, and the next listing offers Stop again.
void TMainForm::ApBrowserTabSheetHide() {
    setScanButtons(false);
    if (ScanActive && AdapterReady && adapter.QueryOid(oid::kScanStop, ScratchRequestBuffer) == 0) {
        ScanActive = false;
    }
}

void TMainForm::APSStringGridDblClick() {
    const int row = APSStringGrid.row();
    const std::int32_t entry = row - 1;
    // Only a row that shows an entry of the list as last read can be joined: any other row
    // would store and join an access point that is not there.
    if (entry < 0 || entry >= SiteSurveyListed) {
        return;
    }
    CSSIDEdit.setText(APSStringGrid.cell(kSsidColumn, row));
    NetworkTypeComboBox.setItemIndex(kNetworkTypeInfrastructure);

    // The driver starts with the joined network next time too. With no adapter selected there
    // is no driver key to write.
    const int position = AdapterComboBox.itemIndex();
    if (position >= 0) {
        const std::string networkType = std::to_string(NetworkTypeComboBox.itemIndex());
        WriteDriverParam(adapter, position, "Operating_Mode", networkType);
        WriteDriverParam(adapter, position, "ESSID", CSSIDEdit.text());
    }

    if (ProbeStandardOids()) {
        SsidRecord ssid = encodeSsidRecord(SiteSurvey, static_cast<std::size_t>(entry));
        adapter.SetOid(oid::k80211Ssid, ssid);
    } else {
        JoinIndexRecord index = encodeJoinIndex(entry);
        adapter.SetOid(oid::kJoin, index);
    }
    MainPageControl.setActivePage(StatusTabSheet);
}

void TMainForm::APSStringGridKeyPress(char& key) {
    if (key == kCarriageReturn) {
        APSStringGridDblClick();
    }
}

}  // namespace wlan
