// wlandrive's commands that act on the controls as a user does: button clicks, selections,
// typing, key presses (sent to a control, or real keyboard input to the focused one), track bar
// moves, tab clicks and grid rows.
//
// WM_NOTIFY sent from another process is dropped, so page switches and grid double clicks are
// made with real mouse messages at the item's rectangle; the control then notifies its parent
// itself. Mouse and key messages are sent, not posted, so that a command returns only after
// the program's handler has run; a message box a handler opens is reported (msgbox=TEXT).
#include "Input.h"

#include <commctrl.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Command.h"
#include "Controls.h"

namespace wlandrive {

namespace {

struct Key {
    const char* name;
    WORD vk;
    char ch;  // the WM_CHAR TranslateMessage adds for this key, 0 for none
};
constexpr Key kKeys[] = {
    {"return", VK_RETURN, '\r'}, {"enter", VK_RETURN, '\r'}, {"escape", VK_ESCAPE, 27},
    {"back", VK_BACK, 8},        {"tab", VK_TAB, '\t'},      {"space", VK_SPACE, ' '},
    {"left", VK_LEFT, 0},        {"right", VK_RIGHT, 0},     {"up", VK_UP, 0},
    {"down", VK_DOWN, 0},        {"home", VK_HOME, 0},       {"end", VK_END, 0},
    {"pageup", VK_PRIOR, 0},     {"pagedown", VK_NEXT, 0},   {"delete", VK_DELETE, 0},
};

const Key& keyNamed(std::string_view name) {
    for (const Key& key : kKeys) {
        if (lstrcmpiA(key.name, std::string(name).c_str()) == 0) {
            return key;
        }
    }
    throw UsageError("unknown key '" + std::string(name) + "'");
}

// Decodes the escapes \b \r \n \t \e \\ and \xHH of a `type` argument.
std::string unescape(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char c = text[++i];
        switch (c) {
            case 'b':
                out += '\b';
                break;
            case 'r':
                out += '\r';
                break;
            case 'n':
                out += '\n';
                break;
            case 't':
                out += '\t';
                break;
            case 'e':
                out += '\x1b';
                break;
            case '\\':
                out += '\\';
                break;
            case 'x': {
                if (i + 2 >= text.size() ||
                    !std::isxdigit(static_cast<unsigned char>(text[i + 1])) ||
                    !std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
                    throw UsageError("\\x needs two hex digits");
                }
                out +=
                    static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
                i += 2;
                break;
            }
            default:
                throw UsageError(std::string("unknown escape \\") + c);
        }
    }
    return out;
}

LPARAM pointParam(int x, int y) {
    return MAKELPARAM(static_cast<WORD>(static_cast<SHORT>(x)),
                      static_cast<WORD>(static_cast<SHORT>(y)));
}

// A press and release of the left button at a point of the control's client area; with
// `doubleClick`, the second press arrives as WM_LBUTTONDBLCLK as it does from the system.
// `keys`: MK_CONTROL or MK_SHIFT held during the click, as the mouse messages report them.
SendOutcome mouseClick(Driver& d, HWND control, int x, int y, bool doubleClick, WPARAM keys = 0) {
    const LPARAM at = pointParam(x, y);
    std::vector<std::pair<UINT, WPARAM>> sequence = {{WM_LBUTTONDOWN, MK_LBUTTON | keys},
                                                     {WM_LBUTTONUP, keys}};
    if (doubleClick) {
        sequence.push_back({WM_LBUTTONDBLCLK, MK_LBUTTON});
        sequence.push_back({WM_LBUTTONUP, 0});
    }
    d.send(control, WM_MOUSEMOVE, 0, at);
    for (const auto& [message, keys] : sequence) {
        const SendOutcome outcome = d.sendWatched(control, message, keys, at);
        if (outcome.messageBox != nullptr) {
            return outcome;
        }
    }
    return SendOutcome{true, 0, nullptr};
}

LPARAM keyParam(WORD vk, bool release) {
    const UINT scan = MapVirtualKeyA(vk, MAPVK_VK_TO_VSC);
    LPARAM param = 1 | static_cast<LPARAM>(scan << 16);
    if (release) {
        param |= static_cast<LPARAM>(0xC0000000u);
    }
    return param;
}

// A key press as TranslateMessage delivers it: down, the character if the key makes one, up.
SendOutcome pressKey(Driver& d, HWND control, const Key& key) {
    SendOutcome outcome = d.sendWatched(control, WM_KEYDOWN, key.vk, keyParam(key.vk, false));
    if (outcome.messageBox != nullptr) {
        return outcome;
    }
    if (key.ch != 0) {
        outcome = d.sendWatched(control, WM_CHAR, static_cast<unsigned char>(key.ch),
                                keyParam(key.vk, false));
        if (outcome.messageBox != nullptr) {
            return outcome;
        }
    }
    return d.sendWatched(control, WM_KEYUP, key.vk, keyParam(key.vk, true));
}

// Real keyboard input (SendInput): it reaches the program through its message queue and its
// message loop, with the keyboard state a user's keys would leave (Ctrl held, Shift held), as
// sent messages never do. The program's window is made the foreground window first, since
// the system gives keys to that window's focused control.
void bringToForeground(Driver& d) {
    const HWND window = d.window();
    if (GetForegroundWindow() == window) {
        return;
    }
    SetForegroundWindow(window);
    if (!d.waitUntil([&] { return GetForegroundWindow() == window; })) {
        fail("the program's window does not come to the foreground");
    }
}

INPUT keyInput(WORD vk, bool release) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = vk;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(vk, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = release ? KEYEVENTF_KEYUP : 0;
    switch (vk) {
        case VK_PRIOR:
        case VK_NEXT:
        case VK_END:
        case VK_HOME:
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN:
        case VK_DELETE:
            input.ki.dwFlags |= KEYEVENTF_EXTENDEDKEY;
            break;
        default:
            break;
    }
    return input;
}

// Presses the modifiers, then the key, and lets go of them in the opposite order.
void sendChord(const std::vector<WORD>& modifiers, WORD vk) {
    std::vector<INPUT> inputs;
    for (WORD modifier : modifiers) {
        inputs.push_back(keyInput(modifier, false));
    }
    inputs.push_back(keyInput(vk, false));
    inputs.push_back(keyInput(vk, true));
    for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it) {
        inputs.push_back(keyInput(*it, true));
    }
    const UINT sent = SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    if (sent != inputs.size()) {
        fail("the system took " + std::to_string(sent) + " of " + std::to_string(inputs.size()) +
             " key events (" + lastErrorText() + ")");
    }
}

