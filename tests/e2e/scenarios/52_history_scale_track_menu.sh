#!/usr/bin/env bash
# The signal history shows its scale and the time it spans, and a gap where a tick had no
# reading (the simulator refusing the configuration request for a while): the points of those
# ticks have no reading, and the line breaks there. The span chosen beside the plot (8 h, 1 h)
# shows at once with its scale, the points the ticks so far fill (a 4-minute bucket or two),
# and back at 2 min every point a tick again. On the AP Browser the menu key on a selected
# row opens its menu with "Track with tone"; choosing it asks for the sound device, and under
# Wine (no sound device) starts nothing: the item is greyed from then on, and the Status page's
# Tone box says that no device plays the tone.
# Screenshots: history-gap.png (the scale 0/50/100, the span, the break in both lines),
# history-8h.png (the plot at eight hours),
# track-menu-offered.png (the row's menu before the device was asked for), track-menu.png (the
# row's menu, its item greyed).
. "$(dirname "$0")/../lib_monitoring.sh"
e2e_begin
e2e_seed_default_adapter

scenario() { homenet_scenario 24 "${1:-}"; }
query_at_least() {
    drive query "$1"
    [ "$(drive_value "query.$1")" -ge "$2" ]
}
scenario ""
app_start_adapters
expect_eventually "text.StatusEdit=Connected with 00-0F-66-A1-B2-C3" text StatusEdit
wait_until "a few points in the history" query_at_least history-points 4
# The span is the pace of the ticks times the plot's 120 points: two minutes at one a second,
# longer on a slower machine; whole minutes from 90 s on.
drive query-text history-span
expect_match "the history's span" '^([0-9]+ min|[0-9]+ s)$' "$(drive_value query-text.history-span)"
expect_drive "query.history-gaps=0" query history-gaps

scenario "fail_oid = 0xFF000002"
wait_until "two ticks without a reading" query_at_least history-gaps 2
expect_drive "$(lines query.history-signal=-1 query.history-quality=-1)" \
    query history-signal query history-quality
scenario ""
expect_eventually "query.history-signal=60" query history-signal
drive query history-points
points="$(drive_value query.history-points)"
wait_until "more points after the gap" query_at_least history-points $((points + 3))
drive repaint
window_shot history-gap

# The span beside the plot.
drive query history-points
points="$(drive_value query.history-points)"
drive select HistorySpanComboBox 6
expect_eventually "query-text.history-span=8 h" query-text history-span
# The buckets go by the clock: the ticks so far fall into one, or two across a boundary.
drive query history-points
expect_match "points at 8 h" '^[12]$' "$(drive_value query.history-points)"
drive repaint
window_shot history-8h
drive select HistorySpanComboBox 3
expect_eventually "query-text.history-span=1 h" query-text history-span
drive select HistorySpanComboBox 0
wait_until "every tick's point again" query_at_least history-points "$points"

# The AP Browser's row menu.
drive page "$PAGE_AP_BROWSER" click ScanButton
rows_at_least() {
    drive rows APSStringGrid
    [ "$(drive_value rows.APSStringGrid)" -ge 1 ]
}
wait_until "the access point listed" rows_at_least
expect_eventually "cell.APSStringGrid.1.1=HomeNet" cell APSStringGrid 1 1
drive click-row APSStringGrid 1 context-menu APSStringGrid
expect_drive "menu-open=1" menu-open
screenshot track-menu-offered
drive menu-choose-item 1
expect_drive "$(lines menu-open=0 query.tone-tracking=0)" menu-open query tone-tracking
expect_eventually "$(lines enabled.ToneCheckBox=0 \
    "query-text.tone-tip=No sound device can play the tone")" enabled ToneCheckBox query-text tone-tip
drive context-menu APSStringGrid
expect_drive "menu-open=1" menu-open
screenshot track-menu
drive menu-close
expect_drive "$(lines menu-open=0 query.tone-tracking=0)" menu-open query tone-tracking
