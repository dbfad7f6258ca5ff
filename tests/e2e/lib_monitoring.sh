# shellcheck shell=bash disable=SC2034
# (SC2034: the variables set here are read by the scenario scripts.)
# Helpers for the scenarios of the monitoring pages (Status, Counter, AP Browser, About): a
# catalogue that names the grid's columns, the ten counters in one read, and the requests the
# simulator logged since a mark, without the routine ones of every poll tick.
#
#   . "$(dirname "$0")/../lib_monitoring.sh"   (instead of lib_adapter.sh, which it sources)

# shellcheck source=lib_adapter.sh
. "$(dirname "${BASH_SOURCE[0]}")/lib_adapter.sh"

# The pages by index, as MainPageControl orders them.
readonly PAGE_STATUS=0 PAGE_COUNTER=1 PAGE_AP_BROWSER=2 PAGE_CHANNELS=3 PAGE_CONFIGURATION=4 PAGE_PROFILES=6 PAGE_ABOUT=7

# The driver key of the simulator's default adapter.
readonly DEFAULT_DRIVER_KEY="$E2E_NET_CLASS\\0000"

# mon_catalogue: a messages.txt for these pages: the grid's column headings (Channel and
# Encryption where the built-in headings say Ch. and WEP, so that the catalogue's show) and the
# About page's three lines.
mon_catalogue() {
    work_file messages.txt <<'CATALOGUE'
** Catalogue of the monitoring scenarios.
APSSTRINGGRID_BSSID BSSID**
APSSTRINGGRID_SSID SSID**
APSSTRINGGRID_CHANNEL Channel**
APSSTRINGGRID_SIGNAL Signal**
APSSTRINGGRID_ENCRYPTION Encryption**
COPYRIGHT_LABEL1 Wireless USB utility**
COPYRIGHT_LABEL2 Copyright (C) the wlanutil developers**
COPYRIGHT_LABEL3 End-to-end test under Wine**
CATALOGUE
}

# The value labels of the Counter page in the order of the driver's record (and of the
# simulator's `counters` and `counter_step` keys).
readonly COUNTER_LABELS=(DataTxSuccessfulLabel DataTxUnsuccessfulLabel MgmtTxSuccessfulLabel
    MgmtTxUnsuccessfulLabel DataRxSuccessfulLabel DataRxUnsuccessfulLabel MgmtRxSuccessfulLabel
    MgmtRxUnsuccessfulLabel RejectedRxLabel RejectedTxLabel)

# counters_read: the ten labels' texts, blank-separated in record order, into COUNTERS.
counters_read() {
    local args=() label
    for label in "${COUNTER_LABELS[@]}"; do
        args+=(text "$label")
    done
    drive "${args[@]}"
    COUNTERS="$(sed "s/^[^=]*=//" <<<"$DRIVE_OUT" | tr "\n" " ")"
    COUNTERS="${COUNTERS% }"
}

# simlog_mark: remembers where the simulator's request log ends now.
simlog_mark() { SIMLOG_MARK="$(wc -l <"$E2E_SIMLOG" 2>/dev/null || echo 0)"; }

# simlog_since_mark: the log lines written since simlog_mark.
simlog_since_mark() { tail -n +"$((SIMLOG_MARK + 1))" "$E2E_SIMLOG" 2>/dev/null || true; }

# scan_requests_since_mark: the probe, scan, stop and join requests since simlog_mark, one
# per line as "query 0xFF010004 126" (the data left out); the tick's routine requests (open,
# close, MAC address, configuration, statistics, site survey) are left out too.
scan_requests_since_mark() {
    simlog_since_mark | awk '$2 ~ /^0x(0D010204|0D01011A|0D010102|FF010004|FF010008|FF020007)$/ {
        print $1, $2, $3 }'
}

# count_requests OID: how many requests with this OID the whole log holds.
count_requests() { grep -c -E "^(query|set) $1 " "$E2E_SIMLOG" 2>/dev/null || true; }

# reg_default KEY: the key's unnamed value as exported .reg text writes it ("text" with quotes).
reg_default() {
    local file="$E2E_WORK/default-$RANDOM.reg"
    reg_export "$1" "$file"
    sed -n 's/^@=//p' "$file" | head -n 1
}

# requests_at_least OID N: true once the log holds at least N requests with this OID (for
# wait_until, which runs it again each time).
requests_at_least() { [ "$(count_requests "$1")" -ge "$2" ]; }

# requests_since_mark_at_least OID N: the same, counting from simlog_mark.
requests_since_mark_at_least() {
    [ "$(simlog_since_mark | grep -c -E "^(query|set) $1 " || true)" -ge "$2" ]
}

# homenet_scenario LEVEL [LINES]: the default adapter on HomeNet, whose one access point
# 00-0F-66-A1-B2-C3 on channel 6 is heard at LEVEL (2.5 % a step); LINES go into the adapter's
# section (faults to inject).
homenet_scenario() {
    sim_scenario <<SCENARIO
[adapter]
ssid = HomeNet
${2:-}
[ap]
bssid = 00-0F-66-A1-B2-C3
ssid = HomeNet
channel = 6
signal = $1
SCENARIO
}

# The alignment view's page.
readonly PAGE_ALIGN=8

# align_on SSID: on the AP Browser, the row of the access point SSID chosen and its menu's
# "Align on this access point": the alignment view shows it.
align_on() {
    local rows row ssid
    expect_drive "query.page=$PAGE_AP_BROWSER" page "$PAGE_AP_BROWSER" query page
    drive grid APSStringGrid
    mapfile -t rows < <(drive_values grid.APSStringGrid)
    for row in "${!rows[@]}"; do
        IFS='|' read -r _ ssid _ <<<"${rows[$row]}"
        if [ "$row" -gt 0 ] && [ "$ssid" = "$1" ]; then
            drive click-row APSStringGrid "$row" context-menu APSStringGrid
            drive menu-choose-item 2
            expect_eventually "query.page=$PAGE_ALIGN" query page
            return
        fi
    done
    e2e_fail "$1 is not in the AP Browser's list" "${rows[*]}"
}

# ap_browser_start: how the AP Browser's scenarios begin: the default adapter with the
# monitoring catalogue, the simulated adapter of the scenario on standard input (its access
# points), the program started and switched to the AP Browser.
ap_browser_start() {
    e2e_seed_default_adapter
    mon_catalogue
    sim_scenario
    app_start_adapters
    expect_drive "query.page=$PAGE_AP_BROWSER" page "$PAGE_AP_BROWSER" query page
}

# session_menu ITEM: the AP Browser's Session... menu opened by a click and item ITEM (1..)
# chosen with the keyboard: 1 Start session..., 2 Stop session, 3 Open session..., 4 Merge
# sessions..., 5 Export session..., 6 Back to the live list.
session_menu() {
    drive click-menu SessionButton
    drive menu-choose-item "$1"
}
