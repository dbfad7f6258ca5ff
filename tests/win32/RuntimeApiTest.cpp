// What the program looks up at run time instead of importing, in both forms: with the functions
// of Windows XP and later, and with the classic stand-ins it falls back to on Windows 2000.
#include <gtest/gtest.h>

#include <windows.h>
// After <windows.h>, which it relies on.
#include <shellapi.h>

#include <string>
#include <vector>

#include "Win32TestSupport.h"
#include "ui/win32/RuntimeApi.h"

namespace wlan::ui::win32 {
namespace {

// Filled by watch through the pointer given as subclass data, so a test can tell which
// registration a message went through. Messages stay in order of arrival.
struct Seen {
    std::vector<UINT> messages;
    std::vector<DWORD_PTR> data;
};

constexpr UINT kWatched[] = {WM_SETTEXT, WM_NCDESTROY};

// Records a watched message before deciding its fate, so a text that is dropped still counts as
// seen. The data argument must point to a Seen that outlives the subclass.
LRESULT CALLBACK watch(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                       DWORD_PTR data) {
    for (UINT watched : kWatched) {
        if (message == watched) {
            reinterpret_cast<Seen*>(data)->messages.push_back(message);
        }
    }
    // lParam is a string pointer only for WM_SETTEXT, so the message is checked before it is read.
    if (message == WM_SETTEXT && std::string(reinterpret_cast<const char*>(lParam)) == "drop") {
        return TRUE;  // handled here: the control never sees it
    }
    return defSubclassProc(hwnd, message, wParam, lParam);
}

// Text beyond 63 characters would be cut off, as the buffer also holds the terminating null.
std::string text(HWND hwnd) {
    char buffer[64] = {};
    GetWindowTextA(hwnd, buffer, sizeof(buffer));
    return buffer;
}

class Subclassing : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        ASSERT_TRUE(test::desktopReady());
        pretendWindows2000(GetParam());
        edit = CreateWindowExA(0, "EDIT", "", WS_POPUP, 0, 0, 100, 20, nullptr, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
        // Read at once, before the assertion or its message can make a call that overwrites it.
        const DWORD error = GetLastError();
        ASSERT_NE(edit, nullptr) << "CreateWindowExA failed, GetLastError " << error;
        // Taken before any subclassing, so the tests can tell whether the window procedure was
        // replaced and later put back.
        own = GetWindowLongPtrA(edit, GWLP_WNDPROC);
    }
    // GoogleTest runs this even when SetUp fails, and one test destroys the window itself, hence
    // the IsWindow check. The switch is reset so that later tests don't inherit it.
    void TearDown() override {
        if (IsWindow(edit)) {
            DestroyWindow(edit);
        }
        pretendWindows2000(false);
    }

    HWND edit = nullptr;
    LONG_PTR own = 0;
    Seen seen;
};

TEST_P(Subclassing, OurProcedureSeesTheMessagesFirstUntilItIsTakenOut) {
    ASSERT_TRUE(setWindowSubclass(edit, watch, 3, reinterpret_cast<DWORD_PTR>(&seen)));
    SetWindowTextA(edit, "abc");
    SetWindowTextA(edit, "drop");
    // Both "abc" and "drop" were recorded, but only "abc" was passed on to the control.
    EXPECT_EQ(seen.messages, (std::vector<UINT>{WM_SETTEXT, WM_SETTEXT}));
    EXPECT_EQ(text(edit), "abc");
    if (GetParam()) {
        // The classic way: our procedure stands in front of the control's own.
        EXPECT_NE(GetWindowLongPtrA(edit, GWLP_WNDPROC), own);
    }

    // Only the subclass that was set can be taken out.
    EXPECT_FALSE(removeWindowSubclass(edit, watch, 4));
    EXPECT_TRUE(removeWindowSubclass(edit, watch, 3));
    if (GetParam()) {
        EXPECT_EQ(GetWindowLongPtrA(edit, GWLP_WNDPROC), own);
    }
    // With watch gone, "drop" reaches the control and the count stays at two.
    SetWindowTextA(edit, "drop");
    EXPECT_EQ(text(edit), "drop");
    EXPECT_EQ(seen.messages.size(), 2u);
    EXPECT_FALSE(removeWindowSubclass(edit, watch, 3));
}

TEST_P(Subclassing, TheLastMessageReachesBothAndTheSubclassEndsWithTheWindow) {
    ASSERT_TRUE(setWindowSubclass(edit, watch, 3, reinterpret_cast<DWORD_PTR>(&seen)));
    // Setting it again only changes its data.
    Seen other;
    // Same procedure and id 3, new data: seen stays empty and other receives the single
    // WM_NCDESTROY. The window is destroyed while other is still in scope.
    ASSERT_TRUE(setWindowSubclass(edit, watch, 3, reinterpret_cast<DWORD_PTR>(&other)));
    DestroyWindow(edit);
    EXPECT_TRUE(seen.messages.empty());
    EXPECT_EQ(other.messages, std::vector<UINT>{WM_NCDESTROY});
    EXPECT_FALSE(removeWindowSubclass(edit, watch, 3));
}

INSTANTIATE_TEST_SUITE_P(RuntimeApi, Subclassing, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "ClassicAsOnWindows2000" : "Comctl32";
                         });

