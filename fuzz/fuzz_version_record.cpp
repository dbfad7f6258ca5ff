// Feeds arbitrary bytes to the About page's decoder as the driver's 13-byte version record
// (short input padded with zeros, the rest ignored): both versions must read as four unsigned
// numbers from their packed offsets, shown as "a.b.c.d".
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "records/VersionRecord.h"

namespace {

void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

std::uint16_t u16(const wlan::VersionRecord& r, std::size_t at) {
    return static_cast<std::uint16_t>(r[at] | r[at + 1] << 8);
}

// "a.b.c.d" in plain decimal, and the numbers it names.
void checkText(const wlan::VersionNumbers& numbers) {
    const wlan::VersionText text = wlan::formatVersion(numbers);
    const std::string shown(text.view());
    check(shown.size() >= 7 && shown.size() <= 23);
    check(shown.find_first_not_of("0123456789.") == std::string::npos);
    const char* at = shown.c_str();
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        char* end = nullptr;
        check(std::strtoul(at, &end, 10) == numbers[i]);
        check(end != at && *end == (i + 1 < numbers.size() ? '.' : '\0'));
        at = end + 1;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    wlan::VersionRecord record{};
    std::copy_n(data, std::min(size, record.size()), record.begin());
    const wlan::DeviceVersions v = wlan::decodeVersionRecord(record);
    check(v.driver[0] == record[0] && v.driver[1] == record[1] && v.driver[2] == record[2]);
    check(v.driver[3] == u16(record, 3));
    for (std::size_t i = 0; i < 4; ++i) {
        check(v.firmware[i] == u16(record, 5 + 2 * i));
    }
    checkText(v.driver);
    checkText(v.firmware);
    return 0;
}
