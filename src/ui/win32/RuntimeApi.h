#pragma once
// What later Windows add to the window and its controls, looked up when the program runs
// instead of imported, so that the program still loads on Windows 95 and NT 4.0: the visual
// styles of uxtheme.dll and the subclassing helpers that comctl32.dll exports by name from
// version 6 on (Windows XP), the monitor functions (98 and 2000), InitCommonControlsEx and the
// list view's extended styles (comctl32.dll 4.70), and the balloons of shell32.dll 5.0.
// Where they are missing the window keeps the classic look, a control is subclassed the
// classic way, by putting a window procedure of ours in front of its own, the screen is the one
// monitor, and the tray icon shows its tip without balloons.
#include <windows.h>
// After <windows.h>, which they rely on.
#include <commctrl.h>
#include <uxtheme.h>

namespace wlan::ui::win32 {

// As comctl32's SetWindowSubclass, DefSubclassProc and RemoveWindowSubclass. The classic
// stand-in holds one subclass per window, which is all the binding sets; it ends by itself
// when the window is destroyed.
bool setWindowSubclass(HWND hwnd, SUBCLASSPROC procedure, UINT_PTR id, DWORD_PTR data);
LRESULT defSubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
bool removeWindowSubclass(HWND hwnd, SUBCLASSPROC procedure, UINT_PTR id);

// Visual styles. Without uxtheme.dll the program is not themed, opens no theme data and draws
// nothing with it.
bool isAppThemed();
HTHEME openThemeData(HWND hwnd, LPCWSTR classList);
void closeThemeData(HTHEME theme);
void drawThemeBackground(HTHEME theme, HDC dc, int part, int state, const RECT& area);
void enableThemeDialogTexture(HWND hwnd, DWORD flags);

// Registers the common control classes `classes` (ICC_ flags) with InitCommonControlsEx, which
// came with comctl32.dll 4.70 (Internet Explorer 3); the 4.00 of Windows 95 and NT 4.0 has only
// InitCommonControls, which registers every class it knows.
void initCommonControls(DWORD classes);

// True when comctl32.dll is 4.70 (Internet Explorer 3) or later, which knows the list view's
// extended styles (full-row selection, grid lines); InitCommonControlsEx came with it.
bool commonControls470();

// The notification area of shell32.dll 5.0 (Windows 2000 and Me) and later: the tray icon's
// record at NOTIFYICONDATAA_V2_SIZE, and balloons. The shells before (Windows 95, 98, NT 4.0,
// also with the desktop update of Internet Explorer 4) take NOTIFYICONDATA_V1_SIZE, with a
// tip of 64 bytes, and show no balloon.
bool shellBalloons();
DWORD notifyIconDataSize();

// True when the common controls in use are version 6 or later, whose list view headings draw a
// sort arrow (HDF_SORTUP, HDF_SORTDOWN); the older ones ignore those flags.
bool commonControls6();

// The work area of the monitor that `area` lies on, or with `nearest` of the monitor nearest to
// it; false when it lies on none. MonitorFromRect and GetMonitorInfoA came with Windows 98 and
// 2000; on 95 and NT 4.0 the screen is the one monitor, with SPI_GETWORKAREA's work area.
bool monitorWorkArea(const RECT& area, bool nearest, RECT& work);

// For the tests: behave as on Windows 2000, where none of the above is found, for what is
// asked from now on (windows subclassed before keep the helpers they got).
void pretendWindows2000(bool on);
bool pretendingWindows2000();
// And as on Windows 95 and NT 4.0 (which implies 2000's lacks): no monitor functions, no
// InitCommonControlsEx, common controls 4.00.
void pretendWindows95(bool on);

}  // namespace wlan::ui::win32
