// The AP Browser page: the listing of the site survey, scan and stop in both driver flavours,
// leaving the page, and joining a listed access point.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostileSsids.h"
#include "SurveyEntries.h"
#include "ViewFixture.h"
#include "core/SurveyMemory.h"
#include "records/Csv.h"
#include "records/SiteSurvey.h"

namespace wlan::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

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
    // First and last heard now (the clock's 09:30:00), the best signal the one heard.
    EXPECT_THAT(row(1), ElementsAre("00-0F-66-A1-B2-C3", "HomeNet", "6", "85", "No", "09:30:00",
                                    "09:30:00", "85", ""));
    EXPECT_THAT(row(2), ElementsAre("00-0F-66-A1-B2-30", "Office-WLAN", "1", "70", "Yes",
                                    "09:30:00", "09:30:00", "70", ""));
    EXPECT_THAT(row(3), ElementsAre("00-0F-66-A1-B2-01", "", "11", "7", "Yes", "09:30:00",
                                    "09:30:00", "7", ""));
    EXPECT_EQ(form.apBrowser.ApSummaryLabel.caption(), "3 access points");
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
        SurveySessionTestAccess::memory(form.survey).clear();
        survey(c.entries);
        // The three bytes after the twelfth entry are not an entry.
        library.answers[oid::kSiteSurvey][552] = 6;
        form.apBrowser.ApBrowserTabSheetShow();
        EXPECT_EQ(form.apBrowser.APSStringGrid.rowCount(), c.rows);
        EXPECT_EQ(form.apBrowser.APSStringGrid.cell(1, c.rows - 1), c.lastSsid);
        EXPECT_EQ(form.survey.SiteSurveyListed(),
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

// A failed read hears nothing: the copy of the list holds zeros, and every access point listed
// before stays, in grey, as one not heard now. With nothing heard at all the one row left is blank.
TEST_F(ApBrowserTest, AFailedReadFadesEveryRowAndZeroesTheCopy) {
    survey({ap(6, "HomeNet", 0xC3), ap(1, "Office", 0x30), ap(11, "Cafe", 0x11)});
    form.apBrowser.ApBrowserTabSheetShow();
    ASSERT_EQ(form.apBrowser.APSStringGrid.rowCount(), 4);

    library.failing.insert(oid::kSiteSurvey);
    form.apBrowser.ApBrowserTabSheetShow();
    EXPECT_EQ(form.apBrowser.APSStringGrid.rowCount(), 4);
    for (int r = 1; r <= 3; ++r) {
        EXPECT_TRUE(form.apBrowser.APSStringGrid.rowDimmed(r)) << "row " << r;
    }
    EXPECT_EQ(form.survey.SiteSurvey(), SiteSurveyList{});
    EXPECT_EQ(form.survey.SiteSurveyListed(), 0);
    EXPECT_EQ(form.apBrowser.ApSummaryLabel.caption(), "3 access points, 3 not heard now");

    // Nothing remembered and nothing heard: the one row shows no access point.
    SurveySessionTestAccess::memory(form.survey).clear();
    library.failing.clear();
    survey({});
    form.apBrowser.ApBrowserTabSheetShow();
    EXPECT_EQ(form.apBrowser.APSStringGrid.rowCount(), 2);
    EXPECT_THAT(row(1), ElementsAre("", "", "", "", "", "", "", "", ""));
    EXPECT_FALSE(form.apBrowser.APSStringGrid.rowDimmed(1));
    EXPECT_EQ(form.apBrowser.ApSummaryLabel.caption(), "0 access points");
}

TEST_F(ApBrowserTest, TheListingDoesNotAskWhetherAnAdapterIsReady) {
    survey({ap(6, "HomeNet", 0xC3)});
    form.session.setAdapterReady(false);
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
        SurveySessionTestAccess::setScanning(form.survey, c.scanning);
        form.session.setAdapterReady(c.ready);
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
        EXPECT_EQ(form.survey.ScanActive(), c.scanningAfter);
        EXPECT_EQ(buttons(), c.buttonsChange ? c.buttonsAfter : std::make_pair(true, true));
    }
}

