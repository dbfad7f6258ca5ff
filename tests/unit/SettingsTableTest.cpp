// A page's settings table is the one place a setting is written: a row made up here, added to
// the Configuration page's table, is stored in the driver key, is a value of every profile with
// its range and default, and goes into and out of profile files, with no other edit. And each
// row's range is what the page's control can hold.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "SettingsWorld.h"
#include "platform/fake/FakeUserStore.h"
#include "settings/ProfileFile.h"
#include "settings/Profiles.h"

namespace wlan::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The Configuration page's settings with one more, which no part of the program knows.
struct WithBeacon : ConfigurationSettings {
    // Has no initializer of its own. Its default, 100, comes from the table row.
    StoredNumber beaconPeriod;

    // Only declared here: the rows need a pointer to beaconPeriod, so the array can be built only
    // once the struct is complete.
    static constexpr SettingsTable<WithBeacon> table();
};

// A row for the base struct is a different type from a row for WithBeacon, so it is copied field
// by field. Its member pointers fit because a pointer to a base's member converts implicitly to
// one of the derived struct.
constexpr Setting<WithBeacon> widened(const ConfigurationSetting& row) {
    return {row.valueName, row.form, row.number,        row.text,
            row.min,       row.max,  row.defaultNumber, row.defaultText};
}

// Built at compile time, one row longer than the page's own table. The order matters, since value
// names and file lines follow it: the new row comes after Frag_Threshold and before the encryption
// values.
constexpr std::array<Setting<WithBeacon>, kConfigurationSettings.size() + 1> kWithBeacon = [] {
    std::array<Setting<WithBeacon>, kConfigurationSettings.size() + 1> rows{};
    for (std::size_t n = 0; n < kConfigurationSettings.size(); ++n) {
        rows[n] = widened(kConfigurationSettings[n]);
    }
    // The numbers are the row's minimum 20, maximum 1000 and default 100.
    rows.back() = Setting<WithBeacon>::numberSetting("Beacon_Period", &WithBeacon::beaconPeriod, 20,
                                                     1000, 100);
    return rows;
}();

constexpr SettingsTable<WithBeacon> WithBeacon::table() {
    return kWithBeacon;
}

using BeaconProfile = BasicProfile<WithBeacon, EncryptionSettings>;

// The beacon period 250 differs from the default 100, so a value lost on the way shows. The level
// is set to 64-bit to fit the key's ten digits, and the fields not named here keep their defaults.
BeaconProfile lab() {
    BeaconProfile p;
    p.name = "Lab";
    p.configuration.ssid = "LabNet";
    p.configuration.beaconPeriod = 250;
    p.encryption.encryptionLevel = kWepLevel64;
    p.encryption.key.assign("0A1B2C3D4E");
    return p;
}

const platform::fake::FakeUserStore names;

