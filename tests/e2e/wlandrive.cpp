// wlandrive: reads and drives the main window of wlanutil from another process, the way the
// end-to-end scenarios need it. One invocation runs the commands given on its command line in
// order, prints their results on stdout and stops at the first failure with a message on
// stderr and exit code 1 (2 for a usage error).
//
// Every result is a line KEY=VALUE, so a scenario's expectation names what it reads. The key is
// the command and its arguments joined by dots ("text.SSIDEdit=HomeNet", "query.ticks=35",
// "cell.APSStringGrid.1.0=BSSID"); a command that reads a list prints one such line per entry.
// Actions print nothing, except the message box one opens ("msgbox=TEXT") and the exit code of
// the program they end ("exit=0"). A value with line feeds gives one line per line of it.
//
// Facts about driving a window of another process under Wine that shape this file:
// - WM_GETTEXT and CB_GETLBTEXT are marshalled between processes; CB_GETLBTEXT sent with the
//   ANSI call comes back as UTF-16 in Wine, so every text is read with the wide calls and
//   converted to the ANSI code page here.
// - List view and tab control messages that carry a pointer are not marshalled: their
//   structures and text buffers are placed in the target process (VirtualAllocEx) and read back.
// - WM_NOTIFY sent from another process is dropped, so page switches and grid double clicks
//   are made with real mouse messages at the item's rectangle; the control then notifies its
//   parent itself. Mouse and key messages are sent, not posted, so that a command returns only
//   after the program's handler has run.
// - A handler may open a modal message box. Every message that can run a handler is sent from
//   a helper thread while this thread watches for a new dialog of the target process, so such
//   a box is reported instead of blocking the driver.

#include <windows.h>
// windows.h first: the common controls header needs its types.
#include <commctrl.h>
#include <fcntl.h>
#include <io.h>
#include <psapi.h>
#include <winternl.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/ControlIds.h"

namespace {

struct DriveError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void fail(const std::string& message) {
    throw DriveError(message);
}

std::string hex(unsigned long long value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "0x%llX", value);
    return buffer;
}

std::string lastErrorText() {
    return "error " + std::to_string(GetLastError());
}

// The key of the command running now: its name and arguments joined by dots.
std::string g_key;

// A value holding line feeds (a tray tip, a message box's text) gives a line per line, each
// with the key.
void emitAs(std::string_view key, std::string_view value) {
    for (;;) {
        const std::size_t end = value.find('\n');
        std::fwrite(key.data(), 1, key.size(), stdout);
        std::fputc('=', stdout);
        std::fwrite(value.data(), 1, std::min(end, value.size()), stdout);
        std::fputc('\n', stdout);
        if (end == std::string_view::npos) {
            break;
        }
        value.remove_prefix(end + 1);
    }
    std::fflush(stdout);
}

void emit(std::string_view value) {
    emitAs(g_key, value);
}

std::string toAnsi(std::wstring_view text) {
    if (text.empty()) {
        return {};
    }
    const int size = WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(std::max(size, 0)), '\0');
    if (size > 0) {
        WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), out.data(), size,
                            nullptr, nullptr);
    }
    return out;
}

bool parseInt(std::string_view text, long long& value) {
    if (text.empty() || text.size() > 20) {
        return false;
    }
    std::string copy(text);
    char* end = nullptr;
    errno = 0;
    const long long parsed = std::strtoll(copy.c_str(), &end, 0);
    if (errno != 0 || end == copy.c_str() || *end != '\0') {
        return false;
    }
    value = parsed;
    return true;
}

long long requireInt(std::string_view text, const char* what) {
    long long value = 0;
    if (!parseInt(text, value)) {
        throw UsageError(std::string(what) + " must be a number, not '" + std::string(text) + "'");
    }
    return value;
}

struct HandleCloser {
    void operator()(HANDLE handle) const {
        if (handle != nullptr) {
            CloseHandle(handle);
        }
    }
};
using UniqueHandle = std::unique_ptr<void, HandleCloser>;

// A block of memory inside the target process, for the control messages whose pointers Wine
// passes through unchanged.
class RemoteBuffer {
  public:
    RemoteBuffer(HANDLE process, std::size_t size) : process_(process), size_(size) {
        address_ = VirtualAllocEx(process, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
        if (address_ == nullptr) {
            fail("cannot place data in the target process (VirtualAllocEx, " + lastErrorText() +
                 ")");
        }
    }
    ~RemoteBuffer() { VirtualFreeEx(process_, address_, 0, MEM_RELEASE); }
    RemoteBuffer(const RemoteBuffer&) = delete;
    RemoteBuffer& operator=(const RemoteBuffer&) = delete;

    std::uintptr_t at(std::size_t offset) const {
        return reinterpret_cast<std::uintptr_t>(address_) + offset;
    }
    void write(std::size_t offset, const void* data, std::size_t size) {
        check(offset, size);
        SIZE_T written = 0;
        if (!WriteProcessMemory(process_, reinterpret_cast<void*>(at(offset)), data, size,
                                &written) ||
            written != size) {
            fail("cannot write to the target process (" + lastErrorText() + ")");
        }
    }
    void read(std::size_t offset, void* data, std::size_t size) const {
        check(offset, size);
        SIZE_T got = 0;
        if (!ReadProcessMemory(process_, reinterpret_cast<const void*>(at(offset)), data, size,
                               &got) ||
            got != size) {
            fail("cannot read from the target process (" + lastErrorText() + ")");
        }
    }
    // The NUL-terminated ANSI text at offset, at most maxBytes long.
    std::string readText(std::size_t offset, std::size_t maxBytes) const {
        std::string text(maxBytes, '\0');
        read(offset, text.data(), maxBytes);
        text.resize(std::min(text.find('\0'), maxBytes));
        return text;
    }

  private:
    void check(std::size_t offset, std::size_t size) const {
        if (offset > size_ || size > size_ - offset) {
            fail("internal: remote buffer access out of bounds");
        }
    }

    HANDLE process_;
    std::size_t size_;
    void* address_ = nullptr;
};

std::string className(HWND window) {
    char name[128] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

bool classIs(HWND window, const char* name) {
    return lstrcmpiA(className(window).c_str(), name) == 0;
}

DWORD processOf(HWND window) {
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    return pid;
}

using Clock = std::chrono::steady_clock;

// Polls `done` every 10 ms until it holds or `timeoutMs` passes; true when it held.
bool waitFor(unsigned timeoutMs, const std::function<bool()>& done) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (done()) {
            return true;
        }
        if (Clock::now() >= deadline) {
            return false;
        }
        Sleep(10);
    }
}

BOOL CALLBACK collectWindow(HWND window, LPARAM list) {
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    return TRUE;
}

std::vector<HWND> topLevelWindows() {
    std::vector<HWND> windows;
    EnumWindows(collectWindow, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

// Every descendant of a window, in Z order, depth first.
std::vector<HWND> childWindows(HWND parent) {
    std::vector<HWND> windows;
    EnumChildWindows(parent, collectWindow, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

// Visible dialogs (message boxes) and popup menus belonging to the process `pid`.
std::vector<HWND> windowsOfClass(DWORD pid, const char* name) {
    std::vector<HWND> found;
    for (HWND window = FindWindowExA(nullptr, nullptr, name, nullptr); window != nullptr;
         window = FindWindowExA(nullptr, window, name, nullptr)) {
        if (processOf(window) == pid && IsWindowVisible(window)) {
            found.push_back(window);
        }
    }
    return found;
}

constexpr const char* kDialogClass = "#32770";
constexpr const char* kMenuClass = "#32768";

std::wstring windowTextW(HWND window, unsigned timeoutMs) {
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, timeoutMs, &length)) {
        fail("no reply to WM_GETTEXTLENGTH within " + std::to_string(timeoutMs) + " ms");
    }
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                             SMTO_NORMAL, timeoutMs, &copied)) {
        fail("no reply to WM_GETTEXT within " + std::to_string(timeoutMs) + " ms");
    }
    text.resize(std::min<std::size_t>(copied, text.size() - 1));
    return text;
}

