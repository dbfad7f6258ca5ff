// The Profiles page: the list of the user's profiles and its four actions.
#include "settings/ProfilesPage.h"

#include "settings/ConfigurationPage.h"
#include "settings/EncryptionPage.h"

namespace wlan {
namespace {

// Shows the stored profiles in a grid and turns the buttons, keys and tick box into changes of the
// profile book or of the driver's settings. Grid row n stands for entry n - 1 of the book's list,
// row 0 being the headings. A change goes to the store through the book; the list is then loaded
// and drawn again, and the selection is found anew by name. Applying a profile takes another path:
// checks first, then one run of writes for both settings pages, then the two records. The telling_
// flag, shared by these paths, decides whether refusals reach the user as messages.
constexpr char kCarriageReturn = 13;

using namespace layout;
using Widths = std::vector<int>;

enum Column { kNameColumn, kSsidColumn, kTypeColumn, kEncryptionColumn };

int position(StoredNumber stored) {
    return static_cast<int>(stored);
}

// An index outside the list gives an empty text instead of a read past its items: with three
// items, 2 gives the last one, while 3 and -1 give an empty cell.
std::string itemText(const ui::ComboBox& list, StoredNumber index) {
    return index >= 0 && index < list.count() ? list.items()[static_cast<std::size_t>(index)]
                                              : std::string();
}

}  // namespace

ProfilesPage::ProfilesPage(ui::TabSheet* sheet, AdapterSession& session, PageHost& host,
                           MessageRoute& messages, ApplyReport& reports,
                           ConfigurationPage& configuration, EncryptionPage& encryption,
                           ProfileServices services)
    : WLAN_PROFILES_PAGE_CONTROLS(WLAN_CONTROL_INIT) session_(session),
      host_(host),
      messages_(messages),
      reports_(reports),
      configuration_(configuration),
      encryption_(encryption),
      services_(services),
      book_(services.store, services.sealer) {
    for (std::size_t i = 0; i < Texts.size(); ++i) {
        Texts[i] = kBuiltInProfileTexts[i];
    }
    const char* headings[] = {"Name", "SSID", "Network type", "Encryption"};
    for (int column = 0; column < 4; ++column) {
        ProfilesStringGrid.setCell(column, 0, headings[column]);
    }
    // Every column in view, as on the AP list: the SSID takes what the others leave and ends
    // in an ellipsis, and a row's tip shows it whole.
    ProfilesStringGrid.setFillColumn(kSsidColumn);
    ProfilesStringGrid.setTipColumn(kSsidColumn);
    sheet->onShow = [this] { ProfilesTabSheetShow(); };
    SaveProfileButton.onClick = [this] { SaveProfileButtonClick(); };
    ApplyProfileButton.onClick = [this] { ApplyProfileButtonClick(); };
    RenameProfileButton.onClick = [this] { RenameProfileButtonClick(); };
    DeleteProfileButton.onClick = [this] { DeleteProfileButtonClick(); };
    ProfilesStringGrid.onDblClick = [this] { ApplyProfileButtonClick(); };
    ProfilesStringGrid.onKeyPress = [this](char& key) { ProfilesStringGridKeyPress(key); };
}

void ProfilesPage::listControls(std::vector<ui::Component*>& out) {
    out.insert(out.end(), {WLAN_PROFILES_PAGE_CONTROLS(WLAN_CONTROL_ADDRESS)});
}

bool ProfilesPage::refuseUnlessDone(ProfileBook::Result result) {
    switch (result) {
        case ProfileBook::Result::Done:
            return true;
        case ProfileBook::Result::BadName:
            refuse(ProfileText::BadName);
            return false;
        case ProfileBook::Result::NameTaken:
            refuse(ProfileText::NameTaken);
            return false;
        case ProfileBook::Result::NotFound:
        case ProfileBook::Result::StoreRefused:
            refuse(ProfileText::NotSaved);
            return false;
    }
    return false;
}

void ProfilesPage::refuse(ProfileText which) {
    messages_.show(text(which), platform::MessageIcon::Warning);
}

void ProfilesPage::ProfilesTabSheetShow() {
    refreshList();
}

void ProfilesPage::refreshList() {
    book_.load();
    const std::vector<Profile>& profiles = book_.profiles();
    const int rows = static_cast<int>(profiles.size());
    for (int n = 0; n < rows; ++n) {
        const Profile& profile = profiles[static_cast<std::size_t>(n)];
        std::string name = profile.name;
        if (!profile.complete) {
            name += " " + text(ProfileText::IncompleteMark);
        }
        std::string encryption = itemText(encryption_.EncryptionComboBox, profile.encryptionLevel);
        if (!profile.keyUsable && profile.encryptionLevel != kWepLevelOff) {
            encryption += " " + text(ProfileText::KeyUnreadableMark);
        }
        ProfilesStringGrid.setCell(kNameColumn, n + 1, name);
        ProfilesStringGrid.setCell(kSsidColumn, n + 1, profile.ssid);
        ProfilesStringGrid.setCell(
            kTypeColumn, n + 1, itemText(configuration_.NetworkTypeComboBox, profile.networkType));
        ProfilesStringGrid.setCell(kEncryptionColumn, n + 1, encryption);
    }
    if (rows == 0) {
        for (int column = 0; column < ProfilesStringGrid.columnCount(); ++column) {
            ProfilesStringGrid.setCell(column, 1, "");
        }
    }
    ProfilesStringGrid.setRowCount(rows > 0 ? rows + 1 : 2);
    ProfilesNoteLabel.setCaption(book_.cut() ? text(ProfileText::ListCut) : std::string());
}

const Profile* ProfilesPage::selectedProfile() {
    const int entry = ProfilesStringGrid.row() - 1;
    if (entry < 0 || entry >= static_cast<int>(book_.profiles().size())) {
        refuse(ProfileText::NoneSelected);
        return nullptr;
    }
    return &book_.profiles()[static_cast<std::size_t>(entry)];
}

bool ProfilesPage::askName(std::string& name) {
    if (!services_.dialogs.askText(kProgramTitle, text(ProfileText::NamePrompt).c_str(), name,
                                   kMaxProfileNameLength)) {
        return false;
    }
    if (!validProfileName(name)) {
        refuse(ProfileText::BadName);
        return false;
    }
    return true;
}

void ProfilesPage::SaveProfileButtonClick() {
    // What Change and Modify would store now, refused as they refuse it, before any question.
    ConfigurationSettings configuration;
    WepSettings choice;
    KeyText key;
    if (!configuration_.settingsToApply(configuration) ||
        !encryption_.settingsToApply(choice, key)) {
        return;
    }
    Profile profile;
    profile.networkType = configuration.networkType;
    profile.channel = configuration.channel;
    profile.ssid = configuration.ssid;
    profile.txRate = configuration.txRate;
    profile.preamble = configuration.preamble;
    profile.rtsThreshold = configuration.rtsThreshold;
    profile.fragThreshold = configuration.fragThreshold;
    profile.keyIndex = choice.keyIndex;
    profile.wepMode = choice.wepMode;
    profile.authenticationType = choice.authType;
    profile.encryptionLevel = choice.encLevel;
    profile.key = key;
    key.clear();

    if (!askName(profile.name)) {
        return;
    }
    refuseUnlessDone(book_.add(profile));
    refreshList();
}

void ProfilesPage::ApplyProfileButtonClick() {
    if (const Profile* profile = selectedProfile()) {
        // A copy: the list is read again while the profile is applied.
        const Profile chosen = *profile;
        applyProfile(chosen);
    }
}

ApplyOutcome ProfilesPage::applyProfile(const Profile& profile) {
    SettingsStore store(session_);
    if (!store.hasKey()) {
        return ApplyOutcome::Refused;
    }
    if (!profile.complete) {
        refuse(ProfileText::Incomplete);
        return ApplyOutcome::Refused;
    }
    const bool encrypting =
        profile.encryptionLevel == kWepLevel64 || profile.encryptionLevel == kWepLevel128;
    if (encrypting && !profile.keyUsable) {
        refuse(ProfileText::KeyUnusable);
        return ApplyOutcome::Refused;
    }
    // The key is checked as Modify checks a typed one, in its "0x" entry form, before the
    // first write: a key that does not fit the level leaves everything as it was.
    WepSettings choice;
    choice.encLevel = position(profile.encryptionLevel);
    choice.keyIndex = position(profile.keyIndex);
    choice.wepMode = position(profile.wepMode);
    choice.authType = position(profile.authenticationType);
    std::string entry = encrypting ? "0x" : "";
    entry += profile.key.view();
    choice.key = entry;
    KeyText key;
    const bool accepted = encryption_.checkWepChoice(choice, key);
    secureZero(std::span<char>(entry.data(), entry.size()));
    choice.key = {};
    if (!accepted) {
        return ApplyOutcome::Refused;
    }

    ConfigurationSettings configuration;
    configuration.networkType = profile.networkType;
    configuration.channel = profile.channel;
    configuration.ssid = profile.ssid;
    configuration.txRate = profile.txRate;
    configuration.preamble = profile.preamble;
    configuration.rtsThreshold = profile.rtsThreshold;
    configuration.fragThreshold = profile.fragThreshold;

    host_.setPolling(false);
    ApplyOutcome outcome = ApplyOutcome::Refused;
    try {
        // One run of writes: a write the driver key refuses in the Encryption part puts back
        // the Configuration part's values too.
        StoreWrites writes(store);
        outcome = configuration_.applySettings(configuration, writes);
        if (outcome != ApplyOutcome::NotStored) {
            outcome = worseOutcome(outcome, encryption_.applyWep(choice, key, writes));
        }
        key.clear();
        reports_.show(outcome, ApplyRequest::Settings);
        if (outcome != ApplyOutcome::NotStored) {
            lastApplied_ = profile.name;
        }
        configuration_.LoadConfigurationTab();
        encryption_.LoadEncryptionTab();
        if (outcome == ApplyOutcome::Applied) {
            host_.showStatusPage();
        }
    } catch (...) {
        host_.setPolling(true);
        throw;
    }
    host_.setPolling(true);
    return outcome;
}

void ProfilesPage::RenameProfileButtonClick() {
    const Profile* profile = selectedProfile();
    if (profile == nullptr) {
        return;
    }
    const std::string oldName = profile->name;
    std::string name = oldName;
    if (!askName(name)) {
        return;
    }
    if (refuseUnlessDone(book_.rename(oldName, name)) && sameProfileName(lastApplied_, oldName)) {
        lastApplied_ = name;
    }
    refreshList();
}

void ProfilesPage::DeleteProfileButtonClick() {
    const Profile* profile = selectedProfile();
    if (profile == nullptr) {
        return;
    }
    const std::string name = profile->name;
    if (book_.remove(name) == ProfileBook::Result::StoreRefused) {
        refuse(ProfileText::NotSaved);
    } else if (sameProfileName(lastApplied_, name)) {
        lastApplied_.clear();
    }
    refreshList();
}

void ProfilesPage::ProfilesStringGridKeyPress(char& key) {
    if (key == kCarriageReturn) {
        ApplyProfileButtonClick();
    }
}

}  // namespace wlan
