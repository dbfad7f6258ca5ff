// The Encryption page: WEP level, the four key edits, the key to use, WEP mode and
// authentication type. The stored keys are never shown: after each load the key edits show a
// mask, and Modify checks and converts the selected key before it stores and sends it.
#include "pages/EncryptionPage.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace wlan {
namespace {

constexpr int kMaxKeyLength = 28;
constexpr int kKeySlots = static_cast<int>(wep_record::kKeySlotCount);

using ui::Alignment;
using namespace layout;
using Items = std::vector<std::string>;

int position(StoredNumber stored) {
    return static_cast<int>(stored);
}
bool isKeyId(StoredNumber keyIndex) {
    return keyIndex >= 0 && keyIndex < kKeySlots;
}
constexpr std::string_view kKeyMask = "**********";

}  // namespace

EncryptionPage::EncryptionPage(ui::TabSheet* sheet, SettingsService& settings, PageHost& host,
                               ApplyReport& reports)
    : WLAN_ENCRYPTION_PAGE_CONTROLS(WLAN_CONTROL_INIT)
          WLAN_ENCRYPTION_PAGE_LATER_CONTROLS(WLAN_CONTROL_INIT) settings_(settings),
      host_(host),
      reports_(reports) {
    WepKeyNeededLabel.setVisible(false);
    for (int slot = 0; slot < kKeySlots; ++slot) {
        keyEdit(slot).onChange = [this, slot] { KeyEditChange(slot); };
        keyEdit(slot).onKeyPress = [](char& key) { KeyEditKeyPress(key); };
        keyEdit(slot).onEnter = [this, slot] { KeyEditEnter(slot); };
    }
    WEPModifyButton.onClick = [this] { WEPModifyButtonClick(); };
}

void EncryptionPage::listControls(std::vector<ui::Component*>& out) {
    // Each key's label just before its edit: a screen reader names a field by the label made
    // just before it.
    out.insert(out.end(), {&EncryptionGroupBox,
                           &EncryptionLabel,
                           &EncryptionComboBox,
                           &WEPKeyGroupBox,
                           &Key1Label,
                           &Key1Edit,
                           &Key2Label,
                           &Key2Edit,
                           &Key3Label,
                           &Key3Edit,
                           &Key4Label,
                           &Key4Edit,
                           &WEPConfigGroupBox,
                           &WEPIDLabel,
                           &WEPIDComboBox,
                           &WEPModeLabel,
                           &WEPModeComboBox,
                           &AuthenticationLabel,
                           &AuthenticationComboBox,
                           &WEPModifyButton});
    out.insert(out.end(), {WLAN_ENCRYPTION_PAGE_LATER_CONTROLS(WLAN_CONTROL_ADDRESS)});
}

bool EncryptionPage::encryptionDisabled() const {
    return EncryptionComboBox.itemIndex() == kWepLevelOff;
}

void EncryptionPage::showWepKeyNeeded() {
    WepKeyNeededLabel.setVisible(true);
    const int slot = WEPIDComboBox.itemIndex();
    keyEdit(isKeyId(slot) ? slot : 0).setFocus();
}

ui::Edit& EncryptionPage::keyEdit(int slot) {
    ui::Edit* edits[] = {&Key1Edit, &Key2Edit, &Key3Edit, &Key4Edit};
    return *edits[slot];
}

void EncryptionPage::LoadEncryptionTab() {
    // Every value is read before the page changes: one the store cannot read ends the load
    // with the page as it was. A slot whose value cannot be read keeps its text; so does one
    // whose text is longer than a slot, no key this page could have stored, rather than take a
    // cut, different key.
    std::array<KeyText, wep_record::kKeySlotCount> keys = wepKeyText_;
    EncryptionSettings settings{};
    if (!settings_.readEncryption(settings, keys)) {
        return;
    }

    wepKeyText_ = keys;
    // The mask is not an edit of the keys: the slots keep what the store gave them, and an
    // edit that still shows it stands for its slot's stored key.
    for (int slot = 0; slot < kKeySlots; ++slot) {
        keyEdit(slot).setTextSilently(kKeyMask);
        keyMasked_[static_cast<std::size_t>(slot)] = true;
    }
    WEPIDComboBox.setItemIndex(position(settings.keyIndex));
    WEPModeComboBox.setItemIndex(position(settings.wepMode));
    AuthenticationComboBox.setItemIndex(position(settings.authenticationType));
    EncryptionComboBox.setItemIndex(position(settings.encryptionLevel));
    markSaved();
}

void EncryptionPage::markSaved() {
    savedItems_ = {EncryptionComboBox.itemIndex(), WEPIDComboBox.itemIndex(),
                   WEPModeComboBox.itemIndex(), AuthenticationComboBox.itemIndex()};
    keysTyped_ = false;
    saved_ = true;
}

