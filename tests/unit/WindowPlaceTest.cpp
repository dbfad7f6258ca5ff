// The window's place and last page, kept per user: read at start-up, written as the window goes,
// in the registry's DWORD form.
#include <gtest/gtest.h>

#include "SettingsWorld.h"

namespace wlan::test {
namespace {

platform::UserValue dword(const char* name, std::uint32_t bits) {
    return {name,
            platform::RegValueType::Dword,
            {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
             static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 24)}};
}

class WindowPlaceTest : public SettingsTest {};

TEST_F(WindowPlaceTest, TheSavedPlaceAndPageComeBackAtStart) {
    userStore.setValue("Window", dword("Left", static_cast<std::uint32_t>(-300)));
    userStore.setValue("Window", dword("Top", 80));
    userStore.setValue("Window", dword("Page", 3));
    start();
    ASSERT_TRUE(form.MainForm.hasPlace());
    EXPECT_EQ(form.MainForm.place(), (ui::Form::Place{-300, 80}));
    EXPECT_EQ(form.MainPageControl.activePageIndex(), 3);
}

TEST_F(WindowPlaceTest, NothingOrDamagedValuesOpenAsBefore) {
    userStore.setValue("Window", dword("Left", 10));  // no Top: no place
    userStore.setString("Window", "Page", "3");       // not a DWORD
    start();
    EXPECT_FALSE(form.MainForm.hasPlace());
    EXPECT_EQ(form.MainPageControl.activePageIndex(), 0);
}

TEST_F(WindowPlaceTest, ThePlaceAndThePageBeforeTheTrayAreKeptAsTheWindowGoes) {
    start();
    form.MainPageControl.userSelectPage(4);
    form.MainForm.userPlaced({120, -5});
    form.TrayIcon1.userMinimized();  // the Status page is shown in the tray
    ASSERT_EQ(form.MainPageControl.activePageIndex(), 0);
    form.MainForm.destroyed();
    const platform::UserValue* left = userStore.value("Window", "Left");
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->bytes, dword("Left", 120).bytes);
    EXPECT_EQ(userStore.value("Window", "Top")->bytes,
              dword("Top", static_cast<std::uint32_t>(-5)).bytes);
    EXPECT_EQ(userStore.value("Window", "Page")->bytes, dword("Page", 4).bytes);
}

}  // namespace
}  // namespace wlan::test
