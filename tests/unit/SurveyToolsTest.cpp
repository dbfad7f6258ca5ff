// The survey tools' models: channel load with 802.11b's overlapping channels, the signal tone,
// CSV quoting and reading, the outputs' guards against hostile SSIDs, the scan session's memory,
// the tray balloons' rules and the status recording's lines.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "HostileSsids.h"
#include "core/Balloons.h"
#include "core/ChannelLoad.h"
#include "core/SignalTone.h"
#include "core/StatusRecording.h"
#include "core/SurveyMemory.h"
#include "records/Csv.h"
#include "records/FixedText.h"
#include "records/OuiTable.h"

namespace wlan::test {
namespace {

using ::testing::ElementsAre;

// --- channel load ---------------------------------------------------------------------------

TEST(ChannelLoadTest, NeighboursShareByTheOverlapOfTheir22MHz) {
    // The overlap is in MHz: two channels 22 MHz wide, their centres 5 MHz apart for each step,
    // share 22 - 5 * steps, but not less than 0. For 6 and 9 that is 22 - 15 = 7; for 6 and 11 it
    // would be -3, so 0.
    struct Case {
        int a, b, overlap;
    };
    for (const Case& c : {Case{6, 6, 22}, Case{6, 7, 17}, Case{6, 4, 12}, Case{6, 9, 7},
                          Case{6, 2, 2}, Case{6, 11, 0}, Case{1, 6, 0},
                          // Channel 14 lies 12 MHz above 13, not 5.
                          Case{13, 14, 10}, Case{12, 14, 5}, Case{11, 14, 0},
                          // Not a 2.4 GHz channel: no share.
                          Case{0, 1, 0}, Case{15, 14, 0}}) {
        // Both orders are tried, because the share must not depend on which of the two channels is
        // named first.
        EXPECT_EQ(c.overlap, channelOverlap22(c.a, c.b)) << c.a << " on " << c.b;
        EXPECT_EQ(c.overlap, channelOverlap22(c.b, c.a)) << c.b << " on " << c.a;
    }
}

TEST(ChannelLoadTest, OwnNetworkIsDrawnApartAndTheQuietestAllowedChannelIsSuggested) {
    // Each station has a channel, a signal and a mark for the own network. Channel 20 lies outside
    // the 2.4 GHz channels and must add nothing anywhere.
    const std::vector<HeardStation> heard = {
        {1, 100, false}, {6, 50, true}, {6, 30, true}, {11, 80, false}, {20, 100, false}};
    const ChannelLoads loads = computeChannelLoads(heard);
    // The own network, by its strongest sighting, is not load, not even on its own channel.
    EXPECT_EQ(6, loads.ownChannel);
    // The stronger of the two own sightings, 50 and 30, counts.
    EXPECT_EQ(50, loads.ownSignal);
    EXPECT_EQ(0u, loads.at(6));
    // A channel's load is the sum of each foreign station's signal times its overlap in MHz; a
    // station on the channel itself counts with the full 22.
    EXPECT_EQ(100u * 22, loads.at(1));
    EXPECT_EQ(100u * 7, loads.at(4));            // 1 is three below
    EXPECT_EQ(100u * 2 + 80u * 0, loads.at(5));  // 1 four below, 11 six above
    EXPECT_EQ(80u * 12, loads.at(13));           // 11 two below
    EXPECT_EQ(0u, loads.at(14));                 // 11 is 22 MHz below 14

    // Stations on 1 and 11 are both five steps from 6 and do not reach it, while 5 and 7 carry 200
    // and 160.
    EXPECT_EQ(6, suggestChannel(loads, 1, 14));  // 6 and 14 are free: the lower
    EXPECT_EQ(14, suggestChannel(loads, 10, 14));
    // Within 10 to 13 no channel is free: 10 and 12 carry 80 * 17 = 1360, 11 carries 1760 and 13
    // only 960, so the least loaded wins.
    EXPECT_EQ(13, suggestChannel(loads, 10, 13));  // only the regulatory domain's channels
    // No channel of the range exists, and 0 says that there is nothing to suggest.
    EXPECT_EQ(0, suggestChannel(loads, 15, 20));
}

// --- signal tone ----------------------------------------------------------------------------

TEST(SignalToneTest, PitchRisesFrom400HzAtNothingTo2000HzAtFullSignal) {
    // The pitch is 400 + 16 * signal, with the signal first held to 0 to 100: 50 gives 1200, -7
    // counts as 0 and 250 as 100.
    struct Case {
        int signal, hz;
    };
    for (const Case& c : {Case{0, 400}, Case{1, 416}, Case{50, 1200}, Case{99, 1984},
                          Case{100, 2000}, Case{-7, 400}, Case{250, 2000}}) {
        EXPECT_EQ(c.hz, tonePitchHz(c.signal)) << "signal " << c.signal;
    }
}

TEST(SignalToneTest, WaveformHasThePitchAndStartsAndEndsInSilence) {
    for (const int hz : {400, 1200, 2000}) {
        ToneSamples samples;
        makeTone(hz, samples);
        // Upward crossings of the silence line: one a period.
        int crossings = 0;
        int lowest = 255;
        int highest = 0;
        // Starts at the second sample, since each is compared with the one before it. The first
        // sample is left out of the extremes, which does no harm as it must be silence.
        for (std::size_t i = 1; i < samples.size(); ++i) {
            if (samples[i - 1] < kToneSilence && samples[i] >= kToneSilence) {
                ++crossings;
            }
            lowest = std::min<int>(lowest, samples[i]);
            highest = std::max<int>(highest, samples[i]);
        }
        // The tolerance of one is needed at the edges: a wave that leaves silence upwards at its
        // first sample has no sample below the line there, so that rise is not counted.
        const int periods = hz * kToneMilliseconds / 1000;
        EXPECT_NEAR(periods, crossings, 1) << hz << " Hz";
        // Loud, but never clipped at either end of the 8-bit range.
        EXPECT_GE(highest, kToneSilence + kToneAmplitude - 1) << hz << " Hz";
        EXPECT_LE(highest, kToneSilence + kToneAmplitude) << hz << " Hz";
        EXPECT_GE(lowest, kToneSilence - kToneAmplitude) << hz << " Hz";
        // No click: the first and last samples are silence, and the ramp keeps them near it.
        EXPECT_EQ(kToneSilence, samples.front());
        EXPECT_EQ(kToneSilence, samples.back());
        // The ramp is checked at the second sample, which may lie at most two steps from silence.
        EXPECT_LE(std::abs(samples[1] - kToneSilence), 2);
    }
}

// --- CSV, tab-separated fields, text shown from outside ----------------------------------------

TEST(CsvTest, FieldsAreQuotedOnlyWhenTheyMustBe) {
    struct Case {
        std::string field, written;
    };
    // A comma, a quote, a CR or an LF calls for quotes, and inner quotes are doubled; spaces at
    // the ends and a zero byte do not. The strings with a zero byte are given their size, or they
    // would end at "nul".
    for (const Case& c : {Case{"HomeNet", "HomeNet"}, Case{"", ""}, Case{" padded ", " padded "},
                          Case{"a,b", "\"a,b\""}, Case{"say \"hi\"", "\"say \"\"hi\"\"\""},
                          Case{"two\r\nlines", "\"two\r\nlines\""}, Case{"lf\n", "\"lf\n\""},
                          Case{std::string("nul\0byte", 8), std::string("nul\0byte", 8)}}) {
        std::string line;
        appendCsvField(line, c.field);
        EXPECT_EQ(c.written, line);
    }
}

TEST(CsvTest, EveryByteValueSurvivesTheRoundTrip) {
    std::vector<std::string> fields = {"", ",", "\"", "\r\n", "a\"\"b", "x,\ny"};
    std::string everyByte;
    for (int b = 0; b < 256; ++b) {
        everyByte += static_cast<char>(b);
    }
    fields.push_back(everyByte);
    std::string text;
    CsvRecord record(text);
    for (const std::string& field : fields) {
        record.field(field);
    }
    record.end();
    record.field("second").field("row").end();

    CsvRows rows;
    ASSERT_TRUE(parseCsv(text, rows));
    ASSERT_EQ(2u, rows.size());
    // The field that begins with a CR comes back after its apostrophe.
    std::vector<std::string> readBack = fields;
    readBack[3] = "'\r\n";
    EXPECT_EQ(readBack, rows[0]);
    EXPECT_THAT(rows[1], ElementsAre("second", "row"));
}

// What each output's helper makes of the SSIDs an access point may choose to do harm with.
TEST(CsvTest, HostileSsidsReachEachOutputAsText) {
    for (const HostileSsid& c : kHostileSsids) {
        std::string csv;
        appendCsvField(csv, c.ssid);
        EXPECT_EQ(c.csv, csv) << c.ssid;
        std::string tab;
        appendTabField(tab, c.ssid);
        EXPECT_EQ(c.tab, tab) << c.ssid;
        FixedText<4 * 32> shown;
        shown.appendInert(c.ssid);
        EXPECT_EQ(c.shown, shown.view()) << c.ssid;
    }
    // Only the first character counts, and a field that already is text stays as it is.
    for (const std::string_view plain : {"a=b", "Net-1", "'=x", " =x"}) {
        std::string csv;
        appendCsvField(csv, plain);
        std::string tab;
        appendTabField(tab, plain);
        EXPECT_EQ(plain, csv);
        EXPECT_EQ(plain, tab);
    }
}

TEST(CsvTest, MalformedTextIsRefused) {
    CsvRows rows;
    // In turn: a quote never closed, a quote inside an unquoted field, text after the closing
    // quote, and a CR without its LF.
    for (const std::string_view text : {"\"open", "a\"b", "\"closed\"x", "bare\rcr"}) {
        EXPECT_FALSE(parseCsv(text, rows)) << text;
    }
    // Well formed: LF alone, no final line end, an empty last field.
    ASSERT_TRUE(parseCsv("a,b\nc,", rows));
    // The rows object has been through four refused texts, and nothing of them may remain beside
    // these two rows.
    EXPECT_THAT(rows, ElementsAre(ElementsAre("a", "b"), ElementsAre("c", "")));
}

// --- the scan session's memory ----------------------------------------------------------------

HeardAp ap(std::uint8_t last, std::string_view ssid, std::uint8_t channel, std::uint8_t signal,
           bool privacy = false) {
    HeardAp a;
    // Only the last byte varies, so two calls with the same number mean the same access point to
    // the memory, whatever the other arguments say.
    a.bssid = {0x00, 0x0F, 0x66, 0xA1, 0xB2, last};
    // The copy is not checked against the array's size, so callers must pass an SSID that fits.
    std::copy(ssid.begin(), ssid.end(), a.ssid.begin());
    a.ssidLength = static_cast<std::uint8_t>(ssid.size());
    a.channel = channel;
    a.signal = signal;
    a.privacy = privacy;
    return a;
}

// The memory gets two times with each update: a running count in milliseconds, and the time of day
// as hours, minutes and seconds.
constexpr std::uint64_t kMinute = 60 * 1000;

// Three reads a minute apart: the first access point is in all of them, the second is missing from
// the last. Both stay in the order in which they were first heard, so at(0) and at(1) keep their
// meaning throughout.
TEST(SurveyMemoryTest, AnAccessPointThatFadesStaysWithItsLastSignalForTenMinutes) {
    SurveyMemory memory;
    const std::vector<HeardAp> both = {ap(1, "HomeNet", 6, 70), ap(2, "Cafe", 11, 40)};
    memory.update(both.data(), both.size(), 0, {9, 0, 0});
    const std::vector<HeardAp> stronger = {ap(1, "HomeNet", 6, 90), ap(2, "Cafe", 11, 30)};
    memory.update(stronger.data(), stronger.size(), kMinute, {9, 1, 0});
    const std::vector<HeardAp> homeOnly = {ap(1, "HomeNet", 6, 60)};
    memory.update(homeOnly.data(), homeOnly.size(), 2 * kMinute, {9, 2, 0});

    ASSERT_EQ(2u, memory.size());
    EXPECT_EQ(1u, memory.notHeardNow());
    const RememberedAp& home = memory.at(0);
    EXPECT_TRUE(home.heardNow);
    EXPECT_EQ(60, home.ap.signal);
    // The best signal is kept apart from the latest one: 70, 90, 60 leaves 90 as the best and 60
    // as the signal.
    EXPECT_EQ(90, home.best);
    EXPECT_EQ(0, home.firstSeen.minute);
    EXPECT_EQ(2, home.lastSeen.minute);
    const RememberedAp& cafe = memory.at(1);
    EXPECT_FALSE(cafe.heardNow);
    EXPECT_EQ(30, cafe.ap.signal);  // its last value
    EXPECT_EQ(40, cafe.best);
    EXPECT_EQ(1, cafe.lastSeen.minute);

    // Gone 9:59 minutes: still listed; gone 10 minutes: dropped.
    memory.update(homeOnly.data(), homeOnly.size(), 11 * kMinute - 1, {9, 10, 59});
    EXPECT_EQ(2u, memory.size());
    // The second one was last heard at minute 1. The update before this came 599,999 ms later and
    // kept it; this one comes after exactly 600,000 ms, so the limit itself already drops it.
    memory.update(homeOnly.data(), homeOnly.size(), 11 * kMinute, {9, 11, 0});
    ASSERT_EQ(1u, memory.size());
    EXPECT_EQ(0u, memory.notHeardNow());

    // It comes back: heard now, first seen anew.
    memory.update(both.data(), both.size(), 12 * kMinute, {9, 12, 0});
    ASSERT_EQ(2u, memory.size());
    // Having been dropped, it is entered as new behind the first, with nothing left of its earlier
    // first time.
    EXPECT_EQ(12, memory.at(1).firstSeen.minute);
    // The place is the index in the latest read, counted from 0.
    EXPECT_EQ(1, memory.at(1).place);
}

TEST(SurveyMemoryTest, ReadFromTheDriversListAndFullMemoryDropsTheOneGoneLongest) {
    SiteSurveyList list{};
    std::uint8_t* entry = list.data();
    // Only the first entry is filled in; the zeroed rest of the list must not be remembered, hence
    // the size of 1.
    entry[survey_entry::kChannel] = 3;
    // Two limits apply to this SSID: the length of 40 is cut to the field's 32 bytes, and then the
    // first zero byte ends the text at "Lab".
    const std::string_view ssid("Lab\0junk", 8);
    std::copy(ssid.begin(), ssid.end(), entry + survey_entry::kSsid);
    entry[survey_entry::kSsidLength] = 40;  // more than the field: the field's 32 count
    entry[survey_entry::kBssid + 5] = 0x42;
    entry[survey_entry::kSignal] = 36;  // 90 %
    entry[survey_entry::kPrivacy] = 1;
    SurveyMemory memory;
    memory.update(list, 0, {});
    ASSERT_EQ(1u, memory.size());
    EXPECT_EQ("Lab", memory.at(0).ap.ssidView());
    EXPECT_EQ(90, memory.at(0).ap.signal);
    EXPECT_TRUE(memory.at(0).ap.privacy);

    // Fill the memory, each heard once, one a second; then a new one comes.
    memory.clear();
    // The index becomes the address's last byte, so the capacity may not exceed 200, or the
    // newcomer below would already be known. At one a second none is gone for ten minutes either,
    // so only lack of room can drop one.
    for (std::size_t i = 0; i < SurveyMemory::kCapacity; ++i) {
        const HeardAp one = ap(static_cast<std::uint8_t>(i), "n", 1, 10);
        memory.update(&one, 1, i * 1000, {});
    }
    ASSERT_EQ(SurveyMemory::kCapacity, memory.size());
    const HeardAp newcomer = ap(200, "new", 1, 10);
    memory.update(&newcomer, 1, SurveyMemory::kCapacity * 1000, {});
    EXPECT_EQ(SurveyMemory::kCapacity, memory.size());
    // find() returns the size for an address that is not held, so equality means absent and a
    // smaller value means present. The helper is called here just for its address.
    EXPECT_EQ(memory.size(), memory.find(ap(0, "", 0, 0).bssid));  // heard first, gone longest
    EXPECT_LT(memory.find(ap(1, "", 0, 0).bssid), memory.size());
    EXPECT_LT(memory.find(newcomer.bssid), memory.size());
}

TEST(SurveyMemoryTest, ABssidListedTwiceInOneReadCountsAtItsFirstPlace) {
    SurveyMemory memory;
    // The third element repeats the first address with a stronger signal; it must neither add a
    // row nor raise the best from 50 to 99.
    const std::vector<HeardAp> twice = {ap(1, "A", 1, 50), ap(2, "B", 6, 20), ap(1, "A", 1, 99)};
    memory.update(twice.data(), twice.size(), 0, {});
    ASSERT_EQ(2u, memory.size());
    EXPECT_EQ(0, memory.at(0).place);
    EXPECT_EQ(50, memory.at(0).best);
}

// The list's filters: the SSID text anywhere in the SSID, ASCII letters in either case and any
// other byte only as itself; the last signal at least the minimum; what the latest read did not
// list only while it is not hidden. The rows kept keep their order.
TEST(SurveyMemoryTest, TheFiltersKeepTheRowsTheyShowInTheirOrder) {
    SurveyMemory memory;
    const std::vector<HeardAp> first = {ap(1, "HomeNet", 6, 85), ap(2, "Caf\xE9-Ost", 1, 40),
                                        ap(3, "", 11, 20), ap(4, "office-net", 3, 39)};
    memory.update(first.data(), first.size(), 0, {});
    memory.update(first.data(), 2, 1000, {});  // 3 and 4 are no longer heard
    struct Case {
        MemoryFilter filter;
        std::vector<int> shown;  // the BSSIDs' last bytes, in row order
    };
    const Case cases[] = {
        {{}, {1, 2, 3, 4}},    {{"NET"}, {1, 4}},       {{"-o"}, {2}},
        {{"\xC9"}, {}},  // not the same letter as \xE9 to a byte compare
        {{"\xE9"}, {2}},       {{"HomeNet!"}, {}},      {{"", 40}, {1, 2}},
        {{"", 39}, {1, 2, 4}}, {{"", 0, true}, {1, 2}}, {{"net", 40, true}, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.filter.ssid) + " " + std::to_string(c.filter.minSignal));
        MemoryOrder order = sortedMemoryOrder(memory, kMemoryBssidColumn, true);
        const std::size_t kept = filterMemoryOrder(memory, c.filter, order);
        std::vector<int> shown;
        for (std::size_t row = 0; row < kept; ++row) {
            shown.push_back(memory.at(order[row]).ap.bssid[5]);
        }
        std::reverse(shown.begin(), shown.end());  // sorted descending: undo for the table
        EXPECT_EQ(shown, c.shown);
    }
}

TEST(SurveyMemoryTest, NewColumnsSortByWhenAndBestAndTiesKeepTheFirstHeardOrder) {
    SurveyMemory memory;
    const std::vector<HeardAp> first = {ap(1, "b", 6, 50), ap(2, "A", 1, 80)};
    memory.update(first.data(), first.size(), 0, {23, 59, 59});
    // The third access point is new here, the second is heard again but weaker, and the first is
    // missing. The rows are therefore 0 for "b", 1 for "A" and 2 for "c".
    const std::vector<HeardAp> second = {ap(3, "c", 11, 50), ap(2, "A", 1, 10)};
    // Past midnight: the times of day wrap, the order of events does not.
    memory.update(second.data(), second.size(), 2000, {0, 0, 1});
    // Only the first three places are copied, one for each access point held; the order has room
    // for more.
    auto rows = [&](int column, bool descending) {
        const MemoryOrder order = sortedMemoryOrder(memory, column, descending);
        return std::vector<int>(order.begin(), order.begin() + 3);
    };
    // Column -1 means unsorted and gives the order in which they were first heard.
    EXPECT_EQ((std::vector<int>{0, 1, 2}), rows(-1, false));
    EXPECT_EQ((std::vector<int>{0, 1, 2}), rows(kMemoryFirstSeenColumn, false));  // tie kept
    // Descending puts the latest first but does not turn the tie around: 0 still comes before 1.
    // Sorted by time of day, row 2 at 00:00:01 would wrongly count as the earliest.
    EXPECT_EQ((std::vector<int>{2, 0, 1}), rows(kMemoryFirstSeenColumn, true));
    // Rows 1 and 2 were both heard in the second read, so they tie behind row 0.
    EXPECT_EQ((std::vector<int>{0, 1, 2}), rows(kMemoryLastSeenColumn, false));
    EXPECT_EQ((std::vector<int>{1, 0, 2}), rows(kMemoryBestColumn, true));     // 80, 50, 50
    // Row 0 was not in the last read and sorts by the signal it had then, 50.
    EXPECT_EQ((std::vector<int>{1, 0, 2}), rows(kMemorySignalColumn, false));  // 10, 50, 50
    EXPECT_EQ((std::vector<int>{1, 0, 2}), rows(kMemorySsidColumn, false));    // A, b, c
}

// --- vendor names ----------------------------------------------------------------------------

// The table's form on a small fixture: entries of one, two and three bytes (distance times the
// three names plus the name's number), the first and the last name, prefixes between entries and
// past the end, and tables cut short.
TEST(VendorNameTest, TheTableIsWalkedByItsDistancesAndACutTableNamesNothing) {
    // 00-00-0C "A": 0x0C * 3 + 0; +0x0100 -> 00-01-0C "B": 0x100 * 3 + 1;
    // +0x030000 -> 03-01-0C "A": 0x30000 * 3 + 0; +0x7F -> 03-01-8B "C": 0x7F * 3 + 2.
    const unsigned char entries[] = {0x24, 0x81, 0x06, 0x80, 0x80, 0x24, 0xFF, 0x02};
    const char names[] = "A\0B\0C";
    const auto name = [&](std::uint32_t prefix, std::size_t size = sizeof entries) {
        return vendorNameIn(prefix, entries, size, names, sizeof names, 3);
    };
    EXPECT_EQ("A", name(0x00000C));
    EXPECT_EQ("B", name(0x00010C));
    EXPECT_EQ("A", name(0x03010C));
    EXPECT_EQ("C", name(0x03018B));
    EXPECT_EQ("", name(0x00000B));
    EXPECT_EQ("", name(0x00010D));
    EXPECT_EQ("", name(0xFFFFFF));
    EXPECT_EQ("", name(0x03018B, sizeof entries - 1));  // its last byte missing
    EXPECT_EQ("", name(0x00010C, 2));
}

// The built table from the IEEE registry: well-known assignments by their vendors, a locally
// administered address (the simulator's) by nobody; the list shows and sorts the column.
TEST(VendorNameTest, TheRegistrysAssignmentsNameTheListsVendorColumn) {
    EXPECT_GT(oui_data::kOuiAssignments, 1000u);
    EXPECT_EQ("Cisco", vendorName({0x00, 0x00, 0x0C, 1, 2, 3}));
    EXPECT_EQ("Apple", vendorName({0x00, 0x17, 0xF2, 1, 2, 3}));
    EXPECT_EQ("", vendorName({0x02, 0x00, 0x0C, 1, 2, 3}));

    SurveyMemory memory;
    HeardAp cisco = ap(1, "c", 1, 50);
    cisco.bssid = {0x00, 0x00, 0x0C, 1, 2, 3};
    HeardAp apple = ap(2, "a", 1, 50);
    apple.bssid = {0x00, 0x17, 0xF2, 1, 2, 3};
    const std::vector<HeardAp> heard = {cisco, apple, ap(3, "none", 1, 50)};
    memory.update(heard.data(), heard.size(), 0, {});
    EXPECT_EQ("Cisco", memoryRow(memory.at(0))[kMemoryVendorColumn].view());
    EXPECT_EQ("", memoryRow(memory.at(2))[kMemoryVendorColumn].view());
    const MemoryOrder order = sortedMemoryOrder(memory, kMemoryVendorColumn, false);
    EXPECT_EQ((std::vector<int>{2, 1, 0}), std::vector<int>(order.begin(), order.begin() + 3));
}

// --- tray balloons ----------------------------------------------------------------------------

LinkReading link(bool connected, std::uint8_t last = 1, std::string_view ssid = "HomeNet",
                 int signal = 60) {
    // The default signal of 60 lies well above the weak limit, so tests that leave it out get no
    // weak signal balloon in between.
    LinkReading reading;
    reading.connected = connected;
    reading.bssid = {0x00, 0x0F, 0x66, 0xA1, 0xB2, last};
    reading.ssid.append(ssid);
    reading.signal = signal;
    return reading;
}

TEST(BalloonPlannerTest, ConnectDisconnectAndRoamButNothingForTheStartingState) {
    BalloonPlanner planner;
    Balloon balloon;
    // The first reading only sets the state to compare with. A planner's result is true when there
    // is a balloon to show, and the balloon is filled in then.
    EXPECT_FALSE(planner.onReading(link(true), 0, balloon));  // started connected: no news
    ASSERT_TRUE(planner.onReading(link(false), 1000, balloon));
    EXPECT_EQ(BalloonKind::Disconnected, balloon.kind);
    EXPECT_EQ("HomeNet", balloon.ssid.view());
    ASSERT_TRUE(planner.onReading(link(true, 2), 2000, balloon));
    EXPECT_EQ(BalloonKind::Connected, balloon.kind);
    EXPECT_EQ("00-0F-66-A1-B2-02", balloon.bssid.view());
    // Same SSID, other address: that makes it a roam. In the next reading both change, and it
    // counts as a new connection.
    ASSERT_TRUE(planner.onReading(link(true, 3), 3000, balloon));
    EXPECT_EQ(BalloonKind::Roamed, balloon.kind);
    ASSERT_TRUE(planner.onReading(link(true, 4, "Office"), 4000, balloon));
    EXPECT_EQ(BalloonKind::Connected, balloon.kind);  // another network: not a roam
    EXPECT_FALSE(planner.onReading(link(true, 4, "Office"), 5000, balloon));

    // After a restart the next reading is a starting state again, so going from connected to not
    // connected brings no balloon.
    planner.restart();
    EXPECT_FALSE(planner.onReading(link(false), 6000, balloon));
}

TEST(BalloonPlannerTest, TheSameBalloonComesAtMostOnceAMinuteAndAKindCanBeSwitchedOff) {
    BalloonPlanner planner;
    Balloon balloon;
    // Starts without a connection, so that the next reading is a change and not the starting
    // state.
    planner.onReading(link(false), 0, balloon);
    EXPECT_TRUE(planner.onReading(link(true), 1000, balloon));
    EXPECT_TRUE(planner.onReading(link(false), 2000, balloon));
    // The same Connected balloon came two seconds before; the link's change is still taken in, or
    // the reading after it would be no change at all.
    EXPECT_FALSE(planner.onReading(link(true), 3000, balloon));  // flapping: same balloon
    EXPECT_FALSE(planner.onReading(link(false), 4000, balloon));
    // Only five seconds into the test, but with another address it is not the same balloon and
    // need not wait.
    EXPECT_TRUE(planner.onReading(link(true, 9), 5000, balloon));  // another access point
    EXPECT_TRUE(planner.onReading(link(false), 62000, balloon));   // a minute on

    // Switching a kind off silences it without stopping the tracking: the connection at 63000 is
    // noted, and so its loss at 64000 is news.
    planner.setEnabled(BalloonKind::Connected, false);
    EXPECT_FALSE(planner.onReading(link(true, 5), 63000, balloon));
    // This Disconnected balloon comes just two seconds after the last one; the link lost now was
    // to access point 5, the earlier one to 9.
    EXPECT_TRUE(planner.onReading(link(false), 64000, balloon) &&
                balloon.kind == BalloonKind::Disconnected);
}

TEST(BalloonPlannerTest, AWeakSignalHeldTenSecondsComesOnceASpell) {
    BalloonPlanner planner;
    Balloon balloon;
    planner.onReading(link(true, 1, "HomeNet", 50), 0, balloon);
    // A signal below 20 starts the spell at 1000. At 10999 it has lasted 9,999 ms, one short of
    // the ten seconds, and at 11000 exactly 10,000.
    EXPECT_FALSE(planner.onReading(link(true, 1, "HomeNet", 19), 1000, balloon));
    EXPECT_FALSE(planner.onReading(link(true, 1, "HomeNet", 15), 10999, balloon));
    ASSERT_TRUE(planner.onReading(link(true, 1, "HomeNet", 12), 11000, balloon));
    EXPECT_EQ(BalloonKind::WeakSignal, balloon.kind);
    // The balloon carries the signal of the reading that completes the ten seconds, not the 19
    // that began the spell.
    EXPECT_EQ(12, balloon.signal);
    EXPECT_FALSE(planner.onReading(link(true, 1, "HomeNet", 12), 30000, balloon));
    // Back above 20 and down again: a new spell, a new balloon once the minute is over.
    planner.onReading(link(true, 1, "HomeNet", 20), 40000, balloon);
    // Ten seconds from 75000 end at 85000, which is 74 seconds after the first balloon, so the
    // once-a-minute rule does not hold this one back.
    planner.onReading(link(true, 1, "HomeNet", 5), 75000, balloon);
    EXPECT_TRUE(planner.onReading(link(true, 1, "HomeNet", 5), 85000, balloon));
    // A dip that ends before ten seconds brings nothing.
    planner.onReading(link(true, 1, "HomeNet", 50), 90000, balloon);
    // The dip lasts nine seconds. The last balloon is almost two minutes old, so only the short
    // spell can be the reason for the silence.
    planner.onReading(link(true, 1, "HomeNet", 5), 200000, balloon);
    EXPECT_FALSE(planner.onReading(link(true, 1, "HomeNet", 50), 209000, balloon));
}

// --- the status recording ---------------------------------------------------------------------

TEST(StatusRecordingTest, LinesHoldTheReadingsAndCounterChangesWithEmptyFieldsForWhatWasMissed) {
    StatusRecording recording;
    std::string text;
    const std::vector<std::string_view> headings = {
        "Time",      "BSSID", "SSID", "Channel", "Signal", "Link quality",
        "Data sent", "2",     "3",    "4",       "5",      "6",
        "7",         "8",     "9",    "10"};
    // Writes the heading row; the last ten of the sixteen columns belong to the counters.
    recording.begin(headings, text);

    RecordedReading reading;
    reading.statusRead = true;
    reading.connected = true;
    reading.bssid = "00-0F-66-A1-B2-C3";
    reading.ssid = "Home, \"Net\"";
    reading.channel = "6";
    reading.signal = 80;
    reading.linkQuality = 75;
    reading.countersRead = true;
    // The fifth counter stands six below 2^32, so that the next reading carries it past the wrap.
    reading.counters = {100, 0, 5, 0, 4294967290u, 0, 0, 0, 0, 0};
    recording.line({0, 2026, 12, 17, 9, 5, 3}, reading, text);
    reading.counters = {150, 0, 5, 0, 4u, 0, 0, 0, 0, 1};
    // Each counter field is the change since the line before, reckoned modulo 2^32: 150 - 100 =
    // 50, and from 4294967290 to 4 it is 10. A counter that stood still gives "0", not an empty
    // field.
    recording.line({0, 2026, 12, 17, 9, 5, 4}, reading, text);
    RecordedReading missed;  // nothing read: empty fields, not zeros
    recording.line({0, 2026, 12, 17, 9, 5, 5}, missed, text);
    // The line before had no counters, so there is no base. A change reckoned across the gap would
    // cover more than one line's time.
    recording.line({0, 2026, 12, 17, 9, 5, 6}, reading, text);  // nothing to count from yet

    CsvRows rows;
    ASSERT_TRUE(parseCsv(text, rows));
    // The headings and four lines; the SSID with its comma and quotes must not break a row apart.
    ASSERT_EQ(5u, rows.size());
    EXPECT_EQ(std::vector<std::string>(headings.begin(), headings.end()), rows[0]);
    EXPECT_THAT(rows[1], ElementsAre("2026-12-17 09:05:03", "00-0F-66-A1-B2-C3", "Home, \"Net\"",
                                     "6", "80", "75", "", "", "", "", "", "", "", "", "", ""));
    EXPECT_THAT(rows[2],
                ElementsAre("2026-12-17 09:05:04", "00-0F-66-A1-B2-C3", "Home, \"Net\"", "6", "80",
                            "75", "50", "0", "0", "0", "10", "0", "0", "0", "0", "1"));
    EXPECT_THAT(rows[3], ElementsAre("2026-12-17 09:05:05", "", "", "", "", "", "", "", "", "", "",
                                     "", "", "", "", ""));
    // Field 6 is the first counter, empty here although the counters were read.
    EXPECT_EQ("", rows[4][6]);
}

// In ad hoc mode the signal and link quality are not measured: empty fields, not zeros.
TEST(StatusRecordingTest, LevelsThatWereNotMeasuredAreEmptyFields) {
    StatusRecording recording;
    std::string text;
    RecordedReading reading;
    reading.statusRead = true;
    reading.connected = true;
    reading.bssid = "02-00-00-00-00-01";
    reading.ssid = "AdHoc";
    reading.channel = "11";
    // A level of -1 marks one that was not measured, while the status itself was read, so address,
    // SSID and channel are still written.
    reading.signal = -1;
    reading.linkQuality = -1;
    recording.line({0, 2026, 12, 17, 9, 5, 3}, reading, text);
    CsvRows rows;
    ASSERT_TRUE(parseCsv(text, rows));
    // Without a call to begin() there is no heading row, and the line is the only one.
    ASSERT_EQ(1u, rows.size());
    EXPECT_THAT(rows[0], ElementsAre("2026-12-17 09:05:03", "02-00-00-00-00-01", "AdHoc", "11", "",
                                     "", "", "", "", "", "", "", "", "", "", ""));
}

}  // namespace
}  // namespace wlan::test
