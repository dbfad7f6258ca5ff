// The About page: the driver's and the firmware's versions as the driver reports them, and the
// program's own.
#include "adapter/Oids.h"
#include "app/MainForm.h"
#include "views/VersionRecord.h"
#include "wlanutil_version.h"

namespace wlan {

void TMainForm::AboutTabSheetShow() {
    if (!AdapterReady) {
        return;
    }
    // The reply lands in the program's one copy, which is never cleared: a driver that fails
    // the query leaves the last versions it reported (zeros before the first).
    adapter.QueryOid(oid::kVersion, Version);
    const DeviceVersions versions = decodeVersionRecord(Version);
    DriverVersionLabel.setCaption(formatVersion(versions.driver));
    FirmwareVersionLabel.setCaption(formatVersion(versions.firmware));
    ApplicationVersionLabel.setCaption(WLANUTIL_VERSION_TEXT);
}

}  // namespace wlan
