// What the program looks up at run time instead of importing (visual styles, comctl32
// subclassing and its 4.70 features, the monitor functions, the shell's balloons), with
// classic stand-ins where they are missing.
#include "ui/win32/RuntimeApi.h"

#include <array>
#include <cstring>
#include <map>

#include <shellapi.h>

#include "platform/win32/SystemLibrary.h"

namespace wlan::ui::win32 {
namespace {

bool gPretendWindows2000 = false;
bool gPretendWindows95 = false;

// A function of a loaded module, by name, as the type its header declares.
template <typename Function>
Function lookUp(HMODULE module, const char* name) {
    if (module == nullptr) {
        return nullptr;
    }
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

// comctl32.dll exports the subclassing helpers by name from version 6 on (Windows XP, with a
// manifest asking for it, as ours does); the versions before, as on Windows 2000, do not. The
// program imports comctl32.dll, so the version it runs with is loaded already.
struct Comctl32Subclassing {
    decltype(&SetWindowSubclass) set = nullptr;
    decltype(&DefSubclassProc) forward = nullptr;
    decltype(&RemoveWindowSubclass) remove = nullptr;

    bool complete() const { return set != nullptr && forward != nullptr && remove != nullptr; }
};

const Comctl32Subclassing& comctl32Subclassing() {
    static const Comctl32Subclassing functions = [] {
        HMODULE module = GetModuleHandleA("comctl32.dll");
        Comctl32Subclassing found;
        found.set = lookUp<decltype(&SetWindowSubclass)>(module, "SetWindowSubclass");
        found.forward = lookUp<decltype(&DefSubclassProc)>(module, "DefSubclassProc");
        found.remove = lookUp<decltype(&RemoveWindowSubclass)>(module, "RemoveWindowSubclass");
        return found.complete() ? found : Comctl32Subclassing{};
    }();
    return functions;
}

// uxtheme.dll (Windows XP and later), loaded from the system folder by its full path.
class UxTheme {
  public:
    UxTheme() {
        isAppThemed = library_.function<decltype(&IsAppThemed)>("IsAppThemed");
        openThemeData = library_.function<decltype(&OpenThemeData)>("OpenThemeData");
        closeThemeData = library_.function<decltype(&CloseThemeData)>("CloseThemeData");
        drawThemeBackground =
            library_.function<decltype(&DrawThemeBackground)>("DrawThemeBackground");
        enableThemeDialogTexture =
            library_.function<decltype(&EnableThemeDialogTexture)>("EnableThemeDialogTexture");
        // A theme is only ever drawn with all of these at hand.
        if (isAppThemed == nullptr || openThemeData == nullptr || closeThemeData == nullptr ||
            drawThemeBackground == nullptr) {
            isAppThemed = nullptr;
            openThemeData = nullptr;
        }
    }
    UxTheme(const UxTheme&) = delete;
    UxTheme& operator=(const UxTheme&) = delete;

    decltype(&IsAppThemed) isAppThemed = nullptr;
    decltype(&OpenThemeData) openThemeData = nullptr;
    decltype(&CloseThemeData) closeThemeData = nullptr;
    decltype(&DrawThemeBackground) drawThemeBackground = nullptr;
    decltype(&EnableThemeDialogTexture) enableThemeDialogTexture = nullptr;

  private:
    platform::SystemLibrary library_{"uxtheme.dll"};
};

const UxTheme& uxTheme() {
    static const UxTheme library;
    return library;
}

// The classic stand-in for comctl32's subclassing: our window procedure in front of the
// control's own, which it reaches through defSubclassProc.
struct ClassicSubclass {
    SUBCLASSPROC procedure = nullptr;
    UINT_PTR id = 0;
    DWORD_PTR data = 0;
    WNDPROC original = nullptr;
    // Messages of this window being handled now: the entry stays until the last returns.
    int depth = 0;
    // Removed while still in the window's chain (or while a message was running): messages go
    // straight to the control's own procedure.
    bool removed = false;
};

// One entry per subclassed window. Map nodes stay where they are while others come and go, so
// a running message keeps its entry.
std::map<HWND, ClassicSubclass>& classicSubclasses() {
    static std::map<HWND, ClassicSubclass> table;
    return table;
}

LRESULT CALLBACK classicWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto& table = classicSubclasses();
    auto found = table.find(hwnd);
    if (found == table.end()) {
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
    ClassicSubclass& subclass = found->second;
    ++subclass.depth;
    LRESULT result =
        subclass.removed
            ? CallWindowProcA(subclass.original, hwnd, message, wParam, lParam)
            : subclass.procedure(hwnd, message, wParam, lParam, subclass.id, subclass.data);
    --subclass.depth;
    if (message == WM_NCDESTROY) {
        // The window is gone and its handle may be given to another one.
        subclass.removed = true;
    }
    if (subclass.removed && subclass.depth == 0) {
        table.erase(found);
    }
    return result;
}

bool setClassicSubclass(HWND hwnd, SUBCLASSPROC procedure, UINT_PTR id, DWORD_PTR data) {
    auto& table = classicSubclasses();
    if (auto found = table.find(hwnd); found != table.end()) {
        ClassicSubclass& subclass = found->second;
        if (subclass.removed || subclass.procedure != procedure || subclass.id != id) {
            return false;
        }
        subclass.data = data;
        return true;
    }
    ClassicSubclass subclass;
    subclass.procedure = procedure;
    subclass.id = id;
    subclass.data = data;
    // The entry is in place before the first message can arrive through the new procedure.
    auto [entry, added] = table.emplace(hwnd, subclass);
    SetLastError(0);
    LONG_PTR previous =
        SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&classicWindowProc));
    if (previous == 0 && GetLastError() != 0) {
        table.erase(entry);
        return false;
    }
    entry->second.original = reinterpret_cast<WNDPROC>(previous);
    return added;
}

bool removeClassicSubclass(std::map<HWND, ClassicSubclass>::iterator found, SUBCLASSPROC procedure,
                           UINT_PTR id) {
    ClassicSubclass& subclass = found->second;
    if (subclass.removed || subclass.procedure != procedure || subclass.id != id) {
        return false;
    }
    subclass.removed = true;
    // Only the procedure at the front of the chain can be taken out; one put in front of ours
    // since then keeps calling ours, which passes everything on from now on.
    auto current = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(found->first, GWLP_WNDPROC));
    if (current == &classicWindowProc) {
        SetWindowLongPtrA(found->first, GWLP_WNDPROC,
                          reinterpret_cast<LONG_PTR>(subclass.original));
        if (subclass.depth == 0) {
            classicSubclasses().erase(found);
        }
    }
    return true;
}

}  // namespace

