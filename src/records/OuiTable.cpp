// The lookup of an address's vendor in the generated table of MA-L assignments: a walk over the
// distance-coded entries (a few thousand bytes; a lookup is a few microseconds and allocates
// nothing).
#include "records/OuiTable.h"

namespace wlan {

std::string_view vendorNameIn(std::uint32_t prefix, const unsigned char* entries,
                              std::size_t entriesSize, const char* names, std::size_t namesSize,
                              std::size_t nameCount) {
    if (nameCount == 0) {
        return {};
    }
    std::uint32_t at = 0;
    std::size_t i = 0;
    while (i < entriesSize) {
        std::uint32_t value = 0;
        unsigned shift = 0;
        while (i < entriesSize && (entries[i] & 0x80) != 0 && shift < 28) {
            value |= static_cast<std::uint32_t>(entries[i] & 0x7F) << shift;
            shift += 7;
            ++i;
        }
        if (i >= entriesSize) {
            return {};  // a table cut short names nothing
        }
        value |= static_cast<std::uint32_t>(entries[i] & 0x7F) << shift;
        ++i;
        at += static_cast<std::uint32_t>(value / nameCount);
        const std::size_t nameIndex = value % nameCount;
        if (at > prefix) {
            return {};
        }
        if (at == prefix) {
            std::size_t start = 0;
            for (std::size_t n = 0; n < nameIndex && start < namesSize; ++start) {
                if (names[start] == '\0') {
                    ++n;
                }
            }
            std::size_t end = start;
            while (end < namesSize && names[end] != '\0') {
                ++end;
            }
            return {names + start, end - start};
        }
    }
    return {};
}

std::string_view vendorName(const std::array<std::uint8_t, 6>& mac) {
    if ((mac[0] & 0x02) != 0) {
        return {};
    }
    const std::uint32_t prefix =
        static_cast<std::uint32_t>(mac[0]) << 16 | static_cast<std::uint32_t>(mac[1]) << 8 | mac[2];
    return vendorNameIn(prefix, oui_data::kOuiEntries, oui_data::kOuiEntriesSize,
                        oui_data::kOuiNames, oui_data::kOuiNamesSize, oui_data::kOuiNameCount);
}

}  // namespace wlan
