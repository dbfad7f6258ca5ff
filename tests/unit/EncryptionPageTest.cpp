// The Encryption page against the fake registry and the simulated adapter: the load with its
// mask, the key edits' filter, and Modify with each key form and each refusal.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SettingsWorld.h"
#include "adapter/Oids.h"

namespace wlan::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr const char* kMask = "**********";
constexpr const char* kKeyNames[] = {"WEP_KEY_1", "WEP_KEY_2", "WEP_KEY_3", "WEP_KEY_4"};

class EncryptionPageTest : public SettingsTest {
  protected:
    void SetUp() override {
        store("WEP_KEY_1", "0011223344");
        store("WEP_KEY_2", "AABBCCDDEE");
        store("WEP_KEY_3", "00112233445566778899AABBCC");
        store("WEP_KEY_4", "4142434445");
        store("EncryptionLevel", "0");
        store("WEP_KEY_INDEX", "0");
        store("WEP_Mode", "0");
        store("AuthenticationType", "0");
        start();
        form.MainPageControl.userSelectPage(5);
        library.requests.clear();
    }
    ui::Edit& keyEdit(int n) {
        ui::Edit* edits[] = {&form.encryption.Key1Edit, &form.encryption.Key2Edit,
                             &form.encryption.Key3Edit, &form.encryption.Key4Edit};
        return *edits[n];
    }
    // A user replacing the whole text of a key edit by typing.
    void typeKey(int n, const std::string& text) {
        keyEdit(n).setText("");
        for (char c : text) {
            keyEdit(n).typeChar(c);
        }
    }
    std::vector<std::string> storedKeys() const {
        std::vector<std::string> keys;
        for (const char* name : kKeyNames) {
            keys.push_back(stored(name));
        }
        return keys;
    }
    std::vector<RecordingLibrary::Request> wepSets() const { return library.sets(oid::kWep); }
    std::string lastRecord() const {
        const auto sets = wepSets();
        return sets.empty() ? "<none>" : hexOf(sets.back().data);
    }
};

TEST_F(EncryptionPageTest, LoadFillsTheSlotsAndListsButShowsOnlyTheMask) {
    store("EncryptionLevel", "2");
    store("WEP_KEY_INDEX", "3");
    store("WEP_Mode", "1");
    store("AuthenticationType", "1");
    form.encryption.LoadEncryptionTab();
    for (int n = 0; n < 4; ++n) {
        EXPECT_EQ(keyEdit(n).text(), kMask);
    }
    EXPECT_EQ(form.encryption.WepKeyText()[0].view(), "0011223344");
    EXPECT_EQ(form.encryption.WepKeyText()[2].view(), "00112233445566778899AABBCC");
    EXPECT_EQ(form.encryption.EncryptionComboBox.itemIndex(), 2);
    EXPECT_EQ(form.encryption.WEPIDComboBox.itemIndex(), 3);
    EXPECT_EQ(form.encryption.WEPModeComboBox.itemIndex(), 1);
    EXPECT_EQ(form.encryption.AuthenticationComboBox.itemIndex(), 1);

    // A key value that is missing, or longer than a slot, leaves the slot as it was; lists
    // without a readable number take position 0.
    registry.setString(key, "WEP_KEY_1", std::string(32, 'A'));
    registry.setString(key, "WEP_KEY_INDEX", "3x");
    form.encryption.LoadEncryptionTab();
    EXPECT_EQ(form.encryption.WepKeyText()[0].view(), "0011223344");
    EXPECT_EQ(form.encryption.WEPIDComboBox.itemIndex(), 0);
    registry.setString(key, "WEP_KEY_1", std::string(31, 'B'));
    form.encryption.LoadEncryptionTab();
    EXPECT_EQ(form.encryption.WepKeyText()[0].view(), std::string(31, 'B'));
}

