// The Counter page: the driver's packet counters, read when the page shows, on each poll tick
// while it is the active page, and after Clear.
#include <array>

#include "adapter/Oids.h"
#include "app/MainForm.h"
#include "views/StatisticsRecord.h"

namespace wlan {

void TMainForm::CounterTabSheetShow() {
    if (!AdapterReady) {
        return;
    }
    // Filled by the driver; kept between refreshes like the program's other record buffers.
    static StatisticsRecord record{};
    if (adapter.QueryOid(oid::kStatistics, record) != 0) {
        return;
    }
    // In record order. The rejected pair is the one that has its receive counter first.
    const std::array<ui::Label*, kPacketCounterCount> labels = {
        &DataTxSuccessfulLabel,   &DataTxUnsuccessfulLabel, &MgmtTxSuccessfulLabel,
        &MgmtTxUnsuccessfulLabel, &DataRxSuccessfulLabel,   &DataRxUnsuccessfulLabel,
        &MgmtRxSuccessfulLabel,   &MgmtRxUnsuccessfulLabel, &RejectedRxLabel,
        &RejectedTxLabel};
    const PacketCounters counters = decodeStatisticsRecord(record);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        labels[i]->setCaption(formatCounter(counters[i]));
    }
}

// The driver resets its counters on this query; what it sends back means nothing. It goes out
// even with no adapter ready (and then fails), as the refresh after it does nothing then.
void TMainForm::ClearButtonClick() {
    adapter.QueryOid(oid::kClearStatistics, ScratchRequestBuffer);
    CounterTabSheetShow();
}

}  // namespace wlan
