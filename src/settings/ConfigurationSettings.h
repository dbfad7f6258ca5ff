#pragma once
// The Configuration page's settings: one struct, and one table that says for each of them the
// driver key's value name, its text form, the range the page can hold and its default.
#include <array>
#include <string>

#include "records/ConfigRecord.h"
#include "settings/Setting.h"

namespace wlan {

// List settings hold the list position (-1: none); the channel its number, the thresholds
// their bytes.
struct ConfigurationSettings {
    StoredNumber networkType;
    StoredNumber channel;
    std::string ssid;
    StoredNumber txRate;
    StoredNumber preamble;
    StoredNumber rtsThreshold;
    StoredNumber fragThreshold;

    static constexpr SettingsTable<ConfigurationSettings> table();
    bool operator==(const ConfigurationSettings&) const = default;
};

// The network type the adapter joins access points in.
inline constexpr StoredNumber kNetworkTypeInfrastructure = 1;

using ConfigurationSetting = Setting<ConfigurationSettings>;
// In the order Change stores them. A driver key without a channel shows the channel list's first
// (which the regulatory domain chooses): the page takes the default as "none stored".
inline constexpr std::array<ConfigurationSetting, 7> kConfigurationSettings = {
    ConfigurationSetting::numberSetting("Operating_Mode", &ConfigurationSettings::networkType, 0,
                                        kNetworkTypeInfrastructure, 0),
    ConfigurationSetting::numberSetting("Channel", &ConfigurationSettings::channel, 1, 14, 1),
    ConfigurationSetting::textSetting("ESSID", &ConfigurationSettings::ssid,
                                      config_record::kSsidCapacity, "ANY"),
    ConfigurationSetting::numberSetting("Rate", &ConfigurationSettings::txRate, 0, 4, 0),
    ConfigurationSetting::numberSetting("PreambleType", &ConfigurationSettings::preamble, 0, 2, 0),
    ConfigurationSetting::numberSetting("RTS_Threshold", &ConfigurationSettings::rtsThreshold,
                                        kThresholdMin, kThresholdMax, kThresholdMax),
    ConfigurationSetting::numberSetting("Frag_Threshold", &ConfigurationSettings::fragThreshold,
                                        kThresholdMin, kThresholdMax, kThresholdMax),
};

constexpr SettingsTable<ConfigurationSettings> ConfigurationSettings::table() {
    return kConfigurationSettings;
}

}  // namespace wlan
