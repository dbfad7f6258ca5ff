// The simulated miniport's answers: the records behind each request, the live link, the
// counters, the site survey, the joins and the two driver flavours.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "adapter/Oids.h"
#include "platform/fake/FakeRegistry.h"
#include "sim/SimulatedNdisLibrary.h"

namespace wlan::sim {
namespace {

// Drives a simulated adapter through makeNdisRequest with hand-built request blocks and checks the
// bytes that come back. Most tests call start() with a scenario text, which builds a fresh library
// and opens the device, and then talk to it through send(), on which the config, link and survey
// helpers are built. These helpers share one library and one handle, so start() has to come first.
// Adapter state carries over from request to request, so within a test the order of sets and
// queries is part of what is checked. The last two tests build a library from a Scenario object
// instead and send their requests to it directly.
constexpr const char* kDeviceName = "\\Device\\{8E3C5A10-6B2D-4F1E-9A7C-0D5E2F4B6A18}";
constexpr std::uint8_t kQuery = 0;
constexpr std::uint8_t kSet = 1;

using ConfigBytes = std::array<std::uint8_t, 55>;

// Low byte first, whatever the host's own order: the bytes 00 02 give 0 | 2 << 8 = 512.
std::uint16_t u16At(const std::uint8_t* at) {
    return static_cast<std::uint16_t>(at[0] | at[1] << 8);
}

// A record as the program builds it: 55 zero bytes and the fields it sets.
ConfigBytes configRecord(std::uint8_t networkType, std::uint8_t channel, std::string_view ssid,
                         std::uint8_t rate = 4, std::uint8_t preamble = 2,
                         std::uint16_t frag = 2346, std::uint16_t rts = 2346) {
    // The SSID field is bytes 2 to 33 with its length in byte 34, so ssid may hold at most 32
    // bytes; nothing here checks that. The default rate, preamble and thresholds are values the
    // simulator accepts, which lets a test change one field and know that this field alone caused
    // a refusal.
    ConfigBytes record{};
    record[0] = networkType;
    record[1] = channel;
    std::memcpy(record.data() + 2, ssid.data(), ssid.size());
    record[34] = static_cast<std::uint8_t>(ssid.size());
    record[35] = rate;
    record[37] = preamble;
    record[38] = static_cast<std::uint8_t>(frag);
    // Thresholds are stored low byte first: 2346 is 0x092A, so byte 38 gets 0x2A and byte 39 gets
    // 0x09.
    record[39] = static_cast<std::uint8_t>(frag >> 8);
    record[40] = static_cast<std::uint8_t>(rts);
    record[41] = static_cast<std::uint8_t>(rts >> 8);
    return record;
}

// The live part of a config answer, unpacked from the record by link() so that tests can compare
// fields instead of offsets.
struct Link {
    std::uint8_t channel;
    std::string ssid;
    std::array<std::uint8_t, 6> bssid;
    std::uint8_t state;
    std::uint8_t signal;
    std::uint8_t loss;
};

class SimAdapterTest : public ::testing::Test {
  protected:
    // May be called again within a test: the old library is replaced and the handle with it, while
    // the registry stays. A failed ASSERT here leaves only this method, not the test that called
    // it.
    void start(std::string_view scenarioText) {
        SimOptions options;
        options.diagnostics = [this](std::string_view text) { problems.emplace_back(text); };
        library = std::make_unique<SimulatedNdisLibrary>(registry, scenarioText, options);
        handle = library->openAdapter(kDeviceName);
        ASSERT_GT(handle, 0);
    }

    // Returns the library's status, where 0 is success. The span must be writable even for a set,
    // because the same buffer carries the answer of a query.
    std::uint32_t send(std::uint8_t type, std::uint32_t oidValue, std::span<std::uint8_t> data) {
        platform::RequestBlock block{};
        // The block holds the request type at byte 20, the OID at 24 and the data length at 32;
        // the rest stays zero. The length is taken from the span, so a caller chooses the record
        // size by the size of its buffer.
        block[20] = type;
        platform::putU32(block.data() + 24, oidValue);
        platform::putU32(block.data() + 32, static_cast<std::uint32_t>(data.size()));
        platform::OverlappedRecord overlapped;
        return library->makeNdisRequest(handle, block, data, overlapped);
    }

