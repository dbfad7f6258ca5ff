// The read-only answers to the diagnostics queries (the window's private messages of
// app/ControlIds.h, for the end-to-end tests and for diagnosis): what the shell, the core and the
// pages show now. Nothing here changes anything.
#include "shell/MainForm.h"

namespace wlan {

// Yes-or-no items answer 1 or 0, and several switches or rows are packed into one number as bits,
// because a reply is a single 32-bit integer.
std::int32_t TMainForm::diagnostic(int item) const {
    switch (item) {
        case ids::kQueryTrayIconIndex:
            return TrayIcon1.iconIndex();
        case ids::kQueryRestoreEnabled:
            return Restore1.enabled() ? 1 : 0;
        case ids::kQueryTimerEnabled:
            return GetTimer.enabled() ? 1 : 0;
        case ids::kQueryAdapterReady:
            return session.AdapterReady() ? 1 : 0;
        case ids::kQueryActivePage:
            return MainPageControl.activePageIndex();
        case ids::kQueryFontHeight:
            return MainForm.font().height;
        // The mask drops the top bit, so a tick count of 0x80000000 is reported as 0 and the reply
        // starts over from there. Compare two replies with that in mind.
        case ids::kQueryPollTicks:
            // Non-negative, so that a 32-bit reply reads the same at both widths.
            return static_cast<std::int32_t>(pollTicks_ & 0x7FFFFFFFu);
        case ids::kQueryHistoryPoints:
            return signalHistory.count();
        case ids::kQueryHistoryGaps:
            return signalHistory.gaps();
        case ids::kQueryBalloons:
            return TrayIcon1.balloons();
        case ids::kQueryToneChecked:
            return status.ToneCheckBox.checked() ? 1 : 0;
        // Bit n stands for the balloon kind of value n: with only kinds 0 and 2 enabled the reply
        // is 1 + 4 = 5. Reordering the kinds changes what a reply means, and a 32nd kind would
        // land on the sign bit.
        case ids::kQueryNotifySwitches: {
            std::int32_t on = 0;
            for (std::size_t kind = 0; kind < kBalloonKindCount; ++kind) {
                on |=
                    balloons.enabled(static_cast<BalloonKind>(kind)) ? std::int32_t{1} << kind : 0;
            }
            return on;
        }
        case ids::kQueryToneTracking:
            return apBrowser.tracking() ? 1 : 0;
        // Both items look up the same newest point and differ only in the field returned. With no
        // points in the history the index passed is -1, so the reply is then whatever point()
        // gives for that index.
        case ids::kQueryHistorySignal:
        case ids::kQueryHistoryQuality: {
            const HistoryPoint newest = signalHistory.point(signalHistory.count() - 1);
            return item == ids::kQueryHistorySignal ? newest.signal : newest.quality;
        }
        case ids::kQueryPlotReadings:
            return apBrowser.plotReadings();
        case ids::kQueryPlotBest:
            return apBrowser.plotBest();
        case ids::kQueryDimmedApRows: {
            // Row 0 holds the column headings, so row r maps to bit r - 1: dimmed rows 1 and 3
            // give 1 + 4 = 5. The loop ends at row 31, which takes bit 30, so the sign bit stays
            // clear; dimmed rows further down are not reported.
            const ui::Grid& grid = apBrowser.APSStringGrid;
            std::int32_t rows = 0;
            for (int row = 1; row < grid.rowCount() && row <= 31; ++row) {
                if (grid.rowDimmed(row)) {
                    rows |= std::int32_t{1} << (row - 1);
                }
            }
            return rows;
        }
        case ids::kQueryAlignSignal:
            return align.meter().current();
        case ids::kQueryAlignPeak:
            return align.meter().peak();
        case ids::kQueryAlignReference:
            return align.meter().reference();
        case ids::kQueryAlignReadings:
            return static_cast<std::int32_t>(align.readings());
        case ids::kQueryAlignToneHz:
            return align.meter().tone().hz;
        // An item this switch does not know. The yes-or-no items, the tick count and the dimmed
        // rows are never negative, so for them -1 cannot be mistaken for a real answer.
        default:
            return -1;
    }
}

// The reply is a view and owns no characters: use or copy it before the text behind it changes.
std::string_view TMainForm::diagnosticText(int item) const {
    switch (item) {
        case ids::kQueryTextBalloonTitle:
            return TrayIcon1.balloonTitle();
        case ids::kQueryTextBalloonText:
            return TrayIcon1.balloonText();
        case ids::kQueryTextToneTip:
            return status.ToneCheckBox.tip();
        case ids::kQueryTextHistorySpan:
            return status.SignalHistoryPlot.spanText();
        case ids::kQueryTextRecordingPath:
            return status.recordingPath();
        case ids::kQueryTextPlotSpan:
            return apBrowser.SessionPlot.spanText();
        // An unknown item gives the same reply as a known one whose text is empty at the moment,
        // so the caller cannot tell the two apart.
        default:
            return {};
    }
}

}  // namespace wlan