TEST_F(EncryptionPageTest, ModifyAcceptsEachKeyFormAndSendsItInEverySlot) {
    struct Case {
        int level;
        int keyId;
        std::string entry;
        std::string storedKey;
        std::string slot;  // each of the record's four slots
    };
    const Case cases[] = {
        {1, 0, "0x01aB23cD45", "01AB23CD45",
         "01AB23CD45"
         "0000000000000000"},
        {1, 2, "Zz9Aa", "5A7A394161",
         "5A7A394161"
         "0000000000000000"},
        {2, 1, "0x00112233445566778899aabbcc", "00112233445566778899AABBCC",
         "00112233445566778899AABBCC"},
        {2, 3, "abcdefghijklm", "6162636465666768696A6B6C6D", "6162636465666768696A6B6C6D"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        form.encryption.EncryptionComboBox.userSelect(c.level);
        form.encryption.WEPIDComboBox.userSelect(c.keyId);
        form.encryption.WEPModeComboBox.userSelect(1);
        form.encryption.AuthenticationComboBox.userSelect(1);
        typeKey(c.keyId, c.entry);
        // The other edits may hold anything: only the selected one is checked.
        keyEdit((c.keyId + 1) % 4).setText("0");
        form.MainPageControl.userSelectPage(5);

        click(form.encryption.WEPModifyButton);

        EXPECT_THAT(system.messageBoxes(), IsEmpty());
        EXPECT_THAT(storedKeys(), ElementsAre(c.storedKey, c.storedKey, c.storedKey, c.storedKey));
        EXPECT_EQ(stored("WEP_KEY_INDEX"), std::to_string(c.keyId));
        EXPECT_EQ(stored("WEP_Mode"), "1");
        EXPECT_EQ(stored("AuthenticationType"), "1");
        EXPECT_EQ(stored("EncryptionLevel"), std::to_string(c.level));
        // Share Key: the byte 1 at offset 2 and 0 at 3.
        EXPECT_EQ(lastRecord(), "0" + std::to_string(c.keyId) +
                                    "01"
                                    "0100"
                                    "0" +
                                    std::to_string(c.level) + c.slot + c.slot + c.slot + c.slot);
        EXPECT_EQ(form.encryption.WepKeyText()[c.keyId].view(), c.storedKey);
        // The edit keeps what the user typed; the page gives way to the Status page.
        EXPECT_EQ(keyEdit(c.keyId).text(), c.entry);
        EXPECT_EQ(form.MainPageControl.activePage(), &form.StatusTabSheet);
    }
    EXPECT_EQ(simulator.adapter("{8E3C5A10-6B2D-4F1E-9A7C-0D5E2F4B6A18}")->wepSets(), 4u);
}

TEST_F(EncryptionPageTest, ARefusedKeyShowsTheCataloguesTextAndChangesNothing) {
    loadCatalogue("ERROR_KEY_MESSAGE Wrong key\n");
    struct Case {
        int level;
        std::string entry;
    };
    const Case cases[] = {
        {1, "0123456789"},          // bare hex digits, no 0x
        {1, "abcdefghijklm"},       // a 128-bit form at 64 bits
        {2, "0x0123456789"},        // a 64-bit form at 128 bits
        {2, "abcde"},               //
        {1, "ab cd"},               // pasted: the filter never saw it
        {1, std::string(40, 'a')},  // set by a program beyond the slot's size
        {1, kMask},  // the mask's characters put there again: no longer the load's mask
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        form.encryption.EncryptionComboBox.userSelect(c.level);
        form.encryption.WEPIDComboBox.userSelect(1);
        keyEdit(1).setText(c.entry);
        library.requests.clear();

        click(form.encryption.WEPModifyButton);

        ASSERT_FALSE(system.messageBoxes().empty());
        EXPECT_EQ(system.messageBoxes().back().text, "Wrong key\n");
        EXPECT_EQ(system.messageBoxes().back().caption, "Wireless USB utility");
        EXPECT_EQ(system.messageBoxes().back().icon, platform::MessageIcon::Warning);
        EXPECT_EQ(stored("WEP_KEY_2"), "AABBCCDDEE");
        EXPECT_EQ(stored("EncryptionLevel"), "0");
        EXPECT_THAT(library.requests, IsEmpty());
        EXPECT_EQ(keyEdit(1).text(), c.entry);
        EXPECT_EQ(form.MainPageControl.activePage(), &form.EncryptionTabSheet);
    }
    // Without a catalogue text, or with an empty one, the box still says what is wrong.
    for (const char* catalogue : {"", "ERROR_KEY_MESSAGE "}) {
        SCOPED_TRACE(catalogue);
        loadCatalogue(catalogue);
        const std::size_t boxes = system.messageBoxes().size();
        click(form.encryption.WEPModifyButton);
        ASSERT_EQ(system.messageBoxes().size(), boxes + 1);
        EXPECT_THAT(system.messageBoxes().back().text,
                    ::testing::StartsWith("The WEP key is not valid"));
    }
}

// The mask a load leaves in a key edit stands for the stored key: Modify with encryption on
// and the selected edit untouched takes that slot's stored text, checked against the level as
// a typed key is, so that changing only the mode, the authentication or the key in use needs
// no retyping. The edit keeps showing the mask; the key is never shown.
TEST_F(EncryptionPageTest, AnUntouchedMaskKeepsTheStoredKeyCheckedAgainstTheLevel) {
    loadCatalogue("ERROR_KEY_MESSAGE Wrong key");
    struct Case {
        const char* storedKey;  // the selected slot's stored text, WEP_KEY_3
        int level;
        bool accepted;
        std::string keptKey;  // the four stored key values afterwards
        std::string slot;     // each of the record's four slots (accepted only)
    };
    const std::string zeros8(16, '0');
    const std::string key26 = "00112233445566778899AABBCC";
    const Case cases[] = {
        // Encryption off: no key is checked; the slot's text is stored as it is.
        {"0011223344", 0, true, "0011223344", std::string(26, '0')},
        {"", 0, true, "", std::string(26, '0')},
        // 64 bits: a stored 64-bit key, in the stored form or an entry form a Modify with
        // encryption off kept.
        {"0011223344", 1, true, "0011223344", "0011223344" + zeros8},
        {"aabbccddee", 1, true, "AABBCCDDEE", "AABBCCDDEE" + zeros8},
        {"abcde", 1, true, "6162636465", "6162636465" + zeros8},
        {"0x01aB23cD45", 1, true, "01AB23CD45", "01AB23CD45" + zeros8},
        {"00112233445566778899AABBCC", 1, false, "", ""},  // a 128-bit key
        {"001122334G", 1, false, "", ""},
        {"", 1, false, "", ""},  // no key was ever stored
        // 128 bits.
        {"00112233445566778899AABBCC", 2, true, key26, key26},
        {"00112233445566778899aabbcc", 2, true, key26, key26},
        {"abcdefghijklm", 2, true, "6162636465666768696A6B6C6D", "6162636465666768696A6B6C6D"},
        {"0011223344", 2, false, "", ""},  // a 64-bit key at 128 bits
        {"abcde", 2, false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.storedKey) + " at level " + std::to_string(c.level));
        for (const char* name : kKeyNames) {
            store(name, "AABBCCDDEE");
        }
        store("WEP_KEY_3", c.storedKey);
        store("EncryptionLevel", std::to_string(c.level));
        store("WEP_KEY_INDEX", "2");
        store("WEP_Mode", "0");
        store("AuthenticationType", "0");
        form.encryption.LoadEncryptionTab();
        form.MainPageControl.userSelectPage(5);
        // Only the mode and the authentication change.
        form.encryption.WEPModeComboBox.userSelect(1);
        form.encryption.AuthenticationComboBox.userSelect(1);
        const std::size_t boxes = system.messageBoxes().size();
        library.requests.clear();

        click(form.encryption.WEPModifyButton);

        EXPECT_EQ(keyEdit(2).text(), kMask);
        if (!c.accepted) {
            ASSERT_EQ(system.messageBoxes().size(), boxes + 1);
            EXPECT_EQ(system.messageBoxes().back().text, "Wrong key");
            EXPECT_THAT(library.requests, IsEmpty());
            EXPECT_EQ(stored("WEP_KEY_3"), c.storedKey);
            EXPECT_EQ(stored("WEP_Mode"), "0");
            // The refused key keeps its place in the slot, as the store has it.
            EXPECT_EQ(form.encryption.WepKeyText()[2].view(), c.storedKey);
            EXPECT_EQ(form.MainPageControl.activePage(), &form.EncryptionTabSheet);
            continue;
        }
        EXPECT_EQ(system.messageBoxes().size(), boxes);
        EXPECT_THAT(storedKeys(), ElementsAre(c.keptKey, c.keptKey, c.keptKey, c.keptKey));
        EXPECT_EQ(stored("WEP_Mode"), "1");
        EXPECT_EQ(stored("AuthenticationType"), "1");
        EXPECT_EQ(stored("EncryptionLevel"), std::to_string(c.level));
        // Key 3, Optional, Share Key (16-bit), the level, the key in the four slots.
        EXPECT_EQ(lastRecord(),
                  "020101000" + std::to_string(c.level) + c.slot + c.slot + c.slot + c.slot);
        // The program's own record buffer holds no key once the send is over.
        const auto sets = wepSets();
        ASSERT_EQ(sets.size(), 1u);
        EXPECT_EQ(hexOf(std::span(sets[0].address, sets[0].data.size())), std::string(114, '0'));
        EXPECT_EQ(form.MainPageControl.activePage(), &form.StatusTabSheet);
    }
}