    // Takes the record by value: send() needs a writable buffer, and the caller's copy stays as it
    // was.
    std::uint32_t setConfig(ConfigBytes record) { return send(kSet, oid::kConfig, record); }

    ConfigBytes queryConfig() {
        ConfigBytes record;
        // The filler makes a byte that the simulator failed to write show up as 0xEE instead of
        // passing for a zero.
        record.fill(0xEE);
        EXPECT_EQ(send(kQuery, oid::kConfig, record), 0u);
        return record;
    }

    // Runs a new config query each time, so it shows the link as it is after the latest set or
    // join. The SSID is cut by the length in byte 34, since a 32-byte one has no terminator.
    Link link() {
        ConfigBytes r = queryConfig();
        Link l;
        l.channel = r[1];
        l.ssid.assign(reinterpret_cast<const char*>(r.data() + 2), r[34]);
        std::copy_n(r.begin() + 42, 6, l.bssid.begin());
        l.state = r[48];
        l.signal = r[49];
        l.loss = r[50];
        return l;
    }

    std::vector<std::uint8_t> querySurvey() {
        // 555 bytes are twelve entries of 46 (552) and three more bytes. The filler shows whether
        // the part after the last entry is really written.
        std::vector<std::uint8_t> list(555, 0xEE);
        EXPECT_EQ(send(kQuery, oid::kSiteSurvey, list), 0u);
        return list;
    }

    // Declared before the library, so it is destroyed after the library that was built over it.
    platform::fake::FakeRegistry registry;
    std::unique_ptr<SimulatedNdisLibrary> library;
    std::int32_t handle = -1;
    std::vector<std::string> problems;
};

// Signal rises from Alpha to Secret, and the strongest one is private, so the choice made for
// "ANY" depends on whether WEP is on. Alpha has no quality_loss, so its loss must be derived,
// while Beta states one.
constexpr const char* kThreeAccessPoints = R"(
[adapter]
[ap]
bssid = 00-00-00-00-00-01
ssid = Alpha
channel = 3
signal = 20
[ap]
bssid = 00-00-00-00-00-02
ssid = Beta
channel = 9
signal = 30
quality_loss = 7
[ap]
bssid = 00-00-00-00-00-03
ssid = Secret
channel = 11
signal = 38
privacy = yes
)";

TEST_F(SimAdapterTest, ConfigSetChangesWhatLaterQueriesReport) {
    start("[adapter]\nregdomain = 0x30\nnetwork_type = adhoc\n");
    // Each field differs from configRecord's defaults, and the two thresholds differ from each
    // other, so a swapped or ignored field would show. Channel 13 is accepted under regulatory
    // domain 0x30; the next test has channel 12 refused under 0x10.
    ConfigBytes sent = configRecord(0, 13, "MyCell", 3, 1, 512, 1024);
    EXPECT_EQ(send(kSet, oid::kConfig, sent), 0u);
    ConfigBytes got = queryConfig();
    EXPECT_EQ(got[0], 0);
    EXPECT_EQ(got[1], 13);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(got.data() + 2), got[34]), "MyCell");
    EXPECT_EQ(got[2 + 6], 0);  // bytes after the SSID are zero
    EXPECT_EQ(got[35], 3);
    EXPECT_EQ(got[36], 0);
    EXPECT_EQ(got[37], 1);
    EXPECT_EQ(u16At(got.data() + 38), 512);   // fragmentation first,
    EXPECT_EQ(u16At(got.data() + 40), 1024);  // then RTS
    EXPECT_EQ(got[48], 0);                    // ad hoc with nobody around: not connected
    for (std::size_t i = 51; i < 55; ++i) {
        EXPECT_EQ(got[i], 0);
    }
    // A full 32-byte SSID fits with no terminator.
    std::string longSsid(32, 'S');
    // The 32 letters fill bytes 2 to 33 right up to the length byte at 34, so a terminator would
    // overwrite the length.
    EXPECT_EQ(setConfig(configRecord(0, 1, longSsid)), 0u);
    got = queryConfig();
    EXPECT_EQ(got[34], 32);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(got.data() + 2), 32), longSsid);
}

