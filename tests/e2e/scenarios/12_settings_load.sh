#!/usr/bin/env bash
# Both settings pages come from the adapter's driver key: the Configuration page every time it
# is shown, with the Channel list following the adapter's regulatory domain, and the Encryption
# page when the adapter opens, its key edits showing a mask instead of the stored keys. Loading
# writes nothing. Screenshots: page-3-configuration.png, page-4-encryption.png.
. "$(dirname "$0")/../lib_adapter.sh"
e2e_begin
e2e_seed_default_adapter
driver_key="$E2E_NET_CLASS\\0000"
reg_import_text <<REG
REGEDIT4

[${driver_key/#HKLM/HKEY_LOCAL_MACHINE}]
"Operating_Mode"="0"
"Channel"="12"
"ESSID"="Office Net"
"Rate"="3"
"PreambleType"="1"
"RTS_Threshold"="500"
"Frag_Threshold"="3000"
"EncryptionLevel"="2"
"WEP_KEY_INDEX"="1"
"WEP_Mode"="1"
"AuthenticationType"="1"
"WEP_KEY_1"="00112233445566778899AABBCC"
"WEP_KEY_2"="0A1B2C3D4E"
REG
reg_export "$driver_key" "$E2E_ARTIFACTS/driver-key-before.reg"

domain() {
    sim_scenario <<SCENARIO
builtin_aps = yes
[adapter]
$1
SCENARIO
}
# France: channels 10 to 13.
domain "regdomain = 0x32"
app_start_adapters

expect_drive "query.page=4" page 4 query page
expect_drive "$(lines items.ChannelComboBox={10..13} selected.ChannelComboBox=2)" \
    items ChannelComboBox selected ChannelComboBox
expect_drive "$(lines "text.NetworkTypeComboBox=Ad Hoc" text.ChannelComboBox=12 \
        "text.CSSIDEdit=Office Net" "text.TxRateComboBox=11 Mbps" text.PreambleComboBox=Short)" \
    text NetworkTypeComboBox \
    text ChannelComboBox text CSSIDEdit text TxRateComboBox text PreambleComboBox
# 3000 is beyond the track bar's range: it shows at the end.
expect_drive "$(lines "trackbar.RTSTrackBar=500 64 2346" \
        "trackbar.FragmentationTrackBar=2346 64 2346" text.RTSSizeLabel=500 \
        text.FragmentationSizeLabel=2346)" trackbar RTSTrackBar \
    trackbar FragmentationTrackBar text RTSSizeLabel text FragmentationSizeLabel
screenshot page-3-configuration

expect_drive "query.page=5" page 5 query page
expect_drive "$(lines "text.Key1Edit=**********" "text.Key2Edit=**********" \
        "text.Key3Edit=**********" "text.Key4Edit=**********")" \
    text Key1Edit text Key2Edit \
    text Key3Edit text Key4Edit
expect_drive "$(lines "text.EncryptionComboBox=128 Bit" "text.WEPIDComboBox=Key 2" \
        text.WEPModeComboBox=Optional "text.AuthenticationComboBox=Share Key")" \
    text EncryptionComboBox text WEPIDComboBox \
    text WEPModeComboBox text AuthenticationComboBox
screenshot page-4-encryption

# Each show of the Configuration page asks the adapter again: a failed query offers every
# channel, a code not in the table none.
domain "fail_oid = 0xFF01000E"
drive page 0 page 4
expect_drive "$(lines items.ChannelComboBox={1..14} selected.ChannelComboBox=11)" \
    items ChannelComboBox selected ChannelComboBox
domain "regdomain = 0x55"
drive page 0 page 4
expect_drive "selected.ChannelComboBox=-1" selected ChannelComboBox
expect_drive "" items ChannelComboBox

# Loading changed nothing in the driver key, and no key reached the program's output.
reg_export "$driver_key" "$E2E_ARTIFACTS/driver-key-after.reg"
expect_eq "the driver key after the loads" "$(cat "$E2E_ARTIFACTS/driver-key-before.reg")" \
    "$(cat "$E2E_ARTIFACTS/driver-key-after.reg")"
expect_eq "keys on standard output" "" "$(app_stdout | grep -i -e 0011223344 -e 0A1B2C3D4E || true)"
expect_drive "exit=0" close
