#pragma once
// Vendor names for MAC addresses: the organisation the IEEE assigned an address's first three
// bytes to (an MA-L assignment), from the table the build makes of Debian's copy of the
// registry (tools/oui_table.py, which says which part of the registry the table holds).
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace wlan {

namespace oui_data {
// The generated table: the assignments in ascending order, each one number, its distance from
// the one before times the count of names plus its name's number (7 bits a byte, low bits first,
// the high bit on every byte but the last); the names, each ended by a NUL.
extern const unsigned char kOuiEntries[];
extern const std::size_t kOuiEntriesSize;
extern const char kOuiNames[];
extern const std::size_t kOuiNamesSize;
extern const std::size_t kOuiNameCount;
extern const std::size_t kOuiAssignments;
}  // namespace oui_data

// The vendor of the address's first three bytes, or empty when the table has none for them
// (also for a locally administered address, whose first three bytes are nobody's assignment).
std::string_view vendorName(const std::array<std::uint8_t, 6>& mac);

// The same lookup in any table of that form (the tests give their own).
std::string_view vendorNameIn(std::uint32_t prefix, const unsigned char* entries,
                              std::size_t entriesSize, const char* names, std::size_t namesSize,
                              std::size_t nameCount);

}  // namespace wlan
