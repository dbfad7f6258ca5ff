#pragma once
// The Profiles page: the user's network profiles in a list, saved from what the Configuration
// and Encryption pages hold (asked through their choices), applied through the settings service
// as Change followed by Modify would apply them, renamed and deleted.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ControlFactory.h"
#include "app/MessageRoute.h"
#include "app/Page.h"
#include "app/PageHost.h"
#include "app/Texts.h"
#include "core/AutoConnect.h"
#include "core/LinkStatus.h"
#include "core/SettingsChoices.h"
#include "core/SettingsService.h"
#include "pages/ApplyReport.h"
#include "platform/UserStore.h"
#include "settings/Profiles.h"
#include "ui/Controls.h"

namespace wlan {

// What the page needs of the system: the per-user store, the sealing of keys, the dialogs, and
// the files profiles are exported to and imported from.
struct ProfileServices {
    platform::UserStore& store;
    platform::SecretSealer& sealer;
    platform::Dialogs& dialogs;
    platform::UserFiles& files;
};

class ProfilesPage final : public Page {
  public:
    ProfilesPage(ui::TabSheet* sheet, SettingsService& settings, PageHost& host,
                 MessageRoute& messages, ApplyReport& reports, const Texts& texts,
                 ConfigurationChoice& configuration, EncryptionChoice& encryption,
                 const LinkStatus& link, ProfileServices services);
    ProfilesPage(const ProfilesPage&) = delete;
    ProfilesPage& operator=(const ProfilesPage&) = delete;

    // Page: the list is read again each time the page is shown.
    void listControls(std::vector<ui::Component*>& out) override;
    void shown() override { ProfilesTabSheetShow(); }

    void ProfilesTabSheetShow();
    void SaveProfileButtonClick();
    void ApplyProfileButtonClick();
    void RenameProfileButtonClick();
    void DeleteProfileButtonClick();
    void ExportProfilesButtonClick();
    void ImportProfilesButtonClick();
    void ProfilesStringGridKeyPress(char& key);
    void MoveUpProfileButtonClick() { moveHighlighted(-1); }
    void MoveDownProfileButtonClick() { moveHighlighted(+1); }
    // Ticks or unticks the highlighted profile for automatic connection (also Space on the
    // list).
    void AutoConnectTickBoxClick();
    // Pins the highlighted profile to its known access points, or lets it meet new ones.
    void PinTickBoxClick();

    // The question before a profile joins an access point new for it: shown on the page (the
    // line and Connect / Ignore) until answered or replaced. Connect applies the profile as
    // Apply does and, once applied, remembers the access point for it; Ignore remembers the
    // refusal, and nothing is applied. Either way onQuestionAnswered follows.
    void ask(const JoinQuestion& question);
    bool asking() const { return asking_; }
    // The question's profile becomes the highlighted row (the balloon's click leads here).
    void highlightQuestion();
    void ConnectQuestionButtonClick();
    void IgnoreQuestionButtonClick();
    std::function<void()> onQuestionAnswered;
    // The profile was joined with `bssid` (whoever applied it): known for it from now on.
    void rememberJoined(std::string_view name, const Bssid& bssid);

    // The user applies a profile (Apply, a double click, the tray menu): the settings service
    // checks it, stores and sends it (SettingsService::Change::profile); every refusal is told,
    // the report shown, and on success the Status page. (A command and the automatic connection
    // apply through the service alone, with nothing shown.)
    ApplyOutcome applyProfile(const Profile& profile);
    // A command from the command line or another process: every profile written to `path` (the
    // keys only with `includeKeys`), or a profile file imported all or none. Nothing is asked
    // or shown, except where a failed write left the file that was there or the new one under
    // another name; false when refused.
    bool exportEveryProfile(const std::string& path, bool includeKeys);
    bool importProfilesFile(const std::string& path);
    // The profiles an administrator installed with the program (`path`, default.wlp in the
    // program's folder), imported all or none at a start that finds the file. The file is
    // remembered per user (kDeploymentKey: its size and a hash of its bytes) once it is dealt
    // with: imported, or refused for good (not a profiles file, a wrong line, a name the user
    // has already, too large), which the user is told once. A remembered file is not imported
    // again, so that profiles the user deleted do not come back; a new file is. What may go
    // through another time leaves nothing remembered and is tried again at the next start: a
    // file the user may not read (imports nothing, says nothing), a write the store refused, a
    // key that could not be sealed (both told). An earlier version's mark ("1", written
    // whatever came of the import) stands for the file found now.
    void importDeployedProfiles(const std::string& path);

