// The signal history on the Status page: the core's ring of fixed size that drops its oldest
// point, one point per poll tick with gaps where the tick got no reading, shown by the plot; a
// note instead of lines in ad hoc mode, and a fresh start when another adapter comes into use.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/alloc/SteadyTickWorld.h"

namespace wlan::test {
namespace {

using Points = std::vector<std::pair<int, int>>;

Points pointsOf(const ui::HistoryPlot& plot) {
    Points points;
    for (int i = 0; i < plot.count(); ++i) {
        points.emplace_back(plot.point(i).first, plot.point(i).second);
    }
    return points;
}

Points pointsOf(const SignalHistory& history) {
    Points points;
    for (int i = 0; i < history.count(); ++i) {
        points.emplace_back(history.point(i).signal, history.point(i).quality);
    }
    return points;
}

TEST(SignalHistoryRing, KeepsTheNewestPointsOldestFirstAcrossTheWrap) {
    SignalHistory history;
    constexpr int kCapacity = SignalHistory::kCapacity;
    // Readings outside 0..100 are no readings.
    history.add(101, -5);
    history.add(0, 100);
    EXPECT_EQ(pointsOf(history), (Points{{-1, -1}, {0, 100}}));
    // Past the capacity, and around it twice more: the oldest points go first.
    for (int round = 0; round < 2 * kCapacity + 7; ++round) {
        history.add(round % 101, 100 - round % 101);
    }
    ASSERT_EQ(history.count(), kCapacity);
    const int firstKept = 2 * kCapacity + 7 - kCapacity;
    EXPECT_EQ(history.point(0).signal, firstKept % 101);
    EXPECT_EQ(history.point(kCapacity - 1).signal, (2 * kCapacity + 6) % 101);
    EXPECT_EQ(history.point(kCapacity - 1).quality, 100 - (2 * kCapacity + 6) % 101);
    EXPECT_EQ(history.point(kCapacity).signal, -1);  // beyond the points held
    history.clear();
    EXPECT_EQ(history.count(), 0);
    history.addGap();
    EXPECT_EQ(pointsOf(history), (Points{{-1, -1}}));
}

// The plot shows what it is given: the newest of more points than it has places.
TEST(SignalHistoryRing, ThePlotShowsTheNewestPointsItIsGiven) {
    ui::HistoryPlot plot(1, nullptr, {});
    std::vector<ui::PlotPoint> points(ui::HistoryPlot::kCapacity + 3);
    for (std::size_t i = 0; i < points.size(); ++i) {
        points[i] = {static_cast<std::int8_t>(i % 100), -1};
    }
    plot.setPoints(points);
    ASSERT_EQ(plot.count(), ui::HistoryPlot::kCapacity);
    EXPECT_EQ(plot.point(0).first, 3);
    plot.setPoints({});
    EXPECT_EQ(plot.count(), 0);
}

sim::Scenario withSignal(std::uint8_t level, int qualityLoss) {
    sim::Scenario scenario = sim::Scenario::builtInDefault();
    for (auto& point : scenario.accessPoints) {
        point.signal = level;
        point.qualityLoss = qualityLoss;
    }
    return scenario;
}

// Start-up's tick gives the first point; then one point per tick, as the Status page showed it.
// The longer spans: buckets of span / 120 on the points' clock, each the mean of its readings
// (rounded), a gap where none came; the clock leaping ahead leaves gaps, a whole plot of them
// at most, and eight hours of ticks still fill only the 120 buckets.
TEST(SignalHistoryRing, LongerSpansShowTheMeanOfEachBucket) {
    SignalHistory history;
    history.setSpan(1);  // 10 min: 5 s buckets
    EXPECT_EQ(history.spanMs(), 600'000u);
    for (const auto& [signal, at] : {std::pair{40, 0}, {51, 1000}, {60, 4999}, {90, 5000}}) {
        history.add(signal, signal / 2, static_cast<std::uint64_t>(at));
    }
    history.addGap(6000);
    history.add(10, -1, 16'000);  // two buckets without a tick between
    EXPECT_EQ(pointsOf(history), (Points{{50, 25}, {90, 45}, {-1, -1}, {10, -1}}));
    // The first span keeps one point a tick as before.
    history.setSpan(0);
    EXPECT_EQ(history.count(), 6);
    history.setSpan(SignalHistory::kSpanCount);  // no such span: kept
    EXPECT_EQ(history.span(), 0u);

    history.setSpan(1);
    history.add(70, 70, 16'000 + 3'600'000);
    ASSERT_EQ(history.count(), SignalHistory::kCapacity);
    EXPECT_EQ(history.gaps(), SignalHistory::kCapacity - 1);
    EXPECT_EQ(history.point(SignalHistory::kCapacity - 1).signal, 70);

    history.clear();
    history.setSpan(SignalHistory::kSpanCount - 1);  // 8 h: 4 min buckets
    for (std::uint64_t at = 0; at < 8 * 3'600'000u; at += 1000) {
        history.add(static_cast<int>(at / 3'600'000 * 10), 50, at);
    }
    ASSERT_EQ(history.count(), SignalHistory::kCapacity);
    EXPECT_EQ(history.point(0).signal, 0);
    EXPECT_EQ(history.point(SignalHistory::kCapacity - 1).signal, 70);
    EXPECT_EQ(history.gaps(), 0);
    EXPECT_EQ(history.spanMs(), 8 * 3'600'000u);
}

TEST(SignalHistory, OnePointPerTickWithGapsAndANoteInAdHocMode) {
    SteadyTickWorld world(withSignal(30, 4));
    TMainForm& f = world.form;
    auto& plot = f.status.SignalHistoryPlot;
    f.configuration.NetworkTypeComboBox.setItemIndex(1);
    f.signalHistory.clear();

    world.tick();
    world.library.replaceScenario(withSignal(12, 10));
    world.tick();
    // No configuration record: a gap, and the bars keep what they showed.
    world.library.replaceScenario([] {
        sim::Scenario failing = withSignal(12, 10);
        failing.adapters[0].failOids.push_back(0xFF000002);
        return failing;
    }());
    world.tick();
    world.library.replaceScenario(withSignal(50, 0));
    world.tick();
    EXPECT_EQ(pointsOf(plot), (Points{{75, 90}, {30, 75}, {-1, -1}, {100, 100}}));
    EXPECT_EQ(plot.note(), "");

    // Ad hoc: the bars are full by rule, so the plot draws no line and says why.
    f.configuration.NetworkTypeComboBox.setItemIndex(0);
    world.tick();
    EXPECT_EQ(plot.point(plot.count() - 1).first, -1);
    EXPECT_EQ(plot.note(), f.texts[TextId::AdHocHistory]);
    f.configuration.NetworkTypeComboBox.setItemIndex(1);
    world.tick();
    EXPECT_EQ(plot.note(), "");
    EXPECT_EQ(plot.point(plot.count() - 1).first, 100);
}

// The adapter going away leaves gaps; the same adapter back keeps its history, another one
// starts afresh.
TEST(SignalHistory, AnotherAdapterInUseStartsAFreshHistory) {
    SteadyTickWorld world;
    TMainForm& f = world.form;
    auto& plot = f.status.SignalHistoryPlot;
    f.configuration.NetworkTypeComboBox.setItemIndex(1);
    world.tick();
    const int held = plot.count();
    ASSERT_GE(held, 2);

    sim::Scenario unplugged = sim::Scenario::builtInDefault();
    unplugged.adapters[0].plugged = false;
    world.library.replaceScenario(unplugged);
    world.tick();
    EXPECT_EQ(plot.count(), held + 1);
    EXPECT_EQ(plot.point(held).first, -1);

    world.library.replaceScenario(sim::Scenario::builtInDefault());
    world.tick();
    ASSERT_TRUE(f.session.AdapterReady());
    EXPECT_EQ(plot.count(), held + 2);

    // A second adapter under the next class subkey; the first goes.
    sim::Scenario other = sim::Scenario::builtInDefault();
    other.adapters[0].plugged = false;
    sim::AdapterSpec second = other.adapters[0];
    second.device = "{0B1C2D3E-4F50-6172-8394-A5B6C7D8E9F0}";
    second.subkey = "0001";
    second.plugged = true;
    other.adapters.push_back(second);
    const std::string key = std::string(class_key::kWindows2000) + "\\0001";
    world.registry.setString(key, "DriverDesc", "Second Wireless USB Adapter");
    world.registry.setString(key, "NetCfgInstanceId", second.device);
    world.registry.setString(key, kMarkerValue, "1");
    world.registry.setString(key, "Operating_Mode", "1");
    world.library.replaceScenario(other);
    world.tick();
    world.tick();
    ASSERT_TRUE(f.session.AdapterReady());
    EXPECT_NE(f.session.CurrentAdapterIndex(), 0);
    EXPECT_LE(plot.count(), 2);
    EXPECT_GE(plot.point(plot.count() - 1).first, 0);
}

}  // namespace
}  // namespace wlan::test
