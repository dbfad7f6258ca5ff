#pragma once
// A survey session's file: every reading of every access point heard, one CSV line each (RFC
// 4180, records/Csv), appended while the session runs, so that the file is the session even
// when the program is killed. The first line names the format and its version
// ("wlanutil survey session,1"), the second the columns:
//   Time,BSSID,SSID,SSID bytes,Channel,Signal,WEP,Latitude,Longitude
// Time is the local time of the reading (2027-01-03 22:55:01), the BSSID as 00-0F-66-A1-B2-C3,
// the SSID as heard (written inert, after an apostrophe where a spreadsheet would run it) and its
// bytes again in hexadecimal (what a reader takes: exact whatever the SSID holds), the channel,
// the signal in percent, WEP Yes or No, and the position in degrees with six decimals (north and
// east positive), both empty when the GPS had no fix or there is none.
//
// Read back, the readings give the access points of the session (first and last seen, the best
// signal and where it was heard), two sessions merge into one, and the access points export as
// CSV (filtered by SSID and signal) or KML.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/SignalHistory.h"
#include "core/SurveyMemory.h"
#include "platform/System.h"
#include "records/FixedText.h"

namespace wlan {

inline constexpr std::string_view kSurveyLogFormat = "wlanutil survey session";
inline constexpr unsigned kSurveyLogVersion = 1;
inline constexpr std::string_view kSurveyLogHeadings[] = {
    "Time", "BSSID", "SSID", "SSID bytes", "Channel", "Signal", "WEP", "Latitude", "Longitude"};

// A position in millionths of a degree: north and east positive.
struct SurveyPosition {
    bool valid = false;
    std::int32_t latitudeE6 = 0;
    std::int32_t longitudeE6 = 0;
};

// One line of a session file.
struct SurveyReading {
    std::int64_t time = 0;  // seconds since 1970-01-01 00:00:00 of the local time written
    HeardAp ap;
    SurveyPosition position;
};

// The two first lines of a new session file.
void beginSurveyLog(std::string& out);
// Appends the line of one reading; once `out` has held the longest line, allocates nothing.
void appendSurveyReading(std::string& out, const platform::ClockReading& when, const HeardAp& ap,
                         const SurveyPosition& position);
// The same from a reading read back (for a merged file).
void appendSurveyReading(std::string& out, const SurveyReading& reading);

// Reads a session file into `out`, in the file's order. False when it is not one: another format
// or a later version in the first line, or a line that does not read (`badLine`, 1-based, says
// which); `out` then holds nothing.
bool parseSurveyLog(std::string_view text, std::vector<SurveyReading>& out, std::size_t& badLine);

// The seconds since 1970 of a local time, as the file's times count; of a date and the seconds
// into it; and back as the file writes it (2027-01-03 22:55:01).
std::int64_t surveyTime(const platform::ClockReading& when);
std::int64_t surveyTimeOf(unsigned year, unsigned month, unsigned day, unsigned seconds);
using SurveyTimeText = FixedText<24>;
SurveyTimeText surveyTimeText(std::int64_t time);
// Millionths of a degree as a decimal with six places: -33.868820.
using SurveyDegreesText = FixedText<16>;
SurveyDegreesText surveyDegreesText(std::int32_t e6);

// One access point of a session: as last heard, with its first and last times and its best
// signal, and where it was heard best: the position of its strongest reading that has one (the
// first of them).
struct SessionAp {
    HeardAp ap;
    std::int64_t firstSeen = 0;
    std::int64_t lastSeen = 0;
    std::uint8_t best = 0;
    SurveyPosition bestPosition;
    std::uint8_t bestPositionSignal = 0;  // the signal heard there
    std::size_t readings = 0;
};
// The access points of a session's readings, in the order first heard.
std::vector<SessionAp> sessionAps(const std::vector<SurveyReading>& readings);

// Two sessions as one: every reading of both, in the order of their times (those of `a` first
// where they tie); its access points have the earliest first seen, the latest last seen and the
// best signal of both.
std::vector<SurveyReading> mergeSurveyLogs(const std::vector<SurveyReading>& a,
                                           const std::vector<SurveyReading>& b);
// A whole session file of `readings`.
std::string surveyLogText(const std::vector<SurveyReading>& readings);

// The access points whose SSID holds `ssidPart` (ASCII letters without regard to case; empty:
// every one) and whose best signal is at least `minSignal`, as CSV: a line of headings, then
// BSSID, SSID, channel, best signal, WEP, first seen, last seen, vendor, latitude and longitude.
std::string exportSessionAps(const std::vector<SessionAp>& aps, std::string_view ssidPart,
                             unsigned minSignal);

// The access points with a position as KML 2.2: a placemark each at its strongest reading, named
// by its SSID (XML text: & < > " ' escaped, control bytes as \xHH), its BSSID, channel and best
// signal in the description.
std::string sessionKml(const std::vector<SessionAp>& aps);

// One access point's readings in time order (its plot from the file): time and signal.
struct SignalPoint {
    std::int64_t time = 0;
    std::uint8_t signal = 0;
};
std::vector<SignalPoint> apSignalPoints(const std::vector<SurveyReading>& readings,
                                        const std::array<std::uint8_t, kMacAddressSize>& bssid);

// Those points as a history plot of the session's whole span, `from` to `to` (its first and last
// readings): the span cut into SignalHistory::kCapacity equal places, each the best signal heard
// in it (a gap where none was), each timed by its place (milliseconds from `from`). A session of
// hours shows whole in the plot's width; one shorter than two minutes takes a place a second.
void sessionSignalHistory(std::span<const SignalPoint> points, std::int64_t from, std::int64_t to,
                          SignalHistory& out);

}  // namespace wlan
