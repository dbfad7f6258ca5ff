// Network profiles: their stored form and its reading with defaults, the name rules, and the
// Profiles page saving what the settings pages hold and applying a profile exactly as Change
// followed by Modify would.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SettingsWorld.h"
#include "adapter/Oids.h"
#include "settings/ProfileFile.h"
#include "settings/Profiles.h"

namespace wlan::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

Profile office() {
    Profile p;
    p.name = "Office";
    p.configuration.networkType = 1;
    p.configuration.channel = 11;
    p.configuration.ssid = "OfficeNet";
    p.configuration.txRate = 3;
    p.configuration.preamble = 1;
    p.configuration.rtsThreshold = 500;
    p.configuration.fragThreshold = 1024;
    p.encryption.keyIndex = 2;
    p.encryption.wepMode = 1;
    p.encryption.authenticationType = 1;
    p.encryption.encryptionLevel = 2;
    p.encryption.key.assign("00112233445566778899AABBCC");
    return p;
}

std::string textOf(const platform::UserValue& value) {
    return {value.bytes.begin(), value.bytes.end()};
}

TEST(ProfileStoreForm, OneValuePerSettingInTheDriverKeysTextFormsAndTheKeySealed) {
    platform::fake::FakeSecretSealer sealer;
    const auto values = office().values(sealer);
    std::vector<std::string> names;
    std::vector<std::string> texts;
    for (const auto& value : values) {
        names.push_back(value.name);
        texts.push_back(value.type == platform::RegValueType::String ? textOf(value) : "<binary>");
    }
    EXPECT_THAT(names,
                ElementsAre("Operating_Mode", "Channel", "ESSID", "Rate", "PreambleType",
                            "RTS_Threshold", "Frag_Threshold", "WEP_KEY", "WEP_KEY_INDEX",
                            "WEP_Mode", "AuthenticationType", "EncryptionLevel", "AutoConnect"));
    EXPECT_THAT(texts, ElementsAre("1", "11", "OfficeNet", "3", "1", "500", "1024", "<binary>", "2",
                                   "1", "1", "2", "0"));
    // The key's text appears nowhere in the clear.
    EXPECT_EQ(textOf(values[7]).find("00112233"), std::string::npos);

    const Profile back = Profile::fromValues("Office", values, sealer);
    EXPECT_TRUE(back.complete);
    EXPECT_TRUE(back.keyUsable);
    EXPECT_EQ(back.encryption.key.view(), "00112233445566778899AABBCC");
    EXPECT_EQ(back.configuration.ssid, "OfficeNet");
    EXPECT_EQ(back.configuration.fragThreshold, 1024);
}

