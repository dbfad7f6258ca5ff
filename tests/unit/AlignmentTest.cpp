// The alignment view: its readings (peak hold, reference and difference, the moving average and
// the tone it calls for, silence below the threshold) in the core, and the view in the window
// over the simulated adapter: opened on an access point that is not joined, read fast while it
// is shown, its scan stopped when it is left, its tone asked for only when ticked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/AlignmentMeter.h"
#include "tests/alloc/SteadyTickWorld.h"

namespace wlan::test {
namespace {

constexpr int kNone = AlignmentMeter::kNoReading;

// One step of a run of readings, and what the meter says after it.
struct MeterStep {
    enum Action { Read, SetReference, ResetPeak } action;
    int signal;                                // for Read
    int current, peak, reference, difference;  // difference only where both are there
};

TEST(AlignmentMeter, HoldsThePeakAndTheReferenceAcrossReadingsAndGaps) {
    using enum MeterStep::Action;
    const MeterStep steps[] = {
        {SetReference, 0, kNone, kNone, kNone, 0},  // nothing to take yet
        {Read, 30, 30, 30, kNone, 0},
        {SetReference, 0, 30, 30, 30, 0},
        {Read, 45, 45, 45, 30, 15},
        {Read, kNone, kNone, 45, 30, 0},  // not heard: peak and reference stay
        {SetReference, 0, kNone, 45, 30, 0},
        {Read, 101, kNone, 45, 30, 0},  // out of range: no reading
        {Read, 20, 20, 45, 30, -10},
        {ResetPeak, 0, 20, 20, 30, -10},
        {Read, 25, 25, 25, 30, -5},
    };
    AlignmentMeter meter;
    std::uint64_t at = 0;
    for (const MeterStep& step : steps) {
        switch (step.action) {
            case Read:
                meter.add(step.signal, at += 100);
                break;
            case SetReference:
                EXPECT_EQ(meter.setReference(), step.current != kNone);
                break;
            case ResetPeak:
                meter.resetPeak();
                break;
        }
        SCOPED_TRACE(at);
        EXPECT_EQ(meter.current(), step.current);
        EXPECT_EQ(meter.peak(), step.peak);
        EXPECT_EQ(meter.reference(), step.reference);
        EXPECT_EQ(meter.hasDifference(), step.current != kNone && step.reference != kNone);
        if (meter.hasDifference()) {
            EXPECT_EQ(meter.difference(), step.difference);
        }
    }
    // One point a reading: the signal and the average, a gap where it was not heard.
    ASSERT_EQ(meter.history().count(), 6);
    EXPECT_EQ(meter.history().point(2).signal, kNone);
    EXPECT_EQ(meter.history().point(2).quality, kNone);
    EXPECT_EQ(meter.history().point(1).quality, 38);  // (30 + 45) / 2, rounded
    // Another access point: everything goes but the threshold.
    meter.setThreshold(33);
    meter.clear();
    EXPECT_EQ(meter.peak(), kNone);
    EXPECT_EQ(meter.reference(), kNone);
    EXPECT_EQ(meter.average(), kNone);
    EXPECT_EQ(meter.history().count(), 0);
    EXPECT_EQ(meter.threshold(), 33);
}

// The tone for a signal after readings at a steady level: pitch and pace from how far it stands
// above or below the average, silence below the threshold.
struct ToneCase {
    const char* what;
    int steady, readings, signal, threshold;
    int average, hz;
    std::uint32_t intervalMs;
};

TEST(AlignmentMeter, TheToneFollowsTheSignalAgainstItsAverage) {
    constexpr int kWindow = AlignmentMeter::kAverageReadings;
    const ToneCase cases[] = {
        {"at its average", 50, kWindow, 50, 10, 50, 1200, 500},
        {"the first reading is its own average", 0, 0, 70, 10, 70, 1200, 500},
        {"above: higher and faster", 50, kWindow - 1, 60, 10, 51, 1560, 320},
        {"below: lower and slower", 50, kWindow - 1, 40, 10, 50, 800, 700},
        {"far above: the ends", 10, kWindow - 1, 100, 10, 15, 2000, 150},
        {"far below: the ends", 100, kWindow - 1, 0, 0, 95, 400, 1000},
        {"only the last readings count", 0, kWindow, 80, 10, 80, 1200, 500},
        {"below the threshold: silent", 5, kWindow, 5, 10, 5, 0, 0},
        {"at the threshold: heard", 10, kWindow, 10, 10, 10, 1200, 500},
        {"not heard: silent", 50, kWindow, kNone, 0, 50, 0, 0},
    };
    for (const ToneCase& c : cases) {
        SCOPED_TRACE(c.what);
        AlignmentMeter meter;
        meter.setThreshold(c.threshold);
        std::uint64_t at = 0;
        // "Only the last readings count": a window of zeros first, then one of the level.
        const int level = c.steady == 0 && c.readings == kWindow ? 80 : c.steady;
        if (level != c.steady) {
            for (int n = 0; n < kWindow; ++n) {
                meter.add(0, at += 100);
            }
        }
        for (int n = 0; n < c.readings; ++n) {
            meter.add(level, at += 100);
        }
        meter.add(c.signal, at += 100);
        EXPECT_EQ(meter.average(), c.average);
        EXPECT_EQ(meter.tone().hz, c.hz);
        EXPECT_EQ(meter.tone().intervalMs, c.intervalMs);
    }
}

TEST(AlignmentMeter, AToneIsDueOnceItsIntervalHasPassed) {
    AlignmentMeter meter;
    EXPECT_EQ(meter.toneDue(0), 0);  // nothing heard yet
    meter.add(50, 0);
    EXPECT_EQ(meter.toneDue(1000), 1200);  // the first at once
    EXPECT_EQ(meter.toneDue(1100), 0);
    EXPECT_EQ(meter.toneDue(1499), 0);
    EXPECT_EQ(meter.toneDue(1500), 1200);
    meter.setThreshold(60);
    EXPECT_EQ(meter.toneDue(5000), 0);  // silent below the threshold
    meter.setThreshold(-5);
    EXPECT_EQ(meter.threshold(), 0);
    meter.setThreshold(250);
    EXPECT_EQ(meter.threshold(), 100);
}

// --- the view in the window -------------------------------------------------------------------

constexpr int kApBrowserPage = 2;
constexpr int kSsidColumn = 1;
constexpr int kStatusPage = 0;

struct AlignWorld : SteadyTickWorld {
    AlignWorld() : SteadyTickWorld(sim::Scenario::builtInDefault(), false) {}

