// The start-up adapter sequence and the poll tick: following the adapter as it is plugged in,
// unplugged and plugged in again.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>

#include "MainFormFixture.h"

namespace wlan::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class PollTimerTest : public MainFormTest {
  protected:
    // How often the adapter became ready: each transition waits 100 ms once.
    std::size_t readyTransitions() {
        std::size_t count = 0;
        for (std::uint32_t ms : sleeps) {
            count += ms == 100 ? 1 : 0;
        }
        return count;
    }
    void recordSleeps() {
        world().system.onSleep = [this](std::uint32_t ms) { sleeps.push_back(ms); };
    }
    void start() {
        recordSleeps();
        form().FormCreate();
    }
    void tick() { form().GetTimer.tick(); }
    void unplug(const std::string& subkey) { world().library.plugged.erase(subkey); }
    void plug(const std::string& subkey) { world().library.plugged.insert(subkey); }
    const std::string& lastOpened() { return world().library.openedNames.back(); }

    // Unusable: nothing listed, Restore off, picture 2, hidden in the tray on the Status page.
    void expectUnusable() {
        TMainForm& f = form();
        EXPECT_FALSE(f.session.AdapterReady());
        EXPECT_THAT(f.AdapterComboBox.items(), IsEmpty());
        EXPECT_FALSE(f.Restore1.enabled());
        EXPECT_EQ(f.TrayIcon1.iconIndex(), 2);
        EXPECT_EQ(f.TrayIcon1.hint(), "Wireless USB utility\nNo adapter");
        EXPECT_TRUE(f.TrayIcon1.minimized());
        EXPECT_EQ(f.MainPageControl.activePage(), &f.StatusTabSheet);
        EXPECT_TRUE(f.GetTimer.enabled());
    }

    std::vector<std::uint32_t> sleeps;
};

TEST_F(PollTimerTest, StartWithoutAdapterAsksToEndButCompletesTheSequence) {
    world().addDriverKey("0000", false, true, "Other card");
    TMainForm& f = form();
    f.MainPageControl.userSelectPage(2);
    start();

    EXPECT_TRUE(application.terminateRequested());
    EXPECT_EQ(f.session.AdapterCount(), 0);
    EXPECT_FALSE(f.session.AdapterReady());
    EXPECT_THAT(f.AdapterComboBox.items(), IsEmpty());
    EXPECT_EQ(f.MainForm.font().faceName, "MS Shell Dlg");
    EXPECT_EQ(f.MainForm.font().height, -13);  // 10 points at 96 dpi
    EXPECT_EQ(f.MainPageControl.activePage(), &f.StatusTabSheet);
    EXPECT_TRUE(f.GetTimer.enabled());
    EXPECT_TRUE(errors.empty());
}

TEST_F(PollTimerTest, RunTimeFontFollowsTheScreenResolution) {
    world().system.setScreenDpi(120);
    world().system.setIconTitleFont("Tahoma", -11);
    start();
    EXPECT_EQ(form().MainForm.font().faceName, "Tahoma");
    EXPECT_EQ(form().MainForm.font().height, -17);
}

TEST_F(PollTimerTest, TwoAdaptersAreListedAndTheOneAtPositionZeroIsOpened) {
    world().addDriverKey("0000", false, true);
    world().addDriverKey("0001", true, true, "First adapter");
    world().addDriverKey("0002", false, true);
    world().addDriverKey("0003", true, true, "Second adapter");
    start();

    TMainForm& f = form();
    EXPECT_FALSE(application.terminateRequested());
    EXPECT_THAT(f.AdapterComboBox.items(), ElementsAre("First adapter", "Second adapter"));
    EXPECT_EQ(f.AdapterComboBox.itemIndex(), 0);
    EXPECT_EQ(f.session.AdapterCount(), 2);
    EXPECT_EQ(f.session.CurrentAdapterIndex(), 1);  // the ordinal of list position 0
    EXPECT_TRUE(f.session.AdapterReady());
    EXPECT_EQ(lastOpened(), "0001");
    EXPECT_EQ(readyTransitions(), 1u);
    EXPECT_TRUE(f.GetTimer.enabled());

    // Choosing the second entry reopens nothing; the tick keeps the first adapter open.
    f.MainPageControl.userSelectPage(4);
    f.AdapterComboBox.userSelect(1);
    EXPECT_EQ(f.MainPageControl.activePage(), &f.StatusTabSheet);
    tick();
    EXPECT_EQ(lastOpened(), "0001");
    EXPECT_EQ(f.AdapterComboBox.itemIndex(), 1);
    EXPECT_EQ(world().library.openHandles.size(), 1u);
}

