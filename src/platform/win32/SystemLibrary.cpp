// A DLL of the system folder, loaded by its full path the first time one of its functions is
// asked for, and its functions looked up by name.
#include "platform/win32/SystemLibrary.h"

#include <array>
#include <cstring>

namespace wlan::platform {

HMODULE SystemLibrary::module() {
    if (!tried_) {
        // Set before the attempt, so a failed load isn't repeated.
        tried_ = true;
        std::array<char, MAX_PATH> path{};
        const UINT length = GetSystemDirectoryA(path.data(), static_cast<UINT>(path.size()));
        const std::size_t name = std::strlen(fileName_);
        // The folder, a backslash, the name and its NUL must fit.
        if (length != 0 && length + 1 + name + 1 <= path.size()) {
            // Overwrites the folder's NUL; the copy brings the name's own.
            path[length] = '\\';
            std::memcpy(path.data() + length + 1, fileName_, name + 1);
            module_.reset(LoadLibraryA(path.data()));
        }
    }
    return module_.get();
}

}  // namespace wlan::platform
