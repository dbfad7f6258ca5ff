#!/usr/bin/env bash
# Runs one GoogleTest binary once, all its cases, with a JSON report (see GTestOnce.cmake):
#
#   GTestOnceRun.sh WORKDIR [--desktop HOLDER] EMULATOR... EXE
#
# The report is WORKDIR/report.json; WLANUTIL_GTEST_FILTER in the environment narrows the run.
# Fails only when the binary ended without writing its report: each case's own test tells
# whether the case passed. With --desktop, HOLDER runs first under the same emulator, says when
# Wine's desktop is ready, and holds it until the binary has ended (its standard input is a pipe
# from here; tests/win32/desktop/HoldDesktop.cpp says why).
set -uo pipefail
workdir="$1"
shift
holder=""
if [ "${1:-}" = --desktop ]; then
    holder="$2"
    shift 2
fi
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

# Wine's errors of the run are kept with its output (the session may have turned every channel
# off): a window the binary cannot make says why there.
export WINEDEBUG="${WINEDEBUG:+$WINEDEBUG,}err+all"

desktop_log="$workdir/desktop.txt"
if [ -n "$holder" ]; then
    rm -f "$desktop_log"
    # The holder's standard input is this script's pipe: it ends with this script, whatever
    # ends it, and the desktop is let go.
    exec {hold}> >(exec "${@:1:$#-1}" "$holder" >"$desktop_log" 2>&1)
    holder_pid=$!
    while ! grep -q '^ready' "$desktop_log" 2>/dev/null; do
        if grep -q '^not ready' "$desktop_log" 2>/dev/null || ! kill -0 "$holder_pid" 2>/dev/null; then
            echo "note: Wine's desktop could not be made ready; the holder said:"
            cat "$desktop_log" 2>/dev/null
            break
        fi
        if [ $((SECONDS - started)) -ge "$limit" ]; then
            echo "note: Wine's desktop was not ready within $limit s; the holder said:"
            cat "$desktop_log" 2>/dev/null
            break
        fi
        sleep 0.2
    done
fi

reported_at=""
if [ -n "$holder" ]; then
    # Not the holder's pipe: only this script keeps it open.
    "$@" "${args[@]}" >"$output" 2>&1 </dev/null {hold}>&- &
else
    "$@" "${args[@]}" >"$output" 2>&1 </dev/null &
fi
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
if [ -n "$holder" ]; then
    # The end of its input lets the holder end, and the desktop go.
    exec {hold}>&-
    let_go=$SECONDS
    while kill -0 "$holder_pid" 2>/dev/null; do
        if [ $((SECONDS - let_go)) -ge "$grace" ]; then
            echo "note: the desktop's holder did not end within $grace s of its input; stopped"
            kill "$holder_pid" 2>/dev/null
            break
        fi
        sleep 0.2
    done
fi
cat "$output"
if [ ! -s "$report" ]; then
    echo "$*: ended (exit $rc) before writing its report"
    exit 1
fi
echo "$*: exit $rc; each case's result is its own test"
