# shellcheck shell=bash disable=SC2034
# (SC2034: the variables set here are read by the scenario scripts.)
# Helpers for the end-to-end scenarios. A scenario is a bash script that sources this file,
# calls e2e_begin, starts the program, drives it with wlandrive.exe and checks what a user
# sees, what landed in the registry and what reached the simulator:
#
#   . "$(dirname "$0")/../lib.sh"
#   e2e_begin
#   e2e_seed_default_adapter
#   app_start
#   expect_drive "title=Wireless USB utility" title
#
# Every scenario runs in a fresh temporary working directory ($E2E_WORK: the program reads
# messages.txt and the .ico files from there) and keeps its screenshots and logs in
# $E2E_ARTIFACTS (<build>/e2e-artifacts/<scenario>). Exit codes: 0 passed, 1 failed,
# 77 skipped (this machine cannot run the Windows programs).

set -euo pipefail

# A command that does not exist (a name mistyped, a function a library lost) fails the scenario.
# set -e alone misses it wherever bash ignores a failure: inside a condition, before || or &&,
# in a function called from one. Bash runs this handler in a child environment, so it signals
# the scenario's own shell, whose trap ends it.
command_not_found_handle() {
    printf 'FAIL [%s] no such command: %s\n' "${E2E_NAME:-?}" "$1" >&2
    kill -USR1 "$$"
    return 127
}
trap 'exit 127' USR1

E2E_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
WLANUTIL_ROOT="$(cd "$E2E_DIR/../.." && pwd)"
# shellcheck source=../../scripts/wine-env.sh
. "$WLANUTIL_ROOT/scripts/wine-env.sh"

E2E_NAME="${E2E_NAME:-$(basename "$0" .sh)}"
E2E_ARTIFACTS="${E2E_ARTIFACTS_ROOT:-$WLANUTIL_BUILD/e2e-artifacts}/$E2E_NAME"
E2E_SKIP=77
E2E_EXE="${E2E_EXE:-wlanutil.exe}"        # the program a scenario starts
# Under qemu user emulation (32-bit programs on a kernel that refuses them) every Wine process
# and every wineserver round trip is several times slower: the waits get longer there. A
# passing wait returns early either way. E2E_QEMU is 1 there: the program's Unix process is then
# the emulator's, and what the system says of its memory includes the emulator's own.
if [ "$WLANUTIL_WINE_BITS" = 32 ] && [ "$(head -n 1 /proc/sys/fs/binfmt_misc/qemu-i386 2>/dev/null)" = enabled ]; then
    E2E_QEMU=1
    E2E_SLOW=3
else
    E2E_QEMU=""
    E2E_SLOW=1
fi
# Deadlines, not expected times: a passing wait ends as soon as its outcome shows, so they are
# set for the slowest machine we know (qemu with every core busy elsewhere).
E2E_TIMEOUT_MS="${E2E_TIMEOUT_MS:-$((60000 * E2E_SLOW))}"  # the driver's waits
E2E_WAIT_S="${E2E_WAIT_S:-$((60 * E2E_SLOW))}"             # eventually-assertions, process exits
E2E_WORK=""
E2E_SIMLOG=""
E2E_CHECKS=0
E2E_FAILED=""
APP_PID=""
APP_STARTS=0
DRIVE_OUT=""
SIM_REVISION=0

# Windows path of a Linux file: Wine maps the whole file system to drive Z:.
wine_path() { printf 'Z:%s' "${1//\//\\}"; }

e2e_log() { echo "[$E2E_NAME] $*" >&2; }

e2e_skip() {
    e2e_log "SKIPPED: $*"
    exit "$E2E_SKIP"
}

e2e_fail() {
    E2E_FAILED=1
    {
        echo "FAIL [$E2E_NAME] $1"
        shift
        local line
        for line in "$@"; do
            echo "  $line"
        done
    } >&2
    exit 1
}

# Quotes a possibly multi-line value for failure output.
e2e_show() {
    if [[ "$1" == *$'\n'* ]]; then
        printf '%s' "$1" | sed 's/^/      | /'
    else
        printf "'%s'" "$1"
    fi
}

