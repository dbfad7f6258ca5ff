#!/usr/bin/env bash
# Thresholds you can type: beside each track bar of the Configuration page a number field. A
# number typed there moves the bar when the field is left (Tab, a click elsewhere) or on Enter;
# one outside 64..2346 is set to the nearer end and one that is no number (an emptied field, a
# pasted text) to the bar's value, shown so in the field. Letters never get typed in. The
# arrow keys move a bar by 1, Page Up and Page Down by 64. Enter in a field presses no Change:
# nothing is stored or sent until Change, which stores and sends the bars' positions.
# Screenshots: typed-thresholds.png.
. "$(dirname "$0")/../lib_adapter.sh"
e2e_begin
e2e_seed_default_adapter
driver_key="$E2E_NET_CLASS\\0000"
reg_set "$driver_key" RTS_Threshold 2346
reg_set "$driver_key" Frag_Threshold 1000
app_start_adapters

config_sets() { grep -E '^set 0xFF000002 ' "$E2E_SIMLOG" || true; }
# bars RTS FRAG: both bars and both fields show these values.
bars() {
    lines "trackbar.RTSTrackBar=$1 64 2346" "text.RTSSizeLabel=$1" \
        "trackbar.FragmentationTrackBar=$2 64 2346" "text.FragmentationSizeLabel=$2"
}
read_bars=(trackbar RTSTrackBar text RTSSizeLabel trackbar FragmentationTrackBar
    text FragmentationSizeLabel)

expect_drive "$(lines query.page=4 class.RTSSizeLabel=Edit limit.RTSSizeLabel=4 \
        readonly.RTSSizeLabel=0 class.FragmentationSizeLabel=Edit)" \
    page 4 query page class RTSSizeLabel limit RTSSizeLabel readonly RTSSizeLabel \
    class FragmentationSizeLabel
expect_drive "$(bars 2346 1000)" "${read_bars[@]}"
: >"$E2E_SIMLOG"

# Typed and left with Tab: the bar follows once the field is left, not before.
click_focus RTSSizeLabel
drive press end press back press back press back press back
drive type-keys 500
expect_eventually "text.RTSSizeLabel=500" text RTSSizeLabel
expect_drive "trackbar.RTSTrackBar=2346 64 2346" trackbar RTSTrackBar
press_focus tab FragmentationTrackBar
expect_drive "$(bars 500 1000)" "${read_bars[@]}"

# Enter takes the number too; letters and signs are not typed in. The focus stays.
press_focus tab FragmentationSizeLabel
drive type-keys 1a-5b00
expect_eventually "text.FragmentationSizeLabel=1500" text FragmentationSizeLabel
drive press return
expect_eventually "$(bars 500 1500)" "${read_bars[@]}"
expect_drive "$(lines focus=FragmentationSizeLabel query.page=4)" focus query page

# Beyond the range: the nearer end, shown so. Tab into a field selects its number.
press_focus shift+tab FragmentationTrackBar
press_focus shift+tab RTSSizeLabel
drive type-keys 9999 press return
expect_eventually "$(bars 2346 1500)" "${read_bars[@]}"
press_focus tab FragmentationTrackBar
press_focus tab FragmentationSizeLabel
drive type-keys 12
press_focus tab ChangeButton
expect_drive "$(bars 2346 64)" "${read_bars[@]}"

# No number: an emptied field, and a pasted text, give the bar's value back.
click_focus RTSSizeLabel
drive press end press back press back press back press back
expect_eventually "text.RTSSizeLabel=" text RTSSizeLabel
press_focus tab FragmentationTrackBar
expect_drive "$(bars 2346 64)" "${read_bars[@]}"
press_focus shift+tab RTSSizeLabel
drive settext RTSSizeLabel "1,5k"
expect_drive "text.RTSSizeLabel=1,5k" text RTSSizeLabel
click_control NetworkTypeComboBox
drive press escape
expect_eventually "$(bars 2346 64)" "${read_bars[@]}"

# The keys of a track bar: arrows by 1, Page Up and Page Down by 64, Home and End to the ends.
click_focus RTSTrackBar
drive press home
expect_eventually "text.RTSSizeLabel=64" text RTSSizeLabel
while read -r key value; do
    drive press "$key"
    expect_eventually "$(lines "trackbar.RTSTrackBar=$value 64 2346" "text.RTSSizeLabel=$value")" \
        trackbar RTSTrackBar text RTSSizeLabel
done <<'KEYS'
right 65
right 66
pagedown 130
pagedown 194
left 193
pageup 129
end 2346
pageup 2282
up 2281
down 2282
KEYS
window_shot typed-thresholds

# Nothing of this was stored or sent.
expect_eq "configuration records sent before Change" "" "$(config_sets)"
expect_reg "$driver_key" RTS_Threshold 2346
expect_reg "$driver_key" Frag_Threshold 1000

# Change stores and sends the bars' positions: 2282 (RTS) and 64 (fragmentation).
expect_drive "query.page=0" click ChangeButton query page
expect_reg "$driver_key" RTS_Threshold 2282
expect_reg "$driver_key" Frag_Threshold 64
# Bytes 38..41 of the record: the fragmentation threshold, then the RTS threshold.
expect_match "the thresholds in the configuration record" \
    '^set 0xFF000002 55 [0-9A-F]{76}4000EA08[0-9A-F]{26}$' "$(config_sets)"

expect_drive "exit=0" close
