// The Status page's reading of the adapter's live state, kept for the rest of the program.
#include "core/LinkStatus.h"

#include <algorithm>

#include "adapter/Oids.h"
#include "adapter/StaticRecord.h"

namespace wlan {
namespace {
constexpr int kFullBar = 100;
}  // namespace

LinkStatus::Read LinkStatus::refresh() {
    linkRead_ = false;
    if (!session_.AdapterReady()) {
        signalPercent_ = -1;
        return Read::NotReady;
    }
    if (session_.adapter().QueryOid(oid::k8023CurrentAddress, mac_) != 0) {
        return Read::NoAddress;
    }
    // Filled by the driver; kept between refreshes like the program's other record buffers.
    auto& record = StaticRecord<ConfigRecord, struct StatusQuery>::get();
    if (!QueryConfigRecord(record)) {
        return Read::NoRecord;
    }
    reading_ = readStatus(record);
    linkRead_ = true;
    linkUp_ = reading_.connected;
    adHoc_ = !configuration_.infrastructureMode();
    signalPercent_ = adHoc_ ? -1 : std::clamp(reading_.signalBar, 0, kFullBar);
    qualityPercent_ = adHoc_ ? -1 : std::clamp(reading_.linkQualityBar, 0, kFullBar);
    return Read::Read;
}

ConnectionText connectionText(const StatusReading& reading, const Texts& texts) {
    ConnectionText text;
    if (reading.connected) {
        text.append(texts[TextId::ConnectWith]).append(' ').append(reading.bssid);
    } else {
        text.append(texts[TextId::DisconnectWith]);
    }
    return text;
}

bool LinkStatus::QueryConfigRecord(ConfigRecord& record) const {
    return session_.AdapterReady() && session_.adapter().QueryOid(oid::kConfig, record) == 0;
}

}  // namespace wlan