bool setWindowSubclass(HWND hwnd, SUBCLASSPROC procedure, UINT_PTR id, DWORD_PTR data) {
    if (hwnd == nullptr || procedure == nullptr) {
        return false;
    }
    const Comctl32Subclassing& comctl32 = comctl32Subclassing();
    if (!gPretendWindows2000 && comctl32.complete() &&
        classicSubclasses().find(hwnd) == classicSubclasses().end()) {
        return comctl32.set(hwnd, procedure, id, data) != FALSE;
    }
    return setClassicSubclass(hwnd, procedure, id, data);
}

LRESULT defSubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto& table = classicSubclasses();
    if (auto found = table.find(hwnd); found != table.end()) {
        return CallWindowProcA(found->second.original, hwnd, message, wParam, lParam);
    }
    const Comctl32Subclassing& comctl32 = comctl32Subclassing();
    if (comctl32.complete()) {
        return comctl32.forward(hwnd, message, wParam, lParam);
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

bool removeWindowSubclass(HWND hwnd, SUBCLASSPROC procedure, UINT_PTR id) {
    auto& table = classicSubclasses();
    if (auto found = table.find(hwnd); found != table.end()) {
        return removeClassicSubclass(found, procedure, id);
    }
    const Comctl32Subclassing& comctl32 = comctl32Subclassing();
    return comctl32.complete() && comctl32.remove(hwnd, procedure, id) != FALSE;
}

bool isAppThemed() {
    const UxTheme& theme = uxTheme();
    return !gPretendWindows2000 && theme.isAppThemed != nullptr && theme.isAppThemed() != FALSE;
}

HTHEME openThemeData(HWND hwnd, LPCWSTR classList) {
    const UxTheme& theme = uxTheme();
    if (gPretendWindows2000 || theme.openThemeData == nullptr) {
        return nullptr;
    }
    return theme.openThemeData(hwnd, classList);
}

void closeThemeData(HTHEME handle) {
    // Only theme data opened above exists, so the function is there whenever one does.
    const UxTheme& theme = uxTheme();
    if (handle != nullptr && theme.closeThemeData != nullptr) {
        theme.closeThemeData(handle);
    }
}

void drawThemeBackground(HTHEME handle, HDC dc, int part, int state, const RECT& area) {
    const UxTheme& theme = uxTheme();
    if (handle != nullptr && theme.drawThemeBackground != nullptr) {
        theme.drawThemeBackground(handle, dc, part, state, &area, nullptr);
    }
}

void enableThemeDialogTexture(HWND hwnd, DWORD flags) {
    const UxTheme& theme = uxTheme();
    if (!gPretendWindows2000 && theme.enableThemeDialogTexture != nullptr) {
        theme.enableThemeDialogTexture(hwnd, flags);
    }
}

namespace {

// DllGetVersion's record: size, major, minor, build, platform (shlwapi.h's DLLVERSIONINFO).
struct VersionInfo {
    DWORD size;
    DWORD major;
    DWORD minor;
    DWORD build;
    DWORD platform;
};

// The major version a loaded DLL reports; 4 when it has no DllGetVersion, which came with the
// 4.71 versions of comctl32.dll and shell32.dll.
DWORD majorVersion(HMODULE module) {
    using GetVersion = HRESULT(CALLBACK*)(VersionInfo*);
    auto getVersion = lookUp<GetVersion>(module, "DllGetVersion");
    VersionInfo info{};
    info.size = sizeof info;
    if (getVersion != nullptr && getVersion(&info) == S_OK) {
        return info.major;
    }
    return 4;
}

using InitializeControls = decltype(&InitCommonControlsEx);

InitializeControls initCommonControlsEx() {
    static const InitializeControls initialize =
        lookUp<InitializeControls>(GetModuleHandleA("comctl32.dll"), "InitCommonControlsEx");
    return gPretendWindows95 ? nullptr : initialize;
}

}  // namespace

void initCommonControls(DWORD classes) {
    const InitializeControls initialize = initCommonControlsEx();
    if (initialize == nullptr) {
        InitCommonControls();
        return;
    }
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof(controls);
    controls.dwICC = classes;
    initialize(&controls);
}

bool monitorWorkArea(const RECT& area, bool nearest, RECT& work) {
    struct Monitors {
        decltype(&MonitorFromRect) fromRect = nullptr;
        decltype(&GetMonitorInfoA) info = nullptr;
    };
    static const Monitors monitors = [] {
        HMODULE user32 = GetModuleHandleA("user32.dll");
        Monitors found;
        found.fromRect = lookUp<decltype(&MonitorFromRect)>(user32, "MonitorFromRect");
        found.info = lookUp<decltype(&GetMonitorInfoA)>(user32, "GetMonitorInfoA");
        return found;
    }();
    if (monitors.fromRect != nullptr && monitors.info != nullptr && !gPretendWindows95) {
        HMONITOR monitor =
            monitors.fromRect(&area, nearest ? MONITOR_DEFAULTTONEAREST : MONITOR_DEFAULTTONULL);
        MONITORINFO info{};
        info.cbSize = sizeof(info);
        if (monitor == nullptr || !monitors.info(monitor, &info)) {
            return false;
        }
        work = info.rcWork;
        return true;
    }
    const RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    RECT common{};
    if (!nearest && !IntersectRect(&common, &area, &screen)) {
        return false;
    }
    if (!SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0)) {
        work = screen;
    }
    return true;
}

