#!/usr/bin/env bash
# The program lists the driver keys marked "NetworkType615" whose adapter opens, in registry
# order, and opens the first one listed, by its place among all the class key's subkeys: here
# unmarked keys come before and between the marked ones, and one marked adapter is unplugged.
# Choosing another entry in the selector changes nothing about which adapter is polled; closing
# the window closes that adapter and the program ends with 0.
. "$(dirname "$0")/../lib_adapter.sh"
e2e_begin

alpha='{0A1FA000-0000-4000-8000-00000000000A}'
bravo='{0A1FB000-0000-4000-8000-00000000000B}'
charlie='{0A1FC000-0000-4000-8000-00000000000C}'
delta='{0A1FD000-0000-4000-8000-00000000000D}'
echo_='{0A1FE000-0000-4000-8000-00000000000E}'

net_class_clear
# 0000 is a working adapter of another kind: listed by the library, never by the program.
net_adapter 0000 "$charlie" "Charlie Ethernet" -
net_adapter 0001 "$alpha" "Alpha USB Adapter"
net_adapter 0002 "$echo_" "Echo Ethernet" -
net_adapter 0003 "$delta" "Delta USB Adapter (unplugged)"
# Any type of marker marks the key, even a number 0.
net_adapter 0004 "$bravo" "Bravo USB Adapter" dword:00000000

sim_scenario <<SCENARIO
builtin_aps = yes
[adapter]
device = $alpha
subkey = 0001
[adapter]
device = $charlie
subkey = 0000
[adapter]
device = $delta
subkey = 0003
plugged = no
[adapter]
device = $bravo
subkey = 0004
SCENARIO

app_start_adapters
expect_drive "$(lines "items.AdapterComboBox=Alpha USB Adapter" \
        "items.AdapterComboBox=Bravo USB Adapter" selected.AdapterComboBox=0 query.ready=1)" \
    items AdapterComboBox selected AdapterComboBox query ready

# Every marked key was probed once in discovery, the unmarked ones never.
expect_eq "probes of the unplugged adapter" "open \\Device\\$delta -> -1 error 1167" \
    "$(sim_opens | grep -F "$delta")"
expect_eq "opens of the unmarked adapters" "" "$(sim_opens | grep -F -e "$charlie" -e "$echo_")"
last="$(sim_opens | tail -n 1)"
expect_eq "the adapter opened last" "open \\Device\\$alpha" "${last% -> *}"
expect_match "the open of Alpha worked ($last)" ' -> [0-9]+$' "$last"
# One line per open attempt; the last is the start-up's (or a tick's) open of Alpha.
last_stdout_line() { app_stdout | tail -n 1; }
expect_eventually_eq "the last diagnostic line on stdout" "Adapter Names : Alpha USB Adapter" \
    last_stdout_line

# Choosing Bravo in the selector: the ticks after it still open Alpha.
drive select AdapterComboBox 1
opens=$(sim_opens | wc -l)
two_more_opens() { [ "$(sim_opens | wc -l)" -ge $((opens + 2)) ]; }
wait_until "two more ticks opened the adapter" two_more_opens
expect_eq "adapters the ticks opened after Bravo was chosen" "$alpha" \
    "$(sim_opens | tail -n +$((opens + 1)) | grep -Eo '\{[^}]*\}' | sort -u)"
expect_drive "query.ready=1" query ready

expect_drive "exit=0" close
app_wait_exit
expect_eq "exit code" "0" "$APP_EXIT"
expect_closed_at_end
expect_drive "count-windows=0" --timeout 500 count-windows
