// The catalogues shipped in resources/: each names every text the program looks up, once, in a
// form the program's own reader takes as written, within the catalogue's limits.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/MessageCatalog.h"
#include "app/Texts.h"

namespace wlan::test {
namespace {

struct Shipped {
    const char* file;
    // Windows-1252 with accented letters; otherwise plain ASCII.
    bool ansi;
};

void PrintTo(const Shipped& shipped, std::ostream* out) {
    *out << shipped.file;
}

std::string readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ShippedCatalogueTest : public ::testing::TestWithParam<Shipped> {
  protected:
    void SetUp() override {
        path_ = std::filesystem::path(WLANUTIL_RESOURCES_DIR) / GetParam().file;
        bytes_ = readBytes(path_);
        ASSERT_FALSE(bytes_.empty()) << "cannot read " << path_;
    }
    std::filesystem::path path_;
    std::string bytes_;
};

// Lines as a text editor shows them, with what each key's line says its text is.
struct Written {
    std::vector<std::string> lines;
    std::map<std::string, std::vector<std::string>> texts;  // key -> text of each line naming it
};

Written splitLines(const std::string& bytes) {
    Written written;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string::npos) {
            end = bytes.size();
        }
        std::string line = bytes.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        written.lines.push_back(line);
        start = end + 1;
        if (line.empty() || line.starts_with("**")) {
            continue;
        }
        const std::size_t space = line.find(' ');
        const std::string key = line.substr(0, space);
        const std::size_t text =
            space == std::string::npos ? line.size() : line.find_first_not_of(' ', space);
        written.texts[key].push_back(text == std::string::npos ? "" : line.substr(text));
    }
    return written;
}

TEST_P(ShippedCatalogueTest, EveryLineIsReadWholeAndEndsForNotepad) {
    const Written written = splitLines(bytes_);
    // Only the first kMaxLines lines are read, and a read takes at most 254 characters with the
    // line feed: a longer line would be split into two.
    EXPECT_LE(written.lines.size(), std::size_t(MessageCatalog::kMaxLines));
    for (const std::string& line : written.lines) {
        EXPECT_LE(line.size() + 1, MessageCatalog::kMaxLineLength) << line;
    }
    // Carriage return and line feed, as Notepad of older Windows needs to show the lines; no
    // tab (a tab after the key is no separator), NUL or Ctrl-Z (the end of the file).
    std::size_t lineFeeds = 0;
    for (std::size_t i = 0; i < bytes_.size(); ++i) {
        const char c = bytes_[i];
        if (c == '\n') {
            ++lineFeeds;
            EXPECT_TRUE(i > 0 && bytes_[i - 1] == '\r') << "line " << lineFeeds << " ends in LF";
        }
        EXPECT_TRUE(c != '\t' && c != '\0' && c != 26) << "byte " << i << " is " << int(c);
    }
    EXPECT_EQ(bytes_.back(), '\n');
}

TEST_P(ShippedCatalogueTest, NamesEveryKeyOnceWithATextThatFitsItsSlot) {
    const Written written = splitLines(bytes_);
    for (std::string_view catalogueKey : kCatalogueKeys) {
        const std::string key(catalogueKey);
        auto found = written.texts.find(key);
        ASSERT_NE(found, written.texts.end()) << key << " is missing";
        ASSERT_EQ(found->second.size(), 1u) << key << " appears more than once";
        const std::string& text = found->second.front();
        EXPECT_FALSE(text.empty()) << key;
        EXPECT_LE(text.size(), MessageCatalog::kMaxTextLength) << key << ": " << text;
        // "**" would cut the text there; trailing blanks would become part of it.
        EXPECT_EQ(text.find("**"), std::string::npos) << key << ": " << text;
        EXPECT_NE(text.back(), ' ') << key << ": '" << text << "'";
    }
    // A key the program does not know (a typo) would go unnoticed at run time.
    // (No structured binding: clang before 16 cannot capture one in a lambda.)
    for (const auto& entry : written.texts) {
        const auto& key = entry.first;
        EXPECT_TRUE(std::any_of(kCatalogueKeys.begin(), kCatalogueKeys.end(),
                                [&](std::string_view known) { return known == key; }))
            << "unknown key " << key;
    }
}

// The program's own reader, on the file as shipped, gives each key the text written after it
// (with the line feed that ends its line, which the controls leave out).
TEST_P(ShippedCatalogueTest, TheProgramReadsEachTextAsWritten) {
    const Written written = splitLines(bytes_);
    MessageCatalog catalog;
    catalog.load(path_.string().c_str());
    EXPECT_EQ(catalog.count(), int(kCatalogueKeys.size()));
    for (std::string_view key : kCatalogueKeys) {
        auto value = catalog.find(key);
        ASSERT_TRUE(value.has_value()) << key;
        std::string_view text = *value;
        if (!text.empty() && text.back() == '\n') {
            text.remove_suffix(1);
        }
        auto found = written.texts.find(std::string(key));
        ASSERT_NE(found, written.texts.end());
        EXPECT_EQ(text, found->second.front()) << key;
    }
}

TEST_P(ShippedCatalogueTest, KeyMessageSaysWhatAValidKeyIsAndAboutNamesTheLicence) {
    MessageCatalog catalog;
    catalog.load(path_.string().c_str());
    const std::string keyMessage(catalog.find("ERROR_KEY_MESSAGE").value_or(""));
    for (const char* part : {"5", "13", "0x", "10", "26"}) {
        EXPECT_NE(keyMessage.find(part), std::string::npos) << part << " in " << keyMessage;
    }
    EXPECT_NE(catalog.find("COPYRIGHT_LABEL3").value_or("").find("MIT"), std::string::npos);
}

TEST_P(ShippedCatalogueTest, IsInTheCodePageItClaims) {
    const auto high = std::count_if(bytes_.begin(), bytes_.end(),
                                    [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    if (!GetParam().ansi) {
        EXPECT_EQ(high, 0);
        return;
    }
    EXPECT_GT(high, 0) << "no accented letter";
    for (std::size_t i = 0; i < bytes_.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes_[i]);
        // Windows-1252 leaves these five undefined.
        EXPECT_TRUE(byte != 0x81 && byte != 0x8D && byte != 0x8F && byte != 0x90 && byte != 0x9D)
            << "byte " << i;
        // An editor that saved the file as UTF-8 would write a letter like "ü" as a lead byte
        // C2..DF with a continuation byte; the program would show two signs for it.
        if (byte >= 0xC2 && byte <= 0xDF && i + 1 < bytes_.size()) {
            const auto next = static_cast<unsigned char>(bytes_[i + 1]);
            EXPECT_FALSE(next >= 0x80 && next <= 0xBF) << "UTF-8 sequence at byte " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Resources, ShippedCatalogueTest,
                         ::testing::Values(Shipped{"messages.txt", false},
                                           Shipped{"messages.de.txt", true}),
                         [](const ::testing::TestParamInfo<Shipped>& info) {
                             return info.param.ansi ? std::string("German1252")
                                                    : std::string("English");
                         });

}  // namespace
}  // namespace wlan::test
