#pragma once
// The Win32 binding's private window messages, which it posts to its own windows. Any other
// program on the desktop can send them as well: each acts only on a window of the binding's
// own, found among its controls, and ignores any other window it is named. The end-to-end
// driver sends them with a window of its own to show that.
#include <windows.h>

namespace wlan::ui::win32 {

// Posted to a page (or the main window) when a click on the list's empty area took the
// selection away (lParam: the list): the grid always has a current row, so the highlight goes
// back to it once the click is done.
inline constexpr UINT kRestoreGridSelection = WM_APP + 0x10;
// Posted to the main window when a control that had the keyboard focus was disabled (lParam:
// the control): once the handler that disabled it is over, the focus goes to a neighbour.
inline constexpr UINT kPassFocusOn = WM_APP + 0x11;

}  // namespace wlan::ui::win32
