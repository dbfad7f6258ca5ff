#!/usr/bin/env bash
# AP Browser that remembers, on a vendor driver: a scan hears three access points; then the
# scenario file drops Bravo and adds Delta while the scan runs. Bravo stays listed, in grey (the
# window's diagnostics query names the dimmed rows), with the signal last heard and a Last seen
# that no longer moves, and the line under the list says "4 access points, 1 not heard now".
# Join is disabled on Bravo's row and a double click there joins nothing; on a row heard now it
# is enabled. The headings of the new columns sort: Best strongest first, Last seen earliest
# first. Bravo heard again is black again. Then the filters: with "Hide not heard" ticked and
# Bravo gone again, an SSID text (any case) and a minimum signal of 80 % leave Alpha and Delta,
# the line under the list counts what they hide, and the three are kept in the user's
# ApBrowser key; the next start sets them again. Screenshots: ap-memory-faded.png,
# ap-filtered.png.
. "$(dirname "$0")/../lib_monitoring.sh"
e2e_begin
e2e_seed_default_adapter
mon_catalogue
filter_key='HKEY_CURRENT_USER\Software\wlanutil\ApBrowser'
# aps [BRAVO]: the access points heard: Alpha, Charlie, and Delta or Bravo.
aps() {
    sim_scenario <<SCENARIO
[adapter]
flavour = vendor
[ap]
bssid = 02-00-00-00-00-01
ssid = Alpha
channel = 1
signal = $1
[ap]
bssid = 02-00-00-00-00-03
ssid = Charlie
channel = 11
signal = 10
privacy = yes
$2
SCENARIO
}
bravo=$'[ap]\nbssid = 02-00-00-00-00-02\nssid = Bravo\nchannel = 6\nsignal = 20\nprivacy = yes'
delta=$'[ap]\nbssid = 02-00-00-00-00-04\nssid = Delta\nchannel = 3\nsignal = 36\nprivacy = yes'
aps 30 "$bravo"
app_start_adapters
expect_drive "query.page=$PAGE_AP_BROWSER" page "$PAGE_AP_BROWSER" query page
drive click ScanButton
expect_eventually "$(lines "grid-first.APSStringGrid.5=BSSID|SSID|Channel|Signal|Encryption" \
    "grid-first.APSStringGrid.5=02-00-00-00-00-01|Alpha|1|75|No" \
    "grid-first.APSStringGrid.5=02-00-00-00-00-03|Charlie|11|25|Yes" \
    "grid-first.APSStringGrid.5=02-00-00-00-00-02|Bravo|6|50|Yes")" grid-first APSStringGrid 5
expect_drive "$(lines "cell.APSStringGrid.0.5=First seen" "cell.APSStringGrid.0.6=Last seen" \
    cell.APSStringGrid.0.7=Best)" cell APSStringGrid 0 5 cell APSStringGrid 0 6 \
    cell APSStringGrid 0 7
expect_drive "$(lines "text.ApSummaryLabel=3 access points" query.dimmed-ap-rows=0)" \
    text ApSummaryLabel query dimmed-ap-rows

# Bravo is no longer heard, Delta is; Alpha grows stronger.
aps 34 "$delta"
expect_eventually "$(lines "grid-first.APSStringGrid.5=BSSID|SSID|Channel|Signal|Encryption" \
    "grid-first.APSStringGrid.5=02-00-00-00-00-01|Alpha|1|85|No" \
    "grid-first.APSStringGrid.5=02-00-00-00-00-03|Charlie|11|25|Yes" \
    "grid-first.APSStringGrid.5=02-00-00-00-00-02|Bravo|6|50|Yes" \
    "grid-first.APSStringGrid.5=02-00-00-00-00-04|Delta|3|90|Yes")" grid-first APSStringGrid 5
expect_drive "$(lines "text.ApSummaryLabel=4 access points, 1 not heard now" \
    query.dimmed-ap-rows=4 cell.APSStringGrid.3.7=50 cell.APSStringGrid.1.7=85)" \
    text ApSummaryLabel query dimmed-ap-rows cell APSStringGrid 3 7 cell APSStringGrid 1 7
# The times as HH:MM:SS; Bravo's Last seen stays while the others' go on.
drive cell APSStringGrid 3 6 cell APSStringGrid 3 5
bravo_last="$(drive_value cell.APSStringGrid.3.6)"
expect_match "Bravo's Last seen" '^[0-2][0-9]:[0-5][0-9]:[0-5][0-9]$' "$bravo_last"
expect_match "Bravo's First seen" '^[0-2][0-9]:[0-5][0-9]:[0-5][0-9]$' \
    "$(drive_value cell.APSStringGrid.3.5)"
