// The Counter page: the driver's packet counters, read when the page shows, on each poll tick
// while it is the active page, and after Clear.
#include "pages/CounterPage.h"

#include <array>

#include "adapter/Oids.h"
#include "adapter/StaticRecord.h"
#include "records/StatisticsRecord.h"

namespace wlan {
namespace {
using ui::Alignment;
using namespace layout;
}  // namespace

CounterPage::CounterPage(ui::TabSheet* sheet, AdapterSession& session)
    : WLAN_COUNTER_PAGE_CONTROLS(WLAN_CONTROL_INIT) session_(session) {
    ClearButton.onClick = [this] { ClearButtonClick(); };
}

void CounterPage::listControls(std::vector<ui::Component*>& out) {
    out.insert(out.end(), {WLAN_COUNTER_PAGE_CONTROLS(WLAN_CONTROL_ADDRESS)});
}

void CounterPage::tick(bool active) {
    if (active && session_.AdapterReady()) {
        CounterTabSheetShow();
    }
}

void CounterPage::CounterTabSheetShow() {
    if (!session_.AdapterReady()) {
        return;
    }
    // Filled by the driver; kept between refreshes like the program's other record buffers.
    auto& record = StaticRecord<StatisticsRecord, struct CounterQuery>::get();
    if (session_.adapter().QueryOid(oid::kStatistics, record) != 0) {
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
void CounterPage::ClearButtonClick() {
    session_.adapter().QueryOid(oid::kClearStatistics, scratchRequestBuffer());
    CounterTabSheetShow();
}

}  // namespace wlan