TEST_F(SimAdapterTest, ARefusedConfigSetChangesNothing) {
    start("[adapter]\nregdomain = 0x10\nssid = Keep\nchannel = 4\n");
    // Taken before the first bad set. Each case is compared with this whole record, so a set that
    // stored some fields before it refused another would fail.
    ConfigBytes before = queryConfig();
    struct Case {
        const char* what;
        ConfigBytes record;
    };
    // configRecord() derives the length from the text, so a length that is out of range has to be
    // patched in afterwards.
    ConfigBytes badSsidLength = configRecord(1, 6, "x");
    badSsidLength[34] = 33;
    const Case cases[] = {
        {"network type 255 (no selection)", configRecord(255, 6, "New")},
        {"channel 0", configRecord(1, 0, "New")},
        {"channel 12 outside the US domain", configRecord(1, 12, "New")},
        {"rate 255", configRecord(1, 6, "New", 255)},
        {"preamble 3", configRecord(1, 6, "New", 4, 3)},
        {"fragmentation 63", configRecord(1, 6, "New", 4, 2, 63)},
        {"RTS 2347", configRecord(1, 6, "New", 4, 2, 2346, 2347)},
        {"SSID length 33", badSsidLength},
    };
    for (const Case& c : cases) {
        // The table is const and send() wants a writable span, hence the copy.
        ConfigBytes record = c.record;
        // Only the low byte of the status is compared; the upper bits are left open. The matching
        // system error is read through getLastError() straight after, before another request is
        // made.
        EXPECT_EQ(send(kSet, oid::kConfig, record) & 0xFF, 0x15u) << c.what;  // invalid data
        EXPECT_EQ(library->getLastError(), 13u) << c.what;
        EXPECT_EQ(queryConfig(), before) << c.what;
    }
}

TEST_F(SimAdapterTest, LinkFollowsTheConfiguredSsidAndTheAccessPointsHeard) {
    start(kThreeAccessPoints);
    struct Case {
        const char* what;
        std::uint8_t networkType;
        std::string_view ssid;
        bool wep;
        std::uint8_t expectedBssid;  // 0: not connected
    };
    // With WEP off, "ANY" passes over Secret (38) because it is private, and takes Beta (30)
    // before Alpha (20). With WEP on Secret is allowed and wins by signal.
    const Case cases[] = {
        {"ANY takes the strongest open one", 1, "ANY", false, 2},
        {"empty SSID also means any", 1, "", false, 2},
        {"ANY with WEP on may take the private one", 1, "ANY", true, 3},
        {"an SSID picks its access point", 1, "Alpha", false, 1},
        {"SSIDs compare exactly", 1, "alpha", false, 0},
        {"a private network needs WEP", 1, "Secret", false, 0},
        {"and joins with it", 1, "Secret", true, 3},
        {"nobody by that name", 1, "Nowhere", false, 0},
        {"ad hoc never associates with an access point", 0, "Alpha", false, 0},
    };
    for (const Case& c : cases) {
        // WEP and configuration are both set anew for each case, so no case depends on what the
        // one before it left. Byte 4 is the encryption level; the key index and the keys stay
        // zero.
        std::array<std::uint8_t, 57> wep{};
        wep[4] = c.wep ? 1 : 0;
        ASSERT_EQ(send(kSet, oid::kWep, wep), 0u) << c.what;
        ASSERT_EQ(setConfig(configRecord(c.networkType, 6, c.ssid)), 0u) << c.what;
        Link l = link();
        if (c.expectedBssid == 0) {
            EXPECT_EQ(l.state, 0) << c.what;
            EXPECT_EQ(l.bssid, (std::array<std::uint8_t, 6>{})) << c.what;
            EXPECT_EQ(l.channel, 6) << c.what;  // the configured channel
            EXPECT_EQ(l.ssid, c.ssid) << c.what;
            EXPECT_EQ(l.signal, 0) << c.what;
        } else {
            EXPECT_EQ(l.state, 1) << c.what;
            // The last octet is enough to tell the access points apart, as their addresses differ
            // only there.
            EXPECT_EQ(l.bssid[5], c.expectedBssid) << c.what;
        }
    }
    // Connected: the access point's channel, SSID, signal and link-quality loss.
    ASSERT_EQ(setConfig(configRecord(1, 1, "ANY")), 0u);
    // The last case left WEP off, so "ANY" leads to Beta again. The configured channel was 1, and
    // the query reports 9, the channel of the access point joined.
    Link l = link();
    EXPECT_EQ(l.channel, 9);
    EXPECT_EQ(l.ssid, "Beta");
    EXPECT_EQ(l.signal, 30);
    EXPECT_EQ(l.loss, 7);
    ASSERT_EQ(setConfig(configRecord(1, 1, "Alpha")), 0u);
    EXPECT_EQ(link().loss, 10);  // derived: (40 - 20) / 2
}