// The text a message box shows: Windows and Wine give its static text the identifier 0xFFFF;
// fall back to the first non-empty static control.
std::string messageBoxText(HWND dialog, unsigned timeoutMs) {
    if (HWND text = GetDlgItem(dialog, 0xFFFF)) {
        return toAnsi(windowTextW(text, timeoutMs));
    }
    std::string result;
    for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        if (classIs(child, "Static")) {
            result = toAnsi(windowTextW(child, timeoutMs));
            if (!result.empty()) {
                break;
            }
        }
    }
    return result;
}

const std::map<std::string, int>& queryItems() {
    static const std::map<std::string, int> items = {
        {"tray-icon", wlan::ids::kQueryTrayIconIndex},
        {"restore-enabled", wlan::ids::kQueryRestoreEnabled},
        {"timer", wlan::ids::kQueryTimerEnabled},
        {"ready", wlan::ids::kQueryAdapterReady},
        {"page", wlan::ids::kQueryActivePage},
        {"tray-shown", wlan::ids::kQueryTrayIconShown},
        {"minimized", wlan::ids::kQueryMinimizedToTray},
        {"font-height", wlan::ids::kQueryFontHeight},
        {"ticks", wlan::ids::kQueryPollTicks},
    };
    return items;
}

struct Key {
    const char* name;
    WORD vk;
    char ch;  // the WM_CHAR TranslateMessage adds for this key, 0 for none
};
constexpr Key kKeys[] = {
    {"return", VK_RETURN, '\r'}, {"enter", VK_RETURN, '\r'}, {"escape", VK_ESCAPE, 27},
    {"back", VK_BACK, 8},        {"tab", VK_TAB, '\t'},      {"space", VK_SPACE, ' '},
    {"left", VK_LEFT, 0},        {"right", VK_RIGHT, 0},     {"up", VK_UP, 0},
    {"down", VK_DOWN, 0},        {"home", VK_HOME, 0},       {"end", VK_END, 0},
    {"pageup", VK_PRIOR, 0},     {"pagedown", VK_NEXT, 0},   {"delete", VK_DELETE, 0},
};

const Key& keyNamed(std::string_view name) {
    for (const Key& key : kKeys) {
        if (lstrcmpiA(key.name, std::string(name).c_str()) == 0) {
            return key;
        }
    }
    throw UsageError("unknown key '" + std::string(name) + "'");
}

// Decodes the escapes \b \r \n \t \e \\ and \xHH of a `type` argument.
std::string unescape(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char c = text[++i];
        switch (c) {
            case 'b':
                out += '\b';
                break;
            case 'r':
                out += '\r';
                break;
            case 'n':
                out += '\n';
                break;
            case 't':
                out += '\t';
                break;
            case 'e':
                out += '\x1b';
                break;
            case '\\':
                out += '\\';
                break;
            case 'x': {
                if (i + 2 >= text.size() ||
                    !std::isxdigit(static_cast<unsigned char>(text[i + 1])) ||
                    !std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
                    throw UsageError("\\x needs two hex digits");
                }
                out +=
                    static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
                i += 2;
                break;
            }
            default:
                throw UsageError(std::string("unknown escape \\") + c);
        }
    }
    return out;
}

// One send at a time, performed by a helper thread so that the caller can watch for message
// boxes meanwhile. The thread lives for the rest of the process and shares the job's
// ownership, so a job abandoned to a still-running handler stays valid.
struct SendJob {
    UniqueHandle request{CreateEventW(nullptr, FALSE, FALSE, nullptr)};
    UniqueHandle done{CreateEventW(nullptr, FALSE, FALSE, nullptr)};
    HWND target = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    bool ansi = false;
    bool ok = false;
    LRESULT result = 0;
};

std::shared_ptr<SendJob> startSender() {
    auto job = std::make_shared<SendJob>();
    if (!job->request || !job->done) {
        fail("cannot create an event (" + lastErrorText() + ")");
    }
    std::thread([job] {
        for (;;) {
            WaitForSingleObject(job->request.get(), INFINITE);
            DWORD_PTR result = 0;
            const LRESULT ok =
                job->ansi ? SendMessageTimeoutA(job->target, job->message, job->wParam, job->lParam,
                                                SMTO_NORMAL, INFINITE, &result)
                          : SendMessageTimeoutW(job->target, job->message, job->wParam, job->lParam,
                                                SMTO_NORMAL, INFINITE, &result);
            job->ok = ok != 0;
            job->result = static_cast<LRESULT>(result);
            SetEvent(job->done.get());
        }
    }).detach();
    return job;
}

// What a watched send ended with.
struct SendOutcome {
    bool replied = false;
    LRESULT result = 0;
    HWND messageBox = nullptr;  // a dialog that opened while the handler ran
};

class Driver {
  public:
    unsigned timeoutMs = 10000;
    std::string windowClass = wlan::ids::kMainWindowClass;

    // The main window, waiting up to the timeout for it to appear.
    HWND window() {
        if (window_ != nullptr && IsWindow(window_)) {
            return window_;
        }
        HWND found = nullptr;
        waitFor(timeoutMs, [&] {
            found = FindWindowA(windowClass.c_str(), nullptr);
            return found != nullptr;
        });
        if (found == nullptr) {
            fail("no window of class " + windowClass + " appeared within " +
                 std::to_string(timeoutMs) + " ms");
        }
        attach(found);
        return window_;
    }

    HANDLE process() {
        window();
        if (!process_) {
            fail("cannot open the target process " + std::to_string(pid_));
        }
        return process_.get();
    }

    DWORD pid() {
        window();
        return pid_;
    }

    // A control of the main window by name (from the program's control list) or number.
    HWND control(std::string_view nameOrId) {
        const int id = controlId(nameOrId);
        HWND found = nullptr;
        // The program creates its controls after its window, so give them the timeout too.
        waitFor(timeoutMs, [&] {
            for (HWND child : childWindows(window())) {
                if (GetDlgCtrlID(child) == id) {
                    found = child;
                    return true;
                }
            }
            return false;
        });
        if (found == nullptr) {
            fail("control " + std::string(nameOrId) + " (id " + std::to_string(id) +
                 ") is not in the window");
        }
        return found;
    }

    // A control a user could act on: a disabled one takes no clicks or keys from a user, and
    // a message sent to it would run handlers that no user can reach.
    HWND usable(std::string_view nameOrId) {
        HWND found = control(nameOrId);
        if (!IsWindowEnabled(found)) {
            fail(std::string(nameOrId) + " is disabled");
        }
        return found;
    }

    static int controlId(std::string_view nameOrId) {
        long long number = 0;
        if (parseInt(nameOrId, number)) {
            return static_cast<int>(number);
        }
        for (const auto& entry : wlan::ids::kControlNames) {
            if (nameOrId == entry.name) {
                return entry.id;
            }
        }
        throw UsageError("unknown control name '" + std::string(nameOrId) + "'");
    }

    LRESULT send(HWND target, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
        DWORD_PTR result = 0;
        if (!SendMessageTimeoutW(target, message, wParam, lParam, SMTO_NORMAL, timeoutMs,
                                 &result)) {
            fail("no reply to message " + hex(message) + " within " + std::to_string(timeoutMs) +
                 " ms (" + lastErrorText() + ")");
        }
        return static_cast<LRESULT>(result);
    }

    // Sends a message that may run a program handler. Returns when the handler has returned,
    // or as soon as a new message box of the target process is showing.
    SendOutcome sendWatched(HWND target, UINT message, WPARAM wParam, LPARAM lParam,
                            bool ansi = false) {
        const DWORD targetPid = pid();
        const std::vector<HWND> before = windowsOfClass(targetPid, kDialogClass);
        if (!sender_) {
            sender_ = startSender();
        }
        SendJob& job = *sender_;
        job.target = target;
        job.message = message;
        job.wParam = wParam;
        job.lParam = lParam;
        job.ansi = ansi;
        SetEvent(job.request.get());
        // Wake on the reply at once; look for a new message box every 10 ms meanwhile.
        SendOutcome outcome;
        const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
        bool replied = false;
        while (!replied && outcome.messageBox == nullptr && Clock::now() < deadline) {
            replied = WaitForSingleObject(job.done.get(), 10) == WAIT_OBJECT_0;
            if (replied) {
                break;
            }
            for (HWND dialog : windowsOfClass(targetPid, kDialogClass)) {
                if (std::find(before.begin(), before.end(), dialog) == before.end()) {
                    outcome.messageBox = dialog;
                    break;
                }
            }
        }
        if (replied) {
            if (!job.ok) {
                fail("message " + hex(message) + " was not delivered (the window is gone?)");
            }
            outcome.replied = true;
            outcome.result = job.result;
            return outcome;
        }
        // The handler is still running (inside its message box, or busy): leave the helper
        // thread blocked in its send; the next send gets a new one.
        sender_.reset();
        if (outcome.messageBox == nullptr) {
            fail("the program did not finish handling message " + hex(message) + " within " +
                 std::to_string(timeoutMs) + " ms");
        }
        return outcome;
    }

