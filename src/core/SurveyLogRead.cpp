// A survey session's file read back: its lines checked and decoded, the access points of its
// readings, the merge of two sessions and the exports of their access points (CSV, KML).
#include <algorithm>
#include <array>
#include <charconv>
#include <iterator>
#include <string>

#include "core/SurveyLog.h"
#include "records/AddressText.h"
#include "records/Csv.h"
#include "records/HexEscape.h"
#include "records/OuiTable.h"
#include "records/SiteSurvey.h"

namespace wlan {
namespace {

bool parseUnsigned(std::string_view text, unsigned most, unsigned& value) {
    if (text.empty() || text.size() > 10) {
        return false;
    }
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && value <= most;
}

// 2027-01-03 22:55:01
bool parseTime(std::string_view text, std::int64_t& time) {
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' ||
        text[13] != ':' || text[16] != ':') {
        return false;
    }
    unsigned y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    if (!parseUnsigned(text.substr(0, 4), 9999, y) || !parseUnsigned(text.substr(5, 2), 12, mo) ||
        !parseUnsigned(text.substr(8, 2), 31, d) || !parseUnsigned(text.substr(11, 2), 23, h) ||
        !parseUnsigned(text.substr(14, 2), 59, mi) || !parseUnsigned(text.substr(17, 2), 60, s) ||
        mo == 0 || d == 0) {
        return false;
    }
    time = surveyTimeOf(y, mo, d, h * 3600 + mi * 60 + s);
    // Only times a file of this program can hold again: written back (a merge), a time before
    // 1601 (older than any Windows clock) would lose its four digits, and a 31 February or a
    // leap second of 9999-12-31 23:59 would run into a fifth one.
    return time >= surveyTimeOf(1601, 1, 1, 0) && time < surveyTimeOf(10000, 1, 1, 0);
}

bool parseBssid(std::string_view text, std::array<std::uint8_t, kMacAddressSize>& bssid) {
    if (text.size() != 3 * kMacAddressSize - 1) {
        return false;
    }
    for (std::size_t i = 0; i < kMacAddressSize; ++i) {
        const int hi = hexDigitValue(text[3 * i]);
        const int lo = hexDigitValue(text[3 * i + 1]);
        if (hi < 0 || lo < 0 || (i + 1 < kMacAddressSize && text[3 * i + 2] != '-')) {
            return false;
        }
        bssid[i] = static_cast<std::uint8_t>(hi << 4 | lo);
    }
    return true;
}

// -33.868820: a sign, degrees up to `most`, then up to six decimals.
// (A negative one was written after the apostrophe that keeps a spreadsheet from taking a
// leading '-' for a formula.)
bool parseDegrees(std::string_view text, std::int32_t most, std::int32_t& e6) {
    if (text.size() > 1 && text[0] == '\'' && text[1] == '-') {
        text.remove_prefix(1);
    }
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) {
        text.remove_prefix(1);
    }
    const std::size_t dot = text.find('.');
    const std::string_view whole = text.substr(0, dot);
    const std::string_view fraction = dot == std::string_view::npos ? "" : text.substr(dot + 1);
    unsigned degrees = 0;
    if (!parseUnsigned(whole, static_cast<unsigned>(most), degrees) || fraction.size() > 6) {
        return false;
    }
    std::int64_t value = static_cast<std::int64_t>(degrees) * 1000000;
    std::int64_t place = 100000;
    for (const char c : fraction) {
        if (c < '0' || c > '9') {
            return false;
        }
        value += (c - '0') * place;
        place /= 10;
    }
    if (value > static_cast<std::int64_t>(most) * 1000000) {
        return false;
    }
    e6 = static_cast<std::int32_t>(negative ? -value : value);
    return true;
}

constexpr std::size_t kFieldCount = std::size(kSurveyLogHeadings);

// One reading's line split into its fields as the CSV reader (records/Csv) splits a record, but
// without a string for each field: a session of hours has hundreds of thousands of lines, and a
// string each would make reading it an allocation per field. An unquoted field is a view of the
// text, a quoted one is unquoted into its own buffer, which keeps its room from line to line.
struct ReadingFields {
    std::array<std::string_view, kFieldCount> field;
    std::array<std::string, kFieldCount> unquoted;
};

// False where the CSV reader refuses the line, or reads other than one record of kFieldCount
// fields from it.
bool splitReading(std::string_view text, ReadingFields& out) {
    std::size_t i = 0;
    std::size_t count = 0;
    if (text.empty()) {
        return false;
    }
    while (true) {
        if (count == kFieldCount) {
            return false;  // a field too many
        }
        if (!readCsvField(text, i, out.unquoted[count], out.field[count])) {
            return false;
        }
        ++count;
        if (i < text.size() && text[i] == ',') {
            ++i;
            continue;
        }
        // The record ends, and nothing follows it.
        return skipCsvLineEnd(text, i) && i >= text.size() && count == kFieldCount;
    }
}

