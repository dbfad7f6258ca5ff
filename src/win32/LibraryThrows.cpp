// What the C++ library's containers and strings throw in the program, in place of the library's
// own throw functions.
//
// The library's templates (std::string, std::vector, std::function...) report a misuse through
// functions such as std::__throw_length_error, all in one member of the static library. That
// member throws std::length_error, std::out_of_range and their kin, which keep their texts in
// the library's older reference-counted string: linking it brings that whole string and its
// helpers into the executable, some 75 kB. Defined here, these are linked instead (a static link
// takes the program's definitions and never pulls the library's member), and they throw an
// exception of the program's own with the same text, a std::exception as before. The program
// catches none of them by its type, only as std::exception (the event dispatch shows what() in
// the error report) or as anything; a new caller that wants std::out_of_range or
// std::invalid_argument by type must not rely on the library's throw functions here. The
// exceptions without a text (std::bad_alloc and the like) stay the library's own.
#include <cstdarg>
#include <cstddef>
#include <new>
#include <string_view>
#include <typeinfo>

#include "platform/AppError.h"

#if defined(__GLIBCXX__)
namespace {

// A misuse of a container or a string that the library found (an index past the end, a size
// past the largest), with the library's text.
class LibraryError : public wlan::BoundedError {
  public:
    explicit LibraryError(const char* text) noexcept : BoundedError(text) {}
    // The library's texts with numbers in them use only %s and %zu.
    LibraryError(const char* format, std::va_list arguments) noexcept {
        for (const char* at = format; *at != '\0'; ++at) {
            const std::string_view rest(at);
            if (rest.starts_with("%s")) {
                const char* text = va_arg(arguments, const char*);
                append(text != nullptr ? text : "(null)");
                at += 1;
            } else if (rest.starts_with("%zu")) {
                appendNumber(va_arg(arguments, std::size_t));
                at += 2;
            } else if (rest.starts_with("%%")) {
                append("%");
                at += 1;
            } else {
                append(std::string_view(at, 1));
            }
        }
    }

  private:
    void appendNumber(std::size_t value) noexcept {
        char digits[24];
        std::size_t first = sizeof digits;
        do {
            digits[--first] = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value != 0 && first > 0);
        append(std::string_view(digits + first, sizeof digits - first));
    }
};

}  // namespace

namespace std {

void __throw_bad_exception() {
    throw std::bad_exception();
}
void __throw_bad_alloc() {
    throw std::bad_alloc();
}
void __throw_bad_array_new_length() {
    throw std::bad_array_new_length();
}
void __throw_bad_cast() {
    throw std::bad_cast();
}
void __throw_bad_typeid() {
    throw std::bad_typeid();
}
void __throw_logic_error(const char* text) {
    throw LibraryError(text);
}
void __throw_domain_error(const char* text) {
    throw LibraryError(text);
}
void __throw_invalid_argument(const char* text) {
    throw LibraryError(text);
}
void __throw_length_error(const char* text) {
    throw LibraryError(text);
}
void __throw_out_of_range(const char* text) {
    throw LibraryError(text);
}
void __throw_out_of_range_fmt(const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    LibraryError error(format, arguments);
    va_end(arguments);
    throw error;
}
void __throw_runtime_error(const char* text) {
    throw LibraryError(text);
}
void __throw_range_error(const char* text) {
    throw LibraryError(text);
}
void __throw_overflow_error(const char* text) {
    throw LibraryError(text);
}
void __throw_underflow_error(const char* text) {
    throw LibraryError(text);
}

}  // namespace std
#endif
