# shellcheck shell=bash
# Sourced by the run, test and scenario scripts: a private Wine prefix, a display and a
# persistent wineserver for running the Windows build under Wine.
#
# Settings (environment, all optional):
#   WLANUTIL_BUILD      the Windows build directory            (default: <repo>/build/win)
#   WLANUTIL_BIN        where wlanutil.exe and the DLL are      (default: $WLANUTIL_BUILD/bin)
#   WLANUTIL_WINEPREFIX the private prefix                      (default: $WLANUTIL_BUILD/wineprefix)
#                       Another prefix than the default (a second lane of scenarios) starts
#                       as a copy of the default one when that is ready, instead of wineboot.
#   WLANUTIL_WINE_BITS  32 or 64: which Wine loader runs the programs, in a prefix of that kind
#                       (default: what the build says in its file windows-bits, else 32); 64 is
#                       for the 64-bit test build, on machines that cannot execute 32-bit code
#   WLANUTIL_WINE       the 32-bit loader (default: wine)
#   WLANUTIL_WINE64     the 64-bit loader (default: wine64, in PATH or /usr/lib/wine)
#   WLANUTIL_WINE_LOG   a file that keeps the standard error of the session's first program
#                       and of Wine's background processes it starts (default: none; with
#                       WINEDEBUG=err+all, say, it keeps their error lines)
#
# Functions: wine_env_setup (display, prefix, server), wine_env_cleanup (stops what this shell
# started), wine_env_check (can this machine run the programs at all?), wine_run (the loader).
# A failing check or set-up leaves the reason in WINE_ENV_PROBLEM.

WLANUTIL_ROOT="${WLANUTIL_ROOT:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"
WLANUTIL_BUILD="${WLANUTIL_BUILD:-$WLANUTIL_ROOT/build/win}"
# Wine takes only absolute prefix paths.
case "$WLANUTIL_BUILD" in /*) ;; *) WLANUTIL_BUILD="$PWD/$WLANUTIL_BUILD" ;; esac
WLANUTIL_BIN="${WLANUTIL_BIN:-$WLANUTIL_BUILD/bin}"
if [ -z "${WLANUTIL_WINE_BITS:-}" ]; then
    WLANUTIL_WINE_BITS="$(cat "$WLANUTIL_BUILD/windows-bits" 2>/dev/null || echo 32)"
fi

WLANUTIL_WINEPREFIX_BASE="$WLANUTIL_BUILD/wineprefix"
export WINEPREFIX="${WLANUTIL_WINEPREFIX:-$WLANUTIL_WINEPREFIX_BASE}"
export WINEDEBUG="${WINEDEBUG:--all}"
# A fresh prefix would offer to install Mono and Gecko in a dialog: nothing here needs them.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"

# One registry view either way: Wine's reg.exe, regedit and sc are of the programs' kind and
# see the same keys. Only 64-bit programs run in a 64-bit prefix: nothing here starts the
# 32-bit loader then, which a kernel without IA-32 emulation cannot execute.
if [ "$WLANUTIL_WINE_BITS" = 64 ]; then
    export WINEARCH=win64
    # Debian's wine script prefers the 32-bit loader; name the 64-bit one, also for the
    # processes Wine starts itself.
    WLANUTIL_WINE="${WLANUTIL_WINE64:-$(command -v wine64 || echo /usr/lib/wine/wine64)}"
    export WINELOADER="$WLANUTIL_WINE"
else
    WLANUTIL_WINE_BITS=32
    export WINEARCH=win32
    WLANUTIL_WINE="${WLANUTIL_WINE:-wine}"
fi

# Where a CTest setup step leaves the display and server it started for the scenarios.
WLANUTIL_E2E_STATE="${WLANUTIL_E2E_STATE:-$WLANUTIL_BUILD/e2e-state}"

WINE_ENV_XVFB_PID=""       # the Xvfb this shell started
WINE_ENV_SERVER_OWNED=""   # 1 when this shell started the wineserver
WINE_ENV_PROBLEM=""

wine_run() { "$WLANUTIL_WINE" "$@"; }

wine_env_log() { echo "wine-env: $*" >&2; }

# True unless an enabled qemu-i386 binfmt_misc entry names an emulator older than qemu 10.
wine_env_qemu_usable() {
    local entry=/proc/sys/fs/binfmt_misc/qemu-i386 emulator version
    [ "$(head -n 1 "$entry" 2>/dev/null)" = enabled ] || return 0
    emulator="$(sed -n 's/^interpreter //p' "$entry")"
    version="$("$emulator" --version 2>/dev/null | sed -n 's/.*version \([0-9][0-9.]*\).*/\1/p' | head -n 1)"
    if [ -z "$version" ] || [ "${version%%.*}" -lt 10 ]; then
        WINE_ENV_PROBLEM="32-bit executables run here through qemu user emulation ($emulator, version ${version:-unknown}), and Wine needs qemu 10 or later there: older ones take minutes to start each Wine process"
        return 1
    fi
    return 0
}

