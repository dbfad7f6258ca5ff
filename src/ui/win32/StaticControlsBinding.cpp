// The simple controls: labels, buttons, group boxes, progress bars and icon images. Only the
// button tells the program anything back (its click).
#include "ui/win32/Win32Binding.h"

#include <commctrl.h>

#include "ui/win32/BindingDetail.h"
#include "ui/win32/NativeText.h"

namespace wlan::ui::win32 {
using namespace detail;

namespace {

// Left falls out of the switch to the return below, so a value the enum doesn't name also ends up
// left-aligned.
DWORD labelAlignment(Alignment alignment) {
    switch (alignment) {
        case Alignment::Right:
            return SS_RIGHT;
        case Alignment::Center:
            return SS_CENTER;
        case Alignment::Left:
            break;
    }
    return SS_LEFT;
}

}  // namespace

// The label comes just before a field on its page: an edit, a drop-down list or a bar.
bool Win32Binding::namesField(const Native& label) const {
    const auto next = static_cast<std::size_t>(&label - natives_.data()) + 1;
    if (next >= natives_.size()) {
        return false;
    }
    const Component& field = *natives_[next].component;
    const Kind kind = field.kind();
    return (kind == Kind::Edit || kind == Kind::ComboBox || kind == Kind::TrackBar ||
            kind == Kind::ProgressBar) &&
           static_cast<const Control&>(field).page() ==
               static_cast<const Control&>(*label.component).page();
}

void Win32Binding::createStaticControl(Native& native) {
    Component& component = *native.component;
    switch (component.kind()) {
        case Kind::Label: {
            // A label that names the field after it underlines its mnemonic (Alt+letter moves
            // there); every other label shows its text as it is, an '&' too.
            auto& label = static_cast<Label&>(component);
            const DWORD prefix = namesField(native) ? 0 : SS_NOPREFIX;
            createChild(native, WC_STATICA, prefix | labelAlignment(label.alignment()), 0);
            pushCaption(native, label.caption());
            break;
        }
        case Kind::Button:
            createChild(native, WC_BUTTONA, BS_PUSHBUTTON | WS_TABSTOP, 0);
            pushCaption(native, static_cast<Button&>(component).caption());
            break;
        case Kind::CheckBox: {
            auto& box = static_cast<CheckBox&>(component);
            createChild(native, WC_BUTTONA, BS_AUTOCHECKBOX | WS_TABSTOP, 0);
            pushCaption(native, box.caption());
            send(native.hwnd, BM_SETCHECK, box.checked() ? BST_CHECKED : BST_UNCHECKED);
            pushControlTip(native, box.tip());
            break;
        }
        case Kind::GroupBox:
            createChild(native, WC_BUTTONA, BS_GROUPBOX, 0);
            pushCaption(native, static_cast<GroupBox&>(component).caption());
            break;
        case Kind::ProgressBar: {
            auto& bar = static_cast<ProgressBar&>(component);
            HWND hwnd = createChild(native, PROGRESS_CLASSA, 0, 0);
            subclass(hwnd);
            // PBM_SETRANGE, which every comctl32.dll knows, for a range of 16 bits;
            // PBM_SETRANGE32 came with 4.70, and the 4.00 of Windows 95 and NT 4.0 ignores it.
            if (bar.min() >= 0 && bar.max() <= 0xFFFF) {
                send(hwnd, PBM_SETRANGE, 0, MAKELPARAM(bar.min(), bar.max()));
            } else {
                send(hwnd, PBM_SETRANGE32, bar.min(), bar.max());
            }
            send(hwnd, PBM_SETPOS, bar.position());
            break;
        }
        case Kind::Image: {
            HWND hwnd = createChild(native, WC_STATICA, SS_ICON | SS_CENTERIMAGE, 0);
            send(hwnd, STM_SETICON,
                 reinterpret_cast<WPARAM>(toIcon(static_cast<Image&>(component).picture())));
            break;
        }
        default:
            break;
    }
}

void Win32Binding::staticControlChanged(Native& native, Aspect aspect) {
    Component& component = *native.component;
    switch (aspect) {
        case Aspect::Text:
            // The cast below is unchecked, so a kind without a caption has to be kept out here.
            if (component.kind() != Kind::ProgressBar && component.kind() != Kind::Image) {
                pushCaption(native, static_cast<CaptionControl&>(component).caption());
            }
            break;
        case Aspect::Position:
            if (component.kind() == Kind::ProgressBar) {
                send(native.hwnd, PBM_SETPOS, static_cast<ProgressBar&>(component).position());
            }
            break;
        case Aspect::Selection:
            if (component.kind() == Kind::CheckBox) {
                send(native.hwnd, BM_SETCHECK,
                     static_cast<CheckBox&>(component).checked() ? BST_CHECKED : BST_UNCHECKED);
            }
            break;
        case Aspect::Hint:
            if (component.kind() == Kind::CheckBox) {
                pushControlTip(native, static_cast<CheckBox&>(component).tip());
            }
            break;
        case Aspect::Picture:
            if (component.kind() == Kind::Image) {
                send(native.hwnd, STM_SETICON,
                     reinterpret_cast<WPARAM>(toIcon(static_cast<Image&>(component).picture())));
            }
            break;
        default:
            break;
    }
}

bool Win32Binding::buttonCommand(Native& native, UINT code) {
    if (code != BN_CLICKED) {
        return false;
    }
    if (native.component->kind() == Kind::CheckBox) {
        // The box has turned over already: the model learns its new state.
        const bool checked = send(native.hwnd, BM_GETCHECK) == BST_CHECKED;
        runGuarded([&] { static_cast<CheckBox&>(*native.component).userClicked(checked); });
        return true;
    }
    auto& button = static_cast<Button&>(*native.component);
    runGuarded([&] { button.click(); });
    if (!button.menuItems().empty()) {
        openButtonMenu(native);
    }
    return true;
}

// The button's menu, below its left edge (above it where the screen ends; TrackPopupMenu keeps
// it on the screen).
void Win32Binding::openButtonMenu(Native& native) {
    auto& button = static_cast<Button&>(*native.component);
    std::vector<PopupItem> items;
    for (const Button::MenuEntry& item : button.menuItems()) {
        items.push_back({item.caption, false, item.enabled});
    }
    RECT bounds{};
    GetWindowRect(native.hwnd, &bounds);
    if (const int chosen = choosePopupItem(window_, items, {bounds.left, bounds.bottom},
                                           TPM_LEFTALIGN | TPM_TOPALIGN);
        chosen >= 0) {
        runGuarded([&] { button.userChoseMenuItem(chosen); });
    }
}

// A control's tip: one tool of the window's tooltip, over the control's rectangle of its
// page, so that it also shows while the control is disabled (a disabled control gets no mouse
// messages, its page does).
void Win32Binding::pushControlTip(Native& native, std::string_view tip) {
    HWND page = native.hwnd != nullptr ? GetParent(native.hwnd) : nullptr;
    if (page == nullptr) {
        return;
    }
    if (!tips_) {
        tips_.reset(CreateWindowExA(0, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0,
                                    0, window_, nullptr, instance_, nullptr));
        if (!tips_) {
            return;
        }
    }
    RECT area{};
    GetWindowRect(native.hwnd, &area);
    MapWindowPoints(nullptr, page, reinterpret_cast<POINT*>(&area), 2);
    NativeText text(tip);
    TOOLINFOA tool{};
    // The record as comctl32.dll 4.00 (Windows 95, NT 4.0) knows it; the later fields are not
    // used here, and every later version takes this size too.
    tool.cbSize = TTTOOLINFOA_V1_SIZE;
    tool.uFlags = TTF_SUBCLASS;
    tool.hwnd = page;
    tool.uId = static_cast<UINT_PTR>(native.component->id());
    tool.rect = area;
    tool.lpszText = const_cast<char*>(text.c_str());
    // The tool again with its new text (a tip changes seldom: when the sound device fails).
    send(tips_.get(), TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    send(tips_.get(), TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
}

}  // namespace wlan::ui::win32
