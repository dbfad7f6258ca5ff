// The survey tools in the window: the Status page's tone and recording, the AP Browser's
// tracked tone, hostile SSIDs in the recording, the balloons and the tip, the tray's balloons
// with their switches, and the signal history's time span, over the simulated adapter and the
// fakes of the clock, the sound card and the file.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "HostileSsids.h"
#include "adapter/Oids.h"
#include "core/SignalTone.h"
#include "core/SurveyLog.h"
#include "records/Csv.h"
#include "records/SiteSurvey.h"
#include "tests/alloc/SteadyTickWorld.h"

namespace wlan::test {
namespace {

// Passed to userSelectPage to bring up the page with the scan button and the access point grid. It
// is an index, so it must follow the order of the window's pages.
constexpr int kApBrowserPage = 2;

// HomeNet and, on the same network, a weaker second access point; CoffeeShop elsewhere.
sim::Scenario twoHomeNetAps() {
    // The tests depend on the values and the order here: accessPoints[0] and [1] are edited by
    // index, and 34 steps of 2.5 % give the 85 % that the tone and the recording are checked
    // against.
    sim::Scenario scenario = sim::Scenario::builtInDefault();
    scenario.adapters[0].config.ssid = "HomeNet";
    scenario.accessPoints.clear();
    sim::AccessPointSpec home;
    home.bssid = {0x00, 0x0F, 0x66, 0xA1, 0xB2, 0xC3};
    home.ssid = "HomeNet";
    home.channel = 6;
    home.signal = 34;
    // Copied once home is complete, so the second access point shares its network name; only the
    // address, channel and signal are then replaced. Without the shared name a move between the
    // two would not be a roam within HomeNet.
    sim::AccessPointSpec upstairs = home;
    upstairs.bssid = {0x00, 0x0F, 0x66, 0xA1, 0xB2, 0xC4};
    upstairs.channel = 11;
    upstairs.signal = 20;
    sim::AccessPointSpec coffee;
    coffee.bssid = {0x00, 0x09, 0x5B, 0x44, 0x55, 0x66};
    coffee.ssid = "CoffeeShop";
    coffee.channel = 1;
    coffee.signal = 18;
    scenario.accessPoints = {home, upstairs, coffee};
    return scenario;
}

// The window over the simulated adapter with every survey seam a fake, made but not started,
// so that a test can prepare the fakes first.
struct SurveyWorld : SteadyTickWorld {
    // The constructor body writes the registry value before any test can call start(), so the
    // window already finds the mode there at start-up.
    explicit SurveyWorld(sim::Scenario scenario = twoHomeNetAps())
        : SteadyTickWorld(std::move(scenario), false) {
        // Infrastructure mode, where the signal is measured.
        registry.setString(std::string(class_key::kWindows2000) + "\\0000", "Operating_Mode", "1");
    }
    // Applies an edit to a copy of the current scenario and hands the whole back, so what earlier
    // edits changed stays in force unless the new edit overwrites it. Tests call tick()
    // afterwards, since the window takes its readings there.
    void change(const std::function<void(sim::Scenario&)>& edit) {
        sim::Scenario next = library.scenario();
        edit(next);
        library.replaceScenario(next);
    }
    // The texts of the message boxes so far. Comparing the whole vector with one expected text
    // also proves that no second box appeared.
    std::vector<std::string> boxes() const {
        std::vector<std::string> texts;
        for (const auto& box : system.messageBoxes()) {
            texts.push_back(box.text);
        }
        return texts;
    }
};

// --- the tone -------------------------------------------------------------------------------

// Asking for the sound device loads the system's sound libraries: a run asks only once the box
// is ticked, and where no device plays the tone the tick is taken back and the tip says why.
TEST(SurveyToneTest, TheDeviceIsAskedForWhenToneIsTickedAndWithoutOneTheBoxSaysWhy) {
    for (const auto problem :
         {platform::SoundProblem::NoDevice, platform::SoundProblem::DeviceRefused}) {
        SurveyWorld world;
        world.tones.problem = problem;
        world.start();
        world.tick();
        ui::CheckBox& tone = world.form.status.ToneCheckBox;
        EXPECT_EQ(0, world.tones.probes) << "not asked before the box is ticked";
        EXPECT_TRUE(tone.enabled());
        EXPECT_EQ(world.form.texts[TextId::ToneTip], tone.tip());

        tone.click();
        EXPECT_EQ(1, world.tones.probes);
        EXPECT_FALSE(tone.checked());
        EXPECT_FALSE(tone.enabled());
        EXPECT_EQ(world.form.texts[TextId::ToneUnavailableTip], tone.tip());
        tone.click();  // a disabled box does not tick
        EXPECT_FALSE(tone.checked());
        EXPECT_FALSE(world.tones.opened);
        EXPECT_EQ(1, world.tones.probes);
    }
}

// Follows the box from ticked to cleared. The count of played tones stays at 2 through the busy
// and the disconnected tick, which shows that each of those ticks added nothing.
TEST(SurveyToneTest, EachTickSoundsTheSignalsPitchWhileConnectedAndNoneOnceCleared) {
    SurveyWorld world;
    world.start();
    ui::CheckBox& tone = world.form.status.ToneCheckBox;
    ASSERT_TRUE(tone.enabled());
    EXPECT_EQ(world.form.texts[TextId::ToneTip], tone.tip());
    EXPECT_FALSE(world.tones.opened) << "the device stays free until a tone is wanted";

    tone.click();
    ASSERT_TRUE(world.tones.opened);
    EXPECT_EQ(kToneSampleRate, world.tones.sampleRate);
    world.tick();
    world.tick();
    ASSERT_EQ(2u, world.tones.played.size());
    // HomeNet at 34 steps of 2.5 %: 85 %.
    ASSERT_EQ(85, world.form.status.signalPercent());
    ToneSamples expected{};
    makeTone(tonePitchHz(85), expected);
    EXPECT_EQ(std::vector<std::uint8_t>(expected.begin(), expected.end()), world.tones.played[1]);

    // A tone still playing is left alone: the tick does not wait, this one is dropped.
    world.tones.playing = true;
    world.tick();
    EXPECT_EQ(2u, world.tones.played.size());
    world.tones.playing = false;

    // Not connected (the access points are gone): silent.
    world.change([](sim::Scenario& s) { s.accessPoints.clear(); });
    world.tick();
    // The device was marked free again before this tick, so the silence comes from the lost
    // connection and not from a tone still playing.
    EXPECT_EQ(2u, world.tones.played.size());

    tone.click();
    EXPECT_FALSE(world.tones.opened);
}

// Here the device reports no problem at start-up and fails only when opened. Opening waits for the
// click, so the refusal must undo the tick that asked for it.
TEST(SurveyToneTest, ADeviceThatWillNotOpenClearsAndDisablesTheBox) {
    SurveyWorld world;
    world.tones.openProblem = platform::SoundProblem::DeviceRefused;
    world.start();
    ui::CheckBox& tone = world.form.status.ToneCheckBox;
    tone.click();
    EXPECT_FALSE(tone.checked());
    EXPECT_FALSE(tone.enabled());
    EXPECT_EQ(world.form.texts[TextId::ToneUnavailableTip], tone.tip());
}

TEST(SurveyToneTest, TheTrackedAccessPointSoundsDuringTheScanInsteadOfTheConnection) {
    SurveyWorld world;
    world.start();
    world.form.status.ToneCheckBox.click();
    ApBrowserPage& browser = world.form.apBrowser;
    world.form.MainPageControl.userSelectPage(kApBrowserPage);
    browser.ScanButton.click();
    world.tick();
    // CoffeeShop's row.
    int row = 0;
    for (int r = 1; r < browser.APSStringGrid.rowCount(); ++r) {
        if (browser.APSStringGrid.cell(kSsidColumn, r) == "CoffeeShop") {
            row = r;
        }
    }
    ASSERT_GT(row, 0);
    browser.APSStringGrid.setRow(row);
    browser.APSStringGrid.userOpensContextMenu();
    ASSERT_EQ(2u, browser.APSStringGrid.contextItems().size());
    EXPECT_EQ(world.form.texts[TextId::TrackWithTone],
              browser.APSStringGrid.contextItems()[0].caption);
    EXPECT_EQ(world.form.texts[TextId::AlignItem], browser.APSStringGrid.contextItems()[1].caption);
    EXPECT_TRUE(browser.APSStringGrid.contextItems()[0].enabled);
    EXPECT_FALSE(browser.APSStringGrid.contextItems()[0].checked);
    browser.APSStringGrid.userChoseContextItem(0);
    ASSERT_TRUE(browser.tracking());

    world.tick();
    EXPECT_EQ(tonePitchHz(surveySignalPercent(18)), world.form.sounder.lastPitchHz());
    browser.APSStringGrid.userOpensContextMenu();
    EXPECT_TRUE(browser.APSStringGrid.contextItems()[0].checked);

    // Stop ends the tracking; the connection's tone goes on.
    browser.StopButton.click();
    EXPECT_FALSE(browser.tracking());
    world.tick();
    EXPECT_EQ(tonePitchHz(85), world.form.sounder.lastPitchHz());
    EXPECT_TRUE(world.tones.opened);
}

// Tracking asks for the device as the box does: without one nothing is tracked, the item is no
// longer offered, and the Status page's box says so too.
TEST(SurveyToneTest, TrackWithToneAsksForTheDeviceAndIsNotOfferedOnceThereIsNone) {
    SurveyWorld world;
    world.tones.problem = platform::SoundProblem::NoDevice;
    world.start();
    ApBrowserPage& browser = world.form.apBrowser;
    world.form.MainPageControl.userSelectPage(kApBrowserPage);
    browser.ScanButton.click();
    world.tick();
    browser.APSStringGrid.setRow(1);
    browser.APSStringGrid.userOpensContextMenu();
    EXPECT_TRUE(browser.APSStringGrid.contextItems()[0].enabled);
    EXPECT_EQ(0, world.tones.probes);
    browser.APSStringGrid.userChoseContextItem(0);
    EXPECT_FALSE(browser.tracking());
    EXPECT_EQ(1, world.tones.probes);

    browser.APSStringGrid.userOpensContextMenu();
    EXPECT_FALSE(browser.APSStringGrid.contextItems()[0].enabled);
    world.tick();
    EXPECT_FALSE(world.form.status.ToneCheckBox.enabled());
    EXPECT_EQ(world.form.texts[TextId::ToneUnavailableTip], world.form.status.ToneCheckBox.tip());
}

// --- the survey session ---------------------------------------------------------------------

// Chooses the Session... menu's item that reads `caption`, as a user does: the button first, which
// leaves the menu's items, then the item. False when the item is not offered now.
bool chooseSessionItem(SurveyWorld& world, TextId caption) {
    ui::Button& button = world.form.apBrowser.SessionButton;
    button.click();
    const auto& items = button.menuItems();
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].caption == world.form.texts[caption]) {
            if (!items[i].enabled) {
                return false;
            }
            button.userChoseMenuItem(static_cast<int>(i));
            return true;
        }
    }
    ADD_FAILURE() << "no item " << world.form.texts[caption];
    return false;
}

