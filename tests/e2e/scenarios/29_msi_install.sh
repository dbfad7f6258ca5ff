#!/usr/bin/env bash
# The installer package (wlanutil-<version>.msi, the Windows build's msi target) under Wine's
# msiexec, quiet (/qn):
# - it installs wlanutil.exe and messages.txt into Program Files\wlanutil and a Start-menu
#   shortcut, and nothing in the Startup folder unless AUTOSTART=1 is given;
# - the program started through the shortcut runs in the installation folder, against the
#   simulator's W32N50.DLL copied there as a test step (the package brings none), and shows
#   the texts of the messages.txt beside it;
# - a package of a lower version, installed with AUTOSTART=1, is replaced by this one, which
#   keeps the start at logon; this version built anew, installed with AUTOSTART=0, replaces
#   that in turn and turns the start at logon off;
# - uninstalling leaves no file, shortcut or registry value behind, and the adapter's driver
#   keys are the same throughout.
# Windows puts a per-machine package's shortcuts in the all-users Start menu; Wine's msiexec
# puts them in the user's, so the shortcuts are looked for in both.
#
# Creating a shortcut makes Wine run winemenubuilder, which would add menu entries to the Linux
# desktop of whoever runs the test: switched off.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
. "$(dirname "$0")/../lib.sh"
e2e_begin
e2e_seed_default_adapter
export LC_ALL=C

version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$WLANUTIL_BUILD/CMakeCache.txt")"
package="$WLANUTIL_BUILD/wlanutil-$version.msi"
[ -n "$version" ] && [ -f "$package" ] ||
    e2e_fail "the installer package is not built" "looked for $package" \
        "(cmake --build $WLANUTIL_BUILD --target msi; it needs wixl: scripts/install-deps.sh)"

# The package is a 32-bit one: in a 64-bit prefix its files and registry values go where
# Windows puts those of 32-bit programs.
drive_c="$WINEPREFIX/drive_c"
if [ "$WLANUTIL_WINE_BITS" = 64 ]; then
    install_dir="$drive_c/Program Files (x86)/wlanutil"
    software='HKLM\Software\Wow6432Node'
else
    install_dir="$drive_c/Program Files/wlanutil"
    software='HKLM\Software'
fi

# A package of the version before this one (the last non-zero number lowered by one), with a
# catalogue of its own so that its files can be told from this one's.
older_version="$(version_before "$version")"
[ "$older_version" != "$version" ] || e2e_fail "version $version has no lower one to upgrade from"
older_package="$E2E_WORK/wlanutil-$older_version.msi"
{
    cat "$WLANUTIL_ROOT/resources/messages.txt"
    printf '** The catalogue of the package of version %s.\r\n' "$older_version"
} >"$E2E_WORK/older-messages.txt"
# And this version once more: built anew, it has a product code of its own.
again_package="$E2E_WORK/wlanutil-$version-again.msi"
build_package() { # VERSION CATALOGUE OUT
    bash "$WLANUTIL_ROOT/installer/build-msi.sh" --version "$1" \
        --program "$WLANUTIL_BIN/wlanutil.exe" --catalogue "$2" \
        --deploy-dll "$WLANUTIL_BIN/deploy_profiles.dll" --out "$3" \
        >"$E2E_ARTIFACTS/build-msi.log" 2>&1 ||
        e2e_fail "cannot build a package of version $1" "$(tail -n 5 "$E2E_ARTIFACTS/build-msi.log")"
}
build_package "$older_version" "$E2E_WORK/older-messages.txt" "$older_package"
build_package "$version" "$WLANUTIL_ROOT/resources/messages.txt" "$again_package"

expect_msiexec() {
    msiexec_quiet "$@"
    expect_eq "msiexec $* (log: msiexec-$MSI_RUNS.log)" 0 "$MSI_EXIT"
}

# Whatever this scenario installed goes again, pass or fail: the prefix is shared.
e2e_cleanup() {
    rm -f "$install_dir/W32N50.DLL"
    local each
    for each in "$package" "$older_package" "$again_package"; do
        msiexec_quiet /x "$(wine_path "$each")"
    done
}

