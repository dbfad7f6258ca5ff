// Survey sessions in a file: the lines written and read back whatever the SSID holds, the files
// refused, a kill's cut line, the access points of a session, the merge of two, the filtered
// export and KML, and the survey session that appends and flushes each read.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostileSsids.h"
#include "SurveyEntries.h"
#include "ViewFixture.h"
#include "core/SurveyLog.h"
#include "platform/fake/FakeMonitoring.h"
#include "records/Csv.h"

namespace wlan::test {
namespace {

using ::testing::ElementsAre;

HeardAp heard(std::uint8_t last, std::string_view ssid, std::uint8_t signal,
              std::uint8_t channel = 6) {
    HeardAp a;
    a.bssid = {0x00, 0x00, 0x0C, 0xA1, 0xB2, last};
    std::copy(ssid.begin(), ssid.end(), a.ssid.begin());
    a.ssidLength = static_cast<std::uint8_t>(ssid.size());
    a.channel = channel;
    a.signal = signal;
    return a;
}

platform::ClockReading at(std::uint8_t hour, std::uint8_t minute, std::uint8_t second) {
    return {0, 2027, 1, 3, hour, minute, second};
}

std::vector<SurveyReading> parsed(const std::string& text) {
    std::vector<SurveyReading> readings;
    std::size_t bad = 0;
    EXPECT_TRUE(parseSurveyLog(text, readings, bad)) << "line " << bad << " of\n" << text;
    return readings;
}

// Every SSID the air may bring comes back byte for byte (the hostile ones of HostileSsids.h, a
// high byte, NUL), with the time, the position either side of the equator and the meridian, and
// none; the file's first lines name the format and the columns.
TEST(SurveyLogTest, ReadingsComeBackExactlyWhateverTheSsidHolds) {
    std::string text;
    beginSurveyLog(text);
    EXPECT_EQ(text.substr(0, text.find('\n') + 1), "wlanutil survey session,1\r\n");
    std::vector<std::string> ssids = {std::string("Caf\xE9, \"Ost\"\0x", 14), ""};
    for (const HostileSsid& hostile : kHostileSsids) {
        ssids.emplace_back(hostile.ssid);
    }
    const SurveyPosition south{true, -33868820, 151209296};
    const SurveyPosition north{true, 51500729, -124625};
    for (std::size_t i = 0; i < ssids.size(); ++i) {
        HeardAp ap = heard(static_cast<std::uint8_t>(i), ssids[i], static_cast<std::uint8_t>(i));
        ap.privacy = i % 2 == 0;
        appendSurveyReading(text, at(23, 59, static_cast<std::uint8_t>(i)), ap,
                            i == 0 ? south : (i == 1 ? north : SurveyPosition{}));
    }
    const std::vector<SurveyReading> back = parsed(text);
    ASSERT_EQ(back.size(), ssids.size());
    for (std::size_t i = 0; i < ssids.size(); ++i) {
        EXPECT_EQ(back[i].ap.ssidView(), ssids[i]) << i;
        EXPECT_EQ(back[i].ap.privacy, i % 2 == 0);
        EXPECT_EQ(back[i].ap.signal, i);
        EXPECT_EQ(back[i].time, surveyTime(at(23, 59, static_cast<std::uint8_t>(i))));
    }
    EXPECT_EQ(back[0].position.latitudeE6, south.latitudeE6);
    EXPECT_EQ(back[0].position.longitudeE6, south.longitudeE6);
    EXPECT_EQ(back[1].position.longitudeE6, -124625);
    EXPECT_FALSE(back[2].position.valid);
    EXPECT_NE(text.find(",'-33.868820,151.209296\r\n"), std::string::npos);
    EXPECT_NE(text.find(",51.500729,'-0.124625\r\n"), std::string::npos);
    // The SSID column as a spreadsheet must see it: formulas as text.
    EXPECT_NE(text.find(",'=cmd|"), std::string::npos);
    // Written again from what was read (a merge does that): the same bytes.
    EXPECT_EQ(surveyLogText(back), text);
}

TEST(SurveyLogTest, OtherFilesAreRefusedAndAKillsCutLineLosesOnlyItself) {
    std::string good;
    beginSurveyLog(good);
    appendSurveyReading(good, at(9, 0, 0), heard(1, "A", 50), {});
    appendSurveyReading(good, at(9, 0, 1), heard(1, "A", 60), {});
    const std::string headings = good.substr(0, good.find("2027"));
    struct Case {
        const char* what;
        std::string text;
        std::size_t badLine;
    };
    const Case refused[] = {
        {"empty", "", 1},
        {"another format", "Time,BSSID\r\n", 1},
        {"a later version", "wlanutil survey session,2\r\n", 1},
        {"no headings", "wlanutil survey session,1\r\n", 2},
        {"a bad time",
         headings + "2027-13-03 09:00:00,00-00-0C-A1-B2-01,A,41,6,50,No,,\r\n" +
             good.substr(headings.size()),
         3},
        // Times a file could not hold again once written back (a merge of it).
        {"a year before 1601",
         headings + "0710-01-03 09:00:00,00-00-0C-A1-B2-01,A,41,6,50,No,,\r\n", 3},
        {"a leap second into the year 10000",
         headings + "9999-12-31 23:59:60,00-00-0C-A1-B2-01,A,41,6,50,No,,\r\n", 3},
        {"a bad BSSID", headings + "2027-01-03 09:00:00,00-00-0C-A1-B2,A,41,6,50,No,,\r\n", 3},
        {"SSID bytes not hex",
         headings + "2027-01-03 09:00:00,00-00-0C-A1-B2-01,A,4G,6,50,No,,\r\n", 3},
        {"a signal over 100",
         headings + "2027-01-03 09:00:00,00-00-0C-A1-B2-01,A,41,6,101,No,,\r\n", 3},
        {"half a position",
         headings + "2027-01-03 09:00:00,00-00-0C-A1-B2-01,A,41,6,50,No,1.5,\r\n", 3},
        {"a latitude past the pole",
         headings + "2027-01-03 09:00:00,00-00-0C-A1-B2-01,A,41,6,50,No,90.000001,0\r\n", 3},
        {"a field too few", good + "2027-01-03 09:00:02,00-00-0C-A1-B2-01,A,41,6,50,No,\r\n", 5},
    };
    for (const Case& c : refused) {
        std::vector<SurveyReading> readings(1);
        std::size_t bad = 0;
        EXPECT_FALSE(parseSurveyLog(c.text, readings, bad)) << c.what;
        EXPECT_EQ(bad, c.badLine) << c.what;
        EXPECT_TRUE(readings.empty()) << c.what;
    }
    // Killed while writing its last line: the readings before it.
    for (const std::string& cut :
         {good + "2027-01-03 09:0", good + "2027-01-03 09:00:02,00-00-0C-A1-B2-01,\"A"}) {
        EXPECT_EQ(parsed(cut).size(), 2u) << cut;
    }
}

// Two walks of the same place: each access point once, first seen the earliest, last seen the
// latest, its best signal with where it was heard; the filtered export and the KML of them.
TEST(SurveyLogTest, MergedSessionsKeepTheEarliestLatestAndBestAndExportFiltered) {
    const SurveyPosition here{true, 48137154, 11576124};
    const SurveyPosition there{true, 48138000, 11577000};
    std::string morning;
    beginSurveyLog(morning);
    appendSurveyReading(morning, at(9, 0, 0), heard(1, "Home<&>\"Net'", 40), here);
    appendSurveyReading(morning, at(9, 0, 0), heard(2, "Cafe", 90), {});
    appendSurveyReading(morning, at(9, 5, 0), heard(1, "Home<&>\"Net'", 70), there);
    std::string evening;
    beginSurveyLog(evening);
    appendSurveyReading(evening, at(8, 0, 0), heard(1, "Home<&>\"Net'", 60), here);
    appendSurveyReading(evening, at(19, 0, 0), heard(2, "Cafe", 20), here);
    appendSurveyReading(evening, at(19, 0, 1), heard(3, "\x01Lab", 10), here);

    const std::vector<SurveyReading> merged = mergeSurveyLogs(parsed(morning), parsed(evening));
    const std::vector<SessionAp> aps = sessionAps(parsed(surveyLogText(merged)));
    ASSERT_EQ(aps.size(), 3u);
    EXPECT_EQ(aps[0].ap.ssidView(), "Home<&>\"Net'");
    EXPECT_EQ(aps[0].firstSeen, surveyTime(at(8, 0, 0)));
    EXPECT_EQ(aps[0].lastSeen, surveyTime(at(9, 5, 0)));
    EXPECT_EQ(aps[0].best, 70);
    EXPECT_EQ(aps[0].bestPosition.latitudeE6, there.latitudeE6);
    EXPECT_EQ(aps[1].best, 90);  // heard where no position was known
    EXPECT_EQ(aps[1].bestPositionSignal, 20);
    EXPECT_EQ(aps[1].bestPosition.latitudeE6, here.latitudeE6);
    EXPECT_EQ(aps[1].lastSeen, surveyTime(at(19, 0, 0)));
    EXPECT_EQ(aps[0].readings, 3u);

    CsvRows rows;
    ASSERT_TRUE(parseCsv(exportSessionAps(aps, "home", 50), rows));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_THAT(rows[1], ElementsAre("00-00-0C-A1-B2-01", "Home<&>\"Net'", "6", "70", "No",
                                     "2027-01-03 08:00:00", "2027-01-03 09:05:00", "Cisco",
                                     "48.138000", "11.577000"));
    ASSERT_TRUE(parseCsv(exportSessionAps(aps, "", 80), rows));  // the minimum signal alone
    EXPECT_EQ(rows.size(), 2u);                                  // Cafe alone
    EXPECT_EQ(rows[1][1], "Cafe");
    // No SSID filter leaves in a hidden network, whose SSID is empty, as the list's filter does.
    std::vector<SessionAp> withHidden = aps;
    withHidden.push_back(aps[2]);
    withHidden.back().ap.ssidLength = 0;
    ASSERT_TRUE(parseCsv(exportSessionAps(withHidden, "", 0), rows));
    EXPECT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[4][1], "");

