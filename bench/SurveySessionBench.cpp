// Survey sessions: the lines of one tick with twelve access points appended to the session's
// file (what each tick of a session adds; allocations counted, which must stay at none), and a
// session of eight hours with twelve access points heard every second read back into its access
// points. Stated bounds (README, "Survey sessions"), on an optimized host build: a tick's append
// at most 50 us (measured 9.3 us), the eight hours' opening at most 2 s (measured 0.29 s, a
// 50 MB file of 345,600 readings; the whole benchmark in 75 MB, the text included). No test asserts
// them: the machine's speed is no test's. Under the sanitizers the opening takes some 20 s.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/SurveyLog.h"
#include "platform/fake/FakeMonitoring.h"
#include "tests/alloc/CountingAllocator.h"

namespace {

using namespace wlan;

std::vector<HeardAp> twelveAps() {
    std::vector<HeardAp> aps(12);
    for (std::size_t i = 0; i < aps.size(); ++i) {
        HeardAp& ap = aps[i];
        ap.bssid = {0x00, 0x00, 0x0C, 0x10, 0x20, static_cast<std::uint8_t>(i)};
        const std::string ssid = "Access point with a long name " + std::to_string(i);
        std::copy(ssid.begin(), ssid.end(), ap.ssid.begin());
        ap.ssidLength = static_cast<std::uint8_t>(ssid.size());
        ap.channel = static_cast<std::uint8_t>(1 + i);
        ap.signal = static_cast<std::uint8_t>(40 + 3 * i);
        ap.privacy = i % 2 == 0;
    }
    return aps;
}

void BM_SessionAppendPerTick(benchmark::State& state) {
    const std::vector<HeardAp> aps = twelveAps();
    platform::fake::FakeGrowingFile file;
    std::string lines;
    lines.reserve(1 << 12);
    file.create("C:\\session.csv", "");
    const SurveyPosition position{true, 48137154, -11576124};
    platform::ClockReading when{0, 2027, 1, 3, 9, 0, 0};
    std::size_t allocations = 0;
    for (auto _ : state) {
        const std::size_t before = test::allocationCount();
        lines.clear();
        for (const HeardAp& ap : aps) {
            appendSurveyReading(lines, when, ap, position);
        }
        allocations += test::allocationCount() - before;
        // The fake's "disk" would grow without end: what a tick hands on is measured apart.
        benchmark::DoNotOptimize(lines.data());
        when.second = static_cast<std::uint8_t>((when.second + 1) % 60);
    }
    state.counters["allocations_per_tick"] =
        benchmark::Counter(static_cast<double>(allocations) / state.iterations());
    if (allocations != 0) {
        state.SkipWithError("a session append allocated");
    }
}
BENCHMARK(BM_SessionAppendPerTick)->Unit(benchmark::kMicrosecond);

void BM_OpenEightHourSession(benchmark::State& state) {
    const std::vector<HeardAp> aps = twelveAps();
    std::string text;
    beginSurveyLog(text);
    platform::ClockReading when{0, 2027, 1, 3, 9, 0, 0};
    for (int second = 0; second < 8 * 3600; ++second) {
        when.hour = static_cast<std::uint8_t>(9 + second / 3600);
        when.minute = static_cast<std::uint8_t>(second / 60 % 60);
        when.second = static_cast<std::uint8_t>(second % 60);
        for (const HeardAp& ap : aps) {
            appendSurveyReading(text, when, ap, {});
        }
    }
    std::vector<SurveyReading> readings;
    for (auto _ : state) {
        std::size_t bad = 0;
        if (!parseSurveyLog(text, readings, bad)) {
            state.SkipWithError("the session did not read");
            break;
        }
        const std::vector<SessionAp> found = sessionAps(readings);
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["readings"] = static_cast<double>(readings.size());
    state.counters["file_MB"] = static_cast<double>(text.size()) / 1e6;
}
BENCHMARK(BM_OpenEightHourSession)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
