// The Configuration page against the fake registry and the simulated adapter: loading every
// control from the driver key, Change storing the settings and sending the record, and the
// refusals that store and send nothing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SettingsWorld.h"
#include "adapter/Oids.h"

namespace wlan::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

class ConfigurationPageTest : public SettingsTest {
  protected:
    void storeAll() {
        store("Operating_Mode", "0");
        store("Channel", "12");
        store("ESSID", "Office");
        store("Rate", "3");
        store("PreambleType", "1");
        store("RTS_Threshold", "500");
        store("Frag_Threshold", "3000");
        library.answers[oid::kRegDomain] = {0x32};
    }
    void showPage() { form.MainPageControl.userSelectPage(4); }
    std::vector<RecordingLibrary::Request> configSets() const { return library.sets(oid::kConfig); }
};

TEST_F(ConfigurationPageTest, LoadFillsEveryControlFromTheDriverKey) {
    storeAll();
    start();
    ASSERT_TRUE(form.session.AdapterReady());
    EXPECT_EQ(form.configuration.NetworkTypeComboBox.itemIndex(), 0);
    EXPECT_THAT(form.configuration.ChannelComboBox.items(), ElementsAre("10", "11", "12", "13"));
    EXPECT_EQ(form.configuration.ChannelComboBox.itemIndex(), 2);
    EXPECT_EQ(form.configuration.CSSIDEdit.text(), "Office");
    EXPECT_EQ(form.configuration.TxRateComboBox.itemIndex(), 3);
    EXPECT_EQ(form.configuration.PreambleComboBox.itemIndex(), 1);
    EXPECT_EQ(form.configuration.RTSTrackBar.position(), 500);
    EXPECT_EQ(form.configuration.FragmentationTrackBar.position(),
              2346);  // 3000, held within the range
    EXPECT_EQ(form.configuration.RTSSizeLabel.text(), "500");
    EXPECT_EQ(form.configuration.FragmentationSizeLabel.text(), "2346");
    EXPECT_THAT(errors, IsEmpty());
}

TEST_F(ConfigurationPageTest, ChannelListFollowsTheRegulatoryDomain) {
    struct Case {
        std::vector<std::uint8_t> answer;  // empty: the query fails
        std::vector<std::string> items;
        const char* stored;
        int selected;
    };
    const std::vector<std::string> all = {"1", "2", "3",  "4",  "5",  "6",  "7",
                                          "8", "9", "10", "11", "12", "13", "14"};
    const std::vector<std::string> eleven(all.begin(), all.begin() + 11);
    const std::vector<std::string> thirteen(all.begin(), all.begin() + 13);
    const Case cases[] = {
        {{0x10}, eleven, "11", 10},
        {{0x20}, eleven, "12", -1},
        {{0x30}, thirteen, "13", 12},
        {{0x31}, {"10", "11"}, "11", 1},
        {{0x32}, {"10", "11", "12", "13"}, "6", -1},
        {{0x41}, all, "14", 13},
        {{}, all, "1", 0},
        {{0x55}, {}, "1", -1},
        {{0x00}, {}, nullptr, -1},
    };
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "an empty Channel value");
        library.failing.clear();
        if (c.answer.empty()) {
            library.failing.insert(oid::kRegDomain);
        } else {
            library.answers[oid::kRegDomain] = c.answer;
        }
        if (c.stored) {
            store("Channel", c.stored);
        } else {
            registry.setString(key, "Channel", "");
        }
        form.configuration.LoadConfigurationTab();
        EXPECT_THAT(form.configuration.ChannelComboBox.items(), ElementsAreArray(c.items));
        EXPECT_EQ(form.configuration.ChannelComboBox.itemIndex(), c.selected);
    }
}

