// The Status page's refresh: MAC address, live configuration record, connection text, bars and
// the tray picture.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>

#include "AdapterTestDoubles.h"
#include "adapter/Oids.h"
#include "app/MainForm.h"

namespace wlan::test {
namespace {

// Answers the MAC address and configuration queries from fixed records; a listed OID fails.
class AnsweringLibrary : public ScriptedNdisLibrary {
  public:
    std::map<std::uint32_t, std::vector<std::uint8_t>> answers;
    std::set<std::uint32_t> failing;

    std::uint32_t makeNdisRequest(std::int32_t handle, platform::RequestBlock& block,
                                  std::span<std::uint8_t> buffer,
                                  platform::OverlappedRecord& overlapped) override {
        ScriptedNdisLibrary::makeNdisRequest(handle, block, buffer, overlapped);
        std::uint32_t oid = platform::getU32(block.data() + platform::request_block::kOidOffset);
        if (failing.contains(oid) || !answers.contains(oid)) {
            return 1;
        }
        const std::vector<std::uint8_t>& answer = answers[oid];
        std::copy_n(answer.begin(), std::min(answer.size(), buffer.size()), buffer.begin());
        return 0;
    }
};

class StatusViewTest : public ::testing::Test {
  protected:
    StatusViewTest() {
        library.plugged.insert("0000");
        registry.createKeyPath(std::string(class_key::kWindows9x) + "\\0000");
        library.infos["0000"] = {"Adapter", ""};
        library.answers[oid::k8023CurrentAddress] = {0x00, 0x60, 0xB3, 0x0A, 0xBC, 0xFF};
        config[1] = 11;
        setSsid("Office");
        config[48] = 1;
        for (int i = 0; i < 6; ++i) {
            config[42 + i] = static_cast<std::uint8_t>(0xA0 + i);
        }
        config[49] = 30;
        config[50] = 4;
        EXPECT_TRUE(adapter.Open(0));
        form.AdapterReady = true;
        form.NetworkTypeComboBox.setItemIndex(1);
    }
    void setSsid(const std::string& ssid, int lengthByte = -1) {
        std::fill(config.begin() + 2, config.begin() + 34, std::uint8_t{0});
        std::copy(ssid.begin(), ssid.end(), config.begin() + 2);
        config[34] = static_cast<std::uint8_t>(lengthByte < 0 ? ssid.size() : lengthByte);
    }
    void refresh() {
        library.answers[oid::kConfig] = std::vector<std::uint8_t>(config.begin(), config.end());
        form.StatusTabSheetShow();
    }