e2e_begin() {
    if ! wine_env_check; then
        e2e_skip "$WINE_ENV_PROBLEM"
    fi
    [ -f "$WLANUTIL_BIN/wlandrive.exe" ] ||
        e2e_fail "wlandrive.exe is not built" "looked in $WLANUTIL_BIN (set WLANUTIL_BUILD)"
    [ -f "$WLANUTIL_BIN/$E2E_EXE" ] ||
        e2e_fail "$E2E_EXE is not built" "looked in $WLANUTIL_BIN (set WLANUTIL_BUILD)"
    rm -rf "$E2E_ARTIFACTS"
    mkdir -p "$E2E_ARTIFACTS"
    E2E_WORK="$(mktemp -d "${TMPDIR:-/tmp}/wlanutil-e2e.XXXXXX")"
    trap e2e_end EXIT
    trap 'exit 130' INT TERM
    wine_env_setup || e2e_fail "cannot prepare Wine" "$WINE_ENV_PROBLEM"
    # The simulator DLL reads these through the Windows API: give it Windows paths.
    E2E_SIMLOG="$E2E_WORK/wlansim.log"
    export WLANSIM_LOG
    WLANSIM_LOG="$(wine_path "$E2E_SIMLOG")"
    unset WLANSIM_SCENARIO
    # What the program keeps per user from one start to the next (the window's place and page,
    # the tray's notification switches, the AP Browser's filters, the GPS receiver's port) would
    # carry over from the scenario before in the lane's prefix: each scenario starts as a first
    # start does. Profiles are each scenario's own.
    reg_delete_key 'HKEY_CURRENT_USER\Software\wlanutil\Window'
    reg_delete_key 'HKEY_CURRENT_USER\Software\wlanutil\Settings'
    reg_delete_key 'HKEY_CURRENT_USER\Software\wlanutil\ApBrowser'
    reg_delete_key 'HKEY_CURRENT_USER\Software\wlanutil\Gps'
}

e2e_end() {
    local rc=$?
    trap - EXIT
    if [ "$rc" -ne 0 ] && [ "$rc" -ne "$E2E_SKIP" ] && [ -n "$E2E_WORK" ]; then
        e2e_keep_evidence
    fi
    app_stop
    # A scenario's own clean-up (such as uninstalling what it installed into the shared prefix)
    # runs whether it passed or not, while the driver still serves its registry commands.
    if declare -F e2e_cleanup >/dev/null; then
        e2e_cleanup || e2e_log "its clean-up failed"
    fi
    drive_server_stop
    if [ -n "$E2E_WORK" ]; then
        if [ -f "$E2E_WORK/wlansim.log" ]; then
            cp "$E2E_WORK/wlansim.log" "$E2E_ARTIFACTS/"
        fi
        rm -rf "$E2E_WORK"
    fi
    wine_env_cleanup
    if [ "$rc" -eq 0 ]; then
        echo "PASS [$E2E_NAME] $E2E_CHECKS checks; artefacts in $E2E_ARTIFACTS"
    elif [ "$rc" -ne "$E2E_SKIP" ]; then
        [ -n "$E2E_FAILED" ] || echo "FAIL [$E2E_NAME] exit code $rc" >&2
        echo "  artefacts in $E2E_ARTIFACTS" >&2
    fi
    exit "$rc"
}

# On failure: what the screen and the window looked like, and the working directory.
e2e_keep_evidence() {
    screenshot failure 2>/dev/null || true
    if app_running; then
        drive_try --timeout 2000 list || true
        printf '%s\n%s\n' "$DRIVE_OUT" "$DRIVE_ERR" >"$E2E_ARTIFACTS/failure-controls.txt"
    fi
    cp -r "$E2E_WORK" "$E2E_ARTIFACTS/workdir" 2>/dev/null || true
}

# --- the program --------------------------------------------------------------------------

# Starts the program (or $1) in $E2E_WORK in the background and waits until its window shows.
app_start() {
    app_start_nowait "$@"
    drive wait-window
}

# app_ended_before WHAT: the program of an earlier start has ended, or ends within E2E_WAIT_S
# (the Windows process ends before Wine's Unix process does: a start right after the driver's
# close can see the Unix process still there); it is then reaped.
app_ended_before() {
    app_gone() { ! app_running; }
    eventually app_gone || e2e_fail "$1: the program from an earlier start still runs"
    if [ -n "$APP_PID" ]; then
        wait "$APP_PID" 2>/dev/null || true
        APP_PID=""
    fi
}

# app_start_nowait [EXE [ARGUMENTS...]]: the arguments go on the program's command line.
app_start_nowait() {
    local exe="${1:-$E2E_EXE}"
    [ "$#" -eq 0 ] || shift
    app_ended_before app_start
    APP_STARTS=$((APP_STARTS + 1))
    (
        cd "$E2E_WORK"
        exec "$WLANUTIL_WINE" "$WLANUTIL_BIN/$exe" "$@"
    ) >"$E2E_ARTIFACTS/app-$APP_STARTS.stdout" 2>"$E2E_ARTIFACTS/app-$APP_STARTS.stderr" &
    APP_PID=$!
}

