// The tray icon with its pictures and its menu: the image list the pictures come from, the
// icon's registration, picture and tip, minimizing to and restoring from the tray, the menu's
// items, and the user's clicks on the icon and the menu.
#include "ui/win32/Win32Binding.h"

#include <commctrl.h>
#include <shellapi.h>

#include <span>

#include "ui/win32/BindingDetail.h"
#include "ui/win32/NativeText.h"
#include "ui/win32/RuntimeApi.h"

namespace wlan::ui::win32 {
using namespace detail;

namespace {

// The notification area shows small icons: 16 x 16 at 96 DPI, larger on a screen of more DPI.
int trayIconSize() {
    const int size = GetSystemMetrics(SM_CXSMICON);
    return size > 0 ? size : 16;
}
// The tray menu's choices carry commands from here on: control ids stay far below, and menu
// commands are 16 bits.
constexpr UINT_PTR kTrayChoiceCommand = 0x7000;
constexpr std::size_t kTrayChoiceCount = 256;
// The switches' submenu after them.
constexpr UINT_PTR kTrayToggleCommand = kTrayChoiceCommand + kTrayChoiceCount;
constexpr std::size_t kTrayToggleCount = 16;
// A balloon stays this long unless the user closes it (the shell holds it within 10 to 30 s).
constexpr UINT kBalloonTimeoutMs = 10000;
// NIN_BALLOONUSERCLICK (WM_USER + 5): the shell's word that the user clicked the balloon, which
// the headers give only for later shells than the one the program is built for.
constexpr UINT kBalloonUserClick = WM_USER + 5;

// The tray tip, cut to the field the shell reads: 128 bytes with this structure, 64 with the
// first one (the shells of Windows 95 and NT 4 know no other). In a double-byte code page the
// cut keeps whole characters.
void copyTrayTip(NOTIFYICONDATAA& data, std::string_view tip) {
    const std::size_t field =
        data.cbSize >= NOTIFYICONDATAA_V2_SIZE ? sizeof(data.szTip) : std::size_t{64};
    copyCutToField(tip, std::span<char>(data.szTip, field),
                   [](char c) { return IsDBCSLeadByte(static_cast<BYTE>(c)) != FALSE; });
}

}  // namespace

void Win32Binding::createTrayImages() {
    const int size = trayIconSize();
    trayImages_.reset(ImageList_Create(size, size, ILC_COLOR32 | ILC_MASK, ImageList::kCount, 0));
    if (!trayImages_) {
        throw AppError("Cannot create the tray image list.");
    }
    for (int index = 0; index < ImageList::kCount; ++index) {
        // A place for the picture first: only an existing entry can be replaced.
        ImageList_AddIcon(trayImages_.get(), applicationIcon());
        pushTrayImage(index);
    }
}

void Win32Binding::createTrayMenu() {
    trayMenu_.reset(CreatePopupMenu());
    if (!trayMenu_) {
        throw AppError("Cannot create the tray menu.");
    }
    for (MenuItem* item : menuItems_) {
        if (item->separator()) {
            AppendMenuA(trayMenu_.get(), MF_SEPARATOR, 0, nullptr);
            continue;
        }
        NativeText caption(item->caption());
        UINT flags = MF_STRING | (item->enabled() ? MF_ENABLED : MF_GRAYED);
        AppendMenuA(trayMenu_.get(), flags, static_cast<UINT_PTR>(item->id()), caption.c_str());
    }
}

void Win32Binding::trayChanged(Component& component, Aspect aspect, int detail) {
    switch (aspect) {
        case Aspect::Text:
        case Aspect::Enabled:
            if (component.kind() == Kind::MenuItem) {
                pushMenuItem(static_cast<MenuItem&>(component));
            }
            break;
        case Aspect::IconIndex:
            showTrayIcon(NIM_MODIFY);
            break;
        case Aspect::Image:
            if (detail >= 0 && detail < ImageList::kCount) {
                pushTrayImage(detail);
            }
            break;
        case Aspect::TrayState:
            pushTrayState();
            break;
        case Aspect::Hint:
            pushTrayTip();
            break;
        case Aspect::Balloon:
            pushBalloon();
            break;
        default:
            break;
    }
}

void Win32Binding::pushTrayImage(int index) {
    HICON replacement = toIcon(imageList_->replacedBy(index));
    if (replacement != nullptr) {
        // The list keeps its own copy; the caller releases its icon.
        ImageList_ReplaceIcon(trayImages_.get(), index, replacement);
    } else {
        int resource = options_.trayImageResources[index];
        UniqueIcon builtIn(resource == 0 ? nullptr
                                         : static_cast<HICON>(LoadImageA(
                                               instance_, MAKEINTRESOURCEA(resource), IMAGE_ICON,
                                               trayIconSize(), trayIconSize(), LR_DEFAULTCOLOR)));
        ImageList_ReplaceIcon(trayImages_.get(), index,
                              builtIn ? builtIn.get() : applicationIcon());
    }
    if (alive_ && trayIcon_ != nullptr && trayIcon_->iconIndex() == index) {
        showTrayIcon(NIM_MODIFY);
    }
}

void Win32Binding::showTrayIcon(DWORD command) {
    if (trayIcon_ == nullptr || window_ == nullptr) {
        return;
    }
    if (!trayRegistered_) {
        command = NIM_ADD;
    }
    NOTIFYICONDATAA data{};
    data.cbSize = notifyIconDataSize();
    data.hWnd = window_;
    data.uID = static_cast<UINT>(trayIcon_->id());
    data.uFlags = NIF_ICON | NIF_MESSAGE | NIF_TIP;
    data.uCallbackMessage = options_.trayCallbackMessage;
    copyTrayTip(data, trayIcon_->hint());
    // An index outside the list shows an empty icon. The shell keeps its own copy.
    UniqueIcon icon(ImageList_GetIcon(trayImages_.get(), trayIcon_->iconIndex(), ILD_NORMAL));
    data.hIcon = icon.get();
    if (command == NIM_MODIFY && redrawTrayByHiding_) {
        // Wine's own tray window paints a changed icon over the old one without erasing it,
        // so the old picture shows through the new one's transparent pixels. Hiding the icon
        // for a moment gets it a freshly painted window there.
        NOTIFYICONDATAA hide = data;
        hide.uFlags = NIF_STATE;
        hide.dwState = NIS_HIDDEN;
        hide.dwStateMask = NIS_HIDDEN;
        Shell_NotifyIconA(NIM_MODIFY, &hide);
        data.uFlags |= NIF_STATE;
        data.dwState = 0;
        data.dwStateMask = NIS_HIDDEN;
    }
    BOOL done = Shell_NotifyIconA(command, &data);
    if (command == NIM_ADD) {
        trayRegistered_ = done != FALSE;
    }
}

// A changed tip alone: the picture stays, so Wine's tray needs no repaint.
void Win32Binding::pushTrayTip() {
    if (trayIcon_ == nullptr || window_ == nullptr || !trayRegistered_) {
        return;
    }
    NOTIFYICONDATAA data{};
    data.cbSize = notifyIconDataSize();
    data.hWnd = window_;
    data.uID = static_cast<UINT>(trayIcon_->id());
    data.uFlags = NIF_TIP;
    copyTrayTip(data, trayIcon_->hint());
    Shell_NotifyIconA(NIM_MODIFY, &data);
}

void Win32Binding::removeTrayIcon() {
    if (!trayRegistered_) {
        return;
    }
    NOTIFYICONDATAA data{};
    data.cbSize = notifyIconDataSize();
    data.hWnd = window_;
    data.uID = static_cast<UINT>(trayIcon_->id());
    Shell_NotifyIconA(NIM_DELETE, &data);
    trayRegistered_ = false;
}

void Win32Binding::pushTrayState() {
    if (trayIcon_->minimized()) {
        // The tick minimizes again every second while no adapter is usable; a window already
        // in the tray is left alone, or showing it for a moment would close an open tray menu.
        if (!IsWindowVisible(window_) && IsIconic(window_)) {
            return;
        }
        // Minimized first, so the window restores to where it was; hidden to leave the taskbar.
        ShowWindow(window_, SW_MINIMIZE);
        ShowWindow(window_, SW_HIDE);
    } else {
        ShowWindow(window_, SW_RESTORE);
        ShowWindow(window_, SW_SHOW);
        SetForegroundWindow(window_);
    }
}

void Win32Binding::pushMenuItem(const MenuItem& item) {
    if (!trayMenu_ || item.separator()) {
        return;
    }
    NativeText caption(item.caption());
    UINT flags = MF_BYCOMMAND | MF_STRING | (item.enabled() ? MF_ENABLED : MF_GRAYED);
    auto id = static_cast<UINT_PTR>(item.id());
    ModifyMenuA(trayMenu_.get(), static_cast<UINT>(id), flags, id, caption.c_str());
}

// A restarted shell has forgotten every icon.
void Win32Binding::taskbarRestarted() {
    if (alive_ && trayIcon_ != nullptr) {
        trayRegistered_ = false;
        showTrayIcon(NIM_ADD);
    }
}

void Win32Binding::handleTrayCallback(LPARAM lParam) {
    if (trayIcon_ == nullptr) {
        return;
    }
    switch (LOWORD(lParam)) {
        case WM_LBUTTONDBLCLK:
            runGuarded([&] { trayIcon_->userDoubleClicked(); });
            break;
        case WM_RBUTTONUP:
            openTrayMenu();
            break;
        case kBalloonUserClick:
            runGuarded([&] { trayIcon_->userClickedBalloon(); });
            break;
        default:
            break;
    }
}

void Win32Binding::openTrayMenu() {
    if (!trayMenu_) {
        return;
    }
    runGuarded([&] { trayIcon_->menuOpening(); });
    pushTrayChoices();
    POINT at{};
    GetCursorPos(&at);
    // Without the foreground the menu would not close when the user clicks elsewhere; the
    // empty message afterwards lets the menu's own loop end cleanly.
    SetForegroundWindow(window_);
    TrackPopupMenu(trayMenu_.get(), TPM_RIGHTBUTTON, at.x, at.y, 0, window_, nullptr);
    PostMessageA(window_, WM_NULL, 0, 0);
}

namespace {

// A menu item's caption from a name the user gave: an ampersand marks no mnemonic, doubled the
// menu shows it.
std::string literalCaption(std::string_view name) {
    std::string shown;
    for (char c : name) {
        shown += c;
        if (c == '&') {
            shown += '&';
        }
    }
    return shown;
}

}  // namespace

// The submenus above the tray menu's items, made again from the tray icon's choices and
// switches each time it opens; one goes while it has no items. Their items' commands follow
// kTrayChoiceCommand and kTrayToggleCommand, above every control's id.
void Win32Binding::pushTrayChoices() {
    for (; traySubmenusShown_ > 0; --traySubmenusShown_) {
        DeleteMenu(trayMenu_.get(), 0, MF_BYPOSITION);  // destroys the submenu too
    }
    struct Item {
        std::string caption;
        bool checked;
    };
    auto insert = [&](std::string_view title, const std::vector<Item>& items, UINT_PTR first) {
        if (items.empty()) {
            return;
        }
        UniqueMenu submenu(CreatePopupMenu());
        if (!submenu) {
            return;
        }
        for (std::size_t i = 0; i < items.size(); ++i) {
            NativeText caption(items[i].caption);
            AppendMenuA(submenu.get(), MF_STRING | (items[i].checked ? MF_CHECKED : 0U), first + i,
                        caption.c_str());
        }
        NativeText caption(title);
        if (InsertMenuA(trayMenu_.get(), static_cast<UINT>(traySubmenusShown_),
                        MF_BYPOSITION | MF_POPUP | MF_STRING,
                        reinterpret_cast<UINT_PTR>(submenu.get()), caption.c_str())) {
            submenu.release();  // the tray menu owns it now
            ++traySubmenusShown_;
        }
    };
    std::vector<Item> choices;
    const auto& names = trayIcon_->choices();
    for (std::size_t i = 0; i < names.size() && i < kTrayChoiceCount; ++i) {
        choices.push_back(
            {literalCaption(names[i]), static_cast<int>(i) == trayIcon_->checkedChoice()});
    }
    insert(trayIcon_->choicesCaption(), choices, kTrayChoiceCommand);
    std::vector<Item> toggles;
    const auto& switches = trayIcon_->toggles();
    for (std::size_t i = 0; i < switches.size() && i < kTrayToggleCount; ++i) {
        toggles.push_back({switches[i].caption, switches[i].on});
    }
    insert(trayIcon_->togglesCaption(), toggles, kTrayToggleCommand);
}

// A balloon over the icon (NIF_INFO, which the shells of Windows 2000 and Me and later know), cut
// to the record's fields: 64 bytes of title, 256 of text. The older shells show none: there the
// tip alone tells the state.
void Win32Binding::pushBalloon() {
    if (trayIcon_ == nullptr || window_ == nullptr || !trayRegistered_ || !shellBalloons()) {
        return;
    }
    NOTIFYICONDATAA data{};
    data.cbSize = notifyIconDataSize();
    data.hWnd = window_;
    data.uID = static_cast<UINT>(trayIcon_->id());
    data.uFlags = NIF_INFO;
    data.uTimeout = kBalloonTimeoutMs;
    data.dwInfoFlags = NIIF_INFO;
    const auto wholeCharacters = [](char c) {
        return IsDBCSLeadByte(static_cast<BYTE>(c)) != FALSE;
    };
    copyCutToField(trayIcon_->balloonTitle(),
                   std::span<char>(data.szInfoTitle, sizeof(data.szInfoTitle)), wholeCharacters);
    copyCutToField(trayIcon_->balloonText(), std::span<char>(data.szInfo, sizeof(data.szInfo)),
                   wholeCharacters);
    Shell_NotifyIconA(NIM_MODIFY, &data);
}

// The tray menu's items carry their component's id as their command.
bool Win32Binding::menuCommand(int id) {
    if (trayIcon_ != nullptr && id >= static_cast<int>(kTrayChoiceCommand) &&
        id < static_cast<int>(kTrayChoiceCommand + kTrayChoiceCount)) {
        runGuarded([&] { trayIcon_->userChose(id - static_cast<int>(kTrayChoiceCommand)); });
        return true;
    }
    if (trayIcon_ != nullptr && id >= static_cast<int>(kTrayToggleCommand) &&
        id < static_cast<int>(kTrayToggleCommand + kTrayToggleCount)) {
        runGuarded([&] { trayIcon_->userToggled(id - static_cast<int>(kTrayToggleCommand)); });
        return true;
    }
    for (MenuItem* item : menuItems_) {
        if (item->id() == id) {
            runGuarded([&] { item->click(); });
            return true;
        }
    }
    return false;
}

}  // namespace wlan::ui::win32
