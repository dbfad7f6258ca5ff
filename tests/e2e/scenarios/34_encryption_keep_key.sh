#!/usr/bin/env bash
# Keys that need no retyping: a key edit that still shows the load's mask keeps the stored key.
# Modify with only the WEP mode, the authentication or the key in use changed stores the stored
# key again and sends its bytes in all four slots; the edit goes on showing the mask. A stored
# 64-bit key with "128 Bit" chosen is refused with the catalogue's rejected-key text, and
# nothing is stored or sent. A click on a masked edit selects the whole mask, so the first key
# typed replaces it and a 0x-and-26-digit key fits in the 28 characters. No key is ever printed.
# Screenshots: masked-page.png, refused-128.png, typed-128.png.
. "$(dirname "$0")/../lib_adapter.sh"
e2e_begin
e2e_seed_default_adapter
driver_key="$E2E_NET_CLASS\\0000"
work_file messages.txt <<'CATALOGUE'
ERROR_KEY_MESSAGE Not a valid WEP key.**
CATALOGUE
wep_stored "$driver_key" 1 0A1B2C3D4E
app_start_adapters

wep_sets() { grep -E '^set 0xFF000009 ' "$E2E_SIMLOG" || true; }
masks() {
    lines "text.Key1Edit=**********" "text.Key2Edit=**********" "text.Key3Edit=**********" \
        "text.Key4Edit=**********"
}
slot64="0A1B2C3D4E0000000000000000"

expect_drive "$(lines query.page=5 text.EncryptionComboBox="64 Bit" "$(masks)")" \
    page 5 query page text EncryptionComboBox text Key1Edit text Key2Edit text Key3Edit \
    text Key4Edit
screenshot masked-page

# Only the mode and the authentication change: the stored key goes out again.
drive select WEPModeComboBox 1 select AuthenticationComboBox 1
: >"$E2E_SIMLOG"
expect_drive "query.page=0" click WEPModifyButton query page
expect_eq "stored keys after changing the mode" \
    "$(lines 0A1B2C3D4E 0A1B2C3D4E 0A1B2C3D4E 0A1B2C3D4E)" "$(wep_keys_stored "$driver_key")"
expect_reg "$driver_key" WEP_Mode 1
expect_reg "$driver_key" AuthenticationType 1
expect_reg "$driver_key" EncryptionLevel 1
# KeyIndex 0, WepMode 1, AuthType 1 (16-bit), EncLevel 1, the stored key in the four slots.
expect_eq "the WEP record sent for the kept key" \
    "set 0xFF000009 57 00010100""01$slot64$slot64$slot64$slot64" "$(wep_sets)"
expect_drive "$(masks)" text Key1Edit text Key2Edit text Key3Edit text Key4Edit

# Only the key in use changes: its slot's stored key, the same in all four.
drive page 5 select WEPIDComboBox 1
: >"$E2E_SIMLOG"
expect_drive "query.page=0" click WEPModifyButton query page
expect_reg "$driver_key" WEP_KEY_INDEX 1
expect_eq "the WEP record sent for key 2" \
    "set 0xFF000009 57 01010100""01$slot64$slot64$slot64$slot64" "$(wep_sets)"

# "128 Bit" with the stored 64-bit key: refused as a typed 64-bit key would be.
drive page 5 select EncryptionComboBox 2
: >"$E2E_SIMLOG"
expect_drive "msgbox=Not a valid WEP key." click WEPModifyButton
expect_drive "msgbox-count=1" msgbox-count
screenshot refused-128
drive msgbox-ok
expect_drive "$(lines query.page=5 text.Key2Edit=**********)" query page text Key2Edit
expect_reg "$driver_key" EncryptionLevel 1
expect_eq "stored keys after the refusal" \
    "$(lines 0A1B2C3D4E 0A1B2C3D4E 0A1B2C3D4E 0A1B2C3D4E)" "$(wep_keys_stored "$driver_key")"
expect_eq "records sent for the refused key" "" "$(wep_sets)"

# A click on the masked edit selects the whole mask: the typed key replaces it, and all 28
# characters of a 0x-and-26-digit key fit.
click_focus Key2Edit
drive type-keys 0x00112233445566778899aabbcc
expect_eventually "text.Key2Edit=0x00112233445566778899aabbcc" text Key2Edit
screenshot typed-128
: >"$E2E_SIMLOG"
expect_drive "query.page=0" click WEPModifyButton query page
expect_eq "stored keys after typing a 128-bit key" \
    "$(lines 00112233445566778899AABBCC 00112233445566778899AABBCC 00112233445566778899AABBCC \
        00112233445566778899AABBCC)" "$(wep_keys_stored "$driver_key")"
expect_reg "$driver_key" EncryptionLevel 2
slot128=00112233445566778899AABBCC
expect_eq "the WEP record sent for the typed key" \
    "set 0xFF000009 57 01010100""02$slot128$slot128$slot128$slot128" "$(wep_sets)"

# A later click on an edit the user typed into places the caret as usual: nothing is selected.
drive page 5
click_focus Key2Edit
drive press end press back
expect_eventually "text.Key2Edit=0x00112233445566778899aabbc" text Key2Edit

expect_eq "keys on standard output" "" \
    "$(app_stdout | grep -i -e 0A1B2C3D4E -e 00112233445566778899 -e aabbcc || true)"
expect_drive "exit=0" close
