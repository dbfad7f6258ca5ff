#!/usr/bin/env bash
# Every page used with the keyboard alone (real key presses, no click): the page keys to reach
# it, Tab to its controls, the arrows, Home and End in the lists and on the track bars, typing,
# Space and Enter on the buttons. Status: the values are read-only. Counter: Space and Enter
# press Clear. AP Browser: Enter presses Scan (the focus then goes to Stop), the arrows choose
# a row and Enter joins it. Configuration: every setting changed, Enter in the SSID field and
# in a threshold field pressing no Change, Enter on Change storing and sending them.
# Encryption: a level, a key typed over the mask that Tab selects, the mode and authentication,
# Space on Modify. About: its versions, and Tab leads on to the selector and the tabs. Align:
# the right arrow on its threshold.
# Screenshots: keyboard-configuration.png, keyboard-encryption.png.
. "$(dirname "$0")/../lib_monitoring.sh"
e2e_begin
e2e_seed_default_adapter
mon_catalogue
sim_scenario <<'SCENARIO'
builtin_aps = yes
[adapter]
SCENARIO
app_start_adapters

# hex TEXT: the text's bytes as the request log writes them.
hex() { printf '%s' "$1" | od -An -tx1 | tr -d ' \n' | tr 'a-f' 'A-F'; }
zeros() { printf "%0$(($1 * 2))d" 0; }
# to_page CHORD PAGE: one page key, and PAGE shows.
to_page() {
    drive press "$1" wait-query page "$2"
    expect_drive "query.page=$2" query page
}

expect_drive "$(lines query.page=0 focus=MainPageControl)" query page focus

# Status: Tab reaches the values, which take no typing.
press_focus tab MacAddressEdit
drive text MacAddressEdit
mac="$(drive_value text.MacAddressEdit)"
drive type-keys 12 press back
press_focus tab ChannelEdit
expect_drive "text.MacAddressEdit=$mac" text MacAddressEdit

# Counter: Space, then Enter, on Clear reset the counters.
to_page ctrl+tab 1
press_focus tab ClearButton
simlog_mark
drive press space
wait_until "the reset after Space on Clear" \
    bash -c "tail -n +$((SIMLOG_MARK + 1)) '$E2E_SIMLOG' | grep -q '^query 0xFF01000D '"
simlog_mark
drive press return
wait_until "the reset after Enter on Clear" \
    bash -c "tail -n +$((SIMLOG_MARK + 1)) '$E2E_SIMLOG' | grep -q '^query 0xFF01000D '"

# AP Browser: Tab goes from the filters above the list through it to Hide not heard and the
# buttons; Enter on Scan starts the scan and the focus moves on to Stop; Shift+Tab passes the
# disabled Scan, Join, Export, Session and Hide not heard to the list, where Down chooses the second row
# and Enter joins it.
to_page ctrl+pagedown 2
press_focus tab SsidFilterEdit
press_focus tab MinSignalComboBox
press_focus tab APSStringGrid
press_focus tab HideGoneCheckBox
press_focus tab SessionButton
press_focus tab ExportApsButton
press_focus tab JoinButton
press_focus tab ScanButton
drive press return wait-focus StopButton
expect_drive "$(lines enabled.ScanButton=0 enabled.StopButton=1)" enabled ScanButton enabled StopButton
press_focus shift+tab JoinButton
press_focus shift+tab ExportApsButton
press_focus shift+tab SessionButton
press_focus shift+tab HideGoneCheckBox
press_focus shift+tab APSStringGrid
drive press down
expect_eventually "selected-row.APSStringGrid=2" selected-row APSStringGrid
drive cell APSStringGrid 2 1
joined="$(drive_value cell.APSStringGrid.2.1)"
simlog_mark
# That access point uses WEP and encryption is off: the Encryption page shows, asking for a key.
drive press return wait-query page 5
expect_simlog "the vendor join of the second row (entry index 1)" '^set 0xFF020007 4 01000000$'
expect_reg "$DEFAULT_DRIVER_KEY" ESSID "$joined"
expect_reg "$DEFAULT_DRIVER_KEY" Operating_Mode 1

