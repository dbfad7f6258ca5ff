// The room the controls' texts need in their fonts, for the end-to-end tests that check that
// every text of the window fits, at every DPI and in every catalogue. A font belongs to the
// process that made it: only the program can measure with its controls' own fonts.
#include "ui/win32/Win32Binding.h"

#include <commctrl.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "ui/win32/BindingDetail.h"

namespace wlan::ui::win32 {
using namespace detail;

namespace {

constexpr std::size_t kTextCapacity = 1024;

// A window's device context for one scope.
class WindowDc {
  public:
    explicit WindowDc(HWND hwnd) : hwnd_(hwnd), dc_(GetDC(hwnd)) {}
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;
    ~WindowDc() {
        if (dc_ != nullptr) {
            ReleaseDC(hwnd_, dc_);
        }
    }
    HDC get() const { return dc_; }

  private:
    HWND hwnd_;
    HDC dc_;
};

std::string windowText(HWND hwnd) {
    const int length = GetWindowTextLengthA(hwnd);
    std::string text(static_cast<std::size_t>(std::max(length, 0)) + 1, '\0');
    const int copied = GetWindowTextA(hwnd, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(std::clamp(copied, 0, length)));
    return text;
}

// A text the control copies into a buffer of ours through a record (a list view column, a tab).
template <typename Record>
std::string recordText(HWND hwnd, UINT message, int item, UINT textMask) {
    std::vector<char> buffer(kTextCapacity, '\0');
    Record record{};
    record.mask = textMask;
    record.pszText = buffer.data();
    record.cchTextMax = static_cast<int>(buffer.size());
    if (!send(hwnd, message, static_cast<WPARAM>(item), address(&record)) ||
        record.pszText == nullptr) {
        return {};
    }
    return std::string(record.pszText, strnlen(record.pszText, buffer.size()));
}

// The text `item` of a control (-1: its own), as the control shows it; false when it has none.
bool shownText(HWND hwnd, Kind kind, int item, std::string& text) {
    if (item < -1) {
        return false;
    }
    switch (kind) {
        case Kind::ComboBox: {
            const auto index = item >= 0 ? item : static_cast<int>(send(hwnd, CB_GETCURSEL));
            const auto length = static_cast<int>(send(hwnd, CB_GETLBTEXTLEN, index));
            if (index < 0 || length < 0) {
                return false;
            }
            text.assign(static_cast<std::size_t>(length) + 1, '\0');
            send(hwnd, CB_GETLBTEXT, index, address(text.data()));
            text.resize(static_cast<std::size_t>(length));
            return true;
        }
        case Kind::Grid:
            text = recordText<LVCOLUMNA>(hwnd, LVM_GETCOLUMNA, item, LVCF_TEXT);
            return item >= 0 && item < Header_GetItemCount(ListView_GetHeader(hwnd));
        case Kind::PageControl:
            text = recordText<TCITEMA>(hwnd, TCM_GETITEMA, item, TCIF_TEXT);
            return item >= 0 && item < static_cast<int>(send(hwnd, TCM_GETITEMCOUNT));
        default:
            if (item != -1) {
                return false;
            }
            text = windowText(hwnd);
            return true;
    }
}

}  // namespace

LRESULT Win32Binding::measureText(int id, int item) {
    const auto at = std::find_if(natives_.begin(), natives_.end(), [&](const Native& native) {
        return native.hwnd != nullptr && native.hwnd != window_ && native.component->id() == id;
    });
    if (at == natives_.end()) {
        return 0;
    }
    const HWND hwnd = at->hwnd;
    const Kind kind = at->component->kind();
    std::string text;
    if (!shownText(hwnd, kind, item, text) || text.empty()) {
        return 0;
    }
    WindowDc dc(hwnd);
    if (dc.get() == nullptr) {
        return 0;
    }
    // (A control without a font of its own draws in the system font, as a new context has.)
    auto font = reinterpret_cast<HFONT>(send(hwnd, WM_GETFONT));
    std::optional<SelectedObject> selected;
    if (font != nullptr) {
        selected.emplace(dc.get(), font);
    }
    RECT room{};
    // A button's caption and a field's label draw their mnemonic's '&' as an underline.
    const bool prefixed =
        kind == Kind::Button || kind == Kind::CheckBox ||
        (kind == Kind::Label && (GetWindowLongA(hwnd, GWL_STYLE) & SS_NOPREFIX) == 0);
    UINT format = DT_CALCRECT | (prefixed ? 0 : DT_NOPREFIX);
    if (kind == Kind::Label) {
        // A static control wraps its text at its width, and shows only the lines its height
        // holds: a text needs a line too many, or a word wider than the label, when it is cut.
        GetClientRect(hwnd, &room);
        room.bottom = 0;
        format |= DT_WORDBREAK | DT_EXPANDTABS;
    } else {
        format |= DT_SINGLELINE;
    }
    DrawTextA(dc.get(), text.c_str(), static_cast<int>(text.size()), &room, format);
    const auto width = static_cast<WORD>(std::clamp<LONG>(room.right - room.left, 0, 0xFFFF));
    const auto height = static_cast<WORD>(std::clamp<LONG>(room.bottom - room.top, 0, 0xFFFF));
    return static_cast<LRESULT>(MAKELONG(width, height));
}

}  // namespace wlan::ui::win32