// Start session... asks for the file and starts the scan; each tick's read is on the disk at
// once (nothing left unflushed), Stop session closes the file; a write that fails ends the
// session and keeps the lines before it, and says so in a balloon after the tick: no box holds
// up the polling.
TEST(SurveySessionPageTest, SessionWritesEveryTickUntilStoppedOrAWriteFails) {
    SurveyWorld world;
    world.start();
    world.form.MainPageControl.userSelectPage(2);
    world.dialogs.answer("C:\\survey\\walk.csv");
    ASSERT_TRUE(chooseSessionItem(world, TextId::SessionStartItem));
    EXPECT_EQ("Survey session to a file", world.dialogs.asked.back());
    ASSERT_TRUE(world.form.apBrowser.sessionOn());
    EXPECT_TRUE(world.form.survey.ScanActive());
    EXPECT_EQ("Stop sess&ion", world.form.apBrowser.SessionButton.caption());
    world.tick();
    world.tick();
    EXPECT_EQ("", world.sessionFile.unflushed);
    const std::string& file = world.sessionFile.files["C:\\survey\\walk.csv"];
    std::vector<SurveyReading> readings;
    std::size_t bad = 0;
    ASSERT_TRUE(parseSurveyLog(file, readings, bad)) << file;
    EXPECT_GE(readings.size(), 6u);  // three access points a read
    EXPECT_EQ(readings.size() % 3, 0u);
    EXPECT_FALSE(chooseSessionItem(world, TextId::SessionStartItem)) << "one session at a time";
    ASSERT_TRUE(chooseSessionItem(world, TextId::SessionStop));
    EXPECT_FALSE(world.form.apBrowser.sessionOn());
    EXPECT_TRUE(world.sessionFile.openPath.empty());
    EXPECT_EQ("Sess&ion...", world.form.apBrowser.SessionButton.caption());
    EXPECT_FALSE(chooseSessionItem(world, TextId::SessionStop));

    world.dialogs.answer("C:\\survey\\second.csv");
    ASSERT_TRUE(chooseSessionItem(world, TextId::SessionStartItem));
    world.tick();
    world.sessionFile.appendFails = platform::win32code::kAccessDenied;
    const int balloons = world.form.TrayIcon1.balloons();
    world.tick();
    EXPECT_FALSE(world.form.apBrowser.sessionOn());
    EXPECT_EQ(std::vector<std::string>{}, world.boxes());
    EXPECT_EQ(balloons + 1, world.form.TrayIcon1.balloons());
    EXPECT_EQ(world.form.texts[TextId::SessionFailed], world.form.TrayIcon1.balloonText());
    EXPECT_TRUE(world.form.GetTimer.enabled());
    world.tick();
    EXPECT_EQ(balloons + 1, world.form.TrayIcon1.balloons()) << "told once";
    ASSERT_TRUE(parseSurveyLog(world.sessionFile.files["C:\\survey\\second.csv"], readings, bad));
    EXPECT_EQ(readings.size() % 3, 0u);
    EXPECT_GE(readings.size(), 3u);
}

