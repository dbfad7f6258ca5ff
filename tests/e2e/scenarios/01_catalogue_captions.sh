#!/usr/bin/env bash
# messages.txt in the working directory renames the window and its pages: comments are cut,
# the first of two equal keys wins, and a key in lower case matches nothing.
. "$(dirname "$0")/../lib.sh"
e2e_begin
e2e_seed_default_adapter
# Each value ends in a comment, which also cuts the line feed that would end the value.
work_file messages.txt <<'CATALOGUE'
** Catalogue of the end-to-end test.
UTILITY_NAME Harness Utility** the first of two equal keys wins
UTILITY_NAME Second Title**
STATUS_TABSHEET State**
COUNTER_TABSHEET Packets**
APBROWSER_TABSHEET Access Points**
CHANNELS_TABSHEET Airwaves**
CONFIGURATION_TABSHEET Settings**
ENCRYPTION_TABSHEET Privacy**
about_tabsheet Lower Case**
SCAN_BUTTON Look**
CATALOGUE
app_start

expect_drive "title=Harness Utility" title
expect_drive "$(lines tabs=State tabs=Packets "tabs=Access Points" tabs=Airwaves tabs=Settings \
        tabs=Privacy tabs=Profiles tabs=About tabs=Align)" tabs
# A control named by a key, and one that no key names, on a page not shown.
# (The built-in caption marks its mnemonic, Alt+T.)
expect_drive $'text.ScanButton=Look\ntext.StopButton=S&top' text ScanButton text StopButton
screenshot catalogue
