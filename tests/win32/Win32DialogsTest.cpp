// The text prompt on Windows, worked from another thread while it is open, as another program
// can send to it: the messages arrive at the dialog as a stranger's would.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <string>
#include <thread>

#include "Win32TestSupport.h"
#include "platform/win32/Win32Dialogs.h"

namespace wlan::platform {
namespace {

// The open prompt of this process: a dialog holding an edit.
HWND openPrompt() {
    for (HWND box = FindWindowExA(nullptr, nullptr, "#32770", nullptr); box != nullptr;
         box = FindWindowExA(nullptr, box, "#32770", nullptr)) {
        DWORD process = 0;
        GetWindowThreadProcessId(box, &process);
        if (process == GetCurrentProcessId() && FindWindowExA(box, nullptr, "Edit", nullptr)) {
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
            prompt = openPrompt();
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

}  // namespace
}  // namespace wlan::platform
