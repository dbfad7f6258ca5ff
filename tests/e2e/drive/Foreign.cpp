// wlandrive's commands that send the main window what any other program on the desktop could:
// the window's own messages naming an address in the program, a window of another program (the
// driver's), or creation data of their own. The scenarios show with them that the program
// writes nowhere it is told and acts on no window that is not its own. And another program's
// main window with the program's class name, for the starts that look for the program's.
#include <windows.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <future>
#include <memory>
#include <thread>
#include <utility>

#include "Command.h"
#include "ui/win32/PrivateMessages.h"

namespace wlandrive {

namespace {

// `size` bytes of the program's memory at `address`, read without changing them.
std::vector<std::uint8_t> peek(Driver& d, std::uintptr_t address, std::size_t size) {
    std::vector<std::uint8_t> bytes(size);
    SIZE_T got = 0;
    if (!ReadProcessMemory(d.process(), reinterpret_cast<const void*>(address), bytes.data(), size,
                           &got) ||
        got != size) {
        fail("cannot read the program's memory at " + hex(address) + " (" + lastErrorText() + ")");
    }
    return bytes;
}

template <typename Record>
Record peekRecord(Driver& d, std::uintptr_t address) {
    const std::vector<std::uint8_t> bytes = peek(d, address, sizeof(Record));
    Record record{};
    std::copy(bytes.begin(), bytes.end(), reinterpret_cast<std::uint8_t*>(&record));
    return record;
}

// The program's image: where its main window's module lies (the instance it made the window
// with), and the import address table in it, through which every call of a system function
// goes.
std::uintptr_t imageBase(Driver& d) {
    const auto base = static_cast<std::uintptr_t>(GetWindowLongPtrW(d.window(), GWLP_HINSTANCE));
    if (base == 0) {
        fail("the window names no module");
    }
    return base;
}

std::uintptr_t importTable(Driver& d) {
    d.requireSameBitness();
    const std::uintptr_t base = imageBase(d);
    const auto dos = peekRecord<IMAGE_DOS_HEADER>(d, base);
    const auto nt =
        peekRecord<IMAGE_NT_HEADERS>(d, base + static_cast<std::uintptr_t>(dos.e_lfanew));
    if (dos.e_magic != IMAGE_DOS_SIGNATURE || nt.Signature != IMAGE_NT_SIGNATURE) {
        fail("the program's image has no PE header at " + hex(base));
    }
    const IMAGE_DATA_DIRECTORY& table = nt.OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IAT];
    if (table.VirtualAddress == 0) {
        fail("the program's image has no import address table");
    }
    return base + table.VirtualAddress;
}

// The text query with an address of the program's in both of its parameters: in lParam, where
// the program once copied the text to, and in wParam, where it takes the caller's window now;
// and with windows of the program's own as the caller's. "refused" when every answer is -1 and
// the bytes at the address are as before; else what happened.
void foreignTextQuery(Driver& d, const Args& a) {
    using wlan::ids::kQueryTextMessage;
    std::uintptr_t address = 0;
    std::vector<WPARAM> callers;
    if (a[0] == "image-base" || a[0] == "import-table") {
        address = a[0] == "image-base" ? imageBase(d) : importTable(d);
        callers.push_back(static_cast<WPARAM>(address));
    } else if (a[0] == "own-windows") {
        callers.push_back(reinterpret_cast<WPARAM>(d.window()));
        callers.push_back(reinterpret_cast<WPARAM>(GetWindow(d.window(), GW_CHILD)));
    } else {
        throw UsageError("foreign-text-query takes image-base, import-table or own-windows");
    }
    constexpr std::size_t kWatched = 64;
    const std::vector<std::uint8_t> before =
        address != 0 ? peek(d, address, kWatched) : std::vector<std::uint8_t>{};
    std::string answers;
    bool refused = true;
    auto ask = [&](WPARAM wParam, LPARAM lParam) {
        const LRESULT answer = d.send(d.window(), kQueryTextMessage, wParam, lParam);
        answers += (answers.empty() ? "" : ",") + std::to_string(answer);
        refused = refused && answer == -1;
    };
    if (address != 0) {
        ask(wlan::ids::kQueryTextBalloonTitle, static_cast<LPARAM>(address));
    }
    for (const WPARAM caller : callers) {
        ask(caller, wlan::ids::kQueryTextBalloonTitle);
    }
    const bool unchanged = address == 0 || peek(d, address, kWatched) == before;
    emit(refused && unchanged ? std::string("refused")
                              : "answered " + answers + (unchanged ? "" : ", bytes changed"));
}

// The binding's own messages that name a window, with a window of the driver's; and the
// creation message with creation data naming the program's image. Sent, so that the command
// returns once the program has handled them; a program that stopped answering fails it.
void foreignMessage(Driver& d, const Args& a) {
    const auto stranger = reinterpret_cast<LPARAM>(d.replyWindow().handle());
    if (a[0] == "restore-grid") {
        // The main window and each page window hear this one.
        d.send(d.window(), wlan::ui::win32::kRestoreGridSelection, 0, stranger);
        for (HWND child : childWindows(d.window())) {
            if (GetParent(child) == d.window()) {
                d.send(child, wlan::ui::win32::kRestoreGridSelection, 0, stranger);
            }
        }
    } else if (a[0] == "pass-focus") {
        d.send(d.window(), wlan::ui::win32::kPassFocusOn, 0, stranger);
    } else if (a[0] == "nccreate") {
        CREATESTRUCTW create{};
        create.lpCreateParams = reinterpret_cast<void*>(imageBase(d));
        d.send(d.window(), WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&create));
    } else {
        throw UsageError("foreign-message takes restore-grid, pass-focus or nccreate");
    }
}

