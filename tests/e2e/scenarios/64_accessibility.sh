#!/usr/bin/env bash
# What a screen reader reads, through oleacc as screen readers read it: every control shown on
# every page has an accessible name (a field its label's, the bars, lists, tabs, history and
# chart theirs), only a control that shows no text goes without; the Status bars, the signal
# history and the channel chart say their values. Each page's mnemonics are unique, and
# Alt+letter moves to the labelled field or presses the button. oleacc.dll is loaded only once a
# screen reader asks.
. "$(dirname "$0")/../lib.sh"
e2e_begin
e2e_seed_default_adapter
app_start
expect_eventually "text.StatusEdit=Connected with 00-0F-66-A1-B2-C3" text StatusEdit
# oleacc.dll comes only when a screen reader first asks a control the program answers itself.
expect_drive "module.oleacc.dll=0" module oleacc.dll

names=()
for page in 0 1 2 3 4 5 6 7 8; do
    drive page "$page" acc-names
    mapfile -t controls < <(drive_values acc-names)
    for entry in "${controls[@]}"; do
        IFS='|' read -r ctrl name _ <<<"$entry"
        names+=("$page $ctrl=$name")
        if [ -z "$name" ]; then
            # Nothing to name: a frame without a caption, an empty line, the picture.
            expect_drive "text.$ctrl=" text "$ctrl"
        fi
    done
    mnemonics_unique "page $page"
done
e2e_log "accessible names: ${names[*]}"
expect_drive "module.oleacc.dll=1" module oleacc.dll

# The fields by their labels; the bars and the history by their values.
drive page 0
expect_eventually "$(lines "acc.MacAddressEdit=MAC Address|00-60-B3-12-34-56" \
        "acc.SSIDEdit=SSID|HomeNet" "acc.StatusEdit=Status|Connected with 00-0F-66-A1-B2-C3" \
        "acc.SignalProgressBar=Signal|85 %" "acc.LinkQualityProgressBar=Link Quality|92 %" \
        "acc.SignalHistoryPlot=Signal history|Signal 85 %, Link quality 92 %")" \
    acc MacAddressEdit acc SSIDEdit acc StatusEdit acc SignalProgressBar \
    acc LinkQualityProgressBar acc SignalHistoryPlot
expect_drive "$(lines "acc.RTSTrackBar=RTS/CTS Threshold|2346" \
        "acc.NetworkTypeComboBox=Network Type|Infrastructure" "acc.Key4Edit=Key 4|**********" \
        "acc.APSStringGrid=Access points|" "acc.MainPageControl=Pages|")" \
    acc RTSTrackBar acc NetworkTypeComboBox acc Key4Edit acc APSStringGrid acc MainPageControl

# Alt+letter: a label's moves to its field (also the window's own Adapter), a button's presses it.
drive page 4
press_focus alt+s CSSIDEdit
press_focus alt+t RTSTrackBar
press_focus alt+a AdapterComboBox
drive page 5
press_focus alt+1 Key1Edit
drive page 3
drive press alt+s
suggested() {
    drive_call text SuggestionLabel &&
        [[ "$(drive_value text.SuggestionLabel)" =~ ^Suggested:\ channel\ ([0-9]+)$ ]]
}
wait_until "a suggestion after Alt+S" suggested
drive text SuggestionLabel
channel="$(drive_value text.SuggestionLabel)"
channel="${channel##* }"
# The chart says the channels in words, the suggested one and the own network among them.
drive acc ChannelLoadChart
chart="$(drive_value acc.ChannelLoadChart)"
e2e_log "channel chart: $chart"
expect_match "the channel chart's name and every channel's load" \
    '^Channel load\|Channel 1: load [0-9]+; (.*; )?Channel 14: load 0, not allowed$' "$chart"
expect_match "the chart's suggested channel" "Channel $channel: load [0-9]+, suggested[,;]" "$chart"
expect_match "the chart's own network" "Channel 6: load [0-9]+(, suggested)?, your network 85 %;" "$chart"
