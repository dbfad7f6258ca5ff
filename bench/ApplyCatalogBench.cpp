// Start-up's catalogue step: reading a full 200-line messages.txt and putting the 72 texts into
// the main window.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "adapter/Adapter.h"
#include "app/MainForm.h"
#include "platform/fake/FakeRegistry.h"
#include "platform/fake/FakeServiceManager.h"
#include "platform/fake/FakeSystem.h"
#include "sim/SimulatedNdisLibrary.h"

namespace {

// Measures one start-up step: loading a message file from disk and applying it to a main form
// built on fake platform objects and a simulated access library. The key table feeds a generator
// that builds the catalogue text in memory, and the benchmark writes that text to a temporary file
// once. Each timed pass then loads the file into the form's catalogue and applies it, in that
// order. Building the world, writing the file and deleting it stay outside the timing.
const char* const kWindowKeys[] = {"UTILITY_NAME",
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
                                   "MENU_EXIT_LABEL"};

// 200 lines: the window's 72 keys after 128 others, so every lookup walks past most entries.
std::string fullCatalogue() {
    std::string text;
    // The filler count goes with the size of the key table: 128 + 72 = 200 lines. A key added to
    // the table needs one filler line fewer to keep that total.
    for (int i = 0; i < 128; ++i) {
        // Each line is a key, a space and the text, closed by a newline; i = 5 gives "OTHER_KEY_5
        // Some text for an unused entry".
        text += "OTHER_KEY_" + std::to_string(i) + " Some text for an unused entry\n";
    }
    for (const char* key : kWindowKeys) {
        // The first operand must be a std::string, because two character pointers cannot be joined
        // with +. SCAN_BUTTON becomes "SCAN_BUTTON Replaced text of SCAN_BUTTON".
        text += std::string(key) + " Replaced text of " + key + "\n";
    }
    return text;
}

void BM_LoadAndApplyCatalogue(benchmark::State& state) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / "wlanutil-bench-messages.txt";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the first load opens it. Binary mode keeps each newline a single byte on Windows
    // too.
    std::ofstream(file, std::ios::binary) << fullCatalogue();
    // The order of these locals matters: the library is built from the registry, the adapter from
    // the library and the fakes, and the form from the adapter. Destruction runs in reverse, so
    // the form goes first.
    wlan::platform::fake::FakeRegistry registry;
    wlan::platform::fake::FakeSystem system;
    wlan::platform::fake::FakeServiceManager services;
    wlan::sim::SimulatedNdisLibrary library{registry, wlan::sim::Scenario::builtInDefault()};
    wlan::CAdapter adapter{library, registry, services, system};
    wlan::ui::Application application;
    wlan::TMainForm form{application, system, adapter};
    // The same form serves every pass, so from the second pass on the texts replace those of the
    // pass before.
    for (auto _ : state) {
        // The temporary string lives until the call returns, so its pointer stays valid
        // throughout; making it is part of the measured time.
        form.catalog.load(file.string().c_str());
        form.ApplyCatalog();
    }
    benchmark::DoNotOptimize(form.MainForm.caption().data());
    // Deleted only after the loop, since each pass opens the file again.
    std::filesystem::remove(file);
}
BENCHMARK(BM_LoadAndApplyCatalogue)->Unit(benchmark::kMicrosecond);

}  // namespace
