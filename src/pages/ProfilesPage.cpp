// The Profiles page: the list of the user's profiles and its four actions.
#include "pages/ProfilesPage.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "app/FileReport.h"
#include "core/Balloons.h"
#include "platform/Win32Codes.h"
#include "settings/ProfileFile.h"

namespace wlan {
namespace {

constexpr char kCarriageReturn = 13;

using namespace layout;
using Widths = std::vector<int>;
using Headings = std::vector<std::string>;

enum Column { kNameColumn, kProfileSsidColumn, kTypeColumn, kEncryptionColumn, kAutoColumn };

constexpr char kSpace = ' ';

TextId faultText(ProfileFileFault fault) {
    switch (fault) {
        case ProfileFileFault::TooLarge:
            return TextId::ProfileFileTooLarge;
        case ProfileFileFault::NotProfilesFile:
            return TextId::ProfileNotProfilesFile;
        case ProfileFileFault::BadLine:
            return TextId::ProfileFileBadLine;
        case ProfileFileFault::UnknownValue:
            return TextId::ProfileFileUnknownValue;
        case ProfileFileFault::BadValue:
            return TextId::ProfileFileBadValue;
        case ProfileFileFault::RepeatedValue:
            return TextId::ProfileFileRepeatedValue;
        case ProfileFileFault::MissingValue:
            return TextId::ProfileFileMissingValue;
        case ProfileFileFault::BadName:
            return TextId::ProfileBadName;
        case ProfileFileFault::RepeatedName:
            return TextId::ProfileFileRepeatedName;
        case ProfileFileFault::KeyDoesNotFit:
            return TextId::ProfileFileKeyMisfit;
        case ProfileFileFault::NoProfiles:
        case ProfileFileFault::None:
            break;
    }
    return TextId::ProfileFileNoProfiles;
}

// What the user's mark holds for a deployed file that was dealt with: its size and a 64-bit
// FNV-1a hash of its bytes, so that a file the administrator replaces is imported again. (Only
// this user, who has just read the file, and the administrators, who wrote it, can read the
// mark.)
std::string deployedFileMark(std::string_view bytes) {
    std::uint64_t hash = 14695981039346656037ULL;
    for (char byte : bytes) {
        hash = (hash ^ static_cast<unsigned char>(byte)) * 1099511628211ULL;
    }
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string mark = std::to_string(bytes.size()) + ":";
    for (int shift = 60; shift >= 0; shift -= 4) {
        mark += kDigits[(hash >> shift) & 0xF];
    }
    return mark;
}
// The mark of a file too large to read: any such file is told once.
constexpr std::string_view kTooLargeMark = "too large";
// What versions before the mark named the file wrote, whatever came of the import.
constexpr std::string_view kEarlierVersionMark = "1";

}  // namespace

ProfilesPage::ProfilesPage(ui::TabSheet* sheet, SettingsService& settings, PageHost& host,
                           MessageRoute& messages, ApplyReport& reports, const Texts& texts,
                           ConfigurationChoice& configuration, EncryptionChoice& encryption,
                           const LinkStatus& link, ProfileServices services)
    : WLAN_PROFILES_PAGE_CONTROLS(WLAN_CONTROL_INIT)
          WLAN_PROFILES_PAGE_LATER_CONTROLS(WLAN_CONTROL_INIT)
              WLAN_PROFILES_PAGE_PIN_CONTROLS(WLAN_CONTROL_INIT) settings_(settings),
      host_(host),
      messages_(messages),
      reports_(reports),
      texts_(texts),
      configuration_(configuration),
      encryption_(encryption),
      link_(link),
      services_(services),
      book_(services.store, services.sealer) {
    // Every column in view, as on the AP list: the SSID takes what the others leave and ends
    // in an ellipsis, and a row's tip shows it whole.
    ProfilesStringGrid.setFillColumn(kProfileSsidColumn);
    ProfilesStringGrid.setTipColumn(kProfileSsidColumn);
    // Several profiles at once for export and delete.
    ProfilesStringGrid.setMultiSelect(true);
    SaveProfileButton.onClick = [this] { SaveProfileButtonClick(); };
    ApplyProfileButton.onClick = [this] { ApplyProfileButtonClick(); };
    RenameProfileButton.onClick = [this] { RenameProfileButtonClick(); };
    DeleteProfileButton.onClick = [this] { DeleteProfileButtonClick(); };
    ExportProfilesButton.onClick = [this] { ExportProfilesButtonClick(); };
    ImportProfilesButton.onClick = [this] { ImportProfilesButtonClick(); };
    ProfilesStringGrid.onDblClick = [this] { ApplyProfileButtonClick(); };
    ProfilesStringGrid.onKeyPress = [this](char& key) { ProfilesStringGridKeyPress(key); };
    ProfilesStringGrid.onUserSelect = [this] { showAutoTick(); };
    MoveUpProfileButton.onClick = [this] { MoveUpProfileButtonClick(); };
    MoveDownProfileButton.onClick = [this] { MoveDownProfileButtonClick(); };
    AutoConnectTickBox.onClick = [this] { AutoConnectTickBoxClick(); };
    PinTickBox.onClick = [this] { PinTickBoxClick(); };
    ConnectQuestionButton.onClick = [this] { ConnectQuestionButtonClick(); };
    IgnoreQuestionButton.onClick = [this] { IgnoreQuestionButtonClick(); };
    showQuestion();
}

void ProfilesPage::listControls(std::vector<ui::Component*>& out) {
    // In the order Tab goes through them, top to bottom and left to right: the tick box below
    // the list, the order buttons after Import... on the second row.
    out.insert(out.end(), {&ProfilesStringGrid, &AutoConnectTickBox, &PinTickBox, &KnownApsLabel,
                           &JoinQuestionLabel, &ConnectQuestionButton, &IgnoreQuestionButton,
                           &ProfilesNoteLabel, &SaveProfileButton, &ApplyProfileButton,
                           &RenameProfileButton, &DeleteProfileButton, &ExportProfilesButton,
                           &ImportProfilesButton, &MoveUpProfileButton, &MoveDownProfileButton});
}

bool ProfilesPage::refuseUnlessDone(ProfileBook::Result result) {
    switch (result) {
        case ProfileBook::Result::Done:
            return true;
        case ProfileBook::Result::BadName:
            refuse(TextId::ProfileBadName);
            return false;
        case ProfileBook::Result::NameTaken:
            refuse(TextId::ProfileNameTaken);
            return false;
        case ProfileBook::Result::NotFound:
        case ProfileBook::Result::StoreRefused:
        case ProfileBook::Result::KeyNotSealed:
            refuse(TextId::ProfileNotSaved);
            return false;
    }
    return false;
}

void ProfilesPage::refuse(TextId id) {
    refuse(text(id));
}

void ProfilesPage::refuse(const std::string& message) {
    if (telling_) {
        messages_.show(message, platform::MessageIcon::Warning);
    }
}

std::string ProfilesPage::keyNotSealed(const std::string& name) const {
    return text(TextId::ProfileKeyNotSealed) + " " + name + ".";
}

void ProfilesPage::ProfilesTabSheetShow() {
    refreshList();
}

void ProfilesPage::refreshList() {
    showList({});
}

void ProfilesPage::showList(const std::vector<std::string>& select) {
    auto& grid = ProfilesStringGrid;
    std::vector<std::string> wanted = select;
    std::string current;
    if (wanted.empty()) {
        for (const Profile* profile : selectedProfiles()) {
            wanted.push_back(profile->name);
        }
        const int entry = grid.row() - 1;
        if (entry >= 0 && entry < static_cast<int>(book_.profiles().size())) {
            current = book_.profiles()[static_cast<std::size_t>(entry)].name;
        }
    }
    book_.load();
    const std::vector<Profile>& profiles = book_.profiles();
    const int rows = static_cast<int>(profiles.size());
    for (int n = 0; n < rows; ++n) {
        const Profile& profile = profiles[static_cast<std::size_t>(n)];
        std::string name = profile.name;
        if (!profile.complete) {
            name += " " + text(TextId::ProfileIncompleteMark);
        }
        std::string encryption =
            texts_.word(ListWords::EncryptionLevel, profile.encryption.encryptionLevel);
        if (!profile.keyUsable && profile.encryption.encryptionLevel != kWepLevelOff) {
            encryption += " " + text(profile.keyPresent ? TextId::ProfileKeyUnreadableMark
                                                        : TextId::ProfileNoKeyMark);
        }
        ProfilesStringGrid.setCell(kNameColumn, n + 1, name);
        ProfilesStringGrid.setCell(kProfileSsidColumn, n + 1, profile.configuration.ssid);
        ProfilesStringGrid.setCell(
            kTypeColumn, n + 1,
            texts_.word(ListWords::NetworkType, profile.configuration.networkType));
        ProfilesStringGrid.setCell(kEncryptionColumn, n + 1, encryption);
        ProfilesStringGrid.setCell(kAutoColumn, n + 1,
                                   profile.automatic ? text(TextId::ProfileAutoMark) : "");
    }
    if (rows == 0) {
        for (int column = 0; column < ProfilesStringGrid.columnCount(); ++column) {
            ProfilesStringGrid.setCell(column, 1, "");
        }
    }
    ProfilesStringGrid.setRowCount(rows > 0 ? rows + 1 : 2);
    ProfilesNoteLabel.setCaption(book_.cut() ? text(TextId::ProfileListCut) : std::string());

    // The rows are other profiles now: what the grid held selected by position means nothing.
    std::vector<int> chosen;
    int currentRow = 0;
    for (int n = 0; n < rows; ++n) {
        const std::string& name = profiles[static_cast<std::size_t>(n)].name;
        if (std::any_of(wanted.begin(), wanted.end(),
                        [&](const std::string& w) { return book_.sameName(w, name); })) {
            chosen.push_back(n + 1);
            if (book_.sameName(current, name)) {
                currentRow = n + 1;
            }
        }
    }
    if (chosen.empty()) {
        grid.setRow(grid.row());
    } else {
        grid.setSelectedRows(std::move(chosen), currentRow);
    }
    showAutoTick();
}

void ProfilesPage::showAutoTick() {
    const int entry = ProfilesStringGrid.highlightedRow() - 1;
    const bool listed = entry >= 0 && entry < static_cast<int>(book_.profiles().size());
    const Profile* profile = listed ? &book_.profiles()[static_cast<std::size_t>(entry)] : nullptr;
    AutoConnectTickBox.setChecked(profile != nullptr && profile->automatic);
    PinTickBox.setChecked(profile != nullptr && profile->pinned);
    // "Known access points: 2" beside the pin, which holds the profile to them.
    KnownApsLabel.setCaption(profile != nullptr ? text(TextId::KnownAccessPoints) + " " +
                                                      std::to_string(profile->accessPoints.size())
                                                : std::string());
}

void ProfilesPage::PinTickBoxClick() {
    switchHighlighted(&Profile::pinned, &ProfileBook::setPinned);
}

void ProfilesPage::rememberJoined(std::string_view name, const Bssid& bssid) {
    // Learnt on the side: a store that refuses it leaves the profile as it was, unsaid.
    if (book_.rememberAccessPoint(name, bssid, ProfileBook::Answer::Known) ==
        ProfileBook::Result::Done) {
        refreshList();
    }
}

void ProfilesPage::ask(const JoinQuestion& question) {
    question_ = question;
    asking_ = true;
    showQuestion();
}

void ProfilesPage::highlightQuestion() {
    if (asking_) {
        showList({question_.profile});
    }
}

void ProfilesPage::showQuestion() {
    JoinQuestionText line;
    if (asking_) {
        joinQuestionText(line, question_.profile, question_.ssid, question_.bssid, texts_);
    }
    JoinQuestionLabel.setCaption(line.view());
    JoinQuestionLabel.setVisible(asking_);
    ConnectQuestionButton.setVisible(asking_);
    IgnoreQuestionButton.setVisible(asking_);
}

void ProfilesPage::endQuestion() {
    asking_ = false;
    showQuestion();
    if (onQuestionAnswered) {
        onQuestionAnswered();
    }
}

void ProfilesPage::ConnectQuestionButtonClick() {
    if (!asking_) {
        return;
    }
    const JoinQuestion question = question_;
    book_.load();
    const Profile* profile = book_.find(question.profile);
    if (profile == nullptr) {
        // Deleted or renamed since it was asked: nothing to join by.
        endQuestion();
        refreshList();
        return;
    }
    const Profile chosen = *profile;
    endQuestion();
    // The user's yes: the same apply as Apply, and the access point is the profile's from now.
    if (applyProfile(chosen) == ApplyOutcome::Applied) {
        refuseUnlessDone(
            book_.rememberAccessPoint(chosen.name, question.bssid, ProfileBook::Answer::Known));
    }
    refreshList();
}

void ProfilesPage::IgnoreQuestionButtonClick() {
    if (!asking_) {
        return;
    }
    const JoinQuestion question = question_;
    endQuestion();
    const ProfileBook::Result result =
        book_.rememberAccessPoint(question.profile, question.bssid, ProfileBook::Answer::Refused);
    // A profile gone since the question has nothing to remember.
    if (result != ProfileBook::Result::NotFound) {
        refuseUnlessDone(result);
    }
    refreshList();
}

void ProfilesPage::AutoConnectTickBoxClick() {
    switchHighlighted(&Profile::automatic, &ProfileBook::setAutomatic);
}

void ProfilesPage::switchHighlighted(bool Profile::*flag,
                                     ProfileBook::Result (ProfileBook::*set)(std::string_view,
                                                                             bool)) {
    const Profile* profile = selectedProfile();
    if (profile == nullptr) {
        showAutoTick();
        return;
    }
    const std::string name = profile->name;
    refuseUnlessDone((book_.*set)(name, !(profile->*flag)));
    showList({name});
}

void ProfilesPage::moveHighlighted(int step) {
    const Profile* profile = selectedProfile();
    if (profile == nullptr) {
        return;
    }
    const std::string name = profile->name;
    refuseUnlessDone(book_.move(name, step));
    showList({name});
}

const Profile* ProfilesPage::selectedProfile() {
    const int entry = ProfilesStringGrid.highlightedRow() - 1;
    if (entry < 0 || entry >= static_cast<int>(book_.profiles().size())) {
        refuse(TextId::ProfileNoneSelected);
        return nullptr;
    }
    return &book_.profiles()[static_cast<std::size_t>(entry)];
}

std::vector<const Profile*> ProfilesPage::selectedProfiles() const {
    std::vector<const Profile*> chosen;
    const std::vector<Profile>& profiles = book_.profiles();
    for (int row : ProfilesStringGrid.selectedRows()) {
        if (row >= 1 && row <= static_cast<int>(profiles.size())) {
            chosen.push_back(&profiles[static_cast<std::size_t>(row - 1)]);
        }
    }
    return chosen;
}

bool ProfilesPage::askName(std::string& name) {
    const platform::TextQuestion question{kProgramTitle, text(TextId::ProfileNamePrompt).c_str(),
                                          text(TextId::ProfilePromptOk).c_str(),
                                          text(TextId::ProfilePromptCancel).c_str(),
                                          kMaxProfileNameLength};
    // The name's rules are the book's: adding and renaming refuse a bad one.
    return services_.dialogs.askText(question, name);
}

void ProfilesPage::SaveProfileButtonClick() {
    // A list without a choice (a load of a value out of its range leaves one so) is a setting
    // no profile can hold: such a profile could never be applied. Refused first, in words of
    // its own: Change's and Modify's refusals speak of their buttons.
    if (!configuration_.everyListChosen() || !encryption_.everyListChosen()) {
        refuse(TextId::ProfileCannotHold);
        return;
    }
    // What Change and Modify would store now, refused as they refuse it, before any question.
    Profile profile;
    if (!configuration_.settingsToApply(profile.configuration) ||
        !encryption_.settingsToApply(profile.encryption)) {
        return;
    }
    if (!profile.storable()) {
        refuse(TextId::ProfileCannotHold);
        return;
    }
    // Saved while linked to its network: that access point is the profile's first known one.
    if (link_.linkRead() && link_.linkUp() &&
        link_.reading().ssid.view() == std::string_view(profile.configuration.ssid)) {
        profile.accessPoints.add(link_.reading().bssidBytes);
    }

    if (!askName(profile.name)) {
        return;
    }
    // Where nothing can seal a key (Windows before 2000 has no Data Protection API) the profile
    // is saved without one, never with it in the clear: the list marks it, and the user learns
    // why now rather than at the first Apply. Where sealing is there but refuses the key,
    // nothing is saved, as an import of it does: a profile stored without the key it was saved
    // with would look saved and fail when applied.
    const bool keyless = !services_.sealer.available();
    if (keyless) {
        profile.keyUsable = false;
    }
    const ProfileBook::Result result = book_.add(profile);
    bool added = false;
    if (result == ProfileBook::Result::KeyNotSealed) {
        refuse(text(TextId::ProfileNotSaved) + " " + keyNotSealed(profile.name));
    } else {
        added = refuseUnlessDone(result);
    }
    showList({profile.name});
    if (added && keyless && encrypts(profile.encryption.encryptionLevel)) {
        refuse(TextId::ProfileSavedWithoutKey);
    }
}

void ProfilesPage::ApplyProfileButtonClick() {
    if (const Profile* profile = selectedProfile()) {
        // A copy: the list is read again while the profile is applied.
        const Profile chosen = *profile;
        applyProfile(chosen);
    }
}

ApplyOutcome ProfilesPage::applyProfile(const Profile& profile) {
    SettingsService::Change change = settings_.begin(Actor::User, ChangeKind::Profile);
    // Refused before the first write, told unless there is no adapter to apply to.
    if (const ProfileRefusal refusal = change.profileRefusal(profile);
        refusal != ProfileRefusal::None) {
        reports_.showProfileRefusal(refusal);
        return ApplyOutcome::Refused;
    }
    const PollingPause pause(host_);
    // The report comes before the settings pages show the driver key again.
    const ApplyOutcome outcome = change.profile(
        profile, [this](ApplyOutcome done) { reports_.show(done, ApplyRequest::Settings); });
    if (outcome == ApplyOutcome::Applied) {
        host_.showStatusPage();
    }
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
    if (!refuseUnlessDone(book_.rename(oldName, name))) {
        refreshList();
        return;
    }
    if (book_.sameName(settings_.lastProfile(), oldName)) {
        settings_.setLastProfile(name);
    }
    showList({name});
}

void ProfilesPage::DeleteProfileButtonClick() {
    std::vector<std::string> names;
    for (const Profile* profile : selectedProfiles()) {
        names.push_back(profile->name);
    }
    if (names.empty()) {
        refuse(TextId::ProfileNoneSelected);
        return;
    }
    // A deleted profile's sealed key is gone for good: the user confirms the names first.
    if (!messages_.ask(deleteQuestion(names))) {
        return;
    }
    for (const std::string& name : names) {
        if (book_.remove(name) == ProfileBook::Result::StoreRefused) {
            refuse(TextId::ProfileNotSaved);
            break;
        }
        if (book_.sameName(settings_.lastProfile(), name)) {
            settings_.setLastProfile({});
        }
    }
    refreshList();
}

// "Delete the profile Home?", "Delete the profiles Home and Office?", "Delete the profiles A,
// B and C?"
std::string ProfilesPage::deleteQuestion(const std::vector<std::string>& names) const {
    std::string question =
        text(names.size() == 1 ? TextId::ProfileDeleteOne : TextId::ProfileDeleteMany);
    for (std::size_t n = 0; n < names.size(); ++n) {
        if (n > 0) {
            question += n + 1 == names.size() ? " " + text(TextId::ProfileAnd) : std::string(",");
        }
        question += " " + names[n];
    }
    return question + "?";
}

platform::FileQuestion ProfilesPage::fileQuestion(TextId title) const {
    return {text(title).c_str(), text(TextId::ProfileFileType).c_str(), kProfileFileExtension};
}

void ProfilesPage::ExportProfilesButtonClick() {
    std::vector<Profile> chosen;
    for (const Profile* profile : selectedProfiles()) {
        chosen.push_back(*profile);
    }
    if (chosen.empty()) {
        refuse(TextId::ProfileNoneSelected);
        return;
    }
    // An incomplete profile would go out with defaults in place of its damaged values, and come
    // back in as if whole.
    if (std::any_of(chosen.begin(), chosen.end(), [](const Profile& p) { return !p.complete; })) {
        refuse(TextId::ProfileIncomplete);
        return;
    }
    platform::FileQuestion question = fileQuestion(TextId::ProfileExportTitle);
    question.tickCaption = text(TextId::ProfileIncludeKeys).c_str();
    question.tickWarning = text(TextId::ProfileKeysInTheClear).c_str();
    std::string path;
    bool includeKeys = false;
    if (!services_.dialogs.chooseSaveFile(question, path, includeKeys)) {
        return;
    }
    exportTo(chosen, path, includeKeys);
}

bool ProfilesPage::exportTo(const std::vector<Profile>& profiles, const std::string& path,
                            bool includeKeys) {
    std::string bytes = writeProfileFile(profiles, includeKeys);
    const platform::WriteResult written = services_.files.write(path.c_str(), bytes);
    secureZero(std::span<char>(bytes.data(), bytes.size()));
    if (!written.ok()) {
        // A file left under another name is told also for a command, which is otherwise
        // silent: nobody else knows where it is (and it may hold the keys in the clear).
        if (telling_ || written.leftElsewhere()) {
            messages_.show(writeFailureText(texts_, TextId::ProfileNotWritten, written),
                           platform::MessageIcon::Warning);
        }
        return false;
    }
    return true;
}

bool ProfilesPage::exportEveryProfile(const std::string& path, bool includeKeys) {
    const Quiet quiet(telling_);
    refreshList();
    const std::vector<Profile>& profiles = book_.profiles();
    if (std::any_of(profiles.begin(), profiles.end(),
                    [](const Profile& p) { return !p.complete; })) {
        return false;
    }
    return exportTo(profiles, path, includeKeys);
}

void ProfilesPage::importDeployedProfiles(const std::string& path) {
    if (path.empty()) {
        return;
    }
    std::string bytes;
    const long read = services_.files.read(path.c_str(), kMaxProfileFileBytes, bytes);
    if (read != platform::win32code::kSuccess && read != platform::win32code::kFileTooLarge) {
        // None there, or one this user may not read: nothing to import, nothing to remember.
        secureZero(std::span<char>(bytes.data(), bytes.size()));
        return;
    }
    const std::string mark = read == platform::win32code::kSuccess ? deployedFileMark(bytes)
                                                                   : std::string(kTooLargeMark);
    std::vector<platform::UserValue> values;
    std::string remembered;
    const bool marked =
        services_.store.values(kDeploymentKey, values) == platform::win32code::kSuccess &&
        readUserString(values, kDeployedProfilesValue, remembered);
    if (marked && remembered == mark) {
        secureZero(std::span<char>(bytes.data(), bytes.size()));
        return;  // dealt with at an earlier start
    }
    ImportOutcome outcome = ImportOutcome::Refused;
    if (marked && remembered == kEarlierVersionMark) {
        // An earlier version dealt with the file it found, whatever came of it: that is taken
        // to be this one, which is remembered by its own mark from now on.
    } else if (read == platform::win32code::kSuccess) {
        outcome = importBytes(bytes);
    } else {
        refuseImport(0, text(TextId::ProfileFileTooLarge));
    }
    secureZero(std::span<char>(bytes.data(), bytes.size()));
    if (outcome != ImportOutcome::Failed) {
        services_.store.update(
            kDeploymentKey,
            {kDeployedProfilesValue, platform::RegValueType::String, {mark.begin(), mark.end()}},
            platform::UserStore::KeyMissing::Make);
    }
}

bool ProfilesPage::importProfilesFile(const std::string& path) {
    const Quiet quiet(telling_);
    return importFrom(path) == ImportOutcome::Imported;
}

void ProfilesPage::refuseImport(std::size_t line, const std::string& detail) {
    if (!telling_) {
        return;
    }
    std::string message = text(TextId::ProfileNotImported);
    if (line > 0) {
        message += " " + text(TextId::ProfileFileLine) + " " + std::to_string(line) + ":";
    }
    message += " " + detail;
    messages_.show(message, platform::MessageIcon::Warning);
}

void ProfilesPage::ImportProfilesButtonClick() {
    std::string path;
    if (!services_.dialogs.chooseOpenFile(fileQuestion(TextId::ProfileImportTitle), path)) {
        return;
    }
    importFrom(path);
}

ProfilesPage::ImportOutcome ProfilesPage::importFrom(const std::string& path) {
    std::string bytes;
    const long read = services_.files.read(path.c_str(), kMaxProfileFileBytes, bytes);
    if (read == platform::win32code::kFileTooLarge) {
        refuseImport(0, text(TextId::ProfileFileTooLarge));
        return ImportOutcome::Refused;
    }
    if (read != platform::win32code::kSuccess) {
        refuse(TextId::ProfileNotRead);
        return ImportOutcome::Failed;
    }
    return importBytes(bytes);
}

ProfilesPage::ImportOutcome ProfilesPage::importBytes(std::string& bytes) {
    const ProfileFileReading reading = readProfileFile(bytes, services_.store);
    secureZero(std::span<char>(bytes.data(), bytes.size()));
    if (reading.fault != ProfileFileFault::None) {
        std::string detail = text(faultText(reading.fault));
        if (reading.fault == ProfileFileFault::MissingValue) {
            detail += " " + reading.missingValue;
        }
        refuseImport(reading.line, detail);
        return ImportOutcome::Refused;
    }
    std::vector<Profile> profiles;
    for (const ProfileFileEntry& entry : reading.entries) {
        profiles.push_back(entry.profile);
    }
    std::size_t failed = 0;
    ImportOutcome outcome = ImportOutcome::Refused;
    switch (book_.addAll(profiles, failed)) {
        case ProfileBook::Result::Done:
            outcome = ImportOutcome::Imported;
            break;
        case ProfileBook::Result::NameTaken:
            refuseImport(reading.entries[failed].line, text(TextId::ProfileNameTaken));
            break;
        case ProfileBook::Result::BadName:
            refuseImport(reading.entries[failed].line, text(TextId::ProfileBadName));
            break;
        case ProfileBook::Result::KeyNotSealed:
            refuseImport(reading.entries[failed].line,
                         keyNotSealed(reading.entries[failed].profile.name));
            outcome = ImportOutcome::Failed;
            break;
        case ProfileBook::Result::NotFound:
        case ProfileBook::Result::StoreRefused:
            refuseImport(0, text(TextId::ProfileNotSaved));
            outcome = ImportOutcome::Failed;
            break;
    }
    refreshList();
    return outcome;
}

void ProfilesPage::ProfilesStringGridKeyPress(char& key) {
    if (key == kCarriageReturn) {
        ApplyProfileButtonClick();
    } else if (key == kSpace) {
        AutoConnectTickBoxClick();
    }
}

}  // namespace wlan
