// A recording's lines: the headings, then one CSV line a tick with the readings and each packet
// counter's change since the line before.
#include "core/StatusRecording.h"

#include "records/Csv.h"
#include "records/FixedText.h"

namespace wlan {

namespace {
void appendTwoDigits(DateTimeText& text, unsigned value) {
    text.append(static_cast<char>('0' + value / 10 % 10));
    text.append(static_cast<char>('0' + value % 10));
}
}  // namespace

DateTimeText dateTimeText(const platform::ClockReading& when) {
    DateTimeText time;
    time.appendDecimal(when.year).append('-');
    appendTwoDigits(time, when.month);
    time.append('-');
    appendTwoDigits(time, when.day);
    time.append(' ');
    appendTwoDigits(time, when.hour);
    time.append(':');
    appendTwoDigits(time, when.minute);
    time.append(':');
    appendTwoDigits(time, when.second);
    return time;
}

void StatusRecording::begin(std::span<const std::string_view> headings, std::string& out) {
    havePrevious_ = false;
    CsvRecord record(out);
    for (const std::string_view heading : headings) {
        record.field(heading);
    }
    record.end();
}

void StatusRecording::line(const platform::ClockReading& when, const RecordedReading& reading,
                           std::string& out) {
    CsvRecord record(out);
    record.field(dateTimeText(when));

    FixedText<10> signal;
    FixedText<10> quality;
    // A level that was not measured is no zero.
    if (reading.statusRead && reading.signal >= 0) {
        signal.appendDecimal(static_cast<std::uint32_t>(reading.signal));
    }
    if (reading.statusRead && reading.linkQuality >= 0) {
        quality.appendDecimal(static_cast<std::uint32_t>(reading.linkQuality));
    }
    record.field(reading.statusRead && reading.connected ? reading.bssid : std::string_view());
    record.field(reading.statusRead ? reading.ssid : std::string_view());
    record.field(reading.statusRead ? reading.channel : std::string_view());
    record.field(signal);
    record.field(quality);

    for (std::size_t i = 0; i < kPacketCounterCount; ++i) {
        FixedText<10> change;
        if (reading.countersRead && havePrevious_) {
            // Unsigned subtraction: a counter that wrapped still gives its change.
            change.appendDecimal(reading.counters[i] - previous_[i]);
        }
        record.field(change);
    }
    record.end();
    havePrevious_ = reading.countersRead;
    if (reading.countersRead) {
        previous_ = reading.counters;
    }
}

}  // namespace wlan