    // KML: a placemark each where it was heard best, the longitude first, the names as XML
    // text.
    const std::string kml = sessionKml(aps);
    std::size_t placemarks = 0;
    for (std::size_t i = kml.find("<Placemark>"); i != std::string::npos;
         i = kml.find("<Placemark>", i + 1)) {
        ++placemarks;
    }
    EXPECT_EQ(placemarks, 3u);
    EXPECT_NE(kml.find("<name>Home&lt;&amp;&gt;&quot;Net&apos;</name>"), std::string::npos);
    EXPECT_NE(kml.find("<coordinates>11.577000,48.138000</coordinates>"), std::string::npos);
    EXPECT_NE(kml.find("<name>\\x01Lab</name>"), std::string::npos);
    EXPECT_NE(kml.find("00-00-0C-A1-B2-02, channel 6, signal 20 %, Cisco"), std::string::npos);

    const std::vector<SignalPoint> plot = apSignalPoints(merged, aps[0].ap.bssid);
    ASSERT_EQ(plot.size(), 3u);
    EXPECT_EQ(plot[0].signal, 60);
    EXPECT_EQ(plot[2].signal, 70);
}

// A session's span as the plot's places: each the best signal heard nearest its time, a gap where
// none was, readings outside the span left out; a session shorter than the places still spreads
// over them.
TEST(SurveyLogTest, APlotOfASessionSpreadsItsWholeSpanOverThePlacesKeepingTheBest) {
    const std::int64_t from = 1000000;
    const std::int64_t hours8 = 8 * 3600;
    SignalHistory plot;
    const std::vector<SignalPoint> points = {
        {from, 10},          {from + 60, 30},          {from + 100, 20},  // place 0: the best, 30
        {from + 14520, 55},                                               // place 60 (at 4:02:01)
        {from + hours8, 90}, {from + hours8 + 1, 100}, {from - 1, 100}};  // outside: left out
    sessionSignalHistory(points, from, from + hours8, plot);
    ASSERT_EQ(SignalHistory::kCapacity, plot.count());
    EXPECT_EQ(30, plot.point(0).signal);
    EXPECT_EQ(SignalHistory::kNoReading, plot.point(1).signal);
    EXPECT_EQ(55, plot.point(60).signal);
    EXPECT_EQ(90, plot.point(SignalHistory::kCapacity - 1).signal);
    EXPECT_EQ(SignalHistory::kCapacity - 3, plot.gaps());
    EXPECT_EQ(SignalHistory::kNoReading, plot.point(0).quality);

    // Ten seconds: one place a second at most, the rest gaps.
    sessionSignalHistory(std::vector<SignalPoint>{{from, 40}, {from + 10, 60}}, from, from + 10,
                         plot);
    EXPECT_EQ(40, plot.point(0).signal);
    EXPECT_EQ(60, plot.point(10).signal);
    EXPECT_EQ(SignalHistory::kCapacity - 2, plot.gaps());
}

// The survey session appends each read's access points and flushes them on the same tick; a
// failed read appends nothing; a failed write ends the session and keeps what was written.
class SurveySessionLogTest : public ViewTest {};

TEST_F(SurveySessionLogTest, EachReadIsOnTheDiskAtOnceAndAFailedWriteEndsTheSession) {
    platform::fake::FakeGrowingFile file;
    library.answers[oid::kSiteSurvey] =
        surveyOf({ap(6, "HomeNet", 0xC3, 34), ap(1, "Cafe", 0x30, 28, 1)});
    ASSERT_TRUE(form.survey.startLog(file, "C:\\walk.csv").ok());
    EXPECT_TRUE(form.survey.logging());
    form.survey.setPosition({true, 1000000, -2000000});
    form.survey.refresh();
    system.advanceClock(1000);
    form.survey.setPosition({});
    form.survey.refresh();
    EXPECT_EQ(file.unflushed, "");
    EXPECT_EQ(file.flushes, 2);
    std::vector<SurveyReading> readings = parsed(file.files["C:\\walk.csv"]);
    ASSERT_EQ(readings.size(), 4u);
    EXPECT_EQ(readings[1].ap.ssidView(), "Cafe");
    EXPECT_EQ(readings[1].ap.signal, 70);
    EXPECT_TRUE(readings[1].ap.privacy);
    EXPECT_EQ(readings[0].position.longitudeE6, -2000000);
    EXPECT_FALSE(readings[2].position.valid);
    EXPECT_EQ(readings[2].time - readings[0].time, 1);

    library.failing.insert(oid::kSiteSurvey);
    form.survey.refresh();
    EXPECT_EQ(file.flushes, 2);
    library.failing.erase(oid::kSiteSurvey);

    file.appendFails = platform::win32code::kAccessDenied;
    form.survey.refresh();
    EXPECT_FALSE(form.survey.logging());
    EXPECT_TRUE(form.survey.logFailed());
    EXPECT_TRUE(file.openPath.empty());
    EXPECT_EQ(parsed(file.files["C:\\walk.csv"]).size(), 4u);

    // A file that cannot be made starts no session.
    file.createFails = platform::WriteResult::failure(platform::win32code::kAccessDenied);
    EXPECT_FALSE(form.survey.startLog(file, "C:\\other.csv").ok());
    EXPECT_FALSE(form.survey.logging());
}

}  // namespace
}  // namespace wlan::test
