// The Status page's refresh: MAC address, live configuration record, connection text, bars and
// the tray picture.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "ViewFixture.h"

namespace wlan::test {
namespace {

// Drives the Status page through its show handler and checks the fields, bars and tray it leaves
// behind. The fixture holds one configuration record as raw bytes; tests edit those bytes, then
// call refresh(), which hands them to the fake library and shows the page. shown() gathers the
// result into one comparable value, so a test also catches a field that changed when it should not
// have. Edits to the record have no effect on the page until the next refresh().
class StatusViewTest : public ViewTest {
  protected:
    StatusViewTest() {
        config[1] = 11;
        setSsid("Office");
        config[48] = 1;
        for (int i = 0; i < 6; ++i) {
            // Bytes 42 to 47 become A0 to A5, the address expected after "Connected with".
            config[42 + i] = static_cast<std::uint8_t>(0xA0 + i);
        }
        config[49] = 30;
        config[50] = 4;
        // With index 1 the bars follow bytes 49 and 50; the cases below show index 0 and no
        // selection giving full bars instead.
        form.configuration.NetworkTypeComboBox.setItemIndex(1);
    }
    // Writes the SSID at bytes 2 to 33 and its length at byte 34. A negative lengthByte means the
    // real size; any other value is stored as given, so the length can disagree with the text,
    // such as 3 for "Office".
    void setSsid(const std::string& ssid, int lengthByte = -1) {
        // Clears all 32 bytes first, otherwise a shorter SSID would leave the tail of the previous
        // one behind.
        std::fill(config.begin() + 2, config.begin() + 34, std::uint8_t{0});
        std::copy_n(ssid.begin(), std::min<std::size_t>(ssid.size(), 32), config.begin() + 2);
        config[34] = static_cast<std::uint8_t>(lengthByte < 0 ? ssid.size() : lengthByte);
    }
    void refresh() {
        // The answer is a copy of the record, so it has to be made again on every refresh.
        library.answers[oid::kConfig] = std::vector<std::uint8_t>(config.begin(), config.end());
        form.status.StatusTabSheetShow();
    }

    // Everything the page and the tray show.
    struct Shown {
        std::string mac, channel, ssid, status;
        int signal = 0, quality = 0, tray = 0;
        bool operator==(const Shown&) const = default;
    };
    Shown shown() const {
        return {form.status.MacAddressEdit.text(),
                form.status.ChannelEdit.text(),
                form.status.SSIDEdit.text(),
                form.status.StatusEdit.text(),
                form.status.SignalProgressBar.position(),
                form.status.LinkQualityProgressBar.position(),
                form.TrayIcon1.iconIndex()};
    }
    // A friend of the enclosing class is still found by argument-dependent lookup for the nested
    // Shown, which lets gtest print readable values when a comparison fails.
    friend std::ostream& operator<<(std::ostream& out, const Shown& s) {
        return out << "{" << s.mac << " | " << s.channel << " | " << s.ssid << " | " << s.status
                   << " | " << s.signal << " | " << s.quality << " | tray " << s.tray << "}";
    }

