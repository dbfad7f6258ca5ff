// The AP Browser page: the listing of the site survey, scan and stop in both driver flavours,
// leaving the page, and joining a listed access point.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ViewFixture.h"
#include "views/SiteSurvey.h"

namespace wlan::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct Entry {
    std::uint8_t channel = 1;
    std::string ssid;
    int lengthByte = -1;  // negative: the SSID's length
    std::array<std::uint8_t, 6> bssid{};
    std::uint8_t signal = 0;
    std::uint8_t privacy = 0;
};

std::vector<std::uint8_t> surveyOf(const std::vector<Entry>& entries) {
    std::vector<std::uint8_t> list(kSiteSurveyListSize, 0);
    for (std::size_t i = 0; i < entries.size() && i < kSiteSurveyEntries; ++i) {
        const Entry& e = entries[i];
        std::uint8_t* at = list.data() + i * kSiteSurveyEntrySize;
        at[0] = e.channel;
        std::copy_n(e.ssid.begin(), std::min<std::size_t>(e.ssid.size(), 32), at + 1);
        at[33] = static_cast<std::uint8_t>(e.lengthByte < 0 ? e.ssid.size() : e.lengthByte);
        std::copy(e.bssid.begin(), e.bssid.end(), at + 34);
        at[40] = e.signal;
        at[41] = e.privacy;
        // The driver's own bytes, which the program does not read.
        std::fill_n(at + 42, 4, std::uint8_t{0xEE});
    }
    return list;
}

Entry ap(std::uint8_t channel, std::string ssid, std::uint8_t last, std::uint8_t signal = 20,
         std::uint8_t privacy = 0) {
    Entry e;
    e.channel = channel;
    e.ssid = std::move(ssid);
    e.bssid = {0x00, 0x0F, 0x66, 0xA1, 0xB2, last};
    e.signal = signal;
    e.privacy = privacy;
    return e;
}

class ApBrowserTest : public ViewTest {
  protected:
    void survey(const std::vector<Entry>& entries) {
        library.answers[oid::kSiteSurvey] = surveyOf(entries);
    }
    void showPage() { form.MainPageControl.userSelectPage(2); }
    std::vector<std::string> row(int r) const {
        std::vector<std::string> cells;
        for (int c = 0; c < form.apBrowser.APSStringGrid.columnCount(); ++c) {
            cells.push_back(form.apBrowser.APSStringGrid.cell(c, r));
        }
        return cells;
    }
    // Scan enabled, Stop enabled.
    std::pair<bool, bool> buttons() const {
        return {form.apBrowser.ScanButton.enabled(), form.apBrowser.StopButton.enabled()};
    }
};

TEST_F(ApBrowserTest, ListsEachEntryInARow) {
    survey({ap(6, "HomeNet", 0xC3, 34, 0), ap(1, "Office-WLAN", 0x30, 28, 1),
            ap(11, "", 0x01, 3, 0x80)});
    std::size_t from = mark();
    showPage();
    EXPECT_THAT(requestsSince(from), ElementsAre("query 0xFF010005 555"));
    EXPECT_EQ(form.apBrowser.APSStringGrid.rowCount(), 4);
    EXPECT_THAT(row(1), ElementsAre("00-0F-66-A1-B2-C3", "HomeNet", "6", "85", "No"));
    EXPECT_THAT(row(2), ElementsAre("00-0F-66-A1-B2-30", "Office-WLAN", "1", "70", "Yes"));
    EXPECT_THAT(row(3), ElementsAre("00-0F-66-A1-B2-01", "", "11", "7", "Yes"));
    // No scan runs: Scan is offered.
    EXPECT_EQ(buttons(), std::make_pair(true, false));
}

