// Start-up cost of the message catalogue: reading a full 200-line messages.txt and the 72
// lookups the main window makes for its captions.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "adapter/Adapter.h"
#include "app/MainForm.h"
#include "app/MessageCatalog.h"
#include "platform/fake/FakeRegistry.h"
#include "platform/fake/FakeServiceManager.h"
#include "platform/fake/FakeSystem.h"
#include "sim/SimulatedNdisLibrary.h"

namespace {

using wlan::MessageCatalog;

// The keys the main window looks up, in the order it applies them.
constexpr std::array<const char*, 72> kWindowKeys = {
    "UTILITY_NAME",
    "STATUS_TABSHEET",
    "MAC_ADDRESS_LABEL",
    "CHANNEL_LABEL",
    "SSID_LABEL",
    "STATUS_LABEL",
    "SIGNAL_LABEL",
    "LINK_QUALITY_LABEL",
    "CONNECT_WITH_MESSAGE",
    "DISCONNECT_WITH_MESSAGE",
    "COUNTER_TABSHEET",
    "COUNTER_TX_LABEL",
    "COUNTER_RX_LABEL",
    "DATA_PACKETS_GROUPBOX",
    "DATA_SUCCESSFUL_LABEL",
    "DATA_UNSUCCESSFUL_LABEL",
    "MGMT_PACKETS_GROUPBOX",
    "MGMT_SUCCESSFUL_LABEL",
    "MGMT_UNSUCCESSFUL_LABEL",
    "REJECTED_PACKETS_LABEL",
    "CLEAR_BUTTON",
    "APBROWSER_TABSHEET",
    "APSSTRINGGRID_BSSID",
    "APSSTRINGGRID_SSID",
    "APSSTRINGGRID_CHANNEL",
    "APSSTRINGGRID_SIGNAL",
    "APSSTRINGGRID_ENCRYPTION",
    "SCAN_BUTTON",
    "STOP_BUTTON",
    "CONFIGURATION_TABSHEET",
    "NETWORK_TYPE_LABEL",
    "NETWORK_TYPE_SELECT1",
    "NETWORK_TYPE_SELECT2",
    "CCHANNEL_LABEL",
    "CSSID_LABEL",
    "TX_RATE_LABEL",
    "PREAMBLE_LABEL",
    "RTS_THRESHOLD_LABEL",
    "FRAGMENTATION_THRESHOLD_LABEL",
    "CHANGE_BUTTON",
    "ENCRYPTION_TABSHEET",
    "ENCRYPTION_LABEL",
    "ENCRYPTION_SELECT1",
    "ENCRYPTION_SELECT2",
    "ENCRYPTION_SELECT3",
    "KEY1_LABEL",
    "KEY2_LABEL",
    "KEY3_LABEL",
    "KEY4_LABEL",
    "WEP_ID_LABEL",
    "WEP_ID_SELECT1",
    "WEP_ID_SELECT2",
    "WEP_ID_SELECT3",
    "WEP_ID_SELECT4",
    "WEP_MODE_LABEL",
    "WEP_MODE_SELECT1",
    "WEP_MODE_SELECT2",
    "AUTHENTICATION_LABEL",
    "AUTHENTICATION_SELECT1",
    "AUTHENTICATION_SELECT2",
    "MODIFY_BUTTON",
    "ADAPTER_LABEL",
    "ERROR_KEY_MESSAGE",
    "ABOUT_TABSHEET",
    "COPYRIGHT_LABEL1",
    "COPYRIGHT_LABEL2",
    "COPYRIGHT_LABEL3",
    "DRIVER_LABEL",
    "FIRMWARE_LABEL",
    "APPLICATION_LABEL",
    "MENU_RESTORE_LABEL",
    "MENU_EXIT_LABEL",
};

// A translated catalogue as shipped: a comment header, every window key with a text and a
// trailing comment, and other keys filling the file up to its 200th line. With `keysLast` the
// window's keys sit after the filler, so each lookup scans most of the table.
std::string fullCatalogue(bool keysLast) {
    std::string header = "** Wireless USB utility - message catalogue\r\n**\r\n";
    std::string keys;
    for (const char* key : kWindowKeys) {
        keys += std::string(key) + "    Translated text for " + key + "   ** note\r\n";
    }
    std::string filler;
    for (int i = 0; 2 + int(kWindowKeys.size()) + i < MessageCatalog::kMaxLines; ++i) {
        filler += "UNUSED_KEY_" + std::to_string(i) + " Some other wording\r\n";
    }
    return keysLast ? header + filler + keys : header + keys + filler;
}

void BM_LoadFromBytes(benchmark::State& state) {
    const std::string text = fullCatalogue(false);
    MessageCatalog catalog;
    for (auto _ : state) {
        catalog.loadFromBytes(text);
        benchmark::DoNotOptimize(catalog.count());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}
BENCHMARK(BM_LoadFromBytes);

void BM_LoadFromFile(benchmark::State& state) {
    const auto path = std::filesystem::temp_directory_path() / "wlanutil-bench-messages.txt";
    const std::string text = fullCatalogue(false);
    std::ofstream(path, std::ios::binary) << text;
    MessageCatalog catalog;
    for (auto _ : state) {
        catalog.load(path.string().c_str());
        benchmark::DoNotOptimize(catalog.count());
    }
    std::filesystem::remove(path);
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}
BENCHMARK(BM_LoadFromFile);

// The 72 lookups of start-up into the window's 256-byte text buffers; arg 1 puts the window's
// keys behind 126 other entries.
void BM_Lookup72WindowKeys(benchmark::State& state) {
    MessageCatalog catalog;
    catalog.loadFromBytes(fullCatalogue(state.range(0) != 0));
    std::array<char, MessageCatalog::kLookupBufferSize> buffer{};
    for (auto _ : state) {
        int hits = 0;
        for (const char* key : kWindowKeys) {
            hits += catalog.lookup(key, std::span<char>(buffer)) ? 1 : 0;
        }
        benchmark::DoNotOptimize(hits);
        benchmark::DoNotOptimize(buffer.data());
    }
}
BENCHMARK(BM_Lookup72WindowKeys)->Arg(0)->Arg(1);

// No catalogue entry matches: every lookup scans all 200 entries.
void BM_Lookup72AllMiss(benchmark::State& state) {
    std::string text;
    for (int i = 0; i < MessageCatalog::kMaxLines; ++i) {
        text += "OTHER_KEY_" + std::to_string(i) + " text\n";
    }
    MessageCatalog catalog;
    catalog.loadFromBytes(text);
    std::array<char, MessageCatalog::kLookupBufferSize> buffer{};
    for (auto _ : state) {
        int hits = 0;
        for (const char* key : kWindowKeys) {
            hits += catalog.lookup(key, std::span<char>(buffer)) ? 1 : 0;
        }
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(BM_Lookup72AllMiss);

// Start-up's whole catalogue step: reading the file and putting the 72 texts into the window.
void BM_LoadAndApplyToWindow(benchmark::State& state) {
    const auto path = std::filesystem::temp_directory_path() / "wlanutil-bench-apply.txt";
    std::ofstream(path, std::ios::binary) << fullCatalogue(true);
    wlan::platform::fake::FakeRegistry registry;
    wlan::platform::fake::FakeSystem system;
    wlan::platform::fake::FakeServiceManager services;
    wlan::sim::SimulatedNdisLibrary library{registry, wlan::sim::Scenario::builtInDefault()};
    wlan::CAdapter adapter{library, registry, services, system};
    wlan::ui::Application application;
    wlan::TMainForm form{application, system, adapter};
    for (auto _ : state) {
        form.catalog.load(path.string().c_str());
        form.ApplyCatalog();
    }
    benchmark::DoNotOptimize(form.MainForm.caption().data());
    std::filesystem::remove(path);
}
BENCHMARK(BM_LoadAndApplyToWindow)->Unit(benchmark::kMicrosecond);

}  // namespace
