// The operating system seam on Windows: sleep, the message pump, boxes, events, icon files, output
// and the icon-title font.
#include "platform/win32/Win32System.h"

#include <windows.h>

#include <cstdio>
#include <cstring>

#include "platform/win32/NativeHandles.h"

namespace wlan::platform {

namespace {

// The screen's device context for the length of one question.
class ScreenDc {
  public:
    ScreenDc() : dc_(GetDC(nullptr)) {}
    ~ScreenDc() {
        if (dc_) {
            ReleaseDC(nullptr, dc_);
        }
    }
    ScreenDc(const ScreenDc&) = delete;
    ScreenDc& operator=(const ScreenDc&) = delete;
    HDC get() const { return dc_; }

  private:
    HDC dc_;
};

constexpr int kDefaultDpi = 96;

}  // namespace

Win32System::~Win32System() {
    // Closed while this object is whole: the owners call back into it.
    namedEvents_.clear();
}

void Win32System::sleep(std::uint32_t milliseconds) {
    Sleep(milliseconds);
}

void Win32System::processMessages() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        if (messageFilter_ && messageFilter_(&message)) {
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

namespace {
HWND liveOwner(void* window) {
    HWND owner = static_cast<HWND>(window);
    return owner != nullptr && IsWindow(owner) ? owner : nullptr;
}
}  // namespace

void Win32System::messageBox(const char* text, const char* caption, MessageIcon icon) {
    const UINT picture = icon == MessageIcon::Error ? MB_ICONERROR : MB_ICONWARNING;
    MessageBoxA(liveOwner(messageOwner_), text, caption, MB_OK | picture);
}

// The questions the program asks are about losing something: the warning picture, and No
// where Enter lands.
bool Win32System::askYesNo(const char* text, const char* caption) {
    return MessageBoxA(liveOwner(messageOwner_), text, caption,
                       MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES;
}

EventHandle Win32System::createEvent() {
    return toSeam<EventHandle>(CreateEventA(nullptr, FALSE, FALSE, nullptr));
}

void Win32System::closeEvent(EventHandle event) {
    if (event) {
        CloseHandle(toNative<HANDLE>(event));
    }
}

bool Win32System::openNamedEvent(const char* name) {
    HANDLE probe = OpenEventA(EVENT_ALL_ACCESS, FALSE, name);
    if (probe) {
        CloseHandle(probe);
        return true;
    }
    return GetLastError() == ERROR_ACCESS_DENIED;
}

bool Win32System::createNamedEvent(const char* name) {
    HANDLE event = CreateEventA(nullptr, TRUE, FALSE, name);
    if (!event) {
        return false;
    }
    bool existed = GetLastError() == ERROR_ALREADY_EXISTS;
    // Kept even when it existed: holding it does no harm and the destructor releases it.
    namedEvents_.emplace_back(*this, toSeam<EventHandle>(event));
    return !existed;
}

bool Win32System::fileExists(const char* name) {
    DWORD attributes = GetFileAttributesA(name);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

IconHandle Win32System::loadIconFile(const char* name, int size) {
    return toSeam<IconHandle>(LoadImageA(nullptr, name, IMAGE_ICON, size, size, LR_LOADFROMFILE));
}

void Win32System::destroyIcon(IconHandle icon) {
    if (icon) {
        DestroyIcon(toNative<HICON>(icon));
    }
}

void Win32System::writeStdout(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

void Win32System::iconTitleFont(std::string& faceName, int& height) {
    LOGFONTA font{};
    if (!SystemParametersInfoA(SPI_GETICONTITLELOGFONT, sizeof font, &font, 0)) {
        faceName = "MS Shell Dlg";
        height = -11;
        return;
    }
    // The face name is a fixed array; it need not end in a NUL.
    faceName.assign(font.lfFaceName, strnlen(font.lfFaceName, LF_FACESIZE));
    height = font.lfHeight;
}

int Win32System::screenDpi() {
    ScreenDc screen;
    if (!screen.get()) {
        return kDefaultDpi;
    }
    int dpi = GetDeviceCaps(screen.get(), LOGPIXELSY);
    return dpi > 0 ? dpi : kDefaultDpi;
}

ClockReading Win32System::now() {
    // GetTickCount64 is Vista's; GetTickCount's 32 bits wrap after 49.7 days, so the wraps are
    // counted here (the program asks at least once a second).
    const DWORD tick = GetTickCount();
    if (tick < lastTick_) {
        ++tickRounds_;
    }
    lastTick_ = tick;
    SYSTEMTIME local{};
    GetLocalTime(&local);
    ClockReading reading;
    reading.monotonicMs = (tickRounds_ << 32) + tick;
    reading.year = local.wYear;
    reading.month = static_cast<std::uint8_t>(local.wMonth);
    reading.day = static_cast<std::uint8_t>(local.wDay);
    reading.hour = static_cast<std::uint8_t>(local.wHour);
    reading.minute = static_cast<std::uint8_t>(local.wMinute);
    reading.second = static_cast<std::uint8_t>(local.wSecond);
    return reading;
}

namespace {
// Another program may have the clipboard open for a moment (a clipboard viewer or manager
// reading what changed, a program reading it), and OpenClipboard then fails at once instead of
// waiting. So a copy tries again for about a second, as a user pressing Ctrl+C again would,
// before it reports that it could not copy.
bool openClipboardPatiently(HWND owner) {
    constexpr int kAttempts = 50;
    constexpr DWORD kPauseMs = 20;
    for (int attempt = 1;; ++attempt) {
        if (OpenClipboard(owner)) {
            return true;
        }
        if (attempt == kAttempts) {
            return false;
        }
        Sleep(kPauseMs);
    }
}
struct ClipboardOpen {
    bool open;
    explicit ClipboardOpen(HWND owner) : open(openClipboardPatiently(owner)) {}
    ~ClipboardOpen() {
        if (open) {
            CloseClipboard();
        }
    }
    ClipboardOpen(const ClipboardOpen&) = delete;
    ClipboardOpen& operator=(const ClipboardOpen&) = delete;
};
struct FreeGlobal {
    void operator()(HGLOBAL memory) const { GlobalFree(memory); }
};
}  // namespace

bool Win32System::copyToClipboard(std::string_view text) {
    // The clipboard takes a movable global block with the text and its NUL; once it has taken
    // the block it is the clipboard's, else ours to free.
    UniqueHandle<HGLOBAL, FreeGlobal> block(GlobalAlloc(GMEM_MOVEABLE, text.size() + 1));
    if (!block) {
        return false;
    }
    void* locked = GlobalLock(block.get());
    if (locked == nullptr) {
        return false;
    }
    auto* bytes = static_cast<char*>(locked);
    std::memcpy(bytes, text.data(), text.size());
    bytes[text.size()] = '\0';
    GlobalUnlock(block.get());
    const ClipboardOpen clipboard(static_cast<HWND>(messageOwner_));
    if (!clipboard.open || !EmptyClipboard() || SetClipboardData(CF_TEXT, block.get()) == nullptr) {
        return false;
    }
    block.release();
    return true;
}

}  // namespace wlan::platform
