#pragma once
// The Counter page: the driver's packet counters, read when the page shows, on each poll tick
// while it is the active page, and after Clear.
#include <vector>

#include "app/AdapterSession.h"
#include "app/ControlFactory.h"
#include "app/Page.h"
#include "ui/Controls.h"

namespace wlan {

class CounterPage final : public Page {
  public:
    CounterPage(ui::TabSheet* sheet, AdapterSession& session);
    CounterPage(const CounterPage&) = delete;
    CounterPage& operator=(const CounterPage&) = delete;

    // Page: refreshed when shown and on each poll tick while it is the active page.
    void listControls(std::vector<ui::Component*>& out) override;
    void tick(bool active) override;
    void shown() override { CounterTabSheetShow(); }

    // The page's show event and its refresh, which the poll tick runs while the page is active.
    void CounterTabSheetShow();
    void ClearButtonClick();

    WLAN_COUNTER_PAGE_CONTROLS(WLAN_CONTROL_MEMBER)

  private:
    AdapterSession& session_;
};

}  // namespace wlan
