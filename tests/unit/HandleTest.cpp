// The handle owner: one close per handle whatever moves and resets happen, and handle kinds
// that do not convert into one another.
#include "platform/Handle.h"

#include <gtest/gtest.h>

#include <concepts>
#include <utility>
#include <vector>

#include "platform/Registry.h"
#include "platform/ServiceManager.h"
#include "platform/System.h"

namespace wlan::platform {
namespace {

using TestHandle = Handle<struct TestTag>;

// Records every handle it closes, as a seam's close function would.
struct ClosingSeam {
    std::vector<TestHandle::Value> closed;
    void close(TestHandle handle) { closed.push_back(handle.value()); }
};
using UniqueTest = UniqueHandle<TestHandle, CloseWith<&ClosingSeam::close>>;

// A closer without state, over a plain integer handle kind.
int statelessCloses = 0;
struct CountClose {
    void operator()(int) const { ++statelessCloses; }
};

static_assert(!std::convertible_to<RegHandle, ScHandle>);
static_assert(!std::convertible_to<ScHandle, RegHandle>);
static_assert(!std::constructible_from<EventHandle, IconHandle>);
static_assert(!std::convertible_to<std::uintptr_t, RegHandle>);
static_assert(!std::copy_constructible<RegKey>);
static_assert(std::move_constructible<ScopedScHandle>);
// A registry key's owner cannot be made from a service handle, nor with the wrong seam.
static_assert(!std::constructible_from<RegKey, Registry&, ScHandle>);
static_assert(!std::constructible_from<ScopedScHandle, Registry&, ScHandle>);
// The closer of a stateless kind takes no room.
static_assert(sizeof(UniqueHandle<int, CountClose>) == sizeof(int));

TEST(UniqueHandle, ClosesOnceWhenItGoesAndNeverAnEmptyHandle) {
    ClosingSeam seam;
    {
        UniqueTest owner(seam, TestHandle(7));
        UniqueTest empty(seam, TestHandle());
        EXPECT_TRUE(owner);
        EXPECT_FALSE(empty);
        EXPECT_EQ(owner.get(), TestHandle(7));
    }
    EXPECT_EQ(seam.closed, std::vector<TestHandle::Value>{7});
}

TEST(UniqueHandle, AMoveHandsTheHandleOverAndTheTargetClosesWhatItHeld) {
    ClosingSeam first;
    ClosingSeam second;
    UniqueTest a(first, TestHandle(1));
    UniqueTest b(second, TestHandle(2));
    UniqueTest moved(std::move(a));
    EXPECT_FALSE(a);
    EXPECT_EQ(moved.get(), TestHandle(1));
    EXPECT_TRUE(first.closed.empty());

    b = std::move(moved);  // 2 goes, with the seam it came from
    EXPECT_EQ(second.closed, std::vector<TestHandle::Value>{2});
    EXPECT_FALSE(moved);
    b.reset();  // 1 goes, with its own seam
    EXPECT_EQ(first.closed, std::vector<TestHandle::Value>{1});
    b.reset();
    EXPECT_EQ(first.closed.size() + second.closed.size(), 2u);
}

TEST(UniqueHandle, ResetAndReleaseWithAStatelessCloser) {
    statelessCloses = 0;
    {
        UniqueHandle<int, CountClose> owner(5);
        owner.reset(6);
        EXPECT_EQ(statelessCloses, 1);
        EXPECT_EQ(owner.release(), 6);
        EXPECT_FALSE(owner);
    }
    EXPECT_EQ(statelessCloses, 1);
}

}  // namespace
}  // namespace wlan::platform
