// Tests of reading and writing the selected adapter's driver parameters.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "AdapterTestDoubles.h"
#include "platform/AppError.h"

namespace wlan {
namespace {

using platform::RegValueType;

// The text of an AppError the call throws; empty when it throws none.
std::string errorOf(const std::function<void()>& call) {
    // Other exception types pass through and fail the test, so a case that expects an error text
    // can be met by an AppError alone.
    try {
        call();
    } catch (const AppError& error) {
        return error.what();
    }
    return {};
}

// Two listed adapters; the first one's driver key has a "Channel" value with its description
// key below "Ndi\Params".
struct ParamWorld {
    ParamWorld() {
        world.registry.setString(driverKey, "Channel", "1");
        world.registry.setString(mirrorKey, "", "1");
        world.registry.setString(mirrorKey, "default", "1");
        world.registry.setString(otherKey, "Channel", "6");
        AdapterTestAccess::setListCount(world.adapter, 2);
        AdapterTestAccess::setKeyPath(world.adapter, 0, driverKey);
        AdapterTestAccess::setKeyPath(world.adapter, 1, otherKey);
    }

    // An empty optional compares unequal to every text, so a missing value fails a comparison with
    // "" instead of passing for an empty string.
    std::optional<std::string> stored(const std::string& key, const std::string& name) const {
        return world.registry.stringValue(key, name);
    }