    // The AP Browser's row of `ssid`, made the current one.
    void chooseRow(const std::string& ssid) {
        ui::Grid& grid = form.apBrowser.APSStringGrid;
        for (int row = 1; row < grid.rowCount(); ++row) {
            if (grid.cell(kSsidColumn, row) == ssid) {
                grid.setRow(row);
                return;
            }
        }
        FAIL() << ssid << " is not listed";
    }
    // One fast read, `ms` after the last on the clock.
    void read(std::uint64_t ms = AlignPage::kReadIntervalMs) {
        system.advanceClock(ms);
        form.align.ReadTimer.tick();
    }
    void setCoffeeShopSignal(int level) {
        sim::Scenario next = library.scenario();
        for (sim::AccessPointSpec& ap : next.accessPoints) {
            if (ap.ssid == "CoffeeShop") {
                ap.signal = static_cast<std::uint8_t>(level);
            }
        }
        library.replaceScenario(next);
    }
};

// CoffeeShop is heard but not joined (the adapter is with HomeNet): the row menu and Ctrl+L
// both open the view on it.
TEST(AlignView, OpensOnAnAccessPointNotJoinedAndReadsItFastUntilItIsLeft) {
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "Ctrl+L" : "row menu");
        AlignWorld world;
        world.start();
        TMainForm& f = world.form;
        AlignPage& view = f.align;
        EXPECT_EQ(view.AlignApLabel.caption(),
                  "Right-click an access point on the AP Browser to align.");
        f.MainPageControl.userSelectPage(kApBrowserPage);
        world.chooseRow("CoffeeShop");
        if (byKey) {
            char key = 12;
            f.apBrowser.APSStringGrid.onKeyPress.fire(key);
            EXPECT_EQ(key, 0);
        } else {
            f.apBrowser.APSStringGrid.userOpensContextMenu();
            ASSERT_EQ(f.apBrowser.APSStringGrid.contextItems().size(), 2u);
            EXPECT_TRUE(f.apBrowser.APSStringGrid.contextItems()[1].enabled);
            f.apBrowser.APSStringGrid.userChoseContextItem(1);
        }
        ASSERT_EQ(f.MainPageControl.activePage(), &f.AlignTabSheet);
        EXPECT_TRUE(view.ReadTimer.enabled());
        EXPECT_EQ(f.survey.scanOwner(), ScanOwner::Alignment);
        EXPECT_TRUE(world.library.adapter("0000")->scanning());
        // Shown at once: signal 18 is 45 %.
        EXPECT_EQ(view.AlignSignalLabel.caption(), "45 %");
        EXPECT_EQ(view.AlignApLabel.caption(), "CoffeeShop  00-09-5B-44-55-66, channel 11");
        EXPECT_EQ(view.AlignDifferenceLabel.caption(), "Reference --");

