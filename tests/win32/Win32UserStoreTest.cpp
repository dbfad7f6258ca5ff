// The per-user store under Wine, in a key of its own below HKEY_CURRENT_USER\Software\wlanutil:
// writes make new keys only (an existing one, also under a name that differs only in its
// accented letters' case, is refused and keeps its values), and names compare as the registry
// folds them.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "Win32TestSupport.h"
#include "platform/Win32Codes.h"
#include "platform/win32/Win32UserStore.h"

namespace wlan::platform {
namespace {

UserValue text(const char* name, const std::string& value) {
    return {name, RegValueType::String, {value.begin(), value.end()}};
}

class Win32UserStoreTest : public ::testing::Test {
  protected:
    ~Win32UserStoreTest() override {
        std::vector<std::string> names;
        store.subkeys(root.c_str(), names);
        for (const std::string& name : names) {
            store.remove((root + "\\" + name).c_str());
        }
        store.remove(root.c_str());
    }
    std::string path(const char* name) const { return root + "\\" + name; }

    const std::string root = test::uniqueName("Test-");
    Win32UserStore store;
};

TEST_F(Win32UserStoreTest, WritesMakeNewKeysOnlyAndLeaveAnExistingOneAsItIs) {
    ASSERT_EQ(store.write(path("Caf\xE9").c_str(), {text("ESSID", "first"), text("Rate", "1")}),
              win32code::kSuccess);
    for (const char* name : {"Caf\xE9", "CAF\xC9", "caf\xE9"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(store.write(path(name).c_str(), {text("ESSID", "second"), text("Extra", "x")}),
                  win32code::kAlreadyExists);
    }
    std::vector<UserValue> values;
    ASSERT_EQ(store.values(path("Caf\xE9").c_str(), values), win32code::kSuccess);
    ASSERT_EQ(values.size(), 2u);
    EXPECT_EQ(std::string(values[0].bytes.begin(), values[0].bytes.end()), "first");
    std::vector<std::string> names;
    store.subkeys(root.c_str(), names);
    EXPECT_EQ(names, std::vector<std::string>{"Caf\xE9"});
}

TEST_F(Win32UserStoreTest, NamesCompareAsTheRegistryFoldsThem) {
    EXPECT_EQ(store.compareNames("Caf\xE9", "CAF\xC9"), 0);
    EXPECT_EQ(store.compareNames("Office", "oFFICE"), 0);
    EXPECT_NE(store.compareNames("Caf\xE9", "Cafe"), 0);
    EXPECT_NE(store.compareNames("Office", "Office2"), 0);
    EXPECT_LT(store.compareNames("apple", "Banana"), 0);
    EXPECT_GT(store.compareNames("Banana", "apple"), 0);
}

}  // namespace
}  // namespace wlan::platform
