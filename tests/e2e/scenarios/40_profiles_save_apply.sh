#!/usr/bin/env bash
# Profiles: the settings of the Configuration and Encryption pages saved under a name answered
# in the name prompt, listed, each applied from the list (the driver key's values and the exact
# records the adapter receives), renamed and deleted. A name with a backslash is refused with
# a box and saves nothing. The per-user store holds the WEP key sealed, never as text; a
# profile whose sealed key is damaged is listed as "(key unreadable)", is refused when applied,
# and the others still load. The tray menu's Profiles submenu applies a profile with the window
# left in the tray; without profiles its first submenu is Notifications. Screenshots: profiles-page.png,
# tray-profiles-menu.png.
. "$(dirname "$0")/../lib_adapter.sh"
e2e_begin
e2e_seed_default_adapter
driver_key="$E2E_NET_CLASS\\0000"
profiles_key='HKEY_CURRENT_USER\Software\wlanutil\Profiles'
reg_delete_key "$profiles_key"
sim_scenario <<'SCENARIO'
builtin_aps = yes
[adapter]
SCENARIO
app_start_adapters

# save_as NAME: Save current... answered with NAME.
save_as() {
    expect_drive "msgbox=Name of the profile (1 to 32 characters):" page 6 click SaveProfileButton
    expect_drive "prompt.text=$1" prompt-answer "$1"
}

# Home: infrastructure on channel 11, 64-bit WEP with the first key.
drive page 4 select NetworkTypeComboBox 1 select ChannelComboBox =11 clear CSSIDEdit \
    type CSSIDEdit HomeNet select TxRateComboBox 2 select PreambleComboBox 1 track RTSTrackBar 500
expect_drive "query.page=0" click ChangeButton query page
drive page 5 select EncryptionComboBox 1 select WEPIDComboBox 0 select WEPModeComboBox 1 \
    select AuthenticationComboBox 1 clear Key1Edit type Key1Edit 0x01aB23cD45
expect_drive "query.page=0" click WEPModifyButton query page
save_as Home

# Office: ad hoc on channel 3, 128-bit WEP with the third key.
drive page 4 select NetworkTypeComboBox 0 select ChannelComboBox =3 clear CSSIDEdit \
    type CSSIDEdit OfficeNet select TxRateComboBox 4 select PreambleComboBox 0 \
    track RTSTrackBar 2346
expect_drive "query.page=0" click ChangeButton query page
drive page 5 select EncryptionComboBox 2 select WEPIDComboBox 2 select WEPModeComboBox 0 \
    select AuthenticationComboBox 0 clear Key3Edit type Key3Edit abcdefghijklm
expect_drive "query.page=0" click WEPModifyButton query page
save_as Office
grid_is() {
    local expected=("Name|SSID|Network type|Encryption|Auto") row
    for row in "$@"; do expected+=("$row|"); done
    expect_eventually "$(printf 'grid.ProfilesStringGrid=%s\n' "${expected[@]}")" page 6 \
        grid ProfilesStringGrid
}
grid_is "Home|HomeNet|Infrastructure|64 Bit" "Office|OfficeNet|Ad Hoc|128 Bit"

# Applying Office from the list: its values in the driver key and its two records.
: >"$E2E_SIMLOG"
drive click-row ProfilesStringGrid 2
expect_drive "query.page=0" click ApplyProfileButton query page
expect_reg "$driver_key" Operating_Mode 0
expect_reg "$driver_key" Channel 3
expect_reg "$driver_key" ESSID OfficeNet
expect_reg "$driver_key" EncryptionLevel 2
expect_reg "$driver_key" WEP_KEY_INDEX 2
expect_reg "$driver_key" WEP_KEY_3 6162636465666768696A6B6C6D
# Ad hoc, channel 3, "OfficeNet" (9 bytes) in 32, its length, rate 4, byte 36, preamble 0,
# fragmentation and RTS 2346, zeros.
expect_simlog "the configuration record of Office" \
    "^set 0xFF000002 55 00034F66666963654E6574$(printf '0%.0s' {1..46})090400002A092A09$(printf '0%.0s' {1..26})\$"
office_slot=6162636465666768696A6B6C6D
expect_simlog "the WEP record of Office" \
    "^set 0xFF000009 57 0200000002$office_slot$office_slot$office_slot$office_slot\$"

# Applying Home puts back its values in the driver key and sends its two records.
: >"$E2E_SIMLOG"
drive page 6 click-row ProfilesStringGrid 1
expect_drive "query.page=0" click ApplyProfileButton query page
expect_reg "$driver_key" Operating_Mode 1
expect_reg "$driver_key" Channel 11
expect_reg "$driver_key" ESSID HomeNet
expect_reg "$driver_key" Rate 2
expect_reg "$driver_key" PreambleType 1
expect_reg "$driver_key" RTS_Threshold 500
expect_reg "$driver_key" Frag_Threshold 2346
expect_reg "$driver_key" EncryptionLevel 1
expect_reg "$driver_key" WEP_KEY_INDEX 0
expect_reg "$driver_key" WEP_Mode 1
expect_reg "$driver_key" AuthenticationType 1
for n in 1 2 3 4; do
    expect_reg "$driver_key" "WEP_KEY_$n" 01AB23CD45
done
# NetworkType 1, channel 11, "HomeNet" (7 bytes) in 32, its length, rate 2, byte 36,
# preamble 1, fragmentation 2346, RTS 500, zeros.
expect_simlog "the configuration record of Home" \
    "^set 0xFF000002 55 010B486F6D654E6574$(printf '0%.0s' {1..50})070200012A09F401$(printf '0%.0s' {1..26})\$"
