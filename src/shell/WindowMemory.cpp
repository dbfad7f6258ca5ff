// The window's place and page as the user left them, read at start-up and kept as the window
// goes (the per-user values of core/UserValues.h).
#include "core/UserValues.h"
#include "shell/MainForm.h"

namespace wlan {

TMainForm::SavedWindow TMainForm::loadSavedWindow() {
    SavedWindow saved;
    if (profileServices_ == nullptr) {
        return saved;
    }
    const UserValueKey window(profileServices_->store, userValueRow(UserValueId::WindowLeft).key);
    std::int32_t left = 0;
    std::int32_t top = 0;
    if (window.number(UserValueId::WindowLeft, left) &&
        window.number(UserValueId::WindowTop, top)) {
        saved.place = {left, top};
        saved.hasPlace = true;
    }
    std::int32_t page = 0;
    if (window.number(UserValueId::WindowPage, page)) {
        saved.page = page;
    }
    return saved;
}

void TMainForm::saveWindow() {
    if (profileServices_ == nullptr) {
        return;
    }
    // In the tray the Status page is the active one by rule; the user's page is the one before.
    const int page = TrayIcon1.minimized() ? pageBeforeTray_ : MainPageControl.activePageIndex();
    platform::UserStore& store = profileServices_->store;
    if (storeUserValue(store, UserValueId::WindowPage, page) != platform::win32code::kSuccess ||
        !MainForm.hasPlace()) {
        return;
    }
    if (storeUserValue(store, UserValueId::WindowLeft, MainForm.place().left) ==
        platform::win32code::kSuccess) {
        storeUserValue(store, UserValueId::WindowTop, MainForm.place().top);
    }
}

}  // namespace wlan
