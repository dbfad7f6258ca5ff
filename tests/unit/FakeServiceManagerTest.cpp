// Tests of the recording service manager.
#include "platform/fake/FakeServiceManager.h"

#include <gtest/gtest.h>

#include "platform/Win32Codes.h"

namespace wlan::platform::fake {
namespace {

// Takes one running and one idle service through opening, stopping and deletion on a fake service
// manager, and checks both the resulting state and the log of calls. A deleted service goes away
// once it is stopped and its last handle is closed, and the two services reach that point in
// opposite orders. The log is compared as a whole, so a manager call added above that comparison
// also has to be added to the expected list.
TEST(FakeServiceManagerTest, StopAndDeleteBehaveAsTheServiceManagerDoes) {
    FakeServiceManager services;
    services.install("PCANDIS5", true);
    services.install("Idle", false);

    ScHandle manager = services.openManager();
    ASSERT_NE(manager.value(), 0u);
    EXPECT_EQ(services.openService(manager, "PCANDIS4").value(), 0u);
    EXPECT_EQ(services.lastError(), win32code::kServiceDoesNotExist);

    ScHandle idle = services.openService(manager, "idle");
    ASSERT_NE(idle.value(), 0u);
    EXPECT_FALSE(services.stopService(idle));
    EXPECT_EQ(services.lastError(), win32code::kServiceNotActive);
    EXPECT_TRUE(services.deleteService(idle));
    EXPECT_FALSE(services.deleteService(idle));  // already marked
    EXPECT_TRUE(services.isInstalled("Idle"));   // until its last handle goes
    services.closeHandle(idle);
    EXPECT_FALSE(services.isInstalled("Idle"));

    // A running service marked for deletion stays until it has stopped.
    ScHandle running = services.openService(manager, "PCANDIS5");
    EXPECT_TRUE(services.deleteService(running));
    services.closeHandle(running);
    EXPECT_TRUE(services.isMarkedForDeletion("PCANDIS5"));
    // A service marked for deletion can still be opened while it runs, which is what makes
    // stopping it afterwards possible.
    running = services.openService(manager, "PCANDIS5");
    EXPECT_TRUE(services.stopService(running));
    services.closeHandle(running);
    // Now both conditions hold, stopped and without open handles, so the earlier mark takes effect
    // without a second delete.
    EXPECT_FALSE(services.isInstalled("PCANDIS5"));

    services.closeHandle(manager);
    EXPECT_EQ(services.openHandleCount(), 0u);
    // Refused calls are logged like successful ones: the open of PCANDIS4, the stop of the idle
    // service and its second delete. Names appear as the caller wrote them, hence the lower-case
    // idle, and closes carry no name.
    EXPECT_EQ(services.calls(),
              (std::vector<std::string>{
                  "OpenSCManager", "OpenService PCANDIS4", "OpenService idle",
                  "ControlService idle", "DeleteService idle", "DeleteService idle",
                  "CloseServiceHandle", "OpenService PCANDIS5", "DeleteService PCANDIS5",
                  "CloseServiceHandle", "OpenService PCANDIS5", "ControlService PCANDIS5",
                  "CloseServiceHandle", "CloseServiceHandle"}));

    // Set after the log comparison, so this failed open does not disturb it. The caller gets a
    // zero handle that is not counted as open.
    services.failManagerOpen = true;
    EXPECT_EQ(services.openManager().value(), 0u);
    EXPECT_EQ(services.openHandleCount(), 0u);
}

}  // namespace
}  // namespace wlan::platform::fake