TEST_F(ConfigurationPageTest, UnreadableValuesGiveTheStoreTablesDefaults) {
    start();
    // Nothing stored: the window's initial 64 does not survive either.
    EXPECT_EQ(form.configuration.NetworkTypeComboBox.itemIndex(), 0);
    EXPECT_EQ(form.configuration.ChannelComboBox.itemIndex(), 0);
    EXPECT_EQ(form.configuration.CSSIDEdit.text(), "ANY");
    EXPECT_EQ(form.configuration.TxRateComboBox.itemIndex(), 0);
    EXPECT_EQ(form.configuration.PreambleComboBox.itemIndex(), 0);
    EXPECT_EQ(form.configuration.RTSTrackBar.position(), 2346);
    EXPECT_EQ(form.configuration.FragmentationTrackBar.position(), 2346);
    EXPECT_EQ(form.configuration.RTSSizeLabel.text(), "2346");

    // Text that is not a plain decimal number counts as unreadable, without a box.
    for (const char* text : {"12abc", " 1", "", "99999999999", "+1", "0x1", "1 "}) {
        SCOPED_TRACE(text);
        for (const char* name : {"Operating_Mode", "Channel", "Rate", "PreambleType"}) {
            store(name, "1");
        }
        store("RTS_Threshold", "100");
        form.configuration.LoadConfigurationTab();
        ASSERT_EQ(form.configuration.TxRateComboBox.itemIndex(), 1);
        for (const char* name :
             {"Operating_Mode", "Channel", "Rate", "PreambleType", "RTS_Threshold"}) {
            store(name, text);
        }
        form.configuration.LoadConfigurationTab();
        EXPECT_EQ(form.configuration.NetworkTypeComboBox.itemIndex(), 0);
        EXPECT_EQ(form.configuration.ChannelComboBox.itemIndex(), 0);
        EXPECT_EQ(form.configuration.TxRateComboBox.itemIndex(), 0);
        EXPECT_EQ(form.configuration.PreambleComboBox.itemIndex(), 0);
        EXPECT_EQ(form.configuration.RTSTrackBar.position(), 2346);
    }
    EXPECT_THAT(errors, IsEmpty());
    EXPECT_THAT(system.messageBoxes(), IsEmpty());
}

TEST_F(ConfigurationPageTest, NumbersStoredAsDwordsReadAsSignedDecimal) {
    registry.setDword(key, "Operating_Mode", 1);
    registry.setDword(key, "Channel", 4294967295u);  // -1: below the list
    registry.setDword(key, "Rate", 4294967295u);
    registry.setDword(key, "RTS_Threshold", 4294967295u);
    registry.setDword(key, "Frag_Threshold", 1000);
    start();
    EXPECT_EQ(form.configuration.NetworkTypeComboBox.itemIndex(), 1);
    EXPECT_EQ(form.configuration.ChannelComboBox.itemIndex(), -1);
    EXPECT_EQ(form.configuration.TxRateComboBox.itemIndex(), -1);
    EXPECT_EQ(form.configuration.RTSTrackBar.position(), 64);
    EXPECT_EQ(form.configuration.FragmentationTrackBar.position(), 1000);
    EXPECT_THAT(errors, IsEmpty());
}

TEST_F(ConfigurationPageTest, StoredSsidIsShownAsAtMost32Bytes) {
    struct Case {
        std::string stored;
        std::string shown;
    };
    const std::string thousand(1000, 'w');
    start();
    for (const Case& c :
         {Case{"", ""}, Case{std::string(32, 's'), std::string(32, 's')},
          Case{thousand, thousand.substr(0, 32)}, Case{"Caf\xE9 \x01\xFF", "Caf\xE9 \x01\xFF"}}) {
        store("ESSID", c.stored);
        form.configuration.LoadConfigurationTab();
        EXPECT_EQ(form.configuration.CSSIDEdit.text(), c.shown);
    }
}

