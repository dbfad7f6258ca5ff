#!/usr/bin/env bash
# Change on the Configuration page: the seven values land in the driver key (and in the
# parameters' description keys where those exist), the adapter receives the exact 55-byte
# record, the Status page comes forward, and the next tick shows the channel and SSID the
# adapter now uses. With no channel to choose, Change is refused with a message and changes
# nothing. Screenshots: after-change.png, no-channel-box.png.
. "$(dirname "$0")/../lib_adapter.sh"
e2e_begin
e2e_seed_default_adapter
driver_key="$E2E_NET_CLASS\\0000"
sim_scenario <<'SCENARIO'
builtin_aps = yes
[adapter]
SCENARIO
app_start_adapters

expect_drive "query.page=4" page 4 query page
drive select NetworkTypeComboBox 1 select ChannelComboBox =11 clear CSSIDEdit \
    type CSSIDEdit CoffeeShop select TxRateComboBox 2 select PreambleComboBox 1 \
    track RTSTrackBar 500
expect_drive $'text.RTSSizeLabel=500\ntext.FragmentationSizeLabel=2346' text RTSSizeLabel text FragmentationSizeLabel
: >"$E2E_SIMLOG"
expect_drive "query.page=0" click ChangeButton query page

expect_reg "$driver_key" Operating_Mode 1
expect_reg "$driver_key" Channel 11
expect_reg "$driver_key" ESSID CoffeeShop
expect_reg "$driver_key" Rate 2
expect_reg "$driver_key" PreambleType 1
expect_reg "$driver_key" RTS_Threshold 500
expect_reg "$driver_key" Frag_Threshold 2346
# The description keys that exist take the new text as their unnamed value.
for value in Operating_Mode Channel ESSID Rate; do
    expect_eq "mirror of $value" "$(reg_query "$driver_key" "$value")" \
        "$(reg_default "$driver_key\\Ndi\\Params\\$value" || echo '<missing>')"
done
expect_eq "no description key made for PreambleType" "no" \
    "$(reg_key_exists "$driver_key\\Ndi\\Params\\PreambleType" && echo yes || echo no)"
# NetworkType, channel 11, "CoffeeShop" (10 bytes), rate 2, byte 36, preamble 1, the
# fragmentation threshold 2346 at 38 before the RTS threshold 500 at 40, and zeros.
expect_eq "the configuration records sent" \
    "set 0xFF000002 55 010B436F6666656553686F70000000000000000000000000000000000000000000000A0200012A09F40100000000000000000000000000" \
    "$(grep '^set 0xFF000002 ' "$E2E_SIMLOG")"

# The adapter now associates with CoffeeShop on channel 11: the next tick shows it.
expect_eventually "$(lines text.ChannelEdit=11 text.SSIDEdit=CoffeeShop \
        "text.StatusEdit=Connected with 00-09-5B-44-55-66")" text ChannelEdit \
    text SSIDEdit text StatusEdit
screenshot after-change

# A regulatory domain not in the table leaves the Channel list empty: Change is refused.
sim_scenario <<'SCENARIO'
builtin_aps = yes
[adapter]
regdomain = 0x55
SCENARIO
drive page 4 clear CSSIDEdit type CSSIDEdit Elsewhere
expect_drive "" items ChannelComboBox
: >"$E2E_SIMLOG"
expect_drive "msgbox=No channel is selected. Choose a channel, then press Change again." \
    click ChangeButton
expect_drive "msgbox-count=1" msgbox-count
screenshot no-channel-box
drive msgbox-ok
expect_drive $'query.page=4\nquery.timer=1' query page query timer
expect_reg "$driver_key" ESSID CoffeeShop
expect_reg "$driver_key" Channel 11
expect_eq "requests sent by the refused Change" "" "$(grep -E '^set ' "$E2E_SIMLOG" || true)"

expect_drive "exit=0" close
