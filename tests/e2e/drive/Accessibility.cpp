// wlandrive's commands that read the window as a screen reader does: each control's accessible
// name and value through oleacc (AccessibleObjectFromWindow, the call screen readers make, which
// asks the control with WM_GETOBJECT and else makes Windows' default object for it), and the
// mnemonics (Alt+letter) that the labels and buttons of the page shown carry.
#include <oleacc.h>

#include <cwctype>
#include <string>
#include <vector>

#include "Command.h"
#include "Controls.h"

namespace wlandrive {

namespace {

// COM for one command: the objects oleacc hands out are COM objects.
class Apartment {
  public:
    Apartment() : initialized_(SUCCEEDED(CoInitialize(nullptr))) {}
    Apartment(const Apartment&) = delete;
    Apartment& operator=(const Apartment&) = delete;
    ~Apartment() {
        if (initialized_) {
            CoUninitialize();
        }
    }

  private:
    bool initialized_;
};

// A BSTR the call filled, freed with the object; its text in the ANSI code page.
class Text {
  public:
    Text() = default;
    Text(const Text&) = delete;
    Text& operator=(const Text&) = delete;
    ~Text() { SysFreeString(text_); }
    BSTR* out() { return &text_; }
    std::string ansi() const {
        return text_ != nullptr ? toAnsi(std::wstring_view(text_, SysStringLen(text_))) : "";
    }

  private:
    BSTR text_ = nullptr;
};

struct AccessibleText {
    std::string name;
    std::string value;
};

AccessibleText accessibleOf(HWND control, const std::string& what) {
    IAccessible* object = nullptr;
    const HRESULT made =
        AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                   reinterpret_cast<void**>(&object));
    if (FAILED(made) || object == nullptr) {
        fail("no accessible object for " + what + " (" + hex(static_cast<unsigned>(made)) + ")");
    }
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    Text name;
    Text value;
    object->get_accName(self, name.out());
    object->get_accValue(self, value.out());
    object->Release();
    return {name.ansi(), value.ansi()};
}

std::string nameOf(HWND control) {
    const int id = GetDlgCtrlID(control);
    for (const auto& entry : wlan::ids::kControlNames) {
        if (entry.id == id) {
            return entry.name;
        }
    }
    return {};
}

// The controls a user sees now: the window's own and those of the page shown, in Z order.
std::vector<HWND> shownControls(Driver& d) {
    std::vector<HWND> shown;
    for (HWND child : childWindows(d.window())) {
        const HWND parent = GetParent(child);
        const bool onWindow =
            parent == d.window() || (classIs(parent, "TTabSheet") && IsWindowVisible(parent));
        if (onWindow && IsWindowVisible(child) && !classIs(child, "TTabSheet") &&
            !nameOf(child).empty()) {
            shown.push_back(child);
        }
    }
    return shown;
}

// The letter a caption underlines: the one after a single '&' ("&&" shows an '&'); 0 for none,
// and for a control that shows its '&' as it is.
wchar_t mnemonicOf(HWND control) {
    const LONG style = GetWindowLongW(control, GWL_STYLE);
    const bool drawsPrefix = classIs(control, "Button")   ? true
                             : classIs(control, "Static") ? (style & SS_NOPREFIX) == 0
                                                          : false;
    if (!drawsPrefix) {
        return 0;
    }
    const std::wstring text = windowTextW(control, 5000);
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == L'&') {
            if (text[i + 1] != L'&') {
                return static_cast<wchar_t>(std::towupper(text[i + 1]));
            }
            ++i;
        }
    }
    return 0;
}

// --- commands -------------------------------------------------------------------------------

void acc(Driver& d, const Args& a) {
    Apartment com;
    const AccessibleText text = accessibleOf(d.control(a[0]), a[0]);
    emit(text.name + "|" + text.value);
}

void accNames(Driver& d, const Args&) {
    Apartment com;
    std::vector<std::string> lines;
    for (HWND control : shownControls(d)) {
        const std::string name = nameOf(control);
        const AccessibleText text = accessibleOf(control, name);
        lines.push_back(name + "|" + text.name + "|" + text.value);
    }
    emitLines(lines);
}

void mnemonics(Driver& d, const Args&) {
    std::vector<std::string> lines;
    for (HWND control : shownControls(d)) {
        if (const wchar_t letter = mnemonicOf(control); letter != 0) {
            lines.push_back(nameOf(control) + "|" + toAnsi(std::wstring(1, letter)));
        }
    }
    emitLines(lines);
}

constexpr Command kCommands[] = {
    {"acc", "CTRL",
     "the control's accessible name and value, as a screen reader reads them: NAME|VALUE", acc},
    {"acc-names", "",
     "every control shown (the window's and the page's): CTRL|NAME|VALUE, one per line", accNames},
    {"mnemonics", "",
     "every control shown whose caption underlines a letter (Alt+letter): CTRL|LETTER", mnemonics},
};

}  // namespace

std::span<const Command> accessibilityCommands() {
    return kCommands;
}

}  // namespace wlandrive