TEST_F(ConfigurationPageTest, ChangeStoresSevenValuesThenSendsTheRecord) {
    storeAll();
    // An existing value with a description key gets its mirror updated too.
    registry.setString(key + "\\Ndi\\Params\\Channel", "", "12");
    start();
    showPage();
    form.configuration.NetworkTypeComboBox.userSelect(1);
    // Channel 11: one the simulated adapter (United States) accepts.
    form.configuration.ChannelComboBox.userSelect(1);
    form.configuration.CSSIDEdit.setText("HomeNet");
    form.configuration.TxRateComboBox.userSelect(4);
    form.configuration.PreambleComboBox.userSelect(2);
    form.configuration.RTSTrackBar.userMoved(1000);
    form.configuration.FragmentationTrackBar.userMoved(256);
    EXPECT_EQ(form.configuration.RTSSizeLabel.text(), "1000");
    EXPECT_EQ(form.configuration.FragmentationSizeLabel.text(), "256");
    library.requests.clear();

    click(form.configuration.ChangeButton);

    EXPECT_EQ(stored("Operating_Mode"), "1");
    EXPECT_EQ(stored("Channel"), "11");
    EXPECT_EQ(mirror("Channel"), "11");
    EXPECT_EQ(stored("ESSID"), "HomeNet");
    EXPECT_EQ(stored("Rate"), "4");
    EXPECT_EQ(stored("PreambleType"), "2");
    EXPECT_EQ(stored("RTS_Threshold"), "1000");
    EXPECT_EQ(stored("Frag_Threshold"), "256");
    ASSERT_EQ(configSets().size(), 1u);
    EXPECT_EQ(hexOf(configSets()[0].data),
              "010B"
              "486F6D654E6574" +
                  std::string(50, '0') +
                  "07"
                  "04"
                  "00"
                  "02"
                  "0001"
                  "E803" +
                  std::string(26, '0'));
    // Then the Status page, refreshed from a fresh query, and the timer running again.
    EXPECT_EQ(form.MainPageControl.activePage(), &form.StatusTabSheet);
    EXPECT_EQ(library.requests.back().oid, oid::kConfig);
    EXPECT_EQ(library.requests.back().type, platform::request_block::kQuery);
    EXPECT_TRUE(form.GetTimer.enabled());
    EXPECT_THAT(errors, IsEmpty());
}

// The number field beside each track bar: a number typed there moves the bar when the field
// is left or Enter is pressed in it, held within the range; a text that is no number puts the
// bar's value back. The field then shows what the bar holds, and Change stores and sends the
// bar's position.
TEST_F(ConfigurationPageTest, AThresholdTypedIntoItsFieldMovesTheBar) {
    storeAll();
    start();
    showPage();
    ui::Edit& rts = form.configuration.RTSSizeLabel;
    ui::Edit& frag = form.configuration.FragmentationSizeLabel;
    auto typeInto = [](ui::Edit& field, const std::string& text) {
        field.userEntered();
        field.selectAll();
        for (char c : text) {
            field.typeChar(c);
        }
    };

    typeInto(rts, "1000");
    EXPECT_EQ(form.configuration.RTSTrackBar.position(), 500);  // not before the field is left
    rts.userExited();
    EXPECT_EQ(form.configuration.RTSTrackBar.position(), 1000);
    EXPECT_EQ(rts.text(), "1000");

    // Enter takes the number as leaving does; letters and signs are never typed in.
    typeInto(frag, "3x0-0");
    EXPECT_EQ(frag.text(), "300");
    frag.typeChar(ui::kReturn);
    EXPECT_EQ(form.configuration.FragmentationTrackBar.position(), 300);
    EXPECT_EQ(frag.text(), "300");

    // Beyond either end: the nearer end, shown so.
    typeInto(rts, "9999");
    rts.typeChar(ui::kReturn);
    EXPECT_EQ(form.configuration.RTSTrackBar.position(), 2346);
    EXPECT_EQ(rts.text(), "2346");
    typeInto(frag, "12");
    frag.userExited();
    EXPECT_EQ(form.configuration.FragmentationTrackBar.position(), 64);
    EXPECT_EQ(frag.text(), "64");

    // No number (emptied, or a pasted text): the bar's value comes back.
    typeInto(rts, "");
    rts.typeChar(ui::kBackspace);
    EXPECT_EQ(rts.text(), "");
    rts.userExited();
    EXPECT_EQ(rts.text(), "2346");
    rts.userChangedText("1,5k");
    rts.userExited();
    EXPECT_EQ(form.configuration.RTSTrackBar.position(), 2346);
    EXPECT_EQ(rts.text(), "2346");

    // The bar moved by the user shows in its field.
    form.configuration.RTSTrackBar.userMoved(777);
    EXPECT_EQ(rts.text(), "777");

    // None of this stored or sent anything; Change stores and sends the bars' positions
    // (with channel 11, one the simulated adapter accepts).
    EXPECT_TRUE(configSets().empty());
    EXPECT_EQ(stored("RTS_Threshold"), "500");
    form.configuration.ChannelComboBox.userSelect(1);
    click(form.configuration.ChangeButton);
    EXPECT_EQ(stored("RTS_Threshold"), "777");
    EXPECT_EQ(stored("Frag_Threshold"), "64");
    ASSERT_EQ(configSets().size(), 1u);
    // The fragmentation threshold 64, then the RTS threshold 777.
    EXPECT_EQ(hexOf(std::span(configSets()[0].data).subspan(38, 4)), "40000903");
    EXPECT_THAT(system.messageBoxes(), IsEmpty());
}

