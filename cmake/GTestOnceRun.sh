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
# Seconds a whole run may take before it counts as stuck: a few natively, under a minute through
# qemu, several with the machine busy besides; CTest's own limit for the test (600 s) is longer,
# so that the stuck case is named here.
limit=540

rm -f "$report"
args=(--gtest_output=json:report.json)
[ -z "${WLANUTIL_GTEST_FILTER:-}" ] || args+=("--gtest_filter=$WLANUTIL_GTEST_FILTER")
# The report is named relative to the working folder: under Wine an absolute Linux path would
# be taken for one on drive C:. The output goes to a file, not a pipe that a Wine process the
# tests cause to start could hold open.
cd "$workdir" || exit 1
started=$SECONDS
reported_at=""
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
        # A case that never ends is a fault to find, not to run again: name it.
        stuck="$(awk '/^\[ RUN      \]/ { running = $4 } /^\[ +(OK|FAILED|SKIPPED) +\]/ { running = "" }
            END { print running }' "$output")"
        echo "note: the binary wrote no report within $limit s; stopped in ${stuck:-no case}"
        kill "$pid" 2>/dev/null
        break
    fi
    sleep 0.2
done
rc=0
wait "$pid" || rc=$?
cat "$output"
if [ ! -s "$report" ]; then
    echo "$*: ended (exit $rc) before writing its report"
    exit 1
fi
echo "$*: exit $rc; each case's result is its own test"
