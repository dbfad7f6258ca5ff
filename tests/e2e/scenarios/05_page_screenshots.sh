#!/usr/bin/env bash
# A screenshot of each of the six pages, switched by clicking their tabs, kept as artefacts
# (page-N-<caption>.png). The AP Browser page is shown with a scan's results.
. "$(dirname "$0")/../lib.sh"
e2e_begin
e2e_seed_default_adapter
app_start
drive tabs
mapfile -t captions <<<"$DRIVE_OUT"
expect_eq "number of pages" "6" "${#captions[@]}"

has_rows() { drive rows APSStringGrid; [ "$DRIVE_OUT" -gt 0 ]; }
for page in 0 1 2 3 4 5; do
    expect_drive "$page"$'\n'"$page" page "$page" current-page query page
    if [ "$page" = 2 ]; then
        drive click ScanButton
        wait_until "the scan lists access points" has_rows
    fi
    sleep 0.5
    screenshot "page-$page-${captions[$page]// /-}"
done
drive page 2 click StopButton
