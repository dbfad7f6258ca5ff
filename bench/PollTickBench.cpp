// One steady poll tick on the host: the adapter re-opened through the simulated access library
// and the pages refreshed, with the allocations it makes counted.
#include <benchmark/benchmark.h>

#include "tests/alloc/CountingAllocator.h"
#include "tests/alloc/SteadyTickWorld.h"

namespace {

void BM_SteadyPollTick(benchmark::State& state) {
    wlan::test::SteadyTickWorld world;
    std::size_t before = wlan::test::allocationCount();
    for (auto _ : state) {
        world.tick();
    }
    std::size_t allocations = wlan::test::allocationCount() - before;
    state.counters["allocations_per_tick"] =
        benchmark::Counter(static_cast<double>(allocations) / state.iterations());
    if (allocations != 0) {
        state.SkipWithError("the steady tick allocated");
    }
}
BENCHMARK(BM_SteadyPollTick);

}  // namespace
