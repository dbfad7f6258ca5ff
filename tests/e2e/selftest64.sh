#!/usr/bin/env bash
# Builds the driver and the fixture window as 64-bit programs and runs the driver's own tests
# (tests/e2e/driver/*.sh) under 64-bit Wine. For machines whose kernel cannot execute 32-bit
# code: there the real, 32-bit end-to-end tests cannot run, but the harness can still be tested.
#
# Usage: tests/e2e/selftest64.sh [OUTPUT_DIR]   (default: <repo>/build/selftest64)
# Prints "selftest64: N passed, M failed" last; exit status 0 only when all passed.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
out="$(mkdir -p "${1:-$root/build/selftest64}" && cd "${1:-$root/build/selftest64}" && pwd)"
cxx=x86_64-w64-mingw32-g++-posix
command -v "$cxx" >/dev/null || { echo "selftest64: $cxx is missing" >&2; exit 1; }

mkdir -p "$out/bin"
flags=(-std=c++20 -Wall -Wextra -Werror -O1 -static -DWIN32_LEAN_AND_MEAN -DNOMINMAX
       -D_WIN32_WINNT=0x0601 -I"$root/src")
"$cxx" "${flags[@]}" "$root/tests/e2e/wlandrive.cpp" -o "$out/bin/wlandrive.exe" -lcomctl32
"$cxx" "${flags[@]}" -mwindows "$root/tests/e2e/fixture_window.cpp" -o "$out/bin/e2e_fixture.exe" \
    -lcomctl32 -lgdi32 -lshell32

export WLANUTIL_WINE_BITS=64 WLANUTIL_BUILD="$out" WLANUTIL_BIN="$out/bin"
passed=0 failed=0
bash "$root/tests/e2e/setup.sh"
for script in "$root"/tests/e2e/driver/*.sh; do
    if bash "$script"; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
    fi
done
bash "$root/tests/e2e/teardown.sh"
echo "selftest64: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
