#pragma once
// Counts every allocation made through the global operator new of this executable, so a test
// or benchmark can show that a piece of code allocates nothing.
#include <atomic>
#include <cstddef>

namespace wlan::test {
std::size_t allocationCount();
}
