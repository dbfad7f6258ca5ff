#pragma once
// The adapter's settings as the two settings pages read and write them: named text values in
// the driver key of the adapter selected in the adapter list.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "adapter/Adapter.h"
#include "app/AdapterSession.h"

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
    void writeText(const char* name, std::string_view value);
    // In decimal, "-1" for a list without a selection.
    void writeNumber(const char* name, StoredNumber value);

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

// Stores one value of `table`: the row of `member`.
template <typename Settings, std::size_t N, typename Member>
void storeSetting(SettingsStore& store, const std::array<StoredValue<Settings>, N>& table,
                  const Settings& settings, Member Settings::*member) {
    for (const StoredValue<Settings>& value : table) {
        if constexpr (std::is_same_v<Member, StoredNumber>) {
            if (value.number == member) {
                store.writeNumber(value.valueName, settings.*member);
            }
        } else {
            if (value.text == member) {
                store.writeText(value.valueName, settings.*member);
            }
        }
    }
}

// Stores every value of `table`, in table order.
template <typename Settings, std::size_t N>
void storeSettings(SettingsStore& store, const std::array<StoredValue<Settings>, N>& table,
                   const Settings& settings) {
    for (const StoredValue<Settings>& value : table) {
        if (value.form == StoredValue<Settings>::Form::Number) {
            store.writeNumber(value.valueName, settings.*value.number);
        } else {
            store.writeText(value.valueName, settings.*value.text);
        }
    }
}

}  // namespace wlan
