// The About page: the driver's and firmware's versions from the version record, and the
// program's own version.
#include <gtest/gtest.h>

#include "ViewFixture.h"

namespace wlan::test {
namespace {

// Drives the page through scripted answers to the version query and reads the three captions back
// together, so one comparison covers the driver, the firmware and the program. The tests either
// select the page as a user would or call its show handler directly. Two outcomes are kept apart:
// a failing query still refreshes the labels from the copy read earlier, while a session without a
// ready adapter leaves the captions untouched.
class AboutViewTest : public ViewTest {
  protected:
    std::vector<std::string> shown() const {
        return {form.about.DriverVersionLabel.caption(), form.about.FirmwareVersionLabel.caption(),
                form.about.ApplicationVersionLabel.caption()};
    }
    using Shown = std::vector<std::string>;
};

TEST_F(AboutViewTest, ShowsTheVersionsTheDriverReports) {
    struct Case {
        std::vector<std::uint8_t> record;
        std::string driver;
        std::string firmware;
    };
    // Low byte first: 0x03, 0x02 at offset 3 is 0x0203, shown as 515, and 0x34, 0x12 at offset 11
    // is 0x1234, shown as 4660.
    const Case cases[] = {
        // 16-bit fields at the odd offsets 3, 5, 7, 9 and 11.
        {{1, 2, 3, 4, 0, 5, 0, 6, 0, 7, 0, 8, 0}, "1.2.3.4", "5.6.7.8"},
        {{2, 1, 0, 0x03, 0x02, 1, 0, 8, 0, 3, 0, 22, 0}, "2.1.0.515", "1.8.3.22"},
        // Unsigned, never negative.
        {{255, 255, 255, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
         "255.255.255.65535",
         "65535.65535.65535.65535"},
        {{0, 0, 0, 0x00, 0x80, 0x00, 0x80, 0x01, 0x00, 0x00, 0x01, 0x34, 0x12},
         "0.0.0.32768",
         "32768.1.256.4660"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.driver);
        library.answers[oid::kVersion] = c.record;
        std::size_t from = mark();
        form.MainPageControl.userSelectPage(7);
        // Entering the page costs exactly one request, for the 13 bytes of the record.
        EXPECT_EQ(requestsSince(from), std::vector<std::string>{"query 0xFF01000A 13"});
        EXPECT_EQ(shown(), (Shown{c.driver, c.firmware, "0.1.0.3"}));
        // Leaves the page so that the next case enters it again from another one.
        form.MainPageControl.userSelectPage(0);
    }
}

TEST_F(AboutViewTest, AFailingQueryLeavesTheProgramsCopyAsItWas) {
    // Failing from the start: the copy still holds zeros.
    library.failing.insert(oid::kVersion);
    form.about.AboutTabSheetShow();
    EXPECT_EQ(shown(), (Shown{"0.0.0.0", "0.0.0.0", "0.1.0.3"}));

    library.failing.clear();
    library.answers[oid::kVersion] = {1, 2, 3, 4, 0, 5, 0, 6, 0, 7, 0, 8, 0};
    form.about.AboutTabSheetShow();
    library.failing.insert(oid::kVersion);
    // Differs from the record read before, so a copy overwritten despite the failure would show up
    // as nines.
    library.answers[oid::kVersion] = {9, 9, 9, 9, 0, 9, 0, 9, 0, 9, 0, 9, 0};
    form.about.AboutTabSheetShow();
    EXPECT_EQ(shown(), (Shown{"1.2.3.4", "5.6.7.8", "0.1.0.3"}));
}

TEST_F(AboutViewTest, NothingChangesWhileNoAdapterIsReady) {
    library.answers[oid::kVersion] = {1, 2, 3, 4, 0, 5, 0, 6, 0, 7, 0, 8, 0};
    form.session.setAdapterReady(false);
    std::size_t from = mark();
    form.about.AboutTabSheetShow();
    EXPECT_TRUE(requestsSince(from).empty());
    EXPECT_EQ(shown(), (Shown{"0.0.0.0", "0.0.0.0", "0.0.0.1"}));
}

}  // namespace
}  // namespace wlan::test
