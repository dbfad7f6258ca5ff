#!/usr/bin/env bash
# A GPS receiver on COM1: a pseudo-terminal, its far end the prefix's COM1 (dosdevices/com1), fed
# the sentences of a recorded walk (gps-walk.nmea: a stretch with a fix, one without). The port
# and speed kept for the user are read at the start; the AP Browser's line under the list says
# the position, then "no fix", then, once the line is gone, that the port cannot be opened; the
# survey session's readings carry the position while there is a fix and none without. The
# dialog shows the choice in use, and Off ends it and is kept.
# Screenshots: gps-fix.png (the page with the position), gps-dialog.png (the dialog).
. "$(dirname "$0")/../lib_monitoring.sh"
e2e_begin
e2e_seed_default_adapter
mon_catalogue
sim_scenario <<'SCENARIO'
[adapter]
flavour = vendor
[ap]
bssid = 02-00-00-00-00-02
ssid = "Walk"
channel = 6
signal = 50
SCENARIO

# The receiver. The feed runs on the Linux side (under qemu too: only the Windows programs go
# through the emulator); Wine opens the far end by the prefix's link, whatever the prefix had.
gps_key='HKEY_CURRENT_USER\Software\wlanutil\Gps'
gps_control="$E2E_WORK/gps-control"
com1="$WINEPREFIX/dosdevices/com1"
com1_before="$(readlink "$com1" || true)"
echo 1 >"$gps_control"
python3 "$E2E_DIR/gps_feed.py" "$E2E_DIR/gps-walk.nmea" "$gps_control" "$E2E_WORK/gps-pty" &
gps_feed=$!
e2e_cleanup() {
    kill "$gps_feed" 2>/dev/null || true
    rm -f "$com1"
    [ -z "$com1_before" ] || ln -s "$com1_before" "$com1"
}
wait_until "the receiver's line is open" test -s "$E2E_WORK/gps-pty"
ln -sfn "$(cat "$E2E_WORK/gps-pty")" "$com1"
reg_set "$gps_key" Port 1 REG_DWORD
reg_set "$gps_key" Speed 4800 REG_DWORD

app_start_adapters
expect_drive "query.page=$PAGE_AP_BROWSER" page "$PAGE_AP_BROWSER" query page
expect_eventually "text.GpsStatusLabel=GPS: 48.137154, 11.576124" text GpsStatusLabel
session="$E2E_WORK/session.csv"
session_menu 1
expect_drive "file-dialog=Survey session to a file" file-dialog
drive file-dialog-answer "$(wine_path "$session")" no-msgbox
position=',02-00-00-00-00-02,Walk,57616C6B,6,100,No,48.137154,11.576124'$'\r'
readings() { echo $(($(grep -c $'\r$' "$session" 2>/dev/null || echo 2) - 2)); }
tagged() { grep -q -F "$position" "$session" 2>/dev/null; }
wait_until "a reading with the position" tagged
window_shot gps-fix

# Under a roof: the receiver says it has no fix, and the readings from then on have none.
echo 2 >"$gps_control"
expect_eventually "text.GpsStatusLabel=GPS: no fix" text GpsStatusLabel
since="$(readings)"
two_more() { [ "$(readings)" -ge $((since + 2)) ]; }
wait_until "two more readings" two_more
expect_eq "the readings without a fix have no position" \
    $'6,100,No,,\r' "$(tail -n 2 "$session" | cut -d, -f5- | sort -u)"

# The receiver pulled out: its line closes, and the port is tried again, in vain.
echo stop >"$gps_control"
wait_until "the feed has ended" bash -c "! kill -0 $gps_feed 2>/dev/null"
expect_eventually "text.GpsStatusLabel=GPS: cannot open COM1" text GpsStatusLabel
drive no-msgbox

# The dialog, the Session... menu's last item, shows what is in use; Off ends it and is kept for
# the next start.
session_menu 7
expect_drive "$(lines 'choice-dialog=GPS receiver' 'choice-dialog.1.label=&Port:' \
    'choice-dialog.1.chosen=COM1' \
    'choice-dialog.1.items=Off,COM1,COM2,COM3,COM4,COM5,COM6,COM7,COM8,COM9,COM10,COM11,COM12,COM13,COM14,COM15,COM16' \
    'choice-dialog.2.label=&Speed (bit/s):' 'choice-dialog.2.chosen=4800' \
    'choice-dialog.2.items=4800,9600,19200,38400,57600,115200')" choice-dialog
screenshot gps-dialog
drive choice-dialog-answer Off 9600 no-msgbox
expect_eventually "text.GpsStatusLabel=" text GpsStatusLabel
expect_reg "$gps_key" Port 0x0
expect_reg "$gps_key" Speed 0x2580
