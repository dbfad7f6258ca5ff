#pragma once
// The Encryption page: WEP level, the four key edits, the key to use, WEP mode and
// authentication type. The stored keys are never shown: after each load the key edits show a
// mask, and Modify checks and converts the selected key before it stores and sends it; a mask
// left untouched keeps the stored key.
#include <array>
#include <vector>

#include "app/AdapterSession.h"
#include "app/ControlFactory.h"
#include "app/MessageRoute.h"
#include "app/Page.h"
#include "app/PageHost.h"
#include "app/Texts.h"
#include "pages/ApplyReport.h"
#include "settings/EncryptionSettings.h"
#include "settings/StoredSettings.h"
#include "ui/Controls.h"

namespace wlan {

class EncryptionPage final : public Page {
  public:
    EncryptionPage(ui::TabSheet* sheet, AdapterSession& session, PageHost& host,
                   MessageRoute& messages, ApplyReport& reports, const Texts& texts);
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

    // True while the level chosen is "Disable".
    bool encryptionDisabled() const;
    // After joining a network that uses WEP with encryption off: a line says the network needs
    // a key, and the selected key's edit has the focus. The line goes when the page is left.
    void showWepKeyNeeded();

    // What Modify would store now, checked as Modify checks it: with encryption on, a key id
    // 0..3 and the selected edit's entry in one of the level's forms, converted (an edit that
    // still shows the load's mask stands for its slot's stored key); with it off, the key in
    // use's slot as it stands. False, with the user told, on a refusal.
    bool settingsToApply(EncryptionSettings& settings);
    // Settings in their stored form, as a profile holds them, checked as Modify checks a
    // choice: with encryption on, a key id 0..3 and a key in the level's stored form. False on a
    // refusal, with the user told when `tell`.
    bool checkStoredSettings(const EncryptionSettings& settings, bool tell = true);
    // Every list of the page has an item chosen.
    bool everyListChosen() const;

    // Whether a store writes the four key values: Modify does; a profile without a key leaves
    // the stored keys as they are.
    enum class KeyValues { Written, Kept };
    // Stores `settings` in the selected adapter's driver key: the key in all four key values,
    // then the lists. False when a write was refused, and then all of the run's writes are put
    // back.
    bool store(const EncryptionSettings& settings, StoreWrites& writes, KeyValues keys);
    // Sends `settings` as the WEP record.
    ApplyOutcome send(const EncryptionSettings& settings);

    // The key texts of the four key edits: as last loaded from the store, typed, or converted
    // by Modify. Empty at start.
    std::array<KeyText, wep_record::kKeySlotCount> WepKeyText;

    WLAN_ENCRYPTION_PAGE_CONTROLS(WLAN_CONTROL_MEMBER)
    WLAN_ENCRYPTION_PAGE_LATER_CONTROLS(WLAN_CONTROL_MEMBER)

  private:
    ui::Edit& keyEdit(int slot);
    // True while key edit `slot` + 1 shows the mask of the last load, untouched.
    bool keyShowsMask(int slot);
    // The box for a key id out of range, and for a refused key.
    void refuseKeyId();
    void refuseKey();

    // Which key edits the last load masked and no one has edited since.
    std::array<bool, wep_record::kKeySlotCount> keyMasked_{};

    AdapterSession& session_;
    PageHost& host_;
    MessageRoute& messages_;
    ApplyReport& reports_;
    const Texts& texts_;
};

}  // namespace wlan
