#!/usr/bin/env bash
# Exit in the tray menu ends the program with exit code 0; the window and the adapter are
# closed on the way out.
. "$(dirname "$0")/../lib.sh"
e2e_begin
e2e_seed_default_adapter
app_start
expect_drive $'query.tray-shown=1\nquery.restore-enabled=1' query tray-shown query restore-enabled

drive menu-choose exit
app_wait_exit
expect_eq "exit code after Exit" "0" "$APP_EXIT"
expect_drive "count-windows=0" --timeout 500 count-windows
# The last thing the program did with the adapter was to close it.
last="$(grep -E '^(open|close) ' "$E2E_SIMLOG" | tail -n 1 || true)"
expect_match "the adapter was closed at the end (last open/close: '$last')" '^close ' "$last"
