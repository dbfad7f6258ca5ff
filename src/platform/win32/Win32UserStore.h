#pragma once
// The per-user store and the sealing of secrets on Windows.
#include "platform/UserStore.h"

namespace wlan::platform {

// Keys below HKEY_CURRENT_USER\Software\wlanutil through the A registry functions.
class Win32UserStore : public UserStore {
  public:
    long subkeys(const char* path, std::vector<std::string>& names) override;
    long values(const char* path, std::vector<UserValue>& values) override;
    long write(const char* path, const std::vector<UserValue>& values) override;
    long remove(const char* path) override;
    long update(const char* path, const UserValue& value, KeyMissing missing) override;
    // CompareStringA with NORM_IGNORECASE in the system's locale.
    int compareNames(std::string_view a, std::string_view b) const override;
};

// CryptProtectData/CryptUnprotectData with the user's own keys (no prompt, no entropy).
class Win32SecretSealer : public SecretSealer {
  public:
    bool seal(std::string_view plain, std::vector<std::uint8_t>& sealed) override;
    bool unseal(std::span<const std::uint8_t> sealed, std::string& plain) override;
    // CryptProtectData is there: crypt32.dll of Windows 2000 and later (95, 98, Me and NT 4.0
    // have none, or a crypt32.dll without it).
    bool available() override;
};

}  // namespace wlan::platform
