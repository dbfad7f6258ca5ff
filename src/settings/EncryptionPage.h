#pragma once
// The Encryption page: WEP level, the four key edits, the key to use, WEP mode and
// authentication type. The stored keys are never shown: after each load the key edits show a
// mask, and Modify checks and converts the selected key before it stores and sends it; a mask
// left untouched keeps the stored key.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "app/AdapterSession.h"
#include "app/ControlFactory.h"
#include "app/MessageRoute.h"
#include "app/PageHost.h"
#include "settings/ApplyReport.h"
#include "settings/StoredSettings.h"
#include "settings/WepRecord.h"
#include "ui/Controls.h"

namespace wlan {

// The Encryption page's settings as the driver key keeps them. List settings hold the list
// position (-1: none). The key texts are wiped when the settings go.
struct EncryptionSettings {
    EncryptionSettings() = default;
    EncryptionSettings(const EncryptionSettings&) = delete;
    EncryptionSettings& operator=(const EncryptionSettings&) = delete;
    ~EncryptionSettings();

    std::string key1;
    std::string key2;
    std::string key3;
    std::string key4;
    StoredNumber keyIndex = 0;
    StoredNumber wepMode = 0;
    StoredNumber authenticationType = 0;
    StoredNumber encryptionLevel = 0;
};

class EncryptionPage {
  public:
    EncryptionPage(ui::TabSheet* sheet, AdapterSession& session, PageHost& host,
                   MessageRoute& messages, ApplyReport& reports);
    EncryptionPage(const EncryptionPage&) = delete;
    EncryptionPage& operator=(const EncryptionPage&) = delete;

    // Fills the page from the driver key of the selected adapter; run when an adapter becomes
    // ready.
    void LoadEncryptionTab();
    void EncryptionTabSheetShow();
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

    // Modify's checks of its choices (list positions, -1: none) and key: with encryption on, a
    // key id 0..3 and `choice.key` an entry in one of the level's forms; off, `choice.key` is
    // the text stored as it stands. On success `key` holds the text to store (the converted
    // entry); on a refusal the user is told and false returned.
    bool checkWepChoice(const WepSettings& choice, KeyText& key);
    // Stores the checked choice in the selected adapter's driver key (`key` in all four key
    // values) and sends it as the WEP record; nothing is sent when a write is refused.
    ApplyOutcome applyWep(const WepSettings& choice, const KeyText& key, StoreWrites& writes);
    // The two halves of applyWep. The writes: false when one was refused (and then all of the
    // run's writes are put back); with no `key` the four stored keys are left as they are and
    // only the positions are written. Then the WEP record.
    bool storeWep(const WepSettings& choice, const KeyText* key, StoreWrites& writes);
    ApplyOutcome sendWep(const WepSettings& choice, const KeyText& key);
    // What Modify would store now, checked as Modify checks it; a key edit that still shows
    // the load's mask stands for its stored key. False, with the user told, on a refusal.
    bool settingsToApply(WepSettings& choice, KeyText& key);
    // Every list of the page has an item chosen.
    bool everyListChosen() const;

    void listControls(std::vector<ui::Component*>& out);

    // The key texts of the four key edits: as last loaded from the store, typed, or converted
    // by Modify. Empty at start.
    std::array<KeyText, 4> WepKeyText;
    // The catalogue's text for a refused key; empty: the built-in one.
    std::string ErrorKeyMessage;

    WLAN_ENCRYPTION_PAGE_CONTROLS(WLAN_CONTROL_MEMBER)
    WLAN_ENCRYPTION_PAGE_LATER_CONTROLS(WLAN_CONTROL_MEMBER)

  private:
    ui::Edit& keyEdit(int slot);
    // The four positions, and the key as Modify reads it: the selected edit's entry with
    // encryption on, the key in use's slot with it off.
    WepSettings shownChoice();

    // True while key edit `slot` + 1 shows the mask of the last load, untouched.
    bool keyShowsMask(int slot);

    // Which key edits the last load masked and no one has edited since.
    std::array<bool, 4> keyMasked_{};

    AdapterSession& session_;
    PageHost& host_;
    MessageRoute& messages_;
    ApplyReport& reports_;
};

}  // namespace wlan