// Only the load's mask counts: an edit the user touched is checked as typed, even when it
// shows the mask's characters again. The next load masks the edits anew.
TEST_F(EncryptionPageTest, AnEditedKeyIsCheckedAsTypedEvenWhenItShowsTheMaskAgain) {
    form.encryption.EncryptionComboBox.userSelect(1);
    keyEdit(0).typeChar('a');
    keyEdit(0).setText(kMask);
    click(form.encryption.WEPModifyButton);
    ASSERT_EQ(system.messageBoxes().size(), 1u);
    EXPECT_THAT(library.requests, IsEmpty());

    form.encryption.LoadEncryptionTab();
    EXPECT_EQ(form.encryption.WepKeyText()[0].view(), "0011223344");
    form.encryption.EncryptionComboBox.userSelect(1);
    click(form.encryption.WEPModifyButton);
    EXPECT_EQ(system.messageBoxes().size(), 1u);
    const std::string slot = "0011223344" + std::string(16, '0');
    EXPECT_EQ(lastRecord(), "0000000001" + slot + slot + slot + slot);
}

// A stored key refused at the chosen level does not leave its slot: Modify with encryption off
// afterwards stores the key the load gave.
TEST_F(EncryptionPageTest, ARefusedStoredKeyKeepsItsSlot) {
    form.encryption.WEPIDComboBox.userSelect(2);
    form.encryption.EncryptionComboBox.userSelect(1);
    click(form.encryption.WEPModifyButton);
    ASSERT_EQ(system.messageBoxes().size(), 1u);
    form.encryption.EncryptionComboBox.userSelect(0);
    click(form.encryption.WEPModifyButton);
    const char* key = "00112233445566778899AABBCC";
    EXPECT_THAT(storedKeys(), ElementsAre(key, key, key, key));
}

