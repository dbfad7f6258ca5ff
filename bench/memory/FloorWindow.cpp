// floor_window: the memory floor wlanutil is measured against. A plain Win32 window with the
// same kinds of controls as wlanutil's main window (a tab control with two rows of tabs, a
// five-column list view with 12 rows, two track bars, two progress bars, edits and a drop-down
// list, all in wlanutil's run-time font, the icon-title face at 10 points) and nothing else: no
// tray icon, no access library, no settings. What wlanutil holds above this window is its own
// doing, not the common controls'.
//
// Options, for finding what a piece of wlanutil costs by adding it to the floor:
//   --tray        also a notification-area icon, as wlanutil shows
//   --load DLL    also load DLL (crypt32, comdlg32, uxtheme, ...) at start; may be repeated
#include <windows.h>
// windows.h first: the common controls and shell headers need its types.
#include <commctrl.h>
#include <shellapi.h>

#include <cstring>
#include <memory>
#include <string>
#include <type_traits>

namespace {

constexpr const char* kClassName = "WlanFloorWindow";

struct FontDeleter {
    void operator()(HFONT font) const { DeleteObject(font); }
};
constexpr UINT kTrayCallback = WM_APP + 1;

HFONT runTimeFont() {
    LOGFONTA font{};
    if (!SystemParametersInfoA(SPI_GETICONTITLELOGFONT, sizeof font, &font, 0)) {
        std::strcpy(font.lfFaceName, "MS Shell Dlg");
    }
    HDC screen = GetDC(nullptr);
    const int dpi = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
    if (screen != nullptr) {
        ReleaseDC(nullptr, screen);
    }
    font.lfHeight = -MulDiv(10, dpi, 72);
    font.lfWidth = 0;
    font.lfWeight = FW_NORMAL;
    return CreateFontIndirectA(&font);
}

HWND child(HWND parent, const char* cls, const char* text, DWORD style, DWORD exStyle, int x, int y,
           int w, int h, HFONT font) {
    HWND control = CreateWindowExA(exStyle, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h,
                                   parent, nullptr, GetModuleHandleA(nullptr), nullptr);
    if (control != nullptr) {
        SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
    return control;
}

void buildControls(HWND window, HFONT font) {
    HWND tabs =
        child(window, WC_TABCONTROLA, "", TCS_MULTILINE | WS_CLIPSIBLINGS, 0, 0, 0, 452, 328, font);
    SetWindowPos(tabs, nullptr, 0, 38, 452, 328, SWP_NOZORDER);
    const char* captions[] = {"Status",     "Counter",  "AP Browser", "Configuration",
                              "Encryption", "Profiles", "About"};
    int index = 0;
    for (const char* caption : captions) {
        TCITEMA item{};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<char*>(caption);
        SendMessageA(tabs, TCM_INSERTITEMA, index++, reinterpret_cast<LPARAM>(&item));
    }

    child(window, WC_COMBOBOXA, "", CBS_DROPDOWNLIST | WS_VSCROLL, 0, 72, 8, 370, 200, font);
    HWND list = child(window, WC_LISTVIEWA, "", LVS_REPORT | LVS_SINGLESEL, WS_EX_CLIENTEDGE, 8,
                      100, 424, 150, font);
    SendMessageA(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES,
                 LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    const char* headings[] = {"BSSID", "SSID", "Ch.", "Signal", "WEP"};
    const int widths[] = {98, 100, 64, 64, 64};
    for (int column = 0; column < 5; ++column) {
        LVCOLUMNA item{};
        item.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
        item.pszText = const_cast<char*>(headings[column]);
        item.cx = widths[column];
        item.iSubItem = column;
        SendMessageA(list, LVM_INSERTCOLUMNA, column, reinterpret_cast<LPARAM>(&item));
    }
    for (int row = 0; row < 12; ++row) {
        std::string cells[] = {"00-0F-66-A1-B2-" + std::to_string(10 + row),
                               "Network " + std::to_string(row), std::to_string(1 + row % 13),
                               std::to_string(90 - row * 5) + "%", row % 2 != 0 ? "Yes" : "No"};
        LVITEMA item{};
        item.mask = LVIF_TEXT;
        item.iItem = row;
        item.pszText = cells[0].data();
        SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
        for (int column = 1; column < 5; ++column) {
            item.iSubItem = column;
            item.pszText = cells[column].data();
            SendMessageA(list, LVM_SETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
        }
    }
    for (int bar = 0; bar < 2; ++bar) {
        HWND track = child(window, TRACKBAR_CLASSA, "", TBS_HORZ | TBS_AUTOTICKS | TBS_BOTTOM, 0, 8,
                           260 + 32 * bar, 170, 28, font);
        SendMessageA(track, TBM_SETRANGEMIN, FALSE, 64);
        SendMessageA(track, TBM_SETRANGEMAX, FALSE, 2346);
        SendMessageA(track, TBM_SETTICFREQ, 229, 0);
        SendMessageA(track, TBM_SETPOS, TRUE, 2346);
        HWND progress =
            child(window, PROGRESS_CLASSA, "", 0, 0, 190, 262 + 32 * bar, 150, 18, font);
        SendMessageA(progress, PBM_SETPOS, 60 + 20 * bar, 0);
        child(window, WC_EDITA, "2346", ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, 350, 262 + 32 * bar, 80,
              24, font);
    }
    child(window, WC_STATICA, "Adapter", SS_LEFT, 0, 8, 11, 60, 20, font);
    child(window, WC_BUTTONA, "Change", BS_PUSHBUTTON, 0, 342, 330, 90, 28, font);
}

void showTrayIcon(HWND window, DWORD command) {
    NOTIFYICONDATAA data{};
    data.cbSize = NOTIFYICONDATAA_V2_SIZE;
    data.hWnd = window;
    data.uID = 1;
    data.uFlags = NIF_ICON | NIF_MESSAGE | NIF_TIP;
    data.uCallbackMessage = kTrayCallback;
    data.hIcon = LoadIconA(nullptr, IDI_APPLICATION);
    std::strcpy(data.szTip, "floor");
    Shell_NotifyIconA(command, &data);
}

bool gTray = false;

LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        if (gTray) {
            showTrayIcon(window, NIM_DELETE);
        }
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    for (int i = 1; i < __argc; ++i) {
        if (std::strcmp(__argv[i], "--tray") == 0) {
            gTray = true;
        } else if (std::strcmp(__argv[i], "--load") == 0 && i + 1 < __argc) {
            LoadLibraryA(__argv[++i]);
        }
    }
    // As the program does: the standard classes on their own, which the common controls of
    // Windows 2000 do not know.
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof controls;
    controls.dwICC = ICC_TAB_CLASSES | ICC_BAR_CLASSES | ICC_PROGRESS_CLASS | ICC_LISTVIEW_CLASSES;
    InitCommonControlsEx(&controls);
    controls.dwICC = ICC_STANDARD_CLASSES;
    InitCommonControlsEx(&controls);

    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kClassName;
    RegisterClassExA(&windowClass);
    HWND window = CreateWindowExA(
        0, kClassName, "Memory floor", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
        CW_USEDEFAULT, CW_USEDEFAULT, 458, 393, nullptr, nullptr, instance, nullptr);
    if (window == nullptr) {
        return 1;
    }
    const std::unique_ptr<std::remove_pointer_t<HFONT>, FontDeleter> font(runTimeFont());
    buildControls(window, font.get());
    if (gTray) {
        showTrayIcon(window, NIM_ADD);
    }
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    MSG message{};
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return 0;
}
