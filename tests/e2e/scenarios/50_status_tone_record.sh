#!/usr/bin/env bash
# The Status page's tone and recording. The sound device is asked for only when Tone is ticked
# (the box is offered until then, with its tip); Wine here has none: the tick is taken back, the
# box is disabled and its tip says why, and a further click does not tick it. Until then the
# program's process holds no winmm.dll. Record... asks for a file in the standard
# save dialog and writes the headings, then one CSV line a tick (time, BSSID, SSID, channel,
# signal, link quality, the ten counters' changes); a tick whose readings fail (the simulator
# refusing the configuration and statistics requests) gives empty fields, not zeros. "Stop
# recording" ends it; the file then grows no more. A recording onto a file that is there replaces
# it whole and grows in its place, with no file of the write's own left beside it. A recording
# whose file is away a few ticks gets the lines held back once it is there again; one whose file
# stays away is tried for half a minute, then stops with a balloon (no box: the polling goes on),
# and the button is Record... again.
# A network named as a formula (=HYPERLINK(...)) is recorded after an apostrophe, so that a
# spreadsheet shows it as text.
# Screenshots: tone-tip.png (the screen, the pointer on the disabled box with its tip),
# tone-record.png (the page while recording).
. "$(dirname "$0")/../lib_monitoring.sh"
e2e_begin
e2e_seed_default_adapter

# The adapter takes any network (SSID ANY, after HomeNet's): HomeNet, and the hostile one below.
scenario() { homenet_scenario 34 $'ssid = ANY\n'"${1:-}"; }
scenario ""
app_start_adapters
expect_eventually "text.StatusEdit=Connected with 00-0F-66-A1-B2-C3" text StatusEdit

# --- the tone: no sound device under Wine, found when the box is ticked
expect_drive "$(lines enabled.ToneCheckBox=1 "text.ToneCheckBox=T&one" \
    "query-text.tone-tip=A short tone each second, higher as the signal grows")" \
    enabled ToneCheckBox text ToneCheckBox query-text tone-tip
expect_drive "module.winmm.dll=0" module winmm.dll
click_control ToneCheckBox
expect_eventually "$(lines enabled.ToneCheckBox=0 query.tone-checked=0 \
    "query-text.tone-tip=No sound device can play the tone")" \
    enabled ToneCheckBox query tone-checked query-text tone-tip
# A real click on the disabled box ticks nothing; the pointer resting there shows the tip.
click_control ToneCheckBox
ticks_pass 2
expect_drive "query.tone-checked=0" query tone-checked
screenshot tone-tip

# --- a recording over a few ticks
walk="$E2E_WORK/walk.csv"
drive click RecordButton
expect_drive "file-dialog=Record to a file" file-dialog
drive file-dialog-answer "$(wine_path "$walk")" no-msgbox
expect_eventually "text.RecordButton=Stop &recording" text RecordButton
expect_file "the recording" "$walk"
lines_at_least() { [ "$(wc -l <"$1")" -ge "$2" ]; }
wait_until "four lines recorded" lines_at_least "$walk" 4
window_shot tone-record
expect_eq "the headings" \
    "Time,BSSID,SSID,Channel,Signal,Link quality,Data Tx successful,Data Tx unsuccessful,Mgmt Tx successful,Mgmt Tx unsuccessful,Data Rx successful,Data Rx unsuccessful,Mgmt Rx successful,Mgmt Rx unsuccessful,Rejected Rx,Rejected Tx" \
    "$(head -n 1 "$walk" | tr -d '\r')"
# The third line counts from the second: every counter moved by the simulator's step.
expect_match "a recorded line" \
    '^[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2},00-0F-66-A1-B2-C3,HomeNet,6,85,[0-9]+,10,1,3,2,20,4,30,5,6,7$' \
    "$(sed -n 3p "$walk" | tr -d '\r')"

# --- a tick whose readings fail: empty fields
scenario $'fail_oid = 0xFF000002\nfail_oid = 0xFF01000C'
empty_line() { tr -d '\r' <"$walk" | grep -qE '^[0-9-]+ [0-9:]+,,,,,,,,,,,,,,,$'; }
wait_until "a line of empty fields" empty_line
scenario ""
after_failure() { tr -d '\r' <"$walk" | tail -n 1 | grep -qE ',HomeNet,6,85,'; }
wait_until "lines with readings again" after_failure

# --- a network named as a formula: recorded after an apostrophe, so that a spreadsheet shows it
sim_scenario <<'SCENARIO'
[adapter]
ssid = ANY
[ap]
bssid = 02-00-00-00-00-42
ssid = "=HYPERLINK(\"http://x.example\")"
channel = 6
signal = 34
SCENARIO
formula_field=',02-00-00-00-00-42,"'"'"'=HYPERLINK(""http://x.example"")",6,85,'
formula_line() { tr -d '\r' <"$walk" | grep -qF -- "$formula_field"; }
wait_until "the formula recorded as text" formula_line

# --- Stop recording: the file grows no more
drive click RecordButton
expect_drive "$(lines "text.RecordButton=&Record..." query-text.recording-path=)" \
    text RecordButton query-text recording-path
stopped_at="$(wc -l <"$walk")"
ticks_pass 3
expect_eq "lines after Stop" "$stopped_at" "$(wc -l <"$walk")"

# --- a recording onto a file that is there: replaced whole by the headings, then appended to,
# and nothing of the write's own is left beside it
printf 'an older file\r\n' >"$walk"
drive click RecordButton
expect_drive "file-dialog=Record to a file" file-dialog
drive file-dialog-replace "$(wine_path "$walk")" no-msgbox
expect_eventually "text.RecordButton=Stop &recording" text RecordButton
wait_until "two lines recorded over the older file" lines_at_least "$walk" 2
expect_eq "the replaced file's first line" "Time,BSSID" \
    "$(head -n 1 "$walk" | tr -d '\r' | cut -d, -f1-2)"
expect_eq "lines of the older file left" 0 "$(grep -c 'an older file' "$walk")"
expect_eq "files beside the recording" "walk.csv" \
    "$(cd "$E2E_WORK" && ls -- *.csv *.tmp 2>/dev/null | tr '\n' ' ' | sed 's/ $//')"

# --- the file is away for four ticks (as while a reader holds it): the lines wait and then go,
# none lost, and the recording goes on
mv "$walk" "$walk.away"
ticks_pass 4
before="$(wc -l <"$walk.away")"
mv "$walk.away" "$walk"
wait_until "the held lines written" lines_at_least "$walk" $((before + 4))
expect_drive "text.RecordButton=Stop &recording" text RecordButton

# --- a target that stays away: tried again for half a minute, then the recording stops; a
# balloon says so after the tick, no box opens, and the polling goes on
rm -f "$walk"
expect_eventually "text.RecordButton=&Record..." text RecordButton
balloon_shot record-failed "The file could not be written. The recording has stopped."
ticks_pass 2
expect_drive "msgbox-count=0" msgbox-count
