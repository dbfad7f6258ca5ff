#!/usr/bin/env bash
# Builds the Windows Installer package of wlanutil with wixl (Debian's package wixl):
#
#   installer/build-msi.sh --version 0.1.0.3 --program build/win/bin/wlanutil.exe \
#       --catalogue resources/messages.txt --deploy-dll build/win/bin/deploy_profiles.dll \
#       --out build/win/wlanutil-0.1.0.3.msi
#
# (--wxs names another package description than installer/wlanutil.wxs: the installer tests
# build a released package's to upgrade from.)
#
# The Windows build's `msi` target runs it with the version of project(VERSION) and the
# program it built; the installer test runs it once more with a lower version, to have a
# package to upgrade from. The package is always a 32-bit (x86) one, as the program is; the
# 64-bit test build puts its test executable into the same package.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/.." && pwd)"

version="" program="" catalogue="$root/resources/messages.txt" deploy="" out=""
wxs="$here/wlanutil.wxs"
while [ $# -gt 0 ]; do
    case "$1" in
        --version) version="${2:?--version needs a value}"; shift ;;
        --program) program="${2:?--program needs a file}"; shift ;;
        --catalogue) catalogue="${2:?--catalogue needs a file}"; shift ;;
        --deploy-dll) deploy="${2:?--deploy-dll needs a file}"; shift ;;
        --out) out="${2:?--out needs a file}"; shift ;;
        --wxs) wxs="${2:?--wxs needs a file}"; shift ;;
        *) echo "build-msi.sh: unknown option $1" >&2; exit 2 ;;
    esac
    shift
done
[ -n "$version" ] && [ -n "$program" ] && [ -n "$deploy" ] && [ -n "$out" ] ||
    { echo "build-msi.sh: --version, --program, --deploy-dll and --out are needed" >&2; exit 2; }
# Windows Installer takes up to four numbers; the first three decide upgrades.
[[ "$version" =~ ^[0-9]+\.[0-9]+\.[0-9]+(\.[0-9]+)?$ ]] ||
    { echo "build-msi.sh: '$version' is no version of the form a.b.c.d" >&2; exit 2; }
for file in "$program" "$catalogue" "$deploy" "$wxs"; do
    [ -f "$file" ] || { echo "build-msi.sh: $file is missing" >&2; exit 1; }
done
command -v wixl >/dev/null 2>&1 ||
    { echo "build-msi.sh: wixl is not installed (scripts/install-deps.sh installs it)" >&2; exit 1; }

out="$(cd "$(dirname "$out")" 2>/dev/null && pwd || { mkdir -p "$(dirname "$out")" && cd "$(dirname "$out")" && pwd; })/$(basename "$out")"
# wixl looks up source files relative to its working directory: give it one holding the files
# under the names the package uses.
stage="$(mktemp -d "${TMPDIR:-/tmp}/wlanutil-msi.XXXXXX")"
trap 'rm -rf "$stage"' EXIT
cp "$program" "$stage/wlanutil.exe"
cp "$catalogue" "$stage/messages.txt"
cp "$deploy" "$stage/deploy_profiles.dll"
cp "$root/resources/wlanutil.ico" "$stage/wlanutil.ico"
# Built beside the target and moved there when complete, so that a failed build leaves no
# half-written package behind.
wxs="$(cd "$(dirname "$wxs")" && pwd)/$(basename "$wxs")"
(cd "$stage" && wixl --arch x86 -D "Version=$version" -o package.msi "$wxs")
mv -f "$stage/package.msi" "$out"
