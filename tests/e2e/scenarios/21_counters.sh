#!/usr/bin/env bash
# The Counter page: the driver's ten counters in their labels, read again on every tick while
# the page shows and not while another page does; Clear asks the driver to reset them (a query
# of 0xFF01000D with the 126-byte scratch buffer) and shows them from zero. The simulated
# driver advances each counter by its step after every read, so the labels always read
# start + n * step, n being one less than the number of reads so far; one counter passes
# 2^32 - 1 and wraps.
# Screenshot: counters.png.
. "$(dirname "$0")/../lib_monitoring.sh"
e2e_begin
e2e_seed_default_adapter
sim_scenario <<'SCENARIO'
builtin_aps = yes
[adapter]
counters = 1000,11,200,2,3000,33,4000,4,4294967290,6
counter_step = 10,1,3,2,20,4,30,5,6,7
SCENARIO
start=(1000 11 200 2 3000 33 4000 4 4294967290 6)
zero=(0 0 0 0 0 0 0 0 0 0)
step=(10 1 3 2 20 4 30 5 6 7)

# after_reads N FROM...: the ten counters N steps on from FROM, wrapping at 2^32 as the
# driver's own counters do.
after_reads() {
    local n="$1" i out=()
    shift
    local from=("$@")
    for i in 0 1 2 3 4 5 6 7 8 9; do
        out+=("$(((from[i] + n * step[i]) % 4294967296))")
    done
    echo "${out[*]}"
}

# reads_shown FROM...: sets READS to the number of steps since FROM that the labels show, and
# fails unless every label shows FROM + READS * step. The ten labels are read one by one, so a
# tick may come between two of them: such a mixed read is read again, until a read falls
# between two ticks (however slowly a busy machine reads them) or E2E_WAIT_S has passed.
labels_agree() {
    local first
    counters_read
    read -r first _ <<<"$COUNTERS"
    READS=$(((first - $1) / step[0]))
    [ "$COUNTERS" = "$(after_reads "$READS" "$@")" ]
}
reads_shown() {
    eventually labels_agree "$@" || true
    expect_eq "the counters $READS steps on" "$(after_reads "$READS" "$@")" "$COUNTERS"
}

# wait_reads MIN FROM...: until the labels show at least MIN steps since FROM.
wait_reads() {
    local min="$1" deadline=$((SECONDS + ADAPTER_TICK_MS / 1000))
    shift
    while :; do
        reads_shown "$@"
        [ "$READS" -ge "$min" ] && break
        [ "$SECONDS" -lt "$deadline" ] ||
            e2e_fail "the counters showed $READS steps, not $min, after $((ADAPTER_TICK_MS / 1000)) s"
        sleep 0.3
    done
}

# reads_at_most STEPS READS WHAT: labels STEPS on from where they started are at most one step
# less than the READS made since (the first read shows the starting values).
reads_at_most() {
    E2E_CHECKS=$((E2E_CHECKS + 1))
    [ "$1" -le $(($2 - 1)) ] ||
        e2e_fail "after $3 the labels show $1 steps, but only $2 reads were made"
}

app_start_adapters
counters_read
expect_eq "the labels before the page first showed" "0 0 0 0 0 0 0 0 0 0" "$COUNTERS"
expect_eq "statistics reads before the page showed" "0" "$(count_requests 0xFF01000C)"

expect_drive "query.page=$PAGE_COUNTER" page "$PAGE_COUNTER" query page
reads_shown "${start[@]}"
# The first read answers the starting values: the labels show one step less than the reads made
# so far (ticks may have read again since the page showed).
reads_at_most "$READS" "$(count_requests 0xFF01000C)" "the first show of the page"
# The tick reads them every second while the page shows.
wait_reads 3 "${start[@]}"
screenshot counters

# Another page in front: the labels and the driver's counters stay as they were.
expect_drive "query.page=$PAGE_STATUS" page "$PAGE_STATUS" query page
counters_read
frozen="$COUNTERS"
queries="$(count_requests 0xFF01000C)"
ticks_pass 2 $((ADAPTER_TICK_MS / 1000))
counters_read
expect_eq "the counters while the Status page shows" "$frozen" "$COUNTERS"
expect_eq "statistics reads while the Status page shows" "$queries" "$(count_requests 0xFF01000C)"

# Back on the page: read again at once.
read -r -a shown <<<"$frozen"
expect_drive "query.page=$PAGE_COUNTER" page "$PAGE_COUNTER" query page
reads_shown "${shown[@]}"
[ "$READS" -ge 1 ] || e2e_fail "the counters were not read again when the page showed"

# Clear: the reset, then a read that starts from zero (ticks may have read again since).
simlog_mark
drive click ClearButton
reads_shown "${zero[@]}"
reads_at_most "$READS" "$(simlog_since_mark | awk '$2 == "0xFF01000D" { reset = 1; next }
    reset && $2 == "0xFF01000C" { n++ } END { print n + 0 }')" "Clear"
# The request right after the reset is the page's read.
expect_eq "the reset and the request after it" \
    $'query 0xFF01000D 126\nquery 0xFF01000C 48' \
    "$(simlog_since_mark | awk '$2 == "0xFF01000D" { reset = 1; print $1, $2, $3; next }
        reset && ($1 == "query" || $1 == "set") { print $1, $2, $3; exit }')"
expect_match "the reset's data: the 126-byte scratch buffer" '^query 0xFF01000D 126 [0-9A-F]{252}$' \
    "$(simlog_since_mark | grep -m1 '^query 0xFF01000D ')"
wait_reads 2 "${zero[@]}"
screenshot counters-after-clear
