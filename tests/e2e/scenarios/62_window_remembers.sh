#!/usr/bin/env bash
# The window's place and the last page shown are kept per user: moved and left on the
# Configuration page, the window opens there again at the next start, also when it comes back
# from the tray. A place on no monitor any more is not used: the window opens centred, as on
# the first start. A place in part off the screen moves in.
. "$(dirname "$0")/../lib_adapter.sh"
e2e_begin
e2e_seed_default_adapter
window_key='HKEY_CURRENT_USER\Software\wlanutil\Window'
reg_delete_key "$window_key"

app_start_adapters
drive window-place
centred="$(drive_value window-place)"
drive move-window 40 60 page 4
expect_drive "exit=0" close
app_wait_exit
expect_reg "$window_key" Left 0x28
expect_reg "$window_key" Top 0x3c
expect_reg "$window_key" Page 0x4

app_start_adapters
expect_drive "$(lines "window-place=40 60" query.page=4)" window-place query page
window_shot reopened
# To the tray and back: the same place (the Status page, as a restore from the tray shows).
drive minimize
expect_drive "$(lines window-visible=0 query.minimized=1)" window-visible query minimized
drive tray-dblclick
expect_drive "$(lines window-visible=1 "window-place=40 60")" window-visible window-place
# Left on the Encryption page, then hidden in the tray: the next start shows the Encryption page.
drive page 5 minimize
expect_drive "exit=0" close
app_wait_exit
expect_reg "$window_key" Page 0x5

# A place on no monitor (a screen since taken away): the window opens centred.
reg_set "$window_key" Left 9000 REG_DWORD
app_start_adapters
expect_drive "$(lines "window-place=$centred" query.page=5)" window-place query page
expect_drive "exit=0" close
app_wait_exit

# A place only partly on the screen (the window larger than when it was left, at a larger DPI,
# or the screen smaller): the window moves in, wholly on the screen, its corner as near as it
# may be.
reg_set "$window_key" Left 900 REG_DWORD
reg_set "$window_key" Top 700 REG_DWORD
app_start_adapters
expect_drive "check-layout=ok" check-layout
drive window-place
read -r moved_left moved_top <<<"$(drive_value window-place)"
read -r centred_left centred_top <<<"$centred"
expect_eq "the corner moved in, down to the right of the middle" 1 \
    "$(((moved_left > centred_left && moved_top > centred_top) ? 1 : 0))"
expect_drive "exit=0" close
app_wait_exit
