// The simulated access library from the program's side: registry info, opening by name,
// handle tracking, request failures and the request log.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "adapter/Oids.h"
#include "platform/fake/FakeRegistry.h"
#include "sim/SimulatedNdisLibrary.h"

namespace wlan::sim {
namespace {

// Each library here is built over a fake registry from a scenario, passed either as an object or
// as text, and then driven the way a program drives it: registry info, open, request, close. A
// failing call is followed at once by getLastError(), which holds the reason. The fixture
// registers one adapter under subkey 0000, and kDefaultName is the name that opens it. Requests
// mostly go through send(), which builds the request block and hands back the raw result. Adapters
// are unplugged, or moved to another Windows family, by editing a copy of the scenario and passing
// it to replaceScenario().
constexpr const char* kClassNt5 =
    "System\\CurrentControlSet\\Control\\Class\\{4D36E972-E325-11CE-BFC1-08002BE10318}";
// Must stay equal to the device of the built-in scenario's adapter, which is also what an
// [adapter] section without a device line gets. Tests of both kinds open kDefaultName and expect
// it to be found.
constexpr const char* kDefaultDevice = "{8E3C5A10-6B2D-4F1E-9A7C-0D5E2F4B6A18}";
const std::string kDefaultName = std::string("\\Device\\") + kDefaultDevice;

// The diagnostics callback drops its text. Tests that need a log file or a given Windows version
// set it on the returned options before building the library.
SimOptions quiet() {
    SimOptions options;
    options.diagnostics = [](std::string_view) {};
    return options;
}

// Fills in the type, the OID and the buffer length and leaves the rest of the block zero. The
// length comes from the span, so the two agree here; a block that claims more than its buffer
// holds has to be built by hand. Only the low byte of the result tells success (zero) from
// failure, which is why callers mask it with 0xFF. The block is copied out after the call because
// the library writes its byte counts into it.
std::uint32_t send(SimulatedNdisLibrary& library, std::int32_t handle, std::uint8_t type,
                   std::uint32_t oidValue, std::span<std::uint8_t> buffer,
                   platform::RequestBlock* blockOut = nullptr) {
    platform::RequestBlock block{};
    block[platform::request_block::kTypeOffset] = type;
    platform::putU32(block.data() + platform::request_block::kOidOffset, oidValue);
    platform::putU32(block.data() + platform::request_block::kBufferLengthOffset,
                     static_cast<std::uint32_t>(buffer.size()));
    platform::OverlappedRecord overlapped;
    std::uint32_t result = library.makeNdisRequest(handle, block, buffer, overlapped);
    if (blockOut != nullptr) {
        *blockOut = block;
    }
    return result;
}

// Reads up to the first NUL, so the field must be terminated. The name at 0 has 520 bytes and the
// one at 520 has 256, terminators included.
std::string textAt(const platform::RegistryInfoRecord& record, std::size_t offset) {
    return std::string(reinterpret_cast<const char*>(record.data() + offset));
}

// GoogleTest builds a new fixture for each test, so registry values set in one test do not reach
// the next. As a member, the registry also outlives the libraries, which are locals of the test
// bodies.
class SimLibraryTest : public ::testing::Test {
  protected:
    SimLibraryTest() {
        std::string key = std::string(kClassNt5) + "\\0000";
        registry.setString(key, "DriverDesc", "Wireless USB Adapter (simulated)");
        registry.setString(key, "NetCfgInstanceId", kDefaultDevice);
    }
    platform::fake::FakeRegistry registry;
};

TEST_F(SimLibraryTest, RegistryInfoFillsAdapterAndDeviceNamesPerWindowsFamily) {
    // NT5 (the default): "DriverDesc" at 0, "NetCfgInstanceId" at 520, the rest zero.
    SimulatedNdisLibrary nt5(registry, Scenario::builtInDefault(), quiet());
    EXPECT_TRUE(nt5.isWindowsNT());
    EXPECT_EQ(nt5.osGetPlatformVersion(2), 5u);
    platform::RegistryInfoRecord record;
    // A filler other than zero, so that the zero checks below show bytes the library cleared
    // itself.
    record.fill(0xEE);
    ASSERT_EQ(nt5.getAdapterRegistryInfo(record, "0000"), 0u);
    EXPECT_EQ(textAt(record, 0), "Wireless USB Adapter (simulated)");
    EXPECT_EQ(textAt(record, 520), kDefaultDevice);
    // The adapter name has 32 characters, so this is its terminator. The device name has 38, which
    // puts its terminator at 520 + 38, and 775 is the last byte of the second field.
    EXPECT_EQ(record[32], 0);
    EXPECT_EQ(record[520 + 38], 0);
    EXPECT_EQ(record[775], 0);
    // The call closed every registry key it opened.
    EXPECT_EQ(registry.openHandleCount(), 0u);

    // A missing subkey: non-zero, and the library's last error says why.
    EXPECT_NE(nt5.getAdapterRegistryInfo(record, "0001"), 0u);
    EXPECT_EQ(nt5.getLastError(), 2u);

    // NT4 reads "ServiceName" under the NetworkCards key; without "DriverDesc" the adapter
    // name is the subkey's.
    registry.setString("Software\\Microsoft\\Windows NT\\CurrentVersion\\NetworkCards\\3",
                       "ServiceName", "ZR6151");
    Scenario nt4Scenario = Scenario::builtInDefault();
    nt4Scenario.platformVersion = 4;
    SimulatedNdisLibrary nt4(registry, nt4Scenario, quiet());
    ASSERT_EQ(nt4.getAdapterRegistryInfo(record, "3"), 0u);
    EXPECT_EQ(textAt(record, 0), "3");
    EXPECT_EQ(textAt(record, 520), "ZR6151");

    // Windows 9x: the Services\Class\Net key and no device name.
    registry.setString("System\\CurrentControlSet\\Services\\Class\\Net\\0002", "DriverDesc",
                       "Card 9x");
    Scenario scenario9x = Scenario::builtInDefault();
    // The family flag alone selects the 9x key; the version stays that of the built-in scenario.
    scenario9x.nt = false;
    SimulatedNdisLibrary win9x(registry, scenario9x, quiet());
    EXPECT_FALSE(win9x.isWindowsNT());
    ASSERT_EQ(win9x.getAdapterRegistryInfo(record, "0002"), 0u);
    EXPECT_EQ(textAt(record, 0), "Card 9x");
    // The record is reused and held "ZR6151" from the NT4 call, so an empty text shows that the
    // field is overwritten even when there is no device name.
    EXPECT_EQ(textAt(record, 520), "");
}

// Told the Windows it runs on, the library reports that family and version, and reads that
// family's class key, unless the scenario names them; a key the scenario names wins alone.
TEST_F(SimLibraryTest, ReportsTheWindowsItRunsOnUnlessTheScenarioNamesIt) {
    // The scenario text and the Windows the library is told it runs on, then the family, version
    // and class key expected from the two together.
    struct Case {
        const char* text;
        WindowsVersion running;
        bool nt;
        std::uint32_t version;
        const char* classKey;
    };
    // Family and version are settled separately, and the class key follows from the result. With
    // "nt = yes" on {false, 4}, the family comes from the scenario and the 4 from the running
    // system, which gives the NetworkCards key. With "platform_version = 5" on {true, 4}, only the
    // version changes, which gives the same key as version 6.
    const Case cases[] = {
        {"[adapter]\n", {false, 4}, false, 4, "System\\CurrentControlSet\\Services\\Class\\Net"},
        {"[adapter]\n",
         {true, 4},
         true,
         4,
         "Software\\Microsoft\\Windows NT\\CurrentVersion\\NetworkCards"},
        {"[adapter]\n", {true, 6}, true, 6, kClassNt5},
        {"nt = yes\n[adapter]\n",
         {false, 4},
         true,
         4,
         "Software\\Microsoft\\Windows NT\\CurrentVersion\\NetworkCards"},
        {"platform_version = 5\n[adapter]\n", {true, 4}, true, 5, kClassNt5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SimOptions options = quiet();
        options.runningOn = c.running;
        SimulatedNdisLibrary library(registry, c.text, options);
        EXPECT_EQ(library.isWindowsNT(), c.nt);
        EXPECT_EQ(library.osGetPlatformVersion(2), c.version);
        // Compares the characters; EXPECT_EQ on two C strings would compare their addresses.
        EXPECT_STREQ(library.classKey(), c.classKey);
    }
    // The built-in scenario follows too.
    SimOptions options = quiet();
    // Without runningOn the same scenario reports the NT family, version 5, as the registry info
    // test expects.
    options.runningOn = WindowsVersion{false, 4};
    SimulatedNdisLibrary builtIn(registry, Scenario::builtInDefault(), options);
    EXPECT_FALSE(builtIn.isWindowsNT());
}

TEST_F(SimLibraryTest, RegistryInfoCopiesAreBoundedByTheirFields) {
    std::string key = std::string(kClassNt5) + "\\0000";
    registry.setString(key, "DriverDesc", std::string(600, 'D'));
    registry.setString(key, "NetCfgInstanceId", std::string(300, 'N'));
    SimulatedNdisLibrary library(registry, Scenario::builtInDefault(), quiet());
    platform::RegistryInfoRecord record;
    ASSERT_EQ(library.getAdapterRegistryInfo(record, "0000"), 0u);
    // 600 characters are cut to 519 and a NUL, filling bytes 0 to 519; 300 are cut to 255 and a
    // NUL, filling 520 to 775. A missing terminator in the first field would make this text run on
    // into the second.
    EXPECT_EQ(textAt(record, 0), std::string(519, 'D'));
    EXPECT_EQ(textAt(record, 520), std::string(255, 'N'));

    // A subkey name too long for any registry path is refused, not copied.
    std::string hugeName(1000, 'k');
    EXPECT_NE(library.getAdapterRegistryInfo(record, hugeName.c_str()), 0u);
    EXPECT_NE(library.getAdapterRegistryInfo(record, nullptr), 0u);
}

TEST_F(SimLibraryTest, OpenMatchesDeviceOrSubkeyAndReportsWhyItFails) {
    // Adapters count as plugged unless told otherwise. {BBBB} shows the error an unplugged adapter
    // gives by default, {CCCC} replaces it through open_error, and {DDDD} is present but fails
    // with the number in fail_open.
    const char* text = R"(
[adapter]
device = {AAAA}
subkey = 0000
[adapter]
device = {BBBB}
subkey = 0001
plugged = no
[adapter]
device = {CCCC}
subkey = 0002
plugged = no
open_error = 31
[adapter]
device = {DDDD}
subkey = 0003
fail_open = 1058
)";
    SimulatedNdisLibrary library(registry, text, quiet());
    struct Case {
        const char* name;
        std::uint32_t error;  // 0: opens
    };
    // A bare prefix and an unlisted device both count as not found (2), while a listed adapter
    // that cannot be opened reports its own error. The last row is a valid subkey, but the NT
    // family does not open by subkey.
    const Case cases[] = {
        {"\\Device\\{AAAA}", 0},
        {"\\DEVICE\\{aaaa}", 0},  // Windows compares names without case
        {"{AAAA}", 2},            // the NT family needs the "\Device\" prefix
        {"\\Device\\", 2},
        {"\\Device\\{EEEE}", 2},
        {"\\Device\\{BBBB}", 1167},
        {"\\Device\\{CCCC}", 31},
        {"\\Device\\{DDDD}", 1058},
        {"0000", 2},
    };
    for (const Case& c : cases) {
        std::int32_t handle = library.openAdapter(c.name);
        if (c.error == 0) {
            EXPECT_GT(handle, 0) << c.name;
        } else {
            EXPECT_EQ(handle, -1) << c.name;
            EXPECT_EQ(library.getLastError(), c.error) << c.name;
        }
    }
    // Both handles belong to {AAAA}, opened once in each letter case; the failed opens left none
    // behind.
    EXPECT_EQ(library.openHandleCount(), 2u);
    EXPECT_EQ(library.openAdapter(nullptr), -1);

    // On Windows 9x the library takes the bare subkey name.
    Scenario scenario9x = library.scenario();
    scenario9x.nt = false;
    // The edit above was made on a copy and takes effect only here. The two kinds of name then
    // swap roles: the subkey that failed in the table opens, and the device name fails.
    library.replaceScenario(scenario9x);
    EXPECT_GT(library.openAdapter("0000"), 0);
    EXPECT_EQ(library.openAdapter("\\Device\\{AAAA}"), -1);
    EXPECT_EQ(library.getLastError(), 2u);
}

// fail_open gives the error and fail_open_times the number of opens it applies to, so opens one to
// three fail with 2 and the fourth succeeds.
TEST_F(SimLibraryTest, FailOpenTimesLetsTheOpenSucceedAfterThatManyFailures) {
    SimulatedNdisLibrary library(registry, "[adapter]\nfail_open = 2\nfail_open_times = 3\n",
                                 quiet());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(library.openAdapter(kDefaultName.c_str()), -1);
        EXPECT_EQ(library.getLastError(), 2u);
    }
    EXPECT_GT(library.openAdapter(kDefaultName.c_str()), 0);
}

TEST_F(SimLibraryTest, HandlesAreDistinctTrackedAndDeadOnceClosed) {
    SimulatedNdisLibrary library(registry, Scenario::builtInDefault(), quiet());
    std::int32_t first = library.openAdapter(kDefaultName.c_str());
    std::int32_t second = library.openAdapter(kDefaultName.c_str());
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
    EXPECT_NE(first, second);
    EXPECT_EQ(library.openHandleCount(), 2u);

    std::array<std::uint8_t, 6> mac{};
    EXPECT_EQ(send(library, first, 0, oid::k8023CurrentAddress, mac), 0u);
    EXPECT_TRUE(library.close(first));
    // close() tells whether the handle was open. The second close must not release anything, so
    // the count below stays at 1 for the other handle.
    EXPECT_FALSE(library.close(first));
    EXPECT_EQ(library.openHandleCount(), 1u);
    // A closed handle, the invalid handle and one never handed out all fail.
    for (std::int32_t handle : {first, -1, 0, 12345}) {
        EXPECT_NE(send(library, handle, 0, oid::k8023CurrentAddress, mac) & 0xFF, 0u) << handle;
        EXPECT_EQ(library.getLastError(), 6u);
    }
    library.closeAdapter(second);
    EXPECT_EQ(library.openHandleCount(), 0u);
    // A new open never reuses a value handed out before.
    std::int32_t third = library.openAdapter(kDefaultName.c_str());
    // Fresh numbers keep a stale handle, still held by a caller, from reaching an adapter opened
    // later.
    EXPECT_NE(third, first);
    EXPECT_NE(third, second);
}

TEST_F(SimLibraryTest, UnpluggingKillsOpenHandlesEvenAfterTheAdapterComesBack) {
    SimulatedNdisLibrary library(registry, Scenario::builtInDefault(), quiet());
    std::int32_t handle = library.openAdapter(kDefaultName.c_str());
    ASSERT_GT(handle, 0);
    std::array<std::uint8_t, 6> mac{};

    Scenario scenario = library.scenario();
    scenario.adapters[0].plugged = false;
    library.replaceScenario(scenario);
    EXPECT_NE(send(library, handle, 0, oid::k8023CurrentAddress, mac) & 0xFF, 0u);
    EXPECT_EQ(library.getLastError(), 1167u);
    EXPECT_EQ(library.openAdapter(kDefaultName.c_str()), -1);
    EXPECT_EQ(library.getLastError(), 1167u);

    scenario.adapters[0].plugged = true;
    library.replaceScenario(scenario);
    // The handle died when the scenario without the adapter came into use, and plugging it in
    // again does not revive it. A library that looked only at the present plugged flag would
    // answer this request; a program has to open again, as below.
    EXPECT_NE(send(library, handle, 0, oid::k8023CurrentAddress, mac) & 0xFF, 0u);
    std::int32_t fresh = library.openAdapter(kDefaultName.c_str());
    ASSERT_GT(fresh, 0);
    EXPECT_EQ(send(library, fresh, 0, oid::k8023CurrentAddress, mac), 0u);

    // An adapter dropped from the scenario is gone for its handles too.
    library.replaceScenario(Scenario{});
    EXPECT_NE(send(library, fresh, 0, oid::k8023CurrentAddress, mac) & 0xFF, 0u);
    EXPECT_EQ(library.getLastError(), 1167u);
}

TEST_F(SimLibraryTest, RequestFailuresFillTheCountsAndKeepTheLowByteNonZero) {
    SimulatedNdisLibrary library(registry, "[adapter]\nfail_oid = 0xFF01000C\n", quiet());
    std::int32_t handle = library.openAdapter(kDefaultName.c_str());
    ASSERT_GT(handle, 0);
    struct Case {
        const char* what;
        std::uint8_t type;
        std::uint32_t oid;
        std::size_t length;
        std::uint32_t lastError;
        // The length the library asks for in the block at offset 40; it stays 0 when the failure
        // is not about length.
        std::uint32_t bytesNeeded;
    };
    // The short buffers are one byte under the need: 54 of 55 for the configuration, 56 of 57 for
    // the WEP record. The WEP query and the unknown type get the full 57 and 55 bytes, so their
    // length cannot be what fails them.
    const Case cases[] = {
        {"unknown OID", 0, 0xFF0100FF, 126, 50, 0},
        {"short config query", 0, oid::kConfig, 54, 122, 55},
        {"short WEP set", 1, oid::kWep, 56, 122, 57},
        {"injected fault", 0, oid::kStatistics, 48, 31, 0},
        {"query of a set-only OID", 0, oid::kWep, 57, 50, 0},
        {"set of a query-only OID", 1, oid::kSiteSurvey, 555, 50, 0},
        {"unknown request type", 7, oid::kConfig, 55, 50, 0},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> buffer(c.length, 0);
        platform::RequestBlock block{};
        std::uint32_t result = send(library, handle, c.type, c.oid, buffer, &block);
        EXPECT_NE(result & 0xFF, 0u) << c.what;
        EXPECT_EQ(library.getLastError(), c.lastError) << c.what;
        EXPECT_EQ(platform::getU32(block.data() + 36), 0u) << c.what;
        EXPECT_EQ(platform::getU32(block.data() + 40), c.bytesNeeded) << c.what;
    }
    // A successful query reports what it wrote; a longer buffer than needed is fine.
    std::vector<std::uint8_t> buffer(126, 0);
    platform::RequestBlock block{};
    EXPECT_EQ(send(library, handle, 0, oid::kConfig, buffer, &block), 0u);
    // Offset 36 holds the bytes written: the record's own 55, not the 126 offered.
    EXPECT_EQ(platform::getU32(block.data() + 36), 55u);

    // The seam's buffer must hold the length the record names.
    platform::RequestBlock lying{};
    // The block claims 55 bytes over a buffer of 10, and its type byte stays 0, a query. The call
    // has to fail, since a full answer would run past the end of the array.
    platform::putU32(lying.data() + 24, oid::kConfig);
    platform::putU32(lying.data() + 32, 55);
    std::array<std::uint8_t, 10> small{};
    platform::OverlappedRecord overlapped;
    EXPECT_NE(library.makeNdisRequest(handle, lying, small, overlapped) & 0xFF, 0u);
}

TEST_F(SimLibraryTest, HighBitsResultStillHasAZeroLowByteOnSuccess) {
    SimulatedNdisLibrary library(registry, "[adapter]\nresult_high_bits = yes\n", quiet());
    std::int32_t handle = library.openAdapter(kDefaultName.c_str());
    std::array<std::uint8_t, 6> mac{};
    std::uint32_t result = send(library, handle, 0, oid::k8023CurrentAddress, mac);
    // Bits above the low byte are set although the request succeeded, so a caller that compared
    // the whole result with zero would take this for a failure.
    EXPECT_EQ(result, 0x100u);
    // One byte short of an address: a real failure must still show in the low byte with the option
    // on.
    std::array<std::uint8_t, 5> shortBuffer{};
    EXPECT_NE(send(library, handle, 0, oid::k8023CurrentAddress, shortBuffer) & 0xFF, 0u);
}

TEST_F(SimLibraryTest, LogRecordsOpensClosesAndTheBytesAsPassed) {
    // The seed and the fixture's address keep the file names of different runs apart; a leftover
    // of the same name is removed first, so that only this test's lines are compared.
    auto path = std::filesystem::temp_directory_path() /
                ("sim-log-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                 "-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)) + ".txt");
    std::filesystem::remove(path);
    SimOptions options = quiet();
    options.logFile = path.string();
    {
        // The library lives only in this block, so it is finished with the log file before the
        // file is read and deleted.
        SimulatedNdisLibrary library(registry, "[adapter]\n[adapter]\ndevice = {X}\nplugged = no\n",
                                     options);
        std::int32_t handle = library.openAdapter(kDefaultName.c_str());
        library.openAdapter("\\Device\\{X}");
        std::array<std::uint8_t, 4> join = {0x02, 0x00, 0x00, 0x00};
        send(library, handle, 1, oid::kJoin, join);
        // For a query too, the log shows the buffer as the caller filled it: these bytes, in
        // upper-case hex.
        std::array<std::uint8_t, 6> mac = {0xAB, 0xcd, 0, 0, 0, 0x01};
        send(library, handle, 0, oid::k8023CurrentAddress, mac);
        library.closeAdapter(handle);
    }
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    std::filesystem::remove(path);
    // An open gives its name and the handle or error; a request gives its kind, OID, buffer length
    // and data, so the four join bytes read "4 02000000". The first handle handed out is 1.
    std::vector<std::string> expected = {
        "open " + kDefaultName + " -> 1",
        "open \\Device\\{X} -> -1 error 1167",
        "set 0xFF020007 4 02000000",
        "query 0x01010102 6 ABCD00000001",
        "close 1",
    };
    EXPECT_EQ(lines, expected);
}

}  // namespace
}  // namespace wlan::sim