    // Reports a message box that a handler opened; the box stays open.
    void reportBox(const SendOutcome& outcome) {
        if (outcome.messageBox != nullptr) {
            emitAs("msgbox", messageBoxText(outcome.messageBox, timeoutMs));
        }
    }

    // The wait after a command whose effect shows later (posted input, process exit).
    bool waitUntil(const std::function<bool()>& done) { return waitFor(timeoutMs, done); }

    // Checks that driver and target agree on pointer size: the structures placed in the
    // target process are laid out as this program's own.
    void requireSameBitness() {
        BOOL selfWow = FALSE;
        BOOL targetWow = FALSE;
        IsWow64Process(GetCurrentProcess(), &selfWow);
        IsWow64Process(process(), &targetWow);
        if (selfWow != targetWow) {
            fail("the driver and the program differ in bitness: build both in the same build");
        }
    }

  private:
    void attach(HWND window) {
        window_ = window;
        pid_ = processOf(window);
        process_.reset(OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE |
                                       PROCESS_QUERY_INFORMATION | SYNCHRONIZE,
                                   FALSE, pid_));
    }

    HWND window_ = nullptr;
    DWORD pid_ = 0;
    UniqueHandle process_;
    std::shared_ptr<SendJob> sender_;
};

// --- readers ------------------------------------------------------------------------------

std::string textOf(Driver& d, HWND control) {
    if (classIs(control, "ComboBox")) {
        const LRESULT index = d.send(control, CB_GETCURSEL);
        if (index == CB_ERR) {
            return {};
        }
        const LRESULT length = d.send(control, CB_GETLBTEXTLEN, static_cast<WPARAM>(index));
        if (length == CB_ERR) {
            return {};
        }
        std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
        d.send(control, CB_GETLBTEXT, static_cast<WPARAM>(index),
               reinterpret_cast<LPARAM>(text.data()));
        text.resize(static_cast<std::size_t>(length));
        return toAnsi(text);
    }
    return toAnsi(windowTextW(control, d.timeoutMs));
}

std::vector<std::string> comboItems(Driver& d, HWND combo) {
    const LRESULT count = d.send(combo, CB_GETCOUNT);
    std::vector<std::string> items;
    for (LRESULT i = 0; i < count; ++i) {
        const LRESULT length = d.send(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(i));
        if (length == CB_ERR) {
            fail("cannot read item " + std::to_string(i));
        }
        std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
        d.send(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data()));
        text.resize(static_cast<std::size_t>(length));
        items.push_back(toAnsi(text));
    }
    return items;
}

void requireClass(HWND control, const char* name, std::string_view controlName) {
    if (!classIs(control, name)) {
        fail(std::string(controlName) + " is a " + className(control) + ", not a " + name);
    }
}

constexpr std::size_t kTextCapacity = 1024;

// Grid rows as the program numbers them: row 0 is the column headings, rows 1..n the items.
int gridColumnCount(Driver& d, HWND list) {
    const auto header = reinterpret_cast<HWND>(d.send(list, LVM_GETHEADER));
    if (header == nullptr) {
        fail("the list view has no header");
    }
    return static_cast<int>(d.send(header, HDM_GETITEMCOUNT));
}

std::string gridHeading(Driver& d, HWND list, int column) {
    d.requireSameBitness();
    RemoteBuffer remote(d.process(), sizeof(LVCOLUMNA) + kTextCapacity);
    LVCOLUMNA col{};
    col.mask = LVCF_TEXT;
    col.pszText = reinterpret_cast<LPSTR>(remote.at(sizeof col));
    col.cchTextMax = kTextCapacity;
    remote.write(0, &col, sizeof col);
    const char nothing = '\0';
    remote.write(sizeof col, &nothing, 1);
    if (!d.send(list, LVM_GETCOLUMNA, static_cast<WPARAM>(column),
                static_cast<LPARAM>(remote.at(0)))) {
        fail("no column " + std::to_string(column));
    }
    // The control may point pszText at its own storage instead of copying.
    remote.read(0, &col, sizeof col);
    if (reinterpret_cast<std::uintptr_t>(col.pszText) != remote.at(sizeof col)) {
        fail("the list view returned its own text pointer for column " + std::to_string(column));
    }
    return remote.readText(sizeof col, kTextCapacity);
}

std::string gridCell(Driver& d, HWND list, int row, int column) {
    const int columns = gridColumnCount(d, list);
    if (column < 0 || column >= columns) {
        fail("no column " + std::to_string(column) + " (the grid has " + std::to_string(columns) +
             ")");
    }
    if (row == 0) {
        return gridHeading(d, list, column);
    }
    const LRESULT items = d.send(list, LVM_GETITEMCOUNT);
    if (row < 0 || row > items) {
        fail("no row " + std::to_string(row) + " (the grid has rows 0.." + std::to_string(items) +
             ")");
    }
    d.requireSameBitness();
    RemoteBuffer remote(d.process(), sizeof(LVITEMA) + kTextCapacity);
    LVITEMA item{};
    item.iSubItem = column;
    item.pszText = reinterpret_cast<LPSTR>(remote.at(sizeof item));
    item.cchTextMax = kTextCapacity;
    remote.write(0, &item, sizeof item);
    const LRESULT length = d.send(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(row - 1),
                                  static_cast<LPARAM>(remote.at(0)));
    return remote.readText(
        sizeof item,
        std::min<std::size_t>(static_cast<std::size_t>(std::max<LRESULT>(length, 0)) + 1,
                              kTextCapacity));
}

RECT gridRowRect(Driver& d, HWND list, int row) {
    const LRESULT items = d.send(list, LVM_GETITEMCOUNT);
    if (row < 1 || row > items) {
        fail("no item row " + std::to_string(row) + " (the grid has rows 1.." +
             std::to_string(items) + ")");
    }
    d.send(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(row - 1), FALSE);
    RemoteBuffer remote(d.process(), sizeof(RECT));
    RECT rect{};
    rect.left = LVIR_BOUNDS;
    remote.write(0, &rect, sizeof rect);
    if (!d.send(list, LVM_GETITEMRECT, static_cast<WPARAM>(row - 1),
                static_cast<LPARAM>(remote.at(0)))) {
        fail("no rectangle for row " + std::to_string(row));
    }
    remote.read(0, &rect, sizeof rect);
    return rect;
}

int gridSelectedRow(Driver& d, HWND list) {
    const LRESULT item = d.send(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED);
    return item < 0 ? -1 : static_cast<int>(item) + 1;
}

std::vector<std::string> tabCaptions(Driver& d, HWND tab) {
    d.requireSameBitness();
    const LRESULT count = d.send(tab, TCM_GETITEMCOUNT);
    std::vector<std::string> captions;
    RemoteBuffer remote(d.process(), sizeof(TCITEMA) + kTextCapacity);
    for (LRESULT i = 0; i < count; ++i) {
        TCITEMA item{};
        item.mask = TCIF_TEXT;
        item.pszText = reinterpret_cast<LPSTR>(remote.at(sizeof item));
        item.cchTextMax = kTextCapacity;
        remote.write(0, &item, sizeof item);
        const char nothing = '\0';
        remote.write(sizeof item, &nothing, 1);
        if (!d.send(tab, TCM_GETITEMA, static_cast<WPARAM>(i), static_cast<LPARAM>(remote.at(0)))) {
            fail("cannot read tab " + std::to_string(i));
        }
        captions.push_back(remote.readText(sizeof item, kTextCapacity));
    }
    return captions;
}