slot="01AB23CD45$(printf '0%.0s' {1..16})"
expect_simlog "the WEP record of Home" "^set 0xFF000009 57 0001010001$slot$slot$slot$slot\$"

# A backslash cannot be part of a name: refused with a box, nothing saved.
stored_before="$(wine_run reg query "$profiles_key" /s 2>/dev/null | tr -d '\r')"
expect_drive "msgbox=Name of the profile (1 to 32 characters):" page 6 click SaveProfileButton
expect_drive 'prompt.text=Back\slash' prompt-answer 'Back\slash'
expect_drive "$(lines "msgbox.caption=Wireless USB utility" \
    "msgbox=A profile name has 1 to 32 characters and no backslash.")" msgbox
drive msgbox-ok
expect_eq "the store after a refused name" "$stored_before" \
    "$(wine_run reg query "$profiles_key" /s 2>/dev/null | tr -d '\r')"
# Cancel saves nothing either.
expect_drive "msgbox=Name of the profile (1 to 32 characters):" click SaveProfileButton
drive prompt-cancel no-msgbox
grid_is "Home|HomeNet|Infrastructure|64 Bit" "Office|OfficeNet|Ad Hoc|128 Bit"

# Rename Office to Work, then delete it.
drive click-row ProfilesStringGrid 2
expect_drive "msgbox=Name of the profile (1 to 32 characters):" click RenameProfileButton
expect_drive "prompt.text=Work" prompt-answer Work
grid_is "Home|HomeNet|Infrastructure|64 Bit" "Work|OfficeNet|Ad Hoc|128 Bit"
expect_eq "Office's key after the rename" "no" \
    "$(reg_key_exists "$profiles_key\\Office" && echo yes || echo no)"
drive click-row ProfilesStringGrid 2 click DeleteProfileButton
expect_drive "$(lines "msgbox.caption=Wireless USB utility" "msgbox=Delete the profile Work?")" \
    msgbox
drive msgbox-press yes
grid_is "Home|HomeNet|Infrastructure|64 Bit"
expect_eq "Work's key after the delete" "no" \
    "$(reg_key_exists "$profiles_key\\Work" && echo yes || echo no)"

# Spare: the settings now in use (Home's) under a second name.
save_as Spare
grid_is "Home|HomeNet|Infrastructure|64 Bit" "Spare|HomeNet|Infrastructure|64 Bit"

# The store holds the key sealed: neither its text nor its bytes appear.
reg_export "$profiles_key" "$E2E_WORK/profiles.reg"
key_bytes="$(printf '01AB23CD45' | od -An -tx1 | tr -s ' ' ',' | sed 's/^,//;s/,$//')"
expect_eq "the key in clear in the store" "" \
    "$(tr -d '\\\n ' <"$E2E_WORK/profiles.reg" | grep -i -o -e 01AB23CD45 -e "$key_bytes" || true)"

# Spare's sealed key damaged: listed with its mark and refused; Home still loads and applies.
drive close
reg_set "$profiles_key\\Spare" WEP_KEY 0011223344 REG_BINARY
app_start_adapters
grid_is "Home|HomeNet|Infrastructure|64 Bit" "Spare|HomeNet|Infrastructure|64 Bit (key unreadable)"
window_shot profiles-page
: >"$E2E_SIMLOG"
drive click-row ProfilesStringGrid 2
expect_drive "msgbox=This profile's WEP key cannot be read. Save it again." click ApplyProfileButton
drive msgbox-ok
expect_eq "requests sent for a profile with an unreadable key" "" \
    "$(grep -E '^set ' "$E2E_SIMLOG" || true)"
expect_drive "query.page=0" enter-row ProfilesStringGrid 1 query page
expect_simlog "the WEP record of Home" "^set 0xFF000009 57 0001010001$slot$slot$slot$slot\$"

# The tray menu's Profiles submenu: choosing Home applies it and leaves the window in the tray.
drive page 4 clear CSSIDEdit type CSSIDEdit Elsewhere
expect_drive "query.page=0" click ChangeButton query page
expect_reg "$driver_key" ESSID Elsewhere
drive minimize
expect_drive "window-visible=0" window-visible
drive menu-submenu
screenshot tray-profiles-menu
drive menu-close
: >"$E2E_SIMLOG"
drive menu-choose-sub 1
expect_eventually "text.CSSIDEdit=HomeNet" text CSSIDEdit
expect_reg "$driver_key" ESSID HomeNet
expect_simlog "the configuration record of Home from the tray" "^set 0xFF000002 55 010B486F6D654E6574"
expect_simlog "the WEP record of Home from the tray" "^set 0xFF000009 57 0001010001$slot$slot$slot$slot\$"
expect_drive "window-visible=0" window-visible

# Without profiles the Profiles submenu is gone: the first submenu is Notifications, whose first
# item switches the balloons on connecting, and no profile is sent to the adapter.
reg_delete_key "$profiles_key"
: >"$E2E_SIMLOG"
expect_drive "query.notify-switches=15" query notify-switches
drive menu-choose-sub 1
expect_eventually "query.notify-switches=14" query notify-switches
expect_eq "requests sent from the tray without profiles" "" \
    "$(grep -E '^set ' "$E2E_SIMLOG" || true)"
drive menu-choose-sub 1
expect_eventually "query.notify-switches=15" query notify-switches
drive menu-close menu-choose restore
expect_drive "window-visible=1" window-visible
expect_drive "exit=0" close