ticks_pass 2
expect_drive "cell.APSStringGrid.3.6=$bravo_last" cell APSStringGrid 3 6
window_shot ap-memory-faded

# Join: not on the faded row, by button or double click; on a row heard now, yes.
drive click-row APSStringGrid 3
expect_eventually "enabled.JoinButton=0" enabled JoinButton
simlog_mark
drive dblclick-row APSStringGrid 3
ticks_pass 2
expect_drive "query.page=$PAGE_AP_BROWSER" query page
expect_eq "requests of a double click on a faded row" "" "$(scan_requests_since_mark)"
drive click-row APSStringGrid 1
expect_eventually "enabled.JoinButton=1" enabled JoinButton

# Best: strongest first, the arrow down; Last seen: Bravo, heard last the earliest, first. (The
# new columns stand to the right: the list is scrolled to them first, as a user does.)
drive scroll-grid APSStringGrid 600
window_shot ap-memory-scrolled
drive click-heading APSStringGrid 7
expect_drive "$(printf 'sort-marks.APSStringGrid=%s\n' - - - - - - - down -)" sort-marks APSStringGrid
expect_eventually "$(lines cell.APSStringGrid.1.1=Delta cell.APSStringGrid.2.1=Alpha \
    cell.APSStringGrid.3.1=Bravo cell.APSStringGrid.4.1=Charlie query.dimmed-ap-rows=4)" \
    cell APSStringGrid 1 1 cell APSStringGrid 2 1 cell APSStringGrid 3 1 cell APSStringGrid 4 1 \
    query dimmed-ap-rows
drive click-heading APSStringGrid 6
expect_drive "$(printf 'sort-marks.APSStringGrid=%s\n' - - - - - - up - -)" sort-marks APSStringGrid
expect_eventually "$(lines cell.APSStringGrid.1.1=Bravo query.dimmed-ap-rows=1)" \
    cell APSStringGrid 1 1 query dimmed-ap-rows

drive scroll-grid APSStringGrid -600

# Bravo heard again: no row is grey.
aps 34 "$bravo"$'\n'"$delta"
expect_eventually "$(lines "text.ApSummaryLabel=4 access points" query.dimmed-ap-rows=0)" \
    text ApSummaryLabel query dimmed-ap-rows

# The filters, Bravo gone again.
aps 34 "$delta"
expect_eventually "text.ApSummaryLabel=4 access points, 1 not heard now" text ApSummaryLabel
expect_drive "ticked.HideGoneCheckBox=0" ticked HideGoneCheckBox
drive click HideGoneCheckBox
expect_eventually "$(lines \
    "text.ApSummaryLabel=4 access points, 1 not heard now, 1 filtered out" \
    query.dimmed-ap-rows=0)" text ApSummaryLabel query dimmed-ap-rows
drive type SsidFilterEdit A select MinSignalComboBox 4
expect_eventually "$(lines cell.APSStringGrid.1.1=Alpha cell.APSStringGrid.2.1=Delta \
    "text.ApSummaryLabel=4 access points, 1 not heard now, 2 filtered out")" \
    cell APSStringGrid 1 1 cell APSStringGrid 2 1 text ApSummaryLabel
window_shot ap-filtered
expect_reg "$filter_key" FilterSsid A
expect_reg "$filter_key" FilterMinSignal 0x50
expect_reg "$filter_key" FilterHideGone 0x1
drive click StopButton

# The next start sets the filters again: Charlie, too weak, stays out of the list.
app_stop
app_start_adapters
expect_drive "$(lines query.page=$PAGE_AP_BROWSER text.SsidFilterEdit=A \
    selected.MinSignalComboBox=4 ticked.HideGoneCheckBox=1)" \
    query page text SsidFilterEdit selected MinSignalComboBox ticked HideGoneCheckBox
drive click ScanButton
expect_eventually "$(lines cell.APSStringGrid.1.1=Alpha cell.APSStringGrid.2.1=Delta \
    "text.ApSummaryLabel=3 access points, 1 filtered out")" \
    cell APSStringGrid 1 1 cell APSStringGrid 2 1 text ApSummaryLabel
drive click StopButton
