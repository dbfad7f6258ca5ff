// wlandrive's commands for the users who do not read the window as it is drawn by default: each
// control's accessible name and value through oleacc (AccessibleObjectFromWindow, the call
// screen readers make, which asks the control with WM_GETOBJECT and else makes Windows' default
// object for it), the mnemonics (Alt+letter) that the labels and buttons of the page shown
// carry, and a high-contrast scheme switched on and off as the Control Panel does it.
#include <oleacc.h>

#include <array>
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

// The system colours of Windows' "High Contrast Black" scheme that the program's window uses.
struct SchemeColour {
    int element;
    COLORREF colour;
};
constexpr SchemeColour kHighContrastBlack[] = {
    {COLOR_WINDOW, RGB(0, 0, 0)},
    {COLOR_WINDOWTEXT, RGB(255, 255, 255)},
    {COLOR_BTNFACE, RGB(0, 0, 0)},
    {COLOR_BTNTEXT, RGB(255, 255, 255)},
    {COLOR_BTNSHADOW, RGB(128, 128, 128)},
    {COLOR_BTNHIGHLIGHT, RGB(192, 192, 192)},
    {COLOR_3DDKSHADOW, RGB(255, 255, 255)},
    {COLOR_3DLIGHT, RGB(255, 255, 255)},
    {COLOR_HIGHLIGHT, RGB(128, 0, 128)},
    {COLOR_HIGHLIGHTTEXT, RGB(255, 255, 255)},
    {COLOR_GRAYTEXT, RGB(0, 255, 0)},
    {COLOR_HOTLIGHT, RGB(255, 255, 0)},
    {COLOR_ACTIVECAPTION, RGB(128, 0, 128)},
    {COLOR_CAPTIONTEXT, RGB(255, 255, 255)},
    {COLOR_INACTIVECAPTION, RGB(0, 128, 0)},
    {COLOR_INACTIVECAPTIONTEXT, RGB(255, 255, 255)},
    {COLOR_WINDOWFRAME, RGB(255, 255, 255)},
    {COLOR_INFOBK, RGB(0, 0, 0)},
    {COLOR_INFOTEXT, RGB(255, 255, 255)},
    {COLOR_MENU, RGB(0, 0, 0)},
    {COLOR_MENUTEXT, RGB(255, 255, 255)},
    {COLOR_BACKGROUND, RGB(0, 0, 0)},
};
constexpr std::size_t kSchemeSize = std::size(kHighContrastBlack);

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

// A value of HKCU as text, or "<missing>"; set back with setUserValue.
std::string userValue(const char* key, const char* name) {
    HKEY opened = nullptr;
    std::string text = "<missing>";
    if (RegOpenKeyExA(HKEY_CURRENT_USER, key, 0, KEY_QUERY_VALUE, &opened) == ERROR_SUCCESS) {
        std::array<char, 64> value{};
        DWORD size = static_cast<DWORD>(value.size() - 1);
        if (RegQueryValueExA(opened, name, nullptr, nullptr, reinterpret_cast<BYTE*>(value.data()),
                             &size) == ERROR_SUCCESS) {
            text = value.data();
        }
        RegCloseKey(opened);
    }
    return text;
}

void setUserValue(const char* key, const char* name, const std::string& text) {
    HKEY opened = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, key, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &opened,
                        nullptr) != ERROR_SUCCESS) {
        fail(std::string("cannot open HKCU\\") + key + " (" + lastErrorText() + ")");
    }
    const LONG done =
        text == "<missing>"
            ? RegDeleteValueA(opened, name)
            : RegSetValueExA(opened, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                             static_cast<DWORD>(text.size() + 1));
    RegCloseKey(opened);
    if (done != ERROR_SUCCESS && done != ERROR_FILE_NOT_FOUND) {
        fail(std::string("cannot set HKCU\\") + key + "\\" + name);
    }
}

constexpr const char* kContrastKey = "Control Panel\\Accessibility\\HighContrast";
constexpr const char* kThemeKey = "Software\\Microsoft\\Windows\\CurrentVersion\\ThemeManager";

// What "on" changed, given back by "off" (one driver process serves a whole scenario).
struct Saved {
    bool saved = false;
    std::array<COLORREF, kSchemeSize> colours{};
    std::string flags;
    std::string theme;
};
Saved saved;

// As Windows switches the scheme on: its flag (SPI_SETHIGHCONTRAST where the system takes it;
// Wine 8 refuses it, and keeps the flag unread where Windows stores it), no visual styles (Wine
// reads that when a program starts) and the scheme's colours, whose change every window hears.
void highContrast(Driver&, const Args& a) {
    const bool on = a[0] == "on";
    if (!on && a[0] != "off") {
        throw UsageError("high-contrast takes on or off, not '" + a[0] + "'");
    }
    if (!on && !saved.saved) {
        emit("0");
        return;
    }
    std::array<int, kSchemeSize> elements{};
    std::array<COLORREF, kSchemeSize> colours{};
    for (std::size_t i = 0; i < kSchemeSize; ++i) {
        elements[i] = kHighContrastBlack[i].element;
        colours[i] = on ? kHighContrastBlack[i].colour : saved.colours[i];
    }
    if (on && !saved.saved) {
        for (std::size_t i = 0; i < kSchemeSize; ++i) {
            saved.colours[i] = GetSysColor(elements[i]);
        }
        saved.flags = userValue(kContrastKey, "Flags");
        saved.theme = userValue(kThemeKey, "ThemeActive");
        saved.saved = true;
    }
    std::array<char, 32> scheme = {"High Contrast Black"};
    HIGHCONTRASTA contrast{};
    contrast.cbSize = sizeof contrast;
    contrast.dwFlags = HCF_AVAILABLE | (on ? HCF_HIGHCONTRASTON : 0);
    contrast.lpszDefaultScheme = scheme.data();
    SystemParametersInfoA(SPI_SETHIGHCONTRAST, sizeof contrast, &contrast, SPIF_SENDCHANGE);
    setUserValue(kContrastKey, "Flags", on ? "127" : saved.flags);
    setUserValue(kThemeKey, "ThemeActive", on ? "0" : saved.theme);
    if (!SetSysColors(static_cast<int>(kSchemeSize), elements.data(), colours.data())) {
        fail("the system colours were refused (" + lastErrorText() + ")");
    }
    saved.saved = on;
    emit(yesNo(on));
}

constexpr Command kCommands[] = {
    {"acc", "CTRL",
     "the control's accessible name and value, as a screen reader reads them: NAME|VALUE", acc},
    {"acc-names", "",
     "every control shown (the window's and the page's): CTRL|NAME|VALUE, one per line", accNames},
    {"mnemonics", "",
     "every control shown whose caption underlines a letter (Alt+letter): CTRL|LETTER", mnemonics},
    {"high-contrast", "on|off",
     "switch Windows' High Contrast Black scheme on (flag, colours, no visual styles for the "
     "programs started after) or back as it was; 1: on now",
     highContrast},
};

}  // namespace

std::span<const Command> accessibilityCommands() {
    return kCommands;
}

}  // namespace wlandrive
