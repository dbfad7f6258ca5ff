// The adapter object: choosing the class key, opening an adapter (with the protocol-driver clean-up
// between attempts), and sending one request.
#include "adapter/Adapter.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "platform/Win32Codes.h"

namespace wlan {

namespace {

// The one request record of the program. The library keeps its own bookkeeping in the first
// 20 bytes, so the record is never cleared: only the fields of a request are written.
platform::RequestBlock gRequestBlock{};

// RegEnumKeyExA into this buffer fails for names of 16 characters or more. Network class
// subkeys are short numbers (0000, 0001 ..., or 1, 2 ... on NT 4), so real keys always fit.
constexpr std::uint32_t kSubkeyNameCapacity = 16;

// The library opens NT adapters by their kernel device name.
constexpr std::string_view kDevicePrefix = "\\Device\\";
constexpr std::size_t kAdapterNameCapacity = 80;

// Open attempts end after this many failures with a reason the clean-up can cure.
constexpr int kMaxOpenAttempts = 10;
constexpr int kCleanUpsPerRetry = 3;

// The library fails an open with these when its protocol driver is missing, half-installed or
// disabled; removing the protocol services lets it install them afresh on the next attempt.
bool isRetryableOpenFailure(std::uint32_t reason) {
    namespace code = platform::win32code;
    return reason == static_cast<std::uint32_t>(code::kFileNotFound) ||
           reason == static_cast<std::uint32_t>(code::kPathNotFound) ||
           reason == static_cast<std::uint32_t>(code::kServiceDisabled);
}

// A NUL-terminated text inside the registry record, cut at the record's end when the library
// left it unterminated.
std::string_view recordText(const platform::RegistryInfoRecord& record, std::size_t offset) {
    const char* start = reinterpret_cast<const char*>(record.data()) + offset;
    std::size_t room = record.size() - offset;
    const void* nul = std::memchr(start, '\0', room);
    return {start, nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - start) : room};
}

}  // namespace

CAdapter::CAdapter(platform::NdisLibrary& library, platform::Registry& registry,
                   platform::ServiceManager& services, platform::System& system)
    : library_(library), registry_(registry), services_(services), system_(system) {}

CAdapter::~CAdapter() {
    Close();
}

const char* CAdapter::selectClassKey() {
    if (!library_.isWindowsNT()) {
        return class_key::kWindows9x;
    }
    // Windows 2000 reports major version 5; NT 4 keeps its adapters in the older tree.
    return library_.osGetPlatformVersion(2) < 5u ? class_key::kWindowsNT4 : class_key::kWindows2000;
}

bool CAdapter::Open(std::int32_t ordinal) {
    Close();
    int attempts = 0;
    while (true) {
        classKey_ = selectClassKey();
        {
            platform::RegKey key =
                platform::RegKey::open(registry_, classKey_, platform::RegAccess::Read);
            char subkey[kSubkeyNameCapacity] = {};
            if (key && registry_.enumSubkey(key.get(), static_cast<std::uint32_t>(ordinal), subkey,
                                            kSubkeyNameCapacity) == 0) {
                platform::RegistryInfoRecord record{};
                library_.getAdapterRegistryInfo(record, subkey);
                system_.writeStdout("Adapter Names : ");
                system_.writeStdout(recordText(record, platform::kRegistryInfoAdapterNameOffset));
                system_.writeStdout("\n");

                char adapterName[kAdapterNameCapacity] = {};
                if (library_.isWindowsNT()) {
                    // A device name that does not fit is cut; the library then refuses it.
                    std::string_view device =
                        recordText(record, platform::kRegistryInfoDeviceNameOffset);
                    std::size_t length =
                        std::min(kDevicePrefix.size() + device.size(), kAdapterNameCapacity - 1);
                    std::memcpy(adapterName, kDevicePrefix.data(), kDevicePrefix.size());
                    std::memcpy(adapterName + kDevicePrefix.size(), device.data(),
                                length - kDevicePrefix.size());
                    adapterName[length] = '\0';
                } else {
                    std::memcpy(adapterName, subkey, sizeof subkey);
                }
                handle_ = library_.openAdapter(adapterName);
            }
        }
        if (handle_ != platform::kInvalidAdapterHandle) {
            break;
        }
        if (!isRetryableOpenFailure(library_.getLastError())) {
            return false;
        }
        if (++attempts == kMaxOpenAttempts) {
            return false;
        }
        for (int i = 0; i < kCleanUpsPerRetry; ++i) {
            RemoveProtocolServices();
        }
    }

    event_ = platform::UniqueEvent(system_, system_.createEvent());
    overlapped_.event = event_.get();
    if (!event_) {
        library_.closeAdapter(handle_);
        handle_ = platform::kInvalidAdapterHandle;
        if (report) {
            report("Could not create Overlapped Event");
        }
        return false;
    }
    return true;
}

void CAdapter::Close() {
    if (handle_ == platform::kInvalidAdapterHandle) {
        return;
    }
    library_.closeAdapter(handle_);
    event_.reset();
    overlapped_.event = {};
    handle_ = platform::kInvalidAdapterHandle;
}

std::uint8_t CAdapter::QueryOid(std::uint32_t oid, std::span<std::uint8_t> buffer) {
    return request(platform::request_block::kQuery, oid, buffer);
}

std::uint8_t CAdapter::SetOid(std::uint32_t oid, std::span<std::uint8_t> buffer) {
    return request(platform::request_block::kSet, oid, buffer);
}

std::uint8_t CAdapter::request(std::uint8_t type, std::uint32_t oid,
                               std::span<std::uint8_t> buffer) {
    namespace rb = platform::request_block;
    std::uint8_t* block = gRequestBlock.data();
    // Only the low byte of the type field is ours; the library reads the other three as they
    // were left.
    block[rb::kTypeOffset] = type;
    platform::putU32(block + rb::kOidOffset, oid);
    // The record holds a 32-bit address: exact in the 32-bit program, a tag on a 64-bit host,
    // where the simulator works on the span instead.
    platform::putU32(block + rb::kBufferAddressOffset,
                     static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(buffer.data())));
    platform::putU32(block + rb::kBufferLengthOffset, static_cast<std::uint32_t>(buffer.size()));
    platform::putU32(block + rb::kBytesTransferredOffset, 0);
    platform::putU32(block + rb::kBytesNeededOffset, 0);
    std::uint32_t result = library_.makeNdisRequest(handle_, gRequestBlock, buffer, overlapped_);
    return static_cast<std::uint8_t>(result & 0xFFu);
}

}  // namespace wlan
