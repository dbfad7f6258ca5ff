#!/usr/bin/env bash
# Builds wlanutil.exe with the adapter simulator (W32N50.DLL) and runs it under Wine.
#
# Usage: scripts/run.sh [--screenshot-only] [--timeout SECONDS] [--delay SECONDS]
#                       [--workdir DIR] [--no-build]
#
#   --screenshot-only  start, wait --delay seconds, save a screenshot, close the program
#   --timeout S        close the program after S seconds (unattended runs)
#   --delay S          seconds before the screenshot (default 5)
#   --workdir DIR      the program's working directory (default build/run): put messages.txt
#                      and the .ico files there
#   --no-build         use the existing build
#
# Without $DISPLAY the program runs on a virtual screen (Xvfb) and a screenshot is saved to
# <workdir>/screenshot.png after --delay seconds. It runs until it ends or Ctrl-C.
# Where the kernel refuses 32-bit executables the program runs through qemu user emulation in a
# private namespace (scripts/qemu-i386-ns.sh); only when that cannot be set up does the 64-bit
# test build run instead, with a line saying why.
# Environment: WLANUTIL_BUILD (build directory, default build/win, or build/win64 with the
# 64-bit test build where the 32-bit program cannot run at all), WLANSIM_SCENARIO (a
# scenario file for the simulator, see sim/SCENARIO.md); the simulator's request log goes to
# <workdir>/wlansim.log.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
arguments=("$@")

screenshot_only=""
timeout_s=""
delay=5
workdir="$root/build/run"
build=1
while [ $# -gt 0 ]; do
    case "$1" in
        --screenshot-only) screenshot_only=1 ;;
        --timeout) timeout_s="${2:?--timeout needs seconds}"; shift ;;
        --delay) delay="${2:?--delay needs seconds}"; shift ;;
        --workdir) workdir="${2:?--workdir needs a directory}"; shift ;;
        --no-build) build="" ;;
        -h | --help) sed -n '2,19p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
        *) echo "run.sh: unknown option $1 (--help lists them)" >&2; exit 2 ;;
    esac
    shift
done
for number in "$delay" ${timeout_s:+"$timeout_s"}; do
    [[ "$number" =~ ^[0-9]+$ ]] || { echo "run.sh: '$number' is not a number of seconds" >&2; exit 2; }
done

"$root/scripts/install-deps.sh"

# The program is 32-bit. A kernel without IA-32 emulation cannot execute it; there it runs
# through qemu in a private namespace, and only when that fails does the 64-bit test build of
# the same sources run instead, under 64-bit Wine.
toolchain="$root/cmake/toolchain-i686-w64-mingw32.cmake"
if [ -z "${WLANUTIL_BUILD:-}" ]; then
    export WLANUTIL_BUILD="$root/build/win"
    problem32="$("$root/scripts/wine-probe.sh" 32)" || true
    if [ -n "$problem32" ]; then
        qemu_problem="$("$root/scripts/wine-probe.sh" 32 "$root/scripts/qemu-i386-ns.sh")" || true
        if [ -z "$qemu_problem" ]; then
            echo "run.sh: running the 32-bit program through qemu-i386 user emulation ($problem32)" >&2
            exec "$root/scripts/qemu-i386-ns.sh" bash "$0" "${arguments[@]}"
        fi
        export WLANUTIL_BUILD="$root/build/win64"
        toolchain="$root/cmake/toolchain-x86_64-w64-mingw32.cmake"
        echo "run.sh: running the 64-bit test build ($WLANUTIL_BUILD), not the 32-bit program: $problem32; through qemu: $qemu_problem" >&2
    fi
elif [ "$(cat "$WLANUTIL_BUILD/windows-bits" 2>/dev/null)" = 64 ]; then
    toolchain="$root/cmake/toolchain-x86_64-w64-mingw32.cmake"
    echo "run.sh: $WLANUTIL_BUILD is the 64-bit test build, not the 32-bit program" >&2
fi

if [ -n "$build" ]; then
    if [ ! -f "$WLANUTIL_BUILD/CMakeCache.txt" ]; then
        cmake -S "$root" -B "$WLANUTIL_BUILD" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain"
    fi
    cmake --build "$WLANUTIL_BUILD" -j2 --target wlanutil w32n50 wlandrive
fi

# shellcheck source=wine-env.sh
. "$root/scripts/wine-env.sh"
for file in wlanutil.exe W32N50.DLL wlandrive.exe; do
    [ -f "$WLANUTIL_BIN/$file" ] || { echo "run.sh: $WLANUTIL_BIN/$file is missing" >&2; exit 1; }
done

app_pid=""
stop() {
    if [ -n "$app_pid" ] && kill -0 "$app_pid" 2>/dev/null; then
        kill "$app_pid" 2>/dev/null || true
        wait "$app_pid" 2>/dev/null || true
    fi
    wine_env_cleanup
}
trap stop EXIT
trap 'exit 130' INT TERM

had_display="${DISPLAY:-}"
wine_env_setup || { echo "run.sh: ${WINE_ENV_PROBLEM:-cannot prepare Wine}" >&2; exit 1; }

if [ -f "$root/sim/default-adapter.reg" ]; then
    wine_run regedit /s "Z:${root//\//\\}\\sim\\default-adapter.reg" >/dev/null 2>&1 ||
        echo "run.sh: could not import sim/default-adapter.reg" >&2
fi

mkdir -p "$workdir"
workdir="$(cd "$workdir" && pwd)"
export WLANSIM_LOG="Z:${workdir//\//\\}\\wlansim.log"
if [ -n "${WLANSIM_SCENARIO:-}" ] && [[ "$WLANSIM_SCENARIO" == /* ]]; then
    export WLANSIM_SCENARIO="Z:${WLANSIM_SCENARIO//\//\\}"
fi

echo "run.sh: starting wlanutil.exe in $workdir (DISPLAY=$DISPLAY)"
(cd "$workdir" && exec "$WLANUTIL_WINE" "$WLANUTIL_BIN/wlanutil.exe") &
app_pid=$!

close_program() {
    "$WLANUTIL_WINE" "$WLANUTIL_BIN/wlandrive.exe" --timeout 10000 close 2>/dev/null | tr -d '\r' || true
}

if [ -z "$had_display" ] || [ -n "$screenshot_only" ]; then
    # Wine's first start in a session takes a while: count the delay from the window's showing.
    "$WLANUTIL_WINE" "$WLANUTIL_BIN/wlandrive.exe" --timeout 60000 wait-window >/dev/null ||
        echo "run.sh: the window did not show within 60 s" >&2
    sleep "$delay"
    if kill -0 "$app_pid" 2>/dev/null; then
        import -window root "$workdir/screenshot.png"
        echo "run.sh: screenshot saved to $workdir/screenshot.png"
    else
        echo "run.sh: the program ended before the screenshot" >&2
    fi
fi
if [ -n "$screenshot_only" ]; then
    close_program
elif [ -n "$timeout_s" ]; then
    waited=0
    while kill -0 "$app_pid" 2>/dev/null && [ "$waited" -lt "$timeout_s" ]; do
        sleep 1
        waited=$((waited + 1))
    done
    close_program
else
    [ -n "$had_display" ] || echo "run.sh: running on a virtual screen; Ctrl-C stops it"
fi
status=0
wait "$app_pid" || status=$?
app_pid=""
echo "run.sh: wlanutil.exe ended with exit code $status"
exit "$status"
