#pragma once
// A scripted access library and a fixture wiring CAdapter to it and to the fakes, shared by
// the adapter, discovery and driver parameter tests.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "adapter/Adapter.h"
#include "platform/NdisLibrary.h"
#include "platform/fake/FakeRegistry.h"
#include "platform/fake/FakeServiceManager.h"
#include "platform/fake/FakeSystem.h"

namespace wlan {

// Sets up an adapter list as a discovery would have left it, without the registry to discover it
// in (CAdapter's friend).
struct AdapterTestAccess {
    static void setLibraryAdapterCount(CAdapter& adapter, std::int32_t count) {
        adapter.libraryAdapterCount_ = count;
    }
    static void setListCount(CAdapter& adapter, std::int32_t count) { adapter.listCount_ = count; }
    static void setKeyPath(CAdapter& adapter, int position, const std::string& path) {
        adapter.keyPath_[static_cast<std::size_t>(position)] = path;
    }
    static void setListEntry(CAdapter& adapter, int position, std::int32_t ordinal,
                             const std::string& description, const std::string& path) {
        const auto at = static_cast<std::size_t>(position);
        adapter.ordinal_[at] = ordinal;
        adapter.description_[at] = description;
        adapter.keyPath_[at] = path;
    }
};

}  // namespace wlan

namespace wlan::test {

// Answers from a script and records every call, so a test can count attempts exactly.
class ScriptedNdisLibrary : public platform::NdisLibrary {
  public:
    struct Request {
        std::int32_t handle = 0;
        platform::RequestBlock block{};
        std::uint8_t* data = nullptr;
        std::size_t length = 0;
        platform::OverlappedRecord* overlapped = nullptr;
    };

    // What GetAdapterRegistryInfo writes for a subkey: raw bytes at offsets 0 and 520 (no NUL
    // is added, so a test can leave a text unterminated).
    struct Info {
        std::string adapterName;
        std::string deviceName;
    };

    bool nt = false;
    std::uint32_t platformVersion = 5;
    std::map<std::string, Info> infos;
    // Adapter names that open; every other name fails with `openFailure`.
    std::set<std::string> plugged;
    std::uint32_t openFailure = 31;  // ERROR_GEN_FAILURE: not one the clean-up can cure
    // The next this-many opens fail with `openFailure` even for a plugged adapter.
    int failNextOpens = 0;
    std::uint32_t requestResult = 0;
    // What GetLastError reports; a failed open sets it to `openFailure`.
    std::uint32_t lastError = 0;
    // Written into the library's own bytes of the request record after each request.
    bool scribbleOnBlock = false;
    // Run at every open, before it answers.
    std::function<void()> onOpen;

    int isWindowsNTCalls = 0;
    int versionCalls = 0;
    std::vector<std::string> infoSubkeys;
    std::vector<std::string> openedNames;
    std::vector<std::int32_t> closedHandles;
    std::set<std::int32_t> openHandles;
    std::vector<Request> requests;

    bool isWindowsNT() override {
        ++isWindowsNTCalls;
        return nt;
    }
    std::uint32_t osGetPlatformVersion(std::uint32_t selector) override {
        ++versionCalls;
        return selector == 2 ? platformVersion : 0;
    }
    std::uint32_t getAdapterRegistryInfo(platform::RegistryInfoRecord& record,
                                         const char* subkeyName) override {
        infoSubkeys.emplace_back(subkeyName);
        auto it = infos.find(subkeyName);
        if (it == infos.end()) {
            return 1;
        }
        put(record, platform::kRegistryInfoAdapterNameOffset, it->second.adapterName);
        put(record, platform::kRegistryInfoDeviceNameOffset, it->second.deviceName);
        return 0;
    }
    std::int32_t openAdapter(const char* adapterName) override {
        openedNames.emplace_back(adapterName);
        if (onOpen) {
            onOpen();
        }
        if (failNextOpens > 0) {
            --failNextOpens;
            lastError = openFailure;
            return platform::kInvalidAdapterHandle;
        }
        if (!plugged.contains(adapterName)) {
            lastError = openFailure;
            return platform::kInvalidAdapterHandle;
        }
        std::int32_t handle = nextHandle_++;
        openHandles.insert(handle);
        return handle;
    }
    std::uint32_t getLastError() override { return lastError; }
    void closeAdapter(std::int32_t handle) override {
        closedHandles.push_back(handle);
        openHandles.erase(handle);
    }
    std::uint32_t makeNdisRequest(std::int32_t handle, platform::RequestBlock& block,
                                  std::span<std::uint8_t> buffer,
                                  platform::OverlappedRecord& overlapped) override {
        requests.push_back({handle, block, buffer.data(), buffer.size(), &overlapped});
        if (scribbleOnBlock) {
            std::fill(block.begin(), block.begin() + 20, std::uint8_t{0xA5});
            std::fill(block.begin() + 21, block.begin() + 24, std::uint8_t{0xA5});
            std::fill(block.begin() + 36, block.end(), std::uint8_t{0xA5});
        }
        return handle == platform::kInvalidAdapterHandle ? 0x1F : requestResult;
    }

  private:
    static void put(platform::RegistryInfoRecord& record, std::size_t offset,
                    const std::string& text) {
        std::size_t n = std::min(text.size(), record.size() - offset);
        std::memcpy(record.data() + offset, text.data(), n);
    }

    std::int32_t nextHandle_ = 0x40;
};

// CAdapter over the scripted library and the fakes. The adapter is declared last so it closes
// before the doubles it uses go away.
struct AdapterWorld {
    platform::fake::FakeRegistry registry;
    platform::fake::FakeSystem system;
    platform::fake::FakeServiceManager services;
    ScriptedNdisLibrary library;
    CAdapter adapter{library, registry, services, system};

    // The class key of the family the library reports, as the adapter selects it.
    std::string classKey() const {
        if (!library.nt) {
            return class_key::kWindows9x;
        }
        return library.platformVersion < 5 ? class_key::kWindowsNT4 : class_key::kWindows2000;
    }
    std::string subkeyPath(const std::string& subkey) const { return classKey() + "\\" + subkey; }

    // A driver key under the class key; `marked` adds "NetworkType615", `plugged` makes its
    // adapter open (9x: by the subkey name; NT: by "\Device\" + a service name).
    void addDriverKey(const std::string& subkey, bool marked, bool plugged,
                      const char* description = nullptr) {
        registry.createKeyPath(subkeyPath(subkey));
        if (marked) {
            registry.setString(subkeyPath(subkey), kMarkerValue, "1");
        }
        if (description) {
            registry.setString(subkeyPath(subkey), kDescriptionValue, description);
        }
        std::string service = "{SVC-" + subkey + "}";
        library.infos[subkey] = {"Adapter " + subkey, service};
        if (plugged) {
            library.plugged.insert(library.nt ? "\\Device\\" + service : subkey);
        }
    }

    std::size_t cleanUpRuns() const {
        return static_cast<std::size_t>(
            std::count(services.calls().begin(), services.calls().end(), "OpenSCManager"));
    }
};

}  // namespace wlan::test
