// The Counter page: the ten counters of the statistics record and the Clear button.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ViewFixture.h"

namespace wlan::test {
namespace {

using ::testing::ElementsAre;

class CounterViewTest : public ViewTest {
  protected:
    // The statistics record with counter i (record order) at offset 4 * i.
    void counters(const std::array<std::uint32_t, 10>& values) {
        std::vector<std::uint8_t> record(48, 0xAB);  // the last 8 bytes are the driver's own
        for (std::size_t i = 0; i < values.size(); ++i) {
            platform::putU32(record.data() + 4 * i, values[i]);
        }
        library.answers[oid::kStatistics] = record;
    }
    // The value labels in the page's reading order: Tx column then Rx column, row by row.
    std::vector<std::string> shown() const {
        std::vector<std::string> texts;
        for (const ui::Label* label :
             {&form.counter.DataTxSuccessfulLabel, &form.counter.DataRxSuccessfulLabel,
              &form.counter.DataTxUnsuccessfulLabel, &form.counter.DataRxUnsuccessfulLabel,
              &form.counter.MgmtTxSuccessfulLabel, &form.counter.MgmtRxSuccessfulLabel,
              &form.counter.MgmtTxUnsuccessfulLabel, &form.counter.MgmtRxUnsuccessfulLabel,
              &form.counter.RejectedTxLabel, &form.counter.RejectedRxLabel}) {
            texts.push_back(label->caption());
        }
        return texts;
    }
};

TEST_F(CounterViewTest, EachCounterGoesToItsLabel) {
    // Offsets 0..36: data Tx ok, data Tx failed, mgmt Tx ok, mgmt Tx failed, data Rx ok, data
    // Rx failed, mgmt Rx ok, mgmt Rx failed, rejected Rx, rejected Tx.
    counters({100, 101, 102, 103, 104, 105, 106, 107, 4294967295u, 0});
    std::size_t from = mark();
    form.MainPageControl.userSelectPage(1);
    EXPECT_THAT(requestsSince(from), ElementsAre("query 0xFF01000C 48"));
    EXPECT_THAT(shown(), ElementsAre("100", "104", "101", "105", "102", "106", "103", "107", "0",
                                     "4294967295"));
}

TEST_F(CounterViewTest, LabelsKeepTheirTextsWhenTheQueryFailsOrNoAdapterIsReady) {
    counters({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    form.counter.CounterTabSheetShow();
    const std::vector<std::string> before = shown();

    counters({11, 12, 13, 14, 15, 16, 17, 18, 19, 20});
    library.failing.insert(oid::kStatistics);
    form.counter.CounterTabSheetShow();
    EXPECT_EQ(shown(), before);

    library.failing.clear();
    form.session.setAdapterReady(false);
    std::size_t from = mark();
    form.counter.CounterTabSheetShow();
    EXPECT_EQ(shown(), before);
    EXPECT_THAT(requestsSince(from), ::testing::IsEmpty());
}

TEST_F(CounterViewTest, ClearAsksTheDriverToResetThenShowsWhatItReports) {
    counters({0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    std::size_t from = mark();
    form.counter.ClearButton.click();
    EXPECT_THAT(requestsSince(from), ElementsAre("query 0xFF01000D 126", "query 0xFF01000C 48"));
    EXPECT_THAT(shown(), ::testing::Each("0"));
}

TEST_F(CounterViewTest, ClearIsSentEvenWithoutAReadyAdapterOrWhenItFails) {
    counters({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    form.counter.CounterTabSheetShow();
    const std::vector<std::string> before = shown();

    form.session.setAdapterReady(false);
    std::size_t from = mark();
    form.counter.ClearButtonClick();
    EXPECT_THAT(requestsSince(from), ElementsAre("query 0xFF01000D 126"));
    EXPECT_EQ(shown(), before);

    // A refused reset is not reported; the refresh shows what the driver then reports.
    form.session.setAdapterReady(true);
    library.failing.insert(oid::kClearStatistics);
    counters({5, 5, 5, 5, 5, 5, 5, 5, 5, 5});
    form.counter.ClearButtonClick();
    EXPECT_THAT(shown(), ::testing::Each("5"));
}

}  // namespace
}  // namespace wlan::test
