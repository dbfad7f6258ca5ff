// The poll tick runs every second for as long as the program runs: once the adapter is open
// and nothing changes, a tick must not touch the heap, whichever page refreshes with it.
#include <gtest/gtest.h>

#include <algorithm>

#include "CountingAllocator.h"
#include "SteadyTickWorld.h"

namespace wlan::test {
namespace {

// Ticks after the first one on the page allocate nothing.
void expectSteadyTicksAllocateNothing(SteadyTickWorld& world) {
    world.tick();
    for (int i = 0; i < 5; ++i) {
        std::size_t before = allocationCount();
        world.tick();
        EXPECT_EQ(allocationCount() - before, 0u) << "tick " << i;
    }
}

TEST(SteadyTickAllocation, ATickWithTheAdapterStillOpenAllocatesNothing) {
    SteadyTickWorld world;
    ASSERT_TRUE(world.form.session.AdapterReady());
    for (int i = 0; i < 5; ++i) {
        std::size_t before = allocationCount();
        world.tick();
        EXPECT_EQ(allocationCount() - before, 0u) << "tick " << i;
    }
    EXPECT_TRUE(world.form.session.AdapterReady());
}

TEST(SteadyTickAllocation, ATickThatReadsTheCountersAllocatesNothing) {
    SteadyTickWorld world;
    world.form.MainPageControl.userSelectPage(1);
    expectSteadyTicksAllocateNothing(world);
    // The counters did change on every tick.
    EXPECT_NE(world.form.counter.DataTxSuccessfulLabel.caption(), "1000");
}

// Twelve access points with SSIDs too long for a string's inner buffer.
sim::Scenario twelveAccessPoints() {
    sim::Scenario scenario = sim::Scenario::builtInDefault();
    scenario.accessPoints.clear();
    for (int i = 0; i < 12; ++i) {
        sim::AccessPointSpec ap;
        ap.bssid = {0x02, 0, 0, 0, 0, static_cast<std::uint8_t>(i)};
        ap.ssid = "Access point with a long name " + std::to_string(i);
        ap.channel = static_cast<std::uint8_t>(1 + i);
        ap.signal = static_cast<std::uint8_t>(3 * i);
        scenario.accessPoints.push_back(ap);
    }
    return scenario;
}

TEST(SteadyTickAllocation, ATickThatListsAScanAllocatesNothing) {
    SteadyTickWorld world(twelveAccessPoints());
    world.form.MainPageControl.userSelectPage(2);
    world.form.apBrowser.ScanButton.click();
    ASSERT_TRUE(world.form.survey.ScanActive());
    expectSteadyTicksAllocateNothing(world);
    EXPECT_EQ(world.form.apBrowser.APSStringGrid.rowCount(), 13);
    // Ordered by signal, strongest first: the refreshes of the scan keep that order, and the
    // signal history takes its point, without the heap.
    world.form.apBrowser.APSStringGrid.userClickedHeading(kSignalColumn);
    expectSteadyTicksAllocateNothing(world);
    EXPECT_EQ(world.form.apBrowser.APSStringGrid.cell(1, 1), "Access point with a long name 11");
    EXPECT_GT(world.form.status.SignalHistoryPlot.count(), 10);
}

// A survey session appends a line per access point heard and flushes them on every tick: the
// lines are built in the session's own buffer, made once. The GPS receiver's sentence of each
// tick, its position and the line that shows it take no heap either.
TEST(SteadyTickAllocation, ATickThatAppendsToASurveySessionAllocatesNothing) {
    SteadyTickWorld world(twelveAccessPoints());
    platform::fake::FakeGrowingFile file;
    world.form.MainPageControl.userSelectPage(2);
    world.form.apBrowser.ScanButton.click();
    ASSERT_TRUE(world.form.survey.startLog(file, "C:\\session.csv").ok());
    file.files["C:\\session.csv"].reserve(1 << 20);
    file.unflushed.reserve(1 << 16);
    world.gpsPort.every =
        "$GPGGA,123519,4808.22924,N,01134.56744,W,1,08,0.9,545.4,M,46.9,M,,*5F\r\n";
    world.form.gps.choose({1, 4800}, world.system.now().monotonicMs);
    expectSteadyTicksAllocateNothing(world);
    EXPECT_EQ(world.form.apBrowser.GpsStatusLabel.caption(), "GPS: 48.137154, -11.576124");
    const std::string& written = file.files["C:\\session.csv"];
    EXPECT_GE(std::count(written.begin(), written.end(), '\n'), 2 + 6 * 12);
    EXPECT_NE(written.rfind(",48.137154,'-11.576124\r\n"), std::string::npos);
    EXPECT_TRUE(world.form.survey.logging());
}

// The Channels page reads the survey and draws the loads on every tick it is shown.
TEST(SteadyTickAllocation, ATickOnTheChannelsPageAllocatesNothing) {
    SteadyTickWorld world;
    world.form.MainPageControl.userSelectPage(3);
    ASSERT_TRUE(world.form.survey.ScanActive());
    expectSteadyTicksAllocateNothing(world);
    EXPECT_GT(world.form.channels.ChannelLoadChart.state().load[5], 0);
}

// In ad hoc mode the signal history shows its note, set once; the ticks after add gaps.
TEST(SteadyTickAllocation, ATickInAdHocModeAllocatesNothing) {
    SteadyTickWorld world;
    world.form.configuration.NetworkTypeComboBox.setItemIndex(0);
    expectSteadyTicksAllocateNothing(world);
    EXPECT_EQ(world.form.status.SignalHistoryPlot.note(), world.form.texts[TextId::AdHocHistory]);
}

// With the tone sounding and a recording growing, a tick still keeps off the heap: the tone's
// buffer and the line's text are made once.
TEST(SteadyTickAllocation, ATickThatSoundsTheToneAndRecordsALineAllocatesNothing) {
    SteadyTickWorld world;
    world.tones.keepSamples = false;
    world.recordFile.unflushed.reserve(1 << 16);
    // Infrastructure mode: the signal is measured and sounds.
    world.form.configuration.NetworkTypeComboBox.setItemIndex(1);
    world.form.status.ToneCheckBox.click();
    world.dialogs.answer("C:\\walk.csv");
    world.form.status.RecordButton.click();
    ASSERT_TRUE(world.form.status.recording());
    expectSteadyTicksAllocateNothing(world);
    EXPECT_GE(world.tones.plays, 5);
    EXPECT_GE(
        std::count(world.recordFile.unflushed.begin(), world.recordFile.unflushed.end(), '\n'), 5);
}

// The alignment view reads the survey ten times a tick, with its tone: neither its reads nor the
// ticks between them allocate.
TEST(SteadyTickAllocation, TheAlignmentViewsReadsAllocateNothing) {
    SteadyTickWorld world(twelveAccessPoints());
    world.tones.keepSamples = false;
    world.form.MainPageControl.userSelectPage(2);
    world.form.apBrowser.APSStringGrid.setRow(4);
    world.form.apBrowser.AlignClick();
    ASSERT_TRUE(world.form.align.ReadTimer.enabled());
    world.form.align.AlignToneCheckBox.click();
    const auto readsAndTick = [&] {
        for (int n = 0; n < 10; ++n) {
            world.system.advanceClock(AlignPage::kReadIntervalMs);
            world.form.align.ReadTimer.tick();
        }
        world.tick(0);
    };
    readsAndTick();
    for (int i = 0; i < 5; ++i) {
        std::size_t before = allocationCount();
        readsAndTick();
        EXPECT_EQ(allocationCount() - before, 0u) << "tick " << i;
    }
    EXPECT_GE(world.tones.plays, 5);
    EXPECT_GE(world.form.align.meter().current(), 0);
}

}  // namespace
}  // namespace wlan::test
