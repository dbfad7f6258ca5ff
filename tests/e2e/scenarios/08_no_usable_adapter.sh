#!/usr/bin/env bash
# Without a usable adapter the program ends by itself, with exit code 0, no message and no
# window left: once with no marked driver key at all, once with the only marked adapter
# unplugged (it is probed and left out).
. "$(dirname "$0")/../lib_adapter.sh"
e2e_begin

# expect_quiet_end WHAT: the program started last ends by itself (a message box would hold
# it: no key press reaches it here), with 0, and no window of it is left. On an idle machine
# it takes 1 to 3 s; the bound leaves room for busy CPUs.
expect_quiet_end() {
    local started=$SECONDS
    app_wait_quiet_exit
    expect_eq "$1: exit code (after $((SECONDS - started)) s)" "0" "$APP_EXIT"
    expect_drive "count-windows=0" --timeout 500 count-windows
}

# A working adapter in the simulator, but its driver key lacks the marker.
net_class_clear
net_adapter 0000 '{8E3C5A10-6B2D-4F1E-9A7C-0D5E2F4B6A18}' "Wireless USB Adapter (simulated)" -
app_start_nowait
expect_quiet_end "no marked driver key"
expect_eq "opens without a marked key" "" "$(sim_opens)"

# The same key marked, the adapter unplugged.
net_adapter 0000 '{8E3C5A10-6B2D-4F1E-9A7C-0D5E2F4B6A18}' "Wireless USB Adapter (simulated)"
sim_scenario <<'SCENARIO'
[adapter]
plugged = no
SCENARIO
app_start_nowait
expect_quiet_end "the only adapter unplugged"
expect_eq "opens of the unplugged adapter" \
    'open \Device\{8E3C5A10-6B2D-4F1E-9A7C-0D5E2F4B6A18} -> -1 error 1167' "$(sim_opens)"
