// The clean-up of the access library's protocol driver: stop and delete its services so that the
// next open starts afresh.
#include "adapter/Adapter.h"

namespace wlan {

namespace {
// The access library's protocol driver, under both names it registers itself with.
constexpr const char* kNdis4Service = "PCANDIS4";
constexpr const char* kNdis5Service = "PCANDIS5";
}  // namespace

void CAdapter::RemoveProtocolServices() {
    // Without administrator rights the manager does not open and the clean-up does nothing.
    platform::ScopedScHandle manager(services_, services_.openManager());
    if (!manager) {
        return;
    }
    // Each step runs whatever the earlier ones achieved: a service that is not running must
    // still be deleted.
    StopProtocolService(services_, manager.get(), kNdis4Service);
    DeleteProtocolService(services_, manager.get(), kNdis4Service);
    StopProtocolService(services_, manager.get(), kNdis5Service);
    DeleteProtocolService(services_, manager.get(), kNdis5Service);
}

bool StopProtocolService(platform::ServiceManager& services, platform::ScHandle manager,
                         const char* name) {
    platform::ScopedScHandle service(services, services.openService(manager, name));
    if (!service) {
        return false;
    }
    // The stop is not waited for: the service is marked for deletion next and goes once it
    // has stopped.
    return services.stopService(service.get());
}

bool DeleteProtocolService(platform::ServiceManager& services, platform::ScHandle manager,
                           const char* name) {
    platform::ScopedScHandle service(services, services.openService(manager, name));
    if (!service) {
        return false;
    }
    return services.deleteService(service.get());
}

}  // namespace wlan
