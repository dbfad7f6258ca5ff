// Encoding the Configuration and Encryption pages' settings into the records they are sent as.
#include "settings/SettingsRecords.h"

#include <algorithm>
#include <span>

namespace wlan {
namespace {

// Widening to unsigned before the mask keeps the result defined for a negative value. Nothing is
// clamped: 300 goes out as 44.
std::uint8_t lowByte(StoredNumber value) {
    return static_cast<std::uint8_t>(static_cast<std::uint64_t>(value) & 0xFFu);
}

// Low byte first, whatever the host's own byte order: 2346 (0x092A) is written as 0x2A, then 0x09.
// Both `offset` and `offset + 1` must lie within the record.
void putU16(ConfigRecord& record, std::size_t offset, StoredNumber value) {
    const auto bits = static_cast<std::uint64_t>(value);
    record[offset] = static_cast<std::uint8_t>(bits & 0xFFu);
    record[offset + 1] = static_cast<std::uint8_t>((bits >> 8) & 0xFFu);
}

}  // namespace

void encodeConfigRecord(const ConfigurationSettings& settings, ConfigRecord& record) {
    namespace cr = config_record;
    record.fill(0);
    record[cr::kNetworkType] = lowByte(settings.networkType);
    record[cr::kChannel] = lowByte(settings.channel);
    // The length byte below takes this cut length, not the text's own size, so it agrees with the
    // bytes copied.
    const std::size_t length = std::min(settings.ssid.size(), cr::kSsidCapacity);
    for (std::size_t i = 0; i < length; ++i) {
        record[cr::kSsid + i] = static_cast<std::uint8_t>(settings.ssid[i]);
    }
    record[cr::kSsidLength] = static_cast<std::uint8_t>(length);
    record[cr::kTxRate] = lowByte(settings.txRate);
    record[cr::kPreamble] = lowByte(settings.preamble);
    putU16(record, cr::kFragThreshold, settings.fragThreshold);
    putU16(record, cr::kRtsThreshold, settings.rtsThreshold);
}

void encodeWepRecord(const EncryptionSettings& settings, WepRecord& record) {
    namespace wr = wep_record;
    auto lowByte = [](StoredNumber value) {
        return static_cast<std::uint8_t>(static_cast<std::uint64_t>(value) & 0xFFu);
    };
    record.fill(0);
    record[wr::kKeyIndex] = lowByte(settings.keyIndex);
    record[wr::kWepMode] = lowByte(settings.wepMode);
    record[wr::kAuthenticationType] = lowByte(settings.authenticationType);
    record[wr::kAuthenticationType + 1] = 0;
    record[wr::kEncryptionLevel] = lowByte(settings.encryptionLevel);

    // The level is read back from the record, so the key length follows the byte that is sent: a
    // position of 257 goes out as 1 and gets the key length of level 1.
    const std::uint8_t level = record[wr::kEncryptionLevel];
    const std::size_t keyBytes = level == kWepLevel64    ? kWepKeyBytes64
                                 : level == kWepLevel128 ? kWepKeyBytes128
                                                         : 0;
    if (keyBytes == 0) {
        return;
    }
    const std::span<std::uint8_t> firstSlot(record.data() + wr::kKeySlots, wr::kKeySlotSize);
    // The key is decoded straight into the record's first slot. On failure the copying is skipped,
    // so the later slots keep the zeros of the fill, and the list positions above still go out.
    if (!HexToKeyBytes(firstSlot, settings.key.view(), keyBytes)) {
        return;
    }
    // Starts at 1 because slot 0 is the source. Whole slots are copied, so the bytes after a short
    // key are the same in each.
    for (std::size_t slot = 1; slot < wr::kKeySlotCount; ++slot) {
        std::copy(
            firstSlot.begin(), firstSlot.end(),
            record.begin() + static_cast<std::ptrdiff_t>(wr::kKeySlots + slot * wr::kKeySlotSize));
    }
}

}  // namespace wlan
