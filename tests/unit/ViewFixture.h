#pragma once
// The monitoring pages over an open adapter whose driver answers from a table: each OID either
// answers (a query gets the table's bytes) or fails. Every request is kept with a copy of the
// data it carried, so a test can check the exact bytes the program sent.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "AdapterTestDoubles.h"
#include "adapter/Oids.h"
#include "platform/fake/FakeSerialPort.h"
#include "platform/fake/FakeUserStore.h"
#include "shell/MainForm.h"

namespace wlan {

// A survey session put in a state of the test's choosing (SurveySession's friend).
struct SurveySessionTestAccess {
    static SurveyMemory& memory(SurveySession& survey) { return survey.memory_; }
    static void setScanning(SurveySession& survey, bool scanning) {
        survey.scanOwner_ = scanning ? ScanOwner::ApBrowser : ScanOwner::None;
    }
};

}  // namespace wlan

namespace wlan::test {

class AnsweringLibrary : public ScriptedNdisLibrary {
  public:
    struct Sent {
        std::uint8_t type = 0;
        std::uint32_t oid = 0;
        std::vector<std::uint8_t> data;
    };
    // Status the library returns for a request the driver refuses (NDIS_STATUS_INVALID_OID).
    static constexpr std::uint32_t kRefused = 0xC0010017;

    std::map<std::uint32_t, std::vector<std::uint8_t>> answers;
    std::set<std::uint32_t> failing;
    std::vector<Sent> sent;

    std::uint32_t makeNdisRequest(std::int32_t handle, platform::RequestBlock& block,
                                  std::span<std::uint8_t> buffer,
                                  platform::OverlappedRecord& overlapped) override {
        std::uint32_t result =
            ScriptedNdisLibrary::makeNdisRequest(handle, block, buffer, overlapped);
        namespace rb = platform::request_block;
        std::uint32_t oid = platform::getU32(block.data() + rb::kOidOffset);
        sent.push_back({block[rb::kTypeOffset], oid, {buffer.begin(), buffer.end()}});
        if (result != 0) {
            return result;
        }
        auto answer = answers.find(oid);
        if (failing.contains(oid) || answer == answers.end()) {
            return kRefused;
        }
        if (block[rb::kTypeOffset] == rb::kQuery) {
            std::copy_n(answer->second.begin(), std::min(answer->second.size(), buffer.size()),
                        buffer.begin());
        }
        return 0;
    }

    // The requests from `from` on, each as "query 0xFF010005 555" or "set ...".
    std::vector<std::string> requestsSince(std::size_t from) const {
        std::vector<std::string> lines;
        for (std::size_t i = from; i < sent.size(); ++i) {
            char line[40];
            std::snprintf(line, sizeof line, "%s 0x%08X %zu", sent[i].type == 0 ? "query" : "set",
                          static_cast<unsigned>(sent[i].oid), sent[i].data.size());
            lines.emplace_back(line);
        }
        return lines;
    }
};

// One adapter open and ready, listed and selected in the selector, with its driver key.
class ViewTest : public ::testing::Test {
  protected:
    static constexpr const char* kDriverKey =
        "System\\CurrentControlSet\\Services\\Class\\Net\\0000";

    ViewTest() {
        registry.createKeyPath(kDriverKey);
        registry.setString(kDriverKey, "Operating_Mode", "0");
        registry.setString(kDriverKey, "ESSID", "Before");
        library.plugged.insert("0000");
        library.infos["0000"] = {"Adapter", ""};
        AdapterTestAccess::setListEntry(adapter, 0, 0, "Wireless USB Adapter", kDriverKey);
        AdapterTestAccess::setListCount(adapter, 1);
        EXPECT_TRUE(adapter.Open(0));
        form.AdapterComboBox.addItem(adapter.description(0));
        form.AdapterComboBox.setItemIndex(0);
        form.session.setAdapterReady(true);
        library.answers[oid::k8023CurrentAddress] = {0x00, 0x60, 0xB3, 0x0A, 0xBC, 0xFF};
        library.answers[oid::kConfig] = std::vector<std::uint8_t>(record_size::kConfig, 0);
        vendorDriver();
    }

    // The driver flavours: a standard one answers the 802.11 requests (the probe included)
    // besides the vendor ones; a vendor driver refuses them.
    void standardDriver() {
        library.answers[oid::k80211NetworkTypeInUse] = {1, 0, 0, 0};
        library.answers[oid::k80211BssidListScan] = {};
        library.answers[oid::k80211Ssid] = {};
        vendorRequests();
    }
    void vendorDriver() {
        library.answers.erase(oid::k80211NetworkTypeInUse);
        library.answers.erase(oid::k80211BssidListScan);
        library.answers.erase(oid::k80211Ssid);
        vendorRequests();
    }
    void vendorRequests() {
        for (std::uint32_t vendor :
             {oid::kScanStart, oid::kScanStop, oid::kJoin, oid::kClearStatistics}) {
            library.answers[vendor] = {};
        }
    }

    std::size_t mark() const { return library.sent.size(); }
    std::vector<std::string> requestsSince(std::size_t from) const {
        return library.requestsSince(from);
    }
    std::string driverParam(const char* name) const {
        return registry.stringValue(kDriverKey, name).value_or("<missing>");
    }
    // The texts as a catalogue of these lines gives them.
    void loadCatalogue(std::string_view lines) {
        MessageCatalog catalogue;
        catalogue.loadFromBytes(lines);
        form.texts.load(catalogue);
    }

    platform::fake::FakeRegistry registry;
    platform::fake::FakeSystem system;
    platform::fake::FakeServiceManager services;
    AnsweringLibrary library;
    CAdapter adapter{library, registry, services, system};
    ui::Application application;
    platform::fake::FakeUserStore userStore;
    platform::fake::FakeSecretSealer sealer;
    platform::fake::FakeDialogs dialogs;
    platform::fake::FakeUserFiles files;
    ProfileServices profileServices{userStore, sealer, dialogs, files};
    // No tone and no recording, as without these services; a GPS receiver's port.
    platform::NoTonePlayer noTones;
    platform::NoGrowingFile noRecordFile;
    platform::NoGrowingFile noSessionFile;
    platform::fake::FakeSerialPort gpsPort;
    MonitoringServices monitoring{noTones, noRecordFile, noSessionFile, &gpsPort};
    TMainForm form{application, system, adapter, &profileServices, &monitoring};
};

}  // namespace wlan::test
