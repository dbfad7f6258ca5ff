#!/usr/bin/env bash
# The alignment view on an access point that is heard but not joined (CoffeeShop; the adapter is
# with HomeNet), opened from the AP Browser's row menu: the view starts its own scan and reads
# the survey many times a poll tick while it is shown (the rate is logged, in reads a second and
# a tick); it shows the signal in large digits, the peak, and the difference from the reference
# set with its button and with the R key alone, its tone's threshold, its tone asked for only
# when ticked. Leaving the view stops the scan and the reads.
# The Channels page opens it too, on an access point chosen in its list. Screenshot: align.png.
. "$(dirname "$0")/../lib_monitoring.sh"
e2e_begin
e2e_seed_default_adapter
# CoffeeShop's level $1 (2.5 % a step).
coffee_shop() {
    sim_scenario <<SCENARIO
[adapter]
[ap]
bssid = 00-0F-66-A1-B2-C3
ssid = HomeNet
channel = 6
signal = 34
[ap]
bssid = 00-09-5B-44-55-66
ssid = CoffeeShop
channel = 11
signal = $1
SCENARIO
}
coffee_shop 18
app_start_adapters
expect_eventually "text.StatusEdit=Connected with 00-0F-66-A1-B2-C3" text StatusEdit
drive page "$PAGE_AP_BROWSER" click ScanButton
expect_eventually "rows.APSStringGrid=2" rows APSStringGrid

simlog_mark
align_on CoffeeShop
expect_eventually_eq "the AP Browser's scan stopped, the view's started (after the probe)" \
    $'query 0xFF010008 126\nquery 0x0D010204 126\nquery 0xFF010004 126' scan_requests_since_mark
expect_eventually "$(lines "text.AlignApLabel=CoffeeShop  00-09-5B-44-55-66, channel 11" \
        "text.AlignSignalLabel=45 %" "text.AlignPeakLabel=Peak 45 %" \
        "text.AlignDifferenceLabel=Reference --")" \
    text AlignApLabel text AlignSignalLabel text AlignPeakLabel text AlignDifferenceLabel

# The rate: the view's reads of the survey (no page shown reads it else) over a few ticks. The
# view counts its readings before the log is counted and after it again, so that every read the
# log holds in between is one of the view's: it counts no fewer.
drive query ticks query align-readings
ticks0="$(drive_value query.ticks)" readings0="$(drive_value query.align-readings)"
reads0="$(count_requests 0xFF010005)" ms0="$(date +%s%3N)"
ticks_pass 4
reads1="$(count_requests 0xFF010005)" ms1="$(date +%s%3N)"
drive query ticks query align-readings
ticks1="$(drive_value query.ticks)" readings1="$(drive_value query.align-readings)"
reads=$((reads1 - reads0)) ticks=$((ticks1 - ticks0)) ms=$((ms1 - ms0))
e2e_log "alignment reads: $reads in $ticks ticks and $ms ms:" \
    "$(awk -v r="$reads" -v t="$ticks" -v m="$ms" 'BEGIN { printf "%.1f a tick, %.1f a second", r / t, 1000 * r / m }')"
expect_match "reads of the survey while the view is shown ($reads)" '^[1-9][0-9]*$' "$reads"
expect_eq "the view's readings cover the survey's reads" 1 \
    "$((readings1 - readings0 >= reads ? 1 : 0))"

# The reference with its button, then a stronger signal: the difference and the peak follow.
drive click AlignReferenceButton
expect_eventually "text.AlignDifferenceLabel=Reference 45 %, difference 0" text AlignDifferenceLabel
coffee_shop 20
expect_eventually "$(lines "text.AlignSignalLabel=50 %" "text.AlignPeakLabel=Peak 50 %" \
        "text.AlignDifferenceLabel=Reference 45 %, difference +5" query.align-reference=45)" \
    text AlignSignalLabel text AlignPeakLabel text AlignDifferenceLabel query align-reference
window_shot align
# One key: R alone, as on the button's caption, sets it again (the view came with the focus on
# the button).
drive wait-focus AlignReferenceButton press r
expect_eventually "text.AlignDifferenceLabel=Reference 50 %, difference 0" text AlignDifferenceLabel

# The threshold, and the tone: the sound device is asked for only once Tone is ticked (under Wine
# there is none, so the box is taken back and disabled).
drive track AlignThresholdTrackBar 50
expect_eventually "text.AlignThresholdValueLabel=50 %" text AlignThresholdValueLabel
expect_drive "$(lines enabled.AlignToneCheckBox=1 module.winmm.dll=0)" \
    enabled AlignToneCheckBox module winmm.dll
click_control AlignToneCheckBox
expect_eventually "$(lines enabled.AlignToneCheckBox=0 module.winmm.dll=1)" \
    enabled AlignToneCheckBox module winmm.dll

# Closed: the scan stops with the vendor's request and the reads with it.
simlog_mark
expect_drive "query.page=$PAGE_STATUS" page "$PAGE_STATUS" query page
expect_eventually_eq "leaving the view stopped its scan" "query 0xFF010008 126" \
    scan_requests_since_mark
reads0="$(count_requests 0xFF010005)"
ticks_pass 2
expect_eq "survey reads after the view closed" "$reads0" "$(count_requests 0xFF010005)"

# From the Channels page: its list of the access points heard now, and Align.
expect_drive "query.page=$PAGE_CHANNELS" page "$PAGE_CHANNELS" query page
expect_eventually "$(lines "items.ChannelsApComboBox=HomeNet (6)" \
        "items.ChannelsApComboBox=CoffeeShop (11)")" items ChannelsApComboBox
drive select ChannelsApComboBox "=CoffeeShop (11)" click ChannelsAlignButton
expect_eventually "$(lines "query.page=$PAGE_ALIGN" \
        "text.AlignApLabel=CoffeeShop  00-09-5B-44-55-66, channel 11")" query page text AlignApLabel