// Each damage loads the page's default for that value and marks the profile; a key that does
// not unseal, or unseals to no key of the level, makes only the key unusable.
TEST(ProfileStoreForm, BadStoredDataLoadsDefaultsAndSaysSo) {
    platform::fake::FakeSecretSealer sealer;
    struct Case {
        const char* what;
        const char* name;
        std::optional<platform::UserValue> replacement;  // nullopt: the value is missing
        bool complete;
        bool keyUsable;
    };
    using platform::RegValueType;
    const Case cases[] = {
        {"missing channel", "Channel", std::nullopt, false, true},
        {"channel out of range", "Channel",
         platform::UserValue{"Channel", RegValueType::String, {'1', '5'}}, false, true},
        {"rate not a number", "Rate", platform::UserValue{"Rate", RegValueType::String, {'x'}},
         false, true},
        {"threshold as a number value", "RTS_Threshold",
         platform::UserValue{"RTS_Threshold", RegValueType::Dword, {1, 2, 0, 0}}, false, true},
        {"SSID of 33 bytes", "ESSID",
         platform::UserValue{"ESSID", RegValueType::String, std::vector<std::uint8_t>(33, 'a')},
         false, true},
        {"damaged key", "WEP_KEY", platform::UserValue{"WEP_KEY", RegValueType::Binary, {1, 2, 3}},
         true, false},
        {"key in the clear", "WEP_KEY", platform::UserValue{"WEP_KEY", RegValueType::String, {'A'}},
         true, false},
        {"missing key", "WEP_KEY", std::nullopt, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<platform::UserValue> values;
        for (const auto& value : office().values(sealer)) {
            if (value.name != c.name) {
                values.push_back(value);
            } else if (c.replacement) {
                values.push_back(*c.replacement);
            }
        }
        const Profile p = Profile::fromValues("Office", values, sealer);
        EXPECT_EQ(p.complete, c.complete);
        EXPECT_EQ(p.keyUsable, c.keyUsable);
        EXPECT_EQ(p.configuration.ssid, std::string(c.name) == "ESSID" ? "ANY" : "OfficeNet");
        EXPECT_EQ(p.configuration.channel, std::string(c.name) == "Channel" ? 1 : 11);
        EXPECT_EQ(p.configuration.rtsThreshold,
                  std::string(c.name) == "RTS_Threshold" ? 2346 : 500);
        EXPECT_EQ(p.encryption.encryptionLevel, 2);
    }
}

TEST(ProfileNames, OneToThirtyTwoCharactersWithoutBackslashValueNamesWithoutCase) {
    EXPECT_TRUE(validProfileName("H"));
    EXPECT_TRUE(validProfileName(std::string(32, 'n')));
    EXPECT_TRUE(validProfileName("Caf\xE9 / meeting room"));
    EXPECT_FALSE(validProfileName(""));
    EXPECT_FALSE(validProfileName(std::string(33, 'n')));
    EXPECT_FALSE(validProfileName("home\\office"));
    EXPECT_FALSE(validProfileName("tab\there"));
    EXPECT_TRUE(sameValueName("Channel", "cHANNEL"));
    EXPECT_FALSE(sameValueName("Channel", "Channel2"));
}

class ProfilesPageTest : public SettingsTest {
  protected:
    void SetUp() override {
        start();
        library.requests.clear();
    }
    void showPage() { form.MainPageControl.userSelectPage(6); }
    // The Encryption page loaded with a stored 64-bit key, then Save current answered `name`.
    void saveWithStoredKey(const char* name) {
        store("WEP_KEY_1", "0A1B2C3D4E");
        store("EncryptionLevel", "1");
        form.encryption.LoadEncryptionTab();
        showPage();
        dialogs.answer(name);
        click(form.profiles.SaveProfileButton);
    }
    // The driver key's values that Change and Modify write, as they stand.
    std::vector<std::string> driverKey() const {
        std::vector<std::string> out;
        for (const char* name :
             {"Operating_Mode", "Channel", "ESSID", "Rate", "PreambleType", "RTS_Threshold",
              "Frag_Threshold", "WEP_KEY_1", "WEP_KEY_2", "WEP_KEY_3", "WEP_KEY_4", "WEP_KEY_INDEX",
              "WEP_Mode", "AuthenticationType", "EncryptionLevel"}) {
            out.push_back(std::string(name) + "=" + stored(name));
        }
        return out;
    }
    std::vector<std::string> sets() const {
        std::vector<std::string> out;
        for (const auto& request : library.requests) {
            if (request.type == platform::request_block::kSet) {
                out.push_back(hexOf(request.data));
            }
        }
        return out;
    }
    // The pages set as a user would, then Change and Modify.
    void changeAndModify(const Profile& p, const std::string& keyEntry) {
        auto& c = form.configuration;
        c.NetworkTypeComboBox.userSelect(static_cast<int>(p.configuration.networkType));
        c.ChannelComboBox.userSelect(static_cast<int>(p.configuration.channel) - 1);
        c.CSSIDEdit.setText(p.configuration.ssid);
        c.TxRateComboBox.userSelect(static_cast<int>(p.configuration.txRate));
        c.PreambleComboBox.userSelect(static_cast<int>(p.configuration.preamble));
        c.RTSTrackBar.userMoved(static_cast<int>(p.configuration.rtsThreshold));
        c.FragmentationTrackBar.userMoved(static_cast<int>(p.configuration.fragThreshold));
        click(c.ChangeButton);
        auto& e = form.encryption;
        e.EncryptionComboBox.userSelect(static_cast<int>(p.encryption.encryptionLevel));
        e.WEPIDComboBox.userSelect(static_cast<int>(p.encryption.keyIndex));
        e.WEPModeComboBox.userSelect(static_cast<int>(p.encryption.wepMode));
        e.AuthenticationComboBox.userSelect(static_cast<int>(p.encryption.authenticationType));
        ui::Edit* edits[] = {&e.Key1Edit, &e.Key2Edit, &e.Key3Edit, &e.Key4Edit};
        edits[p.encryption.keyIndex]->setText(keyEntry);
        click(e.WEPModifyButton);
    }
};

// Applying a profile is Change followed by Modify with its values: the same driver key writes in
// the same order and the same two records, byte for byte, for each of a few profiles.
TEST_F(ProfilesPageTest, ApplyIsChangeThenModifyByteForByte) {
    Profile adhoc;
    adhoc.name = "Meeting room";
    adhoc.configuration.networkType = 0;
    adhoc.configuration.channel = 3;
    adhoc.configuration.ssid = "Meeting";
    Profile home = office();
    home.name = "Home";
    home.encryption.encryptionLevel = 1;
    home.encryption.keyIndex = 0;
    home.encryption.key.assign("0A1B2C3D4E");
    struct Case {
        Profile profile;
        std::string entry;
    };
    const Case cases[] = {
        {office(), "0x00112233445566778899aabbcc"}, {adhoc, ""}, {home, "0x0a1b2c3d4e"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.profile.name);
        library.requests.clear();
        registry.clearWriteLog();
        changeAndModify(c.profile, c.entry);
        const auto byPages = driverKey();
        const auto writesByPages = registry.writeLog();
        const auto setsByPages = sets();
        ASSERT_EQ(setsByPages.size(), 2u);

        // Back to something else, then the profile.
        changeAndModify(Profile{}, "");
        library.requests.clear();
        registry.clearWriteLog();
        EXPECT_EQ(form.profiles.applyProfile(c.profile), ApplyOutcome::Applied);
        EXPECT_EQ(driverKey(), byPages);
        EXPECT_EQ(registry.writeLog(), writesByPages);
        EXPECT_EQ(sets(), setsByPages);
        EXPECT_EQ(form.MainPageControl.activePage(), &form.StatusTabSheet);
        // The pages show what was applied.
        EXPECT_EQ(form.configuration.CSSIDEdit.text(), c.profile.configuration.ssid);
        EXPECT_EQ(form.encryption.EncryptionComboBox.itemIndex(),
                  c.profile.encryption.encryptionLevel);
    }
    EXPECT_THAT(system.messageBoxes(), IsEmpty());
}

// Refusals write and send nothing: an incomplete profile, an unusable key, a key that does not
// fit the level (checked before the first write).
TEST_F(ProfilesPageTest, RefusedProfilesWriteAndSendNothing) {
    const auto before = driverKey();
    Profile incomplete = office();
    incomplete.complete = false;
    Profile unusable = office();
    unusable.keyUsable = false;
    Profile misfit = office();
    misfit.encryption.key.assign("0011223344");  // a 64-bit key at 128 bits
    for (const Profile* p : {&incomplete, &unusable, &misfit}) {
        EXPECT_EQ(form.profiles.applyProfile(*p), ApplyOutcome::Refused);
    }
    EXPECT_EQ(driverKey(), before);
    EXPECT_THAT(sets(), IsEmpty());
    ASSERT_EQ(system.messageBoxes().size(), 3u);
    EXPECT_EQ(system.messageBoxes()[0].text, "This profile is incomplete. Save it again.");
    EXPECT_EQ(system.messageBoxes()[1].text,
              "This profile's WEP key cannot be read. Save it again.");
}

// A profile with no usable key (imported without keys, or a key that does not unseal) applies
// at "Disable" without touching the four stored keys: they stay the user's, so that WEP can be
// switched on again with them. Everything else is written and sent as Modify would.
TEST_F(ProfilesPageTest, AProfileWithoutAKeyLeavesTheStoredKeysAsTheyAre) {
    for (const char* slot : {"WEP_KEY_1", "WEP_KEY_2", "WEP_KEY_3", "WEP_KEY_4"}) {
        store(slot, "0A1B2C3D4E");
    }
    Profile keyless = office();
    keyless.encryption.encryptionLevel = 0;
    keyless.encryption.key.clear();
    keyless.keyUsable = false;
    for (const bool present : {false, true}) {
        SCOPED_TRACE(present ? "a key that does not unseal" : "no key");
        keyless.keyPresent = present;
        library.requests.clear();
        EXPECT_EQ(form.profiles.applyProfile(keyless), ApplyOutcome::Applied);
        for (const char* slot : {"WEP_KEY_1", "WEP_KEY_2", "WEP_KEY_3", "WEP_KEY_4"}) {
            EXPECT_EQ(stored(slot), "0A1B2C3D4E") << slot;
        }
        EXPECT_EQ(stored("EncryptionLevel"), "0");
        EXPECT_EQ(stored("WEP_KEY_INDEX"), "2");
        ASSERT_EQ(library.sets(oid::kWep).size(), 1u);
        // Key 3, optional, shared key, off: the slots stay zero with encryption off.
        EXPECT_EQ(hexOf(library.sets(oid::kWep)[0].data), "0201010000" + std::string(104, '0'));
    }

    // Modify can then switch WEP on with the mask untouched: the stored key is still there.
    auto& e = form.encryption;
    e.EncryptionComboBox.userSelect(1);
    e.WEPIDComboBox.userSelect(0);
    click(e.WEPModifyButton);
    EXPECT_EQ(stored("EncryptionLevel"), "1");
    EXPECT_THAT(system.messageBoxes(), IsEmpty());
}

// Apply is all or nothing across both pages: when the driver key refuses a value of the
// Encryption part, the Configuration part's values go back too, neither record is sent, and the
// report says that nothing was changed, which is then true.
TEST_F(ProfilesPageTest, ARefusedWriteSendsNothingAndPutsEveryValueBack) {
    changeAndModify(Profile{}, "");
    showPage();
    library.requests.clear();
    registry.setString(key + "\\Ndi\\Params\\WEP_KEY_2", "", "");
    registry.failWrites(key + "\\Ndi\\Params\\WEP_KEY_2");
    const auto before = driverKey();
    EXPECT_EQ(form.profiles.applyProfile(office()), ApplyOutcome::NotStored);
    EXPECT_EQ(driverKey(), before);
    EXPECT_THAT(sets(), IsEmpty());
    ASSERT_EQ(system.messageBoxes().size(), 1u);
    EXPECT_EQ(system.messageBoxes()[0].text,
              "The settings could not be saved. Nothing was changed.");
    EXPECT_EQ(form.MainPageControl.activePage(), &form.ProfilesTabSheet);
}

// Save current asks for a name and stores what the pages hold (the masked key standing for
// the stored one); the list shows it; a bad or taken name is refused and nothing is saved;
// rename and delete change the list.
TEST_F(ProfilesPageTest, SaveRenameAndDeleteFromThePage) {
    saveWithStoredKey("Home");
    dialogs.answer("home");  // taken, without regard to case
    click(form.profiles.SaveProfileButton);
    dialogs.answer("a\\b");
    click(form.profiles.SaveProfileButton);
    ASSERT_EQ(system.messageBoxes().size(), 2u);
    EXPECT_EQ(system.messageBoxes()[0].text, "A profile of that name exists already.");
    EXPECT_EQ(dialogs.buttons[0], "OK|Cancel");
    EXPECT_EQ(system.messageBoxes()[1].text,
              "A profile name has 1 to 32 characters and no backslash.");
    EXPECT_EQ(form.profiles.ProfilesStringGrid.rowCount(), 2);
    EXPECT_EQ(form.profiles.ProfilesStringGrid.cell(0, 1), "Home");
    EXPECT_EQ(form.profiles.ProfilesStringGrid.cell(3, 1), "64 Bit");
    const auto* key = userStore.value("Profiles\\Home", "WEP_KEY");
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->type, platform::RegValueType::Binary);
    ASSERT_NE(form.profiles.book().find("Home"), nullptr);
    EXPECT_EQ(form.profiles.book().find("Home")->encryption.key.view(), "0A1B2C3D4E");

    form.profiles.ProfilesStringGrid.setRow(1);
    dialogs.answer("Home 2");
    click(form.profiles.RenameProfileButton);
    EXPECT_EQ(form.profiles.ProfilesStringGrid.cell(0, 1), "Home 2");
    EXPECT_FALSE(userStore.hasKey("Profiles\\Home"));
    EXPECT_EQ(form.profiles.book().find("Home 2")->encryption.key.view(), "0A1B2C3D4E");

    // Delete asks first, No the default: a No (or no answer) deletes nothing.
    click(form.profiles.DeleteProfileButton);
    EXPECT_EQ(form.profiles.book().profiles().size(), 1u);
    system.answers.push_back(true);
    click(form.profiles.DeleteProfileButton);
    EXPECT_THAT(form.profiles.book().profiles(), IsEmpty());
    EXPECT_EQ(form.profiles.ProfilesStringGrid.cell(0, 1), "");
    ASSERT_EQ(system.messageBoxes().size(), 4u);
    for (std::size_t n : {2u, 3u}) {
        EXPECT_TRUE(system.messageBoxes()[n].question);
        EXPECT_EQ(system.messageBoxes()[n].text, "Delete the profile Home 2?");
    }
}

