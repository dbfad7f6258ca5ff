// wlanmem: the memory of wlanutil against a floor window, measured the same way in one run.
//
//   wlanmem [--seconds S] [--pause] PROGRAM FLOOR
//
// Starts PROGRAM, waits until it shows a window, leaves it on screen for S seconds (default 20),
// reads its private bytes and working set (GetProcessMemoryInfo), closes it, and does the same
// with FLOOR; then prints both programs' figures side by side with the difference. Both start in
// the current folder. A benchmark to repeat by hand, not a test: the figures depend on the
// system, and only the difference says something about the program.
//
// --pause: after each measurement prints "measured NAME PID" and reads one line from standard
// input before closing the program: tab-separated LABEL=KB figures that another tool read
// meanwhile (under Wine, scripts/memory-footprint.sh gives the process's resident anonymous
// memory, which Windows' figures do not show), printed in the table as further rows.
#include <windows.h>
// windows.h first: psapi.h needs its types.
#include <psapi.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace {

// Windows Vista and later refuse to start a program that asks for administrator rights from one
// that has none (ERROR_ELEVATION_REQUIRED).
constexpr DWORD kElevationRequired = 740;

struct Figures {
    std::string name;
    // Label and kilobytes, in the order they were read.
    std::vector<std::pair<std::string, long long>> rows;
};

struct KernelHandle {
    HANDLE handle = nullptr;
    KernelHandle() = default;
    KernelHandle(const KernelHandle&) = delete;
    KernelHandle& operator=(const KernelHandle&) = delete;
    ~KernelHandle() {
        if (handle != nullptr && handle != INVALID_HANDLE_VALUE) {
            CloseHandle(handle);
        }
    }
};

[[noreturn]] void fail(const std::string& message) {
    std::fprintf(stderr, "wlanmem: %s\n", message.c_str());
    std::exit(1);
}

struct WindowSearch {
    DWORD pid;
    std::vector<HWND> found;
};

BOOL CALLBACK collectWindow(HWND window, LPARAM state) {
    auto& search = *reinterpret_cast<WindowSearch*>(state);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    if (pid == search.pid && IsWindowVisible(window)) {
        search.found.push_back(window);
    }
    return TRUE;
}

std::vector<HWND> visibleWindowsOf(DWORD pid) {
    WindowSearch search{pid, {}};
    EnumWindows(collectWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::string baseName(const std::string& path) {
    const std::size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Reads "LABEL=KB" figures, separated by tabs, from one line of standard input.
void readGivenFigures(Figures& figures) {
    std::string line;
    std::getline(std::cin, line);
    std::size_t start = 0;
    while (start < line.size()) {
        std::size_t end = line.find('\t', start);
        if (end == std::string::npos) {
            end = line.size();
        }
        const std::string entry = line.substr(start, end - start);
        const std::size_t equals = entry.rfind('=');
        if (equals != std::string::npos && equals > 0) {
            figures.rows.emplace_back(entry.substr(0, equals),
                                      std::atoll(entry.c_str() + equals + 1));
        }
        start = end + 1;
    }
}

Figures measure(const std::string& program, DWORD holdMs, bool pause) {
    // The program's standard handles go nowhere: under Wine a GUI program's diagnostics would
    // reach this table.
    SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    KernelHandle nowhere;
    nowhere.handle =
        CreateFileA("NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    &inherited, OPEN_EXISTING, 0, nullptr);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = nowhere.handle;
    startup.hStdOutput = nowhere.handle;
    startup.hStdError = nowhere.handle;
    PROCESS_INFORMATION started{};
    std::string commandLine = "\"" + program + "\"";
    if (nowhere.handle == INVALID_HANDLE_VALUE ||
        !CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                        &startup, &started)) {
        const DWORD error = GetLastError();
        fail("cannot start " + program + " (error " + std::to_string(error) +
             (error == kElevationRequired ? ": run wlanmem as administrator" : "") + ")");
    }
    KernelHandle process;
    process.handle = started.hProcess;
    CloseHandle(started.hThread);

    // Its window, within a minute (a slow start under emulation takes seconds).
    const DWORD begin = GetTickCount();
    while (visibleWindowsOf(started.dwProcessId).empty()) {
        if (WaitForSingleObject(process.handle, 100) == WAIT_OBJECT_0) {
            fail(program + " ended before it showed a window");
        }
        if (GetTickCount() - begin > 60000) {
            TerminateProcess(process.handle, 1);
            fail(program + " showed no window within 60 s");
        }
    }
    Sleep(holdMs);

    Figures figures{baseName(program), {}};
    PROCESS_MEMORY_COUNTERS_EX memory{};
    memory.cb = sizeof memory;
    if (!GetProcessMemoryInfo(process.handle, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory),
                              sizeof memory)) {
        fail("cannot read the memory of " + program);
    }
    // Wine gives no PrivateUsage; the commit charge it gives is the same figure by definition.
    const SIZE_T privateBytes =
        memory.PrivateUsage != 0 ? memory.PrivateUsage : memory.PagefileUsage;
    figures.rows.emplace_back("private bytes (kB)", static_cast<long long>(privateBytes / 1024));
    figures.rows.emplace_back("working set (kB)",
                              static_cast<long long>(memory.WorkingSetSize / 1024));
    if (pause) {
        std::printf("measured %s %lu\n", figures.name.c_str(), started.dwProcessId);
        std::fflush(stdout);
        readGivenFigures(figures);
    }

    for (HWND window : visibleWindowsOf(started.dwProcessId)) {
        PostMessageA(window, WM_CLOSE, 0, 0);
    }
    if (WaitForSingleObject(process.handle, 30000) != WAIT_OBJECT_0) {
        TerminateProcess(process.handle, 1);
    }
    return figures;
}

std::string withSign(long long value) {
    return (value > 0 ? "+" : "") + std::to_string(value);
}

void printTable(const Figures& program, const Figures& floor, unsigned seconds) {
    std::printf("each on screen for %u s, then measured\n", seconds);
    std::printf("%-40s %18s %18s %12s\n", "", program.name.c_str(), floor.name.c_str(),
                "difference");
    std::map<std::string, long long> floorRows(floor.rows.begin(), floor.rows.end());
    for (const auto& [label, value] : program.rows) {
        const auto other = floorRows.find(label);
        if (other == floorRows.end()) {
            std::printf("%-40s %18lld %18s %12s\n", label.c_str(), value, "-", "-");
            continue;
        }
        std::printf("%-40s %18lld %18lld %12s\n", label.c_str(), value, other->second,
                    withSign(value - other->second).c_str());
    }
}

}  // namespace

int main(int argc, char** argv) {
    unsigned seconds = 20;
    bool pause = false;
    std::vector<std::string> programs;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) {
            seconds = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
        } else if (std::strcmp(argv[i], "--pause") == 0) {
            pause = true;
        } else if (argv[i][0] == '-') {
            fail(std::string("unknown option ") + argv[i] +
                 "; usage: wlanmem [--seconds S] [--pause] PROGRAM FLOOR");
        } else {
            programs.emplace_back(argv[i]);
        }
    }
    if (programs.size() != 2) {
        fail("usage: wlanmem [--seconds S] [--pause] PROGRAM FLOOR");
    }
    const Figures program = measure(programs[0], seconds * 1000, pause);
    const Figures floor = measure(programs[1], seconds * 1000, pause);
    printTable(program, floor, seconds);
    return 0;
}