bool parseReading(const std::array<std::string_view, kFieldCount>& fields, SurveyReading& r) {
    if (!parseTime(fields[0], r.time) || !parseBssid(fields[1], r.ap.bssid)) {
        return false;
    }
    const std::string_view bytes = fields[3];
    if (bytes.size() % 2 != 0 || bytes.size() > 2 * survey_entry::kSsidCapacity) {
        return false;
    }
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        const int hi = hexDigitValue(bytes[i]);
        const int lo = hexDigitValue(bytes[i + 1]);
        if (hi < 0 || lo < 0) {
            return false;
        }
        r.ap.ssid[i / 2] = static_cast<char>(hi << 4 | lo);
    }
    r.ap.ssidLength = static_cast<std::uint8_t>(bytes.size() / 2);
    unsigned channel = 0;
    unsigned signal = 0;
    if (!parseUnsigned(fields[4], 255, channel) || !parseUnsigned(fields[5], 100, signal) ||
        (fields[6] != "Yes" && fields[6] != "No")) {
        return false;
    }
    r.ap.channel = static_cast<std::uint8_t>(channel);
    r.ap.signal = static_cast<std::uint8_t>(signal);
    r.ap.privacy = fields[6] == "Yes";
    if (fields[7].empty() && fields[8].empty()) {
        r.position = {};
        return true;
    }
    r.position.valid = parseDegrees(fields[7], 90, r.position.latitudeE6) &&
                       parseDegrees(fields[8], 180, r.position.longitudeE6);
    return r.position.valid;
}

}  // namespace

namespace {
// The next record of `text` from `at` on: up to and with the line feed that ends it outside
// quotes (a quoted SSID may hold line ends), or the rest of the text. Read a record at a time,
// a session of hours takes the memory of its readings, not of every field as a string.
std::string_view nextRecord(std::string_view text, std::size_t& at) {
    const std::size_t start = at;
    bool quoted = false;
    while (at < text.size()) {
        const char c = text[at++];
        if (c == '"') {
            quoted = !quoted;
        } else if (c == '\n' && !quoted) {
            break;
        }
    }
    return text.substr(start, at - start);
}
}  // namespace

bool parseSurveyLog(std::string_view text, std::vector<SurveyReading>& out, std::size_t& badLine) {
    out.clear();
    std::size_t at = 0;
    CsvRows rows;
    badLine = 1;
    unsigned version = 0;
    if (!parseCsv(nextRecord(text, at), rows) || rows.size() != 1 || rows[0].size() != 2 ||
        rows[0][0] != kSurveyLogFormat || !parseUnsigned(rows[0][1], kSurveyLogVersion, version) ||
        version == 0) {
        return false;
    }
    badLine = 2;
    if (!parseCsv(nextRecord(text, at), rows) || rows.size() != 1 ||
        !std::equal(std::begin(kSurveyLogHeadings), std::end(kSurveyLogHeadings), rows[0].begin(),
                    rows[0].end())) {
        return false;
    }
    // About a hundred bytes a reading.
    out.reserve(text.size() / 96);
    ReadingFields fields;
    for (std::size_t line = 3; at < text.size(); ++line) {
        const std::string_view record = nextRecord(text, at);
        SurveyReading reading;
        if (!splitReading(record, fields) || !parseReading(fields.field, reading)) {
            // A line cut short by a kill while it was written (the file does not end with a
            // line end there) is the one reading lost; the lines before it stand.
            if (at == text.size() && record.back() != '\n') {
                return true;
            }
            badLine = line;
            out.clear();
            return false;
        }
        out.push_back(reading);
    }
    return true;
}

std::vector<SessionAp> sessionAps(const std::vector<SurveyReading>& readings) {
    std::vector<SessionAp> aps;
    for (const SurveyReading& r : readings) {
        auto it = std::find_if(aps.begin(), aps.end(),
                               [&](const SessionAp& a) { return a.ap.bssid == r.ap.bssid; });
        if (it == aps.end()) {
            SessionAp a;
            a.firstSeen = r.time;
            a.lastSeen = r.time;
            a.best = r.ap.signal;
            aps.push_back(a);
            it = aps.end() - 1;
        }
        it->firstSeen = std::min(it->firstSeen, r.time);
        it->lastSeen = std::max(it->lastSeen, r.time);
        it->best = std::max(it->best, r.ap.signal);
        if (r.position.valid && (!it->bestPosition.valid || r.ap.signal > it->bestPositionSignal)) {
            it->bestPosition = r.position;
            it->bestPositionSignal = r.ap.signal;
        }
        it->ap = r.ap;
        ++it->readings;
    }
    return aps;
}

std::vector<SurveyReading> mergeSurveyLogs(const std::vector<SurveyReading>& a,
                                           const std::vector<SurveyReading>& b) {
    std::vector<SurveyReading> merged(a);
    merged.insert(merged.end(), b.begin(), b.end());
    std::stable_sort(
        merged.begin(), merged.end(),
        [](const SurveyReading& x, const SurveyReading& y) { return x.time < y.time; });
    return merged;
}