bool EncryptionPage::hasUnsavedEdits() const {
    const std::array<int, 4> shown = {EncryptionComboBox.itemIndex(), WEPIDComboBox.itemIndex(),
                                      WEPModeComboBox.itemIndex(),
                                      AuthenticationComboBox.itemIndex()};
    return saved_ && (keysTyped_ || shown != savedItems_);
}

void EncryptionPage::EncryptionTabSheetShow() {}

void EncryptionPage::EncryptionTabSheetHide() {
    WepKeyNeededLabel.setVisible(false);
}

void EncryptionPage::KeyEditChange(int slot) {
    // A text longer than the slot can only be set by a program, never typed (the edits take
    // 28 characters): the slot keeps its text, and Modify refuses such an entry.
    wepKeyText_[static_cast<std::size_t>(slot)].assign(keyEdit(slot).text());
    // Whatever the edit shows now was typed: even the mask's characters are no stored key.
    keyMasked_[static_cast<std::size_t>(slot)] = false;
    keysTyped_ = true;
}

void EncryptionPage::KeyEditEnter(int slot) {
    // The first key typed replaces the mask: a 26-digit key needs all 28 characters.
    if (keyShowsMask(slot)) {
        keyEdit(slot).selectAll();
    }
}

bool EncryptionPage::keyShowsMask(int slot) {
    return keyMasked_[static_cast<std::size_t>(slot)] && keyEdit(slot).text() == kKeyMask;
}

void EncryptionPage::KeyEditKeyPress(char& key) {
    if (!passesKeyFilter(key)) {
        key = 0;
    }
}

void EncryptionPage::WEPModifyButtonClick() {
    SettingsService::Change change = settings_.begin(Actor::User, ChangeKind::Modify);
    if (!change.hasDriverKey()) {
        return;
    }
    EncryptionSettings settings{};
    if (!settingsToApply(settings)) {
        return;
    }
    if (encrypts(settings.encryptionLevel)) {
        // The entry was checked on a copy: a refused one, such as the mask still showing after
        // a load, never takes the place of the stored key in the slot, which a Modify with
        // encryption off would then store.
        wepKeyText_[static_cast<std::size_t>(settings.keyIndex)] = settings.key;
    }
    const PollingPause pause(host_);
    const ApplyOutcome outcome = change.encryption(settings, KeyValues::Written);
    if (outcome == ApplyOutcome::Applied || outcome == ApplyOutcome::RequestRefused) {
        markSaved();
    }
    reports_.show(outcome, ApplyRequest::Settings);
    if (outcome == ApplyOutcome::Applied) {
        host_.showStatusPage();
    }
}

bool EncryptionPage::settingsToApply(EncryptionSettings& settings) {
    settings.encryptionLevel = EncryptionComboBox.itemIndex();
    settings.keyIndex = WEPIDComboBox.itemIndex();
    settings.wepMode = WEPModeComboBox.itemIndex();
    settings.authenticationType = AuthenticationComboBox.itemIndex();
    const int slot = position(settings.keyIndex);
    if (!encrypts(settings.encryptionLevel)) {
        // Stored as it stands: the key in use is its slot's text (slot 4 when no key is
        // selected). Only the selected key is ever checked; the other edits may hold anything,
        // and what they hold is neither stored nor sent.
        return settings.key.assign(wepKeyText_[isKeyId(slot) ? slot : kKeySlots - 1].view());
    }
    bool accepted = false;
    if (isKeyId(slot) && keyShowsMask(slot)) {
        // An edit that still shows the load's mask keeps the stored key: its slot's text is
        // checked against the level instead (a 64-bit key is refused at 128 bits as a typed
        // one is).
        accepted = settings.key.assign(wepKeyText_[static_cast<std::size_t>(slot)].view()) &&
                   NormalizeStoredKey(settings.key, position(settings.encryptionLevel));
    } else if (!isKeyId(slot)) {
        reports_.showKeyIdRefused();
        return false;
    } else {
        accepted = settings.key.assign(keyEdit(slot).text()) &&
                   (settings.encryptionLevel == kWepLevel64 ? NormalizeKey64(settings.key)
                                                            : NormalizeKey128(settings.key));
    }
    if (!accepted) {
        settings.key.clear();
        reports_.showKeyRefused();
    }
    return accepted;
}

bool EncryptionPage::everyListChosen() const {
    return EncryptionComboBox.itemIndex() >= 0 && WEPIDComboBox.itemIndex() >= 0 &&
           WEPModeComboBox.itemIndex() >= 0 && AuthenticationComboBox.itemIndex() >= 0;
}

}  // namespace wlan