TEST_F(SimAdapterTest, LinkStateValuesComeFromTheScenario) {
    start(
        "[adapter]\nlink_up_value = 5\nlink_down_value = 3\n[ap]\nbssid = 02-00-00-00-00-01\n"
        "ssid = Only\nchannel = 1\n");
    // No set comes before this query: the adapter associates from the scenario's own
    // configuration. The state byte is then whatever the scenario gives for up and down, not
    // necessarily 1 and 0.
    EXPECT_EQ(link().state, 5);
    ASSERT_EQ(setConfig(configRecord(1, 6, "Other")), 0u);
    EXPECT_EQ(link().state, 3);
}

TEST_F(SimAdapterTest, CountersGrowPerQueryAndResetOnTheClearRequest) {
    start(
        "[adapter]\ncounters = 1,2,3,4,5,6,7,8,9,4294967295\n"
        "counter_step = 10,20,30,40,50,60,70,80,90,2\n");
    std::array<std::uint8_t, 48> stats{};
    // Reads from stats by reference, so after each query the same call gives the new value. The
    // ten counters are 32 bits each and fill bytes 0 to 39.
    auto counter = [&](std::size_t i) { return platform::getU32(stats.data() + 4 * i); };
    // A query answers with the current values and adds the step afterwards: the first one gives
    // the start values 1 to 9, the second gives 1 + 10 = 11 and 9 + 90 = 99. The tenth counter
    // starts at the 32-bit maximum, and 4294967295 + 2 wraps to 1.
    ASSERT_EQ(send(kQuery, oid::kStatistics, stats), 0u);
    for (std::size_t i = 0; i < 9; ++i) {
        EXPECT_EQ(counter(i), i + 1);
    }
    EXPECT_EQ(counter(9), 4294967295u);
    EXPECT_EQ(platform::getU32(stats.data() + 40), 0u);
    ASSERT_EQ(send(kQuery, oid::kStatistics, stats), 0u);
    EXPECT_EQ(counter(0), 11u);
    EXPECT_EQ(counter(8), 99u);
    EXPECT_EQ(counter(9), 1u);  // wrapped

    std::array<std::uint8_t, 126> scratch{};
    // The clear request goes out as a query, not as a set. The start values of the scenario do not
    // come back: the next statistics query gives zeros, and the one after it gives one step, 20
    // for the second counter.
    ASSERT_EQ(send(kQuery, oid::kClearStatistics, scratch), 0u);
    ASSERT_EQ(send(kQuery, oid::kStatistics, stats), 0u);
    for (std::size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(counter(i), 0u) << i;
    }
    ASSERT_EQ(send(kQuery, oid::kStatistics, stats), 0u);
    EXPECT_EQ(counter(1), 20u);
}

