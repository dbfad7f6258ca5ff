// The GPS receiver's NMEA 0183 sentences: positions from GGA and RMC in each hemisphere, "no
// fix" said as such, sentences refused for their checksum, form or kind, and the serial line's
// bytes gathered into lines in pieces of any size.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "SurveyEntries.h"
#include "ViewFixture.h"
#include "core/GpsReceiver.h"
#include "platform/fake/FakeMonitoring.h"
#include "platform/fake/FakeSerialPort.h"
#include "records/Nmea.h"

namespace wlan::test {
namespace {

// "$" BODY "*" checksum.
std::string sentence(const std::string& body) {
    unsigned sum = 0;
    for (const char c : body) {
        sum ^= static_cast<unsigned char>(c);
    }
    const char* hex = "0123456789ABCDEF";
    return "$" + body + "*" + hex[sum >> 4] + hex[sum & 15];
}

TEST(NmeaTest, GgaAndRmcGivePositionsAndNoFixIsSaid) {
    struct Case {
        std::string line;
        GpsState state;
        std::int32_t lat, lon;
    };
    const Case cases[] = {
        // The receivers' manuals' own examples, checksums as printed.
        {"$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47", GpsState::Fix,
         48117300, 11516667},
        {"$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A", GpsState::Fix,
         48117300, 11516667},
        {sentence("GNGGA,010203.00,3352.129320,S,15112.55776,W,2,10,1.0,5.0,M,0,M,,"),
         GpsState::Fix, -33868822, -151209296},
        {sentence("GPRMC,010203,A,0000.0000,N,18000.0000,W,0,0,010127,,"), GpsState::Fix, 0,
         -180000000},
        {sentence("GPGGA,,,,,,0,00,,,M,,M,,"), GpsState::NoFix, 0, 0},
        {sentence("GPRMC,010203,V,,,,,,,010127,,,N"), GpsState::NoFix, 0, 0},
    };
    for (const Case& c : cases) {
        GpsFix fix;
        EXPECT_TRUE(readNmeaSentence(c.line, fix)) << c.line;
        EXPECT_EQ(fix.state, c.state) << c.line;
        EXPECT_EQ(fix.latitudeE6, c.lat) << c.line;
        EXPECT_EQ(fix.longitudeE6, c.lon) << c.line;
    }
}

TEST(NmeaTest, BadSentencesLeaveTheFixAsItWas) {
    const std::string refused[] = {
        "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*48",  // checksum
        "GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47",   // no $
        "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,",     // no checksum
        sentence("GPGSV,3,1,11,03,03,111,00,04,15,270,00,06,01,010,00,13,06,292,00"),
        sentence("GPGGA,1,4807.038,X,01131.000,E,1,08"),   // hemisphere
        sentence("GPGGA,1,9107.038,N,01131.000,E,1,08"),   // past the pole
        sentence("GPGGA,1,4861.000,N,01131.000,E,1,08"),   // 61 minutes
        sentence("GPGGA,1,4807.0381234,N,01131.000,E,1"),  // seven decimals
        sentence("GPGGA,1,4807.038,N,1131.000,E,1,08"),    // two degree digits of longitude
        sentence("GPGGA,1,48-7.038,N,01131.000,E,1,08"),
        sentence("GPGGA,1,4807.038,N,01131.000,E,,08"),  // no quality
        sentence("GPRMC,1,X,4807.038,N,01131.000,E"),    // status
        sentence("GPRMC,1,A,,N,01131.000,E"),
        sentence("GPGGA") + std::string(80, '0'),  // too long
    };
    for (const std::string& line : refused) {
        GpsFix fix{GpsState::Fix, 1, 2};
        EXPECT_FALSE(readNmeaSentence(line, fix)) << line;
        EXPECT_EQ(fix.state, GpsState::Fix) << line;
        EXPECT_EQ(fix.latitudeE6, 1) << line;
    }
}

// Bytes as a serial line brings them: a sentence split across reads, noise before a '$', lines
// ended by CR LF or LF, an overlong line passed over whole; the latest sentence counts.
TEST(NmeaTest, TheReaderGathersLinesFromPiecesAndKeepsTheLatest) {
    NmeaReader reader;
    EXPECT_EQ(reader.fix().state, GpsState::Silent);
    const std::string gga = "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47\r\n";
    EXPECT_EQ(reader.feed(gga.substr(0, 20)), 0u);
    EXPECT_EQ(reader.feed(gga.substr(20, 30)), 0u);
    EXPECT_EQ(reader.feed(gga.substr(50)), 1u);
    EXPECT_EQ(reader.fix().state, GpsState::Fix);
    EXPECT_EQ(reader.feed(std::string("\xFF\0noise", 7) + "$" + std::string(100, 'A') + "\r\n"),
              0u);
    // A line cut by a sentence's start keeps the sentence.
    EXPECT_EQ(reader.feed("$GPGGA,1,48" + gga), 1u);
    EXPECT_EQ(reader.fix().latitudeE6, 48117300);
    EXPECT_EQ(reader.feed("xx" + sentence("GPRMC,010203,V,,,,,,,010127,,,N") + "\n" +
                          sentence("GPGSV,1,1,00") + "\r\n"),
              1u);
    EXPECT_EQ(reader.fix().state, GpsState::NoFix);
}

using platform::fake::FakeSerialPort;

// The receiver tags the survey's readings with its latest fix, with none when it reports no
// fix, and with none once its port fails; a port that cannot be opened starts nothing.
class GpsReceiverTest : public ViewTest {};
TEST_F(GpsReceiverTest, ReadingsTakeTheLatestFixAndNoneWithoutOne) {
    platform::fake::FakeGrowingFile file;
    FakeSerialPort port;
    GpsReceiver gps(port, form.survey);
    library.answers[oid::kSiteSurvey] = surveyOf({ap(6, "HomeNet", 0xC3, 34)});
    ASSERT_TRUE(form.survey.startLog(file, "C:\\walk.csv").ok());
    port.openFails = 2;  // the port does not exist
    EXPECT_EQ(gps.start(3, 4800), 2);
    EXPECT_FALSE(gps.running());
    port.openFails = 0;
    ASSERT_EQ(gps.start(3, 4800), 0);
    EXPECT_EQ(port.speed, 4800u);
    EXPECT_EQ(gps.state(), GpsState::Silent);
    // Five hundred bytes of sentences: more than one read's buffer.
    for (int i = 0; i < 6; ++i) {
        port.line += sentence("GPGSV,3,1,11,03,03,111,00,04,15,270,00,06,01,010,00") + "\r\n";
    }
    port.line += "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47\r\n";
    gps.tick();
    EXPECT_EQ(gps.state(), GpsState::Fix);
    form.survey.refresh();
    port.line = sentence("GPRMC,123520,V,,,,,,,230394,,,N") + "\r\n";
    gps.tick();
    EXPECT_EQ(gps.state(), GpsState::NoFix);
    form.survey.refresh();
    port.line = "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47\r\n";
    gps.tick();
    port.readFails = 995;
    gps.tick();
    EXPECT_FALSE(gps.running());
    form.survey.refresh();

    std::vector<SurveyReading> readings;
    std::size_t bad = 0;
    ASSERT_TRUE(parseSurveyLog(file.files["C:\\walk.csv"], readings, bad));
    ASSERT_EQ(readings.size(), 3u);
    EXPECT_TRUE(readings[0].position.valid);
    EXPECT_EQ(readings[0].position.latitudeE6, 48117300);
    EXPECT_EQ(readings[0].position.longitudeE6, 11516667);
    EXPECT_FALSE(readings[1].position.valid);
    EXPECT_FALSE(readings[2].position.valid);
}

}  // namespace
}  // namespace wlan::test
