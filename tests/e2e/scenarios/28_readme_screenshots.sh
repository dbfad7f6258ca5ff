#!/usr/bin/env bash
# The pictures of the README: the program as installed, with the shipped English catalogue
# beside it and the simulator's default adapter connected, one picture of the window per page
# (window-N-<page>.png, switched by clicking the tabs) and one of the tray tip (tray-tip.png).
# scripts/refresh-screenshots.sh copies them to docs/screenshots/.
. "$(dirname "$0")/../lib.sh"
e2e_begin
e2e_seed_default_adapter
cp "$WLANUTIL_ROOT/resources/messages.txt" "$E2E_WORK/messages.txt"
sim_scenario <<'SCENARIO'
builtin_aps = yes
[adapter]
SCENARIO
app_start

names=(status counter ap-browser configuration encryption about)
for page in 0 1 2 3 4 5; do
    expect_drive "query.page=$page" page "$page" query page
    if [ "$page" = 2 ]; then
        # A scan fills the list as it runs; the page shows what a user sees after a moment.
        drive click ScanButton
        sleep 3
    fi
    sleep 0.5
    window_shot "window-$page-${names[page]}"
done
drive page 0
tray_tip_eventually tray-tip $'Wireless USB utility\nHomeNet\nConnected with 00-0F-66-A1-B2-C3\nSignal 85%'
