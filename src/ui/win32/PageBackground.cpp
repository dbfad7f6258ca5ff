// Painting a tab page's themed background and the matching brushes of the controls on it.
#include "ui/win32/PageBackground.h"

#include <vssym32.h>

#include "ui/win32/BindingDetail.h"
#include "ui/win32/RuntimeApi.h"

namespace wlan::ui::win32 {

// Renders the tab body once into a page-sized bitmap and fills from a pattern brush of it until
// the next rebuild. Painting only reads that state and shifts the brush origin to line the texture
// up with the page; without a texture it uses the dialog colour.
void PageBackground::fit(HWND page) {
    RECT area{};
    GetClientRect(page, &area);
    if (area.right != size_.cx || area.bottom != size_.cy) {
        rebuild(page);
    }
}

void PageBackground::rebuild(HWND page) {
    pattern_.reset();
    texture_.reset();
    RECT area{};
    GetClientRect(page, &area);
    size_ = {area.right, area.bottom};
    // A high-contrast scheme's page is its button face, as Windows draws it with no theme.
    if (area.right <= 0 || area.bottom <= 0 || !isAppThemed() || detail::highContrastOn()) {
        return;
    }
    UniqueTheme theme(openThemeData(page, L"TAB"));
    if (!theme) {
        return;
    }
    ScreenDc screen;
    UniqueMemoryDc memory(CreateCompatibleDC(screen.get()));
    UniqueBitmap texture(CreateCompatibleBitmap(screen.get(), area.right, area.bottom));
    if (!memory || !texture) {
        return;
    }
    {
        SelectedObject selected(memory.get(), texture.get());
        FillRect(memory.get(), &area, GetSysColorBrush(COLOR_BTNFACE));
        drawThemeBackground(theme.get(), memory.get(), TABP_BODY, 0, area);
    }
    pattern_.reset(CreatePatternBrush(texture.get()));
    if (pattern_) {
        texture_ = std::move(texture);
    }
}

HBRUSH PageBackground::brush() const {
    return pattern_ ? pattern_.get() : GetSysColorBrush(COLOR_BTNFACE);
}

void PageBackground::paint(HWND page, HDC dc) const {
    RECT area{};
    GetClientRect(page, &area);
    POINT origin{};
    GetViewportOrgEx(dc, &origin);
    POINT previous{};
    // Brush origins are in device coordinates and ignore the viewport, so its shift is copied.
    SetBrushOrgEx(dc, origin.x, origin.y, &previous);
    FillRect(dc, &area, brush());
    SetBrushOrgEx(dc, previous.x, previous.y, nullptr);
}

HBRUSH PageBackground::prepareStatic(HWND page, HWND control, HDC dc) const {
    POINT at{};
    MapWindowPoints(control, page, &at, 1);
    SetBrushOrgEx(dc, -at.x, -at.y, nullptr);
    SetBkMode(dc, TRANSPARENT);
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    // The colour Windows gives a static's text; a device context's own is black, which a dark
    // (high-contrast) scheme's face would hide.
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    return brush();
}

}  // namespace wlan::ui::win32
