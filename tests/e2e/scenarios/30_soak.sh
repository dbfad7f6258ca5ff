#!/usr/bin/env bash
# Soak: the program runs for a set number of poll ticks while the simulator's scenario file
# unplugs and replugs two adapters and fails random requests, the second adapter's driver key
# has its values changed to other types and removed and is deleted whole and made again, each
# page is shown in turn, and every message box is answered as a user would. First the user
# applies settings to the first adapter (Change and Modify); at the end they must all still be
# in its driver key.
#
# Every 60 ticks, at a quiet moment (faults lifted, the second key repaired, no box open, the
# window shown on the Status page, two ticks run since), the process's USER and GDI objects,
# kernel handles, private bytes and windows are read through the standard process functions
# and appended to soak.csv in the artefacts; soak-summary.txt counts the faults by kind.
# Through qemu the private bytes are the program's own, read from Linux instead: Wine's figure
# (PagefileUsage, which Wine takes from the Unix process's resident anonymous memory) is there
# the emulator's process, whose cache of translated code lies in 2 MiB huge pages and grows by a
# whole one whenever the program or Wine runs code for the first time, late in a run too (a
# soak failed on such a step, 2 MiB and 88 kB between ticks 62 and 122, ending where the runs
# whose step came earlier end). See soak_own_private; the column "process" keeps Wine's figure
# for the whole Unix process beside it, not compared.
#
# It fails only on what a soak is for: the program ended, or stopped answering (no tick for
# SOAK_STALL_S seconds while no box is open); more than one message box open at once; between
# the first sample at or after SOAK_WARMUP ticks and the last, USER and GDI objects beyond +-5,
# handles beyond +-10, private bytes beyond +-2 MiB or windows not equal (a figure the system
# does not provide, as Wine does not count USER and GDI objects, is said and left out); a
# setting applied at the start lost from the driver key. How fast the ticks come is not a
# verdict: the soak runs until it has seen its ticks, however long they take on a busy or
# emulated machine, and reports its rate (ticks per minute) as a figure. SOAK_CAP_S (default
# 2400 s of soaking) only ends a run that would otherwise never end.
#
#   30_soak.sh [--ticks N] [--seconds S | --hour] [--seed N]
#
# Default: SOAK_TICKS ticks (120; the growth of the first visits was over by tick 60 in the runs
# measured, and through qemu the test command is the shorter by some minutes; the hour-long
# soak is one switch away). --seconds and --hour run for that long instead, whatever the number
# of ticks. The seed (SOAK_SEED, else from the clock) is printed: the same seed makes the same
# random choices again, although the program's ticks fall differently between them.
. "$(dirname "$0")/../lib_adapter.sh"

soak_usage() {
    echo "usage: $0 [--ticks N] [--seconds S | --hour] [--seed N]" >&2
    exit 2
}
soak_ticks="${SOAK_TICKS:-120}"
soak_seconds="${SOAK_SECONDS:-0}"
soak_seed="${SOAK_SEED:-$(($(date +%s%N) / 1000 % 1000000))}"
while [ $# -gt 0 ]; do
    case "$1" in
        --ticks) [ $# -ge 2 ] || soak_usage; soak_ticks="$2"; shift 2 ;;
        --seconds) [ $# -ge 2 ] || soak_usage; soak_seconds="$2"; shift 2 ;;
        --hour) soak_seconds=3600; shift ;;
        --seed) [ $# -ge 2 ] || soak_usage; soak_seed="$2"; shift 2 ;;
        *) soak_usage ;;
    esac
done
for number in "$soak_ticks" "$soak_seconds" "$soak_seed"; do
    [[ "$number" =~ ^[0-9]+$ ]] || soak_usage
done
soak_every="${SOAK_EVERY:-60}"
soak_warmup="${SOAK_WARMUP:-60}"
soak_cap="${SOAK_CAP_S:-2400}"
[ "$soak_seconds" -eq 0 ] || soak_cap=$((soak_seconds + 600))
# A tick without a ready adapter probes both marked keys, about a second each and far more on a
# busy machine: ticks may stop that long without anything being wrong.
soak_stall="${SOAK_STALL_S:-$((2 * ADAPTER_TICK_MS / 1000))}"

e2e_begin
RANDOM=$soak_seed
e2e_log "seed $soak_seed (replay: SOAK_SEED=$soak_seed)"

