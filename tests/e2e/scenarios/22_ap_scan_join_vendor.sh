#!/usr/bin/env bash
# AP Browser with a driver that knows only the vendor requests: the page lists the simulator's
# survey (twelve of the thirteen access points it hears), Scan probes the driver and starts
# the vendor scan, the tick reads the list again while the scan runs, and a double click on a
# row joins it: "Operating_Mode" 1 and the SSID in the driver key (and its mirror), the vendor
# join with the row's entry index in the request log, the scan stopped on leaving the page,
# and the Status page showing the joined network. Screenshots: ap-browser-*.png.
. "$(dirname "$0")/../lib_monitoring.sh"
e2e_begin
e2e_seed_default_adapter
mon_catalogue
sim_scenario <<'SCENARIO'
builtin_aps = yes
[adapter]
flavour = vendor
[ap]
bssid = 02-00-00-00-00-07
ssid = Length byte 40 shown as 32 bytes
ssid_length = 40
channel = 13
signal = 255
privacy = yes
[ap]
bssid = 02-00-00-00-00-08
ssid = Guest
channel = 4
signal = 1
[ap]
bssid = 02-00-00-00-00-09
ssid = "Two words"
channel = 14
signal = 40
[ap]
bssid = 02-00-00-00-00-0A
ssid = Lab
channel = 7
signal = 41
[ap]
bssid = 02-00-00-00-00-0B
ssid = Printer
channel = 10
signal = 0
[ap]
bssid = 02-00-00-00-00-0C
ssid = Twelfth
channel = 5
signal = 22
[ap]
bssid = 02-00-00-00-00-0D
ssid = Thirteenth, not in the survey
channel = 8
SCENARIO

app_start_adapters
# Both buttons are enabled as the window is built; the first listing sets them.
expect_drive $'enabled.ScanButton=1\nenabled.StopButton=1' enabled ScanButton enabled StopButton
simlog_mark
expect_drive "query.page=$PAGE_AP_BROWSER" page "$PAGE_AP_BROWSER" query page
expect_eq "the list read when the page showed" "query 0xFF010005 555" \
    "$(simlog_since_mark | awk '$2 == "0xFF010005" { print $1, $2, $3 }')"
expect_drive "grid-first.APSStringGrid.5=BSSID|SSID|Channel|Signal|Encryption
grid-first.APSStringGrid.5=00-0F-66-A1-B2-C3|HomeNet|6|85|No
grid-first.APSStringGrid.5=00-14-BF-10-20-30|Office-WLAN|1|70|Yes
grid-first.APSStringGrid.5=00-09-5B-44-55-66|CoffeeShop|11|45|No
grid-first.APSStringGrid.5=00-40-96-AB-CD-EF|ThirtyTwoCharacterSSID_abcdefghi|3|30|No
grid-first.APSStringGrid.5=00-0C-41-77-88-99|Library|9|17|No
grid-first.APSStringGrid.5=00-12-17-DE-AD-01||2|7|Yes
grid-first.APSStringGrid.5=02-00-00-00-00-07|Length byte 40 shown as 32 bytes|13|100|Yes
grid-first.APSStringGrid.5=02-00-00-00-00-08|Guest|4|2|No
grid-first.APSStringGrid.5=02-00-00-00-00-09|Two words|14|100|No
grid-first.APSStringGrid.5=02-00-00-00-00-0A|Lab|7|100|No
grid-first.APSStringGrid.5=02-00-00-00-00-0B|Printer|10|0|No
grid-first.APSStringGrid.5=02-00-00-00-00-0C|Twelfth|5|55|No" grid-first APSStringGrid 5
expect_drive $'enabled.ScanButton=1\nenabled.StopButton=0' enabled ScanButton enabled StopButton
screenshot ap-browser-listed

# Scan: the probe (a vendor driver refuses it), then the vendor start.
simlog_mark
drive click ScanButton
expect_drive $'enabled.ScanButton=0\nenabled.StopButton=1' enabled ScanButton enabled StopButton
expect_eq "the requests of Scan" $'query 0x0D010204 126\nquery 0xFF010004 126' \
    "$(scan_requests_since_mark)"
# While the scan runs, every tick reads the list again.
reads="$(count_requests 0xFF010005)"
wait_until "the tick reads the list while scanning" requests_at_least 0xFF010005 $((reads + 2))
expect_drive rows.APSStringGrid=12 rows APSStringGrid
screenshot ap-browser-scanning
# Scrolled sideways, the list shows the times and the best signal.
drive scroll-grid APSStringGrid 400
screenshot ap-browser-scrolled
drive scroll-grid APSStringGrid -400

# Double click on CoffeeShop, the third row: entry index 2.
simlog_mark
drive dblclick-row APSStringGrid 3
expect_drive "query.page=$PAGE_STATUS" query page
expect_eq "the join and the stop on leaving the page" \
    $'query 0x0D010204 126\nset 0xFF020007 4\nquery 0xFF010008 126' "$(scan_requests_since_mark)"
expect_simlog "the vendor join with entry index 2" '^set 0xFF020007 4 02000000$'
expect_reg "$DEFAULT_DRIVER_KEY" Operating_Mode 1
expect_reg "$DEFAULT_DRIVER_KEY" ESSID CoffeeShop
expect_eq "the SSID's mirror in Ndi\\Params" '"CoffeeShop"' \
    "$(reg_default "$DEFAULT_DRIVER_KEY\\Ndi\\Params\\ESSID")"
expect_drive $'text.CSSIDEdit=CoffeeShop\nselected.NetworkTypeComboBox=1' text CSSIDEdit selected NetworkTypeComboBox
E2E_WAIT_S=$(((ADAPTER_TICK_MS + 999) / 1000)) expect_eventually \
    "$(lines text.ChannelEdit=11 text.SSIDEdit=CoffeeShop \
        "text.StatusEdit=Connected with 00-09-5B-44-55-66" query.tray-icon=0)" \
    text ChannelEdit text SSIDEdit text StatusEdit query tray-icon
# Infrastructure is selected now, so the bars show the levels: signal 18 and the derived loss
# (40 - 18) / 2 = 11.
expect_drive $'progress.SignalProgressBar=45\nprogress.LinkQualityProgressBar=72' progress SignalProgressBar progress LinkQualityProgressBar
screenshot status-joined

# Back on the page: the scan was stopped, Scan is offered.
expect_drive "query.page=$PAGE_AP_BROWSER" page "$PAGE_AP_BROWSER" query page
expect_drive $'enabled.ScanButton=1\nenabled.StopButton=0' enabled ScanButton enabled StopButton
