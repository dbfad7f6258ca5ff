# shellcheck shell=bash disable=SC2034
# (SC2034: the variables set here are read by lib.sh and the scenario scripts.)
# Helpers for the scenarios about finding, opening and following the adapter: driver keys
# written into Wine's registry, programs started from a file outside the build, and what the
# program printed and asked of the simulated access library.
#
#   . "$(dirname "$0")/../lib_adapter.sh"     (instead of lib.sh, which it sources)

# shellcheck source=lib.sh
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# How long a start or a state change may take to show. The tick comes 1 s after the previous
# one ended, and the start and a tick without a usable adapter wait about a second per marked
# driver key before probing it, pumping the message queue 10,000 times meanwhile. Under Wine
# each pump is a round trip to the wineserver: on an idle machine a marked key costs about 2 s,
# with one CPU busy elsewhere about 9 s; through qemu on a busy machine a start has been seen
# to take two minutes. These are deadlines, not expected times: a passing wait ends as soon as
# its outcome shows.
ADAPTER_TICK_MS="${ADAPTER_TICK_MS:-$((60000 * E2E_SLOW))}"
ADAPTER_START_MS="${ADAPTER_START_MS:-$((120000 * E2E_SLOW))}"

# net_class_clear: the network class key with no driver key under it.
net_class_clear() { reg_delete_key "$E2E_NET_CLASS"; }

# net_adapter SUBKEY DEVICE DESC [MARKER]: a driver key under the network class key for the
# simulator's device DEVICE (its NetCfgInstanceId). MARKER is the "NetworkType615" value in
# .reg notation (default "1"; dword:... or hex:... give other types); "-" leaves the marker
# out, and so does DESC "-" for "DriverDesc".
net_adapter() {
    local subkey="$1" device="$2" desc="$3" marker="${4:-\"1\"}"
    # Fed through a process substitution, not a pipe: the import runs in this shell, which holds
    # the driver's connection (bash closes it in a pipeline's subshell).
    reg_import_text < <(
        printf 'REGEDIT4\n\n[%s\\%s]\n' "${E2E_NET_CLASS/#HKLM/HKEY_LOCAL_MACHINE}" "$subkey"
        printf '"NetCfgInstanceId"="%s"\n' "$device"
        [ "$desc" = - ] || printf '"DriverDesc"="%s"\n' "$desc"
        [ "$marker" = - ] || printf '"NetworkType615"=%s\n' "$marker"
    )
}

# The simulator's default adapter and its driver key, the per-user profiles key (emptied by
# profiles_world) and the WEP keys stored in a driver key.
E2E_DRIVER_KEY="$E2E_NET_CLASS\\0000"
E2E_PROFILES_KEY='HKEY_CURRENT_USER\Software\wlanutil\Profiles'

# profiles_world: the default adapter hearing the built-in access points, and no profiles.
profiles_world() {
    e2e_seed_default_adapter
    reg_delete_key "$E2E_PROFILES_KEY"
    sim_scenario <<'SCENARIO'
builtin_aps = yes
[adapter]
SCENARIO
}

# wep_stored KEY LEVEL TEXT: driver key KEY holds TEXT as all four WEP keys, encryption level
# LEVEL with key 1 in use, mandatory WEP mode and open system authentication.
wep_stored() {
    local n
    for n in 1 2 3 4; do
        reg_set "$1" "WEP_KEY_$n" "$3"
    done
    reg_set "$1" EncryptionLevel "$2"
    reg_set "$1" WEP_KEY_INDEX 0
    reg_set "$1" WEP_Mode 0
    reg_set "$1" AuthenticationType 0
}

# wep_keys_stored KEY: WEP_KEY_1..4 of driver key KEY, one per line ("<missing>": not there).
wep_keys_stored() {
    local n out=""
    for n in 1 2 3 4; do
        out+="$(reg_query "$1" "WEP_KEY_$n" || echo '<missing>')"$'\n'
    done
    printf '%s' "${out%$'\n'}"
}

# app_start_adapters: app_start for a start that lists ADAPTER_START_MS worth of marked keys.
app_start_adapters() { E2E_TIMEOUT_MS="$ADAPTER_START_MS" app_start "$@"; }

# app_wait_quiet_exit: app_wait_exit for a program that lists and probes adapters first.
app_wait_quiet_exit() { app_wait_exit $((ADAPTER_START_MS / 1000)); }

