// Tests of reading the message catalogue: its line rules, its limits, and lookups by key.
#include "CatalogueTextBuffer.h"
#include "app/MessageCatalog.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace wlan {
namespace {

using namespace std::string_literals;
using Entries = std::vector<std::pair<std::string, std::string>>;
using test::kTextBufferSize;
using test::lookupIntoBuffer;

// Feeds byte strings and real files to MessageCatalog and compares the table it builds with
// literal expectations. A list of cases runs the line rules one by one through loadFromBytes;
// later tests push line counts and text lengths to their limits, query the table through lookup
// and lookupIntoBuffer, and read from disk through load and loadFromStream. Entries are compared
// as copied key and value pairs in table order, so order and duplicates count.
Entries entriesOf(const MessageCatalog& catalog) {
    Entries out;
    for (const auto& e : catalog.entries()) {
        out.emplace_back(e.keyText(), e.valueText());
    }
    return out;
}

// Every slot holds its text, one NUL and zeros behind it: nothing of a longer line reached the
// slot or its neighbour.
void expectSlotsSound(const MessageCatalog& catalog) {
    ASSERT_GE(catalog.count(), 0);
    ASSERT_LE(catalog.count(), MessageCatalog::kMaxEntries);
    for (const auto& e : catalog.entries()) {
        for (const auto* slot : {&e.key, &e.value}) {
            const std::string_view all(slot->data(), slot->size());
            const auto nul = all.find('\0');
            // Without this stop a slot with no NUL would reach the zero check below, where a
            // search starting at npos finds nothing and so passes.
            ASSERT_NE(nul, std::string_view::npos);
            EXPECT_LE(nul, MessageCatalog::kMaxTextLength);
            EXPECT_EQ(all.find_first_not_of('\0', nul), std::string_view::npos);
        }
        EXPECT_FALSE(e.keyText().empty());
    }
}

// One parse rule as a row. The input is a std::string and can carry NUL bytes, but only when built
// with the s suffix: a plain literal would end at its first NUL.
struct ParseCase {
    const char* name;
    std::string input;
    Entries expected;
};

// Must stay above the table: these objects are initialised in the order of their definition, and a
// row below appends to this string.
const std::string kIndent250(250, ' ');

// The values fit one search: go to the offset equal to the key's length, counted from the start of
// the line, find the first space from there, and take what follows the run of spaces. With four
// spaces before ABC, offset 3 is already a space, so the value is "ABC x"; with three, offset 3 is
// the A, the next space follows the C, and the value is "x". A tab is not that space, so KEY, a
// tab and "word rest" give "rest". A line feed stays in the value unless something cuts the text
// before it.
const ParseCase kParseCases[] = {
    {"SeveralSpacesBeforeValue", "KEY   text\n", {{"KEY", "text\n"}}},
    {"LastLineWithoutLineFeed", "A one\nB two", {{"A", "one\n"}, {"B", "two"}}},
    {"BlanksInsideValueKept", "KEY a  b \t c\n", {{"KEY", "a  b \t c\n"}}},
    {"CommentKeepsBlanksBeforeIt", "KEY value  ** note\n", {{"KEY", "value  "}}},
    {"CommentInsideValueCuts", "KEY a**b\n", {{"KEY", "a"}}},
    {"CommentRightAfterKey", "KEY** x y\n", {}},
    {"WholeLineComment", "** header line\n  ** indented\n", {}},
    {"SingleStarIsText", "KEY a*b\n", {{"KEY", "a*b\n"}}},
    {"DuplicateKeysBothStored", "K 1\nK 2\n", {{"K", "1\n"}, {"K", "2\n"}}},
    {"KeyAlone", "KEY\nKEY", {}},
    {"KeyAndBlanksGivesLineFeed", "KEY   \n", {{"KEY", "\n"}}},
    {"KeyAndBlanksAtEndOfFileGivesEmpty", "KEY   ", {{"KEY", ""}}},
    {"KeyBlanksAndCommentGivesEmpty", "KEY  ** c\n", {{"KEY", ""}}},
    {"EmptyAndBlankLinesSkipped", "\n   \n\t\nKEY v\n", {{"KEY", "v\n"}}},
    {"IndentMoreThanKeyLength", "    AB x\n", {{"AB", "AB x\n"}}},
    {"IndentEqualToKeyLength", "   ABC x\n", {{"ABC", "x\n"}}},
    {"IndentLessThanKeyLength", "  ABC x\n", {{"ABC", "x\n"}}},
    {"IndentOneMoreThanKeyLength", "    ABC x\n", {{"ABC", "ABC x\n"}}},
    {"TabAfterKeyLosesFirstWord", "KEY\tword rest\n", {{"KEY", "rest\n"}}},
    {"TabAfterKeyWithoutSpaceNoEntry", "KEY\tword\n", {}},
    {"TabThenSpaces", "KEY\t  word\n", {{"KEY", "word\n"}}},
    {"CarriageReturnsDropped", "KEY v\r\nK2 a\rb\r\n", {{"KEY", "v\n"}, {"K2", "ab\n"}}},
    // Without its CRs the line is 254 characters and one read (the indentation puts the key
    // into the value, the line feed is the next read); had the CRs taken room, "AB x" would
    // have been a read of its own.
    {"CarriageReturnsTakeNoRoom", kIndent250 + "\r\r\r\rAB x\n", {{"AB", "AB x"}}},
    {"CtrlZEndsFile", "A 1\nB 2\x1a\nC 3\n", {{"A", "1\n"}, {"B", "2"}}},
    {"CtrlZAtLineStart",
     "A 1\n\x1a"
     "B 2\n",
     {{"A", "1\n"}}},
    {"HighBytesKept", "K\xe9Y caf\xe9 \xa0x\n", {{"K\xe9Y", "caf\xe9 \xa0x\n"}}},
    // A NUL ends the text of its read; the read itself still runs to the line feed.
    {"NulEndsLineText", "A 1\0junk\nB 2\n"s, {{"A", "1"}, {"B", "2\n"}}},
    {"NulAtLineStart", "\0A 1\nB 2\n"s, {{"B", "2\n"}}},
    {"NulInsideKey", "A\0B x\n"s, {}},
    {"NulAfterSeparator", "A \0x\n"s, {{"A", ""}}},
    {"Key59Kept", std::string(59, 'K') + " v\n", {{std::string(59, 'K'), "v\n"}}},
    {"Key60Skipped", std::string(60, 'K') + " v\nB w\n", {{"B", "w\n"}}},
    {"Value59Kept", "K " + std::string(58, 'x') + "\n", {{"K", std::string(58, 'x') + "\n"}}},
    {"Value60CutTo59", "K " + std::string(59, 'x') + "\n", {{"K", std::string(59, 'x')}}},
    {"LongValueCutTo59", "K " + std::string(200, 'x') + "\n", {{"K", std::string(59, 'x')}}},
    // 2 + 250 + 2 characters fill the first read; the rest is a line of its own.
    {"LineSplitAt254",
     "K " + std::string(250, 'a') + "BC NEXT tail\n",
     {{"K", std::string(59, 'a')}, {"NEXT", "tail\n"}}},
    // 300-character key: its first 254 characters are a key alone, the other 46 a key with a
    // value.
    {"Key300SplitIntoPieces", std::string(300, 'K') + " v\n", {{std::string(46, 'K'), "v\n"}}},
    {"EmptyInput", "", {}},
};

class MessageCatalogParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(MessageCatalogParse, EntriesAsRead) {
    MessageCatalog catalog;
    catalog.loadFromBytes(GetParam().input);
    EXPECT_EQ(entriesOf(catalog), GetParam().expected);
    expectSlotsSound(catalog);
}

// The row's name becomes the last part of the test name, so it must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Rules, MessageCatalogParse, ::testing::ValuesIn(kParseCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Key and value carry the same number, counted from 0, so a value found later tells which line it
// came from.
std::string numberedLines(int n) {
    std::string text;
    for (int i = 0; i < n; ++i) {
        text += "K" + std::to_string(i) + " v" + std::to_string(i) + "\n";
    }
    return text;
}

TEST(MessageCatalogLimits, OnlyTheFirstLinesUpToTheLimitAreRead) {
    constexpr int kLimit = MessageCatalog::kMaxLines;
    MessageCatalog catalog;
    catalog.loadFromBytes(numberedLines(kLimit + 50));
    EXPECT_EQ(catalog.count(), kLimit);
    std::string out;
    // Numbering starts at 0, so kLimit - 1 is the last line read. The two misses below are the
    // first and the last of the 50 lines left over.
    EXPECT_TRUE(catalog.lookup("K" + std::to_string(kLimit - 1), out));
    EXPECT_EQ(out, "v" + std::to_string(kLimit - 1) + "\n");
    EXPECT_FALSE(catalog.lookup("K" + std::to_string(kLimit), out));
    EXPECT_FALSE(catalog.lookup("K" + std::to_string(kLimit + 49), out));
}

TEST(MessageCatalogLimits, LinesWithoutEntriesCountTowardTheLimit) {
    // Comments, blank lines and the tail of a split line are lines too.
    constexpr int kLimit = MessageCatalog::kMaxLines;
    // K, the space and 252 letters make 254 characters, a full read, so the line feed is left as a
    // read of its own that gives no entry.
    std::string text = "** header\n\nK " + std::string(252, 'a') + "\n";  // 2 + 2 reads
    text += numberedLines(kLimit);
    MessageCatalog catalog;
    catalog.loadFromBytes(text);
    // Four reads are used up before the numbered lines start, and one of them gave an entry. With
    // a limit of 100, for example, K0 to K95 would still fit, 97 entries in all, and K96 would be
    // the first one lost.
    EXPECT_EQ(catalog.count(), 1 + kLimit - 4);
    std::string out;
    EXPECT_TRUE(catalog.lookup("K" + std::to_string(kLimit - 5), out));
    EXPECT_FALSE(catalog.lookup("K" + std::to_string(kLimit - 4), out));
}

TEST(MessageCatalogLimits, HostileInputsStayBounded) {
    const std::vector<std::string> inputs = {
        numberedLines(10000),
        "K " + std::string(100 * 1024, 'x'),
        std::string(100 * 1024, '\0'),
        std::string(100 * 1024, '\r') + "K v\n",
        std::string(300, 'K') + std::string(300, ' ') + std::string(300, 'v'),
        std::string(20000, '\n'),
        std::string(5000, ' ') + "K v",
    };
    for (const auto& input : inputs) {
        MessageCatalog catalog;
        catalog.loadFromBytes(input);
        expectSlotsSound(catalog);
    }
}

TEST(MessageCatalogLookup, FirstEntryWinsAndCaseMatters) {
    MessageCatalog catalog;
    catalog.loadFromBytes("SCAN_BUTTON Go\nSCAN_BUTTON Again\nscan_button low\n");
    std::string out;
    EXPECT_TRUE(catalog.lookup("SCAN_BUTTON", out));
    EXPECT_EQ(out, "Go\n");
    EXPECT_TRUE(catalog.lookup("scan_button", out));
    EXPECT_EQ(out, "low\n");
    EXPECT_FALSE(catalog.lookup("Scan_Button", out));
    EXPECT_FALSE(catalog.lookup("SCAN_BUTTO", out));
    EXPECT_FALSE(catalog.lookup("SCAN_BUTTONS", out));
}

TEST(MessageCatalogLookup, MissLeavesOutputUntouched) {
    MessageCatalog catalog;
    catalog.loadFromBytes("A x\n" + std::string(59, 'L') + " long\n");
    std::string out = "built-in";
    std::array<char, kTextBufferSize> buffer{};
    buffer.fill('#');
    // Besides an absent key and the empty one: a stored key followed by a NUL, which must not be
    // taken for plain A; 60 letters, one more than the stored 59; and a key that differs only in
    // case.
    for (const std::string& key : {"B"s, ""s, "A\0"s, std::string(60, 'L'), "a"s}) {
        EXPECT_FALSE(catalog.lookup(key, out)) << key;
        EXPECT_FALSE(lookupIntoBuffer(catalog, key, std::span<char>(buffer))) << key;
    }
    EXPECT_EQ(out, "built-in");
    EXPECT_EQ(std::string_view(buffer.data(), buffer.size()), std::string(buffer.size(), '#'));
}

TEST(MessageCatalogLookup, FixedBufferGetsValueAndNul) {
    MessageCatalog catalog;
    catalog.loadFromBytes("CONNECT_WITH_MESSAGE Linked to\n");
    std::array<char, kTextBufferSize> buffer{};
    buffer.fill('#');
    ASSERT_TRUE(lookupIntoBuffer(catalog, "CONNECT_WITH_MESSAGE", std::span<char>(buffer)));
    // The value is ten characters with its line feed, so the NUL is byte 10, and byte 11 is the
    // first that must keep its filler.
    EXPECT_EQ(std::string_view(buffer.data(), 11), "Linked to\n"s + '\0');
    EXPECT_EQ(buffer[11], '#');

    // Too small for value and NUL: refused, untouched.
    std::array<char, 10> small{};
    small.fill('#');
    // Ten bytes would hold the value but not its NUL, so the buffer is one byte short.
    EXPECT_FALSE(lookupIntoBuffer(catalog, "CONNECT_WITH_MESSAGE", std::span<char>(small)));
    EXPECT_EQ(std::string_view(small.data(), small.size()), "##########");
}

TEST(MessageCatalogLookup, ReloadReplacesPreviousTable) {
    MessageCatalog catalog;
    catalog.loadFromBytes("A 1\nB 2\n");
    catalog.loadFromBytes("C 3\n");
    std::string out;
    EXPECT_EQ(catalog.count(), 1);
    EXPECT_FALSE(catalog.lookup("A", out));
    EXPECT_TRUE(catalog.lookup("C", out));
}

class MessageCatalogFile : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::temp_directory_path() /
               ("wlanutil-catalog-" + std::string(info->name()) + "-" +
                std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    std::string write(const std::string& name, const std::string& bytes) {
        const auto path = dir_ / name;
        // Binary mode keeps CR, LF and Ctrl-Z as given on Windows too. The unnamed stream is
        // closed at the end of this statement, so the file is complete before its path is
        // returned.
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }

    std::filesystem::path dir_;
};

TEST_F(MessageCatalogFile, ReadsFileBytesAsText) {
    MessageCatalog catalog;
    catalog.load(
        write("messages.txt", "UTILITY_NAME My radio\r\nSTOP_BUTTON Halt\x1aX y\n").c_str());
    EXPECT_EQ(entriesOf(catalog),
              (Entries{{"UTILITY_NAME", "My radio\n"}, {"STOP_BUTTON", "Halt"}}));
}

TEST_F(MessageCatalogFile, MissingFileOrDirectoryLeavesTableEmpty) {
    MessageCatalog catalog;
    catalog.loadFromBytes("A 1\n");
    catalog.load((dir_ / "absent.txt").string().c_str());
    EXPECT_EQ(catalog.count(), 0);

    catalog.loadFromBytes("A 1\n");
    // Some C libraries open a directory for reading and fail only at the first read, so this can
    // take a different path from the absent file.
    std::filesystem::create_directory(dir_ / "messages.txt");
    catalog.load((dir_ / "messages.txt").string().c_str());
    EXPECT_EQ(catalog.count(), 0);
}

TEST_F(MessageCatalogFile, DefaultNameIsReadFromCurrentDirectory) {
    write("messages.txt", "ABOUT_TABSHEET Info\n");
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
    MessageCatalog catalog;
    catalog.load();
    // The current directory belongs to the whole process, so it is put back before the checks;
    // Windows would also refuse to remove it in TearDown while it is current.
    std::filesystem::current_path(previous);
    std::string out;
    EXPECT_TRUE(catalog.lookup("ABOUT_TABSHEET", out));
    EXPECT_EQ(out, "Info\n");
}

TEST_F(MessageCatalogFile, LargeFileReadOnlyAsFarAsNeeded) {
    // More lines than are read, then a sparse tail up to 100 MB.
    const auto path = write("big.txt", numberedLines(MessageCatalog::kMaxLines + 100));
    std::filesystem::resize_file(path, 100u * 1024 * 1024);
    std::FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    MessageCatalog catalog;
    catalog.loadFromStream(file);
    // The stream is still open after loading and stays the caller's to close. ftell gives the
    // reader's position, not how far the C library has buffered ahead.
    const long consumed = std::ftell(file);
    std::fclose(file);
    EXPECT_EQ(catalog.count(), MessageCatalog::kMaxLines);
    EXPECT_LT(consumed, 64 * 1024);
}

}  // namespace
}  // namespace wlan