# The shortcuts, wherever Wine put them: one path per line.
menu_shortcuts() {
    find "$drive_c" -path '*/Start Menu/Programs/Wireless USB utility.lnk' 2>/dev/null | sort
}
startup_shortcuts() {
    find "$drive_c" -path '*/Start Menu/Programs/StartUp/Wireless USB utility.lnk' 2>/dev/null |
        sort
}
# The versions of the installed packages of this program, from the uninstall entries.
installed_versions() {
    reg_export "$software\\Microsoft\\Windows\\CurrentVersion\\Uninstall" "$E2E_WORK/arp.reg"
    awk -F'=' '
        /^\[/ { name = ""; version = "" }
        /^"DisplayName"=/ { name = $2 }
        /^"DisplayVersion"=/ { version = $2 }
        name == "\"Wireless USB utility\"" && version != "" { gsub(/"/, "", version); print version; name = "" }
    ' "$E2E_WORK/arp.reg" | sort
}
# snapshot NAME: the files of drive C, the registry below HKLM\Software and HKCU\Software
# (without Wine's own settings), and the adapter's driver keys. Left out, as they are there or
# not whatever the package does: the temporary folders; the folder where Windows Installer keeps
# installed packages and Windows Installer's own empty keys (Windows always has them; a fresh
# prefix gets them with the first package), though not what is in them nor keys named by a
# product's or a component's code; and the Startup folder itself, not what is in it (Wine's
# msiexec removes it when it is left empty, even one that was there before). Also left out: the
# sound devices' keys below MMDevices, which Wine makes the first time a program asks for a sound
# device (the installed program does when its tone is first wanted); Windows has them from its
# own installation.
snapshot() {
    (cd "$drive_c" && find . \( -path ./windows/temp -o -path './users/*/Temp' \) -prune -o \
        ! -path ./windows/Installer ! -path '*/Start Menu/Programs/StartUp' -print |
        sort) >"$E2E_ARTIFACTS/files-$1.txt"
    reg_export 'HKLM\Software' "$E2E_WORK/hklm.reg"
    awk '/^\[/ { skip = index($0, "[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\MMDevices") == 1 } !skip' \
        "$E2E_WORK/hklm.reg" | without_installer_structure >"$E2E_ARTIFACTS/hklm-$1.reg"
    reg_export 'HKCU\Software' "$E2E_WORK/hkcu.reg"
    # The program's own per-user settings (its window's place, profiles) stay after an
    # uninstall, as a user's settings do: they are not the package's.
    awk '/^\[/ { skip = index($0, "[HKEY_CURRENT_USER\\Software\\Wine") == 1 ||
                       index($0, "[HKEY_CURRENT_USER\\Software\\wlanutil") == 1 } !skip' \
        "$E2E_WORK/hkcu.reg" | without_installer_structure >"$E2E_ARTIFACTS/hkcu-$1.reg"
    reg_export "$E2E_NET_CLASS" "$E2E_ARTIFACTS/driver-keys-$1.reg"
}
# Exported registry text without the keys of Windows Installer's own structure that hold no
# value: a key below an "Installer" key whose name carries no packed code (32 hex digits), and
# the list of uninstall entries itself (a 64-bit prefix gets the one of 32-bit programs with the
# first package).
without_installer_structure() {
    awk '
        # True when a part of the key path is a packed code: 32 hex digits.
        function coded(path,    parts, count, i, part) {
            count = split(path, parts, "\\")
            for (i = 1; i <= count; i++) {
                part = parts[i]
                gsub(/[][]/, "", part)
                if (length(part) == 32 && part !~ /[^0-9A-Fa-f]/)
                    return 1
            }
            return 0
        }
        function flush() {
            if (key != "" && !(values == 0 && !coded(key) &&
                               (key ~ /\\Installer(\\|\])/ || key ~ /\\Uninstall\]$/)))
                printf "%s", block
            key = ""; block = ""; values = 0
        }
        /^\[/ { flush(); key = $0; block = $0 "\n"; next }
        key == "" { print; next }
        { block = block $0 "\n"; if ($0 != "") values++ }
        END { flush() }'
}
expect_same_as_before() {
    local what
    for what in files hklm hkcu driver-keys; do
        local before after
        before="$(ls "$E2E_ARTIFACTS/$what-before".*)"
        after="$(ls "$E2E_ARTIFACTS/$what-$1".*)"
        E2E_CHECKS=$((E2E_CHECKS + 1))
        if ! cmp -s "$before" "$after"; then
            e2e_fail "$what after $1 differ from before the first install" \
                "$(diff "$before" "$after" | head -n 20)"
        fi
    done
}

snapshot before
expect_eq "shortcuts before the install" "" "$(menu_shortcuts)$(startup_shortcuts)"

# --- a fresh install with the defaults ---------------------------------------------------------
expect_msiexec /i "$(wine_path "$package")"
expect_eq "installed packages" "$version" "$(installed_versions)"
wait_until "wlanutil.exe installed as built" cmp -s "$WLANUTIL_BIN/wlanutil.exe" "$install_dir/wlanutil.exe"
wait_until "messages.txt installed as shipped" \
    cmp -s "$WLANUTIL_ROOT/resources/messages.txt" "$install_dir/messages.txt"
expect_eq "files in the installation folder" $'messages.txt\nwlanutil.exe' "$(ls "$install_dir")"
menu_link="$(menu_shortcuts)"
expect_match "one Start-menu shortcut" '^[^'$'\n'']+\.lnk$' "$menu_link"
expect_eq "Startup shortcut without AUTOSTART" "" "$(startup_shortcuts)"
E2E_CHECKS=$((E2E_CHECKS + 1))
if reg_key_exists "$software\\wlanutil"; then
    e2e_fail "the start at logon is remembered although AUTOSTART was not given"
fi

# The installed program, started as a user starts it: through its shortcut. The About lines
# come from the messages.txt beside it, which only the shortcut's working directory finds.
cp "$WLANUTIL_BIN/W32N50.DLL" "$install_dir/"
app_start_command "$WLANUTIL_WINE" start /wait /unix "$menu_link"
expect_drive $'text.CopyRightLabel3=Licensed under the MIT License\ntext.StatusEdit=Connected with 00-0F-66-A1-B2-C3' \
    text CopyRightLabel3 text StatusEdit
window_shot installed-program
drive menu-choose exit
app_wait_exit
rm "$install_dir/W32N50.DLL"

expect_msiexec /x "$(wine_path "$package")"
snapshot uninstalled
expect_same_as_before uninstalled

# --- an older version with the start at logon, then this one over it -------------------------
expect_msiexec /i "$(wine_path "$older_package")" AUTOSTART=1
expect_eq "installed packages" "$older_version" "$(installed_versions)"
expect_eq "the older catalogue" "$(cat "$E2E_WORK/older-messages.txt")" "$(cat "$install_dir/messages.txt")"
expect_match "one Startup shortcut" '^[^'$'\n'']+\.lnk$' "$(startup_shortcuts)"
expect_reg "$software\\wlanutil" Autostart 1

expect_msiexec /i "$(wine_path "$package")"
expect_eq "installed packages after the upgrade" "$version" "$(installed_versions)"
wait_until "messages.txt of this version after the upgrade" \
    cmp -s "$WLANUTIL_ROOT/resources/messages.txt" "$install_dir/messages.txt"
expect_eq "files in the installation folder" $'messages.txt\nwlanutil.exe' "$(ls "$install_dir")"
expect_match "one Start-menu shortcut" '^[^'$'\n'']+\.lnk$' "$(menu_shortcuts)"
expect_match "the start at logon kept by the upgrade" '^[^'$'\n'']+\.lnk$' "$(startup_shortcuts)"

expect_msiexec /i "$(wine_path "$again_package")" AUTOSTART=0
expect_eq "installed packages after the same version again" "$version" "$(installed_versions)"
expect_match "one Start-menu shortcut" '^[^'$'\n'']+\.lnk$' "$(menu_shortcuts)"
expect_eq "Startup shortcut after AUTOSTART=0" "" "$(startup_shortcuts)"
E2E_CHECKS=$((E2E_CHECKS + 1))
if reg_key_exists "$software\\wlanutil"; then
    e2e_fail "the start at logon is still remembered after AUTOSTART=0"
fi

expect_msiexec /x "$(wine_path "$again_package")"
snapshot removed
expect_same_as_before removed