// --- input --------------------------------------------------------------------------------

LPARAM pointParam(int x, int y) {
    return MAKELPARAM(static_cast<WORD>(static_cast<SHORT>(x)),
                      static_cast<WORD>(static_cast<SHORT>(y)));
}

// A press and release of the left button at a point of the control's client area; with
// `doubleClick`, the second press arrives as WM_LBUTTONDBLCLK as it does from the system.
SendOutcome mouseClick(Driver& d, HWND control, int x, int y, bool doubleClick) {
    const LPARAM at = pointParam(x, y);
    std::vector<std::pair<UINT, WPARAM>> sequence = {{WM_LBUTTONDOWN, MK_LBUTTON},
                                                     {WM_LBUTTONUP, 0}};
    if (doubleClick) {
        sequence.push_back({WM_LBUTTONDBLCLK, MK_LBUTTON});
        sequence.push_back({WM_LBUTTONUP, 0});
    }
    d.send(control, WM_MOUSEMOVE, 0, at);
    for (const auto& [message, keys] : sequence) {
        const SendOutcome outcome = d.sendWatched(control, message, keys, at);
        if (outcome.messageBox != nullptr) {
            return outcome;
        }
    }
    return SendOutcome{true, 0, nullptr};
}

LPARAM keyParam(WORD vk, bool release) {
    const UINT scan = MapVirtualKeyA(vk, MAPVK_VK_TO_VSC);
    LPARAM param = 1 | static_cast<LPARAM>(scan << 16);
    if (release) {
        param |= static_cast<LPARAM>(0xC0000000u);
    }
    return param;
}

// A key press as TranslateMessage delivers it: down, the character if the key makes one, up.
SendOutcome pressKey(Driver& d, HWND control, const Key& key) {
    SendOutcome outcome = d.sendWatched(control, WM_KEYDOWN, key.vk, keyParam(key.vk, false));
    if (outcome.messageBox != nullptr) {
        return outcome;
    }
    if (key.ch != 0) {
        outcome = d.sendWatched(control, WM_CHAR, static_cast<unsigned char>(key.ch),
                                keyParam(key.vk, false));
        if (outcome.messageBox != nullptr) {
            return outcome;
        }
    }
    return d.sendWatched(control, WM_KEYUP, key.vk, keyParam(key.vk, true));
}

void postKey(HWND target, WORD vk) {
    PostMessageW(target, WM_KEYDOWN, vk, keyParam(vk, false));
    PostMessageW(target, WM_KEYUP, vk, keyParam(vk, true));
}

// --- Wine's system tray ---------------------------------------------------------------------

HWND wineTrayWindow() {
    HWND tray = FindWindowA(nullptr, "Wine System Tray");
    if (tray == nullptr) {
        fail("no Wine System Tray window");
    }
    return tray;
}

// Screen position of the middle of the tray's first icon: Wine lays the icons out from the left
// of the tray window's client area, each a small icon with a 2-pixel border around it.
POINT trayIconCentre() {
    HWND tray = wineTrayWindow();
    POINT origin{0, 0};
    ClientToScreen(tray, &origin);
    const int width = GetSystemMetrics(SM_CXSMICON) + 4;
    const int height = GetSystemMetrics(SM_CYSMICON) + 4;
    return {origin.x + width / 2, origin.y + height / 2};
}

// The text of a tip the tray shows now: a visible tooltip window of the tray's process. Its
// text is the tip of the tool it shows (Wine's tooltips answer WM_GETTEXT with it).
std::string shownTrayTip(unsigned timeoutMs) {
    const DWORD trayProcess = processOf(wineTrayWindow());
    std::string shown;
    waitFor(timeoutMs, [&] {
        for (HWND tip : windowsOfClass(trayProcess, TOOLTIPS_CLASSA)) {
            shown = toAnsi(windowTextW(tip, timeoutMs));
            if (!shown.empty()) {
                return true;
            }
        }
        return false;
    });
    if (shown.empty()) {
        fail("the tray shows no tip (rest the pointer on the icon first: tray-point)");
    }
    return shown;
}

// --- commands -----------------------------------------------------------------------------

using Args = std::vector<std::string>;

struct Command {
    const char* name;
    const char* args;
    const char* help;
    std::function<void(Driver&, const Args&)> run;
};

void printLines(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        emit(line);
    }
}

int pageIndex(Driver& d, HWND tab, const std::string& which) {
    if (!which.empty() && which[0] == '=') {
        const auto captions = tabCaptions(d, tab);
        const auto it = std::find(captions.begin(), captions.end(), which.substr(1));
        if (it == captions.end()) {
            fail("no tab captioned '" + which.substr(1) + "'");
        }
        return static_cast<int>(it - captions.begin());
    }
    return static_cast<int>(requireInt(which, "page"));
}

void clickTab(Driver& d, HWND tab, int index) {
    const LRESULT count = d.send(tab, TCM_GETITEMCOUNT);
    if (index < 0 || index >= count) {
        fail("no tab " + std::to_string(index) + " (the control has " + std::to_string(count) +
             ")");
    }
    RemoteBuffer remote(d.process(), sizeof(RECT));
    RECT rect{};
    remote.write(0, &rect, sizeof rect);
    if (!d.send(tab, TCM_GETITEMRECT, static_cast<WPARAM>(index),
                static_cast<LPARAM>(remote.at(0)))) {
        fail("no rectangle for tab " + std::to_string(index));
    }
    remote.read(0, &rect, sizeof rect);
    const SendOutcome outcome =
        mouseClick(d, tab, (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2, false);
    d.reportBox(outcome);
    if (outcome.messageBox == nullptr) {
        const LRESULT current = d.send(tab, TCM_GETCURSEL);
        if (current != index) {
            fail("tab " + std::to_string(index) + " was clicked but tab " +
                 std::to_string(current) + " is current");
        }
    }
}

HWND openMenu(Driver& d) {
    const std::vector<HWND> open = windowsOfClass(d.pid(), kMenuClass);
    if (!open.empty()) {
        return open.front();
    }
    PostMessageW(d.window(), wlan::ids::kTrayCallbackMessage, 0, WM_RBUTTONUP);
    HWND menu = nullptr;
    if (!d.waitUntil([&] {
            const auto menus = windowsOfClass(d.pid(), kMenuClass);
            menu = menus.empty() ? nullptr : menus.front();
            return menu != nullptr;
        })) {
        fail("the tray menu did not open within " + std::to_string(d.timeoutMs) + " ms");
    }
    return menu;
}

// The program's poll tick can run inside the menu's modal loop (the loop dispatches the timer)
// and let waiting messages run, which hands keys meant for the menu to the menu window's own
// procedure, where they are lost as a user's would be. So the keys, chosen to mean the same
// when they arrive twice (Home, End, Return, Escape), are posted again every half second until
// the menu closes.
void closeMenu(Driver& d, HWND menu, const std::vector<WORD>& keys) {
    const auto closed = [&] { return !IsWindow(menu) || !IsWindowVisible(menu); };
    const auto deadline = Clock::now() + std::chrono::milliseconds(d.timeoutMs);
    do {
        for (WORD vk : keys) {
            postKey(menu, vk);
        }
        if (waitFor(500, closed)) {
            return;
        }
    } while (Clock::now() < deadline);
    fail("the tray menu stayed open");
}

// The menu posts the chosen item's WM_COMMAND to the window as it closes. A sent message is
// handled before waiting posted ones, so one round trip is no proof that the command ran; two,
// with a pause between, let the window's thread reach its message loop again.
void settle(HWND window, unsigned timeoutMs) {
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, timeoutMs, &ignored);
    Sleep(50);
    SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, timeoutMs, &ignored);
}

std::string yesNo(bool value) {
    return value ? "1" : "0";
}

void waitProcessExit(Driver& d, HANDLE process) {
    const DWORD wait = WaitForSingleObject(process, d.timeoutMs);
    if (wait != WAIT_OBJECT_0) {
        fail("the program did not end within " + std::to_string(d.timeoutMs) + " ms");
    }
    DWORD code = 0;
    GetExitCodeProcess(process, &code);
    emitAs("exit", std::to_string(code));
}