// A chord such as ctrl+shift+tab: modifiers (ctrl, shift, alt) joined by '+' to one key, a
// named one of kKeys or one character.
void pressChord(const std::string& chord) {
    std::vector<WORD> modifiers;
    std::size_t start = 0;
    for (;;) {
        const std::size_t plus = chord.find('+', start);
        // A last part of "+" itself, as in ctrl++, is the key.
        if (plus == std::string::npos || plus + 1 == chord.size()) {
            break;
        }
        const std::string part = chord.substr(start, plus - start);
        if (lstrcmpiA(part.c_str(), "ctrl") == 0) {
            modifiers.push_back(VK_CONTROL);
        } else if (lstrcmpiA(part.c_str(), "shift") == 0) {
            modifiers.push_back(VK_SHIFT);
        } else if (lstrcmpiA(part.c_str(), "alt") == 0) {
            modifiers.push_back(VK_MENU);
        } else {
            throw UsageError("unknown modifier '" + part + "' in '" + chord + "'");
        }
        start = plus + 1;
    }
    const std::string last = chord.substr(start);
    if (last.size() == 1) {
        const SHORT scan = VkKeyScanA(last[0]);
        if (scan == -1) {
            throw UsageError("no key types '" + last + "'");
        }
        if ((scan & 0x100) != 0) {
            modifiers.push_back(VK_SHIFT);
        }
        sendChord(modifiers, static_cast<WORD>(scan & 0xFF));
        return;
    }
    sendChord(modifiers, keyNamed(last).vk);
}

// The index of a combo box item given as a number or as =TEXT.
long long comboIndex(Driver& d, HWND combo, const std::string& ctrl, const std::string& which) {
    if (which.empty() || which[0] != '=') {
        return requireInt(which, "INDEX");
    }
    const auto items = comboItems(d, combo);
    const auto it = std::find(items.begin(), items.end(), which.substr(1));
    if (it == items.end()) {
        fail(ctrl + " has no item '" + which.substr(1) + "'");
    }
    return it - items.begin();
}