// Another program's main window of the program's class (a name that programs of a common
// application framework share), hidden, on a thread of its own that answers its messages: a
// WM_COPYDATA it is sent, which it does not know, it answers with 0 as such a window does, and
// counts. It stays across the server's invocations until foreign-window close. Opened with
// "open-marked", the driver also holds the named event that marks a running copy of the
// program, as a program that shares that name would.
struct ForeignWindow {
    std::thread thread;
    DWORD threadId = 0;
    HANDLE event = nullptr;
};
std::unique_ptr<ForeignWindow> foreignWindow;
std::atomic<int> foreignCommands{0};

LRESULT CALLBACK foreignProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COPYDATA) {
        ++foreignCommands;
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

void foreignWindowOpen(const Args& a) {
    if (foreignWindow) {
        throw UsageError("foreign-window open: it is open already");
    }
    auto made = std::make_unique<ForeignWindow>();
    if (a[0] == "open-marked") {
        made->event = CreateEventA(nullptr, TRUE, FALSE, wlan::ids::kInstanceEventName);
        if (made->event == nullptr) {
            fail(std::string("cannot make the event ") + wlan::ids::kInstanceEventName + " (" +
                 lastErrorText() + ")");
        }
    }
    std::promise<DWORD> ready;
    std::future<DWORD> started = ready.get_future();
    made->thread = std::thread([ready = std::move(ready)]() mutable {
        WNDCLASSEXA windowClass{};
        windowClass.cbSize = sizeof(windowClass);
        windowClass.lpfnWndProc = foreignProcedure;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = wlan::ids::kMainWindowClass;
        RegisterClassExA(&windowClass);
        // Topmost: the first of its class that a search by class name meets.
        HWND window = CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, wlan::ids::kMainWindowClass,
                                      "Another program", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                      GetModuleHandleA(nullptr), nullptr);
        ready.set_value(window != nullptr ? GetCurrentThreadId() : 0);
        if (window == nullptr) {
            return;
        }
        MSG message;
        while (GetMessageA(&message, nullptr, 0, 0) > 0) {
            DispatchMessageA(&message);
        }
        DestroyWindow(window);
    });
    made->threadId = started.get();
    if (made->threadId == 0) {
        made->thread.join();
        if (made->event != nullptr) {
            CloseHandle(made->event);
        }
        fail("cannot make the foreign window");
    }
    foreignCommands = 0;
    foreignWindow = std::move(made);
    emit("open");
}

// Ends the window (and its event); the result is how many WM_COPYDATA it was sent.
void foreignWindowClose() {
    if (!foreignWindow) {
        throw UsageError("foreign-window close: none is open");
    }
    PostThreadMessageA(foreignWindow->threadId, WM_QUIT, 0, 0);
    foreignWindow->thread.join();
    if (foreignWindow->event != nullptr) {
        CloseHandle(foreignWindow->event);
    }
    foreignWindow.reset();
    emit(std::to_string(foreignCommands.load()));
}

void foreignWindowCommand(Driver&, const Args& a) {
    if (a[0] == "open" || a[0] == "open-marked") {
        foreignWindowOpen(a);
    } else if (a[0] == "close") {
        foreignWindowClose();
    } else {
        throw UsageError("foreign-window takes open, open-marked or close");
    }
}

constexpr Command kCommands[] = {
    {"foreign-text-query", "image-base|import-table|own-windows",
     "the text query naming the program's image base or import table (as the old buffer and "
     "as the caller's window), or its own windows as the caller's: refused, or what happened",
     foreignTextQuery},
    {"foreign-message", "restore-grid|pass-focus|nccreate",
     "send the window its grid and focus messages naming a window of the driver's, or "
     "WM_NCCREATE with creation data naming the program's image",
     foreignMessage},
    {"foreign-window", "open|open-marked|close",
     "open: another program's hidden main window of the program's class, answering 0 to the "
     "command record (open-marked: the driver also holds the event that marks a running copy); "
     "close: end it, and how many records it was sent",
     foreignWindowCommand},
};

}  // namespace

std::span<const Command> foreignCommands() {
    return kCommands;
}

}  // namespace wlandrive
