#pragma once
// The seam to the registry below HKEY_LOCAL_MACHINE, and the owner of an open key.
#include <cstdint>
#include <string>

#include "platform/Handle.h"

namespace wlan::platform {

// Every key the program touches lies below HKEY_LOCAL_MACHINE; paths are relative to it.
enum class RegAccess { Read, AllAccess };

enum class RegValueType { String, ExpandString, Dword, Binary, MultiString, Other };

// An open key as the seam hands it out; 0 means none.
using RegHandle = Handle<struct RegKeyTag>;

// The registry below HKEY_LOCAL_MACHINE. Each call returns a Win32 error code (0 = success).
// Paths and names are NUL-terminated ANSI texts, as the A functions of the registry take them.
class Registry {
  public:
    virtual ~Registry() = default;

    virtual long openKey(const char* path, RegAccess access, RegHandle& key) = 0;
    // Creates the key (and missing parents) or opens it when it exists; full access.
    virtual long createKey(const char* path, RegHandle& key) = 0;
    virtual void closeKey(RegHandle key) = 0;

    // The name of the subkey at enumeration position `index`, as RegEnumKeyExA gives it:
    // kMoreData when the name and its NUL do not fit `capacity` characters, kNoMoreItems past
    // the last subkey. `name` always ends in a NUL when capacity > 0.
    virtual long enumSubkey(RegHandle key, std::uint32_t index, char* name,
                            std::uint32_t capacity) = 0;

    // Type and size in bytes of a value; kFileNotFound when it does not exist.
    virtual long valueInfo(RegHandle key, const char* name, RegValueType& type,
                           std::uint32_t& size) = 0;
    // A REG_SZ or REG_EXPAND_SZ value as stored (not expanded), without its terminating NUL.
    virtual long readString(RegHandle key, const char* name, std::string& value) = 0;
    virtual long readDword(RegHandle key, const char* name, std::uint32_t& value) = 0;
    // Writes a REG_SZ value, replacing any value of that name whatever its type.
    virtual long writeString(RegHandle key, const char* name, const char* value) = 0;
};

// Owns one open key of a Registry and closes it when it goes.
class RegKey : public UniqueHandle<RegHandle, CloseWith<&Registry::closeKey>> {
  public:
    using UniqueHandle::UniqueHandle;

    // Opens `path`; an empty RegKey (and the error in `error`, when given) on failure.
    static RegKey open(Registry& registry, const char* path, RegAccess access,
                       long* error = nullptr) {
        RegHandle handle;
        long result = registry.openKey(path, access, handle);
        if (error) {
            *error = result;
        }
        return result == 0 ? RegKey(registry, handle) : RegKey();
    }
};

}  // namespace wlan::platform
