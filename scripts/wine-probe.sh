#!/usr/bin/env bash
# Can Wine run this machine's Windows programs of one bitness? Prints nothing and exits 0 when
# it can, else prints why and exits 1:
#
#   scripts/wine-probe.sh BITS [RUNNER]...
#
# BITS is 32 or 64; RUNNER is a command prefix to try it through, such as
# scripts/qemu-i386-ns.sh. WLANUTIL_BUILD names the build whose prefix settings apply.
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bits="${1:?usage: wine-probe.sh BITS [RUNNER]...}"
shift
problem="$(
    WLANUTIL_WINE_BITS="$bits" "$@" bash -c '
        . "$1/scripts/wine-env.sh"
        if ! wine_env_check; then
            printf "%s" "$WINE_ENV_PROBLEM"
        elif ! timeout 120 "$WLANUTIL_WINE" --version >/dev/null 2>&1; then
            printf "%s --version failed or took over 120 s" "$WLANUTIL_WINE"
        fi' _ "$root" 2>&1
)"
[ -z "$problem" ] && exit 0
printf '%s\n' "$problem"
exit 1
