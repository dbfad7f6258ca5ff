#!/usr/bin/env bash
# The About page after a start with an adapter: the driver's and the firmware's versions as the
# driver reports them (16-bit numbers up to 65535, never negative) and the program's own
# version, which is also the one in the executable's version information. A driver that fails
# the version query leaves both device versions at 0.0.0.0. Screenshot: about.png.
. "$(dirname "$0")/../lib_monitoring.sh"
e2e_begin
e2e_seed_default_adapter
mon_catalogue

adapter_versions() {
    sim_scenario <<SCENARIO
builtin_aps = yes
[adapter]
driver_version = 3.2.1.65535
firmware_version = 65535.0.7.300
${1:+fail_oid = $1}
SCENARIO
}

# The version numbers of the executable's VERSIONINFO resource (its fixed file and product
# version) and its "FileVersion" and "ProductVersion" texts.
exe_versions() {
    python3 - "$WLANUTIL_BIN/wlanutil.exe" <<'PY'
import re, struct, sys
data = open(sys.argv[1], "rb").read()
at = data.find(struct.pack("<I", 0xFEEF04BD))
ms, ls, pms, pls = struct.unpack_from("<IIII", data, at + 8)
version = lambda hi, lo: f"{hi >> 16}.{hi & 0xFFFF}.{lo >> 16}.{lo & 0xFFFF}"
print(version(ms, ls), version(pms, pls))
text = data.decode("utf-16-le", "replace") + data[1:].decode("utf-16-le", "replace")
for key in ("FileVersion", "ProductVersion"):
    match = re.search(key + "\x00+([0-9.]+)", text)
    print(match.group(1) if match else "<none>")
PY
}

expect_eq "the executable's version information" $'0.1.0.3 0.1.0.3\n0.1.0.3\n0.1.0.3' \
    "$(exe_versions)"

adapter_versions
app_start_adapters
expect_drive "$(lines text.DriverVersionLabel=3.2.1.65535 \
        text.FirmwareVersionLabel=65535.0.7.300 text.ApplicationVersionLabel=0.1.0.3)" \
    text DriverVersionLabel text FirmwareVersionLabel text ApplicationVersionLabel
expect_simlog "the version query at the start" '^query 0xFF01000A 13 0{26}$'
expect_drive "query.page=$PAGE_ABOUT" page "$PAGE_ABOUT" query page
expect_drive "$(lines text.DriverVersionLabel=3.2.1.65535 \
        text.FirmwareVersionLabel=65535.0.7.300 text.ApplicationVersionLabel=0.1.0.3)" \
    text DriverVersionLabel text FirmwareVersionLabel text ApplicationVersionLabel
expect_drive "$(lines "text.CopyRightLabel1=Wireless USB utility" \
        "text.CopyRightLabel2=Copyright (C) the wlanutil developers" \
        "text.CopyRightLabel3=End-to-end test under Wine")" \
    text CopyRightLabel1 text CopyRightLabel2 text CopyRightLabel3
screenshot about
expect_drive "exit=0" close
app_wait_exit

# A driver that fails the version query from the start.
adapter_versions 0xFF01000A
app_start_adapters
expect_drive "query.page=$PAGE_ABOUT" page "$PAGE_ABOUT" query page
expect_drive "$(lines text.DriverVersionLabel=0.0.0.0 text.FirmwareVersionLabel=0.0.0.0 \
        text.ApplicationVersionLabel=0.1.0.3)" \
    text DriverVersionLabel text FirmwareVersionLabel text ApplicationVersionLabel
screenshot about-version-query-fails
