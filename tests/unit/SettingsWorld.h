#pragma once
// The main window over the fake registry and the simulated adapter, with a recorder between the
// adapter object and the simulator that keeps the bytes of every request as the program sent
// them. The driver key of the simulator's adapter is registered and the window started, as a
// user would find it, so a test fills the store first and then calls start().
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "adapter/Adapter.h"
#include "platform/fake/FakeRegistry.h"
#include "platform/fake/FakeServiceManager.h"
#include "platform/fake/FakeSystem.h"
#include "platform/fake/FakeUserStore.h"
#include "shell/MainForm.h"
#include "sim/SimulatedNdisLibrary.h"
#include "ui/Controls.h"
#include "ui/Event.h"

namespace wlan::test {

// Forwards to another library and records each request: its type, OID, the data as sent and
// where it lay. A listed OID fails without reaching the other library; an answer given here
// takes the place of the other library's.
class RecordingLibrary final : public platform::NdisLibrary {
  public:
    struct Request {
        std::uint8_t type = 0;
        std::uint32_t oid = 0;
        std::vector<std::uint8_t> data;
        const std::uint8_t* address = nullptr;
    };

    explicit RecordingLibrary(platform::NdisLibrary& inner) : inner_(inner) {}

    bool isWindowsNT() override { return inner_.isWindowsNT(); }
    std::uint32_t osGetPlatformVersion(std::uint32_t selector) override {
        return inner_.osGetPlatformVersion(selector);
    }
    std::uint32_t getAdapterRegistryInfo(platform::RegistryInfoRecord& record,
                                         const char* subkey) override {
        return inner_.getAdapterRegistryInfo(record, subkey);
    }
    std::int32_t openAdapter(const char* name) override { return inner_.openAdapter(name); }
    std::uint32_t getLastError() override { return inner_.getLastError(); }
    void closeAdapter(std::int32_t handle) override { inner_.closeAdapter(handle); }
    std::uint32_t makeNdisRequest(std::int32_t handle, platform::RequestBlock& block,
                                  std::span<std::uint8_t> buffer,
                                  platform::OverlappedRecord& overlapped) override {
        namespace rb = platform::request_block;
        Request request;
        request.type = block[rb::kTypeOffset];
        request.oid = platform::getU32(block.data() + rb::kOidOffset);
        request.data.assign(buffer.begin(), buffer.end());
        request.address = buffer.data();
        requests.push_back(request);
        if (onRequest) {
            onRequest(request);
        }
        if (failing.contains(request.oid)) {
            return 0xC0000001;
        }
        if (auto answer = answers.find(request.oid); answer != answers.end()) {
            std::copy_n(answer->second.begin(), std::min(answer->second.size(), buffer.size()),
                        buffer.begin());
            return 0;
        }
        return inner_.makeNdisRequest(handle, block, buffer, overlapped);
    }

    // The sets of one OID, in order.
    std::vector<Request> sets(std::uint32_t oid) const {
        std::vector<Request> found;
        for (const Request& request : requests) {
            if (request.type == platform::request_block::kSet && request.oid == oid) {
                found.push_back(request);
            }
        }
        return found;
    }

    std::vector<Request> requests;
    // Called with each request as it goes out.
    std::function<void(const Request&)> onRequest;
    std::set<std::uint32_t> failing;
    std::map<std::uint32_t, std::vector<std::uint8_t>> answers;

  private:
    platform::NdisLibrary& inner_;
};

// Upper-case hex digits of some bytes, no separators: as the simulator's request log shows
// them.
inline std::string hexOf(std::span<const std::uint8_t> bytes) {
    std::string text;
    char pair[3];
    for (std::uint8_t byte : bytes) {
        std::snprintf(pair, sizeof pair, "%02X", byte);
        text += pair;
    }
    return text;
}

inline sim::SimOptions quietSimulator() {
    sim::SimOptions options;
    options.diagnostics = [](std::string_view) {};
    return options;
}

class SettingsTest : public ::testing::Test {
  protected:
    SettingsTest() {
        registry.setString(key, kMarkerValue, "1");
        registry.setString(key, kDescriptionValue, "Wireless USB Adapter");
        registry.setString(key, "NetCfgInstanceId",
                           sim::Scenario::builtInDefault().adapters[0].device);
        ui::setErrorReportHandler([this](std::string_view text) { errors.emplace_back(text); });
    }
    ~SettingsTest() override { ui::setErrorReportHandler(nullptr); }

    // The window's start-up, run as the framework runs it (an error goes to the report).
    void start() {
        ui::dispatch([this] { form.FormCreate(); });
    }
    void store(const char* name, std::string_view text) { registry.setString(key, name, text); }
    std::string stored(const char* name) const {
        return registry.stringValue(key, name).value_or("<missing>");
    }
    std::string mirror(const char* name) const {
        return registry.stringValue(key + "\\Ndi\\Params\\" + name, "").value_or("<missing>");
    }
    // A page action as a user's click runs it.
    void click(ui::Button& button) { button.click(); }
    // The texts as a catalogue of these lines gives them.
    void loadCatalogue(std::string_view lines) {
        MessageCatalog catalogue;
        catalogue.loadFromBytes(lines);
        form.texts.load(catalogue);
    }

    const std::string key = std::string(class_key::kWindows2000) + "\\0000";
    platform::fake::FakeRegistry registry;
    platform::fake::FakeSystem system;
    platform::fake::FakeServiceManager services;
    sim::SimulatedNdisLibrary simulator{registry, "builtin_aps = yes\n[adapter]\n",
                                        quietSimulator()};
    RecordingLibrary library{simulator};
    CAdapter adapter{library, registry, services, system};
    ui::Application application;
    platform::fake::FakeUserStore userStore;
    platform::fake::FakeSecretSealer sealer;
    platform::fake::FakeDialogs dialogs;
    platform::fake::FakeUserFiles files;
    ProfileServices profileServices{userStore, sealer, dialogs, files};
    TMainForm form{application, system, adapter, &profileServices};
    std::vector<std::string> errors;
};

// An open infrastructure profile of network `ssid`, ticked for automatic connection when asked.
inline Profile openNetworkProfile(const std::string& name, const std::string& ssid,
                                  bool automatic = false) {
    Profile p;
    p.name = name;
    p.configuration.networkType = 1;
    p.configuration.ssid = ssid;
    p.encryption.encryptionLevel = 0;
    p.automatic = automatic;
    return p;
}

}  // namespace wlan::test
