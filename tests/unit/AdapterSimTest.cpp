// The adapter object against the simulated access library: discovery, open and requests end to
// end over the fake registry.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "adapter/Adapter.h"
#include "adapter/Oids.h"
#include "platform/fake/FakeRegistry.h"
#include "platform/fake/FakeServiceManager.h"
#include "platform/fake/FakeSystem.h"
#include "sim/SimulatedNdisLibrary.h"

namespace wlan {
namespace {

// Builds a small world in which a real CAdapter works over a simulated access library and a fake
// registry, services and system. A scenario lists the adapters; the world writes matching driver
// keys into the registry before the library is constructed, so both sides describe the same
// machine. The tests then run discovery, opening, requests and closing in that order, and count
// open handles, live events and service manager calls to show that nothing is left behind. The
// simulator's diagnostics go to an empty callback.
sim::SimOptions quiet() {
    sim::SimOptions options;
    options.diagnostics = [](std::string_view) {};
    return options;
}

// The last address byte is what tells the adapters apart later: a query that returns 0xC0 there
// was answered by the adapter built with 0xC0.
sim::AdapterSpec adapterSpec(const std::string& subkey, const std::string& device, bool plugged,
                             std::uint8_t lastMacByte) {
    sim::AdapterSpec spec;
    spec.subkey = subkey;
    spec.device = device;
    spec.plugged = plugged;
    spec.mac[5] = lastMacByte;
    return spec;
}

// Member order matters. The library's initializer calls prepare(), which writes classKey and
// registry, so both must be declared before library. The adapter comes last because it holds
// references to the others and must be destroyed first.
struct SimWorld {
    explicit SimWorld(sim::Scenario scenario) : library(registry, prepare(scenario), quiet()) {}

    // Driver keys for every adapter of the scenario, all marked, plus one unmarked key.
    sim::Scenario prepare(sim::Scenario& scenario) {
        // The version counts only on NT: version 4 without NT still selects the 9x key.
        classKey = !scenario.nt                    ? class_key::kWindows9x
                   : scenario.platformVersion < 5u ? class_key::kWindowsNT4
                                                   : class_key::kWindows2000;
        for (const sim::AdapterSpec& spec : scenario.adapters) {
            std::string key = classKey + "\\" + spec.subkey;
            registry.setString(key, kMarkerValue, "1");
            registry.setString(key, kDescriptionValue, "Adapter " + spec.subkey);
            // The value that links a key to its device depends on the version alone, so a 9x
            // scenario with version 4 also gets ServiceName.
            registry.setString(key,
                               scenario.platformVersion < 5u ? "ServiceName" : "NetCfgInstanceId",
                               spec.device);
        }
        // Has a description but no marker, so discovery must leave it out of the list although it
        // takes up an ordinal.
        registry.setString(classKey + "\\0001", kDescriptionValue, "Wired adapter");
        return scenario;
    }

    // Counts openings of the service manager, not whole clean-ups: the retry test below sees three
    // of them for each failed attempt.
    std::size_t cleanUpRuns() const {
        return static_cast<std::size_t>(
            std::count(services.calls().begin(), services.calls().end(), "OpenSCManager"));
    }

    std::string classKey;
    platform::fake::FakeRegistry registry;
    platform::fake::FakeSystem system;
    platform::fake::FakeServiceManager services;
    sim::SimulatedNdisLibrary library;
    CAdapter adapter{library, registry, services, system};
};

TEST(AdapterWithSimulator, DiscoversOpensAndQueriesOnEachWindowsFamily) {
    struct Case {
        bool nt;
        std::uint32_t version;
    };
    for (const Case& c : {Case{false, 4}, Case{true, 4}, Case{true, 5}}) {
        SCOPED_TRACE(std::to_string(c.nt) + "/" + std::to_string(c.version));
        sim::Scenario scenario;
        scenario.nt = c.nt;
        scenario.platformVersion = c.version;
        // With the unmarked 0001 the class key holds four subkeys, at ordinals 0 to 3. 0001 is
        // dropped for its missing marker and 0002 because it is unplugged, which leaves ordinals 0
        // and 3 in the list.
        scenario.adapters = {adapterSpec("0000", "{DEV-A}", true, 0xA0),
                             adapterSpec("0002", "{DEV-B}", false, 0xB0),
                             adapterSpec("0003", "{DEV-C}", true, 0xC0)};
        // The third adapter's requests must still return 0 below with this switched on.
        scenario.adapters[2].resultHighBits = true;
        SimWorld world(scenario);

        world.adapter.PrepareDiscovery();
        EXPECT_EQ(world.adapter.libraryAdapterCount(), 4);
        ASSERT_TRUE(world.adapter.FindAdapters());
        ASSERT_EQ(world.adapter.listCount(), 2);
        EXPECT_EQ(world.adapter.ordinal(0), 0);
        EXPECT_EQ(world.adapter.ordinal(1), 3);
        EXPECT_EQ(world.adapter.description(1), "Adapter 0003");
        // Discovery ends with one adapter still open.
        EXPECT_EQ(world.library.openHandleCount(), 1u);
        // An unplugged adapter's open fails with a reason the clean-up cannot cure.
        EXPECT_EQ(world.cleanUpRuns(), 0u);

        for (int position : {0, 1}) {
            // Open takes the ordinal under the class key, not the list position: position 1 stands
            // for ordinal 3.
            ASSERT_TRUE(world.adapter.Open(world.adapter.ordinal(position)));
            std::array<std::uint8_t, record_size::kMacAddress> mac{};
            EXPECT_EQ(world.adapter.QueryOid(oid::k8023CurrentAddress, mac), 0);
            EXPECT_EQ(mac[5], position == 0 ? 0xA0 : 0xC0);
            std::array<std::uint8_t, record_size::kConfig> config{};
            ASSERT_EQ(world.adapter.QueryOid(oid::kConfig, config), 0);
            EXPECT_EQ(world.adapter.SetOid(oid::kConfig, config), 0);
        }
        // Still one handle after two more opens, since each Open gives up the adapter held before.
        EXPECT_EQ(world.library.openHandleCount(), 1u);

        world.adapter.Close();
        std::array<std::uint8_t, record_size::kMacAddress> mac{};
        EXPECT_NE(world.adapter.QueryOid(oid::k8023CurrentAddress, mac), 0);
        EXPECT_EQ(world.library.openHandleCount(), 0u);
        EXPECT_EQ(world.registry.openHandleCount(), 0u);
        EXPECT_EQ(world.system.liveEventCount(), 0u);
    }
}

TEST(AdapterWithSimulator, RetriesWhileTheProtocolDriverIsMissing) {
    sim::Scenario scenario;
    scenario.adapters = {adapterSpec("0000", "{DEV-A}", true, 0xA0)};
    // The first two opens fail with 1058, a reason that leads to a clean-up and another attempt;
    // the third succeeds. Two failures at three service manager openings each make the 6 expected
    // below.
    scenario.adapters[0].failOpen = 1058;
    scenario.adapters[0].failOpenTimes = 2;
    SimWorld world(scenario);
    world.services.install("PCANDIS5", true);

    ASSERT_TRUE(world.adapter.Open(0));
    EXPECT_EQ(world.cleanUpRuns(), 6u);
    // The clean-up has removed the installed service by the time the open succeeds.
    EXPECT_FALSE(world.services.isInstalled("PCANDIS5"));
}

}  // namespace
}  // namespace wlan
