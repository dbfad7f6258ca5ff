#!/usr/bin/env bash
# The pictures of the README: the program as installed, with the shipped English catalogue
# beside it and the simulated adapter connected, one picture of the window per page
# (window-N-<page>.png, switched by clicking the tabs) and one of the tray tip (tray-tip.png);
# then the same pages at 120 DPI, Windows' "Large fonts" (window-N-<page>-120dpi.png), and at 96
# DPI in Windows' High Contrast Black scheme (window-N-<page>-high-contrast.png).
# scripts/refresh-screenshots.sh copies them to docs/screenshots/. Each picture shows what the
# README says it shows, read from the window before it is taken: the Status page's signal
# history after a minute of changing signal, counters that moved, twelve access points sorted by
# signal (three no longer heard, in grey), the channels' loads with a suggestion, the loaded
# Configuration and Encryption pages, a saved profile, the About page's versions, the alignment
# view on CoffeeShop (not joined) after its signal rose past the reference.
. "$(dirname "$0")/../lib_monitoring.sh"
e2e_begin
e2e_seed_default_adapter
# Settings a user has made: the home network's SSID and a 64-bit key (shown masked).
adapter_key="$E2E_NET_CLASS\\0000"
reg_set "$adapter_key" ESSID HomeNet
reg_set "$adapter_key" EncryptionLevel 1
reg_set "$adapter_key" WEP_KEY_1 0x1A2B3C4D5E
cp "$WLANUTIL_ROOT/resources/messages.txt" "$E2E_WORK/messages.txt"
# The per-user profiles of the shared prefix: none before, none left behind.
profiles_key='HKEY_CURRENT_USER\Software\wlanutil\Profiles'
reg_delete_key "$profiles_key"
desktop='HKCU\Control Panel\Desktop'
e2e_cleanup() {
    reg_delete_key "$profiles_key"
    reg_delete_value "$desktop" LogPixels
    drive_call high-contrast off
}
version="$(sed -n 's/^project(wlanutil VERSION \([0-9.]*\) .*/\1/p' "$WLANUTIL_ROOT/CMakeLists.txt")"

# Twelve access points (the simulator's six and six more); HomeNet, the strongest open one, is
# joined, and its signal changes every few seconds ($1: its level, 0..40; $2: its channel, 0 off
# the air). With NEIGHBOUR_CHANNEL=0 the survey ends before Neighbour: it and the two after it
# are not heard; COFFEE_SHOP_SIGNAL is CoffeeShop's level (18).
scenario_with_signal() {
    sim_scenario <<SCENARIO
[adapter]
[ap]
bssid = 00-0F-66-A1-B2-C3
ssid = HomeNet
channel = ${2:-6}
signal = $1
[ap]
bssid = 00-14-BF-10-20-30
ssid = Office-WLAN
channel = 1
signal = 28
privacy = yes
[ap]
bssid = 00-09-5B-44-55-66
ssid = CoffeeShop
channel = 11
signal = ${COFFEE_SHOP_SIGNAL:-18}
[ap]
bssid = 00-40-96-AB-CD-EF
ssid = ThirtyTwoCharacterSSID_abcdefghi
channel = 3
signal = 12
[ap]
bssid = 00-0C-41-77-88-99
ssid = Library
channel = 9
signal = 7
[ap]
bssid = 00-12-17-DE-AD-01
ssid =
channel = 2
signal = 3
privacy = yes
[ap]
bssid = 00-1A-2B-3C-4D-01
ssid = Airport Free WiFi
channel = 1
signal = 22
[ap]
bssid = 00-1A-2B-3C-4D-02
ssid = Hotel-Guest
channel = 6
signal = 16
privacy = yes
[ap]
bssid = 00-1A-2B-3C-4D-03
ssid = Printer-Setup
channel = 11
signal = 9
[ap]
bssid = 00-1A-2B-3C-4D-04
ssid = Neighbour
channel = ${NEIGHBOUR_CHANNEL:-4}
signal = 25
privacy = yes
[ap]
bssid = 00-1A-2B-3C-4D-05
ssid = Lab-2.4
channel = 13
signal = 14
[ap]
bssid = 00-1A-2B-3C-4D-06
ssid = Garden
channel = 8
signal = 5
SCENARIO
}
levels=(34 30 26 31 36 38 33 27 24 29 35 37 32)

# signal_history TICKS POINTS: the signal rises and falls on the Status page, each level for
# TICKS ticks; the history then holds POINTS (a regular expression) points.
signal_history() {
    local level points
    expect_drive "query.page=0" page 0 query page
    for level in "${levels[@]}"; do
        scenario_with_signal "$level"
        ticks_pass "$1"
    done
    drive query history-points
    points="$(drive_value query.history-points)"
    expect_match "points in the signal history after $((${#levels[@]} * $1)) ticks ($points)" \
        "$2" "$points"
    expect_drive "text.SSIDEdit=HomeNet" text SSIDEdit
}

