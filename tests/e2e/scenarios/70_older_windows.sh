#!/usr/bin/env bash
# The program under Wine standing in for Windows 98 and for Windows NT 4.0 (the version set
# for wlanutil.exe alone, below HKCU\Software\Wine\AppDefaults), with the simulated library
# following that Windows: per version it starts, finds the adapter under that family's class
# key and opens it by that family's name (the bare subkey on 98, "\Device\" and the service
# name on NT 4.0), shows the Status page, stores Change in that driver key, scans, and saves
# a profile with a WEP key without the key in the clear. Screenshots: status-win98.png,
# status-nt40.png.
. "$(dirname "$0")/../lib_monitoring.sh"
e2e_begin

app_version_key='HKEY_CURRENT_USER\Software\Wine\AppDefaults\wlanutil.exe'
e2e_cleanup() { reg_delete_key "$app_version_key"; }

# older_windows VERSION CLASS_KEY SUBKEY OPEN_NAME [ServiceName]: one run at that version.
older_windows() {
    local version="$1" class_key="$2" subkey="$3" open_name="$4" service="${5:-}"
    local driver_key="$class_key\\$subkey"
    reg_set "$app_version_key" Version "$version"
    # Only this family's key holds the adapter; the 2000 class key has none.
    net_class_clear
    reg_delete_key "$class_key"
    reg_delete_key "$E2E_PROFILES_KEY"
    # Each run starts as a first start does, on the Status page.
    reg_delete_key 'HKEY_CURRENT_USER\Software\wlanutil\Window'
    reg_import_text < <(
        printf 'REGEDIT4\n\n[%s]\n' "${driver_key/#HKLM/HKEY_LOCAL_MACHINE}"
        printf '"DriverDesc"="Wireless USB Adapter (%s)"\n"NetworkType615"="1"\n' "$version"
        [ -z "$service" ] || printf '"ServiceName"="%s"\n' "$service"
        printf '"%s"="%s"\n' Operating_Mode 1 Channel 6 ESSID ANY Rate 4 PreambleType 2 \
            RTS_Threshold 2346 Frag_Threshold 2346 EncryptionLevel 0 WEP_KEY_INDEX 0 WEP_Mode 0 \
            AuthenticationType 0
    )
    sim_scenario <<SCENARIO
builtin_aps = yes
[adapter]
${service:+device = $service}
subkey = $subkey
SCENARIO
    : >"$E2E_SIMLOG"
    app_start_adapters
    expect_drive "$(lines "items.AdapterComboBox=Wireless USB Adapter ($version)" query.ready=1 \
            "query.page=$PAGE_STATUS")" items AdapterComboBox query ready query page
    local opened
    opened="$(sim_opens | tail -n 1)"
    expect_eq "$version: the name the adapter is opened by" "open $open_name" "${opened% -> *}"
    expect_eventually "text.MacAddressEdit=00-60-B3-12-34-56" text MacAddressEdit
    screenshot "status-$version"

    # Change goes into this family's driver key.
    drive page "$PAGE_CONFIGURATION" select ChannelComboBox =11 clear CSSIDEdit \
        type CSSIDEdit "Old$version"
    expect_drive "query.page=$PAGE_STATUS" click ChangeButton query page
    expect_reg "$driver_key" Channel 11
    expect_reg "$driver_key" ESSID "Old$version"

    # A scan: the vendor start, the list read while it runs, the stop.
    expect_drive "query.page=$PAGE_AP_BROWSER" page "$PAGE_AP_BROWSER" query page
    simlog_mark
    drive click ScanButton
    expect_drive $'enabled.ScanButton=0\nenabled.StopButton=1' enabled ScanButton enabled StopButton
    expect_simlog "$version: the scan started" '^query 0xFF010004 126'
    expect_eventually "rows.APSStringGrid=6" rows APSStringGrid
    drive click StopButton
    expect_simlog "$version: the scan stopped" '^query 0xFF010008 126'

    # A profile with a 64-bit key: stored sealed or not at all, never as text.
    drive page 5 select EncryptionComboBox 1 select WEPIDComboBox 0 clear Key1Edit \
        type Key1Edit 0x01aB23cD45
    expect_drive "query.page=$PAGE_STATUS" click WEPModifyButton query page
    expect_reg "$driver_key" WEP_KEY_1 01AB23CD45
    expect_drive "msgbox=Name of the profile (1 to 32 characters):" page "$PAGE_PROFILES" \
        click SaveProfileButton
    expect_drive "prompt.text=Home" prompt-answer Home
    expect_eventually "$(lines "grid.ProfilesStringGrid=Name|SSID|Network type|Encryption|Auto" \
            "grid.ProfilesStringGrid=Home|Old$version|Infrastructure|64 Bit|")" grid ProfilesStringGrid
    reg_export "$E2E_PROFILES_KEY" "$E2E_WORK/profiles-$version.reg"
    expect_match "$version: the profile is stored" 'ESSID' "$(cat "$E2E_WORK/profiles-$version.reg")"
    local key_bytes
    key_bytes="$(printf '01AB23CD45' | od -An -tx1 | tr -s ' ' ',' | sed 's/^,//;s/,$//')"
    expect_eq "$version: the key in clear in the store" "" \
        "$(tr -d '\\\n ' <"$E2E_WORK/profiles-$version.reg" |
            grep -i -o -e 01AB23CD45 -e "$key_bytes" || true)"

    expect_drive "exit=0" close
    reg_delete_key "$class_key"
}

older_windows win98 'HKLM\System\CurrentControlSet\Services\Class\Net' 0000 0000
older_windows nt40 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\NetworkCards' 3 \
    '\Device\ZR6151' ZR6151
