// wlandrive's commands for the program's process: its resource figures, and ending it.
#include <windows.h>
// windows.h first: the headers below need its types.
#include <psapi.h>
#include <winternl.h>

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "Command.h"

namespace wlandrive {

namespace {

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
void processStats(Driver& d, const Args&) {
    const HANDLE process = d.process();
    std::string notes;
    const auto figure = [](const char* name, unsigned long long value) {
        emitAs(commandKey() + "." + name, value != 0 ? std::to_string(value) : "n/a");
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
        emitAs(commandKey() + ".notes", notes.substr(1));
    }
}

// Whether the program has loaded the DLL `a[0]` (its file name, in any case): the libraries it
// loads only when first needed show up here once they are.
void module(Driver& d, const Args& a) {
    const HANDLE process = d.process();
    std::vector<HMODULE> modules(256);
    DWORD needed = 0;
    for (int attempt = 0; attempt < 4; ++attempt) {
        const auto bytes = static_cast<DWORD>(modules.size() * sizeof(HMODULE));
        if (!EnumProcessModules(process, modules.data(), bytes, &needed)) {
            fail("cannot list the program's modules (" + lastErrorText() + ")");
        }
        if (needed <= bytes) {
            break;
        }
        modules.resize(needed / sizeof(HMODULE) + 16);
    }
    modules.resize(std::min<std::size_t>(modules.size(), needed / sizeof(HMODULE)));
    bool loaded = false;
    for (HMODULE module : modules) {
        char name[MAX_PATH] = {};
        if (GetModuleBaseNameA(process, module, name, sizeof name) != 0 &&
            lstrcmpiA(name, a[0].c_str()) == 0) {
            loaded = true;
        }
    }
    emit(yesNo(loaded));
}

// Waits for the process to end and prints its exit code (exit=N).
void waitProcessExit(Driver& d, HANDLE process) {
    const DWORD wait = WaitForSingleObject(process, d.timeoutMs);
    if (wait != WAIT_OBJECT_0) {
        fail("the program did not end within " + std::to_string(d.timeoutMs) + " ms");
    }
    DWORD code = 0;
    GetExitCodeProcess(process, &code);
    emitAs("exit", std::to_string(code));
}

void close(Driver& d, const Args&) {
    const HANDLE process = d.process();
    PostMessageW(d.window(), WM_CLOSE, 0, 0);
    waitProcessExit(d, process);
}

void waitExit(Driver& d, const Args&) {
    waitProcessExit(d, d.process());
}

constexpr Command kFigureCommands[] = {
    {"process-stats", "",
     "the program's USER and GDI objects, handles, private bytes and windows (n/a: the "
     "system does not count it; notes: figures read another way)",
     processStats},
    {"module", "DLL", "1 when the program has loaded the DLL (a file name such as crypt32.dll)",
     module},
};

constexpr Command kEndCommands[] = {
    {"close", "", "close the window and wait for the program to end; prints its exit code", close},
    {"wait-exit", "", "wait for the program to end; prints its exit code", waitExit},
};

}  // namespace

std::span<const Command> processFigureCommands() {
    return kFigureCommands;
}

std::span<const Command> processEndCommands() {
    return kEndCommands;
}

}  // namespace wlandrive