// Presses the box's OK button (Cancel on a box without one) as a user's click does, and waits
// for the box to close.
void pressOk(Driver& d, HWND box) {
    HWND button = GetDlgItem(box, IDOK);
    if (button == nullptr) {
        button = GetDlgItem(box, IDCANCEL);
    }
    if (button != nullptr) {
        PostMessageW(button, BM_CLICK, 0, 0);
    } else {
        PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    }
    if (!d.waitUntil([&] { return !IsWindow(box) || !IsWindowVisible(box); })) {
        fail("the message box stayed open");
    }
}

BOOL CALLBACK countWindowTree(HWND window, LPARAM state) {
    auto& [pid, count] = *reinterpret_cast<std::pair<DWORD, long long>*>(state);
    if (processOf(window) == pid) {
        count += 1 + static_cast<long long>(childWindows(window).size());
    }
    return TRUE;
}

// The number of handles the system's handle list gives the process `pid`; -1 when the list
// cannot be read.
long long handlesInSystemList(DWORD pid) {
    constexpr auto kInfoLengthMismatch = static_cast<NTSTATUS>(0xC0000004L);
    std::vector<unsigned char> buffer(256 * 1024);
    for (int attempt = 0; attempt < 8; ++attempt) {
        ULONG needed = 0;
        const NTSTATUS status = NtQuerySystemInformation(
            SystemHandleInformation, buffer.data(), static_cast<ULONG>(buffer.size()), &needed);
        if (status == kInfoLengthMismatch) {
            buffer.resize(std::max<std::size_t>(buffer.size() * 2, needed));
            continue;
        }
        if (status < 0) {
            return -1;
        }
        const auto* list = reinterpret_cast<const SYSTEM_HANDLE_INFORMATION*>(buffer.data());
        const std::size_t room = (buffer.size() - offsetof(SYSTEM_HANDLE_INFORMATION, Handle)) /
                                 sizeof(SYSTEM_HANDLE_ENTRY);
        const std::size_t entries = std::min<std::size_t>(list->Count, room);
        long long count = 0;
        for (std::size_t i = 0; i < entries; ++i) {
            count += list->Handle[i].OwnerPid == pid ? 1 : 0;
        }
        return count;
    }
    return -1;
}

// The program's resource figures, through the standard process functions:
//   process-stats.user=N, .gdi=N, .handles=N, .private=N, .windows=N [, .notes=...]
// Windows counts some USER and GDI objects, handles and private bytes for every running GUI
// process, so a 0 there means that the system does not provide the figure. Wine 8 answers
// GetGuiResources with 0 (not implemented), GetProcessHandleCount with 0 and PrivateUsage with
// 0. USER and GDI objects are then printed as n/a; the handles are counted in the system's
// handle list instead, and the private bytes taken from PagefileUsage, which the documentation
// defines as the same commit charge; "notes" names each figure read that other way.
// "windows" counts the process's windows, top-level and their descendants: the USER objects
// that can be counted everywhere.
void processStats(Driver& d) {
    const HANDLE process = d.process();
    std::string notes;
    const auto figure = [](const char* name, unsigned long long value) {
        emitAs(g_key + "." + name, value != 0 ? std::to_string(value) : "n/a");
    };
    const DWORD user = GetGuiResources(process, GR_USEROBJECTS);
    const DWORD gdi = GetGuiResources(process, GR_GDIOBJECTS);
    DWORD handleCount = 0;
    unsigned long long handles =
        GetProcessHandleCount(process, &handleCount) != FALSE ? handleCount : 0;
    if (handles == 0) {
        const long long listed = handlesInSystemList(d.pid());
        if (listed > 0) {
            handles = static_cast<unsigned long long>(listed);
            notes += ",handles:system-handle-list";
        }
    }
    PROCESS_MEMORY_COUNTERS_EX memory{};
    memory.cb = sizeof memory;
    unsigned long long privateBytes = 0;
    if (GetProcessMemoryInfo(process, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory),
                             sizeof memory)) {
        privateBytes = memory.PrivateUsage;
        if (privateBytes == 0 && memory.PagefileUsage != 0) {
            privateBytes = memory.PagefileUsage;
            notes += ",private:PagefileUsage";
        }
    }
    std::pair<DWORD, long long> windows{d.pid(), 0};
    EnumWindows(countWindowTree, reinterpret_cast<LPARAM>(&windows));
    figure("user", user);
    figure("gdi", gdi);
    figure("handles", handles);
    figure("private", privateBytes);
    // Counted windows are never 0 while the program runs: its main window is one.
    figure("windows", static_cast<unsigned long long>(windows.second));
    if (!notes.empty()) {
        emitAs(g_key + ".notes", notes.substr(1));
    }
}

