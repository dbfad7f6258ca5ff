// The monitoring pages as the poll tick drives them, against the simulated adapter: the Status
// page and the tray following the connection, the counters while their page shows, the list of
// access points while a scan runs, joins in both driver flavours, and About after an open.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/alloc/SteadyTickWorld.h"

namespace wlan::test {
namespace {

using ::testing::ElementsAre;

// Each case builds a world with a form, a simulated driver library and a registry, then acts as
// the user would by selecting pages, clicking or pressing keys. Replacing the scenario changes
// what the driver reports, and the form is expected to show it after the next tick. Selecting a
// page can also read the driver at once, so the order of page changes and ticks decides the
// expected values. The cases check the visible texts together with the state behind them, such as
// the scan flag and the registry.
constexpr int kStatusPage = 0, kCounterPage = 1, kApBrowserPage = 2, kConfigurationPage = 3;
const std::string kDriverKey = std::string(class_key::kWindows2000) + "\\0000";

// Starts from the built-in scenario and sets the flavour of its first adapter. When nothing is to
// be heard, the access point list is emptied, which leaves the adapter without a network to
// connect to.
sim::Scenario withAccessPoints(bool heard, sim::Flavour flavour = sim::Flavour::Vendor) {
    sim::Scenario scenario = sim::Scenario::builtInDefault();
    scenario.adapters[0].flavour = flavour;
    if (!heard) {
        scenario.accessPoints.clear();
    }
    return scenario;
}

// Collects the captions in the order of the driver's statistics record, so an expected list can be
// compared position by position.
std::vector<std::string> counterTexts(const TMainForm& f) {
    std::vector<std::string> texts;
    for (const ui::Label* label :
         {&f.counter.DataTxSuccessfulLabel, &f.counter.DataTxUnsuccessfulLabel,
          &f.counter.MgmtTxSuccessfulLabel, &f.counter.MgmtTxUnsuccessfulLabel,
          &f.counter.DataRxSuccessfulLabel, &f.counter.DataRxUnsuccessfulLabel,
          &f.counter.MgmtRxSuccessfulLabel, &f.counter.MgmtRxUnsuccessfulLabel,
          &f.counter.RejectedRxLabel, &f.counter.RejectedTxLabel}) {
        texts.push_back(label->caption());
    }
    return texts;
}

TEST(MonitoringTick, StatusAndTrayFollowTheConnectionWhicheverPageAndWhileHidden) {
    SteadyTickWorld world;
    TMainForm& f = world.form;
    EXPECT_EQ(f.status.StatusEdit.text(), "Connected with 00-0F-66-A1-B2-C3");
    EXPECT_EQ(f.status.SSIDEdit.text(), "HomeNet");
    EXPECT_EQ(f.TrayIcon1.iconIndex(), 0);

    // The form is on another page and then minimized before the connection is lost, so the Status
    // texts and the icon have to change while out of sight.
    f.MainPageControl.userSelectPage(kConfigurationPage);
    f.TrayIcon1.userMinimized();
    f.MainPageControl.userSelectPage(kConfigurationPage);
    world.library.replaceScenario(withAccessPoints(false));
    world.tick();
    EXPECT_EQ(f.status.StatusEdit.text(), "No connection");
    // Without a connection the SSID field reads "ANY" rather than keeping the last network's name.
    EXPECT_EQ(f.status.SSIDEdit.text(), "ANY");
    EXPECT_EQ(f.TrayIcon1.iconIndex(), 1);

    world.library.replaceScenario(withAccessPoints(true));
    world.tick();
    EXPECT_EQ(f.status.StatusEdit.text(), "Connected with 00-0F-66-A1-B2-C3");
    EXPECT_EQ(f.TrayIcon1.iconIndex(), 0);
}

TEST(MonitoringTick, CountersAreReadOnTheTickOnlyWhileTheirPageShows) {
    SteadyTickWorld world;
    TMainForm& f = world.form;
    // The labels stay at zero until the page is first opened, although the driver's own counters
    // already start higher.
    EXPECT_THAT(counterTexts(f), ::testing::Each("0"));

    // The simulated driver starts at these counters and advances them by a fixed step after
    // each read: 10, 1, 3, 2, 20, 4, 30, 5, 6, 7.
    f.MainPageControl.userSelectPage(kCounterPage);
    // Opening the page reads the counters at once, with no tick needed: these are the driver's
    // starting values.
    EXPECT_THAT(counterTexts(f),
                ElementsAre("1000", "11", "200", "2", "3000", "33", "4000", "4", "55", "6"));
    world.tick();
    EXPECT_THAT(counterTexts(f),
                ElementsAre("1010", "12", "203", "4", "3020", "37", "4030", "9", "61", "13"));

    f.MainPageControl.userSelectPage(kStatusPage);
    // Every read advances the simulated counters, so a read made while the page is hidden would
    // leave a trace in the next values shown.
    world.tick();
    world.tick();
    EXPECT_THAT(counterTexts(f),
                ElementsAre("1010", "12", "203", "4", "3020", "37", "4030", "9", "61", "13"));

    f.MainPageControl.userSelectPage(kCounterPage);
    // The first counter moved from 1010 to 1020, a single step. Had the two hidden ticks read the
    // driver, it would now be 1040.
    EXPECT_THAT(counterTexts(f),
                ElementsAre("1020", "13", "206", "6", "3040", "41", "4060", "14", "67", "20"));
    f.counter.ClearButton.click();
    EXPECT_THAT(counterTexts(f), ::testing::Each("0"));
    // After Clear the labels count from zero again: the next tick shows one step for each counter,
    // not the running totals.
    world.tick();
    EXPECT_THAT(counterTexts(f), ElementsAre("10", "1", "3", "2", "20", "4", "30", "5", "6", "7"));
}

TEST(MonitoringTick, TheListIsReadAgainOnTheTickOnlyWhileAScanRunsOnItsPage) {
    SteadyTickWorld world;
    TMainForm& f = world.form;
    f.MainPageControl.userSelectPage(kApBrowserPage);
    // Seven rows are a heading and six access points. Cells are addressed by column and then row,
    // so row 1 is the first access point.
    EXPECT_EQ(f.apBrowser.APSStringGrid.rowCount(), 7);
    EXPECT_THAT((std::vector<std::string>{
                    f.apBrowser.APSStringGrid.cell(0, 1), f.apBrowser.APSStringGrid.cell(1, 1),
                    f.apBrowser.APSStringGrid.cell(2, 1), f.apBrowser.APSStringGrid.cell(3, 1),
                    f.apBrowser.APSStringGrid.cell(4, 1)}),
                ElementsAre("00-0F-66-A1-B2-C3", "HomeNet", "6", "85", "No"));

    // A seventh access point appears: not listed while no scan runs ...
    sim::Scenario more = withAccessPoints(true);
    sim::AccessPointSpec extra;
    extra.bssid = {0x02, 0, 0, 0, 0, 7};
    extra.ssid = "Newcomer";
    extra.channel = 4;
    more.accessPoints.push_back(extra);
    world.library.replaceScenario(more);
    world.tick();
    EXPECT_EQ(f.apBrowser.APSStringGrid.rowCount(), 7);

    // ... listed by the next tick once a scan runs ...
    f.apBrowser.ScanButton.click();
    // The click has to start the scan both in the form's survey and in the driver, as the two
    // flags are kept apart. The rest of the case makes no sense without a scan, hence the
    // assertion that stops it.
    ASSERT_TRUE(f.survey.ScanActive());
    EXPECT_TRUE(world.library.adapter("0000")->scanning());
    world.tick();
    EXPECT_EQ(f.apBrowser.APSStringGrid.rowCount(), 8);
    // The new access point comes last in the scenario and so lands in row 7, below the six already
    // listed.
    EXPECT_EQ(f.apBrowser.APSStringGrid.cell(1, 7), "Newcomer");

    // ... and no longer while another page shows: leaving stopped the scan.
    f.MainPageControl.userSelectPage(kStatusPage);
    EXPECT_FALSE(f.survey.ScanActive());
    EXPECT_FALSE(world.library.adapter("0000")->scanning());
}

// One way of joining: the driver flavour, Enter or a double click, the grid row to choose, and the
// SSID expected in that row. Row and SSID must agree with the order of the built-in access points.
struct JoinCase {
    sim::Flavour flavour;
    bool byEnter;
    int row;
    std::string ssid;
};

class MonitoringJoin : public ::testing::TestWithParam<JoinCase> {};

TEST_P(MonitoringJoin, TheStatusPageShowsTheJoinedNetworkAndTheDriverKeyKeepsIt) {
    const JoinCase& c = GetParam();
    SteadyTickWorld world(withAccessPoints(true, c.flavour));
    TMainForm& f = world.form;
    f.MainPageControl.userSelectPage(kApBrowserPage);
    f.apBrowser.ScanButton.click();
    // The join is made while a scan is running and the list has just been read again.
    world.tick();
    f.apBrowser.APSStringGrid.setRow(c.row);
    if (c.byEnter) {
        char enter = '\r';
        f.apBrowser.APSStringGrid.onKeyPress.fire(enter);
    } else {
        f.apBrowser.APSStringGrid.onDblClick.fire();
    }
    // Joining switches to the Status page by itself, and the chosen SSID appears there and on the
    // configuration page before any tick.
    EXPECT_EQ(f.MainPageControl.activePage(), &f.StatusTabSheet);
    EXPECT_EQ(f.status.SSIDEdit.text(), c.ssid);
    EXPECT_EQ(f.configuration.CSSIDEdit.text(), c.ssid);
    EXPECT_EQ(world.registry.stringValue(kDriverKey, "ESSID"), c.ssid);
    EXPECT_EQ(world.registry.stringValue(kDriverKey, "Operating_Mode"), "1");
    EXPECT_FALSE(f.survey.ScanActive());
    // The tick reads the connection afresh, so the SSID must also hold in what the driver reports,
    // not just in the text set by the join.
    world.tick();
    EXPECT_EQ(f.status.SSIDEdit.text(), c.ssid);
    EXPECT_EQ(f.TrayIcon1.iconIndex(), 0);
}

// Each flavour is joined once by double click and once by Enter. The long SSID has exactly 32
// characters, which fills the SSID field completely and leaves no room for a terminating zero.
INSTANTIATE_TEST_SUITE_P(BothFlavours, MonitoringJoin,
                         ::testing::Values(JoinCase{sim::Flavour::Vendor, false, 3, "CoffeeShop"},
                                           JoinCase{sim::Flavour::Vendor, true, 5, "Library"},
                                           JoinCase{sim::Flavour::Standard, false, 4,
                                                    "ThirtyTwoCharacterSSID_abcdefghi"},
                                           JoinCase{sim::Flavour::Standard, true, 3,
                                                    "CoffeeShop"}));

TEST(MonitoringTick, AboutShowsTheVersionsOnceAnAdapterIsReady) {
    sim::Scenario unplugged = sim::Scenario::builtInDefault();
    // The adapter is still listed in the scenario but unplugged, so the world starts up with none
    // ready.
    unplugged.adapters[0].plugged = false;
    SteadyTickWorld world(unplugged);
    TMainForm& f = world.form;
    EXPECT_FALSE(f.session.AdapterReady());
    EXPECT_EQ(f.about.ApplicationVersionLabel.caption(), "0.0.0.1");
    EXPECT_EQ(f.about.DriverVersionLabel.caption(), "0.0.0.0");

    world.library.replaceScenario(sim::Scenario::builtInDefault());
    world.tick();
    ASSERT_TRUE(f.session.AdapterReady());
    EXPECT_EQ(f.about.DriverVersionLabel.caption(), "2.1.0.515");
    EXPECT_EQ(f.about.FirmwareVersionLabel.caption(), "1.8.3.22");
    EXPECT_EQ(f.about.ApplicationVersionLabel.caption(), "0.1.0.3");
}

}  // namespace
}  // namespace wlan::test
