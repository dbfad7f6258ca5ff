#!/usr/bin/env bash
# Runs one command with Wine ready for a Windows build's programs, then stops what it started:
#
#   WLANUTIL_BUILD=build/test-win scripts/wine-session.sh ctest --test-dir build/test-win
#
# It prepares a display (Xvfb without $DISPLAY), the build's private prefix and a persistent
# wineserver (scripts/wine-env.sh, whose settings it takes from the environment), runs the
# command, and stops the server and the display. Run it inside scripts/qemu-i386-ns.sh where
# 32-bit programs start only through qemu, so that the server lives and dies in the namespace
# of the programs it serves.
# Exit code: the command's, or 125 when Wine cannot be prepared (the reason on standard error).
set -uo pipefail
# shellcheck source=wine-env.sh
. "$(cd "$(dirname "$0")" && pwd)/wine-env.sh"

if [ $# -eq 0 ]; then
    echo "wine-session: usage: wine-session.sh COMMAND [ARGS]..." >&2
    exit 125
fi
trap wine_env_cleanup EXIT
if ! wine_env_setup; then
    echo "wine-session: cannot prepare Wine: $WINE_ENV_PROBLEM" >&2
    exit 125
fi
"$@"
