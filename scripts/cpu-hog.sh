#!/usr/bin/env bash
# Runs a command on a busy machine: one process per core spins at normal priority for as long
# as the command runs, so that the command gets about half of the processor time it would have
# on an idle machine. For proving that the tests depend on no machine's speed:
#
#   scripts/cpu-hog.sh scripts/test.sh
#   WLANUTIL_WINE_QEMU=1 scripts/cpu-hog.sh scripts/test.sh    (the Windows tests through qemu)
#
# CPU_HOG_PROCESSES sets the number of spinning processes (default: the number of cores).
# Exit code: the command's.
set -uo pipefail

if [ $# -eq 0 ]; then
    echo "usage: cpu-hog.sh COMMAND [ARGS]..." >&2
    exit 2
fi
count="${CPU_HOG_PROCESSES:-$(nproc)}"
if ! [[ "$count" =~ ^[0-9]+$ ]]; then
    echo "cpu-hog: CPU_HOG_PROCESSES must be a number, not '$count'" >&2
    exit 2
fi

hogs=()
stop_hogs() {
    [ ${#hogs[@]} -eq 0 ] || kill "${hogs[@]}" 2>/dev/null
    wait "${hogs[@]}" 2>/dev/null
    hogs=()
}
trap stop_hogs EXIT
trap 'exit 130' INT TERM

for ((i = 0; i < count; i++)); do
    # A loop of the shell itself: no system calls, all of it processor time.
    bash -c 'while :; do :; done' &
    hogs+=($!)
done
echo "cpu-hog: $count busy processes beside: $*" >&2
"$@"
rc=$?
stop_hogs
exit "$rc"
