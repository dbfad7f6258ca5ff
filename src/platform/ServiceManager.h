#pragma once
#include <cstdint>
#include <utility>

namespace wlan::platform {

// A service control manager or service handle as the seam hands it out; 0 means none.
using ScHandle = std::uintptr_t;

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

// Owns one manager or service handle.
class ScopedScHandle {
public:
    ScopedScHandle(ServiceManager& manager, ScHandle handle) : manager_(manager), handle_(handle) {}
    ScopedScHandle(const ScopedScHandle&) = delete;
    ScopedScHandle& operator=(const ScopedScHandle&) = delete;
    ~ScopedScHandle() {
        if (handle_ != 0) {
            manager_.closeHandle(handle_);
        }
    }
    explicit operator bool() const { return handle_ != 0; }
    ScHandle get() const { return handle_; }

private:
    ServiceManager& manager_;
    ScHandle handle_;
};

}  // namespace wlan::platform
