#pragma once
// Overwriting memory that held a secret (a WEP key) before it is given back, in a way the
// compiler may not leave out because the memory is not read afterwards.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace wlan {

inline void secureZero(std::span<std::uint8_t> bytes) {
    volatile std::uint8_t* p = bytes.data();
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        p[i] = 0;
    }
}

inline void secureZero(std::span<char> chars) {
    volatile char* p = chars.data();
    for (std::size_t i = 0; i < chars.size(); ++i) {
        p[i] = 0;
    }
}

// Overwrites every block before it goes back to the heap: a container that holds key bytes
// leaves none behind when it grows (the block it outgrew) or goes. That covers a string's
// characters kept inside the string object too, when the object lives in such a block.
template <typename T>
struct WipingAllocator {
    using value_type = T;

    WipingAllocator() = default;
    template <typename U>
    explicit WipingAllocator(const WipingAllocator<U>&) {}

    T* allocate(std::size_t count) { return std::allocator<T>().allocate(count); }
    void deallocate(T* block, std::size_t count) {
        secureZero(
            std::span<std::uint8_t>(reinterpret_cast<std::uint8_t*>(block), count * sizeof(T)));
        std::allocator<T>().deallocate(block, count);
    }

    template <typename U>
    bool operator==(const WipingAllocator<U>&) const {
        return true;
    }
};

// A string for a copy of a key: its heap block is overwritten when it goes.
using WipedString = std::basic_string<char, std::char_traits<char>, WipingAllocator<char>>;

}  // namespace wlan