TEST_F(ApBrowserTest, AfterAFailedStopOnLeavingTheNextListingOffersStopAgain) {
    survey({ap(6, "HomeNet", 0xC3)});
    showPage();
    form.apBrowser.ScanButton.click();
    ASSERT_TRUE(form.survey.ScanActive());
    library.failing.insert(oid::kScanStop);
    form.MainPageControl.userSelectPage(0);
    EXPECT_TRUE(form.survey.ScanActive());
    EXPECT_EQ(buttons(), std::make_pair(true, false));

    showPage();
    EXPECT_EQ(buttons(), std::make_pair(false, true));
    library.failing.clear();
    form.apBrowser.StopButton.click();
    EXPECT_FALSE(form.survey.ScanActive());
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
    EXPECT_FALSE(form.survey.ScanActive());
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
        SurveySessionTestAccess::memory(form.survey).clear();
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

// A row that shows no access point of the latest read joins nothing: one that has faded (the
// list is empty or could not be read), or the blank row of a list with nothing at all.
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
        {"nothing remembered",
         [this] {
             SurveySessionTestAccess::memory(form.survey).clear();
             survey({});
             form.apBrowser.ApBrowserTabSheetShow();
             form.apBrowser.APSStringGrid.setRow(1);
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
    form.session.setAdapterReady(false);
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

// A driver can list one BSSID twice (a stale entry beside a new one): the list shows it once, as
// its first place says, and the join names that place while the list still shows it there.
TEST_F(JoinTest, OneBssidListedTwiceShowsOnceAndJoinsItsFirstPlace) {
    SurveySessionTestAccess::memory(form.survey).clear();
    survey({ap(6, "HomeNet", 0xC3), ap(11, "Stale", 0x11), ap(11, "Cafe", 0x11)});
    form.apBrowser.ApBrowserTabSheetShow();
    ASSERT_EQ(form.apBrowser.APSStringGrid.rowCount(), 3);
    EXPECT_EQ(form.apBrowser.APSStringGrid.cell(kSsidColumn, 2), "Stale");
    form.apBrowser.APSStringGrid.setRow(2);
    form.apBrowser.APSStringGridDblClick();
    ASSERT_NE(lastSet(), nullptr);
    EXPECT_THAT(lastSet()->data, ElementsAre(1, 0, 0, 0));
    EXPECT_EQ(driverParam("ESSID"), "Stale");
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
    SurveySessionTestAccess::memory(form.survey).clear();
    survey({ap(11, "charlie", 0x30, 20, 0), ap(1, "Alpha", 0x10, 30, 1),
            ap(6, "bravo", 0x20, 10, 1), ap(6, "delta", 0x05, 30, 0), ap(3, "echo", 0x40, 45, 1)});
    form.apBrowser.ApBrowserTabSheetShow();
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

// --- the list that remembers

// An access point missing from the latest read stays, in grey, with the signal last heard and
// the times it was first and last heard, until it has been gone ten minutes; heard again, it is
// black again. The best signal is the highest heard.
TEST_F(ApBrowserTest, AnAccessPointNotHeardStaysGreyUntilTenMinutesGone) {
    auto& grid = form.apBrowser.APSStringGrid;
    survey({ap(6, "HomeNet", 0xC3, 34), ap(1, "Office", 0x30, 28, 1), ap(11, "Cafe", 0x11, 10)});
    showPage();
    system.advanceClock(61 * 1000);  // 09:31:01
    survey({ap(6, "HomeNet", 0xC3, 30), ap(11, "Cafe", 0x11, 12)});
    form.apBrowser.ApBrowserTabSheetShow();
    ASSERT_EQ(grid.rowCount(), 4);
    EXPECT_THAT(row(1), ElementsAre("00-0F-66-A1-B2-C3", "HomeNet", "6", "75", "No", "09:30:00",
                                    "09:31:01", "85", ""));
    EXPECT_THAT(row(2), ElementsAre("00-0F-66-A1-B2-30", "Office", "1", "70", "Yes", "09:30:00",
                                    "09:30:00", "70", ""));
    EXPECT_THAT(row(3), ElementsAre("00-0F-66-A1-B2-11", "Cafe", "11", "30", "No", "09:30:00",
                                    "09:31:01", "30", ""));
    EXPECT_EQ((std::vector<bool>{grid.rowDimmed(1), grid.rowDimmed(2), grid.rowDimmed(3)}),
              (std::vector<bool>{false, true, false}));
    EXPECT_EQ(form.apBrowser.ApSummaryLabel.caption(), "3 access points, 1 not heard now");

    // A moment short of ten minutes after it was last heard, still there; then gone.
    system.advanceClock(10 * 60 * 1000 - 61 * 1000 - 1);
    form.apBrowser.ApBrowserTabSheetShow();
    EXPECT_EQ(grid.rowCount(), 4);
    system.advanceClock(1);
    form.apBrowser.ApBrowserTabSheetShow();
    EXPECT_EQ(grid.rowCount(), 3);
    EXPECT_EQ(grid.cell(kSsidColumn, 2), "Cafe");
    EXPECT_EQ(form.apBrowser.ApSummaryLabel.caption(), "2 access points");

    // Cafe fades and is heard again.
    survey({ap(6, "HomeNet", 0xC3, 30)});
    form.apBrowser.ApBrowserTabSheetShow();
    EXPECT_TRUE(grid.rowDimmed(2));
    survey({ap(6, "HomeNet", 0xC3, 30), ap(11, "Cafe", 0x11, 12)});
    form.apBrowser.ApBrowserTabSheetShow();
    EXPECT_FALSE(grid.rowDimmed(2));
}

TEST_F(ApBrowserTest, TheSummaryCountsInTheSingularAndFromTheCatalogue) {
    survey({ap(6, "HomeNet", 0xC3)});
    showPage();
    EXPECT_EQ(form.apBrowser.ApSummaryLabel.caption(), "1 access point");
    survey({});
    form.apBrowser.ApBrowserTabSheetShow();
    EXPECT_EQ(form.apBrowser.ApSummaryLabel.caption(), "1 access point, 1 not heard now");
    loadCatalogue(
        "AP_COUNT_ONE Zugangspunkt\nAP_COUNT_MANY Zugangspunkte\n"
        "AP_NOT_HEARD_NOW gerade nicht gehört\n");
    survey({ap(1, "Office", 0x30)});
    form.apBrowser.ApBrowserTabSheetShow();
    EXPECT_EQ(form.apBrowser.ApSummaryLabel.caption(), "2 Zugangspunkte, 1 gerade nicht gehört");
}

// The filters choose the rows; the summary counts what they hide, and each row still joins its
// own access point. Each change is stored for the user, and the next start sets them again.
TEST_F(JoinTest, TheFiltersChooseTheRowsAndAreKeptForTheUser) {
    auto& page = form.apBrowser;
    survey({ap(6, "HomeNet", 0xC3, 34), ap(11, "Cafe", 0x11, 10)});  // Office-WLAN fades
    page.ApBrowserTabSheetShow();
    page.HideGoneCheckBox.click();
    page.SsidFilterEdit.userChangedText("cafe");
    EXPECT_EQ(page.APSStringGrid.rowCount(), 2);
    EXPECT_EQ(page.APSStringGrid.cell(kSsidColumn, 1), "Cafe");
    EXPECT_EQ(page.ApSummaryLabel.caption(), "3 access points, 1 not heard now, 2 filtered out");
    // The one row shown joins Cafe, whatever its place in the memory.
    page.APSStringGrid.setRow(1);
    page.APSStringGrid.onDblClick.fire();
    EXPECT_EQ(driverParam("ESSID"), "Cafe");

    form.MainPageControl.userSelectPage(2);
    page.SsidFilterEdit.userChangedText("");
    page.MinSignalComboBox.userSelect(2);  // 40 %: HomeNet only of those heard
    EXPECT_EQ(page.APSStringGrid.rowCount(), 2);
    EXPECT_EQ(page.APSStringGrid.cell(kSsidColumn, 1), "HomeNet");
    // Nothing passes: one blank row, as with an empty list.
    page.SsidFilterEdit.userChangedText("none");
    EXPECT_EQ(page.APSStringGrid.rowCount(), 2);
    EXPECT_EQ(page.APSStringGrid.cell(kSsidColumn, 1), "");
    page.APSStringGrid.setRow(1);
    const std::size_t from = mark();
    page.APSStringGrid.onDblClick.fire();
    EXPECT_THAT(requestsSince(from), IsEmpty());

    const auto* ssid = userStore.value("ApBrowser", "FilterSsid");
    ASSERT_NE(ssid, nullptr);
    EXPECT_EQ(ssid->type, platform::RegValueType::String);
    EXPECT_EQ(std::string(ssid->bytes.begin(), ssid->bytes.end()), "none");
    EXPECT_EQ(userStore.value("ApBrowser", "FilterMinSignal")->bytes,
              (std::vector<std::uint8_t>{40, 0, 0, 0}));
    EXPECT_EQ(userStore.value("ApBrowser", "FilterHideGone")->bytes,
              (std::vector<std::uint8_t>{1, 0, 0, 0}));

    // At the next start, as stored; a number that is no item's leaves that filter off, and a
    // text longer than an SSID is cut to one.
    page.HideGoneCheckBox.setChecked(false);
    page.MinSignalComboBox.setItemIndex(0);
    userStore.setString("ApBrowser", "FilterSsid", std::string(40, 'x'));
    userStore.setValue("ApBrowser",
                       {"FilterMinSignal", platform::RegValueType::Dword, {50, 0, 0, 0}});
    page.loadFilters();
    EXPECT_EQ(page.SsidFilterEdit.text(), std::string(32, 'x'));
    EXPECT_EQ(page.MinSignalComboBox.itemIndex(), 0);
    EXPECT_TRUE(page.HideGoneCheckBox.checked());
    // Reading them stores nothing back.
    EXPECT_EQ(userStore.value("ApBrowser", "FilterMinSignal")->bytes,
              (std::vector<std::uint8_t>{50, 0, 0, 0}));
}

// The new columns sort as the others do: Best strongest first, the times earliest first.
TEST_F(ApBrowserTest, TheHeadingsOfTheNewColumnsSortByBestAndByTime) {
    auto& grid = form.apBrowser.APSStringGrid;
    survey({ap(1, "first", 0x01, 10)});
    showPage();
    system.advanceClock(5000);
    survey({ap(1, "first", 0x01, 30), ap(2, "second", 0x02, 20)});
    form.apBrowser.ApBrowserTabSheetShow();
    system.advanceClock(5000);
    survey({ap(1, "first", 0x01, 4), ap(3, "third", 0x03, 12)});
    form.apBrowser.ApBrowserTabSheetShow();
    // Best: first 75, second 50, third 30; last heard: second at :05, the others at :10.
    const auto ssids = [&] {
        return std::vector<std::string>{grid.cell(1, 1), grid.cell(1, 2), grid.cell(1, 3)};
    };
    grid.userClickedHeading(kMemoryBestColumn);
    EXPECT_EQ(ssids(), (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_EQ(grid.sortMark(kMemoryBestColumn), ui::SortMark::Descending);
    grid.userClickedHeading(kMemoryBestColumn);
    EXPECT_EQ(ssids(), (std::vector<std::string>{"third", "second", "first"}));
    grid.userClickedHeading(kMemoryLastSeenColumn);
    EXPECT_EQ(ssids(), (std::vector<std::string>{"second", "first", "third"}));
    grid.userClickedHeading(kMemoryFirstSeenColumn);
    EXPECT_EQ(ssids(), (std::vector<std::string>{"first", "second", "third"}));
    grid.userClickedHeading(kMemoryFirstSeenColumn);
    EXPECT_EQ(ssids(), (std::vector<std::string>{"third", "second", "first"}));
    EXPECT_EQ(grid.sortMark(kMemoryBestColumn), ui::SortMark::None);
}

// Join is offered for one access point heard now: not for one that has faded, nor with several
// rows selected; a double click on a faded row sends nothing.
TEST_F(JoinTest, AFadedRowOrSeveralRowsOfferNoJoin) {
    auto& grid = form.apBrowser.APSStringGrid;
    survey({ap(6, "HomeNet", 0xC3), ap(11, "Cafe", 0x11)});
    form.apBrowser.ApBrowserTabSheetShow();
    grid.userSelectedRow(1);
    EXPECT_TRUE(form.apBrowser.JoinButton.enabled());
    grid.userSelectedRow(2);  // Office-WLAN, not heard now
    EXPECT_FALSE(form.apBrowser.JoinButton.enabled());
    std::size_t from = mark();
    form.apBrowser.JoinButton.click();
    grid.onDblClick.fire();
    expectNoJoin(from);

    char ctrlA = 1;
    grid.onKeyPress.fire(ctrlA);
    EXPECT_EQ(ctrlA, 0);
    EXPECT_EQ(grid.selectedCount(), 3u);
    EXPECT_FALSE(form.apBrowser.JoinButton.enabled());
    grid.onDblClick.fire();
    expectNoJoin(from);

    grid.userSelectedRow(3);
    grid.userSelectedRows({3});
    EXPECT_TRUE(form.apBrowser.JoinButton.enabled());
    form.apBrowser.JoinButton.click();
    EXPECT_EQ(driverParam("ESSID"), "Cafe");
}

// --- copy and export

class SurveyCopyTest : public ApBrowserTest {
  protected:
    SurveyCopyTest() {
        // The headings as the shipped catalogue gives them.
        const char* headings[] = {"BSSID",      "SSID",      "Ch.",  "Signal", "WEP",
                                  "First seen", "Last seen", "Best", "Vendor"};
        for (int column = 0; column < 9; ++column) {
            form.apBrowser.APSStringGrid.setCell(column, 0, headings[column]);
        }
        survey({ap(6, "Home\tNet\r\n", 0xC3, 34), ap(1, "Caf\xE9, \"Ost\"", 0x30, 28, 1),
                ap(11, "Lab", 0x11, 10)});
        showPage();
    }
    static constexpr const char* kHeadingsLine =
        "BSSID\tSSID\tCh.\tSignal\tWEP\tFirst seen\tLast seen\tBest\tVendor\r\n";
};

// The selected rows with the headings, tab-separated, each row ending in CR LF. A tab or line
// end inside an SSID comes out as \xHH, so that the rows stay rows; a high byte as it is.
TEST_F(SurveyCopyTest, CtrlCCopiesTheSelectedRowsAndCtrlAAll) {
    auto& grid = form.apBrowser.APSStringGrid;
    grid.userSelectedRows({1, 3});
    char key = 3;
    grid.onKeyPress.fire(key);
    EXPECT_EQ(key, 0);
    EXPECT_EQ(
        system.clipboard,
        std::string(kHeadingsLine) +
            "00-0F-66-A1-B2-C3\tHome\\x09Net\\x0D\\x0A\t6\t85\tNo\t09:30:00\t09:30:00\t85\t\r\n"
            "00-0F-66-A1-B2-11\tLab\t11\t25\tNo\t09:30:00\t09:30:00\t25\t\r\n");

    key = 1;
    grid.onKeyPress.fire(key);
    key = 3;
    grid.onKeyPress.fire(key);
    EXPECT_EQ(std::count(system.clipboard.begin(), system.clipboard.end(), '\n'), 4);
    EXPECT_NE(system.clipboard.find("\tCaf\xE9, \"Ost\"\t1\t70\tYes\t"), std::string::npos);

    // Another program holds the clipboard: said, and nothing else changes.
    system.refuseClipboard = true;
    grid.onKeyPress.fire(key = 3);
    ASSERT_EQ(system.messageBoxes().size(), 1u);
    EXPECT_EQ(system.messageBoxes()[0].text, "The rows could not be copied to the clipboard.");
}

// Export... writes every row listed, faded ones too, as RFC 4180 CSV through the save dialog:
// read back, the file gives the cells as the list shows them, the SSIDs with every byte. With a
// filter set, Ctrl+A, the copy and the export take the rows it lets through.
TEST_F(SurveyCopyTest, ExportWritesTheRowsListedAsCsv) {
    survey({ap(6, "Home\tNet\r\n", 0xC3, 34), ap(1, "Caf\xE9, \"Ost\"", 0x30, 28, 1)});
    form.apBrowser.ApBrowserTabSheetShow();
    dialogs.answer("C:\\survey\\aps.csv");
    form.apBrowser.ExportApsButton.click();
    EXPECT_EQ(dialogs.asked, std::vector<std::string>{"Export access points"});
    ASSERT_TRUE(files.files.contains("C:\\survey\\aps.csv"));
    const std::string& csv = files.files["C:\\survey\\aps.csv"];
    CsvRows rows;
    ASSERT_TRUE(parseCsv(csv, rows)) << csv;
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_THAT(rows[0], ElementsAre("BSSID", "SSID", "Ch.", "Signal", "WEP", "First seen",
                                     "Last seen", "Best", "Vendor"));
    EXPECT_THAT(rows[1], ElementsAre("00-0F-66-A1-B2-C3", "Home\tNet\r\n", "6", "85", "No",
                                     "09:30:00", "09:30:00", "85", ""));
    EXPECT_THAT(rows[2], ElementsAre("00-0F-66-A1-B2-30", "Caf\xE9, \"Ost\"", "1", "70", "Yes",
                                     "09:30:00", "09:30:00", "70", ""));
    EXPECT_EQ(rows[3][1], "Lab");
    EXPECT_NE(csv.find("\"Caf\xE9, \"\"Ost\"\"\""), std::string::npos);
    EXPECT_TRUE(system.messageBoxes().empty());

    form.apBrowser.SsidFilterEdit.userChangedText("CAF");
    char key = 1;
    form.apBrowser.APSStringGrid.onKeyPress.fire(key);
    form.apBrowser.APSStringGrid.onKeyPress.fire(key = 3);
    EXPECT_EQ(std::count(system.clipboard.begin(), system.clipboard.end(), '\n'), 2);
    EXPECT_NE(system.clipboard.find("\tCaf\xE9, \"Ost\"\t"), std::string::npos);
    dialogs.answer("C:\\survey\\cafe.csv");
    form.apBrowser.ExportApsButton.click();
    CsvRows shown;
    ASSERT_TRUE(parseCsv(files.files["C:\\survey\\cafe.csv"], shown));
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1][1], "Caf\xE9, \"Ost\"");
}

// SSIDs that a spreadsheet would run as formulas reach the clipboard and the export as text,
// after an apostrophe; every other byte of them as it was heard (HostileSsids.h).
TEST_F(SurveyCopyTest, HostileSsidsAreCopiedAndExportedAsText) {
    std::vector<Entry> entries;
    for (std::size_t i = 0; i < kHostileSsids.size(); ++i) {
        entries.push_back(ap(1, kHostileSsids[i].ssid, static_cast<std::uint8_t>(0x40 + i)));
    }
    survey(entries);
    form.apBrowser.ApBrowserTabSheetShow();
    char key = 1;
    form.apBrowser.APSStringGrid.onKeyPress.fire(key);
    form.apBrowser.APSStringGrid.onKeyPress.fire(key = 3);
    dialogs.answer("C:\\survey\\aps.csv");
    form.apBrowser.ExportApsButton.click();
    const std::string& csv = files.files["C:\\survey\\aps.csv"];
    for (std::size_t i = 0; i < kHostileSsids.size(); ++i) {
        const HostileSsid& c = kHostileSsids[i];
        const std::string bssid = "\r\n00-0F-66-A1-B2-4" + std::to_string(i);
        EXPECT_NE(system.clipboard.find(bssid + "\t" + c.tab + "\t1\t50\t"), std::string::npos)
            << c.tab << " in\n"
            << system.clipboard;
        EXPECT_NE(csv.find(bssid + "," + c.csv + ",1,50,"), std::string::npos) << c.csv << " in\n"
                                                                               << csv;
    }
}

TEST_F(SurveyCopyTest, ARefusedOrCancelledExportWritesNothingOrSaysWhereItIs) {
    dialogs.cancelNext();
    form.apBrowser.ExportApsButton.click();
    EXPECT_TRUE(files.files.empty());
    EXPECT_TRUE(system.messageBoxes().empty());

    files.refusedWrites.insert("C:\\full\\aps.csv");
    dialogs.answer("C:\\full\\aps.csv");
    form.apBrowser.ExportApsButton.click();
    EXPECT_TRUE(files.files.empty());
    ASSERT_EQ(system.messageBoxes().size(), 1u);
    EXPECT_EQ(system.messageBoxes()[0].text, "The file could not be written.");

    // Kept beside the target, whole, when it could not take the target's name: the box says where.
    platform::WriteResult left;
    left.error = 123;
    left.newDataAt = "C:\\survey\\wlt1.tmp";
    files.failedWrites["C:\\survey\\a:b.csv"] = left;
    dialogs.answer("C:\\survey\\a:b.csv");
    form.apBrowser.ExportApsButton.click();
    ASSERT_EQ(system.messageBoxes().size(), 2u);
    EXPECT_EQ(system.messageBoxes()[1].text,
              "The file could not be written.\nThe new data is in this file:\n"
              "C:\\survey\\wlt1.tmp");
    EXPECT_EQ(files.files["C:\\survey\\wlt1.tmp"].substr(0, 6), "BSSID,");
}

}  // namespace
}  // namespace wlan::test
