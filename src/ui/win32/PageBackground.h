#pragma once
// The background of a tab page. Under a visual style the tab control's body is not the dialog
// colour (a white or gradient texture): the page draws that texture, and the controls that take
// their background from the parent (labels, group boxes, track bars, themed buttons asking
// through WM_PRINTCLIENT) get a brush of the same texture aligned to where they stand, so no
// grey boxes show on a white page.
#include <windows.h>

#include "ui/win32/Handles.h"

namespace wlan::ui::win32 {

class PageBackground {
  public:
    // Renders the texture for the page's current size and theme. Call after the page is sized
    // and again on WM_SIZE and WM_THEMECHANGED.
    void rebuild(HWND page);
    // WM_ERASEBKGND and WM_PRINTCLIENT: fills the page's client area, keeping the texture in
    // place when a child asks for its parent's background through a shifted viewport.
    void paint(HWND page, HDC dc) const;
    // WM_CTLCOLORSTATIC for `control` on the page: the brush to fill its background with.
    HBRUSH prepareStatic(HWND page, HWND control, HDC dc) const;

  private:
    HBRUSH brush() const;

    UniqueBitmap texture_;
    UniqueBrush pattern_;
};

}  // namespace wlan::ui::win32
