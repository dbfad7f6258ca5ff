#!/usr/bin/env bash
# AP Browser with a driver that answers the standard 802.11 requests: Scan sends the standard
# scan request after the probe, and Enter on a row joins it by the standard SSID record (the
# length, then the SSID bytes, zero-padded to 32), stores it in the driver key, stops the scan
# with the vendor request on leaving the page, and the Status page shows the joined network.
# An access point whose SSID length byte is 40 is joined with a length of 32.
. "$(dirname "$0")/../lib_monitoring.sh"
e2e_begin
e2e_seed_default_adapter
mon_catalogue
sim_scenario <<'SCENARIO'
builtin_aps = yes
[adapter]
flavour = standard
[ap]
bssid = 02:00:00:00:00:01
ssid = "Odd one"
channel = 11
signal = 40
ssid_length = 40
SCENARIO

# hex TEXT: the text's bytes as the request log writes them.
hex() { printf '%s' "$1" | od -An -tx1 | tr -d ' \n' | tr 'a-f' 'A-F'; }
zeros() { printf "%0$(($1 * 2))d" 0; }

app_start_adapters
expect_drive "query.page=$PAGE_AP_BROWSER" page "$PAGE_AP_BROWSER" query page
drive cell APSStringGrid 5 0 cell APSStringGrid 5 1 cell APSStringGrid 5 2 \
    cell APSStringGrid 5 3 cell APSStringGrid 5 4
expect_eq "row 5" "$(lines cell.APSStringGrid.5.0=00-0C-41-77-88-99 cell.APSStringGrid.5.1=Library \
    cell.APSStringGrid.5.2=9 cell.APSStringGrid.5.3=17 cell.APSStringGrid.5.4=No)" "$DRIVE_OUT"

simlog_mark
drive click ScanButton
expect_drive $'enabled.ScanButton=0\nenabled.StopButton=1' enabled ScanButton enabled StopButton
expect_eq "the requests of Scan" $'query 0x0D010204 126\nset 0x0D01011A 126' \
    "$(scan_requests_since_mark)"

# Enter on Library, the fifth row.
simlog_mark
drive enter-row APSStringGrid 5
expect_drive "query.page=$PAGE_STATUS" query page
expect_eq "the join and the stop on leaving the page" \
    $'query 0x0D010204 126\nset 0x0D010102 36\nquery 0xFF010008 126' "$(scan_requests_since_mark)"
expect_simlog "the SSID record of Library" \
    "^set 0x0D010102 36 07000000$(hex Library)$(zeros 25)\$"
expect_reg "$DEFAULT_DRIVER_KEY" Operating_Mode 1
expect_reg "$DEFAULT_DRIVER_KEY" ESSID Library
E2E_WAIT_S=$(((ADAPTER_TICK_MS + 999) / 1000)) expect_eventually \
    "$(lines text.ChannelEdit=9 text.SSIDEdit=Library \
        "text.StatusEdit=Connected with 00-0C-41-77-88-99" query.tray-icon=0)" \
    text ChannelEdit text SSIDEdit text StatusEdit query tray-icon
screenshot status-joined-library

# The seventh row's length byte says 40: the record says 32, the grid and the registry show
# the 32 bytes of the field, here "Odd one" and its zero padding.
expect_drive "query.page=$PAGE_AP_BROWSER" page "$PAGE_AP_BROWSER" query page
expect_drive "cell.APSStringGrid.7.1=Odd one" cell APSStringGrid 7 1
simlog_mark
drive enter-row APSStringGrid 7
expect_simlog "the SSID record with the length held at 32" \
    "^set 0x0D010102 36 20000000$(hex 'Odd one')$(zeros 25)\$"
expect_reg "$DEFAULT_DRIVER_KEY" ESSID "Odd one"
expect_drive "text.CSSIDEdit=Odd one" text CSSIDEdit
