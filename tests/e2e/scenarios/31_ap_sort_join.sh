#!/usr/bin/env bash
# AP Browser ordered by a heading click on a vendor driver: the list the driver gives in one
# order, Signal clicked (strongest first, its heading's arrow pointing down), again (weakest
# first, arrow up), then SSID; the order holds across the refreshes of a running scan and when
# the page is shown again. A double click joins the access point of that row, whose place in
# the driver's list differs from the row: the request log holds the driver's index. Joining a network with WEP while the
# Encryption page says "Disable" opens that page with the key edit focused and the line saying
# a key is needed. Screenshots: ap-sorted-*.png, wep-key-needed.png.
. "$(dirname "$0")/../lib_monitoring.sh"
e2e_begin
e2e_seed_default_adapter
mon_catalogue
# The six built-in access points (85, 70, 45, 30, 17 and 7 %), then a strong one with WEP and
# a weak one: by signal, neither stands where the driver lists it.
sim_scenario <<'SCENARIO'
builtin_aps = yes
[adapter]
flavour = vendor
[ap]
bssid = 02-00-00-00-00-07
ssid = Zulu
channel = 13
signal = 38
privacy = yes
[ap]
bssid = 02-00-00-00-00-08
ssid = echo
channel = 4
signal = 8
SCENARIO

app_start_adapters
expect_drive "query.page=$PAGE_AP_BROWSER" page "$PAGE_AP_BROWSER" query page
expect_drive "$(printf 'sort-marks.APSStringGrid=%s\n' - - - - - - - - -)" sort-marks APSStringGrid
expect_drive "$(lines cell.APSStringGrid.1.1=HomeNet cell.APSStringGrid.7.1=Zulu)" \
    cell APSStringGrid 1 1 cell APSStringGrid 7 1

# Signal: strongest first; the heading shows a downward arrow.
drive click-heading APSStringGrid 3
expect_drive "$(printf 'sort-marks.APSStringGrid=%s\n' - - - down - - - - -)" sort-marks APSStringGrid
by_signal="grid-first.APSStringGrid.5=BSSID|SSID|Channel|Signal|Encryption
grid-first.APSStringGrid.5=02-00-00-00-00-07|Zulu|13|95|Yes
grid-first.APSStringGrid.5=00-0F-66-A1-B2-C3|HomeNet|6|85|No
grid-first.APSStringGrid.5=00-14-BF-10-20-30|Office-WLAN|1|70|Yes
grid-first.APSStringGrid.5=00-09-5B-44-55-66|CoffeeShop|11|45|No
grid-first.APSStringGrid.5=00-40-96-AB-CD-EF|ThirtyTwoCharacterSSID_abcdefghi|3|30|No
grid-first.APSStringGrid.5=02-00-00-00-00-08|echo|4|20|No
grid-first.APSStringGrid.5=00-0C-41-77-88-99|Library|9|17|No
grid-first.APSStringGrid.5=00-12-17-DE-AD-01||2|7|Yes"
expect_drive "$by_signal" grid-first APSStringGrid 5
window_shot ap-sorted-signal

# Again: weakest first, the arrow up.
drive click-heading APSStringGrid 3
expect_drive "$(printf 'sort-marks.APSStringGrid=%s\n' - - - up - - - - -)" sort-marks APSStringGrid
expect_drive "$(lines cell.APSStringGrid.1.1= cell.APSStringGrid.8.1=Zulu)" \
    cell APSStringGrid 1 1 cell APSStringGrid 8 1
# SSID, ascending without regard to case.
drive click-heading APSStringGrid 1
expect_drive "$(printf 'sort-marks.APSStringGrid=%s\n' - up - - - - - - -)" sort-marks APSStringGrid
expect_drive "$(lines cell.APSStringGrid.1.1= cell.APSStringGrid.2.1=CoffeeShop \
    cell.APSStringGrid.3.1=echo cell.APSStringGrid.4.1=HomeNet)" \
    cell APSStringGrid 1 1 cell APSStringGrid 2 1 cell APSStringGrid 3 1 cell APSStringGrid 4 1
window_shot ap-sorted-ssid

# Back to signal order; a running scan refreshes the list every tick and keeps the order.
drive click-heading APSStringGrid 3
drive click ScanButton
reads="$(count_requests 0xFF010005)"
wait_until "the tick reads the list while scanning" requests_at_least 0xFF010005 $((reads + 2))
expect_drive "$by_signal" grid-first APSStringGrid 5

# Row 4 is CoffeeShop, third in the driver's list: the vendor join names entry 2.
simlog_mark
drive dblclick-row APSStringGrid 4
expect_drive "query.page=$PAGE_STATUS" query page
expect_simlog "the vendor join with CoffeeShop's entry index 2" '^set 0xFF020007 4 02000000$'
expect_reg "$DEFAULT_DRIVER_KEY" ESSID CoffeeShop

# The page shown again keeps the order chosen.
expect_drive "query.page=$PAGE_AP_BROWSER" page "$PAGE_AP_BROWSER" query page
expect_drive "$(printf 'sort-marks.APSStringGrid=%s\n' - - - down - - - - -)" sort-marks APSStringGrid
expect_drive "$by_signal" grid-first APSStringGrid 5

# Row 1 is Zulu, entry 6, with WEP; the Encryption page says "Disable".
expect_drive "selected.EncryptionComboBox=0" selected EncryptionComboBox
expect_drive "visible.WepKeyNeededLabel=0" visible WepKeyNeededLabel
simlog_mark
drive dblclick-row APSStringGrid 1
expect_drive "query.page=5" query page
expect_simlog "the vendor join with Zulu's entry index 6" '^set 0xFF020007 4 06000000$'
expect_reg "$DEFAULT_DRIVER_KEY" ESSID Zulu
expect_drive "$(lines visible.WepKeyNeededLabel=1 "text.WepKeyNeededLabel=This network needs a WEP key." focus=Key1Edit)" \
    visible WepKeyNeededLabel text WepKeyNeededLabel focus
window_shot wep-key-needed
# Leaving the page takes the line away.
drive page "$PAGE_STATUS"
expect_drive "visible.WepKeyNeededLabel=0" visible WepKeyNeededLabel

