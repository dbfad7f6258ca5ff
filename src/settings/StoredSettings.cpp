// Reading and writing the adapter's settings as named text values, with the number rules the pages
// apply.
#include "settings/StoredSettings.h"

#include <array>
#include <charconv>
#include <limits>

namespace wlan {

bool parseStoredNumber(std::string_view text, std::int32_t& number) {
    std::string_view digits = text;
    if (!digits.empty() && digits.front() == '-') {
        digits.remove_prefix(1);
    }
    if (digits.empty()) {
        return false;
    }
    for (char c : digits) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    // Digits only from here: from_chars fails only on a number out of range.
    std::int32_t parsed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (error != std::errc() || end != text.data() + text.size()) {
        return false;
    }
    number = parsed;
    return true;
}

bool SettingsStore::readText(const char* name, std::string& value) {
    return hasKey() && ReadDriverParam(adapter_, position_, name, value);
}

StoredNumber SettingsStore::readNumber(const char* name, StoredNumber fallback) {
    std::string text;
    std::int32_t number = 0;
    if (!readText(name, text) || !parseStoredNumber(text, number)) {
        return fallback;
    }
    return number;
}

void SettingsStore::writeText(const char* name, std::string_view value) {
    if (hasKey()) {
        WriteDriverParam(adapter_, position_, name, value);
    }
}

void SettingsStore::writeNumber(const char* name, StoredNumber value) {
    std::array<char, std::numeric_limits<StoredNumber>::digits10 + 3> digits{};
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
    writeText(name, std::string_view(digits.data(), static_cast<std::size_t>(end - digits.data())));
}

}  // namespace wlan
