// The Encryption page: WEP level, the four key edits, the key to use, WEP mode and
// authentication type. The stored keys are never shown: after each load the key edits show a
// mask, and Modify checks and converts the selected key before it stores and sends it.
#include <string>
#include <string_view>

#include "adapter/Oids.h"
#include "app/MainForm.h"
#include "settings/StoredSettings.h"
#include "settings/WepRecord.h"

namespace wlan {
namespace {

constexpr const char* kKeyValueNames[] = {"WEP_KEY_1", "WEP_KEY_2", "WEP_KEY_3", "WEP_KEY_4"};
constexpr std::string_view kKeyMask = "**********";
constexpr const char* kInvalidKeyIdText = "Invalid WEP key ID";
// Shown for a refused key when the message catalogue gives no text of its own.
constexpr const char* kInvalidKeyText =
    "The WEP key is not valid. Enter 5 letters or digits, or 0x and 10 hex digits, for 64-bit "
    "encryption; 13 letters or digits, or 0x and 26 hex digits, for 128-bit encryption.";

}  // namespace

void TMainForm::wireEncryptionPage() {
    EncryptionTabSheet.onShow = [this] { EncryptionTabSheetShow(); };
    for (int slot = 0; slot < 4; ++slot) {
        keyEdit(slot).onChange = [this, slot] { KeyEditChange(slot); };
        keyEdit(slot).onKeyPress = [](char& key) { KeyEditKeyPress(key); };
    }
    WEPModifyButton.onClick = [this] { WEPModifyButtonClick(); };
}

ui::Edit& TMainForm::keyEdit(int slot) {
    ui::Edit* edits[] = {&Key1Edit, &Key2Edit, &Key3Edit, &Key4Edit};
    return *edits[slot];
}

void TMainForm::LoadEncryptionTab() {
    SettingsStore store(adapter, AdapterComboBox.itemIndex());
    if (!store.hasKey()) {
        return;
    }
    std::string stored;
    for (int slot = 0; slot < 4; ++slot) {
        // A text longer than a slot is no key this page could have stored: the slot keeps
        // its text rather than take a cut, different key.
        if (store.readText(kKeyValueNames[slot], stored)) {
            WepKeyText[slot].assign(stored);
        }
    }
    secureZero(std::span<char>(stored.data(), stored.size()));
    // The mask is not an edit of the keys: the slots keep what the store gave them.
    for (int slot = 0; slot < 4; ++slot) {
        keyEdit(slot).setTextSilently(kKeyMask);
    }
    loadListPositions(store, {{"WEP_KEY_INDEX", WEPIDComboBox, 0},
                              {"WEP_Mode", WEPModeComboBox, 0},
                              {"AuthenticationType", AuthenticationComboBox, 0},
                              {"EncryptionLevel", EncryptionComboBox, 0}});
}

// The page is loaded when an adapter opens, not when it is shown, so that choices and typed
// keys survive a visit to another page.
void TMainForm::EncryptionTabSheetShow() {}

void TMainForm::KeyEditChange(int slot) {
    // A text longer than the slot can only be set by a program, never typed (the edits take
    // 28 characters): the slot keeps its text, and Modify refuses such an entry.
    WepKeyText[slot].assign(keyEdit(slot).text());
}

void TMainForm::KeyEditKeyPress(char& key) {
    if (!passesKeyFilter(key)) {
        key = 0;
    }
}

void TMainForm::WEPModifyButtonClick() {
    SettingsStore store(adapter, AdapterComboBox.itemIndex());
    if (!store.hasKey()) {
        return;
    }
    const int level = EncryptionComboBox.itemIndex();
    const int keyId = WEPIDComboBox.itemIndex();
    if (level == kWepLevel64 || level == kWepLevel128) {
        if (keyId < 0 || keyId > 3) {
            system.messageBox(kInvalidKeyIdText, kProgramTitle);
            return;
        }
        // Only the selected key is checked; the other edits may hold anything, and what they
        // hold is neither stored nor sent. The entry is checked on a copy: a refused one, such
        // as the mask still showing after a load, must not take the place of the stored key
        // in the slot, which a Modify with encryption off would then store.
        KeyText entry;
        const bool accepted =
            entry.assign(keyEdit(keyId).text()) &&
            (level == kWepLevel64 ? NormalizeKey64(entry) : NormalizeKey128(entry));
        if (!accepted) {
            entry.clear();
            const char* text = ErrorKeyMessage.empty() ? kInvalidKeyText : ErrorKeyMessage.c_str();
            system.messageBox(text, kProgramTitle);
            return;
        }
        WepKeyText[keyId].assign(entry.view());
        entry.clear();
    }

    // All four stored keys, and all four slots of the record, get the one key in use.
    const KeyText& key = WepKeyText[keyId >= 0 && keyId <= 2 ? keyId : 3];
    for (const char* name : kKeyValueNames) {
        store.writeText(name, key.view());
    }
    storeListPositions(store, {{"WEP_KEY_INDEX", WEPIDComboBox, 0},
                               {"WEP_Mode", WEPModeComboBox, 0},
                               {"AuthenticationType", AuthenticationComboBox, 0},
                               {"EncryptionLevel", EncryptionComboBox, 0}});

    static WepRecord record{};
    WepSettings settings;
    settings.keyIndex = keyId;
    settings.wepMode = WEPModeComboBox.itemIndex();
    settings.authType = AuthenticationComboBox.itemIndex();
    settings.encLevel = level;
    settings.key = key.view();
    encodeWepRecord(settings, record);
    adapter.SetOid(oid::kWep, record);
    // The driver has taken the key; no copy stays behind in the record.
    secureZero(record);

    MainPageControl.setActivePage(StatusTabSheet);
}

}  // namespace wlan
