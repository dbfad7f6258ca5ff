#pragma once
// The adapter's settings as the two settings pages read and write them: named text values in
// the driver key of the adapter selected in the adapter list.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "adapter/Adapter.h"
#include "ui/Controls.h"

namespace wlan {

// A number as this program stores it: the whole text is decimal digits with an optional
// leading minus sign, within a signed 32-bit integer. Anything else ("12abc", " 12", "+1", "",
// "99999999999") is not a number.
bool parseStoredNumber(std::string_view text, std::int32_t& number);

// The driver key at one position of the adapter list. A position of -1 (the adapter list is
// empty) names no key: nothing is read or written.
class SettingsStore {
  public:
    SettingsStore(CAdapter& adapter, int position) : adapter_(adapter), position_(position) {}

    bool hasKey() const { return position_ >= 0; }
    // The value's text; false, with `value` unchanged, when it cannot be read.
    bool readText(const char* name, std::string& value);
    // The stored number, or `fallback` when the value cannot be read or holds no number.
    int readNumber(const char* name, int fallback);
    void writeText(const char* name, std::string_view value);
    // In decimal, "-1" for a list without a selection.
    void writeNumber(const char* name, int value);

  private:
    CAdapter& adapter_;
    int position_;
};

// A list whose position is stored under a value name, with the position it takes when the
// value cannot be read.
struct ListSetting {
    const char* valueName;
    ui::ComboBox& list;
    int defaultPosition;
};

// Selects each list's stored position, in the order given (a stored number outside the list
// leaves it without a selection), or its default.
void loadListPositions(SettingsStore& store, std::initializer_list<ListSetting> settings);
// Stores each list's position, in the order given.
void storeListPositions(SettingsStore& store, std::initializer_list<ListSetting> settings);

}  // namespace wlan
