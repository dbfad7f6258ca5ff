#!/usr/bin/env bash
# Modify on the Encryption page with each accepted key form: the key goes converted into all
# four stored key values, the four choices into theirs, and the adapter receives the exact
# 57-byte record with the key in all four slots. Refusals show their box and store and send
# nothing: no key selected ("Invalid WEP key ID") and a key in no accepted form (the
# catalogue's text). Typing a blank or a punctuation mark into a key edit changes nothing.
# Screenshots: invalid-id-box.png, bad-key-box.png, after-modify.png.
. "$(dirname "$0")/../lib_adapter.sh"
e2e_begin
e2e_seed_default_adapter
driver_key="$E2E_NET_CLASS\\0000"
work_file messages.txt <<'CATALOGUE'
ERROR_KEY_MESSAGE Not a valid WEP key.**
CATALOGUE
# A stored key number outside the list leaves "WEP key to use" without a selection.
reg_set "$driver_key" WEP_KEY_INDEX 4
for n in 1 2 3 4; do
    reg_set "$driver_key" "WEP_KEY_$n" "OLDKEY000$n"
done
app_start_adapters

wep_sets() { grep -E '^set 0xFF000009 ' "$E2E_SIMLOG" || true; }

expect_drive $'query.page=5\nselected.WEPIDComboBox=-1' page 5 query page selected WEPIDComboBox
drive select EncryptionComboBox 1
: >"$E2E_SIMLOG"
expect_drive "msgbox=Invalid WEP key ID" click WEPModifyButton
screenshot invalid-id-box
drive msgbox-ok
expect_drive "query.page=5" query page
expect_reg "$driver_key" WEP_KEY_INDEX 4
expect_eq "records sent after Invalid WEP key ID" "" "$(wep_sets)"

# The key edits keep ASCII letters and digits only.
drive clear Key2Edit type Key2Edit "a b.c,d;e!" type Key3Edit " .,;-_"
expect_drive $'text.Key2Edit=abcde\ntext.Key3Edit=**********' text Key2Edit text Key3Edit

drive select WEPModeComboBox 1 select AuthenticationComboBox 1
# level, key to use (0..3), what the user types, the stored form
while read -r level id entry converted; do
    if [ "$level" = 1 ]; then slot="${converted}0000000000000000"; else slot="$converted"; fi
    edit="Key$((id + 1))Edit"
    drive page 5 select EncryptionComboBox "$level" select WEPIDComboBox "$id" clear "$edit" \
        type "$edit" "$entry"
    : >"$E2E_SIMLOG"
    expect_drive "query.page=0" click WEPModifyButton query page
    expect_eq "stored keys after $entry" "$converted"$'\n'"$converted"$'\n'"$converted"$'\n'"$converted" \
        "$(wep_keys_stored "$driver_key")"
    expect_reg "$driver_key" WEP_KEY_INDEX "$id"
    expect_reg "$driver_key" WEP_Mode 1
    expect_reg "$driver_key" AuthenticationType 1
    expect_reg "$driver_key" EncryptionLevel "$level"
    # KeyIndex, WepMode 1, AuthType 1 (16-bit), EncLevel, then the four slots.
    expect_eq "the WEP record sent for $entry" \
        "set 0xFF000009 57 0${id}01""0100""0${level}$slot$slot$slot$slot" "$(wep_sets)"
done <<'CASES'
1 0 0x01aB23cD45 01AB23CD45
1 2 Zz9Aa 5A7A394161
2 1 0x00112233445566778899aabbcc 00112233445566778899AABBCC
2 3 abcdefghijklm 6162636465666768696A6B6C6D
CASES
screenshot after-modify

# Ten hex digits without "0x": no accepted form at 64 bits.
drive page 5 select EncryptionComboBox 1 select WEPIDComboBox 0 clear Key1Edit \
    type Key1Edit 0123456789
: >"$E2E_SIMLOG"
expect_drive "msgbox=Not a valid WEP key." \
    click WEPModifyButton
expect_drive "msgbox-count=1" msgbox-count
screenshot bad-key-box
drive msgbox-ok
expect_drive $'query.page=5\ntext.Key1Edit=0123456789' query page text Key1Edit
expect_reg "$driver_key" WEP_KEY_1 6162636465666768696A6B6C6D
expect_reg "$driver_key" EncryptionLevel 2
expect_eq "records sent for a refused key" "" "$(wep_sets)"

# Encryption off: no key is checked; the slot's text is stored as it is, and no key is sent.
drive select EncryptionComboBox 0
expect_drive "query.page=0" click WEPModifyButton query page
expect_reg "$driver_key" EncryptionLevel 0
expect_eq "the WEP record sent with encryption off" \
    "set 0xFF000009 57 0001010000$(printf '0%.0s' {1..104})" "$(wep_sets)"

expect_eq "keys on standard output" "" \
    "$(app_stdout | grep -i -e 01AB23CD45 -e 5A7A394161 -e 6162636465 -e OLDKEY || true)"
expect_drive "exit=0" close