// Enter in the SSID field or in a threshold field is no Change: nothing is stored or sent, and
// the page stays. The SSID field takes no line break.
TEST_F(ConfigurationPageTest, EnterInAFieldDoesNotPressChange) {
    storeAll();
    start();
    showPage();
    library.requests.clear();
    form.configuration.CSSIDEdit.typeChar(ui::kReturn);
    form.configuration.RTSSizeLabel.typeChar(ui::kReturn);
    form.configuration.FragmentationSizeLabel.typeChar(ui::kReturn);
    EXPECT_EQ(form.configuration.CSSIDEdit.text(), "Office");
    EXPECT_TRUE(configSets().empty());
    EXPECT_EQ(stored("ESSID"), "Office");
    EXPECT_EQ(form.MainPageControl.activePage(), &form.ConfigurationTabSheet);
}

TEST_F(ConfigurationPageTest, ListsWithoutASelectionStoreMinusOneAndSend255) {
    store("Operating_Mode", "2");
    store("Rate", "7");
    store("PreambleType", "-1");
    start();
    EXPECT_EQ(form.configuration.TxRateComboBox.itemIndex(), -1);
    click(form.configuration.ChangeButton);
    EXPECT_EQ(stored("Operating_Mode"), "-1");
    EXPECT_EQ(stored("Rate"), "-1");
    EXPECT_EQ(stored("PreambleType"), "-1");
    const auto sets = configSets();
    ASSERT_EQ(sets.size(), 1u);
    const std::vector<std::uint8_t>& record = sets[0].data;
    EXPECT_EQ(record[0], 255);
    EXPECT_EQ(record[35], 255);
    EXPECT_EQ(record[37], 255);
    // "ANY" from the default; bytes 36 and 42..54 zero whatever the adapter reported.
    EXPECT_EQ(record[34], 3);
    EXPECT_EQ(std::string(record.begin() + 2, record.begin() + 5), "ANY");
    EXPECT_EQ(record[36], 0);
    EXPECT_EQ(std::vector<std::uint8_t>(record.begin() + 42, record.end()),
              std::vector<std::uint8_t>(13, 0));
}

TEST_F(ConfigurationPageTest, ChangeWithoutAChannelIsRefusedAndChangesNothing) {
    storeAll();
    library.answers[oid::kRegDomain] = {0x55};  // a code not in the table: no channels
    start();
    showPage();
    form.configuration.CSSIDEdit.setText("Other");
    library.requests.clear();

    click(form.configuration.ChangeButton);

    ASSERT_EQ(system.messageBoxes().size(), 1u);
    EXPECT_EQ(system.messageBoxes()[0].text,
              "No channel is selected. Choose a channel, then press Change again.");
    EXPECT_EQ(system.messageBoxes()[0].caption, "Wireless USB utility");
    EXPECT_EQ(system.messageBoxes()[0].icon, platform::MessageIcon::Warning);
    EXPECT_EQ(stored("ESSID"), "Office");
    EXPECT_EQ(stored("Channel"), "12");
    EXPECT_THAT(library.requests, IsEmpty());
    EXPECT_EQ(form.MainPageControl.activePage(), &form.ConfigurationTabSheet);
    EXPECT_TRUE(form.GetTimer.enabled());
}

TEST_F(ConfigurationPageTest, WithoutAnAdapterListedNothingIsReadStoredOrSent) {
    storeAll();
    start();
    form.AdapterComboBox.clear();
    form.configuration.CSSIDEdit.setText("Typed");
    form.configuration.RTSTrackBar.setPosition(700);
    library.requests.clear();

    form.configuration.LoadConfigurationTab();
    click(form.configuration.ChangeButton);

    EXPECT_EQ(form.configuration.CSSIDEdit.text(), "Typed");
    EXPECT_EQ(form.configuration.RTSTrackBar.position(), 700);
    EXPECT_EQ(stored("ESSID"), "Office");
    EXPECT_THAT(library.requests, IsEmpty());
    EXPECT_THAT(system.messageBoxes(), IsEmpty());
    EXPECT_TRUE(form.GetTimer.enabled());
}