// The key that moves a track bar at `pos` toward `target` the furthest without passing it: End
// and Home for the ends of the range, then Page Down/Up, then the arrows.
const char* trackKeyToward(LRESULT target, LRESULT pos, LRESULT low, LRESULT high, LRESULT page,
                           LRESULT line, const std::string& want) {
    const LRESULT distance = target - pos;
    if (target == high) {
        return "end";
    }
    if (target == low) {
        return "home";
    }
    if (page > 0 && std::abs(distance) >= page) {
        return distance > 0 ? "pagedown" : "pageup";
    }
    if (std::abs(distance) >= line) {
        return distance > 0 ? "right" : "left";
    }
    fail("the track bar moves in steps of " + std::to_string(line) + " and cannot reach " + want);
}

// The index of a page given as a number or as =CAPTION.
int pageIndex(Driver& d, HWND tab, const std::string& which) {
    if (!which.empty() && which[0] == '=') {
        const auto captions = tabCaptions(d, tab);
        const auto it = std::find(captions.begin(), captions.end(), which.substr(1));
        if (it == captions.end()) {
            fail("no tab captioned '" + which.substr(1) + "'");
        }
        return static_cast<int>(it - captions.begin());
    }
    return static_cast<int>(requireInt(which, "page"));
}

void clickTab(Driver& d, HWND tab, int index) {
    const LRESULT count = d.send(tab, TCM_GETITEMCOUNT);
    if (index < 0 || index >= count) {
        fail("no tab " + std::to_string(index) + " (the control has " + std::to_string(count) +
             ")");
    }
    RemoteBuffer remote(d.process(), sizeof(RECT));
    RECT rect{};
    remote.write(0, &rect, sizeof rect);
    if (!d.send(tab, TCM_GETITEMRECT, static_cast<WPARAM>(index),
                static_cast<LPARAM>(remote.at(0)))) {
        fail("no rectangle for tab " + std::to_string(index));
    }
    remote.read(0, &rect, sizeof rect);
    const SendOutcome outcome =
        mouseClick(d, tab, (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2, false);
    d.reportBox(outcome);
    if (outcome.messageBox == nullptr) {
        const LRESULT current = d.send(tab, TCM_GETCURSEL);
        if (current != index) {
            fail("tab " + std::to_string(index) + " was clicked but tab " +
                 std::to_string(current) + " is current");
        }
    }
}

// A usable control of the window class `name`.
HWND usableOfClass(Driver& d, const std::string& ctrl, const char* name) {
    const HWND c = d.usable(ctrl);
    requireClass(c, name, ctrl);
    return c;
}

// --- commands -------------------------------------------------------------------------------

void click(Driver& d, const Args& a) {
    d.reportBox(d.sendWatched(d.usable(a[0]), BM_CLICK, 0, 0));
}

void select(Driver& d, const Args& a) {
    const HWND c = usableOfClass(d, a[0], "ComboBox");
    const long long index = comboIndex(d, c, a[0], a[1]);
    const LRESULT count = d.send(c, CB_GETCOUNT);
    if (index < 0 || index >= count) {
        fail(a[0] + " has no item " + std::to_string(index) + " (it has " + std::to_string(count) +
             ")");
    }
    d.send(c, CB_SETCURSEL, static_cast<WPARAM>(index));
    d.reportBox(d.sendWatched(GetParent(c), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(c), CBN_SELCHANGE),
                              reinterpret_cast<LPARAM>(c)));
}

void type(Driver& d, const Args& a) {
    const HWND c = d.usable(a[0]);
    for (char ch : unescape(a[1])) {
        const SendOutcome outcome =
            d.sendWatched(c, WM_CHAR, static_cast<unsigned char>(ch), 1, true);
        if (outcome.messageBox != nullptr) {
            d.reportBox(outcome);
            return;
        }
    }
}

void clear(Driver& d, const Args& a) {
    const HWND c = usableOfClass(d, a[0], "Edit");
    d.send(c, EM_SETSEL, 0, -1);
    d.reportBox(d.sendWatched(c, WM_CHAR, VK_BACK, 1));
}

void setText(Driver& d, const Args& a) {
    const std::wstring wide = toWide(a[1]);
    d.reportBox(
        d.sendWatched(d.control(a[0]), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide.c_str())));
}

void key(Driver& d, const Args& a) {
    d.reportBox(pressKey(d, d.usable(a[0]), keyNamed(a[1])));
}

