#!/usr/bin/env bash
# The tray icon's tip, read from Wine's tray with the pointer resting on the icon: the window's
# title with the connection as the Status page shows it (SSID, "Connected with" BSSID and the
# signal in percent, or "No connection"), the no-adapter text while the tray shows picture 2, and a tip longer than
# the shell's 128-byte field cut at 127 bytes and its NUL.
. "$(dirname "$0")/../lib.sh"
e2e_begin
e2e_seed_default_adapter
export LC_ALL=C

# The simulator's built-in adapter and access points: it associates with HomeNet.
sim_scenario <<'SCENARIO'
builtin_aps = yes
[adapter]
SCENARIO
app_start
expect_drive "text.StatusEdit=Connected with 00-0F-66-A1-B2-C3" text StatusEdit
# Connected: the signal in percent as the Status page's bar shows it (HomeNet's level 34).
tray_tip_eventually tip-connected $'Wireless USB utility\nHomeNet\nConnected with 00-0F-66-A1-B2-C3\nSignal 85%'

# Only an access point with WEP in range: the adapter stays unassociated.
sim_scenario <<'SCENARIO'
[adapter]
[ap]
bssid = 00-14-BF-10-20-30
ssid = Office-WLAN
channel = 1
privacy = yes
SCENARIO
expect_eventually "query.tray-icon=1" query tray-icon
tray_tip_eventually tip-not-connected $'Wireless USB utility\nNo connection'

sim_scenario <<'SCENARIO'
[adapter]
plugged = no
SCENARIO
expect_eventually "query.tray-icon=2" query tray-icon
tray_tip_eventually tip-no-adapter $'Wireless USB utility\nNo adapter'
drive menu-choose exit
app_wait_exit

# The longest parts the catalogue and the adapter allow: a title and a connected text of 59
# characters and an SSID of 32 make a tip of 170 bytes. Each line ends in a comment so that
# no line feed comes with the texts.
title="Title of fifty-nine characters, the most a catalogue holds."
connected="Connected-text of fifty-nine characters, as long as allowed"
ssid="SSID-of-thirty-two-characters-32"
expect_eq "title length" 59 "${#title}"
expect_eq "connected text length" 59 "${#connected}"
expect_eq "SSID length" 32 "${#ssid}"
work_file messages.txt <<CATALOGUE
UTILITY_NAME $title**
CONNECT_WITH_MESSAGE $connected**
CATALOGUE
sim_scenario <<SCENARIO
[adapter]
[ap]
bssid = 00-09-5B-44-55-66
ssid = $ssid
channel = 6
signal = 30
SCENARIO
app_start
expect_drive "text.StatusEdit=$connected 00-09-5B-44-55-66" text StatusEdit
full="$title"$'\n'"$ssid"$'\n'"$connected 00-09-5B-44-55-66"
expect_eq "length of the whole tip" 170 "${#full}"
tray_tip_eventually tip-cut "${full:0:127}"
