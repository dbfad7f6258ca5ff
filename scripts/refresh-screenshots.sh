#!/usr/bin/env bash
# Takes the README's pictures afresh from the end-to-end run and puts them in docs/screenshots/:
#
#   scripts/refresh-screenshots.sh [--no-build]
#
# Runs four scenarios under Wine and copies their pictures: 28_readme_screenshots (the window on
# each page with the English catalogue, at 96 and 120 DPI and in a high-contrast scheme, the tray
# tip and a tray balloon), 27_catalogue_german
# (the Status page and the tray tip with the German catalogue), 45_ap_survey_memory (the AP
# Browser's list with its filters set) and 74_session_files (an access point's signal over an
# eight-hour session file). They run on the 32-bit program,
# through qemu user emulation where the kernel refuses 32-bit executables; only when neither
# works do they run on the 64-bit test build, with a line saying so.
# Environment: WLANUTIL_BUILD (the Windows build to use, default build/win).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
arguments=("$@")
build=1
while [ $# -gt 0 ]; do
    case "$1" in
        --no-build) build="" ;;
        -h | --help) sed -n '2,12p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
        *) echo "refresh-screenshots.sh: unknown option $1 (--help lists them)" >&2; exit 2 ;;
    esac
    shift
done

if [ -z "${WLANUTIL_REFRESH_INSIDE:-}" ]; then
    "$root/scripts/install-deps.sh"
fi

toolchain="$root/cmake/toolchain-i686-w64-mingw32.cmake"
if [ -z "${WLANUTIL_BUILD:-}" ]; then
    export WLANUTIL_BUILD="$root/build/win"
    problem32="$("$root/scripts/wine-probe.sh" 32 || true)"
    if [ -n "$problem32" ]; then
        qemu_problem="$("$root/scripts/wine-probe.sh" 32 "$root/scripts/qemu-i386-ns.sh" || true)"
        if [ -z "$qemu_problem" ]; then
            echo "refresh-screenshots.sh: the 32-bit program runs through qemu-i386 ($problem32)" >&2
            export WLANUTIL_REFRESH_INSIDE=1
            exec "$root/scripts/qemu-i386-ns.sh" bash "$0" "${arguments[@]}"
        fi
        export WLANUTIL_BUILD="$root/build/win64"
        toolchain="$root/cmake/toolchain-x86_64-w64-mingw32.cmake"
        echo "refresh-screenshots.sh: the pictures show the 64-bit test build, not the 32-bit program: $problem32; through qemu: $qemu_problem" >&2
    fi
elif [ "$(cat "$WLANUTIL_BUILD/windows-bits" 2>/dev/null)" = 64 ]; then
    toolchain="$root/cmake/toolchain-x86_64-w64-mingw32.cmake"
fi
case "$WLANUTIL_BUILD" in /*) ;; *) export WLANUTIL_BUILD="$PWD/$WLANUTIL_BUILD" ;; esac

if [ -n "$build" ]; then
    if [ ! -f "$WLANUTIL_BUILD/CMakeCache.txt" ]; then
        cmake -S "$root" -B "$WLANUTIL_BUILD" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain"
    fi
    cmake --build "$WLANUTIL_BUILD" -j2 --target wlanutil w32n50 wlandrive
fi

artefacts="$(mktemp -d "${TMPDIR:-/tmp}/wlanutil-screenshots.XXXXXX")"
trap 'rm -rf "$artefacts"' EXIT
for scenario in 28_readme_screenshots 27_catalogue_german 45_ap_survey_memory 74_session_files; do
    echo "refresh-screenshots.sh: running $scenario"
    E2E_ARTIFACTS_ROOT="$artefacts" bash "$root/tests/e2e/scenarios/$scenario.sh"
done

out="$root/docs/screenshots"
mkdir -p "$out"
# Each picture under a name that does not change with the scenarios' numbering.
copy() {
    [ -f "$artefacts/$1" ] || { echo "refresh-screenshots.sh: $1 was not taken" >&2; exit 1; }
    cp "$artefacts/$1" "$out/$2"
}
for shot in 0-status 1-counter 2-ap-browser 3-channels 4-configuration 5-encryption 6-profiles \
    7-about 8-align; do
    copy "28_readme_screenshots/window-$shot.png" "${shot#?-}.png"
    copy "28_readme_screenshots/window-$shot-120dpi.png" "${shot#?-}-120dpi.png"
    copy "28_readme_screenshots/window-$shot-high-contrast.png" "${shot#?-}-high-contrast.png"
done
copy 28_readme_screenshots/tray-tip.png tray-tip.png
copy 28_readme_screenshots/balloon.png balloon.png
copy 27_catalogue_german/page-0.png status-german.png
copy 27_catalogue_german/tip-connected.png tray-tip-german.png
copy 45_ap_survey_memory/ap-filtered.png ap-filtered.png
copy 74_session_files/session-plot.png session-plot.png
echo "refresh-screenshots.sh: pictures of $(basename "$WLANUTIL_BUILD") in $out"
