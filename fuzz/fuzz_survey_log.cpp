// Feeds arbitrary bytes to the survey session file's reader, as a user's Open, Merge or Export
// does with any file: a text it refuses leaves nothing read; one it takes writes back to a file
// that reads the same readings, merges with itself into twice as many, and gives access points
// whose CSV export reads as CSV, whose KML export and plots are made without fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/SurveyLog.h"
#include "records/Csv.h"

namespace {

void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

bool same(const wlan::SurveyReading& a, const wlan::SurveyReading& b) {
    return a.time == b.time && a.ap.bssid == b.ap.bssid && a.ap.ssidView() == b.ap.ssidView() &&
           a.ap.channel == b.ap.channel && a.ap.signal == b.ap.signal &&
           a.ap.privacy == b.ap.privacy && a.position.valid == b.position.valid &&
           (!a.position.valid || (a.position.latitudeE6 == b.position.latitudeE6 &&
                                  a.position.longitudeE6 == b.position.longitudeE6));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<wlan::SurveyReading> readings;
    std::size_t badLine = 0;
    if (!wlan::parseSurveyLog(text, readings, badLine)) {
        check(readings.empty());
        check(badLine >= 1);
        return 0;
    }
    for (const wlan::SurveyReading& r : readings) {
        check(r.ap.ssidLength <= r.ap.ssid.size());
        check(r.ap.signal <= 100);
    }

    std::vector<wlan::SurveyReading> again;
    check(wlan::parseSurveyLog(wlan::surveyLogText(readings), again, badLine));
    check(again.size() == readings.size());
    for (std::size_t i = 0; i < readings.size(); ++i) {
        check(same(readings[i], again[i]));
    }
    check(wlan::mergeSurveyLogs(readings, readings).size() == 2 * readings.size());

    const std::vector<wlan::SessionAp> aps = wlan::sessionAps(readings);
    wlan::CsvRows rows;
    check(wlan::parseCsv(wlan::exportSessionAps(aps, "a", 50), rows));
    check(!rows.empty() && rows.size() <= aps.size() + 1);
    check(wlan::sessionKml(aps).find("<kml") != std::string::npos);

    if (!readings.empty()) {
        std::int64_t from = readings.front().time;
        std::int64_t to = from;
        for (const wlan::SurveyReading& r : readings) {
            from = std::min(from, r.time);
            to = std::max(to, r.time);
        }
        wlan::SignalHistory plot;
        for (const wlan::SessionAp& ap : aps) {
            wlan::sessionSignalHistory(wlan::apSignalPoints(readings, ap.ap.bssid), from, to, plot);
            check(plot.count() == wlan::SignalHistory::kCapacity);
        }
    }
    return 0;
}
