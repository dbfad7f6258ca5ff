// Tests of finding the adapters: the library's census and the list of marked adapters that open.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "AdapterTestDoubles.h"
#include "platform/AppError.h"
#include "platform/Win32Codes.h"

namespace wlan {
namespace {

using test::AdapterWorld;

// Zero padding makes text order agree with number order, so "0002" sorts before "0010" and a key's
// enumeration index equals its number. Twelve characters hold any 32-bit int with its sign and the
// terminator.
std::string subkeyName(int index) {
    char name[12];
    std::snprintf(name, sizeof name, "%04d", index);
    return name;
}

// Zero times gives an empty string, which is the expected output for the cases that stay within
// the limit.
std::string repeat(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) {
        out += text;
    }
    return out;
}

TEST(DiscoveryCensus, CountsTheLibrarysAdaptersUpToTwenty) {
    struct Case {
        int adapters;
        int counted;
        int overflowLines;
    };
    const Case cases[] = {{0, 0, 0}, {3, 3, 0}, {20, 20, 0}, {21, 20, 1}, {23, 20, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.adapters);
        AdapterWorld world;
        world.registry.createKeyPath(world.classKey());
        for (int i = 0; i < c.adapters; ++i) {
            world.addDriverKey(subkeyName(i), false, false);
        }
        AdapterTestAccess::setLibraryAdapterCount(world.adapter, 7);
        world.adapter.PrepareDiscovery();
        EXPECT_STREQ(world.adapter.classKey(), class_key::kWindows9x);
        EXPECT_EQ(world.adapter.libraryAdapterCount(), c.counted);
        EXPECT_EQ(world.system.stdoutText(), repeat("over range 20 !! ", c.overflowLines));
        EXPECT_EQ(world.registry.openHandleCount(), 0u);
    }
}

TEST(DiscoveryCensus, StopsAtTheFirstSubkeyTheLibraryOrTheNameBufferRefuses) {
    AdapterWorld world;
    world.addDriverKey("0000", false, false);
    world.addDriverKey("0001", false, false);
    world.addDriverKey("0002", false, false);
    world.addDriverKey("0003", false, false);
    world.library.infos.erase("0002");
    world.adapter.PrepareDiscovery();
    EXPECT_EQ(world.adapter.libraryAdapterCount(), 2);

    AdapterWorld longName;
    longName.addDriverKey("0000", false, false);
    longName.addDriverKey(std::string(16, 'L'), false, false);  // sorts after "0000"
    longName.addDriverKey(std::string(16, 'M'), false, false);
    longName.adapter.PrepareDiscovery();
    EXPECT_EQ(longName.adapter.libraryAdapterCount(), 1);
    EXPECT_EQ(longName.library.infoSubkeys, std::vector<std::string>{"0000"});
}

TEST(DiscoveryCensus, KeepsTheOldCountWhenTheClassKeyDoesNotOpen) {
    AdapterWorld world;
    world.library.nt = true;
    AdapterTestAccess::setLibraryAdapterCount(world.adapter, 4);
    world.adapter.PrepareDiscovery();
    EXPECT_STREQ(world.adapter.classKey(), class_key::kWindows2000);
    EXPECT_EQ(world.adapter.libraryAdapterCount(), 4);
}

// Runs the two steps as the callers do.
bool discover(AdapterWorld& world) {
    // The order matters: PrepareDiscovery selects the class key that FindAdapters then searches.
    world.adapter.PrepareDiscovery();
    return world.adapter.FindAdapters();
}

TEST(DiscoveryFind, ListsMarkedAdaptersThatOpenInEnumerationOrder) {
    AdapterWorld world;
    world.addDriverKey("0000", true, true, "First adapter");
    world.addDriverKey("0001", false, true, "Unmarked");
    world.addDriverKey("0002", true, false, "Unplugged");
    world.addDriverKey("0003", true, true);  // no DriverDesc
    AdapterTestAccess::setListCount(world.adapter, 5);

    ASSERT_TRUE(discover(world));
    EXPECT_EQ(world.adapter.listCount(), 2);
    EXPECT_EQ(world.adapter.ordinal(0), 0);
    EXPECT_EQ(world.adapter.ordinal(1), 3);
    EXPECT_EQ(world.adapter.description(0), "First adapter");
    EXPECT_EQ(world.adapter.description(1), "");
    EXPECT_EQ(world.adapter.keyPath(0), world.subkeyPath("0000"));
    EXPECT_EQ(world.adapter.keyPath(1), world.subkeyPath("0003"));
    // The unmarked key is never probed; the unplugged one is, and dropped.
    EXPECT_EQ(world.library.openedNames, (std::vector<std::string>{"0000", "0002", "0003"}));
    // The last adapter that opened stays open.
    EXPECT_TRUE(world.adapter.IsOpen());
    EXPECT_EQ(world.library.openHandles.size(), 1u);
    EXPECT_EQ(world.registry.openHandleCount(), 0u);
}

// Two of the three keys are marked, hence the factor 2. Each wait is 100 sleeps of 10 ms, 1000 ms
// in all, with 10000 rounds of message processing. The unmarked key costs no wait.
TEST(DiscoveryFind, SettlesOneSecondBeforeEachProbeOfAMarkedKey) {
    AdapterWorld world;
    world.addDriverKey("0000", true, true);
    world.addDriverKey("0001", false, true);
    world.addDriverKey("0002", true, false);
    std::vector<std::size_t> sleepsAtProbe;
    // Records how many sleeps had passed at each open. The values 100 and 200 prove that the wait
    // comes before its probe; the totals alone would not show that.
    world.library.onOpen = [&] { sleepsAtProbe.push_back(world.system.sleepCount()); };
    world.system.onSleep = [](std::uint32_t ms) { EXPECT_EQ(ms, 10u); };

    ASSERT_TRUE(discover(world));
    EXPECT_EQ(world.system.processMessagesCount(), 2 * 10000u);
    EXPECT_EQ(world.system.sleepCount(), 2 * 100u);
    EXPECT_EQ(world.system.totalSleepMs(), 2 * 1000u);
    EXPECT_EQ(sleepsAtProbe, (std::vector<std::size_t>{100, 200}));
}

TEST(DiscoveryFind, ListsAtMostTwentyAndExaminesNoFurther) {
    AdapterWorld world;
    for (int i = 0; i < 21; ++i) {
        world.addDriverKey(subkeyName(i), true, true, ("Adapter " + std::to_string(i)).c_str());
    }
    ASSERT_TRUE(discover(world));
    EXPECT_EQ(world.adapter.listCount(), 20);
    EXPECT_EQ(world.adapter.ordinal(19), 19);
    EXPECT_EQ(world.adapter.description(19), "Adapter 19");
    EXPECT_EQ(world.library.openedNames.size(), 20u);
    EXPECT_EQ(world.system.sleepCount(), 20 * 100u);
    // The census, which ran first, saw one adapter too many.
    EXPECT_EQ(world.adapter.libraryAdapterCount(), 20);
    EXPECT_EQ(world.system.stdoutText().rfind("over range 20 !! ", 0), 0u);
}

TEST(DiscoveryFind, AMarkerOfAnyTypeMarks) {
    const std::vector<std::uint8_t> four = {1, 0, 0, 0};
    const std::vector<std::uint8_t> none;
    struct Case {
        platform::RegValueType type;
        const std::vector<std::uint8_t>* bytes;
    };
    const Case cases[] = {{platform::RegValueType::String, &none},
                          {platform::RegValueType::Dword, &four},
                          {platform::RegValueType::Binary, &four},
                          {platform::RegValueType::Binary, &none},
                          {platform::RegValueType::MultiString, &none}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        AdapterWorld world;
        world.addDriverKey("0000", false, true, "Adapter");
        world.registry.setValue(world.subkeyPath("0000"), kMarkerValue, c.type, *c.bytes);
        EXPECT_TRUE(discover(world));
        EXPECT_EQ(world.adapter.listCount(), 1);
    }
}

// The error leaves FindAdapters before the adapter is probed, so no name reaches the library, and
// the registry handles open at that moment are still closed on the way out.
TEST(DiscoveryFind, ADescriptionThatIsNoStringIsAnError) {
    const std::vector<std::uint8_t> bytes = {'N', 'I', 'C', 0};
    for (auto type : {platform::RegValueType::Dword, platform::RegValueType::Binary}) {
        SCOPED_TRACE(static_cast<int>(type));
        AdapterWorld world;
        world.addDriverKey("0000", true, true);
        world.registry.setValue(world.subkeyPath("0000"), kDescriptionValue, type, bytes);
        try {
            discover(world);
            ADD_FAILURE() << "no error";
        } catch (const AppError& error) {
            EXPECT_STREQ(error.what(), "Invalid data type for 'DriverDesc'");
        }
        EXPECT_TRUE(world.library.openedNames.empty());
        EXPECT_EQ(world.registry.openHandleCount(), 0u);
    }
}

TEST(DiscoveryFind, ADescriptionStoredExpandableIsShownAsStored) {
    AdapterWorld world;
    world.addDriverKey("0000", true, true);
    world.registry.setExpandString(world.subkeyPath("0000"), kDescriptionValue, "%OEM% NIC");
    ASSERT_TRUE(discover(world));
    EXPECT_EQ(world.adapter.description(0), "%OEM% NIC");
}

TEST(DiscoveryFind, FalseWithAnEmptyListWithoutFullAccessToTheClassKey) {
    for (bool keyExists : {false, true}) {
        SCOPED_TRACE(keyExists);
        AdapterWorld world;
        world.addDriverKey("0000", true, true);
        ASSERT_TRUE(discover(world));
        if (keyExists) {
            world.registry.denyAccess(world.classKey(), platform::RegAccess::AllAccess);
        } else {
            world.registry.deleteKey(world.classKey());
        }
        world.library.openedNames.clear();
        EXPECT_FALSE(discover(world));
        EXPECT_EQ(world.adapter.listCount(), 0);
        EXPECT_TRUE(world.library.openedNames.empty());
        EXPECT_EQ(world.system.sleepCount(), 100u);  // only the first discovery's wait
    }
}

TEST(DiscoveryFind, SkipsKeysItCannotOpenOrWhoseAdapterCannotBeOpened) {
    AdapterWorld world;
    world.addDriverKey("0000", true, true);
    world.addDriverKey("0001", true, true);
    world.addDriverKey(std::string(16, 'L'), true, true);  // too long for the open's buffer
    world.addDriverKey("NIC2", true, true);
    world.registry.denyAccess(world.subkeyPath("0000"), platform::RegAccess::AllAccess);
    world.library.lastError = platform::win32code::kAccessDenied;

    ASSERT_TRUE(discover(world));
    EXPECT_EQ(world.adapter.listCount(), 2);
    EXPECT_EQ(world.adapter.ordinal(0), 1);
    EXPECT_EQ(world.adapter.ordinal(1), 3);
    EXPECT_EQ(world.adapter.keyPath(1), world.subkeyPath("NIC2"));
    EXPECT_EQ(world.library.openedNames, (std::vector<std::string>{"0001", "NIC2"}));
    // The long name was waited for and probed, but the probe never reached the library.
    EXPECT_EQ(world.system.sleepCount(), 3 * 100u);
}

TEST(DiscoveryFind, NtListsByDeviceNameAndWorksFromTheSelectedClassKey) {
    AdapterWorld world;
    world.library.nt = true;
    world.library.platformVersion = 4;
    world.addDriverKey("1", true, true, "NT adapter");
    world.addDriverKey("2", true, false);
    ASSERT_TRUE(discover(world));
    EXPECT_EQ(world.adapter.listCount(), 1);
    EXPECT_EQ(world.adapter.keyPath(0), std::string(class_key::kWindowsNT4) + "\\1");
    EXPECT_EQ(world.library.openedNames.front(), "\\Device\\{SVC-1}");
}

}  // namespace
}  // namespace wlan