class ProfilesSelectionTest : public ProfilesPageTest {
  protected:
    void SetUp() override {
        ProfilesPageTest::SetUp();
        for (const char* name : {"A", "B", "C", "D", "E"}) {
            Profile p = office();
            p.configuration.ssid = std::string("Net") + name;
            userStore.write((std::string("Profiles\\") + name).c_str(), p.values(sealer));
        }
        showPage();
    }
    // A plain click on a row, and one with Ctrl held, as the binding reports them: the row
    // the click was on becomes the current one when it ends up selected, and the whole
    // selection follows.
    void clickRow(int row) {
        grid.userSelectedRow(row);
        grid.userSelectedRows({row});
    }
    void ctrlClickRow(int row) {
        std::vector<int> rows = grid.selectedRows();
        const auto at = std::find(rows.begin(), rows.end(), row);
        if (at == rows.end()) {
            rows.push_back(row);
            grid.userSelectedRow(row);
        } else {
            rows.erase(at);
        }
        grid.userSelectedRows(rows);
    }
    std::vector<std::string> listed() const {
        std::vector<std::string> names;
        for (const Profile& p : form.profiles.book().profiles()) {
            names.push_back(p.name);
        }
        return names;
    }
    ui::Grid& grid = form.profiles.ProfilesStringGrid;
};

