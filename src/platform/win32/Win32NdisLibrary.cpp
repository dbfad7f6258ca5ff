#include "platform/win32/Win32NdisLibrary.h"

#include <string_view>

namespace wlan::platform {

namespace {

// The library handles are 32-bit values the program keeps in a signed 32-bit field; -1 is
// INVALID_HANDLE_VALUE both ways.
HANDLE toHandle(std::int32_t handle) {
    return reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(handle));
}

std::string_view fileNameOf(std::string_view path) {
    std::size_t cut = path.find_last_of("\\/:");
    return cut == std::string_view::npos ? path : path.substr(cut + 1);
}

// Owns a loaded module until the library object takes it over.
class Module {
  public:
    explicit Module(HMODULE module) : module_(module) {}
    ~Module() {
        if (module_) {
            FreeLibrary(module_);
        }
    }
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;
    HMODULE get() const { return module_; }
    HMODULE release() {
        HMODULE module = module_;
        module_ = nullptr;
        return module;
    }

  private:
    HMODULE module_;
};

template <typename Fn>
bool resolve(HMODULE module, const char* name, Fn& function) {
    FARPROC address = GetProcAddress(module, name);
    // The declarations in W32N50Api.h fix each function's real type.
    function = reinterpret_cast<Fn>(reinterpret_cast<void*>(address));
    return address != nullptr;
}

}  // namespace

Win32NdisLibrary::LoadResult Win32NdisLibrary::load(const char* path) {
    LoadResult result;
    std::string library(fileNameOf(path ? path : w32n::kLibraryName));
    Module module(LoadLibraryA(path ? path : w32n::kLibraryName));
    if (!module.get()) {
        result.systemError = GetLastError();
        result.error = "The NDIS access library " + library + " could not be loaded.";
        return result;
    }
    auto loaded = std::make_unique<Win32NdisLibrary>(Token{}, module.get());
    const char* missing = nullptr;
    if (!resolve(module.get(), w32n::kIsWindowsNT, loaded->isWindowsNT_)) {
        missing = w32n::kIsWindowsNT;
    } else if (!resolve(module.get(), w32n::kOSGetPlatformVersion, loaded->osGetPlatformVersion_)) {
        missing = w32n::kOSGetPlatformVersion;
    } else if (!resolve(module.get(), w32n::kGetAdapterRegistryInfo,
                        loaded->getAdapterRegistryInfo_)) {
        missing = w32n::kGetAdapterRegistryInfo;
    } else if (!resolve(module.get(), w32n::kOpenAdapterA, loaded->openAdapter_)) {
        missing = w32n::kOpenAdapterA;
    } else if (!resolve(module.get(), w32n::kGetLastError, loaded->getLastError_)) {
        missing = w32n::kGetLastError;
    } else if (!resolve(module.get(), w32n::kCloseAdapter, loaded->closeAdapter_)) {
        missing = w32n::kCloseAdapter;
    } else if (!resolve(module.get(), w32n::kMakeNdisRequest, loaded->makeNdisRequest_)) {
        missing = w32n::kMakeNdisRequest;
    }
    if (missing) {
        result.systemError = GetLastError();
        result.error =
            "The NDIS access library " + library + " lacks the function " + missing + ".";
        loaded->module_ = nullptr;  // `module` frees it
        return result;
    }
    module.release();
    result.library = std::move(loaded);
    return result;
}

Win32NdisLibrary::Win32NdisLibrary(Token, HMODULE module) : module_(module) {}

Win32NdisLibrary::~Win32NdisLibrary() {
    if (module_) {
        FreeLibrary(module_);
    }
}

bool Win32NdisLibrary::isWindowsNT() {
    return isWindowsNT_() != FALSE;
}

std::uint32_t Win32NdisLibrary::osGetPlatformVersion(std::uint32_t selector) {
    return osGetPlatformVersion_(selector);
}

std::uint32_t Win32NdisLibrary::getAdapterRegistryInfo(RegistryInfoRecord& record,
                                                       const char* subkeyName) {
    return getAdapterRegistryInfo_(record.data(), subkeyName);
}

std::int32_t Win32NdisLibrary::openAdapter(const char* adapterName) {
    HANDLE adapter = openAdapter_(adapterName);
    if (adapter == INVALID_HANDLE_VALUE) {
        return kInvalidAdapterHandle;
    }
    return static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(adapter));
}

std::uint32_t Win32NdisLibrary::getLastError() {
    return getLastError_();
}

void Win32NdisLibrary::closeAdapter(std::int32_t handle) {
    closeAdapter_(toHandle(handle));
}

std::uint32_t Win32NdisLibrary::makeNdisRequest(std::int32_t handle, RequestBlock& block,
                                                std::span<std::uint8_t> buffer,
                                                OverlappedRecord& overlapped) {
    if (getU32(block.data() + request_block::kBufferLengthOffset) > buffer.size()) {
        return ERROR_INVALID_PARAMETER;
    }
    // The program is 32-bit, so the address fits the record's 4 bytes.
    putU32(block.data() + request_block::kBufferAddressOffset,
           static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(buffer.data())));
    OVERLAPPED record{};
    record.Internal = overlapped.internal;
    record.InternalHigh = overlapped.internalHigh;
    record.Offset = overlapped.offset;
    record.OffsetHigh = overlapped.offsetHigh;
    record.hEvent = reinterpret_cast<HANDLE>(overlapped.event);
    DWORD result = makeNdisRequest_(toHandle(handle), block.data(), &record, TRUE);
    overlapped.internal = record.Internal;
    overlapped.internalHigh = record.InternalHigh;
    overlapped.offset = record.Offset;
    overlapped.offsetHigh = record.OffsetHigh;
    return result;
}

}  // namespace wlan::platform