TEST_F(SimAdapterTest, SiteSurveyEncodesUpToTwelveEntriesEndedByChannelZero) {
    std::string text = "[adapter]\n";
    // Fourteen access points are two more than the survey can hold, so the last two must be
    // dropped. Channels run from 1 to 11 and start again, since 1 + 11 % 11 is 1 for the twelfth.
    for (int i = 0; i < 14; ++i) {
        text += "[ap]\nbssid = 00-11-22-33-44-" + std::to_string(10 + i) + "\nssid = AP" +
                std::to_string(i) + "\nchannel = " + std::to_string(1 + i % 11) +
                "\nsignal = " + std::to_string(i) + "\n";
        // The second access point claims a length of 40 for the three letters "AP1". The survey
        // has to pass on the claimed length while the name itself stays as it is.
        if (i == 1) {
            text += "privacy = yes\nssid_length = 40\n";
        }
    }
    start(text);
    std::vector<std::uint8_t> list = querySurvey();
    for (std::size_t i = 0; i < 12; ++i) {
        // Within an entry the channel is byte 0, the SSID starts at 1, its length is at 33, the
        // BSSID at 34 to 39, the signal at 40 and the privacy flag at 41.
        const std::uint8_t* entry = list.data() + 46 * i;
        EXPECT_EQ(entry[0], 1 + i % 11) << i;
        std::string ssid = "AP" + std::to_string(i);
        EXPECT_EQ(std::memcmp(entry + 1, ssid.data(), ssid.size()), 0) << i;
        EXPECT_EQ(entry[1 + ssid.size()], 0) << i;
        EXPECT_EQ(entry[33], i == 1 ? 40 : ssid.size()) << i;
        EXPECT_EQ(entry[34], 0x00);
        // The scenario text holds 10 + i in decimal digits, which the parser takes as hex. For i =
        // 11 the text is "21", and 0x10 + 1 * 16 + 1 = 0x21.
        EXPECT_EQ(entry[39], 0x10 + i / 10 * 16 + i % 10) << i;  // "1x" read as hex
        EXPECT_EQ(entry[40], i) << i;
        EXPECT_EQ(entry[41], i == 1 ? 1 : 0) << i;
    }
    // Byte 552 is where a thirteenth entry would start (12 * 46); its zero channel ends a full
    // list.
    EXPECT_EQ(list[552], 0);
    EXPECT_EQ(list[554], 0);

    // Fewer access points: the entry after the last one starts with channel 0.
    start(kThreeAccessPoints);
    list = querySurvey();
    // Secret is listed although it is private and WEP is off: the survey reports what is heard,
    // not what can be joined.
    EXPECT_EQ(list[46 * 2], 11);
    EXPECT_EQ(list[46 * 3], 0);
    // With three entries the list ends at byte 138. All of the rest must be zero, which also shows
    // that the simulator overwrote the 0xEE filler.
    for (std::size_t i = 46 * 3; i < 555; ++i) {
        ASSERT_EQ(list[i], 0) << i;
    }
}