first_key="$E2E_NET_CLASS\\0000"
second_key="$E2E_NET_CLASS\\0001"
second_device='{5B1D1E20-0000-4000-8000-000000000002}'
long="$(printf 'y%.0s' {1..1000})"
csv="$E2E_ARTIFACTS/soak.csv"
summary="$E2E_ARTIFACTS/soak-summary.txt"
trace="$E2E_ARTIFACTS/soak-trace.txt"
declare -A count=()
# bump KIND: counts an event of the soak and notes it in the trace.
bump() {
    count[$1]=$((${count[$1]:-0} + 1))
    echo "  $1" >>"$trace"
}

# --- the second adapter's driver key --------------------------------------------------------

# The key whole, as a working adapter's: made again after a deletion, and at each quiet moment,
# which also sets back every value the soak changed or removed.
second_key_write() {
    reg_import_text <<REG
REGEDIT4

[${second_key/#HKLM/HKEY_LOCAL_MACHINE}]
"DriverDesc"="Second USB Adapter (simulated)"
"NetCfgInstanceId"="$second_device"
"NetworkType615"="1"
"Operating_Mode"="1"
"Channel"="3"
"ESSID"="Office-WLAN"
"Rate"="4"
"PreambleType"="2"
"RTS_Threshold"="2346"
"Frag_Threshold"="2346"
"EncryptionLevel"="0"
"WEP_KEY_INDEX"="0"
"WEP_KEY_1"="0A0B0C0D0E"
"WEP_Mode"="0"
"AuthenticationType"="0"
REG
}
second_values=(DriverDesc NetCfgInstanceId NetworkType615 Operating_Mode Channel ESSID Rate
    PreambleType RTS_Threshold Frag_Threshold EncryptionLevel WEP_KEY_INDEX WEP_KEY_1 WEP_Mode
    AuthenticationType)

# --- the simulator's scenario ---------------------------------------------------------------

# Per adapter (1: the default one, 2: the second): plugged or not and the tick that plugs it in
# again; the requests that fail and the tick that lifts them. Faults last a few of the program's
# ticks, so that it sees each however slowly it runs.
plugged=(- yes yes)
replug_at=(0 0 0)
failing=(- "" "")
lift_at=(0 0 0)
# Every request the program makes.
oids=(0x01010102 0x0D010204 0xFF000002 0xFF000009 0xFF01000E 0xFF010004 0xFF010008 0xFF010005
    0xFF01000A 0xFF01000C 0xFF01000D 0xFF020007)
# The second key: ok, changed (values changed or removed) or gone; written whole again at
# tick repair_at.
key_state=ok
repair_at=0

fail_lines() {
    local oid
    for oid in ${failing[$1]}; do
        printf 'fail_oid = %s\n' "$oid"
    done
}
sim_write() {
    sim_scenario <<SCENARIO
builtin_aps = yes
[adapter]
plugged = ${plugged[1]}
$(fail_lines 1)
[adapter]
device = $second_device
subkey = 0001
plugged = ${plugged[2]}
$(fail_lines 2)
SCENARIO
}

# --- reading the program --------------------------------------------------------------------

max_open=0
last_ticks=-1
last_progress=$SECONDS
# soak_probe: answers an open box (the count before is checked: never more than one), then
# reads ticks, ready, window-visible and the selected adapter into probe_open, probe_ticks,
# probe_ready, probe_visible and probe_adapter.
soak_probe() {
    app_running || e2e_fail "the program ended during the soak" "$(tail -n 5 \
        "$E2E_ARTIFACTS/app-$APP_STARTS.stderr" 2>/dev/null)"
    drive msgbox-dismiss query ticks query ready window-visible text AdapterComboBox
    probe_open="$(drive_value msgbox-dismiss)" probe_ticks="$(drive_value query.ticks)"
    probe_ready="$(drive_value query.ready)" probe_visible="$(drive_value window-visible)"
    probe_adapter="$(drive_value text.AdapterComboBox)"
    [[ "$probe_open $probe_ticks $probe_ready $probe_visible" =~ ^[0-9]+\ [0-9]+\ [01]\ [01]$ ]] ||
        e2e_fail "unexpected answer of the probe" "$(e2e_show "$DRIVE_OUT")"
    E2E_CHECKS=$((E2E_CHECKS + 1))
    if [ "$probe_open" -gt 1 ]; then
        screenshot boxes-stacked
        e2e_fail "$probe_open message boxes were open at once (tick $probe_ticks)"
    fi
    echo "$((SECONDS - ${soak_start:-$SECONDS})) s: open $probe_open tick $probe_ticks ready $probe_ready visible $probe_visible adapter '$probe_adapter'" >>"$trace"
    [ "$probe_open" -le "$max_open" ] || max_open=$probe_open
    if [ "$probe_open" -eq 1 ]; then
        bump box_answered
        # The box held the ticks: the wait for the next starts now.
        last_progress=$SECONDS
    fi
    if [ "$probe_ticks" -ne "$last_ticks" ]; then
        last_ticks=$probe_ticks
        last_progress=$SECONDS
    elif [ $((SECONDS - last_progress)) -gt "$soak_stall" ]; then
        screenshot stalled
        e2e_fail "the poll ticks stopped at $probe_ticks for $((SECONDS - last_progress)) s" \
            "timer query: $(timeout 60 "$WLANUTIL_WINE" "$WLANUTIL_BIN/wlandrive.exe" \
                query timer 2>&1 | tr -d '\r')"
    fi
}

# soak_quiet: lifts every fault, repairs the second key and waits until the adapter is ready,
# no box is open, the window shows the Status page and two more ticks have run.
soak_quiet() {
    plugged=(- yes yes)
    failing=(- "" "")
    key_state=ok
    sim_write
    second_key_write
    local deadline=$((SECONDS + 4 * ADAPTER_TICK_MS / 1000)) since=-1
    while :; do
        [ "$SECONDS" -lt "$deadline" ] ||
            e2e_fail "no quiet moment within $((4 * ADAPTER_TICK_MS / 1000)) s" \
                "open boxes, ticks, ready, visible: $probe_open $probe_ticks $probe_ready $probe_visible"
        soak_probe
        if [ "$probe_open" -ne 0 ] || [ "$probe_ready" -ne 1 ]; then
            since=-1
            sleep 0.5
        elif [ "$probe_visible" -ne 1 ]; then
            drive tray-dblclick
            bump restored_from_tray
        elif [ "$since" -lt 0 ]; then
            drive page 0
            [ -z "$DRIVE_OUT" ] || e2e_fail "the Status page opened a box: $DRIVE_OUT"
            since=$probe_ticks
        elif [ "$probe_ticks" -ge $((since + 2)) ]; then
            break
        else
            sleep 0.5
        fi
    done
}

# soak_own_private: through qemu, the bytes the program itself holds, as Wine's figure counts
# them natively (the resident anonymous memory of its Unix process), without the emulator's;
# into own_private. qemu-user gives a 32-bit program the lowest 4 GiB of its own address space
# (guest base 0) and keeps its own mappings far above: its image, its heap, its translated code.
# So the sum of the Anonymous lines in /proc/PID/smaps of the mappings that start below 4 GiB
# (an address of 8 hex digits there) is the program's, Wine and its Unix libraries included, as
# the whole process is natively. It fails when that layout does not hold: the program's image
# not below 4 GiB, or the emulator's there.
soak_own_private() {
    local smaps="/proc/$APP_PID/smaps" emulator exe
    emulator="$(readlink -f "/proc/$APP_PID/exe")" exe="$(readlink -f "$WLANUTIL_BIN/$E2E_EXE")"
    own_private="$(awk -v emulator="$emulator" -v exe="$exe" '
        /^[0-9a-f]+-[0-9a-f]+ / {
            low = index($1, "-") == 9
            path = $0
            for (i = 1; i <= 5; i++) sub(/^[^ ]+ +/, "", path)
            if (path == exe && low) image_low = 1
            if (path == emulator && low) emulator_low = 1
            next
        }
        low && $1 == "Anonymous:" { kb += $2 }
        END { if (image_low && !emulator_low) printf "%.0f\n", kb * 1024 }' "$smaps")"
    [ -n "$own_private" ] ||
        e2e_fail "cannot tell the program's memory from the emulator's in $smaps" \
            "the program's image ($exe) must lie below 4 GiB there and the emulator's ($emulator) above"
}

# soak_sample LABEL: a line of soak.csv at a quiet moment.
samples=()
soak_sample() {
    soak_quiet
    drive process-stats query ticks query timer msgbox-count
    local ticks figure value figures="" process
    ticks="$(drive_value query.ticks)"
    expect_eq "the poll timer at tick $ticks" 1 "$(drive_value query.timer)"
    expect_eq "boxes open at the quiet moment of tick $ticks" 0 "$(drive_value msgbox-count)"
    stats_notes="$(drive_value process-stats.notes)"
    for figure in user gdi handles private windows; do
        value="$(drive_value "process-stats.$figure")"
        [[ "$value" =~ ^([0-9]+|n/a)$ ]] ||
            e2e_fail "unexpected process-stats answer" "$(e2e_show "$DRIVE_OUT")"
        if [ "$figure" = private ]; then
            process="$value"
            if [ -n "$E2E_QEMU" ]; then
                soak_own_private
                value="$own_private"
                # Wine's way of reading it is then the process column's.
                stats_notes="${stats_notes/private:/process:}"
                stats_notes="${stats_notes:+$stats_notes,}private:/proc/PID/smaps below 4 GiB (the emulator's memory left out)"
            fi
        fi
        figures+="$value,"
    done
    local line="$ticks,$figures$process,$((SECONDS - soak_start)),$1"
    stats_notes="${stats_notes:-none}"
    echo "$line" >>"$csv"
    samples+=("$line")
    e2e_log "sample $line"
    # The request log would grow by megabytes an hour: keep the last stretch only.
    : >"$E2E_SIMLOG"
}

# --- the user's settings --------------------------------------------------------------------

e2e_seed_default_adapter
second_key_write
sim_write
app_start_adapters
expect_drive "$(lines "items.AdapterComboBox=Wireless USB Adapter (simulated)" \
        "items.AdapterComboBox=Second USB Adapter (simulated)" query.ready=1)" \
    items AdapterComboBox query ready

drive page 4 select NetworkTypeComboBox 1 select ChannelComboBox =11 clear CSSIDEdit \
    type CSSIDEdit CoffeeShop select TxRateComboBox 3 select PreambleComboBox 1 \
    track RTSTrackBar 500
expect_drive "query.page=0" click ChangeButton query page
drive page 5 select EncryptionComboBox 1 select WEPIDComboBox 1 clear Key2Edit \
    type Key2Edit 0x0123456789 select WEPModeComboBox 1 select AuthenticationComboBox 1
expect_drive "query.page=0" click WEPModifyButton query page
applied=(Operating_Mode=1 Channel=11 ESSID=CoffeeShop Rate=3 PreambleType=1 RTS_Threshold=500
    Frag_Threshold=2346 EncryptionLevel=1 WEP_KEY_INDEX=1 WEP_Mode=1 AuthenticationType=1
    WEP_KEY_1=0123456789 WEP_KEY_2=0123456789 WEP_KEY_3=0123456789 WEP_KEY_4=0123456789)
expect_applied() {
    local pair
    for pair in "${applied[@]}"; do
        expect_reg "$first_key" "${pair%%=*}" "${pair#*=}"
    done
}
expect_applied
reg_export "$first_key" "$E2E_ARTIFACTS/first-key-applied.reg"
expect_eventually $'text.ChannelEdit=11\ntext.SSIDEdit=CoffeeShop' text ChannelEdit text SSIDEdit
screenshot applied

# --- the soak -------------------------------------------------------------------------------

echo "tick,user,gdi,handles,private,windows,process,seconds,label" >"$csv"
soak_start=$SECONDS
soak_sample start
next_sample=$(((last_ticks / soak_every + 1) * soak_every))
page=0
page_tick=-1
next_fault=0
iteration=0
# soak_rate: ticks per minute since the soak began, to one decimal.
soak_rate() {
    local seconds=$((SECONDS - soak_start))
    [ "$seconds" -gt 0 ] || seconds=1
    local tenths=$((${probe_ticks:-0} * 600 / seconds))
    printf '%d.%d' $((tenths / 10)) $((tenths % 10))
}
soak_done() {
    if [ "$soak_seconds" -gt 0 ]; then
        [ $((SECONDS - soak_start)) -ge "$soak_seconds" ]
    else
        [ "$probe_ticks" -ge "$soak_ticks" ]
    fi
}

soak_page() {
    if [ "$probe_visible" -ne 1 ]; then
        # Hidden in the tray: a user double-clicks the icon first (ignored while no adapter
        # is usable).
        if [ "$probe_ready" -eq 1 ] && drive_try tray-dblclick; then
            bump restored_from_tray
        fi
        return
    fi
    page=$(((page + 1) % 7))
    if drive_try page "$page"; then
        bump "page_$page"
        [[ "$DRIVE_OUT" != msgbox=* ]] || bump box_from_page
    else
        # The window hid itself between the probe and the click, or the click raced a tick
        # that moved to the Status page: the next probe says whether the window is still there.
        bump page_click_missed
        e2e_log "page $page: $DRIVE_ERR"
    fi
}

# soak_value [NAME [KIND]]: one value of the second key changed to another type or content, or
# removed; random unless given.
soak_value() {
    local name="${1:-${second_values[RANDOM % ${#second_values[@]}]}}" kind="${2:-$((RANDOM % 6))}"
    case $kind in
        0) reg_set "$second_key" "$name" 4294967295 REG_DWORD && bump value_dword_max ;;
        1) reg_set "$second_key" "$name" 01ff7f REG_BINARY && bump value_binary ;;
        2) reg_set "$second_key" "$name" "" && bump value_empty ;;
        3) reg_set "$second_key" "$name" "$long" && bump value_1000_chars ;;
        4) reg_set "$second_key" "$name" "12abc" && bump value_not_a_number ;;
        5) reg_delete_value "$second_key" "$name" && bump value_removed ;;
    esac
    key_state=changed
    [ "$repair_at" -gt "$probe_ticks" ] || repair_at=$((probe_ticks + 3 + RANDOM % 6))
}

