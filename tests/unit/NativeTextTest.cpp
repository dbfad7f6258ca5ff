// The text a single-line native control is given for a model value.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

#include "ui/win32/NativeText.h"

namespace wlan::ui::win32 {
namespace {

TEST(NativeText, LeavesOutLineBreaks) {
    struct Case {
        std::string_view model;
        std::string_view shown;
    };
    const Case cases[] = {
        {"Status\n", "Status"},
        {"Status\r\n", "Status"},
        {"Status", "Status"},
        {"\n", ""},
        {"", ""},
        {"two\n\n", "two"},
        {"a\nb", "ab"},
        {"Connected with\n 00-60-B3", "Connected with 00-60-B3"},
        {"  padded  \n", "  padded  "},
    };
    for (const Case& c : cases) {
        NativeText text(c.model);
        EXPECT_EQ(text.view(), c.shown) << "model text: " << std::string(c.model);
        EXPECT_EQ(std::string(text.c_str()), std::string(c.shown));
    }
}

TEST(NativeText, KeepsShortTextsOnTheStackAndLongOnesWhole) {
    std::string fits(NativeText::kLocalCapacity - 1, 'x');
    NativeText onStack(fits + "\n");
    EXPECT_TRUE(onStack.onStack());
    EXPECT_EQ(onStack.view(), fits);
    EXPECT_EQ(onStack.c_str()[fits.size()], '\0');

    std::string longer(NativeText::kLocalCapacity, 'y');
    NativeText onHeap(longer);
    EXPECT_FALSE(onHeap.onStack());
    EXPECT_EQ(onHeap.view(), longer);
    EXPECT_EQ(onHeap.c_str()[longer.size()], '\0');
}

// The tray tip goes into the shell's fixed field (128 bytes, 64 with the oldest structure): a
// longer tip is cut there with its NUL inside the field, and never written beyond it. The
// field here is a window into a larger buffer whose guard bytes must stay untouched.
TEST(CopyCutToField, CutsAtTheFieldAndNeverWritesBeyondIt) {
    // Bytes 0x81..0x9F start a two-byte character, as in Shift-JIS.
    auto leadByte = [](char c) {
        auto byte = static_cast<unsigned char>(c);
        return byte >= 0x81 && byte <= 0x9F;
    };
    auto singleByte = [](char) { return false; };
    struct Case {
        std::string text;
        std::size_t field;
        bool doubleByte;
        std::string copied;
    };
    const std::string tip127(127, 't');
    const Case cases[] = {
        {"Wireless USB utility\nNo adapter", 128, false, "Wireless USB utility\nNo adapter"},
        {tip127, 128, false, tip127},
        {tip127 + "u", 128, false, tip127},
        {std::string(170, 'v'), 128, false, std::string(127, 'v')},
        {std::string(170, 'w'), 64, false, std::string(63, 'w')},
        {"", 128, false, ""},
        {"abc", 1, false, ""},
        {"abc", 0, false, ""},
        // A two-byte character that would end at the NUL is left out whole.
        {"ab\x82\xA0", 4, true, "ab"},
        {"ab\x82\xA0", 5, true, "ab\x82\xA0"},
        {"a\x82\xA0z", 4, true, "a\x82\xA0"},
        // The same bytes in a single-byte code page are plain letters, cut anywhere.
        {"ab\x82\xA0", 4, false, "ab\x82"},
        // A lead byte without its second byte at the end of the text is not copied.
        {"ab\x82", 8, true, "ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "field " << c.field << ", text of " << c.text.size());
        std::array<char, 200> buffer;
        buffer.fill('#');
        std::span<char> field(buffer.data() + 8, c.field);
        std::size_t copied = c.doubleByte ? copyCutToField(c.text, field, leadByte)
                                          : copyCutToField(c.text, field, singleByte);
        EXPECT_EQ(copied, c.copied.size());
        if (c.field > 0) {
            EXPECT_EQ(std::string(field.data()), c.copied);
        }
        for (std::size_t i = 0; i < buffer.size(); ++i) {
            const bool inField = i >= 8 && i < 8 + c.field;
            if (!inField) {
                ASSERT_EQ(buffer[i], '#') << "byte " << i << " outside the field was written";
            }
        }
    }
}

}  // namespace
}  // namespace wlan::ui::win32
