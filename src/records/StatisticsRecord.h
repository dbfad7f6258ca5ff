#pragma once
// The miniport's packet counters (vendor query 0xFF01000C): 48 bytes of little-endian unsigned
// 32-bit counters. All send counters of the data and management groups come before the
// receive counters, and the rejected pair has the receive side first; the last 8 bytes are
// not ours to read.
#include <array>
#include <cstddef>
#include <cstdint>

#include "records/FixedText.h"

namespace wlan {

inline constexpr std::size_t kStatisticsRecordSize = 48;
using StatisticsRecord = std::array<std::uint8_t, kStatisticsRecordSize>;

// The ten counters in record order, which is also the order the Counter page fills its labels.
enum class PacketCounter : std::size_t {
    DataTxSuccessful,
    DataTxUnsuccessful,
    MgmtTxSuccessful,
    MgmtTxUnsuccessful,
    DataRxSuccessful,
    DataRxUnsuccessful,
    MgmtRxSuccessful,
    MgmtRxUnsuccessful,
    RejectedRx,  // offset 32
    RejectedTx,  // offset 36
};
inline constexpr std::size_t kPacketCounterCount = 10;
using PacketCounters = std::array<std::uint32_t, kPacketCounterCount>;

PacketCounters decodeStatisticsRecord(const StatisticsRecord& record);

// A counter as the page shows it: unsigned decimal, 0 .. 4294967295.
using CounterText = FixedText<10>;
CounterText formatCounter(std::uint32_t value);

}  // namespace wlan
