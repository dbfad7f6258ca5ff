// Decoding the driver's and the firmware's version record.
#include "records/VersionRecord.h"

namespace wlan {
namespace {
std::uint16_t getU16(const VersionRecord& record, std::size_t offset) {
    return static_cast<std::uint16_t>(record[offset] | record[offset + 1] << 8);
}
}  // namespace

DeviceVersions decodeVersionRecord(const VersionRecord& record) {
    DeviceVersions versions;
    versions.driver = {record[0], record[1], record[2], getU16(record, 3)};
    versions.firmware = {getU16(record, 5), getU16(record, 7), getU16(record, 9),
                         getU16(record, 11)};
    return versions;
}

VersionText formatVersion(const VersionNumbers& numbers) {
    VersionText text;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (i != 0) {
            text.append('.');
        }
        text.appendDecimal(numbers[i]);
    }
    return text;
}

}  // namespace wlan
