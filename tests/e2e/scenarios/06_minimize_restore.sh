#!/usr/bin/env bash
# Minimizing hides the window in the tray and brings the Status page forward; a double click
# on the tray icon or the menu's Restore brings the window back. Choosing an adapter in the
# selector also brings the Status page forward.
. "$(dirname "$0")/../lib.sh"
e2e_begin
e2e_seed_default_adapter
app_start

drive page 4 minimize
expect_drive "$(lines window-visible=0 query.minimized=1 query.page=0)" \
    window-visible query minimized query page
drive tray-dblclick
expect_drive $'window-visible=1\nquery.minimized=0' window-visible query minimized

drive page 5 minimize menu-choose restore
expect_drive "$(lines window-visible=1 query.minimized=0 query.page=0)" \
    window-visible query minimized query page

drive page 2 select AdapterComboBox 0
expect_drive "query.page=0" query page
