// Feeds arbitrary text to the WEP key checks as a key edit's entry: each check either refuses
// it and leaves the text exactly as it was, or replaces it with the converted form (10 or 26
// upper-case hex digits) that the entry's own characters give, and the key bytes read back from
// that form reproduce it. The record built from it carries those bytes in all four slots.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "records/WepRecord.h"
#include "settings/EncryptionSettings.h"
#include "settings/SettingsRecords.h"

namespace {

using namespace wlan;

void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

bool isHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}
bool isLetterOrDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
char upper(char c) {
    return (c >= 'a' && c <= 'f') ? static_cast<char>(c - 'a' + 'A') : c;
}

// What the entry converts to at this key length, or "" when no form fits.
std::string expectedForm(std::string_view entry, std::size_t keyBytes) {
    std::string converted;
    if (entry.size() == 2 + 2 * keyBytes && entry[0] == '0' &&
        (entry[1] == 'x' || entry[1] == 'X')) {
        for (char c : entry.substr(2)) {
            if (!isHexDigit(c)) {
                return {};
            }
            converted += upper(c);
        }
        return converted;
    }
    if (entry.size() == keyBytes) {
        static constexpr char kDigits[] = "0123456789ABCDEF";
        for (char c : entry) {
            if (!isLetterOrDigit(c)) {
                return {};
            }
            converted += kDigits[static_cast<unsigned char>(c) >> 4];
            converted += kDigits[static_cast<unsigned char>(c) & 0x0F];
        }
    }
    return converted;
}

void checkLevel(std::string_view entry, int level) {
    const std::size_t keyBytes = level == kWepLevel64 ? kWepKeyBytes64 : kWepKeyBytes128;
    KeyText text;
    if (!text.assign(entry)) {
        check(entry.size() > KeyText::kCapacity);
        check(text.view().empty());
        return;
    }
    const bool accepted = level == kWepLevel64 ? NormalizeKey64(text) : NormalizeKey128(text);
    const std::string expected = expectedForm(entry, keyBytes);
    if (!accepted) {
        check(expected.empty());
        check(text.view() == entry);
        return;
    }
    check(text.view() == expected);

    std::array<std::uint8_t, kWepKeyBytes128> bytes{};
    check(HexToKeyBytes(bytes, text.view(), keyBytes));
    WepRecord record;
    EncryptionSettings settings{};
    settings.encryptionLevel = level;
    settings.key = text;
    encodeWepRecord(settings, record);
    for (std::size_t slot = 0; slot < wep_record::kKeySlotCount; ++slot) {
        const std::size_t at = wep_record::kKeySlots + slot * wep_record::kKeySlotSize;
        for (std::size_t i = 0; i < wep_record::kKeySlotSize; ++i) {
            check(record[at + i] == (i < keyBytes ? bytes[i] : 0));
        }
    }
    // A character entry's key bytes are its characters' codes.
    if (entry.size() == keyBytes) {
        for (std::size_t i = 0; i < keyBytes; ++i) {
            check(bytes[i] == static_cast<std::uint8_t>(entry[i]));
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view entry(reinterpret_cast<const char*>(data), size);
    checkLevel(entry, kWepLevel64);
    checkLevel(entry, kWepLevel128);
    for (char c : entry) {
        // The filter lets through exactly what a character entry may hold, and backspace.
        check(passesKeyFilter(c) == (isLetterOrDigit(c) || c == 8));
    }
    return 0;
}
