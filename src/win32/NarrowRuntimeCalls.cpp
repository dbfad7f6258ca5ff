// ANSI stand-ins for the three wide-character kernel32 functions that the compiler's runtime
// calls: libgcc's locks (its thread support, the exception frame registry and emulated
// thread-local storage) create semaphores with CreateSemaphoreW, and the C runtime's locale
// and rand_s helpers find their DLLs with GetModuleHandleW and LoadLibraryW. Windows 95, 98 and
// Me export these wide functions only as stubs that fail (ERROR_CALL_NOT_IMPLEMENTED): a
// semaphore the unwinder cannot make ends the first exception thrown with abort().
//
// The runtime's objects call each function through its import-table pointer, __imp__Name@N.
// Defining those pointers here, in an object of the executable itself, settles the references
// before the linker searches kernel32's import library, so the wide functions never enter the
// import table; the ANSI functions these forms call do, and every Windows has them.
// Only the 32-bit program links this file: the symbol names are those of the i686 stdcall
// decoration.
#include <windows.h>

#include <array>

namespace {

// The names the runtime passes are short ASCII literals (a DLL's file name); one that does not
// fit into a path in the ANSI code page is refused as the wide function would refuse a name
// too long.
bool narrowName(LPCWSTR wide, std::array<char, MAX_PATH>& narrow) {
    if (WideCharToMultiByte(CP_ACP, 0, wide, -1, narrow.data(), static_cast<int>(narrow.size()),
                            nullptr, nullptr) == 0) {
        SetLastError(ERROR_FILENAME_EXCED_RANGE);
        return false;
    }
    return true;
}

HANDLE WINAPI narrowCreateSemaphore(LPSECURITY_ATTRIBUTES attributes, LONG initial, LONG maximum,
                                    LPCWSTR name) {
    if (name == nullptr) {
        return CreateSemaphoreA(attributes, initial, maximum, nullptr);
    }
    std::array<char, MAX_PATH> narrow{};
    return narrowName(name, narrow) ? CreateSemaphoreA(attributes, initial, maximum, narrow.data())
                                    : nullptr;
}

HMODULE WINAPI narrowGetModuleHandle(LPCWSTR name) {
    if (name == nullptr) {
        return GetModuleHandleA(nullptr);
    }
    std::array<char, MAX_PATH> narrow{};
    return narrowName(name, narrow) ? GetModuleHandleA(narrow.data()) : nullptr;
}

HMODULE WINAPI narrowLoadLibrary(LPCWSTR name) {
    std::array<char, MAX_PATH> narrow{};
    return name != nullptr && narrowName(name, narrow) ? LoadLibraryA(narrow.data()) : nullptr;
}

}  // namespace

// The import-table pointers, with the names the runtime's objects reference. Constant data
// as the loader's own table would be after binding; nothing writes them.
extern "C" {
extern decltype(&CreateSemaphoreW)
    const narrowCreateSemaphoreW __asm__("__imp__CreateSemaphoreW@16");
extern decltype(&GetModuleHandleW)
    const narrowGetModuleHandleW __asm__("__imp__GetModuleHandleW@4");
extern decltype(&LoadLibraryW) const narrowLoadLibraryW __asm__("__imp__LoadLibraryW@4");

decltype(&CreateSemaphoreW) const narrowCreateSemaphoreW = &narrowCreateSemaphore;
decltype(&GetModuleHandleW) const narrowGetModuleHandleW = &narrowGetModuleHandle;
decltype(&LoadLibraryW) const narrowLoadLibraryW = &narrowLoadLibrary;
}
