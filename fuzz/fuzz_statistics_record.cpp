// Feeds arbitrary bytes to the Counter page's decoder as the driver's 48-byte statistics record
// (short input padded with zeros, the rest ignored): every counter must come out as the
// little-endian number at its offset, shown in plain unsigned decimal.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "records/StatisticsRecord.h"

namespace {

void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    wlan::StatisticsRecord record{};
    std::copy_n(data, std::min(size, record.size()), record.begin());
    const wlan::PacketCounters counters = wlan::decodeStatisticsRecord(record);
    for (std::size_t i = 0; i < counters.size(); ++i) {
        std::uint32_t expected = 0;
        for (int b = 3; b >= 0; --b) {
            expected = expected << 8 | record[4 * i + static_cast<std::size_t>(b)];
        }
        check(counters[i] == expected);
        const wlan::CounterText text = wlan::formatCounter(counters[i]);
        const std::string shown(text.view());
        check(!shown.empty() && shown.size() <= 10);
        check(shown.find_first_not_of("0123456789") == std::string::npos);
        check(shown.size() == 1 || shown[0] != '0');
        check(std::strtoull(shown.c_str(), nullptr, 10) == counters[i]);
    }
    return 0;
}
