#pragma once
// The target of wlandrive: the program's main window found by its class, its process, and the
// ways to reach into it.
//
// Facts about driving a window of another process under Wine that shape this:
// - WM_GETTEXT and CB_GETLBTEXT are marshalled between processes; CB_GETLBTEXT sent with the
//   ANSI call comes back as UTF-16 in Wine, so every text is read with the wide calls and
//   converted to the ANSI code page.
// - List view and tab control messages that carry a pointer are not marshalled: their
//   structures and text buffers are placed in the target process (RemoteBuffer) and read back.
// - A handler may open a modal message box. Every message that can run a handler is sent from
//   a helper thread while the driver's thread watches for a new dialog of the target process
//   (sendWatched), so such a box is reported instead of blocking the driver.
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Common.h"
#include "app/ControlIds.h"
#include "platform/win32/NativeHandles.h"

namespace wlandrive {

// The classes of a message box and of a popup menu.
constexpr const char* kDialogClass = "#32770";
constexpr const char* kMenuClass = "#32768";

std::string className(HWND window);
bool classIs(HWND window, const char* name);
DWORD processOf(HWND window);
std::vector<HWND> topLevelWindows();
// Every descendant of a window, in Z order, depth first.
std::vector<HWND> childWindows(HWND parent);
// The visible top-level windows of class `name` (message boxes, popup menus, tooltips)
// belonging to the process `pid`.
std::vector<HWND> windowsOfClass(DWORD pid, const char* name);
std::wstring windowTextW(HWND window, unsigned timeoutMs);
// The text a message box shows.
std::string messageBoxText(HWND dialog, unsigned timeoutMs);

// A block of memory inside the target process, for the control messages whose pointers Wine
// passes through unchanged. Freed with the object.
class RemoteBuffer {
  public:
    RemoteBuffer(HANDLE process, std::size_t size);
    ~RemoteBuffer();
    RemoteBuffer(const RemoteBuffer&) = delete;
    RemoteBuffer& operator=(const RemoteBuffer&) = delete;

    // The address of a byte of the block, as the target process sees it.
    std::uintptr_t at(std::size_t offset) const;
    void write(std::size_t offset, const void* data, std::size_t size);
    void read(std::size_t offset, void* data, std::size_t size) const;
    // The NUL-terminated ANSI text at offset, at most maxBytes long.
    std::string readText(std::size_t offset, std::size_t maxBytes) const;

  private:
    void check(std::size_t offset, std::size_t size) const;

    HANDLE process_;
    std::size_t size_;
    void* address_ = nullptr;
};

// A message-only window of the driver's own, for what the program answers in WM_COPYDATA (the
// text query): the program sends the answer while the driver's thread waits in the send that
// asked for it, and the waiting thread runs this window's procedure then. Made on the thread
// that sends.
class ReplyWindow {
  public:
    ReplyWindow();
    ~ReplyWindow();
    ReplyWindow(const ReplyWindow&) = delete;
    ReplyWindow& operator=(const ReplyWindow&) = delete;

    HWND handle() const { return hwnd_; }
    // Forgets the last answer and takes the next one that `sender` sends with `kind`.
    void expect(HWND sender, ULONG_PTR kind);
    bool answered() const { return answered_; }
    const std::string& answer() const { return answer_; }

  private:
    static LRESULT CALLBACK procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    HWND hwnd_ = nullptr;
    HWND sender_ = nullptr;
    ULONG_PTR kind_ = 0;
    bool answered_ = false;
    std::string answer_;
};

// What a watched send ended with.
struct SendOutcome {
    bool replied = false;
    LRESULT result = 0;
    HWND messageBox = nullptr;  // a dialog that opened while the handler ran
};

struct SendJob;

class Driver {
  public:
    Driver() = default;
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;
    // Lets the send helper thread end (wlandrive --serve makes a driver per invocation).
    ~Driver();

    unsigned timeoutMs = 10000;
    std::string windowClass = wlan::ids::kMainWindowClass;

    // The main window, waiting up to the timeout for it to appear.
    HWND window();
    HANDLE process();
    DWORD pid();

    // A control of the main window by name (from the program's control list) or number.
    HWND control(std::string_view nameOrId);
    // A control a user could act on: a disabled one takes no clicks or keys from a user, and
    // a message sent to it would run handlers that no user can reach.
    HWND usable(std::string_view nameOrId);
    // The identifier of a control or menu item given by name or number.
    static int controlId(std::string_view nameOrId);

    // Sends a message that runs no program handler, and fails after the timeout.
    LRESULT send(HWND target, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // Sends a message that may run a program handler. Returns when the handler has returned,
    // or as soon as a new message box of the target process is showing.
    SendOutcome sendWatched(HWND target, UINT message, WPARAM wParam, LPARAM lParam,
                            bool ansi = false);
    // Reports a message box that a handler opened (msgbox=TEXT); the box stays open.
    void reportBox(const SendOutcome& outcome);

    // The wait after a command whose effect shows later (posted input, process exit).
    bool waitUntil(const std::function<bool()>& done) { return waitFor(timeoutMs, done); }

    // Checks that driver and target agree on pointer size: the structures placed in the
    // target process are laid out as this program's own.
    void requireSameBitness();

    // The driver's window for the program's answers, made on first use.
    ReplyWindow& replyWindow();

  private:
    void attach(HWND window);

    HWND window_ = nullptr;
    DWORD pid_ = 0;
    wlan::platform::UniqueKernelObject process_;
    std::shared_ptr<SendJob> sender_;
    std::unique_ptr<ReplyWindow> reply_;
};

}  // namespace wlandrive
