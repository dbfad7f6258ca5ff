#pragma once
// The seam to the service control manager, and the owner of a manager or service handle.
#include "platform/Handle.h"

namespace wlan::platform {

// A service control manager or service handle as the seam hands it out; 0 means none.
using ScHandle = Handle<struct ScHandleTag>;

// The local service control manager, reduced to what the protocol-driver clean-up needs.
class ServiceManager {
  public:
    virtual ~ServiceManager() = default;
    // The local manager's default database with SC_MANAGER_ALL_ACCESS; 0 on failure.
    virtual ScHandle openManager() = 0;
    // A service by name with SERVICE_ALL_ACCESS; 0 on failure.
    virtual ScHandle openService(ScHandle manager, const char* name) = 0;
    // SERVICE_CONTROL_STOP; true when the control was accepted. Does not wait.
    virtual bool stopService(ScHandle service) = 0;
    // Marks the service for deletion; true on success.
    virtual bool deleteService(ScHandle service) = 0;
    virtual void closeHandle(ScHandle handle) = 0;
};

// Owns one manager or service handle: ScopedScHandle(services, services.openManager()).
using ScopedScHandle = UniqueHandle<ScHandle, CloseWith<&ServiceManager::closeHandle>>;

}  // namespace wlan::platform
