// Reading and writing the adapter's settings as named text values, with the number rules the pages
// apply.
#include "settings/StoredSettings.h"

#include <array>
#include <charconv>
#include <limits>
#include <utility>

#include "platform/AppError.h"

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

bool SettingsStore::writeText(const char* name, std::string_view value) {
    if (!hasKey()) {
        return false;
    }
    // The registry layer throws for a refused write; here it is an outcome the caller reports.
    try {
        return WriteDriverParam(adapter_, position_, name, value);
    } catch (const AppError&) {
        return false;
    }
}

namespace {
struct DecimalText {
    explicit DecimalText(StoredNumber value) {
        size = static_cast<std::size_t>(
            std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr - digits.data());
    }
    std::string_view view() const { return {digits.data(), size}; }
    std::array<char, std::numeric_limits<StoredNumber>::digits10 + 3> digits{};
    std::size_t size = 0;
};
}  // namespace

bool SettingsStore::writeNumber(const char* name, StoredNumber value) {
    return writeText(name, DecimalText(value).view());
}

bool StoreWrites::writeText(const char* name, std::string_view value) {
    if (refused_) {
        return false;
    }
    Earlier earlier(name);
    try {
        earlier.existed = store_.readText(name, earlier.text);
    } catch (const AppError&) {
        // A value of a type the store cannot read has no text to put back.
    }
    earlier_.push_back(std::move(earlier));
    if (store_.writeText(name, value)) {
        return true;
    }
    // The refused value itself is put back too: the driver key may have taken it before its
    // description key refused it.
    refused_ = true;
    putBack();
    return false;
}

bool StoreWrites::writeNumber(const char* name, StoredNumber value) {
    return writeText(name, DecimalText(value).view());
}

void StoreWrites::putBack() {
    for (auto earlier = earlier_.rbegin(); earlier != earlier_.rend(); ++earlier) {
        if (earlier->existed) {
            store_.writeText(earlier->name, earlier->text);
        }
    }
    earlier_.clear();
}

}  // namespace wlan
