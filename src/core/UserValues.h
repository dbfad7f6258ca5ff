#pragma once
// The values the program keeps for each user beside the profiles, in one table as the driver
// settings are: the per-user key each lives in, its value name, its type and its default. The
// window's place and page are kept as the window goes; the notification switches as the user
// flips them, the AP Browser's filters as the user sets them. Every one is a REG_DWORD: four
// bytes, little-endian; only the SSID filter is a text (REG_SZ).
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/UserStore.h"

namespace wlan {

enum class UserValueId : std::uint8_t {
    WindowLeft,
    WindowTop,
    WindowPage,
    NotifyConnected,
    NotifyDisconnected,
    NotifyRoamed,
    NotifyWeakSignal,
    ApFilterSsid,
    ApFilterMinSignal,
    ApFilterHideGone,
    GpsPort,
    GpsSpeed,
};

struct UserValueRow {
    UserValueId id;
    const char* key;
    const char* name;
    // What a user without the value gets (a window without a place keeps the system's).
    std::int32_t defaultValue;
};

// In UserValueId order. A coordinate left of or above the main monitor is negative; a switch is
// on unless its value is 0.
inline constexpr std::array<UserValueRow, 12> kUserValues = {{
    {UserValueId::WindowLeft, "Window", "Left", 0},
    {UserValueId::WindowTop, "Window", "Top", 0},
    {UserValueId::WindowPage, "Window", "Page", 0},
    {UserValueId::NotifyConnected, "Settings", "NotifyConnected", 1},
    {UserValueId::NotifyDisconnected, "Settings", "NotifyDisconnected", 1},
    {UserValueId::NotifyRoamed, "Settings", "NotifyRoamed", 1},
    {UserValueId::NotifyWeakSignal, "Settings", "NotifyWeakSignal", 1},
    {UserValueId::ApFilterSsid, "ApBrowser", "FilterSsid", 0},
    {UserValueId::ApFilterMinSignal, "ApBrowser", "FilterMinSignal", 0},
    {UserValueId::ApFilterHideGone, "ApBrowser", "FilterHideGone", 0},
    // The GPS receiver's serial port (COMn; 0: none) and its speed in bits a second.
    {UserValueId::GpsPort, "Gps", "Port", 0},
    {UserValueId::GpsSpeed, "Gps", "Speed", 4800},
}};

constexpr const UserValueRow& userValueRow(UserValueId id) {
    return kUserValues[static_cast<std::size_t>(id)];
}

// A REG_DWORD as the registry keeps it (negative numbers in two's complement), and back: false
// for a value of another type or size.
platform::UserValue encodeDword(const char* name, std::int32_t number);
bool decodeDword(const platform::UserValue& value, std::int32_t& number);

// One key's values as the store read them, to be looked up row by row.
class UserValueKey {
  public:
    // Reads the key of `row`; a key that cannot be read holds no value.
    UserValueKey(platform::UserStore& store, const char* key);
    bool read() const { return read_; }
    // The row's number; false (and `number` untouched) while the key does not hold it as a
    // DWORD.
    bool number(UserValueId id, std::int32_t& number) const;
    // The row's text, cut at its first NUL and at `limit` bytes; false (and `text` untouched)
    // while the key does not hold it as a REG_SZ.
    bool text(UserValueId id, std::size_t limit, std::string& text) const;

  private:
    std::vector<platform::UserValue> values_;
    bool read_ = false;
};

// Stores the row's number, making the key when it is missing; the store's result (0: done).
long storeUserValue(platform::UserStore& store, UserValueId id, std::int32_t number);
long storeUserText(platform::UserStore& store, UserValueId id, std::string_view text);

}  // namespace wlan
