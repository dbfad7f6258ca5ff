#pragma once
// The About page: the driver's and the firmware's versions as the driver reports them, and the
// program's own.
#include <vector>

#include "app/AdapterSession.h"
#include "app/ControlFactory.h"
#include "ui/Controls.h"
#include "views/VersionRecord.h"

namespace wlan {

class AboutPage {
  public:
    AboutPage(ui::TabSheet* sheet, AdapterSession& session);
    AboutPage(const AboutPage&) = delete;
    AboutPage& operator=(const AboutPage&) = delete;

    // The page's show event; also run once when an adapter becomes ready.
    void AboutTabSheetShow();

    void listControls(std::vector<ui::Component*>& out);

    // The version reply, kept for the whole run: zero at start, never cleared.
    VersionRecord Version{};

    WLAN_ABOUT_PAGE_CONTROLS(WLAN_CONTROL_MEMBER)

  private:
    AdapterSession& session_;
};

}  // namespace wlan
