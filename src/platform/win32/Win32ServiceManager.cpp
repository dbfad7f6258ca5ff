#include "platform/win32/Win32ServiceManager.h"

#include <windows.h>

namespace wlan::platform {

namespace {
SC_HANDLE toScHandle(ScHandle handle) {
    return reinterpret_cast<SC_HANDLE>(handle);
}
}  // namespace

ScHandle Win32ServiceManager::openManager() {
    return reinterpret_cast<ScHandle>(OpenSCManagerA(nullptr, nullptr, SC_MANAGER_ALL_ACCESS));
}

ScHandle Win32ServiceManager::openService(ScHandle manager, const char* name) {
    return reinterpret_cast<ScHandle>(OpenServiceA(toScHandle(manager), name, SERVICE_ALL_ACCESS));
}

bool Win32ServiceManager::stopService(ScHandle service) {
    SERVICE_STATUS status{};
    return ControlService(toScHandle(service), SERVICE_CONTROL_STOP, &status) != FALSE;
}

bool Win32ServiceManager::deleteService(ScHandle service) {
    return DeleteService(toScHandle(service)) != FALSE;
}

void Win32ServiceManager::closeHandle(ScHandle handle) {
    if (handle != 0) {
        CloseServiceHandle(toScHandle(handle));
    }
}

}  // namespace wlan::platform
