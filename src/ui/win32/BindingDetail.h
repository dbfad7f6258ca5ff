#pragma once
// What the files of the Win32 binding share beside the class itself: the window classes, the
// private messages (PrivateMessages.h), the message helpers, the error guard around a user's
// action, and the scope that marks a control's own updates. Only the binding's sources include
// it.
#include <windows.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/AppError.h"
#include "platform/System.h"
#include "platform/win32/NativeHandles.h"
#include "ui/Event.h"
#include "ui/win32/PrivateMessages.h"

namespace wlan::ui::win32::detail {

inline constexpr const char* kMainWindowClass = "TMainForm";
inline constexpr const char* kPageWindowClass = "TTabSheet";
inline constexpr UINT_PTR kControlSubclassId = 1;
// The timer a grid's list runs from a click until the double-click time has passed; its number
// is far from the small ones the list view uses for itself.
inline constexpr UINT_PTR kPointerSettleTimer = 0x574C;

// Nothing may unwind through Windows' message dispatch: an error that got this far is shown by
// the standard error report, and a failure of the report itself is dropped.
inline void reportEscapedException() noexcept {
    try {
        ui::detail::reportCurrentException();
    } catch (...) {
    }
}

// Runs a user's action on the model. The outermost dispatch reports its own error. When a
// handler lets waiting messages run (a settle wait, the end of the poll tick) and the user acts
// meanwhile, this action is nested, and its error must still not unwind through the system's
// message dispatch: it is reported here, and the interrupted handler goes on.
template <typename F>
void runGuarded(F&& action) noexcept {
    try {
        ui::dispatch(std::forward<F>(action));
    } catch (...) {
        reportEscapedException();
    }
}

// One item of a menu the binding opens for a control: its caption and state.
struct PopupItem {
    std::string_view caption;
    bool checked = false;
    bool enabled = true;
};
// Opens a menu of `items` at `at` (screen coordinates; `flags` add TrackPopupMenu's alignment
// and button) owned by `owner`, and waits until it closes: the index of the item chosen, or -1.
int choosePopupItem(HWND owner, const std::vector<PopupItem>& items, POINT at, UINT flags);

// Marks the binding's own changes to one native control, whose notifications are echoes.
class UpdateScope {
  public:
    explicit UpdateScope(int& depth) : depth_(depth) { ++depth_; }
    UpdateScope(const UpdateScope&) = delete;
    UpdateScope& operator=(const UpdateScope&) = delete;
    ~UpdateScope() { --depth_; }

  private:
    int& depth_;
};

// A window or class that could not be made, with the system's reason (GetLastError, read
// before anything else can change it): "Cannot create the main window (system error 1400)."
inline AppError creationFailure(const std::string& what) {
    const DWORD error = GetLastError();
    return AppError(what + " (system error " + std::to_string(error) + ").");
}

inline HICON toIcon(platform::IconHandle icon) {
    return platform::toNative<HICON>(icon);
}

inline LRESULT send(HWND hwnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return SendMessageA(hwnd, message, wParam, lParam);
}

template <typename T>
LPARAM address(T* value) {
    return reinterpret_cast<LPARAM>(value);
}

// A high-contrast scheme is on: what the program draws itself takes the scheme's colours.
bool highContrastOn();

inline HICON applicationIcon() {
    return LoadIconA(nullptr, IDI_APPLICATION);
}

}  // namespace wlan::ui::win32::detail
