// Makes Wine's desktop ready before a test program starts, and keeps it for as long as its
// standard input stays open (GTestOnceRun.sh holds it for the run of a program):
//
//   wine hold_desktop.exe   prints "ready" once the desktop is, or "not ready: REASON"
//
// Windows always has its desktop. Wine makes it on demand: the first process that needs the
// desktop window starts "explorer.exe /desktop" and waits for it at most 10 s (a fixed
// WaitForInputIdle in Wine's user32). Should explorer not be ready by then, Wine makes a bare
// desktop window itself, without the display driver that explorer names on it, and that process
// is left with Wine's null display driver for its whole life: every top-level CreateWindowEx
// fails ("err:winediag:nodrv_CreateWindow Application tried to create a window, but no driver
// could be loaded", "The explorer process failed to start."), and the explorer that comes later
// finds the desktop taken and ends. A test program needs the desktop while its DLLs load, before
// its first case. Through qemu user emulation on a busy machine explorer took over 20 s to get
// there. The desktop also lives only while some process uses it (Wine closes it about a second
// after the last one ends), hence the holding.
#include <windows.h>

#include <cstdio>
#include <string>

#include "platform/win32/NativeHandles.h"

namespace {

// Only a desktop that never comes ends the wait: explorer takes seconds natively and under a
// minute through qemu beside other work.
constexpr DWORD kDeadlineMs = 300 * 1000;

// Wine's explorer names the display driver on the desktop window under this property; a process
// loads its display driver from it, and none without it.
constexpr const wchar_t* kDisplayDriverProperty = L"__wine_display_device_guid";

std::string withError(const std::string& what) {
    return what + " (error " + std::to_string(GetLastError()) + ")";
}

// Starts the desktop as Wine itself does, and waits for it with our deadline; empty when it is
// ready. When an explorer has the desktop already, the one started here finds it taken and ends.
std::string prepareDesktop() {
    char system[MAX_PATH] = {};
    const UINT length = GetSystemDirectoryA(system, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) {
        return withError("cannot find the system folder");
    }
    std::string command = std::string("\"") + system + "\\explorer.exe\" /desktop";
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION started{};
    if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, DETACHED_PROCESS, nullptr,
                        system, &startup, &started)) {
        return withError("cannot start " + command);
    }
    const wlan::platform::UniqueKernelObject process(started.hProcess);
    const wlan::platform::UniqueKernelObject thread(started.hThread);

    const DWORD waited = WaitForInputIdle(process.get(), kDeadlineMs);
    if (waited == WAIT_TIMEOUT) {
        return command + " did not get the desktop ready within " +
               std::to_string(kDeadlineMs / 1000) + " s";
    }
    if (waited != 0 && WaitForSingleObject(process.get(), 0) != WAIT_OBJECT_0) {
        return withError("waiting for " + command + " failed");
    }
    // Ready, or ended as another explorer has the desktop: either way the desktop window
    // exists now, and asking for it starts nothing.
    if (GetPropW(GetDesktopWindow(), kDisplayDriverProperty) == nullptr) {
        return "the desktop window has no display driver: a process that waited for "
               "explorer.exe less long made it";
    }
    return {};
}

}  // namespace

int main() {
    const std::string problem = prepareDesktop();
    if (!problem.empty()) {
        std::printf("not ready: %s\n", problem.c_str());
        std::fflush(stdout);
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    // Holds the desktop until the standard input ends.
    HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    char buffer[256];
    DWORD read = 0;
    while (ReadFile(input, buffer, sizeof(buffer), &read, nullptr) && read > 0) {
    }
    return 0;
}
