// The monitoring pages' driver records, decoded and encoded byte by byte without a window.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "records/AddressText.h"
#include "records/SiteSurvey.h"
#include "records/StatisticsRecord.h"
#include "records/StatusReading.h"
#include "records/VersionRecord.h"

namespace wlan::test {
namespace {

using ::testing::ElementsAre;

// Each case fills a zeroed record at fixed byte offsets, passes it to one decoder, and checks the
// numbers and then the text formatted from them. The byte values are chosen so that a wrong
// offset, byte order or sign changes a result. Two encoders are checked the other way round, from
// a listed survey entry or an index to the bytes of a join request. The cases share no state, so
// they can run in any order.
TEST(MonitoringRecords, StatisticsAreLittleEndianUnsignedInRecordOrder) {
    StatisticsRecord record{};
    const std::uint8_t bytes[] = {
        0x01, 0x00, 0x00, 0x00,                          // 0: data Tx ok
        0x00, 0x01, 0x00, 0x00,                          // 4: data Tx failed
        0x00, 0x00, 0x01, 0x00,                          // 8: mgmt Tx ok
        0x00, 0x00, 0x00, 0x01,                          // 12: mgmt Tx failed
        0xFF, 0xFF, 0xFF, 0xFF,                          // 16: data Rx ok
        0x78, 0x56, 0x34, 0x12,                          // 20: data Rx failed
        0x00, 0x00, 0x00, 0x80,                          // 24: mgmt Rx ok
        0x02, 0x00, 0x00, 0x00,                          // 28: mgmt Rx failed
        0x20, 0x00, 0x00, 0x00,                          // 32: rejected Rx
        0x24, 0x00, 0x00, 0x00,                          // 36: rejected Tx
        0xDE, 0xAD, 0xBE, 0xEF, 0xDE, 0xAD, 0xBE, 0xEF,  // 40: the driver's own
    };
    std::copy(std::begin(bytes), std::end(bytes), record.begin());
    EXPECT_THAT(decodeStatisticsRecord(record),
                ElementsAre(1u, 256u, 65536u, 16777216u, 4294967295u, 0x12345678u, 0x80000000u, 2u,
                            32u, 36u));
    // The two rejected counters hold their own byte offsets, 32 and 36, so swapping them would
    // show here as 36.
    EXPECT_EQ(decodeStatisticsRecord(record)[std::size_t(PacketCounter::RejectedRx)], 32u);
    EXPECT_EQ(formatCounter(0).view(), "0");
    EXPECT_EQ(formatCounter(4294967295u).view(), "4294967295");
    // With the top bit set, a counter treated as signed would print as a negative number.
    EXPECT_EQ(formatCounter(0x80000000u).view(), "2147483648");
}

TEST(MonitoringRecords, VersionFieldsArePackedAtOddOffsets) {
    // Three driver parts take one byte each, which puts the two-byte fields at offsets 3, 5, 7, 9
    // and 11. Bytes 0x34, 0x12 at offset 3 make 0x1234, printed as 4660, and 0x00, 0x01 at offset
    // 7 make 256.
    const VersionRecord record = {7, 8, 9, 0x34, 0x12, 0xFF, 0xFF, 0x00, 0x01, 0x01, 0x00, 0, 0};
    const DeviceVersions v = decodeVersionRecord(record);
    EXPECT_THAT(v.driver, ElementsAre(7, 8, 9, 0x1234));
    EXPECT_THAT(v.firmware, ElementsAre(65535, 256, 1, 0));
    EXPECT_EQ(formatVersion(v.driver).view(), "7.8.9.4660");
    EXPECT_EQ(formatVersion(v.firmware).view(), "65535.256.1.0");
    // The widest version possible, 23 characters, has to come out whole.
    EXPECT_EQ(formatVersion({65535, 65535, 65535, 65535}).view(), "65535.65535.65535.65535");
}

TEST(MonitoringRecords, AddressesAreUpperCaseHexFirstByteFirst) {
    // The lower-case 0x0a and the small values 0x00 and 0x01 check that each byte gives two
    // digits, with a leading zero where needed.
    const std::array<std::uint8_t, 6> mac = {0x00, 0x0a, 0xFF, 0x10, 0x9B, 0x01};
    EXPECT_EQ(formatAddress(mac).view(), "00-0A-FF-10-9B-01");
}

TEST(MonitoringRecords, SurveyEntriesAndTheirJoinRecords) {
    SiteSurveyList list{};
    // Entries are 46 bytes long and follow each other without a gap, so the entry with index 1
    // starts at byte 46.
    std::uint8_t* second = list.data() + 46;
    const std::uint8_t entry[46] = {
        13,                                            // channel
        'W',  'L',  'A',  'N',  0,    'x',  'y', 'z',  // SSID, a zero inside
        0,    0,    0,    0,    0,    0,    0,   0,   0, 0, 0, 0,
        0,    0,    0,    0,    0,    0,    0,   0,   0, 0, 0, 0,
        8,                                   // 33: SSID length
        0x02, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E,  // 34: BSSID
        41,                                  // 40: signal
        0,                                   // 41: privacy
        1,    2,    3,    4};                // 42: the driver's own
    // The first entry has nothing but its channel byte set, and that is enough for it to be
    // counted.
    list[0] = 1;
    std::copy(std::begin(entry), std::end(entry), second);
    EXPECT_EQ(listedSurveyEntries(list), 2u);

    // The length byte says 8, yet the name shown ends at the zero after "WLAN". Signal 41 would
    // give 102 percent and is capped at 100.
    const SurveyRow row = surveyRow(list, 1);
    EXPECT_EQ(row.bssid.view(), "02-1A-2B-3C-4D-5E");
    EXPECT_EQ(row.ssid.view(), "WLAN");
    EXPECT_EQ(row.channel.view(), "13");
    EXPECT_EQ(row.signal.view(), "100");
    EXPECT_EQ(row.privacy, "No");

    // The length byte as it is, the SSID bytes up to the zero.
    EXPECT_THAT(encodeSsidRecord(list, 1),
                ElementsAre(8, 0, 0, 0, 'W', 'L', 'A', 'N', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                            0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0));
    // The index goes out as four bytes, lowest first, and a negative one keeps its two's
    // complement form, so -1 becomes four 0xFF bytes.
    EXPECT_THAT(encodeJoinIndex(11), ElementsAre(11, 0, 0, 0));
    EXPECT_THAT(encodeJoinIndex(-1), ElementsAre(0xFF, 0xFF, 0xFF, 0xFF));
    EXPECT_THAT(encodeJoinIndex(0x01020304), ElementsAre(4, 3, 2, 1));
}

TEST(MonitoringRecords, SignalPercentIsTwoAndAHalfPerStepCappedAtAHundred) {
    // Halves are dropped: level 1 gives 2.5 and shows 2, level 39 gives 97.5 and shows 97. Level
    // 40 is the first to reach 100, and 255 checks that the largest byte stays at the cap.
    const std::pair<int, int> levels[] = {{0, 0},   {1, 2},    {2, 5},    {3, 7},
                                          {39, 97}, {40, 100}, {41, 100}, {255, 100}};
    for (auto [level, percent] : levels) {
        EXPECT_EQ(surveySignalPercent(static_cast<std::uint8_t>(level)), percent) << level;
    }
}

TEST(MonitoringRecords, StatusReadsItsFieldsOfTheConfigurationRecord) {
    ConfigRecord record{};
    record[0] = 9;  // network type: not read by the Status page
    record[1] = 14;
    const char ssid[] = "Cafe";
    // Four characters are copied without the terminating zero; the length goes separately into
    // byte 34.
    std::copy(ssid, ssid + 4, record.begin() + 2);
    record[34] = 4;
    const std::uint8_t bssid[] = {0xDE, 0xAD, 0xBE, 0xEF, 0x00, 0x01};
    std::copy(std::begin(bssid), std::end(bssid), record.begin() + 42);
    record[48] = 5;
    record[49] = 41;
    record[50] = 41;
    const StatusReading reading = readStatus(record);
    EXPECT_EQ(reading.channel.view(), "14");
    EXPECT_EQ(reading.ssid.view(), "Cafe");
    EXPECT_TRUE(reading.connected);
    EXPECT_EQ(reading.bssid.view(), "DE-AD-BE-EF-00-01");
    // Both bytes hold 41, just past the level that gives 100. The bar values are not clamped here,
    // unlike the survey's percentage: one runs over 100 and the other falls below zero.
    EXPECT_EQ(reading.signalBar, 102);
    EXPECT_EQ(reading.linkQualityBar, -2);
}

}  // namespace
}  // namespace wlan::test