soak_unplug() {
    if [ "${plugged[$1]}" = yes ]; then
        plugged[$1]=no
        replug_at[$1]=$((probe_ticks + 2 + RANDOM % 4))
        bump "unplug_$1"
        sim_write
    fi
}

# The faults are dealt from a shuffled deck holding each kind in proportion, so that every
# kind comes within a few dozen ticks, in a short run too.
deck=()
soak_fault() {
    if [ "${#deck[@]}" -eq 0 ]; then
        deck=(unplug unplug oid oid oid oid oid value value value value bad_description
            delete_key)
        local i j swap
        for ((i = ${#deck[@]} - 1; i > 0; i--)); do
            j=$((RANDOM % (i + 1)))
            swap="${deck[i]}" deck[i]="${deck[j]}" deck[j]="$swap"
        done
    fi
    local kind="${deck[-1]}" a=$((RANDOM % 2 + 1)) oid
    unset 'deck[-1]'
    # Without the second key, its value faults wait for it to come back.
    if [ "$key_state" = gone ] && [[ "$kind" =~ ^(value|bad_description|delete_key)$ ]]; then
        kind=oid
    fi
    case $kind in
        unplug) soak_unplug "$a" ;;
        oid)
            oid="${oids[RANDOM % ${#oids[@]}]}"
            if [[ " ${failing[a]} " != *" $oid "* ]]; then
                failing[a]="${failing[a]} $oid"
                lift_at[a]=$((probe_ticks + 3 + RANDOM % 6))
                bump "fail_oid_$a"
                bump "fail_$oid"
                sim_write
            fi
            ;;
        value) soak_value ;;
        bad_description)
            # A description the listing cannot read, and the adapter in use unplugged: the
            # next ticks list the adapters and fail on it, each with its report.
            soak_value DriverDesc $((RANDOM % 2))
            if [[ "$probe_adapter" == Second* ]]; then soak_unplug 2; else soak_unplug 1; fi
            bump bad_description_while_listing
            # The first report is photographed (the next probe answers it).
            if [ "${count[bad_description_while_listing]}" = 1 ] &&
                E2E_TIMEOUT_MS="$ADAPTER_TICK_MS" drive_try msgbox; then
                screenshot error-report
                e2e_log "first report: $(drive_value msgbox)"
            fi
            ;;
        delete_key)
            reg_delete_key "$second_key"
            key_state=gone
            repair_at=$((probe_ticks + 2 + RANDOM % 4))
            bump key_deleted
            ;;
    esac
}

