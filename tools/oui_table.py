#!/usr/bin/env python3
# Makes the program's table of vendor names from the IEEE's registry of MA-L assignments (the
# first three bytes of a MAC address), as Debian's ieee-data package ships it (oui.csv). The
# whole registry (about 32,500 assignments) does not fit in the executable's size limit, so the
# table holds the assignments of the organisations with the most of them: in that order, each
# organisation whose assignments still fit in the byte budget is taken (at most 255); a BSSID of
# any other organisation has no vendor name.
#
# Each organisation's name is shortened: cut at the first comma or parenthesis, the legal forms
# at its end dropped (Inc., Co., Ltd, Corporation, GmbH...), at most 24 characters at a word's
# end. Names that then read the same, whatever their case, are one organisation.
#
# The budget is measured on a plain form of the table (each assignment as its distance from the
# previous one, 7 bits a byte, then a byte for its name's number), which chose the organisations
# before the table was made denser: the same budget keeps the same organisations and the same
# vendor names.
#
# The output is a C++ source: kOuiNames, the names in one NUL-separated string (kOuiNameCount of
# them), and kOuiEntries, the assignments in ascending order, each one number, its distance from
# the previous one times kOuiNameCount plus its name's number, in 7 bits a byte, low bits first,
# the high bit set on every byte but the last. The generator reads the table back and checks it.
#
# Usage: oui_table.py OUI_CSV OUT_CPP BUDGET_BYTES
import collections
import csv
import re
import sys

LEGAL = {
    "inc", "inc.", "co", "co.", "co.,ltd", "co.,ltd.", "ltd", "ltd.", "llc", "corp", "corp.",
    "corporation", "gmbh", "ag", "sa", "s.a.", "limited", "company", "b.v.", "bv", "oy", "ab",
    "srl", "s.r.l.", "spa", "s.p.a.", "plc", "pty", "kg", "as", "a/s", "nv", "n.v.", "sas",
    "technologies", "technology", "tech", "electronics", "&", "and", "systems",
}


def short_name(name):
    name = re.split(r"[,(]", name.strip())[0]
    words = [w for w in re.split(r"\s+", name) if w]
    while len(words) > 1 and words[-1].lower() in LEGAL:
        words.pop()
    out = ""
    for w in words:
        nxt = w if not out else out + " " + w
        if len(nxt) > 24:
            break
        out = nxt
    if not out:
        out = (words[0] if words else "?")[:24]
    # Only printable ASCII: the table is inert text in a Windows-1252 list either way.
    return "".join(c if " " <= c <= "~" else "?" for c in out)


def main():
    src, dst, budget = sys.argv[1], sys.argv[2], int(sys.argv[3])
    with open(src, encoding="utf-8", errors="replace", newline="") as f:
        rows = list(csv.reader(f))[1:]
    by_name = collections.defaultdict(list)
    spelling = {}
    for row in rows:
        if len(row) < 3 or row[0] != "MA-L" or not re.fullmatch(r"[0-9A-Fa-f]{6}", row[1]):
            continue
        name = short_name(row[2])
        # The IEEE's own blocks are handed on in smaller parts (MA-M, MA-S): not a vendor.
        if name.lower().startswith("ieee registration") or name.lower() == "private":
            continue
        key = name.lower()
        spelling.setdefault(key, name)
        by_name[key].append(int(row[1], 16))
    ranked = sorted(by_name, key=lambda k: (-len(by_name[k]), k))

    def varint_size(value):
        size = 1
        while value >= 0x80:
            value >>= 7
            size += 1
        return size

    def sorted_entries(keys):
        return sorted((p, i) for i, k in enumerate(keys) for p in by_name[k])

    def names_of(keys):
        return b"".join(spelling[k].encode("ascii") + b"\0" for k in keys)

    def plain_size(keys):
        prefixes = [p for p, _ in sorted_entries(keys)]
        distances = sum(varint_size(p - q) for p, q in zip(prefixes, [0] + prefixes))
        return distances + len(prefixes) + len(names_of(keys))

    def encode(keys):
        out = bytearray()
        prev = 0
        for prefix, index in sorted_entries(keys):
            value = (prefix - prev) * len(keys) + index
            prev = prefix
            while value >= 0x80:
                out.append(0x80 | (value & 0x7F))
                value >>= 7
            out.append(value)
        return bytes(out)

    def decode(data, name_count):
        entries, prefix, value, shift = [], 0, 0, 0
        for byte in data:
            value |= (byte & 0x7F) << shift
            shift += 7
            if byte < 0x80:
                prefix += value // name_count
                entries.append((prefix, value % name_count))
                value, shift = 0, 0
        return entries

    chosen = []
    for key in ranked[:255]:
        if plain_size(chosen + [key]) > budget:
            continue  # too large for what is left: smaller ones may still fit
        chosen.append(key)
    entries, names = encode(chosen), names_of(chosen)
    count = len(sorted_entries(chosen))
    if decode(entries, max(len(chosen), 1)) != sorted_entries(chosen):
        sys.exit("oui_table: the table does not read back as it was written")

    def c_bytes(data):
        return ",".join(str(b) for b in data)

    total = sum(len(v) for v in by_name.values())
    with open(dst, "w", encoding="ascii", newline="\n") as f:
        f.write("// Generated by tools/oui_table.py from the IEEE's MA-L registry: do not edit.\n")
        f.write(f"// {len(chosen)} organisations, {count} of {total} assignments, "
                f"{len(entries)} + {len(names)} bytes.\n")
        f.write('#include "records/OuiTable.h"\n\nnamespace wlan::oui_data {\n\n')
        f.write(f"const unsigned char kOuiEntries[{len(entries)}] = {{{c_bytes(entries)}}};\n")
        f.write(f"const std::size_t kOuiEntriesSize = {len(entries)};\n")
        f.write(f"const char kOuiNames[{len(names)}] = {{{c_bytes(names)}}};\n")
        f.write(f"const std::size_t kOuiNamesSize = {len(names)};\n")
        f.write(f"const std::size_t kOuiNameCount = {len(chosen)};\n")
        f.write(f"const std::size_t kOuiAssignments = {count};\n")
        f.write("\n}  // namespace wlan::oui_data\n")
    print(f"oui_table: {len(chosen)} organisations, {count} of {total} assignments, "
          f"{len(entries) + len(names)} bytes")


if __name__ == "__main__":
    main()
