// Reads the simulator's scenario file (adapters, access points, injected faults) into a Scenario.
#include "sim/Scenario.h"

#include <charconv>
#include <cstdio>
#include <optional>

#include "settings/ConfigurationSettings.h"
#include "settings/EncryptionSettings.h"

namespace wlan::sim {

namespace {

// Turns the text of a scenario file into a Scenario, line by line, and also supplies the built-in
// one. Parser gathers the keys of an adapter or access point in a working object and files it when
// the next header or the end of the text closes the section, so checks on the whole section run
// there. The small parse functions write their result only on success; a bad line therefore costs
// just itself, and the earlier value stands. Complaints go to the caller's list of problems, and
// parsing carries on.
MacAddress mac(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d, std::uint8_t e,
               std::uint8_t f) {
    return {a, b, c, d, e, f};
}

// The fields not given here, such as the quality loss and the length byte, keep the defaults of
// AccessPointSpec.
AccessPointSpec accessPoint(MacAddress bssid, std::string ssid, std::uint8_t channel,
                            std::uint8_t signal, bool privacy) {
    AccessPointSpec ap;
    ap.bssid = bssid;
    ap.ssid = std::move(ssid);
    ap.channel = channel;
    ap.signal = signal;
    ap.privacy = privacy;
    return ap;
}

// Touches ASCII letters alone and does not depend on the locale; other bytes, among them those of
// UTF-8 text, come back unchanged.
char lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Stripping '\r' lets files with Windows line ends parse like others, since run() splits at '\n'
// only.
std::string_view trim(std::string_view text) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Gives 0 to 15, or -1 for a character that is no hexadecimal digit; callers test for a negative
// result before they combine two digits into a byte.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    c = lower(c);
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

// Decimal, or hexadecimal after "0x"; the whole text must be the number.
std::optional<std::uint64_t> parseNumber(std::string_view text) {
    int base = 10;
    // A bare "0x" does not get past the size test, is read as decimal and fails at the 'x'. A
    // leading zero does not mean octal: "010" is 10.
    if (text.size() > 2 && text[0] == '0' && lower(text[1]) == 'x') {
        text.remove_prefix(2);
        base = 16;
    }
    if (text.empty()) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    // from_chars stops at the first character it cannot use, so "12abc" is caught by comparing
    // `end`. A sign is refused, because the type is unsigned, and a number beyond 64 bits sets
    // `error`.
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// The range is checked on the 64-bit value before the cast: 300 for a byte is refused instead of
// turning into 44. The caller must choose bounds that T can hold.
template <typename T>
bool parseInRange(std::string_view text, std::uint64_t low, std::uint64_t high, T& out) {
    auto value = parseNumber(text);
    if (!value || *value < low || *value > high) {
        return false;
    }
    out = static_cast<T>(*value);
    return true;
}

// A setting the adapter starts with, in the range the program's page can hold: the same fact.
template <typename Settings, typename T>
bool parseSetting(std::string_view text, StoredNumber Settings::*member, T& out) {
    // The member pointer finds the entry that describes this setting, so a range changed there
    // changes here as well. The bounds must not be negative, since they are cast to unsigned.
    const Setting<Settings>& setting = settingOf(member);
    return parseInRange(text, static_cast<std::uint64_t>(setting.min),
                        static_cast<std::uint64_t>(setting.max), out);
}

// Other words, and an empty value, return false and leave `out` as it was.
bool parseBool(std::string_view text, bool& out) {
    for (std::string_view yes : {"yes", "true", "on", "1"}) {
        if (equalsIgnoreCase(text, yes)) {
            out = true;
            return true;
        }
    }
    for (std::string_view no : {"no", "false", "off", "0"}) {
        if (equalsIgnoreCase(text, no)) {
            out = false;
            return true;
        }
    }
    return false;
}

// Six hexadecimal pairs separated by '-' or ':' ("00-60-B3-12-34-56"), or twelve digits.
bool parseMac(std::string_view text, MacAddress& out) {
    MacAddress result{};
    std::size_t pos = 0;
    for (std::size_t i = 0; i < result.size(); ++i) {
        // The separator is optional at each gap, so "0060B3-123456" is accepted too. One at most
        // is skipped; a second one fails as a hexadecimal digit.
        if (i > 0 && pos < text.size() && (text[pos] == '-' || text[pos] == ':')) {
            ++pos;
        }
        if (pos + 2 > text.size()) {
            return false;
        }
        int high = hexDigit(text[pos]);
        int low = hexDigit(text[pos + 1]);
        if (high < 0 || low < 0) {
            return false;
        }
        result[i] = static_cast<std::uint8_t>(high * 16 + low);
        pos += 2;
    }
    // Refuses anything after the sixth pair, even a trailing separator.
    if (pos != text.size()) {
        return false;
    }
    out = result;
    return true;
}

// "a.b.c.d"; each part limited by `limits`.
bool parseVersion(std::string_view text, const std::array<std::uint16_t, 4>& limits,
                  std::array<std::uint16_t, 4>& out) {
    std::array<std::uint16_t, 4> result{};
    for (std::size_t i = 0; i < result.size(); ++i) {
        // The last part takes all the remaining text, so the fourth part of "1.2.3.4.5" is "4.5",
        // which is no number, and the version is refused. With fewer than four parts the missing
        // dot ends the loop.
        std::size_t dot = i + 1 < result.size() ? text.find('.') : text.size();
        if (dot == std::string_view::npos) {
            return false;
        }
        if (!parseInRange(text.substr(0, dot), 0, limits[i], result[i])) {
            return false;
        }
        text.remove_prefix(dot == text.size() ? dot : dot + 1);
    }
    out = result;
    return true;
}

bool parseCounters(std::string_view text, Counters& out) {
    Counters result{};
    for (std::size_t i = 0; i < result.size(); ++i) {
        // Works like parseVersion, with commas, but allows blanks around each number. The list
        // must give exactly as many values as Counters holds; a shorter or longer one is refused
        // as a whole.
        std::size_t comma = i + 1 < result.size() ? text.find(',') : text.size();
        if (comma == std::string_view::npos) {
            return false;
        }
        if (!parseInRange(trim(text.substr(0, comma)), 0, 0xFFFFFFFFu, result[i])) {
            return false;
        }
        text.remove_prefix(comma == text.size() ? comma : comma + 1);
    }
    out = result;
    return true;
}

// A text value: as written (already trimmed), or in double quotes, where \" \\ and \xHH
// give a quote, a backslash and any byte, so that SSIDs with blanks or odd bytes fit.
bool parseText(std::string_view text, std::size_t maxLength, std::string& out) {
    std::string result;
    if (!text.empty() && text.front() == '"') {
        // The size test keeps a single quote character from serving as both the opening and the
        // closing one.
        if (text.size() < 2 || text.back() != '"') {
            return false;
        }
        text = text.substr(1, text.size() - 2);
        for (std::size_t i = 0; i < text.size(); ++i) {
            char c = text[i];
            if (c == '\\') {
                // A backslash at the end has nothing to escape. This also catches a text whose
                // closing quote was itself escaped: "abc\" loses its outer quotes and ends in the
                // backslash.
                if (i + 1 >= text.size()) {
                    return false;
                }
                char next = text[++i];
                if (next == 'x' || next == 'X') {
                    if (i + 2 >= text.size()) {
                        return false;
                    }
                    int high = hexDigit(text[i + 1]);
                    int low = hexDigit(text[i + 2]);
                    if (high < 0 || low < 0) {
                        return false;
                    }
                    // The byte may be zero; std::string keeps it, so the length of the result
                    // stays right.
                    c = static_cast<char>(high * 16 + low);
                    i += 2;
                } else if (next == '"' || next == '\\') {
                    c = next;
                } else {
                    return false;
                }
            } else if (c == '"') {
                return false;
            }
            // The limit counts bytes after unescaping: \x41 takes four characters in the file but
            // uses one byte of maxLength.
            if (result.size() >= maxLength) {
                return false;
            }
            result.push_back(c);
        }
    } else {
        if (text.size() > maxLength) {
            return false;
        }
        result.assign(text);
    }
    out = std::move(result);
    return true;
}

// Global is also the state before the first header. Unknown makes handleLine skip lines until the
// next header.
enum class Section { Global, Adapter, AccessPoint, Unknown };

class Parser {
  public:
    // Keeps a reference, so the caller's list must outlive the parser.
    Parser(std::vector<std::string>& problems) : problems_(problems) {}

    Scenario run(std::string_view text) {
        std::size_t lineNumber = 0;
        while (!text.empty()) {
            // Without a newline `end` is npos, and substr then takes the whole rest, so a last
            // line without a line end is handled like any other.
            std::size_t end = text.find('\n');
            std::string_view line = text.substr(0, end);
            text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
            ++lineNumber;
            line_ = lineNumber;
            handleLine(trim(line));
        }
        // No header follows the last section, so it has to be filed here.
        finishSection();
        // Done after all lines, because the key may stand anywhere in the file. The built-in
        // access points go in front and take survey indexes 0 to 5; of the 12 survey entries six
        // are then left for those of the file.
        if (builtinAccessPoints_) {
            auto builtIn = Scenario::builtInAccessPoints();
            scenario_.accessPoints.insert(scenario_.accessPoints.begin(), builtIn.begin(),
                                          builtIn.end());
        }
        if (dropped_ > 0) {
            problems_.push_back(std::to_string(dropped_) + " more problem(s) not shown");
        }
        return std::move(scenario_);
    }

  private:
    void problem(std::string_view what, std::string_view line) {
        // Bounds the list for a file with bad lines throughout. Entries the caller's list already
        // held count towards the limit; the closing line with the number dropped comes on top of
        // it.
        if (problems_.size() >= kMaxProblems) {
            ++dropped_;
            return;
        }
        std::string text = "line " + std::to_string(line_) + ": " + std::string(what);
        if (!line.empty()) {
            // Quote a bounded, printable excerpt: the input may be anything.
            text += " (";
            std::size_t shown = 0;
            for (char c : line) {
                // Counts characters of the line, not of the output: 60 unprintable ones take up
                // 240 characters as escapes.
                if (shown == 60) {
                    text += "...";
                    break;
                }
                // Without the cast, a char above 0x7F could be negative and print as \xFFFFFFE9
                // instead of \xE9.
                auto byte = static_cast<unsigned char>(c);
                if (byte >= 0x20 && byte < 0x7F) {
                    text.push_back(c);
                } else {
                    // Room for the backslash, the x, two digits and the terminating zero.
                    char escaped[5];
                    std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
                    text += escaped;
                }
                ++shown;
            }
            text += ")";
        }
        problems_.push_back(std::move(text));
    }

    void handleLine(std::string_view line) {
        // Comments are recognised at the start of a line only; a '#' after a value belongs to the
        // value, as in "ssid = Net#1".
        if (line.empty() || line.front() == '#' || line.front() == ';') {
            return;
        }
        if (line.front() == '[') {
            // Comes before the new header is checked, so a broken header still files the section
            // above it. A problem found on filing carries the number of the line that ended the
            // section.
            finishSection();
            // A lone "[" fails here too, so the line below has at least two characters and its
            // size - 2 cannot wrap around.
            if (line.back() != ']') {
                problem("section header without ']'", line);
                section_ = Section::Unknown;
                return;
            }
            std::string_view name = trim(line.substr(1, line.size() - 2));
            if (equalsIgnoreCase(name, "adapter")) {
                section_ = Section::Adapter;
                adapter_ = AdapterSpec{};
                // The first adapter is the built-in one unless told otherwise; later ones
                // take the next class subkeys and have no device name of their own.
                if (adapterSections_ > 0) {
                    char subkey[16];
                    // The second [adapter] section gets "0001", the third "0002". The remainder
                    // keeps the number to four digits. A subkey or device line in the section
                    // replaces these values.
                    std::snprintf(subkey, sizeof subkey, "%04u",
                                  static_cast<unsigned>(adapterSections_ % 10000));
                    adapter_.device.clear();
                    adapter_.subkey = subkey;
                }
                // Counts headers, not filed adapters, so a section dropped later still uses up its
                // number.
                ++adapterSections_;
            } else if (equalsIgnoreCase(name, "ap")) {
                section_ = Section::AccessPoint;
                accessPoint_ = AccessPointSpec{};
                haveBssid_ = false;
            } else if (equalsIgnoreCase(name, "global")) {
                section_ = Section::Global;
            } else {
                problem("unknown section; its lines are skipped", line);
                section_ = Section::Unknown;
            }
            return;
        }
        // No problem is reported for these lines; the one for the header covers them.
        if (section_ == Section::Unknown) {
            return;
        }
        // Splits at the first '=', so the value may hold more of them.
        std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            problem("expected 'key = value'", line);
            return;
        }
        std::string_view key = trim(line.substr(0, equals));
        std::string_view value = trim(line.substr(equals + 1));
        // The key functions clear `known` for a key they do not have, which keeps a misspelt key
        // apart from a bad value in the report.
        bool known = true;
        bool good = false;
        switch (section_) {
            case Section::Global:
                good = globalKey(key, value, known);
                break;
            case Section::Adapter:
                good = adapterKey(key, value, known);
                break;
            case Section::AccessPoint:
                good = accessPointKey(key, value, known);
                break;
            case Section::Unknown:
                break;
        }
        if (!known) {
            problem("unknown key", line);
        } else if (!good) {
            problem("bad value; the line is skipped", line);
        }
    }

    bool globalKey(std::string_view key, std::string_view value, bool& known) {
        if (equalsIgnoreCase(key, "nt")) {
            const bool good = parseBool(value, scenario_.nt);
            scenario_.ntGiven = good || scenario_.ntGiven;
            return good;
        }
        if (equalsIgnoreCase(key, "platform_version")) {
            const bool good = parseInRange(value, 0, 0xFFFFFFFFu, scenario_.platformVersion);
            scenario_.platformVersionGiven = good || scenario_.platformVersionGiven;
            return good;
        }
        if (equalsIgnoreCase(key, "builtin_aps")) {
            return parseBool(value, builtinAccessPoints_);
        }
        known = false;
        return false;
    }

    // A key given twice keeps its last good value, except fail_oid, which adds to a list.
    bool adapterKey(std::string_view key, std::string_view value, bool& known) {
        AdapterSpec& a = adapter_;
        InitialConfig& c = a.config;
        auto is = [&](std::string_view name) { return equalsIgnoreCase(key, name); };
        if (is("device")) {
            return parseText(value, 200, a.device);
        }
        if (is("subkey")) {
            return parseText(value, 255, a.subkey);
        }
        if (is("plugged")) {
            return parseBool(value, a.plugged);
        }
        if (is("open_error")) {
            // Starts at 1, so an error of 0 is refused, while fail_open below accepts it.
            return parseInRange(value, 1, 0xFFFFFFFFu, a.openError);
        }
        if (is("fail_open")) {
            return parseInRange(value, 0, 0xFFFFFFFFu, a.failOpen);
        }
        if (is("fail_open_times")) {
            return parseInRange(value, 0, 0xFFFFFFFFu, a.failOpenTimes);
        }
        if (is("flavour") || is("flavor")) {
            if (equalsIgnoreCase(value, "standard")) {
                a.flavour = Flavour::Standard;
                return true;
            }
            if (equalsIgnoreCase(value, "vendor")) {
                a.flavour = Flavour::Vendor;
                return true;
            }
            return false;
        }
        if (is("mac")) {
            return parseMac(value, a.mac);
        }
        if (is("regdomain")) {
            return parseInRange(value, 0, 255, a.regDomain);
        }
        if (is("driver_version")) {
            return parseVersion(value, {255, 255, 255, 65535}, a.driverVersion);
        }
        if (is("firmware_version")) {
            return parseVersion(value, {65535, 65535, 65535, 65535}, a.firmwareVersion);
        }
        if (is("network_type")) {
            // The two modes can be given by name or, further down, by the number the setting uses.
            if (equalsIgnoreCase(value, "adhoc") || equalsIgnoreCase(value, "ad hoc")) {
                c.networkType = 0;
                return true;
            }
            if (equalsIgnoreCase(value, "infrastructure")) {
                c.networkType = 1;
                return true;
            }
            return parseSetting(value, &ConfigurationSettings::networkType, c.networkType);
        }
        if (is("channel")) {
            return parseSetting(value, &ConfigurationSettings::channel, c.channel);
        }
        if (is("ssid")) {
            return parseText(value,
                             static_cast<std::size_t>(settingOf(&ConfigurationSettings::ssid).max),
                             c.ssid);
        }
        if (is("tx_rate")) {
            return parseSetting(value, &ConfigurationSettings::txRate, c.txRate);
        }
        if (is("preamble")) {
            return parseSetting(value, &ConfigurationSettings::preamble, c.preamble);
        }
        if (is("rts_threshold")) {
            return parseSetting(value, &ConfigurationSettings::rtsThreshold, c.rtsThreshold);
        }
        if (is("frag_threshold")) {
            return parseSetting(value, &ConfigurationSettings::fragThreshold, c.fragThreshold);
        }
        if (is("wep_level")) {
            return parseSetting(value, &EncryptionSettings::encryptionLevel, c.wepLevel);
        }
        if (is("fail_oid")) {
            // Goes through a local, so that a bad value adds nothing to the list. Two lines
            // "fail_oid = 0x10" and "fail_oid = 0x11" leave both in it.
            std::uint32_t oid = 0;
            if (!parseInRange(value, 0, 0xFFFFFFFFu, oid)) {
                return false;
            }
            a.failOids.push_back(oid);
            return true;
        }
        if (is("result_high_bits")) {
            return parseBool(value, a.resultHighBits);
        }
        if (is("link_up_value")) {
            return parseInRange(value, 0, 255, a.linkUpValue);
        }
        if (is("link_down_value")) {
            return parseInRange(value, 0, 255, a.linkDownValue);
        }
        if (is("counters")) {
            return parseCounters(value, a.counters);
        }
        if (is("counter_step")) {
            return parseCounters(value, a.counterStep);
        }
        known = false;
        return false;
    }

    bool accessPointKey(std::string_view key, std::string_view value, bool& known) {
        AccessPointSpec& p = accessPoint_;
        auto is = [&](std::string_view name) { return equalsIgnoreCase(key, name); };
        if (is("bssid")) {
            if (!parseMac(value, p.bssid)) {
                return false;
            }
            // Set after a good address only. A bad bssid line after a good one keeps the first
            // address, and the section is still filed.
            haveBssid_ = true;
            return true;
        }
        if (is("ssid")) {
            return parseText(value, 32, p.ssid);
        }
        if (is("channel")) {
            // Wider than 1..14 on purpose of the format: the adapter treats an access point on
            // another channel as off the air, and one on 0 ends its survey.
            return parseInRange(value, 0, 255, p.channel);
        }
        if (is("signal")) {
            return parseInRange(value, 0, 255, p.signal);
        }
        if (is("privacy")) {
            return parseBool(value, p.privacy);
        }
        if (is("quality_loss")) {
            // Replaces the loss that the adapter otherwise derives from the signal.
            return parseInRange(value, 0, 255, p.qualityLoss);
        }
        if (is("ssid_length")) {
            // Sets the length byte of the survey entry apart from the real SSID, so values above
            // 32 are allowed.
            return parseInRange(value, 0, 255, p.ssidLengthByte);
        }
        known = false;
        return false;
    }

    // Files the open section once: the state falls back to Global, so a second call does nothing.
    // handleLine sets the new section after this call, since an earlier setting would be
    // overwritten.
    void finishSection() {
        if (section_ == Section::Adapter) {
            finishAdapter();
        } else if (section_ == Section::AccessPoint) {
            if (haveBssid_) {
                scenario_.accessPoints.push_back(std::move(accessPoint_));
            } else {
                problem("[ap] section without a valid bssid is dropped", {});
            }
        }
        section_ = Section::Global;
    }

    void finishAdapter() {
        // An empty "device =" or "subkey =" line can bring this about, as parseText accepts an
        // empty value.
        if (adapter_.device.empty() && adapter_.subkey.empty()) {
            problem("[adapter] section without device and subkey is dropped", {});
            return;
        }
        for (const AdapterSpec& other : scenario_.adapters) {
            // Empty names are not compared, so several adapters without a device name do not
            // clash. On a clash in either name the earlier section stays and the whole later one
            // is dropped.
            bool sameDevice =
                !adapter_.device.empty() && equalsIgnoreCase(other.device, adapter_.device);
            bool sameSubkey =
                !adapter_.subkey.empty() && equalsIgnoreCase(other.subkey, adapter_.subkey);
            if (sameDevice || sameSubkey) {
                problem("[adapter] section names an adapter already described; dropped", {});
                return;
            }
        }
        // Leaves adapter_ moved from; the next [adapter] header assigns a fresh one before it is
        // used again.
        scenario_.adapters.push_back(std::move(adapter_));
    }

    std::vector<std::string>& problems_;
    Scenario scenario_;
    Section section_ = Section::Global;
    AdapterSpec adapter_;
    AccessPointSpec accessPoint_;
    bool haveBssid_ = false;
    bool builtinAccessPoints_ = false;
    std::size_t line_ = 0;
    std::size_t dropped_ = 0;
    std::size_t adapterSections_ = 0;
};

}  // namespace

// Folds ASCII letters through lower(), so accented letters must match byte for byte. Section
// names, keys and the comparison of device names depend on it.
bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

// Covers the cases a client meets: open and private networks, an SSID of the full 32 bytes and an
// empty one. HomeNet has the strongest signal and is open, so an infrastructure adapter with an
// empty SSID and no pin associates with it, at WEP level 0 too.
std::vector<AccessPointSpec> Scenario::builtInAccessPoints() {
    std::vector<AccessPointSpec> aps;
    aps.push_back(accessPoint(mac(0x00, 0x0F, 0x66, 0xA1, 0xB2, 0xC3), "HomeNet", 6, 34, false));
    aps.push_back(accessPoint(mac(0x00, 0x14, 0xBF, 0x10, 0x20, 0x30), "Office-WLAN", 1, 28, true));
    aps.push_back(
        accessPoint(mac(0x00, 0x09, 0x5B, 0x44, 0x55, 0x66), "CoffeeShop", 11, 18, false));
    aps.push_back(accessPoint(mac(0x00, 0x40, 0x96, 0xAB, 0xCD, 0xEF),
                              "ThirtyTwoCharacterSSID_abcdefghi", 3, 12, false));
    aps.push_back(accessPoint(mac(0x00, 0x0C, 0x41, 0x77, 0x88, 0x99), "Library", 9, 7, false));
    aps.push_back(accessPoint(mac(0x00, 0x12, 0x17, 0xDE, 0xAD, 0x01), "", 2, 3, true));
    return aps;
}

// One adapter with the defaults of AdapterSpec. Parsed text gets the built-in access points only
// when it sets builtin_aps.
Scenario Scenario::builtInDefault() {
    Scenario scenario;
    scenario.adapters.push_back(AdapterSpec{});
    scenario.accessPoints = builtInAccessPoints();
    return scenario;
}

// Each call has its own Parser, so nothing carries over between two reads. Problems are added to
// the list without clearing it; a caller that reuses one must empty it first.
Scenario parseScenario(std::string_view text, std::vector<std::string>& problems) {
    return Parser(problems).run(text);
}

}  // namespace wlan::sim