TEST_F(SimAdapterTest, JoinsAssociateWithTheChosenAccessPoint) {
    // Two access points share an SSID; a join by index stays with the one chosen, although
    // the other is stronger.
    start(R"(
[adapter]
flavour = standard
network_type = adhoc
[ap]
bssid = 00-00-00-00-00-01
ssid = Twin
channel = 2
signal = 10
[ap]
bssid = 00-00-00-00-00-02
ssid = Twin
channel = 7
signal = 35
[ap]
bssid = 00-00-00-00-00-03
ssid = Solo
channel = 5
signal = 15
)");
    // The join takes a 32-bit index, low byte first, into the list of access points; 0 is the
    // weaker Twin.
    std::array<std::uint8_t, 4> index = {0, 0, 0, 0};
    ASSERT_EQ(send(kSet, oid::kJoin, index), 0u);
    Link l = link();
    EXPECT_EQ(l.state, 1);
    EXPECT_EQ(l.bssid[5], 1);
    EXPECT_EQ(l.channel, 2);
    // The scenario started in ad hoc mode, so the join itself has changed the network type.
    EXPECT_EQ(queryConfig()[0], 1);  // now in infrastructure mode

    // Indices outside the list are refused and change nothing.
    for (std::uint32_t bad : {3u, 12u, 0xFFFFFFFFu}) {
        platform::putU32(index.data(), bad);
        EXPECT_EQ(send(kSet, oid::kJoin, index) & 0xFF, 0x15u) << bad;
    }
    EXPECT_EQ(link().bssid[5], 1);

    // The standard SSID set: a 32-bit length, then the SSID; the best of that name wins.
    std::array<std::uint8_t, 36> ssidRecord{};
    ssidRecord[0] = 4;
    std::memcpy(ssidRecord.data() + 4, "Twin", 4);
    ASSERT_EQ(send(kSet, oid::k80211Ssid, ssidRecord), 0u);
    // The set by name drops the earlier choice by index: of the two Twins the one with signal 35
    // now wins over the one with 10.
    EXPECT_EQ(link().bssid[5], 2);
    ssidRecord.fill(0);
    ssidRecord[0] = 4;
    std::memcpy(ssidRecord.data() + 4, "SoloXXXX", 8);  // bytes after the length do not count
    ASSERT_EQ(send(kSet, oid::k80211Ssid, ssidRecord), 0u);
    EXPECT_EQ(link().bssid[5], 3);
    ssidRecord[0] = 33;
    // A length of 33 is over the 32-byte limit. The refusal must leave the association with Solo
    // in place, which the next line checks.
    EXPECT_NE(send(kSet, oid::k80211Ssid, ssidRecord) & 0xFF, 0u);
    EXPECT_EQ(link().ssid, "Solo");
}

TEST_F(SimAdapterTest, VendorDriversRefuseEvery80211RequestButTheAddress) {
    struct Request {
        std::uint8_t type;
        std::uint32_t oid;
        std::size_t length;
    };
    // Requests that only the standard flavour answers; a vendor driver must fail each of them.
    const Request standard[] = {
        {kQuery, oid::k80211NetworkTypeInUse, 126},
        {kSet, oid::k80211BssidListScan, 126},
        {kSet, oid::k80211Ssid, 36},
    };
    // Requests that both flavours must answer, including the 802.3 address query. Each length is
    // the record size that goes with the OID.
    const Request vendor[] = {
        {kQuery, oid::k8023CurrentAddress, 6},
        {kQuery, oid::kConfig, 55},
        {kQuery, oid::kRegDomain, 1},
        {kQuery, oid::kScanStart, 126},
        {kQuery, oid::kSiteSurvey, 555},
        {kQuery, oid::kScanStop, 126},
        {kSet, oid::kJoin, 4},
        {kQuery, oid::kVersion, 13},
        {kQuery, oid::kStatistics, 48},
        {kQuery, oid::kClearStatistics, 126},
        {kSet, oid::kWep, 57},
    };
    // The order matters: "standard" comes last, so the library left after the loop is the one that
    // can answer the probe below.
    for (const char* flavour : {"vendor", "standard"}) {
        start(std::string("[adapter]\nflavour = ") + flavour +
              "\n[ap]\nbssid = 00-00-00-00-00-01\nssid = A\n");
        bool isStandard = std::string(flavour) == "standard";
        for (const Request& r : standard) {
            // Zeroed data is acceptable to every set in the two lists: join index 0 is the single
            // access point, WEP level 0 is off, and an SSID of length 0 is allowed.
            std::vector<std::uint8_t> data(r.length, 0);
            std::uint32_t result = send(r.type, r.oid, data);
            EXPECT_EQ(result == 0, isStandard) << flavour << " " << std::hex << r.oid;
        }
        for (const Request& r : vendor) {
            std::vector<std::uint8_t> data(r.length, 0);
            EXPECT_EQ(send(r.type, r.oid, data), 0u) << flavour << " " << std::hex << r.oid;
        }
    }
    // The standard probe answers the PHY type: Ndis802_11DS.
    std::array<std::uint8_t, 126> scratch{};
    ASSERT_EQ(send(kQuery, oid::k80211NetworkTypeInUse, scratch), 0u);
    EXPECT_EQ(platform::getU32(scratch.data()), 1u);
}

