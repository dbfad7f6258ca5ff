#!/usr/bin/env bash
# CTest fixture clean-up: stops what setup.sh started.
set -euo pipefail
. "$(cd "$(dirname "$0")/../.." && pwd)/scripts/wine-env.sh"

file="$WLANUTIL_E2E_STATE/env"
[ -f "$file" ] || exit 0
display="" xvfb_pid="" server_owned=""
# shellcheck disable=SC1090
. "$file"
if [ -n "$server_owned" ]; then
    wineserver -k >/dev/null 2>&1 || true
    wineserver -w >/dev/null 2>&1 || true
fi
if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
fi
rm -rf "$WLANUTIL_E2E_STATE"
echo "e2e teardown: done"
