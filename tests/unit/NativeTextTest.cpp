// The text a single-line native control is given for a model value.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace wlan::ui::win32
