#!/usr/bin/env bash
# AP Browser copy and export: Ctrl+C on a selected row puts the headings and that row on the
# clipboard as tab-separated text (an SSID's tab written \x09, so the row stays one row); Ctrl+A
# selects every row and Ctrl+C copies them all. Export... writes the rows listed as CSV through
# the standard save dialog: quotes around an SSID with a comma and quotes (doubled), its high
# byte as it is, CR LF line ends; with an SSID filter set, only the rows it lets through.
# Cancel writes nothing. Access points named as formulas
# (=cmd|..., @SUM..., =HYPERLINK(...), +1, -1) or with a leading tab or CR reach the clipboard
# and the file after an apostrophe (on the clipboard a leading tab or CR is \x09 or \x0D: none).
# The Vendor column names Lab's BSSID (00-00-0C, an IEEE assignment of Cisco's) in the list, the
# copy and the export; the locally administered BSSIDs have none.
. "$(dirname "$0")/../lib_monitoring.sh"
e2e_begin
ap_browser_start <<'SCENARIO'
[adapter]
flavour = vendor
[ap]
bssid = 02-00-00-00-00-01
ssid = "Tab\x09Net"
channel = 1
signal = 30
[ap]
bssid = 02-00-00-00-00-02
ssid = "Caf\xE9, \"Ost\""
channel = 6
signal = 20
privacy = yes
[ap]
bssid = 00-00-0C-00-00-03
ssid = Lab
channel = 11
signal = 10
SCENARIO
expect_eventually "rows.APSStringGrid=3" rows APSStringGrid

time='[0-2][0-9]:[0-5][0-9]:[0-5][0-9]'
headings='BSSID\x09SSID\x09Channel\x09Signal\x09Encryption\x09First seen\x09Last seen\x09Best\x09Vendor'
# Ctrl+C on the second row: the headings and that row. (The driver shows a tab as \x09, the
# program's escape of the SSID's tab as \\x09, the high byte as \xE9.)
drive click-row APSStringGrid 2 wait-focus APSStringGrid
drive press ctrl+c
clipboard_rows() { drive_call clipboard && [ "$(drive_values clipboard | wc -l)" -eq "$1" ]; }
wait_until "two lines on the clipboard" clipboard_rows 2
mapfile -t copied <<<"$(drive_values clipboard)"
expect_eq "the headings copied" "$headings" "${copied[0]}"
expect_match "the row copied" \
    "^02-00-00-00-00-02\\\\x09Caf\\\\xE9, \"Ost\"\\\\x096\\\\x0950\\\\x09Yes\\\\x09$time\\\\x09$time\\\\x0950\\\\x09\$" \
    "${copied[1]}"

# Ctrl+A, Ctrl+C: every row, the tab inside the first SSID escaped.
drive press ctrl+a
expect_eventually "$(lines selected-rows.APSStringGrid=1 selected-rows.APSStringGrid=2 \
    selected-rows.APSStringGrid=3)" selected-rows APSStringGrid
drive press ctrl+c
wait_until "four lines on the clipboard" clipboard_rows 4
mapfile -t copied <<<"$(drive_values clipboard)"
expect_match "the first row copied" \
    "^02-00-00-00-00-01\\\\x09Tab\\\\\\\\x09Net\\\\x091\\\\x0975\\\\x09No\\\\x09" "${copied[1]}"
expect_match "the last row copied, its vendor last" "^00-00-0C-00-00-03\\\\x09Lab\\\\x09.*\\\\x09Cisco\$" \
    "${copied[3]}"

# Export...: the save dialog, then the file.
# export_to FILE: Export... answered in the save dialog with FILE, which is then there.
export_to() {
    drive click ExportApsButton
    expect_drive "file-dialog=Export access points" file-dialog
    drive file-dialog-answer "$(wine_path "$1")" no-msgbox
    expect_file "the export" "$1"
}
csv="$E2E_WORK/aps.csv"
export_to "$csv"
expect_eq "the export's lines" 4 "$(grep -c $'\r$' "$csv")"
expect_eq "the export's headings" \
    $'BSSID,SSID,Channel,Signal,Encryption,First seen,Last seen,Best,Vendor\r' "$(head -n 1 "$csv")"
expect_match "the open network with a tab in its SSID" \
    $'^02-00-00-00-00-01,Tab\tNet,1,75,No,'"$time,$time"$',75,\r$' "$(sed -n 2p "$csv")"
# (Compared as bytes: the high byte is no character of a UTF-8 locale.)
quoted=$'02-00-00-00-00-02,"Caf\xE9, ""Ost""",6,50,Yes,'
expect_eq "the SSID with a comma, quotes and a high byte" \
    "$(printf '%s' "$quoted" | od -An -tx1)" \
    "$(sed -n 3p "$csv" | head -c "$(printf '%s' "$quoted" | wc -c)" | od -An -tx1)"
