// The adapter object's hot paths through the seams: one request round trip, the reopen the poll
// tick makes every second, and a discovery over a full class key.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <string>

#include "adapter/Adapter.h"
#include "adapter/Oids.h"
#include "platform/fake/FakeRegistry.h"
#include "platform/fake/FakeServiceManager.h"
#include "platform/fake/FakeSystem.h"
#include "sim/SimulatedNdisLibrary.h"

namespace {

using namespace wlan;

sim::SimOptions quiet() {
    sim::SimOptions options;
    options.diagnostics = [](std::string_view) {};
    return options;
}

// A Windows 2000 class key with `count` marked driver keys, each with a plugged adapter.
sim::Scenario markedAdapters(platform::fake::FakeRegistry& registry, int count) {
    sim::Scenario scenario;
    for (int i = 0; i < count; ++i) {
        char subkey[12];
        char device[40];
        std::snprintf(subkey, sizeof subkey, "%04d", i);
        std::snprintf(device, sizeof device, "{BENCH-%04d}", i);
        std::string key = std::string(class_key::kWindows2000) + "\\" + subkey;
        registry.setString(key, kMarkerValue, "1");
        registry.setString(key, kDescriptionValue, "Wireless USB Adapter");
        registry.setString(key, "NetCfgInstanceId", device);
        sim::AdapterSpec spec;
        spec.subkey = subkey;
        spec.device = device;
        scenario.adapters.push_back(spec);
    }
    return scenario;
}

struct BenchWorld {
    explicit BenchWorld(int adapters)
        : library(registry, markedAdapters(registry, adapters), quiet()) {}

    platform::fake::FakeRegistry registry;
    platform::fake::FakeSystem system;
    platform::fake::FakeServiceManager services;
    sim::SimulatedNdisLibrary library;
    CAdapter adapter{library, registry, services, system};
};

void BM_QueryOidConfigRecord(benchmark::State& state) {
    BenchWorld world(1);
    if (!world.adapter.Open(0)) {
        state.SkipWithError("the adapter did not open");
        return;
    }
    std::array<std::uint8_t, record_size::kConfig> config{};
    for (auto _ : state) {
        benchmark::DoNotOptimize(world.adapter.QueryOid(oid::kConfig, config));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_QueryOidConfigRecord);

// What the poll tick does to the adapter every second: close it and open it again.
void BM_ReopenAdapter(benchmark::State& state) {
    BenchWorld world(1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(world.adapter.Open(0));
        world.system.clearStdout();
    }
}
BENCHMARK(BM_ReopenAdapter);

// Twenty marked candidates; the fake system returns from the settle waits at once, so this is
// the cost of the registry walk, the 200,000 message pumps and the twenty probes.
void BM_FindAdaptersTwentyMarked(benchmark::State& state) {
    BenchWorld world(CAdapter::kMaxAdapters);
    for (auto _ : state) {
        world.adapter.PrepareDiscovery();
        benchmark::DoNotOptimize(world.adapter.FindAdapters());
        world.system.clearStdout();
    }
    state.counters["listed"] = world.adapter.listCount();
}
BENCHMARK(BM_FindAdaptersTwentyMarked)->Unit(benchmark::kMicrosecond);

}  // namespace
