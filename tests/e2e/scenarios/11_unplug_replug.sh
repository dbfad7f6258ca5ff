#!/usr/bin/env bash
# Unplugging the adapter while the program runs: within a tick or two the selector empties,
# the tray menu's Restore is disabled, the tray shows picture 2 and the window hides in the
# tray with the Status page in front. Plugging it in again: the adapter is listed and opened,
# Restore comes back and the tray shows the connection again. Closing the window then closes
# the adapter opened last. Screenshots of the tray at each state: tray-N-<state>.png.
. "$(dirname "$0")/../lib_adapter.sh"
e2e_begin
e2e_seed_default_adapter
description="Wireless USB Adapter (simulated)"

# With the built-in access points the adapter associates, so "present" is picture 0.
plugged() {
    sim_scenario <<SCENARIO
builtin_aps = yes
[adapter]
plugged = $1
SCENARIO
}

# state_within EXPECTED: polls the adapter state a user sees until it is EXPECTED, for up to
# ADAPTER_TICK_MS: selector items, selected item, ready, Restore enabled, tray picture,
# window visible, minimized to the tray, active page.
state_within() {
    E2E_WAIT_S=$(((ADAPTER_TICK_MS + 999) / 1000)) expect_eventually "$1" \
        items AdapterComboBox selected AdapterComboBox query ready query restore-enabled \
        query tray-icon window-visible query minimized query page
}

plugged yes
app_start_adapters
state_within "$(lines "items.AdapterComboBox=$description" selected.AdapterComboBox=0 \
    query.ready=1 query.restore-enabled=1 query.tray-icon=0 window-visible=1 query.minimized=0 \
    query.page=0)"
tray_shot_until tray-1-connected drawn
# Away from the Status page, so that hiding it brings the Status page forward again.
expect_drive "query.page=4" page 4 query page

plugged no
state_within "$(lines selected.AdapterComboBox=-1 query.ready=0 query.restore-enabled=0 \
    query.tray-icon=2 window-visible=0 query.minimized=1 query.page=0)"
tray_shot_until tray-2-unplugged changed tray-1-connected

plugged yes
state_within "$(lines "items.AdapterComboBox=$description" selected.AdapterComboBox=0 \
    query.ready=1 query.restore-enabled=1 query.tray-icon=0 window-visible=0 query.minimized=1 \
    query.page=0)"
tray_shot_until tray-3-replugged same tray-1-connected

expect_drive "exit=0" close
app_wait_exit
expect_eq "exit code" "0" "$APP_EXIT"
expect_closed_at_end
