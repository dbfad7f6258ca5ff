#pragma once
// The access library seam on Windows: W32N50.DLL loaded at run time.
#include <memory>
#include <string>

#include "platform/NdisLibrary.h"
#include "platform/win32/NativeHandles.h"
#include "platform/win32/W32N50Api.h"

namespace wlan::platform {

// W32N50.DLL loaded at run time, so that a missing library or function is told to the user
// in words instead of by the loader refusing to start the program.
class Win32NdisLibrary : public NdisLibrary {
    struct Token {};

  public:
    struct LoadResult {
        std::unique_ptr<Win32NdisLibrary> library;  // null on failure
        std::string error;                          // a sentence for the user on failure
        unsigned long systemError = 0;              // LoadLibraryA's or GetProcAddress's code
    };

    // `path` is the library's file name, searched as LoadLibraryA does, or a full path.
    static LoadResult load(const char* path = w32n::kLibraryName);

    Win32NdisLibrary(Token, UniqueModule module);
    Win32NdisLibrary(const Win32NdisLibrary&) = delete;
    Win32NdisLibrary& operator=(const Win32NdisLibrary&) = delete;

    bool isWindowsNT() override;
    std::uint32_t osGetPlatformVersion(std::uint32_t selector) override;
    std::uint32_t getAdapterRegistryInfo(RegistryInfoRecord& record,
                                         const char* subkeyName) override;
    std::int32_t openAdapter(const char* adapterName) override;
    std::uint32_t getLastError() override;
    void closeAdapter(std::int32_t handle) override;
    // Writes the buffer's address into the block and hands both to the library. A block
    // whose length field exceeds `buffer` is refused without calling the library (result
    // ERROR_INVALID_PARAMETER), since the library would write past the buffer's end. In a
    // 64-bit build a buffer above 4 GB, whose address the record cannot hold, is copied
    // through a 1024-byte buffer inside the image; a longer one is refused the same way.
    std::uint32_t makeNdisRequest(std::int32_t handle, RequestBlock& block,
                                  std::span<std::uint8_t> buffer,
                                  OverlappedRecord& overlapped) override;

  private:
    UniqueModule module_;
    w32n::IsWindowsNTFn isWindowsNT_ = nullptr;
    w32n::OSGetPlatformVersionFn osGetPlatformVersion_ = nullptr;
    w32n::GetAdapterRegistryInfoFn getAdapterRegistryInfo_ = nullptr;
    w32n::OpenAdapterAFn openAdapter_ = nullptr;
    w32n::GetLastErrorFn getLastError_ = nullptr;
    w32n::CloseAdapterFn closeAdapter_ = nullptr;
    w32n::MakeNdisRequestFn makeNdisRequest_ = nullptr;
};

}  // namespace wlan::platform
