// One refresh of each monitoring page on the host, through the simulated access library: the
// Status page (two requests), the Counter page (one) and a listing of twelve access points
// (one 555-byte request and sixty cells). The allocations are counted too.
#include <benchmark/benchmark.h>

#include <string>

#include "tests/alloc/CountingAllocator.h"
#include "tests/alloc/SteadyTickWorld.h"

namespace {

using wlan::test::SteadyTickWorld;

wlan::sim::Scenario twelveAccessPoints() {
    wlan::sim::Scenario scenario = wlan::sim::Scenario::builtInDefault();
    scenario.accessPoints.clear();
    for (int i = 0; i < 12; ++i) {
        wlan::sim::AccessPointSpec ap;
        ap.bssid = {0x02, 0x11, 0x22, 0x33, 0x44, static_cast<std::uint8_t>(i)};
        ap.ssid = "Access point number " + std::to_string(i);
        ap.channel = static_cast<std::uint8_t>(1 + i);
        ap.signal = static_cast<std::uint8_t>(3 * i);
        ap.privacy = i % 2 == 0;
        scenario.accessPoints.push_back(ap);
    }
    return scenario;
}

template <typename Refresh>
void run(benchmark::State& state, SteadyTickWorld& world, Refresh refresh) {
    refresh(world);  // the first refresh sizes the texts
    std::size_t before = wlan::test::allocationCount();
    for (auto _ : state) {
        refresh(world);
    }
    state.counters["allocations_per_refresh"] = benchmark::Counter(
        static_cast<double>(wlan::test::allocationCount() - before) / state.iterations());
}

void BM_StatusRefresh(benchmark::State& state) {
    SteadyTickWorld world;
    run(state, world, [](SteadyTickWorld& w) { w.form.status.StatusTabSheetShow(); });
}
BENCHMARK(BM_StatusRefresh);

void BM_CounterRefresh(benchmark::State& state) {
    SteadyTickWorld world;
    run(state, world, [](SteadyTickWorld& w) { w.form.counter.CounterTabSheetShow(); });
}
BENCHMARK(BM_CounterRefresh);

void BM_ApListingTwelveEntries(benchmark::State& state) {
    SteadyTickWorld world(twelveAccessPoints());
    run(state, world, [](SteadyTickWorld& w) { w.form.apBrowser.ApBrowserTabSheetShow(); });
    state.counters["rows"] = world.form.apBrowser.APSStringGrid.rowCount();
}
BENCHMARK(BM_ApListingTwelveEntries);

}  // namespace
