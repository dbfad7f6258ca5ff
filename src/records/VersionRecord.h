#pragma once
// The driver's and the firmware's versions (vendor query 0xFF01000A): 13 packed bytes, all
// fields unsigned and little-endian, so the 16-bit fields start at odd offsets:
//   0, 1, 2  driver version, first three numbers (8 bits each)
//   3        driver version, fourth number (16 bits)
//   5, 7, 9, 11  firmware version, four numbers (16 bits each)
#include <array>
#include <cstddef>
#include <cstdint>

#include "records/FixedText.h"

namespace wlan {

inline constexpr std::size_t kVersionRecordSize = 13;
using VersionRecord = std::array<std::uint8_t, kVersionRecordSize>;

using VersionNumbers = std::array<std::uint16_t, 4>;
struct DeviceVersions {
    VersionNumbers driver{};
    VersionNumbers firmware{};
};

DeviceVersions decodeVersionRecord(const VersionRecord& record);

// "a.b.c.d" in unsigned decimal: at most "65535.65535.65535.65535".
using VersionText = FixedText<23>;
VersionText formatVersion(const VersionNumbers& numbers);

}  // namespace wlan
