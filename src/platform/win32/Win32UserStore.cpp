// The per-user store below HKEY_CURRENT_USER\Software\wlanutil, and the user's Data Protection
// API, on Windows.
#include "platform/win32/Win32UserStore.h"

#include <windows.h>
// After windows.h, whose types it uses.
#include <wincrypt.h>

#include <algorithm>
#include <array>
#include <vector>

#include "platform/win32/RegValueTypes.h"
#include "platform/win32/SystemLibrary.h"

namespace wlan::platform {
namespace {

constexpr const char* kRoot = "Software\\wlanutil\\";

std::string fullPath(const char* path) {
    return std::string(kRoot) + path;
}

// Owns an open HKEY.
class OpenKey {
  public:
    OpenKey() = default;
    OpenKey(const OpenKey&) = delete;
    OpenKey& operator=(const OpenKey&) = delete;
    ~OpenKey() {
        if (key_ != nullptr) {
            RegCloseKey(key_);
        }
    }
    HKEY* out() { return &key_; }
    HKEY get() const { return key_; }
    HKEY release() {
        HKEY key = key_;
        key_ = nullptr;
        return key;
    }

  private:
    HKEY key_ = nullptr;
};

// The Data Protection API, loaded when the first key is sealed or unsealed: a run without a
// profile that holds a key never loads it.
SystemLibrary& crypt32() {
    static SystemLibrary library("crypt32.dll");
    return library;
}

// Frees what CryptProtectData and CryptUnprotectData hand out.
class CryptBlob {
  public:
    CryptBlob() = default;
    CryptBlob(const CryptBlob&) = delete;
    CryptBlob& operator=(const CryptBlob&) = delete;
    ~CryptBlob() {
        if (blob.pbData != nullptr) {
            SecureZeroMemory(blob.pbData, blob.cbData);
            LocalFree(blob.pbData);
        }
    }
    DATA_BLOB blob{0, nullptr};
};

LONG writeValues(HKEY key, const std::vector<UserValue>& values) {
    for (const UserValue& value : values) {
        // Room for the terminating NUL from the start: the bytes are never left behind in a
        // block the vector outgrew.
        std::vector<BYTE> data;
        data.reserve(value.bytes.size() + 1);
        data.assign(value.bytes.begin(), value.bytes.end());
        DWORD type = REG_BINARY;
        if (value.type == RegValueType::String) {
            type = REG_SZ;
            data.push_back(0);
        } else if (value.type == RegValueType::Dword) {
            type = REG_DWORD;
        }
        const LONG result = RegSetValueExA(key, value.name.c_str(), 0, type, data.data(),
                                           static_cast<DWORD>(data.size()));
        SecureZeroMemory(data.data(), data.size());
        if (result != ERROR_SUCCESS) {
            return result;
        }
    }
    return ERROR_SUCCESS;
}

}  // namespace

long Win32UserStore::subkeys(const char* path, std::vector<std::string>& names) {
    names.clear();
    OpenKey key;
    LONG result = RegOpenKeyExA(HKEY_CURRENT_USER, fullPath(path).c_str(), 0, KEY_READ, key.out());
    if (result != ERROR_SUCCESS) {
        return result;
    }
    // Key names have at most 255 characters.
    std::array<char, 256> name{};
    for (DWORD index = 0;; ++index) {
        DWORD length = static_cast<DWORD>(name.size());
        result = RegEnumKeyExA(key.get(), index, name.data(), &length, nullptr, nullptr, nullptr,
                               nullptr);
        if (result == ERROR_NO_MORE_ITEMS) {
            return ERROR_SUCCESS;
        }
        if (result != ERROR_SUCCESS) {
            return result;
        }
        names.emplace_back(name.data(), length);
    }
}

long Win32UserStore::values(const char* path, std::vector<UserValue>& values) {
    values.clear();
    OpenKey key;
    LONG result = RegOpenKeyExA(HKEY_CURRENT_USER, fullPath(path).c_str(), 0, KEY_READ, key.out());
    if (result != ERROR_SUCCESS) {
        return result;
    }
    // Value names have at most 16383 characters; a profile's values are small, and a larger
    // one is read with the size the registry names.
    std::vector<char> name(16384);
    std::vector<BYTE> data(1024);
    for (DWORD index = 0;; ++index) {
        DWORD nameLength = static_cast<DWORD>(name.size());
        DWORD type = 0;
        DWORD size = static_cast<DWORD>(data.size());
        result = RegEnumValueA(key.get(), index, name.data(), &nameLength, nullptr, &type,
                               data.data(), &size);
        if (result == ERROR_MORE_DATA) {
            data.resize(size);
            nameLength = static_cast<DWORD>(name.size());
            size = static_cast<DWORD>(data.size());
            result = RegEnumValueA(key.get(), index, name.data(), &nameLength, nullptr, &type,
                                   data.data(), &size);
        }
        if (result == ERROR_NO_MORE_ITEMS) {
            return ERROR_SUCCESS;
        }
        if (result != ERROR_SUCCESS) {
            return result;
        }
        UserValue value;
        value.name.assign(name.data(), nameLength);
        value.type = regValueTypeOf(type);
        std::size_t length = size;
        // String data as stored, up to its first NUL.
        if (value.type == RegValueType::String || value.type == RegValueType::ExpandString) {
            for (std::size_t i = 0; i < size; ++i) {
                if (data[i] == 0) {
                    length = i;
                    break;
                }
            }
        }
        value.bytes.assign(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(length));
        values.push_back(std::move(value));
    }
}

long Win32UserStore::write(const char* path, const std::vector<UserValue>& values) {
    const std::string full = fullPath(path);
    OpenKey key;
    DWORD disposition = 0;
    LONG result =
        RegCreateKeyExA(HKEY_CURRENT_USER, full.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_ALL_ACCESS, nullptr, key.out(), &disposition);
    if (result != ERROR_SUCCESS) {
        return result;
    }
    // The key existed (perhaps under a name that differs only in case): it is another
    // profile's, and none of its values may change.
    if (disposition == REG_OPENED_EXISTING_KEY) {
        return ERROR_ALREADY_EXISTS;
    }
    result = writeValues(key.get(), values);
    if (result != ERROR_SUCCESS) {
        // Nothing half-written stays behind: the key was made here and holds nothing else.
        RegCloseKey(key.release());
        RegDeleteKeyA(HKEY_CURRENT_USER, full.c_str());
    }
    return result;
}

int Win32UserStore::compareNames(std::string_view a, std::string_view b) const {
    // The ANSI names are read in the system's code page, as the registry's A functions read
    // them, and folded by its case rules.
    const int order =
        CompareStringA(LOCALE_SYSTEM_DEFAULT, NORM_IGNORECASE, a.data(), static_cast<int>(a.size()),
                       b.data(), static_cast<int>(b.size()));
    if (order == 0) {
        return a.compare(b);
    }
    return order - CSTR_EQUAL;
}

long Win32UserStore::remove(const char* path) {
    return RegDeleteKeyA(HKEY_CURRENT_USER, fullPath(path).c_str());
}

long Win32UserStore::update(const char* path, const UserValue& value, KeyMissing missing) {
    OpenKey key;
    const std::string full = fullPath(path);
    const LONG result =
        missing == KeyMissing::Make
            ? RegCreateKeyExA(HKEY_CURRENT_USER, full.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                              KEY_SET_VALUE, nullptr, key.out(), nullptr)
            : RegOpenKeyExA(HKEY_CURRENT_USER, full.c_str(), 0, KEY_SET_VALUE, key.out());
    if (result != ERROR_SUCCESS) {
        return result;
    }
    return writeValues(key.get(), {value});
}

bool Win32SecretSealer::seal(std::string_view plain, std::vector<std::uint8_t>& sealed) {
    std::vector<BYTE> input(plain.begin(), plain.end());
    DATA_BLOB in{static_cast<DWORD>(input.size()), input.data()};
    CryptBlob out;
    const auto protect = crypt32().function<decltype(&CryptProtectData)>("CryptProtectData");
    const BOOL ok = protect != nullptr && protect(&in, L"wlanutil WEP key", nullptr, nullptr,
                                                  nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out.blob);
    SecureZeroMemory(input.data(), input.size());
    if (!ok) {
        return false;
    }
    sealed.assign(out.blob.pbData, out.blob.pbData + out.blob.cbData);
    return true;
}

bool Win32SecretSealer::available() {
    return crypt32().function<decltype(&CryptProtectData)>("CryptProtectData") != nullptr;
}

bool Win32SecretSealer::unseal(std::span<const std::uint8_t> sealed, std::string& plain) {
    std::vector<BYTE> input(sealed.begin(), sealed.end());
    DATA_BLOB in{static_cast<DWORD>(input.size()), input.data()};
    CryptBlob out;
    const auto unprotect = crypt32().function<decltype(&CryptUnprotectData)>("CryptUnprotectData");
    if (unprotect == nullptr ||
        !unprotect(&in, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out.blob)) {
        return false;
    }
    plain.assign(reinterpret_cast<const char*>(out.blob.pbData), out.blob.cbData);
    return true;
}

}  // namespace wlan::platform
