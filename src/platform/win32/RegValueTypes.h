#pragma once
// The seams' registry value types from the native ones, for the two registry implementations
// (the driver keys below HKEY_LOCAL_MACHINE and the per-user profile store).
#include <windows.h>

#include "platform/Registry.h"

namespace wlan::platform {

inline RegValueType regValueTypeOf(DWORD type) {
    switch (type) {
        case REG_SZ:
            return RegValueType::String;
        case REG_EXPAND_SZ:
            return RegValueType::ExpandString;
        case REG_DWORD:
            return RegValueType::Dword;
        case REG_BINARY:
            return RegValueType::Binary;
        case REG_MULTI_SZ:
            return RegValueType::MultiString;
        default:
            return RegValueType::Other;
    }
}

}  // namespace wlan::platform
