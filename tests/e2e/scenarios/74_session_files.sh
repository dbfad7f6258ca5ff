#!/usr/bin/env bash
# Survey session files in the AP Browser, through its Session... menu: Open session... shows a
# session file of eight hours (made here) in the list in place of the live one, its name, span
# and count on the line under it, Join becomes Plot; a heading sorts the rows; the filters above
# the list choose the file's rows too; Enter on a row plots that access point's best signal over
# the whole eight hours; List goes back to the file's rows. A file of another format is refused
# in a box that names it, and the file shown stays. Export session... writes the shown file's
# access points as KML (the type by the name's ending) and as CSV filtered by SSID and minimum
# signal (asked in two prompts). Merge sessions... writes two files as one, which opens with the
# earliest first seen, the latest last seen and the best signal of both. Back to the live list
# shows what the adapter hears again.
# Screenshots: session-menu.png (the menu open), session-file.png (the file's rows),
# session-plot.png (the plot of eight hours, for the README).
. "$(dirname "$0")/../lib_monitoring.sh"
e2e_begin
ap_browser_start <<'SCENARIO'
[adapter]
flavour = vendor
[ap]
bssid = 02-00-00-00-00-10
ssid = Live
channel = 3
signal = 30
SCENARIO
expect_eventually "rows.APSStringGrid=1" rows APSStringGrid

# session_file FILE START_DAY START_SECONDS STEPS: a session file of STEPS readings two minutes
# apart from 2027-01-START_DAY at START_SECONDS into the day: Lab all the time (its signal a
# wave between 20 and 80, where it was heard, by the position), Cafe in the first hour only, at
# 40 and without a position, Garden from the sixth hour on, at 60.
session_file() {
    awk -v day="$2" -v start="$3" -v steps="$4" 'BEGIN {
        ORS = "\r\n"
        print "wlanutil survey session,1"
        print "Time,BSSID,SSID,SSID bytes,Channel,Signal,WEP,Latitude,Longitude"
        for (i = 0; i < steps; i++) {
            t = start + 120 * i
            stamp = sprintf("2027-01-%02d %02d:%02d:%02d", day + int(t / 86400),
                int(t % 86400 / 3600), int(t % 3600 / 60), t % 60)
            lab = int(50.5 + 30 * sin(i / 25))
            printf "%s,00-00-0C-00-00-01,Lab,4C6162,11,%d,Yes,48.%06d,11.576124\r\n", stamp, lab, 137154 + i
            if (i <= 30) print stamp ",02-00-00-00-00-02,Cafe,43616665,6,40,No,,"
            if (i >= 180) print stamp ",02-00-00-00-00-03,Garden,47617264656E,1,60,No,48.140000,11.580000"
        }
    }' >"$1"
}
walk="$E2E_WORK/walk.csv"
session_file "$walk" 3 72000 241 # 20:00:00 to 04:00:00
lab_best="$(awk -F, '$2 == "00-00-0C-00-00-01" { if ($6 > b) b = $6 } END { print b }' "$walk")"

# Open session...: the file's three access points, marked as the file.
drive click-menu SessionButton
screenshot session-menu
drive menu-choose-item 3
expect_drive "file-dialog=Open a survey session" file-dialog
drive file-dialog-answer "$(wine_path "$walk")" no-msgbox
expect_eventually "$(lines rows.APSStringGrid=3 \
    "text.ApSummaryLabel=walk.csv: 3 access points, 8 h" \
    "text.JoinButton=&Plot" enabled.StopButton=0)" rows APSStringGrid text ApSummaryLabel \
    text JoinButton enabled StopButton
window_shot session-file
drive grid-first APSStringGrid 9
mapfile -t rows <<<"$(drive_values grid-first.APSStringGrid.9)"
expect_match "Lab's row" "^00-00-0C-00-00-01\|Lab\|11\|[0-9]+\|Yes\|20:00:00\|04:00:00\|$lab_best\|Cisco$" \
    "${rows[1]}"
expect_eq "Cafe's row" "02-00-00-00-00-02|Cafe|6|40|No|20:00:00|21:00:00|40|" "${rows[2]}"
# A heading sorts the file's rows: SSID, then SSID the other way.
lab_row="00-00-0C-00-00-01|Lab" cafe_row="02-00-00-00-00-02|Cafe"
garden_row="02-00-00-00-00-03|Garden"
sorted_rows() { lines "BSSID|SSID" "$@" | sed 's/^/grid-first.APSStringGrid.2=/'; }
drive click-heading APSStringGrid 1
expect_eventually "$(sorted_rows "$cafe_row" "$garden_row" "$lab_row")" grid-first APSStringGrid 2
drive click-heading APSStringGrid 1
expect_eventually "$(sorted_rows "$lab_row" "$garden_row" "$cafe_row")" grid-first APSStringGrid 2
# The filters choose the file's rows too, and the line under the list counts what they leave.
drive type SsidFilterEdit g
expect_eventually "$(lines rows.APSStringGrid=1 cell.APSStringGrid.1.1=Garden \
    "text.ApSummaryLabel=walk.csv: 3 access points, 8 h, 2 filtered out")" \
    rows APSStringGrid cell APSStringGrid 1 1 text ApSummaryLabel
drive type SsidFilterEdit '\b'
expect_eventually "$(lines rows.APSStringGrid=3 \
    "text.ApSummaryLabel=walk.csv: 3 access points, 8 h")" rows APSStringGrid text ApSummaryLabel
# No scan while the file is shown: ticks read nothing into the list.
ticks_pass 2
expect_drive "rows.APSStringGrid=3" rows APSStringGrid

