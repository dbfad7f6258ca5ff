#!/usr/bin/env bash
# The shipped executable against the list of what it may import (resources/imports-min-windows.txt):
# every imported function must be listed, none may be newer than Windows 2000, the functions the
# program looks up at run time must not be imported, and the image must ask for no later Windows
# than 2000 (5.0), since the loaders of 2000 and XP refuse one that does.
#
# Usage: check-imports.sh OBJDUMP EXECUTABLE LIST [BUILD_TYPE]
# With BUILD_TYPE MinSizeRel (the shipped build) a listed import the executable no longer has
# fails too, so the list stays the executable's own; other build types only mention it.
set -uo pipefail

objdump="$1" executable="$2" list="$3" build_type="${4:-}"
if [ ! -f "$executable" ]; then
    echo "FAIL: $executable does not exist"
    exit 1
fi
if ! dump="$("$objdump" -p "$executable")"; then
    echo "FAIL: $objdump cannot read $executable"
    exit 1
fi

awk -v list="$list" -v build_type="$build_type" '
# Windows versions of the NT family, oldest first; anything after "2000" is too new.
BEGIN {
    split("NT3.1 NT3.5 NT3.51 NT4 2000 XP 2003 Vista 7 8 8.1 10 11", order, " ")
    for (i in order) { rank[order[i]] = i }
    limit = rank["2000"]
    failures = 0
    FS = "\t"
    while ((getline line < list) > 0) {
        if (line ~ /^[ \t]*(#|$)/) { continue }
        n = split(line, field, "\t")
        key = tolower(field[1])
        if (n < 6 || !(field[2] in rank) || (field[3] != "import" && field[3] != "runtime")) {
            printf "FAIL: %s: not DLL!function, first Windows, import or runtime, documented minimum, basis, page\n", line
            failures++
            continue
        }
        listed[key] = field[1]
        first[key] = field[2]
        how[key] = field[3]
    }
    close(list)
    FS = " "
}
# The optional header: the versions the image asks for.
/^Magic/ { magic = $2 }
/^MajorOSystemVersion/ { osMajor = $2 }
/^MinorOSystemVersion/ { osMinor = $2 }
/^MajorSubsystemVersion/ { subMajor = $2 }
/^MinorSubsystemVersion/ { subMinor = $2 }
# The import tables: "DLL Name: X", a heading, then one line per function until a blank line.
/^\tDLL Name: / { dll = $3; inTable = 0; next }
dll != "" && /^\tvma:/ { inTable = 1; next }
inTable && /^[ \t]*$/ { inTable = 0; dll = ""; next }
inTable {
    # "<address> <hint> <name>", or "<address> <ordinal> <none>" for an import by ordinal.
    name = $NF
    if (NF < 3 || name == "<none>") { name = "#" $2 }
    imports++
    key = tolower(dll "!" name)
    imported[key] = 1
    if (!(key in listed)) {
        printf "FAIL: %s!%s is imported but not in the list: add it with the first Windows that has it and its documentation page\n", dll, name
        failures++
    } else if (how[key] == "runtime") {
        printf "FAIL: %s!%s is imported, but Windows 2000 lacks it: look it up at run time\n", dll, name
        failures++
    } else if (rank[first[key]] > limit) {
        printf "FAIL: %s!%s is imported, but it came with Windows %s\n", dll, name, first[key]
        failures++
    }
}
END {
    if (magic != "010b") {
        printf "FAIL: not a 32-bit image (PE magic %s)\n", magic
        failures++
    }
    if (osMajor + 0 > 5 || (osMajor + 0 == 5 && osMinor + 0 > 0) || subMajor + 0 > 5 || (subMajor + 0 == 5 && subMinor + 0 > 0)) {
        printf "FAIL: the image asks for Windows %s.%s, subsystem %s.%s: 2000 and XP refuse anything above 5.0\n", osMajor, osMinor, subMajor, subMinor
        failures++
    }
    if (imports == 0) {
        print "FAIL: no imports found"
        failures++
    }
    for (key in listed) {
        if (how[key] == "import" && !(key in imported)) {
            if (build_type == "MinSizeRel") {
                printf "FAIL: %s is listed as imported, but the executable no longer imports it\n", listed[key]
                failures++
            } else {
                printf "note: %s is listed but not imported by this %s build\n", listed[key], build_type
            }
        }
    }
    printf "%d imported functions; the image asks for Windows %s.%s, subsystem %s.%s\n", imports, osMajor, osMinor, subMajor, subMinor
    if (failures > 0) {
        printf "%d problem(s)\n", failures
        exit 1
    }
    print "every import is in Windows 2000"
}
' <<<"$dump"
