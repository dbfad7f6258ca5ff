#pragma once
// The adapter's settings as the two settings pages read and write them: named text values in
// the driver key of the adapter selected in the adapter list.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "adapter/Adapter.h"
#include "app/AdapterSession.h"
#include "platform/Wipe.h"

namespace wlan {

// A number as this program stores it: the whole text is decimal digits with an optional
// leading minus sign, within a signed 32-bit integer. Anything else ("12abc", " 12", "+1", "",
// "99999999999") is not a number.
bool parseStoredNumber(std::string_view text, std::int32_t& number);

using StoredNumber = std::int64_t;

// The driver key at one position of the adapter list. A position of -1 (the adapter list is
// empty) names no key: nothing is read or written.
class SettingsStore {
  public:
    SettingsStore(CAdapter& adapter, int position) : adapter_(adapter), position_(position) {}
    // The driver key of the adapter the session's selector names.
    explicit SettingsStore(const AdapterSession& session)
        : SettingsStore(session.adapter, session.selectedPosition()) {}

    bool hasKey() const { return position_ >= 0; }
    // The value's text; false, with `value` unchanged, when it cannot be read.
    bool readText(const char* name, std::string& value);
    // The stored number, or `fallback` when the value cannot be read or holds no number.
    StoredNumber readNumber(const char* name, StoredNumber fallback);
    // False when the value was not written: the driver key cannot be opened with full access,
    // or the registry refused the write.
    bool writeText(const char* name, std::string_view value);
    // In decimal, "-1" for a list without a selection.
    bool writeNumber(const char* name, StoredNumber value);

  private:
    CAdapter& adapter_;
    int position_;
};

// One model for the settings the pages keep in the driver key: a plain struct per page and one
// table of its stored values, each row a value name, its text form and its default, which drives
// both the load and the store. A value name and its default are written only in that table.
using StoredNumber = std::int64_t;

template <typename Settings>
struct StoredValue {
    enum class Form : std::uint8_t { Number, Text };

    const char* valueName;
    // Number: decimal text under parseStoredNumber's rule; Text: the text as it stands.
    Form form;
    StoredNumber Settings::*number;
    std::string Settings::*text;
    // What an unreadable value (or text that is no number) loads as. A text row without a
    // default keeps the member's value.
    StoredNumber defaultNumber;
    const char* defaultText;

    static constexpr StoredValue numberValue(const char* name, StoredNumber Settings::*member,
                                             StoredNumber fallback) {
        return {name, Form::Number, member, nullptr, fallback, nullptr};
    }
    static constexpr StoredValue textValue(const char* name, std::string Settings::*member,
                                           const char* fallback) {
        return {name, Form::Text, nullptr, member, 0, fallback};
    }
};

// Reads every value of `table` into `settings`, in table order.
template <typename Settings, std::size_t N>
void loadSettings(SettingsStore& store, const std::array<StoredValue<Settings>, N>& table,
                  Settings& settings) {
    for (const StoredValue<Settings>& value : table) {
        if (value.form == StoredValue<Settings>::Form::Number) {
            settings.*value.number = store.readNumber(value.valueName, value.defaultNumber);
        } else if (!store.readText(value.valueName, settings.*value.text) &&
                   value.defaultText != nullptr) {
            settings.*value.text = value.defaultText;
        }
    }
}

// A run of writes to the driver key that either all land or leave the key as it was: each
// value's text is read before it is first written, and when the registry refuses a write the
// values written before it get their earlier texts back. (A value that did not exist before
// stays: the store cannot delete one. The registry refuses a whole key in practice, so the
// first write is the one that fails.)
class StoreWrites {
  public:
    explicit StoreWrites(SettingsStore& store) : store_(store) {}
    StoreWrites(const StoreWrites&) = delete;
    StoreWrites& operator=(const StoreWrites&) = delete;

    // False, after putting back what this run wrote before, when the write is refused; every
    // later write of the run is then refused too.
    bool writeText(const char* name, std::string_view value);
    bool writeNumber(const char* name, StoredNumber value);

  private:
    // The earlier texts include the stored keys: each is overwritten when it goes, and the
    // list's blocks (which hold short texts inside the string objects) when they are freed.
    struct Earlier {
        explicit Earlier(const char* valueName) : name(valueName) {}
        Earlier(Earlier&&) = default;
        Earlier& operator=(Earlier&&) = default;
        ~Earlier() { secureZero(std::span<char>(text.data(), text.size())); }

        const char* name;
        bool existed = false;
        std::string text;
    };
    void putBack();

    SettingsStore& store_;
    std::vector<Earlier, WipingAllocator<Earlier>> earlier_;
    bool refused_ = false;
};

// Stores one value of `table`: the row of `member`. False when it was not written.
template <typename Settings, std::size_t N, typename Member>
bool storeSetting(StoreWrites& writes, const std::array<StoredValue<Settings>, N>& table,
                  const Settings& settings, Member Settings::*member) {
    for (const StoredValue<Settings>& value : table) {
        if constexpr (std::is_same_v<Member, StoredNumber>) {
            if (value.number == member) {
                return writes.writeNumber(value.valueName, settings.*member);
            }
        } else {
            if (value.text == member) {
                return writes.writeText(value.valueName, settings.*member);
            }
        }
    }
    return false;
}

// Stores every value of `table`, in table order, stopping at the first refused write.
template <typename Settings, std::size_t N>
bool storeSettings(StoreWrites& writes, const std::array<StoredValue<Settings>, N>& table,
                   const Settings& settings) {
    for (const StoredValue<Settings>& value : table) {
        const bool written = value.form == StoredValue<Settings>::Form::Number
                                 ? writes.writeNumber(value.valueName, settings.*value.number)
                                 : writes.writeText(value.valueName, settings.*value.text);
        if (!written) {
            return false;
        }
    }
    return true;
}

}  // namespace wlan
