#!/usr/bin/env bash
# Runs a command where 32-bit x86 executables start through qemu user-mode emulation, on a
# kernel that cannot execute them itself (IA-32 emulation off):
#
#   scripts/qemu-i386-ns.sh COMMAND [ARGS]...
#
# The command runs in a private user and mount namespace with its own binfmt_misc instance
# (kernel 6.7 or later), in which i386 ELF files are handed to qemu-i386. The machine's own
# binfmt configuration is never touched, and everything ends with the namespace. The 'F' flag
# opens the emulator when the entry is registered, so it runs whatever the mount namespace
# later shows.
#
# Everything that talks to one wineserver must run inside one such namespace: a server started
# in one cannot read the memory of Wine processes in a sibling namespace, so cross-process
# control reads come back empty.
#
# qemu 10 or later is needed: 7.2 (Debian 12's own) ignores MAP_FIXED_NOREPLACE, so Wine's
# address-space reservation degrades into ~130,000 mmap calls (minutes per process), and it
# crashes multi-threaded 32-bit programs.
#
# Exit code: the command's, or 125 when the namespace or the emulator cannot be set up (the
# reason on standard error).
# Environment: WLANUTIL_QEMU_I386 (the emulator, default qemu-i386 in PATH).
set -euo pipefail

fail() {
    echo "qemu-i386-ns: $*" >&2
    exit 125
}

# The i386 ELF header with the file type executable or shared object (e_type 2 or 3, the mask
# ignores bit 0 of its low byte) and the machine 3 (EM_386).
readonly MAGIC='\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00'
readonly MASK='\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'
readonly MIN_QEMU_MAJOR=10

if [ "${1:-}" = --inside ]; then
    shift
    emulator="$1"
    shift
    mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc 2>/dev/null ||
        fail "cannot mount a private binfmt_misc (needs Linux 6.7 or later; this is $(uname -r))"
    printf ':qemu-i386:M::%s:%s:%s:F' "$MAGIC" "$MASK" "$emulator" \
        >/proc/sys/fs/binfmt_misc/register 2>/dev/null ||
        fail "cannot register $emulator for i386 executables in the private binfmt_misc"
    exec "$@"
fi

[ $# -gt 0 ] || fail "usage: qemu-i386-ns.sh COMMAND [ARGS]..."

emulator="${WLANUTIL_QEMU_I386:-$(command -v qemu-i386 || true)}"
[ -n "$emulator" ] && [ -x "$emulator" ] ||
    fail "qemu-i386 is not installed (scripts/install-deps.sh installs qemu-user $MIN_QEMU_MAJOR or later)"
version="$("$emulator" --version 2>/dev/null | sed -n 's/.*version \([0-9][0-9.]*\).*/\1/p' | head -n 1)"
[ -n "$version" ] || fail "$emulator does not report a version"
if [ "${version%%.*}" -lt "$MIN_QEMU_MAJOR" ]; then
    fail "$emulator is version $version; Wine needs qemu $MIN_QEMU_MAJOR or later (older ones ignore MAP_FIXED_NOREPLACE and take minutes to start each Wine process)"
fi
command -v unshare >/dev/null 2>&1 || fail "unshare (util-linux) is not installed"

exec unshare --user --map-root-user --mount -- bash "$(readlink -f "$0")" --inside "$emulator" "$@"
