#!/usr/bin/env bash
# The memory wlanutil takes under Wine, against a floor window, side by side in one run:
#
#   scripts/memory-footprint.sh [--seconds S] [--no-build]
#
# Starts wlanutil.exe with the simulated adapter on its Status page, then the floor window of
# bench/memory (a plain window with the same kinds of controls in the same font, and nothing
# else), each on screen for S seconds (default 20), and prints for both: private bytes and
# working set as Wine's GetProcessMemoryInfo gives them, and the Unix process's resident
# anonymous memory (RssAnon), which also counts what Wine's own libraries hold for the process.
# The difference is what the program itself costs. A benchmark to read, not a test: it judges
# nothing. On Windows, wlanmem.exe gives the Windows figures the same way (see the README).
# Environment: WLANUTIL_BUILD (the Windows build to use, default build/win).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
arguments=("$@")
seconds=20
build=1
while [ $# -gt 0 ]; do
    case "$1" in
        --seconds) seconds="${2:?--seconds needs a number}"; shift ;;
        --no-build) build="" ;;
        -h | --help) sed -n '2,13p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
        *) echo "memory-footprint.sh: unknown option $1 (--help lists them)" >&2; exit 2 ;;
    esac
    shift
done
[[ "$seconds" =~ ^[0-9]+$ ]] || { echo "memory-footprint.sh: --seconds takes a whole number" >&2; exit 2; }

export WLANUTIL_BUILD="${WLANUTIL_BUILD:-$root/build/win}"
case "$WLANUTIL_BUILD" in /*) ;; *) export WLANUTIL_BUILD="$PWD/$WLANUTIL_BUILD" ;; esac
# The 32-bit program, natively or through qemu user emulation where the kernel refuses it.
if [ -z "${WLANUTIL_MEMORY_INSIDE:-}" ]; then
    problem32="$("$root/scripts/wine-probe.sh" 32 || true)"
    if [ -n "$problem32" ]; then
        if [ -n "$("$root/scripts/wine-probe.sh" 32 "$root/scripts/qemu-i386-ns.sh" || true)" ]; then
            echo "memory-footprint.sh: the 32-bit program cannot run here: $problem32" >&2
            exit 1
        fi
        echo "memory-footprint.sh: the 32-bit program runs through qemu-i386 ($problem32)" >&2
        export WLANUTIL_MEMORY_INSIDE=1
        exec "$root/scripts/qemu-i386-ns.sh" bash "$0" "${arguments[@]}"
    fi
fi

if [ -n "$build" ]; then
    if [ ! -f "$WLANUTIL_BUILD/CMakeCache.txt" ]; then
        cmake -S "$root" -B "$WLANUTIL_BUILD" -G Ninja \
            -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-i686-w64-mingw32.cmake"
    fi
    cmake --build "$WLANUTIL_BUILD" -j2 --target wlanutil w32n50 floor_window wlanmem
fi

# shellcheck source=wine-env.sh
. "$root/scripts/wine-env.sh"
for file in wlanutil.exe W32N50.DLL floor_window.exe wlanmem.exe; do
    [ -f "$WLANUTIL_BIN/$file" ] || { echo "memory-footprint.sh: $WLANUTIL_BIN/$file is missing" >&2; exit 1; }
done
workdir="$(mktemp -d "${TMPDIR:-/tmp}/wlanutil-memory.XXXXXX")"
finish() {
    wine_env_cleanup
    rm -rf "$workdir"
}
trap finish EXIT
trap 'exit 130' INT TERM
wine_env_check || { echo "memory-footprint.sh: $WINE_ENV_PROBLEM" >&2; exit 1; }
wine_env_setup || { echo "memory-footprint.sh: ${WINE_ENV_PROBLEM:-cannot prepare Wine}" >&2; exit 1; }
wine_run regedit /s "Z:${root//\//\\}\\sim\\default-adapter.reg" >/dev/null 2>&1 ||
    { echo "memory-footprint.sh: could not import sim/default-adapter.reg" >&2; exit 1; }
# As installed: the English catalogue in the working folder.
cp "$root/resources/messages.txt" "$workdir/"

# unix_process NAME: the Unix process of the Wine process of program NAME in this prefix. Its
# first argument is the program's path, after the loaders (qemu, Wine's preloader) if any.
unix_process() {
    local pid program
    for pid in $(pgrep -f "$1" || true); do
        program="$(tr '\0' '\n' <"/proc/$pid/cmdline" 2>/dev/null |
            grep -Ev '(^|/)(qemu-i386[^/]*|wine-preloader|wine64-preloader|wine|wine64)$' | head -n 1)"
        if [ "${program##*[\\/]}" = "$1" ] &&
            tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX"; then
            echo "$pid"
            return
        fi
    done
}

# wlanmem starts each program, and pauses after its measurement for the figures read here.
coproc MEASURE {
    cd "$workdir" && exec "$WLANUTIL_WINE" "$WLANUTIL_BIN/wlanmem.exe" --seconds "$seconds" --pause \
        "$(printf 'Z:%s' "${WLANUTIL_BIN//\//\\}")\\wlanutil.exe" \
        "$(printf 'Z:%s' "${WLANUTIL_BIN//\//\\}")\\floor_window.exe"
}
# (bash forgets a coprocess's descriptors and pid when it ends: kept here.)
measure_pid=$MEASURE_PID
exec {from_measure}<&"${MEASURE[0]}" {to_measure}>&"${MEASURE[1]}"
echo "memory-footprint.sh: each program on screen for $seconds s, then measured (DISPLAY=$DISPLAY)" >&2
while IFS= read -r line <&"$from_measure"; do
    line="${line%$'\r'}"
    if [[ "$line" =~ ^measured\ ([^ ]+)\  ]]; then
        name="${BASH_REMATCH[1]}"
        pid="$(unix_process "$name")"
        anon=""
        [ -z "$pid" ] || anon="$(sed -n 's/^RssAnon:[[:space:]]*\([0-9]*\) kB$/\1/p' "/proc/$pid/status")"
        if [ -n "$anon" ]; then
            printf 'resident anonymous, Unix process (kB)=%s\n' "$anon" >&"$to_measure"
        else
            echo "memory-footprint.sh: no Unix process found for $name" >&2
            printf '\n' >&"$to_measure"
        fi
    else
        printf '%s\n' "$line"
    fi
done
wait "$measure_pid"
