// The registry seam on Windows: the A functions of the registry below HKEY_LOCAL_MACHINE.
#include "platform/win32/Win32Registry.h"

#include <windows.h>

#include <array>
#include <cstring>
#include <vector>

#include "platform/Win32Codes.h"
#include "platform/Wipe.h"
#include "platform/win32/NativeHandles.h"
#include "platform/win32/RegValueTypes.h"

namespace wlan::platform {

namespace {

HKEY toHkey(RegHandle key) {
    return toNative<HKEY>(key);
}

// The text of string data as RegQueryValueExA returned it: `size` bytes, which need not end
// in a NUL (a value written by another program may lack it, or have an odd length), cut at
// the first NUL like a C string.
std::size_t textLength(const char* data, DWORD size) {
    const void* nul = std::memchr(data, '\0', size);
    return nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - data) : size;
}

// Values up to this size are read on the stack, so reading a driver parameter into a
// string that already has room allocates nothing.
constexpr DWORD kStackBuffer = 512;
// A value that keeps growing between the size query and the read is given up on.
constexpr int kReadAttempts = 4;

}  // namespace

long Win32Registry::openKey(const char* path, RegAccess access, RegHandle& key) {
    key = RegHandle();
    HKEY opened = nullptr;
    REGSAM sam = access == RegAccess::Read ? KEY_READ : KEY_ALL_ACCESS;
    LONG result = RegOpenKeyExA(HKEY_LOCAL_MACHINE, path, 0, sam, &opened);
    if (result == ERROR_SUCCESS) {
        key = toSeam<RegHandle>(opened);
    }
    return result;
}

long Win32Registry::createKey(const char* path, RegHandle& key) {
    key = RegHandle();
    HKEY created = nullptr;
    LONG result = RegCreateKeyExA(HKEY_LOCAL_MACHINE, path, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                  KEY_ALL_ACCESS, nullptr, &created, nullptr);
    if (result == ERROR_SUCCESS) {
        key = toSeam<RegHandle>(created);
    }
    return result;
}

void Win32Registry::closeKey(RegHandle key) {
    if (key) {
        RegCloseKey(toHkey(key));
    }
}

long Win32Registry::enumSubkey(RegHandle key, std::uint32_t index, char* name,
                               std::uint32_t capacity) {
    // With no room at all, a one-character probe still tells "past the end" from "too long".
    char probe[1];
    char* target = (name && capacity > 0) ? name : probe;
    DWORD length = (name && capacity > 0) ? capacity : 1;
    LONG result =
        RegEnumKeyExA(toHkey(key), index, target, &length, nullptr, nullptr, nullptr, nullptr);
    if (result != ERROR_SUCCESS) {
        // On ERROR_MORE_DATA the buffer holds whatever the function left there.
        target[0] = '\0';
    } else if (target == probe) {
        return win32code::kMoreData;
    }
    return result;
}

long Win32Registry::valueInfo(RegHandle key, const char* name, RegValueType& type,
                              std::uint32_t& size) {
    DWORD rawType = 0;
    DWORD rawSize = 0;
    LONG result = RegQueryValueExA(toHkey(key), name, nullptr, &rawType, nullptr, &rawSize);
    if (result == ERROR_SUCCESS) {
        type = regValueTypeOf(rawType);
        size = rawSize;
    }
    return result;
}

long Win32Registry::readString(RegHandle key, const char* name, std::string& value) {
    // The driver key's WEP key values pass through these buffers: neither keeps them (the
    // heap buffer's allocator overwrites each block it gives back).
    std::array<char, kStackBuffer> stackBuffer;
    struct Overwrite {
        std::array<char, kStackBuffer>& buffer;
        ~Overwrite() { SecureZeroMemory(buffer.data(), buffer.size()); }
    } overwrite{stackBuffer};
    std::vector<char, WipingAllocator<char>> heapBuffer;
    char* data = stackBuffer.data();
    DWORD capacity = kStackBuffer;
    for (int attempt = 0; attempt < kReadAttempts; ++attempt) {
        DWORD type = 0;
        DWORD size = capacity;
        LONG result = RegQueryValueExA(toHkey(key), name, nullptr, &type,
                                       reinterpret_cast<BYTE*>(data), &size);
        if (result == ERROR_MORE_DATA) {
            // `size` is what the value needs now; leave a byte spare in case it grew.
            heapBuffer.resize(static_cast<std::size_t>(size) + 1);
            data = heapBuffer.data();
            capacity = size + 1;
            continue;
        }
        if (result != ERROR_SUCCESS) {
            return result;
        }
        if (type != REG_SZ && type != REG_EXPAND_SZ) {
            return win32code::kInvalidParameter;
        }
        value.assign(data, textLength(data, size < capacity ? size : capacity));
        return win32code::kSuccess;
    }
    return win32code::kMoreData;
}

long Win32Registry::readDword(RegHandle key, const char* name, std::uint32_t& value) {
    std::array<BYTE, 4> bytes{};
    DWORD type = 0;
    DWORD size = bytes.size();
    LONG result = RegQueryValueExA(toHkey(key), name, nullptr, &type, bytes.data(), &size);
    if (result == ERROR_MORE_DATA) {
        return win32code::kInvalidParameter;
    }
    if (result != ERROR_SUCCESS) {
        return result;
    }
    if (type != REG_DWORD || size != bytes.size()) {
        return win32code::kInvalidParameter;
    }
    value = static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
            static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
    return win32code::kSuccess;
}

long Win32Registry::writeString(RegHandle key, const char* name, const char* value) {
    const char* text = value ? value : "";
    DWORD size = static_cast<DWORD>(std::strlen(text) + 1);
    return RegSetValueExA(toHkey(key), name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text), size);
}

}  // namespace wlan::platform
