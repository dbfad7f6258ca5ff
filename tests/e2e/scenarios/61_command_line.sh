#!/usr/bin/env bash
# The command line, every switch, first with no copy running (/status and /export: the program
# starts, carries the command out and ends; /apply and /import: the start ends with the command's
# exit code at once and leaves the program running, which carried it out), then handed to a
# running copy by a second start, which ends with the running copy's answer as its exit code:
# 0 done, 1 refused. A bad line shows the usage box and ends with 2.
. "$(dirname "$0")/../lib_adapter.sh"
e2e_begin
# The program that a first start with /apply or /import leaves running is not the process the
# helpers started: should a check fail while it runs, it is closed here, so that the next
# scenario of the lane does not find a copy running.
e2e_cleanup() {
    if drive_try --timeout 1000 wait-exists; then
        drive_try close || true
    fi
}
profiles_world
driver_key="$E2E_DRIVER_KEY"

office_file="$E2E_WORK/office.wlp"
printf '%s\r\n' '; wlanutil profiles 1' '' '[Office]' 'Operating_Mode=1' 'Channel=1' \
    'ESSID=Office-WLAN' 'Rate=4' 'PreambleType=2' 'RTS_Threshold=2346' 'Frag_Threshold=2346' \
    'WEP_KEY=0011223344' 'WEP_KEY_INDEX=0' 'WEP_Mode=0' 'AuthenticationType=0' \
    'EncryptionLevel=1' 'AutoConnect=0' >"$office_file"
cafe_file="$E2E_WORK/cafe.wlp"
printf '%s\r\n' '; wlanutil profiles 1' '' '[Cafe]' 'Operating_Mode=1' 'Channel=11' \
    'ESSID=CoffeeShop' 'Rate=4' 'PreambleType=2' 'RTS_Threshold=2346' 'Frag_Threshold=2346' \
    'WEP_KEY_INDEX=0' 'WEP_Mode=0' 'AuthenticationType=0' 'EncryptionLevel=0' >"$cafe_file"

# run_alone NAME ARGS...: a start with no copy running that ends by itself; sets APP_EXIT.
run_alone() {
    app_start_nowait "$E2E_EXE" "$@"
    E2E_WAIT_S=$((ADAPTER_START_MS / 1000)) app_wait_exit
}
profile_names() {
    drive page 6 grid ProfilesStringGrid
    sed -n 's/^grid.ProfilesStringGrid=\([^|]*\)|.*/\1/p' <<<"$DRIVE_OUT" | tail -n +2 | tr '\n' ' '
}

# --- no copy running ------------------------------------------------------------------------

# /status: the Status page's fields, then the program ends with 0; the window never shows.
run_alone /status status.txt
expect_eq "exit code of /status" 0 "$APP_EXIT"
expect_eq "the status file" "$(printf '%s\r\n' 'Adapter=Wireless USB Adapter (simulated)' \
    'MACAddress=00-60-B3-12-34-56' 'Channel=6' 'SSID=HomeNet' \
    'Status=Connected with 00-0F-66-A1-B2-C3' 'Signal=85' 'LinkQuality=92')" \
    "$(cat "$E2E_WORK/status.txt")"
# The window was left on the Channels page, whose show starts a scan: a start that only runs
# /status opens no other page than Status, so no scan starts, and the page stays the user's.
window_key='HKEY_CURRENT_USER\Software\wlanutil\Window'
reg_set "$window_key" Page 3 REG_DWORD
: >"$E2E_SIMLOG"
run_alone /status status.txt
expect_eq "exit code of /status" 0 "$APP_EXIT"
expect_eq "scans started by /status" 0 "$(grep -cE '^(query 0xFF010004|set 0x0D01011A)' "$E2E_SIMLOG")"
expect_match "the page kept" '3' "$(reg_query "$window_key" Page)"

