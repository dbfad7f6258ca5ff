#!/usr/bin/env bash
# An administrator's profiles with the installer: msiexec /i ... PROFILES=<file> copies the file
# into the installation folder as default.wlp. The user's first start imports its profiles (the
# tick for automatic connection with them) and remembers that it did; after the user deletes
# them, the second start does not bring them back. A PROFILES file that does not exist fails the
# installation and leaves nothing installed. Uninstalling removes default.wlp.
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

e2e_cleanup() {
    rm -f "$install_dir/W32N50.DLL"
    msiexec_quiet /x "$(wine_path "$package")"
}

# A path with a blank, as administrators' shares have.
mkdir -p "$E2E_WORK/deploy here"
profiles_file="$E2E_WORK/deploy here/office.wlp"
printf '%s\r\n' '; wlanutil profiles 1' '' '[Office]' 'Operating_Mode=1' 'Channel=1' \
    'ESSID=OfficeNet' 'Rate=4' 'PreambleType=2' 'RTS_Threshold=2346' 'Frag_Threshold=2346' \
    'WEP_KEY_INDEX=0' 'WEP_Mode=0' 'AuthenticationType=0' 'EncryptionLevel=0' 'AutoConnect=1' \
    >"$profiles_file"

# A file that is not there: the installation fails and rolls back.
msiexec_quiet /i "$(wine_path "$package")" PROFILES="$(wine_path "$E2E_WORK/none.wlp")"
expect_eq "msiexec with a missing PROFILES file fails" "yes" "$([ "$MSI_EXIT" -ne 0 ] && echo yes || echo no)"
expect_eq "nothing installed after it" "no" "$([ -e "$install_dir/wlanutil.exe" ] && echo yes || echo no)"

msiexec_quiet /i "$(wine_path "$package")" PROFILES="$(wine_path "$profiles_file")"
expect_eq "msiexec /i with PROFILES (log: msiexec-$MSI_RUNS.log)" 0 "$MSI_EXIT"
wait_until "default.wlp installed" cmp -s "$profiles_file" "$install_dir/default.wlp"

cp "$WLANUTIL_BIN/W32N50.DLL" "$install_dir/"
names() {
    drive page 6 grid ProfilesStringGrid
    tail -n +2 <<<"$DRIVE_OUT" | sed 's/^grid.ProfilesStringGrid=//' | tr '\n' ' '
}
# The first start: the profile is there, ticked.
app_start_file "$install_dir/wlanutil.exe"
drive wait-window
expect_eventually_eq "the profiles at the first start" "Office|OfficeNet|Infrastructure|Disable|Yes " names
window_shot first-start
expect_reg "$deployment_key" DefaultProfilesImported 1
# The user deletes it.
drive click-row ProfilesStringGrid 1 click DeleteProfileButton msgbox-press yes
expect_eventually_eq "the profiles after the delete" "|||| " names
expect_drive "exit=0" close
app_wait_exit

# The second start: nothing comes back.
app_start_file "$install_dir/wlanutil.exe"
drive wait-window
ticks_pass 2
expect_eq "the profiles at the second start" "|||| " "$(names)"
expect_drive "exit=0" close
app_wait_exit

rm -f "$install_dir/W32N50.DLL"
msiexec_quiet /x "$(wine_path "$package")"
expect_eq "msiexec /x (log: msiexec-$MSI_RUNS.log)" 0 "$MSI_EXIT"
expect_eq "the installation folder after uninstalling" "no" \
    "$([ -e "$install_dir" ] && echo yes || echo no)"
