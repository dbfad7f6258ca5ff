#pragma once
// Text on its way into a native control. Free of <windows.h>, so the host tests check it too.
#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace wlan::ui::win32 {

// The text a single-line control shows for a model value. Values from the message catalogue
// keep the line feed their line ended with (and a file edited on Windows brings a carriage
// return along); a single-line control would draw those as boxes or not at all, so the line
// break at the end is left out.
inline std::string_view displayedText(std::string_view text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
        text.remove_suffix(1);
    }
    return text;
}

// A NUL-terminated, writable copy of a displayed text for the A functions (some of which take
// a non-const buffer). Texts that fit stay on the stack, so pushing a changed label in the poll
// tick allocates nothing; a longer one is copied whole to the heap rather than cut short.
class NativeText {
  public:
    static constexpr std::size_t kLocalCapacity = 256;

    // A break inside a text is left out too: it comes from a catalogue value composed into a
    // longer text (the Status page's "Connected with" followed by the access point).
    explicit NativeText(std::string_view text) {
        text = displayedText(text);
        if (text.size() < kLocalCapacity) {
            data_ = local_.data();
        } else {
            heap_.resize(text.size());
            data_ = heap_.data();
        }
        for (char c : text) {
            if (c != '\n' && c != '\r') {
                data_[size_++] = c;
            }
        }
        data_[size_] = '\0';
    }
    NativeText(const NativeText&) = delete;
    NativeText& operator=(const NativeText&) = delete;

    char* data() { return data_; }
    const char* c_str() const { return data_; }
    std::size_t size() const { return size_; }
    std::string_view view() const { return {data_, size_}; }
    bool onStack() const { return data_ == local_.data(); }

  private:
    std::array<char, kLocalCapacity> local_;
    std::string heap_;
    char* data_ = nullptr;
    std::size_t size_ = 0;
};

// Copies `text` into a fixed text field of a system structure (the tray icon's tip) and ends it
// with a NUL, cut to what the field holds: never beyond the field. In a double-byte code page a
// character whose lead byte would be the last one before the NUL is left out whole, as half a
// character would show as a stray sign. `isLeadByte(c)` says whether `c` starts such a
// character. Returns the number of bytes copied; an empty field gets nothing.
template <class IsLeadByte>
std::size_t copyCutToField(std::string_view text, std::span<char> field, IsLeadByte isLeadByte) {
    if (field.empty()) {
        return 0;
    }
    const std::size_t room = field.size() - 1;
    std::size_t length = 0;
    while (length < text.size()) {
        const std::size_t width = isLeadByte(text[length]) ? 2 : 1;
        if (length + width > room || length + width > text.size()) {
            break;
        }
        length += width;
    }
    text.copy(field.data(), length);
    field[length] = '\0';
    return length;
}

}  // namespace wlan::ui::win32