    // Re-reads the user's profiles and lists them. The profiles selected before stay selected
    // (by name) while they are there; with none of them left the current row alone is, so
    // that the list never holds a selection it does not show.
    void refreshList();

    const ProfileBook& book() const { return book_; }

    WLAN_PROFILES_PAGE_CONTROLS(WLAN_CONTROL_MEMBER)
    WLAN_PROFILES_PAGE_LATER_CONTROLS(WLAN_CONTROL_MEMBER)
    WLAN_PROFILES_PAGE_PIN_CONTROLS(WLAN_CONTROL_MEMBER)

  private:
    const std::string& text(TextId id) const { return texts_[id]; }
    void moveHighlighted(int step);
    bool exportTo(const std::vector<Profile>& profiles, const std::string& path, bool includeKeys);
    // What came of an import, all or none: the profiles are in; the file cannot be imported as
    // it is (too large, a fault in it, a name bad or taken); or it may go through another time
    // (the file could not be read, the store refused a write, a key could not be sealed).
    enum class ImportOutcome : std::uint8_t { Imported, Refused, Failed };
    ImportOutcome importFrom(const std::string& path);
    // The file's bytes read; they are wiped.
    ImportOutcome importBytes(std::string& bytes);
    // Keeps the page from telling the user of refusals while it lives (when `quiet`).
    class Quiet {
      public:
        explicit Quiet(bool& telling, bool quiet = true) : telling_(telling), was_(telling) {
            if (quiet) {
                telling_ = false;
            }
        }
        ~Quiet() { telling_ = was_; }
        Quiet(const Quiet&) = delete;
        Quiet& operator=(const Quiet&) = delete;

      private:
        bool& telling_;
        bool was_;
    };
    // The tick box of `flag` clicked: the highlighted profile's flag switched by `set`.
    void switchHighlighted(bool Profile::*flag,
                           ProfileBook::Result (ProfileBook::*set)(std::string_view, bool));
    // The tick boxes show the highlighted profile's ticks, the label its known access points.
    void showAutoTick();
    // The question's line and buttons shown, or hidden while there is none.
    void showQuestion();
    // Ends the open question after the user's answer.
    void endQuestion();
    void refuse(TextId id);
    void refuse(const std::string& message);
    // Why nothing was stored: the profile's key could not be sealed ("... the profile Office.").
    std::string keyNotSealed(const std::string& name) const;
    // True for a store change that was done; otherwise tells the user why it was not.
    bool refuseUnlessDone(ProfileBook::Result result);
    // Lists the profiles again, the ones named `select` selected (none there: as refreshList).
    void showList(const std::vector<std::string>& select);
    // The profile of the list's highlighted row (Grid::highlightedRow); null, the user told,
    // when none is.
    const Profile* selectedProfile();
    // The profiles of the list's selected rows, first to last.
    std::vector<const Profile*> selectedProfiles() const;
    // Tells the user that nothing was imported, and why: `detail`, after the line when there
    // is one.
    void refuseImport(std::size_t line, const std::string& detail);
    platform::FileQuestion fileQuestion(TextId title) const;
    std::string deleteQuestion(const std::vector<std::string>& names) const;
    bool askName(std::string& name);

    SettingsService& settings_;
    PageHost& host_;
    MessageRoute& messages_;
    ApplyReport& reports_;
    const Texts& texts_;
    ConfigurationChoice& configuration_;
    EncryptionChoice& encryption_;
    const LinkStatus& link_;
    ProfileServices services_;
    ProfileBook book_;
    // Refusals are told to the user (false while a command imports or exports).
    bool telling_ = true;
    JoinQuestion question_;
    bool asking_ = false;
};

}  // namespace wlan
