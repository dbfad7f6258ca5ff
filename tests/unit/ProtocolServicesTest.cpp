// Tests of the protocol-driver clean-up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdapterTestDoubles.h"

namespace wlan {
namespace {

using Calls = std::vector<std::string>;

// One run when neither service is installed: every service open fails, nothing follows it.
const Calls kRunWithoutServices = {
    "OpenSCManager",        "OpenService PCANDIS4", "OpenService PCANDIS4",
    "OpenService PCANDIS5", "OpenService PCANDIS5", "CloseServiceHandle",
};

// The runs go through StopProtocolService and DeleteProtocolService, and each of them opens the
// service for itself. That is why each name is tried twice, and why the one close at the end
// belongs to the manager handle.
TEST(ProtocolServices, WithNeitherServiceInstalledOnlyTheOpensHappen) {
    test::AdapterWorld world;
    world.adapter.RemoveProtocolServices();
    EXPECT_EQ(world.services.calls(), kRunWithoutServices);
    EXPECT_EQ(world.services.openHandleCount(), 0u);
}

// The five closes are one for each of the four service handles and a last one for the manager. The
// handle used for the stop is closed before the service is opened again for the deletion, and
// PCANDIS4 is finished before PCANDIS5 is touched.
TEST(ProtocolServices, StopsAndDeletesBothInOrder) {
    test::AdapterWorld world;
    world.services.install("PCANDIS4", true);
    world.services.install("PCANDIS5", true);
    world.adapter.RemoveProtocolServices();
    const Calls expected = {
        "OpenSCManager",      "OpenService PCANDIS4", "ControlService PCANDIS4",
        "CloseServiceHandle", "OpenService PCANDIS4", "DeleteService PCANDIS4",
        "CloseServiceHandle", "OpenService PCANDIS5", "ControlService PCANDIS5",
        "CloseServiceHandle", "OpenService PCANDIS5", "DeleteService PCANDIS5",
        "CloseServiceHandle", "CloseServiceHandle",
    };
    EXPECT_EQ(world.services.calls(), expected);
    EXPECT_FALSE(world.services.isInstalled("PCANDIS4"));
    EXPECT_FALSE(world.services.isInstalled("PCANDIS5"));
    EXPECT_EQ(world.services.openHandleCount(), 0u);
}

// Installing with false leaves the service present but not running, so its stop is refused.
// PCANDIS4 is absent here, so the failed opens for it must not end the run before PCANDIS5 either.
TEST(ProtocolServices, AFailedStopDoesNotPreventTheDeletion) {
    test::AdapterWorld world;
    world.services.install("PCANDIS5", false);
    world.adapter.RemoveProtocolServices();
    EXPECT_FALSE(world.services.isInstalled("PCANDIS5"));
    EXPECT_EQ(world.services.openHandleCount(), 0u);
}

TEST(ProtocolServices, HelpersReportWhatTheManagerAccepted) {
    struct Case {
        const char* what;
        bool installed;
        bool running;
        bool stopped;
        bool deleted;
    };
    const Case cases[] = {
        {"missing", false, false, false, false},
        {"not running", true, false, false, true},
        {"running", true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::fake::FakeServiceManager services;
        if (c.installed) {
            services.install("PCANDIS4", c.running);
        }
        // Declared after services, so the handle is closed while the fake it belongs to still
        // exists.
        platform::ScopedScHandle manager(services, services.openManager());
        // The stop has to come first: after a deletion its open would find no service, and the
        // running case would report false for it.
        EXPECT_EQ(StopProtocolService(services, manager.get(), "PCANDIS4"), c.stopped);
        EXPECT_EQ(DeleteProtocolService(services, manager.get(), "PCANDIS4"), c.deleted);
        EXPECT_EQ(services.openHandleCount(), 1u);  // the manager only
    }
}

// A manager that failed to open leaves no handle, so not even a close may follow, and the
// installed service keeps running.
TEST(ProtocolServices, NothingElseWhenTheManagerDoesNotOpen) {
    test::AdapterWorld world;
    world.services.install("PCANDIS4", true);
    world.services.failManagerOpen = true;
    world.adapter.RemoveProtocolServices();
    EXPECT_EQ(world.services.calls(), Calls{"OpenSCManager"});
    EXPECT_TRUE(world.services.isRunning("PCANDIS4"));
}

TEST(ProtocolServices, EachRunOfARetryTripleMakesTheSameSteps) {
    test::AdapterWorld world;
    world.addDriverKey("0000", true, true);
    // One failing library open is enough to set off three clean-up runs, after which the adapter's
    // Open still succeeds.
    world.library.openFailure = 2;
    world.library.failNextOpens = 1;
    world.services.install("PCANDIS4", false);

    ASSERT_TRUE(world.adapter.Open(0));
    // The first run deletes PCANDIS4; the two after it still try every step.
    Calls expected = {
        "OpenSCManager",      "OpenService PCANDIS4", "ControlService PCANDIS4",
        "CloseServiceHandle", "OpenService PCANDIS4", "DeleteService PCANDIS4",
        "CloseServiceHandle", "OpenService PCANDIS5", "OpenService PCANDIS5",
        "CloseServiceHandle",
    };
    // The full record is 22 calls: ten from the first run and six from each of the two that find
    // nothing installed.
    expected.insert(expected.end(), kRunWithoutServices.begin(), kRunWithoutServices.end());
    expected.insert(expected.end(), kRunWithoutServices.begin(), kRunWithoutServices.end());
    EXPECT_EQ(world.services.calls(), expected);
}

}  // namespace
}  // namespace wlan
