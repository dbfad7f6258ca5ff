// Every action that stores settings and sends them to the adapter does so with the poll tick
// held, so that no tick re-opens the adapter or refreshes a page between the driver key's
// writes and the request; afterwards the tick runs again.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "SettingsWorld.h"
#include "adapter/Oids.h"

namespace wlan::test {
namespace {

class PollingPauseTest : public SettingsTest {
  protected:
    void SetUp() override { start(); }

    // Whether the tick could run at each set request `action` sends.
    std::vector<bool> timerAtEachSet(const std::function<void()>& action) {
        std::vector<bool> running;
        library.onRequest = [&](const RecordingLibrary::Request& request) {
            if (request.type == platform::request_block::kSet) {
                running.push_back(form.GetTimer.enabled());
            }
        };
        action();
        library.onRequest = nullptr;
        return running;
    }
};

TEST_F(PollingPauseTest, ChangeModifyAProfileAndAJoinHoldTheTick) {
    Profile profile;
    profile.name = "Office";
    profile.configuration.channel = 6;
    auto& e = form.encryption;
    const std::vector<std::pair<const char*, std::function<void()>>> actions = {
        {"Change", [&] { click(form.configuration.ChangeButton); }},
        {"Modify",
         [&] {
             e.EncryptionComboBox.userSelect(1);
             e.WEPIDComboBox.userSelect(0);
             e.Key1Edit.setText("0x0a1b2c3d4e");
             click(e.WEPModifyButton);
         }},
        {"profile", [&] { form.profiles.applyProfile(profile); }},
        {"join",
         [&] {
             form.MainPageControl.userSelectPage(2);
             click(form.apBrowser.ScanButton);
             form.GetTimer.tick();
             form.apBrowser.APSStringGrid.setRow(1);
             form.apBrowser.APSStringGrid.onDblClick.fire();
         }},
    };
    for (const auto& [what, action] : actions) {
        SCOPED_TRACE(what);
        ASSERT_TRUE(form.GetTimer.enabled());
        const std::vector<bool> running = timerAtEachSet(action);
        EXPECT_FALSE(running.empty());
        EXPECT_THAT(running, ::testing::Each(false));
        EXPECT_TRUE(form.GetTimer.enabled());
    }
    EXPECT_THAT(system.messageBoxes(), ::testing::IsEmpty());
}

}  // namespace
}  // namespace wlan::test
