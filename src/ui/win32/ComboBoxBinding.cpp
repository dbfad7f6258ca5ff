// Drop-down lists: creation at the height of the dropped list, the items and selection the
// program sets, and the user's choice (CBN_SELCHANGE).
#include "ui/win32/Win32Binding.h"

#include <commctrl.h>

#include <algorithm>

#include "ui/win32/BindingDetail.h"
#include "ui/win32/NativeText.h"

namespace wlan::ui::win32 {
using namespace detail;

namespace {
// A drop-down list shorter than this would show a scroll bar for five items.
constexpr int kMinimumComboHeight = 120;
}  // namespace

void Win32Binding::createComboBox(Native& native) {
    // The window's height is the dropped list's; the closed box takes the font's.
    const Rect& bounds = static_cast<Control&>(*native.component).bounds();
    int extra = std::max(0, scale_(kMinimumComboHeight) - scale_(bounds).height);
    subclass(
        createChild(native, WC_COMBOBOXA, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 0, extra));
    pushComboItems(native);
}

void Win32Binding::comboBoxChanged(Native& native, Aspect aspect, int detail) {
    switch (aspect) {
        case Aspect::Items:
            pushComboItems(native);
            break;
        case Aspect::ItemText:
            pushComboItemText(native, detail);
            break;
        case Aspect::Selection: {
            UpdateScope updating(native.updating);
            send(native.hwnd, CB_SETCURSEL, static_cast<ComboBox&>(*native.component).itemIndex());
            break;
        }
        default:
            break;
    }
}

void Win32Binding::pushComboItems(Native& native) {
    auto& combo = static_cast<ComboBox&>(*native.component);
    UpdateScope updating(native.updating);
    send(native.hwnd, CB_RESETCONTENT);
    for (const std::string& item : combo.items()) {
        NativeText text(item);
        send(native.hwnd, CB_ADDSTRING, 0, address(text.c_str()));
    }
    send(native.hwnd, CB_SETCURSEL, combo.itemIndex());
}

void Win32Binding::pushComboItemText(Native& native, int index) {
    auto& combo = static_cast<ComboBox&>(*native.component);
    if (index < 0 || index >= combo.count()) {
        return;
    }
    NativeText text(combo.items()[index]);
    UpdateScope updating(native.updating);
    // A combo box cannot rename an item: replace it where it stands and keep the selection.
    send(native.hwnd, CB_DELETESTRING, index);
    send(native.hwnd, CB_INSERTSTRING, index, address(text.c_str()));
    send(native.hwnd, CB_SETCURSEL, combo.itemIndex());
}

bool Win32Binding::comboBoxCommand(Native& native, HWND control, UINT code) {
    if (code != CBN_SELCHANGE || native.updating != 0) {
        return false;
    }
    int index = static_cast<int>(send(control, CB_GETCURSEL));
    runGuarded([&] { static_cast<ComboBox&>(*native.component).userSelected(index); });
    return true;
}

}  // namespace wlan::ui::win32