# Starts the program with another command (such as Wine's start on a shortcut) in the
# background in $E2E_WORK, and waits until its window shows. The command must last as long as
# the program does.
app_start_command() {
    app_ended_before app_start_command
    APP_STARTS=$((APP_STARTS + 1))
    (
        cd "$E2E_WORK"
        exec "$@"
    ) >"$E2E_ARTIFACTS/app-$APP_STARTS.stdout" 2>"$E2E_ARTIFACTS/app-$APP_STARTS.stderr" &
    APP_PID=$!
    drive wait-window
}

app_running() { [ -n "$APP_PID" ] && kill -0 "$APP_PID" 2>/dev/null; }

# Waits up to $1 seconds (default $E2E_WAIT_S) for the program to end; sets APP_EXIT.
app_wait_exit() {
    local limit="${1:-$E2E_WAIT_S}" waited=0
    [ -n "$APP_PID" ] || e2e_fail "app_wait_exit: no program was started"
    while kill -0 "$APP_PID" 2>/dev/null; do
        if [ "$waited" -ge $((limit * 10)) ]; then
            e2e_fail "the program did not end within $limit s"
        fi
        sleep 0.1
        waited=$((waited + 1))
    done
    APP_EXIT=0
    wait "$APP_PID" || APP_EXIT=$?
    APP_PID=""
}

# Closes the window so that the program removes its tray icon (Wine's tray keeps the icons of
# a killed process), then kills what is left.
app_stop() {
    if app_running; then
        drive_try --timeout 3000 close || true
    fi
    app_kill
}

app_kill() {
    if app_running; then
        kill "$APP_PID" 2>/dev/null || true
        wait "$APP_PID" 2>/dev/null || true
    fi
    APP_PID=""
}

# Runs a second copy of the program in the foreground, in the same working directory, for at
# most $1 seconds, with the rest of the arguments on its command line; sets SECOND_EXIT (124
# when it had to be stopped).
app_run_second() {
    local limit="${1:-$E2E_WAIT_S}"
    [ "$#" -eq 0 ] || shift
    SECOND_EXIT=0
    (cd "$E2E_WORK" && exec timeout "$limit" "$WLANUTIL_WINE" "$WLANUTIL_BIN/$E2E_EXE" "$@") \
        >"$E2E_ARTIFACTS/second.stdout" 2>"$E2E_ARTIFACTS/second.stderr" || SECOND_EXIT=$?
}

# --- the driver ---------------------------------------------------------------------------

# The driver runs as one server process per scenario (wlandrive --serve), started at the first
# call: under qemu user emulation every Wine process takes seconds to start, and a scenario
# makes dozens of calls. Each call is still one invocation with the arguments a command line
# would have, run with a fresh driver, and fails or answers as that command line would.
DRIVE_SERVER_PID=""
DRIVE_CALL_TIMEOUT_S=120

drive_server_start() {
    # Sets DRIVE_SERVER (its output and input) and DRIVE_SERVER_PID.
    coproc DRIVE_SERVER {
        exec "$WLANUTIL_WINE" "$WLANUTIL_BIN/wlandrive.exe" --serve 2>>"$E2E_ARTIFACTS/drive-server.err"
    }
}

