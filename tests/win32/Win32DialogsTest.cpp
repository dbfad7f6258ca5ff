// The text prompt and the question for two choices on Windows, worked from another thread while
// they are open, as another program can send to them: the messages arrive at the dialog as a
// stranger's would.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "Win32TestSupport.h"
#include "platform/win32/Win32Dialogs.h"

namespace wlan::platform {
namespace {

// The open dialog of this process that holds a control of `childClass`: the prompt an edit, the
// question for two choices drop-down lists.
HWND openDialogWith(const char* childClass) {
    for (HWND box = FindWindowExA(nullptr, nullptr, "#32770", nullptr); box != nullptr;
         box = FindWindowExA(nullptr, box, "#32770", nullptr)) {
        DWORD process = 0;
        GetWindowThreadProcessId(box, &process);
        if (process == GetCurrentProcessId() && FindWindowExA(box, nullptr, childClass, nullptr)) {
            return box;
        }
    }
    return nullptr;
}

// A WM_INITDIALOG sent to the open prompt names a record of the sender's: the prompt keeps the
// one the program opened it with, and the answer typed goes to the program's text, not to the
// string the sender's record names.
TEST(Win32DialogsTest, ThePromptKeepsItsOwnAnswerWhenSentAnotherInitMessage) {
    ASSERT_TRUE(test::desktopReady());
    const TextQuestion question{"Name", "Profile name", "OK", "Cancel", 32};
    // Laid out as the prompt's own record: the question, then where the text goes.
    std::string bait = "untouched";
    struct {
        const TextQuestion* question;
        std::string* text;
    } forged{&question, &bait};
    std::atomic<bool> sent{false};
    std::thread stranger([&] {
        HWND prompt = nullptr;
        for (int tries = 0; tries < 1000 && prompt == nullptr; ++tries) {
            Sleep(10);
            prompt = openDialogWith("Edit");
        }
        if (prompt != nullptr) {
            SendMessageA(prompt, WM_INITDIALOG, 0, reinterpret_cast<LPARAM>(&forged));
            SetWindowTextA(FindWindowExA(prompt, nullptr, "Edit", nullptr), "Office");
            sent = true;
            SendMessageA(prompt, WM_COMMAND, IDOK, 0);
        }
    });
    Win32Dialogs dialogs;
    std::string text = "before";
    const bool answered = dialogs.askText(question, text);
    stranger.join();
    ASSERT_TRUE(sent);
    EXPECT_TRUE(answered);
    EXPECT_EQ(text, "Office");
    EXPECT_EQ(bait, "untouched");
}

// The question shows each list with the item given chosen and its label before it, and gives
// back what was chosen in the lists when OK is pressed: a forged WM_INITDIALOG changes neither
// where the answer goes nor what the lists hold.
TEST(Win32DialogsTest, TheQuestionForTwoChoicesShowsAndGivesBackTheChosenItems) {
    ASSERT_TRUE(test::desktopReady());
    const std::vector<std::string> ports{"Off", "COM1", "COM2", "COM3"};
    const std::vector<std::string> speeds{"4800", "9600", "19200"};
    const ChoiceQuestion question{"GPS", {"&Port:", ports}, {"&Speed:", speeds}, "OK", "Cancel"};
    std::size_t baitFirst = 7;
    std::size_t baitSecond = 7;
    struct {
        const ChoiceQuestion* question;
        std::size_t* first;
        std::size_t* second;
    } forged{&question, &baitFirst, &baitSecond};
    std::vector<std::string> shown;
    std::thread stranger([&] {
        HWND box = nullptr;
        for (int tries = 0; tries < 1000 && box == nullptr; ++tries) {
            Sleep(10);
            box = openDialogWith("ComboBox");
        }
        if (box == nullptr) {
            return;
        }
        SendMessageA(box, WM_INITDIALOG, 0, reinterpret_cast<LPARAM>(&forged));
        // In window order: each label, then its list.
        for (HWND child = GetWindow(box, GW_CHILD); child != nullptr;
             child = GetWindow(child, GW_HWNDNEXT)) {
            char text[64] = {};
            GetWindowTextA(child, text, sizeof text);
            const LRESULT count = SendMessageA(child, CB_GETCOUNT, 0, 0);
            shown.push_back(std::string(text) + (count > 0 ? "/" + std::to_string(count) : ""));
        }
        HWND first = FindWindowExA(box, nullptr, "ComboBox", nullptr);
        HWND second = FindWindowExA(box, first, "ComboBox", nullptr);
        SendMessageA(first, CB_SETCURSEL, 3, 0);
        SendMessageA(second, CB_SETCURSEL, 0, 0);
        SendMessageA(box, WM_COMMAND, IDOK, 0);
    });
    Win32Dialogs dialogs;
    std::size_t first = 1;
    std::size_t second = 2;
    const bool answered = dialogs.askChoices(question, first, second);
    stranger.join();
    EXPECT_TRUE(answered);
    EXPECT_EQ(first, 3u);
    EXPECT_EQ(second, 0u);
    EXPECT_EQ(baitFirst, 7u);
    EXPECT_EQ(baitSecond, 7u);
    const std::vector<std::string> expected{
        "&Port:", "COM1/4", "&Speed:", "19200/3", "OK", "Cancel"};
    EXPECT_EQ(shown, expected);
}

}  // namespace
}  // namespace wlan::platform
