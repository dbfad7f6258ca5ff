#pragma once
// The replaceable wording of the main window: key/value pairs read once from "messages.txt".
//
// File format, as the shipped catalogues are written:
//   KEY<spaces>value text      ** a comment runs from "**" to the end of the line
// The value keeps everything after the run of spaces up to the end of the line, its line feed
// included, so a caption may end in "\n". Lines are read in pieces of at most 254 characters
// (each piece counts as a line), carriage returns are dropped, a Ctrl-Z byte ends the file, and
// only the first 400 lines are read. (The file once held at most 200 lines and 72 keys; the
// program's own texts have outgrown that, and a file of 200 lines reads as it always did.)

#include <array>
#include <cstddef>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace wlan {

class MessageCatalog {
  public:
    static constexpr int kMaxEntries = 400;
    static constexpr int kMaxLines = 400;
    // A line is what one read into a 255-byte buffer returns: 254 characters and a NUL.
    static constexpr std::size_t kMaxLineLength = 254;
    // Key and value each live in a 60-byte slot: 59 characters and a NUL.
    static constexpr std::size_t kSlotSize = 60;
    static constexpr std::size_t kMaxTextLength = kSlotSize - 1;

    struct Entry {
        std::array<char, kSlotSize> key{};
        std::array<char, kSlotSize> value{};

        std::string_view keyText() const { return slotText(key); }
        std::string_view valueText() const { return slotText(value); }

      private:
        static std::string_view slotText(const std::array<char, kSlotSize>& slot);
    };

    // Empties the table, then reads the catalogue file. A missing or unreadable file (or a
    // directory of that name) leaves the table empty; nothing is reported.
    void load(const char* path = "messages.txt");
    // Same, from an already open stream; reads no further than the last line read needs.
    void loadFromStream(std::FILE* stream);
    // Same, from the file's bytes.
    void loadFromBytes(std::string_view bytes);

    // The value of the first entry whose key equals `key` byte for byte.
    std::optional<std::string_view> find(std::string_view key) const;
    // On a hit copies the value into `out` and returns true; on a miss `out` is untouched.
    bool lookup(std::string_view key, std::string& out) const;

    int count() const { return count_; }
    std::span<const Entry> entries() const { return {entries_.data(), std::size_t(count_)}; }

  private:
    template <class Source>
    void parse(Source& source);
    void addLine(const char* line, std::size_t length);

    std::array<Entry, kMaxEntries> entries_{};
    int count_ = 0;
};

}  // namespace wlan