        view.AlignReferenceButton.click();
        EXPECT_EQ(view.AlignDifferenceLabel.caption(), "Reference 45 %, difference 0");
        world.setCoffeeShopSignal(20);
        world.read();
        EXPECT_EQ(view.AlignSignalLabel.caption(), "50 %");
        EXPECT_EQ(view.AlignPeakLabel.caption(), "Peak 50 %");
        EXPECT_EQ(view.AlignDifferenceLabel.caption(), "Reference 45 %, difference +5");
        world.setCoffeeShopSignal(16);
        world.read();
        EXPECT_EQ(view.AlignDifferenceLabel.caption(), "Reference 45 %, difference -5");
        EXPECT_EQ(view.AlignPeakLabel.caption(), "Peak 50 %");
        EXPECT_EQ(view.AlignHistoryPlot.count(), 3);

        // While the poll tick (or a change of the adapter) holds the polling, no read comes
        // between its steps.
        const std::uint32_t before = view.readings();
        f.GetTimer.setEnabled(false);
        view.ReadTimer.tick();
        f.GetTimer.setEnabled(true);
        EXPECT_EQ(view.readings(), before);

        // Gone from the air: no digits, the peak held, the label says so.
        sim::Scenario gone = world.library.scenario();
        std::erase_if(gone.accessPoints,
                      [](const sim::AccessPointSpec& ap) { return ap.ssid == "CoffeeShop"; });
        world.library.replaceScenario(gone);
        world.read();
        EXPECT_EQ(view.AlignSignalLabel.caption(), "--");
        EXPECT_EQ(view.AlignPeakLabel.caption(), "Peak 50 %");
        EXPECT_EQ(view.AlignApLabel.caption(),
                  "CoffeeShop  00-09-5B-44-55-66, channel 11, not heard now");

        // Leaving the view stops the reads and the scan.
        f.MainPageControl.userSelectPage(kStatusPage);
        EXPECT_FALSE(view.ReadTimer.enabled());
        EXPECT_FALSE(f.survey.ScanActive());
        EXPECT_FALSE(world.library.adapter("0000")->scanning());
    }
}

// The Channels page lists the access points heard now; Align opens the view on the one chosen,
// which stays chosen as others come and go.
TEST(AlignView, TheChannelsPageOffersTheAccessPointsHeardNow) {
    AlignWorld world;
    world.start();
    TMainForm& f = world.form;
    f.MainPageControl.userSelectPage(3);
    ui::ComboBox& list = f.channels.ChannelsApComboBox;
    ASSERT_GE(list.count(), 3);
    EXPECT_EQ(list.items()[0], "HomeNet (6)");
    EXPECT_FALSE(f.channels.ChannelsAlignButton.enabled());
    int coffee = -1;
    for (int n = 0; n < list.count(); ++n) {
        coffee = list.items()[static_cast<std::size_t>(n)] == "CoffeeShop (11)" ? n : coffee;
    }
    ASSERT_GE(coffee, 0);
    list.userSelect(coffee);
    ASSERT_TRUE(f.channels.ChannelsAlignButton.enabled());
    // HomeNet goes off the air: the list is made again, CoffeeShop still the one chosen.
    sim::Scenario next = world.library.scenario();
    std::erase_if(next.accessPoints,
                  [](const sim::AccessPointSpec& ap) { return ap.ssid == "HomeNet"; });
    world.library.replaceScenario(next);
    world.tick();
    EXPECT_NE(list.items()[0], "HomeNet (6)");
    EXPECT_EQ(list.text(), "CoffeeShop (11)");

    f.channels.ChannelsAlignButton.click();
    ASSERT_EQ(f.MainPageControl.activePage(), &f.AlignTabSheet);
    EXPECT_EQ(f.align.AlignApLabel.caption(), "CoffeeShop  00-09-5B-44-55-66, channel 11");
    EXPECT_EQ(f.survey.scanOwner(), ScanOwner::Alignment);
}

