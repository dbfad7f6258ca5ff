#!/usr/bin/env bash
# An adapter that refuses the set requests: Change, Modify and a join each show one box saying
# the adapter did not take them and that they are stored for its next start; the page stays,
# the driver key holds the new values and the request log the one refused record of each.
# Screenshots: change-refused-box.png, modify-refused-box.png, join-refused-box.png.
. "$(dirname "$0")/../lib_monitoring.sh"
e2e_begin
e2e_seed_default_adapter
sim_scenario <<'SCENARIO'
builtin_aps = yes
[adapter]
fail_oid = 0xFF000002
fail_oid = 0xFF000009
fail_oid = 0xFF020007
SCENARIO
app_start_adapters

saved_line="msgbox=They are saved and take effect when it next starts."

# Change
drive page 4 clear CSSIDEdit type CSSIDEdit Refused
: >"$E2E_SIMLOG"
expect_drive "$(lines "msgbox=The adapter did not accept the new settings." "$saved_line")" \
    click ChangeButton
expect_drive "msgbox-count=1" msgbox-count
screenshot change-refused-box
drive msgbox-ok
expect_drive "query.page=4" query page
expect_reg "$DEFAULT_DRIVER_KEY" ESSID Refused
expect_eq "the refused configuration record" "1" "$(grep -c '^set 0xFF000002 55 ' "$E2E_SIMLOG")"

# Modify
drive page 5 select EncryptionComboBox 1 select WEPIDComboBox 0 clear Key1Edit \
    type Key1Edit 0x0123456789
: >"$E2E_SIMLOG"
expect_drive "$(lines "msgbox=The adapter did not accept the new settings." "$saved_line")" \
    click WEPModifyButton
screenshot modify-refused-box
drive msgbox-ok
expect_drive "query.page=5" query page
expect_reg "$DEFAULT_DRIVER_KEY" WEP_KEY_1 0123456789
expect_reg "$DEFAULT_DRIVER_KEY" EncryptionLevel 1
# Key 1, mandatory, open system, 64 bits; the five key bytes and eight zeros in each slot.
slot="0123456789$(printf '%016d' 0)"
expect_simlog "the refused WEP record" "^set 0xFF000009 57 0000000001$slot$slot$slot$slot\$"

# The join (a vendor driver: by entry index)
expect_drive "query.page=$PAGE_AP_BROWSER" page "$PAGE_AP_BROWSER" query page
expect_drive "cell.APSStringGrid.1.1=HomeNet" cell APSStringGrid 1 1
: >"$E2E_SIMLOG"
drive dblclick-row APSStringGrid 1
expect_drive "$(lines "msgbox.caption=Wireless USB utility" \
    "msgbox=The adapter did not join the network." "$saved_line")" msgbox
screenshot join-refused-box
drive msgbox-ok
expect_drive "query.page=$PAGE_AP_BROWSER" query page
expect_reg "$DEFAULT_DRIVER_KEY" ESSID HomeNet
expect_reg "$DEFAULT_DRIVER_KEY" Operating_Mode 1
expect_simlog "the refused join" '^set 0xFF020007 4 00000000$'

expect_drive "exit=0" close
