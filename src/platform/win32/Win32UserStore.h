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
};

// CryptProtectData/CryptUnprotectData with the user's own keys (no prompt, no entropy).
class Win32SecretSealer : public SecretSealer {
  public:
    bool seal(std::string_view plain, std::vector<std::uint8_t>& sealed) override;
    bool unseal(std::span<const std::uint8_t> sealed, std::string& plain) override;
};

// The one-line text prompt as a modal dialog made from a template in memory: a prompt, an edit
// and OK and Cancel, owned by the window setOwner named (the main window), else by none.
class Win32Dialogs : public Dialogs {
  public:
    void setOwner(void* window) { owner_ = window; }
    bool askText(const char* title, const char* prompt, std::string& text,
                 std::size_t maxLength) override;

  private:
    void* owner_ = nullptr;
};

}  // namespace wlan::platform
