// A system DLL loaded when first needed: from the system folder by its full path, not before a
// function is asked of it, and released with its owner.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/win32/SystemLibrary.h"

namespace wlan::platform {
namespace {

std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// msimg32.dll: in the system folder of every Windows since 2000 and of Wine, and loaded by
// nothing else of the test program.
constexpr const char* kLibrary = "msimg32.dll";

TEST(SystemLibraryTest, LoadsFromTheSystemFolderWhenAFunctionIsFirstAskedFor) {
    ASSERT_EQ(GetModuleHandleA(kLibrary), nullptr);
    {
        SystemLibrary library(kLibrary);
        EXPECT_EQ(GetModuleHandleA(kLibrary), nullptr);
        EXPECT_NE(library.function<void (*)()>("GradientFill"), nullptr);
        const HMODULE loaded = GetModuleHandleA(kLibrary);
        ASSERT_NE(loaded, nullptr);
        char path[MAX_PATH] = {};
        char folder[MAX_PATH] = {};
        ASSERT_NE(GetModuleFileNameA(loaded, path, MAX_PATH), 0u);
        ASSERT_NE(GetSystemDirectoryA(folder, MAX_PATH), 0u);
        EXPECT_EQ(lowered(path), lowered(std::string(folder) + "\\" + kLibrary));
        EXPECT_EQ(library.function<void (*)()>("NoSuchFunction"), nullptr);
    }
    EXPECT_EQ(GetModuleHandleA(kLibrary), nullptr);

    SystemLibrary missing("wlanutil-no-such-library.dll");
    EXPECT_EQ(missing.function<void (*)()>("Anything"), nullptr);
}

}  // namespace
}  // namespace wlan::platform