    std::array<std::uint8_t, 55> config{};
};

TEST_F(StatusViewTest, ShowsTheAdapterAndItsConnection) {
    refresh();
    // The parentheses around Shown{...} keep the macro from splitting its arguments at the commas.
    // Level 30 of 40 gives 75, and a loss of 4 leaves 36 of 40, which gives 90.
    EXPECT_EQ(shown(), (Shown{"00-60-B3-0A-BC-FF", "11", "Office",
                              "Connected with A0-A1-A2-A3-A4-A5", 75, 90, 0}));
    // Two requests per refresh: the MAC address and the configuration record.
    EXPECT_EQ(library.requestsSince(0).size(), 2u);
}

// Each case starts from the page showing the connection above, changes what the driver
// reports or the program's state, refreshes once and compares everything shown.
TEST_F(StatusViewTest, EdgeCases) {
    using Change = std::function<void()>;
    using Expect = std::function<void(Shown&)>;
    // These helpers return functions, so the record is written when a case runs and not while the
    // table is built.
    auto linkState = [this](int state) {
        return [this, state] { config[48] = static_cast<std::uint8_t>(state); };
    };
    // Only the text and the picture differ without a connection; channel, SSID and bars still come
    // from the record.
    auto notConnected = [](Shown& s) {
        s.status = "No connection";
        s.tray = 1;
    };
    auto signal = [this](int level) {
        return [this, level] { config[49] = static_cast<std::uint8_t>(level); };
    };
    // Expected bars are level * 100 / 40 rounded down and capped at 100: level 3 gives 7 (from
    // 7.5), and 41 would give 102 but shows 100.
    auto signalBar = [](int bar) { return [bar](Shown& s) { s.signal = bar; }; };
    auto loss = [this](int level) {
        return [this, level] { config[50] = static_cast<std::uint8_t>(level); };
    };
    // Expected quality is (40 - loss) * 100 / 40 with the fraction dropped: a loss of 1 gives 3900
    // / 40 = 97.
    auto qualityBar = [](int bar) { return [bar](Shown& s) { s.quality = bar; }; };
    auto fullBars = [](Shown& s) { s.signal = s.quality = 100; };
    auto nothing = [](Shown&) {};
    const std::string full(32, 'x');

    struct Case {
        const char* what;
        Change change;
        Expect expect;
    };
    const Case cases[] = {
        {"no adapter ready: nothing changes",
         [this] {
             form.session.setAdapterReady(false);
             // The record changes too, so a refresh that went on regardless would show up in the
             // comparison.
             config[1] = 3;
             config[48] = 0;
         },
         nothing},
        {"the MAC address query fails: nothing changes",
         [this] {
             library.failing.insert(oid::k8023CurrentAddress);
             // A different address is on offer, so using the answer despite the failure would be
             // noticed.
             library.answers[oid::k8023CurrentAddress] = {9, 9, 9, 9, 9, 9};
             config[48] = 0;
         },
         nothing},
        {"the configuration read fails: only the MAC address changes",
         [this] {
             // The new address must appear although the next request fails, which pins the order:
             // the MAC address is shown before the configuration is read.
             library.answers[oid::k8023CurrentAddress] = {1, 2, 3, 4, 5, 6};
             library.failing.insert(oid::kConfig);
             config[48] = 0;
         },
         [](Shown& s) { s.mac = "01-02-03-04-05-06"; }},
        {"link state 5 means connected", linkState(5), nothing},
        {"link state 0", linkState(0), notConnected},
        {"link state 2", linkState(2), notConnected},
        {"link state 3", linkState(3), notConnected},
        {"link state 4", linkState(4), notConnected},
        {"link state 6", linkState(6), notConnected},
        {"link state 255", linkState(255), notConnected},
        {"signal level 0", signal(0), signalBar(0)},
        {"signal level 1", signal(1), signalBar(2)},
        {"signal level 3", signal(3), signalBar(7)},
        {"signal level 40", signal(40), signalBar(100)},
        {"signal level 41", signal(41), signalBar(100)},
        {"signal level 255", signal(255), signalBar(100)},
        {"quality loss 0", loss(0), qualityBar(100)},
        {"quality loss 1", loss(1), qualityBar(97)},
        {"quality loss 40", loss(40), qualityBar(0)},
        {"quality loss 41 (-2: an empty bar)", loss(41), qualityBar(0)},
        {"ad hoc: full bars",
         [this] {
             form.configuration.NetworkTypeComboBox.setItemIndex(0);
             // Computed from these levels the bars would be 7 and 25, so full bars can only come
             // from the network type.
             config[49] = 3;
             config[50] = 30;
         },
         fullBars},
        {"no network type selected: full bars",
         [this] {
             form.configuration.NetworkTypeComboBox.setItemIndex(-1);
             config[49] = 3;
             config[50] = 30;
         },
         fullBars},
        {"SSID length 0", [this] { setSsid("Office", 0); }, [](Shown& s) { s.ssid = ""; }},
        {"SSID length 3", [this] { setSsid("Office", 3); }, [](Shown& s) { s.ssid = "Off"; }},
        {"a zero byte ends the SSID",
         [this] {
             // The explicit count of 5 keeps the zero byte and what follows it in the string; the
             // length byte is 5 as well.
             setSsid({"Of\0ce", 5});
         },
         [](Shown& s) { s.ssid = "Of"; }},
        {"SSID of 32 bytes", [this, full] { setSsid(full); }, [full](Shown& s) { s.ssid = full; }},
        {"SSID length above 32: the 32 bytes there are", [this, full] { setSsid(full, 200); },
         [full](Shown& s) { s.ssid = full; }},
        {"channel 255 in decimal", [this] { config[1] = 255; },
         [](Shown& s) { s.channel = "255"; }},
    };

    // Must match what the constructor's record and the address set in the loop produce.
    const Shown before{
        "00-60-B3-0A-BC-FF", "11", "Office", "Connected with A0-A1-A2-A3-A4-A5", 75, 90, 0};
    const auto baseline = config;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Undoes whatever the previous case changed, in the library, the session, the form and the
        // record, before the page is refreshed back to its starting state.
        library.failing.clear();
        library.answers[oid::k8023CurrentAddress] = {0x00, 0x60, 0xB3, 0x0A, 0xBC, 0xFF};
        form.session.setAdapterReady(true);
        form.configuration.NetworkTypeComboBox.setItemIndex(1);
        config = baseline;
        refresh();
        // Stops the test here, since a wrong starting page would make the comparison after the
        // change meaningless.
        ASSERT_EQ(shown(), before);

        c.change();
        refresh();
        Shown expected = before;
        c.expect(expected);
        EXPECT_EQ(shown(), expected);
    }
}

TEST_F(StatusViewTest, NoRequestWhileNoAdapterIsReady) {
    form.session.setAdapterReady(false);
    refresh();
    EXPECT_TRUE(library.requestsSince(0).empty());
    EXPECT_EQ(form.status.MacAddressEdit.text(), "");
    // Neither 0 (connected) nor 1 (not connected), as no refresh has got as far as reading a link
    // state.
    EXPECT_EQ(form.TrayIcon1.iconIndex(), 2);
}

TEST_F(StatusViewTest, TheConnectionTextsComeFromTheCatalogueAsTheyAre) {
    // The last line has no line feed, so its text has none either.
    loadCatalogue("DISCONNECT_WITH_MESSAGE Offline\nCONNECT_WITH_MESSAGE Verbunden mit");
    refresh();
    EXPECT_EQ(form.status.StatusEdit.text(), "Verbunden mit A0-A1-A2-A3-A4-A5");
    config[48] = 0;
    refresh();
    // The page keeps the line feed that ended this catalogue line, unlike the tray tip tested
    // below.
    EXPECT_EQ(form.status.StatusEdit.text(), "Offline\n");
}

// The tray tip says what the page says: the title, then the SSID and the connection text while
// connected, or the not-connected text alone; catalogue texts bring their line feeds along,
// which the tip leaves out of its lines.
TEST_F(StatusViewTest, TrayTipFollowsTheConnection) {
    refresh();
    EXPECT_EQ(form.TrayIcon1.hint(),
              "Wireless USB utility\nOffice\nConnected with A0-A1-A2-A3-A4-A5\nSignal 75%");

    // Title, signal label and both catalogue texts end in line feeds here, so any that reached the
    // tip would break its lines.
    form.MainForm.setCaption("Funkdienst\n");
    form.status.SignalLabel.setCaption("Signalst\xE4rke\n");
    loadCatalogue("CONNECT_WITH_MESSAGE Verbunden mit\nDISCONNECT_WITH_MESSAGE Keine Verbindung\n");
    setSsid("B\xFCro");
    refresh();
    EXPECT_EQ(form.TrayIcon1.hint(),
              "Funkdienst\nB\xFCro\nVerbunden mit A0-A1-A2-A3-A4-A5\nSignalst\xE4rke 75%");

    // In ad hoc mode the bars are full by rule: the tip has no signal to repeat.
    form.configuration.NetworkTypeComboBox.setItemIndex(0);
    refresh();
    EXPECT_EQ(form.TrayIcon1.hint(), "Funkdienst\nB\xFCro\nVerbunden mit A0-A1-A2-A3-A4-A5");
    form.configuration.NetworkTypeComboBox.setItemIndex(1);

    config[48] = 0;
    refresh();
    EXPECT_EQ(form.TrayIcon1.iconIndex(), 1);
    EXPECT_EQ(form.TrayIcon1.hint(), "Funkdienst\nKeine Verbindung");

    // A refresh that ends early leaves picture and tip as they were.
    config[48] = 1;
    // The record says connected again, so the unchanged tip proves that the failed read was not
    // used.
    library.failing.insert(oid::kConfig);
    refresh();
    EXPECT_EQ(form.TrayIcon1.hint(), "Funkdienst\nKeine Verbindung");
}

}  // namespace
}  // namespace wlan::test
