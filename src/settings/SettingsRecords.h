#pragma once
// The two settings pages' settings as the records Change and Modify send: the vendor
// configuration record and the WEP record.
#include "records/ConfigRecord.h"
#include "records/WepRecord.h"
#include "settings/ConfigurationSettings.h"
#include "settings/EncryptionSettings.h"

namespace wlan {

// Fills `record` for a set of what Change sends: 55 zero bytes, then the fields the program
// sets. Each list's byte takes the low 8 bits of its position (no selection, -1, goes out as
// 255), each threshold the low 16, and at most the SSID's first 32 bytes go. The link fields,
// the BSSID and the bytes the firmware keeps to itself (36, 51..54) go out as zero, whatever the
// adapter reported before.
void encodeConfigRecord(const ConfigurationSettings& settings, ConfigRecord& record);

// Fills `record` with what Modify sends: 57 zero bytes, the four list positions (each the low 8
// bits of its position: no selection, -1, goes out as 255; the authentication type's high byte
// is 0), and at level 1 the key's 5 bytes (then 8 zeros) in each slot, at level 2 its 13 bytes;
// at any other level, or with a key text that holds no such bytes, the slots stay zero.
void encodeWepRecord(const EncryptionSettings& settings, WepRecord& record);

}  // namespace wlan
