#pragma once
// The operating system seam on Windows.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/System.h"

namespace wlan::platform {

// The running Windows. The named events this object creates stay open as long as it lives,
// which for the program's one instance is the life of the process.
class Win32System : public System {
  public:
    Win32System() = default;
    ~Win32System() override;
    Win32System(const Win32System&) = delete;
    Win32System& operator=(const Win32System&) = delete;

    void sleep(std::uint32_t milliseconds) override;
    // Dispatches every waiting message. A WM_QUIT taken off the queue is posted again and
    // ends the pump, so the program's main loop still sees it and ends. Each message goes to
    // the message filter first, as in the main loop, so that a key pressed while a handler
    // pumps is not lost to the window's keyboard handling.
    void processMessages() override;
    // What the main loop does with a message before it translates and dispatches it (the
    // argument is the MSG): true when the filter took the message. Empty: none.
    void setMessageFilter(std::function<bool(void* message)> filter) {
        messageFilter_ = std::move(filter);
    }
    // Owned by the window setMessageOwner named while that window exists, else by none.
    void messageBox(const char* text, const char* caption, MessageIcon icon) override;
    bool askYesNo(const char* text, const char* caption) override;
    // The program's main window (an HWND), the owner of its message boxes; null: none.
    void setMessageOwner(void* window) { messageOwner_ = window; }
    EventHandle createEvent() override;
    void closeEvent(EventHandle event) override;
    // True also when the event exists but this user may not open it (another session's
    // instance): it is there all the same.
    bool openNamedEvent(const char* name) override;
    // False when the event could not be created, or when it already existed, i.e. another
    // instance made it between our openNamedEvent and this call.
    bool createNamedEvent(const char* name) override;
    // A directory of that name is not a file.
    bool fileExists(const char* name) override;
    IconHandle loadIconFile(const char* name, int size) override;
    void destroyIcon(IconHandle icon) override;
    void writeStdout(std::string_view text) override;
    // Falls back to "MS Shell Dlg", -11 when the system will not say.
    void iconTitleFont(std::string& faceName, int& height) override;
    // 96 when the screen cannot be asked.
    int screenDpi() override;
    // The tick count's 32 bits go round every 49.7 days; the reading carries them on.
    ClockReading now() override;
    // CF_TEXT, owned by the main window named with setMessageOwner.
    bool copyToClipboard(std::string_view text) override;

  private:
    std::uint32_t lastTick_ = 0;
    std::uint64_t tickRounds_ = 0;
    void* messageOwner_ = nullptr;
    std::function<bool(void* message)> messageFilter_;
    std::vector<UniqueEvent> namedEvents_;
};

}  // namespace wlan::platform
