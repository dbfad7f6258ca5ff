#!/usr/bin/env bash
# The keyboard conventions of a tabbed Windows window, with real key presses: Ctrl+Tab and
# Ctrl+Page Down go to the next page, Ctrl+Shift+Tab and Ctrl+Page Up to the previous one,
# round from the last page to the first and back, from the tabs and from any control of a
# page (the focus then goes to the tabs); Tab and Shift+Tab go through each page's controls in
# their visual order, top to bottom and left to right, then the adapter selector and the tabs.
# The window starts with the focus on the tabs.
# Screenshots: focus-<page>.png, the window with the focus on each page's last control.
. "$(dirname "$0")/../lib_adapter.sh"
e2e_begin
e2e_seed_default_adapter
app_start_adapters

expect_drive "$(lines query.page=0 focus=MainPageControl)" query page focus

# page_keys CHORD PAGE...: CHORD again and again shows each PAGE in turn.
page_keys() {
    local chord="$1" page
    shift
    for page in "$@"; do
        drive press "$chord" wait-query page "$page"
        expect_drive "current-page=$page" current-page
    done
}
page_keys ctrl+tab 1 2 3 4 5 6 7 8 0
page_keys ctrl+shift+tab 8 7 6 5 4 3 2 1 0
page_keys ctrl+pagedown 1 2 3 4 5 6 7 8 0
page_keys ctrl+pageup 8 7 6 5 4 3 2 1 0

# in_visual_order CTRL...: each control stands below the one before it, or on its row (tops
# within 8 pixels) to its right.
in_visual_order() {
    local ctrl x y width height px="" py="" prev=""
    for ctrl in "$@"; do
        drive rect "$ctrl"
        read -r x y width height <<<"$(drive_value "rect.$ctrl")"
        if [ -n "$prev" ] && ! { [ "$y" -gt $((py + 8)) ] ||
            { [ "$y" -ge $((py - 8)) ] && [ "$x" -gt "$px" ]; }; }; then
            e2e_fail "$ctrl ($x,$y) does not follow $prev ($px,$py) in visual order"
        fi
        px="$x" py="$y" prev="$ctrl"
    done
    E2E_CHECKS=$((E2E_CHECKS + 1))
}

# page_order PAGE NAME CTRL...: on page PAGE (reached with Ctrl+Tab), Tab goes from the tabs
# through the CTRLs in visual order, then to the adapter selector and back to the tabs; and
# Shift+Tab the other way.
page_order() {
    local page="$1" name="$2"
    shift 2
    page_keys ctrl+tab "$page"
    expect_drive "focus=MainPageControl" focus
    [ $# -eq 0 ] || in_visual_order "$@"
    tab_order_is "$@" AdapterComboBox MainPageControl
    if [ $# -gt 0 ]; then
        press_focus shift+tab AdapterComboBox
        press_focus shift+tab "${!#}"
        window_shot "focus-$name"
        press_focus tab AdapterComboBox
        press_focus tab MainPageControl
    fi
}
page_order 1 counter ClearButton
# Stop is disabled while no scan runs: Tab passes it by.
expect_drive "enabled.StopButton=0" enabled StopButton
page_order 2 ap-browser SsidFilterEdit MinSignalComboBox APSStringGrid HideGoneCheckBox \
    SessionButton ExportApsButton JoinButton ScanButton
# Use for ad hoc waits for a suggestion, Align for an access point chosen: Tab passes them by.
page_order 3 channels ChannelsApComboBox SuggestChannelButton
page_order 4 configuration NetworkTypeComboBox ChannelComboBox CSSIDEdit TxRateComboBox \
    PreambleComboBox RTSTrackBar RTSSizeLabel FragmentationTrackBar FragmentationSizeLabel \
    ChangeButton
page_order 5 encryption EncryptionComboBox Key1Edit Key2Edit Key3Edit Key4Edit WEPIDComboBox \
    WEPModeComboBox AuthenticationComboBox WEPModifyButton
# Connect and Ignore show only while a question is open: Tab passes them by.
page_order 6 profiles ProfilesStringGrid AutoConnectTickBox PinTickBox SaveProfileButton \
    ApplyProfileButton RenameProfileButton DeleteProfileButton ExportProfilesButton \
    ImportProfilesButton MoveUpProfileButton MoveDownProfileButton
page_order 7 about
page_order 8 align AlignThresholdTrackBar AlignToneCheckBox AlignResetPeakButton \
    AlignReferenceButton
# The Tone box is offered until it is ticked (only then is the sound device asked for).
page_order 0 status MacAddressEdit ChannelEdit SSIDEdit StatusEdit ToneCheckBox RecordButton \
    HistorySpanComboBox

# From a control on a page the page keys work all the same, and the focus goes to the tabs.
page_keys ctrl+shift+tab 8 7 6 5 4
press_focus tab NetworkTypeComboBox
press_focus tab ChannelComboBox
press_focus tab CSSIDEdit
page_keys ctrl+tab 5
expect_drive "focus=MainPageControl" focus
page_keys ctrl+shift+tab 4 3 2
press_focus tab SsidFilterEdit
page_keys ctrl+pageup 1
expect_drive "focus=MainPageControl" focus
press_focus shift+tab AdapterComboBox
page_keys ctrl+pagedown 2
expect_drive "$(lines focus=AdapterComboBox "text.AdapterComboBox=Wireless USB Adapter (simulated)")" \
    focus text AdapterComboBox

expect_drive "exit=0" close
