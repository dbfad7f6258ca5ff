#!/usr/bin/env bash
# Profiles exported and imported: two profiles selected together (Ctrl held) and exported
# through the standard save dialog, once with "Include the WEP keys" ticked (the dialog then
# shows its warning) and once without; the files hold the stored value names, the key in the
# clear only in the first. Both profiles deleted together and imported again from each file:
# with keys, Home applies and sends its exact WEP record; without, the list says "(no key)" and
# applying it is refused with nothing sent. A malformed file, and a file whose profile names are
# taken, are refused with the line and import nothing. Cancel in the save dialog writes nothing;
# an export onto a read-only file is refused, saying that file is unchanged, and leaves it so.
# crypt32.dll is loaded with the first key sealed, comdlg32.dll with the first file dialog.
# Screenshots: export-dialog.png (the tick box ticked, with its warning), export-refused.png
# (the box of the refused export).
. "$(dirname "$0")/../lib_adapter.sh"
e2e_begin
e2e_seed_default_adapter
profiles_key='HKEY_CURRENT_USER\Software\wlanutil\Profiles'
reg_delete_key "$profiles_key"
sim_scenario <<'SCENARIO'
builtin_aps = yes
[adapter]
SCENARIO
app_start_adapters
# The libraries that seal keys and show the file dialogs are loaded only when first needed.
expect_drive "$(lines module.crypt32.dll=0 module.comdlg32.dll=0)" module crypt32.dll \
    module comdlg32.dll

# save_as NAME SSID LEVEL KEY: the pages set to SSID and to WEP at LEVEL with KEY as the first
# key (mandatory, open system), changed, modified and saved as NAME.
save_as() {
    drive page 4 select NetworkTypeComboBox 1 clear CSSIDEdit type CSSIDEdit "$2"
    expect_drive "query.page=0" click ChangeButton query page
    drive page 5 select EncryptionComboBox "$3" select WEPIDComboBox 0 select WEPModeComboBox 1 \
        select AuthenticationComboBox 0 clear Key1Edit type Key1Edit "$4"
    expect_drive "query.page=0" click WEPModifyButton query page
    expect_drive "msgbox=Name of the profile (1 to 32 characters):" page 6 click SaveProfileButton
    expect_drive "prompt.text=$1" prompt-answer "$1"
}
save_as Home HomeNet 1 0x01aB23cD45
expect_eventually "$(lines module.crypt32.dll=1 module.comdlg32.dll=0)" module crypt32.dll \
    module comdlg32.dll
save_as Office OfficeNet 2 abcdefghijklm

grid_is() {
    local expected=("Name|SSID|Network type|Encryption|Auto") row
    for row in "$@"; do expected+=("$row|"); done
    expect_eventually "$(printf 'grid.ProfilesStringGrid=%s\n' "${expected[@]}")" page 6 \
        grid ProfilesStringGrid
}
select_both() {
    drive click-row ProfilesStringGrid 1 ctrl-click-row ProfilesStringGrid 2
    expect_drive "$(lines selected-rows.ProfilesStringGrid=1 selected-rows.ProfilesStringGrid=2)" \
        selected-rows ProfilesStringGrid
}
grid_is "Home|HomeNet|Infrastructure|64 Bit" "Office|OfficeNet|Infrastructure|128 Bit"

# Export with keys: the dialog's tick box starts unticked, ticking it shows the warning.
keys_file="$E2E_WORK/keys.wlp"
plain_file="$E2E_WORK/plain.wlp"
select_both
drive click ExportProfilesButton
expect_drive "file-dialog=Export profiles" file-dialog
expect_eventually "module.comdlg32.dll=1" module comdlg32.dll
expect_drive "$(lines "tick.caption=Include the WEP keys" tick.checked=0 tick.warning=)" \
    file-dialog-tick-state
expect_drive "$(lines "tick.caption=Include the WEP keys" tick.checked=1 \
    "tick.warning=The keys are written in the clear: keep the file safe.")" file-dialog-tick
screenshot export-dialog
drive file-dialog-answer "$(wine_path "$keys_file")" no-msgbox
expect_file "the export with keys" "$keys_file"
expect_eq "the first lines of the export" "$(printf '; wlanutil profiles 1\r\n\r\n[Home]\r\nOperating_Mode=1\r')" \
    "$(head -n 4 "$keys_file")"
expect_match "Home's key in the export" '^WEP_KEY=01AB23CD45.$' "$(sed -n 11p "$keys_file")"
expect_eq "the sections of the export" "$(printf '[Home]\n[Office]')" \
    "$(grep '^\[' "$keys_file" | tr -d '\r')"
expect_eq "the key lines of the export" 2 "$(grep -c '^WEP_KEY=' "$keys_file")"

