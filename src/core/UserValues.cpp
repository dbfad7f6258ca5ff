// The per-user values: the one DWORD encoding, a key's values looked up by row, a row stored.
#include "core/UserValues.h"

#include <algorithm>

#include "platform/Win32Codes.h"
#include "settings/Profiles.h"

namespace wlan {

// Going through the unsigned type keeps the bit pattern, so -2 is stored as FE FF FF FF and
// decodeDword gets -2 back.
platform::UserValue encodeDword(const char* name, std::int32_t number) {
    const auto bits = static_cast<std::uint32_t>(number);
    return {name,
            platform::RegValueType::Dword,
            {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
             static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 24)}};
}

bool decodeDword(const platform::UserValue& value, std::int32_t& number) {
    // The size check also keeps the four-byte loop below inside the vector.
    if (value.type != platform::RegValueType::Dword || value.bytes.size() != 4) {
        return false;
    }
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        // Widened before the shift: a plain byte promotes to int, where 0x80 << 24 would reach the
        // sign bit.
        bits |= static_cast<std::uint32_t>(value.bytes[i]) << (8 * i);
    }
    number = static_cast<std::int32_t>(bits);
    return true;
}

// values_ must stay declared before read_, since it has to be constructed before this initializer
// fills it.
UserValueKey::UserValueKey(platform::UserStore& store, const char* key)
    : read_(store.values(key, values_) == platform::win32code::kSuccess) {}

bool UserValueKey::number(UserValueId id, std::int32_t& number) const {
    // Only the row's name is matched, so the caller must have opened this object on the row's own
    // key.
    const platform::UserValue* value = findUserValue(values_, userValueRow(id).name);
    return value != nullptr && decodeDword(*value, number);
}

bool UserValueKey::text(UserValueId id, std::size_t limit, std::string& text) const {
    const platform::UserValue* value = findUserValue(values_, userValueRow(id).name);
    if (value == nullptr || value->type != platform::RegValueType::String) {
        return false;
    }
    // Without a NUL this is the end of the bytes, and the whole value counts as text.
    const auto end = std::find(value->bytes.begin(), value->bytes.end(), std::uint8_t{0});
    // Seven bytes before the NUL with a limit of 4 give the first four; the cut counts bytes, not
    // characters.
    text.assign(
        value->bytes.begin(),
        value->bytes.begin() + std::min<std::ptrdiff_t>(end - value->bytes.begin(),
                                                        static_cast<std::ptrdiff_t>(limit)));
    return true;
}

long storeUserText(platform::UserStore& store, UserValueId id, std::string_view text) {
    const UserValueRow& row = userValueRow(id);
    // The bytes passed carry no terminating NUL, which text() does not need.
    return store.update(row.key,
                        {row.name, platform::RegValueType::String, {text.begin(), text.end()}},
                        platform::UserStore::KeyMissing::Make);
}

long storeUserValue(platform::UserStore& store, UserValueId id, std::int32_t number) {
    const UserValueRow& row = userValueRow(id);
    // A number equal to the row's default is written like any other.
    return store.update(row.key, encodeDword(row.name, number),
                        platform::UserStore::KeyMissing::Make);
}

}  // namespace wlan