while ! soak_done; do
    iteration=$((iteration + 1))
    # Not a verdict on speed: a run that would never end (its ticks still coming, too slowly
    # to reach the number) stops here, with the rate it had.
    [ $((SECONDS - soak_start)) -le "$soak_cap" ] ||
        e2e_fail "the soak reached tick $probe_ticks of $soak_ticks in its cap of $soak_cap s" \
            "(SOAK_CAP_S sets it; $(soak_rate) ticks per minute)"
    # A round through the driver server takes milliseconds, and the program's ticks come once
    # a second at best: a short pause keeps the rounds from spinning.
    [ "$iteration" -eq 1 ] || sleep 0.1
    soak_probe
    if [ "$probe_ticks" -ge "$next_sample" ] && ! soak_done; then
        soak_sample "tick $next_sample"
        next_sample=$(((last_ticks / soak_every + 1) * soak_every))
        continue
    fi

    # Faults whose time is up end first.
    changed=0
    for a in 1 2; do
        if [ "${plugged[a]}" = no ] && [ "$probe_ticks" -ge "${replug_at[a]}" ]; then
            plugged[a]=yes
            bump "replug_$a"
            changed=1
        fi
        if [ -n "${failing[a]}" ] && [ "$probe_ticks" -ge "${lift_at[a]}" ]; then
            failing[a]=""
            changed=1
        fi
    done
    [ "$changed" = 0 ] || sim_write
    if [ "$key_state" != ok ] && [ "$probe_ticks" -ge "$repair_at" ]; then
        second_key_write
        bump "key_written_again_$key_state"
        key_state=ok
    fi

    # A new fault every third tick or so, however slowly the ticks come (a tick that lists the
    # adapters takes seconds, each unplug of the adapter in use brings one); the user goes
    # through the pages meanwhile, a page a tick, so that every page and every fault has come
    # many times within the first hundred ticks (the program's first visit to each grows it
    # once, by megabytes). Not faster: a tick that lists the adapters lets the window's messages
    # run in its waits, a page change among them each round, so page changes sent as fast as
    # the soak can send them would make that tick last as long as they keep coming.
    if [ "$probe_ticks" -lt "$next_fault" ]; then
        if [ "$probe_ticks" -gt "$page_tick" ]; then
            page_tick=$probe_ticks
            soak_page
        fi
    else
        next_fault=$((probe_ticks + 2 + RANDOM % 3))
        soak_fault
    fi
    [ "$E2E_SLOW" -gt 1 ] || sleep 0.3