    platform::fake::FakeRegistry registry;
    platform::fake::FakeSystem system;
    platform::fake::FakeServiceManager services;
    AnsweringLibrary library;
    CAdapter adapter{library, registry, services, system};
    ui::Application application;
    TMainForm form{application, system, adapter};
    std::array<std::uint8_t, 55> config{};
};

TEST_F(StatusViewTest, ShowsTheAdapterAndItsConnection) {
    refresh();
    EXPECT_EQ(form.MacAddressEdit.text(), "00-60-B3-0A-BC-FF");
    EXPECT_EQ(form.ChannelEdit.text(), "11");
    EXPECT_EQ(form.SSIDEdit.text(), "Office");
    EXPECT_EQ(form.StatusEdit.text(), "Connected with A0-A1-A2-A3-A4-A5");
    EXPECT_EQ(form.TrayIcon1.iconIndex(), 0);
    EXPECT_EQ(form.SignalProgressBar.position(), 75);
    EXPECT_EQ(form.LinkQualityProgressBar.position(), 90);
}

TEST_F(StatusViewTest, OnlyLinkStatesOneAndFiveMeanConnected) {
    form.DisconnectWithMessage = "Offline\n";
    for (int state : {0, 1, 2, 3, 4, 5, 6, 255}) {
        SCOPED_TRACE(state);
        config[48] = static_cast<std::uint8_t>(state);
        refresh();
        bool connected = state == 1 || state == 5;
        EXPECT_EQ(form.TrayIcon1.iconIndex(), connected ? 0 : 1);
        EXPECT_EQ(form.StatusEdit.text(),
                  connected ? "Connected with A0-A1-A2-A3-A4-A5" : "Offline\n");
    }
}

TEST_F(StatusViewTest, BarsFollowTheLevelsInInfrastructureMode) {
    struct Case {
        int level;
        int signal;   // 2.5 % per step, cut toward zero, held within 0..100
        int quality;  // 100 - 2.5 % per step
    };
    for (const Case& c : {Case{0, 0, 100}, Case{1, 2, 97}, Case{3, 7, 92}, Case{40, 100, 0},
                          Case{41, 100, 0}, Case{255, 100, 0}}) {
        SCOPED_TRACE(c.level);
        config[49] = static_cast<std::uint8_t>(c.level);
        config[50] = static_cast<std::uint8_t>(c.level);
        refresh();
        EXPECT_EQ(form.SignalProgressBar.position(), c.signal);
        EXPECT_EQ(form.LinkQualityProgressBar.position(), c.quality);
    }
}

TEST_F(StatusViewTest, BarsAreFullInAdHocModeOrWithoutANetworkType) {
    for (int networkType : {0, -1}) {
        form.NetworkTypeComboBox.setItemIndex(networkType);
        config[49] = 3;
        config[50] = 30;
        refresh();
        EXPECT_EQ(form.SignalProgressBar.position(), 100);
        EXPECT_EQ(form.LinkQualityProgressBar.position(), 100);
    }
}

TEST_F(StatusViewTest, SsidShowsItsValidBytesOnly) {
    struct Case {
        std::string ssid;
        int lengthByte;
        std::string shown;
    };
    const std::string full(32, 'x');
    for (const Case& c :
         {Case{"Office", 0, ""}, Case{"Office", 3, "Off"}, Case{std::string("Of\0ce", 5), 5, "Of"},
          Case{full, 32, full}, Case{full, 200, full}}) {
        setSsid(c.ssid, c.lengthByte);
        refresh();
        EXPECT_EQ(form.SSIDEdit.text(), c.shown);
    }
}

TEST_F(StatusViewTest, AFailedQueryLeavesWhatItHasNotReached) {
    refresh();
    library.answers[oid::k8023CurrentAddress] = {1, 2, 3, 4, 5, 6};
    config[1] = 3;
    library.failing.insert(oid::kConfig);
    refresh();
    EXPECT_EQ(form.MacAddressEdit.text(), "01-02-03-04-05-06");
    EXPECT_EQ(form.ChannelEdit.text(), "11");
    EXPECT_EQ(form.TrayIcon1.iconIndex(), 0);

    library.failing.insert(oid::k8023CurrentAddress);
    library.answers[oid::k8023CurrentAddress] = {9, 9, 9, 9, 9, 9};
    refresh();
    EXPECT_EQ(form.MacAddressEdit.text(), "01-02-03-04-05-06");
}

TEST_F(StatusViewTest, NothingChangesOrIsAskedWhileNoAdapterIsReady) {
    form.AdapterReady = false;
    std::size_t requests = library.requests.size();
    refresh();
    EXPECT_EQ(library.requests.size(), requests);
    EXPECT_EQ(form.MacAddressEdit.text(), "");
    EXPECT_EQ(form.TrayIcon1.iconIndex(), 2);
}

// The tray tip says what the page says: the title, then the SSID and the connection text while
// connected, or the not-connected text alone; catalogue texts bring their line feeds along,
// which the tip leaves out of its lines.
TEST_F(StatusViewTest, TrayTipFollowsTheConnection) {
    refresh();
    EXPECT_EQ(form.TrayIcon1.hint(),
              "Wireless USB utility\nOffice\nConnected with A0-A1-A2-A3-A4-A5");

    form.MainForm.setCaption("Funkdienst\n");
    form.ConnectWithMessage = "Verbunden mit\n";
    form.DisconnectWithMessage = "Keine Verbindung\n";
    setSsid("B\xFCro");
    refresh();
    EXPECT_EQ(form.TrayIcon1.hint(), "Funkdienst\nB\xFCro\nVerbunden mit A0-A1-A2-A3-A4-A5");

    config[48] = 0;
    refresh();
    EXPECT_EQ(form.TrayIcon1.iconIndex(), 1);
    EXPECT_EQ(form.TrayIcon1.hint(), "Funkdienst\nKeine Verbindung");

    // A refresh that ends early leaves picture and tip as they were.
    config[48] = 1;
    library.failing.insert(oid::kConfig);
    refresh();
    EXPECT_EQ(form.TrayIcon1.hint(), "Funkdienst\nKeine Verbindung");
}

}  // namespace
}  // namespace wlan::test
