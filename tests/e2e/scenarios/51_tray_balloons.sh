#!/usr/bin/env bash
# Tray balloons driven by the simulator's scenario file: none for the state the program starts
# in; a change of access point within HomeNet, a disconnect, a connect and a signal below 20 %
# held for 10 s each bring theirs, under the program's title. The tray menu's Notifications
# submenu switches a kind off: the choice lands in HKCU\Software\wlanutil\Settings, a disconnect
# then brings no balloon, and the next start reads the choice back. A line feed in a network's
# name shows as \x0A in the balloon and the tip. Messages with an address or a window that is
# not the program's, as another program could send them, are refused.
# Screenshots: balloon.png (the screen's top left, where Wine's tray shows the balloon).
. "$(dirname "$0")/../lib_adapter.sh"
e2e_begin
e2e_seed_default_adapter
settings_key='HKEY_CURRENT_USER\Software\wlanutil\Settings'
reg_delete_key "$settings_key"
reg_delete_key "$E2E_PROFILES_KEY"

# aps A_CHANNEL A_SIGNAL B_CHANNEL: HomeNet's two access points (channel 0: off the air), to
# an adapter that takes any network.
aps() {
    sim_scenario <<SCENARIO
[adapter]
ssid = ANY
[ap]
bssid = 00-0F-66-A1-B2-C3
ssid = HomeNet
channel = $1
signal = $2
[ap]
bssid = 00-0F-66-A1-B2-C4
ssid = HomeNet
channel = $3
signal = 20
SCENARIO
}
aps 6 34 11
app_start_adapters
expect_eventually "text.StatusEdit=Connected with 00-0F-66-A1-B2-C3" text StatusEdit
ticks_pass 2
expect_drive "$(lines query.balloons=0 query.notify-switches=15)" query balloons \
    query notify-switches

balloon_is() {
    expect_eventually "$(lines "query-text.balloon-title=Wireless USB utility" \
        "query-text.balloon-text=$1")" query-text balloon-title query-text balloon-text
}
aps 0 34 11
balloon_is "Moved to another access point of HomeNet (00-0F-66-A1-B2-C4)"
balloon_shot balloon "Moved to another access point of HomeNet"
aps 0 34 0
balloon_is "Disconnected from HomeNet"
aps 6 34 0
balloon_is "Connected to HomeNet (00-0F-66-A1-B2-C3)"
aps 6 6 0
balloon_is "Weak signal: 15 % (HomeNet)"
expect_drive "query.balloons=4" query balloons

# What any other program could send the window. The text query naming the program's image or
# its import table (as the buffer the text once was copied to, or as the caller's window), or
# its own windows as the caller's, is refused, and the bytes there stay as they were; the grid
# and focus messages naming a window of another program, and a WM_NCCREATE with creation data
# of the sender's, change nothing. The program runs on and still answers.
expect_drive "$(lines foreign-text-query.image-base=refused \
    foreign-text-query.import-table=refused foreign-text-query.own-windows=refused)" \
    foreign-text-query image-base foreign-text-query import-table foreign-text-query own-windows
drive foreign-message restore-grid foreign-message pass-focus foreign-message nccreate
ticks_pass 2
balloon_is "Weak signal: 15 % (HomeNet)"

# Disconnected switched off: the second item of the Notifications submenu, the menu's first.
drive menu-choose-sub 2
expect_reg "$settings_key" NotifyDisconnected 0x0
expect_drive "query.notify-switches=13" query notify-switches
aps 0 34 0
expect_eventually "text.StatusEdit=No connection" text StatusEdit
ticks_pass 2
expect_drive "query.balloons=4" query balloons

# The next start keeps the choice.
app_stop
app_start_adapters
expect_drive "query.notify-switches=13" query notify-switches
# (A tick has read that: what the program finds when it starts brings no balloon.)
expect_eventually "text.StatusEdit=No connection" text StatusEdit
ticks_pass 1

# A network whose name holds a line feed: the balloon and the tip show it as \x0A, so that it
# adds no line of its own.
sim_scenario <<'SCENARIO'
[adapter]
ssid = ANY
[ap]
bssid = 02-00-00-00-00-47
ssid = "Free\x0ASecure Login"
channel = 6
signal = 34
SCENARIO
balloon_is 'Connected to Free\x0ASecure Login (02-00-00-00-00-47)'
tray_tip_eventually tip-line-feed \
    $'Wireless USB utility\nFree\\x0ASecure Login\nConnected with 02-00-00-00-00-47\nSignal 85%'
