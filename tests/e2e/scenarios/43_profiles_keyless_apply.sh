#!/usr/bin/env bash
# A profile without a key applied: the user's WEP keys are in the driver key (64-bit WEP on);
# a profile at "Disable" imported from a file written without keys is applied from the list.
# Encryption goes off, the profile's other settings are stored and sent, and WEP_KEY_1..4 keep
# the user's key (they used to be overwritten with empty texts). Modify with "64 Bit" chosen
# and the mask untouched then switches WEP on again with that key.
. "$(dirname "$0")/../lib_adapter.sh"
e2e_begin
profiles_world
driver_key="$E2E_DRIVER_KEY"
wep_stored "$driver_key" 1 0A1B2C3D4E
app_start_adapters

users_keys="$(lines 0A1B2C3D4E 0A1B2C3D4E 0A1B2C3D4E 0A1B2C3D4E)"

printf '%s\r\n' '; wlanutil profiles 1' '' '[Cafe]' 'Operating_Mode=1' 'Channel=9' 'ESSID=CafeNet' \
    'Rate=0' 'PreambleType=0' 'RTS_Threshold=2346' 'Frag_Threshold=2346' 'WEP_KEY_INDEX=0' \
    'WEP_Mode=0' 'AuthenticationType=0' 'EncryptionLevel=0' >"$E2E_WORK/cafe.wlp"
drive page 6 click ImportProfilesButton file-dialog-answer "$(wine_path "$E2E_WORK/cafe.wlp")" \
    no-msgbox
expect_eventually "$(lines "grid.ProfilesStringGrid=Name|SSID|Network type|Encryption|Auto" \
    "grid.ProfilesStringGrid=Cafe|CafeNet|Infrastructure|Disable|")" grid ProfilesStringGrid

: >"$E2E_SIMLOG"
drive click-row ProfilesStringGrid 1
expect_drive "query.page=0" click ApplyProfileButton query page no-msgbox
expect_reg "$driver_key" ESSID CafeNet
expect_reg "$driver_key" Channel 9
expect_reg "$driver_key" EncryptionLevel 0
expect_eq "the stored keys after applying a profile without a key" "$users_keys" \
    "$(wep_keys_stored "$driver_key")"
# Key 1, mandatory, open system, encryption off: the slots carry nothing.
expect_simlog "the WEP record of the profile" \
    "^set 0xFF000009 57 0000000000$(printf '0%.0s' {1..104})\$"

# WEP on again with the mask left alone: the user's key is still there to use.
: >"$E2E_SIMLOG"
drive page 5 select EncryptionComboBox 1
expect_drive "query.page=0" click WEPModifyButton query page no-msgbox
expect_reg "$driver_key" EncryptionLevel 1
expect_eq "the stored keys after WEP is on again" "$users_keys" \
    "$(wep_keys_stored "$driver_key")"
slot64="0A1B2C3D4E0000000000000000"
expect_simlog "the WEP record with the kept key" \
    "^set 0xFF000009 57 0000000001$slot64$slot64$slot64$slot64\$"
expect_drive "exit=0" close
