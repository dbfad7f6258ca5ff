// Encoding the vendor WEP record, and checking and converting the key texts a user types.
#include "records/WepRecord.h"

#include <algorithm>

#include "records/HexEscape.h"

namespace wlan {
namespace {

constexpr char kBackspace = 8;

bool isAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// `keyBytes` is the key's length in bytes: the hex form has two digits per byte after "0x",
// the character form one letter or digit per byte.
bool normalizeKey(KeyText& text, std::size_t keyBytes) {
    const std::string_view entry = text.view();
    std::array<char, KeyText::kCapacity> converted{};
    const std::size_t convertedSize = keyBytes * 2;
    if (entry.size() == 2 + convertedSize) {
        if (entry[0] != '0' || (entry[1] != 'x' && entry[1] != 'X')) {
            return false;
        }
        for (std::size_t i = 0; i < convertedSize; ++i) {
            const int value = hexDigitValue(entry[2 + i]);
            if (value < 0) {
                return false;
            }
            converted[i] = kHexDigits[value];
        }
    } else if (entry.size() == keyBytes) {
        for (std::size_t i = 0; i < keyBytes; ++i) {
            const char c = entry[i];
            if (!isAsciiDigit(c) && !isAsciiLetter(c)) {
                return false;
            }
            const auto code = static_cast<unsigned char>(c);
            converted[2 * i] = kHexDigits[code >> 4];
            converted[2 * i + 1] = kHexDigits[code & 0x0F];
        }
    } else {
        return false;
    }
    text.assign(std::string_view(converted.data(), convertedSize));
    secureZero(std::span<char>(converted));
    return true;
}

}  // namespace

bool KeyText::assign(std::string_view text) {
    if (text.size() > kCapacity) {
        return false;
    }
    std::copy(text.begin(), text.end(), chars_.begin());
    std::fill(chars_.begin() + static_cast<std::ptrdiff_t>(text.size()), chars_.end(), '\0');
    size_ = text.size();
    return true;
}

void KeyText::clear() {
    secureZero(std::span<char>(chars_));
    size_ = 0;
}

bool passesKeyFilter(char key) {
    return isAsciiDigit(key) || isAsciiLetter(key) || key == kBackspace;
}

bool NormalizeKey64(KeyText& text) {
    return normalizeKey(text, kWepKeyBytes64);
}

bool NormalizeKey128(KeyText& text) {
    return normalizeKey(text, kWepKeyBytes128);
}

bool NormalizeStoredKey(KeyText& text, int level) {
    const std::size_t keyBytes = level == kWepLevel64    ? kWepKeyBytes64
                                 : level == kWepLevel128 ? kWepKeyBytes128
                                                         : 0;
    if (keyBytes == 0) {
        return false;
    }
    const std::string_view stored = text.view();
    if (stored.size() != 2 * keyBytes) {
        return normalizeKey(text, keyBytes);
    }
    std::array<char, KeyText::kCapacity> converted{};
    for (std::size_t i = 0; i < stored.size(); ++i) {
        const int value = hexDigitValue(stored[i]);
        if (value < 0) {
            secureZero(std::span<char>(converted));
            return false;
        }
        converted[i] = kHexDigits[value];
    }
    text.assign(std::string_view(converted.data(), stored.size()));
    secureZero(std::span<char>(converted));
    return true;
}

bool HexToKeyBytes(std::span<std::uint8_t> out, std::string_view text, std::size_t count) {
    if (out.size() < count || text.size() / 2 < count) {
        return false;
    }
    for (std::size_t i = 0; i < 2 * count; ++i) {
        if (hexDigitValue(text[i]) < 0) {
            return false;
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        out[i] = static_cast<std::uint8_t>(hexDigitValue(text[2 * i]) << 4 |
                                           hexDigitValue(text[2 * i + 1]));
    }
    return true;
}

bool keyFitsLevel(std::string_view key, std::int64_t level) {
    const std::size_t digits = level == kWepLevel64    ? 2 * kWepKeyBytes64
                               : level == kWepLevel128 ? 2 * kWepKeyBytes128
                                                       : 0;
    if (digits == 0) {
        return true;
    }
    auto isUpperHex = [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); };
    return key.size() == digits && std::all_of(key.begin(), key.end(), isUpperHex);
}

}  // namespace wlan
