// The per-user values: the one DWORD encoding, a key's values looked up by row, a row stored.
#include "core/UserValues.h"

#include "platform/Win32Codes.h"
#include "settings/Profiles.h"

namespace wlan {

platform::UserValue encodeDword(const char* name, std::int32_t number) {
    const auto bits = static_cast<std::uint32_t>(number);
    return {name,
            platform::RegValueType::Dword,
            {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
             static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 24)}};
}

bool decodeDword(const platform::UserValue& value, std::int32_t& number) {
    if (value.type != platform::RegValueType::Dword || value.bytes.size() != 4) {
        return false;
    }
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        bits |= static_cast<std::uint32_t>(value.bytes[i]) << (8 * i);
    }
    number = static_cast<std::int32_t>(bits);
    return true;
}

UserValueKey::UserValueKey(platform::UserStore& store, const char* key)
    : read_(store.values(key, values_) == platform::win32code::kSuccess) {}

bool UserValueKey::number(UserValueId id, std::int32_t& number) const {
    const platform::UserValue* value = findUserValue(values_, userValueRow(id).name);
    return value != nullptr && decodeDword(*value, number);
}

long storeUserValue(platform::UserStore& store, UserValueId id, std::int32_t number) {
    const UserValueRow& row = userValueRow(id);
    return store.update(row.key, encodeDword(row.name, number),
                        platform::UserStore::KeyMissing::Make);
}

}  // namespace wlan
