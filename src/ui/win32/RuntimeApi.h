#pragma once
// What Windows XP and later add to the window and its controls, looked up when the program runs
// instead of imported, so that the program still loads on Windows 2000: the visual styles of
// uxtheme.dll, and the subclassing helpers that comctl32.dll exports by name from version 6 on.
// Where they are missing the window keeps the classic look, and a control is subclassed the
// classic way, by putting a window procedure of ours in front of its own.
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

// True when the common controls in use are version 6 or later, whose list view headings draw a
// sort arrow (HDF_SORTUP, HDF_SORTDOWN); the older ones ignore those flags.
bool commonControls6();

// For the tests: behave as on Windows 2000, where none of the above is found, for what is
// asked from now on (windows subclassed before keep the helpers they got).
void pretendWindows2000(bool on);
bool pretendingWindows2000();

}  // namespace wlan::ui::win32
