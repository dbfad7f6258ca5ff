#!/usr/bin/env bash
# Installs what building and testing need on a fresh Debian 12 machine:
# the mingw-w64 cross compilers (i686 for the program, x86-64 for the 64-bit
# test build), Wine with its 32-bit and 64-bit loaders, Xvfb and the
# screenshot/input tools, the host compilers and test libraries.
# Skips the package manager entirely when everything is already present.
set -euo pipefail

need=()
have_cmd() { command -v "$1" >/dev/null 2>&1; }
have_pkg() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }

for p in cmake ninja-build g++ clang libclang-rt-14-dev googletest libgtest-dev libgmock-dev \
         libbenchmark-dev clang-format mingw-w64 g++-mingw-w64-i686 g++-mingw-w64-x86-64 \
         wine wine32:i386 wine64 xvfb xdotool imagemagick fonts-wine xauth; do
  have_pkg "$p" || need+=("$p")
done

if [ ${#need[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "install-deps: installing ${need[*]}" >&2
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  $SUDO dpkg --add-architecture i386
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${need[@]}" >/dev/null