    // Members are initialised in the order of declaration. This one must stay first because the
    // paths below are built from it, and driverKey must come before mirrorKey.
    test::AdapterWorld world;
    const std::string driverKey = world.subkeyPath("0003");
    const std::string mirrorKey = driverKey + "\\Ndi\\Params\\Channel";
    const std::string otherKey = world.subkeyPath("0007");
};

// GoogleTest builds a new fixture for each test, so no registry change carries over to the next.
// ParamWorld is a separate struct so that a plain TEST can also build one for each row of a table.
class DriverParams : public ::testing::Test, protected ParamWorld {};

TEST_F(DriverParams, WritingAnExistingValueUpdatesItAndItsMirror) {
    EXPECT_TRUE(WriteDriverParam(world.adapter, 0, "Channel", "11"));
    EXPECT_EQ(stored(driverKey, "Channel"), "11");
    EXPECT_EQ(stored(mirrorKey, ""), "11");
    EXPECT_EQ(stored(mirrorKey, "default"), "1");
    EXPECT_EQ(stored(otherKey, "Channel"), "6");
    // The subkey named after the value belongs to the path for new values; updating an existing
    // one must not make it.
    EXPECT_FALSE(world.registry.hasKey(driverKey + "\\Channel"));

    std::string text;
    EXPECT_TRUE(ReadDriverParam(world.adapter, 0, "Channel", text));
    EXPECT_EQ(text, "11");
    EXPECT_EQ(world.registry.openHandleCount(), 0u);
}

TEST_F(DriverParams, WritingAnExistingValueWithoutMirrorKeyCreatesNone) {
    // The value exists but has no description key, so the write must take the update path and
    // still succeed without a mirror to update.
    world.registry.setDword(driverKey, "Rate", 3);
    EXPECT_TRUE(WriteDriverParam(world.adapter, 0, "Rate", "2"));
    EXPECT_EQ(stored(driverKey, "Rate"), "2");  // a string now, whatever it was
    EXPECT_FALSE(world.registry.hasKey(driverKey + "\\Ndi\\Params\\Rate"));
    EXPECT_FALSE(world.registry.hasKey(driverKey + "\\Rate"));
}

TEST_F(DriverParams, WritingANewValueCreatesItsEmptySubkeyAndNoMirror) {
    // The description key is there while the driver key has no ESSID value. This shows that the
    // value in the driver key decides the path, not the presence of a mirror: the first write
    // leaves "old" alone.
    world.registry.setString(driverKey + "\\Ndi\\Params\\ESSID", "", "old");
    const std::size_t keysBefore = world.registry.keyCount();

    EXPECT_TRUE(WriteDriverParam(world.adapter, 0, "ESSID", "My Net"));
    EXPECT_EQ(stored(driverKey, "ESSID"), "My Net");
    EXPECT_TRUE(world.registry.hasKey(driverKey + "\\ESSID"));
    EXPECT_TRUE(world.registry.subkeyNames(driverKey + "\\ESSID").empty());
    EXPECT_FALSE(world.registry.hasValue(driverKey + "\\ESSID", "ESSID"));
    EXPECT_FALSE(world.registry.hasValue(driverKey + "\\ESSID", ""));
    EXPECT_EQ(stored(driverKey + "\\Ndi\\Params\\ESSID", ""), "old");
    // Exactly one more key than before: the empty subkey checked above.
    EXPECT_EQ(world.registry.keyCount(), keysBefore + 1);

    // Now that it exists, the next write takes the other path and creates nothing.
    EXPECT_TRUE(WriteDriverParam(world.adapter, 0, "ESSID", "Other"));
    EXPECT_EQ(stored(driverKey + "\\Ndi\\Params\\ESSID", ""), "Other");
    EXPECT_EQ(world.registry.keyCount(), keysBefore + 1);
    EXPECT_EQ(world.registry.openHandleCount(), 0u);
}

TEST_F(DriverParams, ReadsNumbersSignedAndStringsAsStored) {
    struct Case {
        std::function<void(platform::fake::FakeRegistry&, const std::string&)> store;
        const char* expected;
    };
    // The numbers lie around the limits of a signed 32-bit integer: 4294967295 is 2^32 - 1 and
    // reads as -1, and 2147483648 is 2^31 and reads as -2147483648. An expandable string comes
    // back with its variable unexpanded, and a string value with no bytes, not even a terminator,
    // reads as empty.
    const Case cases[] = {
        {[](auto& r, auto& k) { r.setDword(k, "V", 0); }, "0"},
        {[](auto& r, auto& k) { r.setDword(k, "V", 2346); }, "2346"},
        {[](auto& r, auto& k) { r.setDword(k, "V", 4294967295u); }, "-1"},
        {[](auto& r, auto& k) { r.setDword(k, "V", 2147483648u); }, "-2147483648"},
        {[](auto& r, auto& k) { r.setString(k, "V", "0123456789abcdef"); }, "0123456789abcdef"},
        {[](auto& r, auto& k) { r.setString(k, "V", ""); }, ""},
        {[](auto& r, auto& k) { r.setExpandString(k, "V", "%SystemRoot%\\x"); }, "%SystemRoot%\\x"},
        {[](auto& r, auto& k) { r.setValue(k, "V", RegValueType::String, {}); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        c.store(world.registry, driverKey);
        // Starting from a text that no case expects proves that the read really assigns, even
        // where the result is empty.
        std::string text = "unchanged";
        EXPECT_TRUE(ReadDriverParam(world.adapter, 0, "V", text));
        EXPECT_EQ(text, c.expected);
    }
}

TEST_F(DriverParams, AWrittenNumberReadsBackAsText) {
    world.registry.setDword(driverKey, "RTS_Threshold", 4294967295u);
    std::string text;
    ASSERT_TRUE(ReadDriverParam(world.adapter, 0, "RTS_Threshold", text));
    EXPECT_TRUE(WriteDriverParam(world.adapter, 0, "RTS_Threshold", text));
    // The number went in as a DWORD, was read as "-1" and is written back as that text, so a round
    // trip changes the stored type.
    EXPECT_EQ(world.registry.value(driverKey, "RTS_Threshold")->type, RegValueType::String);
    EXPECT_EQ(stored(driverKey, "RTS_Threshold"), "-1");
}

TEST_F(DriverParams, ReadingAnotherTypeIsAnErrorAndLeavesTheText) {
    // These bytes form a well-formed multi-string with the single entry "a", so that case is
    // refused for its type and not for broken data.
    const std::vector<std::uint8_t> bytes = {'a', 0, 0};
    for (auto type : {RegValueType::Binary, RegValueType::MultiString, RegValueType::Other}) {
        SCOPED_TRACE(static_cast<int>(type));
        world.registry.setValue(driverKey, "WEP_KEY_1", type, bytes);
        std::string text = "unchanged";
        EXPECT_EQ(errorOf([&] { ReadDriverParam(world.adapter, 0, "WEP_KEY_1", text); }),
                  "Invalid data type for 'WEP_KEY_1'");
        EXPECT_EQ(text, "unchanged");
        // The read ends by throwing here, so the key it opened has to be closed on that way out as
        // well.
        EXPECT_EQ(world.registry.openHandleCount(), 0u);
    }
}

TEST_F(DriverParams, AMissingValueReadsFalseAndLeavesTheText) {
    std::string text = "unchanged";
    EXPECT_FALSE(ReadDriverParam(world.adapter, 0, "WEP_Mode", text));
    EXPECT_EQ(text, "unchanged");
}

TEST_F(DriverParams, PositionsOutsideTheListTouchNothing) {
    // keyPath[2] still names a driver key, as a stale entry of an earlier discovery would.
    AdapterTestAccess::setKeyPath(world.adapter, 2, driverKey);
    const std::size_t keysBefore = world.registry.keyCount();
    for (int position : {-1, 2, CAdapter::kMaxAdapters, 1000}) {
        SCOPED_TRACE(position);
        std::string text = "unchanged";
        EXPECT_FALSE(ReadDriverParam(world.adapter, position, "Channel", text));
        EXPECT_EQ(text, "unchanged");
        EXPECT_FALSE(WriteDriverParam(world.adapter, position, "Channel", "9"));
        EXPECT_FALSE(WriteDriverParam(world.adapter, position, "Brand_New", "9"));
    }
    EXPECT_EQ(stored(driverKey, "Channel"), "1");
    EXPECT_EQ(stored(mirrorKey, ""), "1");
    EXPECT_EQ(world.registry.keyCount(), keysBefore);
}

TEST_F(DriverParams, ADriverKeyWithoutFullAccessIsFalseForBoth) {
    // The read fails along with the writes, because it too needs the driver key opened with full
    // access.
    world.registry.denyAccess(driverKey, platform::RegAccess::AllAccess);
    const std::size_t keysBefore = world.registry.keyCount();
    std::string text = "unchanged";
    EXPECT_FALSE(ReadDriverParam(world.adapter, 0, "Channel", text));
    EXPECT_FALSE(WriteDriverParam(world.adapter, 0, "Channel", "9"));
    EXPECT_FALSE(WriteDriverParam(world.adapter, 0, "Brand_New", "9"));
    EXPECT_EQ(text, "unchanged");
    EXPECT_EQ(stored(driverKey, "Channel"), "1");
    EXPECT_EQ(world.registry.keyCount(), keysBefore);

    // Position 1 is still within the list but its key is gone; the write must return false and not
    // create the key again.
    world.registry.deleteKey(otherKey);
    EXPECT_FALSE(ReadDriverParam(world.adapter, 1, "Channel", text));
    EXPECT_FALSE(WriteDriverParam(world.adapter, 1, "Channel", "9"));
    EXPECT_FALSE(world.registry.hasKey(otherKey));
}

TEST(DriverParamsRefused, RaiseTheRegistryErrors) {
    using Fault = void (*)(ParamWorld&);
    struct Case {
        const char* what;
        Fault fault;
        const char* name;
        const char* error;
        // What the driver key holds under the name after the error; nullopt means that no value
        // was stored.
        std::optional<std::string> valueAfter;
        // Whether a key with the value's name exists below the driver key afterwards.
        bool subkeyAfter;
    };
    const Case cases[] = {
        {"driver key", [](ParamWorld& p) { p.world.registry.failWrites(p.driverKey); }, "Channel",
         "Failed to set data for 'Channel'", "1", false},
        // The empty subkey is made before the refused write, as the order requires; it holds
        // no data and the next write of the value finds and reuses it.
        {"new value", [](ParamWorld& p) { p.world.registry.failWrites(p.driverKey); },
         "Frag_Threshold", "Failed to set data for 'Frag_Threshold'", std::nullopt, true},
        {"subkey",
         [](ParamWorld& p) { p.world.registry.failCreate(p.driverKey + "\\Frag_Threshold"); },
         "Frag_Threshold", "Failed to create key Frag_Threshold", std::nullopt, false},
        // The driver key takes the value, but the mirror would go stale: reported, not hidden.
        {"mirror", [](ParamWorld& p) { p.world.registry.failWrites(p.mirrorKey); }, "Channel",
         "Failed to set data for 'Channel'", "2346", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new world for each row, since a fault set on the registry would otherwise last into
        // the next case.
        ParamWorld p;
        c.fault(p);
        EXPECT_EQ(errorOf([&] { WriteDriverParam(p.world.adapter, 0, c.name, "2346"); }), c.error);
        EXPECT_EQ(p.stored(p.driverKey, c.name), c.valueAfter);
        EXPECT_EQ(p.world.registry.hasKey(p.driverKey + "\\" + c.name), c.subkeyAfter);
        // The mirror keeps "1" in all four rows. When the driver key refuses the value, the error
        // ends the call before the mirror is updated; in the last row the mirror itself refuses.
        EXPECT_EQ(p.stored(p.mirrorKey, ""), "1");
        EXPECT_EQ(p.world.registry.openHandleCount(), 0u);
    }
}

}  // namespace
}  // namespace wlan
