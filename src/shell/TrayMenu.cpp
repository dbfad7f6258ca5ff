// The tray menu's handlers: Restore, the list of profiles to apply, and the window's way into the
// tray.
#include "shell/MainForm.h"

namespace wlan {

void TMainForm::Restore1Click() {
    TrayIcon1.restore();
}

// The tray menu lists the user's profiles as they are stored now, the last applied checked.
void TMainForm::TrayIcon1MenuOpening() {
    profiles.refreshList();
    std::vector<std::string> names;
    int checked = -1;
    for (const Profile& profile : profiles.book().profiles()) {
        if (profiles.book().sameName(profile.name, settings.lastProfile())) {
            checked = static_cast<int>(names.size());
        }
        names.push_back(profile.name);
    }
    TrayIcon1.setChoices(ProfilesTabSheet.caption(), std::move(names), checked);
}

// A profile chosen in the tray menu is applied as Apply applies it; the window stays where it
// is. By name, from the store as it is now: one removed since the menu opened applies nothing.
void TMainForm::TrayIcon1Choose(int index) {
    const std::string name = TrayIcon1.choices()[static_cast<std::size_t>(index)];
    profiles.refreshList();
    if (const Profile* profile = profiles.book().find(name)) {
        const Profile chosen = *profile;
        profiles.applyProfile(chosen);
    }
}

void TMainForm::TrayIcon1Minimize() {
    pageBeforeTray_ = MainPageControl.activePageIndex();
    MainPageControl.setActivePage(StatusTabSheet);
}

}  // namespace wlan
