#!/usr/bin/env bash
# Leaving the AP Browser page while a scan runs stops it with the vendor request and no probe,
# whichever flavour the driver is: the vendor driver first, then (the scenario rewritten while
# the program runs) a standard one. When that stop fails the scan goes on: Scan is offered
# while the page is away, the next listing offers Stop again, and Stop then ends the scan.
# Without a catalogue the list's columns have their built-in headings and design widths.
# Screenshots: ap-browser-no-catalogue.png (the page at start, its headings without a catalogue).
. "$(dirname "$0")/../lib_monitoring.sh"
e2e_begin
e2e_seed_default_adapter

driver() {
    sim_scenario <<SCENARIO
builtin_aps = yes
[adapter]
flavour = $1
${2:+fail_oid = $2}
SCENARIO
}

# scan_then_leave START: Scan on the AP Browser page (START is its request after the probe),
# then the Configuration page in front.
scan_then_leave() {
    expect_drive "query.page=$PAGE_AP_BROWSER" page "$PAGE_AP_BROWSER" query page
    simlog_mark
    drive click ScanButton
    expect_drive $'enabled.ScanButton=0\nenabled.StopButton=1' enabled ScanButton enabled StopButton
    expect_drive "query.page=$PAGE_CONFIGURATION" page "$PAGE_CONFIGURATION" query page
    expect_eq "Scan, then leaving the page" $'query 0x0D010204 126\n'"$1"$'\nquery 0xFF010008 126' \
        "$(scan_requests_since_mark)"
    expect_drive $'enabled.ScanButton=1\nenabled.StopButton=0' enabled ScanButton enabled StopButton
}

driver vendor
app_start_adapters
# Started without a catalogue (as a copied wlanutil.exe is): the columns have their built-in
# headings, and none is narrower than its design width, however short its heading.
expect_drive "query.page=$PAGE_AP_BROWSER" page "$PAGE_AP_BROWSER" query page
drive columns APSStringGrid
expect_eq "the headings without a catalogue" "BSSID|SSID|Ch.|Signal|WEP|First seen|Last seen|Best|Vendor" \
    "$(sed -n 's/^columns\.APSStringGrid=[0-9]* //p' <<<"$DRIVE_OUT" | paste -sd '|')"
narrow="$(sed -n 's/^columns\.APSStringGrid=\([0-9]*\) .*/\1/p' <<<"$DRIVE_OUT" |
    paste -d ' ' - <(printf '%s\n' 98 100 64 64 64 64 64 40 110) |
    awk '$1 < $2 { print "column " NR - 1 ": " $1 " < " $2 }')"
expect_eq "columns narrower than their design widths" "" "$narrow"
screenshot ap-browser-no-catalogue
scan_then_leave "query 0xFF010004 126"
# The scan is over: the page offers Scan again and the tick does not read the list.
expect_drive "query.page=$PAGE_AP_BROWSER" page "$PAGE_AP_BROWSER" query page
expect_drive $'enabled.ScanButton=1\nenabled.StopButton=0' enabled ScanButton enabled StopButton
reads="$(count_requests 0xFF010005)"
ticks_pass 2 $((ADAPTER_TICK_MS / 1000))
expect_eq "list reads without a scan" "$reads" "$(count_requests 0xFF010005)"
expect_drive "query.page=$PAGE_STATUS" page "$PAGE_STATUS" query page

driver standard
# The simulator takes the new flavour at its next request; wait for a tick to pass.
ticks_pass 1 $((ADAPTER_TICK_MS / 1000))
scan_then_leave "set 0x0D01011A 126"

# A stop the driver refuses: the scan goes on.
driver vendor 0xFF010008
ticks_pass 1 $((ADAPTER_TICK_MS / 1000))
scan_then_leave "query 0xFF010004 126"
screenshot ap-browser-away-stop-failed
simlog_mark
expect_drive "query.page=$PAGE_AP_BROWSER" page "$PAGE_AP_BROWSER" query page
expect_drive $'enabled.ScanButton=0\nenabled.StopButton=1' enabled ScanButton enabled StopButton
# ... and the tick goes on reading the list.
wait_until "the tick reads the list of the scan still running" \
    requests_since_mark_at_least 0xFF010005 2
screenshot ap-browser-stop-offered-again

driver vendor
ticks_pass 1 $((ADAPTER_TICK_MS / 1000))
simlog_mark
drive click StopButton
expect_drive $'enabled.ScanButton=1\nenabled.StopButton=0' enabled ScanButton enabled StopButton
expect_eq "Stop" $'query 0x0D010204 126\nquery 0xFF010008 126' "$(scan_requests_since_mark)"
