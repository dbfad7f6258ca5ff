// A survey session's file: its lines as they are written, on every tick of a session (what
// reads them back is SurveyLogRead.cpp).
#include "core/SurveyLog.h"

#include "core/StatusRecording.h"

#include "records/AddressText.h"
#include "records/Csv.h"
#include "records/FixedText.h"

namespace wlan {
namespace {

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar.
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Counts years from March, so January and February belong to the year before and a leap day
    // falls last. For 2027-01-03 that gives year 2026, day of year 308, day 9804 of its 400-year
    // era, and in the end 20821 days.
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // March becomes month 0 and January month 10; the unsigned sum with -3 wraps round to the
    // right small value.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

platform::ClockReading clockOf(std::int64_t time) {
    std::int64_t days = time / 86400;
    std::int64_t rest = time % 86400;
    // Division truncates toward zero, so a time before 1970 leaves a negative rest: -1 becomes day
    // -1 and second 86399, which is 1969-12-31 23:59:59.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    // The civil date of a day count (the inverse of daysFromCivil).
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(days - era * 146097);
    // Takes out the leap days before dividing by 365. The last term serves only the era's final
    // day, 146096, which would otherwise give year 400 instead of 399.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    platform::ClockReading c;
    // January and February get back the year that counting from March took from them.
    c.year = static_cast<std::uint16_t>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2));
    c.month = static_cast<std::uint8_t>(m);
    c.day = static_cast<std::uint8_t>(d);
    c.hour = static_cast<std::uint8_t>(rest / 3600);
    c.minute = static_cast<std::uint8_t>(rest / 60 % 60);
    c.second = static_cast<std::uint8_t>(rest % 60);
    return c;
}

}  // namespace

SurveyDegreesText surveyDegreesText(std::int32_t e6) {
    SurveyDegreesText t;
    // Negated in 64 bits, because the lowest 32-bit value has no positive counterpart in its own
    // type.
    std::uint32_t magnitude = e6 < 0 ? static_cast<std::uint32_t>(-static_cast<std::int64_t>(e6))
                                     : static_cast<std::uint32_t>(e6);
    // The sign is written apart from the degrees, as -500000 has 0 whole degrees and would lose
    // it: -0.500000.
    if (e6 < 0) {
        t.append('-');
    }
    t.appendDecimal(magnitude / 1000000).append('.');
    const std::uint32_t fraction = magnitude % 1000000;
    // Digit by digit, so that leading zeros stay: 5 gives 0.000005.
    for (std::uint32_t place = 100000; place > 0; place /= 10) {
        t.append(static_cast<char>('0' + fraction / place % 10));
    }
    return t;
}

namespace {

// The order of the fields must match kSurveyLogHeadings, since parseReading takes them by index.
void appendLine(std::string& out, const SurveyTimeText& time, const HeardAp& ap,
                const SurveyPosition& position) {
    CsvRecord record(out);
    record.field(time);
    record.field(formatAddress(ap.bssid));
    record.field(ap.ssidView());
    FixedText<2 * survey_entry::kSsidCapacity> bytes;
    for (const char c : ap.ssidView()) {
        bytes.appendHexByte(static_cast<std::uint8_t>(c));
    }
    record.field(bytes);
    record.field(FixedText<4>().appendDecimal(ap.channel));
    record.field(FixedText<4>().appendDecimal(ap.signal));
    record.field(ap.privacy ? "Yes" : "No");
    // Without a fix both fields are written empty, the pair parseReading accepts as no position; a
    // lone empty one it refuses.
    record.field(position.valid ? surveyDegreesText(position.latitudeE6) : SurveyDegreesText());
    record.field(position.valid ? surveyDegreesText(position.longitudeE6) : SurveyDegreesText());
    record.end();
}

}  // namespace

SurveyTimeText surveyTimeText(std::int64_t time) {
    return dateTimeText(clockOf(time));
}

// The seconds may run past the day: parseTime lets 23:59:60 through, which counts as the next
// midnight.
std::int64_t surveyTimeOf(unsigned year, unsigned month, unsigned day, unsigned seconds) {
    return daysFromCivil(year, month, day) * 86400 + seconds;
}

std::int64_t surveyTime(const platform::ClockReading& when) {
    return daysFromCivil(when.year, when.month, when.day) * 86400 + when.hour * 3600 +
           when.minute * 60 + when.second;
}

void beginSurveyLog(std::string& out) {
    CsvRecord record(out);
    record.field(kSurveyLogFormat).field(FixedText<4>().appendDecimal(kSurveyLogVersion)).end();
    for (const std::string_view heading : kSurveyLogHeadings) {
        record.field(heading);
    }
    record.end();
}

void appendSurveyReading(std::string& out, const platform::ClockReading& when, const HeardAp& ap,
                         const SurveyPosition& position) {
    appendLine(out, dateTimeText(when), ap, position);
}

void appendSurveyReading(std::string& out, const SurveyReading& reading) {
    appendLine(out, dateTimeText(clockOf(reading.time)), reading.ap, reading.position);
}

}  // namespace wlan