void press(Driver& d, const Args& a) {
    bringToForeground(d);
    pressChord(a[0]);
}

void typeKeys(Driver& d, const Args& a) {
    const std::string text = unescape(a[0]);
    bringToForeground(d);
    for (char ch : text) {
        pressChord(std::string(1, ch));
    }
}

void track(Driver& d, const Args& a) {
    const HWND c = usableOfClass(d, a[0], TRACKBAR_CLASSA);
    const LRESULT target = static_cast<LRESULT>(requireInt(a[1], "VALUE"));
    const LRESULT low = d.send(c, TBM_GETRANGEMIN);
    const LRESULT high = d.send(c, TBM_GETRANGEMAX);
    if (target < low || target > high) {
        fail(a[1] + " is outside the track bar's range " + std::to_string(low) + ".." +
             std::to_string(high));
    }
    const LRESULT page = d.send(c, TBM_GETPAGESIZE);
    const LRESULT line = std::max<LRESULT>(d.send(c, TBM_GETLINESIZE), 1);
    for (int presses = 0;; ++presses) {
        const LRESULT pos = d.send(c, TBM_GETPOS);
        if (pos == target) {
            break;
        }
        if (presses > 10000) {
            fail("the track bar did not reach " + a[1]);
        }
        const char* name = trackKeyToward(target, pos, low, high, page, line, a[1]);
        const SendOutcome outcome = pressKey(d, c, keyNamed(name));
        if (outcome.messageBox != nullptr) {
            d.reportBox(outcome);
            return;
        }
        if (d.send(c, TBM_GETPOS) == pos) {
            fail("the track bar does not move (disabled?)");
        }
    }
}

void page(Driver& d, const Args& a) {
    const HWND tab = usableOfClass(d, "MainPageControl", WC_TABCONTROLA);
    clickTab(d, tab, pageIndex(d, tab, a[0]));
}

void dblclickRow(Driver& d, const Args& a) {
    const HWND c = usableOfClass(d, a[0], WC_LISTVIEWA);
    const RECT r = gridRowRect(d, c, static_cast<int>(requireInt(a[1], "ROW")));
    d.reportBox(mouseClick(d, c, r.left + 10, (r.top + r.bottom) / 2, true));
}

void clickRow(Driver& d, const Args& a) {
    const HWND c = usableOfClass(d, a[0], WC_LISTVIEWA);
    const int row = static_cast<int>(requireInt(a[1], "ROW"));
    const RECT r = gridRowRect(d, c, row);
    const SendOutcome outcome = mouseClick(d, c, r.left + 10, (r.top + r.bottom) / 2, false);
    if (outcome.messageBox == nullptr && gridSelectedRow(d, c) != row) {
        fail("row " + a[1] + " did not become selected");
    }
    d.reportBox(outcome);
}

// The menu key (or Shift+F10) on a control: the system sends the control WM_CONTEXTMENU with
// the position -1, -1. Posted, since the program answers it with a menu whose own loop runs until
// the menu closes. Waits until the menu is open.
void contextMenu(Driver& d, const Args& a) {
    const HWND c = d.usable(a[0]);
    PostMessageW(c, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(c), MAKELPARAM(0xFFFF, 0xFFFF));
    if (!d.waitUntil([&] { return !windowsOfClass(d.pid(), kMenuClass).empty(); })) {
        fail("no menu opened on " + a[0] + " within " + std::to_string(d.timeoutMs) + " ms");
    }
}

// A click on a button that answers with a menu: posted, since the menu's own loop runs until
// it closes. Waits until the menu is open.
void clickMenu(Driver& d, const Args& a) {
    const HWND c = d.usable(a[0]);
    PostMessageW(c, BM_CLICK, 0, 0);
    if (!d.waitUntil([&] { return !windowsOfClass(d.pid(), kMenuClass).empty(); })) {
        fail("no menu opened on " + a[0] + " within " + std::to_string(d.timeoutMs) + " ms");
    }
}

// Adds a row to the selection, or takes it out, as a click with Ctrl held does.
void ctrlClickRow(Driver& d, const Args& a) {
    const HWND c = usableOfClass(d, a[0], WC_LISTVIEWA);
    const RECT r = gridRowRect(d, c, static_cast<int>(requireInt(a[1], "ROW")));
    d.reportBox(mouseClick(d, c, r.left + 10, (r.top + r.bottom) / 2, false, MK_CONTROL));
}

