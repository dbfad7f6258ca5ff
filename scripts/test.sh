#!/usr/bin/env bash
# Builds and runs every test of the project, from a fresh clone, with no arguments:
#   0. the format check: every C and C++ file as .clang-format lays it out;
#   1. then, side by side:
#      - the 32-bit Windows build with warnings as errors and the check of the program's
#        import table against the functions Windows 2000 has (resources/imports-min-windows.txt),
#        then the 32-bit build's CTest tests under Wine: the Win32 seam and binding tests, the
#        simulator DLL test, the end-to-end driver's own tests and the scenarios, in four lanes
#        (tests/e2e/CMakeLists.txt). Where the kernel cannot execute 32-bit code
#        they run through qemu user emulation in a private namespace (scripts/qemu-i386-ns.sh);
#        a line says which way. The 64-bit test build runs its seam and binding tests after
#        them. When the 32-bit build cannot run at all, that is a failure, and the Windows tests
#        run on the 64-bit test build instead;
#      - at a lower priority, on the processor time the Windows tests leave (they mostly wait
#        for Wine and the program's poll ticks), and at the normal one once they are over: the
#        64-bit Windows test build with warnings as errors, then one clang build with
#        AddressSanitizer + UBSan, warnings as errors, of the host unit tests (CTest), the
#        libFuzzer targets (each runs for 10 s from its seed corpus in fuzz/corpus, two at a
#        time) and the benchmark (a short run).
# Prints each stage's time, then "N passed, M failed" last (each CTest test, fuzz run,
# benchmark run and build counts once) and exits non-zero when anything failed.
#
# Environment: WLANUTIL_BUILD_ROOT (default <repo>/build; each stage has a folder in it),
# WLANUTIL_FUZZ_SECONDS (default 10), WLANUTIL_WINE_QEMU=1 (run the 32-bit Windows tests through
# qemu even where the kernel executes 32-bit code, as on machines that cannot).
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root" || exit 1
out="${WLANUTIL_BUILD_ROOT:-$root/build}"
mkdir -p "$out"
out="$(cd "$out" && pwd)"
logs="$out/test-logs"
rm -rf "$logs"
mkdir -p "$logs"
fuzz_seconds="${WLANUTIL_FUZZ_SECONDS:-10}"
started=$SECONDS

# Stages run side by side, so every result is a line appended to one file (a short write in
# append mode is atomic) and the summary adds them up at the end:
#   pass NAME | fail TEXT (one failure) | count PASSED FAILED SKIPPED (a ctest run's tests) |
#   failed TEXT (what failed in such a run, already counted) | note TEXT | time STAGE SECONDS
results="$logs/results"
: >"$results"
record() { printf '%s\n' "$*" >>"$results"; }

elapsed() { printf '%d:%02d' $(((SECONDS - started) / 60)) $(((SECONDS - started) % 60)); }
# A stage's heading, with the time since the start.
say() { printf '\n=== [%s] %s\n' "$(elapsed)" "$*"; }

pass() { record pass "$1"; }
failure() { record fail "$1"; }
note() { record note "$1"; }

# stage NAME COMMAND...: runs a function or command and records how long it took.
stage() {
    local name="$1" begin=$SECONDS
    shift
    "$@"
    record time "$name" $((SECONDS - begin))
}

# step NAME COMMAND...: runs a command with its output in test-logs/NAME.log; one check.
step() {
    local name="$1" log="$logs/$1.log"
    shift
    echo "--- $name"
    if "$@" >"$log" 2>&1; then
        pass "$name"
        return 0
    fi
    echo "FAILED: $name (last lines of $log):"
    tail -n 40 "$log" | sed 's/^/    /'
    failure "$name"
    return 1
}