// After a delete the list shows other profiles in the rows that were selected: the selection
// is the highlighted current row alone, so that a second Delete names and deletes just that
// one. Each Delete names the profiles it is about to delete.
TEST_F(ProfilesSelectionTest, DeleteNamesWhatItDeletesAndLeavesOnlyWhatIsShownSelected) {
    clickRow(1);
    ctrlClickRow(3);
    system.answers = {true, true};
    click(form.profiles.DeleteProfileButton);
    EXPECT_THAT(listed(), ElementsAre("B", "D", "E"));
    EXPECT_THAT(grid.selectedRows(), ElementsAre(grid.row()));

    const std::string shown = listed()[static_cast<std::size_t>(grid.row() - 1)];
    click(form.profiles.DeleteProfileButton);
    ASSERT_EQ(system.messageBoxes().size(), 2u);
    EXPECT_EQ(system.messageBoxes()[0].text, "Delete the profiles A and C?");
    EXPECT_EQ(system.messageBoxes()[1].text, "Delete the profile " + shown + "?");
    EXPECT_EQ(listed().size(), 2u);
    EXPECT_EQ(form.profiles.book().find(shown), nullptr);

    // Three names and more: commas, and "and" before the last.
    grid.setSelectedRows({1, 2}, 1);
    userStore.write("Profiles\\F", office().values(sealer));
    form.profiles.refreshList();
    ctrlClickRow(3);
    click(form.profiles.DeleteProfileButton);
    EXPECT_EQ(system.messageBoxes().back().text, "Delete the profiles B, D and F?");
    EXPECT_EQ(listed().size(), 3u);
}