# readme_pages SUFFIX: a picture of the window on each page (window-N-<page>SUFFIX.png), each
# showing what the README says it shows. The profile Home is saved on the first pass.
readme_pages() {
    local page names=(status counter ap-browser channels configuration encryption profiles about
        align)
    for page in 0 1 2 3 4 5 6 7 8; do
        if [ "$page" = "$PAGE_ALIGN" ]; then
            align_on CoffeeShop
        fi
        expect_drive "query.page=$page" page "$page" query page
        case "$page" in
        1)
            # Counters read every second while the page is open: they move.
            counter_moved() {
                drive_call text DataTxSuccessfulLabel &&
                    [[ "$(drive_value text.DataTxSuccessfulLabel)" =~ ^[1-9][0-9]*$ ]]
            }
            wait_until "a counter that moved" counter_moved
            ;;
        2)
            # A scan fills the list as it runs; a click on Signal puts the strongest first.
            drive click ScanButton
            expect_eventually "rows.APSStringGrid=12" rows APSStringGrid
            drive click-heading APSStringGrid 3
            expect_eventually $'cell.APSStringGrid.1.1=HomeNet\ncell.APSStringGrid.12.1=' \
                cell APSStringGrid 1 1 cell APSStringGrid 12 1
            # Three are no longer heard: they stay, in grey, with the signal last heard. (HomeNet keeps
            # the last level of the history.)
            NEIGHBOUR_CHANNEL=0 scenario_with_signal "${levels[-1]}"
            expect_eventually "text.ApSummaryLabel=12 access points, 3 not heard now" \
                text ApSummaryLabel
            window_shot "window-$page-${names[page]}$1"
            scenario_with_signal "${levels[-1]}"
            expect_eventually "text.ApSummaryLabel=12 access points" text ApSummaryLabel
            continue
            ;;
        3)
            # The survey's loads (HomeNet, the own network, apart); Suggest marks the least loaded of
            # channels 1 to 11.
            drive click SuggestChannelButton
            expect_eventually "text.SuggestionLabel=Suggested: channel 8" text SuggestionLabel
            ;;
        4) expect_drive "text.CSSIDEdit=HomeNet" text CSSIDEdit ;;
        5) expect_drive "text.EncryptionComboBox=64 Bit" text EncryptionComboBox ;;
        6)
            # What the two pages hold, saved as a profile named Home.
            if [ -z "$1" ]; then
                expect_drive "msgbox=Name of the profile (1 to 32 characters):" click SaveProfileButton
                expect_drive "prompt.text=Home" prompt-answer Home
            fi
            expect_eventually $'cell.ProfilesStringGrid.1.0=Home\ncell.ProfilesStringGrid.1.1=HomeNet' \
                cell ProfilesStringGrid 1 0 cell ProfilesStringGrid 1 1
            ;;
        7)
            expect_drive "$(lines text.DriverVersionLabel=2.1.0.515 text.FirmwareVersionLabel=1.8.3.22 \
                "text.ApplicationVersionLabel=$version")" \
                text DriverVersionLabel text FirmwareVersionLabel text ApplicationVersionLabel
            ;;
        8)
            # A few seconds at 45 %, the reference set, then 60 %: the step, the peak's mark.
            readings_at_least() {
                drive_call query align-readings && [ "$(drive_value query.align-readings)" -ge "$1" ]
            }
            wait_until "the view's readings" readings_at_least 30
            drive click AlignReferenceButton
            COFFEE_SHOP_SIGNAL=24 scenario_with_signal "${levels[-1]}"
            expect_eventually "$(lines "text.AlignSignalLabel=60 %" \
                "text.AlignDifferenceLabel=Reference 45 %, difference +15")" \
                text AlignSignalLabel text AlignDifferenceLabel
            drive query align-readings
            wait_until "the view's readings at 60 %" readings_at_least \
                $(($(drive_value query.align-readings) + 30))
            # The plot moves with every reading, so the screen never settles as window_shot
            # waits for: one capture, after a repaint.
            local x y width height
            drive rect window
            read -r x y width height <<<"$(drive_value rect.window)"
            drive_try --timeout 3000 repaint || true
            import -window root -crop "${width}x${height}+${x}+${y}" +repage \
                "$E2E_ARTIFACTS/window-$page-${names[page]}$1.png" 2>/dev/null ||
                e2e_fail "cannot take screenshot window-$page-${names[page]}$1"
            scenario_with_signal "${levels[-1]}"
            expect_drive "query.page=$PAGE_STATUS" page "$PAGE_STATUS" query page
            continue
            ;;
        esac
        window_shot "window-$page-${names[page]}$1"
    done
}

scenario_with_signal "${levels[0]}"
app_start
# About a minute of signal that rises and falls, four ticks a level.
signal_history 4 '^([5-9][0-9]|1[0-2][0-9])$'
readme_pages ""
drive page 0
tray_tip_eventually tray-tip $'Wireless USB utility\nHomeNet\nConnected with 00-0F-66-A1-B2-C3\nSignal 80%'

# A balloon: HomeNet goes off the air (the adapter joins the strongest open network left) and
# comes back; the balloon over the tray says so.
scenario_with_signal 32 0
expect_eventually "query-text.balloon-text=Connected to Airport Free WiFi (00-1A-2B-3C-4D-01)" \
    query-text balloon-text
scenario_with_signal 32
expect_eventually "query-text.balloon-text=Connected to HomeNet (00-0F-66-A1-B2-C3)" \
    query-text balloon-text
balloon_shot balloon "Connected to HomeNet (00-0F-66-A1-B2-C3)"

# The same at 120 DPI: the program reads the screen's DPI when it starts. Half a minute of
# signal is enough history to show.
app_stop
reg_set "$desktop" LogPixels 120 REG_DWORD
scenario_with_signal "${levels[0]}"
app_start
expect_drive "query.font-height=-17" query font-height
signal_history 2 '^([2-5][0-9])$'
readme_pages -120dpi

# High contrast, at 96 DPI: what the program draws itself takes the scheme's colours and keeps
# its meaning in shapes (the link quality dashed, channels not allowed hatched, access points
# not heard in italics). The scheme is switched as the Control Panel does it (its flag, its
# colours, no visual styles); the program started after it draws as Windows then draws.
app_stop
reg_delete_value "$desktop" LogPixels
expect_drive "high-contrast.on=1" high-contrast on
scenario_with_signal "${levels[0]}"
app_start
signal_history 2 '^([2-5][0-9])$'
readme_pages -high-contrast