TEST(SettingsTable, AMadeUpRowIsAValueOfEveryProfileWithItsRangeAndDefault) {
    EXPECT_EQ(BeaconProfile{}.configuration.beaconPeriod, 100);
    const std::vector<const char*> valueNames = BeaconProfile::valueNames();
    EXPECT_THAT(std::vector<std::string>(valueNames.begin(), valueNames.end()),
                ElementsAre("Operating_Mode", "Channel", "ESSID", "Rate", "PreambleType",
                            "RTS_Threshold", "Frag_Threshold", "Beacon_Period", "WEP_KEY",
                            "WEP_KEY_INDEX", "WEP_Mode", "AuthenticationType", "EncryptionLevel"));

    platform::fake::FakeSecretSealer sealer;
    // The same sealer is used for writing and for reading, since the key must come back usable.
    const std::vector<platform::UserValue> values = lab().values(sealer);
    const BeaconProfile back = BeaconProfile::fromValues("Lab", values, sealer);
    EXPECT_TRUE(back.complete);
    EXPECT_TRUE(back.keyUsable);
    EXPECT_EQ(back.configuration.beaconPeriod, 250);
    EXPECT_EQ(back.configuration, lab().configuration);

    // Out of its range, or missing: the default, and the profile is incomplete.
    for (const char* text : {"5000", "x", ""}) {
        // "5000" is above the maximum and "x" is no number. The empty text stands for a missing
        // value: neither branch below copies the entry, so it is left out altogether.
        SCOPED_TRACE(text);
        std::vector<platform::UserValue> damaged;
        for (const platform::UserValue& value : values) {
            if (value.name != "Beacon_Period") {
                damaged.push_back(value);
            } else if (*text != '\0') {
                // The bytes are the characters alone, without a terminating zero.
                damaged.push_back({value.name, value.type, {text, text + std::strlen(text)}});
            }
        }
        const BeaconProfile p = BeaconProfile::fromValues("Lab", damaged, sealer);
        EXPECT_FALSE(p.complete);
        EXPECT_EQ(p.configuration.beaconPeriod, 100);
    }
    // The name is matched without regard to case, and the maximum itself is in range: 1000 is
    // valid, 1001 is not. The ordinary Profile does not have the row and calls the name unknown.
    EXPECT_EQ(BeaconProfile::checkValue("beacon_period", "1000"), ProfileValueCheck::Valid);
    EXPECT_EQ(BeaconProfile::checkValue("Beacon_Period", "1001"), ProfileValueCheck::Invalid);
    EXPECT_EQ(Profile::checkValue("Beacon_Period", "250"), ProfileValueCheck::Unknown);
    BeaconProfile outOfRange = lab();
    // One below the minimum. A profile with such a value may exist in memory but does not count as
    // storable.
    outOfRange.configuration.beaconPeriod = 19;
    EXPECT_FALSE(outOfRange.storable());
    EXPECT_TRUE(lab().storable());
}

TEST(SettingsTable, AMadeUpRowGoesIntoProfileFilesAndComesBack) {
    const BeaconProfile profiles[] = {lab()};
    const std::string text = writeProfileFile<BeaconProfile>(profiles, true);
    // The new line stands where its row stands in the tables, between the last configuration value
    // and the first encryption value. The lines around it show the fragmentation threshold's
    // default and the key as hex digits.
    EXPECT_NE(text.find("\r\nFrag_Threshold=2346\r\nBeacon_Period=250\r\nWEP_KEY=0A1B2C3D4E\r\n"),
              std::string::npos)
        << text;

    const auto reading = readProfileFile<BeaconProfile>(text, names);
    // Stops the test on a fault, because entries[0] is read below.
    ASSERT_EQ(reading.fault, ProfileFileFault::None) << "line " << reading.line;
    ASSERT_EQ(reading.entries.size(), 1u);
    EXPECT_EQ(reading.entries[0].profile.configuration.beaconPeriod, 250);
    EXPECT_EQ(reading.entries[0].profile.encryption, lab().encryption);

    // The file's rules take the row as they take the others.
    auto replaced = [&](const std::string& from, const std::string& to) {
        // Works on a copy, so each change starts from the intact file. The text to replace must
        // occur in it: otherwise find gives npos and replace throws.
        std::string changed = text;
        changed.replace(changed.find(from), from.size(), to);
        return changed;
    };
    // The line break is removed with the value, so no blank line is left behind. An absent value
    // has no line to point to, and the fault gives its name instead.
    const auto missing =
        readProfileFile<BeaconProfile>(replaced("Beacon_Period=250\r\n", ""), names);
    EXPECT_EQ(missing.fault, ProfileFileFault::MissingValue);
    EXPECT_EQ(missing.missingValue, "Beacon_Period");
    const auto outOfRange =
        readProfileFile<BeaconProfile>(replaced("Beacon_Period=250", "Beacon_Period=2"), names);
    EXPECT_EQ(outOfRange.fault, ProfileFileFault::BadValue);
    EXPECT_EQ(outOfRange.line, 11u);
    EXPECT_THAT(outOfRange.entries, IsEmpty());
    // The program's own profiles have no such value.
    EXPECT_EQ(readProfileFile(text, names).fault, ProfileFileFault::UnknownValue);
}

// A suite of its own is needed because GoogleTest does not allow TEST and TEST_F under one suite
// name.
class SettingsTableStoreTest : public SettingsTest {};

