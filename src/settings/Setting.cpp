// The number rule of the stored settings.
#include "settings/Setting.h"

#include <charconv>
#include <system_error>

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

}  // namespace wlan
