#!/usr/bin/env bash
# The German catalogue resources/messages.de.txt, in Windows-1252 with accented letters, as
# messages.txt: every text it names reaches its control, the Status line, the tray tip and the
# rejected-key message box byte for byte as the file holds it. Screenshots of each page, the
# tray menu and the tip are kept (page-N.png, tray-menu.png, tip-*.png).
. "$(dirname "$0")/../lib.sh"
e2e_begin
e2e_seed_default_adapter
# Bytes, not characters: the texts are Windows-1252, the ANSI code page of the prefix.
export LC_ALL=C
catalogue="$WLANUTIL_ROOT/resources/messages.de.txt"
cp "$catalogue" "$E2E_WORK/messages.txt"

# text KEY...: the text the file gives each KEY, one per line (the line after the key and its
# blanks, without the carriage return).
text() {
    local key
    for key; do
        sed -n "s/^$key  *//p" "$catalogue" | tr -d '\r'
    done
}
title="$(text UTILITY_NAME)"
expect_match "an accented letter in the title" $'\xfc' "$title"

sim_scenario <<'SCENARIO'
builtin_aps = yes
[adapter]
SCENARIO
app_start

expect_drive "title=$title" title
expect_drive "$(text STATUS_TABSHEET COUNTER_TABSHEET APBROWSER_TABSHEET CHANNELS_TABSHEET \
    CONFIGURATION_TABSHEET ENCRYPTION_TABSHEET PROFILES_TABSHEET ABOUT_TABSHEET ALIGN_TABSHEET |
    sed 's/^/tabs=/')" tabs

