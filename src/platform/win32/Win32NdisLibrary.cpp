// W32N50.DLL loaded by name at run time, and its functions called with the records as the library
// lays them out.
#include "platform/win32/Win32NdisLibrary.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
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

template <typename Fn>
bool resolve(HMODULE module, const char* name, Fn& function) {
    FARPROC address = GetProcAddress(module, name);
    // The declarations in W32N50Api.h fix each function's real type.
    function = reinterpret_cast<Fn>(reinterpret_cast<void*>(address));
    return address != nullptr;
}

#if defined(_WIN64)
// The record has room for a 32-bit buffer address only. A 64-bit build (for the tests on
// machines that cannot execute 32-bit code) is linked below 4 GB, so its static records fit;
// a buffer placed higher, as a stack buffer can be, is copied through this one, which lies
// inside the image. The largest record the driver exchanges is the 555-byte site survey list.
// Requests come from the program's one user-interface thread, one at a time.
constexpr std::uint64_t kAddressLimit = std::uint64_t{1} << 32;
std::array<std::uint8_t, 1024> bounceBuffer;

bool below4Gb(const std::uint8_t* data, std::size_t length) {
    const auto start = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(data));
    return start < kAddressLimit && length <= kAddressLimit - start;
}
#endif

}  // namespace

Win32NdisLibrary::LoadResult Win32NdisLibrary::load(const char* path) {
    LoadResult result;
    std::string library(fileNameOf(path ? path : w32n::kLibraryName));
    UniqueModule module(LoadLibraryA(path ? path : w32n::kLibraryName));
    if (!module) {
        result.systemError = GetLastError();
        result.error = "The NDIS access library " + library + " could not be loaded.";
        return result;
    }
    const HMODULE handle = module.get();
    // The library object owns the module from here; on a missing function it goes, and
    // frees it, with `loaded`.
    auto loaded = std::make_unique<Win32NdisLibrary>(Token{}, std::move(module));
    const char* missing = nullptr;
    if (!resolve(handle, w32n::kIsWindowsNT, loaded->isWindowsNT_)) {
        missing = w32n::kIsWindowsNT;
    } else if (!resolve(handle, w32n::kOSGetPlatformVersion, loaded->osGetPlatformVersion_)) {
        missing = w32n::kOSGetPlatformVersion;
    } else if (!resolve(handle, w32n::kGetAdapterRegistryInfo, loaded->getAdapterRegistryInfo_)) {
        missing = w32n::kGetAdapterRegistryInfo;
    } else if (!resolve(handle, w32n::kOpenAdapterA, loaded->openAdapter_)) {
        missing = w32n::kOpenAdapterA;
    } else if (!resolve(handle, w32n::kGetLastError, loaded->getLastError_)) {
        missing = w32n::kGetLastError;
    } else if (!resolve(handle, w32n::kCloseAdapter, loaded->closeAdapter_)) {
        missing = w32n::kCloseAdapter;
    } else if (!resolve(handle, w32n::kMakeNdisRequest, loaded->makeNdisRequest_)) {
        missing = w32n::kMakeNdisRequest;
    }
    if (missing) {
        result.systemError = GetLastError();
        result.error =
            "The NDIS access library " + library + " lacks the function " + missing + ".";
        return result;
    }
    result.library = std::move(loaded);
    return result;
}

Win32NdisLibrary::Win32NdisLibrary(Token, UniqueModule module) : module_(std::move(module)) {}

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
    const std::uint32_t length = getU32(block.data() + request_block::kBufferLengthOffset);
    if (length > buffer.size()) {
        return ERROR_INVALID_PARAMETER;
    }
    std::uint8_t* named = buffer.data();
#if defined(_WIN64)
    const bool bounced = !below4Gb(named, length);
    if (bounced) {
        if (length > bounceBuffer.size() || !below4Gb(bounceBuffer.data(), bounceBuffer.size())) {
            return ERROR_INVALID_PARAMETER;
        }
        std::copy_n(buffer.data(), length, bounceBuffer.data());
        named = bounceBuffer.data();
    }
#endif
    // In the 32-bit program every address fits the record's 4 bytes.
    putU32(block.data() + request_block::kBufferAddressOffset,
           static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(named)));
    OVERLAPPED record{};
    record.Internal = overlapped.internal;
    record.InternalHigh = overlapped.internalHigh;
    record.Offset = overlapped.offset;
    record.OffsetHigh = overlapped.offsetHigh;
    record.hEvent = toNative<HANDLE>(overlapped.event);
    DWORD result = makeNdisRequest_(toHandle(handle), block.data(), &record, TRUE);
#if defined(_WIN64)
    if (bounced) {
        std::copy_n(bounceBuffer.data(), length, buffer.data());
        // A key sent to the driver does not stay behind in the shared buffer.
        std::fill_n(bounceBuffer.data(), length, std::uint8_t{0});
    }
#endif
    overlapped.internal = record.Internal;
    overlapped.internalHigh = record.InternalHigh;
    overlapped.offset = record.Offset;
    overlapped.offsetHigh = record.OffsetHigh;
    return result;
}

}  // namespace wlan::platform
