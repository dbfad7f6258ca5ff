#!/usr/bin/env bash
# Automatic connection: two ticked profiles, Home (first) and Office. The adapter is connected
# to Home's access point; that access point fades from the simulator's scenario and Office's
# appears. Once the link has been down for ten seconds the program scans (the vendor request)
# and applies Office, as Apply does: its values in the driver key, its records sent, the Status
# page connected to Office's access point and the tray tip saying it was the profile. No box is
# shown and the window stays on the page it was on.
. "$(dirname "$0")/../lib_adapter.sh"
e2e_begin
profiles_world
driver_key="$E2E_DRIVER_KEY"
reg_set "$driver_key" ESSID HomeNet

# profile NAME SSID PLACE: an open infrastructure profile, ticked for automatic connection.
profile() {
    local key="$E2E_PROFILES_KEY\\$1" value
    for value in Operating_Mode=1 Channel=6 "ESSID=$2" Rate=4 PreambleType=2 RTS_Threshold=2346 \
        Frag_Threshold=2346 WEP_KEY_INDEX=0 WEP_Mode=0 AuthenticationType=0 EncryptionLevel=0 \
        AutoConnect=1 "Order=$3"; do
        reg_set "$key" "${value%%=*}" "${value#*=}"
    done
}
profile Home HomeNet 0
profile Office OfficeNet 1

sim_scenario <<'SCENARIO'
[adapter]
ssid = HomeNet
[ap]
bssid = 02-00-00-00-00-01
ssid = HomeNet
channel = 6
signal = 30
SCENARIO
app_start_adapters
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
expect_drive "exit=0" close
