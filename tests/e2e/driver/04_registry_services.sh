#!/usr/bin/env bash
# The registry and service helpers that scenarios use to seed and check Wine's registry.
E2E_EXE=e2e_fixture.exe
. "$(dirname "$0")/../lib.sh"
e2e_begin
key='HKLM\Software\WlanutilE2E'
reg_delete_key "$key"
reg_import_text <<'REG'
REGEDIT4

[HKEY_LOCAL_MACHINE\Software\WlanutilE2E]
"Plain"="value"
"Spaced"="two  words "
"Empty"=""
"Number"=dword:0000002a
"Bytes"=hex:01,ab,00

[HKEY_LOCAL_MACHINE\Software\WlanutilE2E\Sub]
@="default"
REG
# Values come back exactly, blanks included; a missing one is reported as such.
expect_reg "$key" Plain "value"
expect_reg "$key" Spaced "two  words "
expect_reg "$key" Empty ""
expect_reg "$key" Number "0x2a"
expect_reg "$key" Bytes "01AB00"
expect_reg "$key" Missing "<missing>"
expect_eq "a key's unnamed value" "default" "$(reg_default "$key\\Sub")"
expect_eq "no unnamed value" "none" "$(reg_default "$key" || echo none)"
reg_set "$key" Plain "changed value"
expect_reg "$key" Plain "changed value"
expect_eq "subkey exists" "yes" "$(reg_key_exists "$key\\Sub" && echo yes || echo no)"

reg_export "$key" "$E2E_WORK/export.reg"
expect_match "export in UTF-8" $'"Plain"="changed value"' "$(cat "$E2E_WORK/export.reg")"
reg_delete_key "$key"
expect_eq "key deleted" "no" "$(reg_key_exists "$key" && echo yes || echo no)"

service=WlanutilE2E
sc_delete "$service"
sc_create "$service"
expect_eq "service created" "yes" "$(sc_exists "$service" && echo yes || echo no)"
sc_delete "$service"
expect_eq "service deleted" "no" "$(sc_exists "$service" && echo yes || echo no)"
