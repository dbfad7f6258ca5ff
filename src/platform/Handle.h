#pragma once
// One way to own a handle. A seam hands out each kind of system object (registry key, service,
// event, icon) as its own Handle type, so one kind cannot be passed where another is meant;
// UniqueHandle owns one handle of any kind (these, or a native one such as HMODULE) and closes
// it exactly once. No <windows.h> here: the seams above platform/win32 use it too.
#include <compare>
#include <concepts>
#include <cstdint>
#include <utility>

namespace wlan::platform {

// The system's value of a handle of kind Tag; 0 means none.
template <class Tag>
class Handle {
  public:
    using Value = std::uintptr_t;
    constexpr Handle() = default;
    constexpr explicit Handle(Value value) : value_(value) {}
    constexpr Value value() const { return value_; }
    constexpr explicit operator bool() const { return value_ != 0; }
    // Ordered, so that a fake can keep its handles in a map.
    friend constexpr auto operator<=>(Handle, Handle) = default;

  private:
    Value value_ = 0;
};

// Owns handle H (empty: H{}) and closes it with Close, a function object called with the
// handle. A closer that needs the seam the handle came from is made from that seam: the owner
// is then built as UniqueHandle(seam, handle).
template <class H, class Close>
class UniqueHandle {
  public:
    UniqueHandle() = default;
    explicit UniqueHandle(H handle) : handle_(handle) {}
    template <class Seam>
    requires std::constructible_from<Close, Seam&> UniqueHandle(Seam& seam, H handle)
        : handle_(handle), close_(seam) {}
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;
    UniqueHandle(UniqueHandle&& other) noexcept
        : handle_(std::exchange(other.handle_, H{})), close_(other.close_) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, H{});
            close_ = other.close_;
        }
        return *this;
    }
    ~UniqueHandle() { reset(); }

    H get() const { return handle_; }
    explicit operator bool() const { return handle_ != H{}; }
    // Closes the handle held (if any) and holds `handle` instead, with the same closer.
    void reset(H handle = H{}) {
        H old = std::exchange(handle_, handle);
        if (old != H{}) {
            close_(old);
        }
    }
    // Gives the handle up without closing it.
    H release() { return std::exchange(handle_, H{}); }

  private:
    H handle_{};
    [[no_unique_address]] Close close_{};
};

// A closer that calls a seam's own close function, e.g. CloseWith<&Registry::closeKey>.
template <auto CloseFunction>
struct CloseWith;

template <class Seam, class H, void (Seam::*CloseFunction)(H)>
struct CloseWith<CloseFunction> {
    CloseWith() = default;
    explicit CloseWith(Seam& owner) : seam(&owner) {}
    void operator()(H handle) const { (seam->*CloseFunction)(handle); }
    Seam* seam = nullptr;
};

}  // namespace wlan::platform
