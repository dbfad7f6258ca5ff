#pragma once
// The registry seam on Windows.
#include "platform/Registry.h"

namespace wlan::platform {

// The registry of the running Windows, below HKEY_LOCAL_MACHINE, through the A functions.
// A handle is the HKEY's value. Value types other than the one asked for are refused with
// ERROR_INVALID_PARAMETER (87) and the target left unchanged.
class Win32Registry : public Registry {
  public:
    long openKey(const char* path, RegAccess access, RegHandle& key) override;
    long createKey(const char* path, RegHandle& key) override;
    void closeKey(RegHandle key) override;
    long enumSubkey(RegHandle key, std::uint32_t index, char* name,
                    std::uint32_t capacity) override;
    long valueInfo(RegHandle key, const char* name, RegValueType& type,
                   std::uint32_t& size) override;
    long readString(RegHandle key, const char* name, std::string& value) override;
    long readDword(RegHandle key, const char* name, std::uint32_t& value) override;
    long writeString(RegHandle key, const char* name, const char* value) override;
};

}  // namespace wlan::platform
