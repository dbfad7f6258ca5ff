// The scenario text format, and the scenario file read again whenever it changes.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "adapter/Oids.h"
#include "platform/fake/FakeRegistry.h"
#include "sim/SimulatedNdisLibrary.h"

namespace wlan::sim {
namespace {

// Checks how scenario text becomes a Scenario and how a library follows a scenario file while it
// runs. The parser tests pass text straight to parseScenario and look at the values and the list
// of problems. The file tests put text into a probe, let the library look at it through ordinary
// calls and compare what those calls return. There is no reload call: a changed stamp is noticed
// during the next call that checks the file. The order of write, library call and check therefore
// matters in these tests.
constexpr const char* kDeviceName = "\\Device\\{8E3C5A10-6B2D-4F1E-9A7C-0D5E2F4B6A18}";

// Besides the keys, the text mixes forms the parser has to accept: a CRLF line end, blanks around
// a value, a section name in another case, addresses with colons or no separators, and decimal as
// well as hex numbers. Many values sit at a limit, such as channel 14 or a counter step of
// 4294967295.
TEST(SimScenarioTest, ParsesEveryKey) {
    const char* text =
        "# a comment\r\n"
        "nt = no\n"
        "platform_version = 4\n"
        "\n"
        "[Adapter]\n"
        "  device = {1111}  \n"
        "subkey = 0007\n"
        "plugged = no\n"
        "open_error = 31\n"
        "fail_open = 3\n"
        "fail_open_times = 2\n"
        "flavour = standard\n"
        "mac = 00:60:b3:aa:bb:cc\n"
        "regdomain = 0x41\n"
        "driver_version = 9.8.7.65535\n"
        "firmware_version = 1.2.3.4\n"
        "network_type = adhoc\n"
        "channel = 14\n"
        "ssid = \"  two \\\"words\\\" \\x01\"\n"
        "tx_rate = 0\n"
        "preamble = 1\n"
        "rts_threshold = 64\n"
        "frag_threshold = 2000\n"
        "wep_level = 2\n"
        "fail_oid = 0xFF01000C\n"
        "fail_oid = 16843010\n"
        "result_high_bits = yes\n"
        "link_up_value = 5\n"
        "link_down_value = 255\n"
        "counters = 1, 2, 3, 4, 5, 6, 7, 8, 9, 10\n"
        "counter_step = 0,0,0,0,0,0,0,0,0,4294967295\n"
        "[ap]\n"
        "bssid = 0A0B0C0D0E0F\n"
        "ssid = Cafe Net\n"
        "channel = 0\n"
        "signal = 255\n"
        "privacy = true\n"
        "quality_loss = 41\n"
        "ssid_length = 33\n";
    std::vector<std::string> problems;
    Scenario s = parseScenario(text, problems);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_FALSE(s.nt);
    EXPECT_EQ(s.platformVersion, 4u);
    ASSERT_EQ(s.adapters.size(), 1u);
    const AdapterSpec& a = s.adapters[0];
    EXPECT_EQ(a.device, "{1111}");
    EXPECT_EQ(a.subkey, "0007");
    EXPECT_FALSE(a.plugged);
    EXPECT_EQ(a.openError, 31u);
    EXPECT_EQ(a.failOpen, 3u);
    EXPECT_EQ(a.failOpenTimes, 2u);
    EXPECT_EQ(a.flavour, Flavour::Standard);
    EXPECT_EQ(a.mac, (MacAddress{0x00, 0x60, 0xB3, 0xAA, 0xBB, 0xCC}));
    EXPECT_EQ(a.regDomain, 0x41);
    EXPECT_EQ(a.driverVersion, (std::array<std::uint16_t, 4>{9, 8, 7, 65535}));
    EXPECT_EQ(a.firmwareVersion, (std::array<std::uint16_t, 4>{1, 2, 3, 4}));
    EXPECT_EQ(a.config.networkType, 0);
    EXPECT_EQ(a.config.channel, 14);
    // Quotes keep the leading blanks that an unquoted value would lose, and the escapes turn into
    // a quote character and the byte 1.
    EXPECT_EQ(a.config.ssid, "  two \"words\" \x01");
    EXPECT_EQ(a.config.txRate, 0);
    EXPECT_EQ(a.config.preamble, 1);
    EXPECT_EQ(a.config.rtsThreshold, 64);
    EXPECT_EQ(a.config.fragThreshold, 2000);
    EXPECT_EQ(a.config.wepLevel, 2);
    // Repeated fail_oid lines add up instead of replacing one another; 16843010 is 0x01010102 in
    // decimal.
    EXPECT_EQ(a.failOids, (std::vector<std::uint32_t>{0xFF01000C, 0x01010102}));
    EXPECT_TRUE(a.resultHighBits);
    EXPECT_EQ(a.linkUpValue, 5);
    EXPECT_EQ(a.linkDownValue, 255);
    EXPECT_EQ(a.counters, (Counters{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(a.counterStep[9], 4294967295u);
    ASSERT_EQ(s.accessPoints.size(), 1u);
    const AccessPointSpec& ap = s.accessPoints[0];
    EXPECT_EQ(ap.bssid, (MacAddress{0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F}));
    EXPECT_EQ(ap.ssid, "Cafe Net");
    // Channel 0 is accepted for an access point although the adapter's own channel refuses it.
    EXPECT_EQ(ap.channel, 0);
    EXPECT_EQ(ap.signal, 255);
    EXPECT_TRUE(ap.privacy);
    EXPECT_EQ(ap.qualityLoss, 41);
    // The length byte is set apart from the text: "Cafe Net" has 8 characters, yet 33 is kept, so
    // a scenario can describe a malformed answer.
    EXPECT_EQ(ap.ssidLengthByte, 33);
}

TEST(SimScenarioTest, DefaultsAndSectionNumbering) {
    std::vector<std::string> problems;
    // An empty text describes nothing: no adapter, no access point.
    Scenario empty = parseScenario("", problems);
    EXPECT_TRUE(empty.adapters.empty());
    EXPECT_TRUE(empty.accessPoints.empty());
    EXPECT_TRUE(empty.nt);
    EXPECT_EQ(empty.platformVersion, 5u);

    // The first [adapter] is the built-in one; later ones take the next subkeys and need a
    // device name of their own. builtin_aps brings the built-in access points first.
    Scenario s = parseScenario(
        "builtin_aps = yes\n[adapter]\n[adapter]\ndevice = {2}\n"
        "[ap]\nbssid = 02-00-00-00-00-09\n",
        problems);
    EXPECT_TRUE(problems.empty());
    ASSERT_EQ(s.adapters.size(), 2u);
    EXPECT_EQ(s.adapters[0].device, Scenario::builtInDefault().adapters[0].device);
    EXPECT_EQ(s.adapters[0].subkey, "0000");
    EXPECT_EQ(s.adapters[1].device, "{2}");
    EXPECT_EQ(s.adapters[1].subkey, "0001");
    // The six built-in access points come first and the one from the text follows, which makes it
    // index 6.
    ASSERT_EQ(s.accessPoints.size(), 7u);
    EXPECT_EQ(s.accessPoints[0].ssid, "HomeNet");
    EXPECT_EQ(s.accessPoints[6].bssid[5], 9);
}

// Each bad line is placed third, after a valid channel, and must cost exactly one report with its
// line number while the rest of the section is kept.
TEST(SimScenarioTest, BadLinesAreSkippedAndReported) {
    struct Case {
        const char* line;  // inside an [adapter] section, or an [ap] one when it says so
        const char* expect;
    };
    // The cases cover values just outside a range, numbers with trailing characters, a number too
    // big for its type, an SSID of 33 characters, broken quoting and lists with too few or too
    // many parts. A number is taken whole or not at all, so "6x" is not read as 6.
    const Case cases[] = {
        {"channel = 15", "bad value"},
        {"channel = 0", "bad value"},
        {"channel = six", "bad value"},
        {"channel = 6x", "bad value"},
        {"channel = -1", "bad value"},
        {"channel = 99999999999999999999999", "bad value"},
        {"ssid = 123456789012345678901234567890123", "bad value"},
        {"ssid = \"unterminated", "bad value"},
        {"ssid = \"bad \\q escape\"", "bad value"},
        {"ssid = \"short \\x4\"", "bad value"},
        {"mac = 00-11-22-33-44", "bad value"},
        {"mac = 00-11-22-33-44-55-66", "bad value"},
        {"mac = 00-11-22-33-44-GG", "bad value"},
        {"driver_version = 256.0.0.0", "bad value"},
        {"driver_version = 1.2.3", "bad value"},
        {"firmware_version = 1.2.3.4.5", "bad value"},
        {"counters = 1,2,3", "bad value"},
        {"plugged = maybe", "bad value"},
        {"flavour = mixed", "bad value"},
        {"open_error = 0", "bad value"},
        {"rts_threshold = 2347", "bad value"},
        {"colour = blue", "unknown key"},
        {"no equals sign here", "expected 'key = value'"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> problems;
        Scenario s =
            parseScenario(std::string("[adapter]\nchannel = 3\n") + c.line + "\n", problems);
        ASSERT_EQ(problems.size(), 1u) << c.line;
        EXPECT_NE(problems[0].find("line 3: "), std::string::npos) << problems[0];
        EXPECT_NE(problems[0].find(c.expect), std::string::npos) << problems[0];
        // The rest of the section stands.
        ASSERT_EQ(s.adapters.size(), 1u) << c.line;
        EXPECT_EQ(s.adapters[0].config.channel, 3) << c.line;
    }

    std::vector<std::string> problems;
    Scenario s = parseScenario(
        "[nonsense]\nchannel = 1\n[ap]\nssid = NoBssid\n[adapter]\ndevice =\nsubkey =\n"
        "[adapter\n[adapter]\ndevice = {A}\n[adapter]\ndevice = {a}\nnt = no\n",
        problems);
    // The count is exact, so a change that reports one mistake twice, or drops one silently, shows
    // up here.
    EXPECT_EQ(problems.size(), 6u);
    EXPECT_TRUE(s.accessPoints.empty());
    // Device names are compared without case: {a} repeats {A}, and the first one stays.
    ASSERT_EQ(s.adapters.size(), 1u);  // the nameless one and the duplicate are dropped
    EXPECT_EQ(s.adapters[0].device, "{A}");
    EXPECT_TRUE(s.nt);  // a global key inside a section is not taken
}

TEST(SimScenarioTest, GarbageNeverCrashesAndProblemsStayBounded) {
    // A fixed seed makes the same texts come up in each run, so a failure can be repeated.
    std::mt19937 random(12345);
    for (int round = 0; round < 50; ++round) {
        std::string text;
        std::size_t length = random() % 4000;
        for (std::size_t i = 0; i < length; ++i) {
            // Mostly structure characters, so that sections and keys do appear.
            static const char kPieces[] = "[]=\n\"\\x0 adapterp#ssidchannel";
            // About a third of the characters are arbitrary bytes and the rest come from the list;
            // sizeof minus one leaves out the literal's closing NUL.
            text.push_back(random() % 3 == 0 ? static_cast<char>(random() % 256)
                                             : kPieces[random() % (sizeof kPieces - 1)]);
        }
        std::vector<std::string> problems;
        parseScenario(text, problems);
        // The list may hold one entry beyond the cap, but it does not grow with the number of bad
        // lines.
        EXPECT_LE(problems.size(), kMaxProblems + 1);
    }
    // One huge line of binary bytes, NULs included: reported once, quoted bounded.
    std::string huge(1 << 20, '\0');
    for (std::size_t i = 0; i < huge.size(); ++i) {
        // Multiplying by 7 steps through all 256 byte values before repeating. Newlines are
        // replaced because one would split the text into several lines and so into several
        // reports.
        huge[i] = static_cast<char>(i * 7);
        if (huge[i] == '\n') {
            huge[i] = 'n';
        }
    }
    std::vector<std::string> problems;
    // Joined as a std::string, so the NULs stay inside the text instead of ending it.
    parseScenario("[adapter]\nssid = " + huge, problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_LT(problems[0].size(), 400u);
    // The quoted part of a report must be printable ASCII, whatever bytes the line held, so that
    // it can go to a terminal or log.
    for (char c : problems[0]) {
        EXPECT_TRUE(c >= 0x20 && c < 0x7F);
    }
}

// A scenario "file" held in memory, with a stamp the test moves on when it changes it.
class MemoryProbe : public FileProbe {
  public:
    FileStamp stamp(const char*) override {
        ++stamps;
        // A missing file gives a default stamp, whatever text is still held.
        return exists ? FileStamp{true, text.size(), version} : FileStamp{};
    }
    // Honours the limit and reports the cut, as a reader of a large file would. It does not look
    // at exists, so reading a missing file would show up in the count.
    bool read(const char*, std::size_t limit, std::string& out, bool& truncated) override {
        ++reads;
        out = text.substr(0, limit);
        truncated = text.size() > limit;
        return true;
    }
    // The version moves on even when the new text has the same length, so every write gives a new
    // stamp.
    void write(std::string next) {
        text = std::move(next);
        ++version;
        exists = true;
    }
    std::string text;
    bool exists = false;
    std::int64_t version = 0;
    int stamps = 0;
    int reads = 0;
};

// Holds the probe and the collected reports for a library that each test creates itself. The probe
// is shared with the library, so the test can change the file while the library is running.
class SimScenarioFileTest : public ::testing::Test {
  protected:
    // Kept apart from the constructor because what the file holds at this moment sets the starting
    // state; a test writes first if it wants the file to count from the beginning.
    std::unique_ptr<SimulatedNdisLibrary> make() {
        SimOptions options;
        options.scenarioFile = "scenario.txt";
        options.fileProbe = probe;
        // The callback appends to this fixture's list, so the library must not outlive the
        // fixture. The text is copied, since the view need not stay valid after the call.
        options.diagnostics = [this](std::string_view text) { reports.emplace_back(text); };
        return std::make_unique<SimulatedNdisLibrary>(registry, Scenario::builtInDefault(),
                                                      options);
    }
    // Builds the block with plain offsets: type at 20, OID at 24, buffer length at 32. Data serves
    // both directions, as input for a set and output for a query.
    std::uint32_t send(SimulatedNdisLibrary& library, std::int32_t handle, std::uint8_t type,
                       std::uint32_t oidValue, std::span<std::uint8_t> data) {
        platform::RequestBlock block{};
        block[20] = type;
        platform::putU32(block.data() + 24, oidValue);
        platform::putU32(block.data() + 32, static_cast<std::uint32_t>(data.size()));
        platform::OverlappedRecord overlapped;
        return library.makeNdisRequest(handle, block, data, overlapped);
    }

    platform::fake::FakeRegistry registry;
    std::shared_ptr<MemoryProbe> probe = std::make_shared<MemoryProbe>();
    std::vector<std::string> reports;
};

// Walks one library through four versions of the file and checks after each what is replaced and
// what carries over.
TEST_F(SimScenarioFileTest, ReadsOnlyWhenTheFileChangesAndKeepsLiveState) {
    probe->write("[adapter]\nregdomain = 0x30\n[ap]\nbssid = 02-00-00-00-00-01\nssid = A\n");
    auto library = make();
    EXPECT_EQ(probe->reads, 1);
    std::int32_t handle = library->openAdapter(kDeviceName);
    ASSERT_GT(handle, 0);

    // Live state: a configuration and counters that moved on.
    std::array<std::uint8_t, 55> config{};
    config[0] = 1;
    config[1] = 13;
    config[34] = 1;
    config[2] = 'B';
    config[35] = 4;
    config[37] = 2;
    platform::putU32(config.data() + 38, 0x092A092A);  // 2346 and 2346
    ASSERT_EQ(send(*library, handle, 1, oid::kConfig, config), 0u);
    std::array<std::uint8_t, 48> stats{};
    ASSERT_EQ(send(*library, handle, 0, oid::kStatistics, stats), 0u);
    ASSERT_EQ(send(*library, handle, 0, oid::kStatistics, stats), 0u);
    // Taken after the second query, so that the next query shows whether counting continued or
    // began again.
    std::uint32_t counted = platform::getU32(stats.data());
    EXPECT_EQ(probe->reads, 1);  // unchanged: looked at, never read again
    EXPECT_GT(probe->stamps, 3);

    // The test adds an access point named B and the unchanged adapter keeps its state: it
    // now associates with B, its open handle still works and its counters go on.
    probe->write(
        "[adapter]\nregdomain = 0x30\n[ap]\nbssid = 02-00-00-00-00-01\nssid = A\n"
        "[ap]\nbssid = 02-00-00-00-00-02\nssid = B\nchannel = 4\n");
    std::array<std::uint8_t, 55> got{};
    // This request itself picks up the new file before it answers, which is why the read count
    // rises to 2 only now.
    ASSERT_EQ(send(*library, handle, 0, oid::kConfig, got), 0u);
    EXPECT_EQ(probe->reads, 2);
    EXPECT_EQ(got[48], 1);
    EXPECT_EQ(got[47], 2);
    ASSERT_EQ(send(*library, handle, 0, oid::kStatistics, stats), 0u);
    // One query lies between the two values and the default step is 10, so anything else means
    // that the reload reset or disturbed the counters.
    EXPECT_EQ(platform::getU32(stats.data()), counted + 10);

    // Unplugged by the test: the open handle dies and opens fail, until it is back.
    probe->write("[adapter]\nplugged = no\nopen_error = 1167\n");
    EXPECT_NE(send(*library, handle, 0, oid::kConfig, got) & 0xFF, 0u);
    EXPECT_EQ(library->openAdapter(kDeviceName), -1);
    probe->write("[adapter]\nregdomain = 0x30\n");
    // A new handle is needed, because the one from before the unplugging stays dead.
    handle = library->openAdapter(kDeviceName);
    ASSERT_GT(handle, 0);
    ASSERT_EQ(send(*library, handle, 0, oid::kConfig, got), 0u);
    EXPECT_EQ(got[1], 13);  // the configuration set before survived the unplugging
    EXPECT_TRUE(reports.empty());
}

// The adapters start from the file's values, not from the built-in default's that the file
// replaces.
TEST_F(SimScenarioFileTest, TheFilesFirstVersionSetsTheStartingState) {
    probe->write("[adapter]\nchannel = 11\ncounters = 7,0,0,0,0,0,0,0,4294967290,0\n");
    auto library = make();
    std::int32_t handle = library->openAdapter(kDeviceName);
    ASSERT_GT(handle, 0);
    std::array<std::uint8_t, 48> stats{};
    ASSERT_EQ(send(*library, handle, 0, oid::kStatistics, stats), 0u);
    // The first query returns the starting value itself, 7 and not 7 plus a step. The ninth
    // counter is four bytes wide at offset 8 * 4 = 32.
    EXPECT_EQ(platform::getU32(stats.data()), 7u);
    EXPECT_EQ(platform::getU32(stats.data() + 32), 4294967290u);
    std::array<std::uint8_t, 55> config{};
    ASSERT_EQ(send(*library, handle, 0, oid::kConfig, config), 0u);
    EXPECT_EQ(config[1], 11);
}

TEST_F(SimScenarioFileTest, MissingFileServesTheBuiltInDefaultAndProblemsAreReportedOnce) {
    auto library = make();
    // The stamp alone told the library that there is no file, so it did not try to read one.
    EXPECT_EQ(probe->reads, 0);
    EXPECT_GT(library->openAdapter(kDeviceName), 0);
    EXPECT_EQ(library->scenario().accessPoints.size(), 6u);

    probe->write("[adapter]\nchannel = 99\n");
    // These calls are made for their side effect: each gives the library a chance to look at the
    // file. Three looks at the same bad version must yield one report.
    library->isWindowsNT();
    library->isWindowsNT();
    library->openAdapter(kDeviceName);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("scenario.txt: line 2: bad value"), std::string::npos) << reports[0];
    // A file replaces the built-in scenario as a whole, so its access points are gone, while the
    // bare [adapter] section still brings the built-in adapter and lets it open.
    EXPECT_TRUE(library->scenario().accessPoints.empty());

    // An empty file is one a shell has just truncated: nothing changes until it is written.
    probe->write("");
    EXPECT_GT(library->openAdapter(kDeviceName), 0);
    EXPECT_EQ(library->scenarioReads(), 1u);
    // A text with nothing but a comment is not empty: it is a valid scenario without adapters, so
    // the open now fails with 2.
    probe->write("# no adapter at all\n");
    EXPECT_EQ(library->openAdapter(kDeviceName), -1);
    EXPECT_EQ(library->getLastError(), 2u);

    probe->exists = false;
    // Lets the library notice that the file is gone and return to the default, which causes no
    // further report.
    library->isWindowsNT();
    EXPECT_EQ(library->scenario().accessPoints.size(), 6u);
    EXPECT_EQ(reports.size(), 1u);
}

// Failures already used up are remembered across reloads as long as the rule stays the same.
TEST_F(SimScenarioFileTest, OpenFailuresAreCountedFromWhenTheRuleAppears) {
    probe->write("[adapter]\nfail_open = 3\nfail_open_times = 2\n");
    auto library = make();
    EXPECT_EQ(library->openAdapter(kDeviceName), -1);
    // The text changed but the rule did not, so the count goes on: one failure before, one after,
    // and the third open succeeds. A count that restarted would make the third open fail as well.
    probe->write("[adapter]\nfail_open = 3\nfail_open_times = 2\n# touched\n");
    EXPECT_EQ(library->openAdapter(kDeviceName), -1);
    EXPECT_GT(library->openAdapter(kDeviceName), 0);
    EXPECT_EQ(library->scenarioReads(), 2u);
    // A different error code is a new rule and starts from zero, although the old rule's two
    // failures were used up.
    probe->write("[adapter]\nfail_open = 1058\nfail_open_times = 2\n");
    EXPECT_EQ(library->openAdapter(kDeviceName), -1);
    EXPECT_EQ(library->getLastError(), 1058u);
}

TEST_F(SimScenarioFileTest, RealFileIsWatchedThroughStat) {
    auto path = std::filesystem::temp_directory_path() /
                ("sim-scenario-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)) + ".txt");
    // The stream closes when the lambda returns, so the text is on disk before the library looks.
    // Binary mode keeps the size equal to the text's length on every platform.
    auto write = [&](const std::string& text) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << text;
    };
    write("[adapter]\nplugged = no\n");
    SimOptions options;
    // No probe is given, so the library has to look at the real file by itself.
    options.scenarioFile = path.string();
    options.diagnostics = [](std::string_view) {};
    SimulatedNdisLibrary library(registry, Scenario::builtInDefault(), options);
    EXPECT_EQ(library.openAdapter(kDeviceName), -1);
    // The size differs as well, so the change is seen even if both writes get the same time from a
    // coarse file system clock.
    write("[adapter]\nplugged = yes\n");  // one byte longer
    EXPECT_GT(library.openAdapter(kDeviceName), 0);
    EXPECT_EQ(library.scenarioReads(), 2u);
    std::filesystem::remove(path);
    EXPECT_GT(library.openAdapter(kDeviceName), 0);  // the built-in default again
    EXPECT_EQ(library.scenario().accessPoints.size(), 6u);
}

}  // namespace
}  // namespace wlan::sim