TEST_F(SimAdapterTest, ScanStartsAndStopsAreTracked) {
    start("[adapter]\nflavour = standard\n");
    std::array<std::uint8_t, 126> scratch{};
    // Looked up by the bare device identifier, without the "\Device\" prefix that opening uses.
    // The pointer belongs to the library, so another call of start() would leave it dangling.
    const LiveAdapter* live = library->adapter("{8E3C5A10-6B2D-4F1E-9A7C-0D5E2F4B6A18}");
    ASSERT_NE(live, nullptr);
    ASSERT_EQ(send(kQuery, oid::kScanStart, scratch), 0u);
    EXPECT_TRUE(live->scanning());
    ASSERT_EQ(send(kQuery, oid::kScanStop, scratch), 0u);
    EXPECT_FALSE(live->scanning());
    ASSERT_EQ(send(kSet, oid::k80211BssidListScan, scratch), 0u);
    EXPECT_TRUE(live->scanning());
    // The vendor start and the standard list scan go into the same count, and the stop between
    // them does not reset it.
    EXPECT_EQ(live->scanStarts(), 2u);
}

TEST_F(SimAdapterTest, FixedRecordsAnswerFromTheScenario) {
    start(
        "[adapter]\nmac = 02:AB:cd:03:04:05\nregdomain = 0x32\n"
        "driver_version = 1.2.3.4\nfirmware_version = 5.6.7.65535\n");
    std::array<std::uint8_t, 6> mac{};
    ASSERT_EQ(send(kQuery, oid::k8023CurrentAddress, mac), 0u);
    // Colons, dashes and mixed case are all accepted in an address: this scenario uses colons and
    // "cd" in small letters, the others use dashes.
    EXPECT_EQ(mac, (std::array<std::uint8_t, 6>{0x02, 0xAB, 0xCD, 0x03, 0x04, 0x05}));
    std::array<std::uint8_t, 1> domain{};
    ASSERT_EQ(send(kQuery, oid::kRegDomain, domain), 0u);
    EXPECT_EQ(domain[0], 0x32);
    std::array<std::uint8_t, 13> version{};
    ASSERT_EQ(send(kQuery, oid::kVersion, version), 0u);
    // The first three driver parts take one byte each, the fourth and all four firmware parts take
    // two, low byte first: 3 + 2 + 8 = 13 bytes. The 65535 shows that a firmware part uses its
    // full 16 bits.
    EXPECT_EQ(version, (std::array<std::uint8_t, 13>{1, 2, 3, 4, 0, 5, 0, 6, 0, 7, 0, 0xFF, 0xFF}));
}

TEST_F(SimAdapterTest, WepSetIsRememberedAndBadRecordsRefused) {
    start(kThreeAccessPoints);
    // The adapter can also be looked up by its class subkey.
    const LiveAdapter* live = library->adapter("0000");
    ASSERT_NE(live, nullptr);
    std::array<std::uint8_t, 57> wep{};
    // Byte 0 is the key index, bytes 2 and 3 the authentication mode, byte 4 the encryption level.
    // Four key slots of 13 bytes follow from byte 5, which gives 5 + 4 * 13 = 57.
    wep[0] = 2;
    wep[2] = 1;
    wep[4] = 2;
    for (std::size_t i = 0; i < 13; ++i) {
        for (std::size_t slot = 0; slot < 4; ++slot) {
            wep[5 + 13 * slot + i] = static_cast<std::uint8_t>(0xA0 + i);
        }
    }
    ASSERT_EQ(send(kSet, oid::kWep, wep), 0u);
    EXPECT_EQ(live->wepRecord(), wep);
    EXPECT_EQ(live->wepSets(), 1u);

    // Key index 255 with encryption on, level 3, a high authentication byte: refused whole.
    for (std::size_t offset : {0u, 4u, 3u}) {
        // Each round starts from the good record and spoils one byte, so a refusal can only come
        // from that byte. Offset 4 gets level 3, one above the 2 accepted before; the other two
        // get 255.
        std::array<std::uint8_t, 57> bad = wep;
        bad[offset] = offset == 4 ? 3 : 255;
        EXPECT_NE(send(kSet, oid::kWep, bad) & 0xFF, 0u) << offset;
    }
    // The record stored is still the good one, so none of the refused sets was taken over even in
    // part.
    EXPECT_EQ(live->wepRecord(), wep);
    // With encryption off the key index is not looked at (the program sends 255 then).
    std::array<std::uint8_t, 57> off{};
    off[0] = 255;
    EXPECT_EQ(send(kSet, oid::kWep, off), 0u);
    EXPECT_EQ(live->wepLevel(), 0);
}

