#!/usr/bin/env bash
# An adapter whose opens keep failing with "file not found" (2): the program removes the access
# library's protocol driver services PCANDIS4 and PCANDIS5 between its attempts, gives up
# after 10 attempts, lists no adapter and ends with exit code 0. A failure for another reason
# is not retried and leaves the services alone.
. "$(dirname "$0")/../lib_adapter.sh"
e2e_begin
e2e_seed_default_adapter
failed_open='open \Device\{8E3C5A10-6B2D-4F1E-9A7C-0D5E2F4B6A18} -> -1 error'

services_state() {
    local service
    for service in PCANDIS4 PCANDIS5; do
        echo "$service $(sc_exists "$service" && echo installed || echo gone)"
    done
}

# run_failing CODE: one program run whose adapter fails every open with CODE; it must end
# by itself with 0.
run_failing() {
    sim_scenario <<SCENARIO
[adapter]
fail_open = $1
SCENARIO
    : >"$E2E_SIMLOG"
    app_start_nowait
    app_wait_quiet_exit
    expect_eq "exit code with opens failing with $1" "0" "$APP_EXIT"
    expect_drive "count-windows=0" --timeout 500 count-windows
}

for service in PCANDIS4 PCANDIS5; do
    sc_delete "$service"
    sc_create "$service"
done
expect_eq "services before the start" $'PCANDIS4 installed\nPCANDIS5 installed' "$(services_state)"

# 31 (a device that does not work): one attempt, no clean-up.
run_failing 31
expect_eq "opens failing with 31" "$failed_open 31" "$(sim_opens)"
expect_eq "services after failures with 31" $'PCANDIS4 installed\nPCANDIS5 installed' \
    "$(services_state)"

# 2: discovery's probe is the only open, and it makes 10 attempts.
run_failing 2
expect_eq "opens failing with 2" "$(for _ in {1..10}; do echo "$failed_open 2"; done)" \
    "$(sim_opens)"
expect_eq "services after failures with 2" $'PCANDIS4 gone\nPCANDIS5 gone' "$(services_state)"
