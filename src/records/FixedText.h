#pragma once
// A short text in a fixed buffer, for what the pages show of the driver's records: built on every
// poll tick, so it must not touch the heap. Appending past the capacity drops the rest.
#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "records/HexEscape.h"

namespace wlan {

template <std::size_t Capacity>
class FixedText {
  public:
    FixedText() = default;
    explicit FixedText(std::string_view text) { append(text); }

    static constexpr std::size_t capacity() { return Capacity; }
    std::size_t size() const { return length_; }
    std::string_view view() const { return {chars_.data(), length_}; }
    operator std::string_view() const { return view(); }

    void clear() { length_ = 0; }
    FixedText& append(std::string_view text) {
        std::size_t n = std::min(text.size(), Capacity - length_);
        std::copy_n(text.data(), n, chars_.data() + length_);
        length_ += n;
        return *this;
    }
    FixedText& append(char c) { return append(std::string_view(&c, 1)); }
    // Unsigned decimal, without separators, padding or sign.
    FixedText& appendDecimal(std::uint32_t value) {
        std::array<char, 10> digits;
        auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value);
        return append(std::string_view(digits.data(), result.ptr - digits.data()));
    }
    // Text from outside (an SSID, a profile name) for the tray's balloons and tip: every
    // control byte as \xHH, as the clipboard has it, so that a line feed an access point put in
    // its name gives the balloon no second line of its choosing; every other byte as it is.
    FixedText& appendInert(std::string_view text) {
        appendHexEscaped(*this, text, Backslashes::AsTheyAre);
        return *this;
    }
    // Two upper-case hexadecimal digits.
    FixedText& appendHexByte(std::uint8_t value) {
        append(kHexDigits[value >> 4]);
        return append(kHexDigits[value & 0x0F]);
    }

  private:
    std::array<char, Capacity> chars_{};
    std::size_t length_ = 0;
};

}  // namespace wlan
