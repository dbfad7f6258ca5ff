#!/usr/bin/env bash
# Builds and runs every test of the project, from a fresh clone, with no arguments:
#   0. the format check: every C and C++ file as .clang-format lays it out;
#   1. the host unit tests (CTest), in a normal build and under AddressSanitizer + UBSan;
#   2. every libFuzzer target for 30 s on an empty corpus (clang build);
#   3. a short benchmark run, to prove it runs;
#   4. the Windows builds with warnings as errors (the 32-bit program and the 64-bit test
#      build), the check of the 32-bit program's import table against the functions Windows 2000
#      has (resources/imports-min-windows.txt), and the 32-bit build's CTest tests under Wine:
#      the Win32 seam tests, the binding tests, the simulator DLL test, the end-to-end driver's own tests and the scenarios. Where
#      the kernel cannot execute 32-bit code they run through qemu user emulation in a private
#      namespace (scripts/qemu-i386-ns.sh); a line says which way. The 64-bit test build runs
#      its seam and binding tests too. When the 32-bit build cannot run at all, that is a
#      failure, and the Windows tests run on the 64-bit test build instead.
# Prints "N passed, M failed" last (each CTest test, fuzz run, benchmark run and build counts
# once) and exits non-zero when anything failed.
#
# Environment: WLANUTIL_BUILD_ROOT (default <repo>/build; each stage has a folder in it),
# WLANUTIL_FUZZ_SECONDS (default 30).
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root" || exit 1
out="${WLANUTIL_BUILD_ROOT:-$root/build}"
mkdir -p "$out"
out="$(cd "$out" && pwd)"
logs="$out/test-logs"
rm -rf "$logs"
mkdir -p "$logs"
fuzz_seconds="${WLANUTIL_FUZZ_SECONDS:-30}"
started=$SECONDS

passed=0
failed=0
skipped=0
failures=()
notes=()

# A stage's heading, with the time since the start (the stages' durations at a glance).
say() { printf '\n=== [%d:%02d] %s\n' $(((SECONDS - started) / 60)) $(((SECONDS - started) % 60)) "$*"; }

pass() { passed=$((passed + 1)); }
failure() {
    failed=$((failed + 1))
    failures+=("$1")
}

# step NAME COMMAND...: runs a command with its output in test-logs/NAME.log; one check.
step() {
    local name="$1" log="$logs/$1.log"
    shift
    echo "--- $name"
    if "$@" >"$log" 2>&1; then
        pass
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
    passed=$((passed + tests - fails - skips - disabled))
    failed=$((failed + fails))
    skipped=$((skipped + skips + disabled))
    if [ "$fails" -gt 0 ]; then
        failures+=("$name: $fails of $tests tests (see $logs/$name.log)")
    fi
    if [ "$rc" -ne 0 ] && [ "$fails" -eq 0 ]; then
        failure "$name: ctest exited with $rc (see $logs/$name.log)"
    fi
    if [ "$tests" -eq 0 ]; then
        notes+=("$name: no tests found")
    fi
}

