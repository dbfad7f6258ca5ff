#!/usr/bin/env bash
# Started from a folder without W32N50.DLL, the program says which library is missing in a
# message box, opens no window, touches no service, and ends with exit code 0 once the box is
# closed.
. "$(dirname "$0")/../lib_adapter.sh"
e2e_begin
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
sc_delete PCANDIS4