# Configuration: each setting from the keyboard.
to_page ctrl+pageup 4
press_focus tab NetworkTypeComboBox
drive press up
expect_eventually "text.NetworkTypeComboBox=Ad Hoc" text NetworkTypeComboBox
press_focus tab ChannelComboBox
drive press home press down press down
expect_eventually "text.ChannelComboBox=3" text ChannelComboBox
# Tab selects the SSID, so the typed name replaces it; Enter there presses no Change.
press_focus tab CSSIDEdit
drive type-keys KeyNet
expect_eventually "text.CSSIDEdit=KeyNet" text CSSIDEdit
: >"$E2E_SIMLOG"
drive press return
press_focus tab TxRateComboBox
expect_drive "$(lines query.page=4 text.CSSIDEdit=KeyNet)" query page text CSSIDEdit
drive press end press up
expect_eventually "text.TxRateComboBox=11 Mbps" text TxRateComboBox
press_focus tab PreambleComboBox
drive press home
expect_eventually "text.PreambleComboBox=Long" text PreambleComboBox
press_focus tab RTSTrackBar
drive press home press pagedown press pagedown
expect_eventually "text.RTSSizeLabel=192" text RTSSizeLabel
press_focus tab RTSSizeLabel
drive type-keys 700
press_focus tab FragmentationTrackBar
expect_drive "trackbar.RTSTrackBar=700 64 2346" trackbar RTSTrackBar
drive press end press pageup press left
expect_eventually "text.FragmentationSizeLabel=2281" text FragmentationSizeLabel
press_focus tab FragmentationSizeLabel
drive type-keys 1200 press return
expect_eventually "trackbar.FragmentationTrackBar=1200 64 2346" trackbar FragmentationTrackBar
press_focus tab ChangeButton
expect_drive "$(lines query.page=4 focus=ChangeButton)" query page focus
expect_eq "requests sent by Enter in the fields" "" "$(grep -E '^set ' "$E2E_SIMLOG" || true)"
window_shot keyboard-configuration
drive press return wait-query page 0
expect_reg "$DEFAULT_DRIVER_KEY" Operating_Mode 0
expect_reg "$DEFAULT_DRIVER_KEY" Channel 3
expect_reg "$DEFAULT_DRIVER_KEY" ESSID KeyNet
expect_reg "$DEFAULT_DRIVER_KEY" Rate 3
expect_reg "$DEFAULT_DRIVER_KEY" PreambleType 0
expect_reg "$DEFAULT_DRIVER_KEY" RTS_Threshold 700
expect_reg "$DEFAULT_DRIVER_KEY" Frag_Threshold 1200
# Ad hoc, channel 3, "KeyNet" (6 bytes), 11 Mbps, byte 36, long preamble, the fragmentation
# threshold 1200 before the RTS threshold 700, and zeros.
expect_eq "the configuration record sent" \
    "set 0xFF000002 55 0003$(hex KeyNet)$(zeros 26)06030000B004BC02$(zeros 13)" \
    "$(grep '^set 0xFF000002 ' "$E2E_SIMLOG")"

# Encryption: Tab selects the mask, so the typed key replaces it; Enter in a key edit presses
# no Modify; Space on Modify does.
to_page ctrl+shift+tab 8
to_page ctrl+shift+tab 7
to_page ctrl+shift+tab 6
to_page ctrl+pageup 5
press_focus tab EncryptionComboBox
drive press down
expect_eventually "text.EncryptionComboBox=64 Bit" text EncryptionComboBox
press_focus tab Key1Edit
drive type-keys Ab3De
expect_eventually "text.Key1Edit=Ab3De" text Key1Edit
: >"$E2E_SIMLOG"
drive press return
for ctrl in Key2Edit Key3Edit Key4Edit WEPIDComboBox WEPModeComboBox; do
    press_focus tab "$ctrl"
done
drive press down
expect_eventually "text.WEPModeComboBox=Optional" text WEPModeComboBox
press_focus tab AuthenticationComboBox
drive press down
expect_eventually "text.AuthenticationComboBox=Share Key" text AuthenticationComboBox
press_focus tab WEPModifyButton
expect_drive "$(lines query.page=5 text.WEPIDComboBox="Key 1")" query page text WEPIDComboBox
expect_eq "requests sent by Enter in a key edit" "" "$(grep -E '^set ' "$E2E_SIMLOG" || true)"
window_shot keyboard-encryption
drive press space wait-query page 0
key="$(hex Ab3De)"
for n in 1 2 3 4; do
    expect_reg "$DEFAULT_DRIVER_KEY" "WEP_KEY_$n" "$key"
done
expect_reg "$DEFAULT_DRIVER_KEY" EncryptionLevel 1
expect_reg "$DEFAULT_DRIVER_KEY" WEP_Mode 1
expect_reg "$DEFAULT_DRIVER_KEY" AuthenticationType 1
slot="$key$(zeros 8)"
expect_eq "the WEP record sent" "set 0xFF000009 57 00010100""01$slot$slot$slot$slot" \
    "$(grep '^set 0xFF000009 ' "$E2E_SIMLOG")"

# About: the versions, and Tab on to the selector and the tabs.
to_page ctrl+shift+tab 8
to_page ctrl+shift+tab 7
expect_drive "text.ApplicationVersionLabel=$(sed -n 's/^project([^)]*VERSION \([0-9.]*\).*/\1/p' \
    "$WLANUTIL_ROOT/CMakeLists.txt")" text ApplicationVersionLabel
press_focus tab AdapterComboBox
press_focus tab MainPageControl

# Align: the tone's threshold moved with an arrow key.
to_page ctrl+tab 8
press_focus tab AlignThresholdTrackBar
drive press right
expect_eventually "text.AlignThresholdValueLabel=11 %" text AlignThresholdValueLabel

expect_eq "keys on standard output" "" "$(app_stdout | grep -i -e Ab3De -e "$key" || true)"
expect_drive "exit=0" close