# configure_build NAME BUILD_DIR [CMAKE ARGS]... -- [TARGETS]...
configure_build() {
    local name="$1" dir="$2" args=() targets=()
    shift 2
    while [ $# -gt 0 ] && [ "$1" != "--" ]; do
        args+=("$1")
        shift
    done
    [ $# -gt 0 ] && shift
    targets=("$@")
    step "$name-configure" cmake -S "$root" -B "$dir" -G Ninja -DWLANUTIL_WERROR=ON "${args[@]}" ||
        return 1
    if [ ${#targets[@]} -gt 0 ]; then
        step "$name-build" cmake --build "$dir" -j2 --target "${targets[@]}"
    else
        step "$name-build" cmake --build "$dir" -j2
    fi
}

say "dependencies"
step install-deps "$root/scripts/install-deps.sh"

say "format"
# Every C and C++ file of the tree as the project's .clang-format lays it out.
step format bash -c 'cd "$1" && git ls-files -z "*.c" "*.cpp" "*.h" |
    xargs -0 clang-format --dry-run -Werror' format "$root"

say "host build and unit tests"
if configure_build host "$out/test-host"; then
    ctest_step host-tests "$out/test-host" -j2
fi

say "host unit tests under AddressSanitizer and UBSan"
if configure_build asan "$out/test-asan" -DWLANUTIL_SANITIZE=ON; then
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
        ctest_step asan-tests "$out/test-asan" -j2
fi

say "fuzz targets, ${fuzz_seconds} s each"
mapfile -t fuzzers < <(find "$root/fuzz" -maxdepth 1 -name 'fuzz_*.cpp' -printf '%f\n' | sed 's/\.cpp$//' | sort)
if [ ${#fuzzers[@]} -eq 0 ]; then
    notes+=("no fuzz targets yet")
elif CC=clang CXX=clang++ configure_build fuzz "$out/test-fuzz" -DWLANUTIL_FUZZ=ON -- "${fuzzers[@]}"; then
    for fuzzer in "${fuzzers[@]}"; do
        corpus="$(mktemp -d)"
        step "$fuzzer" "$out/test-fuzz/fuzz/$fuzzer" -max_total_time="$fuzz_seconds" \
            -print_final_stats=1 "$corpus"
        rm -rf "$corpus"
    done
fi

say "benchmark (a short run to prove it runs)"
if [ -x "$out/test-host/bench/wlan_bench" ]; then
    step benchmark "$out/test-host/bench/wlan_bench" --benchmark_min_time=0.01
else
    notes+=("no benchmark built")
fi

# wine_problem BITS BUILD_DIR [RUNNER]...: why Wine cannot run that build's programs here
# (through RUNNER, such as the qemu namespace); nothing when it can.
wine_problem() {
    local bits="$1" dir="$2"
    shift 2
    WLANUTIL_BUILD="$dir" "$root/scripts/wine-probe.sh" "$bits" "$@"
}

# windows_tests NAME BITS BUILD_DIR [CTEST ARGS]...: that build's CTest tests under Wine, on one
# display, prefix and wineserver for the seam tests and the scenarios alike, through the
# runner in wine_runner (empty, or the qemu namespace).
wine_runner=()
windows_tests() {
    local name="$1" bits="$2" dir="$3"
    shift 3
    WLANUTIL_WINE_BITS="$bits" WLANUTIL_BUILD="$dir" \
        ctest_step "$name" "$dir" --runner "${wine_runner[@]}" "$root/scripts/wine-session.sh" \
        -- --timeout 600 "$@"
}

say "Windows builds (mingw-w64, warnings as errors): the 32-bit program and the 64-bit test build"
windows_built=""
configure_build windows "$out/test-win" \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-i686-w64-mingw32.cmake" && windows_built=1
windows64_built=""
configure_build windows64 "$out/test-win64" \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-x86_64-w64-mingw32.cmake" && windows64_built=1

# The shipped executable's import table against resources/imports-min-windows.txt (the CTest
# test imports_min_windows of the 32-bit build): it needs no Wine, so it runs here whether or
# not the 32-bit build's programs can run, and is left out of that build's Windows tests below.
if [ -n "$windows_built" ]; then
    say "import table of the 32-bit program (Windows 2000 and XP must load it)"
    objdump32="$(sed -n 's/^CMAKE_OBJDUMP:FILEPATH=//p' "$out/test-win/CMakeCache.txt")"
    step imports-min-windows bash "$root/tests/imports/check-imports.sh" \
        "${objdump32:-i686-w64-mingw32-objdump}" "$out/test-win/bin/wlanutil.exe" \
        "$root/resources/imports-min-windows.txt" MinSizeRel
fi

# The product is the 32-bit build, and every Windows test runs on it: natively where the kernel
# executes 32-bit code, else through qemu user emulation in a private namespace
# (scripts/qemu-i386-ns.sh). Only when neither works do the tests fall back to the 64-bit test
# build, and that counts as a failure.
which32=""
problem32="$(wine_problem 32 "$out/test-win")"
if [ -z "$problem32" ]; then
    which32="natively (this kernel executes 32-bit code)"
else
    qemu_problem="$(wine_problem 32 "$out/test-win" "$root/scripts/qemu-i386-ns.sh")"
    if [ -z "$qemu_problem" ]; then
        which32="through qemu-i386 user emulation in a private namespace (the kernel refuses 32-bit executables: $problem32)"
        wine_runner=("$root/scripts/qemu-i386-ns.sh")
    fi
fi
if [ -n "$which32" ]; then
    say "Windows tests under Wine on the 32-bit build, $which32"
    notes+=("Windows tests ran on the 32-bit build ($out/test-win), $which32")
    [ -n "$windows_built" ] && windows_tests windows-tests 32 "$out/test-win" -LE imports
    wine_runner=()
    # What only the 64-bit test build has (its bounce buffer for request buffers above 4 GB)
    # is covered by its seam and binding tests; the scenarios run once, on the program.
    problem64="$(wine_problem 64 "$out/test-win64")"
    if [ -z "$problem64" ]; then
        say "Windows seam and binding tests on the 64-bit test build"
        [ -n "$windows64_built" ] && windows_tests windows64-tests 64 "$out/test-win64" -LE e2e
    else
        notes+=("64-bit test build's Windows tests not run: $problem64")
    fi
else
    failure "the 32-bit Windows build cannot run here: $problem32; through qemu: $qemu_problem"
    say "Windows tests under Wine on the 64-bit test build, as the 32-bit build cannot run here"
    notes+=("Windows tests ran on the 64-bit test build only: the 32-bit build cannot run here")
    if [ -n "$windows64_built" ] && [ -z "$(wine_problem 64 "$out/test-win64")" ]; then
        windows_tests windows64-tests 64 "$out/test-win64"
    fi
fi

say "summary ($(((SECONDS - started) / 60)) min $(((SECONDS - started) % 60)) s; logs in $logs)"
for note in "${notes[@]}"; do
    echo "note: $note"
done
for item in "${failures[@]}"; do
    echo "failed: $item"
done
[ "$skipped" -eq 0 ] || echo "$skipped skipped"
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