// --- session files --------------------------------------------------------------------------

constexpr std::int64_t kEvening = 20 * 3600;  // 2027-01-03 20:00:00

HeardAp fileAp(std::uint8_t last, std::string_view ssid, std::uint8_t channel,
               std::uint8_t signal) {
    HeardAp ap;
    ap.bssid = {0x00, 0x00, 0x0C, 0x00, 0x00, last};
    std::copy(ssid.begin(), ssid.end(), ap.ssid.begin());
    ap.ssidLength = static_cast<std::uint8_t>(ssid.size());
    ap.channel = channel;
    ap.signal = signal;
    return ap;
}

// Eight hours of a walk from 20:00: Lab every ten minutes, its signal rising to 80 at 04:00;
// Cafe heard for the first hour alone, at 40.
std::string eightHourWalk() {
    std::vector<SurveyReading> readings;
    const std::int64_t start = surveyTimeOf(2027, 1, 3, kEvening);
    for (int minute = 0; minute <= 8 * 60; minute += 10) {
        const std::int64_t time = start + minute * 60;
        readings.push_back({time, fileAp(1, "Lab", 11, static_cast<std::uint8_t>(minute / 6)), {}});
        if (minute <= 60) {
            readings.push_back({time, fileAp(2, "Cafe", 6, 40), {}});
        }
    }
    return surveyLogText(readings);
}

struct SessionFileTest : ::testing::Test {
    void SetUp() override {
        world.start();
        world.form.MainPageControl.userSelectPage(kApBrowserPage);
        world.files.files["C:\\s\\walk.csv"] = eightHourWalk();
    }
    ApBrowserPage& browser() { return world.form.apBrowser; }
    std::string cell(int column, int row) {
        return std::string(browser().APSStringGrid.cell(column, row));
    }
    SurveyWorld world;
};

// The menu offers what can be done now: a session records the live list, so while one runs no
// file is opened; while a file is shown no session starts and the live list is one item away.
TEST_F(SessionFileTest, TheMenuOffersItsItemsByWhatIsShownAndRecorded) {
    const auto offered = [&] {
        browser().SessionButton.click();
        std::string states;
        for (const auto& item : browser().SessionButton.menuItems()) {
            states += item.enabled ? '1' : '0';
        }
        return states;
    };
    // Start, Stop, Open, Merge, Export, Live list, GPS receiver (always).
    EXPECT_EQ("1011101", offered());
    world.dialogs.answer("C:\\s\\rec.csv");
    ASSERT_TRUE(chooseSessionItem(world, TextId::SessionStartItem));
    EXPECT_EQ("0101101", offered());
    EXPECT_FALSE(chooseSessionItem(world, TextId::SessionOpenItem));
    ASSERT_TRUE(chooseSessionItem(world, TextId::SessionStop));
    world.dialogs.answer("C:\\s\\walk.csv");
    ASSERT_TRUE(chooseSessionItem(world, TextId::SessionOpenItem));
    EXPECT_EQ("0011111", offered());
    // Scan goes back to the live list first.
    browser().ScanButton.click();
    EXPECT_FALSE(browser().fileShown());
    EXPECT_TRUE(world.form.survey.ScanActive());
    EXPECT_EQ("1011101", offered());
}

