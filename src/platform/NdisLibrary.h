#pragma once
// The seam to the NDIS access library W32N50.DLL: its seven functions and the byte layouts of the
// records they take.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/System.h"

namespace wlan::platform {

// The record W32N_GetAdapterRegistryInfo fills: the adapter name at offset 0 and, on the NT
// family, the device name that follows "\Device\" at offset 520, both NUL-terminated ANSI.
inline constexpr std::size_t kRegistryInfoSize = 776;
inline constexpr std::size_t kRegistryInfoAdapterNameOffset = 0;
inline constexpr std::size_t kRegistryInfoDeviceNameOffset = 520;
using RegistryInfoRecord = std::array<std::uint8_t, kRegistryInfoSize>;

// The library's request record, little-endian; its layout is fixed by the library:
//   0..19 the library's own (never written)   20 request type (0 query, 1 set; low byte only)
//   24 OID   28 buffer address (32-bit)   32 buffer length   36 bytes written/read   40 bytes
//   needed
inline constexpr std::size_t kRequestBlockSize = 44;
using RequestBlock = std::array<std::uint8_t, kRequestBlockSize>;
namespace request_block {
inline constexpr std::size_t kTypeOffset = 20;
inline constexpr std::size_t kOidOffset = 24;
inline constexpr std::size_t kBufferAddressOffset = 28;
inline constexpr std::size_t kBufferLengthOffset = 32;
inline constexpr std::size_t kBytesTransferredOffset = 36;
inline constexpr std::size_t kBytesNeededOffset = 40;
inline constexpr std::uint8_t kQuery = 0;
inline constexpr std::uint8_t kSet = 1;
}  // namespace request_block

inline void putU32(std::uint8_t* at, std::uint32_t value) {
    at[0] = static_cast<std::uint8_t>(value);
    at[1] = static_cast<std::uint8_t>(value >> 8);
    at[2] = static_cast<std::uint8_t>(value >> 16);
    at[3] = static_cast<std::uint8_t>(value >> 24);
}
inline std::uint32_t getU32(const std::uint8_t* at) {
    return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
           static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}

// What the program keeps of the Win32 OVERLAPPED record it passes with every request: the
// utility only ever sets the event; the library may use the rest while a request runs.
struct OverlappedRecord {
    std::uintptr_t internal = 0;
    std::uintptr_t internalHigh = 0;
    std::uint32_t offset = 0;
    std::uint32_t offsetHigh = 0;
    EventHandle event;
};

// Handle value the library returns when an open fails.
inline constexpr std::int32_t kInvalidAdapterHandle = -1;

// The seven functions of the NDIS access library W32N50.DLL that the program uses.
class NdisLibrary {
  public:
    virtual ~NdisLibrary() = default;

    // W32N_IsWindowsNT: non-zero on the NT family.
    virtual bool isWindowsNT() = 0;
    // W32N_OSGetPlatformVersion(selector): with selector 2, 5 or more on Windows 2000 and later.
    virtual std::uint32_t osGetPlatformVersion(std::uint32_t selector) = 0;
    // W32N_GetAdapterRegistryInfo: 0 when the record was filled for that subkey.
    virtual std::uint32_t getAdapterRegistryInfo(RegistryInfoRecord& record,
                                                 const char* subkeyName) = 0;
    // W32N_OpenAdapterA: a handle, or kInvalidAdapterHandle.
    virtual std::int32_t openAdapter(const char* adapterName) = 0;
    // W32N_GetLastError: the Win32 code of the library's last failure.
    virtual std::uint32_t getLastError() = 0;
    // W32N_CloseAdapter.
    virtual void closeAdapter(std::int32_t handle) = 0;
    // W32N_MakeNdisRequest(handle, block, overlapped, 1): done when it returns; the low 8 bits
    // of the result are 0 on success. `buffer` is the memory the block's address field names:
    // the Windows binding hands the block to the library as it is, the host simulator reads
    // and writes `buffer` directly (a 64-bit address does not fit the record).
    virtual std::uint32_t makeNdisRequest(std::int32_t handle, RequestBlock& block,
                                          std::span<std::uint8_t> buffer,
                                          OverlappedRecord& overlapped) = 0;
};

}  // namespace wlan::platform
