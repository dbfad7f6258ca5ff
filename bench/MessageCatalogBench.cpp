// Start-up cost of the message catalogue: reading a full 200-line messages.txt and the 73
// lookups the program makes for its texts.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "adapter/Adapter.h"
#include "app/MessageCatalog.h"
#include "platform/fake/FakeRegistry.h"
#include "platform/fake/FakeServiceManager.h"
#include "platform/fake/FakeSystem.h"
#include "shell/MainForm.h"
#include "sim/SimulatedNdisLibrary.h"

namespace {

using wlan::MessageCatalog;

// The keys the program looks up, in the order it applies them.
constexpr const auto& kWindowKeys = wlan::kCatalogueKeys;

// A translated catalogue as shipped: a comment header, every window key with a text and a
// trailing comment, and other keys filling the file up to its last line read. With `keysLast` the
// window's keys sit after the filler, so each lookup scans most of the table.
std::string fullCatalogue(bool keysLast) {
    std::string header = "** Wireless USB utility - message catalogue\r\n**\r\n";
    std::string keys;
    for (std::string_view windowKey : kWindowKeys) {
        const std::string key(windowKey);
        keys += key + "    Translated text for " + key + "   ** note\r\n";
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

// The 73 lookups of start-up, each into the string the window keeps; arg 1 puts the window's
// keys behind 126 other entries.
void BM_LookupWindowKeys(benchmark::State& state) {
    MessageCatalog catalog;
    catalog.loadFromBytes(fullCatalogue(state.range(0) != 0));
    std::string buffer;
    for (auto _ : state) {
        int hits = 0;
        for (std::string_view key : kWindowKeys) {
            hits += catalog.lookup(key, buffer) ? 1 : 0;
        }
        benchmark::DoNotOptimize(hits);
        benchmark::DoNotOptimize(buffer.data());
    }
}
BENCHMARK(BM_LookupWindowKeys)->Arg(0)->Arg(1);

// No catalogue entry matches: every lookup scans every entry.
void BM_LookupAllMiss(benchmark::State& state) {
    std::string text;
    for (int i = 0; i < MessageCatalog::kMaxLines; ++i) {
        text += "OTHER_KEY_" + std::to_string(i) + " text\n";
    }
    MessageCatalog catalog;
    catalog.loadFromBytes(text);
    std::string buffer;
    for (auto _ : state) {
        int hits = 0;
        for (std::string_view key : kWindowKeys) {
            hits += catalog.lookup(key, buffer) ? 1 : 0;
        }
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(BM_LookupAllMiss);

// Start-up's whole catalogue step: reading the file and putting the 73 texts in their places.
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
