// Decoding the packet counter record.
#include "records/StatisticsRecord.h"

namespace wlan {

PacketCounters decodeStatisticsRecord(const StatisticsRecord& record) {
    PacketCounters counters{};
    for (std::size_t i = 0; i < counters.size(); ++i) {
        const std::uint8_t* at = record.data() + 4 * i;
        counters[i] = static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
                      static_cast<std::uint32_t>(at[2]) << 16 |
                      static_cast<std::uint32_t>(at[3]) << 24;
    }
    return counters;
}

CounterText formatCounter(std::uint32_t value) {
    CounterText text;
    text.appendDecimal(value);
    return text;
}

}  // namespace wlan
