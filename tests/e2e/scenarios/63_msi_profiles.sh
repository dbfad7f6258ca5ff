#!/usr/bin/env bash
# An administrator's profiles with the installer: msiexec /i ... PROFILES=<file> copies the file
# into the installation folder as default.wlp, and upgrades keep it:
# - a PROFILES file that does not exist fails the installation and leaves nothing installed;
# - the package as released in 0.1.0.3 (tests/e2e/packages, built here with a lower version),
#   whose removal deletes default.wlp also in an upgrade, installed with PROFILES, is upgraded
#   by this package without PROFILES, and once more by this version built anew: default.wlp is
#   still there with its bytes, and nothing of the upgrades is left beside it;
# - the user's first start finds that Windows cannot seal the file's WEP key (crypt32.dll kept
#   from loading): it says which profile's key, imports nothing and remembers nothing; the next
#   start imports the profile (its key and its tick for automatic connection) and remembers
#   the file; after the user deletes the profile, the start after does not bring it back;
# - an upgrade with a PROFILES file that does not exist fails before the installed package is
#   removed: it and default.wlp stay as they were; an upgrade with another file replaces it;
# - uninstalling removes default.wlp, and with it the folder.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
. "$(dirname "$0")/../lib_adapter.sh"
e2e_begin
profiles_world
deployment_key='HKEY_CURRENT_USER\Software\wlanutil\Deployment'
reg_delete_key "$deployment_key"

version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$WLANUTIL_BUILD/CMakeCache.txt")"
package="$WLANUTIL_BUILD/wlanutil-$version.msi"
[ -f "$package" ] || e2e_fail "the installer package is not built" "looked for $package"
drive_c="$WINEPREFIX/drive_c"
if [ "$WLANUTIL_WINE_BITS" = 64 ]; then
    install_dir="$drive_c/Program Files (x86)/wlanutil"
else
    install_dir="$drive_c/Program Files/wlanutil"
fi

# The released package, with the version before this one (the last non-zero number lowered),
# and this version built anew (a product code of its own).
released_version="$(version_before "$version")"
[ "$released_version" != "$version" ] || e2e_fail "version $version has no lower one to upgrade from"
released_package="$E2E_WORK/wlanutil-released-$released_version.msi"
again_package="$E2E_WORK/wlanutil-$version-again.msi"
build_package() { # VERSION WXS OUT
    bash "$WLANUTIL_ROOT/installer/build-msi.sh" --version "$1" --wxs "$2" \
        --program "$WLANUTIL_BIN/wlanutil.exe" --deploy-dll "$WLANUTIL_BIN/deploy_profiles.dll" \
        --out "$3" >"$E2E_ARTIFACTS/build-msi.log" 2>&1 ||
        e2e_fail "cannot build a package of version $1" "$(tail -n 5 "$E2E_ARTIFACTS/build-msi.log")"
}
build_package "$released_version" "$WLANUTIL_ROOT/tests/e2e/packages/wlanutil-0.1.0.3.wxs" \
    "$released_package"
build_package "$version" "$WLANUTIL_ROOT/installer/wlanutil.wxs" "$again_package"

e2e_cleanup() {
    rm -f "$install_dir/W32N50.DLL"
    local each
    for each in "$released_package" "$package" "$again_package"; do
        msiexec_quiet /x "$(wine_path "$each")"
    done
}
expect_msiexec() {
    msiexec_quiet "$@"
    expect_eq "msiexec $* (log: msiexec-$MSI_RUNS.log)" 0 "$MSI_EXIT"
}
expect_msiexec_fails() {
    msiexec_quiet "$@"
    expect_eq "msiexec $* fails (log: msiexec-$MSI_RUNS.log)" "yes" \
        "$([ "$MSI_EXIT" -ne 0 ] && echo yes || echo no)"
}
# The files of the installation folder besides the program's own two.
deployed_files() { ls "$install_dir" 2>/dev/null | grep -Ev '^(messages\.txt|wlanutil\.exe)$'; }
expect_deployed() { # WHAT FILE: default.wlp holds FILE's bytes, alone beside the program
    wait_until "$1: default.wlp as deployed" cmp -s "$2" "$install_dir/default.wlp"
    expect_eq "$1: the files beside the program" "default.wlp" "$(deployed_files)"
}