expect_eq "the times and the best signal after it" 1 \
    "$(sed -n 3p "$csv" | LC_ALL=C grep -Eac ",$time,$time,50,"$'\r$')"
expect_match "Lab's row names its vendor" $'^00-00-0C-00-00-03,Lab,.*,Cisco\r$' "$(sed -n 4p "$csv")"

# With a filter set, Export... writes the rows listed: Lab's alone.
drive type SsidFilterEdit lab
expect_eventually \
    "$(lines rows.APSStringGrid=1 "text.ApSummaryLabel=3 access points, 2 filtered out")" \
    rows APSStringGrid text ApSummaryLabel
lab_csv="$E2E_WORK/lab.csv"
export_to "$lab_csv"
expect_eq "the filtered export's lines" 2 "$(grep -c $'\r$' "$lab_csv")"
expect_match "the filtered export's row" $'^00-00-0C-00-00-03,Lab,.*,Cisco\r$' \
    "$(sed -n 2p "$lab_csv")"
drive clear SsidFilterEdit
expect_eventually "rows.APSStringGrid=3" rows APSStringGrid

# Cancel: no file.
rm -f "$csv" "$lab_csv"
drive click ExportApsButton file-dialog-cancel no-msgbox
ticks_pass 1
expect_eq "files after a cancelled export" "" "$(cd "$E2E_WORK" && ls -- *.csv 2>/dev/null)"

# --- names that a spreadsheet would run, and control bytes (the unit tests' table,
# tests/unit/HostileSsids.h): copied and exported after an apostrophe, the rest as heard.
sim_scenario <<'SCENARIO'
[adapter]
flavour = vendor
[ap]
bssid = 02-00-00-00-00-40
ssid = "=cmd|' /C calc'!A0"
[ap]
bssid = 02-00-00-00-00-41
ssid = "@SUM(1+1)*cmd|'/C x'!A0"
[ap]
bssid = 02-00-00-00-00-42
ssid = "=HYPERLINK(\"http://x.example\")"
[ap]
bssid = 02-00-00-00-00-43
ssid = "\x09=1+1"
[ap]
bssid = 02-00-00-00-00-44
ssid = "\x0D=1+1"
[ap]
bssid = 02-00-00-00-00-45
ssid = +1
[ap]
bssid = 02-00-00-00-00-46
ssid = -1
[ap]
bssid = 02-00-00-00-00-47
ssid = "Free\x0ASecure Login"
[ap]
bssid = 02-00-00-00-00-48
ssid = HomeNet
[ap]
bssid = 02-00-00-00-00-49
SCENARIO
# A scan lists them; the three of before stay, in grey.
drive click ScanButton
expect_eventually "rows.APSStringGrid=13" rows APSStringGrid
drive click StopButton
# On the clipboard (the driver shows the program's backslash as \\, a tab between cells as \x09).
hostile_tab=("'=cmd|' /C calc'!A0" "'@SUM(1+1)*cmd|'/C x'!A0" "'=HYPERLINK(\"http://x.example\")"
    '\\x09=1+1' '\\x0D=1+1' "'+1" "'-1" 'Free\\x0ASecure Login' HomeNet '')
# In the file, as bytes.
hostile_csv=("'=cmd|' /C calc'!A0" "'@SUM(1+1)*cmd|'/C x'!A0"
    "\"'=HYPERLINK(\"\"http://x.example\"\")\"" $'\'\t=1+1' $'"\'\r=1+1"' "'+1" "'-1"
    $'"Free\nSecure Login"' HomeNet '')
holds() { # WHAT TEXT PART
    E2E_CHECKS=$((E2E_CHECKS + 1))
    [[ "$2" == *"$3"* ]] ||
        e2e_fail "$1" "expected to hold: $(e2e_show "$3")" "in: $(e2e_show "$2")"
}
drive click-row APSStringGrid 1 wait-focus APSStringGrid
drive press ctrl+a
all_selected() {
    drive_call selected-rows APSStringGrid &&
        [ "$(drive_values selected-rows.APSStringGrid | wc -l)" -eq 13 ]
}
wait_until "every row selected" all_selected
drive press ctrl+c
wait_until "fourteen lines on the clipboard" clipboard_rows 14
copied_text="$(drive_values clipboard)"
export_to "$csv"
exported="$(cat "$csv")"
for i in "${!hostile_tab[@]}"; do
    holds "the copied row of 02-00-00-00-00-4$i" "$copied_text" \
        $'\n'"02-00-00-00-00-4$i\\x09${hostile_tab[i]}\\x091\\x0950\\x09No\\x09"
    holds "the exported row of 02-00-00-00-00-4$i" "$exported" \
        $'\r\n'"02-00-00-00-00-4$i,${hostile_csv[i]},1,50,No,"
done
