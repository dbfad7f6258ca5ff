#!/usr/bin/env bash
# Runs one GoogleTest binary once, all its cases, with a JSON report (see GTestOnce.cmake):
#
#   GTestOnceRun.sh WORKDIR EMULATOR... EXE
#
# The report is WORKDIR/report.json; WLANUTIL_GTEST_FILTER in the environment narrows the run.
# Fails only when the binary ended without writing its report: each case's own test tells
# whether the case passed.
set -uo pipefail
workdir="$1"
shift
report="$workdir/report.json"
output="$workdir/output.txt"
# Seconds a binary may take to end once its report is written: Wine has been seen keeping a
# finished test process alive on a busy machine.
grace=15
# Seconds a whole run may take before it counts as stuck (a few natively, under a minute through
# qemu on a busy machine); CTest's own limit for the test covers two runs.
limit=240

rm -f "$report"
args=(--gtest_output=json:report.json)
[ -z "${WLANUTIL_GTEST_FILTER:-}" ] || args+=("--gtest_filter=$WLANUTIL_GTEST_FILTER")
# The report is named relative to the working folder: under Wine an absolute Linux path would
# be taken for one on drive C:. The output goes to a file, not a pipe that a Wine process the
# tests cause to start could hold open.
cd "$workdir" || exit 1
# attempt: one run of the binary; stops it when it wrote its report but does not end within
# the grace, or when it has not reported within the limit. Sets rc.
attempt() {
    local pid started=$SECONDS reported_at=""
    rm -f "$report"
    "$@" "${args[@]}" >"$output" 2>&1 </dev/null &
    pid=$!
    while kill -0 "$pid" 2>/dev/null; do
        if [ -s "$report" ]; then
            reported_at="${reported_at:-$SECONDS}"
            if [ $((SECONDS - reported_at)) -ge "$grace" ]; then
                echo "note: the binary wrote its report but did not end within $grace s; stopped"
                kill "$pid" 2>/dev/null
                break
            fi
        elif [ $((SECONDS - started)) -ge "$limit" ]; then
            echo "note: the binary wrote no report within $limit s; stopped"
            kill "$pid" 2>/dev/null
            break
        fi
        sleep 0.2
    done
    rc=0
    wait "$pid" || rc=$?
}
# Wine has been seen (rarely, natively) to leave the whole run stuck; one more run then, whose
# report alone counts. Every case still passes or fails on its own.
attempt "$@"
if [ ! -s "$report" ]; then
    cat "$output"
    echo "note: no report from the first run (exit $rc); running the binary once more"
    attempt "$@"
fi
cat "$output"
if [ ! -s "$report" ]; then
    echo "$*: ended (exit $rc) before writing its report"
    exit 1
fi
echo "$*: exit $rc; each case's result is its own test"