# app_start_file EXE [ARGUMENTS...]: starts the program file EXE (a Linux path, e.g. a copy
# outside bin/) in $E2E_WORK in the background, as app_start_nowait does with the build's
# programs.
app_start_file() {
    app_ended_before app_start_file
    APP_STARTS=$((APP_STARTS + 1))
    (
        cd "$E2E_WORK" || exit
        exec "$WLANUTIL_WINE" "$@"
    ) >"$E2E_ARTIFACTS/app-$APP_STARTS.stdout" 2>"$E2E_ARTIFACTS/app-$APP_STARTS.stderr" &
    APP_PID=$!
}

# app_stdout: what the last program started wrote on its standard output, without the CRs.
app_stdout() { tr -d '\r' <"$E2E_ARTIFACTS/app-$APP_STARTS.stdout"; }

# sim_opens: the open lines of the simulator's request log, in order.
sim_opens() { grep -E '^open ' "$E2E_SIMLOG" 2>/dev/null || true; }

# sim_last_event: the last open or close line of the simulator's request log.
sim_last_event() { grep -E '^(open|close) ' "$E2E_SIMLOG" 2>/dev/null | tail -n 1 || true; }

# expect_closed_at_end: the program's last dealing with the library closed the handle that
# its last successful open had returned.
expect_closed_at_end() {
    local handle last
    handle="$(sim_opens | grep -Eo -- '-> [0-9]+$' | tail -n 1 | cut -d' ' -f2)"
    last="$(sim_last_event)"
    expect_eq "the last open/close line of the simulator's log" "close ${handle:-<none>}" "$last"
}

# wait_state ITEM VALUE: waits up to ADAPTER_TICK_MS for the diagnostics query ITEM to answer
# VALUE (a tick or two of the poll timer).
wait_state() {
    drive --timeout "$ADAPTER_TICK_MS" wait-query "$1" "$2"
    E2E_CHECKS=$((E2E_CHECKS + 1))
}

# Where Wine's tray draws the first icon inside a tray_shot picture: the tray window's client
# area below its caption.
readonly TRAY_ICON_AREA='20x20+3+22'

# tray_icon_pixels NAME: how many pixels of the icon area of the tray shot NAME are not the
# tray's white background (0: no icon drawn).
tray_icon_pixels() {
    convert "$E2E_ARTIFACTS/$1.png[$TRAY_ICON_AREA]" -alpha off -fill black +opaque white \
        -fill white -opaque white -format '%[fx:round((1-mean)*w*h)]' info:
}

# tray_icon_diff A B: how many pixels of the icon area differ between the tray shots A and B.
tray_icon_diff() {
    { compare -metric AE "$E2E_ARTIFACTS/$1.png[$TRAY_ICON_AREA]" \
        "$E2E_ARTIFACTS/$2.png[$TRAY_ICON_AREA]" null: >/dev/null; } 2>&1 || true
}

# tray_shot_until NAME drawn|same REF|changed REF: takes tray shots (NAME.png) until the
# icon is drawn at all, looks exactly as in the shot REF, or clearly differs from it; Wine's
# tray shows a changed picture a moment after the program set it. Fails after E2E_WAIT_S.
tray_shot_until() {
    local name="$1" how="$2" ref="${3:-}" deadline=$((SECONDS + E2E_WAIT_S)) seen
    while :; do
        tray_shot "$name"
        case "$how" in
            drawn) seen="$(tray_icon_pixels "$name")" && [ "$seen" -gt 20 ] && break ;;
            same) seen="$(tray_icon_diff "$name" "$ref")" && [ "$seen" = 0 ] && break ;;
            changed) seen="$(tray_icon_diff "$name" "$ref")" && [ "$seen" -gt 20 ] && break ;;
            *) e2e_fail "tray_shot_until: unknown condition $how" ;;
        esac
        if [ "$SECONDS" -ge "$deadline" ]; then
            e2e_fail "tray icon of $name.png: not $how${ref:+ from $ref.png} after $E2E_WAIT_S s" \
                "pixels counted: $seen"
        fi
        sleep 0.2
    done
    E2E_CHECKS=$((E2E_CHECKS + 1))
}

# stored_profile NAME SSID PLACE AUTO [NAME=TEXT]...: an open infrastructure profile in the
# user's store, ticked for automatic connection when AUTO is 1, with the further values given.
stored_profile() {
    local key="$E2E_PROFILES_KEY\\$1" ssid="$2" place="$3" auto="$4" value
    shift 4
    for value in Operating_Mode=1 Channel=6 "ESSID=$ssid" Rate=4 PreambleType=2 \
        RTS_Threshold=2346 Frag_Threshold=2346 WEP_KEY_INDEX=0 WEP_Mode=0 AuthenticationType=0 \
        EncryptionLevel=0 "AutoConnect=$auto" "Order=$place" "$@"; do
        reg_set "$key" "${value%%=*}" "${value#*=}"
    done
}
