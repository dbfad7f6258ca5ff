#include "settings/ConfigRecord.h"

#include "adapter/Oids.h"
#include "app/MainForm.h"

namespace wlan {

bool TMainForm::QueryConfigRecord(ConfigRecord& record) {
    if (!AdapterReady) {
        return false;
    }
    return adapter.QueryOid(oid::kConfig, record) == 0;
}

}  // namespace wlan
