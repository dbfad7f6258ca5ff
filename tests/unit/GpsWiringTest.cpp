// The GPS receiver wired into the program: the port and speed chosen in its dialog and kept for
// the user, the AP Browser's line that says what the receiver gives, tick by tick on the fake
// clock, and the survey session's readings tagged with the position only while there is a fix
// (and so its KML's placemark).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SurveyEntries.h"
#include "ViewFixture.h"
#include "core/SurveyLog.h"
#include "core/UserValues.h"
#include "pages/GpsReceiverDialog.h"
#include "platform/fake/FakeMonitoring.h"

namespace wlan::test {
namespace {

constexpr const char* kFixGga =
    "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47\r\n";
constexpr const char* kNoFixRmc = "$GPRMC,123520,V,,,,,,,230394,,,N*5B\r\n";

class GpsWiringTest : public ViewTest {
  protected:
    GpsWiringTest() {
        library.answers[oid::kSiteSurvey] = surveyOf({ap(6, "HomeNet", 0xC3, 34)});
        form.MainPageControl.setActivePage(form.ApBrowserTabSheet);
        SurveySessionTestAccess::setScanning(form.survey, true);
    }
    // One poll tick, a second after the last.
    void tick() {
        system.advanceClock(1000);
        ui::dispatch([this] { form.GetTimerTimer(); });
    }
    std::string line() const { return form.apBrowser.GpsStatusLabel.caption(); }
    // The dialog answered with port position `port` (0: Off) and speed position `speed`.
    void choose(std::size_t port, std::size_t speed) {
        dialogs.answerChoices(port, speed);
        form.apBrowser.GpsReceiverClick();
    }
    std::int32_t stored(UserValueId id) {
        std::int32_t number = -1;
        const UserValueKey key(userStore, userValueRow(id).key);
        key.number(id, number);
        return number;
    }
};

// What the receiver says, tick by tick, against the line shown and the position each reading
// of the session is tagged with.
TEST_F(GpsWiringTest, TheLineAndTheReadingsFollowWhatTheReceiverSays) {
    platform::fake::FakeGrowingFile file;
    ASSERT_TRUE(form.survey.startLog(file, "C:\\walk.csv").ok());
    choose(1, 0);
    ASSERT_EQ(gpsPort.opened, 1u);
    EXPECT_EQ(gpsPort.speed, 4800u);

    struct Step {
        const char* what;
        std::string bytes;  // what comes on the line before each of the step's ticks
        long readFails;     // the error of the port's reads during the step (0: none)
        long openFails;     // and of its opens
        int ticks;
        const char* shown;  // the line after them
        bool tagged;        // the last reading has the position
    };
    const std::string garbage(300, '\xA5');
    const Step steps[] = {
        {"open, nothing said yet", "", 0, 0, 1, "GPS: no data on COM1", false},
        {"a fix", kFixGga, 0, 0, 1, "GPS: 48.117300, 11.516667", true},
        {"a few quiet seconds: the fix holds", "", 0, 0, 3, "GPS: 48.117300, 11.516667", true},
        {"quiet too long: the fix is old", "", 0, 0, 2, "GPS: no data on COM1", false},
        {"the receiver says it has none", kNoFixRmc, 0, 0, 1, "GPS: no fix", false},
        {"a fix again", kFixGga, 0, 0, 1, "GPS: 48.117300, 11.516667", true},
        {"gone quietly: no read fails, but it no longer opens", "", 0, 2, 5,
         "GPS: cannot open COM1", false},
        {"garbage only (the wrong speed)", garbage, 0, 0, 6, "GPS: unreadable data on COM1", false},
        {"pulled out", kFixGga, 995, 2, 1, "GPS: cannot open COM1", false},
        {"still gone, tried again", "", 995, 2, 6, "GPS: cannot open COM1", false},
        {"plugged in again", kFixGga, 0, 0, 5, "GPS: 48.117300, 11.516667", true},
    };
    std::size_t readingsBefore = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        gpsPort.readFails = step.readFails;
        gpsPort.openFails = step.openFails;
        for (int n = 0; n < step.ticks; ++n) {
            gpsPort.line += step.bytes;
            tick();
        }
        EXPECT_EQ(line(), step.shown);
        std::vector<SurveyReading> readings;
        std::size_t bad = 0;
        ASSERT_TRUE(parseSurveyLog(file.files["C:\\walk.csv"], readings, bad));
        ASSERT_GT(readings.size(), readingsBefore) << "the tick read the survey";
        readingsBefore = readings.size();
        EXPECT_EQ(readings.back().position.valid, step.tagged);
        if (step.tagged) {
            EXPECT_EQ(readings.back().position.latitudeE6, 48117300);
            EXPECT_EQ(readings.back().position.longitudeE6, 11516667);
        }
    }
    // The port pulled out was tried again every few seconds, not on every tick.
    EXPECT_GE(gpsPort.opens, 3);
    EXPECT_LE(gpsPort.opens, 8);
    // The session's KML places the access point where the fix was.
    std::vector<SurveyReading> readings;
    std::size_t bad = 0;
    ASSERT_TRUE(parseSurveyLog(file.files["C:\\walk.csv"], readings, bad));
    EXPECT_NE(
        sessionKml(sessionAps(readings)).find("<coordinates>11.516667,48.117300</coordinates>"),
        std::string::npos);
}

// A port whose open takes long (a Bluetooth one connects first) is not opened again for being
// quiet while that open is on its way, nor just after it has ended.
TEST_F(GpsWiringTest, AnOpenOnItsWayIsNotGivenUpForBeingQuiet) {
    gpsPort.stillOpening = true;
    choose(1, 0);
    for (int n = 0; n < 12; ++n) {
        tick();
    }
    EXPECT_EQ(line(), "GPS: no data on COM1");
    gpsPort.stillOpening = false;
    gpsPort.line = kFixGga;
    tick();
    EXPECT_EQ(line(), "GPS: 48.117300, 11.516667");
    EXPECT_EQ(gpsPort.opens, 1);
}

// The dialog shows the choice in use and keeps what the user chose; Off closes the port and
// clears the line; Cancel changes nothing; a store that refuses is said, the choice still used.
TEST_F(GpsWiringTest, TheDialogKeepsTheChoiceAndOffEndsIt) {
    choose(3, 1);
    EXPECT_EQ(gpsPort.opened, 3u);
    EXPECT_EQ(gpsPort.speed, 9600u);
    EXPECT_EQ(stored(UserValueId::GpsPort), 3);
    EXPECT_EQ(stored(UserValueId::GpsSpeed), 9600);
    ASSERT_EQ(dialogs.choices.size(), 1u);
    EXPECT_EQ(dialogs.choices[0],
              "&Port: Off,COM1,COM2,COM3,COM4,COM5,COM6,COM7,COM8,COM9,COM10,COM11,COM12,COM13,"
              "COM14,COM15,COM16=0|&Speed (bit/s): 4800,9600,19200,38400,57600,115200=0");
    EXPECT_EQ(dialogs.asked.back(), "GPS receiver");
    EXPECT_EQ(line(), "GPS: no data on COM3");

    dialogs.cancelNext();
    form.apBrowser.GpsReceiverClick();
    EXPECT_EQ(dialogs.choices.back().substr(dialogs.choices.back().size() - 2), "=1");
    EXPECT_NE(dialogs.choices.back().find("COM16=3|"), std::string::npos);
    EXPECT_EQ(gpsPort.opened, 3u);

    choose(0, 1);
    EXPECT_EQ(gpsPort.opened, 0u);
    EXPECT_EQ(stored(UserValueId::GpsPort), 0);
    EXPECT_EQ(line(), "");
    gpsPort.line = kFixGga;
    tick();
    EXPECT_EQ(line(), "");
    EXPECT_EQ(gpsPort.line, kFixGga) << "nothing is read while off";
    EXPECT_TRUE(system.messageBoxes().empty());

    userStore.failWrites("Gps");
    choose(2, 5);
    EXPECT_EQ(gpsPort.opened, 2u);
    EXPECT_EQ(gpsPort.speed, 115200u);
    EXPECT_EQ(stored(UserValueId::GpsPort), 0) << "nothing kept half-way";
    ASSERT_EQ(system.messageBoxes().size(), 1u);
    EXPECT_EQ(system.messageBoxes()[0].text, "The GPS port could not be kept for the next start.");
}

// What is kept is read back with the values a hand may have put there checked: a port the
// dialog does not offer is none, a speed it does not offer is NMEA's 4800.
TEST_F(GpsWiringTest, TheKeptChoiceIsReadBackChecked) {
    struct Case {
        std::int32_t port;
        std::int32_t speed;
        GpsChoice read;
    };
    const Case cases[] = {
        {1, 4800, {1, 4800}},  {16, 115200, {16, 115200}}, {17, 4800, {0, 4800}},
        {-1, 4800, {0, 4800}}, {2, 1234, {2, 4800}},       {2, -9600, {2, 4800}},
    };
    EXPECT_EQ(storedGpsChoice(userStore), (GpsChoice{0, 4800})) << "nothing kept";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.port);
        ASSERT_EQ(storeUserValue(userStore, UserValueId::GpsPort, c.port), 0);
        ASSERT_EQ(storeUserValue(userStore, UserValueId::GpsSpeed, c.speed), 0);
        EXPECT_EQ(storedGpsChoice(userStore), c.read);
    }
}

}  // namespace
}  // namespace wlan::test
