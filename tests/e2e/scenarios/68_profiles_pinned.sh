#!/usr/bin/env bash
# Profiles pinned to their access points, and the question before a profile joins a new one.
# Home is pinned to its access point 02-00-00-00-00-01 and ticked; only a twin (the same SSID
# from 02-00-00-00-00-66) is heard: the automatic connection scans and applies nothing, and the
# user's Apply says why, with nothing stored or sent. Cafe is ticked and unpinned and knows no
# access point: on its network it asks (a balloon; its click opens the Profiles page with the
# question), applies nothing meanwhile; Ignore remembers the refusal and is not asked again.
# A second access point of Cafe's network then asks again, and Connect applies Cafe as Apply
# does and remembers that access point.
# Screenshots: profiles-question.png (the Profiles page with the question), profiles-pinned.png.
. "$(dirname "$0")/../lib_adapter.sh"
e2e_begin
profiles_world
driver_key="$E2E_DRIVER_KEY"
reg_set "$driver_key" ESSID Nowhere

stored_profile Home HomeNet 0 1 PinnedToAccessPoints=1 AccessPoints=02-00-00-00-00-01
stored_profile Cafe CafeNet 1 0

# aps LINES...: the simulator hears these access points ("BSSID SSID" each), open, channel 6.
aps() {
    local line
    {
        printf '[adapter]\nssid = Nowhere\n'
        for line in "$@"; do
            printf '[ap]\nbssid = %s\nssid = %s\nchannel = 6\nsignal = 40\n' ${line}
        done
    } | sim_scenario
}
aps "02-00-00-00-00-66 HomeNet"
app_start_adapters
expect_eventually "query.tray-icon=1" query tray-icon

# The link is down: past the ten seconds a scan is read, and the twin is not joined.
scan_read() { grep -q '^query 0xFF010008' "$E2E_SIMLOG"; }
E2E_WAIT_S=$((E2E_WAIT_S * 3)) wait_until "a scan read while the link is down" scan_read
ticks_pass 3
expect_eq "no apply on the twin" 0 "$(grep -c '^set 0xFF000002' "$E2E_SIMLOG")"
expect_drive "query.balloons=0" query balloons
expect_reg "$driver_key" ESSID Nowhere

# The user's Apply of Home: refused, and why.
drive page 6 click-row ProfilesStringGrid 1
expect_drive "$(lines checked.PinTickBox=1 "text.KnownApsLabel=Known access points: 1")" \
    checked PinTickBox text KnownApsLabel
expect_drive "$(lines "msgbox=Not applied: the profile is pinned to its access points." \
    "msgbox=Its network is heard only on others: impostors, perhaps." \
    "msgbox=To join them, untick its pin on the Profiles page.")" click ApplyProfileButton
window_shot profiles-pinned
drive msgbox-ok
expect_eq "nothing sent for the refused apply" 0 "$(grep -c '^set 0xFF000002' "$E2E_SIMLOG")"
expect_reg "$driver_key" ESSID Nowhere

# Cafe is ticked; its network is heard on an access point it has not met. A line feed in an
# SSID would show as \x0A; this one is plain.
reg_set "$E2E_PROFILES_KEY\\Cafe" AutoConnect 1
drive page 0
: >"$E2E_SIMLOG"
aps "02-00-00-00-00-66 HomeNet" "02-00-00-00-00-05 CafeNet"
question='New access point 02-00-00-00-00-05 (CafeNet) for the profile Cafe.'
E2E_WAIT_S=$((E2E_WAIT_S * 3)) expect_eventually \
    "query-text.balloon-text=$question Click to connect to it or ignore it." \
    query-text balloon-text
expect_eq "nothing applied while asking" 0 "$(grep -c '^set 0xFF000002' "$E2E_SIMLOG")"
expect_drive "query.page=0" query page
drive balloon-click
expect_eventually "query.page=6" query page
expect_drive "$(lines "text.JoinQuestionLabel=$question" visible.ConnectQuestionButton=1 \
    visible.IgnoreQuestionButton=1)" text JoinQuestionLabel visible ConnectQuestionButton \
    visible IgnoreQuestionButton
window_shot profiles-question
drive click IgnoreQuestionButton
expect_reg "$E2E_PROFILES_KEY\\Cafe" RefusedAccessPoints 02-00-00-00-00-05
expect_drive "visible.ConnectQuestionButton=0" visible ConnectQuestionButton
# Not asked again, however long (more than one try of the automatic connection).
drive page 0
ticks_pass 35
expect_drive "$(lines query.balloons=1 visible.ConnectQuestionButton=0)" query balloons \
    visible ConnectQuestionButton
expect_eq "nothing applied after Ignore" 0 "$(grep -c '^set 0xFF000002' "$E2E_SIMLOG")"

# A second access point of Cafe's network: asked again; Connect applies and remembers it.
aps "02-00-00-00-00-66 HomeNet" "02-00-00-00-00-05 CafeNet" "02-00-00-00-00-06 CafeNet"
E2E_WAIT_S=$((E2E_WAIT_S * 3)) expect_eventually \
    "text.JoinQuestionLabel=New access point 02-00-00-00-00-06 (CafeNet) for the profile Cafe." \
    text JoinQuestionLabel
drive balloon-click
expect_eventually "query.page=6" query page
drive click ConnectQuestionButton
expect_eventually "query.page=0" query page
expect_reg "$driver_key" ESSID CafeNet
expect_simlog "Cafe's configuration record" "^set 0xFF000002 55 0106436166654E6574"
expect_reg "$E2E_PROFILES_KEY\\Cafe" AccessPoints 02-00-00-00-00-06
expect_reg "$E2E_PROFILES_KEY\\Cafe" RefusedAccessPoints 02-00-00-00-00-05
expect_drive "msgbox-count=0" msgbox-count
expect_drive "exit=0" close