TEST_F(ApBrowserTest, TheListEndsAtChannelZeroOrAfterTwelveEntries) {
    struct Case {
        const char* what;
        std::vector<Entry> entries;
        int rows;
        std::string lastSsid;  // SSID of the last listed row
    };
    std::vector<Entry> twelve;
    for (int i = 0; i < 12; ++i) {
        twelve.push_back(ap(static_cast<std::uint8_t>(1 + i % 11), "AP" + std::to_string(i),
                            static_cast<std::uint8_t>(i)));
    }
    const Case cases[] = {
        {"channel 0 first", {ap(0, "Hidden", 1), ap(6, "Later", 2)}, 2, ""},
        {"channel 0 in the middle",
         {ap(6, "A", 1), ap(3, "B", 2), ap(0, "C", 3), ap(9, "D", 4)},
         3,
         "B"},
        {"twelve entries", twelve, 13, "AP11"},
        {"one entry", {ap(14, "Only", 7)}, 2, "Only"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        survey(c.entries);
        // The three bytes after the twelfth entry are not an entry.
        library.answers[oid::kSiteSurvey][552] = 6;
        form.apBrowser.ApBrowserTabSheetShow();
        EXPECT_EQ(form.apBrowser.APSStringGrid.rowCount(), c.rows);
        EXPECT_EQ(form.apBrowser.APSStringGrid.cell(1, c.rows - 1), c.lastSsid);
        EXPECT_EQ(form.apBrowser.SiteSurveyListed,
                  c.rows == 2 && c.lastSsid.empty() ? 0 : c.rows - 1);
    }
}

TEST_F(ApBrowserTest, SignalAndSsidCells) {
    const std::string full = "ThirtyTwoCharacterSSID_abcdefghi";
    struct Case {
        Entry entry;
        std::string ssid;
        std::string signal;
    };
    auto withLength = [](Entry e, int lengthByte) {
        e.lengthByte = lengthByte;
        return e;
    };
    const Case cases[] = {
        {ap(1, "a", 1, 0), "a", "0"},
        {ap(1, "b", 1, 1), "b", "2"},
        {ap(1, "c", 1, 3), "c", "7"},
        {ap(1, "d", 1, 40), "d", "100"},
        {ap(1, "e", 1, 41), "e", "100"},
        {ap(1, "f", 1, 255), "f", "100"},
        {withLength(ap(1, "Office", 1), 0), "", "50"},
        {withLength(ap(1, "Office", 1), 3), "Off", "50"},
        {ap(1, std::string("Of\0ce", 5), 1), "Of", "50"},
        {ap(1, full, 1), full, "50"},
        {withLength(ap(1, full, 1), 40), full, "50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ssid + " / " + c.signal);
        survey({c.entry});
        form.apBrowser.ApBrowserTabSheetShow();
        EXPECT_EQ(form.apBrowser.APSStringGrid.cell(1, 1), c.ssid);
        EXPECT_EQ(form.apBrowser.APSStringGrid.cell(3, 1), c.signal);
    }
}

// A failed read lists nothing: the copy of the list holds zeros, and the one row left shows
// no access point rather than the one that was first before.
TEST_F(ApBrowserTest, AFailedReadBlanksTheRowAndTheCopy) {
    survey({ap(6, "HomeNet", 0xC3), ap(1, "Office", 0x30), ap(11, "Cafe", 0x11)});
    form.apBrowser.ApBrowserTabSheetShow();
    ASSERT_EQ(form.apBrowser.APSStringGrid.rowCount(), 4);

    library.failing.insert(oid::kSiteSurvey);
    form.apBrowser.ApBrowserTabSheetShow();
    EXPECT_EQ(form.apBrowser.APSStringGrid.rowCount(), 2);
    EXPECT_THAT(row(1), ElementsAre("", "", "", "", ""));
    EXPECT_EQ(form.apBrowser.SiteSurvey, SiteSurveyList{});
    EXPECT_EQ(form.apBrowser.SiteSurveyListed, 0);

    // An empty list the same.
    library.failing.clear();
    survey({ap(6, "HomeNet", 0xC3)});
    form.apBrowser.ApBrowserTabSheetShow();
    survey({});
    form.apBrowser.ApBrowserTabSheetShow();
    EXPECT_EQ(form.apBrowser.APSStringGrid.rowCount(), 2);
    EXPECT_THAT(row(1), ElementsAre("", "", "", "", ""));
}

TEST_F(ApBrowserTest, TheListingDoesNotAskWhetherAnAdapterIsReady) {
    survey({ap(6, "HomeNet", 0xC3)});
    form.session.AdapterReady = false;
    std::size_t from = mark();
    form.apBrowser.ApBrowserTabSheetShow();
    EXPECT_THAT(requestsSince(from), ElementsAre("query 0xFF010005 555"));
    EXPECT_EQ(form.apBrowser.APSStringGrid.cell(1, 1), "HomeNet");
}

// --- scan, stop and leaving the page

enum class Flavour { Standard, Vendor };
enum class Action { Scan, Stop, Hide };

struct ScanCase {
    Flavour flavour;
    bool scanning;          // ScanActive before
    bool ready;             // AdapterReady
    std::uint32_t failing;  // an OID that fails, 0: none
    Action action;
    std::vector<std::string> requests;
    bool scanningAfter;
    std::pair<bool, bool> buttonsAfter;  // Scan, Stop enabled; {} when they must not change
    bool buttonsChange;
};

std::string describe(const ScanCase& c) {
    static const char* const kActions[] = {"Scan", "Stop", "hide"};
    char text[120];
    std::snprintf(text, sizeof text, "%s driver, scan %s, adapter %s, failing 0x%08X: %s",
                  c.flavour == Flavour::Standard ? "standard" : "vendor", c.scanning ? "on" : "off",
                  c.ready ? "ready" : "not ready", static_cast<unsigned>(c.failing),
                  kActions[static_cast<int>(c.action)]);
    return text;
}

TEST_F(ApBrowserTest, ScanStateTableInBothFlavours) {
    const std::string probe = "query 0x0D010204 126";
    const std::string standardScan = "set 0x0D01011A 126";
    const std::string vendorScan = "query 0xFF010004 126";
    const std::string vendorStop = "query 0xFF010008 126";
    using F = Flavour;
    using A = Action;
    const std::pair<bool, bool> scanOffered{true, false};
    const std::pair<bool, bool> stopOffered{false, true};
    const ScanCase cases[] = {
        // clear --Scan--> set, when ready and the start request works.
        {F::Standard, false, true, 0, A::Scan, {probe, standardScan}, true, stopOffered, true},
        {F::Vendor, false, true, 0, A::Scan, {probe, vendorScan}, true, stopOffered, true},
        // clear --Scan--> clear: not ready (nothing sent), or the start fails.
        {F::Standard, false, false, 0, A::Scan, {}, false, {}, false},
        {F::Vendor, false, false, 0, A::Scan, {}, false, {}, false},
        {F::Standard,
         false,
         true,
         oid::k80211BssidListScan,
         A::Scan,
         {probe, standardScan},
         false,
         {},
         false},
        {F::Vendor, false, true, oid::kScanStart, A::Scan, {probe, vendorScan}, false, {}, false},
        // set --Scan--> set, nothing sent.
        {F::Standard, true, true, 0, A::Scan, {}, true, {}, false},
        {F::Vendor, true, true, 0, A::Scan, {}, true, {}, false},
        // set --Stop--> clear: a standard driver gets nothing but the probe.
        {F::Standard, true, true, 0, A::Stop, {probe}, false, scanOffered, true},
        {F::Vendor, true, true, 0, A::Stop, {probe, vendorStop}, false, scanOffered, true},
        // set --Stop--> set: not ready (nothing sent), or the vendor stop fails.
        {F::Standard, true, false, 0, A::Stop, {}, true, {}, false},
        {F::Vendor, true, false, 0, A::Stop, {}, true, {}, false},
        {F::Vendor, true, true, oid::kScanStop, A::Stop, {probe, vendorStop}, true, {}, false},
        // clear --Stop--> clear, nothing sent.
        {F::Vendor, false, true, 0, A::Stop, {}, false, {}, false},
        // set --hide--> clear: the vendor stop without a probe, whatever the driver.
        {F::Standard, true, true, 0, A::Hide, {vendorStop}, false, scanOffered, true},
        {F::Vendor, true, true, 0, A::Hide, {vendorStop}, false, scanOffered, true},
        // set --hide--> set: not ready (nothing sent), or the stop fails; Scan is offered all
        // the same until the next listing.
        {F::Vendor, true, false, 0, A::Hide, {}, true, scanOffered, true},
        {F::Standard, true, true, oid::kScanStop, A::Hide, {vendorStop}, true, scanOffered, true},
        {F::Vendor, true, true, oid::kScanStop, A::Hide, {vendorStop}, true, scanOffered, true},
        // clear --hide--> clear, nothing sent.
        {F::Vendor, false, true, 0, A::Hide, {}, false, scanOffered, true},
    };
    for (const ScanCase& c : cases) {
        SCOPED_TRACE(describe(c));
        c.flavour == F::Standard ? standardDriver() : vendorDriver();
        library.failing.clear();
        if (c.failing != 0) {
            library.failing.insert(c.failing);
        }
        form.apBrowser.ScanActive = c.scanning;
        form.session.AdapterReady = c.ready;
        // A button state no rule of the table produces, to see whether the handler set them.
        form.apBrowser.ScanButton.setEnabled(true);
        form.apBrowser.StopButton.setEnabled(true);

        std::size_t from = mark();
        switch (c.action) {
            case A::Scan:
                form.apBrowser.ScanButtonClick();
                break;
            case A::Stop:
                form.apBrowser.StopButtonClick();
                break;
            case A::Hide:
                form.apBrowser.ApBrowserTabSheetHide();
                break;
        }
        EXPECT_EQ(requestsSince(from), c.requests);
        EXPECT_EQ(form.apBrowser.ScanActive, c.scanningAfter);
        EXPECT_EQ(buttons(), c.buttonsChange ? c.buttonsAfter : std::make_pair(true, true));
    }
}

TEST_F(ApBrowserTest, AfterAFailedStopOnLeavingTheNextListingOffersStopAgain) {
    survey({ap(6, "HomeNet", 0xC3)});
    showPage();
    form.apBrowser.ScanButton.click();
    ASSERT_TRUE(form.apBrowser.ScanActive);
    library.failing.insert(oid::kScanStop);
    form.MainPageControl.userSelectPage(0);
    EXPECT_TRUE(form.apBrowser.ScanActive);
    EXPECT_EQ(buttons(), std::make_pair(true, false));

    showPage();
    EXPECT_EQ(buttons(), std::make_pair(false, true));
    library.failing.clear();
    form.apBrowser.StopButton.click();
    EXPECT_FALSE(form.apBrowser.ScanActive);
    EXPECT_EQ(buttons(), std::make_pair(true, false));
}

// --- joining

class JoinTest : public ApBrowserTest {
  protected:
    JoinTest() {
        survey({ap(6, "HomeNet", 0xC3), ap(1, "Office-WLAN", 0x30, 28, 1), ap(11, "Cafe", 0x11)});
        form.configuration.NetworkTypeComboBox.setItemIndex(0);
        form.configuration.CSSIDEdit.setText("Before");
        showPage();
    }
    const AnsweringLibrary::Sent* lastSet() const {
        for (auto it = library.sent.rbegin(); it != library.sent.rend(); ++it) {
            if (it->type == 1) {
                return &*it;
            }
        }
        return nullptr;
    }
    // Nothing of a join happened: no field, driver key or page changed, and no request but
    // `queries` went out.
    void expectNoJoin(std::size_t from, const std::vector<std::string>& queries = {}) {
        EXPECT_EQ(form.configuration.CSSIDEdit.text(), "Before");
        EXPECT_EQ(form.configuration.NetworkTypeComboBox.itemIndex(), 0);
        EXPECT_EQ(driverParam("Operating_Mode"), "0");
        EXPECT_EQ(driverParam("ESSID"), "Before");
        EXPECT_EQ(requestsSince(from), queries);
        EXPECT_EQ(form.MainPageControl.activePage(), &form.ApBrowserTabSheet);
    }
};

TEST_F(JoinTest, VendorDriverJoinsByEntryIndex) {
    form.apBrowser.APSStringGrid.setRow(3);
    std::size_t from = mark();
    form.apBrowser.APSStringGrid.onDblClick.fire();

    EXPECT_EQ(form.configuration.CSSIDEdit.text(), "Cafe");
    EXPECT_EQ(form.configuration.NetworkTypeComboBox.itemIndex(), 1);
    EXPECT_EQ(driverParam("Operating_Mode"), "1");
    EXPECT_EQ(driverParam("ESSID"), "Cafe");
    // The probe, the list read afresh for the entry's place, the join by index 2, then the
    // Status page's refresh (no scan runs, so leaving the page sends no stop).
    EXPECT_THAT(requestsSince(from),
                ElementsAre("query 0x0D010204 126", "query 0xFF010005 555", "set 0xFF020007 4",
                            "query 0x01010102 6", "query 0xFF000002 55"));
    EXPECT_THAT(lastSet()->data, ElementsAre(2, 0, 0, 0));
    EXPECT_EQ(form.MainPageControl.activePage(), &form.StatusTabSheet);
    EXPECT_EQ(form.status.MacAddressEdit.text(), "00-60-B3-0A-BC-FF");
}

TEST_F(JoinTest, StandardDriverJoinsBySsidRecord) {
    standardDriver();
    form.apBrowser.ScanButton.click();
    form.apBrowser.APSStringGrid.setRow(2);
    std::size_t from = mark();
    char enter = 13;
    form.apBrowser.APSStringGrid.onKeyPress.fire(enter);

    EXPECT_EQ(form.configuration.CSSIDEdit.text(), "Office-WLAN");
    EXPECT_EQ(driverParam("Operating_Mode"), "1");
    EXPECT_EQ(driverParam("ESSID"), "Office-WLAN");
    // The join, then leaving the page stops the running scan with the vendor request and no
    // probe, then the Status page's refresh.
    EXPECT_THAT(requestsSince(from),
                ElementsAre("query 0x0D010204 126", "set 0x0D010102 36", "query 0xFF010008 126",
                            "query 0x01010102 6", "query 0xFF000002 55"));
    std::vector<std::uint8_t> expected(36, 0);
    expected[0] = 11;
    std::string ssid = "Office-WLAN";
    std::copy(ssid.begin(), ssid.end(), expected.begin() + 4);
    EXPECT_EQ(lastSet()->data, expected);
    EXPECT_FALSE(form.apBrowser.ScanActive);
    EXPECT_EQ(form.MainPageControl.activePage(), &form.StatusTabSheet);
}

TEST_F(JoinTest, TheSsidRecordHoldsTheLengthByteAndTheBytesUpToAZero) {
    standardDriver();
    struct Case {
        const char* what;
        Entry entry;
        std::uint8_t length;
        std::string bytes;  // the SSID bytes of the record before its zero padding
        std::string cell;
    };
    const std::string full = "ThirtyTwoCharacterSSID_abcdefghi";
    auto lengthByte = [](Entry e, int length) {
        e.lengthByte = length;
        return e;
    };
    const Case cases[] = {
        {"32 bytes", ap(3, full, 1), 32, full, full},
        {"length byte 40: 32", lengthByte(ap(3, full, 1), 40), 32, full, full},
        {"length byte 255: 32", lengthByte(ap(3, "Short", 1), 255), 32, "Short", "Short"},
        {"length 0, a hidden network", lengthByte(ap(3, "", 1), 0), 0, "", ""},
        {"length 3 of a longer field", lengthByte(ap(3, "Office", 1), 3), 3, "Office", "Off"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        survey({c.entry});
        form.apBrowser.ApBrowserTabSheetShow();
        form.apBrowser.APSStringGrid.setRow(1);
        form.apBrowser.APSStringGridDblClick();
        std::vector<std::uint8_t> expected(36, 0);
        expected[0] = c.length;
        std::copy(c.bytes.begin(), c.bytes.end(), expected.begin() + 4);
        ASSERT_NE(lastSet(), nullptr);
        EXPECT_EQ(lastSet()->oid, oid::k80211Ssid);
        EXPECT_EQ(lastSet()->data, expected);
        EXPECT_EQ(form.configuration.CSSIDEdit.text(), c.cell);
        EXPECT_EQ(driverParam("ESSID"), c.cell);
    }
}

TEST_F(JoinTest, OtherKeysJoinNothing) {
    form.apBrowser.APSStringGrid.setRow(1);
    std::size_t from = mark();
    for (char key : {'\n', ' ', 'a', '\x1B', '\0'}) {
        form.apBrowser.APSStringGrid.onKeyPress.fire(key);
    }
    expectNoJoin(from);
}

// A row that shows no entry of the list as last read joins nothing: the grid keeps one data
// row when the list is empty or could not be read.
TEST_F(JoinTest, ARowWithoutAnEntryJoinsNothing) {
    struct Case {
        const char* what;
        std::function<void()> prepare;
    };
    const Case cases[] = {
        {"empty list",
         [this] {
             survey({});
             form.apBrowser.ApBrowserTabSheetShow();
             form.apBrowser.APSStringGrid.setRow(1);
         }},
        {"the last read failed",
         [this] {
             form.apBrowser.APSStringGrid.setRow(1);
             library.failing.insert(oid::kSiteSurvey);
             form.apBrowser.ApBrowserTabSheetShow();
         }},
        {"the last read failed with a later row selected",
         [this] {
             form.apBrowser.APSStringGrid.setRow(3);
             library.failing.insert(oid::kSiteSurvey);
             form.apBrowser.ApBrowserTabSheetShow();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.prepare();
        std::size_t from = mark();
        form.apBrowser.APSStringGridDblClick();
        expectNoJoin(from);
        library.failing.clear();
    }
}

TEST_F(JoinTest, WithNoAdapterSelectedTheJoinStoresNothingButIsSent) {
    form.AdapterComboBox.setItemIndex(-1);
    form.apBrowser.APSStringGrid.setRow(1);
    std::size_t from = mark();
    form.apBrowser.APSStringGridDblClick();
    EXPECT_EQ(driverParam("Operating_Mode"), "0");
    EXPECT_EQ(driverParam("ESSID"), "Before");
    EXPECT_EQ(registry.openHandleCount(), 0u);
    EXPECT_EQ(form.configuration.CSSIDEdit.text(), "HomeNet");
    EXPECT_THAT(requestsSince(from), ::testing::Contains("set 0xFF020007 4"));
    EXPECT_EQ(form.MainPageControl.activePage(), &form.StatusTabSheet);
}

TEST_F(JoinTest, NeedsNeitherAReadyAdapterNorAScan) {
    form.session.AdapterReady = false;
    form.apBrowser.APSStringGrid.setRow(2);
    std::size_t from = mark();
    form.apBrowser.APSStringGridDblClick();
    EXPECT_EQ(driverParam("ESSID"), "Office-WLAN");
    EXPECT_THAT(requestsSince(from),
                ElementsAre("query 0x0D010204 126", "query 0xFF010005 555", "set 0xFF020007 4"));
    EXPECT_EQ(form.MainPageControl.activePage(), &form.StatusTabSheet);
}

// A driver key that refuses the choice ends the join before it is sent (only the questions
// that find the entry go out): one box says that nothing was saved, and the page and the key
// stay as they were. A join the adapter refuses
// keeps what was stored (the driver starts with it) and says so, in either driver flavour.
TEST_F(JoinTest, ARefusedStoreEndsTheJoinBeforeAnyRequest) {
    registry.failWrites(kDriverKey);
    form.apBrowser.APSStringGrid.setRow(1);
    std::size_t from = mark();
    form.apBrowser.APSStringGrid.onDblClick.fire();
    expectNoJoin(from, {"query 0x0D010204 126", "query 0xFF010005 555"});
    ASSERT_EQ(system.messageBoxes().size(), 1u);
    EXPECT_EQ(system.messageBoxes()[0].text,
              "The settings could not be saved. Nothing was changed.");
}

TEST_F(JoinTest, ARefusedJoinKeepsWhatWasStoredAndSaysSo) {
    for (bool standard : {false, true}) {
        SCOPED_TRACE(standard ? "standard driver" : "vendor driver");
        registry.setString(kDriverKey, "Operating_Mode", "0");
        registry.setString(kDriverKey, "ESSID", "Before");
        library.failing.clear();
        library.failing.insert(standard ? oid::k80211Ssid : oid::kJoin);
        if (standard) {
            library.answers[oid::k80211NetworkTypeInUse] = std::vector<std::uint8_t>(4, 0);
        } else {
            library.failing.insert(oid::k80211NetworkTypeInUse);
        }
        const std::size_t boxes = system.messageBoxes().size();
        form.apBrowser.APSStringGrid.setRow(2);
        form.apBrowser.APSStringGrid.onDblClick.fire();
        EXPECT_EQ(driverParam("Operating_Mode"), "1");
        EXPECT_EQ(driverParam("ESSID"), "Office-WLAN");
        ASSERT_EQ(system.messageBoxes().size(), boxes + 1);
        EXPECT_EQ(system.messageBoxes().back().text,
                  "The adapter did not join the network.\nThey are saved and take effect when it "
                  "next starts.");
        EXPECT_EQ(form.MainPageControl.activePage(), &form.ApBrowserTabSheet);
    }
}

// The vendor join names the entry's place in the driver's list as it is when the join goes out:
// the list is read afresh and the access point the row shows is found there by its BSSID. One
// that has left the list is refused with a box, nothing stored or sent.
TEST_F(JoinTest, TheVendorJoinFindsTheEntrysPlaceNowAndRefusesOneThatIsGone) {
    // The driver's list has changed since the page read it: Office-WLAN is gone, Cafe first.
    survey({ap(11, "Cafe", 0x11), ap(6, "HomeNet", 0xC3)});
    form.apBrowser.APSStringGrid.setRow(3);  // Cafe, third when the page read the list
    form.apBrowser.APSStringGridDblClick();
    ASSERT_NE(lastSet(), nullptr);
    EXPECT_THAT(lastSet()->data, ElementsAre(0, 0, 0, 0));
    EXPECT_EQ(driverParam("ESSID"), "Cafe");

    showPage();
    registry.setString(kDriverKey, "Operating_Mode", "0");
    registry.setString(kDriverKey, "ESSID", "Before");
    form.configuration.NetworkTypeComboBox.setItemIndex(0);
    form.configuration.CSSIDEdit.setText("Before");
    survey({ap(6, "HomeNet", 0xC3), ap(1, "Office-WLAN", 0x30, 28, 1), ap(11, "Cafe", 0x11)});
    form.apBrowser.ApBrowserTabSheetShow();
    survey({ap(11, "Cafe", 0x11), ap(6, "HomeNet", 0xC3)});
    form.apBrowser.APSStringGrid.setRow(2);  // Office-WLAN, gone from the driver's list now
    const std::size_t from = mark();
    form.apBrowser.APSStringGridDblClick();
    expectNoJoin(from, {"query 0x0D010204 126", "query 0xFF010005 555"});
    ASSERT_EQ(system.messageBoxes().size(), 1u);
    EXPECT_EQ(system.messageBoxes()[0].text,
              "The access point is no longer in the adapter's list.");
}

// A driver can list one BSSID twice (a stale entry beside a new one): the place the user saw
// is joined while the list still shows that BSSID there.
TEST_F(JoinTest, OneBssidListedTwiceJoinsThePlaceTheUserSaw) {
    survey({ap(11, "Stale", 0x11), ap(11, "Cafe", 0x11)});
    form.apBrowser.ApBrowserTabSheetShow();
    form.apBrowser.APSStringGrid.setRow(2);
    form.apBrowser.APSStringGridDblClick();
    ASSERT_NE(lastSet(), nullptr);
    EXPECT_THAT(lastSet()->data, ElementsAre(1, 0, 0, 0));
    EXPECT_EQ(driverParam("ESSID"), "Cafe");
}

// While the user points at the list (a button down on it, or within the double-click time of
// a click) the tick leaves the rows where they are, so that the second click of a double click
// lands on the row the first chose; afterwards the next tick orders them again.
TEST_F(ApBrowserTest, TheTickDoesNotMoveTheRowsWhileTheUserPointsAtThem) {
    survey({ap(1, "weak", 0x01, 4), ap(2, "strong", 0x02, 36)});
    showPage();
    auto& grid = form.apBrowser.APSStringGrid;
    grid.userClickedHeading(kSignalColumn);
    EXPECT_EQ(grid.cell(1, 1), "strong");
    grid.setRow(2);
    grid.userPressedPointer();
    survey({ap(1, "weak", 0x01, 40), ap(2, "strong", 0x02, 36)});
    const std::size_t from = mark();
    form.apBrowser.ScanTick();
    EXPECT_THAT(requestsSince(from), IsEmpty());
    EXPECT_EQ(grid.cell(1, 2), "weak");
    grid.onDblClick.fire();
    EXPECT_EQ(form.configuration.CSSIDEdit.text(), "weak");

    showPage();
    grid.userPointerSettled();
    survey({ap(1, "weak", 0x01, 4), ap(2, "strong", 0x02, 36)});
    form.apBrowser.ScanTick();
    EXPECT_EQ(grid.cell(1, 1), "strong");
}

// --- ordering by a column

// A list whose every order differs from the driver's. Each step clicks one heading; the rows
// must then show the entries in the expected order, the headings the expected marks, and a
// join on every row must send the driver's index of that row's entry (vendor) or its SSID
// (standard), whichever row the entry stands in.
TEST_F(JoinTest, HeadingClicksOrderTheRowsAndEachRowJoinsItsOwnEntry) {
    // Driver's order: index 0..4. Signal percentages 50, 75, 25, 75, 100; "bravo" and "Alpha"
    // differ in case only where it does not count.
    survey({ap(11, "charlie", 0x30, 20, 0), ap(1, "Alpha", 0x10, 30, 1),
            ap(6, "bravo", 0x20, 10, 1), ap(6, "delta", 0x05, 30, 0), ap(3, "echo", 0x40, 45, 1)});
    showPage();
    using ui::SortMark;
    constexpr SortMark N = SortMark::None, A = SortMark::Ascending, D = SortMark::Descending;
    struct Step {
        int click;                 // -1: none, the driver's order
        std::vector<int> entries;  // row 1.. shows entry
        std::array<SortMark, 5> marks;
    };
    const Step steps[] = {
        {-1, {0, 1, 2, 3, 4}, {N, N, N, N, N}},
        // Strongest first; the two at 75 % keep the driver's order (1 before 3).
        {3, {4, 1, 3, 0, 2}, {N, N, N, D, N}},
        // Again: weakest first, the ties still in the driver's order.
        {3, {2, 0, 1, 3, 4}, {N, N, N, A, N}},
        {1, {1, 2, 0, 3, 4}, {N, A, N, N, N}},
        {1, {4, 3, 0, 2, 1}, {N, D, N, N, N}},
        {0, {3, 1, 2, 0, 4}, {A, N, N, N, N}},
        // Channel 6 twice: entry 2 before entry 3.
        {2, {1, 4, 2, 3, 0}, {N, N, A, N, N}},
        // WEP "No" first, each group in the driver's order.
        {4, {0, 3, 1, 2, 4}, {N, N, N, N, A}},
        {4, {1, 2, 4, 0, 3}, {N, N, N, N, D}},
    };
    auto& grid = form.apBrowser.APSStringGrid;
    for (const Step& step : steps) {
        SCOPED_TRACE("after a click on column " + std::to_string(step.click));
        if (step.click >= 0) {
            grid.userClickedHeading(step.click);
        }
        // A refresh of a running scan keeps the order.
        form.apBrowser.ApBrowserTabSheetShow();
        std::vector<std::string> expectedSsids, shownSsids;
        const char* names[] = {"charlie", "Alpha", "bravo", "delta", "echo"};
        for (std::size_t row = 0; row < step.entries.size(); ++row) {
            expectedSsids.push_back(names[step.entries[row]]);
            shownSsids.push_back(grid.cell(1, static_cast<int>(row) + 1));
        }
        EXPECT_EQ(shownSsids, expectedSsids);
        for (int column = 0; column < 5; ++column) {
            EXPECT_EQ(grid.sortMark(column), step.marks[static_cast<std::size_t>(column)])
                << "column " << column;
        }
        for (bool standard : {false, true}) {
            standard ? standardDriver() : vendorDriver();
            for (std::size_t row = 0; row < step.entries.size(); ++row) {
                SCOPED_TRACE((standard ? "standard, row " : "vendor, row ") +
                             std::to_string(row + 1));
                showPage();
                grid.setRow(static_cast<int>(row) + 1);
                form.apBrowser.APSStringGridDblClick();
                ASSERT_NE(lastSet(), nullptr);
                const AnsweringLibrary::Sent& join = *lastSet();
                const int entry = step.entries[row];
                if (standard) {
                    ASSERT_EQ(join.oid, oid::k80211Ssid);
                    const std::string name = names[entry];
                    EXPECT_EQ(join.data[0], name.size());
                    EXPECT_EQ(
                        std::string(join.data.begin() + 4, join.data.begin() + 4 + name.size()),
                        name);
                } else {
                    ASSERT_EQ(join.oid, oid::kJoin);
                    EXPECT_THAT(join.data, ElementsAre(entry, 0, 0, 0));
                }
                EXPECT_EQ(driverParam("ESSID"), names[entry]);
            }
        }
    }
}

// The selection stays with the access point when the order changes under it.
TEST_F(ApBrowserTest, TheSelectionFollowsItsAccessPointAcrossOrdersAndRefreshes) {
    survey({ap(1, "weak", 0x01, 4), ap(2, "strong", 0x02, 36), ap(3, "middle", 0x03, 20)});
    showPage();
    auto& grid = form.apBrowser.APSStringGrid;
    grid.setRow(1);
    grid.userClickedHeading(kSignalColumn);
    EXPECT_EQ(grid.cell(1, grid.row()), "weak");
    EXPECT_EQ(grid.row(), 3);
    // The signals change while a scan runs: the rows move, the selection with its entry.
    survey({ap(1, "weak", 0x01, 40), ap(2, "strong", 0x02, 36), ap(3, "middle", 0x03, 20)});
    form.apBrowser.ApBrowserTabSheetShow();
    EXPECT_EQ(grid.cell(1, 1), "weak");
    EXPECT_EQ(grid.row(), 1);
}

// Joining a network that uses WEP while the Encryption page says "Disable" leads to that page,
// with the line saying a key is needed and the key in use focused; otherwise to Status.
TEST_F(JoinTest, AWepNetworkWithEncryptionOffLeadsToTheKeyEdit) {
    struct Case {
        const char* what;
        int row;
        int level;
        bool toEncryption;
    };
    const Case cases[] = {
        {"WEP, encryption off", 2, 0, true},
        {"WEP, 64-bit on", 2, 1, false},
        {"open network, encryption off", 1, 0, false},
    };
    auto& encryption = form.encryption;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        showPage();
        encryption.EncryptionComboBox.setItemIndex(c.level);
        encryption.WEPIDComboBox.setItemIndex(2);
        const int focusBefore = encryption.Key3Edit.focusRequests();
        form.apBrowser.APSStringGrid.setRow(c.row);
        std::size_t from = mark();
        form.apBrowser.APSStringGridDblClick();
        EXPECT_THAT(requestsSince(from),
                    ::testing::Contains(::testing::StartsWith("set 0xFF020007")));
        EXPECT_EQ(form.MainPageControl.activePage(),
                  c.toEncryption ? &form.EncryptionTabSheet : &form.StatusTabSheet);
        EXPECT_EQ(encryption.WepKeyNeededLabel.visible(), c.toEncryption);
        EXPECT_EQ(encryption.Key3Edit.focusRequests(), focusBefore + (c.toEncryption ? 1 : 0));
    }
    // Leaving the page takes the line away.
    form.MainPageControl.userSelectPage(0);
    EXPECT_FALSE(encryption.WepKeyNeededLabel.visible());
}

}  // namespace
}  // namespace wlan::test
