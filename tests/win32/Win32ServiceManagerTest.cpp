// The service-manager seam under Wine: creating, starting, stopping and deleting a service.
#include "platform/win32/Win32ServiceManager.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <string>

#include "Win32TestSupport.h"
#include "platform/Win32Codes.h"

namespace wlan::platform {
namespace {

// Installs a demand-start service that is never started, and removes it if a test did not.
class InstalledService {
  public:
    // The program path does not have to exist, because creating a service only records it. On
    // failure the object is still built, so a test has to ask installed() before relying on the
    // service.
    InstalledService() : name_(test::uniqueName("WlanutilTestSvc")) {
        SC_HANDLE manager = OpenSCManagerA(nullptr, nullptr, SC_MANAGER_ALL_ACCESS);
        SC_HANDLE service = CreateServiceA(
            manager, name_.c_str(), name_.c_str(), SERVICE_ALL_ACCESS, SERVICE_WIN32_OWN_PROCESS,
            SERVICE_DEMAND_START, SERVICE_ERROR_IGNORE, "C:\\windows\\wlanutil-no-such.exe",
            nullptr, nullptr, nullptr, nullptr, nullptr);
        installed_ = service != nullptr;
        CloseServiceHandle(service);
        CloseServiceHandle(manager);
    }
    ~InstalledService() {
        SC_HANDLE manager = OpenSCManagerA(nullptr, nullptr, SC_MANAGER_ALL_ACCESS);
        // Once a test has deleted the service this open fails and there is nothing left to do.
        if (SC_HANDLE service = OpenServiceA(manager, name_.c_str(), DELETE)) {
            DeleteService(service);
            CloseServiceHandle(service);
        }
        CloseServiceHandle(manager);
    }
    InstalledService(const InstalledService&) = delete;
    InstalledService& operator=(const InstalledService&) = delete;

    bool installed() const { return installed_; }
    const char* name() const { return name_.c_str(); }

  private:
    std::string name_;
    bool installed_ = false;
};

// Handles are held in ScopedScHandle, which closes them through `services`, so that object is
// declared first and outlives them.
TEST(Win32ServiceManagerTest, StopFailsForAStoppedServiceAndDeleteRemovesIt) {
    InstalledService installed;
    ASSERT_TRUE(installed.installed());
    Win32ServiceManager services;
    {
        // The block matters: Windows only marks a service for deletion while handles to it are
        // open, and removes it when the last one closes. Without the closing brace before the
        // final lookup, the service could still be found.
        ScopedScHandle manager(services, services.openManager());
        ASSERT_TRUE(manager);
        EXPECT_EQ(services.openService(manager.get(), "WlanutilNoSuchService").value(), 0u);
        // Read straight after the failed call, before another system call can replace the error.
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(win32code::kServiceDoesNotExist));

        ScopedScHandle service(services, services.openService(manager.get(), installed.name()));
        ASSERT_TRUE(service);
        // The service was never started, so there is nothing to stop and the call reports failure.
        EXPECT_FALSE(services.stopService(service.get()));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(win32code::kServiceNotActive));
        // A failed stop does not keep the service from being deleted.
        EXPECT_TRUE(services.deleteService(service.get()));
    }
    // A fresh connection, since the first manager handle was closed with the block.
    ScopedScHandle manager(services, services.openManager());
    EXPECT_EQ(services.openService(manager.get(), installed.name()).value(), 0u);
}

}  // namespace
}  // namespace wlan::platform
