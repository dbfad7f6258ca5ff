// The binding's core: building and tearing down the window, the window procedures, and the
// hand-over of each model change and native notification to the file of its control kind.
#include "ui/win32/Win32Binding.h"

#include <commctrl.h>
#include <shellapi.h>

#include <array>
#include <utility>

#include "ui/win32/BindingDetail.h"
#include "ui/win32/NativeText.h"
#include "ui/win32/RuntimeApi.h"

namespace wlan::ui::win32 {
using namespace detail;

namespace {

// The binding whose constructor is making its windows now (the program's one thread makes
// them all there).
const Win32Binding* bindingMakingWindows = nullptr;

// The binding a window of ours belongs to: handed over with WM_NCCREATE and kept in the
// window's user data; null before that. Another program can send WM_NCCREATE too, at any time
// and with creation data of its choosing: only the one that comes while the binding makes the
// window, naming that binding, counts, and only for a window that has none yet.
Win32Binding* bindingOf(HWND hwnd, UINT message, LPARAM lParam) {
    if (message == WM_NCCREATE && bindingMakingWindows != nullptr &&
        GetWindowLongPtrA(hwnd, GWLP_USERDATA) == 0) {
        const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        if (create != nullptr && create->lpCreateParams == bindingMakingWindows) {
            SetWindowLongPtrA(hwnd, GWLP_USERDATA,
                              reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        }
    }
    return reinterpret_cast<Win32Binding*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
}

// Marks the binding that makes its windows for one scope.
class MakingWindows {
  public:
    explicit MakingWindows(const Win32Binding& binding) { bindingMakingWindows = &binding; }
    MakingWindows(const MakingWindows&) = delete;
    MakingWindows& operator=(const MakingWindows&) = delete;
    ~MakingWindows() { bindingMakingWindows = nullptr; }
};

bool runsUnderWine() {
    // Wine's ntdll says who it is by this export; Windows' has no such function.
    HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

// The high-contrast flag where Windows keeps it, HKCU\Control Panel\Accessibility\HighContrast,
// Flags: a decimal number of HCF_ bits.
bool highContrastStored() {
    HKEY opened = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, "Control Panel\\Accessibility\\HighContrast", 0,
                      KEY_QUERY_VALUE, &opened) != ERROR_SUCCESS) {
        return false;
    }
    const UniqueRegistryKey key(opened);
    // One byte kept for the NUL that a stored string may lack.
    std::array<char, 16> flags{};
    DWORD type = 0;
    DWORD size = static_cast<DWORD>(flags.size() - 1);
    const LONG read = RegQueryValueExA(key.get(), "Flags", nullptr, &type,
                                       reinterpret_cast<BYTE*>(flags.data()), &size);
    if (read != ERROR_SUCCESS || type != REG_SZ) {
        return false;
    }
    // The number's last digit says whether it is odd: whether the first bit, "on", is set.
    const char* last = flags.data();
    for (const char* digit = flags.data(); *digit >= '0' && *digit <= '9'; ++digit) {
        last = digit;
    }
    return *last >= '0' && *last <= '9' && (*last - '0') % 2 == 1;
}

// The DPI the system draws text at on the screen: the run-time font's size follows it.
int screenDpi() {
    ScreenDc screen;
    return screen.get() != nullptr ? GetDeviceCaps(screen.get(), LOGPIXELSY) : kDesignDpi;
}

}  // namespace

// Wine 8 answers SPI_GETHIGHCONTRAST with the scheme always off and refuses SPI_SETHIGHCONTRAST:
// there the stored flag says it.
bool detail::highContrastOn() {
    HIGHCONTRASTA contrast{};
    contrast.cbSize = sizeof contrast;
    if (SystemParametersInfoA(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0) != FALSE &&
        (contrast.dwFlags & HCF_HIGHCONTRASTON) != 0) {
        return true;
    }
    return runsUnderWine() && highContrastStored();
}

// ---------------------------------------------------------------------------------------------
// Construction and teardown

Win32Binding::Win32Binding(HINSTANCE instance, const std::vector<Component*>& components,
                           Application& application, const BindingOptions& options)
    : instance_(instance),
      application_(application),
      options_(options),
      scale_(options.dpi > 0 ? options.dpi : screenDpi()) {
    natives_.reserve(components.size());
    for (Component* component : components) {
        natives_.emplace_back(component);
    }
    taskbarCreated_ = RegisterWindowMessageA("TaskbarCreated");
    redrawTrayByHiding_ = runsUnderWine();
    highContrast_ = highContrastOn();
    try {
        registerClasses();
        const MakingWindows making(*this);
        for (Native& native : natives_) {
            Component& component = *native.component;
            switch (component.kind()) {
                case Kind::Form:
                    createMainWindow(static_cast<Form&>(component));
                    native.hwnd = window_;
                    native.shown.assign(displayedText(form_->caption()));
                    break;
                case Kind::PageControl:
                    createPageControl(native);
                    break;
                case Kind::ImageList:
                    imageList_ = static_cast<ImageList*>(&component);
                    createTrayImages();
                    break;
                case Kind::TrayIcon:
                    trayIcon_ = static_cast<TrayIcon*>(&component);
                    break;
                case Kind::MenuItem:
                    menuItems_.push_back(static_cast<MenuItem*>(&component));
                    break;
                case Kind::Edit:
                    createEdit(native);
                    break;
                case Kind::ComboBox:
                    createComboBox(native);
                    break;
                case Kind::TrackBar:
                    createTrackBar(native);
                    break;
                case Kind::Grid:
                    createGrid(native);
                    break;
                case Kind::HistoryPlot:
                    createHistoryPlot(native);
                    break;
                case Kind::ChannelChart:
                    createChannelChart(native);
                    break;
                case Kind::Label:
                case Kind::Button:
                case Kind::CheckBox:
                case Kind::GroupBox:
                case Kind::ProgressBar:
                case Kind::Image:
                    createStaticControl(native);
                    break;
                case Kind::TabSheet:  // made with its page control
                case Kind::Timer:
                case Kind::Application:
                    break;
            }
        }
        if (window_ == nullptr) {
            throw AppError("The window has no form to show.");
        }
        createTrayMenu();
        applyFont();
        pushFormIcon();
        showActivePage();
        alive_ = true;
        for (Native& native : natives_) {
            native.component->setObserver(this);
            if (native.component->kind() == Kind::Timer) {
                pushTimer(native);
            }
        }
        application_.setObserver(this);
        if (trayIcon_ != nullptr) {
            showTrayIcon(NIM_ADD);
        }
    } catch (...) {
        for (Native& native : natives_) {
            native.component->setObserver(nullptr);
        }
        application_.setObserver(nullptr);
        alive_ = false;
        if (window_ != nullptr) {
            DestroyWindow(window_);
        }
        if (classesRegistered_) {
            UnregisterClassA(kPageWindowClass, instance_);
            UnregisterClassA(kMainWindowClass, instance_);
        }
        throw;
    }
}

Win32Binding::~Win32Binding() {
    destroyWindow();
    for (Native& native : natives_) {
        native.component->setObserver(nullptr);
    }
    application_.setObserver(nullptr);
    // The list view shares the row image list, so the list view (gone with the window) must
    // go first; the members follow this body.
    if (classesRegistered_) {
        UnregisterClassA(kPageWindowClass, instance_);
        UnregisterClassA(kMainWindowClass, instance_);
    }
}

void Win32Binding::registerClasses() {
    HICON bigIcon = nullptr;
    HICON smallIcon = nullptr;
    if (options_.windowIconResource != 0) {
        // Shared: the class keeps these for its whole life and the system releases them.
        LPCSTR name = MAKEINTRESOURCEA(options_.windowIconResource);
        bigIcon = static_cast<HICON>(
            LoadImageA(instance_, name, IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
        smallIcon = static_cast<HICON>(LoadImageA(instance_, name, IMAGE_ICON,
                                                  GetSystemMetrics(SM_CXSMICON),
                                                  GetSystemMetrics(SM_CYSMICON), LR_SHARED));
    }
    if (bigIcon == nullptr) {
        bigIcon = applicationIcon();
    }

    WNDCLASSEXA mainClass{};
    mainClass.cbSize = sizeof(mainClass);
    mainClass.lpfnWndProc = &Win32Binding::mainWindowProc;
    mainClass.hInstance = instance_;
    mainClass.hIcon = bigIcon;
    mainClass.hIconSm = smallIcon;
    mainClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    mainClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    mainClass.lpszClassName = kMainWindowClass;

    WNDCLASSEXA pageClass{};
    pageClass.cbSize = sizeof(pageClass);
    pageClass.lpfnWndProc = &Win32Binding::pageWindowProc;
    pageClass.hInstance = instance_;
    pageClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    pageClass.lpszClassName = kPageWindowClass;

    if (RegisterClassExA(&mainClass) == 0) {
        throw creationFailure("Cannot register the main window's class");
    }
    if (RegisterClassExA(&pageClass) == 0) {
        AppError failure = creationFailure("Cannot register the page window's class");
        UnregisterClassA(kMainWindowClass, instance_);
        throw failure;
    }
    classesRegistered_ = true;
}

HWND Win32Binding::createChild(Native& native, const char* windowClass, DWORD style, DWORD exStyle,
                               int extraHeight) {
    auto& control = static_cast<Control&>(*native.component);
    HWND parent = window_;
    if (control.page() != nullptr) {
        Native* page = find(*control.page());
        if (page == nullptr || page->hwnd == nullptr) {
            throw AppError("A control stands on a page the window does not have.");
        }
        parent = page->hwnd;
    }
    style |= WS_CHILD;
    if (control.visible()) {
        style |= WS_VISIBLE;
    }
    if (!control.enabled()) {
        style |= WS_DISABLED;
    }
    const Rect bounds = scale_(control.bounds());
    HWND hwnd = CreateWindowExA(exStyle, windowClass, "", style, bounds.x, bounds.y, bounds.width,
                                bounds.height + extraHeight, parent,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(control.id())),
                                instance_, nullptr);
    if (hwnd == nullptr) {
        throw creationFailure(std::string("Cannot create a control of class ") + windowClass);
    }
    native.hwnd = hwnd;
    return hwnd;
}

// The controls that see the user's keys first (edits and the grid), and those that answer a
// screen reader themselves (AccessibleBinding.cpp), get our procedure in front of their own.
void Win32Binding::subclass(HWND hwnd) {
    setWindowSubclass(hwnd, &Win32Binding::controlSubclassProc, kControlSubclassId,
                      reinterpret_cast<DWORD_PTR>(this));
}

void Win32Binding::destroyWindow() {
    if (window_ != nullptr) {
        DestroyWindow(window_);
    }
}

void Win32Binding::show() {
    if (window_ == nullptr || (trayIcon_ != nullptr && trayIcon_->minimized())) {
        return;
    }
    ShowWindow(window_, SW_SHOW);
    UpdateWindow(window_);
}

void Win32Binding::runMessageLoop() {
    MSG message{};
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        if (preTranslate(message)) {
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

bool Win32Binding::preTranslate(MSG& message) {
    if (window_ == nullptr) {
        return false;
    }
    // The keys of the window as a whole come first: the page keys, Enter on a button. Then
    // Tab and the arrow keys move between the controls as in a dialog.
    return windowKey(message) || IsDialogMessageA(window_, &message);
}

// A key pressed anywhere in the main window that means the window, not the control with the
// focus: Ctrl+Tab and the other page keys, and Enter on a focused button, which presses it as
// in a dialog. A control that asks for the key itself (a drop-down list while it is open) keeps
// it.
bool Win32Binding::windowKey(const MSG& message) {
    if (!alive_ || message.message != WM_KEYDOWN ||
        (message.hwnd != window_ && !IsChild(window_, message.hwnd))) {
        return false;
    }
    auto wants = [&message] {
        MSG copy = message;
        return (SendMessageA(message.hwnd, WM_GETDLGCODE, message.wParam,
                             reinterpret_cast<LPARAM>(&copy)) &
                DLGC_WANTMESSAGE) != 0;
    };
    if (const int step = pageKeyStep(message); step != 0 && pageControl_ != nullptr) {
        if (wants()) {
            return false;
        }
        runGuarded([&] { pageControl_->userSelectAdjacentPage(step); });
        return true;
    }
    if (message.wParam == VK_RETURN) {
        Native* native = findWindow(message.hwnd);
        if (native != nullptr && native->component->kind() == Kind::Button && !wants()) {
            runGuarded([&] { static_cast<Button&>(*native->component).click(); });
            return true;
        }
    }
    return false;
}

bool Win32Binding::minimizedToTray() const {
    return window_ != nullptr && IsIconic(window_) && !IsWindowVisible(window_);
}

HWND Win32Binding::nativeOf(const Component& component) const {
    const Native* native = find(component);
    return native != nullptr ? native->hwnd : nullptr;
}

Win32Binding::Native* Win32Binding::find(const Component& component) {
    for (Native& native : natives_) {
        if (native.component == &component) {
            return &native;
        }
    }
    return nullptr;
}

const Win32Binding::Native* Win32Binding::find(const Component& component) const {
    for (const Native& native : natives_) {
        if (native.component == &component) {
            return &native;
        }
    }
    return nullptr;
}

bool Win32Binding::ownWindow(HWND hwnd) const {
    return hwnd != nullptr && window_ != nullptr && (hwnd == window_ || IsChild(window_, hwnd));
}

Win32Binding::Native* Win32Binding::findWindow(HWND hwnd) {
    if (hwnd == nullptr) {
        return nullptr;
    }
    for (Native& native : natives_) {
        if (native.hwnd == hwnd) {
            return &native;
        }
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Model to native

void Win32Binding::changed(Component& component, Aspect aspect, int detail) {
    if (aspect == Aspect::Terminate) {
        PostQuitMessage(0);
        return;
    }
    if (!alive_) {
        return;
    }
    Native* native = find(component);
    if (native == nullptr) {
        return;
    }
    const Kind kind = component.kind();
    // Enabled and shown are every control's; the form and the menu items keep their own.
    if (aspect == Aspect::Enabled && kind != Kind::Form && kind != Kind::MenuItem) {
        if (native->hwnd != nullptr) {
            const bool enabled = static_cast<Control&>(component).enabled();
            // A disabled control cannot keep the focus, and the system leaves it with none:
            // a keyboard user would be lost (Scan disables itself when pressed).
            const bool hadFocus = !enabled && GetFocus() == native->hwnd;
            EnableWindow(native->hwnd, enabled);
            if (hadFocus) {
                PostMessageA(window_, kPassFocusOn, 0, reinterpret_cast<LPARAM>(native->hwnd));
            }
        }
        return;
    }
    if (aspect == Aspect::Focus) {
        if (native->hwnd != nullptr && kind != Kind::Form && kind != Kind::TabSheet) {
            SetFocus(native->hwnd);
        }
        return;
    }
    if (aspect == Aspect::Visible) {
        if (native->hwnd != nullptr && kind != Kind::Form && kind != Kind::TabSheet) {
            bool visible = static_cast<Control&>(component).visible();
            ShowWindow(native->hwnd, visible ? SW_SHOWNA : SW_HIDE);
        }
        return;
    }
    switch (kind) {
        case Kind::Form:
            formChanged(aspect);
            break;
        case Kind::Timer:
            if (aspect == Aspect::TimerState) {
                pushTimer(*native);
            }
            break;
        case Kind::PageControl:
            if (aspect == Aspect::ActivePage) {
                showActivePage();
            }
            break;
        case Kind::TabSheet:
            if (aspect == Aspect::Text) {
                pushTabCaption(*native, static_cast<TabSheet&>(component).caption());
            }
            break;
        case Kind::Edit:
            editChanged(*native, aspect);
            break;
        case Kind::ComboBox:
            comboBoxChanged(*native, aspect, detail);
            break;
        case Kind::TrackBar:
            trackBarChanged(*native, aspect);
            break;
        case Kind::Grid:
            gridChanged(*native, aspect, detail);
            break;
        case Kind::HistoryPlot:
            historyPlotChanged(*native, aspect);
            break;
        case Kind::ChannelChart:
            channelChartChanged(*native, aspect);
            break;
        case Kind::Label:
        case Kind::Button:
        case Kind::CheckBox:
        case Kind::GroupBox:
        case Kind::ProgressBar:
        case Kind::Image:
            staticControlChanged(*native, aspect);
            break;
        case Kind::TrayIcon:
        case Kind::ImageList:
        case Kind::MenuItem:
            trayChanged(component, aspect, detail);
            break;
        case Kind::Application:
            break;
    }
}

// A caption or text shown by the native window's own text (labels, buttons, group boxes,
// edits, the form).
void Win32Binding::pushCaption(Native& native, std::string_view text) {
    NativeText shown(text);
    if (native.hwnd == nullptr || shown.view() == native.shown) {
        return;
    }
    native.shown.assign(shown.view());
    UpdateScope updating(native.updating);
    SetWindowTextA(native.hwnd, shown.c_str());
}

// The focus of a control that was disabled goes to the nearest usable control after it on its
// page (Scan to Stop), else to the nearest before it (Stop to Scan), else to the tabs; unless
// the user or a handler has put it somewhere meanwhile.
void Win32Binding::passFocusOn(HWND from) {
    const HWND focus = GetFocus();
    if (!ownWindow(from) || from == window_ || (focus != nullptr && focus != window_)) {
        return;
    }
    auto takes = [](HWND candidate) {
        return IsWindowVisible(candidate) && IsWindowEnabled(candidate) &&
               (GetWindowLongA(candidate, GWL_STYLE) & WS_TABSTOP) != 0;
    };
    for (UINT direction : {GW_HWNDNEXT, GW_HWNDPREV}) {
        for (HWND w = GetWindow(from, direction); w != nullptr; w = GetWindow(w, direction)) {
            if (takes(w)) {
                SetFocus(w);
                return;
            }
        }
    }
    if (pageControl_ != nullptr) {
        if (Native* tabs = find(*pageControl_); tabs != nullptr && tabs->hwnd != nullptr) {
            SetFocus(tabs->hwnd);
        }
    }
}

// The system's colours or its high-contrast setting changed: what is drawn here takes them at
// once, and the common controls are told (they hear of it only from their top-level window).
void Win32Binding::systemColoursChanged(UINT message, WPARAM wParam, LPARAM lParam) {
    const bool contrast = highContrastOn();
    if (contrast == highContrast_ && message != WM_SYSCOLORCHANGE) {
        return;
    }
    highContrast_ = contrast;
    for (Native& native : natives_) {
        if (native.hwnd == nullptr || native.hwnd == window_) {
            continue;
        }
        if (message == WM_SYSCOLORCHANGE) {
            send(native.hwnd, message, wParam, lParam);
        }
        if (native.component->kind() == Kind::TabSheet) {
            pageBackground_.rebuild(native.hwnd);
        }
    }
    RedrawWindow(window_, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

// WM_NEXTDLGCTL, as a dialog's own procedure answers it: the keyboard's way to a label's mnemonic
// (Alt+letter), which IsDialogMessage sends to the window to focus the label and then the next
// control after it. The window must be one of ours.
void Win32Binding::nextDialogControl(WPARAM wParam, LPARAM lParam) {
    const HWND target = LOWORD(lParam) != 0 ? reinterpret_cast<HWND>(wParam)
                                            : GetNextDlgTabItem(window_, GetFocus(), wParam != 0);
    if (target == nullptr || !IsChild(window_, target)) {
        return;
    }
    SetFocus(target);
    if ((send(target, WM_GETDLGCODE) & DLGC_HASSETSEL) != 0) {
        send(target, EM_SETSEL, 0, -1);
    }
}

// ---------------------------------------------------------------------------------------------
// Native to model

LRESULT CALLBACK Win32Binding::mainWindowProc(HWND hwnd, UINT message, WPARAM wParam,
                                              LPARAM lParam) {
    Win32Binding* self = bindingOf(hwnd, message, lParam);
    if (self != nullptr) {
        try {
            return self->handleMainMessage(hwnd, message, wParam, lParam);
        } catch (...) {
            reportEscapedException();
        }
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

LRESULT CALLBACK Win32Binding::pageWindowProc(HWND hwnd, UINT message, WPARAM wParam,
                                              LPARAM lParam) {
    Win32Binding* self = bindingOf(hwnd, message, lParam);
    if (self != nullptr) {
        try {
            if (Native* page = self->findWindow(hwnd)) {
                return self->handlePageMessage(*page, message, wParam, lParam);
            }
        } catch (...) {
            reportEscapedException();
        }
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

LRESULT CALLBACK Win32Binding::controlSubclassProc(HWND hwnd, UINT message, WPARAM wParam,
                                                   LPARAM lParam, UINT_PTR subclassId,
                                                   DWORD_PTR self) {
    auto* binding = reinterpret_cast<Win32Binding*>(self);
    switch (message) {
        case WM_CHAR: {
            Native* native = binding->findWindow(hwnd);
            if (native == nullptr) {
                break;
            }
            // The key-press handler sees the character first and may change it or drop it
            // (0); the control's own typing, length limit and read-only rule come after.
            char key = static_cast<char>(wParam);
            if (native->component->kind() == Kind::Edit) {
                editKeyPress(*native, key);
            } else if (native->component->kind() == Kind::Grid) {
                gridKeyPress(*native, key);
            }
            if (key == 0 || !IsWindow(hwnd)) {
                return 0;
            }
            wParam = static_cast<unsigned char>(key);
            break;
        }
        case WM_GETDLGCODE: {
            Native* native = binding->findWindow(hwnd);
            LRESULT code = defSubclassProc(hwnd, message, wParam, lParam);
            const auto* pending = reinterpret_cast<MSG*>(lParam);
            const Kind kind = native != nullptr ? native->component->kind() : Kind::Form;
            if ((kind == Kind::Grid && gridWantsKey(pending)) ||
                (kind == Kind::Edit && editWantsKey(pending))) {
                code |= DLGC_WANTMESSAGE;
            }
            return code;
        }
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDBLCLK:
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
        case WM_TIMER: {
            Native* native = binding->findWindow(hwnd);
            LRESULT result = 0;
            if (native != nullptr && native->component->kind() == Kind::Grid &&
                gridPointer(*native, message, wParam, lParam, result)) {
                return result;
            }
            break;
        }
        case WM_GETOBJECT: {
            Native* native = binding->findWindow(hwnd);
            LRESULT result = 0;
            if (native != nullptr && binding->answerGetObject(*native, wParam, lParam, result)) {
                return result;
            }
            break;
        }
        case WM_NCDESTROY:
            removeWindowSubclass(hwnd, &Win32Binding::controlSubclassProc, subclassId);
            break;
        default:
            break;
    }
    return defSubclassProc(hwnd, message, wParam, lParam);
}

// Notifications of the native controls reach both the main window (controls placed on the form)
// and the page windows (controls on a page); both hand them to the same code.
bool Win32Binding::handleControlNotification(UINT message, WPARAM wParam, LPARAM lParam,
                                             LRESULT& result) {
    result = 0;
    switch (message) {
        case WM_COMMAND:
            return handleCommand(wParam, lParam);
        case WM_NOTIFY:
            return handleNotify(lParam, result);
        case WM_HSCROLL:
            return handleScroll(lParam);
        default:
            return false;
    }
}

bool Win32Binding::handleCommand(WPARAM wParam, LPARAM lParam) {
    if (!alive_) {
        return false;
    }
    const UINT code = HIWORD(wParam);
    auto control = reinterpret_cast<HWND>(lParam);
    if (control == nullptr) {
        // A menu command (code 0); an accelerator's (1) is none of ours.
        return code == 0 && menuCommand(static_cast<int>(LOWORD(wParam)));
    }
    Native* native = findWindow(control);
    if (native == nullptr) {
        return false;
    }
    switch (native->component->kind()) {
        case Kind::Button:
        case Kind::CheckBox:
            return buttonCommand(*native, code);
        case Kind::Edit:
            return editCommand(*native, control, code);
        case Kind::ComboBox:
            return comboBoxCommand(*native, control, code);
        default:
            return false;
    }
}

bool Win32Binding::handleNotify(LPARAM lParam, LRESULT& result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (!alive_ || header == nullptr) {
        return false;
    }
    Native* native = findWindow(header->hwndFrom);
    if (native == nullptr) {
        return false;
    }
    result = 0;
    switch (native->component->kind()) {
        case Kind::PageControl:
            return pageControlNotify(*native, *header);
        case Kind::Grid:
            return gridNotify(*native, lParam, *header, result);
        default:
            return false;
    }
}

bool Win32Binding::handleScroll(LPARAM lParam) {
    auto control = reinterpret_cast<HWND>(lParam);
    Native* native = alive_ ? findWindow(control) : nullptr;
    if (native == nullptr || native->component->kind() != Kind::TrackBar) {
        return false;
    }
    return trackBarScroll(*native, control);
}

}  // namespace wlan::ui::win32
