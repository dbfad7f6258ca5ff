#!/usr/bin/env bash
# The window at 96, 120 ("Large fonts") and 144 DPI, with the English and the German catalogue.
# The DPI is HKCU\Control Panel\Desktop\LogPixels, which each program reads when it starts. On
# every page every text fits its control and every control stands whole in its page and the
# window, on the screen (wlandrive check-layout, with the room of each text measured by the
# program in the control's own font); the tabs all show; the access-point list's headings fit
# with no rows, with rows and with a sort arrow; the longest key a key edit holds fits it; no
# page underlines a letter twice (at 96 DPI: the letters are the same at every DPI). A
# picture of each page at each DPI in each language (<dpi>-<lang>-page-N.png).
. "$(dirname "$0")/../lib.sh"
e2e_begin
e2e_seed_default_adapter
desktop='HKCU\Control Panel\Desktop'
e2e_cleanup() { reg_delete_value "$desktop" LogPixels; }
# The German catalogue's texts are Windows-1252 bytes.
export LC_ALL=C

# layout_fits WHAT: every text and control of the window fits (within E2E_WAIT_S, as after a
# click the list's columns are sized once the click is handled).
layout_fits() {
    expect_eventually "check-layout=ok" check-layout
}

for dpi in 96 120 144; do
    for lang in en de; do
        reg_set "$desktop" LogPixels "$dpi" REG_DWORD
        case "$lang" in
        en) cp "$WLANUTIL_ROOT/resources/messages.txt" "$E2E_WORK/messages.txt" ;;
        de) cp "$WLANUTIL_ROOT/resources/messages.de.txt" "$E2E_WORK/messages.txt" ;;
        esac
        # No access points heard yet: the list starts without rows.
        sim_scenario <<'SCENARIO'
[adapter]
SCENARIO
        app_start
        # The run-time font is 10 points at the screen's DPI: the program runs at this DPI.
        expect_drive "query.font-height=-$(((10 * dpi + 36) / 72))" query font-height
        expect_drive "tabs-cut=0" tabs-cut
        for page in 0 1 2 3 4 5 6 7 8; do
            expect_drive "query.page=$page" page "$page" query page
            layout_fits
            if [ "$dpi" = 96 ]; then
                mnemonics_unique "page $page, $lang"
            fi
            case "$page" in
            2)
                # (One empty row, as a grid below its fixed heading row keeps.)
                expect_drive "rows.APSStringGrid=1" rows APSStringGrid
                window_shot "$dpi-$lang-page-2-empty"
                # Rows, and a sort arrow beside a heading.
                sim_scenario <<'SCENARIO'
builtin_aps = yes
[adapter]
SCENARIO
                drive click ScanButton
                expect_eventually "rows.APSStringGrid=6" rows APSStringGrid
                drive click-heading APSStringGrid 3
                layout_fits
                drive click StopButton
                ;;
            5)
                # The longest key there is: 0x and 26 hex digits.
                drive clear Key1Edit type Key1Edit 0x0123456789ABCDEF0123456789
                expect_drive "text.Key1Edit=0x0123456789ABCDEF0123456789" text Key1Edit
                layout_fits
                ;;
            esac
            window_shot "$dpi-$lang-page-$page"
        done
        app_stop
    done
done
