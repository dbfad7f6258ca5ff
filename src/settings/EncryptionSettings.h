#pragma once
// The Encryption page's settings: the WEP choice (one struct, and one table that says for each
// list the driver key's value name, its range and its default) and the key in use.
#include <array>

#include "records/WepRecord.h"
#include "settings/Setting.h"

namespace wlan {

// List settings hold the list position (-1: none). The key is the one in use, as the driver key
// stores it: with encryption on, 10 or 26 upper-case hex digits; with it off, whatever the slot
// in use held. It is wiped when the settings go.
struct EncryptionSettings {
    StoredNumber keyIndex;
    StoredNumber wepMode;
    StoredNumber authenticationType;
    StoredNumber encryptionLevel;
    KeyText key;

    static constexpr SettingsTable<EncryptionSettings> table();
    bool operator==(const EncryptionSettings&) const = default;
};

// The levels that send a key.
inline bool encrypts(StoredNumber level) {
    return level == kWepLevel64 || level == kWepLevel128;
}

using EncryptionSetting = Setting<EncryptionSettings>;
// The table holds the lists; the key goes into the four key values below, ahead of them.
inline constexpr std::array<EncryptionSetting, 4> kEncryptionSettings = {
    EncryptionSetting::numberSetting("WEP_KEY_INDEX", &EncryptionSettings::keyIndex, 0,
                                     wep_record::kKeySlotCount - 1, 0),
    EncryptionSetting::numberSetting("WEP_Mode", &EncryptionSettings::wepMode, 0, 1, 0),
    EncryptionSetting::numberSetting("AuthenticationType", &EncryptionSettings::authenticationType,
                                     0, 1, 0),
    EncryptionSetting::numberSetting("EncryptionLevel", &EncryptionSettings::encryptionLevel,
                                     kWepLevelOff, kWepLevel128, kWepLevelOff),
};

constexpr SettingsTable<EncryptionSettings> EncryptionSettings::table() {
    return kEncryptionSettings;
}

// The driver key's four key values, key 1 first. Modify stores the key in use in all four, as
// the record carries it in all four slots; a load reads each into its key edit's slot.
inline constexpr std::array<const char*, wep_record::kKeySlotCount> kWepKeyValues = {
    "WEP_KEY_1", "WEP_KEY_2", "WEP_KEY_3", "WEP_KEY_4"};

}  // namespace wlan
