// Edits: creation with their length limit and read-only flag, the text the program sets, the
// text the user types (EN_CHANGE), the focus coming and going, the key-press handler that sees
// each character first (Enter too: a one-line edit gives it to no button), and the look of a
// read-only edit on a page.
#include "ui/win32/Win32Binding.h"

#include <algorithm>
#include <string>

#include "ui/win32/BindingDetail.h"

namespace wlan::ui::win32 {
using namespace detail;

void Win32Binding::createEdit(Native& native) {
    auto& edit = static_cast<Edit&>(*native.component);
    DWORD style = ES_LEFT | ES_AUTOHSCROLL | WS_TABSTOP;
    if (edit.readOnly()) {
        style |= ES_READONLY;
    }
    HWND hwnd = createChild(native, WC_EDITA, style, WS_EX_CLIENTEDGE);
    if (edit.maxLength() != 0) {
        send(hwnd, EM_SETLIMITTEXT, edit.maxLength());
    }
    subclass(hwnd);
    pushCaption(native, edit.text());
}

void Win32Binding::editChanged(Native& native, Aspect aspect) {
    auto& edit = static_cast<Edit&>(*native.component);
    if (aspect == Aspect::Text) {
        pushCaption(native, edit.text());
    } else if (aspect == Aspect::Selection && edit.allSelected() && native.hwnd != nullptr) {
        send(native.hwnd, EM_SETSEL, 0, -1);
        // A click that gave the focus places the caret after the focus came (on Windows):
        // selecting again once the click's own handling is over keeps the whole text selected.
        PostMessageA(native.hwnd, EM_SETSEL, 0, -1);
    }
}

// Setting the text sends EN_CHANGE too: only a change while the binding is not updating this
// edit is the user's typing. The focus coming and going is the user's doing whoever moved it.
bool Win32Binding::editCommand(Native& native, HWND control, UINT code) {
    auto& edit = static_cast<Edit&>(*native.component);
    if (code == EN_SETFOCUS) {
        runGuarded([&] { edit.userEntered(); });
        return true;
    }
    if (code == EN_KILLFOCUS) {
        runGuarded([&] { edit.userExited(); });
        return true;
    }
    if (code != EN_CHANGE || native.updating != 0) {
        return false;
    }
    int length = GetWindowTextLengthA(control);
    std::string text(static_cast<std::size_t>(std::max(length, 0)), '\0');
    int copied = GetWindowTextA(control, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(std::clamp(copied, 0, length)));
    native.shown = text;
    runGuarded([&] { edit.userChangedText(text); });
    return true;
}

void Win32Binding::editKeyPress(Native& native, char& key) {
    runGuarded([&] { static_cast<Edit&>(*native.component).onKeyPress.fire(key); });
    // The key-press handler has had Enter; the one-line edit itself has no use for it.
    if (key == kReturn) {
        key = 0;
    }
}

// Enter goes to the edit as a character (for its key-press handler) instead of to the
// window's keyboard navigation, which would look for a default button.
bool Win32Binding::editWantsKey(const MSG* pending) {
    return pending != nullptr && pending->message == WM_KEYDOWN && pending->wParam == VK_RETURN;
}

// Read-only edits ask for their colours as statics do; they keep the look of an edit box.
LRESULT Win32Binding::editBackground(HDC dc) {
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
}

}  // namespace wlan::ui::win32
