// The recording service manager of the unit tests.
#include "platform/fake/FakeServiceManager.h"

#include "platform/Win32Codes.h"

namespace wlan::platform::fake {

namespace {
// Answers service calls from two in-memory tables, open handles and installed services, and
// records each call as text in `calls_`. Handles refer to services by name, so every operation
// looks the service up again. Failures set `lastError_`; successes leave it alone. Deleting only
// marks a service, and closing a handle may then remove it.
constexpr long kInvalidHandle = 6;       // ERROR_INVALID_HANDLE
constexpr long kMarkedForDelete = 1072;  // ERROR_SERVICE_MARKED_FOR_DELETE
}  // namespace

const FakeServiceManager::OpenHandle* FakeServiceManager::handle(ScHandle value) const {
    auto it = handles_.find(value);
    return it == handles_.end() ? nullptr : &it->second;
}

// Null for an unknown handle, a manager handle or a service no longer listed; callers report all
// three as an invalid handle.
FakeServiceManager::Service* FakeServiceManager::serviceOf(ScHandle value) {
    const OpenHandle* open = handle(value);
    if (!open || open->isManager) {
        return nullptr;
    }
    auto it = services_.find(open->service);
    return it == services_.end() ? nullptr : &it->second;
}

ScHandle FakeServiceManager::openManager() {
    calls_.push_back("OpenSCManager");
    if (failManagerOpen) {
        lastError_ = win32code::kAccessDenied;
        return {};
    }
    ScHandle value(nextHandle_);
    // Values only move forward, so a closed handle is not given out again.
    nextHandle_ += 4;
    handles_.emplace(value, OpenHandle{true, {}});
    return value;
}

ScHandle FakeServiceManager::openService(ScHandle manager, const char* name) {
    std::string wanted = name ? name : "";
    calls_.push_back("OpenService " + wanted);
    const OpenHandle* open = handle(manager);
    if (!open || !open->isManager) {
        lastError_ = kInvalidHandle;
        return {};
    }
    auto it = services_.find(wanted);
    if (it == services_.end()) {
        lastError_ = win32code::kServiceDoesNotExist;
        return {};
    }
    ScHandle value(nextHandle_);
    nextHandle_ += 4;
    handles_.emplace(value, OpenHandle{false, wanted});
    return value;
}

bool FakeServiceManager::stopService(ScHandle service) {
    const OpenHandle* open = handle(service);
    // Recorded before any check, so failed attempts show up too, with an empty name when the
    // handle is unknown.
    calls_.push_back("ControlService " + (open ? open->service : std::string()));
    Service* target = serviceOf(service);
    if (!target) {
        lastError_ = kInvalidHandle;
        return false;
    }
    if (!target->running) {
        lastError_ = win32code::kServiceNotActive;
        return false;
    }
    target->running = false;
    return true;
}

bool FakeServiceManager::deleteService(ScHandle service) {
    const OpenHandle* open = handle(service);
    calls_.push_back("DeleteService " + (open ? open->service : std::string()));
    Service* target = serviceOf(service);
    if (!target) {
        lastError_ = kInvalidHandle;
        return false;
    }
    if (target->markedForDeletion) {
        lastError_ = kMarkedForDelete;
        return false;
    }
    target->markedForDeletion = true;
    return true;
}

void FakeServiceManager::closeHandle(ScHandle value) {
    calls_.push_back("CloseServiceHandle");
    auto it = handles_.find(value);
    if (it == handles_.end()) {
        lastError_ = kInvalidHandle;
        return;
    }
    // Taken out first, because erasing the entry destroys the name.
    std::string service = std::move(it->second.service);
    bool isManager = it->second.isManager;
    // Must precede removeIfGone(), which would otherwise find this very handle and keep the
    // service.
    handles_.erase(it);
    if (!isManager) {
        removeIfGone(service);
    }
}

// A service goes once it is marked, stopped and without open handles. One deleted while running
// survives its last close; opening, stopping and closing it again removes it.
void FakeServiceManager::removeIfGone(const std::string& name) {
    auto it = services_.find(name);
    if (it == services_.end() || !it->second.markedForDeletion || it->second.running) {
        return;
    }
    for (const auto& [value, open] : handles_) {
        // Neither name sorting before the other means they are equal ignoring case; a handle keeps
        // the spelling its caller used.
        if (!open.isManager && !WindowsNameLess{}(open.service, name) &&
            !WindowsNameLess{}(name, open.service)) {
            return;
        }
    }
    services_.erase(it);
}

void FakeServiceManager::install(std::string_view name, bool running) {
    // Reinstalling an existing name also clears its deletion mark.
    services_.insert_or_assign(std::string(name), Service{running, false});
}

bool FakeServiceManager::isInstalled(std::string_view name) const {
    return services_.contains(name);
}

bool FakeServiceManager::isRunning(std::string_view name) const {
    auto it = services_.find(name);
    return it != services_.end() && it->second.running;
}

bool FakeServiceManager::isMarkedForDeletion(std::string_view name) const {
    auto it = services_.find(name);
    return it != services_.end() && it->second.markedForDeletion;
}

}  // namespace wlan::platform::fake
