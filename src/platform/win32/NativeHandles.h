#pragma once
// The native handles the Windows side owns itself (loaded modules, kernel objects), and the
// passage between a native handle and the seam's handle of the same kind.
#include <windows.h>

#include <cstdint>

#include "platform/Handle.h"

namespace wlan::platform {

struct FreeModule {
    void operator()(HMODULE module) const { FreeLibrary(module); }
};
struct CloseKernelObject {
    void operator()(HANDLE object) const { CloseHandle(object); }
};

using UniqueModule = UniqueHandle<HMODULE, FreeModule>;
using UniqueKernelObject = UniqueHandle<HANDLE, CloseKernelObject>;

// A native handle as the seam hands it out, e.g. toSeam<RegHandle>(hkey).
template <class SeamHandle, class Native>
SeamHandle toSeam(Native native) {
    return SeamHandle(reinterpret_cast<std::uintptr_t>(native));
}

// The native handle behind a seam handle, e.g. toNative<HKEY>(key).
template <class Native, class Tag>
Native toNative(Handle<Tag> handle) {
    return reinterpret_cast<Native>(handle.value());
}

}  // namespace wlan::platform
