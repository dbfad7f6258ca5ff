// Whether this program has a display driver under Wine, checked once before the first case.
//
// Wine makes the desktop on demand, in explorer.exe, and a process that needed the desktop
// before explorer got it ready (Wine waits 10 s for it) is left with Wine's null display driver
// for its whole life: every top-level CreateWindowEx fails then, as "err:winediag" lines on
// standard error say. The test run has the desktop made ready before the program starts
// (desktop/HoldDesktop.cpp); this check names the cause in each case that needs a window,
// should it still happen.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <string>

#include "Win32TestSupport.h"

namespace wlan::test {
namespace {

// Wine's explorer names the display driver on the desktop window under this property; a
// process loads its display driver from it, and none without it.
constexpr const wchar_t* kDisplayDriverProperty = L"__wine_display_device_guid";

// Why windows cannot be made; empty when they can. Set once, before the first case.
std::string& desktopProblem() {
    static std::string problem;
    return problem;
}

bool underWine() {
    HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

class WineDesktop : public ::testing::Environment {
  public:
    void SetUp() override {
        if (underWine() && GetPropW(GetDesktopWindow(), kDisplayDriverProperty) == nullptr) {
            desktopProblem() =
                "the desktop window has no display driver (Wine made it itself when "
                "explorer.exe /desktop was not ready in 10 s), so this process has none";
            std::fprintf(stderr, "%s\n", desktopProblem().c_str());
        }
    }
};

// GoogleTest owns it and sets it up before the first case (gtest_main runs the cases).
[[maybe_unused]] ::testing::Environment* const kWineDesktop =
    ::testing::AddGlobalTestEnvironment(new WineDesktop);

}  // namespace

::testing::AssertionResult desktopReady() {
    if (desktopProblem().empty()) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "Wine's desktop is not ready: " << desktopProblem();
}

}  // namespace wlan::test