// A masked edit that gets the focus has its whole text selected: the first key typed replaces
// the mask, and all 28 characters are there for a 26-digit key.
TEST_F(EncryptionPageTest, FocusOnAMaskedKeySelectsItSoTheFirstKeyReplacesIt) {
    keyEdit(1).userEntered();
    EXPECT_TRUE(keyEdit(1).allSelected());
    keyEdit(1).typeChar('0');
    EXPECT_EQ(keyEdit(1).text(), "0");
    for (char c : std::string("x00112233445566778899aabbcc")) {
        keyEdit(1).typeChar(c);
    }
    EXPECT_EQ(keyEdit(1).text(), "0x00112233445566778899aabbcc");
    form.encryption.EncryptionComboBox.userSelect(2);
    form.encryption.WEPIDComboBox.userSelect(1);
    click(form.encryption.WEPModifyButton);
    EXPECT_THAT(system.messageBoxes(), IsEmpty());
    EXPECT_EQ(stored("WEP_KEY_1"), "00112233445566778899AABBCC");

    // An edit that no longer shows the load's mask keeps its text and caret on the focus.
    form.MainPageControl.userSelectPage(5);
    keyEdit(1).userExited();
    keyEdit(1).userEntered();
    EXPECT_FALSE(keyEdit(1).allSelected());
    keyEdit(1).typeChar(8);
    EXPECT_EQ(keyEdit(1).text(), "0x00112233445566778899aabbc");

    // Backspace on a selected mask empties the edit.
    keyEdit(3).userEntered();
    keyEdit(3).typeChar(8);
    EXPECT_EQ(keyEdit(3).text(), "");
    EXPECT_EQ(form.encryption.WepKeyText()[3].view(), "");
}