void enterRow(Driver& d, const Args& a) {
    const HWND c = usableOfClass(d, a[0], WC_LISTVIEWA);
    const int row = static_cast<int>(requireInt(a[1], "ROW"));
    const RECT r = gridRowRect(d, c, row);
    SendOutcome outcome = mouseClick(d, c, r.left + 10, (r.top + r.bottom) / 2, false);
    if (outcome.messageBox == nullptr) {
        if (gridSelectedRow(d, c) != row) {
            fail("row " + a[1] + " did not become selected");
        }
        outcome = pressKey(d, c, keyNamed("return"));
    }
    d.reportBox(outcome);
}

void clickHeading(Driver& d, const Args& a) {
    const HWND c = usableOfClass(d, a[0], WC_LISTVIEWA);
    const auto header = reinterpret_cast<HWND>(d.send(c, LVM_GETHEADER));
    const int column = static_cast<int>(requireInt(a[1], "COL"));
    RemoteBuffer remote(d.process(), sizeof(RECT));
    RECT rect{};
    remote.write(0, &rect, sizeof rect);
    if (header == nullptr || !d.send(header, HDM_GETITEMRECT, static_cast<WPARAM>(column),
                                     static_cast<LPARAM>(remote.at(0)))) {
        fail("no heading " + a[1]);
    }
    remote.read(0, &rect, sizeof rect);
    d.reportBox(
        mouseClick(d, header, (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2, false));
}

void scrollGrid(Driver& d, const Args& a) {
    const HWND c = usableOfClass(d, a[0], WC_LISTVIEWA);
    d.send(c, LVM_SCROLL, static_cast<WPARAM>(requireInt(a[1], "PIXELS")), 0);
}

constexpr Command kCommands[] = {
    {"click", "CTRL", "press a button", click},
    {"select", "CTRL INDEX|=TEXT", "choose a combo box item as a user does", select},
    {"type", "CTRL TEXT", "type characters into a control (escapes: \\b \\r \\t \\e \\\\ \\xHH)",
     type},
    {"clear", "CTRL", "select all of an edit's text and press Backspace", clear},
    {"settext", "CTRL TEXT", "set a control's text as the program would (WM_SETTEXT)", setText},
    {"key", "CTRL KEY",
     "press a key on a control (return, escape, back, tab, space, left, "
     "right, up, down, home, end, pageup, pagedown, delete)",
     key},
    {"press", "CHORD",
     "press a key with real keyboard input on the window's focused control, the window brought "
     "to the foreground first: a key of 'key' or one character, after modifiers "
     "(ctrl+shift+tab, ctrl+pagedown, shift+tab, return, 5); returns once the keys are sent",
     press},
    {"type-keys", "TEXT",
     "type characters with real keyboard input on the window's focused control (escapes as "
     "'type'); returns once the keys are sent",
     typeKeys},
    {"track", "CTRL VALUE", "move a track bar to VALUE with the keyboard", track},
    {"page", "INDEX|=CAPTION", "switch MainPageControl's page by clicking its tab", page},
    {"dblclick-row", "CTRL ROW", "double-click a grid row (1..n)", dblclickRow},
    {"click-row", "CTRL ROW", "click a grid row (1..n), selecting it", clickRow},
    {"context-menu", "CTRL",
     "the menu key on a control (its menu for the selected row of a grid); "
     "waits for the menu",
     contextMenu},
    {"click-menu", "CTRL", "click a button that opens a menu; waits for the menu", clickMenu},
    {"ctrl-click-row", "CTRL ROW", "click a grid row (1..n) with Ctrl held: select it too",
     ctrlClickRow},
    {"enter-row", "CTRL ROW", "click a grid row (1..n) and press Enter on it", enterRow},
    {"click-heading", "CTRL COL", "click a grid column's heading (0..)", clickHeading},
    {"scroll-grid", "CTRL PIXELS", "scroll a grid sideways by PIXELS (negative: left)", scrollGrid},
};

}  // namespace

void postKey(HWND target, WORD vk) {
    PostMessageW(target, WM_KEYDOWN, vk, keyParam(vk, false));
    PostMessageW(target, WM_KEYUP, vk, keyParam(vk, true));
}

std::span<const Command> inputCommands() {
    return kCommands;
}

}  // namespace wlandrive
