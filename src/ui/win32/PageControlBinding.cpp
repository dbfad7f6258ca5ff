// The page control: its tabs, one page window per tab sheet laid out in the tabs' client area,
// showing the active page, the user's choice of a tab, and the page windows' own messages
// (their themed background, the colours of the controls on them).
#include "ui/win32/Win32Binding.h"

#include <commctrl.h>

#include <algorithm>

#include "ui/win32/BindingDetail.h"
#include "ui/win32/NativeText.h"
#include "ui/win32/RuntimeApi.h"

namespace wlan::ui::win32 {
using namespace detail;

void Win32Binding::createPageControl(Native& native) {
    pageControl_ = static_cast<PageControl*>(native.component);
    // Seven captions in a wide font need more than the window's width: the tabs take a second
    // row rather than scroll arrows that hide the last pages (see layoutPages).
    HWND tab = createChild(native, WC_TABCONTROLA, WS_CLIPSIBLINGS | WS_TABSTOP | TCS_MULTILINE, 0);
    subclass(tab);
    int index = 0;
    for (TabSheet* sheet : pageControl_->pages()) {
        NativeText caption(sheet->caption());
        TCITEMA item{};
        item.mask = TCIF_TEXT;
        item.pszText = caption.data();
        send(tab, TCM_INSERTITEMA, index, address(&item));
        ++index;

        Native* page = find(*sheet);
        if (page == nullptr) {
            continue;
        }
        page->shown.assign(caption.view());
        page->hwnd = CreateWindowExA(
            WS_EX_CONTROLPARENT, kPageWindowClass, "", WS_CHILD, 0, 0, 0, 0, window_,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(sheet->id())), instance_, this);
        if (page->hwnd == nullptr) {
            throw creationFailure("Cannot create a page window");
        }
        enableThemeDialogTexture(page->hwnd, ETDT_ENABLETAB);
    }
}

// A tab sheet's caption is the text of its tab.
void Win32Binding::pushTabCaption(Native& sheet, std::string_view text) {
    NativeText shown(text);
    if (sheet.hwnd == nullptr || shown.view() == sheet.shown) {
        return;
    }
    sheet.shown.assign(shown.view());
    Native& tabs = *find(*pageControl_);
    UpdateScope updating(tabs.updating);
    const auto& pages = pageControl_->pages();
    auto at = std::find(pages.begin(), pages.end(), sheet.component);
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    item.pszText = shown.data();
    send(tabs.hwnd, TCM_SETITEMA, at - pages.begin(), address(&item));
    // A longer caption may take another row of tabs.
    layoutPages();
}

