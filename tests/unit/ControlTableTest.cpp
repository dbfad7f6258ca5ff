// The control table is the one list of the main window's controls: the identifiers the
// end-to-end driver uses, the components the binding creates and their places all follow it.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "MainFormFixture.h"
#include "app/ControlIds.h"

namespace wlan::test {
namespace {

TEST(ControlTable, IdentifiersRunFrom1001InRowOrderUnderDistinctNames) {
    std::set<std::string> names;
    int expected = 1001;
    for (const auto& entry : ids::kControlNames) {
        EXPECT_EQ(entry.id, expected) << entry.name;
        EXPECT_TRUE(names.insert(entry.name).second) << entry.name;
        ++expected;
    }
    EXPECT_EQ(expected, ids::kControlIdEnd);
    EXPECT_EQ(ids::AdapterLabel, 1001);
}

TEST_F(MainFormTest, EveryRowIsOneComponentWithItsPlaceAfterItsPage) {
    const auto& components = form().components();
    ASSERT_FALSE(components.empty());
    EXPECT_EQ(components.front(), &form().MainForm);
    for (const auto& entry : ids::kControlNames) {
        auto at = std::find_if(components.begin(), components.end(),
                               [&](const ui::Component* c) { return c->id() == entry.id; });
        ASSERT_NE(at, components.end()) << entry.name;
        EXPECT_EQ(std::count_if(components.begin(), components.end(),
                                [&](const ui::Component* c) { return c->id() == entry.id; }),
                  1)
            << entry.name;
        const auto* control = dynamic_cast<const ui::Control*>(*at);
        if (control == nullptr || (*at)->kind() == ui::Kind::TabSheet) {
            continue;
        }
        EXPECT_GT(control->bounds().width, 0) << entry.name;
        EXPECT_GT(control->bounds().height, 0) << entry.name;
        if (control->page() != nullptr) {
            auto page = std::find(components.begin(), components.end(), control->page());
            EXPECT_LT(page, at) << entry.name << " comes before its page";
        }
    }
    // Beside the rows: the form, the timer, the image list and the tray icon.
    EXPECT_EQ(components.size(), std::size(ids::kControlNames) + 4);
}

TEST_F(MainFormTest, ThePagesJoinThePageControlInRowOrder) {
    const auto& pages = form().MainPageControl.pages();
    ASSERT_EQ(pages.size(), 7u);
    for (std::size_t index = 0; index < pages.size(); ++index) {
        EXPECT_EQ(pages[index]->id(), ids::StatusTabSheet + static_cast<int>(index));
        EXPECT_EQ(pages[index]->pageIndex(), static_cast<int>(index));
    }
    EXPECT_EQ(form().MainPageControl.activePage(), &form().StatusTabSheet);
}

}  // namespace
}  // namespace wlan::test