# Export without keys; then a Cancel, which writes nothing.
drive click ExportProfilesButton
expect_drive "$(lines "tick.caption=Include the WEP keys" tick.checked=0 tick.warning=)" \
    file-dialog-tick-state
drive file-dialog-answer "$(wine_path "$plain_file")" no-msgbox
expect_file "the export without keys" "$plain_file"
expect_eq "key lines in the export without keys" 0 "$(grep -c '^WEP_KEY=' "$plain_file")"
expect_eq "the export without keys, but for its key lines" \
    "$(grep -v '^WEP_KEY=' "$keys_file")" "$(cat "$plain_file")"
drive click ExportProfilesButton file-dialog-cancel no-msgbox
expect_eq "files after a cancelled export" "keys.wlp plain.wlp" \
    "$(cd "$E2E_WORK" && ls -- *.wlp | sort | tr '\n' ' ' | sed 's/ $//')"

# An export onto a read-only file: refused, and the box says the file there is unchanged; it
# is, and nothing of the write is left beside it.
chmod a-w "$plain_file"
plain_before="$(od -An -tx1 "$plain_file")"
drive click ExportProfilesButton file-dialog-replace "$(wine_path "$plain_file")"
expect_drive "$(lines "msgbox.caption=Wireless USB utility" \
    "msgbox=The file could not be written." "msgbox=The file that was there is unchanged.")" msgbox
screenshot export-refused
drive msgbox-ok
chmod u+w "$plain_file"
expect_eq "the read-only file after the export" "$plain_before" "$(od -An -tx1 "$plain_file")"
expect_eq "files after a refused export" "keys.wlp plain.wlp" \
    "$(cd "$E2E_WORK" && ls -- *.wlp *.tmp 2>/dev/null | sort | tr '\n' ' ' | sed 's/ $//')"

# Both deleted at once, then imported with their keys: Home applies with its exact WEP record.
select_both
drive click DeleteProfileButton
expect_drive "$(lines "msgbox.caption=Wireless USB utility" \
    "msgbox=Delete the profiles Home and Office?")" msgbox
drive msgbox-press yes
grid_is "|||"
drive click ImportProfilesButton
expect_drive "file-dialog=Import profiles" file-dialog
drive file-dialog-answer "$(wine_path "$keys_file")" no-msgbox
grid_is "Home|HomeNet|Infrastructure|64 Bit" "Office|OfficeNet|Infrastructure|128 Bit"
: >"$E2E_SIMLOG"
expect_drive "query.page=0" enter-row ProfilesStringGrid 1 query page
slot="01AB23CD45$(printf '0%.0s' {1..16})"
expect_simlog "the WEP record of the imported Home" \
    "^set 0xFF000009 57 0001000001$slot$slot$slot$slot\$"

# The same names again: refused at the first taken name's line, nothing added.
stored_before="$(wine_run reg query "$profiles_key" /s 2>/dev/null | tr -d '\r')"
drive page 6 click ImportProfilesButton file-dialog-answer "$(wine_path "$keys_file")"
expect_drive "$(lines "msgbox.caption=Wireless USB utility" \
    "msgbox=Nothing was imported. Line 3: A profile of that name exists already.")" msgbox
drive msgbox-ok

# A malformed file: refused with its line; the store stays as it was.
sed 's/^Rate=/Speed=/' "$keys_file" >"$E2E_WORK/bad.wlp"
drive click ImportProfilesButton file-dialog-answer "$(wine_path "$E2E_WORK/bad.wlp")"
expect_drive "$(lines "msgbox.caption=Wireless USB utility" \
    "msgbox=Nothing was imported. Line 7: There is no value of this name.")" msgbox
drive msgbox-ok
expect_eq "the store after refused imports" "$stored_before" \
    "$(wine_run reg query "$profiles_key" /s 2>/dev/null | tr -d '\r')"

# Imported without keys: listed with "(no key)", and applying it sends nothing.
select_both
drive click DeleteProfileButton msgbox-press yes
drive click ImportProfilesButton file-dialog-answer "$(wine_path "$plain_file")" no-msgbox
grid_is "Home|HomeNet|Infrastructure|64 Bit (no key)" \
    "Office|OfficeNet|Infrastructure|128 Bit (no key)"
expect_eq "Home's stored key after an import without keys" "no" \
    "$(reg_query "$profiles_key\\Home" WEP_KEY >/dev/null 2>&1 && echo yes || echo no)"
: >"$E2E_SIMLOG"
drive click-row ProfilesStringGrid 1
expect_drive "msgbox=This profile holds no WEP key. Save it again." click ApplyProfileButton
drive msgbox-ok
expect_eq "requests sent for a profile without a key" "" "$(grep -E '^set ' "$E2E_SIMLOG" || true)"
expect_drive "exit=0" close