# Every caption, read from its control whichever page it is on: key, control.
captions=(
    ADAPTER_LABEL AdapterLabel
    MAC_ADDRESS_LABEL MacAddressLabel CHANNEL_LABEL ChannelLabel SSID_LABEL SSIDLabel
    STATUS_LABEL StatusLabel SIGNAL_LABEL SignalLabel LINK_QUALITY_LABEL LinkQualityLabel
    COUNTER_TX_LABEL CounterTxLabel COUNTER_RX_LABEL CounterRxLabel
    DATA_PACKETS_GROUPBOX DataPacketsGroupBox DATA_SUCCESSFUL_LABEL DataSuccessfulLabel
    DATA_UNSUCCESSFUL_LABEL DataUnsuccessfulLabel MGMT_PACKETS_GROUPBOX MgmtPacketsGroupBox
    MGMT_SUCCESSFUL_LABEL MgmtSuccessfulLabel MGMT_UNSUCCESSFUL_LABEL MgmtUnsuccessfulLabel
    REJECTED_PACKETS_LABEL RejectedPacketsLabel CLEAR_BUTTON ClearButton
    SCAN_BUTTON ScanButton STOP_BUTTON StopButton
    JOIN_BUTTON JoinButton EXPORT_APS_BUTTON ExportApsButton
    CHANNELS_NOTE_LABEL ChannelsNoteLabel SUGGEST_CHANNEL_BUTTON SuggestChannelButton
    USE_FOR_AD_HOC_BUTTON UseForAdHocButton
    NETWORK_TYPE_LABEL NetworkTypeLabel CCHANNEL_LABEL CChannelLabel CSSID_LABEL CSSIDLabel
    TX_RATE_LABEL TxRateLabel PREAMBLE_LABEL PreambleLabel
    RTS_THRESHOLD_LABEL RTSThresholdLabel FRAGMENTATION_THRESHOLD_LABEL FragThresholdLabel
    CHANGE_BUTTON ChangeButton
    ENCRYPTION_LABEL EncryptionLabel KEY1_LABEL Key1Label KEY2_LABEL Key2Label
    KEY3_LABEL Key3Label KEY4_LABEL Key4Label WEP_ID_LABEL WEPIDLabel
    WEP_MODE_LABEL WEPModeLabel AUTHENTICATION_LABEL AuthenticationLabel
    MODIFY_BUTTON WEPModifyButton
    SAVE_PROFILE_BUTTON SaveProfileButton APPLY_PROFILE_BUTTON ApplyProfileButton
    RENAME_PROFILE_BUTTON RenameProfileButton DELETE_PROFILE_BUTTON DeleteProfileButton
    EXPORT_PROFILES_BUTTON ExportProfilesButton IMPORT_PROFILES_BUTTON ImportProfilesButton
    COPYRIGHT_LABEL1 CopyRightLabel1 COPYRIGHT_LABEL2 CopyRightLabel2
    COPYRIGHT_LABEL3 CopyRightLabel3 DRIVER_LABEL DriverLabel FIRMWARE_LABEL FirmwareLabel
    APPLICATION_LABEL ApplicationLabel
    ALIGN_AP_LABEL AlignApLabel ALIGN_THRESHOLD_LABEL AlignThresholdLabel
    ALIGN_TONE_CHECKBOX AlignToneCheckBox ALIGN_RESET_PEAK_BUTTON AlignResetPeakButton
    ALIGN_REFERENCE_BUTTON AlignReferenceButton
    CHANNELS_AP_LABEL ChannelsApLabel CHANNELS_ALIGN_BUTTON ChannelsAlignButton
)
expected=() reads=()
for ((i = 0; i < ${#captions[@]}; i += 2)); do
    expected+=("text.${captions[i + 1]}=$(text "${captions[i]}")")
    reads+=(text "${captions[i + 1]}")
done
expect_drive "$(lines "${expected[@]}")" "${reads[@]}"

# The list items the catalogue renames, and the access-point list's headings.
expect_drive "$(text NETWORK_TYPE_SELECT1 NETWORK_TYPE_SELECT2 | sed 's/^/items.NetworkTypeComboBox=/'
    text ENCRYPTION_SELECT1 ENCRYPTION_SELECT2 ENCRYPTION_SELECT3 |
        sed 's/^/items.EncryptionComboBox=/'
    text WEP_ID_SELECT1 WEP_ID_SELECT2 WEP_ID_SELECT3 WEP_ID_SELECT4 |
        sed 's/^/items.WEPIDComboBox=/'
    text WEP_MODE_SELECT1 WEP_MODE_SELECT2 | sed 's/^/items.WEPModeComboBox=/'
    text AUTHENTICATION_SELECT1 AUTHENTICATION_SELECT2 | sed 's/^/items.AuthenticationComboBox=/')" \
    items NetworkTypeComboBox items EncryptionComboBox items WEPIDComboBox \
    items WEPModeComboBox items AuthenticationComboBox
expect_drive "$(text APSSTRINGGRID_BSSID APSSTRINGGRID_SSID APSSTRINGGRID_CHANNEL \
    APSSTRINGGRID_SIGNAL APSSTRINGGRID_ENCRYPTION | awk '{ print "cell.APSStringGrid.0." NR - 1 "=" $0 }')" \
    cell APSStringGrid 0 0 cell APSStringGrid 0 1 cell APSStringGrid 0 2 \
    cell APSStringGrid 0 3 cell APSStringGrid 0 4

# The Status line and the tray tip put the catalogue's text before the access point's address.
connected="$(text CONNECT_WITH_MESSAGE) 00-0F-66-A1-B2-C3"
expect_drive "text.StatusEdit=$connected" text StatusEdit
# While connected the tip also gives the signal, after the Signal label's text.
tray_tip_eventually tip-connected "$title"$'\n'"HomeNet"$'\n'"$connected"$'\n'"$(text SIGNAL_LABEL) 85%"

for page in 0 1 2 3 4 5; do
    expect_drive "query.page=$page" page "$page" query page
    window_shot "page-$page"
done
drive tray-menu
screenshot tray-menu
drive menu-close

# The rejected-key box belongs to the Encryption page's Modify; a build whose Encryption page
# does not handle Modify yet has no box to show.
if grep -q 'WEPModifyButtonClick' "$WLANUTIL_ROOT"/src/*/*.cpp; then
    drive page 5
    drive select EncryptionComboBox 1 select WEPIDComboBox 0 clear Key1Edit type Key1Edit "abc"
    drive click WEPModifyButton
    expect_match "the rejected-key box" "^msgbox=" "$DRIVE_OUT"
    # The box shows the text with the line feed its catalogue line ended with.
    expect_eq "the rejected-key box's text" "$(text ERROR_KEY_MESSAGE)" "$(drive_values msgbox)"
    screenshot key-message
    drive msgbox-ok
else
    e2e_log "no Modify handler in this build: the rejected-key box is not checked"
fi

# Not associated: the not-connected text; then unplugged: the no-adapter text in the tip.
sim_scenario <<'SCENARIO'
[adapter]
SCENARIO
expect_eventually "text.StatusEdit=$(text DISCONNECT_WITH_MESSAGE)" text StatusEdit
tray_tip_eventually tip-not-connected "$title"$'\n'"$(text DISCONNECT_WITH_MESSAGE)"
sim_scenario <<'SCENARIO'
[adapter]
plugged = no
SCENARIO
expect_eventually "query.tray-icon=2" query tray-icon
tray_tip_eventually tip-no-adapter "$title"$'\n'"$(text NO_ADAPTER_MESSAGE)"
