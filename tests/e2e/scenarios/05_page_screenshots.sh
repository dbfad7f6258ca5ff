#!/usr/bin/env bash
# A screenshot of each of the nine pages, switched by clicking their tabs, kept as artefacts
# (page-N-<caption>.png).
. "$(dirname "$0")/../lib.sh"
e2e_begin
e2e_seed_default_adapter
app_start
drive tabs
mapfile -t captions <<<"$(drive_values tabs)"
expect_eq "number of pages" "9" "${#captions[@]}"
# Nine captions take a second row of tabs rather than scroll arrows hiding the last ones.
expect_drive "tabs-cut=0" tabs-cut

for page in 0 1 2 3 4 5 6 7 8; do
    expect_drive "$(lines "current-page=$page" "query.page=$page")" page "$page" current-page \
        query page
    screenshot "page-$page-${captions[$page]// /-}"
done