std::string surveyLogText(const std::vector<SurveyReading>& readings) {
    std::string out;
    beginSurveyLog(out);
    for (const SurveyReading& r : readings) {
        appendSurveyReading(out, r);
    }
    return out;
}

std::string exportSessionAps(const std::vector<SessionAp>& aps, std::string_view ssidPart,
                             unsigned minSignal) {
    std::string out;
    CsvRecord record(out);
    for (const std::string_view heading : {"BSSID", "SSID", "Channel", "Best", "WEP", "First seen",
                                           "Last seen", "Vendor", "Latitude", "Longitude"}) {
        record.field(heading);
    }
    record.end();
    for (const SessionAp& a : aps) {
        if (a.best < minSignal || !ssidHolds(a.ap.ssidView(), ssidPart)) {
            continue;
        }
        record.field(formatAddress(a.ap.bssid));
        record.field(a.ap.ssidView());
        record.field(FixedText<4>().appendDecimal(a.ap.channel));
        record.field(FixedText<4>().appendDecimal(a.best));
        record.field(a.ap.privacy ? "Yes" : "No");
        record.field(surveyTimeText(a.firstSeen));
        record.field(surveyTimeText(a.lastSeen));
        record.field(vendorName(a.ap.bssid));
        record.field(a.bestPosition.valid ? surveyDegreesText(a.bestPosition.latitudeE6)
                                          : SurveyDegreesText());
        record.field(a.bestPosition.valid ? surveyDegreesText(a.bestPosition.longitudeE6)
                                          : SurveyDegreesText());
        record.end();
    }
    return out;
}

namespace {
// XML character data: the markup characters as entities, the control bytes (which XML 1.0 does
// not allow) as \xHH, every other byte as it is (the file says it is Windows-1252).
void appendXmlText(std::string& out, std::string_view text) {
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&apos;";
                break;
            default:
                if (b < 0x20 || b == 0x7F) {
                    out += "\\x";
                    out += kHexDigits[b >> 4];
                    out += kHexDigits[b & 0x0F];
                } else {
                    out += c;
                }
        }
    }
}
}  // namespace

std::string sessionKml(const std::vector<SessionAp>& aps) {
    std::string out =
        "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n"
        "<kml xmlns=\"http://www.opengis.net/kml/2.2\">\r\n<Document>\r\n"
        "<name>wlanutil survey session</name>\r\n";
    for (const SessionAp& a : aps) {
        if (!a.bestPosition.valid) {
            continue;
        }
        out += "<Placemark><name>";
        appendXmlText(out, a.ap.ssidView());
        out += "</name><description>";
        out += formatAddress(a.ap.bssid).view();
        out += ", channel ";
        out += FixedText<4>().appendDecimal(a.ap.channel).view();
        out += ", signal ";
        out += FixedText<4>().appendDecimal(a.bestPositionSignal).view();
        out += " %";
        const std::string_view vendor = vendorName(a.ap.bssid);
        if (!vendor.empty()) {
            out += ", ";
            appendXmlText(out, vendor);
        }
        out += "</description><Point><coordinates>";
        // KML gives the longitude first.
        out += surveyDegreesText(a.bestPosition.longitudeE6).view();
        out += ',';
        out += surveyDegreesText(a.bestPosition.latitudeE6).view();
        out += "</coordinates></Point></Placemark>\r\n";
    }
    out += "</Document>\r\n</kml>\r\n";
    return out;
}

std::vector<SignalPoint> apSignalPoints(const std::vector<SurveyReading>& readings,
                                        const std::array<std::uint8_t, kMacAddressSize>& bssid) {
    std::vector<SignalPoint> points;
    for (const SurveyReading& r : readings) {
        if (r.ap.bssid == bssid) {
            points.push_back({r.time, r.ap.signal});
        }
    }
    std::stable_sort(points.begin(), points.end(),
                     [](const SignalPoint& x, const SignalPoint& y) { return x.time < y.time; });
    return points;
}

void sessionSignalHistory(std::span<const SignalPoint> points, std::int64_t from, std::int64_t to,
                          SignalHistory& out) {
    out.clear();
    constexpr int kPlaces = SignalHistory::kCapacity;
    // One second at least per place, so that a short session still has a span.
    const std::int64_t span = std::max<std::int64_t>(to - from, kPlaces - 1);
    std::array<int, kPlaces> best{};
    best.fill(SignalHistory::kNoReading);
    for (const SignalPoint& p : points) {
        if (p.time < from || p.time > to) {
            continue;
        }
        // The place whose time is nearest: place i stands at from + span * i / (kPlaces - 1).
        const auto place =
            static_cast<std::size_t>(((p.time - from) * (kPlaces - 1) * 2 + span) / (span * 2));
        best[place] = std::max(best[place], static_cast<int>(p.signal));
    }
    for (int i = 0; i < kPlaces; ++i) {
        const auto atMs = static_cast<std::uint64_t>(span * i / (kPlaces - 1)) * 1000U;
        out.add(best[static_cast<std::size_t>(i)], SignalHistory::kNoReading, atMs);
    }
}

}  // namespace wlan