# True when Wine can start programs of the chosen bitness here. A kernel started without IA-32
# emulation cannot execute Wine's 32-bit loader at all; say so instead of failing later.
wine_env_check() {
    local out
    # Checked once per shell, and not again by a scenario whose CTest set-up step checked it
    # (each check starts a Wine process: a second or so under qemu).
    [ -z "${WINE_ENV_CHECKED:-}" ] || return 0
    if [ -n "${WLANUTIL_E2E_STATE:-}" ] && grep -qx 'checked=1' "$WLANUTIL_E2E_STATE/env" 2>/dev/null; then
        WINE_ENV_CHECKED=1
        return 0
    fi
    if ! command -v "$WLANUTIL_WINE" >/dev/null 2>&1 && [ ! -x "$WLANUTIL_WINE" ]; then
        WINE_ENV_PROBLEM="Wine ($WLANUTIL_WINE) is not installed: run scripts/install-deps.sh"
        return 1
    fi
    # binfmt_misc entries come before the kernel's own ELF loader: with a qemu-i386 entry every
    # 32-bit executable runs under user-mode emulation. From qemu 10 on Wine runs well there
    # (scripts/qemu-i386-ns.sh sets that up privately); an older emulator ignores
    # MAP_FIXED_NOREPLACE and Wine takes minutes to start each process.
    if [ "$WLANUTIL_WINE_BITS" = 32 ] && ! wine_env_qemu_usable; then
        return 1
    fi
    if ! out=$(timeout 60 "$WLANUTIL_WINE" --version 2>&1); then
        WINE_ENV_PROBLEM="Wine cannot start ${WLANUTIL_WINE_BITS}-bit programs on this machine ($WLANUTIL_WINE --version: ${out//$'\n'/ })"
        if [ "$WLANUTIL_WINE_BITS" = 32 ] && ! /usr/lib/wine/wine --version >/dev/null 2>&1 &&
            grep -q 'Exec format error' <<<"$out"; then
            WINE_ENV_PROBLEM="$WINE_ENV_PROBLEM; the kernel refuses 32-bit executables (booted without IA-32 emulation, e.g. ia32_emulation=off), so no 32-bit Windows program can run here"
        fi
        return 1
    fi
    WINE_ENV_CHECKED=1
    return 0
}

# Adopts the display and server of a CTest setup step when they are still alive.
wine_env_adopt() {
    local file="$WLANUTIL_E2E_STATE/env"
    [ -f "$file" ] || return 1
    local display="" xvfb_pid=""
    # shellcheck disable=SC1090
    . "$file"
    if [ -n "$xvfb_pid" ] && ! kill -0 "$xvfb_pid" 2>/dev/null; then
        return 1
    fi
    if [ -n "$display" ]; then
        export DISPLAY="$display"
    fi
    return 0
}

wine_env_start_display() {
    if [ -n "${DISPLAY:-}" ]; then
        return 0
    fi
    if ! command -v Xvfb >/dev/null 2>&1; then
        wine_env_log "no \$DISPLAY and no Xvfb: run scripts/install-deps.sh"
        return 1
    fi
    local fifo number=""
    fifo=$(mktemp -u "${TMPDIR:-/tmp}/wlanutil-xvfb.XXXXXX")
    mkfifo "$fifo"
    # Xvfb picks a free display itself and writes its number once it accepts clients.
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
    WINE_ENV_XVFB_PID=$!
    read -r -t 20 number <"$fifo" || true
    rm -f "$fifo"
    if [ -z "$number" ] || ! kill -0 "$WINE_ENV_XVFB_PID" 2>/dev/null; then
        wine_env_log "Xvfb did not start"
        WINE_ENV_XVFB_PID=""
        return 1
    fi
    export DISPLAY=":$number"
}

