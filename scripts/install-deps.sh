#!/usr/bin/env bash
# Installs what building and testing need on a fresh Debian 12 machine:
# the mingw-w64 cross compilers (i686 for the program, x86-64 for the 64-bit
# test build), Wine with its 32-bit and 64-bit loaders, Xvfb and the
# screenshot/input tools, the host compilers and test libraries, and qemu-user 10
# or later, through which 32-bit Wine runs on kernels that refuse 32-bit code
# (Debian 12 has it in its backports suite only). wixl builds the installer package; ieee-data
# (with python3, which makes the vendor table from it) the vendor names; socat the serial pair
# of the GPS scenario.
# Skips the package manager entirely when everything is already present.
set -euo pipefail

need=()
have_cmd() { command -v "$1" >/dev/null 2>&1; }
have_pkg() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }

for p in cmake ninja-build g++ clang libclang-rt-14-dev googletest libgtest-dev libgmock-dev \
         libbenchmark-dev clang-format mingw-w64 g++-mingw-w64-i686 g++-mingw-w64-x86-64 \
         wine wine32:i386 wine32-preloader:i386 wine64 xvfb xdotool imagemagick fonts-wine xauth \
         util-linux wixl ieee-data python3 socat; do
  have_pkg "$p" || need+=("$p")
done

# qemu-user's major version, or 0 when it is not installed.
qemu_major() {
  local version
  version=$(dpkg-query -W -f='${Version}' qemu-user 2>/dev/null || true)
  version=${version#*:}
  echo "${version%%.*}" | grep -E '^[0-9]+$' || echo 0
}
need_qemu=""
[ "$(qemu_major)" -ge 10 ] || need_qemu=1

if [ ${#need[@]} -eq 0 ] && [ -z "$need_qemu" ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "install-deps: installing ${need[*]}${need_qemu:+ qemu-user}" >&2
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  $SUDO dpkg --add-architecture i386
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
if [ ${#need[@]} -gt 0 ]; then
  $SUDO apt-get install -y -qq --no-install-recommends "${need[@]}" >/dev/null
fi

# qemu-user 10 or later. Where the release's own is older (Debian 12 has 7.2), take it from the
# release's backports suite, served from the same archive as the release itself.
if [ -n "$need_qemu" ]; then
  candidate=$(apt-cache policy qemu-user | sed -n 's/^ *Candidate: *\(.*:\)\{0,1\}\([0-9]*\).*/\2/p')
  suite=""
  if [ "${candidate:-0}" -lt 10 ]; then
    codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
    suite="$codename-backports"
    if ! apt-cache policy | grep -q " $suite/main"; then
      archive=$(apt-get indextargets --format '$(REPO_URI) $(RELEASE)' 2>/dev/null |
        awk -v r="$codename" '$2 == r { print $1; exit }')
      if [ -z "$codename" ] || [ -z "$archive" ]; then
        echo "install-deps: cannot find the archive of this release to add $suite" >&2
        exit 1
      fi
      echo "install-deps: adding the $suite suite for qemu-user 10" >&2
      printf 'Types: deb\nURIs: %s\nSuites: %s\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
        "$archive" "$suite" | $SUDO tee /etc/apt/sources.list.d/wlanutil-backports.sources >/dev/null
      $SUDO apt-get update -qq
    fi
  fi
  $SUDO apt-get install -y -qq --no-install-recommends ${suite:+-t "$suite"} qemu-user >/dev/null
  if [ "$(qemu_major)" -lt 10 ]; then
    echo "install-deps: qemu-user 10 or later could not be installed" >&2
    exit 1
  fi
fi