TEST_F(ConfigurationPageTest, ShowingThePageAgainDropsChangesThatWereNotApplied) {
    storeAll();
    start();
    showPage();
    form.configuration.CSSIDEdit.setText("Unsaved");
    form.configuration.TxRateComboBox.userSelect(0);
    form.MainPageControl.userSelectPage(0);
    showPage();
    EXPECT_EQ(form.configuration.CSSIDEdit.text(), "Office");
    EXPECT_EQ(form.configuration.TxRateComboBox.itemIndex(), 3);
}

// A value of a type the store cannot read ends the load with the registry's error, reported
// once. The adapter is ready all the same: the Encryption page, About and Restore follow, and
// the timer runs. Once the value is fixed the next load works.
TEST_F(ConfigurationPageTest, AValueOfAnotherTypeIsReportedOnceAndThePageGoesOn) {
    const std::uint8_t bytes[] = {1, 2, 3};
    registry.setBinary(key, "Rate", bytes);
    store("WEP_KEY_INDEX", "2");
    form.Restore1.setEnabled(false);
    start();
    EXPECT_THAT(errors, ElementsAre("Invalid data type for 'Rate'"));
    EXPECT_TRUE(form.session.AdapterReady());
    EXPECT_TRUE(form.GetTimer.enabled());
    EXPECT_TRUE(form.Restore1.enabled());
    EXPECT_EQ(form.encryption.WEPIDComboBox.itemIndex(), 2);
    EXPECT_EQ(form.encryption.Key1Edit.text(), "**********");
    EXPECT_EQ(form.MainPageControl.activePage(), &form.StatusTabSheet);
    EXPECT_EQ(form.status.MacAddressEdit.text(), "00-60-B3-12-34-56");

    showPage();
    EXPECT_EQ(errors.size(), 2u);
    store("Rate", "2");
    form.MainPageControl.userSelectPage(0);
    showPage();
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_EQ(form.configuration.TxRateComboBox.itemIndex(), 2);
}

// Every value is read before the page changes: an unreadable one leaves the page as it was, not
// half loaded, so a Change after it cannot store a mix of old and new values.
TEST_F(ConfigurationPageTest, AnUnreadableValueLeavesThePageAsItWas) {
    store("ESSID", "Office");
    store("Channel", "3");
    start();
    showPage();
    form.configuration.CSSIDEdit.setText("Shown");
    const std::uint8_t bytes[] = {1, 2, 3};
    registry.setBinary(key, "Frag_Threshold", bytes);
    store("ESSID", "Elsewhere");
    store("Channel", "9");
    ui::dispatch([this] { form.configuration.LoadConfigurationTab(); });
    EXPECT_THAT(errors, ElementsAre("Invalid data type for 'Frag_Threshold'"));
    EXPECT_EQ(form.configuration.CSSIDEdit.text(), "Shown");
    EXPECT_EQ(form.configuration.ChannelComboBox.text(), "3");
}

// The same in the tick that finds the adapter again: reported once, and polling goes on.
TEST_F(ConfigurationPageTest, AnUnreadableValueAtAReconnectionDoesNotStopPolling) {
    start();
    const std::uint8_t bytes[] = {9};
    registry.setBinary(key, "Operating_Mode", bytes);
    std::vector<std::string> problems;
    simulator.replaceScenario(
        sim::parseScenario("builtin_aps = yes\n[adapter]\nplugged = no\n", problems));
    form.GetTimer.tick();
    EXPECT_FALSE(form.session.AdapterReady());
    EXPECT_FALSE(form.Restore1.enabled());

    simulator.replaceScenario(sim::parseScenario("builtin_aps = yes\n[adapter]\n", problems));
    form.GetTimer.tick();
    EXPECT_THAT(errors, ElementsAre("Invalid data type for 'Operating_Mode'"));
    EXPECT_TRUE(form.session.AdapterReady());
    EXPECT_TRUE(form.Restore1.enabled());
    EXPECT_TRUE(form.GetTimer.enabled());
    EXPECT_EQ(form.encryption.Key1Edit.text(), "**********");

    form.GetTimer.tick();
    EXPECT_EQ(errors.size(), 1u);
}