TEST_F(SimAdapterTest, OverlongSsidsOfAScenarioBuiltInCodeAreCutAt32Bytes) {
    // The parser refuses such SSIDs; a Scenario filled by a test need not go through it.
    Scenario scenario = Scenario::builtInDefault();
    for (AccessPointSpec& ap : scenario.accessPoints) {
        ap.ssid.assign(40, 'L');
    }
    scenario.adapters[0].config.ssid.assign(40, 'L');
    SimulatedNdisLibrary own(registry, scenario);
    library.reset();
    handle = own.openAdapter(kDeviceName);
    ASSERT_GT(handle, 0);
    // send() works on the fixture's library, which is not the one under test here, so this repeats
    // its block layout for the local one.
    auto request = [&](std::uint8_t type, std::uint32_t oidValue, std::span<std::uint8_t> data) {
        platform::RequestBlock block{};
        block[20] = type;
        platform::putU32(block.data() + 24, oidValue);
        platform::putU32(block.data() + 32, static_cast<std::uint32_t>(data.size()));
        platform::OverlappedRecord overlapped;
        return own.makeNdisRequest(handle, block, data, overlapped);
    };
    std::vector<std::uint8_t> list(555, 0);
    ASSERT_EQ(request(kQuery, oid::kSiteSurvey, list), 0u);
    // The length byte is cut along with the text: 40 letters are reported as 32, not as 40 with a
    // shortened name.
    EXPECT_EQ(list[33], 32);
    EXPECT_EQ(list[46], 1);  // the second entry starts where it should: Office-WLAN's channel
    // Index 5 is the sixth and last access point of the built-in scenario.
    std::array<std::uint8_t, 4> index = {5, 0, 0, 0};
    ASSERT_EQ(request(kSet, oid::kJoin, index), 0u);
    ConfigBytes config{};
    ASSERT_EQ(request(kQuery, oid::kConfig, config), 0u);
    EXPECT_EQ(config[34], 32);
    // The sixth access point is private and WEP is off: the adapter takes the strongest open
    // one of that (now common) SSID instead.
    EXPECT_EQ(config[48], 1);
    // The last octet of the BSSID tells which access point was taken; the SSID cannot, since all
    // of them now share it.
    EXPECT_EQ(config[47], 0xC3);
}

TEST_F(SimAdapterTest, BuiltInDefaultConnectsToItsStrongestOpenAccessPoint) {
    SimulatedNdisLibrary defaults(registry, Scenario::builtInDefault());
    library.reset();
    handle = defaults.openAdapter(kDeviceName);
    ASSERT_GT(handle, 0);
    ConfigBytes record{};
    // The type byte is left at zero, which is the value of kQuery, so only the OID and the length
    // are filled in.
    platform::RequestBlock block{};
    platform::putU32(block.data() + 24, oid::kConfig);
    platform::putU32(block.data() + 32, 55);
    platform::OverlappedRecord overlapped;
    ASSERT_EQ(defaults.makeNdisRequest(handle, block, record, overlapped), 0u);
    EXPECT_EQ(record[48], 1);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(record.data() + 2), record[34]), "HomeNet");
    // A reference into the library's own scenario, valid as long as that library lives.
    const Scenario& s = defaults.scenario();
    ASSERT_EQ(s.accessPoints.size(), 6u);
    // One built-in access point has an SSID of the full 32 bytes, so the default scenario covers
    // the case without a terminator too.
    EXPECT_EQ(s.accessPoints[3].ssid.size(), 32u);
    EXPECT_EQ(s.adapters[0].flavour, Flavour::Vendor);
}

}  // namespace
}  // namespace wlan::sim