std::vector<Command> commands() {
    auto ctl = [](Driver& d, const std::string& name) { return d.control(name); };
    return {
        // Waiting and the window itself.
        {"wait-window", "", "wait until the main window is shown (its start-up is over)",
         [](Driver& d, const Args&) {
             if (!d.waitUntil([&] { return IsWindowVisible(d.window()) != FALSE; })) {
                 fail("the window exists but was not shown within " + std::to_string(d.timeoutMs) +
                      " ms");
             }
         }},
        {"wait-exists", "", "wait until the main window exists, shown or not",
         [](Driver& d, const Args&) { d.window(); }},
        {"wait-gone", "", "wait until no window of the class is left",
         [](Driver& d, const Args&) {
             if (!d.waitUntil(
                     [&] { return FindWindowA(d.windowClass.c_str(), nullptr) == nullptr; })) {
                 fail("the window is still there after " + std::to_string(d.timeoutMs) + " ms");
             }
         }},
        {"count-windows", "", "number of top-level windows of the class",
         [](Driver& d, const Args&) {
             int count = 0;
             for (HWND w : topLevelWindows()) {
                 count += classIs(w, d.windowClass.c_str()) ? 1 : 0;
             }
             emit(std::to_string(count));
         }},
        {"pid", "", "the program's process id",
         [](Driver& d, const Args&) { emit(std::to_string(d.pid())); }},
        {"title", "", "the window title",
         [](Driver& d, const Args&) { emit(toAnsi(windowTextW(d.window(), d.timeoutMs))); }},
        {"iconic", "", "1 when the window is minimized",
         [](Driver& d, const Args&) { emit(yesNo(IsIconic(d.window()))); }},
        {"window-visible", "", "1 when the window is visible",
         [](Driver& d, const Args&) { emit(yesNo(IsWindowVisible(d.window()))); }},
        {"query", "ITEM", "the window's answer to the diagnostics query (a number or a name)",
         [](Driver& d, const Args& a) {
             const auto it = queryItems().find(a[0]);
             const long long item =
                 it != queryItems().end() ? it->second : requireInt(a[0], "ITEM");
             emit(std::to_string(static_cast<int>(
                 d.send(d.window(), wlan::ids::kQueryStateMessage, static_cast<WPARAM>(item)))));
         }},
        {"wait-query", "ITEM VALUE", "wait until the diagnostics query answers VALUE",
         [](Driver& d, const Args& a) {
             const auto it = queryItems().find(a[0]);
             const long long item =
                 it != queryItems().end() ? it->second : requireInt(a[0], "ITEM");
             const long long want = requireInt(a[1], "VALUE");
             long long last = 0;
             if (!d.waitUntil([&] {
                     last = static_cast<int>(d.send(d.window(), wlan::ids::kQueryStateMessage,
                                                    static_cast<WPARAM>(item)));
                     return last == want;
                 })) {
                 fail("query " + a[0] + " is " + std::to_string(last) + ", not " + a[1] +
                      ", after " + std::to_string(d.timeoutMs) + " ms");
             }
         }},
        {"sleep", "MS", "wait MS milliseconds",
         [](Driver&, const Args& a) { Sleep(static_cast<DWORD>(requireInt(a[0], "MS"))); }},
        {"list", "", "every child control: id, name, class, visible, enabled, text",
         [](Driver& d, const Args&) {
             const std::vector<HWND> children = childWindows(d.window());
             for (HWND child : children) {
                 const int id = GetDlgCtrlID(child);
                 std::string name = "-";
                 for (const auto& entry : wlan::ids::kControlNames) {
                     if (entry.id == id) {
                         name = entry.name;
                     }
                 }
                 emit(std::to_string(id) + " " + name + " " + className(child) +
                      " visible=" + yesNo(IsWindowVisible(child)) +
                      " enabled=" + yesNo(IsWindowEnabled(child)) + " text=" + textOf(d, child));
             }
         }},
        // Controls.
        {"text", "CTRL", "a control's text (a drop-down list: its selected item)",
         [ctl](Driver& d, const Args& a) { emit(textOf(d, ctl(d, a[0]))); }},
        {"wait-text", "CTRL TEXT", "wait until the control's text is TEXT",
         [ctl](Driver& d, const Args& a) {
             const HWND c = ctl(d, a[0]);
             std::string last;
             if (!d.waitUntil([&] {
                     last = textOf(d, c);
                     return last == a[1];
                 })) {
                 fail(a[0] + " shows '" + last + "', not '" + a[1] + "', after " +
                      std::to_string(d.timeoutMs) + " ms");
             }
         }},
        {"enabled", "CTRL", "1 when the control is enabled",
         [ctl](Driver& d, const Args& a) { emit(yesNo(IsWindowEnabled(ctl(d, a[0])))); }},
        {"visible", "CTRL", "1 when the control is visible",
         [ctl](Driver& d, const Args& a) { emit(yesNo(IsWindowVisible(ctl(d, a[0])))); }},
        {"rect", "CTRL|window", "screen position and size: x y width height",
         [ctl](Driver& d, const Args& a) {
             RECT r{};
             GetWindowRect(a[0] == "window" ? d.window() : ctl(d, a[0]), &r);
             emit(std::to_string(r.left) + " " + std::to_string(r.top) + " " +
                  std::to_string(r.right - r.left) + " " + std::to_string(r.bottom - r.top));
         }},
        {"class", "CTRL", "the control's window class",
         [ctl](Driver& d, const Args& a) { emit(className(ctl(d, a[0]))); }},
        {"items", "CTRL", "a combo box's items, one per line",
         [ctl](Driver& d, const Args& a) {
             const HWND c = ctl(d, a[0]);
             requireClass(c, "ComboBox", a[0]);
             printLines(comboItems(d, c));
         }},
        {"selected", "CTRL", "a combo box's selected index (-1: none)",
         [ctl](Driver& d, const Args& a) {
             const HWND c = ctl(d, a[0]);
             requireClass(c, "ComboBox", a[0]);
             emit(std::to_string(static_cast<int>(d.send(c, CB_GETCURSEL))));
         }},
        {"readonly", "CTRL", "1 when the edit is read-only",
         [ctl](Driver& d, const Args& a) {
             const HWND c = ctl(d, a[0]);
             requireClass(c, "Edit", a[0]);
             emit(yesNo((GetWindowLongW(c, GWL_STYLE) & ES_READONLY) != 0));
         }},
        {"limit", "CTRL", "the edit's length limit",
         [ctl](Driver& d, const Args& a) {
             const HWND c = ctl(d, a[0]);
             requireClass(c, "Edit", a[0]);
             emit(std::to_string(static_cast<unsigned long>(d.send(c, EM_GETLIMITTEXT))));
         }},
        {"trackbar", "CTRL", "a track bar's position, minimum and maximum",
         [ctl](Driver& d, const Args& a) {
             const HWND c = ctl(d, a[0]);
             requireClass(c, TRACKBAR_CLASSA, a[0]);
             emit(std::to_string(d.send(c, TBM_GETPOS)) + " " +
                  std::to_string(d.send(c, TBM_GETRANGEMIN)) + " " +
                  std::to_string(d.send(c, TBM_GETRANGEMAX)));
         }},
        {"progress", "CTRL", "a progress bar's position",
         [ctl](Driver& d, const Args& a) {
             const HWND c = ctl(d, a[0]);
             requireClass(c, PROGRESS_CLASSA, a[0]);
             emit(std::to_string(d.send(c, PBM_GETPOS)));
         }},
        {"columns", "CTRL", "the grid's columns: width and heading per line",
         [ctl](Driver& d, const Args& a) {
             const HWND c = ctl(d, a[0]);
             requireClass(c, WC_LISTVIEWA, a[0]);
             const int count = gridColumnCount(d, c);
             for (int i = 0; i < count; ++i) {
                 emit(std::to_string(d.send(c, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(i))) + " " +
                      gridHeading(d, c, i));
             }
         }},
        {"rows", "CTRL", "the grid's number of item rows (rows 1..n; row 0 holds the headings)",
         [ctl](Driver& d, const Args& a) {
             const HWND c = ctl(d, a[0]);
             requireClass(c, WC_LISTVIEWA, a[0]);
             emit(std::to_string(d.send(c, LVM_GETITEMCOUNT)));
         }},
        {"cell", "CTRL ROW COL", "one grid cell (row 0: the headings)",
         [ctl](Driver& d, const Args& a) {
             const HWND c = ctl(d, a[0]);
             requireClass(c, WC_LISTVIEWA, a[0]);
             emit(gridCell(d, c, static_cast<int>(requireInt(a[1], "ROW")),
                           static_cast<int>(requireInt(a[2], "COL"))));
         }},
        {"grid", "CTRL", "every grid row from row 0, cells joined by '|'",
         [ctl](Driver& d, const Args& a) {
             const HWND c = ctl(d, a[0]);
             requireClass(c, WC_LISTVIEWA, a[0]);
             const int columns = gridColumnCount(d, c);
             const int rows = static_cast<int>(d.send(c, LVM_GETITEMCOUNT));
             for (int row = 0; row <= rows; ++row) {
                 std::string line;
                 for (int col = 0; col < columns; ++col) {
                     line += (col > 0 ? "|" : "") + gridCell(d, c, row, col);
                 }
                 emit(line);
             }
         }},
        {"selected-row", "CTRL", "the grid's selected row (1..n; -1: none)",
         [ctl](Driver& d, const Args& a) {
             const HWND c = ctl(d, a[0]);
             requireClass(c, WC_LISTVIEWA, a[0]);
             emit(std::to_string(gridSelectedRow(d, c)));
         }},
        {"tabs", "", "the page captions of MainPageControl, one per line",
         [ctl](Driver& d, const Args&) {
             const HWND c = ctl(d, "MainPageControl");
             requireClass(c, WC_TABCONTROLA, "MainPageControl");
             printLines(tabCaptions(d, c));
         }},
        {"current-page", "", "the index of MainPageControl's current page",
         [ctl](Driver& d, const Args&) {
             emit(std::to_string(d.send(ctl(d, "MainPageControl"), TCM_GETCURSEL)));
         }},
        // Actions.
        {"click", "CTRL", "press a button",
         [ctl](Driver& d, const Args& a) {
             d.reportBox(d.sendWatched(d.usable(a[0]), BM_CLICK, 0, 0));
         }},
        {"select", "CTRL INDEX|=TEXT", "choose a combo box item as a user does",
         [ctl](Driver& d, const Args& a) {
             const HWND c = d.usable(a[0]);
             requireClass(c, "ComboBox", a[0]);
             long long index = 0;
             if (!a[1].empty() && a[1][0] == '=') {
                 const auto items = comboItems(d, c);
                 const auto it = std::find(items.begin(), items.end(), a[1].substr(1));
                 if (it == items.end()) {
                     fail(a[0] + " has no item '" + a[1].substr(1) + "'");
                 }
                 index = it - items.begin();
             } else {
                 index = requireInt(a[1], "INDEX");
             }
             const LRESULT count = d.send(c, CB_GETCOUNT);
             if (index < 0 || index >= count) {
                 fail(a[0] + " has no item " + std::to_string(index) + " (it has " +
                      std::to_string(count) + ")");
             }
             d.send(c, CB_SETCURSEL, static_cast<WPARAM>(index));
             d.reportBox(d.sendWatched(GetParent(c), WM_COMMAND,
                                       MAKEWPARAM(GetDlgCtrlID(c), CBN_SELCHANGE),
                                       reinterpret_cast<LPARAM>(c)));
         }},
        {"type", "CTRL TEXT",
         "type characters into a control (escapes: \\b \\r \\t \\e \\\\ \\xHH)",
         [ctl](Driver& d, const Args& a) {
             const HWND c = d.usable(a[0]);
             for (char ch : unescape(a[1])) {
                 const SendOutcome outcome =
                     d.sendWatched(c, WM_CHAR, static_cast<unsigned char>(ch), 1, true);
                 if (outcome.messageBox != nullptr) {
                     d.reportBox(outcome);
                     return;
                 }
             }
         }},
        {"clear", "CTRL", "select all of an edit's text and press Backspace",
         [ctl](Driver& d, const Args& a) {
             const HWND c = d.usable(a[0]);
             requireClass(c, "Edit", a[0]);
             d.send(c, EM_SETSEL, 0, -1);
             d.reportBox(d.sendWatched(c, WM_CHAR, VK_BACK, 1));
         }},
        {"settext", "CTRL TEXT", "set a control's text as the program would (WM_SETTEXT)",
         [ctl](Driver& d, const Args& a) {
             std::wstring wide(a[1].size() + 1, L'\0');
             const int n = MultiByteToWideChar(CP_ACP, 0, a[1].c_str(), -1, wide.data(),
                                               static_cast<int>(wide.size()));
             wide.resize(n > 0 ? static_cast<std::size_t>(n) : 1);
             d.reportBox(d.sendWatched(ctl(d, a[0]), WM_SETTEXT, 0,
                                       reinterpret_cast<LPARAM>(wide.c_str())));
         }},
        {"key", "CTRL KEY",
         "press a key on a control (return, escape, back, tab, space, left, "
         "right, up, down, home, end, pageup, pagedown, delete)",
         [ctl](Driver& d, const Args& a) {
             d.reportBox(pressKey(d, d.usable(a[0]), keyNamed(a[1])));
         }},
        {"track", "CTRL VALUE", "move a track bar to VALUE with the keyboard",
         [ctl](Driver& d, const Args& a) {
             const HWND c = d.usable(a[0]);
             requireClass(c, TRACKBAR_CLASSA, a[0]);
             const LRESULT target = static_cast<LRESULT>(requireInt(a[1], "VALUE"));
             const LRESULT low = d.send(c, TBM_GETRANGEMIN);
             const LRESULT high = d.send(c, TBM_GETRANGEMAX);
             if (target < low || target > high) {
                 fail(a[1] + " is outside the track bar's range " + std::to_string(low) + ".." +
                      std::to_string(high));
             }
             const LRESULT page = d.send(c, TBM_GETPAGESIZE);
             const LRESULT line = std::max<LRESULT>(d.send(c, TBM_GETLINESIZE), 1);
             for (int presses = 0;; ++presses) {
                 const LRESULT pos = d.send(c, TBM_GETPOS);
                 if (pos == target) {
                     break;
                 }
                 if (presses > 10000) {
                     fail("the track bar did not reach " + a[1]);
                 }
                 const LRESULT distance = target - pos;
                 const char* key = nullptr;
                 if (target == high) {
                     key = "end";
                 } else if (target == low) {
                     key = "home";
                 } else if (page > 0 && std::abs(distance) >= page) {
                     key = distance > 0 ? "pagedown" : "pageup";
                 } else if (std::abs(distance) >= line) {
                     key = distance > 0 ? "right" : "left";
                 } else {
                     fail("the track bar moves in steps of " + std::to_string(line) +
                          " and cannot reach " + a[1]);
                 }
                 const SendOutcome outcome = pressKey(d, c, keyNamed(key));
                 if (outcome.messageBox != nullptr) {
                     d.reportBox(outcome);
                     return;
                 }
                 if (d.send(c, TBM_GETPOS) == pos) {
                     fail("the track bar does not move (disabled?)");
                 }
             }
         }},
        {"page", "INDEX|=CAPTION", "switch MainPageControl's page by clicking its tab",
         [ctl](Driver& d, const Args& a) {
             const HWND tab = d.usable("MainPageControl");
             requireClass(tab, WC_TABCONTROLA, "MainPageControl");
             clickTab(d, tab, pageIndex(d, tab, a[0]));
         }},
        {"dblclick-row", "CTRL ROW", "double-click a grid row (1..n)",
         [ctl](Driver& d, const Args& a) {
             const HWND c = d.usable(a[0]);
             requireClass(c, WC_LISTVIEWA, a[0]);
             const RECT r = gridRowRect(d, c, static_cast<int>(requireInt(a[1], "ROW")));
             d.reportBox(mouseClick(d, c, r.left + 10, (r.top + r.bottom) / 2, true));
         }},
        {"enter-row", "CTRL ROW", "click a grid row (1..n) and press Enter on it",
         [ctl](Driver& d, const Args& a) {
             const HWND c = d.usable(a[0]);
             requireClass(c, WC_LISTVIEWA, a[0]);
             const int row = static_cast<int>(requireInt(a[1], "ROW"));
             const RECT r = gridRowRect(d, c, row);
             SendOutcome outcome = mouseClick(d, c, r.left + 10, (r.top + r.bottom) / 2, false);
             if (outcome.messageBox == nullptr) {
                 if (gridSelectedRow(d, c) != row) {
                     fail("row " + a[1] + " did not become selected");
                 }
                 outcome = pressKey(d, c, keyNamed("return"));
             }
             d.reportBox(outcome);
         }},
        {"scroll-grid", "CTRL PIXELS", "scroll a grid sideways by PIXELS (negative: left)",
         [ctl](Driver& d, const Args& a) {
             const HWND c = d.usable(a[0]);
             requireClass(c, WC_LISTVIEWA, a[0]);
             d.send(c, LVM_SCROLL, static_cast<WPARAM>(requireInt(a[1], "PIXELS")), 0);
         }},
        // Message boxes.
        {"msgbox", "", "the text of the program's open message box (waits for one)",
         [](Driver& d, const Args&) {
             HWND box = nullptr;
             if (!d.waitUntil([&] {
                     const auto boxes = windowsOfClass(d.pid(), kDialogClass);
                     box = boxes.empty() ? nullptr : boxes.front();
                     return box != nullptr;
                 })) {
                 fail("no message box is open");
             }
             emitAs("msgbox.caption", toAnsi(windowTextW(box, d.timeoutMs)));
             emitAs("msgbox", messageBoxText(box, d.timeoutMs));
         }},
        {"no-msgbox", "", "fail when the program shows a message box",
         [](Driver& d, const Args&) {
             const auto boxes = windowsOfClass(d.pid(), kDialogClass);
             if (!boxes.empty()) {
                 fail("a message box is open: " + messageBoxText(boxes.front(), d.timeoutMs));
             }
         }},
        {"msgbox-count", "", "the number of message boxes the program has open",
         [](Driver& d, const Args&) {
             emit(std::to_string(windowsOfClass(d.pid(), kDialogClass).size()));
         }},
        {"msgbox-ok", "", "press OK on the program's open message box",
         [](Driver& d, const Args&) {
             const auto boxes = windowsOfClass(d.pid(), kDialogClass);
             if (boxes.empty()) {
                 fail("no message box is open");
             }
             HWND box = boxes.front();
             HWND button = GetDlgItem(box, IDOK);
             const WORD id = button != nullptr ? IDOK : IDCANCEL;
             PostMessageW(box, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                          reinterpret_cast<LPARAM>(button));
             if (!d.waitUntil([&] { return !IsWindow(box); })) {
                 fail("the message box stayed open");
             }
         }},
        {"msgbox-dismiss", "",
         "print how many message boxes the program has open, then press OK on one, if any",
         [](Driver& d, const Args&) {
             const auto boxes = windowsOfClass(d.pid(), kDialogClass);
             emit(std::to_string(boxes.size()));
             if (!boxes.empty()) {
                 pressOk(d, boxes.front());
             }
         }},
        {"process-stats", "",
         "the program's USER and GDI objects, handles, private bytes and windows (n/a: the "
         "system does not count it; notes: figures read another way)",
         [](Driver& d, const Args&) { processStats(d); }},
        // Tray icon and window.
        {"tray-menu", "", "open the tray menu (right button released over the icon)",
         [](Driver& d, const Args&) { openMenu(d); }},
        {"menu-choose", "restore|exit", "choose an item of the tray menu with the keyboard",
         [](Driver& d, const Args& a) {
             WORD first = 0;
             if (a[0] == "restore") {
                 first = VK_HOME;  // the first item
             } else if (a[0] == "exit") {
                 first = VK_END;  // the last
             } else {
                 throw UsageError("menu-choose takes restore or exit");
             }
             const HWND window = d.window();
             closeMenu(d, openMenu(d), {first, VK_RETURN});
             settle(window, d.timeoutMs);
         }},
        {"menu-close", "", "close the tray menu with Escape",
         [](Driver& d, const Args&) {
             const auto menus = windowsOfClass(d.pid(), kMenuClass);
             if (!menus.empty()) {
                 closeMenu(d, menus.front(), {VK_ESCAPE});
             }
         }},
        {"menu-open", "", "1 when a popup menu of the program is open",
         [](Driver& d, const Args&) { emit(yesNo(!windowsOfClass(d.pid(), kMenuClass).empty())); }},
        {"command", "ID", "send the window WM_COMMAND with a menu item (name or number)",
         [](Driver& d, const Args& a) {
             d.reportBox(
                 d.sendWatched(d.window(), WM_COMMAND, MAKEWPARAM(Driver::controlId(a[0]), 0), 0));
         }},
        {"redraw-tray", "", "repaint Wine's system tray window from scratch",
         [](Driver& d, const Args&) {
             // Wine's tray paints a changed icon over the old one without erasing it, so the
             // transparent parts of the new picture show the old; a screenshot wants a clean
             // repaint first.
             HWND tray = FindWindowA(nullptr, "Wine System Tray");
             if (tray == nullptr) {
                 fail("no Wine System Tray window");
             }
             RedrawWindow(tray, nullptr, nullptr,
                          RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
             d.send(tray, WM_NULL);
         }},
        {"tray-point", "", "screen position of the middle of the tray's first icon: x y",
         [](Driver&, const Args&) {
             const POINT at = trayIconCentre();
             emit(std::to_string(at.x) + " " + std::to_string(at.y));
         }},
        {"tray-tip", "", "the tip the tray shows for an icon under the pointer (waits for it)",
         [](Driver& d, const Args&) { emit(shownTrayTip(d.timeoutMs)); }},
        {"tray-dblclick", "", "double-click the tray icon",
         [](Driver& d, const Args&) {
             for (UINT mouse : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}) {
                 const SendOutcome outcome =
                     d.sendWatched(d.window(), wlan::ids::kTrayCallbackMessage, 0, mouse);
                 if (outcome.messageBox != nullptr) {
                     d.reportBox(outcome);
                     return;
                 }
             }
         }},
        {"minimize", "", "the window's minimize command",
         [](Driver& d, const Args&) {
             d.reportBox(d.sendWatched(d.window(), WM_SYSCOMMAND, SC_MINIMIZE, 0));
         }},
        {"close", "", "close the window and wait for the program to end; prints its exit code",
         [](Driver& d, const Args&) {
             const HANDLE process = d.process();
             PostMessageW(d.window(), WM_CLOSE, 0, 0);
             waitProcessExit(d, process);
         }},
        {"wait-exit", "", "wait for the program to end; prints its exit code",
         [](Driver& d, const Args&) { waitProcessExit(d, d.process()); }},
    };
}

