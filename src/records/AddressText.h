#pragma once
// A MAC address or BSSID as the Status page and the access-point list show it:
// "00-60-B3-12-34-56", two upper-case hexadecimal digits per byte, the first byte on the air
// first.
#include <cstddef>
#include <cstdint>
#include <span>

#include "records/FixedText.h"

namespace wlan {

inline constexpr std::size_t kMacAddressSize = 6;
using AddressText = FixedText<3 * kMacAddressSize - 1>;

inline AddressText formatAddress(std::span<const std::uint8_t, kMacAddressSize> bytes) {
    AddressText text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i != 0) {
            text.append('-');
        }
        text.appendHexByte(bytes[i]);
    }
    return text;
}

}  // namespace wlan