TEST_F(PollTimerTest, SteadyTickReopensWithoutDetectingOrReloading) {
    world().addDriverKey("0000", true, true, "Adapter");
    start();
    std::size_t opens = world().library.openedNames.size();
    std::size_t sleepCount = sleeps.size();

    for (int i = 0; i < 3; ++i) {
        tick();
    }

    TMainForm& f = form();
    EXPECT_TRUE(f.session.AdapterReady());
    EXPECT_EQ(world().library.openedNames.size(), opens + 3);
    EXPECT_EQ(sleeps.size(), sleepCount);  // no settle wait, no 100 ms load wait
    EXPECT_THAT(f.AdapterComboBox.items(), ElementsAre("Adapter"));
    EXPECT_TRUE(f.Restore1.enabled());
    EXPECT_TRUE(f.GetTimer.enabled());
    EXPECT_EQ(world().library.openHandles.size(), 1u);
    EXPECT_EQ(world().system.liveEventCount(), 1u);
}

TEST_F(PollTimerTest, UnplugHidesTheWindowAndReplugRestoresTheReadyState) {
    world().addDriverKey("0000", true, true, "Adapter");
    start();
    TMainForm& f = form();
    f.MainPageControl.userSelectPage(1);

    unplug("0000");
    tick();
    expectUnusable();
    EXPECT_TRUE(world().library.openHandles.empty());
    EXPECT_EQ(world().system.liveEventCount(), 0u);

    // Still gone: nothing changes, the window stays hidden.
    tick();
    expectUnusable();

    plug("0000");
    tick();
    EXPECT_TRUE(f.session.AdapterReady());
    EXPECT_THAT(f.AdapterComboBox.items(), ElementsAre("Adapter"));
    EXPECT_EQ(f.AdapterComboBox.itemIndex(), 0);
    EXPECT_TRUE(f.Restore1.enabled());
    // The tip left the no-adapter text with picture 2.
    EXPECT_NE(f.TrayIcon1.iconIndex(), 2);
    EXPECT_EQ(f.TrayIcon1.hint().find("No adapter"), std::string::npos) << f.TrayIcon1.hint();
    EXPECT_EQ(readyTransitions(), 2u);
    EXPECT_EQ(world().library.openHandles.size(), 1u);
}

// The first adapter is probed while plugged in, then vanishes while the discovery waits for
// the second one, so the start-up sequence lists both but cannot open the first.
class ListedButNotOpenTest : public PollTimerTest {
  protected:
    void SetUp() override {
        PollTimerTest::SetUp();
        world().addDriverKey("0000", true, true, "First");
        world().addDriverKey("0001", true, true, "Second");
        world().system.onProcessMessages = [this] {
            if (unplugFirstDuringWait) {
                unplug("0000");
            }
            if (replugFirstDuringWait) {
                plug("0000");
            }
        };
        // Unplug the first only once its probe has passed: during the second's settle wait.
        world().system.onSleep = [this](std::uint32_t ms) {
            sleeps.push_back(ms);
            if (ms == 10 && ++settleSleeps == 101) {
                unplugFirstDuringWait = true;
            }
        };
        form().FormCreate();
        unplugFirstDuringWait = false;
    }
    bool unplugFirstDuringWait = false;
    bool replugFirstDuringWait = false;
    int settleSleeps = 0;
};

TEST_F(ListedButNotOpenTest, TheFirstTickRenamesTheListedItemsInPlace) {
    TMainForm& f = form();
    EXPECT_FALSE(f.session.AdapterReady());
    EXPECT_THAT(f.AdapterComboBox.items(), ElementsAre("First", "Second"));
    EXPECT_TRUE(f.Restore1.enabled());
    EXPECT_FALSE(application.terminateRequested());

    world().registry.setString(world().subkeyPath("0000"), kDescriptionValue, "First renamed");
    replugFirstDuringWait = true;
    tick();
    EXPECT_TRUE(f.session.AdapterReady());
    EXPECT_THAT(f.AdapterComboBox.items(), ElementsAre("First renamed", "Second"));
    EXPECT_EQ(f.AdapterComboBox.itemIndex(), 0);
    EXPECT_EQ(lastOpened(), "0000");
    EXPECT_TRUE(f.Restore1.enabled());
}

// With another number of adapters found, the descriptions are added after the stale items.
TEST_F(ListedButNotOpenTest, ADifferentCountIsAppendedAndTheOpenAtPositionZeroDecides) {
    TMainForm& f = form();
    tick();  // the first is still gone: only "Second" is found, and it opens
    EXPECT_TRUE(f.session.AdapterReady());
    EXPECT_EQ(lastOpened(), "0001");
    EXPECT_THAT(f.AdapterComboBox.items(), ElementsAre("First", "Second", "Second"));
}

TEST_F(PollTimerTest, ARestoredWindowIsHiddenAgainWhileNoAdapterIsUsable) {
    world().addDriverKey("0000", true, false, "Adapter");
    start();
    TMainForm& f = form();
    tick();
    expectUnusable();

    f.TrayIcon1.userDoubleClicked();
    EXPECT_FALSE(f.TrayIcon1.minimized());
    tick();
    EXPECT_TRUE(f.TrayIcon1.minimized());
}

