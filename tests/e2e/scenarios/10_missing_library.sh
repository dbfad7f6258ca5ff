#!/usr/bin/env bash
# Started from a folder without W32N50.DLL, the program says which library is missing in a
# message box, opens no window, touches no service, and ends with exit code 0 once the box is
# closed. With /apply, the copy it starts for the command shows that box and no window: the
# start ends it, says on standard error that it carries the command out itself, shows the box in
# its turn and ends with 1, the command not carried out. /status, for scripts, shows no box: the
# same words go to standard error, and it ends with 1.
. "$(dirname "$0")/../lib_adapter.sh"
e2e_begin
# Should a check fail while the copy that /apply starts shows its box, the box is closed here:
# that copy is not the process the helpers started, and it would hold the program's mark.
e2e_cleanup() { drive_try --timeout 1000 --class '#32770' msgbox-ok || true; }
e2e_seed_default_adapter

# The working directory is also searched for the library: the copy lives elsewhere.
copy="$E2E_WORK/bin-without-library"
mkdir "$copy"
find "$WLANUTIL_BIN" -maxdepth 1 -type f ! -iname 'W32N50.DLL' -exec cp -t "$copy" {} +
if [ -e "$copy/W32N50.DLL" ] || [ ! -f "$copy/$E2E_EXE" ]; then
    e2e_fail "cannot copy $WLANUTIL_BIN without the library"
fi
sc_delete PCANDIS4
sc_create PCANDIS4

app_start_file "$copy/$E2E_EXE"
# The box has no owner window; the driver finds the program through the box itself.
drive --class '#32770' msgbox
expect_match "the message box" $'^msgbox.caption=Wireless USB utility\nmsgbox=.*W32N50\\.DLL' "$DRIVE_OUT"
screenshot missing-library
expect_drive "count-windows=0" --timeout 500 count-windows
expect_eq "the program waits for the box to be closed" "yes" "$(app_running && echo yes || echo no)"

drive --class '#32770' msgbox-ok
app_wait_exit
expect_eq "exit code" "0" "$APP_EXIT"
expect_eq "PCANDIS4 after the run" "installed" "$(sc_exists PCANDIS4 && echo installed || echo gone)"

app_start_file "$copy/$E2E_EXE" /apply Office
start_stderr="$E2E_ARTIFACTS/app-$APP_STARTS.stderr"
said_run_here() { grep -q 'The command runs here: no copy of the program took it.' "$start_stderr"; }
# The copy's box first, then (once the copy's window has not come in time) the start's own.
drive --class '#32770' msgbox
wait_until "the start saying it carries the command out" said_run_here
drive --class '#32770' msgbox
expect_match "the start's own box" $'^msgbox.caption=Wireless USB utility\nmsgbox=.*W32N50\\.DLL' "$DRIVE_OUT"
drive --class '#32770' msgbox-ok
app_wait_exit
expect_eq "exit code of /apply without the library" "1" "$APP_EXIT"

app_start_file "$copy/$E2E_EXE" /status status.txt
app_wait_exit
expect_eq "exit code of /status without the library" "1" "$APP_EXIT"
expect_match "what /status said on standard error" 'W32N50\.DLL' "$(cat "$E2E_ARTIFACTS/app-$APP_STARTS.stderr")"
expect_eq "a status file" "none" "$([ -e "$E2E_WORK/status.txt" ] && echo written || echo none)"
sc_delete PCANDIS4
