#pragma once
// The About page: the driver's and the firmware's versions as the driver reports them, and the
// program's own.
#include <vector>

#include "app/AdapterSession.h"
#include "app/ControlFactory.h"
#include "app/Page.h"
#include "records/VersionRecord.h"
#include "ui/Controls.h"

namespace wlan {

class AboutPage final : public Page {
  public:
    AboutPage(ui::TabSheet* sheet, AdapterSession& session);
    AboutPage(const AboutPage&) = delete;
    AboutPage& operator=(const AboutPage&) = delete;

    // Page: the versions are read when an adapter becomes ready and each time the page shows.
    void listControls(std::vector<ui::Component*>& out) override;
    void load() override { AboutTabSheetShow(); }
    void shown() override { AboutTabSheetShow(); }

    void AboutTabSheetShow();

    WLAN_ABOUT_PAGE_CONTROLS(WLAN_CONTROL_MEMBER)

  private:
    AdapterSession& session_;
    // The version reply, kept for the whole run: zero at start, never cleared.
    VersionRecord version_{};
};

}  // namespace wlan