// Open session... shows the file's access points in the list, marked as the file on the line
// under it; the scan stops and ticks read nothing into the list; Join becomes Plot, which (as
// Enter and the row's menu do) shows the chosen access point's signal over the eight hours; List
// goes back to the file's rows, the live list item back to what the adapter hears.
TEST_F(SessionFileTest, AnOpenedFileIsTheListUntilTheLiveListAndItsRowsPlotOverTheWholeSpan) {
    browser().ScanButton.click();
    world.tick();
    ASSERT_TRUE(world.form.survey.ScanActive());
    ASSERT_EQ(3, browser().APSStringGrid.rowCount() - 1);
    world.dialogs.answer("C:\\s\\walk.csv");
    ASSERT_TRUE(chooseSessionItem(world, TextId::SessionOpenItem));
    EXPECT_EQ("Open a survey session", world.dialogs.asked.back());
    EXPECT_FALSE(world.form.survey.ScanActive());
    EXPECT_TRUE(browser().fileShown());
    const auto fileRows = [&] {
        EXPECT_EQ(2, browser().APSStringGrid.rowCount() - 1);
        EXPECT_EQ("00-00-0C-00-00-01", cell(kMemoryBssidColumn, 1));
        EXPECT_EQ("Lab", cell(kMemorySsidColumn, 1));
        EXPECT_EQ("20:00:00", cell(kMemoryFirstSeenColumn, 1));
        EXPECT_EQ("04:00:00", cell(kMemoryLastSeenColumn, 1));
        EXPECT_EQ("80", cell(kMemoryBestColumn, 1));
        EXPECT_EQ("Cisco", cell(kMemoryVendorColumn, 1));
        EXPECT_EQ("Cafe", cell(kMemorySsidColumn, 2));
        EXPECT_EQ("21:00:00", cell(kMemoryLastSeenColumn, 2));
    };
    fileRows();
    EXPECT_EQ("walk.csv: 2 access points, 8 h", browser().ApSummaryLabel.caption());
    world.tick();
    world.tick();
    fileRows();
    EXPECT_FALSE(world.form.survey.ScanActive());

    // Join is Plot here; Enter plots too. The row chosen is Lab's.
    EXPECT_EQ("&Plot", browser().JoinButton.caption());
    browser().APSStringGrid.userSelectedRow(1);
    char enter = 13;
    browser().APSStringGridKeyPress(enter);
    ASSERT_TRUE(browser().plotShown());
    EXPECT_FALSE(browser().APSStringGrid.visible());
    EXPECT_TRUE(browser().SessionPlot.visible());
    EXPECT_EQ("8 h from 2027-01-03 20:00:00", browser().SessionPlot.spanText());
    EXPECT_EQ(SignalHistory::kCapacity, browser().SessionPlot.count());
    EXPECT_EQ(80, browser().plotBest());
    EXPECT_EQ(0, browser().SessionPlot.point(0).first);
    EXPECT_EQ(80, browser().SessionPlot.point(SignalHistory::kCapacity - 1).first);
    EXPECT_EQ(49, browser().plotReadings()) << "one reading every ten minutes of eight hours";
    EXPECT_EQ("00-00-0C-00-00-01: best 80 %", browser().ApSummaryLabel.caption());
    EXPECT_EQ("&List", browser().JoinButton.caption());
    browser().JoinButton.click();
    EXPECT_FALSE(browser().plotShown());
    EXPECT_TRUE(browser().APSStringGrid.visible());
    EXPECT_EQ("walk.csv: 2 access points, 8 h", browser().ApSummaryLabel.caption());

    // A heading sorts the file's rows as it sorts the live ones (Best: strongest first, then
    // the other way), and the plot follows the row: Cafe, heard in the first hour alone, comes
    // first and its menu plots it.
    browser().APSStringGrid.userClickedHeading(kMemoryBestColumn);
    EXPECT_EQ("Lab", cell(kMemorySsidColumn, 1));
    browser().APSStringGrid.userClickedHeading(kMemoryBestColumn);
    EXPECT_EQ("Cafe", cell(kMemorySsidColumn, 1));
    EXPECT_EQ("walk.csv: 2 access points, 8 h", browser().ApSummaryLabel.caption());
    browser().APSStringGrid.userSelectedRow(1);
    // The row's menu offers the plot alone: no tone, no alignment.
    browser().APSStringGrid.userOpensContextMenu();
    ASSERT_EQ(1u, browser().APSStringGrid.contextItems().size());
    EXPECT_EQ("Plot its signal", browser().APSStringGrid.contextItems()[0].caption);
    browser().APSStringGrid.userChoseContextItem(0);
    ASSERT_TRUE(browser().plotShown());
    EXPECT_EQ(40, browser().plotBest());
    EXPECT_EQ(7, browser().plotReadings());

    ASSERT_TRUE(chooseSessionItem(world, TextId::SessionLiveItem));
    EXPECT_FALSE(browser().fileShown());
    EXPECT_TRUE(browser().APSStringGrid.visible());
    EXPECT_FALSE(browser().SessionPlot.visible());
    EXPECT_EQ("&Join", browser().JoinButton.caption());
    EXPECT_EQ(3, browser().APSStringGrid.rowCount() - 1);
    EXPECT_EQ("3 access points", browser().ApSummaryLabel.caption());
    EXPECT_TRUE(world.boxes().empty());
}

// The filters above the list choose a file's rows as they do the live list's, the line under it
// counts what they leave out, and a row plots the access point it shows.
TEST_F(SessionFileTest, TheFiltersChooseTheFilesRowsAndTheRowPlotsWhatItShows) {
    world.dialogs.answer("C:\\s\\walk.csv");
    ASSERT_TRUE(chooseSessionItem(world, TextId::SessionOpenItem));
    browser().SsidFilterEdit.userChangedText("caf");
    ASSERT_EQ(1, browser().APSStringGrid.rowCount() - 1);
    EXPECT_EQ("Cafe", cell(kMemorySsidColumn, 1));
    EXPECT_EQ("walk.csv: 2 access points, 8 h, 1 filtered out", browser().ApSummaryLabel.caption());
    browser().APSStringGrid.userSelectedRow(1);
    browser().JoinButton.click();
    ASSERT_TRUE(browser().plotShown());
    EXPECT_EQ(40, browser().plotBest());
    // A filter changed under the plot leaves the plot and its line as they are.
    browser().SsidFilterEdit.userChangedText("");
    EXPECT_EQ("00-00-0C-00-00-02: best 40 %", browser().ApSummaryLabel.caption());
    browser().JoinButton.click();
    EXPECT_EQ("walk.csv: 2 access points, 8 h", browser().ApSummaryLabel.caption());
    browser().MinSignalComboBox.userSelect(3);  // 60 %: Lab's last 80 only
    ASSERT_EQ(1, browser().APSStringGrid.rowCount() - 1);
    EXPECT_EQ("Lab", cell(kMemorySsidColumn, 1));
    browser().MinSignalComboBox.userSelect(0);
    EXPECT_EQ(2, browser().APSStringGrid.rowCount() - 1);
}

// Ctrl+L aligns on none of a file's rows, which are not being heard, even one whose access
// point the live list showed in the same row.
TEST_F(SessionFileTest, CtrlLAlignsOnNoRowOfAFile) {
    browser().ScanButton.click();
    world.tick();
    const std::string bssid = cell(kMemoryBssidColumn, 1);
    world.files.files["C:\\s\\one.csv"] =
        "wlanutil survey session,1\r\n"
        "Time,BSSID,SSID,SSID bytes,Channel,Signal,WEP,Latitude,Longitude\r\n"
        "2027-01-03 20:00:00," +
        bssid + ",X,58,1,50,No,,\r\n";
    world.dialogs.answer("C:\\s\\one.csv");
    ASSERT_TRUE(chooseSessionItem(world, TextId::SessionOpenItem));
    ASSERT_EQ(bssid, cell(kMemoryBssidColumn, 1));
    browser().APSStringGrid.userSelectedRow(1);
    char ctrlL = 12;
    browser().APSStringGridKeyPress(ctrlL);
    EXPECT_EQ(world.form.MainPageControl.activePage(), &world.form.ApBrowserTabSheet);
    EXPECT_FALSE(world.form.survey.ScanActive());
}