# /import: the start ends with 0 once the profile is in, and the program runs on with its window
# shown, the profile listed; closing it ends with 0. It is left on the Channels page, whose scan
# the end of the program stops.
: >"$E2E_SIMLOG"
run_alone /import "$(wine_path "$office_file")"
expect_eq "exit code of /import with no copy running" 0 "$APP_EXIT"
expect_eq "what the start said on standard error" "" "$(cat "$E2E_ARTIFACTS/app-$APP_STARTS.stderr")"
drive wait-window
expect_eventually_eq "the profiles listed" "Office " profile_names
drive page 3
expect_drive "exit=0" close
expect_eq "the last scan request at the end" "0xFF010008" \
    "$(grep -oE '^query 0xFF0100(04|08)' "$E2E_SIMLOG" | tail -n 1 | cut -d' ' -f2)"

# /export with /keys: every profile, the key in the clear as asked; ends with 0.
run_alone /export "$(wine_path "$E2E_WORK/all.wlp")" /keys
expect_eq "exit code of /export" 0 "$APP_EXIT"
expect_eq "the exported key" "WEP_KEY=0011223344" "$(grep -a '^WEP_KEY=' "$E2E_WORK/all.wlp" | tr -d '\r')"

# /apply with no adapter: refused (1) and the program ends, as without any supported adapter.
sim_scenario <<'SCENARIO'
[adapter]
plugged = no
SCENARIO
net_class_clear
run_alone /apply Office
expect_eq "exit code of /apply without an adapter" 1 "$APP_EXIT"
drive wait-gone
profiles_world_adapter() { e2e_seed_default_adapter; sim_scenario <<<$'builtin_aps = yes\n[adapter]'; }
profiles_world_adapter

# A logon script's line as the README gives it: start /wait returns once the profile is applied
# (its values in the driver key, its configuration record sent), with 0 in ERRORLEVEL, and the
# program runs on in the tray.
: >"$E2E_SIMLOG"
printf '%s\r\n' '@echo off' "set PATH=$(wine_path "$WLANUTIL_BIN");%PATH%" \
    'start /wait wlanutil.exe /tray /apply Office' 'if errorlevel 1 echo Office was not applied' \
    'echo exit=%ERRORLEVEL%' >"$E2E_WORK/logon.cmd"
# Into a file: the program the start leaves running would hold a pipe open.
(cd "$E2E_WORK" && timeout $((ADAPTER_START_MS / 1000)) "$WLANUTIL_WINE" cmd /c logon.cmd) \
    >"$E2E_ARTIFACTS/logon.out" 2>"$E2E_ARTIFACTS/logon.err" || true
expect_eq "what the logon script printed" "exit=0" "$(tr -d '\r' <"$E2E_ARTIFACTS/logon.out")"
expect_reg "$driver_key" ESSID Office-WLAN
expect_reg "$driver_key" EncryptionLevel 1
expect_match "the configuration record sent" '^set 0xFF000002 55 01014F66666963652D574C414E' \
    "$(grep '^set 0xFF000002 ' "$E2E_SIMLOG" || true)"
expect_eventually "query.minimized=1" query minimized
expect_drive "query.tray-shown=1" query tray-shown
expect_drive "exit=0" close

# /apply of no such profile: the start ends with 1 at once, nothing applied; the program runs on
# with its window shown (as a start without the command would), and is the copy that the second
# starts below find.
: >"$E2E_SIMLOG"
run_alone /apply Nobody
expect_eq "exit code of /apply of no such profile with no copy running" 1 "$APP_EXIT"
drive wait-window
expect_drive "query.minimized=0" query minimized
expect_eq "configuration records sent" "" "$(grep '^set 0xFF000002 ' "$E2E_SIMLOG" || true)"
expect_reg "$driver_key" ESSID Office-WLAN

# --- a copy running ---------------------------------------------------------------------------