// Unplugged while shown: the window goes to the tray on the Status page, which ends the view
// and its scan; nothing is read from an adapter that is not there.
TEST(AlignView, UnpluggedTheViewEndsAndItsScanWithIt) {
    AlignWorld world;
    world.start();
    TMainForm& f = world.form;
    f.MainPageControl.userSelectPage(kApBrowserPage);
    world.chooseRow("CoffeeShop");
    f.apBrowser.AlignClick();
    ASSERT_EQ(f.survey.scanOwner(), ScanOwner::Alignment);
    sim::Scenario next = world.library.scenario();
    next.adapters[0].plugged = false;
    world.library.replaceScenario(next);
    world.tick();
    EXPECT_FALSE(f.survey.ScanActive());
    EXPECT_NE(f.MainPageControl.activePage(), &f.AlignTabSheet);
    EXPECT_FALSE(f.align.ReadTimer.enabled());
}

// The tone: the device is asked for when the box is ticked, tones come at the view's own pace,
// and the tick's tones (the Status page's) keep quiet meanwhile.
TEST(AlignView, ItsToneIsAskedForWhenTickedAndKeepsItsOwnPace) {
    AlignWorld world;
    world.tones.keepSamples = false;
    world.start();
    TMainForm& f = world.form;
    f.status.ToneCheckBox.click();
    f.MainPageControl.userSelectPage(kApBrowserPage);
    world.chooseRow("CoffeeShop");
    f.apBrowser.AlignClick();
    EXPECT_EQ(world.tones.probes, 1);
    f.align.AlignToneCheckBox.click();
    ASSERT_TRUE(f.align.AlignToneCheckBox.checked());
    const int before = world.tones.plays;
    world.read();
    EXPECT_EQ(world.tones.plays, before + 1);
    EXPECT_EQ(f.sounder.lastPitchHz(), AlignmentMeter::kCentreHz);
    world.read();  // 100 ms on: the next is 500 ms after the first
    world.tick(0);
    EXPECT_EQ(world.tones.plays, before + 1);
    world.read(400);
    EXPECT_EQ(world.tones.plays, before + 2);
    // Silent below the threshold (45 % is below 50).
    f.align.AlignThresholdTrackBar.setPosition(50);
    EXPECT_EQ(f.align.AlignThresholdValueLabel.caption(), "50 %");
    world.read(1000);
    EXPECT_EQ(world.tones.plays, before + 2);
}

TEST(AlignView, WithoutASoundDeviceTheToneBoxIsTakenBack) {
    AlignWorld world;
    world.tones.problem = platform::SoundProblem::NoDevice;
    world.start();
    TMainForm& f = world.form;
    f.MainPageControl.userSelectPage(kApBrowserPage);
    world.chooseRow("CoffeeShop");
    f.apBrowser.AlignClick();
    EXPECT_EQ(world.tones.probes, 0);
    f.align.AlignToneCheckBox.click();
    EXPECT_EQ(world.tones.probes, 1);
    EXPECT_FALSE(f.align.AlignToneCheckBox.checked());
    EXPECT_FALSE(f.align.AlignToneCheckBox.enabled());
    EXPECT_EQ(f.align.AlignToneCheckBox.tip(), f.texts[TextId::ToneUnavailableTip]);
}

}  // namespace
}  // namespace wlan::test
