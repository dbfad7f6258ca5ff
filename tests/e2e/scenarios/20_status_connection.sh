#!/usr/bin/env bash
# The Status page and the tray picture follow the adapter's connection on the poll tick, also
# while another page shows: connected to the strongest open access point at the start, not
# connected once no access point is heard, connected again when they are back. Screenshots:
# status-connected.png, status-not-connected.png and the tray at each state.
. "$(dirname "$0")/../lib_monitoring.sh"
e2e_begin
e2e_seed_default_adapter

# heard yes|no: the built-in access points are on the air or not.
heard() {
    sim_scenario <<SCENARIO
builtin_aps = $1
[adapter]
SCENARIO
}

# status_within EXPECTED: the Status page's four edits and the tray picture, until they read
# EXPECTED (the change shows at the next tick).
status_within() {
    E2E_WAIT_S=$(((ADAPTER_TICK_MS + 999) / 1000)) expect_eventually "$1" \
        text MacAddressEdit text ChannelEdit text SSIDEdit text StatusEdit query tray-icon
}

heard yes
app_start_adapters
connected="$(lines text.MacAddressEdit=00-60-B3-12-34-56 text.ChannelEdit=6 text.SSIDEdit=HomeNet \
    "text.StatusEdit=Connected with 00-0F-66-A1-B2-C3" query.tray-icon=0)"
status_within "$connected"
expect_drive "query.page=$PAGE_STATUS" query page
tray_shot_until tray-1-connected drawn
screenshot status-connected

# The configured SSID and channel, no BSSID: the record's link state says not connected.
heard no
status_within "$(lines text.MacAddressEdit=00-60-B3-12-34-56 text.ChannelEdit=6 text.SSIDEdit=ANY \
    "text.StatusEdit=No connection" query.tray-icon=1)"
tray_shot_until tray-2-not-connected changed tray-1-connected
screenshot status-not-connected

# The tick refreshes the Status page whichever page is in front.
expect_drive "query.page=$PAGE_CONFIGURATION" page "$PAGE_CONFIGURATION" query page
heard yes
status_within "$connected"
tray_shot_until tray-3-connected-again same tray-1-connected
expect_drive "query.page=$PAGE_CONFIGURATION" query page
