#!/usr/bin/env bash
# AP Browser ordered by signal on a driver that answers the standard requests: Enter on the
# first row joins the strongest access point, which the driver lists last, with the standard
# SSID record of that access point; the order stays after the join. Screenshot: ap-sorted-standard.png.
. "$(dirname "$0")/../lib_monitoring.sh"
e2e_begin
e2e_seed_default_adapter
mon_catalogue
sim_scenario <<'SCENARIO'
builtin_aps = yes
[adapter]
flavour = standard
[ap]
bssid = 02-00-00-00-00-07
ssid = Zulu
channel = 13
signal = 38
SCENARIO

app_start_adapters
expect_drive "query.page=$PAGE_AP_BROWSER" page "$PAGE_AP_BROWSER" query page
drive click-heading APSStringGrid 3
expect_drive "$(printf 'sort-marks.APSStringGrid=%s\n' - - - down - - - - -)" sort-marks APSStringGrid
expect_drive "$(lines cell.APSStringGrid.1.1=Zulu cell.APSStringGrid.2.1=HomeNet)" \
    cell APSStringGrid 1 1 cell APSStringGrid 2 1
window_shot ap-sorted-standard

simlog_mark
drive enter-row APSStringGrid 1
expect_drive "query.page=$PAGE_STATUS" query page
# The standard SSID record: length 4, then "Zulu", zero padded to 32 bytes.
expect_simlog "the SSID record of Zulu" "^set 0x0D010102 36 040000005A756C75(00){28}\$"
expect_reg "$DEFAULT_DRIVER_KEY" ESSID Zulu
expect_drive "query.page=$PAGE_AP_BROWSER" page "$PAGE_AP_BROWSER" query page
expect_drive "$(lines cell.APSStringGrid.1.1=Zulu cell.APSStringGrid.2.1=HomeNet)" \
    cell APSStringGrid 1 1 cell APSStringGrid 2 1