void Win32Binding::layoutPages() {
    if (pageControl_ == nullptr) {
        return;
    }
    HWND tab = find(*pageControl_)->hwnd;
    // The pages are laid out for one row of tabs. Each further row (long captions, a large font)
    // makes the page control and the window that much taller, so no page loses its bottom.
    int rows = static_cast<int>(send(tab, TCM_GETROWCOUNT));
    RECT first{};
    int extra = 0;
    if (rows > 1 && send(tab, TCM_GETITEMRECT, 0, address(&first)) != 0) {
        extra = (rows - 1) * static_cast<int>(first.bottom - first.top);
    }
    const Rect bounds = scale_(pageControl_->bounds());
    SetWindowPos(tab, nullptr, 0, 0, bounds.width, bounds.height + extra,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // (A minimized window keeps its size: the tabs are measured when the font and the captions
    // come, both before the window is first shown.)
    if (form_ != nullptr && IsIconic(window_) == FALSE) {
        // The design size, and never less than the page control needs inside the frame and
        // caption this system draws (which need not grow with the DPI as the design does).
        RECT needed{0, 0, bounds.x + bounds.width, bounds.y + bounds.height + extra};
        AdjustWindowRectEx(&needed, static_cast<DWORD>(GetWindowLongA(window_, GWL_STYLE)), FALSE,
                           static_cast<DWORD>(GetWindowLongA(window_, GWL_EXSTYLE)));
        const int width = std::max(scale_(form_->width()), int{needed.right - needed.left});
        const int height =
            std::max(scale_(form_->height()) + extra, int{needed.bottom - needed.top});
        SetWindowPos(window_, nullptr, 0, 0, width, height,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        keepOnMonitor();
    }
    RECT area{};
    GetClientRect(tab, &area);
    send(tab, TCM_ADJUSTRECT, FALSE, address(&area));
    MapWindowPoints(tab, window_, reinterpret_cast<POINT*>(&area), 2);
    for (TabSheet* sheet : pageControl_->pages()) {
        Native* page = find(*sheet);
        if (page != nullptr && page->hwnd != nullptr) {
            SetWindowPos(page->hwnd, HWND_TOP, area.left, area.top, area.right - area.left,
                         area.bottom - area.top, SWP_NOACTIVATE);
        }
    }
    // Tab goes through the window's controls in their Z order, and the pages lie above the
    // tabs: with the tabs below every other control of the window as well, Tab goes from the
    // controls above the tabs (the adapter selector) to the tabs and on into the page, top to
    // bottom as they stand.
    SetWindowPos(tab, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void Win32Binding::showActivePage() {
    if (pageControl_ == nullptr) {
        return;
    }
    const auto& pages = pageControl_->pages();
    auto active = std::find(pages.begin(), pages.end(), pageControl_->activePage());
    int index = active == pages.end() ? -1 : static_cast<int>(active - pages.begin());
    Native& tabs = *find(*pageControl_);
    HWND tab = tabs.hwnd;
    {
        UpdateScope updating(tabs.updating);
        send(tab, TCM_SETCURSEL, index);
    }
    HWND focus = GetFocus();
    for (TabSheet* sheet : pages) {
        Native* page = find(*sheet);
        if (page != nullptr && page->hwnd != nullptr && sheet == pageControl_->activePage()) {
            SetWindowPos(page->hwnd, HWND_TOP, 0, 0, 0, 0,
                         SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        }
    }
    for (TabSheet* sheet : pages) {
        Native* page = find(*sheet);
        if (page != nullptr && page->hwnd != nullptr && sheet != pageControl_->activePage()) {
            // Focus must not stay on a control that is no longer shown.
            if (focus != nullptr && IsChild(page->hwnd, focus)) {
                SetFocus(tab);
            }
            ShowWindow(page->hwnd, SW_HIDE);
        }
    }
}

// The keys of a tabbed window for the next page (1) and the previous one (-1), as in Windows'
// own tabbed dialogs: Ctrl+Tab and Ctrl+Page Down, Ctrl+Shift+Tab and Ctrl+Page Up. 0 for any
// other key.
int Win32Binding::pageKeyStep(const MSG& message) {
    const bool control = GetKeyState(VK_CONTROL) < 0;
    if (message.message != WM_KEYDOWN || !control || GetKeyState(VK_MENU) < 0) {
        return 0;
    }
    switch (message.wParam) {
        case VK_TAB:
            return GetKeyState(VK_SHIFT) < 0 ? -1 : 1;
        case VK_NEXT:
            return 1;
        case VK_PRIOR:
            return -1;
        default:
            return 0;
    }
}

bool Win32Binding::pageControlNotify(Native& native, const NMHDR& header) {
    if (header.code != TCN_SELCHANGE || native.updating != 0) {
        return false;
    }
    int index = static_cast<int>(send(header.hwndFrom, TCM_GETCURSEL));
    runGuarded([&] { static_cast<PageControl&>(*native.component).userSelectPage(index); });
    return true;
}

LRESULT Win32Binding::handlePageMessage(Native& page, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND hwnd = page.hwnd;
    if (LRESULT result = 0; handleControlNotification(message, wParam, lParam, result)) {
        return result;
    }
    switch (message) {
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN: {
            auto control = reinterpret_cast<HWND>(lParam);
            auto dc = reinterpret_cast<HDC>(wParam);
            Native* native = findWindow(control);
            if (native != nullptr && native->component->kind() == Kind::Edit) {
                return editBackground(dc);
            }
            return reinterpret_cast<LRESULT>(pageBackground_.prepareStatic(hwnd, control, dc));
        }
        case WM_ERASEBKGND:
            pageBackground_.paint(hwnd, reinterpret_cast<HDC>(wParam));
            return 1;
        case WM_CONTEXTMENU:
            // A grid's right click (which the list turns into this message) or menu key.
            if (pageContextMenu(wParam, lParam)) {
                return 0;
            }
            break;
        case WM_PRINTCLIENT:
            pageBackground_.paint(hwnd, reinterpret_cast<HDC>(wParam));
            return 0;
        case WM_SIZE:
            pageBackground_.fit(hwnd);
            InvalidateRect(hwnd, nullptr, TRUE);
            break;
        case WM_THEMECHANGED:
            pageBackground_.rebuild(hwnd);
            InvalidateRect(hwnd, nullptr, TRUE);
            break;
        case WM_DRAWITEM: {
            const auto* draw = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            Native* native = draw != nullptr ? findWindow(draw->hwndItem) : nullptr;
            if (native != nullptr && native->component->kind() == Kind::HistoryPlot) {
                drawHistoryPlot(*native, draw->hDC, draw->rcItem);
                return TRUE;
            }
            if (native != nullptr && native->component->kind() == Kind::ChannelChart) {
                drawChannelChart(*native, draw->hDC, draw->rcItem);
                return TRUE;
            }
            break;
        }
        case kRestoreGridSelection:
            restoreGridSelection(reinterpret_cast<HWND>(lParam));
            return 0;
        default:
            break;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

}  // namespace wlan::ui::win32
