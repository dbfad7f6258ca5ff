#pragma once
// The adapter's live state as the Status page's refresh last read it: its MAC address, then the
// live configuration record (channel, SSID, association, the two levels), with the bars' values
// in percent. Kept here for the rest of the program: the tray tip, the balloons, the automatic
// connection and the /status command read it, not the page.
#include <array>
#include <cstdint>

#include "app/AdapterSession.h"
#include "app/Texts.h"
#include "core/SettingsChoices.h"
#include "records/AddressText.h"
#include "records/StatusReading.h"

namespace wlan {

class LinkStatus {
  public:
    LinkStatus(AdapterSession& session, const ConfigurationChoice& configuration)
        : session_(session), configuration_(configuration) {}
    LinkStatus(const LinkStatus&) = delete;
    LinkStatus& operator=(const LinkStatus&) = delete;

    // How far a refresh got: no adapter ready, the address query failed, the record query
    // failed (the address is fresh), or both were read.
    enum class Read : std::uint8_t { NotReady, NoAddress, NoRecord, Read };
    Read refresh();
    // The adapter's live configuration record, for another reader too (the Channels page);
    // false when no adapter is ready or the query fails. The refresh's reading stays as it was.
    bool QueryConfigRecord(ConfigRecord& record) const;

    // Whether the last refresh read the link, and whether it was up then.
    bool linkRead() const { return linkRead_; }
    bool linkUp() const { return linkUp_; }
    const std::array<std::uint8_t, kMacAddressSize>& macAddress() const { return mac_; }
    // The last record read (valid once linkRead() has been true).
    const StatusReading& reading() const { return reading_; }
    // Signal and link quality mean something only in infrastructure mode; the bars follow the
    // Configuration page's choice, not the record. In percent as last read there, -1 in ad hoc
    // mode or while no adapter is ready.
    bool adHoc() const { return adHoc_; }
    int signalPercent() const { return signalPercent_; }
    int linkQualityPercent() const { return qualityPercent_; }

  private:
    AdapterSession& session_;
    const ConfigurationChoice& configuration_;
    std::array<std::uint8_t, kMacAddressSize> mac_{};
    StatusReading reading_{};
    bool linkRead_ = false;
    bool linkUp_ = false;
    bool adHoc_ = false;
    int signalPercent_ = -1;
    int qualityPercent_ = -1;
};

// The connection in words, as the Status page shows it and the /status command writes it: the
// catalogue's "connected with" text (at most 59 characters), a blank and the BSSID; or the "no
// connection" text.
using ConnectionText = FixedText<96>;
ConnectionText connectionText(const StatusReading& reading, const Texts& texts);

}  // namespace wlan
