// The About page: the driver's and the firmware's versions as the driver reports them, and the
// program's own.
#include "pages/AboutPage.h"

#include "adapter/Oids.h"
#include "wlanutil_version.h"

namespace wlan {
namespace {
using ui::Alignment;
using namespace layout;
}  // namespace

AboutPage::AboutPage(ui::TabSheet* sheet, AdapterSession& session)
    : WLAN_ABOUT_PAGE_CONTROLS(WLAN_CONTROL_INIT) session_(session) {}

void AboutPage::listControls(std::vector<ui::Component*>& out) {
    out.insert(out.end(), {WLAN_ABOUT_PAGE_CONTROLS(WLAN_CONTROL_ADDRESS)});
}

void AboutPage::AboutTabSheetShow() {
    if (!session_.AdapterReady()) {
        return;
    }
    // The reply lands in the page's one copy, which is never cleared: a driver that fails the
    // query leaves the last versions it reported (zeros before the first).
    session_.adapter().QueryOid(oid::kVersion, version_);
    const DeviceVersions versions = decodeVersionRecord(version_);
    DriverVersionLabel.setCaption(formatVersion(versions.driver));
    FirmwareVersionLabel.setCaption(formatVersion(versions.firmware));
    ApplicationVersionLabel.setCaption(WLANUTIL_VERSION_TEXT);
}

}  // namespace wlan
