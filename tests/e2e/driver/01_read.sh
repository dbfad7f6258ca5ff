#!/usr/bin/env bash
# The driver reads every kind of control of the fixture window, and refuses bad requests with
# a clear message and a non-zero exit code.
E2E_EXE=e2e_fixture.exe
. "$(dirname "$0")/../lib.sh"
e2e_begin
app_start

expect_drive "Driver fixture" title
expect_drive $'Status\nCounter\nAP Browser\nConfiguration\nEncryption\nAbout' tabs
expect_drive "0" current-page
# The diagnostics query: page, tray picture, font height, and an item the window does not know.
expect_drive $'0\n2\n-13\n-1' query page query tray-icon query font-height query 99
expect_drive $'0\n1' iconic window-visible
drive rect window
expect_match "window size" '^-?[0-9]+ -?[0-9]+ 458 393$' "$DRIVE_OUT"

# Edits: text, read-only flag, length limit; a control on a hidden page reads the same.
expect_drive "00-60-B3-12-34-56" text MacAddressEdit
expect_drive $'1\n0\n32\n28' readonly MacAddressEdit readonly CSSIDEdit limit CSSIDEdit limit Key1Edit
# Drop-down lists: the selected item's text, the items, the selection.
expect_drive $'Adapter A\nAdapter A\nAdapter B\n0' text AdapterComboBox items AdapterComboBox \
    selected AdapterComboBox
expect_drive "Infrastructure" text NetworkTypeComboBox
expect_drive "64 64 2346" trackbar RTSTrackBar
expect_drive "42" progress SignalProgressBar
expect_drive $'0\n1\n0\n1' enabled StopButton enabled ScanButton visible ScanButton visible MacAddressEdit

# The grid: row 0 is the headings, rows 1..n the items.
expect_drive $'98 BSSID\n100 SSID\n64 Channel\n64 Signal\n64 Encryption' columns APSStringGrid
expect_drive "3" rows APSStringGrid
expect_drive $'BSSID|SSID|Channel|Signal|Encryption\n00-11-22-33-44-55|alpha|1|80|WEP\n00-11-22-33-44-66|beta net|6|55|\n00-11-22-33-44-77|gamma|11|30|' \
    grid APSStringGrid
expect_drive $'Encryption\ngamma\n-1' cell APSStringGrid 0 4 cell APSStringGrid 3 1 selected-row APSStringGrid

# A control found by its number is the same as by its name.
drive list
number="$(awk '$2 == "MacAddressEdit" { print $1 }' <<<"$DRIVE_OUT")"
expect_match "MacAddressEdit in the control list" '^[0-9]+$' "$number"
expect_drive "00-60-B3-12-34-56" text "$number"

# Refusals: exit code 2 for a request the driver cannot understand, 1 for one the window
# cannot satisfy; the message names the problem.
check_refusal() {
    local want_rc="$1" want_msg="$2" rc=0
    shift 2
    drive_try --timeout 300 "$@" || rc=$?
    expect_eq "exit code of wlandrive $*" "$want_rc" "$rc"
    expect_match "message of wlandrive $*" "$want_msg" "$DRIVE_ERR"
}
check_refusal 2 "unknown control name 'NoSuchControl'" text NoSuchControl
check_refusal 2 "unknown command 'frobnicate'" frobnicate
check_refusal 2 "cell takes CTRL ROW COL" cell APSStringGrid 1
check_refusal 2 "ROW must be a number" cell APSStringGrid x 1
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
expect_drive $'0\n1' selected AdapterComboBox selected NetworkTypeComboBox