void usage(const std::vector<Command>& table) {
    std::fputs(
        "usage: wlandrive [--timeout MS] [--class NAME] COMMAND [ARGS]... [COMMAND [ARGS]...]\n"
        "       wlandrive --serve   (one invocation per line of input; see the source)\n"
        "Runs the commands in order against the main window (class TMainForm unless --class);\n"
        "CTRL is a control name of the main window or its number. Each result is a line\n"
        "KEY=VALUE, KEY being the command and its arguments joined by dots (text.SSIDEdit);\n"
        "a box an action opens prints msgbox=TEXT. Commands:\n",
        stderr);
    for (const Command& c : table) {
        std::fprintf(stderr, "  %s %s\n      %s\n", c.name, c.args, c.help);
    }
}

std::size_t arity(const Command& command) {
    std::size_t count = 0;
    bool inWord = false;
    for (const char* p = command.args; *p != '\0'; ++p) {
        if (*p != ' ' && !inWord) {
            ++count;
        }
        inWord = *p != ' ';
    }
    return count;
}

// Runs one invocation's options and commands with a fresh driver; returns the exit code and
// prints a failure's message to `errors`.
int runCommands(const std::vector<Command>& table, const Args& all, std::FILE* errors) {
    Driver driver;
    std::string current;
    try {
        for (std::size_t i = 0; i < all.size();) {
            current = all[i];
            if (current == "--timeout" || current == "--class") {
                if (i + 1 >= all.size()) {
                    throw UsageError(current + " needs a value");
                }
                if (current == "--timeout") {
                    driver.timeoutMs = static_cast<unsigned>(requireInt(all[i + 1], "--timeout"));
                } else {
                    driver.windowClass = all[i + 1];
                }
                i += 2;
                continue;
            }
            const auto it = std::find_if(table.begin(), table.end(),
                                         [&](const Command& c) { return current == c.name; });
            if (it == table.end()) {
                throw UsageError("unknown command '" + current + "' (--help lists them)");
            }
            const std::size_t n = arity(*it);
            if (i + 1 + n > all.size()) {
                throw UsageError(current + " takes " + it->args);
            }
            const Args args(all.begin() + static_cast<std::ptrdiff_t>(i + 1),
                            all.begin() + static_cast<std::ptrdiff_t>(i + 1 + n));
            g_key = current;
            for (const std::string& arg : args) {
                g_key += "." + arg;
            }
            it->run(driver, args);
            i += 1 + n;
        }
    } catch (const UsageError& e) {
        std::fprintf(errors, "wlandrive: %s\n", e.what());
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(errors, "wlandrive: %s: %s\n", current.c_str(), e.what());
        return 1;
    }
    return 0;
}

