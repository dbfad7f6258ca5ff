// The replaced global operator new and delete that count allocations for the allocation tests.
#include "CountingAllocator.h"

#include <cstdlib>
#include <new>

namespace {
// Replaces the global allocation functions with ones built on malloc and free. Both the plain and
// the array new pass through one helper that raises a shared atomic counter, so a caller reads the
// count before and after a piece of code and compares.
std::atomic<std::size_t> allocations{0};

void* allocate(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc may return null for zero bytes, but operator new must not, so an empty request takes
    // one byte.
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
}  // namespace

namespace wlan::test {
std::size_t allocationCount() {
    return allocations.load(std::memory_order_relaxed);
}
}  // namespace wlan::test

void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
