// wlandrive's commands for the tray icon in Wine's system tray, the tray menu, and the
// window's ways in and out of the tray (minimize, a double click on the icon, menu commands).
#include <windows.h>
// windows.h first: the headers below need its types.
#include <commctrl.h>

#include <chrono>

#include "Command.h"
#include "Input.h"

namespace wlandrive {

namespace {

HWND wineTrayWindow() {
    HWND tray = FindWindowA(nullptr, "Wine System Tray");
    if (tray == nullptr) {
        fail("no Wine System Tray window");
    }
    return tray;
}

// Screen position of the middle of the tray's first icon: Wine lays the icons out from the left
// of the tray window's client area, each a small icon with a 2-pixel border around it.
POINT trayIconCentre() {
    HWND tray = wineTrayWindow();
    POINT origin{0, 0};
    ClientToScreen(tray, &origin);
    const int width = GetSystemMetrics(SM_CXSMICON) + 4;
    const int height = GetSystemMetrics(SM_CYSMICON) + 4;
    return {origin.x + width / 2, origin.y + height / 2};
}

// The text of a tip the tray shows now: a visible tooltip window of the tray's process. Its
// text is the tip of the tool it shows (Wine's tooltips answer WM_GETTEXT with it).
std::string shownTrayTip(unsigned timeoutMs) {
    const DWORD trayProcess = processOf(wineTrayWindow());
    std::string shown;
    waitFor(timeoutMs, [&] {
        for (HWND tip : windowsOfClass(trayProcess, TOOLTIPS_CLASSA)) {
            shown = toAnsi(windowTextW(tip, timeoutMs));
            if (!shown.empty()) {
                return true;
            }
        }
        return false;
    });
    if (shown.empty()) {
        fail("the tray shows no tip (rest the pointer on the icon first: tray-point)");
    }
    return shown;
}

// The program's open popup menu; opens the tray menu (right button released over the icon)
// when none is.
HWND openMenu(Driver& d) {
    const std::vector<HWND> open = windowsOfClass(d.pid(), kMenuClass);
    if (!open.empty()) {
        return open.front();
    }
    PostMessageW(d.window(), wlan::ids::kTrayCallbackMessage, 0, WM_RBUTTONUP);
    HWND menu = nullptr;
    if (!d.waitUntil([&] {
            const auto menus = windowsOfClass(d.pid(), kMenuClass);
            menu = menus.empty() ? nullptr : menus.front();
            return menu != nullptr;
        })) {
        fail("the tray menu did not open within " + std::to_string(d.timeoutMs) + " ms");
    }
    return menu;
}

// The program's poll tick can run inside the menu's modal loop (the loop dispatches the timer)
// and let waiting messages run, which hands keys meant for the menu to the menu window's own
// procedure, where they are lost as a user's would be. So the keys, chosen to mean the same
// when they arrive twice (Home, End, Return, Escape), are posted again every half second until
// the menu closes.
void closeMenu(Driver& d, HWND menu, const std::vector<WORD>& keys) {
    const auto closed = [&] { return !IsWindow(menu) || !IsWindowVisible(menu); };
    const auto deadline = Clock::now() + std::chrono::milliseconds(d.timeoutMs);
    do {
        for (WORD vk : keys) {
            postKey(menu, vk);
        }
        if (waitFor(500, closed)) {
            return;
        }
    } while (Clock::now() < deadline);
    fail("the tray menu stayed open");
}

// The menu posts the chosen item's WM_COMMAND to the window as it closes. A sent message is
// handled before waiting posted ones, so one round trip is no proof that the command ran; two,
// with a pause between, let the window's thread reach its message loop again.
void settle(HWND window, unsigned timeoutMs) {
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, timeoutMs, &ignored);
    Sleep(50);
    SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, timeoutMs, &ignored);
}

void trayMenu(Driver& d, const Args&) {
    openMenu(d);
}

void menuChoose(Driver& d, const Args& a) {
    std::vector<WORD> keys;
    if (a[0] == "restore") {
        // The item above the last, past the separator: counted from the end, since a submenu
        // of profiles comes first when there are profiles.
        keys = {VK_END, VK_UP, VK_RETURN};
    } else if (a[0] == "exit") {
        keys = {VK_END, VK_RETURN};  // the last
    } else {
        throw UsageError("menu-choose takes restore or exit");
    }
    const HWND window = d.window();
    closeMenu(d, openMenu(d), keys);
    settle(window, d.timeoutMs);
}

// Opens the tray menu and the submenu of its first item (Home selects the item, Right opens
// its submenu); both keys mean the same when they arrive again.
HWND openSubmenu(Driver& d) {
    const HWND menu = openMenu(d);
    const auto opened = [&] { return windowsOfClass(d.pid(), kMenuClass).size() >= 2; };
    const auto deadline = Clock::now() + std::chrono::milliseconds(d.timeoutMs);
    do {
        postKey(menu, VK_HOME);
        postKey(menu, VK_RIGHT);
        if (waitFor(500, opened)) {
            return menu;
        }
    } while (Clock::now() < deadline);
    fail("the tray menu's first item opened no submenu");
}

