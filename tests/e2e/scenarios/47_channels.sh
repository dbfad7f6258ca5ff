#!/usr/bin/env bash
# The Channels page on a vendor driver in the FCC domain (channels 1 to 11): shown, it starts a
# scan; its chart (read through the chart's text) gives each channel's load from the access
# points heard, each counting on its channel and less on the four either side, and the adapter's
# own network (Home, associated) apart, counted nowhere. Suggest marks the least loaded allowed
# channel, 11, Home's own; Use for ad hoc puts it into the Configuration page's list, writing and
# sending nothing; Change in ad hoc mode then stores channel 11 and sends it. Leaving the page
# stops the scan. Screenshot: channels.png.
. "$(dirname "$0")/../lib_monitoring.sh"
e2e_begin
e2e_seed_default_adapter
sim_scenario <<'SCENARIO'
[adapter]
flavour = vendor
regdomain = 0x10
[ap]
bssid = 02-00-00-00-00-01
ssid = West
channel = 1
signal = 40
privacy = yes
[ap]
bssid = 02-00-00-00-00-02
ssid = Middle
channel = 6
signal = 40
privacy = yes
[ap]
bssid = 02-00-00-00-00-03
ssid = Home
channel = 11
signal = 38
SCENARIO
app_start_adapters
E2E_WAIT_S=$(((ADAPTER_TICK_MS + 999) / 1000)) expect_eventually \
    "text.StatusEdit=Connected with 02-00-00-00-00-03" text StatusEdit
expect_drive "$(lines tabs=Status tabs=Counter "tabs=AP Browser" tabs=Channels tabs=Configuration \
    tabs=Encryption tabs=Profiles tabs=About tabs=Align)" tabs
simlog_mark
expect_drive "query.page=$PAGE_CHANNELS" page "$PAGE_CHANNELS" query page
expect_eventually_eq "the scan started as the page showed (after the probe)" \
    $'query 0x0D010204 126\nquery 0xFF010004 126' scan_requests_since_mark
# 100 % on 1 and on 6: 22, 17, 12, 7 and 2 22nds of it outward, in percent; Home (95 %) apart.
loads="1:100 2:86 3:86 4:86 5:86 6:100 7:77 8:55 9:32 10:9 11:0 12:0 13:0 14:0"
expect_eventually "text.ChannelLoadChart=$loads allowed:1-11 own:11/95 suggested:-" \
    text ChannelLoadChart
expect_drive "$(lines enabled.SuggestChannelButton=1 enabled.UseForAdHocButton=0)" \
    enabled SuggestChannelButton enabled UseForAdHocButton

drive click SuggestChannelButton
expect_drive "$(lines "text.SuggestionLabel=Suggested: channel 11" \
    "text.ChannelLoadChart=$loads allowed:1-11 own:11/95 suggested:11" enabled.UseForAdHocButton=1)" \
    text SuggestionLabel text ChannelLoadChart enabled UseForAdHocButton
window_shot channels

# Use for ad hoc: the Configuration page, channel 11 chosen; nothing stored or sent, and the
# scan stopped with the Channels page left.
simlog_mark
expect_drive "query.page=$PAGE_CONFIGURATION" click UseForAdHocButton query page
expect_drive "text.ChannelComboBox=11" text ChannelComboBox
expect_reg "$DEFAULT_DRIVER_KEY" Channel 6
expect_eq "requests of Use for ad hoc" "query 0xFF010008 126" "$(scan_requests_since_mark)"
expect_eq "settings sent by Use for ad hoc" "" "$(simlog_since_mark | grep '^set ' || true)"

# Change, in ad hoc mode: channel 11 stored and sent.
drive select NetworkTypeComboBox 0
expect_drive "query.page=$PAGE_STATUS" click ChangeButton query page
expect_reg "$DEFAULT_DRIVER_KEY" Channel 11
expect_simlog "the configuration record with ad hoc on channel 11" '^set 0xFF000002 55 000B'
