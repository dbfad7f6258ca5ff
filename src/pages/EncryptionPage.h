#pragma once
// The Encryption page: WEP level, the four key edits, the key to use, WEP mode and
// authentication type. The stored keys are never shown: after each load the key edits show a
// mask, and Modify checks and converts the selected key before it stores and sends it; a mask
// left untouched keeps the stored key.
#include <array>
#include <vector>

#include "app/ControlFactory.h"
#include "app/MessageRoute.h"
#include "app/Page.h"
#include "app/PageHost.h"
#include "app/Texts.h"
#include "core/SettingsChoices.h"
#include "core/SettingsService.h"
#include "pages/ApplyReport.h"
#include "settings/EncryptionSettings.h"
#include "ui/Controls.h"

namespace wlan {

class EncryptionPage final : public Page, public EncryptionChoice {
  public:
    EncryptionPage(ui::TabSheet* sheet, SettingsService& settings, PageHost& host,
                   ApplyReport& reports);
    EncryptionPage(const EncryptionPage&) = delete;
    EncryptionPage& operator=(const EncryptionPage&) = delete;

    // Page: the page is loaded when an adapter opens, not when it is shown, so that choices and
    // typed keys survive a visit to another page.
    void listControls(std::vector<ui::Component*>& out) override;
    void load() override { LoadEncryptionTab(); }
    void shown() override { EncryptionTabSheetShow(); }
    void hidden() override { EncryptionTabSheetHide(); }

    // Fills the page from the driver key of the selected adapter.
    void LoadEncryptionTab();
    void EncryptionTabSheetShow();
    // The line that says a network needs a key goes when the page is left.
    void EncryptionTabSheetHide();
    // The change event of key edit `slot` + 1.
    void KeyEditChange(int slot);
    // The key-press event the four key edits share.
    static void KeyEditKeyPress(char& key);
    // Key edit `slot` + 1 got the focus: a mask shown there is selected whole.
    void KeyEditEnter(int slot);
    void WEPModifyButtonClick();

    // After joining a network that uses WEP with encryption off: a line says the network needs
    // a key, and the selected key's edit has the focus. The line goes when the page is left.
    void showWepKeyNeeded();

    // EncryptionChoice: what the page holds now. What Modify would store: with encryption on, a
    // key id 0..3 and the selected edit's entry in one of the level's forms, converted (an edit
    // that still shows the load's mask stands for its slot's stored key); with it off, the key
    // in use's slot as it stands.
    bool encryptionDisabled() const override;
    bool everyListChosen() const override;
    bool settingsToApply(EncryptionSettings& settings) override;
    // A key was typed, or a list shows another item, since the last load or Modify.
    bool hasUnsavedEdits() const override;

    // The key texts of the four key edits: as last loaded from the store, typed, or converted
    // by Modify. Empty at start.
    const std::array<KeyText, wep_record::kKeySlotCount>& WepKeyText() const { return wepKeyText_; }

    WLAN_ENCRYPTION_PAGE_CONTROLS(WLAN_CONTROL_MEMBER)
    WLAN_ENCRYPTION_PAGE_LATER_CONTROLS(WLAN_CONTROL_MEMBER)

  private:
    ui::Edit& keyEdit(int slot);
    // True while key edit `slot` + 1 shows the mask of the last load, untouched.
    bool keyShowsMask(int slot);
    std::array<KeyText, wep_record::kKeySlotCount> wepKeyText_;
    // Which key edits the last load masked and no one has edited since.
    std::array<bool, wep_record::kKeySlotCount> keyMasked_{};
    // What the page showed when it last matched the driver key.
    void markSaved();
    bool saved_ = false;
    bool keysTyped_ = false;
    std::array<int, 4> savedItems_{};  // level, key id, WEP mode, authentication

    SettingsService& settings_;
    PageHost& host_;
    ApplyReport& reports_;
};

}  // namespace wlan
