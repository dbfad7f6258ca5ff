// Tests of the adapter object: the class key, opening with its retries and clean-up, closing, and
// the request record.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "AdapterTestDoubles.h"
#include "adapter/Oids.h"
#include "platform/Win32Codes.h"

namespace wlan {
namespace {

using test::AdapterWorld;

// Exercises CAdapter over a scripted access library that records its calls, so attempts, closes
// and request bytes can be checked exactly. An open picks the class key, finds the subkey by
// ordinal, reads its registry record, opens the adapter by name and creates an event; the tests
// stop this path at different steps and check what is retried and released. The request tests then
// look at the one record that all requests share. Most tests build a fresh AdapterWorld, so
// counters start at zero.
TEST(AdapterClassKey, FollowsTheWindowsFamilyAndComparesTheVersionUnsigned) {
    struct Case {
        bool nt;
        std::uint32_t version;
        const char* expected;
        int versionCalls;
    };
    // The last column shows that the version is asked for only on NT, and then once.
    const Case cases[] = {
        {false, 5, class_key::kWindows9x, 0},
        {true, 4, class_key::kWindowsNT4, 1},
        {true, 5, class_key::kWindows2000, 1},
        {true, 10, class_key::kWindows2000, 1},
        // Read as signed, this would be -1 and pick the NT 4 key.
        {true, 0xFFFFFFFFu, class_key::kWindows2000, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        AdapterWorld world;
        world.library.nt = c.nt;
        world.library.platformVersion = c.version;
        EXPECT_FALSE(world.adapter.Open(0));  // no class key in the registry
        EXPECT_STREQ(world.adapter.classKey(), c.expected);
        EXPECT_EQ(world.library.versionCalls, c.versionCalls);
    }
}

TEST(AdapterOpen, NineXOpensBySubkeyNameAndWritesTheDiagnosticLine) {
    AdapterWorld world;
    world.addDriverKey("0000", true, false);
    world.addDriverKey("0001", true, true);

    // Ordinal 1 is the second subkey. The first is marked but not plugged in, so opening the wrong
    // one would fail.
    ASSERT_TRUE(world.adapter.Open(1));
    EXPECT_TRUE(world.adapter.IsOpen());
    EXPECT_EQ(world.library.infoSubkeys, std::vector<std::string>{"0001"});
    // On 9x the subkey name itself is passed to the library, without the device prefix used on NT.
    EXPECT_EQ(world.library.openedNames, std::vector<std::string>{"0001"});
    EXPECT_EQ(world.system.stdoutText(), "Adapter Names : Adapter 0001\n");
    EXPECT_NE(world.adapter.overlapped().event.value(), 0u);
    EXPECT_TRUE(world.system.isLiveEvent(world.adapter.overlapped().event));
    EXPECT_EQ(world.registry.openHandleCount(), 0u);
    EXPECT_EQ(world.cleanUpRuns(), 0u);
}

TEST(AdapterOpen, NtOpensTheDeviceNamedInTheRegistryRecord) {
    for (std::uint32_t version : {4u, 5u}) {
        SCOPED_TRACE(version);
        AdapterWorld world;
        // The family and version must be set before addDriverKey, which uses them to choose the
        // class key and the name under which the adapter opens.
        world.library.nt = true;
        world.library.platformVersion = version;
        world.addDriverKey("0000", true, true);

        ASSERT_TRUE(world.adapter.Open(0));
        EXPECT_EQ(world.library.openedNames, std::vector<std::string>{"\\Device\\{SVC-0000}"});
        EXPECT_EQ(world.system.stdoutText(), "Adapter Names : Adapter 0000\n");
    }
}

// The record is filled to its last byte, so a read that relied on a terminator would run past its
// end. The printed name may go on through the device name but must stop where the record does.
TEST(AdapterOpen, TextsFromTheRegistryRecordAreBounded) {
    AdapterWorld world;
    world.library.nt = true;
    world.registry.createKeyPath(world.subkeyPath("0000"));
    // Neither text ends in a NUL: the adapter name runs into the device name and on to the end
    // of the record, the device name is longer than the 80-character name buffer.
    std::string adapterName(platform::kRegistryInfoDeviceNameOffset, 'a');
    std::string device(platform::kRegistryInfoSize - platform::kRegistryInfoDeviceNameOffset, 'd');
    world.library.infos["0000"] = {adapterName, device};

    // The open fails because no adapter is plugged in under this name. The scripted reason, 31, is
    // not retried, so exactly one name is recorded.
    EXPECT_FALSE(world.adapter.Open(0));
    EXPECT_EQ(world.system.stdoutText(), "Adapter Names : " + adapterName + device + "\n");
    ASSERT_EQ(world.library.openedNames.size(), 1u);
    // The 80-character buffer keeps 79 characters and the NUL. The prefix "\Device\" takes 8 of
    // them, which leaves 71 of the device name.
    EXPECT_EQ(world.library.openedNames[0], "\\Device\\" + std::string(79 - 8, 'd'));
}

TEST(AdapterOpen, SubkeyNamesOfSixteenCharactersCannotBeOpened) {
    struct Case {
        std::string subkey;
        bool opens;
    };
    // Both keys are set up as plugged in, so the length of the name is the only difference between
    // the cases.
    const Case cases[] = {{std::string(15, 'K'), true}, {std::string(16, 'K'), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.subkey.size());
        AdapterWorld world;
        world.addDriverKey(c.subkey, true, true);
        EXPECT_EQ(world.adapter.Open(0), c.opens);
        EXPECT_EQ(world.library.openedNames.size(), c.opens ? 1u : 0u);
        // A name that is too long stops the open before the registry record is even asked for.
        EXPECT_EQ(world.library.infoSubkeys.size(), c.opens ? 1u : 0u);
        EXPECT_EQ(world.registry.openHandleCount(), 0u);
    }
}

TEST(AdapterOpen, RetriesWithCleanUpOnlyForReasonsTheCleanUpCanCure) {
    struct Case {
        std::uint32_t reason;
        std::size_t attempts;
        std::size_t cleanUps;
    };
    // Reasons 2, 3 and 1058 use up all ten attempts. The clean-up runs between attempts and not
    // after the last one: 9 clean-ups with three service manager openings each make 27. Other
    // reasons end after the first attempt.
    const Case cases[] = {
        {2, 10, 27}, {3, 10, 27}, {1058, 10, 27}, {5, 1, 0}, {31, 1, 0}, {0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        AdapterWorld world;
        // Marked but not plugged in, so each open reaches the library and fails there with the
        // scripted reason.
        world.addDriverKey("0000", true, false);
        world.library.openFailure = c.reason;

        EXPECT_FALSE(world.adapter.Open(0));
        EXPECT_FALSE(world.adapter.IsOpen());
        EXPECT_EQ(world.library.openedNames.size(), c.attempts);
        EXPECT_EQ(world.cleanUpRuns(), c.cleanUps);
        // The event is created only after the library has opened the adapter, so failed attempts
        // create none.
        EXPECT_EQ(world.system.eventsCreated(), 0u);
        // The retries run without processing window messages in between.
        EXPECT_EQ(world.system.processMessagesCount(), 0u);
        EXPECT_EQ(world.registry.openHandleCount(), 0u);
        EXPECT_EQ(world.services.openHandleCount(), 0u);
    }
}

TEST(AdapterOpen, SucceedsOnAnAttemptAfterTheCleanUp) {
    AdapterWorld world;
    world.addDriverKey("0000", true, true);
    world.library.openFailure = platform::win32code::kServiceDisabled;
    // The adapter is plugged in, but the first three opens fail all the same. The fourth succeeds,
    // after 3 clean-ups with three service manager openings each, which makes 9.
    world.library.failNextOpens = 3;

    EXPECT_TRUE(world.adapter.Open(0));
    EXPECT_EQ(world.library.openedNames.size(), 4u);
    EXPECT_EQ(world.cleanUpRuns(), 9u);
    // Every attempt starts again from the class key.
    EXPECT_EQ(world.library.infoSubkeys.size(), 4u);
    // The diagnostic line is written before the open is tried, so failed attempts print it too and
    // four copies appear.
    EXPECT_EQ(world.system.stdoutText().size(),
              4 * std::string("Adapter Names : Adapter 0000\n").size());
}

TEST(AdapterOpen, WithoutASubkeyToOpenTheLibrarysLastErrorDecides) {
    struct Case {
        bool classKeyExists;
        std::int32_t ordinal;
        std::uint32_t lastError;
        std::size_t cleanUps;
    };
    // Either the class key is missing, or the ordinal is outside the single subkey present: 1 is
    // past the end and -1 is below the start. In each row openAdapter is never reached, so the
    // error set by the test stays in place, and 27 again stands for the full ten attempts.
    const Case cases[] = {
        {false, 0, platform::win32code::kFileNotFound, 27},
        {false, 0, platform::win32code::kAccessDenied, 0},
        {true, 1, platform::win32code::kPathNotFound, 27},
        {true, -1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ordinal);
        AdapterWorld world;
        if (c.classKeyExists) {
            world.addDriverKey("0000", true, true);
        }
        world.library.lastError = c.lastError;
        EXPECT_FALSE(world.adapter.Open(c.ordinal));
        EXPECT_TRUE(world.library.openedNames.empty());
        EXPECT_TRUE(world.library.infoSubkeys.empty());
        EXPECT_EQ(world.cleanUpRuns(), c.cleanUps);
        EXPECT_EQ(world.registry.openHandleCount(), 0u);
    }
}

// Asking for the ordinal that is already open is not a shortcut: the old handle and event are
// released and new ones made. Code that keeps the handle or event across an Open holds stale
// values.
TEST(AdapterOpen, ClosesTheOpenAdapterFirstEvenForTheSameOrdinal) {
    AdapterWorld world;
    world.addDriverKey("0000", true, true);
    ASSERT_TRUE(world.adapter.Open(0));
    const std::int32_t first = world.adapter.handle();
    const platform::EventHandle firstEvent = world.adapter.overlapped().event;

    ASSERT_TRUE(world.adapter.Open(0));
    EXPECT_EQ(world.library.closedHandles, std::vector<std::int32_t>{first});
    // The scripted library hands out rising numbers, so an equal handle would mean that no second
    // open took place.
    EXPECT_NE(world.adapter.handle(), first);
    EXPECT_FALSE(world.system.isLiveEvent(firstEvent));
    EXPECT_EQ(world.system.liveEventCount(), 1u);

    // A reopen that fails leaves the adapter closed.
    EXPECT_FALSE(world.adapter.Open(5));
    EXPECT_FALSE(world.adapter.IsOpen());
    EXPECT_TRUE(world.library.openHandles.empty());
    EXPECT_EQ(world.system.liveEventCount(), 0u);
}

TEST(AdapterClose, ReleasesBothOnceAndIsHarmlessTwice) {
    AdapterWorld world;
    world.addDriverKey("0000", true, true);
    world.adapter.Close();  // nothing open yet
    ASSERT_TRUE(world.adapter.Open(0));
    const std::int32_t handle = world.adapter.handle();

    world.adapter.Close();
    world.adapter.Close();
    EXPECT_EQ(world.adapter.handle(), platform::kInvalidAdapterHandle);
    // Three Close calls reach the library once; those made with nothing open pass nothing on.
    EXPECT_EQ(world.library.closedHandles, std::vector<std::int32_t>{handle});
    EXPECT_EQ(world.system.liveEventCount(), 0u);
    EXPECT_EQ(world.system.invalidReleases(), 0u);
}

TEST(AdapterClose, DestructionClosesTheOpenAdapter) {
    // The doubles are declared outside the inner block so that they outlive the adapter and can be
    // inspected after its destructor has run.
    test::ScriptedNdisLibrary library;
    platform::fake::FakeRegistry registry;
    platform::fake::FakeSystem system;
    platform::fake::FakeServiceManager services;
    // The key has no marker, and the open still succeeds: the marker matters to discovery, not to
    // Open.
    registry.createKeyPath(std::string(class_key::kWindows9x) + "\\0000");
    library.infos["0000"] = {"A", ""};
    library.plugged.insert("0000");
    {
        CAdapter adapter(library, registry, services, system);
        ASSERT_TRUE(adapter.Open(0));
    }
    EXPECT_TRUE(library.openHandles.empty());
    EXPECT_EQ(system.liveEventCount(), 0u);
}

// The adapter layer reports and opens no box itself: the main window shows the report.
TEST(AdapterOpen, EventFailureClosesTheAdapterAndReportsIt) {
    AdapterWorld world;
    world.addDriverKey("0000", true, true);
    world.system.failEvents = true;
    std::vector<std::string> reports;
    // Collects the messages in place of the main window, so the test can tell a report from a
    // message box opened by the adapter itself.
    world.adapter.report = [&](std::string_view message) { reports.emplace_back(message); };

    EXPECT_FALSE(world.adapter.Open(0));
    EXPECT_FALSE(world.adapter.IsOpen());
    // The library had already opened the adapter when the event failed, so the handle has to be
    // given back. One close also shows that this failure is not retried.
    ASSERT_EQ(world.library.closedHandles.size(), 1u);
    EXPECT_TRUE(world.library.openHandles.empty());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], "Could not create Overlapped Event");
    EXPECT_TRUE(world.system.messageBoxes().empty());

    // Must do nothing: the failed open has already released the handle, and there is no event to
    // release.
    world.adapter.Close();
    EXPECT_EQ(world.library.closedHandles.size(), 1u);
    EXPECT_EQ(world.system.invalidReleases(), 0u);
}

TEST(AdapterRequest, FillsOnlyTheRequestFieldsOfTheSharedRecord) {
    AdapterWorld world;
    world.addDriverKey("0000", true, true);
    ASSERT_TRUE(world.adapter.Open(0));
    // The double copies the record first and scribbles on it afterwards, so each request shows the
    // bytes left by the one before. That is why an unrecorded first request is needed.
    world.library.scribbleOnBlock = true;
    std::array<std::uint8_t, record_size::kConfig> config{};
    std::array<std::uint8_t, record_size::kMacAddress> mac{};

    // The record is shared by the whole program: a first request leaves the library's bytes
    // scribbled on, and the requests under test must keep them.
    world.adapter.QueryOid(oid::kRegDomain, std::span<std::uint8_t>(mac.data(), 1));
    world.library.requests.clear();

    world.adapter.SetOid(oid::kConfig, config);
    world.adapter.QueryOid(oid::k8023CurrentAddress, mac);
    world.adapter.SetOid(oid::kWep, std::span<std::uint8_t>(config.data(), record_size::kWep - 2));
    // A buffer at an odd address: its lowest address byte is not a multiple of the alignment.
    world.adapter.QueryOid(oid::kRegDomain, std::span<std::uint8_t>(config.data() + 1, 1));

    struct Expected {
        std::uint8_t type;
        std::uint32_t oid;
        std::uint32_t length;
        const std::uint8_t* data;
    };
    // Type 1 is a set and 0 a query. The lengths are those of the spans passed in, as the
    // shortened third request shows, and not fixed sizes per request.
    const Expected expected[] = {
        {1, oid::kConfig, record_size::kConfig, config.data()},
        {0, oid::k8023CurrentAddress, record_size::kMacAddress, mac.data()},
        {1, oid::kWep, record_size::kWep - 2, config.data()},
        {0, oid::kRegDomain, 1, config.data() + 1},
    };
    ASSERT_EQ(world.library.requests.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        const auto& request = world.library.requests[i];
        const auto& block = request.block;
        EXPECT_EQ(block[20], expected[i].type);
        EXPECT_EQ(platform::getU32(&block[24]), expected[i].oid);
        // The buffer's address, least significant byte first, in the record's four bytes: all
        // of it in the 32-bit program, its low half on a 64-bit host.
        const auto address = reinterpret_cast<std::uintptr_t>(expected[i].data);
        for (std::size_t byte = 0; byte < 4; ++byte) {
            // An address ending in 0x12345678 must appear as 78, 56, 34, 12.
            EXPECT_EQ(block[28 + byte], static_cast<std::uint8_t>(address >> (8 * byte)))
                << "address byte " << byte;
        }
        EXPECT_EQ(platform::getU32(&block[32]), expected[i].length);
        // These two fields held 0xA5 bytes after the previous request, so zeros here prove that
        // they are cleared for each request.
        EXPECT_EQ(platform::getU32(&block[36]), 0u);
        EXPECT_EQ(platform::getU32(&block[40]), 0u);
        // The library's own bytes and the upper bytes of the type field are never written.
        for (std::size_t at : {0u, 19u, 21u, 23u}) {
            // The type is written as a single byte at 20: the scribbled bytes on both sides of it
            // survive.
            EXPECT_EQ(block[at], 0xA5) << at;
        }
        EXPECT_EQ(request.handle, world.adapter.handle());
        EXPECT_EQ(request.data, expected[i].data);
        EXPECT_EQ(request.length, expected[i].length);
        // Requests use the adapter's own overlapped record, the one whose event Open created.
        EXPECT_EQ(request.overlapped, &world.adapter.overlapped());
    }
}

TEST(AdapterRequest, ReturnsTheLowEightBitsOfTheLibrarysResult) {
    AdapterWorld world;
    world.addDriverKey("0000", true, true);
    ASSERT_TRUE(world.adapter.Open(0));
    std::array<std::uint8_t, 4> buffer{};
    // Only the lowest byte comes back: 0x1FF gives 0xFF and 0xC0000001 gives 1. Results such as
    // 0x100 and 0xFFFFFF00 therefore read as 0, the same status as success.
    const std::pair<std::uint32_t, std::uint8_t> cases[] = {
        {0, 0}, {1, 1}, {0x100, 0}, {0x1FF, 0xFF}, {0xC0000001u, 1}, {0xFFFFFF00u, 0},
    };
    for (auto [result, status] : cases) {
        SCOPED_TRACE(result);
        world.library.requestResult = result;
        EXPECT_EQ(world.adapter.QueryOid(oid::kJoin, buffer), status);
        EXPECT_EQ(world.adapter.SetOid(oid::kJoin, buffer), status);
    }
}

// The adapter does not check for an open handle itself. It passes the invalid handle on, and the
// failure status comes from the library; the scripted one answers 0x1F.
TEST(AdapterRequest, GoesToTheLibraryWhenNoAdapterIsOpen) {
    AdapterWorld world;
    std::array<std::uint8_t, record_size::kVersion> version{};
    EXPECT_NE(world.adapter.QueryOid(oid::kVersion, version), 0);
    ASSERT_EQ(world.library.requests.size(), 1u);
    EXPECT_EQ(world.library.requests[0].handle, platform::kInvalidAdapterHandle);
}

}  // namespace
}  // namespace wlan
