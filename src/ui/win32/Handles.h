#pragma once
// Owners for the GDI, USER and common-control objects the binding creates.
#include <windows.h>
// After <windows.h>, which they rely on.
#include <commctrl.h>

#include "platform/Handle.h"
#include "ui/win32/RuntimeApi.h"

namespace wlan::ui::win32 {

template <typename Handle, typename Release>
using Unique = platform::UniqueHandle<Handle, Release>;

struct ReleaseGdiObject {
    void operator()(HGDIOBJ object) const { DeleteObject(object); }
};
struct ReleaseIcon {
    void operator()(HICON icon) const { DestroyIcon(icon); }
};
struct ReleaseMenu {
    void operator()(HMENU menu) const { DestroyMenu(menu); }
};
struct ReleaseImageList {
    void operator()(HIMAGELIST list) const { ImageList_Destroy(list); }
};
struct ReleaseDc {
    void operator()(HDC dc) const { DeleteDC(dc); }
};
struct ReleaseWindow {
    void operator()(HWND window) const { DestroyWindow(window); }
};
struct ReleaseRegistryKey {
    void operator()(HKEY key) const { RegCloseKey(key); }
};
struct ReleaseTheme {
    void operator()(HTHEME theme) const { closeThemeData(theme); }
};

using UniqueFont = Unique<HFONT, ReleaseGdiObject>;
using UniqueBrush = Unique<HBRUSH, ReleaseGdiObject>;
using UniqueBitmap = Unique<HBITMAP, ReleaseGdiObject>;
using UniqueIcon = Unique<HICON, ReleaseIcon>;
using UniqueMenu = Unique<HMENU, ReleaseMenu>;
using UniqueImageList = Unique<HIMAGELIST, ReleaseImageList>;
using UniqueMemoryDc = Unique<HDC, ReleaseDc>;
using UniqueTheme = Unique<HTHEME, ReleaseTheme>;
using UniqueWindow = Unique<HWND, ReleaseWindow>;
using UniqueRegistryKey = Unique<HKEY, ReleaseRegistryKey>;

// Selects a GDI object into a device context for one scope.
class SelectedObject {
  public:
    SelectedObject(HDC dc, HGDIOBJ object) : dc_(dc), old_(SelectObject(dc, object)) {}
    SelectedObject(const SelectedObject&) = delete;
    SelectedObject& operator=(const SelectedObject&) = delete;
    ~SelectedObject() { SelectObject(dc_, old_); }

  private:
    HDC dc_;
    HGDIOBJ old_;
};

// Fills a one-pixel frame around `area`.
inline void drawFrame(HDC dc, const RECT& area, HBRUSH brush) {
    const RECT edges[] = {{area.left, area.top, area.right, area.top + 1},
                          {area.left, area.bottom - 1, area.right, area.bottom},
                          {area.left, area.top, area.left + 1, area.bottom},
                          {area.right - 1, area.top, area.right, area.bottom}};
    for (const RECT& edge : edges) {
        FillRect(dc, &edge, brush);
    }
}

// Paints `area` of `target` with paint(dc, rect): off screen, then copied in one go, so that a
// repaint on every poll tick does not flicker; straight on the target when the system cannot
// spare the bitmap.
template <typename Paint>
void paintBuffered(HDC target, const RECT& area, Paint paint) {
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    UniqueMemoryDc memory(CreateCompatibleDC(target));
    UniqueBitmap bitmap(memory ? CreateCompatibleBitmap(target, width, height) : nullptr);
    if (!bitmap) {
        paint(target, area);
        return;
    }
    SelectedObject selected(memory.get(), bitmap.get());
    paint(memory.get(), RECT{0, 0, width, height});
    BitBlt(target, area.left, area.top, width, height, memory.get(), 0, 0, SRCCOPY);
}

// The screen's device context for one scope.
class ScreenDc {
  public:
    ScreenDc() : dc_(GetDC(nullptr)) {}
    ScreenDc(const ScreenDc&) = delete;
    ScreenDc& operator=(const ScreenDc&) = delete;
    ~ScreenDc() { ReleaseDC(nullptr, dc_); }
    HDC get() const { return dc_; }

  private:
    HDC dc_;
};

}  // namespace wlan::ui::win32
