#!/usr/bin/env bash
# The signal history under the Status page's bars: one point per poll tick with the signal and
# link quality the bars show; when the access point's signal changes, the newest point follows;
# in ad hoc mode the plot draws no line and says why; the tray tip repeats the signal while
# connected. Screenshots: history-*.png (look at them: two lines in two colours with their
# legend, the step where the signal changed).
. "$(dirname "$0")/../lib_monitoring.sh"
e2e_begin
e2e_seed_default_adapter
export LC_ALL=C

# query_at_least ITEM N: the diagnostics query's ITEM is N or more.
query_at_least() {
    drive query "$1"
    [ "$(drive_value "query.$1")" -ge "$2" ]
}

# One access point: level 36 (90 %) and a quality loss of 4 (90 %).
ap_with() {
    sim_scenario <<SCENARIO
[adapter]
[ap]
bssid = 00-0F-66-A1-B2-C3
ssid = HomeNet
channel = 6
signal = $1
quality_loss = $2
SCENARIO
}
ap_with 36 4
app_start_adapters
expect_drive "text.StatusEdit=Connected with 00-0F-66-A1-B2-C3" text StatusEdit
wait_until "a few points in the history" query_at_least history-points 5
expect_drive $'query.history-signal=90\nquery.history-quality=90' query history-signal query history-quality
expect_drive "text.SignalHistoryPlot=" text SignalHistoryPlot

# The signal falls to level 12 (30 %) with a loss of 20 (50 %): the next tick's point shows it.
ap_with 12 20
expect_eventually $'query.history-signal=30\nquery.history-quality=50' \
    query history-signal query history-quality
expect_drive $'progress.SignalProgressBar=30\nprogress.LinkQualityProgressBar=50' \
    progress SignalProgressBar progress LinkQualityProgressBar
drive query history-points
points="$(drive_value query.history-points)"
wait_until "more points after the change" query_at_least history-points $((points + 3))
window_shot history-changed
tray_tip_eventually history-tip $'Wireless USB utility\nHomeNet\nConnected with 00-0F-66-A1-B2-C3\nSignal 30%'

# Ad hoc chosen on the Configuration page: the bars are full by rule, the plot has no line and
# says so; the tip has no signal to repeat.
drive select NetworkTypeComboBox 0
expect_eventually \
    "text.SignalHistoryPlot=Ad hoc mode: signal is not measured, no history to show." \
    text SignalHistoryPlot
expect_drive $'query.history-signal=-1\nquery.history-quality=-1' query history-signal query history-quality
drive page "$PAGE_STATUS"
window_shot history-ad-hoc