TEST_F(EncryptionPageTest, WithEncryptionOffNoKeyIsCheckedAndTheSlotIsStoredAsItIs) {
    form.encryption.WEPIDComboBox.userSelect(2);
    keyEdit(2).setText("junk");
    keyEdit(1).setText("");
    click(form.encryption.WEPModifyButton);
    EXPECT_THAT(system.messageBoxes(), IsEmpty());
    EXPECT_THAT(storedKeys(), ElementsAre("junk", "junk", "junk", "junk"));
    EXPECT_EQ(stored("EncryptionLevel"), "0");
    EXPECT_EQ(lastRecord(), "0200000000" + std::string(104, '0'));
}

TEST_F(EncryptionPageTest, NoKeySelectedRefusesWithEncryptionOnAndUsesTheFourthSlotOff) {
    store("WEP_KEY_INDEX", "4");
    form.encryption.LoadEncryptionTab();
    EXPECT_EQ(form.encryption.WEPIDComboBox.itemIndex(), -1);

    form.encryption.EncryptionComboBox.userSelect(2);
    click(form.encryption.WEPModifyButton);
    ASSERT_EQ(system.messageBoxes().size(), 1u);
    EXPECT_EQ(system.messageBoxes()[0].text, "Invalid WEP key ID");
    EXPECT_THAT(library.requests, IsEmpty());
    EXPECT_EQ(stored("WEP_KEY_INDEX"), "4");

    form.encryption.EncryptionComboBox.userSelect(0);
    click(form.encryption.WEPModifyButton);
    EXPECT_EQ(stored("WEP_KEY_INDEX"), "-1");
    EXPECT_THAT(storedKeys(), ElementsAre("4142434445", "4142434445", "4142434445", "4142434445"));
    EXPECT_EQ(lastRecord(), "FF00000000" + std::string(104, '0'));
}

TEST_F(EncryptionPageTest, TypingKeepsOnlyAsciiLettersAndDigitsAndBackspaceWorks) {
    typeKey(0, "aB3 -.!\xE9_9\x7F\t");
    EXPECT_EQ(form.encryption.Key1Edit.text(), "aB39");
    EXPECT_EQ(form.encryption.WepKeyText()[0].view(), "aB39");
    form.encryption.Key1Edit.typeChar(8);
    EXPECT_EQ(form.encryption.Key1Edit.text(), "aB3");
    EXPECT_EQ(form.encryption.WepKeyText()[0].view(), "aB3");
    // The edits take 28 characters by typing.
    typeKey(3, std::string(30, 'f'));
    EXPECT_EQ(form.encryption.Key4Edit.text(), std::string(28, 'f'));
}

