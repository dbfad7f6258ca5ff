// Feeds arbitrary bytes to the message catalogue as the contents of messages.txt, then checks
// that every slot stayed within its 60 bytes, that the table obeys the file rules, that lookups
// find the first entry of each key, and that reading the same bytes from a stream (in chunks)
// gives the same table.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "app/MessageCatalog.h"
#include "platform/Handle.h"
#include "tests/unit/CatalogueTextBuffer.h"

namespace {

using wlan::MessageCatalog;

// Aborting, unlike assert, also works in a build with NDEBUG, and the fuzzer records the abort as
// a crash for the input at hand.
void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// Beyond the first zero byte the whole slot must be zero, so text left from a longer earlier entry
// would show. sameTable relies on this too, since it compares whole slots and not just their text.
void checkSlot(const std::array<char, MessageCatalog::kSlotSize>& slot) {
    const void* nul = std::memchr(slot.data(), '\0', slot.size());
    check(nul != nullptr);
    const auto at = std::size_t(static_cast<const char*>(nul) - slot.data());
    check(at <= MessageCatalog::kMaxTextLength);
    for (std::size_t i = at; i < slot.size(); ++i) {
        check(slot[i] == '\0');
    }
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

void checkTable(const MessageCatalog& catalog) {
    check(catalog.count() >= 0 && catalog.count() <= MessageCatalog::kMaxEntries);
    const auto entries = catalog.entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto& entry = entries[i];
        checkSlot(entry.key);
        checkSlot(entry.value);
        const std::string_view key = entry.keyText();
        const std::string_view value = entry.valueText();
        check(!key.empty());
        for (char c : key) {
            check(!isBlank(c) && c != '\x1a');
        }
        check(value.find('\r') == std::string_view::npos);
        check(value.find('\x1a') == std::string_view::npos);
        check(value.find("**") == std::string_view::npos);
        const auto lineFeed = value.find('\n');
        // A value may hold one line feed, as its last character: in "ab\n" it sits at 2 and 2 + 1
        // equals the size 3, while "a\nb" gives 1 + 1 and fails.
        check(lineFeed == std::string_view::npos || lineFeed + 1 == value.size());

        std::size_t first = 0;
        // Needs no bound, because entry i itself matches at the latest. With the keys A, B, A the
        // third entry stops at 0, so find must return the first A's value.
        while (entries[first].keyText() != key) {
            ++first;
        }
        const auto found = catalog.find(key);
        check(found.has_value() && *found == entries[first].valueText());

        char buffer[wlan::test::kTextBufferSize];
        // The filler makes a missing terminator visible: '#' characters would then follow the
        // value in the comparison below.
        std::memset(buffer, '#', sizeof buffer);
        check(wlan::test::lookupIntoBuffer(catalog, key, std::span<char>(buffer)));
        check(std::string_view(buffer) == *found);
    }
}

bool sameTable(const MessageCatalog& a, const MessageCatalog& b) {
    if (a.count() != b.count()) {
        return false;
    }
    for (std::size_t i = 0; i < a.entries().size(); ++i) {
        if (a.entries()[i].key != b.entries()[i].key ||
            a.entries()[i].value != b.entries()[i].value) {
            return false;
        }
    }
    return true;
}

struct CloseFile {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using UniqueFile = wlan::platform::UniqueHandle<std::FILE*, CloseFile>;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // 24 KB of table: keep it off the stack frame of the fuzzer loop.
    static MessageCatalog fromBytes;
    // Both catalogues outlive the call, so each load runs over the table an earlier input left.
    static MessageCatalog fromStream;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    fromBytes.loadFromBytes(bytes);
    checkTable(fromBytes);

    // A lookup that fails must leave its output alone; the marker is put back after each success
    // so that the next key starts from it.
    std::string out = "untouched";
    for (std::string_view key : {"UTILITY_NAME", "", "KEY", "A", "CONNECT_WITH_MESSAGE"}) {
        if (!fromBytes.lookup(key, out)) {
            check(out == "untouched");
        } else {
            out = "untouched";
        }
    }

    if (size > 0) {
        // Opened for reading only, so the cast never leads to a write into the fuzzer's data.
        // Empty input is kept out because fmemopen may refuse a zero size.
        const UniqueFile stream(fmemopen(const_cast<std::uint8_t*>(data), size, "rb"));
        if (stream) {
            fromStream.loadFromStream(stream.get());
            check(sameTable(fromBytes, fromStream));
        }
    }
    return 0;
}
