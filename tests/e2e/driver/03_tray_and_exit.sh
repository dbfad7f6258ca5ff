#!/usr/bin/env bash
# Tray icon, minimize and restore, the tray menu, the end of the process with its exit code,
# and the screenshot helpers that find a tray picture by its colour.
E2E_EXE=e2e_fixture.exe
. "$(dirname "$0")/../lib.sh"
e2e_begin
export FIXTURE_LOG FIXTURE_EXIT_CODE=3 FIXTURE_ICON=2
FIXTURE_LOG="$(wine_path "$E2E_WORK/events.log")"
last_event() { tr -d '\r' <"$E2E_WORK/events.log" | tail -n 1; }

# A magenta nodevice.ico replaces tray picture 2; the tray shot finds it by colour.
magenta="#FF00FF"
make_icon nodevice.ico "$magenta"
app_start
tray_wait_colour tray-picture-2 "$magenta"
expect_match "magenta pixels of picture 2 in the tray ($TRAY_COUNT)" '^(1[3-9][0-9]|2[0-9][0-9])$' \
    "$TRAY_COUNT"

# Minimize hides the window in the tray with the first page active; a double click brings it back.
expect_drive "$(lines window-visible=0 query.minimized=1 current-page=0)" \
    page 2 minimize window-visible query minimized current-page
# restored by a double click
expect_drive "$(lines window-visible=1 query.minimized=0)" tray-dblclick window-visible query minimized
# The menu's Restore, chosen with the keyboard; the window is back when the command returns.
expect_drive "$(lines window-visible=1 menu-open=0)" \
    minimize menu-choose restore window-visible menu-open
expect_drive $'menu-open=1\nmenu-open=0' tray-menu menu-open menu-close menu-open

# Exit from the menu ends the process; its exit code comes through Wine.
drive menu-choose exit
app_wait_exit
expect_eq "exit code after Exit" "3" "$APP_EXIT"
expect_eq "last event" "exit" "$(last_event)"
expect_drive "count-windows=0" --timeout 300 count-windows

# Built-in picture 0 is green, and no magenta is left in the tray.
export FIXTURE_ICON=0 FIXTURE_RESTORE_DISABLED=1
app_start
tray_wait_colour tray-picture-0 "#00A000"
expect_match "green pixels of picture 0 ($TRAY_COUNT)" '^(1[3-9][0-9]|2[0-9][0-9])$' "$TRAY_COUNT"
# The icon of the first run went with its window.
expect_eq "magenta pixels with picture 0" "0" \
    "$(colour_count "$E2E_ARTIFACTS/tray-picture-0.png" "$magenta")"
screenshot window

# A greyed Restore does nothing: the window stays in the tray.
expect_drive "$(lines window-visible=0 query.restore-enabled=0)" \
    minimize menu-choose restore window-visible query restore-enabled

# close: WM_CLOSE, then the driver waits for the process and prints its exit code.
expect_drive "exit=3" close
app_wait_exit
expect_eq "exit code after close" "3" "$APP_EXIT"
expect_eq "last event" "close" "$(last_event)"