TEST_F(SettingsTableStoreTest, AMadeUpRowIsStoredInTheDriverKeyAndLoadedBack) {
    start();
    SettingsStore driverKey(form.session);
    WithBeacon settings = lab().configuration;
    {
        // The block ends the life of the writes object before anything is read back from the key.
        StoreWrites writes(driverKey);
        ASSERT_TRUE(storeSettings(writes, settings));
    }
    EXPECT_EQ(stored("Beacon_Period"), "250");
    EXPECT_EQ(stored("ESSID"), "LabNet");

    WithBeacon loaded{};
    // loadSettings returns the fields it had to fill with their defaults, so a value that was read
    // properly is not among them.
    EXPECT_FALSE(loadSettings(driverKey, loaded).contains(&WithBeacon::beaconPeriod));
    EXPECT_EQ(loaded, settings);
    store("Beacon_Period", "soon");
    EXPECT_TRUE(loadSettings(driverKey, loaded).contains(&WithBeacon::beaconPeriod));
    // The field held 250 from the load before, so 100 shows that a bad text brings the default and
    // does not leave the old value standing.
    EXPECT_EQ(loaded.beaconPeriod, 100);
}

// The range a profile may hold for each list is the list's positions, and for the rest what the
// control takes: a profile in range can always be shown and applied.
TEST_F(SettingsTableStoreTest, EachRowsRangeIsWhatItsControlHolds) {
    auto range = [](const auto& setting) { return std::pair(setting.min, setting.max); };
    // A list of n entries has the positions 0 to n - 1. The -1 of a list without a selection is
    // therefore outside the range.
    auto positions = [](const ui::ComboBox& list) {
        return std::pair(StoredNumber{0}, StoredNumber{list.count() - 1});
    };
    const ConfigurationPage& c = form.configuration;
    EXPECT_EQ(range(settingOf(&ConfigurationSettings::networkType)),
              positions(c.NetworkTypeComboBox));
    EXPECT_EQ(range(settingOf(&ConfigurationSettings::txRate)), positions(c.TxRateComboBox));
    EXPECT_EQ(range(settingOf(&ConfigurationSettings::preamble)), positions(c.PreambleComboBox));
    // Every regulatory domain's channels, the widest of them all.
    const ConfigurationSetting& channel = settingOf(&ConfigurationSettings::channel);
    // These domains only have to fit within the row's range, for example 10 to 13 for 0x32 within
    // 1 to 14. The widest one is compared for equality below, so the row can be neither too narrow
    // nor too wide.
    for (std::uint8_t code : {0x10, 0x20, 0x30, 0x31, 0x32}) {
        const ChannelList channels = channelsForRegDomain(code);
        EXPECT_GE(channels.first, channel.min) << int(code);
        EXPECT_LE(channels.first + channels.count - 1, channel.max) << int(code);
    }
    const ChannelList widest = channelsForRegDomain(kRegDomainWhenQueryFails);
    EXPECT_EQ(std::pair(StoredNumber{widest.first}, StoredNumber{widest.first + widest.count - 1}),
              range(channel));
    EXPECT_EQ(range(settingOf(&ConfigurationSettings::rtsThreshold)),
              std::pair(StoredNumber{c.RTSTrackBar.min()}, StoredNumber{c.RTSTrackBar.max()}));
    EXPECT_EQ(range(settingOf(&ConfigurationSettings::fragThreshold)),
              std::pair(StoredNumber{c.FragmentationTrackBar.min()},
                        StoredNumber{c.FragmentationTrackBar.max()}));
    // For a text row the maximum is a length and not a value, so it is compared with the number of
    // characters the edit takes.
    EXPECT_EQ(static_cast<std::size_t>(settingOf(&ConfigurationSettings::ssid).max),
              c.CSSIDEdit.maxLength());

    const EncryptionPage& e = form.encryption;
    // All four numbers on this page are chosen from lists. An entry added to or taken from one of
    // them must change its row's maximum too.
    EXPECT_EQ(range(settingOf(&EncryptionSettings::keyIndex)), positions(e.WEPIDComboBox));
    EXPECT_EQ(range(settingOf(&EncryptionSettings::wepMode)), positions(e.WEPModeComboBox));
    EXPECT_EQ(range(settingOf(&EncryptionSettings::authenticationType)),
              positions(e.AuthenticationComboBox));
    EXPECT_EQ(range(settingOf(&EncryptionSettings::encryptionLevel)),
              positions(e.EncryptionComboBox));
}

}  // namespace
}  // namespace wlan::test
