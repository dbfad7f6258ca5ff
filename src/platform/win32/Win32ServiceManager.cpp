// The service manager seam on Windows.
#include "platform/win32/Win32ServiceManager.h"

#include <windows.h>

#include "platform/win32/NativeHandles.h"

namespace wlan::platform {

namespace {
SC_HANDLE toScHandle(ScHandle handle) {
    return toNative<SC_HANDLE>(handle);
}
}  // namespace

ScHandle Win32ServiceManager::openManager() {
    // Asking for all access makes this fail for a caller without administrator rights, even if it
    // only wants to look.
    return toSeam<ScHandle>(OpenSCManagerA(nullptr, nullptr, SC_MANAGER_ALL_ACCESS));
}

ScHandle Win32ServiceManager::openService(ScHandle manager, const char* name) {
    return toSeam<ScHandle>(OpenServiceA(toScHandle(manager), name, SERVICE_ALL_ACCESS));
}

// True means the stop request was accepted, not that the service has stopped; a service that isn't
// running gives false.
bool Win32ServiceManager::stopService(ScHandle service) {
    SERVICE_STATUS status{};
    return ControlService(toScHandle(service), SERVICE_CONTROL_STOP, &status) != FALSE;
}

// Only marks the service for deletion: it goes once it has stopped and every open handle to it is
// closed.
bool Win32ServiceManager::deleteService(ScHandle service) {
    return DeleteService(toScHandle(service)) != FALSE;
}

void Win32ServiceManager::closeHandle(ScHandle handle) {
    if (handle) {
        CloseServiceHandle(toScHandle(handle));
    }
}

}  // namespace wlan::platform
