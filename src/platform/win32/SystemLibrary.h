#pragma once
// A DLL of Windows' system folder, loaded the first time one of its functions is asked for.
// Loaded by its full path, so that a file of that name beside the program or in the working
// directory is never taken instead; loaded late, so that what it pulls in (crypt32.dll brings
// a good part of the system's cryptography, comdlg32.dll the shell's) costs nothing in a run
// that never needs it.
#include <windows.h>

#include "platform/win32/NativeHandles.h"

namespace wlan::platform {

class SystemLibrary {
  public:
    // `fileName` (such as "crypt32.dll") must outlive the object: a literal.
    explicit SystemLibrary(const char* fileName) : fileName_(fileName) {}
    SystemLibrary(const SystemLibrary&) = delete;
    SystemLibrary& operator=(const SystemLibrary&) = delete;

    // The function `name` as the type its header declares, e.g.
    // function<decltype(&CryptProtectData)>("CryptProtectData"); null when the library will not
    // load or lacks the function. Only the first call tries to load the library.
    template <typename Function>
    Function function(const char* name) {
        const HMODULE loaded = module();
        if (loaded == nullptr) {
            return nullptr;
        }
        return reinterpret_cast<Function>(
            reinterpret_cast<void (*)()>(GetProcAddress(loaded, name)));
    }

  private:
    HMODULE module();

    const char* fileName_;
    bool tried_ = false;
    UniqueModule module_;
};

}  // namespace wlan::platform
