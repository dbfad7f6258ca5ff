// e2e_fixture: a small window built like wlanutil's main window (class TMainForm, controls with
// the program's identifiers, six pages, a report grid, a tray icon with its menu and the
// diagnostics query), so that the driver and the scenario helpers can be tested on their own.
// Everything a user does to it lands as one line in the file named by FIXTURE_LOG.
//
// Environment: FIXTURE_LOG (event log), FIXTURE_EXIT_CODE (exit code, default 0),
// FIXTURE_ICON (starting tray picture 0..2, default 2), FIXTURE_RESTORE_DISABLED=1 (grey the
// menu's Restore item). connect.ico, discon.ico and nodevice.ico in the working directory
// replace tray pictures 0, 1 and 2, as in the program.

#include <windows.h>
// windows.h first: the common controls and shell headers need its types.
#include <commctrl.h>
#include <shellapi.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/ControlIds.h"

namespace {

using namespace wlan::ids;

// Frees icons this process owns: those drawn by solidIcon, and those loaded from a file without
// LR_SHARED. A shared system icon must not be put in a UniqueIcon.
struct IconDeleter {
    void operator()(HICON icon) const {
        if (icon != nullptr) {
            DestroyIcon(icon);
        }
    }
};
using UniqueIcon = std::unique_ptr<std::remove_pointer_t<HICON>, IconDeleter>;

// One deleter serves bitmaps, brushes and the font, since DeleteObject takes them all. An object
// has to be out of every device context before its owner goes, because GDI does not delete a
// selected bitmap.
struct GdiDeleter {
    void operator()(HGDIOBJ object) const {
        if (object != nullptr) {
            DeleteObject(object);
        }
    }
};
using UniqueGdi = std::unique_ptr<void, GdiDeleter>;

// DestroyMenu also destroys the submenus attached to a menu, so only the outermost menu may have
// an owner; a second owner for the popup would free it twice.
struct MenuDeleter {
    void operator()(HMENU menu) const {
        if (menu != nullptr) {
            DestroyMenu(menu);
        }
    }
};
using UniqueMenu = std::unique_ptr<std::remove_pointer_t<HMENU>, MenuDeleter>;

constexpr int kPageCount = 6;
// The position in this array is the page number everywhere: the tab index, the index into
// State::pages and the number in the "page N" log line. The captions below must keep the same
// order.
constexpr std::array<int, kPageCount> kPageIds = {StatusTabSheet,     CounterTabSheet,
                                                  ApBrowserTabSheet,  ConfigurationTabSheet,
                                                  EncryptionTabSheet, AboutTabSheet};
constexpr std::array<const char*, kPageCount> kPageCaptions = {
    "Status", "Counter", "AP Browser", "Configuration", "Encryption", "About"};

// Everything the window procedure needs between messages. It is used only on the thread that runs
// the message loop, so it has no lock. iconIndex must stay within 0..2, because updateTray uses it
// as an index without a check.
struct State {
    HWND window = nullptr;
    HWND tab = nullptr;
    std::array<HWND, kPageCount> pages{};
    std::array<UniqueIcon, 3> trayIcons;
    int iconIndex = 2;
    bool trayShown = false;
    bool minimizedToTray = false;
    bool restoreEnabled = true;
    int exitCode = 0;
    int clears = 0;
    UniqueGdi font;
    UniqueMenu menu;
    std::string logPath;
};

// A global, so the font, menu and icons outlive the message loop and are freed at process exit,
// after the windows that used them are destroyed.
State g;

std::string envOr(const char* name, const char* fallback) {
    const char* value = std::getenv(name);
    // The value is copied into a string, so callers do not depend on the environment's own
    // storage. The fallback stands in only for a variable that is not set.
    return value != nullptr ? value : fallback;
}

const char* nameOf(int id) {
    for (const auto& entry : kControlNames) {
        if (entry.id == id) {
            // The first entry with the identifier wins; an identifier without one is logged as
            // "?".
            return entry.name;
        }
    }
    return "?";
}

void logEvent(const std::string& line) {
    if (g.logPath.empty()) {
        return;
    }
    // The file is opened and closed for each line, so a test can read an event while the window is
    // still running. Append mode keeps earlier lines, and binary mode keeps the line end a single
    // "\n". If the file cannot be opened, the event is dropped and the window carries on.
    if (FILE* f = std::fopen(g.logPath.c_str(), "ab")) {
        std::fprintf(f, "%s\n", line.c_str());
        std::fclose(f);
    }
}

std::string textOf(HWND control) {
    // Holds 255 characters and the closing zero; longer text is cut in the log line.
    char buffer[256] = {};
    GetWindowTextA(control, buffer, sizeof buffer);
    return buffer;
}

// A plain 16 x 16 icon of one colour; the tests find it on screen by that colour.
UniqueIcon solidIcon(COLORREF colour) {
    HDC screen = GetDC(nullptr);
    UniqueGdi colourBits(CreateCompatibleBitmap(screen, 16, 16));
    UniqueGdi maskBits(CreateBitmap(16, 16, 1, 1, nullptr));
    HDC dc = CreateCompatibleDC(screen);
    // The bitmap the memory context started with is kept, because it has to be selected again
    // before the context is deleted. Otherwise maskBits would still be selected when its owner
    // tries to delete it.
    HGDIOBJ old = SelectObject(dc, colourBits.get());
    UniqueGdi brush(CreateSolidBrush(colour));
    RECT all{0, 0, 16, 16};
    FillRect(dc, &all, static_cast<HBRUSH>(brush.get()));
    SelectObject(dc, maskBits.get());
    // A black (zero) mask bit makes the icon's pixel opaque, so the whole 16 x 16 square shows the
    // colour and nothing of the background shines through.
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    SelectObject(dc, old);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    ICONINFO info{};
    info.fIcon = TRUE;
    info.hbmMask = static_cast<HBITMAP>(maskBits.get());
    info.hbmColor = static_cast<HBITMAP>(colourBits.get());
    // CreateIconIndirect copies both bitmaps into the icon, so the local owners may free theirs on
    // return.
    return UniqueIcon(CreateIconIndirect(&info));
}

void updateTray(DWORD action) {
    NOTIFYICONDATAA data{};
    data.cbSize = sizeof data;
    data.hWnd = g.window;
    // The window and this number together identify the icon to the shell. Adding and deleting must
    // use the same pair, or the delete would not find the icon.
    data.uID = 1;
    data.uFlags = NIF_ICON | NIF_MESSAGE;
    data.uCallbackMessage = kTrayCallbackMessage;
    data.hIcon = g.trayIcons[static_cast<std::size_t>(g.iconIndex)].get();
    const BOOL ok = Shell_NotifyIconA(action, &data);
    if (action == NIM_ADD) {
        // The shell can refuse the icon, for instance when no tray is running, so the flag follows
        // the result and not the attempt.
        g.trayShown = ok != FALSE;
    } else if (action == NIM_DELETE) {
        g.trayShown = false;
    }
}

void showPage(int index) {
    for (int i = 0; i < kPageCount; ++i) {
        // Exactly one page is left visible for an index of 0..5. An index that matches no page,
        // such as the -1 of a tab control without a selection, hides them all.
        ShowWindow(g.pages[static_cast<std::size_t>(i)], i == index ? SW_SHOW : SW_HIDE);
    }
}

void restoreWindow() {
    // The window was both minimized and hidden, so both states are undone here. This is the shared
    // way back for the menu's Restore item and for a double click on the tray icon.
    ShowWindow(g.window, SW_RESTORE);
    ShowWindow(g.window, SW_SHOW);
    SetForegroundWindow(g.window);
    g.minimizedToTray = false;
    logEvent("restore");
}

HWND child(HWND parent, const char* cls, const char* text, DWORD style, int x, int y, int w, int h,
           int id) {
    // For a child window the menu parameter carries the control's identifier, hence the cast.
    // Positions are relative to the parent's client area, so a control on a page is placed from
    // the page's corner.
    HWND control = CreateWindowExA(0, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                   GetModuleHandleA(nullptr), nullptr);
    // A control uses the font without owning it. g.font must therefore exist before the first
    // control is made and stay until the last one is gone.
    SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(g.font.get()), TRUE);
    return control;
}

