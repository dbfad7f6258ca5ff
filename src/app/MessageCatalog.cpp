// Reading the message catalogue (messages.txt): key and text lines into fixed slots, every copy
// bounded.
#include "app/MessageCatalog.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace wlan {

namespace {

// Text-mode end of file: editors of the DOS era still append it, and everything after it is
// not part of the catalogue.
constexpr int kCtrlZ = 26;
constexpr int kEnd = -1;

// The blanks that end a key, as a "%s" conversion in the C locale sees them. Bytes above 127
// are ANSI letters, never blanks.
bool isWordBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

class BytesSource {
  public:
    explicit BytesSource(std::string_view bytes) : bytes_(bytes) {}
    int next() { return pos_ < bytes_.size() ? static_cast<unsigned char>(bytes_[pos_++]) : kEnd; }

  private:
    std::string_view bytes_;
    std::size_t pos_ = 0;
};

// Reads the stream in small chunks so that only what the lines read need is taken from a
// large file. A read error (a directory opened as a file on POSIX) ends the input.
class StreamSource {
  public:
    explicit StreamSource(std::FILE* stream) : stream_(stream) {}
    int next() {
        if (pos_ == length_) {
            if (stream_ == nullptr) {
                return kEnd;
            }
            length_ = std::fread(chunk_.data(), 1, chunk_.size(), stream_);
            pos_ = 0;
            if (length_ == 0) {
                stream_ = nullptr;
                return kEnd;
            }
        }
        return chunk_[pos_++];
    }

  private:
    std::FILE* stream_;
    std::array<unsigned char, 4096> chunk_{};
    std::size_t length_ = 0;
    std::size_t pos_ = 0;
};

// What a text-mode stream hands to the reader: carriage returns vanish (they take no room in a
// line) and Ctrl-Z is the end for good. Done here rather than by a C library text mode so both
// builds read a catalogue the same way.
template <class Source>
class TextReader {
  public:
    explicit TextReader(Source& source) : source_(source) {}

    // One fgets() into a buffer of kMaxLineLength + 1 bytes: stops after a line feed or when
    // the buffer is full; false once the input is exhausted before any character.
    bool readLine(std::array<char, MessageCatalog::kMaxLineLength + 1>& line, std::size_t& length) {
        length = 0;
        while (length < MessageCatalog::kMaxLineLength) {
            const int c = nextChar();
            if (c == kEnd) {
                break;
            }
            line[length++] = static_cast<char>(c);
            if (c == '\n') {
                break;
            }
        }
        line[length] = '\0';
        return length > 0;
    }

  private:
    int nextChar() {
        while (!ended_) {
            const int c = source_.next();
            if (c == '\r') {
                continue;
            }
            if (c == kEnd || c == kCtrlZ) {
                ended_ = true;
                break;
            }
            return c;
        }
        return kEnd;
    }

    Source& source_;
    bool ended_ = false;
};

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

void copyIntoSlot(std::array<char, MessageCatalog::kSlotSize>& slot, const char* text,
                  std::size_t length) {
    const std::size_t n = std::min(length, MessageCatalog::kMaxTextLength);
    std::memcpy(slot.data(), text, n);
    slot[n] = '\0';
}

}  // namespace

std::string_view MessageCatalog::Entry::slotText(const std::array<char, kSlotSize>& slot) {
    const auto* nul = static_cast<const char*>(std::memchr(slot.data(), '\0', kMaxTextLength));
    return {slot.data(), nul != nullptr ? std::size_t(nul - slot.data()) : kMaxTextLength};
}

void MessageCatalog::load(const char* path) {
    entries_.fill(Entry{});
    count_ = 0;
    if (path == nullptr) {
        return;
    }
    // Binary: carriage returns and Ctrl-Z are handled by the reader itself.
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path, "rb"));
    if (file) {
        loadFromStream(file.get());
    }
}

void MessageCatalog::loadFromStream(std::FILE* stream) {
    entries_.fill(Entry{});
    count_ = 0;
    if (stream != nullptr) {
        StreamSource source(stream);
        parse(source);
    }
}

void MessageCatalog::loadFromBytes(std::string_view bytes) {
    entries_.fill(Entry{});
    count_ = 0;
    BytesSource source(bytes);
    parse(source);
}

template <class Source>
void MessageCatalog::parse(Source& source) {
    TextReader<Source> reader(source);
    std::array<char, kMaxLineLength + 1> line{};
    std::size_t length = 0;
    for (int lines = 0; lines < kMaxLines && reader.readLine(line, length); ++lines) {
        // A NUL byte ends the text of its read, as a C string would; the rest of that read is
        // dropped and the next read starts a new line as usual.
        const auto* nul = static_cast<const char*>(std::memchr(line.data(), '\0', length));
        addLine(line.data(), nul != nullptr ? std::size_t(nul - line.data()) : length);
    }
}

void MessageCatalog::addLine(const char* line, std::size_t length) {
    // "**" starts a comment anywhere, even inside a value.
    for (std::size_t i = 0; i + 1 < length; ++i) {
        if (line[i] == '*' && line[i + 1] == '*') {
            length = i;
            break;
        }
    }

    std::size_t keyStart = 0;
    while (keyStart < length && isWordBlank(line[keyStart])) {
        ++keyStart;
    }
    if (keyStart == length) {
        return;
    }
    std::size_t keyEnd = keyStart;
    while (keyEnd < length && !isWordBlank(line[keyEnd])) {
        ++keyEnd;
    }
    const std::size_t keyLength = keyEnd - keyStart;

    // The separator is looked for from the offset equal to the key's length, not from the end
    // of the key: on an indented line the value can therefore start with the key itself, and
    // a tab after the key is not a separator. Existing catalogues are read exactly as before.
    // The end of the line counts as a non-space, so a key
    // followed by blanks only gets an empty value.
    std::size_t sep = keyLength;
    while (sep < length && !(line[sep] == ' ' && (sep + 1 == length || line[sep + 1] != ' '))) {
        ++sep;
    }
    if (sep >= length) {
        return;
    }

    // A key longer than its slot is skipped rather than cut: cut, it would answer to a key that
    // the file never named, and its own name could never be looked up. A value longer than
    // its slot keeps its first 59 characters (losing its line feed).
    if (keyLength > kMaxTextLength || count_ >= kMaxEntries) {
        return;
    }
    Entry& entry = entries_[std::size_t(count_)];
    copyIntoSlot(entry.key, line + keyStart, keyLength);
    copyIntoSlot(entry.value, line + sep + 1, length - sep - 1);
    ++count_;
}

std::optional<std::string_view> MessageCatalog::find(std::string_view key) const {
    for (const Entry& entry : entries()) {
        if (entry.keyText() == key) {
            return entry.valueText();
        }
    }
    return std::nullopt;
}

bool MessageCatalog::lookup(std::string_view key, std::string& out) const {
    const auto value = find(key);
    if (!value) {
        return false;
    }
    out.assign(*value);
    return true;
}

}  // namespace wlan