// A Change pressed while the tick lets messages through (discovery's settle wait) holds the
// timer and then leaves it as it found it, held by the tick; and the timer's message arriving
// meanwhile does not start a tick inside the tick. Polling goes on when the tick ends.
TEST_F(PollTimerTest, AHandlerInsideATickLeavesTheTimerHeldAndNoTickNests) {
    world().addDriverKey("0000", true, true, "Adapter");
    start();
    TMainForm& f = form();
    unplug("0000");
    bool clicked = false;
    bool heldAfterChange = false;
    std::uint32_t ticksInside = 0;
    world().system.onProcessMessages = [&] {
        if (clicked) {
            return;
        }
        clicked = true;
        f.configuration.ChangeButton.click();
        heldAfterChange = !f.GetTimer.enabled();
        const std::uint32_t before = f.pollTicks();
        f.GetTimer.setEnabled(true);  // as a handler that turned it on would leave it
        f.GetTimer.tick();
        ticksInside = f.pollTicks() - before;
        f.GetTimer.setEnabled(false);
    };
    const std::uint32_t ticksBefore = f.pollTicks();
    tick();
    EXPECT_TRUE(clicked);
    EXPECT_TRUE(heldAfterChange);
    EXPECT_EQ(ticksInside, 0u);
    EXPECT_EQ(f.pollTicks(), ticksBefore + 1);
    EXPECT_TRUE(f.GetTimer.enabled());
}

// An error inside a tick is reported once; the timer runs again and the next tick works.
TEST_F(PollTimerTest, AnErrorInATickDoesNotStopPolling) {
    world().addDriverKey("0000", true, true, "Adapter");
    start();
    TMainForm& f = form();
    const std::string key = world().subkeyPath("0000");
    world().registry.setDword(key, kDescriptionValue, 7);
    unplug("0000");

    tick();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Invalid data type for 'DriverDesc'");
    EXPECT_TRUE(f.GetTimer.enabled());

    world().registry.setString(key, kDescriptionValue, "Adapter again");
    plug("0000");
    tick();
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_TRUE(f.session.AdapterReady());
    EXPECT_THAT(f.AdapterComboBox.items(), ElementsAre("Adapter again"));
}

// The report of a failed tick is a modal box whose message loop delivers the timer's next
// intervals: they pass without a tick while it is open, so one failing tick opens one box.
// The diagnostics tick count counts the ticks that ran, failed ones too.
TEST_F(PollTimerTest, NoTickRunsWhileAnErrorReportIsOpen) {
    world().addDriverKey("0000", true, true, "Adapter");
    start();
    TMainForm& f = form();
    const std::uint32_t ticksBefore = f.pollTicks();
    world().registry.setDword(world().subkeyPath("0000"), kDescriptionValue, 7);
    unplug("0000");
    std::size_t probesDuringReport = 0;
    ui::setErrorReportHandler([&](std::string_view message) {
        errors.emplace_back(message);
        const std::size_t probes = world().library.infoSubkeys.size();
        f.GetTimer.tick();
        f.GetTimer.tick();
        probesDuringReport += world().library.infoSubkeys.size() - probes;
    });

    tick();
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(probesDuringReport, 0u);
    EXPECT_EQ(f.pollTicks(), ticksBefore + 1);
    EXPECT_TRUE(f.GetTimer.enabled());
    // Closed: the next interval ticks again, fails again and reports once more.
    tick();
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_EQ(probesDuringReport, 0u);
    EXPECT_EQ(f.pollTicks(), ticksBefore + 2);
}

TEST_F(PollTimerTest, FormDestroyStopsTheTimerAndClosesTheAdapter) {
    world().addDriverKey("0000", true, true, "Adapter");
    start();
    form().MainForm.destroyed();
    EXPECT_FALSE(form().GetTimer.enabled());
    EXPECT_TRUE(world().library.openHandles.empty());
    EXPECT_EQ(world().system.liveEventCount(), 0u);
}

// Many ticks with the adapter coming and going at random: handles, events and registry keys
// never pile up.
TEST_F(PollTimerTest, HandlesStayFlatOverManyTicksWithRandomUnplugs) {
    world().addDriverKey("0000", true, true, "Adapter");
    world().addDriverKey("0001", true, true, "Second");
    start();
    std::mt19937 random(42);
    for (int i = 0; i < 10000; ++i) {
        if (random() % 8 == 0) {
            unplug(random() % 2 ? "0000" : "0001");
        } else if (random() % 4 == 0) {
            plug(random() % 2 ? "0000" : "0001");
        }
        tick();
        ASSERT_LE(world().library.openHandles.size(), 1u) << "tick " << i;
        ASSERT_LE(world().system.liveEventCount(), 1u) << "tick " << i;
        ASSERT_EQ(world().registry.openHandleCount(), 0u) << "tick " << i;
        ASSERT_LE(form().AdapterComboBox.count(), 2) << "tick " << i;
        ASSERT_TRUE(form().GetTimer.enabled());
    }
    EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace wlan::test