// A list read again keeps the selected profiles selected by name, wherever they now stand;
// a saved or renamed profile becomes the one selected.
TEST_F(ProfilesSelectionTest, TheSelectionFollowsTheProfilesWhenTheListChanges) {
    clickRow(2);
    ctrlClickRow(4);
    userStore.write("Profiles\\0 first", office().values(sealer));
    form.profiles.refreshList();
    EXPECT_THAT(grid.selectedRows(), ElementsAre(3, 5));  // B and D, one row lower
    EXPECT_EQ(grid.row(), 5);

    dialogs.answer("Zed");
    click(form.profiles.SaveProfileButton);
    EXPECT_THAT(grid.selectedRows(), ElementsAre(7));
    dialogs.answer("Aardvark");
    click(form.profiles.RenameProfileButton);
    EXPECT_EQ(listed()[static_cast<std::size_t>(grid.row() - 1)], "Aardvark");
    EXPECT_THAT(grid.selectedRows(), ElementsAre(grid.row()));
}

// Apply and Rename act on the row that is highlighted: a Ctrl+click that takes the current row
// out of the selection leaves the other highlighted row to act on, never the one taken out.
TEST_F(ProfilesSelectionTest, ApplyAndRenameActOnTheHighlightedRowOnly) {
    clickRow(1);
    ctrlClickRow(3);
    ctrlClickRow(3);  // C is no longer highlighted, though the current row stays on it
    store("ESSID", "Elsewhere");
    click(form.profiles.ApplyProfileButton);
    EXPECT_EQ(stored("ESSID"), "NetA");
    dialogs.answer("A2");
    click(form.profiles.RenameProfileButton);
    EXPECT_THAT(listed(), ElementsAre("A2", "B", "C", "D", "E"));

    // Two rows highlighted, the current row not among them: nothing to act on, and the user
    // is told.
    showPage();
    clickRow(1);
    ctrlClickRow(2);
    ctrlClickRow(3);
    ctrlClickRow(3);
    const std::size_t boxes = system.messageBoxes().size();
    click(form.profiles.ApplyProfileButton);
    ASSERT_EQ(system.messageBoxes().size(), boxes + 1);
    EXPECT_EQ(system.messageBoxes().back().text, "Choose a profile in the list first.");
}

// Save current refuses, in words of its own, pages that no profile can hold: a list left
// without a choice by a load of a value out of its range. Nothing is asked or saved.
// Where no key can be sealed (Windows before 2000 has no Data Protection API), Save keeps the
// profile without its key and says why; the key is stored nowhere, sealed or clear. Without
// encryption there is no key to lose, and nothing is said.
TEST_F(ProfilesPageTest, SaveWhereNoKeyCanBeSealedKeepsNoKeyAndSaysWhy) {
    sealer.missing = true;
    saveWithStoredKey("Home");
    ASSERT_EQ(system.messageBoxes().size(), 1u);
    EXPECT_EQ(system.messageBoxes()[0].text,
              "Saved without its WEP key: sealing keys needs Windows 2000.");
    EXPECT_EQ(form.profiles.ProfilesStringGrid.cell(3, 1), "64 Bit (no key)");
    std::vector<platform::UserValue> values;
    ASSERT_EQ(userStore.values("Profiles\\Home", values), 0);
    for (const auto& value : values) {
        EXPECT_NE(value.name, "WEP_KEY");
        const std::string bytes(value.bytes.begin(), value.bytes.end());
        EXPECT_EQ(bytes.find("0A1B2C3D4E"), std::string::npos) << value.name;
    }

    store("EncryptionLevel", "0");
    form.encryption.LoadEncryptionTab();
    dialogs.answer("Open");
    click(form.profiles.SaveProfileButton);
    EXPECT_EQ(system.messageBoxes().size(), 1u);
    EXPECT_NE(form.profiles.book().find("Open"), nullptr);
}