# Ends the server: at the end of its input it exits; one that does not is killed.
drive_server_stop() {
    # (bash unsets DRIVE_SERVER_PID itself once the server has ended.)
    [ -n "${DRIVE_SERVER_PID:-}" ] || return 0
    local pid="$DRIVE_SERVER_PID" waited=0 fd="${DRIVE_SERVER[1]:-}"
    DRIVE_SERVER_PID=""
    [ -z "$fd" ] || eval "exec $fd>&-"
    while kill -0 "$pid" 2>/dev/null && [ "$waited" -lt 50 ]; do
        sleep 0.1
        waited=$((waited + 1))
    done
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

# drive_call ARG...: one invocation of the driver with these arguments (after --timeout
# E2E_TIMEOUT_MS); DRIVE_OUT gets its output (CR-free, without trailing line feeds),
# DRIVE_ERR its failure message; returns its exit code (124 when it did not answer in time).
# The driver's own waits end first, with their message: the answer is awaited for a minute
# longer than the longest of them (at least DRIVE_CALL_TIMEOUT_S).
drive_call() {
    local request="" arg line rc="" first=1 wait_ms="$E2E_TIMEOUT_MS" previous="" answer_s
    if [ -z "${DRIVE_SERVER_PID:-}" ] || ! kill -0 "$DRIVE_SERVER_PID" 2>/dev/null ||
        [ -z "${DRIVE_SERVER[1]:-}" ]; then
        drive_server_stop
        drive_server_start
    fi
    for arg in --timeout "$E2E_TIMEOUT_MS" "$@"; do
        [ -n "$first" ] || request+=$'\x1f'
        request+="${arg//$'\n'/$'\x1e'}"
        first=""
        if [ "$previous" = --timeout ] && [[ "$arg" =~ ^[0-9]+$ ]] && [ "$arg" -gt "$wait_ms" ]; then
            wait_ms=$arg
        fi
        previous="$arg"
    done
    answer_s=$((wait_ms / 1000 + 60))
    [ "$answer_s" -ge "$DRIVE_CALL_TIMEOUT_S" ] || answer_s=$DRIVE_CALL_TIMEOUT_S
    DRIVE_OUT=""
    DRIVE_ERR=""
    if ! { printf '%s\n' "$request" >&"${DRIVE_SERVER[1]}"; } 2>/dev/null; then
        DRIVE_ERR="wlandrive: the driver server ended (see $E2E_ARTIFACTS/drive-server.err)"
        if [ "$BASH_SUBSHELL" -gt 0 ]; then
            # bash closes a coprocess's descriptors in a pipeline's subshell.
            DRIVE_ERR="wlandrive: the driver cannot be reached from a pipeline's subshell: feed the function from a here-document or a process substitution instead"
        fi
        drive_server_stop
        return 125
    fi
    while :; do
        if ! IFS= read -r -t "$answer_s" -u "${DRIVE_SERVER[0]}" line; then
            DRIVE_ERR="wlandrive $*: no answer within $answer_s s"
            drive_server_stop
            rc=124
            break
        fi
        line="${line//$'\r'/}"
        if [[ "$line" == $'\x1d'* ]]; then
            line="${line#$'\x1d'}"
            rc="${line%%$'\x1d'*}"
            line="${line#*$'\x1d'}"
            DRIVE_ERR="${line//$'\x1e'/$'\n'}"
            break
        fi
        DRIVE_OUT+="$line"$'\n'
    done
    # As $(...) would: no trailing line feeds.
    while [[ "$DRIVE_OUT" == *$'\n' ]]; do
        DRIVE_OUT="${DRIVE_OUT%$'\n'}"
    done
    return "$rc"
}

# Runs the driver with the given commands; its output (CR-free) lands in DRIVE_OUT, one
# KEY=VALUE line per result ("text.SSIDEdit=HomeNet"). A driver failure fails the scenario with
# the driver's message.
drive() {
    local rc=0
    drive_call "$@" || rc=$?
    if [ "$rc" -ne 0 ]; then
        e2e_fail "wlandrive $* (exit $rc)" "$DRIVE_ERR"
    fi
}

# Like drive, but a failure is returned (DRIVE_ERR holds the message) instead of failing.
drive_try() {
    drive_call "$@"
}

# drive_value KEY: the value of the first line of DRIVE_OUT with that key (empty when none).
drive_value() {
    local line
    while IFS= read -r line; do
        if [ "${line%%=*}" = "$1" ]; then
            printf '%s\n' "${line#*=}"
            return
        fi
    done <<<"$DRIVE_OUT"
}

# drive_values KEY: the values of every line of DRIVE_OUT with that key, one per line.
drive_values() {
    local line
    while IFS= read -r line; do
        [ "${line%%=*}" != "$1" ] || printf '%s\n' "${line#*=}"
    done <<<"$DRIVE_OUT"
}

# --- keyboard and mouse as a user's --------------------------------------------------------

# press_focus CHORD CTRL: presses CHORD with real keyboard input (wlandrive press: through the
# program's message queue and loop, as a user's keys) and waits until CTRL has the focus.
press_focus() {
    drive_try press "$1" wait-focus "$2" ||
        e2e_fail "after the key $1 the focus is not on $2" "$DRIVE_ERR"
    E2E_CHECKS=$((E2E_CHECKS + 1))
}

# tab_order_is CTRL...: from the control that has the focus, Tab leads to each CTRL in turn;
# then Shift+Tab leads back through them the other way, to where it started.
tab_order_is() {
    local start ctrl i
    drive focus
    start="$(drive_value focus)"
    for ctrl in "$@"; do
        press_focus tab "$ctrl"
    done
    for ((i = $# - 1; i >= 1; i--)); do
        press_focus shift+tab "${!i}"
    done
    press_focus shift+tab "$start"
}

# mnemonics_unique WHAT: on the page shown, no two controls underline the same letter (Alt+letter
# reaches one); the window's own controls count on every page.
mnemonics_unique() {
    drive mnemonics
    expect_eq "letters underlined twice, $1 ($(drive_values mnemonics | tr '\n' ' '))" "" \
        "$(drive_values mnemonics | sed 's/.*|//' | sort | uniq -d)"
}

# click_control CTRL: a real click (xdotool) in the middle of the control.
click_control() {
    local x y width height
    drive rect "$1"
    read -r x y width height <<<"$(drive_value "rect.$1")"
    xdotool mousemove $((x + width / 2)) $((y + height / 2)) click 1 ||
        e2e_fail "cannot click $1"
}

# click_focus CTRL: a real click into CTRL, made again (up to three clicks) until CTRL has the
# focus. Now and then a real click does not reach the control under a loaded machine (seen once
# in a full run: the focus stayed where it was for the whole wait), and a scenario that clicks
# to move the focus is about what follows, not about that.
click_focus() {
    local try
    for try in 1 2 3; do
        click_control "$1"
        if drive_try --timeout 5000 wait-focus "$1"; then
            E2E_CHECKS=$((E2E_CHECKS + 1))
            return 0
        fi
    done
    e2e_fail "after three clicks the focus is not on $1" "$DRIVE_ERR"
}

# lines ARG...: the arguments one per line, for an expected output of several lines.
lines() {
    printf '%s\n' "$@"
}

# --- assertions ---------------------------------------------------------------------------

expect_eq() {
    local what="$1" expected="$2" actual="$3"
    E2E_CHECKS=$((E2E_CHECKS + 1))
    if [ "$expected" != "$actual" ]; then
        e2e_fail "$what" "expected: $(e2e_show "$expected")" "actual:   $(e2e_show "$actual")"
    fi
}

expect_match() {
    local what="$1" pattern="$2" actual="$3"
    E2E_CHECKS=$((E2E_CHECKS + 1))
    if ! [[ "$actual" =~ $pattern ]]; then
        e2e_fail "$what" "expected to match: $pattern" "actual: $(e2e_show "$actual")"
    fi
}

# expect_drive EXPECTED COMMAND [ARGS]... : the driver's output equals EXPECTED.
expect_drive() {
    local expected="$1"
    shift
    drive "$@"
    expect_eq "wlandrive $*" "$expected" "$DRIVE_OUT"
}

# eventually CHECK [ARGS]...: runs CHECK (a command or function) until it succeeds or
# E2E_WAIT_S seconds have passed; returns CHECK's last status. The one wait of the scenarios:
# every check of an outcome that an action brings about goes through it (directly or through
# the helpers below), so that a slow or busy machine only makes the wait longer. The pause
# between two tries only paces the polling: a passing check returns at its first success.
eventually() {
    local deadline=$((SECONDS + E2E_WAIT_S))
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}

# expect_eventually EXPECTED COMMAND [ARGS]... : the driver's output becomes EXPECTED within
# E2E_WAIT_S seconds, for effects that show after the program's next poll tick. A read that
# fails while the window changes under it (a list refilled between reading its count and its
# items) counts as not yet; the last try's failure fails the check.
expect_eventually() {
    local expected="$1" rc=0
    shift
    drive_output_is() {
        rc=0
        drive_call "$@" || rc=$?
        [ "$rc" -eq 0 ] && [ "$DRIVE_OUT" = "$expected" ]
    }
    if ! eventually drive_output_is "$@"; then
        [ "$rc" -eq 0 ] || e2e_fail "wlandrive $* (exit $rc, after $E2E_WAIT_S s)" "$DRIVE_ERR"
        expect_eq "wlandrive $* (after $E2E_WAIT_S s)" "$expected" "$DRIVE_OUT"
    fi
    E2E_CHECKS=$((E2E_CHECKS + 1))
}

# expect_eventually_eq WHAT EXPECTED COMMAND [ARGS]... : the output of a shell command or
# function (such as the records in the simulator's log) becomes EXPECTED within E2E_WAIT_S.
expect_eventually_eq() {
    local what="$1" expected="$2" actual=""
    shift 2
    output_is() {
        actual="$("$@" 2>/dev/null)" || true
        [ "$actual" = "$expected" ]
    }
    eventually output_is "$@" || true
    expect_eq "$what" "$expected" "$actual"
}

# wait_until WHAT COMMAND [ARGS]... : a shell command succeeds within E2E_WAIT_S seconds.
wait_until() {
    local what="$1"
    shift
    eventually "$@" || e2e_fail "$what (waited $E2E_WAIT_S s)"
    E2E_CHECKS=$((E2E_CHECKS + 1))
}

# ticks_pass N [SECONDS_PER_TICK]: waits until the program's poll tick has run N more times
# (the diagnostics query's count), allowing SECONDS_PER_TICK (default E2E_WAIT_S) for each. For
# what must not happen while the program polls (a second box, a read of a page not shown): the
# ticks that would bring it are seen to pass, however slowly they come.
ticks_pass() {
    local target per_tick="${2:-$E2E_WAIT_S}"
    drive query ticks
    target=$(($(drive_value query.ticks) + $1))
    tick_reached() { drive_call query ticks && [ "$(drive_value query.ticks)" -ge "$target" ]; }
    E2E_WAIT_S=$(($1 * per_tick)) wait_until "$1 more poll ticks (to tick $target)" tick_reached
}

# expect_steady EXPECTED SECONDS COMMAND [ARGS]... : the driver's output is EXPECTED now and
# stays so, read again and again, for SECONDS (times E2E_SLOW under qemu). For what must not
# happen while nothing else can be waited for: a second box while the first holds the poll
# ticks. Every read is a check; the first that differs fails at once.
expect_steady() {
    local expected="$1" until=$((SECONDS + $2 * E2E_SLOW))
    shift 2
    while :; do
        drive "$@"
        expect_eq "wlandrive $* (held)" "$expected" "$DRIVE_OUT"
        [ "$SECONDS" -lt "$until" ] || break
        sleep 0.2
    done
}

# expect_file WHAT FILE: FILE exists within E2E_WAIT_S seconds (the program writes a file after
# the dialog that names it has closed; it replaces a file whole, so once there it is complete).
expect_file() {
    wait_until "$1: no file $2" test -f "$2"
}

# --- registry, services -------------------------------------------------------------------

readonly E2E_NET_CLASS='HKLM\System\CurrentControlSet\Control\Class\{4D36E972-E325-11CE-BFC1-08002BE10318}'

# The registry is read and written by the driver process, which runs already: Wine's reg.exe
# or regedit.exe would be one more process start each time (seconds under qemu). What the
# driver writes is what regedit /s and reg add write (tests/e2e/driver/04_registry_services.sh).

# reg_import FILE: a REGEDIT4 file, as regedit /s imports it.
reg_import() {
    [ -f "$1" ] || e2e_fail "reg_import: no file $1"
    drive_call reg-import "$(wine_path "$1")" || e2e_fail "cannot import $1" "$DRIVE_ERR"
}

# Imports REGEDIT4 text given on stdin.
reg_import_text() {
    local file="$E2E_WORK/import-$RANDOM.reg"
    cat >"$file"
    reg_import "$file"
}

# reg_query KEY VALUE: prints the value's data as `reg query` shows it; fails (status 1) when
# it is missing. Read by the driver process, which runs already: Wine's reg.exe would be one
# more process start per value.
reg_query() {
    drive_call reg-value "$1" "$2" || return 1
    printf '%s\n' "$(drive_value "reg-value.$1.$2")"
}

# reg_default KEY: prints the data of the key's unnamed value; fails when it has none.
reg_default() {
    drive_call reg-default "$1" || return 1
    printf '%s\n' "$(drive_value "reg-default.$1")"
}

# reg_value_or_missing KEY VALUE: the value's data, or <missing>.
reg_value_or_missing() { reg_query "$1" "$2" || echo "<missing>"; }

# expect_reg KEY VALUE EXPECTED: the value holds EXPECTED (<missing>: no such value), within
# E2E_WAIT_S seconds.
expect_reg() {
    expect_eventually_eq "registry $1\\$2" "$3" reg_value_or_missing "$1" "$2"
}

# reg_set KEY VALUE DATA [TYPE]: as reg add does (TYPE REG_SZ, REG_DWORD or REG_BINARY).
reg_set() {
    drive_call reg-set "$1" "$2" "${4:-REG_SZ}" "$3" || e2e_fail "cannot set $1\\$2" "$DRIVE_ERR"
}

# reg_delete_value KEY VALUE: the value gone (none: nothing to do).
reg_delete_value() {
    drive_call reg-delete-value "$1" "$2" || e2e_fail "cannot delete $1\\$2" "$DRIVE_ERR"
}

# reg_export KEY FILE: the key as .reg text in UTF-8 (Wine's reg export writes UTF-16).
reg_export() {
    local raw="$E2E_WORK/export-$RANDOM.reg"
    wine_run reg export "$1" "$(wine_path "$raw")" /y >/dev/null 2>&1 || e2e_fail "cannot export $1"
    iconv -f UTF-16 -t UTF-8 "$raw" | tr -d '\r' >"$2"
    rm -f "$raw"
}

reg_key_exists() {
    drive_call reg-exists "$1" && [ "$(drive_value "reg-exists.$1")" = 1 ]
}

# reg_delete_key KEY: the key gone with everything below it (none: nothing to do).
reg_delete_key() {
    drive_call reg-delete-key "$1" || e2e_fail "cannot delete $1" "$DRIVE_ERR"
}

# The network class key holding only the simulator's default adapter.
e2e_seed_default_adapter() {
    local file="$WLANUTIL_ROOT/sim/default-adapter.reg"
    [ -f "$file" ] || e2e_fail "sim/default-adapter.reg is missing"
    reg_delete_key "$E2E_NET_CLASS"
    reg_import "$file"
}

# Services, through the driver as the registry is: sc_create NAME [PATH] as sc create NAME
# binPath= PATH start= demand does; sc_exists NAME; sc_delete NAME (none: nothing to do).
sc_create() {
    drive_call service-create "$1" "${2:-C:\\windows\\system32\\drivers\\$1.sys}" ||
        e2e_fail "cannot create service $1" "$DRIVE_ERR"
}
sc_exists() { drive_call service-exists "$1" && [ "$(drive_value "service-exists.$1")" = 1 ]; }
sc_delete() { drive_call service-delete "$1" || e2e_fail "cannot delete service $1" "$DRIVE_ERR"; }

# --- the installer package ------------------------------------------------------------------

# version_before VERSION: the version with its last non-zero number lowered by one (0.1.0.3:
# 0.1.0.2), for a package to upgrade from; VERSION itself when it has no such number.
version_before() {
    local number i
    IFS=. read -r -a number <<<"$1"
    for ((i = ${#number[@]} - 1; i >= 0; i--)); do
        if [ "${number[i]}" -gt 0 ]; then
            number[i]=$((number[i] - 1))
            break
        fi
    done
    (
        IFS=.
        echo "${number[*]}"
    )
}

MSI_RUNS=0
# msiexec_quiet ARGS...: one quiet msiexec run with a log in the artefacts; sets MSI_EXIT.
msiexec_quiet() {
    MSI_RUNS=$((MSI_RUNS + 1))
    MSI_EXIT=0
    timeout 600 "$WLANUTIL_WINE" msiexec "$@" /qn \
        /l*v "$(wine_path "$E2E_ARTIFACTS/msiexec-$MSI_RUNS.log")" >/dev/null 2>&1 || MSI_EXIT=$?
}

# --- the simulator ------------------------------------------------------------------------

# Writes the simulator's scenario file from stdin; the next program start uses it, and a
# running program's simulator reads it again. Each revision gets a later modification time,
# so that a rewrite within the same second is still seen as a change, and replaces the file
# whole, so that the library never reads one half-written.
sim_scenario() {
    local file="$E2E_WORK/scenario.txt"
    cat >"$file.next"
    SIM_REVISION=$((SIM_REVISION + 1))
    touch -d "@$(($(date +%s) + SIM_REVISION))" "$file.next"
    mv -f "$file.next" "$file"
    export WLANSIM_SCENARIO
    WLANSIM_SCENARIO="$(wine_path "$file")"
}

simlog() { cat "$E2E_SIMLOG" 2>/dev/null || true; }

# expect_simlog WHAT REGEX: some line of the request log matches (grep -E), within E2E_WAIT_S.
expect_simlog() {
    E2E_CHECKS=$((E2E_CHECKS + 1))
    if ! eventually grep -Eq -- "$2" "$E2E_SIMLOG" 2>/dev/null; then
        e2e_fail "$1" "no line of the simulator's request log matches: $2" \
            "log tail:" "$(tail -n 15 "$E2E_SIMLOG" 2>/dev/null || echo '<no log>')"
    fi
}

# --- files of the working directory -------------------------------------------------------

# work_file NAME: writes stdin to $E2E_WORK/NAME byte for byte.
work_file() { cat >"$E2E_WORK/$1"; }

# make_icon NAME COLOUR: a 16 x 16 icon of one colour in the working directory.
make_icon() {
    convert -size 16x16 "xc:$2" -type TrueColor "ICO:$E2E_WORK/$1" ||
        e2e_fail "cannot draw $1"
}

# --- screenshots --------------------------------------------------------------------------

# settled_capture FILE [CROP]: the screen (or the CROP part of it, WxH+X+Y) as a picture in
# FILE once it has settled. The program's windows are repainted first (wlandrive repaint); the
# screen then counts as settled when two captures in a row are the same, for up to E2E_WAIT_S
# seconds (a page whose poll tick redraws it, or a window still being drawn, differs between
# them). A screen that never settles is kept as it was last, with a line in the log: a
# screenshot is evidence to look at, not a check.
settled_capture() {
    local file="$1" crop=() previous="" current
    [ -z "${2:-}" ] || crop=(-crop "$2")
    if app_running; then
        drive_try --timeout 3000 repaint || true
    fi
    capture_once() {
        current="$(import -window root "${crop[@]}" +repage rgb:- 2>/dev/null | md5sum)"
        [ "$current" = "$previous" ] && return 0
        previous="$current"
        return 1
    }
    eventually capture_once || e2e_log "the screen did not settle for $(basename "$file")"
    import -window root "${crop[@]}" +repage "$file" 2>/dev/null
}

# screenshot NAME: the whole screen as $E2E_ARTIFACTS/NAME.png.
screenshot() {
    settled_capture "$E2E_ARTIFACTS/$1.png" ||
        e2e_fail "cannot take screenshot $1 (DISPLAY=${DISPLAY:-unset})"
}

# window_shot NAME: the program's main window alone, with its frame, as $E2E_ARTIFACTS/NAME.png.
window_shot() {
    local x y width height
    drive rect window
    read -r x y width height <<<"$(drive_value rect.window)"
    settled_capture "$E2E_ARTIFACTS/$1.png" "${width}x${height}+${x}+${y}" ||
        e2e_fail "cannot take screenshot $1"
}

# tray_shot NAME: the top-left corner where Wine's system tray shows the icons, repainted
# first (Wine leaves the old picture behind the transparent parts of a changed icon), once it
# has settled.
tray_shot() {
    drive_try --timeout 3000 redraw-tray || true
    settled_capture "$E2E_ARTIFACTS/$1.png" 200x50+0+0 || e2e_fail "cannot take screenshot $1"
}

# balloon_shot NAME TEXT: the top-left corner where Wine's system tray shows a balloon over its
# icons, once the balloon with TEXT shows there (Wine's tray opens it a moment after the program
# asks: a tooltip of the tray's process, which the tip reader finds).
balloon_shot() {
    local want="$2"
    drive_try --timeout 3000 redraw-tray || true
    balloon_shown() { drive_call tray-tip && [[ "$(drive_value tray-tip)" == *"$want"* ]]; }
    wait_until "the balloon '$want' over the tray" balloon_shown
    settled_capture "$E2E_ARTIFACTS/$1.png" 640x120+0+0 || e2e_fail "cannot take screenshot $1"
}

# tray_wait_colour NAME COLOUR: takes tray shots until COLOUR shows (Wine's tray draws a new
# icon a moment after the program adds it) or E2E_WAIT_S passes; TRAY_COUNT is the number of
# pixels of that colour in the last shot, $E2E_ARTIFACTS/NAME.png the shot.
tray_wait_colour() {
    local deadline=$((SECONDS + E2E_WAIT_S))
    while :; do
        tray_shot "$1"
        TRAY_COUNT="$(colour_count "$E2E_ARTIFACTS/$1.png" "$2")"
        [ "$TRAY_COUNT" -gt 0 ] && break
        [ "$SECONDS" -lt "$deadline" ] || break
        sleep 0.2
    done
}

# tray_tip_eventually NAME EXPECTED: rests the pointer on the tray icon (moving it there from
# elsewhere, so that the tip shows afresh) until the tip shown is EXPECTED or E2E_WAIT_S passes;
# a screenshot of the tray with the tip is $E2E_ARTIFACTS/NAME.png.
tray_tip_eventually() {
    local name="$1" expected="$2" deadline=$((SECONDS + E2E_WAIT_S)) x y keyed
    keyed="$(sed 's/^/tray-tip=/' <<<"$expected")"
    while :; do
        drive tray-point
        read -r x y <<<"$(drive_value tray-point)"
        xdotool mousemove 600 700
        sleep 0.3
        xdotool mousemove "$x" "$y" mousemove_relative 1 0
        if drive_try --timeout 3000 tray-tip && [ "$DRIVE_OUT" = "$keyed" ]; then
            break
        fi
        if [ "$SECONDS" -ge "$deadline" ]; then
            expect_eq "the tray tip (after $E2E_WAIT_S s)" "$keyed" "$DRIVE_OUT"
        fi
    done
    E2E_CHECKS=$((E2E_CHECKS + 1))
    import -window root -crop 400x160+0+0 +repage "$E2E_ARTIFACTS/$name.png" 2>/dev/null ||
        e2e_fail "cannot take screenshot $name"
}

# colour_count FILE COLOUR: how many pixels of the picture have exactly that colour.
colour_count() {
    convert "$1" -alpha off -fill black +opaque "$2" -fill white -opaque "$2" \
        -format '%[fx:round(mean*w*h)]' info:
}
