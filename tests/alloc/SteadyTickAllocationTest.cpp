// The poll tick runs every second for as long as the program runs: once the adapter is open
// and nothing changes, a tick must not touch the heap.
#include <gtest/gtest.h>

#include "CountingAllocator.h"
#include "SteadyTickWorld.h"

namespace wlan::test {
namespace {

TEST(SteadyTickAllocation, ATickWithTheAdapterStillOpenAllocatesNothing) {
    SteadyTickWorld world;
    ASSERT_TRUE(world.form.AdapterReady);
    for (int i = 0; i < 5; ++i) {
        std::size_t before = allocationCount();
        world.tick();
        EXPECT_EQ(allocationCount() - before, 0u) << "tick " << i;
    }
    EXPECT_TRUE(world.form.AdapterReady);
}

}  // namespace
}  // namespace wlan::test