// A file that is not a session (another format, a later version, a line that does not read,
// one too large or not there) is refused in a box that names it, and nothing changes: the live
// list stays, a merge writes nothing.
TEST_F(SessionFileTest, AFileThatIsNotASessionIsRefusedAndChangesNothing) {
    const std::string good = eightHourWalk();
    const struct {
        const char* name;
        std::string bytes;
        TextId text;
    } cases[] = {
        {"foreign.csv", "Time,BSSID\r\n1,2\r\n", TextId::SessionNotSession},
        {"later.csv", "wlanutil survey session,2\r\n" + good.substr(good.find('\n') + 1),
         TextId::SessionNotSession},
        {"broken.csv", good.substr(0, 200) + "\r\nnot,a,reading\r\n" + good.substr(200),
         TextId::SessionNotSession},
        {"missing.csv", "", TextId::SessionNotRead},
        {"big.csv", std::string((std::size_t{64} << 20) + 1, 'x'), TextId::ProfileFileTooLarge},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = std::string("C:\\s\\") + c.name;
        if (c.text != TextId::SessionNotRead) {
            world.files.files[path] = c.bytes;
        }
        const std::size_t boxes = world.boxes().size();
        world.dialogs.answer(path);
        ASSERT_TRUE(chooseSessionItem(world, TextId::SessionOpenItem));
        ASSERT_EQ(boxes + 1, world.boxes().size());
        const std::string told = world.boxes().back();
        EXPECT_EQ(0u, told.find(world.form.texts[c.text])) << told;
        EXPECT_NE(std::string::npos, told.find(c.name)) << told;
        EXPECT_FALSE(browser().fileShown());
        EXPECT_EQ(3, browser().APSStringGrid.rowCount() - 1);

        // The merge refuses it as the second file: no save dialog, nothing written.
        const std::size_t asked = world.dialogs.asked.size();
        world.dialogs.answer("C:\\s\\walk.csv");
        world.dialogs.answer(path);
        ASSERT_TRUE(chooseSessionItem(world, TextId::SessionMergeItem));
        EXPECT_EQ(boxes + 2, world.boxes().size());
        EXPECT_EQ(asked + 2, world.dialogs.asked.size());
    }
    // The broken line's number is in the box.
    EXPECT_NE(std::string::npos, world.boxes()[4].find("Line 4")) << world.boxes()[4];
}

// Merge sessions... writes the two files as one, whole: every access point once, with the
// earliest first seen, the latest last seen and the best signal of both; a write that fails says
// so.
TEST_F(SessionFileTest, MergeWritesBothSessionsAsOneFileOrSaysWhyNot) {
    std::vector<SurveyReading> morning;
    const std::int64_t day = surveyTimeOf(2027, 1, 4, 9 * 3600);
    morning.push_back({day, fileAp(1, "Lab", 11, 95), {}});
    morning.push_back({day + 60, fileAp(3, "Home", 1, 30), {}});
    world.files.files["C:\\s\\morning.csv"] = surveyLogText(morning);
    world.dialogs.answer("C:\\s\\walk.csv");
    world.dialogs.answer("C:\\s\\morning.csv");
    world.dialogs.answer("C:\\s\\both.csv");
    ASSERT_TRUE(chooseSessionItem(world, TextId::SessionMergeItem));
    EXPECT_EQ((std::vector<std::string>{"First session to merge", "Second session to merge",
                                        "Merged session to a file"}),
              world.dialogs.asked);
    EXPECT_TRUE(world.boxes().empty());
    std::vector<SurveyReading> merged;
    std::size_t bad = 0;
    ASSERT_TRUE(parseSurveyLog(world.files.files["C:\\s\\both.csv"], merged, bad));
    const std::vector<SessionAp> aps = sessionAps(merged);
    ASSERT_EQ(3u, aps.size());
    EXPECT_EQ(surveyTimeOf(2027, 1, 3, kEvening), aps[0].firstSeen);
    EXPECT_EQ(day, aps[0].lastSeen);
    EXPECT_EQ(95, aps[0].best);
    EXPECT_EQ("Home", aps[2].ap.ssidView());

    world.files.refusedWrites.insert("C:\\s\\again.csv");
    world.dialogs.answer("C:\\s\\walk.csv");
    world.dialogs.answer("C:\\s\\morning.csv");
    world.dialogs.answer("C:\\s\\again.csv");
    ASSERT_TRUE(chooseSessionItem(world, TextId::SessionMergeItem));
    ASSERT_EQ(1u, world.boxes().size());
    EXPECT_EQ(0u, world.boxes()[0].find(world.form.texts[TextId::SessionNotWritten]));
    EXPECT_EQ(0u, world.files.files.count("C:\\s\\again.csv"));
}

