// W32N50.DLL stand-in: the access library's seven functions over the simulator, reading the
// registry of the running Windows (or Wine). WLANSIM_SCENARIO names the scenario file and
// WLANSIM_LOG the request log; both are read once, when the library is first called.
#include <windows.h>

#include <cstdint>
#include <cstring>
#include <mutex>
#include <string>

#include "platform/win32/Win32Registry.h"
#include "sim/SimulatedNdisLibrary.h"

namespace {

using wlan::sim::FileStamp;

std::string environmentVariable(const char* name) {
    DWORD needed = GetEnvironmentVariableA(name, nullptr, 0);
    if (needed == 0) {
        return {};
    }
    std::string value(needed, '\0');
    DWORD length = GetEnvironmentVariableA(name, value.data(), needed);
    if (length == 0 || length >= needed) {
        return {};
    }
    value.resize(length);
    return value;
}

// The file times of the C library's stat() are whole seconds here; a test that rewrites the
// scenario twice within a second without changing its size would go unseen.
class Win32FileProbe : public wlan::sim::CFileProbe {
  public:
    FileStamp stamp(const char* path) override {
        WIN32_FILE_ATTRIBUTE_DATA data;
        if (!GetFileAttributesExA(path, GetFileExInfoStandard, &data) ||
            (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            return {};
        }
        FileStamp stamp;
        stamp.exists = true;
        stamp.size = static_cast<std::uint64_t>(data.nFileSizeHigh) << 32 | data.nFileSizeLow;
        stamp.modified = static_cast<std::int64_t>(
            static_cast<std::uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32 |
            data.ftLastWriteTime.dwLowDateTime);
        return stamp;
    }
};

// The family and version of the Windows (or of what Wine stands in for) the program runs on,
// which the real library reports too.
wlan::sim::WindowsVersion runningWindows() {
    OSVERSIONINFOA version{};
    version.dwOSVersionInfoSize = sizeof version;
    wlan::sim::WindowsVersion running;
    if (GetVersionExA(&version)) {
        running.nt = version.dwPlatformId == VER_PLATFORM_WIN32_NT;
        running.major = version.dwMajorVersion;
    }
    return running;
}

wlan::sim::SimOptions optionsFromEnvironment() {
    wlan::sim::SimOptions options;
    options.runningOn = runningWindows();
    options.scenarioFile = environmentVariable("WLANSIM_SCENARIO");
    options.logFile = environmentVariable("WLANSIM_LOG");
    options.fileProbe = std::make_shared<Win32FileProbe>();
    return options;
}

struct Simulator {
    wlan::platform::Win32Registry registry;
    wlan::sim::SimulatedNdisLibrary library{registry, wlan::sim::Scenario::builtInDefault(),
                                            optionsFromEnvironment()};
    std::mutex mutex;
};

// Built on first use rather than in DllMain, where the loader lock forbids most of this.
Simulator& simulator() {
    static Simulator instance;
    return instance;
}

std::int32_t handleValue(HANDLE handle) {
    return static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(handle));
}

}  // namespace

extern "C" {

BOOL __stdcall W32N_IsWindowsNT() {
    Simulator& sim = simulator();
    std::lock_guard lock(sim.mutex);
    return sim.library.isWindowsNT() ? TRUE : FALSE;
}

DWORD __stdcall W32N_OSGetPlatformVersion(DWORD selector) {
    Simulator& sim = simulator();
    std::lock_guard lock(sim.mutex);
    return sim.library.osGetPlatformVersion(selector);
}

DWORD __stdcall W32N_GetAdapterRegistryInfo(BYTE* record, LPCSTR subkeyName) {
    if (record == nullptr) {
        return ERROR_INVALID_PARAMETER;
    }
    Simulator& sim = simulator();
    std::lock_guard lock(sim.mutex);
    wlan::platform::RegistryInfoRecord info{};
    std::memcpy(info.data(), record, info.size());
    DWORD result = sim.library.getAdapterRegistryInfo(info, subkeyName);
    std::memcpy(record, info.data(), info.size());
    return result;
}

HANDLE __stdcall W32N_OpenAdapterA(LPCSTR adapterName) {
    Simulator& sim = simulator();
    std::lock_guard lock(sim.mutex);
    std::int32_t handle = sim.library.openAdapter(adapterName);
    return reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(handle));
}

DWORD __stdcall W32N_GetLastError() {
    Simulator& sim = simulator();
    std::lock_guard lock(sim.mutex);
    return sim.library.getLastError();
}

BOOL __stdcall W32N_CloseAdapter(HANDLE adapter) {
    Simulator& sim = simulator();
    std::lock_guard lock(sim.mutex);
    return sim.library.close(handleValue(adapter)) ? TRUE : FALSE;
}

DWORD __stdcall W32N_MakeNdisRequest(HANDLE adapter, BYTE* request, OVERLAPPED* overlapped,
                                     BOOL /*wait*/) {
    if (request == nullptr) {
        return wlan::sim::ndis_status::kFailure;
    }
    Simulator& sim = simulator();
    DWORD result = 0;
    {
        std::lock_guard lock(sim.mutex);
        namespace rb = wlan::platform::request_block;
        wlan::platform::RequestBlock block{};
        std::memcpy(block.data(), request, block.size());
        // The record carries a 32-bit address; the program's 64-bit test build, too, puts
        // only buffers below 4 GB there.
        std::uintptr_t address = wlan::platform::getU32(block.data() + rb::kBufferAddressOffset);
        std::uint32_t length = wlan::platform::getU32(block.data() + rb::kBufferLengthOffset);
        std::span<std::uint8_t> buffer;
        if (address != 0) {
            buffer = {reinterpret_cast<std::uint8_t*>(address), length};
        }
        result = sim.library.request(handleValue(adapter), block, buffer);
        std::memcpy(request + rb::kBytesTransferredOffset,
                    block.data() + rb::kBytesTransferredOffset, 8);
    }
    // Every request completes before the call returns; the event tells a waiting caller so.
    if (overlapped != nullptr && overlapped->hEvent != nullptr) {
        SetEvent(overlapped->hEvent);
    }
    return result;
}

}  // extern "C"
