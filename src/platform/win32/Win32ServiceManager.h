#pragma once
// The service manager seam on Windows.
#include "platform/ServiceManager.h"

namespace wlan::platform {

// The local service control manager. A handle is the SC_HANDLE's value.
class Win32ServiceManager : public ServiceManager {
  public:
    ScHandle openManager() override;
    ScHandle openService(ScHandle manager, const char* name) override;
    bool stopService(ScHandle service) override;
    bool deleteService(ScHandle service) override;
    void closeHandle(ScHandle handle) override;
};

}  // namespace wlan::platform