TEST_F(ProfilesPageTest, SaveRefusesPagesAProfileCannotHold) {
    struct Case {
        const char* name;
        const char* outOfRange;
        const char* inRange;
    };
    const Case cases[] = {{"Channel", "99", "6"},           {"Rate", "9", "1"},
                          {"Operating_Mode", "-1", "1"},    {"PreambleType", "7", "1"},
                          {"WEP_KEY_INDEX", "4", "1"},      {"WEP_Mode", "2", "1"},
                          {"AuthenticationType", "5", "1"}, {"EncryptionLevel", "3", "0"}};
    showPage();
    dialogs.answer("Never");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store(c.name, c.outOfRange);
        form.configuration.LoadConfigurationTab();
        form.encryption.LoadEncryptionTab();
        const std::size_t boxes = system.messageBoxes().size();
        click(form.profiles.SaveProfileButton);
        ASSERT_EQ(system.messageBoxes().size(), boxes + 1);
        EXPECT_EQ(system.messageBoxes().back().text,
                  "Choose an item in every list of both pages, then save.");
        EXPECT_THAT(dialogs.asked, IsEmpty());
        store(c.name, c.inRange);
    }
    EXPECT_THAT(form.profiles.book().profiles(), IsEmpty());
}

// Names are one profile's when the registry takes them for one key, accented letters folded
// as well: an import of "CAFÉ" while "Café" is stored is refused at its line and leaves Café
// exactly as it was, key and all.
TEST_F(ProfilesPageTest, NamesCompareAsTheRegistryFoldsThem) {
    Profile cafe = office();
    cafe.name = "Caf\xE9";
    userStore.write("Profiles\\Caf\xE9", cafe.values(sealer));
    const auto storedBefore = *userStore.value("Profiles\\Caf\xE9", "ESSID");
    Profile upper = office();
    upper.name = "CAF\xC9";
    upper.configuration.ssid = "Other";
    const Profile file[] = {upper};
    files.files["C:\\upper.wlp"] = writeProfileFile(file, false);
    showPage();
    dialogs.answer("C:\\upper.wlp");
    click(form.profiles.ImportProfilesButton);
    ASSERT_EQ(system.messageBoxes().size(), 1u);
    EXPECT_EQ(system.messageBoxes()[0].text,
              "Nothing was imported. Line 3: A profile of that name exists already.");
    EXPECT_EQ(userStore.value("Profiles\\Caf\xE9", "ESSID")->bytes, storedBefore.bytes);
    ASSERT_EQ(form.profiles.book().profiles().size(), 1u);
    EXPECT_TRUE(form.profiles.book().profiles()[0].keyUsable);

    // A rename to another case of the same name is a rename of that one profile.
    form.profiles.ProfilesStringGrid.setRow(1);
    dialogs.answer("CAF\xC9");
    click(form.profiles.RenameProfileButton);
    EXPECT_EQ(form.profiles.ProfilesStringGrid.cell(0, 1), "CAF\xC9");
    EXPECT_EQ(form.profiles.book().profiles().size(), 1u);
}

// A damaged key shows in the list, the rest of the profile loads; more than 64 profiles list
// the first 64 by name and say so.
TEST_F(ProfilesPageTest, TheListMarksDamageAndCutsAtSixtyFour) {
    for (int n = 0; n < 66; ++n) {
        char name[8];
        std::snprintf(name, sizeof name, "P%02d", 65 - n);
        userStore.write((std::string("Profiles\\") + name).c_str(), office().values(sealer));
    }
    userStore.setValue("Profiles\\P00", {"WEP_KEY", platform::RegValueType::Binary, {9, 9}});
    userStore.setString("Profiles\\P01", "Rate", "9");
    showPage();
    EXPECT_EQ(form.profiles.ProfilesStringGrid.rowCount(), 65);
    EXPECT_EQ(form.profiles.ProfilesStringGrid.cell(0, 1), "P00");
    EXPECT_EQ(form.profiles.ProfilesStringGrid.cell(3, 1), "128 Bit (key unreadable)");
    EXPECT_EQ(form.profiles.ProfilesStringGrid.cell(1, 1), "OfficeNet");
    EXPECT_EQ(form.profiles.ProfilesStringGrid.cell(0, 2), "P01 (incomplete)");
    EXPECT_EQ(form.profiles.ProfilesStringGrid.cell(0, 64), "P63");
    EXPECT_EQ(form.profiles.ProfilesNoteLabel.caption(),
              "Only the first 64 profiles in order are listed.");
}