done
soak_elapsed=$((SECONDS - soak_start))
e2e_log "rate: $(soak_rate) ticks per minute ($last_ticks ticks in $soak_elapsed s of soaking)"
soak_sample end
screenshot end

# --- the verdict ----------------------------------------------------------------------------

{
    echo "seed $soak_seed; $last_ticks ticks in $soak_elapsed s of soaking, $iteration rounds"
    echo "rate: $(soak_rate) ticks per minute (a figure of this machine, not a verdict)"
    echo "most message boxes open at once: $max_open"
    echo "figures read another way (process-stats notes): $stats_notes"
    for key in $(printf '%s\n' "${!count[@]}" | sort); do
        echo "$key ${count[$key]}"
    done
    echo "samples (tick,user,gdi,handles,private,windows,process,seconds,label):"
    printf '%s\n' "${samples[@]}"
} >"$summary"
sed "s/^/[$E2E_NAME] /" "$summary" >&2

baseline=""
for line in "${samples[@]}"; do
    if [ "${line%%,*}" -ge "$soak_warmup" ]; then
        baseline="$line"
        break
    fi
done
final="${samples[-1]}"
if [ -z "$baseline" ] || [ "$baseline" = "$final" ]; then
    e2e_fail "too short for the drift check: no sample between tick $soak_warmup and the end" \
        "samples: ${samples[*]}"
