#!/usr/bin/env bash
# The shipped executable against the list of what it may import (resources/imports-min-windows.txt):
# every imported function must be listed, each must be in Windows 95 and in Windows NT 4.0 (the
# oldest of the two families the program serves) unless an exception of the list covers it, no
# wide-character function may be imported that the 9x family has only as a stub, the functions
# the program looks up at run time must not be imported, and the image must ask for no later
# Windows than 4.0, since the loaders of 95, 98, Me and NT 4.0 refuse one that does.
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
# A list pattern ("msvcrt.dll!*") as an anchored regular expression, without regard to case.
function patternRegex(pattern,    regex) {
    regex = tolower(pattern)
    gsub(/[.$^+?()|{}\[\]]/, "\\\\&", regex)
    gsub(/\*/, ".*", regex)
    return "^" regex "$"
}
function exceptionFor(key,    i) {
    for (i = 1; i <= exceptions; i++) {
        if (key ~ exceptionRegex[i]) { return i }
    }
    return 0
}
BEGIN {
    # Each family oldest first; "-" in the 9x column: none of the three has it.
    split("95 98 Me", order9x, " ")
    for (i in order9x) { rank9x[order9x[i]] = i }
    rank9x["-"] = 99
    split("NT3.1 NT3.5 NT3.51 NT4 2000 XP 2003 Vista 7 8 8.1 10 11", orderNt, " ")
    for (i in orderNt) { rankNt[orderNt[i]] = i }
    # The wide-character functions that Windows 95 implements (the rest are stubs that fail),
    # with the two Windows 98 added: Microsoft Knowledge Base article 210341.
    split("EnumResourceLanguagesW EnumResourceNamesW EnumResourceTypesW ExtTextOutW FindResourceW FindResourceExW GetCharWidthW GetCommandLineW GetTextExtentPoint32W GetTextExtentPointW lstrlenW MessageBoxExW MessageBoxW TextOutW", wide, " ")
    for (i in wide) { wideImplemented[tolower(wide[i])] = 1 }
    failures = 0
    exceptions = 0
    FS = "\t"
    while ((getline line < list) > 0) {
        if (line ~ /^[ \t]*(#|$)/) { continue }
        n = split(line, field, "\t")
        if (field[1] == "exception") {
            if (n < 3) {
                printf "FAIL: %s: an exception is \"exception\", DLL!function (* for any characters), why and what a user does\n", line
                failures++
                continue
            }
            exceptions++
            exceptionPattern[exceptions] = field[2]
            exceptionRegex[exceptions] = patternRegex(field[2])
            continue
        }
        key = tolower(field[1])
        if (n < 7 || !(field[2] in rank9x) || !(field[3] in rankNt) || (field[4] != "import" && field[4] != "runtime")) {
            printf "FAIL: %s: not DLL!function, first 95/98/Me, first NT, import or runtime, documented minimum, basis, page\n", line
            failures++
            continue
        }
        listed[key] = field[1]
        first9x[key] = field[2]
        firstNt[key] = field[3]
        how[key] = field[4]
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
    # A Win32 function whose name ends in W takes wide-character strings (the C runtime has
    # none of that form).
    if (tolower(dll) != "msvcrt.dll" && name ~ /[a-z0-9]W$/ && !(tolower(name) in wideImplemented)) {
        printf "FAIL: %s!%s is a wide-character function, which Windows 95, 98 and Me have only as a stub that fails: call the ANSI form\n", dll, name
        failures++
    }
    if (!(key in listed)) {
        printf "FAIL: %s!%s is imported but not in the list: add it with the first 95/98/Me and NT versions that have it and its documentation\n", dll, name
        failures++
        next
    }
    if (how[key] == "runtime") {
        printf "FAIL: %s!%s is imported, but it is to be looked up at run time\n", dll, name
        failures++
        next
    }
    count9x[first9x[key]]++
    countNt[firstNt[key]]++
    old9x = rank9x[first9x[key]] <= rank9x["95"]
    oldNt = rankNt[firstNt[key]] <= rankNt["NT4"]
    if (old9x && oldNt) { next }
    exception = exceptionFor(key)
    if (exception > 0) {
        excepted[exception] = excepted[exception] " " name
        next
    }
    if (!old9x) {
        printf "FAIL: %s!%s is imported, but Windows 95 lacks it (first 95/98/Me: %s): look it up at run time or list an exception\n", dll, name, first9x[key]
        failures++
    }
    if (!oldNt) {
        printf "FAIL: %s!%s is imported, but Windows NT 4.0 lacks it (first NT: %s): look it up at run time or list an exception\n", dll, name, firstNt[key]
        failures++
    }
}
END {
    if (magic != "010b") {
        printf "FAIL: not a 32-bit image (PE magic %s)\n", magic
        failures++
    }
    if (osMajor + 0 > 4 || (osMajor + 0 == 4 && osMinor + 0 > 0) || subMajor + 0 > 4 || (subMajor + 0 == 4 && subMinor + 0 > 0)) {
        printf "FAIL: the image asks for Windows %s.%s, subsystem %s.%s: 95, 98, Me and NT 4.0 refuse anything above 4.0\n", osMajor, osMinor, subMajor, subMinor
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
    summary = "first in 95/98/Me:"
    for (i = 1; i <= 3; i++) { if (count9x[order9x[i]] > 0) { summary = summary " " order9x[i] " " count9x[order9x[i]] } }
    if (count9x["-"] > 0) { summary = summary ", in none " count9x["-"] }
    print summary
    summary = "first in NT:"
    for (i = 1; i <= 13; i++) { if (countNt[orderNt[i]] > 0) { summary = summary " " orderNt[i] " " countNt[orderNt[i]] } }
    print summary
    for (i = 1; i <= exceptions; i++) {
        if (excepted[i] != "") { printf "by exception %s:%s\n", exceptionPattern[i], excepted[i] }
    }
    if (failures > 0) {
        printf "%d problem(s)\n", failures
        exit 1
    }
    print "every import is in Windows 95 and NT 4.0, or an exception of the list"
}
' <<<"$dump"