// Export writes the selected profiles (keys only when ticked); import puts them back, keys
// sealed again, and a file without keys gives profiles that say so and cannot set encryption.
TEST_F(ProfilesPageTest, ExportAndImportTheSelectedProfiles) {
    Profile home = office();
    home.name = "Home";
    home.configuration.ssid = "HomeNet";
    userStore.write("Profiles\\Office", office().values(sealer));
    userStore.write("Profiles\\Home", home.values(sealer));
    userStore.write("Profiles\\Lab", Profile{}.values(sealer));
    showPage();
    auto& grid = form.profiles.ProfilesStringGrid;
    grid.userSelectedRows({3, 1});  // Office and Home, not Lab

    dialogs.answer("C:\\keys.wlp", true);
    click(form.profiles.ExportProfilesButton);
    dialogs.answer("C:\\plain.wlp", false);
    click(form.profiles.ExportProfilesButton);
    EXPECT_THAT(dialogs.asked, ElementsAre("Export profiles", "Export profiles"));
    EXPECT_EQ(dialogs.tickTexts[0],
              "Include the WEP keys|The keys are written in the clear: keep the file safe.");
    const Profile both[] = {home, office()};
    EXPECT_EQ(files.files["C:\\keys.wlp"], writeProfileFile(both, true));
    EXPECT_EQ(files.files["C:\\plain.wlp"], writeProfileFile(both, false));

    for (const char* name : {"Home", "Office"}) {
        userStore.remove((std::string("Profiles\\") + name).c_str());
    }
    dialogs.answer("C:\\keys.wlp");
    click(form.profiles.ImportProfilesButton);
    ASSERT_NE(form.profiles.book().find("Office"), nullptr);
    EXPECT_EQ(form.profiles.book().find("Office")->encryption.key.view(),
              "00112233445566778899AABBCC");
    EXPECT_EQ(userStore.value("Profiles\\Office", "WEP_KEY")->type, platform::RegValueType::Binary);
    EXPECT_EQ(grid.rowCount(), 4);

    for (const char* name : {"Home", "Office"}) {
        userStore.remove((std::string("Profiles\\") + name).c_str());
    }
    dialogs.answer("C:\\plain.wlp");
    click(form.profiles.ImportProfilesButton);
    EXPECT_EQ(grid.cell(3, 3), "128 Bit (no key)");
    EXPECT_EQ(userStore.value("Profiles\\Office", "WEP_KEY"), nullptr);
    library.requests.clear();
    EXPECT_EQ(form.profiles.applyProfile(*form.profiles.book().find("Office")),
              ApplyOutcome::Refused);
    EXPECT_THAT(sets(), IsEmpty());
    ASSERT_EQ(system.messageBoxes().size(), 1u);
    EXPECT_EQ(system.messageBoxes()[0].text, "This profile holds no WEP key. Save it again.");
}

// What is refused says why, and changes nothing: a malformed file (with its line), a name that
// is taken, a file too large or unreadable, a store that refuses a profile half-way through
// (the ones written before it go again); an export the file system refuses; nothing selected.
TEST_F(ProfilesPageTest, RefusedExportsAndImportsSayWhyAndChangeNothing) {
    userStore.write("Profiles\\Office", office().values(sealer));
    Profile a = office();
    a.name = "A";
    Profile b = office();
    b.name = "B";
    const Profile ab[] = {a, b};
    const std::string good = writeProfileFile(ab, true);
    std::string unknown = good;
    unknown.replace(unknown.find("Rate="), 4, "Speed");
    const Profile taken[] = {a, office()};
    files.files["C:\\unknown.wlp"] = unknown;
    files.files["C:\\taken.wlp"] = writeProfileFile(taken, true);
    files.files["C:\\huge.wlp"] = std::string(kMaxProfileFileBytes + 1, ';');
    files.files["C:\\good.wlp"] = good;
    struct Case {
        const char* path;
        const char* message;
    };
    const Case cases[] = {
        {"C:\\unknown.wlp", "Nothing was imported. Line 7: There is no value of this name."},
        {"C:\\taken.wlp", "Nothing was imported. Line 18: A profile of that name exists already."},
        {"C:\\huge.wlp", "Nothing was imported. The file is too large."},
        {"C:\\missing.wlp", "The file could not be read."},
        {"C:\\good.wlp", "Nothing was imported. The profile could not be saved."},
    };
    userStore.failWrites("Profiles\\B");
    showPage();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const std::size_t boxes = system.messageBoxes().size();
        dialogs.answer(c.path);
        click(form.profiles.ImportProfilesButton);
        ASSERT_EQ(system.messageBoxes().size(), boxes + 1);
        EXPECT_EQ(system.messageBoxes().back().text, c.message);
        EXPECT_FALSE(userStore.hasKey("Profiles\\A"));
        EXPECT_EQ(form.profiles.ProfilesStringGrid.rowCount(), 2);
    }

    const std::size_t boxes = system.messageBoxes().size();
    files.refusedWrites.insert("C:\\locked.wlp");
    dialogs.answer("C:\\locked.wlp", true);
    click(form.profiles.ExportProfilesButton);
    dialogs.cancelNext();
    click(form.profiles.ImportProfilesButton);
    EXPECT_FALSE(files.files.contains("C:\\locked.wlp"));
    userStore.remove("Profiles\\Office");
    form.profiles.refreshList();
    click(form.profiles.ExportProfilesButton);
    ASSERT_EQ(system.messageBoxes().size(), boxes + 2);
    EXPECT_EQ(system.messageBoxes()[boxes].text, "The file could not be written.");
    EXPECT_EQ(system.messageBoxes()[boxes + 1].text, "Choose a profile in the list first.");
}

