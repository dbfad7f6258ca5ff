#!/usr/bin/env bash
# CTest fixture set-up: starts the display (Xvfb when there is no $DISPLAY), makes the private
# Wine prefix and starts a persistent wineserver, and leaves their whereabouts in the state
# directory for the scenarios. On a machine that cannot run the programs it does nothing: the
# scenarios then report themselves skipped with the reason.
set -euo pipefail
. "$(cd "$(dirname "$0")/../.." && pwd)/scripts/wine-env.sh"

# What an earlier run left behind (interrupted before its clean-up) is stopped first.
bash "$(dirname "$0")/teardown.sh" >/dev/null
if ! wine_env_check; then
    echo "e2e setup: nothing to prepare: $WINE_ENV_PROBLEM"
    exit 0
fi
wine_env_setup
mkdir -p "$WLANUTIL_E2E_STATE"
{
    printf 'display=%q\n' "$DISPLAY"
    printf 'xvfb_pid=%q\n' "$WINE_ENV_XVFB_PID"
    printf 'server_owned=%q\n' "$WINE_ENV_SERVER_OWNED"
    echo checked=1
} >"$WLANUTIL_E2E_STATE/env"
echo "e2e setup: DISPLAY=$DISPLAY WINEPREFIX=$WINEPREFIX"
