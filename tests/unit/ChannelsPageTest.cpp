// The Channels page: the AP Browser's survey as each channel's load (one read a tick, shared), the
// adapter's own network apart, a suggestion within the regulatory domain's channels, and the
// suggestion put into the Configuration page's list for its Change.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "SurveyEntries.h"
#include "ViewFixture.h"
#include "records/ConfigRecord.h"

namespace wlan::test {
namespace {

using ::testing::ElementsAre;

constexpr int kChannelsPage = 3;

class ChannelsPageTest : public ViewTest {
  protected:
    ChannelsPageTest() { regDomain(0x10); }
    void regDomain(std::uint8_t code) {
        library.answers[oid::kRegDomain] = {code};
        form.configuration.LoadConfigurationTab();
    }
    void survey(const std::vector<Entry>& entries) {
        library.answers[oid::kSiteSurvey] = surveyOf(entries);
    }
    // The adapter's live record: infrastructure, associated with the access point `last`.
    void associatedWith(std::uint8_t last) {
        std::vector<std::uint8_t> record(record_size::kConfig, 0);
        record[config_record::kNetworkType] = 1;
        record[config_record::kLinkState] = 1;
        const std::uint8_t bssid[] = {0x00, 0x0F, 0x66, 0xA1, 0xB2, last};
        std::copy(std::begin(bssid), std::end(bssid), record.begin() + config_record::kBssid);
        library.answers[oid::kConfig] = record;
    }
    std::vector<int> loads() const {
        const auto& state = form.channels.ChannelLoadChart.state();
        return {state.load.begin(), state.load.begin() + state.count};
    }
    std::size_t surveyReadsSince(std::size_t from) const {
        const auto requests = requestsSince(from);
        return static_cast<std::size_t>(
            std::count(requests.begin(), requests.end(), "query 0xFF010005 555"));
    }
};

// Each access point loads its own channel by its signal and, less, the four on either side
// (22 MHz wide, 5 MHz apart); the one the adapter is associated with is drawn apart and loads
// nothing.
TEST_F(ChannelsPageTest, ShownItScansAndShowsEachChannelsLoad) {
    survey({ap(6, "Busy", 0x01, 40), ap(1, "Half", 0x02, 20), ap(11, "Own", 0x03, 34)});
    associatedWith(0x03);
    const std::size_t from = mark();
    form.MainPageControl.userSelectPage(kChannelsPage);
    // The vendor driver's scan start (after the probe), one survey read.
    EXPECT_THAT(requestsSince(from),
                ::testing::IsSupersetOf({"query 0x0D010204 126", "query 0xFF010004 126"}));
    EXPECT_EQ(surveyReadsSince(from), 1u);
    EXPECT_TRUE(form.survey.ScanActive());
    // 100 % on 6 and 50 % on 1, each 22, 17, 12, 7 and 2 22nds of it outward, in percent.
    EXPECT_EQ(loads(), (std::vector<int>{50, 48, 59, 70, 82, 100, 77, 55, 32, 9, 0, 0, 0, 0}));
    const auto& state = form.channels.ChannelLoadChart.state();
    EXPECT_EQ(state.own, 11);
    EXPECT_EQ(state.ownLoad, 85);
    EXPECT_EQ(state.firstAllowed, 1);
    EXPECT_EQ(state.lastAllowed, 11);
    EXPECT_EQ(state.marked, 0);

    // Each tick while shown: one survey read, shared with the AP Browser's list.
    survey({ap(6, "Busy", 0x01, 40)});
    const std::size_t tick = mark();
    form.GetTimer.setEnabled(true);
    form.GetTimer.tick();
    EXPECT_EQ(surveyReadsSince(tick), 1u);
    EXPECT_EQ(loads()[0], 0);
    EXPECT_EQ(form.survey.memory().notHeardNow(), 2u);

    // Leaving the page stops the scan.
    const std::size_t leave = mark();
    form.MainPageControl.userSelectPage(0);
    EXPECT_THAT(requestsSince(leave), ::testing::Contains("query 0xFF010008 126"));
    EXPECT_FALSE(form.survey.ScanActive());
}

// Suggest marks the least loaded channel the regulatory domain allows (ties: the lower), and
// says so; a domain that allows none suggests nothing and offers no Use for ad hoc.
TEST_F(ChannelsPageTest, SuggestStaysWithinTheRegulatoryDomain) {
    survey({ap(1, "A", 0x01, 40), ap(6, "B", 0x02, 40), ap(11, "C", 0x03, 40)});
    struct Case {
        std::uint8_t domain;
        int suggested;
        const char* label;
    };
    const Case cases[] = {
        {0x10, 2, "Suggested: channel 2"},    // 1..11: 2 to 5 and 7 to 10 tie, the lowest wins
        {0x30, 13, "Suggested: channel 13"},  // 1..13
        {0x31, 10, "Suggested: channel 10"},  // Spain, 10..11: both loaded, 10 less
        {0x55, 0, "No channel is allowed."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        regDomain(c.domain);
        form.MainPageControl.userSelectPage(kChannelsPage);
        form.channels.SuggestChannelButton.click();
        EXPECT_EQ(form.channels.suggested(), c.suggested);
        EXPECT_EQ(form.channels.ChannelLoadChart.state().marked, c.suggested);
        EXPECT_EQ(form.channels.SuggestionLabel.caption(), c.label);
        EXPECT_EQ(form.channels.UseForAdHocButton.enabled(), c.suggested > 0);
        form.MainPageControl.userSelectPage(0);
    }
}

// Use for ad hoc puts the suggestion into the Configuration page's channel list and shows that
// page; nothing is stored or sent until Change.
TEST_F(ChannelsPageTest, UseForAdHocChoosesTheChannelOnlyChangeStoresIt) {
    registry.setString(kDriverKey, "Channel", "6");
    survey({ap(1, "A", 0x01, 40), ap(6, "B", 0x02, 40)});
    form.MainPageControl.userSelectPage(kChannelsPage);
    form.channels.SuggestChannelButton.click();
    ASSERT_EQ(form.channels.suggested(), 11);
    const std::size_t from = mark();
    form.channels.UseForAdHocButton.click();
    EXPECT_EQ(form.MainPageControl.activePage(), &form.ConfigurationTabSheet);
    EXPECT_EQ(form.configuration.ChannelComboBox.text(), "11");
    EXPECT_EQ(driverParam("Channel"), "6");
    for (const std::string& request : requestsSince(from)) {
        EXPECT_FALSE(request.starts_with("set ")) << request;
    }
    // Shown again later, the page holds the stored channel.
    form.MainPageControl.userSelectPage(0);
    form.MainPageControl.userSelectPage(4);
    EXPECT_EQ(form.configuration.ChannelComboBox.text(), "6");

    form.MainPageControl.userSelectPage(kChannelsPage);
    form.channels.UseForAdHocButton.click();
    form.configuration.ChangeButton.click();
    EXPECT_EQ(driverParam("Channel"), "11");
}

}  // namespace
}  // namespace wlan::test
