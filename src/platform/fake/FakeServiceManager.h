#pragma once
// A service manager for the unit tests: a table of services, and a record of every call.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ServiceManager.h"
#include "platform/fake/WindowsNameLess.h"

namespace wlan::platform::fake {

// A service control manager holding a few installed services. Every call is logged as
// "OpenSCManager", "OpenService NAME", "ControlService NAME", "DeleteService NAME" or
// "CloseServiceHandle", failed ones included; NAME as the caller spelled it. As on Windows, a
// service marked for deletion disappears once it is stopped and its last handle is closed.
class FakeServiceManager : public ServiceManager {
  public:
    ScHandle openManager() override;
    ScHandle openService(ScHandle manager, const char* name) override;
    bool stopService(ScHandle service) override;
    bool deleteService(ScHandle service) override;
    void closeHandle(ScHandle handle) override;

    void install(std::string_view name, bool running);
    bool isInstalled(std::string_view name) const;
    bool isRunning(std::string_view name) const;
    bool isMarkedForDeletion(std::string_view name) const;

    // OpenSCManagerA fails (as without administrator rights).
    bool failManagerOpen = false;

    const std::vector<std::string>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }
    std::size_t openHandleCount() const { return handles_.size(); }
    // The Win32 code of the last failed call: 1060 no such service, 1062 not running,
    // 1072 already marked for deletion, 5 access denied, 6 bad handle.
    long lastError() const { return lastError_; }

  private:
    struct Service {
        bool running = false;
        bool markedForDeletion = false;
    };
    struct OpenHandle {
        bool isManager = false;
        std::string service;
    };

    const OpenHandle* handle(ScHandle value) const;
    Service* serviceOf(ScHandle value);
    void removeIfGone(const std::string& name);

    std::map<std::string, Service, WindowsNameLess> services_;
    std::map<ScHandle, OpenHandle> handles_;
    std::uintptr_t nextHandle_ = 0x2000;
    std::vector<std::string> calls_;
    long lastError_ = 0;
};

}  // namespace wlan::platform::fake
