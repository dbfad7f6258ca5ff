#!/usr/bin/env bash
# The driver acts as a user does and the window's own handlers see it: selections, typing
# through the edit's key handling, real keyboard input to the focused control, track bar keys,
# real clicks on tabs and grid rows, buttons, and a message box opened by a handler, answered
# with msgbox-ok and msgbox-dismiss; the process figures (process-stats) count its windows
# while it is open.
E2E_EXE=e2e_fixture.exe
. "$(dirname "$0")/../lib.sh"
e2e_begin
export FIXTURE_LOG
FIXTURE_LOG="$(wine_path "$E2E_WORK/events.log")"
app_start

events() { tr -d '\r' <"$E2E_WORK/events.log"; }
last_event() { events | tail -n 1; }

drive select AdapterComboBox "=Adapter B"
expect_eq "the window saw the selection" "select AdapterComboBox 1" "$(last_event)"
expect_drive "text.AdapterComboBox=Adapter B" text AdapterComboBox
# A combo box on a page: the notification goes to the control's own parent.
drive select NetworkTypeComboBox 0
expect_eq "selection on a page" "select NetworkTypeComboBox 0" "$(last_event)"

# Pages switch by a click on the tab; the window shows the page itself.
expect_drive "$(lines current-page=3 visible.CSSIDEdit=1 query.page=3)" \
    page 3 current-page visible CSSIDEdit query page
expect_eq "the window saw the tab change" "page 3" "$(last_event)"
expect_drive "current-page=5" page "=About" current-page

# Typing goes through the edit's own key handling, so its limit holds.
# (cut at the 32-character limit)
expect_drive "text.CSSIDEdit=0123456789abcdefghijklmnopqrstuv" \
    page 3 type CSSIDEdit "0123456789abcdefghijklmnopqrstuvwxyz" text CSSIDEdit
expect_eq "change notification" "change CSSIDEdit 0123456789abcdefghijklmnopqrstuv" "$(last_event)"
expect_drive "text.CSSIDEdit=" clear CSSIDEdit text CSSIDEdit
expect_drive "text.CSSIDEdit=ac" type CSSIDEdit 'ab\bc' text CSSIDEdit
expect_drive "text.MacAddressEdit=00-60-B3-12-34-56" type MacAddressEdit "x" text MacAddressEdit

# Real keyboard input goes to the control with the focus, as a user's keys; focus names it.
drive clear CSSIDEdit
click_control CSSIDEdit
expect_drive "focus=CSSIDEdit" wait-focus CSSIDEdit focus
drive type-keys 'Ab1' press back press x
expect_eventually "text.CSSIDEdit=Abx" text CSSIDEdit
expect_eq "typed keys reach the window's handlers" "change CSSIDEdit Abx" "$(last_event)"

# Track bar keys: the window's scroll handler updates the size label.
for value in 1000 65 64 2346 700; do
    expect_drive "$(lines "trackbar.RTSTrackBar=$value 64 2346" "text.RTSSizeLabel=$value")" \
        track RTSTrackBar "$value" trackbar RTSTrackBar text RTSSizeLabel
done

expect_drive "text.DataTxSuccessfulLabel=cleared 2" \
    click ClearButton click ClearButton text DataTxSuccessfulLabel

# Grid rows: a real double click and Enter on a selected row reach the window's handlers.
drive page 2 dblclick-row APSStringGrid 2
expect_eq "double click on row 2" "dblclick row 2" "$(last_event)"
expect_drive "selected-row.APSStringGrid=3" enter-row APSStringGrid 3 selected-row APSStringGrid
expect_eq "Enter on row 3" "enter row 3" "$(last_event)"

# A handler's message box is reported and can be answered; the handler then finishes.
expect_drive "msgbox=Invalid WEP key ID" click WEPModifyButton
expect_drive $'msgbox.caption=Error\nmsgbox=Invalid WEP key ID\nmsgbox-count=1' msgbox msgbox-count
expect_drive "msgbox-count=0" msgbox-ok no-msgbox msgbox-count
last_event_is() { [ "$(last_event)" = "$1" ]; }
wait_until "the handler finished after OK" last_event_is "msgbox closed"

# msgbox-dismiss says how many boxes are open and answers one as a user would; the process
# figures count the box's windows while it is open, and the same count once it is closed.
stats_pattern='^process-stats\.user=([0-9]+|n/a)
process-stats\.gdi=([0-9]+|n/a)
process-stats\.handles=([0-9]+)
process-stats\.private=([0-9]+)
process-stats\.windows=([0-9]+)(
process-stats\.notes=[a-zA-Z:,-]+)?$'
drive process-stats
expect_match "process figures" "$stats_pattern" "$DRIVE_OUT"
windows_before="${BASH_REMATCH[5]}"
expect_drive "msgbox=Invalid WEP key ID" click WEPModifyButton
drive process-stats
expect_match "process figures with a box open" "$stats_pattern" "$DRIVE_OUT"
[ "${BASH_REMATCH[5]}" -gt "$windows_before" ] ||
    e2e_fail "the open box's windows were not counted" "before: $windows_before, with the box: $DRIVE_OUT"
expect_drive $'msgbox-dismiss=1\nmsgbox-count=0' msgbox-dismiss msgbox-count
wait_until "the handler finished after msgbox-dismiss" last_event_is "msgbox closed"
expect_drive "msgbox-dismiss=0" msgbox-dismiss
drive process-stats
expect_match "process figures after the box" "$stats_pattern" "$DRIVE_OUT"
expect_eq "windows after the box closed" "$windows_before" "${BASH_REMATCH[5]}"
