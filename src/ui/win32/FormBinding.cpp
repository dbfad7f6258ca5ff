// The main window: its creation, caption, icons and font, the messages that belong to the
// window as a whole (activation, minimize, destruction), and the timers that tick on it.
#include "ui/win32/Win32Binding.h"

#include <algorithm>
#include <string>
#include <utility>

#include "ui/win32/BindingDetail.h"
#include "ui/win32/NativeText.h"
#include "ui/win32/RuntimeApi.h"

namespace wlan::ui::win32 {
using namespace detail;

void Win32Binding::createMainWindow(Form& form) {
    form_ = &form;
    // Fixed outer size, centred on the screen; no sizing border and no maximize box.
    constexpr DWORD kStyle =
        WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
    const int width = scale_(form.width());
    const int height = scale_(form.height());
    int x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    int y = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    NativeText caption(form.caption());
    window_ = CreateWindowExA(WS_EX_CONTROLPARENT, kMainWindowClass, caption.c_str(), kStyle,
                              std::max(x, 0), std::max(y, 0), width, height, nullptr, nullptr,
                              instance_, this);
    if (window_ == nullptr) {
        throw creationFailure("Cannot create the main window");
    }
    // Without the mark (no room left for the property) a later start does not find this window
    // and, once its deadline has passed, carries its command out itself.
    if (options_.windowMark != nullptr) {
        SetPropA(window_, options_.windowMark, window_);
    }
}

void Win32Binding::formChanged(Aspect aspect) {
    switch (aspect) {
        case Aspect::Text:
            if (Native* native = find(*form_)) {
                pushCaption(*native, form_->caption());
            }
            break;
        case Aspect::Picture:
            pushFormIcon();
            break;
        case Aspect::Font:
            applyFont();
            break;
        case Aspect::Close:
            DestroyWindow(window_);
            break;
        case Aspect::Position:
            moveToPlace();
            break;
        default:
            break;
    }
}

void Win32Binding::moveToPlace() {
    if (window_ == nullptr || !form_->hasPlace()) {
        return;
    }
    RECT now{};
    GetWindowRect(window_, &now);
    const Form::Place place = form_->place();
    const RECT wanted{place.left, place.top, place.left + (now.right - now.left),
                      place.top + (now.bottom - now.top)};
    // A place on no monitor any more (a second screen taken away, a smaller resolution): the
    // window stays where it opened, in the middle of the screen.
    RECT work{};
    if (!monitorWorkArea(wanted, false, work)) {
        return;
    }
    // The normal place, so that a window hidden in the tray comes back there too.
    WINDOWPLACEMENT placement{};
    placement.length = sizeof(placement);
    if (GetWindowPlacement(window_, &placement)) {
        placement.rcNormalPosition = wanted;
        placement.flags = 0;
        // Keeps whatever state the window is in (hidden, minimized to the tray).
        placement.showCmd = IsWindowVisible(window_)
                                ? (IsIconic(window_) ? SW_SHOWMINNOACTIVE : SW_SHOWNOACTIVATE)
                                : SW_HIDE;
        SetWindowPlacement(window_, &placement);
    }
    // On a monitor, but perhaps in part off it: the window is larger than when it was left.
    keepOnMonitor();
}

void Win32Binding::keepOnMonitor() {
    RECT now{};
    if (window_ == nullptr || IsIconic(window_) || !GetWindowRect(window_, &now)) {
        return;
    }
    RECT work{};
    if (!monitorWorkArea(now, true, work)) {
        return;
    }
    // Its top left corner last, so that the title bar stays within reach when the window is
    // larger than the work area.
    const LONG dx = std::max(work.left - now.left, std::min(0L, work.right - now.right));
    const LONG dy = std::max(work.top - now.top, std::min(0L, work.bottom - now.bottom));
    if (dx != 0 || dy != 0) {
        SetWindowPos(window_, nullptr, now.left + dx, now.top + dy, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void Win32Binding::reportPlace() {
    WINDOWPLACEMENT placement{};
    placement.length = sizeof(placement);
    if (window_ != nullptr && GetWindowPlacement(window_, &placement)) {
        form_->userPlaced({placement.rcNormalPosition.left, placement.rcNormalPosition.top});
    }
}

void Win32Binding::pushFormIcon() {
    // The form owns its icon; without one the window falls back to its class's icons.
    HICON icon = toIcon(form_->icon());
    send(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    send(window_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
}

void Win32Binding::applyFont() {
    const Font& model = form_->font();
    LOGFONTA description{};
    description.lfHeight = model.height;
    description.lfWeight = FW_NORMAL;
    description.lfCharSet = DEFAULT_CHARSET;
    description.lfOutPrecision = OUT_DEFAULT_PRECIS;
    description.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    description.lfQuality = DEFAULT_QUALITY;
    description.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
    std::size_t length = std::min(model.faceName.size(), sizeof(description.lfFaceName) - 1);
    model.faceName.copy(description.lfFaceName, length);
    description.lfFaceName[length] = '\0';

    UniqueFont font(CreateFontIndirectA(&description));
    if (!font) {
        return;
    }
    description.lfHeight = model.height * 3;
    description.lfWeight = FW_BOLD;
    UniqueFont largeFont(CreateFontIndirectA(&description));
    for (Native& native : natives_) {
        if (native.hwnd != nullptr && native.hwnd != window_) {
            const bool large = native.component->kind() == Kind::Label && largeFont &&
                               static_cast<const Label&>(*native.component).large();
            send(native.hwnd, WM_SETFONT,
                 reinterpret_cast<WPARAM>(large ? largeFont.get() : font.get()), TRUE);
        }
    }
    // The old fonts go only now that no control uses them any more.
    font_ = std::move(font);
    largeFont_ = std::move(largeFont);
    dimmedFont_.reset();
    for (Native& native : natives_) {
        if (native.hwnd != nullptr && native.component->kind() == Kind::Grid) {
            fitGridColumns(native);
        }
    }
    // The tabs' height follows the font, and with it the pages' area.
    layoutPages();
}

LRESULT Win32Binding::handleMainMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == options_.trayCallbackMessage) {
        handleTrayCallback(lParam);
        return 0;
    }
    if (message == options_.queryMessage) {
        return queryHandler_ ? queryHandler_(static_cast<int>(wParam)) : 0;
    }
    if (options_.textQueryMessage != 0 && message == options_.textQueryMessage) {
        return answerTextQuery(wParam, lParam);
    }
    if (message == WM_COPYDATA) {
        const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        if (data == nullptr || (data->cbData > 0 && data->lpData == nullptr)) {
            return 0;
        }
        if (!copyDataHandler_) {
            return static_cast<LRESULT>(options_.copyDataUnhandled);
        }
        return copyDataHandler_(data->dwData, static_cast<const std::uint8_t*>(data->lpData),
                                data->cbData);
    }
    if (options_.measureMessage != 0 && message == options_.measureMessage) {
        return measureText(static_cast<int>(wParam), static_cast<int>(lParam));
    }
    if (taskbarCreated_ != 0 && message == taskbarCreated_) {
        taskbarRestarted();
        return 0;
    }
    if (LRESULT result = 0; handleControlNotification(message, wParam, lParam, result)) {
        return result;
    }
    switch (message) {
        case WM_TIMER:
            if (timerFired(wParam)) {
                return 0;
            }
            break;
        case kRestoreGridSelection:
            restoreGridSelection(reinterpret_cast<HWND>(lParam));
            return 0;
        case kPassFocusOn:
            passFocusOn(reinterpret_cast<HWND>(lParam));
            return 0;
        case WM_NEXTDLGCTL:
            nextDialogControl(wParam, lParam);
            return 0;
        case WM_SYSCOLORCHANGE:
        case WM_SETTINGCHANGE:
            systemColoursChanged(message, wParam, lParam);
            break;
        case WM_ACTIVATE:
            // A plain window does not remember its focused control as a dialog does: keep it
            // over a switch to another program, so typing goes on where it left off.
            if (LOWORD(wParam) == WA_INACTIVE) {
                HWND focus = GetFocus();
                lastFocus_ = (focus != nullptr && IsChild(hwnd, focus)) ? focus : nullptr;
            } else if (lastFocus_ != nullptr && IsWindow(lastFocus_) &&
                       IsWindowVisible(lastFocus_)) {
                SetFocus(lastFocus_);
                return 0;
            } else if (HWND tabs = pageControl_ != nullptr ? find(*pageControl_)->hwnd : nullptr;
                       tabs != nullptr && IsWindowVisible(tabs)) {
                // No control had the focus yet: the keyboard starts on the page tabs, where
                // the arrow keys choose a page and Tab leads into it.
                SetFocus(tabs);
                return 0;
            }
            break;
        case WM_SYSCOMMAND:
            // The window's own minimize goes to the tray instead of the taskbar.
            if ((wParam & 0xFFF0) == SC_MINIMIZE && trayIcon_ != nullptr) {
                runGuarded([&] { trayIcon_->userMinimized(); });
                return 0;
            }
            break;
        case WM_DESTROY:
            // First of all: a window on its way out takes no later start's command.
            if (options_.windowMark != nullptr) {
                RemovePropA(hwnd, options_.windowMark);
            }
            if (alive_) {
                // Where the window stood, for the program to keep before it goes.
                reportPlace();
                runGuarded([&] { form_->destroyed(); });
                stopTimers();
                removeTrayIcon();
                alive_ = false;
                PostQuitMessage(0);
            } else {
                removeTrayIcon();
            }
            return 0;
        case WM_NCDESTROY:
            window_ = nullptr;
            for (Native& native : natives_) {
                native.hwnd = nullptr;
            }
            SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
            break;
        default:
            break;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

// A timer's event number is its place in the component list plus one, unique in this window.
void Win32Binding::pushTimer(Native& native) {
    auto& timer = static_cast<Timer&>(*native.component);
    UINT_PTR event = static_cast<UINT_PTR>(&native - natives_.data()) + 1;
    if (timer.enabled()) {
        // Setting it again restarts the interval: the next tick comes a full interval later.
        native.timerRunning = SetTimer(window_, event, timer.interval(), nullptr) != 0;
    } else if (native.timerRunning) {
        KillTimer(window_, event);
        native.timerRunning = false;
    }
}

bool Win32Binding::timerFired(WPARAM event) {
    std::size_t index = static_cast<std::size_t>(event) - 1;
    if (index >= natives_.size() || natives_[index].component->kind() != Kind::Timer) {
        return false;
    }
    auto& timer = static_cast<Timer&>(*natives_[index].component);
    runGuarded([&] { timer.tick(); });
    return true;
}

void Win32Binding::stopTimers() {
    for (Native& native : natives_) {
        if (native.timerRunning) {
            KillTimer(window_, static_cast<UINT_PTR>(&native - natives_.data()) + 1);
            native.timerRunning = false;
        }
    }
}

// The caller names a window of its own; the text goes there in WM_COPYDATA, which the system
// copies into that window's process. Nothing is written at an address from outside, and the
// answer goes to no window that is none, to no control (of any program) and to none of this
// window's own. The wait is short and given up on a window that does not answer, so a caller
// that hangs cannot hold the window; meanwhile nothing else runs here (SMTO_BLOCK), so no
// handler changes the text or the window on the way.
LRESULT Win32Binding::answerTextQuery(WPARAM caller, LPARAM item) {
    constexpr UINT kReplyTimeoutMs = 2000;
    const auto reply = reinterpret_cast<HWND>(caller);
    if (!textQueryHandler_ || reply == nullptr || !IsWindow(reply) ||
        (GetWindowLongA(reply, GWL_STYLE) & WS_CHILD) != 0 || ownWindow(reply)) {
        return -1;
    }
    const std::string_view text = textQueryHandler_(static_cast<int>(item));
    std::string answer(text.substr(0, std::min(text.size(), options_.textQueryMost)));
    COPYDATASTRUCT data{};
    data.dwData = options_.textQueryReply;
    data.cbData = static_cast<DWORD>(answer.size());
    data.lpData = answer.data();
    DWORD_PTR taken = FALSE;
    if (SendMessageTimeoutA(reply, WM_COPYDATA, reinterpret_cast<WPARAM>(window_),
                            reinterpret_cast<LPARAM>(&data), SMTO_BLOCK | SMTO_ABORTIFHUNG,
                            kReplyTimeoutMs, &taken) == 0 ||
        taken == FALSE) {
        return -1;
    }
    return static_cast<LRESULT>(answer.size());
}

}  // namespace wlan::ui::win32