bool commonControls470() {
    return initCommonControlsEx() != nullptr;
}

bool shellBalloons() {
    static const bool version5 = majorVersion(GetModuleHandleA("shell32.dll")) >= 5;
    return version5 && !gPretendWindows95;
}

DWORD notifyIconDataSize() {
    return shellBalloons() ? NOTIFYICONDATAA_V2_SIZE : NOTIFYICONDATAA_V1_SIZE;
}

bool commonControls6() {
    if (gPretendWindows2000) {
        return false;
    }
    static const bool version6 = [] {
        HMODULE module = GetModuleHandleA("comctl32.dll");
        if (majorVersion(module) >= 6) {
            return true;
        }
        // DrawShadowText came with version 6 and is not in the 5.8 versions. Wine's one
        // comctl32.dll serves both and says 5.x, yet its headers draw the arrows, and it has
        // that export.
        return lookUp<void (*)()>(module, "DrawShadowText") != nullptr;
    }();
    return version6;
}

void pretendWindows2000(bool on) {
    gPretendWindows2000 = on;
}

void pretendWindows95(bool on) {
    gPretendWindows95 = on;
    gPretendWindows2000 = on;
}

bool pretendingWindows2000() {
    return gPretendWindows2000;
}

}  // namespace wlan::ui::win32
