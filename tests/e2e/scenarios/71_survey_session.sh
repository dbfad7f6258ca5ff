#!/usr/bin/env bash
# A survey session that survives: Start session... in the AP Browser's Session... menu asks for a
# file in the standard save dialog, starts the scan and appends every read's access points to the
# file (the format's line, the headings, then time, BSSID, SSID, its bytes, channel, signal, WEP
# and the empty position of a run without GPS), each tick's lines on the disk on that tick. The program is then
# killed with taskkill /f: the file holds whole lines only, and every tick whose read the
# simulator answered but the last, whose lines the kill may have caught before they were written.
# Screenshot: survey-session.png (the page during the session).
. "$(dirname "$0")/../lib_monitoring.sh"
e2e_begin
ap_browser_start <<'SCENARIO'
[adapter]
flavour = vendor
[ap]
bssid = 00-00-0C-00-00-01
ssid = "Caf\xE9, \"Ost\""
channel = 1
signal = 30
[ap]
bssid = 02-00-00-00-00-02
ssid = "=HYPERLINK(\"x\")"
channel = 6
signal = 20
privacy = yes
SCENARIO
session="$E2E_WORK/session.csv"
expect_drive "text.SessionButton=Sess&ion..." text SessionButton
simlog_mark
session_menu 1
expect_drive "file-dialog=Survey session to a file" file-dialog
drive file-dialog-answer "$(wine_path "$session")" no-msgbox
expect_eventually "$(lines "text.SessionButton=Stop sess&ion" enabled.StopButton=1)" \
    text SessionButton enabled StopButton
expect_file "the session file" "$session"
expect_eq "the format's line" $'wlanutil survey session,1\r' "$(sed -n 1p "$session")"
expect_eq "the headings" \
    $'Time,BSSID,SSID,SSID bytes,Channel,Signal,WEP,Latitude,Longitude\r' "$(sed -n 2p "$session")"
# Three ticks' lines (two access points a tick), each on the disk as the tick wrote it.
readings() { echo $(($(grep -c $'\r$' "$session") - 2)); }
three_ticks() { [ "$(readings)" -ge 6 ]; }
wait_until "three ticks in the session file" three_ticks
time='20[0-9][0-9]-[01][0-9]-[0-3][0-9] [0-2][0-9]:[0-5][0-9]:[0-5][0-9]'
expect_match "Cafe's line" \
    $'^'"$time"$',00-00-0C-00-00-01,"Caf\xE9, ""Ost""",436166E92C20224F737422,1,75,No,,\r$' \
    "$(LC_ALL=C grep -a -m1 '00-00-0C-00-00-01' "$session")"
expect_eq "the formula's line, as text" 1 \
    "$(LC_ALL=C grep -a -m1 '02-00-00-00-00-02' "$session" |
        grep -c -F ",\"'=HYPERLINK(\"\"x\"\")\",3D48595045524C494E4B2822782229,6,50,Yes,,")"
window_shot survey-session

# Killed while it runs: every read the simulator answered is in the file, but the last.
wine_run taskkill /f /im wlanutil.exe >/dev/null 2>&1 || e2e_fail "taskkill /f failed"
app_ended_before "taskkill /f"
reads="$(simlog_since_mark | grep -c '^query 0xFF010005 ' || true)"
kept="$(readings)"
expect_eq "the file ends with a whole line" "0a" "$(tail -c 1 "$session" | od -An -tx1 | tr -d ' ')"
expect_eq "every line whole (nine fields, CR LF)" "" \
    "$(tail -n +3 "$session" | LC_ALL=C awk -F, '!/\r$/ || NF < 9 { print NR ": " $0 }')"
expect_eq "the readings come in whole ticks" 0 $((kept % 2))
E2E_CHECKS=$((E2E_CHECKS + 1))
# The first read after the mark is the page's own, before the session began.
[ $((kept / 2)) -ge $((reads - 2)) ] && [ $((kept / 2)) -le "$reads" ] ||
    e2e_fail "ticks kept after the kill" "$((kept / 2)) ticks in the file" \
        "$reads survey reads since the session was asked for"