TEST(RuntimeApi, WithoutVisualStylesNothingIsThemedOrDrawn) {
    ASSERT_TRUE(test::desktopReady());
    pretendWindows2000(true);
    EXPECT_FALSE(isAppThemed());
    HWND window = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
    const DWORD error = GetLastError();
    // A non-fatal check, so a failure still reaches the reset at the end.
    EXPECT_NE(window, nullptr) << "CreateWindowExA failed, GetLastError " << error;
    EXPECT_EQ(openThemeData(window, L"TAB"), nullptr);
    enableThemeDialogTexture(window, ETDT_ENABLETAB);
    closeThemeData(nullptr);
    DestroyWindow(window);
    pretendWindows2000(false);
}

// As on Windows 95 and NT 4.0: the screen is the one monitor, with the work area the system
// names, and a place off it is on no monitor; the tray icon's record is the first one, without
// balloons; the list view's extended styles are not there, and the control classes are still
// registered, by InitCommonControls. With the functions of later systems the same questions
// get the same kind of answer.
TEST(RuntimeApi, OlderSystemsHaveOneScreenTheFirstTrayRecordAndTheCommonControls400) {
    ASSERT_TRUE(test::desktopReady());
    RECT systemWork{};
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &systemWork, 0));
    const RECT onScreen{10, 10, 110, 60};
    const RECT offScreen{-5000, -5000, -4900, -4950};
    for (const bool windows95 : {true, false}) {
        SCOPED_TRACE(windows95 ? "as on Windows 95" : "with the monitor functions");
        pretendWindows95(windows95);
        RECT work{};
        EXPECT_TRUE(monitorWorkArea(onScreen, false, work));
        EXPECT_TRUE(EqualRect(&work, &systemWork));
        EXPECT_FALSE(monitorWorkArea(offScreen, false, work));
        work = RECT{};
        EXPECT_TRUE(monitorWorkArea(offScreen, true, work));
        EXPECT_TRUE(EqualRect(&work, &systemWork));
        EXPECT_EQ(commonControls470(), !windows95);
        if (windows95) {
            EXPECT_FALSE(shellBalloons());
            EXPECT_EQ(notifyIconDataSize(), DWORD{NOTIFYICONDATAA_V1_SIZE});
        }
        initCommonControls(ICC_BAR_CLASSES | ICC_LISTVIEW_CLASSES);
        for (const char* control : {TRACKBAR_CLASSA, WC_LISTVIEWA}) {
            HWND window = CreateWindowExA(0, control, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                          GetModuleHandleA(nullptr), nullptr);
            EXPECT_NE(window, nullptr) << control;
            DestroyWindow(window);
        }
    }
    pretendWindows95(false);
}

}  // namespace
}  // namespace wlan::ui::win32