// Export session... takes the file shown (or asks for one) and writes what the save dialog's
// type chooses: KML, or CSV of the access points the filter keeps, the SSID's part and the
// minimum signal asked first; a signal that is no number from 0 to 100, or a cancelled filter,
// writes nothing.
TEST_F(SessionFileTest, ExportWritesKmlOrTheFilteredCsvAndABadFilterWritesNothing) {
    // No file shown: the open dialog first. A name ending in .kml is the KML type.
    world.dialogs.answer("C:\\s\\walk.csv");
    world.dialogs.answer("C:\\s\\walk.KML");
    ASSERT_TRUE(chooseSessionItem(world, TextId::SessionExportItem));
    EXPECT_EQ(
        (std::vector<std::string>{"Open a survey session", "Export the session's access points"}),
        world.dialogs.asked);
    EXPECT_EQ(0u, world.files.files["C:\\s\\walk.KML"].find("<?xml"));

    world.dialogs.answer("C:\\s\\walk.csv");
    ASSERT_TRUE(chooseSessionItem(world, TextId::SessionOpenItem));
    struct Case {
        std::string ssid;
        std::string signal;
        std::vector<std::string> kept;  // the SSIDs exported; none: no file
        bool told;
    };
    const Case cases[] = {
        {"", "0", {"Lab", "Cafe"}, false},
        {"LAB", "0", {"Lab"}, false},
        {"", "50", {"Lab"}, false},
        {"a", "100", {}, false},  // the headings alone
        {"", "101", {}, true},
        {"", "-1", {}, true},
        {"", "5x", {}, true},
        {"", "", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ssid + "|" + c.signal);
        world.files.files.erase("C:\\s\\aps.csv");
        const std::size_t boxes = world.boxes().size();
        world.dialogs.answer("C:\\s\\aps.csv");
        world.dialogs.answer(c.ssid);
        world.dialogs.answer(c.signal);
        ASSERT_TRUE(chooseSessionItem(world, TextId::SessionExportItem));
        if (c.told) {
            ASSERT_EQ(boxes + 1, world.boxes().size());
            EXPECT_EQ(world.form.texts[TextId::SessionFilterWrong], world.boxes().back());
            EXPECT_EQ(0u, world.files.files.count("C:\\s\\aps.csv"));
            continue;
        }
        EXPECT_EQ(boxes, world.boxes().size());
        CsvRows rows;
        ASSERT_TRUE(parseCsv(world.files.files["C:\\s\\aps.csv"], rows));
        ASSERT_EQ(c.kept.size() + 1, rows.size());
        for (std::size_t i = 0; i < c.kept.size(); ++i) {
            EXPECT_EQ(c.kept[i], rows[i + 1][1]);
        }
    }
    // Cancelled at the filter: nothing.
    world.dialogs.answer("C:\\s\\aps.csv");
    world.dialogs.cancelNext();
    ASSERT_TRUE(chooseSessionItem(world, TextId::SessionExportItem));
    EXPECT_EQ(0u, world.files.files.count("C:\\s\\aps.csv"));
}

// --- the recording --------------------------------------------------------------------------

struct RecordingTest : ::testing::Test {
    void SetUp() override { world.start(); }
    // The answer is queued before the click, since the click asks for the file name at once. A
    // failed ASSERT here leaves only this helper, not the test that called it.
    void startRecording() {
        world.dialogs.answer("C:\\survey\\walk.csv");
        world.form.status.RecordButton.click();
        ASSERT_TRUE(world.form.status.recording());
    }
    // Joins the flushed content with what still waits to be flushed, so lines can be checked in
    // the middle of a recording. Row 0 of the result is the heading.
    CsvRows rows() {
        CsvRows parsed;
        EXPECT_TRUE(parseCsv(
            world.recordFile.files["C:\\survey\\walk.csv"] + world.recordFile.unflushed, parsed));
        return parsed;
    }
    SurveyWorld world;
};

TEST_F(RecordingTest, OneLinePerTickWithTheReadingsUntilStop) {
    startRecording();
    EXPECT_EQ(world.form.texts[TextId::RecordStop], world.form.status.RecordButton.caption());
    EXPECT_EQ("Record to a file", world.dialogs.asked.back());
    world.tick();
    world.tick();
    world.form.status.RecordButton.click();
    EXPECT_FALSE(world.form.status.recording());
    EXPECT_EQ("&Record...", world.form.status.RecordButton.caption());
    EXPECT_TRUE(world.recordFile.openPath.empty()) << "closed";
    world.tick();

    const CsvRows lines = rows();
    ASSERT_EQ(3u, lines.size());
    ASSERT_EQ(16u, lines[0].size());
    EXPECT_EQ("Time", lines[0][0]);
    EXPECT_EQ("Rejected Tx", lines[0][15]);
    EXPECT_EQ("2026-12-17 09:30:02", lines[1][0]);
    EXPECT_EQ("00-0F-66-A1-B2-C3", lines[1][1]);
    EXPECT_EQ("HomeNet", lines[1][2]);
    EXPECT_EQ("6", lines[1][3]);
    EXPECT_EQ("85", lines[1][4]);
    EXPECT_EQ("", lines[1][6]) << "no change to count before the second line";
    // The simulator adds its steps on each statistics query: 10 data packets sent a tick.
    EXPECT_EQ("10", lines[2][6]);
    EXPECT_EQ("7", lines[2][15]);

    // A second recording begins with its headings alone, not the first one's last line.
    startRecording();
    const CsvRows again = rows();
    ASSERT_EQ(1u, again.size());
    EXPECT_EQ("Time", again[0][0]);
}

TEST_F(RecordingTest, AMissedReadingLeavesItsFieldsEmpty) {
    startRecording();
    world.tick();
    world.change([](sim::Scenario& s) { s.adapters[0].failOids = {oid::kStatistics}; });
    world.tick();
    world.change([](sim::Scenario& s) { s.adapters[0].failOids = {oid::kConfig}; });
    // The second edit replaces the set of failing requests, so on this tick the statistics answer
    // again and only the configuration fails.
    world.tick();
    const CsvRows lines = rows();
    ASSERT_EQ(4u, lines.size());
    EXPECT_EQ("HomeNet", lines[2][2]);
    // The counters come from the statistics request alone; the connection's fields on the same
    // line are still filled.
    for (std::size_t counter = 6; counter < 16; ++counter) {
        EXPECT_EQ("", lines[2][counter]) << "counter " << counter;
    }
    for (std::size_t field = 1; field < 6; ++field) {
        EXPECT_EQ("", lines[3][field]) << "field " << field;
    }
    // The time does not depend on the adapter, so even a line without a reading has it.
    EXPECT_FALSE(lines[3][0].empty());
}

TEST_F(RecordingTest, TheFileIsFlushedEachMinute) {
    startRecording();
    // Taken after the recording began, so a flush made by the start itself does not count. The 59
    // ticks then leave the number as it is and the 60th adds one.
    const int before = world.recordFile.flushes;
    for (int second = 0; second < 59; ++second) {
        world.tick();
    }
    EXPECT_EQ(before, world.recordFile.flushes);
    world.tick();
    EXPECT_EQ(before + 1, world.recordFile.flushes);
}