# A path with a blank, as administrators' shares have. The profile holds a WEP key.
mkdir -p "$E2E_WORK/deploy here"
profiles_file="$E2E_WORK/deploy here/office.wlp"
printf '%s\r\n' '; wlanutil profiles 1' '' '[Office]' 'Operating_Mode=1' 'Channel=1' \
    'ESSID=OfficeNet' 'Rate=4' 'PreambleType=2' 'RTS_Threshold=2346' 'Frag_Threshold=2346' \
    'WEP_KEY=0A1B2C3D4E' 'WEP_KEY_INDEX=0' 'WEP_Mode=0' 'AuthenticationType=0' \
    'EncryptionLevel=1' 'AutoConnect=1' >"$profiles_file"
other_file="$E2E_WORK/deploy here/lab.wlp"
sed 's/Office/Lab/; s/OfficeNet/LabNet/' "$profiles_file" >"$other_file"

# A file that is not there: the installation fails and rolls back.
expect_msiexec_fails /i "$(wine_path "$package")" PROFILES="$(wine_path "$E2E_WORK/none.wlp")"
expect_eq "nothing installed after it" "no" "$([ -e "$install_dir/wlanutil.exe" ] && echo yes || echo no)"

# --- upgrades without PROFILES keep the deployed file -----------------------------------------
expect_msiexec /i "$(wine_path "$released_package")" PROFILES="$(wine_path "$profiles_file")"
expect_deployed "the released package with PROFILES" "$profiles_file"
expect_msiexec /i "$(wine_path "$package")"
expect_deployed "upgraded from the released package" "$profiles_file"
expect_msiexec /i "$(wine_path "$again_package")"
expect_deployed "upgraded by this version built anew" "$profiles_file"

# --- the users' starts ------------------------------------------------------------------------
cp "$WLANUTIL_BIN/W32N50.DLL" "$install_dir/"
names() {
    drive page 6 grid ProfilesStringGrid
    tail -n +2 <<<"$DRIVE_OUT" | sed 's/^grid.ProfilesStringGrid=//' | tr '\n' ' '
}
# The first start cannot seal the key: told, nothing imported, nothing remembered.
WINEDLLOVERRIDES="$WINEDLLOVERRIDES;crypt32=d" app_start_file "$install_dir/wlanutil.exe"
drive wait-exists
expect_drive "$(lines "msgbox.caption=Wireless USB utility" \
    "msgbox=Nothing was imported. Line 3: Windows could not protect the WEP key of the profile Office.")" \
    msgbox
screenshot key-not-sealed
drive msgbox-ok
drive wait-window
expect_eq "the profiles after the refused import" "|||| " "$(names)"
expect_reg "$deployment_key" DefaultProfilesImported "<missing>"
expect_drive "exit=0" close
app_wait_exit

# The next start imports it, ticked, with its key.
app_start_file "$install_dir/wlanutil.exe"
drive wait-window
expect_eventually_eq "the profiles at the next start" "Office|OfficeNet|Infrastructure|64 Bit|Yes " names
window_shot imported
expect_match "the file remembered by its size and hash" \
    "^$(stat -c %s "$profiles_file"):[0-9A-F]{16}\$" \
    "$(reg_value_or_missing "$deployment_key" DefaultProfilesImported)"
# The user deletes it.
drive click-row ProfilesStringGrid 1 click DeleteProfileButton msgbox-press yes
expect_eventually_eq "the profiles after the delete" "|||| " names
expect_drive "exit=0" close
app_wait_exit

# The start after: nothing comes back.
app_start_file "$install_dir/wlanutil.exe"
drive wait-window
ticks_pass 2
expect_eq "the profiles at the start after the delete" "|||| " "$(names)"
expect_drive "exit=0" close
app_wait_exit
rm -f "$install_dir/W32N50.DLL"

# --- a failed upgrade changes nothing; PROFILES replaces the file; uninstalling removes it -----
expect_msiexec_fails /i "$(wine_path "$package")" PROFILES="$(wine_path "$E2E_WORK/none.wlp")"
expect_eq "default.wlp after the failed upgrade" "same" \
    "$(cmp -s "$profiles_file" "$install_dir/default.wlp" && echo same || echo changed)"
expect_eq "the files beside default.wlp after the failed upgrade" "default.wlp" "$(deployed_files)"
expect_eq "the installed program after the failed upgrade" "yes" \
    "$([ -e "$install_dir/wlanutil.exe" ] && echo yes || echo no)"
expect_msiexec /i "$(wine_path "$package")" PROFILES="$(wine_path "$other_file")"
expect_deployed "installed with another PROFILES file" "$other_file"

expect_msiexec /x "$(wine_path "$package")"
expect_eq "the installation folder after uninstalling" "no" \
    "$([ -e "$install_dir" ] && echo yes || echo no)"