void addGridRow(HWND grid, int row, const std::array<const char*, 5>& cells) {
    LVITEMA item{};
    item.mask = LVIF_TEXT;
    item.iItem = row;
    item.pszText = const_cast<char*>(cells[0]);
    // The insert creates the row with its first cell only, and the other columns are set one by
    // one below. Rows have to be added in order from 0, because the list view appends a row whose
    // index lies past its end and the later calls would then name the wrong row.
    SendMessageA(grid, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
    for (int col = 1; col < 5; ++col) {
        item.iSubItem = col;
        item.pszText = const_cast<char*>(cells[static_cast<std::size_t>(col)]);
        SendMessageA(grid, LVM_SETITEMTEXTA, static_cast<WPARAM>(row),
                     reinterpret_cast<LPARAM>(&item));
    }
}

// Builds the whole window content while the window is still hidden. Values set by message here,
// such as the combo box selections and the slider position, send no change notification, so they
// leave no line in the log.
void createControls(HWND window) {
    child(window, "STATIC", "Adapter", 0, 8, 10, 60, 20, AdapterLabel);
    // The height of 200 covers the opened list as well, not just the closed box.
    HWND adapters = child(window, "COMBOBOX", "", CBS_DROPDOWNLIST | WS_VSCROLL, 70, 6, 250, 200,
                          AdapterComboBox);
    for (const char* item : {"Adapter A", "Adapter B"}) {
        SendMessageA(adapters, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    }
    SendMessageA(adapters, CB_SETCURSEL, 0, 0);

    g.tab = child(window, WC_TABCONTROLA, "", WS_CLIPSIBLINGS, 4, 36, 442, 320, MainPageControl);
    for (int i = 0; i < kPageCount; ++i) {
        TCITEMA item{};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<char*>(kPageCaptions[static_cast<std::size_t>(i)]);
        SendMessageA(g.tab, TCM_INSERTITEMA, static_cast<WPARAM>(i),
                     reinterpret_cast<LPARAM>(&item));
    }
    for (int i = 0; i < kPageCount; ++i) {
        g.pages[static_cast<std::size_t>(i)] =
            child(window, "FixturePage", "", WS_CLIPCHILDREN, 10, 64, 430, 286,
                  kPageIds[static_cast<std::size_t>(i)]);
    }
    const auto page = [](int index) { return g.pages[static_cast<std::size_t>(index)]; };

    child(page(0), "STATIC", "MAC Address", 0, 8, 8, 100, 20, MacAddressLabel);
    child(page(0), "EDIT", "00-60-B3-12-34-56", ES_READONLY | WS_BORDER, 120, 8, 200, 22,
          MacAddressEdit);
    child(page(0), "EDIT", "No connection", ES_READONLY | WS_BORDER, 120, 36, 200, 22, StatusEdit);
    HWND signal = child(page(0), PROGRESS_CLASSA, "", 0, 120, 64, 200, 16, SignalProgressBar);
    SendMessageA(signal, PBM_SETRANGE32, 0, 100);
    SendMessageA(signal, PBM_SETPOS, 42, 0);

    child(page(1), "STATIC", "Tx", 0, 8, 8, 60, 20, CounterTxLabel);
    child(page(1), "STATIC", "0", SS_RIGHT, 80, 8, 60, 20, DataTxSuccessfulLabel);
    child(page(1), "BUTTON", "Clear", BS_PUSHBUTTON, 8, 240, 80, 26, ClearButton);

    HWND grid =
        child(page(2), WC_LISTVIEWA, "", LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER,
              4, 4, 420, 220, APSStringGrid);
    // With full-row selection a click in any column selects the row, not only a click on the BSSID
    // text.
    SendMessageA(grid, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    const std::array<const char*, 5> headings = {"BSSID", "SSID", "Channel", "Signal",
                                                 "Encryption"};
    const std::array<int, 5> widths = {98, 100, 64, 64, 64};
    for (int col = 0; col < 5; ++col) {
        LVCOLUMNA column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
        column.pszText = const_cast<char*>(headings[static_cast<std::size_t>(col)]);
        column.cx = widths[static_cast<std::size_t>(col)];
        column.iSubItem = col;
        SendMessageA(grid, LVM_INSERTCOLUMNA, static_cast<WPARAM>(col),
                     reinterpret_cast<LPARAM>(&column));
    }
    addGridRow(grid, 0, {"00-11-22-33-44-55", "alpha", "1", "80", "WEP"});
    addGridRow(grid, 1, {"00-11-22-33-44-66", "beta net", "6", "55", ""});
    addGridRow(grid, 2, {"00-11-22-33-44-77", "gamma", "11", "30", ""});
    child(page(2), "BUTTON", "Scan", BS_PUSHBUTTON, 4, 240, 80, 26, ScanButton);
    HWND stop = child(page(2), "BUTTON", "Stop", BS_PUSHBUTTON, 100, 240, 80, 26, StopButton);
    // Gives the tests a disabled control to look at; nothing in this window enables it later.
    EnableWindow(stop, FALSE);

    HWND type = child(page(3), "COMBOBOX", "", CBS_DROPDOWNLIST | WS_VSCROLL, 120, 8, 200, 200,
                      NetworkTypeComboBox);
    for (const char* item : {"Ad Hoc", "Infrastructure"}) {
        SendMessageA(type, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    }
    SendMessageA(type, CB_SETCURSEL, 1, 0);
    HWND ssid = child(page(3), "EDIT", "", WS_BORDER | ES_AUTOHSCROLL, 120, 40, 200, 22, CSSIDEdit);
    // The limit holds for typed text only. Text set with WM_SETTEXT can be longer.
    SendMessageA(ssid, EM_LIMITTEXT, 32, 0);
    HWND rts = child(page(3), TRACKBAR_CLASSA, "", TBS_HORZ, 120, 72, 200, 30, RTSTrackBar);
    SendMessageA(rts, TBM_SETRANGEMIN, FALSE, 64);
    SendMessageA(rts, TBM_SETRANGEMAX, TRUE, 2346);
    // Setting the position sends no WM_HSCROLL, so the label below starts with the same 64 by
    // hand; later moves of the slider update it in windowProc.
    SendMessageA(rts, TBM_SETPOS, TRUE, 64);
    child(page(3), "STATIC", "64", 0, 330, 76, 60, 20, RTSSizeLabel);
    child(page(3), "BUTTON", "Change", BS_PUSHBUTTON, 8, 240, 80, 26, ChangeButton);

    HWND key = child(page(4), "EDIT", "", WS_BORDER | ES_AUTOHSCROLL, 120, 8, 250, 22, Key1Edit);
    SendMessageA(key, EM_LIMITTEXT, 28, 0);
    child(page(4), "BUTTON", "Modify", BS_PUSHBUTTON, 8, 240, 80, 26, WEPModifyButton);

    child(page(5), "STATIC", "0.0.0.1", 0, 120, 8, 100, 20, ApplicationVersionLabel);
    // The pages are created visible, so until this call they all lie on top of each other. It
    // leaves only the Status page shown.
    showPage(0);
}

// Answers with live state where the fixture has it and with fixed values elsewhere: it has no
// timer or adapter, so both always report 1. The -13 must match the height given to CreateFontA.
// Items it does not know answer -1.
LRESULT onQuery(WPARAM item) {
    switch (static_cast<int>(item)) {
        case kQueryTrayIconIndex:
            return g.iconIndex;
        case kQueryRestoreEnabled:
            return g.restoreEnabled ? 1 : 0;
        case kQueryTimerEnabled:
            return 1;
        case kQueryAdapterReady:
            return 1;
        case kQueryActivePage:
            return SendMessageA(g.tab, TCM_GETCURSEL, 0, 0);
        case kQueryTrayIconShown:
            return g.trayShown ? 1 : 0;
        case kQueryMinimizedToTray:
            return g.minimizedToTray ? 1 : 0;
        case kQueryFontHeight:
            return -13;
        default:
            return -1;
    }
}

void onCommand(HWND window, int id, int code, HWND control) {
    // A menu choice arrives with a null lParam and a control's notification with the control's
    // handle. This test must come first, since a menu's notification code is 0, the same as
    // BN_CLICKED.
    if (control == nullptr) {  // menu items
        if (id == Restore1) {
            restoreWindow();
        } else if (id == Exit2) {
            logEvent("exit");
            DestroyWindow(window);
        }
        return;
    }
    if (code == BN_CLICKED) {
        logEvent(std::string("click ") + nameOf(id));
        if (id == ClearButton) {
            // The label is a child of page 1, and SetDlgItemTextA searches direct children only,
            // so the page and not the window is passed. The first click shows "cleared 1", the
            // second "cleared 2".
            SetDlgItemTextA(g.pages[1], DataTxSuccessfulLabel,
                            ("cleared " + std::to_string(++g.clears)).c_str());
        } else if (id == WEPModifyButton) {
            // The box is modal: this call, and with it the click that led here, returns only when
            // the box is closed. The "click" line is thus in the log while the box is open, and
            // "msgbox closed" follows after it.
            MessageBoxA(window, "Invalid WEP key ID", "Error", MB_OK);
            logEvent("msgbox closed");
        }
    } else if (code == CBN_SELCHANGE) {
        logEvent(std::string("select ") + nameOf(id) + " " +
                 std::to_string(SendMessageA(control, CB_GETCURSEL, 0, 0)));
    } else if (code == EN_CHANGE) {
        logEvent(std::string("change ") + nameOf(id) + " " + textOf(control));
    }
}

LRESULT onNotify(const NMHDR& header) {
    // The tab control is a direct child and notifies the window itself, while the grid's
    // notifications arrive through pageProc. TCN_SELCHANGE comes after the selection has changed,
    // so the index read here is the new page.
    if (header.idFrom == static_cast<UINT_PTR>(MainPageControl) && header.code == TCN_SELCHANGE) {
        const auto index = static_cast<int>(SendMessageA(g.tab, TCM_GETCURSEL, 0, 0));
        showPage(index);
        logEvent("page " + std::to_string(index));
    } else if (header.idFrom == static_cast<UINT_PTR>(APSStringGrid)) {
        if (header.code == NM_DBLCLK) {
            const auto& activate = reinterpret_cast<const NMITEMACTIVATE&>(header);
            // List view rows count from 0 and the log counts from 1: a double click on "alpha"
            // logs row 1. A double click below the last row has item -1 and logs row 0.
            logEvent("dblclick row " + std::to_string(activate.iItem + 1));
        } else if (header.code == NM_RETURN) {
            // NM_RETURN carries no item, so the selected row is looked up; starting from -1
            // includes row 0 in the search. Without a selection the result is -1, logged as row 0.
            const LRESULT item = SendMessageA(header.hwndFrom, LVM_GETNEXTITEM,
                                              static_cast<WPARAM>(-1), LVNI_SELECTED);
            logEvent("enter row " + std::to_string(item + 1));
        }
    }
    return 0;
}

void onTrayCallback(HWND window, LPARAM mouse) {
    if (mouse == WM_RBUTTONUP) {
        POINT at{};
        GetCursorPos(&at);
        // A popup menu closes on a click elsewhere only if its owner is the foreground window. The
        // empty message posted after the menu completes this usual sequence for tray menus.
        SetForegroundWindow(window);
        // The call runs its own message loop and returns when the menu closes; the choice then
        // arrives as WM_COMMAND. It needs the popup itself, hence submenu 0 and not the bar.
        TrackPopupMenu(GetSubMenu(g.menu.get(), 0), TPM_RIGHTBUTTON, at.x, at.y, 0, window,
                       nullptr);
        PostMessageA(window, WM_NULL, 0, 0);
    } else if (mouse == WM_LBUTTONDBLCLK) {
        restoreWindow();
    }
}

// Controls notify their direct parent, which is a page. Passing these three messages on unchanged
// lets windowProc handle all controls in one place; without it, buttons, grid and slider on the
// pages would have no effect.
LRESULT CALLBACK pageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
        case WM_NOTIFY:
        case WM_HSCROLL:
            return SendMessageA(GetParent(page), message, wParam, lParam);
        default:
            return DefWindowProcA(page, message, wParam, lParam);
    }
}

LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            onCommand(window, LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
            return 0;
        case WM_NOTIFY:
            return onNotify(*reinterpret_cast<const NMHDR*>(lParam));
        case WM_HSCROLL: {
            const auto bar = reinterpret_cast<HWND>(lParam);
            // A window's own scroll bar sends a null lParam, so the handle is tested before its
            // identifier is read.
            if (bar != nullptr && GetDlgCtrlID(bar) == RTSTrackBar) {
                const LRESULT pos = SendMessageA(bar, TBM_GETPOS, 0, 0);
                SetDlgItemTextA(g.pages[3], RTSSizeLabel, std::to_string(pos).c_str());
            }
            return 0;
        }
        case WM_SYSCOMMAND:
            // Windows uses the low four bits of the command itself, so they are masked off before
            // the comparison; 0xF022 still counts as 0xF020, SC_MINIMIZE.
            if ((wParam & 0xFFF0) == SC_MINIMIZE) {
                // The default handling minimizes the window first, then it is hidden so that only
                // the tray icon remains.
                DefWindowProcA(window, message, wParam, lParam);
                ShowWindow(window, SW_HIDE);
                g.minimizedToTray = true;
                // Selecting a tab by message sends no TCN_SELCHANGE, so the page has to be
                // switched separately. After a minimize the active page is 0, whatever it was
                // before.
                SendMessageA(g.tab, TCM_SETCURSEL, 0, 0);
                showPage(0);
                logEvent("minimize");
                return 0;
            }
            break;
        case WM_CLOSE:
            // Only closing the window logs "close". The menu's Exit destroys the window directly
            // and logs "exit" instead, so the log tells the two ways out apart.
            logEvent("close");
            DestroyWindow(window);
            return 0;
        case WM_DESTROY:
            // The icon is removed while the window handle that identifies it is still valid;
            // otherwise the tray could go on showing an icon without a program.
            updateTray(NIM_DELETE);
            PostQuitMessage(g.exitCode);
            return 0;
        default:
            if (message == kTrayCallbackMessage) {
                onTrayCallback(window, lParam);
                return 0;
            }
            if (message == kQueryStateMessage) {
                return onQuery(wParam);
            }
            break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// The order of the items matters to the driver, which counts from the end: End reaches Exit, and
// End then Up skips the separator to Restore. A greyed Restore sends no command. The popup belongs
// to the bar once appended, so only the bar is returned.
UniqueMenu buildMenu() {
    HMENU bar = CreateMenu();
    HMENU popup = CreatePopupMenu();
    AppendMenuA(popup, MF_STRING | (g.restoreEnabled ? 0 : MF_GRAYED), Restore1, "Restore");
    AppendMenuA(popup, MF_SEPARATOR, MenuSeparator, nullptr);
    AppendMenuA(popup, MF_STRING, Exit2, "Exit");
    AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), "Tray");
    return UniqueMenu(bar);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
    g.logPath = envOr("FIXTURE_LOG", "");
    g.exitCode = std::atoi(envOr("FIXTURE_EXIT_CODE", "0").c_str());
    // Text that is not a number reads as 0, which is in range and picks picture 0; a number out of
    // range, such as 7, falls back to 2.
    g.iconIndex = std::atoi(envOr("FIXTURE_ICON", "2").c_str());
    if (g.iconIndex < 0 || g.iconIndex > 2) {
        g.iconIndex = 2;
    }
    g.restoreEnabled = envOr("FIXTURE_RESTORE_DISABLED", "0") != "1";

    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_TAB_CLASSES | ICC_LISTVIEW_CLASSES |
                                                       ICC_BAR_CLASSES | ICC_PROGRESS_CLASS};
    // Registers the tab, list view, trackbar and progress classes, which must be known before
    // createControls uses them.
    InitCommonControlsEx(&controls);

    const std::array<COLORREF, 3> colours = {RGB(0, 160, 0), RGB(230, 160, 0), RGB(128, 128, 128)};
    const std::array<const char*, 3> files = {"connect.ico", "discon.ico", "nodevice.ico"};
    for (std::size_t i = 0; i < 3; ++i) {
        HICON loaded = nullptr;
        if (GetFileAttributesA(files[i]) != INVALID_FILE_ATTRIBUTES) {
            loaded = static_cast<HICON>(
                LoadImageA(nullptr, files[i], IMAGE_ICON, 16, 16, LR_LOADFROMFILE));
        }
        // A file that is missing or cannot be loaded as an icon falls back to the drawn square, so
        // each picture is tried on its own and one file can be replaced without the others.
        g.trayIcons[i] = loaded != nullptr ? UniqueIcon(loaded) : solidIcon(colours[i]);
    }
    g.font.reset(CreateFontA(-13, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                             DEFAULT_PITCH, "MS Shell Dlg"));
    // Needs g.restoreEnabled, which is read once above; the item's state does not change during
    // the run.
    g.menu = buildMenu();

    WNDCLASSA page{};
    page.lpfnWndProc = pageProc;
    page.hInstance = instance;
    // A system colour is passed as its index plus one, since a plain 0 would mean no background
    // brush.
    page.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    page.lpszClassName = "FixturePage";
    RegisterClassA(&page);

    WNDCLASSA main{};
    main.lpfnWndProc = windowProc;
    main.hInstance = instance;
    main.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));
    main.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    main.lpszClassName = kMainWindowClass;
    RegisterClassA(&main);

    const std::string title = envOr("FIXTURE_TITLE", "Driver fixture");
    const int width = 458;
    const int height = 393;
    g.window = CreateWindowExA(0, kMainWindowClass, title.c_str(),
                               WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                               (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
                               (GetSystemMetrics(SM_CYSCREEN) - height) / 2, width, height, nullptr,
                               nullptr, instance, nullptr);
    if (g.window == nullptr) {
        return 1;
    }
    createControls(g.window);
    updateTray(NIM_ADD);
    ShowWindow(g.window, show);
    UpdateWindow(g.window);
    // Logged after the controls, the tray icon and the first painting, so a test that sees this
    // line can start at once.
    logEvent("started");

    MSG msg{};
    // GetMessageA returns 0 for WM_QUIT and -1 for an error, and both end the loop. After WM_QUIT,
    // wParam holds the exit code that WM_DESTROY passed to PostQuitMessage.
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return static_cast<int>(msg.wParam);
}
