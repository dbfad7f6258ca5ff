#!/usr/bin/env bash
# Profiles deleted with the mouse and keys a user has: five profiles A to E; A clicked and C
# added with Ctrl; Delete asks "Delete the profiles A and C?" with Yes and No, No the default,
# and only Yes deletes them. The list then highlights one row and the grid's model holds that
# row alone: the next Delete names that one profile and deletes nothing else (it used to delete
# two profiles no one saw selected). A row taken out of the selection with Ctrl is not what
# Apply applies: the row that stays highlighted is. Screenshot: delete-question.png.
. "$(dirname "$0")/../lib_adapter.sh"
e2e_begin
profiles_world
app_start_adapters

# Five profiles at "Disable", from a file as an export without keys writes them.
{
    printf '; wlanutil profiles 1\r\n'
    for name in A B C D E; do
        printf '\r\n[%s]\r\nOperating_Mode=1\r\nChannel=6\r\nESSID=Net%s\r\n' "$name" "$name"
        printf 'Rate=0\r\n'
        printf 'PreambleType=0\r\nRTS_Threshold=2346\r\nFrag_Threshold=2346\r\nWEP_KEY_INDEX=0\r\n'
        printf 'WEP_Mode=0\r\nAuthenticationType=0\r\nEncryptionLevel=0\r\n'
    done
} >"$E2E_WORK/five.wlp"
drive page 6 click ImportProfilesButton file-dialog-answer "$(wine_path "$E2E_WORK/five.wlp")" \
    no-msgbox

names_are() {
    local expected=() name
    for name in "$@"; do
        expected+=("grid.ProfilesStringGrid=$name|Net$name|Infrastructure|Disable|")
    done
    expect_eventually "$(printf 'grid.ProfilesStringGrid=Name|SSID|Network type|Encryption|Auto\n'
        printf '%s\n' "${expected[@]}")" grid ProfilesStringGrid
}
profile_key_exists() { reg_key_exists "$E2E_PROFILES_KEY\\$1" && echo yes || echo no; }
names_are A B C D E

# A, then C with Ctrl held: Delete names both and asks, No the default.
drive click-row ProfilesStringGrid 1 ctrl-click-row ProfilesStringGrid 3
expect_drive "$(lines selected-rows.ProfilesStringGrid=1 selected-rows.ProfilesStringGrid=3)" \
    selected-rows ProfilesStringGrid
drive click DeleteProfileButton
expect_drive "$(lines "msgbox.caption=Wireless USB utility" \
    "msgbox=Delete the profiles A and C?")" msgbox
expect_drive "msgbox-buttons=yes no*" msgbox-buttons
window_shot delete-question
drive msgbox-press no
names_are A B C D E
drive click DeleteProfileButton
drive msgbox
expect_eq "the question again" "Delete the profiles A and C?" "$(drive_value msgbox)"
drive msgbox-press yes
names_are B D E
expect_eq "A's key after the delete" no "$(profile_key_exists A)"
expect_eq "C's key after the delete" no "$(profile_key_exists C)"

# One row is highlighted now, and Delete is about that profile alone.
drive selected-rows ProfilesStringGrid
selected="${DRIVE_OUT#selected-rows.ProfilesStringGrid=}"
case "$selected" in
    1) shown=B ;; 2) shown=D ;; 3) shown=E ;;
    *) e2e_fail "the rows highlighted after the delete: '$selected'" ;;
esac
drive click DeleteProfileButton msgbox
expect_eq "the question about the highlighted row" "Delete the profile $shown?" \
    "$(drive_value msgbox)"
drive msgbox-press yes
# The delete follows the answer: the list shows it once it is done.
left=()
for name in B D E; do
    [ "$name" = "$shown" ] || left+=("$name")
done
names_are "${left[@]}"
for name in B D E; do
    expect_eq "$name's key after the second delete" \
        "$([ "$name" = "$shown" ] && echo no || echo yes)" "$(profile_key_exists "$name")"
done

# Both left highlighted, then the second taken out again with Ctrl: Apply applies the first,
# the one still highlighted, not the current row the Ctrl+click left behind.
drive click-row ProfilesStringGrid 1 ctrl-click-row ProfilesStringGrid 2 \
    ctrl-click-row ProfilesStringGrid 2
expect_drive "selected-rows.ProfilesStringGrid=1" selected-rows ProfilesStringGrid
expect_drive "query.page=0" click ApplyProfileButton query page
expect_reg "$E2E_DRIVER_KEY" ESSID "Net${left[0]}"
expect_drive "exit=0" close