// --serve: one invocation per line of standard input, for a test script that would otherwise
// start a process per call (seconds each under emulation). A line holds the arguments
// separated by 0x1F, a line feed inside an argument written as 0x1E. The answer is the
// invocation's output, then one line 0x1D EXIT-CODE 0x1D MESSAGE (the failure's message, its
// line feeds written as 0x1E). The server ends at the end of its input.
constexpr char kServeArgSeparator = '\x1f';
constexpr char kServeLineFeed = '\x1e';
constexpr char kServeEnd = '\x1d';

int serve(const std::vector<Command>& table) {
    std::string line;
    for (int c = std::getchar(); c != EOF; c = std::getchar()) {
        if (c != '\n') {
            line += static_cast<char>(c);
            continue;
        }
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        Args args(1);
        for (char ch : line) {
            if (ch == kServeArgSeparator) {
                args.emplace_back();
            } else {
                args.back() += ch == kServeLineFeed ? '\n' : ch;
            }
        }
        line.clear();
        std::string message;
        int rc = 0;
        {
            // The failure's message, caught in a temporary file (the C runtime of Windows
            // has no memory streams).
            std::FILE* errors = std::tmpfile();
            if (errors == nullptr) {
                std::fprintf(stderr, "wlandrive: --serve: no temporary file\n");
                return 1;
            }
            rc = runCommands(table, args, errors);
            std::rewind(errors);
            for (int e = std::fgetc(errors); e != EOF; e = std::fgetc(errors)) {
                message += e == '\n' ? kServeLineFeed : static_cast<char>(e);
            }
            std::fclose(errors);
        }
        while (!message.empty() && message.back() == kServeLineFeed) {
            message.pop_back();
        }
        std::printf("%c%d%c%s\n", kServeEnd, rc, kServeEnd, message.c_str());
        std::fflush(stdout);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stdin), _O_BINARY);
    const std::vector<Command> table = commands();
    const Args all(argv + 1, argv + argc);
    if (all.empty() || all[0] == "--help" || all[0] == "-h") {
        usage(table);
        return all.empty() ? 2 : 0;
    }
    if (all.size() == 1 && all[0] == "--serve") {
        return serve(table);
    }
    return runCommands(table, all, stderr);
}