# Enter on Lab's row: its plot over the eight hours, a reading in every place.
drive enter-row APSStringGrid 1
expect_eventually "$(lines visible.SessionPlot=1 visible.APSStringGrid=0 text.JoinButton=\&List \
    "text.ApSummaryLabel=00-00-0C-00-00-01: best $lab_best %")" \
    visible SessionPlot visible APSStringGrid text JoinButton text ApSummaryLabel
# Its scale: the span and when it begins.
expect_drive "query-text.session-plot-span=8 h from 2027-01-03 20:00:00" query-text session-plot-span
expect_drive "$(lines query.session-plot-readings=120 "query.session-plot-best=$lab_best")" \
    query session-plot-readings query session-plot-best
window_shot session-plot
drive click JoinButton
expect_eventually "$(lines visible.APSStringGrid=1 visible.SessionPlot=0 \
    "text.ApSummaryLabel=walk.csv: 3 access points, 8 h")" visible APSStringGrid visible SessionPlot \
    text ApSummaryLabel

# Another format: refused with its name, the file shown stays.
printf 'Time,BSSID\r\n1,2\r\n' >"$E2E_WORK/foreign.csv"
session_menu 3
drive file-dialog-answer "$(wine_path "$E2E_WORK/foreign.csv")"
expect_drive "$(lines "msgbox.caption=Wireless USB utility" "msgbox=Not a survey session this program reads. Nothing changed." \
    "msgbox=Line 1" "msgbox=foreign.csv")" msgbox
drive msgbox-ok
expect_drive "$(lines rows.APSStringGrid=3 \
    "text.ApSummaryLabel=walk.csv: 3 access points, 8 h")" \
    rows APSStringGrid text ApSummaryLabel

# Export session... as KML, the type chosen in the save dialog and the name given without an
# ending: a placemark each for Lab and Garden, which were heard somewhere.
kml="$E2E_WORK/walk.kml"
session_menu 5
expect_drive "file-dialog=Export the session's access points" file-dialog
expect_drive "file-dialog-type.2=KML files (*.kml)" file-dialog-type 2
drive file-dialog-answer "$(wine_path "${kml%.kml}")" no-msgbox
expect_file "the KML export" "$kml"
expect_eq "the KML's placemarks" 2 "$(grep -o '<Placemark>' "$kml" | wc -l)"
expect_eq "Lab's name in the KML" 1 "$(grep -c '<name>Lab</name>' "$kml")"
expect_eq "Garden where it was heard best" 1 \
    "$(grep -c '<coordinates>11.580000,48.140000</coordinates>' "$kml")"

# ... and as CSV: the SSIDs with an "a" heard at 50 % or more: Lab and Garden, not Cafe.
csv="$E2E_WORK/strong.csv"
session_menu 5
drive file-dialog-answer "$(wine_path "$csv")"
expect_drive "prompt.text=a" prompt-answer a
expect_drive "prompt.text=50" prompt-answer 50
expect_file "the CSV export" "$csv"
expect_eq "the filtered export's lines" 3 "$(grep -c $'\r$' "$csv")"
expect_match "Lab exported" $'^00-00-0C-00-00-01,Lab,11,'"$lab_best"',Yes,2027-01-03 20:00:00,2027-01-04 04:00:00,Cisco,' \
    "$(sed -n 2p "$csv")"
expect_match "Garden exported" '^02-00-00-00-00-03,Garden,1,60,No,2027-01-04 02:00:00,' \
    "$(sed -n 3p "$csv")"

# Merge sessions...: the walk and an evening of the next day (ten minutes from 18:00) as one.
evening="$E2E_WORK/evening.csv"
session_file "$evening" 4 64800 6
sed -i 's/,Lab,4C6162,11,[0-9]*,/,Lab,4C6162,11,95,/' "$evening"
merged="$E2E_WORK/merged.csv"
session_menu 4
expect_drive "file-dialog=First session to merge" file-dialog
drive file-dialog-answer "$(wine_path "$walk")"
expect_drive "file-dialog=Second session to merge" file-dialog
drive file-dialog-answer "$(wine_path "$evening")"
expect_drive "file-dialog=Merged session to a file" file-dialog
drive file-dialog-answer "$(wine_path "$merged")" no-msgbox
expect_file "the merged session" "$merged"
expect_eq "the merged session's lines" \
    $(($(wc -l <"$walk") + $(wc -l <"$evening") - 2)) "$(grep -c $'\r$' "$merged")"
expect_eq "its format's line" $'wlanutil survey session,1\r' "$(head -n 1 "$merged")"
session_menu 3
drive file-dialog-answer "$(wine_path "$merged")" no-msgbox
expect_eventually "text.ApSummaryLabel=merged.csv: 3 access points, 22 h" \
    text ApSummaryLabel
drive grid-first APSStringGrid 9
mapfile -t rows <<<"$(drive_values grid-first.APSStringGrid.9)"
expect_eq "Lab merged: the earliest first seen, the latest last seen, the best signal" \
    "00-00-0C-00-00-01|Lab|11|95|Yes|20:00:00|18:10:00|95|Cisco" "${rows[1]}"

# Back to the live list, from the keyboard (the button's mnemonic opens the menu): what the
# adapter hears, and Join.
drive press alt+i
expect_eventually "menu-open=1" menu-open
drive menu-choose-item 6
expect_eventually "$(lines rows.APSStringGrid=1 "text.ApSummaryLabel=1 access point" \
    text.JoinButton=\&Join)" rows APSStringGrid text ApSummaryLabel text JoinButton
expect_drive "cell.APSStringGrid.1.0=02-00-00-00-00-10" cell APSStringGrid 1 0
