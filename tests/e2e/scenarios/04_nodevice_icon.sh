#!/usr/bin/env bash
# A nodevice.ico in the working directory replaces tray picture 2 (no usable adapter) and
# nothing else. The tray is checked on screen by the icon's colour, magenta, which none of the
# built-in pictures uses, and through the window's diagnostics query.
. "$(dirname "$0")/../lib_adapter.sh"
e2e_begin
e2e_seed_default_adapter
magenta="#FF00FF"

plugged() {
    sim_scenario <<SCENARIO
[adapter]
plugged = $1
SCENARIO
}

# Unplugs the adapter and waits until the program shows picture 2 from the tray: a tick whose
# reopen fails runs the discovery, with its wait before the probe, before it sets the picture.
unplug_and_check() {
    plugged no
    E2E_WAIT_S=$(((ADAPTER_TICK_MS + 999) / 1000)) expect_eventually "query.tray-icon=2" query tray-icon
    # The same tick hides the window after it sets the picture: a quick reader can come between.
    expect_eventually $'window-visible=0\nquery.restore-enabled=0' window-visible query restore-enabled
}

# Without the file: built-in pictures throughout, no magenta.
plugged yes
app_start
drive query tray-icon
expect_match "tray picture while the adapter works" '^query.tray-icon=[01]$' "$DRIVE_OUT"
unplug_and_check
tray_shot tray-builtin-2
expect_eq "magenta pixels of the built-in picture 2" "0" \
    "$(colour_count "$E2E_ARTIFACTS/tray-builtin-2.png" "$magenta")"
drive menu-choose exit
app_wait_exit

# With the file: pictures 0 and 1 stay built-in, picture 2 is the file's.
make_icon nodevice.ico "$magenta"
plugged yes
app_start
drive query tray-icon
expect_match "tray picture while the adapter works" '^query.tray-icon=[01]$' "$DRIVE_OUT"
tray_shot tray-file-0-or-1
expect_eq "magenta pixels while picture 0 or 1 shows" "0" \
    "$(colour_count "$E2E_ARTIFACTS/tray-file-0-or-1.png" "$magenta")"
unplug_and_check
tray_wait_colour tray-file-2 "$magenta"
expect_match "magenta pixels of picture 2 from nodevice.ico ($TRAY_COUNT)" \
    '^(1[3-9][0-9]|2[0-9][0-9])$' "$TRAY_COUNT"
drive menu-choose exit
app_wait_exit
expect_eq "exit code" "0" "$APP_EXIT"
