#!/usr/bin/env bash
# A driver key holding values of every awkward kind: numbers as REG_DWORD (4294967295 too),
# text that is no number, empty and 1,000-character strings, a REG_BINARY value and a
# non-ASCII SSID. Unreadable numbers give the defaults without a word; the REG_BINARY value is
# reported once, in one box, the window and polling go on, and the next load after it is fixed
# works. Loading writes nothing. Then a tick that fails every time (a marked key whose
# "DriverDesc" is a number, with the adapter gone): one box at a time, and polling goes on after
# each. Screenshots: error-box-start.png, error-box-tick.png, configuration.png.
. "$(dirname "$0")/../lib_adapter.sh"
e2e_begin
e2e_seed_default_adapter
driver_key="$E2E_NET_CLASS\\0000"
long="$(printf 'x%.0s' {1..1000})"
reg_import_text <<REG
REGEDIT4

[${driver_key/#HKLM/HKEY_LOCAL_MACHINE}]
"Operating_Mode"=dword:ffffffff
"Channel"=dword:00000003
"ESSID"="$long"
"Rate"=hex:01,02
"PreambleType"="12abc"
"RTS_Threshold"=dword:ffffffff
"Frag_Threshold"="99999999999"
"EncryptionLevel"=""
"WEP_KEY_INDEX"=" 1"
"WEP_KEY_1"="$long"
REG
reg_export "$driver_key" "$E2E_ARTIFACTS/driver-key-before.reg"
plugged() {
    sim_scenario <<SCENARIO
builtin_aps = yes
[adapter]
plugged = $1
SCENARIO
}
plugged yes
app_start_nowait

# The start-up reports the value it cannot read, once, before the window shows.
E2E_TIMEOUT_MS="$ADAPTER_START_MS" expect_drive "$(lines "msgbox.caption=Wireless USB utility" \
    "msgbox=Invalid data type for 'Rate'")" msgbox
# Once: a second report would be open when the window shows (checked below).
expect_drive "msgbox-count=1" msgbox-count
screenshot error-box-start
drive msgbox-ok
E2E_TIMEOUT_MS="$ADAPTER_START_MS" drive wait-window
expect_drive "$(lines query.ready=1 query.timer=1 query.restore-enabled=1 msgbox-count=0)" \
    query ready query timer query restore-enabled msgbox-count
# The Encryption page was loaded all the same: the mask, and the defaults of "" and " 1".
expect_drive "$(lines "text.Key1Edit=**********" text.EncryptionComboBox=Disable \
        "text.WEPIDComboBox=Key 1")" page 5 text Key1Edit text EncryptionComboBox \
    text WEPIDComboBox
reg_export "$driver_key" "$E2E_ARTIFACTS/driver-key-after-start.reg"
expect_eq "the driver key after the start's loads" \
    "$(cat "$E2E_ARTIFACTS/driver-key-before.reg")" \
    "$(cat "$E2E_ARTIFACTS/driver-key-after-start.reg")"

# Each show of the Configuration page loads it again: the same report, once.
expect_drive "msgbox=Invalid data type for 'Rate'" page 4
drive msgbox-ok
reg_set "$driver_key" Rate 2
drive page 0 page 4 no-msgbox
expect_drive "$(lines selected.NetworkTypeComboBox=-1 selected.ChannelComboBox=2 \
        "text.TxRateComboBox=5.5 Mbps" text.PreambleComboBox=Long \
        "trackbar.RTSTrackBar=64 64 2346" "trackbar.FragmentationTrackBar=2346 64 2346")" \
    selected NetworkTypeComboBox \
    selected ChannelComboBox text TxRateComboBox text PreambleComboBox trackbar RTSTrackBar \
    trackbar FragmentationTrackBar
expect_drive "text.CSSIDEdit=${long:0:32}" text CSSIDEdit
screenshot configuration

# A non-ASCII SSID goes through a load and a Change unchanged.
ssid='Café Über Straße'
reg_set "$driver_key" ESSID "$ssid"
drive page 0 page 4 select NetworkTypeComboBox 1 select PreambleComboBox 0
: >"$E2E_SIMLOG"
expect_drive "query.page=0" click ChangeButton query page
# reg query prints in the console's code page; the export is UTF-16, turned into UTF-8.
reg_export "$driver_key" "$E2E_ARTIFACTS/driver-key-after-change.reg"
expect_eq "the SSID stored by Change" "\"ESSID\"=\"$ssid\"" \
    "$(grep '^"ESSID"=' "$E2E_ARTIFACTS/driver-key-after-change.reg")"
expect_reg "$driver_key" Operating_Mode 1
expect_simlog "the configuration record sent" '^set 0xFF000002 55 [0-9A-F]{110}$'

# A tick that fails every time: one box at a time, and the ticks go on once it is closed.
reg_set "$driver_key" DriverDesc 7 REG_DWORD
plugged no
E2E_TIMEOUT_MS="$ADAPTER_TICK_MS" expect_drive "$(lines "msgbox.caption=Wireless USB utility" \
    "msgbox=Invalid data type for 'DriverDesc'")" msgbox
# The box holds the ticks: while it is open, none runs and no second box opens.
drive query ticks
held="$(drive_value query.ticks)"
expect_steady "$(lines msgbox-count=1 "query.ticks=$held")" 3 msgbox-count query ticks
screenshot error-box-tick
drive msgbox-ok
E2E_TIMEOUT_MS="$ADAPTER_TICK_MS" expect_drive "$(lines "msgbox.caption=Wireless USB utility" \
    "msgbox=Invalid data type for 'DriverDesc'" msgbox-count=1)" msgbox msgbox-count
reg_set "$driver_key" DriverDesc "Wireless USB Adapter (simulated)"
plugged yes
drive msgbox-ok
wait_state ready 1
expect_drive $'msgbox-count=0\nquery.timer=1' msgbox-count query timer

expect_drive "exit=0" close