// A driver key that refuses the writes: one box says nothing was saved, nothing is sent, the
// page stays and the timer runs again. A write refused half-way puts back the values written
// before it, so the key is as it was.
class RefusedStoreTest : public ConfigurationPageTest {
  protected:
    template <typename Refuse>
    void changeAfter(Refuse refuse) {
        storeAll();
        start();
        showPage();
        refuse();
        form.configuration.NetworkTypeComboBox.userSelect(1);
        form.configuration.CSSIDEdit.setText("Elsewhere");
        form.configuration.TxRateComboBox.userSelect(1);
        library.requests.clear();
        click(form.configuration.ChangeButton);
        ASSERT_EQ(system.messageBoxes().size(), 1u);
        EXPECT_EQ(system.messageBoxes()[0].text,
                  "The settings could not be saved. Nothing was changed.");
        EXPECT_THAT(errors, IsEmpty());
        EXPECT_THAT(configSets(), IsEmpty());
        EXPECT_EQ(stored("Operating_Mode"), "0");
        EXPECT_EQ(stored("ESSID"), "Office");
        EXPECT_EQ(stored("Rate"), "3");
        EXPECT_EQ(form.MainPageControl.activePage(), &form.ConfigurationTabSheet);
        EXPECT_TRUE(form.GetTimer.enabled());
    }
};

TEST_F(RefusedStoreTest, EveryWriteRefused) {
    changeAfter([this] { registry.failWrites(key); });
}

TEST_F(RefusedStoreTest, TheKeyNotOpenForWriting) {
    changeAfter([this] { registry.denyAccess(key, platform::RegAccess::AllAccess); });
}

TEST_F(RefusedStoreTest, TheFourthValueRefusedPutsBackTheThreeBefore) {
    changeAfter([this] {
        registry.setString(key + "\\Ndi\\Params\\Rate", "", "3");
        registry.failWrites(key + "\\Ndi\\Params\\Rate");
    });
}

// The adapter refuses the record (a channel outside its regulatory domain): the settings stay
// stored for its next start, one box says so, and the Status page is not shown as if it took
// them.
TEST_F(ConfigurationPageTest, ARefusedRequestKeepsTheStoredSettingsAndSaysSo) {
    storeAll();
    start();
    showPage();
    form.configuration.ChannelComboBox.userSelect(3);  // 13: the simulated adapter is in the US
    library.requests.clear();
    click(form.configuration.ChangeButton);
    EXPECT_EQ(stored("Channel"), "13");
    ASSERT_EQ(configSets().size(), 1u);
    ASSERT_EQ(system.messageBoxes().size(), 1u);
    EXPECT_EQ(system.messageBoxes()[0].text,
              "The adapter did not accept the new settings.\nThey are saved and take effect when "
              "it next starts.");
    EXPECT_EQ(form.MainPageControl.activePage(), &form.ConfigurationTabSheet);
    EXPECT_TRUE(form.GetTimer.enabled());
}

// The simulated adapter takes the record as its new configuration: the Status page shows the
// channel and SSID after the next tick.
TEST_F(ConfigurationPageTest, AChangeReachesTheAdaptersLiveState) {
    storeAll();
    library.answers.erase(oid::kRegDomain);
    start();
    // The adapter starts with the SSID "ANY": the strongest open network.
    EXPECT_EQ(form.status.SSIDEdit.text(), "HomeNet");
    // Ad hoc (stored "0"): no association, the configured channel and SSID are reported.
    form.configuration.ChannelComboBox.userSelect(2);
    form.configuration.CSSIDEdit.setText("Nowhere");
    click(form.configuration.ChangeButton);
    form.GetTimer.tick();
    EXPECT_EQ(form.status.ChannelEdit.text(), "3");
    EXPECT_EQ(form.status.SSIDEdit.text(), "Nowhere");
    EXPECT_EQ(form.status.StatusEdit.text(), "No connection");

    form.configuration.NetworkTypeComboBox.userSelect(1);
    form.configuration.ChannelComboBox.userSelect(10);
    form.configuration.CSSIDEdit.setText("CoffeeShop");
    click(form.configuration.ChangeButton);
    form.GetTimer.tick();
    EXPECT_EQ(form.status.ChannelEdit.text(), "11");
    EXPECT_EQ(form.status.SSIDEdit.text(), "CoffeeShop");
    EXPECT_EQ(form.status.StatusEdit.text(), "Connected with 00-09-5B-44-55-66");
}

}  // namespace
}  // namespace wlan::test
