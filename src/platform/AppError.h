#pragma once
// The one exception family of the framework layer, with the exact texts the error report shows.
#include <cstddef>
#include <exception>
#include <string_view>

namespace wlan {

// An exception that carries its text in itself, in a buffer of fixed size: copying it cannot
// fail, and it needs nothing of the C++ library's std::runtime_error, whose message lives in a
// reference-counted string of the library's older kind (linked in only for it, some 75 kB of
// the executable). A text longer than the buffer is cut at kCapacity - 1 bytes; the program's
// texts (a sentence with a registry name or a file name in it) are far shorter.
class BoundedError : public std::exception {
  public:
    static constexpr std::size_t kCapacity = 512;

    explicit BoundedError(std::string_view text) noexcept;
    const char* what() const noexcept override { return text_; }

  protected:
    BoundedError() noexcept : text_{} {}
    // Adds to the end of the text, as much as the buffer holds.
    void append(std::string_view more) noexcept;

  private:
    char text_[kCapacity];
    std::size_t length_ = 0;
};

// A failure of the framework layer (a registry value of the wrong type, a write the registry
// refuses, an icon file that does not load, a window the system does not make). It ends the
// handler it happens in; the event dispatch shows its text in the standard error report and the
// program goes on.
class AppError : public BoundedError {
  public:
    using BoundedError::BoundedError;
};

}  // namespace wlan
