#pragma once
// The adapter's settings as the two settings pages read and write them: named text values in
// the driver key of the adapter selected in the adapter list, read and written row by row of a
// page's settings table (Setting.h).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "adapter/Adapter.h"
#include "app/AdapterSession.h"
#include "platform/Wipe.h"
#include "settings/Setting.h"

namespace wlan {

// The driver key at one position of the adapter list. A position of -1 (the adapter list is
// empty) names no key: nothing is read or written.
class SettingsStore {
  public:
    SettingsStore(CAdapter& adapter, int position) : adapter_(adapter), position_(position) {}
    // The driver key of the adapter the session's selector names.
    explicit SettingsStore(const AdapterSession& session)
        : SettingsStore(session.adapter(), session.selectedPosition()) {}

    bool hasKey() const { return position_ >= 0; }
    // The value's text; false, with `value` unchanged, when it cannot be read.
    bool readText(const char* name, std::string& value);
    // False when the value was not written: the driver key cannot be opened with full access,
    // or the registry refused the write.
    bool writeText(const char* name, std::string_view value);

  private:
    CAdapter& adapter_;
    int position_;
};

// Which settings of a load took their defaults: their values missing, unreadable, or (numbers)
// no number. One bit per row: a table holds up to 32 settings.
template <typename Settings>
class DefaultedSettings {
  public:
    void add(const Setting<Settings>& row) { rows_ |= bit(row); }
    template <typename Member>
    bool contains(Member Settings::*member) const {
        return (rows_ & bit(settingOf(member))) != 0;
    }

  private:
    static std::uint32_t bit(const Setting<Settings>& row) {
        return std::uint32_t{1} << static_cast<unsigned>(&row - Settings::table().data());
    }
    std::uint32_t rows_ = 0;
};

// Reads every setting of the table into `settings`, in table order: a number as
// parseStoredNumber reads it (the page holds what it can of it), a text as it stands. Which took
// their defaults instead is returned.
template <typename Settings>
DefaultedSettings<Settings> loadSettings(SettingsStore& store, Settings& settings) {
    DefaultedSettings<Settings> defaulted;
    for (const Setting<Settings>& row : Settings::table()) {
        bool read = false;
        if (row.form == SettingForm::Number) {
            std::string text;
            std::int32_t number = 0;
            read = store.readText(row.valueName, text) && parseStoredNumber(text, number);
            if (read) {
                settings.*row.number = number;
            }
        } else {
            read = store.readText(row.valueName, settings.*row.text);
        }
        if (!read) {
            row.takeDefault(settings);
            defaulted.add(row);
        }
    }
    return defaulted;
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

// Stores one setting: the row of `member`. False when it was not written.
template <typename Settings, typename Member>
bool storeSetting(StoreWrites& writes, const Settings& settings, Member Settings::*member) {
    const Setting<Settings>& row = settingOf(member);
    return writes.writeText(row.valueName, row.textOf(settings));
}

// Stores every setting of the table, in table order, stopping at the first refused write.
template <typename Settings>
bool storeSettings(StoreWrites& writes, const Settings& settings) {
    for (const Setting<Settings>& row : Settings::table()) {
        if (!writes.writeText(row.valueName, row.textOf(settings))) {
            return false;
        }
    }
    return true;
}

}  // namespace wlan