# ctest_step NAME BUILD_DIR [--runner RUNNER... --] [CTEST ARGS]...: each test counts once.
# RUNNER is a command prefix that ctest runs under (a Wine session, the qemu namespace).
ctest_step() {
    local name="$1" dir="$2" junit="$logs/$1.junit.xml" rc=0 runner=()
    shift 2
    if [ "${1:-}" = --runner ]; then
        shift
        while [ $# -gt 0 ] && [ "$1" != "--" ]; do
            runner+=("$1")
            shift
        done
        shift
    fi
    echo "--- $name: ctest"
    "${runner[@]}" ctest --test-dir "$dir" --output-on-failure --output-junit "$junit" "$@" 2>&1 |
        tee "$logs/$name.log" | grep -Ev '^ *(Start +[0-9]+|[0-9]+/[0-9]+ Test +#[0-9]+: .* Passed)'
    rc=${PIPESTATUS[0]}
    local tests=0 fails=0 skips=0 disabled=0 suite=""
    # CTest writes the attributes of <testsuite> one per line.
    [ -f "$junit" ] && suite="$(tr '\n\t' '  ' <"$junit" | grep -o '<testsuite [^>]*>' | head -n 1)"
    attribute() { sed -n "s/.* $1=\"\([0-9]*\)\".*/\1/p" <<<"$suite"; }
    tests="$(attribute tests)" fails="$(attribute failures)"
    skips="$(attribute skipped)" disabled="$(attribute disabled)"
    tests=${tests:-0} fails=${fails:-0} skips=${skips:-0} disabled=${disabled:-0}
    record count $((tests - fails - skips - disabled)) "$fails" $((skips + disabled))
    if [ "$fails" -gt 0 ]; then
        record failed "$name: $fails of $tests tests (see $logs/$name.log)"
    fi
    if [ "$rc" -ne 0 ] && [ "$fails" -eq 0 ]; then
        failure "$name: ctest exited with $rc (see $logs/$name.log)"
    fi
    if [ "$tests" -eq 0 ]; then
        note "$name: no tests found"
    fi
}

# configure NAME BUILD_DIR [CMAKE ARGS]...: one check, warnings as errors.
configure() {
    local name="$1" dir="$2"
    shift 2
    step "$name-configure" cmake -S "$root" -B "$dir" -G Ninja -DWLANUTIL_WERROR=ON "$@"
}

# build NAME BUILD_DIR [TARGETS]...: one check; every target when none is named.
build() {
    local name="$1" dir="$2"
    shift 2
    if [ $# -gt 0 ]; then
        step "$name-build" cmake --build "$dir" -j2 --target "$@"
    else
        step "$name-build" cmake --build "$dir" -j2
    fi
}

# configure_build NAME BUILD_DIR [CMAKE ARGS]... -- [TARGETS]...
configure_build() {
    local name="$1" dir="$2" args=()
    shift 2
    while [ $# -gt 0 ] && [ "$1" != "--" ]; do
        args+=("$1")
        shift
    done
    [ $# -gt 0 ] && shift
    configure "$name" "$dir" "${args[@]}" && build "$name" "$dir" "$@"
}

# --- the stages ---------------------------------------------------------------------------

format_check() {
    say "format"
    # Every C and C++ file of the tree as the project's .clang-format lays it out.
    step format bash -c 'cd "$1" && git ls-files -z "*.c" "*.cpp" "*.h" |
        xargs -0 clang-format --dry-run -Werror' format "$root"
}

windows_build() {
    say "Windows build (mingw-w64, warnings as errors): the 32-bit program and its tests"
    windows_built=""
    configure_build windows "$out/test-win" \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-i686-w64-mingw32.cmake" && windows_built=1
    # The shipped executable's import table against resources/imports-min-windows.txt (the
    # CTest test imports_min_windows of the 32-bit build): it needs no Wine, so it runs here
    # whether or not the 32-bit build's programs can run, and is left out of that build's
    # Windows tests.
    if [ -n "$windows_built" ]; then
        local objdump32
        objdump32="$(sed -n 's/^CMAKE_OBJDUMP:FILEPATH=//p' "$out/test-win/CMakeCache.txt")"
        step imports-min-windows bash "$root/tests/imports/check-imports.sh" \
            "${objdump32:-i686-w64-mingw32-objdump}" "$out/test-win/bin/wlanutil.exe" \
            "$root/resources/imports-min-windows.txt" MinSizeRel
    fi
}

# The 64-bit test build runs beside the 32-bit Windows tests, which need it only at their end:
# its outcome is a file that they wait for (built or failed).
windows64_outcome="$logs/windows64.outcome"
windows64_build() {
    say "Windows 64-bit test build (mingw-w64, warnings as errors)"
    # The program and what its seam and binding tests need; the end-to-end driver and the
    # installer package are the 32-bit build's.
    if configure_build windows64 "$out/test-win64" \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-x86_64-w64-mingw32.cmake" -- \
        wlanutil win32_tests; then
        echo built >"$windows64_outcome.tmp"
    else
        echo failed >"$windows64_outcome.tmp"
    fi
    mv "$windows64_outcome.tmp" "$windows64_outcome"
}

# wait_windows64: waits for the 64-bit test build beside; true when it was built.
wait_windows64() {
    while [ ! -f "$windows64_outcome" ]; do
        sleep 1
    done
    [ "$(cat "$windows64_outcome")" = built ]
}

# One clang build with AddressSanitizer and UBSan holds the host unit tests, the fuzz targets
# and the benchmark: the libraries under test are compiled once, with the fuzzers' coverage
# instrumentation, which a test program links like any other (the sanitizers' runtime answers
# its calls). A plain build beside it would run the same tests without those checks and cost
# as much again to compile, and so would a second build for the fuzz targets. clang compiles
# with the sanitizers in under half of gcc's processor time. The program's and the simulator's
# sources are gcc's too, in the two Windows builds; the unit tests, the allocation tests and
# the benchmark only clang's.
sanitized_build="$out/test-host"
fuzzers=()
mapfile -t fuzzers < <(find "$root/fuzz" -maxdepth 1 -name 'fuzz_*.cpp' -printf '%f\n' |
    sed 's/\.cpp$//' | sort)

# The fuzz targets first, so that they run while the rest is built.
fuzz_build() {
    say "host build (clang, AddressSanitizer and UBSan): the fuzz targets"
    fuzzers_built=""
    sanitized_configured=""
    CC=clang CXX=clang++ configure host "$sanitized_build" -DWLANUTIL_SANITIZE=ON \
        -DWLANUTIL_FUZZ=ON || return
    sanitized_configured=1
    if [ ${#fuzzers[@]} -eq 0 ]; then
        note "no fuzz targets yet"
        return
    fi
    build fuzz "$sanitized_build" "${fuzzers[@]}" && fuzzers_built=1
}

host_tests() {
    say "host build (the rest) and unit tests, under AddressSanitizer and UBSan"
    [ -n "$sanitized_configured" ] || return
    if build host "$sanitized_build"; then
        ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
            ctest_step host-tests "$sanitized_build" -j2
    fi
}

# Each target runs for its full time, two at a time, each on a core. It starts from its seed
# corpus (fuzz/corpus/TARGET: inputs that reach the code's branches, kept small with libFuzzer's
# -merge=1), so that its seconds go to new paths rather than to finding the known ones again
# (from an empty corpus several targets still found new ones after 30 s). New inputs go to a
# scratch folder, the first one named; the seed corpus is only read. A new target without a
# seed corpus yet starts from an empty one (libFuzzer refuses a folder that is not there).
fuzz_targets() {
    say "fuzz targets, ${fuzz_seconds} s each, two at a time"
    local fuzzer i
    [ -n "$fuzzers_built" ] || return
    for ((i = 0; i < ${#fuzzers[@]}; i += 2)); do
        for fuzzer in "${fuzzers[@]:i:2}"; do
            (
                corpus="$(mktemp -d)"
                seeds=()
                [ -d "$root/fuzz/corpus/$fuzzer" ] && seeds=("$root/fuzz/corpus/$fuzzer")
                step "$fuzzer" "$sanitized_build/fuzz/$fuzzer" -max_total_time="$fuzz_seconds" \
                    -print_final_stats=1 "$corpus" "${seeds[@]}"
                rm -rf "$corpus"
            ) &
        done
        wait
    done
}

benchmark() {
    say "benchmark (a short run to prove it runs)"
    if [ -x "$sanitized_build/bench/wlan_bench" ]; then
        step benchmark "$sanitized_build/bench/wlan_bench" --benchmark_min_time=0.01
    else
        note "no benchmark built"
    fi
}

# wine_problem BITS BUILD_DIR [RUNNER]...: why Wine cannot run that build's programs here
# (through RUNNER, such as the qemu namespace); nothing when it can.
wine_problem() {
    local bits="$1" dir="$2"
    shift 2
    WLANUTIL_BUILD="$dir" "$root/scripts/wine-probe.sh" "$bits" "$@"
}

# windows_tests NAME BITS BUILD_DIR [CTEST ARGS]...: that build's CTest tests under Wine, in a
# Wine session (display, prefix, wineserver) that the lanes of scenarios add theirs to, through
# the runner in wine_runner (empty, or the qemu namespace).
wine_runner=()
windows_tests() {
    local name="$1" bits="$2" dir="$3"
    shift 3
    WLANUTIL_WINE_BITS="$bits" WLANUTIL_BUILD="$dir" \
        ctest_step "$name" "$dir" --runner "${wine_runner[@]}" "$root/scripts/wine-session.sh" \
        -- --timeout 600 "$@"
}

# The product is the 32-bit build, and every Windows test runs on it: natively where the kernel
# executes 32-bit code, else through qemu user emulation in a private namespace
# (scripts/qemu-i386-ns.sh). Only when neither works do the tests fall back to the 64-bit test
# build, and that counts as a failure.
all_windows_tests() {
    local which32="" problem32 qemu_problem="" problem64
    problem32="$(wine_problem 32 "$out/test-win")"
    if [ -z "$problem32" ] && [ "${WLANUTIL_WINE_QEMU:-}" = 1 ]; then
        problem32="asked to use qemu (WLANUTIL_WINE_QEMU=1)"
    fi
    if [ -z "$problem32" ]; then
        which32="natively (this kernel executes 32-bit code)"
    else
        qemu_problem="$(wine_problem 32 "$out/test-win" "$root/scripts/qemu-i386-ns.sh")"
        if [ -z "$qemu_problem" ]; then
            which32="through qemu-i386 user emulation in a private namespace ($problem32)"
            wine_runner=("$root/scripts/qemu-i386-ns.sh")
        fi
    fi
    if [ -n "$which32" ]; then
        say "Windows tests under Wine on the 32-bit build, $which32"
        note "Windows tests ran on the 32-bit build ($out/test-win), $which32"
        # -j4: the four lanes of scenarios (tests/e2e/CMakeLists.txt); the seam tests' run
        # holds the first lane's display.
        [ -n "$windows_built" ] &&
            stage windows-tests windows_tests windows-tests 32 "$out/test-win" -LE imports -j4
        raise_host_strand
        wine_runner=()
        # What only the 64-bit test build has (its bounce buffer for request buffers above
        # 4 GB) is covered by its seam and binding tests; the scenarios run once, on the program.
        if wait_windows64; then
            problem64="$(wine_problem 64 "$out/test-win64")"
            if [ -z "$problem64" ]; then
                say "Windows seam and binding tests on the 64-bit test build"
                stage windows64-tests windows_tests windows64-tests 64 "$out/test-win64" -LE e2e
            else
                note "64-bit test build's Windows tests not run: $problem64"
            fi
        fi
    else
        failure "the 32-bit Windows build cannot run here: $problem32; through qemu: $qemu_problem"
        raise_host_strand
        say "Windows tests under Wine on the 64-bit test build, as the 32-bit build cannot run here"
        note "Windows tests ran on the 64-bit test build only: the 32-bit build cannot run here"
        if wait_windows64 && [ -z "$(wine_problem 64 "$out/test-win64")" ]; then
            stage windows64-tests windows_tests windows64-tests 64 "$out/test-win64" -j4
        fi
    fi
}

# Once the 32-bit Windows tests are over, nothing needs the host stages to give way: they go back
# to the normal priority, with every process they started, so that on a machine busy with other
# work they are not left with the crumbs for the rest of the run. (Raising a priority again needs
# the right to; without it they finish as they are.)
host_strand_pid_file="$logs/host-strand.pid"
raise_host_strand() {
    local strand=() i=0 child
    strand=("$(cat "$host_strand_pid_file" 2>/dev/null)")
    [ -n "${strand[0]}" ] || return 0
    while [ "$i" -lt "${#strand[@]}" ]; do
        for child in $(pgrep -P "${strand[i]}"); do
            strand+=("$child")
        done
        i=$((i + 1))
    done
    for child in "${strand[@]}"; do
        chrt --all-tasks --other -p 0 "$child" >/dev/null 2>&1 || true
    done
    renice -n 0 -p "${strand[@]}" >/dev/null 2>&1 || true
}

# lower_host_strand PID: the host stages' priority while the Windows tests run. Where it can be
# raised again (as root), the idle scheduling class: a Windows test's process that wakes (Wine
# answers every window message through its server, thousands of times a second through qemu)
# then takes a processor from the host stages at once. At a lower nice value it waited for the
# running compiler's time slice: the Windows tests took 9:28 alone and 14:35 beside the host
# stages at nice 10, which ended the whole run. Elsewhere, nice 10.
lower_host_strand() {
    if [ "$(id -u)" -eq 0 ] && chrt --idle -p 0 "$1" >/dev/null 2>&1; then
        return
    fi
    renice -n 10 -p "$1" >/dev/null
}

# The host stages, one after the other, at a lower priority than the 32-bit Windows build and
# tests beside them (the 64-bit Windows test build first, as the Windows tests end with its
# tests): the build is what the Windows tests wait for, and they wait on timers and on other
# processes, where a late poll tick under a busy processor would only slow them down. The host
# stages take the processor time those leave, from the start.
host_stages() {
    stage windows64-build windows64_build
    stage fuzz-build fuzz_build
    # Two chains side by side, so that whatever processor time the Windows tests leave is
    # taken: the fuzz targets run while the unit tests are built and run.
    stage fuzz fuzz_targets &
    stage host-tests host_tests
    stage benchmark benchmark
    wait
}

# --- the run --------------------------------------------------------------------------------

say "dependencies"
stage install-deps step install-deps "$root/scripts/install-deps.sh"
stage format format_check
rm -f "$windows64_outcome"

# The 32-bit Windows build and then its tests, beside the host stages; their output goes to a
# file of its own while the host stages print theirs, and is shown after them.
windows_out="$logs/windows-stages.out"
(
    stage windows-build windows_build
    all_windows_tests
) >"$windows_out" 2>&1 &
windows_pid=$!
host_out="$logs/host-stages.out"
(
    echo "$BASHPID" >"$host_strand_pid_file"
    lower_host_strand "$BASHPID"
    host_stages
) 2>&1 | tee "$host_out"
say "waiting for the Windows tests"
wait "$windows_pid"
cat "$windows_out"

# --- the summary ----------------------------------------------------------------------------

passed=0
failed=0
skipped=0
while read -r kind a b c; do
    case "$kind" in
    pass) passed=$((passed + 1)) ;;
    fail) failed=$((failed + 1)) ;;
    count)
        passed=$((passed + a))
        failed=$((failed + b))
        skipped=$((skipped + c))
        ;;
    esac
done <"$results"

say "summary ($(((SECONDS - started) / 60)) min $(((SECONDS - started) % 60)) s; logs in $logs)"
echo "stage times (the Windows tests run beside the host stages):"
sed -n 's/^time //p' "$results" | while read -r name seconds; do
    printf '  %-16s %3d:%02d\n' "$name" $((seconds / 60)) $((seconds % 60))
done
sed -n 's/^note /note: /p' "$results"
sed -n 's/^fail\(ed\)\{0,1\} /failed: /p' "$results"
[ "$skipped" -eq 0 ] || echo "$skipped skipped"
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