TEST_F(RecordingTest, AFailingWriteIsTriedAgainForAWhileThenTheRecordingEndsWithABalloon) {
    startRecording();
    world.tick();
    // A reader holds the file for four ticks: the lines wait, then go in their order.
    world.recordFile.appendFails = platform::win32code::kSharingViolation;
    for (int n = 0; n < 4; ++n) {
        world.tick();
    }
    EXPECT_TRUE(world.form.status.recording());
    world.recordFile.appendFails = 0;
    world.tick();
    const CsvRows lines = rows();
    ASSERT_EQ(7u, lines.size()) << "the heading and six lines, none lost";
    for (std::size_t n = 2; n < lines.size(); ++n) {
        EXPECT_LE(lines[n - 1][0], lines[n][0]) << "in their order";
    }

    // A write that keeps failing: the recording goes on for the stated time, then ends; the
    // user is told once, by a balloon after the tick, never by a box.
    world.recordFile.appendFails = platform::win32code::kAccessDenied;
    const int balloons = world.form.TrayIcon1.balloons();
    for (std::uint64_t ms = 0; ms + 1000 < StatusPage::kRecordRetryMs; ms += 1000) {
        world.tick();
    }
    EXPECT_TRUE(world.form.status.recording());
    world.tick();
    world.tick();
    EXPECT_FALSE(world.form.status.recording());
    EXPECT_EQ("&Record...", world.form.status.RecordButton.caption());
    EXPECT_TRUE(world.boxes().empty());
    EXPECT_EQ(balloons + 1, world.form.TrayIcon1.balloons());
    EXPECT_EQ(world.form.texts[TextId::RecordFailed], world.form.TrayIcon1.balloonText());
    EXPECT_TRUE(world.form.GetTimer.enabled());
    world.tick();
    EXPECT_EQ(balloons + 1, world.form.TrayIcon1.balloons());
    EXPECT_EQ(7u, rows().size()) << "the lines written before stay, nothing after";
}

TEST_F(RecordingTest, AFileThatCannotBeMadeStartsNothing) {
    world.recordFile.createFails.error = platform::win32code::kAccessDenied;
    world.dialogs.answer("C:\\survey\\walk.csv");
    world.form.status.RecordButton.click();
    EXPECT_FALSE(world.form.status.recording());
    EXPECT_EQ("&Record...", world.form.status.RecordButton.caption());
    EXPECT_EQ(std::vector<std::string>{world.form.texts[TextId::RecordNotStarted]}, world.boxes());
    // Cancelling the dialog does nothing at all.
    world.form.status.RecordButton.click();
    EXPECT_FALSE(world.form.status.recording());
    EXPECT_EQ(1u, world.boxes().size());

    // A recording that was there and could not be given its name back: the box says where it is.
    world.recordFile.createFails.oldFileAt = "C:\\survey\\wlb2.tmp";
    world.recordFile.createFails.newDataAt = "C:\\survey\\wlt1.tmp";
    world.dialogs.answer("C:\\survey\\walk.csv");
    world.form.status.RecordButton.click();
    EXPECT_FALSE(world.form.status.recording());
    ASSERT_EQ(2u, world.boxes().size());
    EXPECT_EQ(world.boxes()[1],
              "The file could not be written. Nothing is recorded.\n"
              "The file that was there was renamed to:\nC:\\survey\\wlb2.tmp\n"
              "The new data is in this file:\nC:\\survey\\wlt1.tmp");
}

// --- hostile SSIDs ---------------------------------------------------------------------------

// The adapter (its SSID ANY) connects to one access point after another, each named as
// HostileSsids.h has it: the recording holds each SSID as a CSV field that a spreadsheet shows
// as text, and the balloon of each connection and the tray tip show its control bytes as
// \xHH, so that a line feed in it makes no line of its own.
TEST(SurveyHostileSsidTest, TheRecordingTheBalloonsAndTheTipHoldThemAsText) {
    sim::Scenario scenario = sim::Scenario::builtInDefault();
    scenario.accessPoints.clear();
    SurveyWorld world(scenario);
    world.start();
    world.dialogs.answer("C:\\survey\\walk.csv");
    world.form.status.RecordButton.click();
    ASSERT_TRUE(world.form.status.recording());
    const auto hear = [&](const std::string& ssid, std::size_t last, std::uint8_t channel) {
        world.change([&](sim::Scenario& s) {
            sim::AccessPointSpec ap;
            ap.bssid = {0x02, 0, 0, 0, 0, static_cast<std::uint8_t>(last)};
            ap.ssid = ssid;
            ap.channel = channel;
            ap.signal = 34;
            s.accessPoints = {ap};
        });
        world.tick();
    };
    const std::string title = world.form.MainForm.caption();
    for (std::size_t i = 0; i < kHostileSsids.size(); ++i) {
        const HostileSsid& c = kHostileSsids[i];
        hear(c.ssid, i, 6);
        const std::string bssid = "02-00-00-00-00-0" + std::to_string(i);
        EXPECT_EQ("Connected to " + c.shown + " (" + bssid + ")",
                  world.form.TrayIcon1.balloonText());
        // (A part with nothing in it adds no line.)
        EXPECT_EQ(title + (c.shown.empty() ? "" : "\n" + c.shown) + "\nConnected with " + bssid +
                      "\nSignal 85%",
                  world.form.TrayIcon1.hint());
        const std::string recorded =
            world.recordFile.files["C:\\survey\\walk.csv"] + world.recordFile.unflushed;
        EXPECT_NE(recorded.find("," + bssid + "," + c.csv + ",6,85,"), std::string::npos)
            << c.csv << " in\n"
            << recorded;
    }
    // The network with a line feed goes off the air.
    hear(kHostileSsids[7].ssid, 7, 6);
    hear(kHostileSsids[7].ssid, 7, 0);
    EXPECT_EQ("Disconnected from " + kHostileSsids[7].shown, world.form.TrayIcon1.balloonText());
}

// --- balloons -------------------------------------------------------------------------------