# Creates the prefix once (10 to 20 s); a stamp naming its kind marks a finished one (a prefix
# of the other kind is made afresh), a lock keeps two scripts from building it at the same time.
wine_env_prefix() {
    local stamp="$WINEPREFIX/.wlanutil-ready"
    [ "$(cat "$stamp" 2>/dev/null)" = "$WINEARCH" ] && return 0
    mkdir -p "$(dirname "$WINEPREFIX")"
    (
        flock 9
        [ "$(cat "$stamp" 2>/dev/null)" = "$WINEARCH" ] && exit 0
        if [ -d "$WINEPREFIX" ]; then
            wineserver -k >/dev/null 2>&1 || true
            wineserver -w >/dev/null 2>&1 || true
            rm -rf "$WINEPREFIX"
        fi
        # Another lane's prefix is a copy of the default one (seconds, where wineboot takes
        # half a minute or more under qemu). Wine keeps no path of the prefix inside it, and
        # the server writes each registry file whole, so a copy taken while the default
        # prefix's server runs is a consistent one.
        local base="$WLANUTIL_WINEPREFIX_BASE"
        if [ "$WINEPREFIX" != "$base" ] && [ "$(cat "$base/.wlanutil-ready" 2>/dev/null)" = "$WINEARCH" ]; then
            wine_env_log "copying the Wine prefix $base to $WINEPREFIX"
            if cp -a "$base" "$WINEPREFIX.copy" && mv "$WINEPREFIX.copy" "$WINEPREFIX"; then
                exit 0
            fi
            rm -rf "$WINEPREFIX.copy"
        fi
        wine_env_log "creating the Wine prefix $WINEPREFIX"
        timeout 300 "$WLANUTIL_WINE" wineboot -i >/dev/null 2>&1 || {
            wine_env_log "wineboot failed or did not finish in 300 s"
            wineserver -k >/dev/null 2>&1 || true
            exit 1
        }
        # Without a window manager (Xvfb) Wine's own management makes every hide, destroy and
        # tray-icon removal wait 2 s and leaves windows without a caption.
        wine_run reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f \
            >/dev/null 2>&1 || { wine_env_log "cannot set Managed=N"; exit 1; }
        wineserver -w
        echo "$WINEARCH" >"$stamp"
    ) 9>"$WINEPREFIX.lock"
}

wine_env_start_server() {
    # A server already serving this prefix keeps running; a second -p exits at once.
    if [ -z "${WINE_ENV_ADOPTED:-}" ]; then
        WINE_ENV_SERVER_OWNED=1
    fi
    wineserver -p >/dev/null 2>&1 || true
    # The first program of a session starts Wine's own background processes (services,
    # winedevice, plugplay, rpcss; not explorer, which the first program that needs the desktop
    # starts, and which ends a second after the last such program), which inherit its standard
    # error and keep it open while the server runs: a test runner reading a program's output through a pipe would then wait
    # for their end. Started here, with no such handles, they never hold a caller's pipe. A
    # session adopted from a CTest set-up step has them already (a process start saved per
    # scenario: seconds under qemu).
    [ -n "${WINE_ENV_ADOPTED:-}" ] ||
        wine_run wineboot </dev/null >/dev/null 2>>"${WLANUTIL_WINE_LOG:-/dev/null}" || true
}

wine_env_setup() {
    wine_env_check || return 1
    WINE_ENV_ADOPTED=""
    if wine_env_adopt; then
        WINE_ENV_ADOPTED=1
    fi
    wine_env_start_display || {
        WINE_ENV_PROBLEM="no display: \$DISPLAY is unset and Xvfb did not start"
        return 1
    }
    wine_env_prefix || {
        WINE_ENV_PROBLEM="cannot create the Wine prefix $WINEPREFIX (wineboot failed or took over 300 s)"
        return 1
    }
    wine_env_start_server
}

# Stops what this shell started: the Wine processes of the prefix with their server, and Xvfb.
wine_env_cleanup() {
    if [ -n "$WINE_ENV_SERVER_OWNED" ]; then
        wineserver -k >/dev/null 2>&1 || true
        wineserver -w >/dev/null 2>&1 || true
        WINE_ENV_SERVER_OWNED=""
    fi
    if [ -n "$WINE_ENV_XVFB_PID" ]; then
        kill "$WINE_ENV_XVFB_PID" 2>/dev/null || true
        wait "$WINE_ENV_XVFB_PID" 2>/dev/null || true
        WINE_ENV_XVFB_PID=""
    fi
}
