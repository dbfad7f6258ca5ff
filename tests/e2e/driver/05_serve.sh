#!/usr/bin/env bash
# The driver as a server (wlandrive --serve, what drive uses): many invocations in one process
# leave no thread behind each, and one that fails leaves the next one unharmed.
E2E_EXE=e2e_fixture.exe
. "$(dirname "$0")/../lib.sh"
e2e_begin
app_start

for i in $(seq 1 60); do
    drive page $((i % 6))
done
# Each invocation's sends go through a helper thread of its own, which must end with it.
threads="$(ps -L -o tid= -p "$DRIVE_SERVER_PID" 2>/dev/null | wc -l)"
expect_match "threads of the driver server after 60 invocations ($threads)" '^[1-9]$' "$threads"

rc=0
drive_try text NoSuchControl || rc=$?
expect_eq "exit code of a refused invocation" 2 "$rc"
expect_drive "current-page=0" page 0 current-page
