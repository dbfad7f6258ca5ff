// Tests of the in-memory registry: it must answer as the real one does for the code under test to
// be trusted.
#include "platform/fake/FakeRegistry.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "platform/Win32Codes.h"

namespace wlan::platform::fake {
namespace {

namespace code = win32code;

// Seeds a registry held in memory by path, then reads it back through handles and compares result
// codes, outputs and the handle count. The tests share no state: each builds its own registry.
// Setters such as setString and createKeyPath need no handle, while openKey and createKey hand one
// out that must be closed again. Refused calls are checked twice over, for the code they return
// and for what they leave behind in the output argument, the stored values and the key tree.
TEST(FakeRegistryTest, NamesAreCaseInsensitiveAndSubkeysEnumerateSorted) {
    FakeRegistry registry;
    registry.createKeyPath("Class\\b_key");
    registry.createKeyPath("Class\\0001");
    registry.createKeyPath("Class\\Bz");
    // Adds 0000 under the existing Class key, because paths match whatever their case. It comes
    // after 0001 so that the sorted result cannot be mistaken for the order of creation.
    registry.createKeyPath("CLASS\\0000");
    registry.setString("class\\0000", "DriverDesc", "Card");

    RegHandle key;
    ASSERT_EQ(registry.openKey("cLaSs", RegAccess::Read, key), code::kSuccess);
    std::array<char, 16> name{};
    std::vector<std::string> seen;
    std::uint32_t index = 0;
    long result;
    // The index goes up by one with each call and is the whole enumeration state. Indexes 0 to 3
    // give the four subkeys, and the call with index 4 ends the loop with its own result code.
    while ((result = registry.enumSubkey(key, index++, name.data(), name.size())) ==
           code::kSuccess) {
        seen.emplace_back(name.data());
    }
    EXPECT_EQ(result, code::kNoMoreItems);
    // The call that ends the enumeration also empties the buffer, so the last name, b_key, does
    // not linger there for a caller to read again.
    EXPECT_EQ(name[0], '\0');
    // Upper-cased comparison puts '_' after the letters, as the registry does.
    EXPECT_EQ(seen, (std::vector<std::string>{"0000", "0001", "Bz", "b_key"}));

    std::string text;
    RegHandle sub;
    ASSERT_EQ(registry.openKey("class\\0000", RegAccess::Read, sub), code::kSuccess);
    // Value names match without regard to case too: the value was stored as DriverDesc.
    EXPECT_EQ(registry.readString(sub, "driverdesc", text), code::kSuccess);
    EXPECT_EQ(text, "Card");
    registry.closeKey(sub);
    registry.closeKey(key);
    EXPECT_EQ(registry.openHandleCount(), 0u);
}

TEST(FakeRegistryTest, EnumerationReportsMoreDataWhenNameAndNulDoNotFit) {
    FakeRegistry registry;
    registry.createKeyPath("K\\123456789012345");   // 15 characters: fits 16 with its NUL
    registry.createKeyPath("K\\1234567890123456");  // 16 characters: does not
    RegHandle key;
    ASSERT_EQ(registry.openKey("K", RegAccess::Read, key), code::kSuccess);
    std::array<char, 16> name{};
    // Filling the buffer first proves that the call writes the terminator itself. The 15
    // characters take name[0] to name[14], so the NUL must land in name[15], the last byte.
    name.fill('x');
    EXPECT_EQ(registry.enumSubkey(key, 0, name.data(), name.size()), code::kSuccess);
    EXPECT_STREQ(name.data(), "123456789012345");
    name.fill('x');
    // Sixteen characters and a NUL need 17 bytes, one more than the buffer has. This key has index
    // 1 because the 15-character name is a prefix of it and so sorts first.
    EXPECT_EQ(registry.enumSubkey(key, 1, name.data(), name.size()), code::kMoreData);
    // A name that does not fit leaves an empty string, not a cut-off one that could pass for
    // another key.
    EXPECT_EQ(name[0], '\0');
    // A name that did not fit still counts as an entry, so the end comes at index 2.
    EXPECT_EQ(registry.enumSubkey(key, 2, name.data(), name.size()), code::kNoMoreItems);
    registry.closeKey(key);
}

TEST(FakeRegistryTest, ReadsFollowTheStoredType) {
    FakeRegistry registry;
    registry.setDword("P", "Number", 0xFFFFFFFFu);
    registry.setExpandString("P", "Expand", "%SystemRoot%");
    registry.setString("P", "Empty", "");
    // setValue stores raw bytes, which makes shapes possible that setString would not give: here a
    // string whose three bytes have no terminator.
    registry.setValue("P", "NoNul", RegValueType::String,
                      std::array<std::uint8_t, 3>{'a', 'b', 'c'});
    registry.setValue("P", "ZeroBytes", RegValueType::String, {});
    registry.setBinary("P", "Blob", std::array<std::uint8_t, 2>{1, 2});
    registry.setValue("P", "ShortDword", RegValueType::Dword, std::array<std::uint8_t, 2>{1, 2});

    RegHandle key;
    ASSERT_EQ(registry.openKey("P", RegAccess::Read, key), code::kSuccess);
    RegValueType type{};
    std::uint32_t size = 0;
    ASSERT_EQ(registry.valueInfo(key, "Expand", type, size), code::kSuccess);
    EXPECT_EQ(type, RegValueType::ExpandString);
    // The text has 12 characters and the NUL makes 13. The name between the percent signs is
    // stored as written, not expanded.
    EXPECT_EQ(size, 13u);  // stored with its NUL
    EXPECT_EQ(registry.valueInfo(key, "Missing", type, size), code::kFileNotFound);

    std::uint32_t number = 0;
    EXPECT_EQ(registry.readDword(key, "Number", number), code::kSuccess);
    EXPECT_EQ(number, 0xFFFFFFFFu);
    // Both the type and the size must fit: this value has the right type but two bytes instead of
    // four, and the next one is a string.
    EXPECT_EQ(registry.readDword(key, "ShortDword", number), code::kInvalidParameter);
    EXPECT_EQ(registry.readDword(key, "Expand", number), code::kInvalidParameter);

    struct Case {
        const char* name;
        long result;
        const char* text;
    };
    // A string read accepts both string types and copes with a missing terminator and with no
    // bytes at all. Other types and missing names are refused with different codes.
    for (const Case& c :
         {Case{"Expand", code::kSuccess, "%SystemRoot%"}, Case{"Empty", code::kSuccess, ""},
          Case{"NoNul", code::kSuccess, "abc"}, Case{"ZeroBytes", code::kSuccess, ""},
          Case{"Blob", code::kInvalidParameter, "unchanged"},
          Case{"Number", code::kInvalidParameter, "unchanged"},
          Case{"Missing", code::kFileNotFound, "unchanged"}}) {
        // Set anew for each case: a refused read must leave this text alone, while a successful
        // read of an empty value must clear it. Starting from an empty string would hide the
        // difference.
        std::string text = "unchanged";
        EXPECT_EQ(registry.readString(key, c.name, text), c.result) << c.name;
        EXPECT_EQ(text, c.text) << c.name;
    }
    registry.closeKey(key);
}

TEST(FakeRegistryTest, WritesNeedFullAccessAndInjectedFaultsChangeNothing) {
    FakeRegistry registry;
    registry.setDword("Drv", "Channel", 6);
    RegHandle readOnly;
    ASSERT_EQ(registry.openKey("Drv", RegAccess::Read, readOnly), code::kSuccess);
    // The access asked for at opening decides here: the key itself can be written, as the next
    // handle shows, but not through a handle opened for reading.
    EXPECT_EQ(registry.writeString(readOnly, "Channel", "7"), code::kAccessDenied);
    registry.closeKey(readOnly);

    RegHandle key;
    ASSERT_EQ(registry.openKey("Drv", RegAccess::AllAccess, key), code::kSuccess);
    // The name differs in case from the stored Channel, so this must replace the number 6 rather
    // than add a second value beside it.
    EXPECT_EQ(registry.writeString(key, "channel", "7"), code::kSuccess);
    EXPECT_EQ(registry.value("Drv", "Channel")->type, RegValueType::String);  // replaced type
    EXPECT_EQ(registry.stringValue("Drv", "CHANNEL"), "7");

    // The fault also applies to a handle that was opened with full access before it was set, and
    // its path matches without regard to case.
    registry.failWrites("drv");
    EXPECT_EQ(registry.writeString(key, "Channel", "8"), code::kAccessDenied);
    EXPECT_EQ(registry.stringValue("Drv", "Channel"), "7");
    registry.closeKey(key);

    registry.failCreate("Drv\\New\\Leaf");
    RegHandle created;
    EXPECT_EQ(registry.createKey("Drv\\New\\Leaf", created), code::kAccessDenied);
    EXPECT_EQ(created.value(), 0u);
    // The parent New did not exist either. A creation that fails at the leaf must not leave the
    // parents behind, or a retry would start from a different tree.
    EXPECT_FALSE(registry.hasKey("Drv\\New"));

    // The denial goes by the access asked for: full access is refused while reading the same key
    // still works.
    registry.denyAccess("Drv", RegAccess::AllAccess);
    EXPECT_EQ(registry.openKey("Drv", RegAccess::AllAccess, key), code::kAccessDenied);
    EXPECT_EQ(registry.openKey("Drv", RegAccess::Read, key), code::kSuccess);
    registry.closeKey(key);
    // Set before the key exists, so a denial belongs to the path. Full access includes reading,
    // which is why denying Read refuses AllAccess as well.
    registry.denyAccess("Other", RegAccess::Read);
    registry.createKeyPath("Other");
    EXPECT_EQ(registry.openKey("Other", RegAccess::AllAccess, key), code::kAccessDenied);
    // Refused opens and creations must not be counted as open handles, since there is nothing for
    // the caller to close.
    EXPECT_EQ(registry.openHandleCount(), 0u);
}

TEST(FakeRegistryTest, CreateKeyMakesParentsAndOpensExistingKeys) {
    FakeRegistry registry;
    RegHandle key;
    ASSERT_EQ(registry.createKey("A\\B\\C", key), code::kSuccess);
    // The empty name stands for the key's default value, which is stored and read like a named
    // one.
    EXPECT_EQ(registry.writeString(key, "", "default"), code::kSuccess);
    registry.closeKey(key);
    // Three keys come from one call: A, A\B and A\B\C. Creating the same path again in lower case
    // opens the last of them, so the count stays at 3 and the default value survives.
    EXPECT_EQ(registry.keyCount(), 3u);
    ASSERT_EQ(registry.createKey("a\\b\\c", key), code::kSuccess);
    registry.closeKey(key);
    EXPECT_EQ(registry.keyCount(), 3u);
    EXPECT_EQ(registry.stringValue("A\\B\\C", ""), "default");

    for (const char* bad : {"\\A", "A\\\\B"}) {
        EXPECT_EQ(registry.createKey(bad, key), FakeRegistry::kBadPathname) << bad;
        EXPECT_EQ(registry.openKey(bad, RegAccess::Read, key), FakeRegistry::kBadPathname) << bad;
    }
    EXPECT_EQ(registry.openKey("A\\", RegAccess::Read, key), code::kSuccess);
    registry.closeKey(key);
    EXPECT_EQ(registry.openHandleCount(), 0u);
}

TEST(FakeRegistryTest, HandlesOfDeletedOrClosedKeysFailCleanly) {
    FakeRegistry registry;
    registry.setString("Gone\\Sub", "V", "x");
    RegHandle key;
    ASSERT_EQ(registry.openKey("Gone\\Sub", RegAccess::Read, key), code::kSuccess);
    // Deleting the parent takes Sub with it, although a handle to Sub is still open.
    registry.deleteKey("GONE");
    EXPECT_FALSE(registry.hasKey("Gone"));
    std::string text;
    // The handle is still known but its key is gone, which has a code of its own, different from
    // that of a closed handle. It must still be closed to bring the count back to 0.
    EXPECT_EQ(registry.readString(key, "V", text), FakeRegistry::kKeyDeleted);
    registry.closeKey(key);
    EXPECT_EQ(registry.openHandleCount(), 0u);

    registry.closeKey(key);  // twice
    EXPECT_EQ(registry.readString(key, "V", text), FakeRegistry::kInvalidHandle);
    // The second close and the read after it make two. The read from the deleted key is not
    // counted, because its handle was still open.
    EXPECT_EQ(registry.invalidHandleUses(), 2u);
}

}  // namespace
}  // namespace wlan::platform::fake