TEST(SurveyBalloonTest, LinkChangesBringTheirBalloonsButTheStartUpStateNone) {
    SurveyWorld world;
    world.start();
    world.tick();
    EXPECT_EQ(0, world.form.TrayIcon1.balloons()) << "already connected at start-up";
    // The caption can hold a line break; the balloon's title is the part before it, or the whole
    // caption if there is none.
    const std::string title = world.form.MainForm.caption();

    // HomeNet's first access point off the air: the second takes over.
    world.change([](sim::Scenario& s) { s.accessPoints[0].channel = 0; });
    world.tick();
    EXPECT_EQ(1, world.form.TrayIcon1.balloons());
    EXPECT_EQ("Moved to another access point of HomeNet (00-0F-66-A1-B2-C4)",
              world.form.TrayIcon1.balloonText());
    EXPECT_EQ(title.substr(0, title.find('\n')), world.form.TrayIcon1.balloonTitle());

    world.change([](sim::Scenario& s) { s.accessPoints[1].channel = 0; });
    // Both HomeNet access points are now off the air, so there is nothing left to move to and the
    // link is lost.
    world.tick();
    EXPECT_EQ("Disconnected from HomeNet", world.form.TrayIcon1.balloonText());

    world.change([](sim::Scenario& s) { s.accessPoints[0].channel = 6; });
    world.tick();
    EXPECT_EQ("Connected to HomeNet (00-0F-66-A1-B2-C3)", world.form.TrayIcon1.balloonText());

    // Below 20 % (under 8 steps) for 10 s.
    world.change([](sim::Scenario& s) { s.accessPoints[0].signal = 6; });
    // 6 steps are 15 %. The first weak tick starts the wait, so ten ticks cover only nine seconds
    // and the eleventh completes the ten. The 3 balloons so far are the move, the loss and the new
    // connection.
    for (int second = 0; second < 10; ++second) {
        world.tick();
        EXPECT_EQ(3, world.form.TrayIcon1.balloons()) << second;
    }
    world.tick();
    EXPECT_EQ(4, world.form.TrayIcon1.balloons());
    EXPECT_EQ("Weak signal: 15 % (HomeNet)", world.form.TrayIcon1.balloonText());
}

TEST(SurveyBalloonTest, ASwitchedOffKindShowsNoneAndTheChoiceIsKeptForTheUser) {
    SurveyWorld world;
    world.start();
    ui::TrayIcon& tray = world.form.TrayIcon1;
    ASSERT_EQ(4u, tray.toggles().size());
    EXPECT_EQ("Notifications", tray.togglesCaption());
    EXPECT_EQ("Disconnected", tray.toggles()[1].caption);
    EXPECT_TRUE(tray.toggles()[1].on);

    tray.userToggled(1);
    EXPECT_FALSE(tray.toggles()[1].on);
    const platform::UserValue* stored = world.userStore.value("Settings", "NotifyDisconnected");
    ASSERT_NE(nullptr, stored);
    EXPECT_EQ(platform::RegValueType::Dword, stored->type);
    // A DWORD of 0, lowest byte first: switched off.
    EXPECT_EQ((std::vector<std::uint8_t>{0, 0, 0, 0}), stored->bytes);

    // Lets the window see the connection first, so that clearing the access points is a real loss,
    // which would bring a balloon if the kind were on.
    world.tick();
    world.change([](sim::Scenario& s) { s.accessPoints.clear(); });
    world.tick();
    EXPECT_EQ(0, tray.balloons());

    // The next start reads the choice back; a value of another type is none.
    SurveyWorld next;
    // Each world has a store of its own, so the saved value is carried over by hand. It points
    // into the first world's store, which lives until the test ends.
    next.userStore.setValue("Settings", *stored);
    // A string "0" would switch the kind off if its text were read; being no DWORD it is ignored
    // and the kind stays on.
    next.userStore.setString("Settings", "NotifyRoamed", "0");
    next.start();
    EXPECT_FALSE(next.form.balloons.enabled(BalloonKind::Disconnected));
    EXPECT_TRUE(next.form.balloons.enabled(BalloonKind::Roamed));
    EXPECT_FALSE(next.form.TrayIcon1.toggles()[1].on);
}

TEST(SurveyBalloonTest, AChoiceTheStoreRefusesChangesNothingAndIsReported) {
    SurveyWorld world;
    // The store refuses the write, so the toggle must stay on in the menu and in the balloons
    // alike; otherwise the menu would show a choice that the next start does not know.
    world.userStore.failWrites("Settings");
    world.start();
    world.form.TrayIcon1.userToggled(0);
    EXPECT_TRUE(world.form.TrayIcon1.toggles()[0].on);
    EXPECT_TRUE(world.form.balloons.enabled(BalloonKind::Connected));
    EXPECT_EQ(std::vector<std::string>{world.form.texts[TextId::NotifyNotSaved]}, world.boxes());
}

// --- the signal history ---------------------------------------------------------------------

TEST(SurveyHistoryTest, TheSpanFollowsThePaceOfTheTicksAndAMissedReadingIsAGap) {
    SurveyWorld world;
    world.start();
    const ui::HistoryPlot& plot = world.form.status.SignalHistoryPlot;
    world.tick();
    EXPECT_EQ("2 min", plot.spanText());
    for (int i = 0; i < 10; ++i) {
        world.tick(2500);
    }
    // Most points 2.5 s apart: the plot's 120 points stand for about five minutes.
    EXPECT_EQ("5 min", plot.spanText());
    EXPECT_EQ(0, world.form.signalHistory.gaps());
    world.change([](sim::Scenario& s) { s.adapters[0].failOids = {oid::kConfig}; });
    world.tick();
    EXPECT_EQ(1, world.form.signalHistory.gaps());
    const ui::PlotPoint newest = plot.point(plot.count() - 1);
    EXPECT_EQ(-1, newest.first);
    EXPECT_EQ(-1, newest.second);
}

// The span chosen beside the plot: its points and its scale at once, from what came before.
TEST(SurveyHistoryTest, TheChosenSpanShowsAtOnceWithItsScale) {
    SurveyWorld world;
    world.start();
    const ui::HistoryPlot& plot = world.form.status.SignalHistoryPlot;
    for (int i = 0; i < 30; ++i) {
        world.tick();
    }
    const int points = plot.count();  // a point a tick, the start's among them
    ui::ComboBox& span = world.form.status.HistorySpanComboBox;
    span.userSelect(6);
    EXPECT_EQ("8 h", plot.spanText());
    EXPECT_EQ(1, plot.count());  // 30 s in one 4 min bucket
    span.userSelect(3);
    EXPECT_EQ(2, plot.count());  // 30 s buckets
    span.userSelect(0);
    EXPECT_EQ(points, plot.count());
    // Every span says its time as its item does.
    for (int item = 0; item < span.count(); ++item) {
        span.userSelect(item);
        EXPECT_EQ(span.items()[static_cast<std::size_t>(item)], plot.spanText()) << "item " << item;
    }
}

TEST(SurveyHistoryTest, AShortSpanIsGivenInSeconds) {
    SurveyWorld world;
    world.start();
    // 120 points half a second apart make 60 s, which is shown in seconds and not as 1 min.
    for (int i = 0; i < 5; ++i) {
        world.tick(500);
    }
    EXPECT_EQ("60 s", world.form.status.SignalHistoryPlot.spanText());
}

}  // namespace
}  // namespace wlan::test