void menuSubmenu(Driver& d, const Args&) {
    openSubmenu(d);
}

// The keys that choose item `item` (1..) of an open menu: Home first, so that the whole
// sequence means the same when it arrives again.
std::vector<WORD> itemKeys(const std::string& number, const char* command) {
    const long long item = requireInt(number, "N");
    if (item < 1 || item > 256) {
        throw UsageError(std::string(command) + " takes an item number from 1");
    }
    std::vector<WORD> keys{VK_HOME};
    keys.insert(keys.end(), static_cast<std::size_t>(item - 1), VK_DOWN);
    keys.push_back(VK_RETURN);
    return keys;
}

void menuChooseSub(Driver& d, const Args& a) {
    const std::vector<WORD> keys = itemKeys(a[0], "menu-choose-sub");
    const HWND window = d.window();
    closeMenu(d, openSubmenu(d), keys);
    settle(window, d.timeoutMs);
}

// An item of the menu that is open (a grid row's menu, after context-menu), as a user chooses
// it with the keyboard.
void menuChooseItem(Driver& d, const Args& a) {
    const std::vector<WORD> keys = itemKeys(a[0], "menu-choose-item");
    const std::vector<HWND> open = windowsOfClass(d.pid(), kMenuClass);
    if (open.empty()) {
        fail("no menu of the program is open");
    }
    const HWND window = d.window();
    closeMenu(d, open.front(), keys);
    settle(window, d.timeoutMs);
}

void menuClose(Driver& d, const Args&) {
    const auto menus = windowsOfClass(d.pid(), kMenuClass);
    if (!menus.empty()) {
        closeMenu(d, menus.front(), {VK_ESCAPE});
    }
}

void menuOpen(Driver& d, const Args&) {
    emit(yesNo(!windowsOfClass(d.pid(), kMenuClass).empty()));
}

void command(Driver& d, const Args& a) {
    d.reportBox(d.sendWatched(d.window(), WM_COMMAND, MAKEWPARAM(Driver::controlId(a[0]), 0), 0));
}

// Wine's tray paints a changed icon over the old one without erasing it, so the transparent
// parts of the new picture show the old; a screenshot wants a clean repaint first.
void redrawTray(Driver& d, const Args&) {
    HWND tray = wineTrayWindow();
    RedrawWindow(tray, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    d.send(tray, WM_NULL);
}

void trayPoint(Driver&, const Args&) {
    const POINT at = trayIconCentre();
    emit(std::to_string(at.x) + " " + std::to_string(at.y));
}

void trayTip(Driver& d, const Args&) {
    emit(shownTrayTip(d.timeoutMs));
}

void trayDblclick(Driver& d, const Args&) {
    for (UINT mouse : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}) {
        const SendOutcome outcome =
            d.sendWatched(d.window(), wlan::ids::kTrayCallbackMessage, 0, mouse);
        if (outcome.messageBox != nullptr) {
            d.reportBox(outcome);
            return;
        }
    }
}

// The shell's word that the user clicked the icon's balloon (NIN_BALLOONUSERCLICK, WM_USER + 5),
// as the shell sends it: Wine's tray shows balloons but a click on one is not scripted.
void balloonClick(Driver& d, const Args&) {
    d.reportBox(d.sendWatched(d.window(), wlan::ids::kTrayCallbackMessage, 0, WM_USER + 5));
}

void minimize(Driver& d, const Args&) {
    d.reportBox(d.sendWatched(d.window(), WM_SYSCOMMAND, SC_MINIMIZE, 0));
}

constexpr Command kCommands[] = {
    {"tray-menu", "", "open the tray menu (right button released over the icon)", trayMenu},
    {"menu-choose", "restore|exit", "choose an item of the tray menu with the keyboard",
     menuChoose},
    {"menu-submenu", "", "open the tray menu and the submenu of its first item", menuSubmenu},
    {"menu-choose-sub", "N",
     "choose item N (1..) of the submenu of the tray menu's first item with the keyboard",
     menuChooseSub},
    {"menu-choose-item", "N",
     "choose item N (1..) of the program's open popup menu with the keyboard", menuChooseItem},
    {"menu-close", "", "close the tray menu with Escape", menuClose},
    {"menu-open", "", "1 when a popup menu of the program is open", menuOpen},
    {"command", "ID", "send the window WM_COMMAND with a menu item (name or number)", command},
    {"redraw-tray", "", "repaint Wine's system tray window from scratch", redrawTray},
    {"tray-point", "", "screen position of the middle of the tray's first icon: x y", trayPoint},
    {"tray-tip", "", "the tip the tray shows for an icon under the pointer (waits for it)",
     trayTip},
    {"tray-dblclick", "", "double-click the tray icon", trayDblclick},
    {"minimize", "", "the window's minimize command", minimize},
    {"balloon-click", "", "the shell's message that the user clicked the balloon", balloonClick},
};

}  // namespace

std::span<const Command> trayCommands() {
    return kCommands;
}

}  // namespace wlandrive
