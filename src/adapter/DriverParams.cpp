// The selected adapter's driver parameters: named text values in its driver key, read and written
// for the settings pages.
#include <charconv>
#include <cstdint>
#include <string>

#include "adapter/Adapter.h"
#include "platform/AppError.h"
#include "platform/Wipe.h"

namespace wlan {

namespace {

// The adapter selector has no selection (-1) when the list is empty: such a position names no
// driver key, so nothing is read or written.
const std::string* driverKeyPath(const CAdapter& adapter, int position) {
    if (position < 0 || position >= adapter.listCount() || position >= CAdapter::kMaxAdapters) {
        return nullptr;
    }
    return &adapter.keyPath(position);
}

[[noreturn]] void failedToSetData(const char* name) {
    throw AppError(std::string("Failed to set data for '") + name + "'");
}

}  // namespace

bool WriteDriverParam(CAdapter& adapter, int position, const char* name, std::string_view value) {
    const std::string* path = driverKeyPath(adapter, position);
    if (path == nullptr || name == nullptr) {
        return false;
    }
    platform::Registry& registry = adapter.registry();
    platform::RegKey key =
        platform::RegKey::open(registry, path->c_str(), platform::RegAccess::AllAccess);
    if (!key) {
        return false;
    }
    // The value may be a key: the terminated copy is overwritten when it goes.
    const WipedString text(value);

    platform::RegValueType type{};
    std::uint32_t size = 0;
    if (registry.valueInfo(key.get(), name, type, size) == 0) {
        if (registry.writeString(key.get(), name, text.c_str()) != 0) {
            failedToSetData(name);
        }
        // The parameter's description key carries the value too, as its unnamed value: keep the
        // two in step. A refused write there is reported as well, or they would silently
        // disagree while the caller believes the change was stored.
        const std::string mirrorPath = *path + "\\Ndi\\Params\\" + name;
        platform::RegKey mirror =
            platform::RegKey::open(registry, mirrorPath.c_str(), platform::RegAccess::AllAccess);
        if (mirror && registry.writeString(mirror.get(), "", text.c_str()) != 0) {
            failedToSetData(name);
        }
        return true;
    }

    // A new parameter gets an empty subkey of its name; it has no description key yet, so
    // there is no mirror to update.
    const std::string subkeyPath = *path + "\\" + name;
    platform::RegHandle created;
    if (registry.createKey(subkeyPath.c_str(), created) != 0) {
        throw AppError(std::string("Failed to create key ") + name);
    }
    platform::RegKey subkey(registry, created);
    if (registry.writeString(key.get(), name, text.c_str()) != 0) {
        failedToSetData(name);
    }
    return true;
}

bool ReadDriverParam(CAdapter& adapter, int position, const char* name, std::string& value) {
    const std::string* path = driverKeyPath(adapter, position);
    if (path == nullptr || name == nullptr) {
        return false;
    }
    platform::Registry& registry = adapter.registry();
    platform::RegKey key =
        platform::RegKey::open(registry, path->c_str(), platform::RegAccess::AllAccess);
    if (!key) {
        return false;
    }
    platform::RegValueType type{};
    std::uint32_t size = 0;
    if (registry.valueInfo(key.get(), name, type, size) != 0) {
        return false;
    }

    switch (type) {
        case platform::RegValueType::Dword: {
            std::uint32_t number = 0;
            if (registry.readDword(key.get(), name, number) != 0) {
                throw AppError(std::string("Failed to get data for '") + name + "'");
            }
            // Stored numbers are read back signed: 4294967295 is the "-1" of "no selection".
            char digits[12];
            auto end =
                std::to_chars(digits, digits + sizeof digits, static_cast<std::int32_t>(number))
                    .ptr;
            value.assign(digits, end);
            return true;
        }
        case platform::RegValueType::String:
        case platform::RegValueType::ExpandString: {
            std::string text;
            if (registry.readString(key.get(), name, text) != 0) {
                throw AppError(std::string("Failed to get data for '") + name + "'");
            }
            value = std::move(text);
            return true;
        }
        default:
            throw AppError(std::string("Invalid data type for '") + name + "'");
    }
}

}  // namespace wlan
