#pragma once
// The seam to the program's per-user settings: keys and values below
// HKEY_CURRENT_USER\Software\wlanutil, and the user's Data Protection API that seals a secret
// kept there.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Registry.h"
#include "platform/Win32Codes.h"

namespace wlan::platform {

// A value of a per-user key. String data is the text without its NUL.
struct UserValue {
    std::string name;
    RegValueType type = RegValueType::String;
    std::vector<std::uint8_t> bytes;
};

// Keys below HKEY_CURRENT_USER\Software\wlanutil; paths are relative to it. Each call returns a
// Win32 error code (0 = success).
class UserStore {
  public:
    virtual ~UserStore() = default;

    // The names of the subkeys of `path`; kFileNotFound when the key does not exist.
    virtual long subkeys(const char* path, std::vector<std::string>& names) = 0;
    // Every value of `path`, in the registry's order.
    virtual long values(const char* path, std::vector<UserValue>& values) = 0;
    // Creates `path` (and missing parents) and writes `values` into it.
    virtual long write(const char* path, const std::vector<UserValue>& values) = 0;
    // Deletes the key `path`, which has no subkeys, with its values.
    virtual long remove(const char* path) = 0;
};

// The user's Data Protection API: a secret sealed so that only the same user on the same
// machine can open it again.
class SecretSealer {
  public:
    virtual ~SecretSealer() = default;

    virtual bool seal(std::string_view plain, std::vector<std::uint8_t>& sealed) = 0;
    // False when the data is not a sealed secret of this user (another user's, damaged).
    virtual bool unseal(std::span<const std::uint8_t> sealed, std::string& plain) = 0;
};

// What the program asks the user in a dialog of its own or a standard one.
class Dialogs {
  public:
    virtual ~Dialogs() = default;

    // A one-line text: `text` is shown first and receives the answer (at most `maxLength`
    // characters); false when the user cancels.
    virtual bool askText(const char* title, const char* prompt, std::string& text,
                         std::size_t maxLength) = 0;
};

// Stand-ins for a program that keeps no per-user settings: nothing is listed, every write is
// refused, no secret is sealed and no question answered.
class NoUserStore final : public UserStore {
  public:
    long subkeys(const char*, std::vector<std::string>& names) override {
        names.clear();
        return win32code::kFileNotFound;
    }
    long values(const char*, std::vector<UserValue>& values) override {
        values.clear();
        return win32code::kFileNotFound;
    }
    long write(const char*, const std::vector<UserValue>&) override {
        return win32code::kAccessDenied;
    }
    long remove(const char*) override { return win32code::kFileNotFound; }
};

class NoSecretSealer final : public SecretSealer {
  public:
    bool seal(std::string_view, std::vector<std::uint8_t>&) override { return false; }
    bool unseal(std::span<const std::uint8_t>, std::string&) override { return false; }
};

class NoDialogs final : public Dialogs {
  public:
    bool askText(const char*, const char*, std::string&, std::size_t) override { return false; }
};

}  // namespace wlan::platform
