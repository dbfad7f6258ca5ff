// The registry seam under Wine: values of every type read and written through a real registry.
#include "platform/win32/Win32Registry.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <array>
#include <string>

#include "Win32TestSupport.h"
#include "platform/Win32Codes.h"

namespace wlan::platform {
namespace {

namespace code = win32code;

// Gives each test its own scratch tree under HKEY_LOCAL_MACHINE and the Win32Registry being
// tested. Tests reach their keys through path(), and use setRaw() to store what the seam itself
// would not write, such as a string without its NUL. Each test closes the keys it opens, and
// TearDown removes the tree.
class Win32RegistryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = "Software\\WlanutilTest\\" + test::uniqueName("run");
        // Clears anything left under the same name. Usually there is nothing, so the result is
        // ignored.
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, root_.c_str());
    }
    void TearDown() override {
        // The whole tree goes first, since RegDeleteKeyA refuses a key that has subkeys. That
        // refusal also keeps the shared parent in place while another run has keys in it.
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, root_.c_str());
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, "Software\\WlanutilTest");  // only when empty
    }

    std::string path(const char* below) const { return root_ + "\\" + below; }

    // Stores raw bytes under a type, the way another program might have written them.
    void setRaw(const char* below, const char* name, DWORD type, const void* data, DWORD size) {
        HKEY key = nullptr;
        // Opens the key if it exists, so several values can be stored under one key. A fatal
        // failure here leaves only this helper, and the calling test goes on.
        ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, path(below).c_str(), 0, nullptr, 0,
                                  KEY_ALL_ACCESS, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        ASSERT_EQ(RegSetValueExA(key, name, 0, type, static_cast<const BYTE*>(data), size),
                  ERROR_SUCCESS);
        RegCloseKey(key);
    }

    std::string root_;
    Win32Registry registry_;
};

TEST_F(Win32RegistryTest, CreatesKeysAndRoundTripsStringsAndNumbers) {
    RegHandle key;
    // The missing keys in between are created too: Drv, which is used below, comes into being
    // here.
    ASSERT_EQ(registry_.createKey(path("Drv\\Ndi\\Params\\Channel").c_str(), key), code::kSuccess);
    // An empty name means the key's default value, which is read back near the end through a
    // handle opened for reading only.
    EXPECT_EQ(registry_.writeString(key, "", "6"), code::kSuccess);
    registry_.closeKey(key);
    const DWORD minusOne = 0xFFFFFFFF;
    setRaw("Drv", "Number", REG_DWORD, &minusOne, sizeof minusOne);

    // Registry names ignore case: "drv" opens Drv, and "essid" below finds ESSID.
    ASSERT_EQ(registry_.openKey(path("drv").c_str(), RegAccess::AllAccess, key), code::kSuccess);
    EXPECT_EQ(registry_.writeString(key, "ESSID", "My Net"), code::kSuccess);
    RegValueType type{};
    std::uint32_t size = 0;
    ASSERT_EQ(registry_.valueInfo(key, "essid", type, size), code::kSuccess);
    EXPECT_EQ(type, RegValueType::String);
    // The size counts the NUL: six characters of "My Net" and one more.
    EXPECT_EQ(size, 7u);
    std::string text;
    EXPECT_EQ(registry_.readString(key, "ESSID", text), code::kSuccess);
    EXPECT_EQ(text, "My Net");

    // Starts at 0 so that the value expected below can only have come from the read.
    std::uint32_t number = 0;
    ASSERT_EQ(registry_.valueInfo(key, "Number", type, size), code::kSuccess);
    EXPECT_EQ(type, RegValueType::Dword);
    EXPECT_EQ(registry_.readDword(key, "Number", number), code::kSuccess);
    EXPECT_EQ(number, 0xFFFFFFFFu);
    // Wrong types are refused and leave the target alone.
    EXPECT_EQ(registry_.readString(key, "Number", text), code::kInvalidParameter);
    EXPECT_EQ(text, "My Net");
    EXPECT_EQ(registry_.readDword(key, "ESSID", number), code::kInvalidParameter);
    // A write replaces the value whatever its type.
    EXPECT_EQ(registry_.writeString(key, "Number", "-1"), code::kSuccess);
    EXPECT_EQ(registry_.readString(key, "Number", text), code::kSuccess);
    EXPECT_EQ(text, "-1");

    EXPECT_EQ(registry_.valueInfo(key, "Missing", type, size), code::kFileNotFound);
    EXPECT_EQ(registry_.readString(key, "Missing", text), code::kFileNotFound);
    EXPECT_EQ(registry_.readDword(key, "Missing", number), code::kFileNotFound);
    registry_.closeKey(key);

    ASSERT_EQ(registry_.openKey(path("Drv\\Ndi\\Params\\Channel").c_str(), RegAccess::Read, key),
              code::kSuccess);
    EXPECT_EQ(registry_.readString(key, "", text), code::kSuccess);
    EXPECT_EQ(text, "6");
    // A key opened for reading refuses writes.
    EXPECT_EQ(registry_.writeString(key, "", "7"), code::kAccessDenied);
    registry_.closeKey(key);

    EXPECT_EQ(registry_.openKey(path("Absent").c_str(), RegAccess::Read, key), code::kFileNotFound);
    // A failed open leaves the handle zero, not the value of the key opened before.
    EXPECT_EQ(key.value(), 0u);
}

