#pragma once
// One setting of a settings page as one row of the page's table: the driver key's value name,
// the member of the page's settings struct it fills, its text form, the range the page can hold
// and its default. A page's settings struct names its table (Settings::table()), and that one
// table drives the page's load and store (StoredSettings.h), the profiles' stored form and its
// checks (Profiles.h), the profile files (ProfileFile.h) and the simulator's ranges.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace wlan {

// A number as this program stores it: the whole text is decimal digits with an optional
// leading minus sign, within a signed 32-bit integer. Anything else ("12abc", " 12", "+1", "",
// "99999999999") is not a number.
bool parseStoredNumber(std::string_view text, std::int32_t& number);

// A list position (-1: none), a track bar's position, or a number the driver key holds.
using StoredNumber = std::int64_t;

// A setting's text form. Number: decimal text under parseStoredNumber's rule; Text: the text as
// it stands.
enum class SettingForm : std::uint8_t { Number, Text };

template <typename Settings>
struct Setting {
    using Form = SettingForm;

    const char* valueName;
    Form form;
    StoredNumber Settings::*number;
    std::string Settings::*text;
    // Number: the lowest and the highest the page can hold (a list's positions, a track bar's
    // range). Text: 0 and the most bytes.
    StoredNumber min;
    StoredNumber max;
    // What a value that cannot be read (or a text that is no number) stands in for.
    StoredNumber defaultNumber;
    const char* defaultText;

    static constexpr Setting numberSetting(const char* name, StoredNumber Settings::*member,
                                           StoredNumber min, StoredNumber max,
                                           StoredNumber fallback) {
        return {name, Form::Number, member, nullptr, min, max, fallback, nullptr};
    }
    static constexpr Setting textSetting(const char* name, std::string Settings::*member,
                                         std::size_t maxBytes, const char* fallback) {
        return {name, Form::Text, nullptr, member, 0, static_cast<StoredNumber>(maxBytes),
                0,    fallback};
    }

    // `text` is in this setting's form and within its range.
    bool holds(std::string_view text) const {
        if (form == Form::Text) {
            return text.size() <= static_cast<std::size_t>(max);
        }
        std::int32_t number = 0;
        return parseStoredNumber(text, number) && number >= min && number <= max;
    }
    // Takes `text` into the member when the setting holds it; false, with `settings` unchanged,
    // otherwise.
    bool take(std::string_view text, Settings& settings) const {
        if (!holds(text)) {
            return false;
        }
        if (form == Form::Text) {
            (settings.*this->text).assign(text);
        } else {
            std::int32_t parsed = 0;
            parseStoredNumber(text, parsed);
            settings.*number = parsed;
        }
        return true;
    }
    void takeDefault(Settings& settings) const {
        if (form == Form::Text) {
            settings.*text = defaultText;
        } else {
            settings.*number = defaultNumber;
        }
    }
    // The member in its text form.
    std::string textOf(const Settings& settings) const {
        return form == Form::Text ? settings.*text : std::to_string(settings.*number);
    }
};

// A page's table: one row per setting, in the order the page stores them.
template <typename Settings>
using SettingsTable = std::span<const Setting<Settings>>;

// The row of `member` in its struct's table, which lists each member once.
template <typename Settings, typename Member>
constexpr const Setting<Settings>& settingOf(Member Settings::*member) {
    for (const Setting<Settings>& row : Settings::table()) {
        if constexpr (std::is_same_v<Member, std::string>) {
            if (row.text == member) {
                return row;
            }
        } else {
            if (row.number == member) {
                return row;
            }
        }
    }
    std::abort();  // a member without a row: the table is wrong, not the input
}

// Every member at its setting's default.
template <typename Settings>
Settings defaultSettings() {
    Settings settings{};
    for (const Setting<Settings>& row : Settings::table()) {
        row.takeDefault(settings);
    }
    return settings;
}

}  // namespace wlan