TEST_F(EncryptionPageTest, ChoicesAndTypedKeysSurviveAVisitToAnotherPage) {
    form.encryption.EncryptionComboBox.userSelect(1);
    typeKey(0, "abc");
    form.MainPageControl.userSelectPage(0);
    form.MainPageControl.userSelectPage(5);
    EXPECT_EQ(form.encryption.EncryptionComboBox.itemIndex(), 1);
    EXPECT_EQ(form.encryption.Key1Edit.text(), "abc");
}

TEST_F(EncryptionPageTest, TheRecordBufferHoldsNoKeyAfterTheSend) {
    form.encryption.EncryptionComboBox.userSelect(2);
    typeKey(0, "SecretKey1234");
    click(form.encryption.WEPModifyButton);
    const auto sets = wepSets();
    ASSERT_EQ(sets.size(), 1u);
    const RecordingLibrary::Request& sent = sets[0];
    EXPECT_EQ(hexOf(std::span(sent.data).subspan(5, 13)), "5365637265744B657931323334");
    // The program's own buffer, the one the driver read: zero once Modify is over.
    EXPECT_EQ(hexOf(std::span(sent.address, sent.data.size())), std::string(114, '0'));
}

TEST_F(EncryptionPageTest, WithoutAnAdapterListedModifyStoresAndSendsNothing) {
    form.AdapterComboBox.clear();
    form.encryption.EncryptionComboBox.userSelect(1);
    typeKey(0, "abcde");
    click(form.encryption.WEPModifyButton);
    form.encryption.LoadEncryptionTab();
    EXPECT_EQ(stored("WEP_KEY_1"), "0011223344");
    EXPECT_THAT(library.requests, IsEmpty());
    EXPECT_THAT(system.messageBoxes(), IsEmpty());
    EXPECT_EQ(form.encryption.Key1Edit.text(), "abcde");
}

TEST_F(EncryptionPageTest, ModifyLeavesThePollTimerRunning) {
    click(form.encryption.WEPModifyButton);
    EXPECT_TRUE(form.GetTimer.enabled());
    EXPECT_EQ(wepSets().size(), 1u);
    EXPECT_THAT(errors, IsEmpty());
}

// Modify's two failures after its checks: a driver key that refuses the writes stores and
// sends nothing; an adapter that refuses the record keeps the stored key for its next start.
// Each says so in one box and stays on the page.
TEST_F(EncryptionPageTest, ARefusedStoreOrRequestIsReported) {
    form.encryption.EncryptionComboBox.userSelect(1);
    typeKey(0, "0x0123456789");
    library.failing.insert(oid::kWep);
    click(form.encryption.WEPModifyButton);
    EXPECT_THAT(storedKeys(), ElementsAre("0123456789", "0123456789", "0123456789", "0123456789"));
    EXPECT_EQ(wepSets().size(), 1u);
    ASSERT_EQ(system.messageBoxes().size(), 1u);
    EXPECT_EQ(system.messageBoxes()[0].text,
              "The adapter did not accept the new settings.\nThey are saved and take effect when "
              "it next starts.");
    EXPECT_EQ(form.MainPageControl.activePage(), &form.EncryptionTabSheet);

    library.failing.clear();
    library.requests.clear();
    registry.failWrites(key);
    typeKey(0, "0xAAAAAAAAAA");
    click(form.encryption.WEPModifyButton);
    EXPECT_THAT(storedKeys(), ElementsAre("0123456789", "0123456789", "0123456789", "0123456789"));
    EXPECT_THAT(wepSets(), IsEmpty());
    ASSERT_EQ(system.messageBoxes().size(), 2u);
    EXPECT_EQ(system.messageBoxes()[1].text,
              "The settings could not be saved. Nothing was changed.");
    EXPECT_EQ(form.MainPageControl.activePage(), &form.EncryptionTabSheet);
    EXPECT_THAT(errors, IsEmpty());
}

}  // namespace
}  // namespace wlan::test
