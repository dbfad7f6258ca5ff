#pragma once
// The program's one point of contact with the adapter's driver: opening an adapter through the
// NDIS access library, carrying query and set requests, finding the supported adapters in the
// registry, and removing the library's protocol-driver services when an open keeps failing.
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "platform/NdisLibrary.h"
#include "platform/Registry.h"
#include "platform/ServiceManager.h"
#include "platform/System.h"

namespace wlan {

// The network class key of each Windows family, below HKEY_LOCAL_MACHINE.
namespace class_key {
inline constexpr const char* kWindows9x = "System\\CurrentControlSet\\Services\\Class\\Net";
inline constexpr const char* kWindowsNT4 =
    "Software\\Microsoft\\Windows NT\\CurrentVersion\\NetworkCards";
inline constexpr const char* kWindows2000 =
    "System\\CurrentControlSet\\Control\\Class\\{4D36E972-E325-11CE-BFC1-08002BE10318}";
}  // namespace class_key

// The registry value whose presence marks a driver key of a supported adapter.
inline constexpr const char* kMarkerValue = "NetworkType615";
inline constexpr const char* kDescriptionValue = "DriverDesc";

class CAdapter {
  public:
    static constexpr int kMaxAdapters = 20;

    CAdapter(platform::NdisLibrary& library, platform::Registry& registry,
             platform::ServiceManager& services, platform::System& system);
    ~CAdapter();
    CAdapter(const CAdapter&) = delete;
    CAdapter& operator=(const CAdapter&) = delete;

    // Opens the adapter whose driver key is the subkey at enumeration index `ordinal` of the
    // class key; closes any open adapter first. True when it is open and its event exists.
    bool Open(std::int32_t ordinal);
    void Close();
    bool IsOpen() const { return handle_ != platform::kInvalidAdapterHandle; }
    // Where the adapter tells the user what went wrong beyond a failed result (an open whose
    // event cannot be made); the main window shows it. Nothing is said while unset.
    std::function<void(std::string_view message)> report;

    // One NDIS request on the open adapter; the 8-bit status, 0 = success. The buffer belongs
    // to the caller; the request has completed when the call returns.
    std::uint8_t QueryOid(std::uint32_t oid, std::span<std::uint8_t> buffer);
    std::uint8_t SetOid(std::uint32_t oid, std::span<std::uint8_t> buffer);

    // Discovery: the census of the library's adapters, then the list of supported adapters.
    void PrepareDiscovery();
    bool FindAdapters();

    // Stops and deletes the protocol driver's services "PCANDIS4" and "PCANDIS5".
    void RemoveProtocolServices();

    platform::Registry& registry() const { return registry_; }
    platform::System& system() const { return system_; }

    // The library's handle of the open adapter, and the record its requests wait on.
    std::int32_t handle() const { return handle_; }
    const platform::OverlappedRecord& overlapped() const { return overlapped_; }
    // The network class key of this Windows family, once chosen; the adapters the library's
    // census counted (at most kMaxAdapters).
    const char* classKey() const { return classKey_; }
    std::int32_t libraryAdapterCount() const { return libraryAdapterCount_; }
    // The supported adapters the last discovery listed, and at each list position 0..listCount-1
    // the adapter's ordinal among the class key's subkeys, its description and its driver key.
    std::int32_t listCount() const { return listCount_; }
    std::int32_t ordinal(int position) const {
        return ordinal_[static_cast<std::size_t>(position)];
    }
    const std::string& description(int position) const {
        return description_[static_cast<std::size_t>(position)];
    }
    const std::string& keyPath(int position) const {
        return keyPath_[static_cast<std::size_t>(position)];
    }

  private:
    // The unit tests set a list up without a registry to discover it in.
    friend struct AdapterTestAccess;

    const char* selectClassKey();
    std::uint8_t request(std::uint8_t type, std::uint32_t oid, std::span<std::uint8_t> buffer);

    platform::NdisLibrary& library_;
    platform::Registry& registry_;
    platform::ServiceManager& services_;
    platform::System& system_;
    std::int32_t handle_ = platform::kInvalidAdapterHandle;
    platform::OverlappedRecord overlapped_;
    const char* classKey_ = nullptr;
    std::int32_t libraryAdapterCount_ = 0;
    std::int32_t listCount_ = 0;
    std::array<std::int32_t, kMaxAdapters> ordinal_{};
    std::array<std::string, kMaxAdapters> description_;
    std::array<std::string, kMaxAdapters> keyPath_;
    // The request event, while the adapter is open; `overlapped_` carries its value.
    platform::UniqueEvent event_;
};

// The protocol-driver clean-up's two steps; each true on success. Every failure is silent.
bool StopProtocolService(platform::ServiceManager& services, platform::ScHandle manager,
                         const char* name);
bool DeleteProtocolService(platform::ServiceManager& services, platform::ScHandle manager,
                           const char* name);

// The adapter's settings as named text values in its driver key (keyPath at list position
// `position`), with the "\Ndi\Params\" mirror. False, and nothing touched, when the position is
// outside the list or the key cannot be opened with full access. Registry-layer failures throw
// AppError with the registry's texts.
bool WriteDriverParam(CAdapter& adapter, int position, const char* name, std::string_view value);
bool ReadDriverParam(CAdapter& adapter, int position, const char* name, std::string& value);

}  // namespace wlan
