#!/usr/bin/env bash
# Automatic connection: two ticked profiles, Home (first) and Office. The adapter is connected
# to Home's access point; that access point fades from the simulator's scenario and Office's
# appears. Once the link has been down for ten seconds the program scans (the vendor request)
# and applies Office, as Apply does: its values in the driver key, its records sent, the Status
# page connected to Office's access point and the tray tip saying it was the profile. No box is
# shown and the window stays on the page it was on. Before that, with no profile ticked and no
# link, it scans for nothing; after it, an open profile is never applied on an access point that
# uses WEP (no apply, no notice), and the user's join of a WEP network is neither undone nor
# loaded over while the user types its key.
. "$(dirname "$0")/../lib_adapter.sh"
e2e_begin
profiles_world
driver_key="$E2E_DRIVER_KEY"
reg_set "$driver_key" ESSID HomeNet

# Open profiles that know the access points they were joined with.
stored_profile Home HomeNet 0 0 AccessPoints=02-00-00-00-00-01
stored_profile Office OfficeNet 1 0 "AccessPoints=02-00-00-00-00-02 02-00-00-00-00-03"

# No profile ticked, no link: no scan, past the ten seconds and a tick to read one.
sim_scenario <<'SCENARIO'
[adapter]
ssid = HomeNet
SCENARIO
app_start_adapters
expect_eventually "query.tray-icon=1" query tray-icon
ticks_pass 13
expect_eq "no scan without a ticked profile" 0 "$(grep -c '^query 0xFF010004' "$E2E_SIMLOG")"
reg_set "$E2E_PROFILES_KEY\\Home" AutoConnect 1
reg_set "$E2E_PROFILES_KEY\\Office" AutoConnect 1

sim_scenario <<'SCENARIO'
[adapter]
ssid = HomeNet
[ap]
bssid = 02-00-00-00-00-01
ssid = HomeNet
channel = 6
signal = 30
SCENARIO
expect_eventually "text.StatusEdit=Connected with 02-00-00-00-00-01" text StatusEdit
expect_drive "$(lines "grid.ProfilesStringGrid=Name|SSID|Network type|Encryption|Auto" \
    "grid.ProfilesStringGrid=Home|HomeNet|Infrastructure|Disable|Yes" \
    "grid.ProfilesStringGrid=Office|OfficeNet|Infrastructure|Disable|Yes")" page 6 grid ProfilesStringGrid
drive click-row ProfilesStringGrid 2
window_shot profiles-auto
drive page 1

# Home's access point fades; two of Office's appear, the second the stronger.
: >"$E2E_SIMLOG"
sim_scenario <<'SCENARIO'
[adapter]
ssid = HomeNet
[ap]
bssid = 02-00-00-00-00-02
ssid = OfficeNet
channel = 11
signal = 20
[ap]
bssid = 02-00-00-00-00-03
ssid = OfficeNet
channel = 11
signal = 36
SCENARIO
expect_eventually "query.tray-icon=1" query tray-icon
drive query ticks
down_at="$(drive_value query.ticks)"

# The move: within the ten seconds without a link and a tick to read the scan, however slowly
# the ticks come (thirty ticks of slack, no clock).
moved() { [ "$(reg_value_or_missing "$driver_key" ESSID)" = OfficeNet ]; }
E2E_WAIT_S=$((E2E_WAIT_S * 3)) wait_until "Office applied by itself" moved
expect_eventually "text.StatusEdit=Connected with 02-00-00-00-00-03" text StatusEdit
drive query ticks
e2e_log "moved $(($(drive_value query.ticks) - down_at)) ticks after the link was seen down"

# A scan in the adapter's flavour (vendor: start, read, stop) came before Office's records.
order="$(grep -nE '^(query 0xFF010004|query 0xFF010005|query 0xFF010008|set 0xFF000002)' \
    "$E2E_SIMLOG" | sed -E 's/^([0-9]+):(query|set) (0x[0-9A-F]+).*/\3/' | uniq | tr '\n' ' ')"
expect_match "the scan before the apply" '0xFF010004 0xFF010005 0xFF010008 0xFF000002' "$order"
expect_simlog "Office's configuration record" \
    "^set 0xFF000002 55 01064F66666963654E6574"
expect_reg "$driver_key" Channel 6
expect_drive "$(lines query.page=1 msgbox-count=0)" query page msgbox-count
tray_tip_eventually tip-auto-connected \
    $'Wireless USB utility\nOfficeNet\nConnected with 02-00-00-00-00-03\nConnected to Office by its profile\nSignal 90%'
window_shot auto-connected

# Office's access point now uses WEP: the link goes, the program scans and reads the list (the
# vendor stop ends the scan), and applies nothing there; the notice goes with the link.
: >"$E2E_SIMLOG"
sim_scenario <<'SCENARIO'
[adapter]
ssid = OfficeNet
[ap]
bssid = 02-00-00-00-00-03
ssid = OfficeNet
channel = 11
signal = 36
privacy = yes
SCENARIO
expect_eventually "query.tray-icon=1" query tray-icon
scan_read() { grep -q '^query 0xFF010008' "$E2E_SIMLOG"; }
E2E_WAIT_S=$((E2E_WAIT_S * 3)) wait_until "a scan read while the link is down" scan_read
ticks_pass 2
expect_eq "no apply on an access point of other privacy" 0 \
    "$(grep -c '^set 0xFF000002' "$E2E_SIMLOG")"
tray_tip_eventually tip-wep-not-tried $'Wireless USB utility\nNo connection'

# Right after that try, HomeNet's open access point is back (Home is ticked) and the user joins
# Office's WEP one: the Encryption page asks for the key, and the user types one. However long
# the automatic connection's own wait between tries, it neither applies Home nor loads the
# page over the key.
sim_scenario <<'SCENARIO'
[adapter]
ssid = OfficeNet
[ap]
bssid = 02-00-00-00-00-01
ssid = HomeNet
channel = 6
signal = 30
[ap]
bssid = 02-00-00-00-00-03
ssid = OfficeNet
channel = 11
signal = 36
privacy = yes
SCENARIO
drive page 2 grid APSStringGrid
row="$(grep -n '02-00-00-00-00-03' <<<"$DRIVE_OUT" | head -n 1 | cut -d: -f1)"
[ -n "$row" ] || e2e_fail "Office's access point is not listed" "$DRIVE_OUT"
: >"$E2E_SIMLOG"
drive dblclick-row APSStringGrid $((row - 1))
expect_eventually "query.page=5" query page
drive clear Key1Edit type Key1Edit 0123456789
ticks_pass 32
expect_reg "$driver_key" ESSID OfficeNet
expect_drive $'query.page=5\ntext.Key1Edit=0123456789' query page text Key1Edit
expect_eq "no apply after the user's join" 0 "$(grep -c '^set 0xFF000002' "$E2E_SIMLOG")"
expect_drive "exit=0" close
