#pragma once
// SSIDs an access point may choose to do harm where its name is written, and what each output
// holds for them: a CSV field (export, recording), a tab-separated field (the clipboard) and
// the text of a balloon or the tray tip. A spreadsheet runs a cell beginning with =, +, - or @
// (a leading tab or CR taken as a blank before it) as a formula: the files and the clipboard
// carry it after an apostrophe, which marks the cell as text. A line feed would give a balloon
// a line of the network's own: balloons and tips show control bytes as \xHH.
#include <array>
#include <string>

namespace wlan::test {

struct HostileSsid {
    std::string ssid;
    std::string csv;    // the field as written, quotes and all
    std::string tab;    // the field as the clipboard gets it
    std::string shown;  // as a balloon or the tip shows it
};

inline const std::array<HostileSsid, 10> kHostileSsids = {{
    {"=cmd|' /C calc'!A0", "'=cmd|' /C calc'!A0", "'=cmd|' /C calc'!A0", "=cmd|' /C calc'!A0"},
    {"@SUM(1+1)*cmd|'/C x'!A0", "'@SUM(1+1)*cmd|'/C x'!A0", "'@SUM(1+1)*cmd|'/C x'!A0",
     "@SUM(1+1)*cmd|'/C x'!A0"},
    {"=HYPERLINK(\"http://x.example\")", "\"'=HYPERLINK(\"\"http://x.example\"\")\"",
     "'=HYPERLINK(\"http://x.example\")", "=HYPERLINK(\"http://x.example\")"},
    // In a tab field a leading tab or CR is written \x09 or \x0D: no formula, no apostrophe.
    {"\t=1+1", "'\t=1+1", "\\x09=1+1", "\\x09=1+1"},
    {"\r=1+1", "\"'\r=1+1\"", "\\x0D=1+1", "\\x0D=1+1"},
    {"+1", "'+1", "'+1", "+1"},
    {"-1", "'-1", "'-1", "-1"},
    {"Free\nSecure Login", "\"Free\nSecure Login\"", "Free\\x0ASecure Login",
     "Free\\x0ASecure Login"},
    {"HomeNet", "HomeNet", "HomeNet", "HomeNet"},
    {"", "", "", ""},
}};

}  // namespace wlan::test