second() {
    app_run_second $((ADAPTER_START_MS / 1000)) "$@"
}
second /import "$(wine_path "$cafe_file")"
expect_eq "exit code of a second start's /import" 0 "$SECOND_EXIT"
expect_eventually_eq "the profiles listed" "Office Cafe " profile_names
second /import "$(wine_path "$cafe_file")"
expect_eq "exit code of the same import again (the name is taken)" 1 "$SECOND_EXIT"
# Another program's main window of the same class, the first that a search by class meets,
# which answers 0 to a record it does not know: the commands still reach the program, and none
# is handed to the other window.
drive foreign-window open
second /apply Cafe
expect_eq "exit code of a second start's /apply" 0 "$SECOND_EXIT"
expect_reg "$driver_key" ESSID CoffeeShop
second /apply Nobody
expect_eq "exit code of /apply of no such profile" 1 "$SECOND_EXIT"
expect_drive "foreign-window.close=0" foreign-window close
# A file named relative to the second start's folder lands there, not in the running copy's.
mkdir "$E2E_WORK/sub"
(cd "$E2E_WORK/sub" && timeout $((ADAPTER_START_MS / 1000)) "$WLANUTIL_WINE" \
    "$WLANUTIL_BIN/$E2E_EXE" /export mine.wlp) || SECOND_EXIT=$?
expect_file "the export of a second start" "$E2E_WORK/sub/mine.wlp"
expect_eq "profiles in it, without keys" "[Office] [Cafe] 0" \
    "$(grep -a '^\[' "$E2E_WORK/sub/mine.wlp" | tr -d '\r' | tr '\n' ' ')$(grep -ac '^WEP_KEY=' "$E2E_WORK/sub/mine.wlp")"
second /status "$(wine_path "$E2E_WORK/status2.txt")"
expect_eq "exit code of a second start's /status" 0 "$SECOND_EXIT"
expect_eq "its SSID line" "SSID=CoffeeShop" "$(grep -a '^SSID=' "$E2E_WORK/status2.txt" | tr -d '\r')"
second /tray
expect_eq "exit code of a second start's /tray" 0 "$SECOND_EXIT"
# A bad file name is refused as a typed one is: nothing written, exit 2 after the usage box.
(cd "$E2E_WORK" && exec "$WLANUTIL_WINE" "$WLANUTIL_BIN/$E2E_EXE" /export 'a?.wlp') \
    >"$E2E_ARTIFACTS/bad.stdout" 2>&1 &
bad_pid=$!
drive --class '#32770' msgbox
expect_match "the usage box" $'^msgbox.caption=Wireless USB utility\nmsgbox=The command line is not valid: a\\?\\.wlp' "$DRIVE_OUT"
screenshot usage-box
drive --class '#32770' msgbox-ok
bad_exit=0
wait "$bad_pid" || bad_exit=$?
expect_eq "exit code of a bad command line" 2 "$bad_exit"
# The running copy (begun by the first start above, which has ended) still answers.
expect_drive "query.minimized=0" query minimized
expect_drive "exit=0" close

# Another program that holds the name of the program's mark and a window of its class, and no
# copy of the program: no window of the program's comes, so the start does not take the other
# window's 0 for done but carries the command out itself once its deadline has passed.
drive foreign-window open-marked
run_alone /status status3.txt
expect_eq "exit code of /status beside another program's window" 0 "$APP_EXIT"
expect_eq "its SSID line (the simulated network of a new start)" "SSID=HomeNet" \
    "$(grep -a '^SSID=' "$E2E_WORK/status3.txt" | tr -d '\r')"
expect_match "what the start said on standard error" 'The command runs here' \
    "$(cat "$E2E_ARTIFACTS/app-$APP_STARTS.stderr")"
expect_drive "foreign-window.close=0" foreign-window close

# --- /tray, and a bad line with no copy running ---------------------------------------------
# A second start as soon as the first's window exists, while its start-up still looks for the
# adapter: the running copy has it ask again until the adapter is ready, then applies.
reg_set "$driver_key" ESSID Elsewhere
app_start_nowait "$E2E_EXE" /tray
drive wait-exists
second /apply Cafe
expect_eq "exit code of an /apply given during the start-up" 0 "$SECOND_EXIT"
expect_reg "$driver_key" ESSID CoffeeShop
expect_eventually "query.minimized=1" query minimized
expect_drive "query.tray-shown=1" query tray-shown
expect_drive "exit=0" close
app_wait_exit
app_start_nowait "$E2E_EXE" /apply
drive --class '#32770' msgbox
expect_match "the usage box" '/apply NAME' "$DRIVE_OUT"
drive --class '#32770' msgbox-ok
app_wait_exit
expect_eq "exit code of /apply without a name" 2 "$APP_EXIT"
