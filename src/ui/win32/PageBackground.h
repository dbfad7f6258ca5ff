#pragma once
// The background of a tab page. Under a visual style the tab control's body is not the dialog
// colour (a white or gradient texture): the page draws that texture, and the controls that take
// their background from the parent (labels, group boxes, track bars, themed buttons asking
// through WM_PRINTCLIENT) get a brush of the same texture aligned to where they stand, so no
// grey boxes show on a white page. The pages of one tab control are all of one size, and share
// one background: each texture is a bitmap of the whole page, kept twice (the bitmap and the
// brush's copy of it), half a megabyte each at the design size.
#include <windows.h>

#include "ui/win32/Handles.h"

namespace wlan::ui::win32 {

class PageBackground {
  public:
    // Renders the texture for the page's current size and theme: call on WM_THEMECHANGED.
    void rebuild(HWND page);
    // On WM_SIZE: renders the texture again only when the page's size is not the one it has.
    void fit(HWND page);
    // WM_ERASEBKGND and WM_PRINTCLIENT: fills the page's client area, keeping the texture in
    // place when a child asks for its parent's background through a shifted viewport.
    void paint(HWND page, HDC dc) const;
    // WM_CTLCOLORSTATIC for `control` on the page: the brush to fill its background with.
    HBRUSH prepareStatic(HWND page, HWND control, HDC dc) const;

  private:
    HBRUSH brush() const;

    UniqueBitmap texture_;
    UniqueBrush pattern_;
    SIZE size_{};  // the page size the texture was rendered for
};

}  // namespace wlan::ui::win32
