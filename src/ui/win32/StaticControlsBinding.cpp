// The simple controls: labels, buttons, group boxes, progress bars and icon images. Only the
// button tells the program anything back (its click).
#include "ui/win32/Win32Binding.h"

#include <commctrl.h>

#include "ui/win32/BindingDetail.h"

namespace wlan::ui::win32 {
using namespace detail;

namespace {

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

void Win32Binding::createStaticControl(Native& native) {
    Component& component = *native.component;
    switch (component.kind()) {
        case Kind::Label: {
            auto& label = static_cast<Label&>(component);
            createChild(native, WC_STATICA, SS_NOPREFIX | labelAlignment(label.alignment()), 0);
            pushCaption(native, label.caption());
            break;
        }
        case Kind::Button: {
            auto& button = static_cast<Button&>(component);
            // A tick box is ticked by the program's handler, not by the click itself.
            HWND hwnd =
                createChild(native, WC_BUTTONA,
                            (button.tickBox() ? BS_CHECKBOX : BS_PUSHBUTTON) | WS_TABSTOP, 0);
            pushCaption(native, button.caption());
            if (button.tickBox()) {
                send(hwnd, BM_SETCHECK, button.checked() ? BST_CHECKED : BST_UNCHECKED);
            }
            break;
        }
        case Kind::GroupBox:
            createChild(native, WC_BUTTONA, BS_GROUPBOX, 0);
            pushCaption(native, static_cast<GroupBox&>(component).caption());
            break;
        case Kind::ProgressBar: {
            auto& bar = static_cast<ProgressBar&>(component);
            HWND hwnd = createChild(native, PROGRESS_CLASSA, 0, 0);
            send(hwnd, PBM_SETRANGE32, bar.min(), bar.max());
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
            if (component.kind() == Kind::Button) {
                send(native.hwnd, BM_SETCHECK,
                     static_cast<Button&>(component).checked() ? BST_CHECKED : BST_UNCHECKED);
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
    runGuarded([&] { static_cast<Button&>(*native.component).click(); });
    return true;
}

}  // namespace wlan::ui::win32
