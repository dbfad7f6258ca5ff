#pragma once
// A catalogue lookup into a caller's NUL-terminated text buffer, for the tests and the fuzz
// target that check a value always fits such a buffer: the program itself copies into strings.
#include <cstddef>
#include <cstring>
#include <span>
#include <string_view>

#include "app/MessageCatalog.h"

namespace wlan::test {

// The size of the text buffers the checks use: far above a value's 59 characters.
inline constexpr std::size_t kTextBufferSize = 256;

// On a hit copies the value and a NUL into `out` and returns true. A buffer too small for both
// is left untouched and the call returns false, as is a miss.
inline bool lookupIntoBuffer(const MessageCatalog& catalog, std::string_view key,
                             std::span<char> out) {
    const auto value = catalog.find(key);
    if (!value || out.size() < value->size() + 1) {
        return false;
    }
    std::memcpy(out.data(), value->data(), value->size());
    out[value->size()] = '\0';
    return true;
}

}  // namespace wlan::test
