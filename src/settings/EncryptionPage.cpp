// The Encryption page: WEP level, the four key edits, the key to use, WEP mode and
// authentication type. The stored keys are never shown: after each load the key edits show a
// mask, and Modify checks and converts the selected key before it stores and sends it.
#include "settings/EncryptionPage.h"

#include <string>
#include <string_view>
#include <vector>

#include "adapter/Oids.h"
#include "adapter/StaticRecord.h"

namespace wlan {
namespace {

constexpr int kMaxKeyLength = 28;

using ui::Alignment;
using namespace layout;
using Items = std::vector<std::string>;

// The keys have no default: a slot whose value cannot be read keeps its text.
using Value = StoredValue<EncryptionSettings>;
constexpr std::array<Value, 8> kStoredValues = {
    Value::textValue("WEP_KEY_1", &EncryptionSettings::key1, nullptr),
    Value::textValue("WEP_KEY_2", &EncryptionSettings::key2, nullptr),
    Value::textValue("WEP_KEY_3", &EncryptionSettings::key3, nullptr),
    Value::textValue("WEP_KEY_4", &EncryptionSettings::key4, nullptr),
    Value::numberValue("WEP_KEY_INDEX", &EncryptionSettings::keyIndex, 0),
    Value::numberValue("WEP_Mode", &EncryptionSettings::wepMode, 0),
    Value::numberValue("AuthenticationType", &EncryptionSettings::authenticationType, 0),
    Value::numberValue("EncryptionLevel", &EncryptionSettings::encryptionLevel, 0),
};

// The slots' members, key 1 first.
constexpr std::array<std::string EncryptionSettings::*, 4> kKeyMembers = {
    &EncryptionSettings::key1, &EncryptionSettings::key2, &EncryptionSettings::key3,
    &EncryptionSettings::key4};

int position(StoredNumber stored) {
    return static_cast<int>(stored);
}
constexpr std::string_view kKeyMask = "**********";
constexpr const char* kInvalidKeyIdText = "Invalid WEP key ID";
// Shown for a refused key when the message catalogue gives no text of its own.
constexpr const char* kInvalidKeyText =
    "The WEP key is not valid. Enter 5 letters or digits, or 0x and 10 hex digits, for 64-bit "
    "encryption; 13 letters or digits, or 0x and 26 hex digits, for 128-bit encryption.";

}  // namespace

EncryptionSettings::~EncryptionSettings() {
    for (std::string EncryptionSettings::*key : kKeyMembers) {
        std::string& text = this->*key;
        secureZero(std::span<char>(text.data(), text.size()));
    }
}

EncryptionPage::EncryptionPage(ui::TabSheet* sheet, AdapterSession& session, PageHost& host,
                               MessageRoute& messages, ApplyReport& reports)
    : WLAN_ENCRYPTION_PAGE_CONTROLS(WLAN_CONTROL_INIT)
          WLAN_ENCRYPTION_PAGE_LATER_CONTROLS(WLAN_CONTROL_INIT) session_(session),
      host_(host),
      messages_(messages),
      reports_(reports) {
    sheet->onShow = [this] { EncryptionTabSheetShow(); };
    sheet->onHide = [this] { WepKeyNeededLabel.setVisible(false); };
    WepKeyNeededLabel.setVisible(false);
    for (int slot = 0; slot < 4; ++slot) {
        keyEdit(slot).onChange = [this, slot] { KeyEditChange(slot); };
        keyEdit(slot).onKeyPress = [](char& key) { KeyEditKeyPress(key); };
        keyEdit(slot).onEnter = [this, slot] { KeyEditEnter(slot); };
    }
    WEPModifyButton.onClick = [this] { WEPModifyButtonClick(); };
}

void EncryptionPage::listControls(std::vector<ui::Component*>& out) {
    out.insert(out.end(), {WLAN_ENCRYPTION_PAGE_CONTROLS(WLAN_CONTROL_ADDRESS)});
    out.insert(out.end(), {WLAN_ENCRYPTION_PAGE_LATER_CONTROLS(WLAN_CONTROL_ADDRESS)});
}

bool EncryptionPage::encryptionDisabled() const {
    return EncryptionComboBox.itemIndex() == 0;
}

void EncryptionPage::showWepKeyNeeded() {
    WepKeyNeededLabel.setVisible(true);
    const int slot = WEPIDComboBox.itemIndex();
    keyEdit(slot >= 0 && slot < 4 ? slot : 0).setFocus();
}

ui::Edit& EncryptionPage::keyEdit(int slot) {
    ui::Edit* edits[] = {&Key1Edit, &Key2Edit, &Key3Edit, &Key4Edit};
    return *edits[slot];
}

void EncryptionPage::LoadEncryptionTab() {
    SettingsStore store(session_);
    if (!store.hasKey()) {
        return;
    }
    // Every value is read before the page changes: one the store cannot read ends the load
    // with the page as it was.
    EncryptionSettings settings;
    // A slot whose value cannot be read keeps its text.
    for (int slot = 0; slot < 4; ++slot) {
        settings.*kKeyMembers[slot] = WepKeyText[slot].view();
    }
    loadSettings(store, kStoredValues, settings);
    for (int slot = 0; slot < 4; ++slot) {
        // A text longer than a slot is no key this page could have stored: the slot keeps
        // its text rather than take a cut, different key.
        WepKeyText[slot].assign(settings.*kKeyMembers[slot]);
    }
    // The mask is not an edit of the keys: the slots keep what the store gave them, and an
    // edit that still shows it stands for its slot's stored key.
    for (int slot = 0; slot < 4; ++slot) {
        keyEdit(slot).setTextSilently(kKeyMask);
        keyMasked_[slot] = true;
    }
    WEPIDComboBox.setItemIndex(position(settings.keyIndex));
    WEPModeComboBox.setItemIndex(position(settings.wepMode));
    AuthenticationComboBox.setItemIndex(position(settings.authenticationType));
    EncryptionComboBox.setItemIndex(position(settings.encryptionLevel));
}

// The page is loaded when an adapter opens, not when it is shown, so that choices and typed
// keys survive a visit to another page.
void EncryptionPage::EncryptionTabSheetShow() {}

void EncryptionPage::KeyEditChange(int slot) {
    // A text longer than the slot can only be set by a program, never typed (the edits take
    // 28 characters): the slot keeps its text, and Modify refuses such an entry.
    WepKeyText[slot].assign(keyEdit(slot).text());
    // Whatever the edit shows now was typed: even the mask's characters are no stored key.
    keyMasked_[slot] = false;
}

void EncryptionPage::KeyEditEnter(int slot) {
    // The first key typed replaces the mask: a 26-digit key needs all 28 characters.
    if (keyShowsMask(slot)) {
        keyEdit(slot).selectAll();
    }
}

bool EncryptionPage::keyShowsMask(int slot) {
    return keyMasked_[slot] && keyEdit(slot).text() == kKeyMask;
}

void EncryptionPage::KeyEditKeyPress(char& key) {
    if (!passesKeyFilter(key)) {
        key = 0;
    }
}

void EncryptionPage::WEPModifyButtonClick() {
    SettingsStore store(session_);
    if (!store.hasKey()) {
        return;
    }
    WepSettings choice;
    KeyText key;
    if (!settingsToApply(choice, key)) {
        return;
    }
    if (choice.encLevel == kWepLevel64 || choice.encLevel == kWepLevel128) {
        // The entry was checked on a copy: a refused one, such as the mask still showing after
        // a load, never takes the place of the stored key in the slot, which a Modify with
        // encryption off would then store.
        WepKeyText[choice.keyIndex].assign(key.view());
    }
    StoreWrites writes(store);
    const ApplyOutcome outcome = applyWep(choice, key, writes);
    key.clear();
    reports_.show(outcome, ApplyRequest::Settings);
    if (outcome == ApplyOutcome::Applied) {
        host_.showStatusPage();
    }
}

WepSettings EncryptionPage::shownChoice() {
    WepSettings choice;
    choice.encLevel = EncryptionComboBox.itemIndex();
    choice.keyIndex = WEPIDComboBox.itemIndex();
    choice.wepMode = WEPModeComboBox.itemIndex();
    choice.authType = AuthenticationComboBox.itemIndex();
    const bool encrypting = choice.encLevel == kWepLevel64 || choice.encLevel == kWepLevel128;
    const bool keyIdValid = choice.keyIndex >= 0 && choice.keyIndex <= 3;
    // Only the selected key is checked; the other edits may hold anything, and what they hold
    // is neither stored nor sent. With encryption off the key in use is its slot's text
    // (slot 4 when no key is selected).
    if (encrypting) {
        choice.key = keyIdValid ? std::string_view(keyEdit(choice.keyIndex).text()) : "";
    } else {
        choice.key =
            WepKeyText[choice.keyIndex >= 0 && choice.keyIndex <= 2 ? choice.keyIndex : 3].view();
    }
    return choice;
}

bool EncryptionPage::settingsToApply(WepSettings& choice, KeyText& key) {
    choice = shownChoice();
    const bool encrypting = choice.encLevel == kWepLevel64 || choice.encLevel == kWepLevel128;
    if (encrypting && choice.keyIndex >= 0 && choice.keyIndex <= 3 &&
        keyShowsMask(choice.keyIndex)) {
        // An edit that still shows the load's mask keeps the stored key: its slot's text is
        // checked against the level instead (a 64-bit key is refused at 128 bits as a typed
        // one is).
        const bool accepted = key.assign(WepKeyText[choice.keyIndex].view()) &&
                              NormalizeStoredKey(key, choice.encLevel);
        if (!accepted) {
            key.clear();
            messages_.show(ErrorKeyMessage.empty() ? kInvalidKeyText : ErrorKeyMessage,
                           platform::MessageIcon::Warning);
        }
        return accepted;
    }
    return checkWepChoice(choice, key);
}

bool EncryptionPage::everyListChosen() const {
    return EncryptionComboBox.itemIndex() >= 0 && WEPIDComboBox.itemIndex() >= 0 &&
           WEPModeComboBox.itemIndex() >= 0 && AuthenticationComboBox.itemIndex() >= 0;
}

bool EncryptionPage::checkWepChoice(const WepSettings& choice, KeyText& key) {
    if (choice.encLevel != kWepLevel64 && choice.encLevel != kWepLevel128) {
        // Stored as it stands: no text longer than a slot reaches here from the page.
        return key.assign(choice.key);
    }
    if (choice.keyIndex < 0 || choice.keyIndex > 3) {
        messages_.show(kInvalidKeyIdText, platform::MessageIcon::Warning);
        return false;
    }
    const bool accepted =
        key.assign(choice.key) &&
        (choice.encLevel == kWepLevel64 ? NormalizeKey64(key) : NormalizeKey128(key));
    if (!accepted) {
        key.clear();
        messages_.show(ErrorKeyMessage.empty() ? kInvalidKeyText : ErrorKeyMessage,
                       platform::MessageIcon::Warning);
        return false;
    }
    return true;
}

ApplyOutcome EncryptionPage::applyWep(const WepSettings& choice, const KeyText& key,
                                      StoreWrites& writes) {
    if (!storeWep(choice, &key, writes)) {
        return ApplyOutcome::NotStored;
    }
    return sendWep(choice, key);
}

bool EncryptionPage::storeWep(const WepSettings& choice, const KeyText* key, StoreWrites& writes) {
    EncryptionSettings settings;
    settings.keyIndex = choice.keyIndex;
    settings.wepMode = choice.wepMode;
    settings.authenticationType = choice.authType;
    settings.encryptionLevel = choice.encLevel;
    if (key != nullptr) {
        // All four stored keys, and all four slots of the record, get the one key in use.
        for (std::string EncryptionSettings::*slot : kKeyMembers) {
            settings.*slot = key->view();
        }
        return storeSettings(writes, kStoredValues, settings);
    }
    for (StoredNumber EncryptionSettings::*number :
         {&EncryptionSettings::keyIndex, &EncryptionSettings::wepMode,
          &EncryptionSettings::authenticationType, &EncryptionSettings::encryptionLevel}) {
        if (!storeSetting(writes, kStoredValues, settings, number)) {
            return false;
        }
    }
    return true;
}

ApplyOutcome EncryptionPage::sendWep(const WepSettings& choice, const KeyText& key) {
    auto& record = StaticRecord<WepRecord, struct EncryptionSet>::get();
    WepSettings sent = choice;
    sent.key = key.view();
    encodeWepRecord(sent, record);
    const bool taken = session_.adapter.SetOid(oid::kWep, record) == 0;
    // The driver has the key, or has refused it; no copy stays behind in the record.
    secureZero(record);
    return taken ? ApplyOutcome::Applied : ApplyOutcome::RequestRefused;
}

}  // namespace wlan