TEST_F(Win32RegistryTest, ReadsStringsWhateverTheirStoredLength) {
    struct Case {
        const char* name;
        DWORD type;
        // Built with an explicit length, so NULs inside or at the end are kept and the size stored
        // is exact. "ab\0cd\0" is stored as 6 bytes and must read as "ab", because the text ends
        // at the first NUL.
        std::string bytes;
        // For the Large case this points into the string `large`, which therefore has to outlive
        // the array.
        const char* expected;
    };
    const std::string large(2000, 'x');  // beyond the reader's stack buffer
    const Case cases[] = {
        {"NoNul", REG_SZ, std::string("abc", 3), "abc"},
        {"OddSize", REG_SZ, std::string("abcd\0", 5), "abcd"},
        {"Embedded", REG_SZ, std::string("ab\0cd\0", 6), "ab"},
        {"Empty", REG_SZ, std::string("\0", 1), ""},
        {"ZeroBytes", REG_SZ, std::string(), ""},
        {"Expand", REG_EXPAND_SZ, std::string("%SystemRoot%\0", 13), "%SystemRoot%"},
        {"Large", REG_SZ, large + '\0', large.c_str()},
    };
    for (const Case& c : cases) {
        setRaw("Strings", c.name, c.type, c.bytes.data(), static_cast<DWORD>(c.bytes.size()));
    }
    RegHandle key;
    ASSERT_EQ(registry_.openKey(path("Strings").c_str(), RegAccess::Read, key), code::kSuccess);
    for (const Case& c : cases) {
        // Not empty beforehand, so the Empty and ZeroBytes cases pass only if the read really
        // clears the target.
        std::string text = "old";
        EXPECT_EQ(registry_.readString(key, c.name, text), code::kSuccess) << c.name;
        EXPECT_EQ(text, c.expected) << c.name;
    }
    registry_.closeKey(key);
}

TEST_F(Win32RegistryTest, EnumeratesIntoACallerSizedBuffer) {
    // 15 and 16 characters, one on each side of what a 16-byte buffer can hold together with the
    // NUL.
    for (const char* name : {"123456789012345", "1234567890123456"}) {
        RegHandle key;
        ASSERT_EQ(registry_.createKey(path(("Class\\" + std::string(name)).c_str()).c_str(), key),
                  code::kSuccess);
        registry_.closeKey(key);
    }
    RegHandle key;
    ASSERT_EQ(registry_.openKey(path("Class").c_str(), RegAccess::Read, key), code::kSuccess);
    std::array<char, 16> name{};
    // Subkeys enumerate sorted: the 15-character name comes first and fits with its NUL.
    EXPECT_EQ(registry_.enumSubkey(key, 0, name.data(), name.size()), code::kSuccess);
    EXPECT_STREQ(name.data(), "123456789012345");
    // Filled so that the NUL expected at the front after the failed call must have been put there
    // by that call.
    name.fill('x');
    // The name needs 17 bytes with its NUL. It is not cut short: the caller gets an empty string
    // and the code for more data.
    EXPECT_EQ(registry_.enumSubkey(key, 1, name.data(), name.size()), code::kMoreData);
    EXPECT_EQ(name[0], '\0');
    EXPECT_EQ(registry_.enumSubkey(key, 2, name.data(), name.size()), code::kNoMoreItems);
    // Without a buffer the call still tells an existing subkey, which gives kMoreData, from an
    // index past the end, which gives kNoMoreItems.
    EXPECT_EQ(registry_.enumSubkey(key, 0, nullptr, 0), code::kMoreData);
    EXPECT_EQ(registry_.enumSubkey(key, 2, nullptr, 0), code::kNoMoreItems);
    registry_.closeKey(key);
}

}  // namespace
}  // namespace wlan::platform
