#!/usr/bin/env bash
# The driver reads every kind of control of the fixture window, and refuses bad requests with
# a clear message and a non-zero exit code.
E2E_EXE=e2e_fixture.exe
. "$(dirname "$0")/../lib.sh"
e2e_begin
app_start

expect_drive "title=Driver fixture" title
expect_drive "$(lines tabs=Status tabs=Counter "tabs=AP Browser" tabs=Configuration \
        tabs=Encryption tabs=About)" tabs
expect_drive "current-page=0" current-page
# The diagnostics query: page, tray picture, font height, and an item the window does not know.
expect_drive "$(lines query.page=0 query.tray-icon=2 query.font-height=-13 query.99=-1)" \
    query page query tray-icon query font-height query 99
expect_drive $'iconic=0\nwindow-visible=1' iconic window-visible
drive rect window
expect_match "window size" '^rect.window=-?[0-9]+ -?[0-9]+ 458 393$' "$DRIVE_OUT"

# Edits: text, read-only flag, length limit; a control on a hidden page reads the same.
expect_drive "text.MacAddressEdit=00-60-B3-12-34-56" text MacAddressEdit
expect_drive "$(lines readonly.MacAddressEdit=1 readonly.CSSIDEdit=0 limit.CSSIDEdit=32 \
        limit.Key1Edit=28)" readonly MacAddressEdit readonly CSSIDEdit limit CSSIDEdit limit Key1Edit
# Drop-down lists: the selected item's text, the items, the selection.
expect_drive "$(lines "text.AdapterComboBox=Adapter A" "items.AdapterComboBox=Adapter A" \
        "items.AdapterComboBox=Adapter B" selected.AdapterComboBox=0)" \
    text AdapterComboBox items AdapterComboBox \
    selected AdapterComboBox
expect_drive "text.NetworkTypeComboBox=Infrastructure" text NetworkTypeComboBox
expect_drive "trackbar.RTSTrackBar=64 64 2346" trackbar RTSTrackBar
expect_drive "progress.SignalProgressBar=42" progress SignalProgressBar
expect_drive "$(lines enabled.StopButton=0 enabled.ScanButton=1 visible.ScanButton=0 \
        visible.MacAddressEdit=1)" enabled StopButton enabled ScanButton visible ScanButton visible MacAddressEdit

# The grid: row 0 is the headings, rows 1..n the items.
expect_drive "$(lines "columns.APSStringGrid=98 BSSID" "columns.APSStringGrid=100 SSID" \
        "columns.APSStringGrid=64 Channel" "columns.APSStringGrid=64 Signal" \
        "columns.APSStringGrid=64 Encryption")" columns APSStringGrid
expect_drive "rows.APSStringGrid=3" rows APSStringGrid
expect_drive "$(lines "grid.APSStringGrid=BSSID|SSID|Channel|Signal|Encryption" \
        "grid.APSStringGrid=00-11-22-33-44-55|alpha|1|80|WEP" \
        "grid.APSStringGrid=00-11-22-33-44-66|beta net|6|55|" \
        "grid.APSStringGrid=00-11-22-33-44-77|gamma|11|30|")" \
    grid APSStringGrid
expect_drive "$(lines cell.APSStringGrid.0.4=Encryption cell.APSStringGrid.3.1=gamma \
        selected-row.APSStringGrid=-1)" cell APSStringGrid 0 4 cell APSStringGrid 3 1 selected-row APSStringGrid

# A control found by its number is the same as by its name.
drive list
number="$(drive_values list | awk '$2 == "MacAddressEdit" { print $1 }')"
expect_match "MacAddressEdit in the control list" '^[0-9]+$' "$number"
expect_drive "text.$number=00-60-B3-12-34-56" text "$number"

# Refusals: exit code 2 for a request the driver cannot understand, 1 for one the window
# cannot satisfy; the message names the problem.
check_refusal() {
    local want_rc="$1" want_msg="$2" rc=0
    shift 2
    drive_try --timeout $((300 * E2E_SLOW)) "$@" || rc=$?
    expect_eq "exit code of wlandrive $*" "$want_rc" "$rc"
    expect_match "message of wlandrive $*" "$want_msg" "$DRIVE_ERR"
}
check_refusal 2 "unknown control name 'NoSuchControl'" text NoSuchControl
check_refusal 2 "unknown command 'frobnicate'" frobnicate
check_refusal 2 "cell takes CTRL ROW COL" cell APSStringGrid 1
check_refusal 2 "ROW must be a number" cell APSStringGrid x 1
# A negative duration would wrap round to a wait of weeks (-1: for ever).
check_refusal 2 "MS must be 0..4294967294 milliseconds, not '-1'" sleep -1
check_refusal 2 "--timeout must be 0..4294967294 milliseconds, not '-5'" --timeout -5 title
check_refusal 1 "AboutGroupBox \\(id [0-9]+\\) is not in the window" text AboutGroupBox
check_refusal 1 "no row 9 \\(the grid has rows 0..3\\)" cell APSStringGrid 9 0
check_refusal 1 "no column 5" cell APSStringGrid 1 5
check_refusal 1 "MacAddressEdit is a Edit, not a ComboBox" items MacAddressEdit
check_refusal 1 "AdapterComboBox has no item 5 \\(it has 2\\)" select AdapterComboBox 5
check_refusal 1 "has no item 'Adapter C'" select AdapterComboBox "=Adapter C"
check_refusal 1 "outside the track bar's range 64..2346" track RTSTrackBar 5000
check_refusal 1 "no tab 6" page 6
check_refusal 1 "no window of class NoSuchClass" --class NoSuchClass title
check_refusal 1 "no message box is open" msgbox
check_refusal 1 "StopButton is disabled" click StopButton
# A refused selection changed nothing.
expect_drive $'selected.AdapterComboBox=0\nselected.NetworkTypeComboBox=1' selected AdapterComboBox selected NetworkTypeComboBox