// An export whose file could not take the old one's place says where the new file is, and
// where the old one was left; the new file holds the whole export.
TEST_F(ProfilesPageTest, AnExportLeftUnderAnotherNameSaysWhere) {
    userStore.write("Profiles\\Office", office().values(sealer));
    showPage();
    form.profiles.ProfilesStringGrid.setRow(1);
    platform::WriteResult left;
    left.error = 1177;
    left.oldFileAt = "C:\\wlb2.tmp";
    left.newDataAt = "C:\\wlt1.tmp";
    files.failedWrites["C:\\office.wlp"] = left;
    dialogs.answer("C:\\office.wlp", true);
    click(form.profiles.ExportProfilesButton);
    ASSERT_EQ(system.messageBoxes().size(), 1u);
    EXPECT_EQ(system.messageBoxes()[0].text,
              "The file could not be written.\nThe file that was there was renamed to:\n"
              "C:\\wlb2.tmp\nThe new data is in this file:\nC:\\wlt1.tmp");
    EXPECT_NE(files.files["C:\\wlt1.tmp"].find("[Office]"), std::string::npos);
}

// A key that cannot be sealed is never stored in the clear nor dropped: Save and Import store
// nothing and name the profile whose key it was. Keyless profiles need no sealing.
TEST_F(ProfilesPageTest, AKeyThatCannotBeSealedSavesAndImportsNothing) {
    Profile keyless = office();
    keyless.name = "A";
    keyless.encryption.encryptionLevel = 0;
    keyless.keyUsable = false;
    Profile keyed = office();
    keyed.name = "B";
    const Profile both[] = {keyless, keyed};
    files.files["C:\\both.wlp"] = writeProfileFile(both, true);
    files.files["C:\\keyless.wlp"] = writeProfileFile(both, false);
    sealer.refuseSeals = true;
    showPage();

    dialogs.answer("C:\\both.wlp");
    click(form.profiles.ImportProfilesButton);
    EXPECT_FALSE(userStore.hasKey("Profiles\\A"));
    EXPECT_FALSE(userStore.hasKey("Profiles\\B"));
    EXPECT_FALSE(form.profiles.importProfilesFile("C:\\both.wlp"));

    store("WEP_KEY_1", "0A1B2C3D4E");
    store("EncryptionLevel", "1");
    form.encryption.LoadEncryptionTab();
    dialogs.answer("Home");
    click(form.profiles.SaveProfileButton);
    EXPECT_FALSE(userStore.hasKey("Profiles\\Home"));

    ASSERT_EQ(system.messageBoxes().size(), 2u);
    EXPECT_EQ(system.messageBoxes()[0].text,
              "Nothing was imported. Line 17: Windows could not protect the WEP key of the "
              "profile B.");
    EXPECT_EQ(system.messageBoxes()[1].text,
              "The profile could not be saved. Windows could not protect the WEP key of the "
              "profile Home.");

    dialogs.answer("C:\\keyless.wlp");
    click(form.profiles.ImportProfilesButton);
    EXPECT_EQ(form.profiles.ProfilesStringGrid.rowCount(), 3);
    EXPECT_EQ(system.messageBoxes().size(), 2u);
}

// The tray menu's Profiles submenu: absent without profiles; the stored profiles by name as the
// menu opens, the last applied checked; a choice applies the profile as Apply does while the
// window stays in the tray; a profile gone since the menu opened applies nothing.
TEST_F(ProfilesPageTest, TheTrayMenuListsAndAppliesProfiles) {
    auto& tray = form.TrayIcon1;
    tray.menuOpening();
    EXPECT_THAT(tray.choices(), IsEmpty());

    Profile home = office();
    home.name = "Home";
    home.configuration.ssid = "HomeNet";
    userStore.write("Profiles\\Office", office().values(sealer));
    userStore.write("Profiles\\Home", home.values(sealer));
    tray.menuOpening();
    EXPECT_EQ(tray.choicesCaption(), "Profiles");
    EXPECT_THAT(tray.choices(), ElementsAre("Home", "Office"));
    EXPECT_EQ(tray.checkedChoice(), -1);

    tray.minimize();
    library.requests.clear();
    tray.userChose(1);
    EXPECT_EQ(stored("ESSID"), "OfficeNet");
    EXPECT_EQ(sets().size(), 2u);
    EXPECT_TRUE(tray.minimized());
    tray.menuOpening();
    EXPECT_EQ(tray.checkedChoice(), 1);

    // Home removed behind the menu's back: choosing it applies nothing.
    userStore.remove("Profiles\\Home");
    library.requests.clear();
    tray.userChose(0);
    EXPECT_EQ(stored("ESSID"), "OfficeNet");
    EXPECT_THAT(sets(), IsEmpty());
    tray.menuOpening();
    EXPECT_THAT(tray.choices(), ElementsAre("Office"));
    EXPECT_EQ(tray.checkedChoice(), 0);
    EXPECT_THAT(system.messageBoxes(), IsEmpty());
}

}  // namespace
}  // namespace wlan::test