fi
IFS=, read -r -a base <<<"$baseline"
IFS=, read -r -a last <<<"$final"
# expect_flat WHAT COLUMN ALLOWED
expect_flat() {
    local what="$1" allowed="$3" from="${base[$2]}" to="${last[$2]}"
    if [ "$from" = n/a ] || [ "$to" = n/a ]; then
        e2e_log "$what: not provided by this system, not compared"
        return
    fi
    local drift=$((to - from))
    E2E_CHECKS=$((E2E_CHECKS + 1))
    [ "${drift#-}" -le "$allowed" ] ||
        e2e_fail "$what grew from $from (tick ${base[0]}) to $to (tick ${last[0]}), more than +-$allowed"
    e2e_log "$what: $from at tick ${base[0]}, $to at tick ${last[0]} (allowed +-$allowed)"
}
expect_flat "USER objects" 1 5
expect_flat "GDI objects" 2 5
expect_flat "handles" 3 10
expect_flat "private bytes" 4 $((2 * 1024 * 1024))
expect_flat "windows" 5 0

# The reports did come (so "never more than one at once" was put to the test), and each was
# answered.
if [ "${count[bad_description_while_listing]:-0}" -gt 0 ]; then
    expect_match "error reports answered during the soak" '^[1-9][0-9]*$' \
        "${count[box_answered]:-0}"
fi

expect_applied
expect_drive $'query.ready=1\nquery.timer=1' query ready query timer
expect_drive "exit=0" close
