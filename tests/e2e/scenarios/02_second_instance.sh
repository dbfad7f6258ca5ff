#!/usr/bin/env bash
# A second copy started while one runs ends at once with exit code 0, shows nothing, and the
# first copy goes on.
. "$(dirname "$0")/../lib.sh"
e2e_begin
e2e_seed_default_adapter
app_start
drive pid
first="$(drive_value pid)"

# It ends by itself (124 would say that it had to be stopped); how long that takes is the
# machine's business, said here as a figure.
started=$SECONDS
app_run_second
expect_eq "exit code of the second copy" "0" "$SECOND_EXIT"
e2e_log "the second copy ended after $((SECONDS - started)) s"

expect_eq "the first copy still runs" "yes" "$(app_running && echo yes || echo no)"
# Still one window, the first copy's, answering as before.
expect_drive "$(lines count-windows=1 "pid=$first" "title=Wireless USB utility" \
        query.timer=1)" count-windows pid title query timer
drive no-msgbox
screenshot after-second-copy
