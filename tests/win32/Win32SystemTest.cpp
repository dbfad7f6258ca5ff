// The system seam under Wine: events, the single-instance mark, files, icons, messages and fonts.
#include "platform/win32/Win32System.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <cstdint>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "Win32TestSupport.h"
#include "platform/win32/NativeHandles.h"

namespace wlan::platform {
namespace {

TEST(Win32SystemTest, EventsAreAutoResetAndStartUnsignalled) {
    Win32System system;
    EventHandle event = system.createEvent();
    ASSERT_NE(event.value(), 0u);
    HANDLE handle = toNative<HANDLE>(event);
    EXPECT_EQ(WaitForSingleObject(handle, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    SetEvent(handle);
    EXPECT_EQ(WaitForSingleObject(handle, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(handle, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    system.closeEvent(event);
}

TEST(Win32SystemTest, NamedEventMarksAnInstanceUntilItsOwnerGoes) {
    const std::string name = test::uniqueName("WlanutilTestInstance");
    {
        Win32System first;
        EXPECT_FALSE(first.openNamedEvent(name.c_str()));
        EXPECT_TRUE(first.createNamedEvent(name.c_str()));
        Win32System second;
        EXPECT_TRUE(second.openNamedEvent(name.c_str()));
        // Creating it again finds it there: the race between two starting instances.
        EXPECT_FALSE(second.createNamedEvent(name.c_str()));
    }
    Win32System later;
    EXPECT_FALSE(later.openNamedEvent(name.c_str()));
}

TEST(Win32SystemTest, FileExistsIsFalseForFoldersAndMissingFiles) {
    test::ScratchFolder folder;
    std::ofstream(folder.file("present.txt")) << "x";
    CreateDirectoryA(folder.file("sub").c_str(), nullptr);
    Win32System system;
    EXPECT_TRUE(system.fileExists(folder.file("present.txt").c_str()));
    EXPECT_TRUE(system.fileExists(folder.file("PRESENT.TXT").c_str()));
    EXPECT_FALSE(system.fileExists(folder.file("sub").c_str()));
    EXPECT_FALSE(system.fileExists(folder.file("absent.txt").c_str()));
}

// A 16 x 16, 32 bits per pixel icon file: directory, one entry, then the bitmap (header,
// colour pixels, AND mask), all little-endian.
std::vector<std::uint8_t> tinyIconFile() {
    std::vector<std::uint8_t> bytes;
    auto u16 = [&](unsigned v) {
        bytes.push_back(static_cast<std::uint8_t>(v));
        bytes.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    auto u32 = [&](std::uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    };
    const std::uint32_t pixels = 16 * 16 * 4;
    const std::uint32_t mask = 16 * 4;  // rows padded to 32 bits
    const std::uint32_t image = 40 + pixels + mask;
    u16(0);  // reserved
    u16(1);  // icon
    u16(1);  // one image
    bytes.push_back(16);
    bytes.push_back(16);
    bytes.push_back(0);  // no palette
    bytes.push_back(0);
    u16(1);   // planes
    u16(32);  // bits per pixel
    u32(image);
    u32(6 + 16);  // offset of the image
    u32(40);
    u32(16);
    u32(32);  // height of colour and mask together
    u16(1);
    u16(32);
    u32(0);  // BI_RGB
    u32(pixels + mask);
    u32(0);
    u32(0);
    u32(0);
    u32(0);
    for (std::uint32_t i = 0; i < 16 * 16; ++i) {
        u32(0xFF2080C0);  // opaque blue-ish
    }
    bytes.insert(bytes.end(), mask, 0);
    return bytes;
}

TEST(Win32SystemTest, LoadsIconFilesAndRefusesOthers) {
    test::ScratchFolder folder;
    {
        auto icon = tinyIconFile();
        std::ofstream(folder.file("good.ico"), std::ios::binary)
            .write(reinterpret_cast<const char*>(icon.data()),
                   static_cast<std::streamsize>(icon.size()));
        std::ofstream(folder.file("bad.ico")) << "not an icon";
    }
    Win32System system;
    for (int size : {16, 0}) {
        UniqueIcon icon(system, system.loadIconFile(folder.file("good.ico").c_str(), size));
        ASSERT_TRUE(icon) << size;
        ICONINFO info{};
        ASSERT_TRUE(GetIconInfo(toNative<HICON>(icon.get()), &info));
        BITMAP bitmap{};
        GetObjectA(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
        EXPECT_EQ(bitmap.bmWidth, 16) << size;
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
    }
    EXPECT_EQ(system.loadIconFile(folder.file("bad.ico").c_str(), 16).value(), 0u);
    EXPECT_EQ(system.loadIconFile(folder.file("absent.ico").c_str(), 16).value(), 0u);
}

LRESULT CALLBACK countingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_APP) {
        ++*reinterpret_cast<int*>(GetWindowLongPtrA(window, GWLP_USERDATA));
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

TEST(Win32SystemTest, ProcessMessagesDispatchesAndLeavesTheQuitRequestQueued) {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = countingProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "WlanutilTestCounter";
    RegisterClassA(&windowClass);
    HWND window = CreateWindowA("WlanutilTestCounter", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                windowClass.hInstance, nullptr);
    ASSERT_NE(window, nullptr);
    int dispatched = 0;
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&dispatched));

    PostMessageA(window, WM_APP, 0, 0);
    PostMessageA(window, WM_APP, 0, 0);
    PostQuitMessage(7);
    Win32System system;
    system.processMessages();
    EXPECT_EQ(dispatched, 2);

    MSG message{};
    ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(message.wParam, 7u);
    DestroyWindow(window);
    UnregisterClassA("WlanutilTestCounter", windowClass.hInstance);
}

// The message filter sees every message first, as the main loop's keyboard handling does; what
// it takes is not dispatched.
TEST(Win32SystemTest, ProcessMessagesGivesEachMessageToTheFilterFirst) {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = countingProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "WlanutilTestFiltered";
    RegisterClassA(&windowClass);
    HWND window = CreateWindowA("WlanutilTestFiltered", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                windowClass.hInstance, nullptr);
    ASSERT_NE(window, nullptr);
    int dispatched = 0;
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&dispatched));

    PostMessageA(window, WM_APP, 1, 0);
    PostMessageA(window, WM_APP, 2, 0);
    PostMessageA(window, WM_APP, 3, 0);
    Win32System system;
    std::vector<WPARAM> seen;
    system.setMessageFilter([&](void* message) {
        const auto& msg = *static_cast<MSG*>(message);
        seen.push_back(msg.wParam);
        return msg.wParam == 2;
    });
    system.processMessages();
    EXPECT_EQ(seen, (std::vector<WPARAM>{1, 2, 3}));
    EXPECT_EQ(dispatched, 2);

    system.setMessageFilter(nullptr);
    PostMessageA(window, WM_APP, 4, 0);
    system.processMessages();
    EXPECT_EQ(dispatched, 3);
    DestroyWindow(window);
    UnregisterClassA("WlanutilTestFiltered", windowClass.hInstance);
}

// Another program's window holding the clipboard open, as a clipboard viewer does for a moment
// while it reads what changed: a thread of its own with a window of its own, so that this
// thread's OpenClipboard fails while it holds it. It lets go once `release` is set and `holdMs`
// have passed from then.
class ClipboardHolder {
  public:
    explicit ClipboardHolder(DWORD holdMs)
        : held_(CreateEventA(nullptr, TRUE, FALSE, nullptr)),
          release_(CreateEventA(nullptr, TRUE, FALSE, nullptr)),
          thread_([this, holdMs] {
              HWND window = CreateWindowA("STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                          GetModuleHandleA(nullptr), nullptr);
              opened_ = window != nullptr && OpenClipboard(window) != FALSE;
              SetEvent(held_.get());
              WaitForSingleObject(release_.get(), INFINITE);
              if (opened_) {
                  Sleep(holdMs);
                  CloseClipboard();
              }
              DestroyWindow(window);
          }) {
        WaitForSingleObject(held_.get(), INFINITE);
    }
    ~ClipboardHolder() {
        release();
        thread_.join();
    }
    ClipboardHolder(const ClipboardHolder&) = delete;
    ClipboardHolder& operator=(const ClipboardHolder&) = delete;

    bool opened() const { return opened_; }
    void release() { SetEvent(release_.get()); }

  private:
    UniqueKernelObject held_;
    UniqueKernelObject release_;
    bool opened_ = false;
    std::thread thread_;
};

std::string clipboardText() {
    std::string text;
    if (OpenClipboard(nullptr)) {
        if (HANDLE data = GetClipboardData(CF_TEXT)) {
            if (const auto* bytes = static_cast<const char*>(GlobalLock(data))) {
                text = bytes;
                GlobalUnlock(data);
            }
        }
        CloseClipboard();
    }
    return text;
}

// A copy made while another window has the clipboard open for a moment waits for it and
// copies; one that never gets it gives up and says so, leaving the clipboard as it was.
TEST(Win32SystemTest, CopyWaitsForAClipboardHeldForAMomentAndGivesUpOnOneHeldForGood) {
    Win32System system;
    ASSERT_TRUE(system.copyToClipboard("before"));
    {
        ClipboardHolder holder(100);
        ASSERT_TRUE(holder.opened());
        if (OpenClipboard(nullptr)) {
            CloseClipboard();  // not left open for the cases after this one
            FAIL() << "the held clipboard opened here too";
        }
        holder.release();
        EXPECT_TRUE(system.copyToClipboard("SSID\tChannel\r\nHomeNet\t6"));
    }
    EXPECT_EQ(clipboardText(), "SSID\tChannel\r\nHomeNet\t6");
    {
        ClipboardHolder holder(0);
        ASSERT_TRUE(holder.opened());
        EXPECT_FALSE(system.copyToClipboard("lost"));
    }
    EXPECT_EQ(clipboardText(), "SSID\tChannel\r\nHomeNet\t6");
}

TEST(Win32SystemTest, ReportsTheIconTitleFontAndScreenResolution) {
    Win32System system;
    std::string face;
    int height = 0;
    system.iconTitleFont(face, height);
    EXPECT_FALSE(face.empty());
    EXPECT_LT(height, 0);
    EXPECT_GT(system.screenDpi(), 0);
}

}  // namespace
}  // namespace wlan::platform
