/*
 * Keeps native Windows controls and a set of interface components in step. The constructor walks
 * the component list, makes a window, control or image list where one is needed, and then attaches
 * itself as observer; from then on changed() pushes model changes to the controls, while the
 * window procedures turn commands, notifications, scrolls and timer ticks into model calls through
 * runGuarded. Both directions share natives_, which pairs a component with its window handle, and
 * pushing_, which is above zero while the binding itself writes to a control, so that echoes are
 * not taken for user input. alive_ is set once construction is nearly done and cleared when the
 * main window is destroyed.
 */
#include "ui/win32/Win32Binding.h"

#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "ui/Event.h"
#include "ui/win32/NativeText.h"
#include "ui/win32/RuntimeApi.h"

namespace wlan::ui::win32 {
namespace {

constexpr const char* kMainWindowClass = "TMainForm";
constexpr const char* kPageWindowClass = "TTabSheet";
// Windows tells subclasses apart by procedure and id together, so one number serves all the edits
// and grids, each of which is subclassed once.
constexpr UINT_PTR kControlSubclassId = 1;
// Posted to a page when a click on the list's empty area took the selection away: the grid
// always has a current row, so the highlight goes back to it once the click is done.
constexpr UINT kRestoreGridSelection = WM_APP + 0x10;
// Used both for the image list and for loading the built-in pictures, so a loaded icon fits its
// place in the list without scaling.
constexpr int kTrayIconSize = 16;
// A drop-down list shorter than this would show a scroll bar for five items.
constexpr int kMinimumComboHeight = 120;
// The tray icon's record at the size Windows 2000's shell knows (up to dwInfoFlags), which
// later shells accept too; a larger size makes the shells of 2000 and XP refuse the icon.
constexpr DWORD kNotifyIconDataSize = NOTIFYICONDATAA_V2_SIZE;
// Ticks over the whole range of a track bar: one per step would draw a solid bar over the
// thresholds' 2283 steps.
constexpr int kTrackBarTickIntervals = 10;

// Nothing may unwind through Windows' message dispatch: an error that got this far is shown by
// the standard error report, and a failure of the report itself is dropped.
void reportEscapedException() noexcept {
    // Relies on an exception being in flight, so this function is to be called from inside a catch
    // block.
    try {
        detail::reportCurrentException();
    } catch (...) {
    }
}

// The binding a window of ours belongs to: handed over with WM_NCCREATE and kept in the
// window's user data; null before that.
Win32Binding* bindingOf(HWND hwnd, UINT message, LPARAM lParam) {
    // The pointer given as the last argument of CreateWindowExA arrives here. Messages sent before
    // WM_NCCREATE find no user data, so the callers get null and fall back to default handling.
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    return reinterpret_cast<Win32Binding*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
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

// Marks the binding's own changes to native controls, whose notifications are echoes.
class PushScope {
  public:
    // A depth instead of a flag, because scopes nest: pushGridRows holds one while pushGridCell
    // opens another, so the count goes 1, 2, 1, 0. With a flag the inner scope's end would already
    // let echoes through.
    explicit PushScope(int& depth) : depth_(depth) { ++depth_; }
    // A copy would lower the counter a second time, leaving it below zero, and the tests for
    // pushing_ == 0 would then fail for real user input.
    PushScope(const PushScope&) = delete;
    PushScope& operator=(const PushScope&) = delete;
    ~PushScope() { --depth_; }

  private:
    int& depth_;
};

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

// Only the type changes; no ownership moves, so the icon must live as long as the window or
// control it is given to.
HICON toIcon(platform::IconHandle icon) {
    return reinterpret_cast<HICON>(icon);
}

LRESULT send(HWND hwnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return SendMessageA(hwnd, message, wParam, lParam);
}

// The pointer usually leads to a local structure. That works because SendMessageA returns only
// after the message was handled; it would not do for a posted message.
template <typename T>
LPARAM address(T* value) {
    return reinterpret_cast<LPARAM>(value);
}

// This is a shared system icon that must not be destroyed, which is why it is passed around raw
// and not held in a UniqueIcon.
HICON applicationIcon() {
    return LoadIconA(nullptr, IDI_APPLICATION);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Construction and teardown

Win32Binding::Win32Binding(HINSTANCE instance, const std::vector<Component*>& components,
                           Application& application, const BindingOptions& options)
    : instance_(instance), application_(application), options_(options) {
    // Pointers to entries are used throughout, and a timer's event number comes from its entry's
    // place, so the entries must not move or change order once this loop has filled the table.
    natives_.reserve(components.size());
    for (Component* component : components) {
        natives_.emplace_back(component);
    }
    // The system gives the same number to each program that registers this text, and zero on
    // failure; handleMainMessage tests for the zero before comparing.
    taskbarCreated_ = RegisterWindowMessageA("TaskbarCreated");
    // Wine's ntdll says who it is by this export; Windows' has no such function.
    HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    redrawTrayByHiding_ = ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
    try {
        registerClasses();
        // The order of the component list matters here. The form must come before the controls,
        // whose parent is window_, and a page control before the controls on its pages, since
        // createChild throws when a page has no window yet.
        for (Native& native : natives_) {
            Component& component = *native.component;
            switch (component.kind()) {
                case Kind::Form:
                    createMainWindow(static_cast<Form&>(component));
                    native.hwnd = window_;
                    // The window was created with this caption already, so recording it lets
                    // pushCaption skip a later push of the same text.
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
                    // Only collected here; createTrayMenu builds the menu after the loop, in the
                    // order of the component list.
                    break;
                case Kind::TabSheet:  // made with its page control
                case Kind::Timer:
                case Kind::Application:
                    break;
                default:
                    createControl(native);
                    break;
            }
        }
        if (window_ == nullptr) {
            throw std::runtime_error("The window has no form to show.");
        }
        // The menu needs the collected items, applyFont needs the controls and also lays out the
        // pages, and showActivePage then reveals one of the page windows, which are created
        // hidden.
        createTrayMenu();
        applyFont();
        pushFormIcon();
        showActivePage();
        // From here changed() forwards model changes to the controls, and WM_DESTROY treats the
        // window as a finished one. It is set before the observers are attached so that the first
        // reported change is not lost.
        alive_ = true;
        for (Native& native : natives_) {
            native.component->setObserver(this);
            // Timers belong to the main window and already enabled ones start here, after the
            // controls their handlers may touch exist.
            if (native.component->kind() == Kind::Timer) {
                pushTimer(native);
            }
        }
        application_.setObserver(this);
        if (trayIcon_ != nullptr) {
            showTrayIcon(NIM_ADD);
        }
    } catch (...) {
        // The destructor does not run for a constructor that throws, so the work is undone by
        // hand. Observers go first, or components would keep a pointer to an object that never
        // came to be. Clearing alive_ before DestroyWindow sends WM_DESTROY down its short path,
        // without telling the form or posting a quit message.
        for (Native& native : natives_) {
            native.component->setObserver(nullptr);
        }
        application_.setObserver(nullptr);
        alive_ = false;
        if (window_ != nullptr) {
            DestroyWindow(window_);
        }
        // A window class can be unregistered only when no window of it is left, so this follows
        // DestroyWindow, which takes the page windows along.
        if (classesRegistered_) {
            UnregisterClassA(kPageWindowClass, instance_);
            UnregisterClassA(kMainWindowClass, instance_);
        }
        throw;
    }
}

Win32Binding::~Win32Binding() {
    // Comes before the observers are detached, so that changes the form makes while it is told of
    // its destruction are still received. If the window was closed earlier, window_ is null and
    // nothing happens.
    destroyWindow();
    for (Native& native : natives_) {
        native.component->setObserver(nullptr);
    }
    application_.setObserver(nullptr);
    // The handler captures this object and must not outlive it. It is reset only if this binding
    // installed one, so a handler set by someone else stays.
    if (errorReportInstalled_) {
        ui::setErrorReportHandler(nullptr);
    }
    // The list view shares the row image list, so the list view (gone with the window) must
    // go first; the members follow this body.
    if (classesRegistered_) {
        UnregisterClassA(kPageWindowClass, instance_);
        UnregisterClassA(kMainWindowClass, instance_);
    }
}

// Registers both window classes or neither: if the second fails, the first is withdrawn and
// classesRegistered_ is not set, so the cleanup code does not unregister them again.
void Win32Binding::registerClasses() {
    HICON bigIcon = nullptr;
    HICON smallIcon = nullptr;
    if (options_.windowIconResource != 0) {
        // Shared: the class keeps these for its whole life and the system releases them.
        LPCSTR name = MAKEINTRESOURCEA(options_.windowIconResource);
        bigIcon = static_cast<HICON>(
            LoadImageA(instance_, name, IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
        // Loaded at the system's small-icon size, not scaled from the big one. A null result is
        // allowed, as Windows then looks for a small icon itself.
        smallIcon = static_cast<HICON>(LoadImageA(instance_, name, IMAGE_ICON,
                                                  GetSystemMetrics(SM_CXSMICON),
                                                  GetSystemMetrics(SM_CYSMICON), LR_SHARED));
    }
    // Covers both cases: no resource was configured, or loading it failed.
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
    // Windows accepts a system colour index plus one in place of a brush; the added one keeps
    // index zero apart from a null brush.
    mainClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    mainClass.lpszClassName = kMainWindowClass;

    // No background brush is given, because handlePageMessage paints the page's background itself
    // when WM_ERASEBKGND comes.
    WNDCLASSEXA pageClass{};
    pageClass.cbSize = sizeof(pageClass);
    pageClass.lpfnWndProc = &Win32Binding::pageWindowProc;
    pageClass.hInstance = instance_;
    pageClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    pageClass.lpszClassName = kPageWindowClass;

    if (RegisterClassExA(&mainClass) == 0) {
        throw std::runtime_error("Cannot register the main window's class.");
    }
    if (RegisterClassExA(&pageClass) == 0) {
        UnregisterClassA(kMainWindowClass, instance_);
        throw std::runtime_error("Cannot register the page window's class.");
    }
    classesRegistered_ = true;
}

void Win32Binding::createMainWindow(Form& form) {
    form_ = &form;
    // Fixed outer size, centred on the screen; no sizing border and no maximize box.
    constexpr DWORD kStyle =
        WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
    // Centres the form: 400 pixels wide on a 1024-pixel screen gives x = 312. A 900-pixel form on
    // an 800-pixel screen gives -50, which std::max raises to 0 below, so the left and top edges
    // stay on the screen.
    int x = (GetSystemMetrics(SM_CXSCREEN) - form.width()) / 2;
    int y = (GetSystemMetrics(SM_CYSCREEN) - form.height()) / 2;
    NativeText caption(form.caption());
    // The binding is passed as the creation parameter, where bindingOf picks it up.
    // WS_EX_CONTROLPARENT lets keyboard navigation descend into the children, and without
    // WS_VISIBLE the window stays hidden until show().
    window_ = CreateWindowExA(WS_EX_CONTROLPARENT, kMainWindowClass, caption.c_str(), kStyle,
                              std::max(x, 0), std::max(y, 0), form.width(), form.height(), nullptr,
                              nullptr, instance_, this);
    if (window_ == nullptr) {
        throw std::runtime_error("Cannot create the main window.");
    }
}

// Creates the control under its page's window, or under the main window when it has no page, and
// records the handle in the table entry. It throws on failure, so callers use the returned handle
// unchecked. extraHeight enlarges only the native window; the model's bounds stay as they are.
HWND Win32Binding::createChild(Native& native, const char* windowClass, DWORD style, DWORD exStyle,
                               int extraHeight) {
    auto& control = static_cast<Control&>(*native.component);
    HWND parent = window_;
    if (control.page() != nullptr) {
        Native* page = find(*control.page());
        if (page == nullptr || page->hwnd == nullptr) {
            throw std::runtime_error("A control stands on a page the window does not have.");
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
    const Rect& bounds = control.bounds();
    // For a child window the menu argument is its control id. The text starts empty, and the
    // caller pushes the real one afterwards.
    HWND hwnd = CreateWindowExA(exStyle, windowClass, "", style, bounds.x, bounds.y, bounds.width,
                                bounds.height + extraHeight, parent,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(control.id())),
                                instance_, nullptr);
    if (hwnd == nullptr) {
        throw std::runtime_error(std::string("Cannot create a control of class ") + windowClass);
    }
    native.hwnd = hwnd;
    return hwnd;
}

// Adds one tab and one page window for each sheet. The page windows are children of the main
// window and siblings of the tab control, hence WS_CLIPSIBLINGS, which keeps the tab control from
// painting over them. They have no size until layoutPages and stay hidden until showActivePage.
void Win32Binding::createPageControl(Native& native) {
    pageControl_ = static_cast<PageControl*>(native.component);
    HWND tab = createChild(native, WC_TABCONTROLA, WS_CLIPSIBLINGS | WS_TABSTOP, 0);
    int index = 0;
    for (TabSheet* sheet : pageControl_->pages()) {
        NativeText caption(sheet->caption());
        TCITEMA item{};
        item.mask = TCIF_TEXT;
        item.pszText = caption.data();
        send(tab, TCM_INSERTITEMA, index, address(&item));
        ++index;

        // The tab index was advanced already, so tab numbers still match positions in pages() when
        // a sheet is not in the component list. Such a sheet has a tab but no page window.
        Native* page = find(*sheet);
        if (page == nullptr) {
            continue;
        }
        // The tab shows this text already; the record keeps pushCaption from writing it again.
        page->shown.assign(caption.view());
        page->hwnd = CreateWindowExA(
            WS_EX_CONTROLPARENT, kPageWindowClass, "", WS_CHILD, 0, 0, 0, 0, window_,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(sheet->id())), instance_, this);
        if (page->hwnd == nullptr) {
            throw std::runtime_error("Cannot create a page window.");
        }
        enableThemeDialogTexture(page->hwnd, ETDT_ENABLETAB);
    }
}

// Picks the native class and styles for a component and pushes its starting state. A kind without
// a case here gets no window, and its entry's handle is left alone.
void Win32Binding::createControl(Native& native) {
    Component& component = *native.component;
    switch (component.kind()) {
        case Kind::Label: {
            auto& label = static_cast<Label&>(component);
            // SS_NOPREFIX shows an ampersand in the caption as it is, where a static control would
            // otherwise underline the character after it.
            createChild(native, WC_STATICA, SS_NOPREFIX | labelAlignment(label.alignment()), 0);
            pushCaption(native, label.caption());
            break;
        }
        case Kind::Button: {
            createChild(native, WC_BUTTONA, BS_PUSHBUTTON | WS_TABSTOP, 0);
            pushCaption(native, static_cast<Button&>(component).caption());
            break;
        }
        case Kind::GroupBox: {
            createChild(native, WC_BUTTONA, BS_GROUPBOX, 0);
            pushCaption(native, static_cast<GroupBox&>(component).caption());
            break;
        }
        case Kind::Edit: {
            auto& edit = static_cast<Edit&>(component);
            DWORD style = ES_LEFT | ES_AUTOHSCROLL | WS_TABSTOP;
            if (edit.readOnly()) {
                style |= ES_READONLY;
            }
            HWND hwnd = createChild(native, WC_EDITA, style, WS_EX_CLIENTEDGE);
            // The limit holds for typed and pasted text, not for text set by the program. A model
            // length of zero leaves the control's own default limit in place.
            if (edit.maxLength() != 0) {
                send(hwnd, EM_SETLIMITTEXT, edit.maxLength());
            }
            // The subclass sees characters before the edit control does, which is how the
            // key-press handler can change or drop them. The binding travels as the subclass's
            // reference data.
            setWindowSubclass(hwnd, &Win32Binding::controlSubclassProc, kControlSubclassId,
                              reinterpret_cast<DWORD_PTR>(this));
            pushCaption(native, edit.text());
            break;
        }
        case Kind::ComboBox: {
            // The window's height is the dropped list's; the closed box takes the font's.
            const Rect& bounds = static_cast<Control&>(component).bounds();
            // A closed height of 21 gives 120 - 21 = 99 extra pixels, so the window is made 120
            // high. With a height of 150 the difference is negative and nothing is added.
            int extra = std::max(0, kMinimumComboHeight - bounds.height);
            createChild(native, WC_COMBOBOXA, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 0, extra);
            pushComboItems(native);
            break;
        }
        case Kind::TrackBar: {
            auto& bar = static_cast<TrackBar&>(component);
            HWND hwnd = createChild(native, TRACKBAR_CLASSA,
                                    TBS_HORZ | TBS_AUTOTICKS | TBS_BOTTOM | WS_TABSTOP, 0);
            // Division rounded up: a range of 2283 gives (2283 + 9) / 10 = 229 steps between
            // ticks, and a range of 5 gives 1. An empty range would give 0, which std::max raises
            // to 1. The same value is the page size, so one page step moves by one tick interval.
            int frequency = std::max(
                1, (bar.max() - bar.min() + kTrackBarTickIntervals - 1) / kTrackBarTickIntervals);
            // The range goes before the position, because the control forces a position into the
            // range it has at that moment. Only the last message asks for a redraw.
            send(hwnd, TBM_SETRANGEMIN, FALSE, bar.min());
            send(hwnd, TBM_SETRANGEMAX, FALSE, bar.max());
            send(hwnd, TBM_SETTICFREQ, frequency);
            send(hwnd, TBM_SETPAGESIZE, 0, frequency);
            send(hwnd, TBM_SETPOS, TRUE, bar.position());
            break;
        }
        case Kind::ProgressBar: {
            auto& bar = static_cast<ProgressBar&>(component);
            HWND hwnd = createChild(native, PROGRESS_CLASSA, 0, 0);
            // This message takes full 32-bit limits, where the older range message packs both into
            // 16 bits each. As with the track bar, the range must be set before the position.
            send(hwnd, PBM_SETRANGE32, bar.min(), bar.max());
            send(hwnd, PBM_SETPOS, bar.position());
            break;
        }
        case Kind::Grid: {
            auto& grid = static_cast<Grid&>(component);
            // LVS_SHAREIMAGELISTS leaves the image list to gridRowImages_; without it the list
            // view would destroy the images with itself and they would be released twice.
            // LVS_SHOWSELALWAYS keeps the current row marked while the focus is elsewhere.
            HWND hwnd = createChild(native, WC_LISTVIEWA,
                                    LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS |
                                        LVS_SHAREIMAGELISTS | LVS_NOSORTHEADER | WS_TABSTOP,
                                    WS_EX_CLIENTEDGE);
            constexpr LPARAM kExtended = LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES;
            send(hwnd, LVM_SETEXTENDEDLISTVIEWSTYLE, kExtended, kExtended);
            // A list view's rows are as high as its small images (or its font, if taller): a
            // blank image one pixel wide sets the grid's row height.
            if (!gridRowImages_) {
                // The image list is created without any picture in it; its image height alone is
                // what the list view uses.
                gridRowImages_.reset(ImageList_Create(1, grid.rowHeight(), ILC_COLOR, 0, 1));
            }
            send(hwnd, LVM_SETIMAGELIST, LVSIL_SMALL,
                 reinterpret_cast<LPARAM>(gridRowImages_.get()));
            // Columns must exist before rows are pushed, since a cell's text is stored under its
            // column. Grid row 0 supplies the headings.
            for (int column = 0; column < grid.columnCount(); ++column) {
                NativeText heading(grid.cell(column, 0));
                LVCOLUMNA item{};
                item.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
                item.fmt = LVCFMT_LEFT;
                item.cx = grid.columnWidths()[column];
                item.pszText = heading.data();
                item.iSubItem = column;
                send(hwnd, LVM_INSERTCOLUMNA, column, address(&item));
                // Follows the insertion because it compares the heading's width with the column's
                // current one and widens the column if the design width is too small.
                fitGridColumn(hwnd, column, heading.data());
            }
            setWindowSubclass(hwnd, &Win32Binding::controlSubclassProc, kControlSubclassId,
                              reinterpret_cast<DWORD_PTR>(this));
            pushGridRows(native);
            break;
        }
        case Kind::Image: {
            // SS_CENTERIMAGE keeps the control at its given size; an icon control would otherwise
            // resize itself to its picture.
            HWND hwnd = createChild(native, WC_STATICA, SS_ICON | SS_CENTERIMAGE, 0);
            send(hwnd, STM_SETICON,
                 reinterpret_cast<WPARAM>(toIcon(static_cast<Image&>(component).picture())));
            break;
        }
        default:
            break;
    }
}

// Fills one place for each index from 0 to kCount - 1, so a place in the list equals the icon
// index used by the model. imageList_ must be set before this call, as pushTrayImage asks it for
// replacements.
void Win32Binding::createTrayImages() {
    trayImages_.reset(ImageList_Create(kTrayIconSize, kTrayIconSize, ILC_COLOR32 | ILC_MASK,
                                       ImageList::kCount, 0));
    if (!trayImages_) {
        throw std::runtime_error("Cannot create the tray image list.");
    }
    for (int index = 0; index < ImageList::kCount; ++index) {
        // A place for the picture first: only an existing entry can be replaced.
        ImageList_AddIcon(trayImages_.get(), applicationIcon());
        pushTrayImage(index);
    }
}

// Each item carries its component's id as command number. handleCommand compares it with the low
// word of wParam, so the ids must fit into 16 bits.
void Win32Binding::createTrayMenu() {
    trayMenu_.reset(CreatePopupMenu());
    if (!trayMenu_) {
        throw std::runtime_error("Cannot create the tray menu.");
    }
    for (MenuItem* item : menuItems_) {
        if (item->separator()) {
            AppendMenuA(trayMenu_.get(), MF_SEPARATOR, 0, nullptr);
            continue;
        }
        NativeText caption(item->caption());
        UINT flags = MF_STRING | (item->enabled() ? MF_ENABLED : MF_GRAYED);
        AppendMenuA(trayMenu_.get(), flags, static_cast<UINT_PTR>(item->id()), caption.c_str());
    }
}

// WM_NCDESTROY sets window_ to null before DestroyWindow returns, so a second call does nothing.
void Win32Binding::destroyWindow() {
    if (window_ != nullptr) {
        DestroyWindow(window_);
    }
}

// A program that starts out minimized keeps its window hidden; pushTrayState brings it up when the
// model leaves that state.
void Win32Binding::show() {
    if (window_ == nullptr || (trayIcon_ != nullptr && trayIcon_->minimized())) {
        return;
    }
    ShowWindow(window_, SW_SHOW);
    UpdateWindow(window_);
}

// Runs until a quit message, for which GetMessageA returns 0, or an error, for which it returns
// -1; the comparison with zero ends the loop for both. The quit message comes from WM_DESTROY or
// from Aspect::Terminate.
void Win32Binding::runMessageLoop() {
    MSG message{};
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        // Tab and the arrow keys move between the controls as in a dialog.
        if (window_ != nullptr && IsDialogMessageA(window_, &message)) {
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

// The handler reads the title and the window when an error is reported, not now, so it works
// before the window is shown and after it is destroyed. The destructor takes the handler out
// again.
void Win32Binding::installErrorReport(std::string title) {
    errorTitle_ = std::move(title);
    ui::setErrorReportHandler([this](std::string_view message) {
        // A string_view need not end in a null character, which MessageBoxA requires, so the text
        // is copied.
        std::string text(message);
        // With the window gone the box appears without an owner instead of failing on a dead
        // handle.
        HWND owner = (window_ != nullptr && IsWindow(window_)) ? window_ : nullptr;
        MessageBoxA(owner, text.c_str(), errorTitle_.c_str(), MB_OK | MB_ICONERROR);
    });
    errorReportInstalled_ = true;
}

// Both conditions together describe what pushTrayState leaves behind: minimized first, then
// hidden. A window that is merely minimized to the taskbar is still visible in this sense and does
// not count.
bool Win32Binding::minimizedToTray() const {
    return window_ != nullptr && IsIconic(window_) && !IsWindowVisible(window_);
}

// Gives null for components without a window, such as timers and menu items, and for all of them
// once the main window is destroyed.
HWND Win32Binding::nativeOf(const Component& component) const {
    const Native* native = find(component);
    return native != nullptr ? native->hwnd : nullptr;
}

// Compares addresses, so it finds this very component and not one with equal contents. Null means
// the component is not in the table.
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

Win32Binding::Native* Win32Binding::findWindow(HWND hwnd) {
    // Entries without a window hold a null handle, so a search for null would wrongly match the
    // first of them.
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
    // Tested before alive_, so the message loop can still be ended after the window is gone.
    if (aspect == Aspect::Terminate) {
        PostQuitMessage(0);
        return;
    }
    // Before construction is complete and after destruction the entries may have no window, so
    // model changes are dropped here.
    if (!alive_) {
        return;
    }
    Native* native = find(component);
    if (native == nullptr) {
        return;
    }
    // An aspect applies only to certain kinds; a pair without a branch below is ignored.
    const Kind kind = component.kind();
    switch (aspect) {
        case Aspect::Text:
            switch (kind) {
                case Kind::Form:
                    pushCaption(*native, static_cast<Form&>(component).caption());
                    break;
                case Kind::Label:
                case Kind::Button:
                case Kind::GroupBox:
                case Kind::TabSheet:
                    pushCaption(*native, static_cast<CaptionControl&>(component).caption());
                    break;
                case Kind::Edit:
                    pushCaption(*native, static_cast<Edit&>(component).text());
                    break;
                case Kind::MenuItem:
                    pushMenuItem(static_cast<MenuItem&>(component));
                    break;
                default:
                    break;
            }
            break;
        case Aspect::Enabled:
            // A menu item has no window of its own, so its state goes through the menu instead of
            // EnableWindow.
            if (kind == Kind::MenuItem) {
                pushMenuItem(static_cast<MenuItem&>(component));
            } else if (native->hwnd != nullptr && kind != Kind::Form) {
                EnableWindow(native->hwnd, static_cast<Control&>(component).enabled());
            }
            break;
        case Aspect::Visible:
            // Tab sheets are left out because showActivePage decides which page window is seen.
            // SW_SHOWNA below shows a control without activating it.
            if (native->hwnd != nullptr && kind != Kind::Form && kind != Kind::TabSheet) {
                bool visible = static_cast<Control&>(component).visible();
                ShowWindow(native->hwnd, visible ? SW_SHOWNA : SW_HIDE);
            }
            break;
        case Aspect::Items:
            if (kind == Kind::ComboBox) {
                pushComboItems(*native);
            }
            break;
        case Aspect::ItemText:
            if (kind == Kind::ComboBox) {
                pushComboItemText(*native, detail);
            }
            break;
        case Aspect::Selection:
            if (kind == Kind::ComboBox) {
                // The combo box takes an index of -1 as no selection.
                PushScope pushing(pushing_);
                send(native->hwnd, CB_SETCURSEL, static_cast<ComboBox&>(component).itemIndex());
            } else if (kind == Kind::Grid) {
                pushGridSelection(*native);
            }
            break;
        case Aspect::Position:
            if (kind == Kind::TrackBar) {
                PushScope pushing(pushing_);
                send(native->hwnd, TBM_SETPOS, TRUE, static_cast<TrackBar&>(component).position());
            } else if (kind == Kind::ProgressBar) {
                send(native->hwnd, PBM_SETPOS, static_cast<ProgressBar&>(component).position());
            }
            break;
        case Aspect::Cells:
            if (kind == Kind::Grid) {
                auto& grid = static_cast<Grid&>(component);
                // A negative detail means the whole grid; otherwise it is row times column count
                // plus column. With 4 columns, detail 9 is column 1 of row 2.
                if (detail < 0) {
                    // The row count is settled first, then each cell is written, because
                    // pushGridRows fills in only the rows it adds and leaves the text of existing
                    // ones alone.
                    pushGridRows(*native);
                    for (int column = 0; column < grid.columnCount(); ++column) {
                        for (int row = 0; row < grid.rowCount(); ++row) {
                            pushGridCell(*native, column, row);
                        }
                    }
                } else {
                    pushGridCell(*native, detail % grid.columnCount(), detail / grid.columnCount());
                }
            }
            break;
        case Aspect::RowCount:
            if (kind == Kind::Grid) {
                pushGridRows(*native);
            }
            break;
        case Aspect::Picture:
            if (kind == Kind::Form) {
                pushFormIcon();
            } else if (kind == Kind::Image) {
                send(native->hwnd, STM_SETICON,
                     reinterpret_cast<WPARAM>(toIcon(static_cast<Image&>(component).picture())));
            }
            break;
        case Aspect::Font:
            applyFont();
            break;
        case Aspect::ActivePage:
            showActivePage();
            break;
        case Aspect::TimerState:
            pushTimer(*native);
            break;
        case Aspect::IconIndex:
            showTrayIcon(NIM_MODIFY);
            break;
        case Aspect::Image:
            // The index reaches into both the configured resources and the native image list,
            // neither of which is checked again further on.
            if (detail >= 0 && detail < ImageList::kCount) {
                pushTrayImage(detail);
            }
            break;
        case Aspect::TrayState:
            pushTrayState();
            break;
        case Aspect::Close:
            // WM_DESTROY and WM_NCDESTROY are handled inside this call, so on return alive_ is
            // false and the handles in the table are null.
            DestroyWindow(window_);
            break;
        case Aspect::Terminate:
            break;
        case Aspect::Hint:
            pushTrayTip();
            break;
    }
}

// Writes a text only if its native form differs from what the control shows. For an edit this is
// more than a saving: setting the text moves the caret to the start, which would disturb someone
// typing.
void Win32Binding::pushCaption(Native& native, std::string_view text) {
    NativeText shown(text);
    if (native.hwnd == nullptr || shown.view() == native.shown) {
        return;
    }
    native.shown.assign(shown.view());
    PushScope pushing(pushing_);
    // A sheet's caption stands on the tab strip and not on its page window, so the tab at the
    // sheet's position in pages() is renamed.
    if (native.component->kind() == Kind::TabSheet) {
        const auto& pages = pageControl_->pages();
        auto at = std::find(pages.begin(), pages.end(), native.component);
        TCITEMA item{};
        item.mask = TCIF_TEXT;
        item.pszText = shown.data();
        send(find(*pageControl_)->hwnd, TCM_SETITEMA, at - pages.begin(), address(&item));
        return;
    }
    SetWindowTextA(native.hwnd, shown.c_str());
}

void Win32Binding::pushFormIcon() {
    // The form owns its icon; without one the window falls back to its class's icons.
    HICON icon = toIcon(form_->icon());
    send(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    send(window_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
}

// Builds the new font, hands it to the controls and then refits whatever depends on text size. If
// the font cannot be made, the controls keep the old one.
void Win32Binding::applyFont() {
    const Font& model = form_->font();
    LOGFONTA description{};
    // The sign is passed on as it is: Windows reads a negative height as character height and a
    // positive one as cell height, which includes the internal leading.
    description.lfHeight = model.height;
    description.lfWeight = FW_NORMAL;
    description.lfCharSet = DEFAULT_CHARSET;
    description.lfOutPrecision = OUT_DEFAULT_PRECIS;
    description.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    description.lfQuality = DEFAULT_QUALITY;
    description.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
    // The field holds 32 bytes, one of them for the terminator, so a face name of 40 characters is
    // cut to 31.
    std::size_t length = std::min(model.faceName.size(), sizeof(description.lfFaceName) - 1);
    model.faceName.copy(description.lfFaceName, length);
    description.lfFaceName[length] = '\0';

    UniqueFont font(CreateFontIndirectA(&description));
    if (!font) {
        return;
    }
    for (Native& native : natives_) {
        if (native.hwnd != nullptr && native.hwnd != window_) {
            send(native.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), TRUE);
        }
    }
    // The old font goes only now that no control uses it any more.
    font_ = std::move(font);
    // A second loop, because fitting measures text with the list's current font, and the new one
    // must have arrived first.
    for (Native& native : natives_) {
        if (native.hwnd != nullptr && native.component->kind() == Kind::Grid) {
            fitGridColumns(native);
        }
    }
    // The tabs' height follows the font, and with it the pages' area.
    layoutPages();
}

// Sizes the page windows to the tab control's display area. If the tab control's client area
// starts at 8,8 in the main window and its display area at 4,24 within that, the pages start at
// 12,32. Resizing also sends WM_SIZE to a page, which makes it rebuild its background.
void Win32Binding::layoutPages() {
    if (pageControl_ == nullptr) {
        return;
    }
    HWND tab = find(*pageControl_)->hwnd;
    RECT area{};
    GetClientRect(tab, &area);
    // FALSE asks for the area left inside the given rectangle, below the tabs; TRUE would do the
    // reverse calculation.
    send(tab, TCM_ADJUSTRECT, FALSE, address(&area));
    // Pages are children of the main window, so the rectangle must be in its coordinates. The 2
    // has the rectangle converted as two points, its upper left and lower right corners.
    MapWindowPoints(tab, window_, reinterpret_cast<POINT*>(&area), 2);
    for (TabSheet* sheet : pageControl_->pages()) {
        Native* page = find(*sheet);
        if (page != nullptr && page->hwnd != nullptr) {
            SetWindowPos(page->hwnd, HWND_TOP, area.left, area.top, area.right - area.left,
                         area.bottom - area.top, SWP_NOACTIVATE);
        }
    }
}

// Selects the tab, raises the active page and only then hides the others, so there is no moment at
// which the area shows no page.
void Win32Binding::showActivePage() {
    if (pageControl_ == nullptr) {
        return;
    }
    const auto& pages = pageControl_->pages();
    auto active = std::find(pages.begin(), pages.end(), pageControl_->activePage());
    // If the active page is not among the pages, -1 clears the tab selection, and the loops below
    // show nothing and hide the page windows.
    int index = active == pages.end() ? -1 : static_cast<int>(active - pages.begin());
    HWND tab = find(*pageControl_)->hwnd;
    {
        PushScope pushing(pushing_);
        send(tab, TCM_SETCURSEL, index);
    }
    HWND focus = GetFocus();
    for (TabSheet* sheet : pages) {
        Native* page = find(*sheet);
        if (page != nullptr && page->hwnd != nullptr && sheet == pageControl_->activePage()) {
            SetWindowPos(page->hwnd, HWND_TOP, 0, 0, 0, 0,
                         SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        }
    }
    for (TabSheet* sheet : pages) {
        Native* page = find(*sheet);
        if (page != nullptr && page->hwnd != nullptr && sheet != pageControl_->activePage()) {
            // Focus must not stay on a control that is no longer shown.
            if (focus != nullptr && IsChild(page->hwnd, focus)) {
                SetFocus(tab);
            }
            ShowWindow(page->hwnd, SW_HIDE);
        }
    }
}

// Rebuilds the whole list from the model. Resetting the content also loses the selection, so it is
// set again at the end.
void Win32Binding::pushComboItems(Native& native) {
    auto& combo = static_cast<ComboBox&>(*native.component);
    PushScope pushing(pushing_);
    send(native.hwnd, CB_RESETCONTENT);
    for (const std::string& item : combo.items()) {
        NativeText text(item);
        send(native.hwnd, CB_ADDSTRING, 0, address(text.c_str()));
    }
    send(native.hwnd, CB_SETCURSEL, combo.itemIndex());
}

// Between the deletion and the insertion the list is one item short, and deleting the selected
// item clears the selection. The index therefore comes from the model at the end and is not read
// back from the control.
void Win32Binding::pushComboItemText(Native& native, int index) {
    auto& combo = static_cast<ComboBox&>(*native.component);
    if (index < 0 || index >= combo.count()) {
        return;
    }
    NativeText text(combo.items()[index]);
    PushScope pushing(pushing_);
    // A combo box cannot rename an item: replace it where it stands and keep the selection.
    send(native.hwnd, CB_DELETESTRING, index);
    send(native.hwnd, CB_INSERTSTRING, index, address(text.c_str()));
    send(native.hwnd, CB_SETCURSEL, combo.itemIndex());
}

void Win32Binding::pushGridRows(Native& native) {
    auto& grid = static_cast<Grid&>(*native.component);
    PushScope pushing(pushing_);
    // Grid row 0 is the list's column headings; grid row r is list item r - 1.
    int shownRows = static_cast<int>(send(native.hwnd, LVM_GETITEMCOUNT));
    // For a row count of 5 the list needs 4 items. If it has 2, the second loop adds items 2 and
    // 3, taken from grid rows 3 and 4.
    const int wantedRows = grid.rowCount() - 1;
    while (shownRows > wantedRows) {
        // Rows go from the end, so the remaining items keep their numbers and still match their
        // grid rows.
        send(native.hwnd, LVM_DELETEITEM, --shownRows);
    }
    for (; shownRows < wantedRows; ++shownRows) {
        // Column 0 is the text of the item itself and is given with the insertion. The other
        // columns are sub-items, which can be set only once the item exists.
        NativeText text(grid.cell(0, shownRows + 1));
        LVITEMA item{};
        item.mask = LVIF_TEXT;
        item.iItem = shownRows;
        item.pszText = text.data();
        send(native.hwnd, LVM_INSERTITEMA, 0, address(&item));
        fitGridColumn(native.hwnd, 0, text.data());
        for (int column = 1; column < grid.columnCount(); ++column) {
            pushGridCell(native, column, shownRows + 1);
        }
    }
    // Inserting or deleting rows can leave the list without the model's current row selected, so
    // it is applied again.
    pushGridSelection(native);
}

void Win32Binding::pushGridCell(Native& native, int column, int row) {
    auto& grid = static_cast<Grid&>(*native.component);
    if (column < 0 || column >= grid.columnCount() || row < 0 || row >= grid.rowCount()) {
        return;  // rows beyond the row count keep their cells but are not shown
    }
    NativeText text(grid.cell(column, row));
    PushScope pushing(pushing_);
    // A heading is changed by its text alone. The mask leaves out the width, so a width set by the
    // user or by an earlier fit is kept.
    if (row == 0) {
        LVCOLUMNA heading{};
        heading.mask = LVCF_TEXT;
        heading.pszText = text.data();
        send(native.hwnd, LVM_SETCOLUMNA, column, address(&heading));
        fitGridColumn(native.hwnd, column, text.data());
        return;
    }
    LVITEMA item{};
    item.iSubItem = column;
    item.pszText = text.data();
    send(native.hwnd, LVM_SETITEMTEXTA, row - 1, address(&item));
    fitGridColumn(native.hwnd, column, text.data());
}

// The design widths suit the design font, and the run-time font is larger: a column grows to
// its widest heading or cell so that no text is cut off, and the grid scrolls sideways
// instead. Columns never shrink, so a width the user dragged stays unless a text needs more.
void Win32Binding::fitGridColumn(HWND list, int column, const char* text) {
    // Without this an empty text would still claim the margins and could widen a narrow column for
    // nothing.
    if (text[0] == '\0') {
        return;
    }
    // The list's margins around a text; the first column also holds the row-height image.
    constexpr int kTextMargins = 16;
    constexpr int kFirstColumnExtra = 6;
    // A text 50 pixels wide needs 50 + 16 + 6 = 72 in the first column and 66 in another. If the
    // column is 70 wide, the first grows to 72 and the other stays as it is.
    int needed = static_cast<int>(send(list, LVM_GETSTRINGWIDTHA, 0, address(text))) +
                 kTextMargins + (column == 0 ? kFirstColumnExtra : 0);
    if (needed > static_cast<int>(send(list, LVM_GETCOLUMNWIDTH, column))) {
        send(list, LVM_SETCOLUMNWIDTH, column, MAKELPARAM(needed, 0));
    }
}

// After a font change every text has a new width.
void Win32Binding::fitGridColumns(Native& native) {
    auto& grid = static_cast<Grid&>(*native.component);
    PushScope pushing(pushing_);
    // Row 0 is included, so headings are measured along with the cells.
    for (int column = 0; column < grid.columnCount(); ++column) {
        for (int row = 0; row < grid.rowCount(); ++row) {
            NativeText text(grid.cell(column, row));
            fitGridColumn(native.hwnd, column, text.data());
        }
    }
}

// Grid row r is list item r - 1. Row 0, or a row whose item does not exist yet, leaves the list
// untouched; pushGridRows calls this again once the rows are there.
void Win32Binding::pushGridSelection(Native& native) {
    auto& grid = static_cast<Grid&>(*native.component);
    int item = grid.row() - 1;
    if (item < 0 || item >= static_cast<int>(send(native.hwnd, LVM_GETITEMCOUNT))) {
        return;
    }
    PushScope pushing(pushing_);
    LVITEMA state{};
    // The mask names the bits to change and the state gives their new values. The focus moves
    // together with the selection, so the arrow keys continue from this row.
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    state.state = LVIS_SELECTED | LVIS_FOCUSED;
    send(native.hwnd, LVM_SETITEMSTATE, item, address(&state));
    // FALSE refuses a partly visible row, so the list scrolls until the whole row can be seen.
    send(native.hwnd, LVM_ENSUREVISIBLE, item, FALSE);
}

// Runs from a posted message, so things may have changed since. Moving from one row to another
// also takes the selection off the old row and posts this; by now the new row is selected, the
// search finds it, and nothing is done. Only a list left with no selection gets the model's row
// back.
void Win32Binding::restoreGridSelection(HWND list) {
    Native* native = alive_ ? findWindow(list) : nullptr;
    if (native != nullptr && native->component->kind() == Kind::Grid &&
        send(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED) == -1) {
        pushGridSelection(*native);
    }
}

void Win32Binding::pushTimer(Native& native) {
    auto& timer = static_cast<Timer&>(*native.component);
    // The timer's event number is its place in the component list, unique in this window.
    UINT_PTR event = static_cast<UINT_PTR>(&native - natives_.data()) + 1;
    if (timer.enabled()) {
        // Setting it again restarts the interval: the next tick comes a full interval later.
        native.timerRunning = SetTimer(window_, event, timer.interval(), nullptr) != 0;
    } else if (native.timerRunning) {
        KillTimer(window_, event);
        native.timerRunning = false;
    }
}

// Takes the model's replacement if there is one, otherwise the configured resource, and the
// application icon if there is no resource or it fails to load. The index must lie between 0 and
// kCount - 1, which callers ensure.
void Win32Binding::pushTrayImage(int index) {
    HICON replacement = toIcon(imageList_->replacedBy(index));
    if (replacement != nullptr) {
        // The list keeps its own copy; the caller releases its icon.
        ImageList_ReplaceIcon(trayImages_.get(), index, replacement);
    } else {
        int resource = options_.trayImageResources[index];
        // Loaded without LR_SHARED, so the icon belongs to this function; UniqueIcon releases it
        // after the image list has made its copy.
        UniqueIcon builtIn(resource == 0 ? nullptr
                                         : static_cast<HICON>(LoadImageA(
                                               instance_, MAKEINTRESOURCEA(resource), IMAGE_ICON,
                                               kTrayIconSize, kTrayIconSize, LR_DEFAULTCOLOR)));
        ImageList_ReplaceIcon(trayImages_.get(), index,
                              builtIn ? builtIn.get() : applicationIcon());
    }
    // The shell has its own copy of the picture, so it must be told, but only when the changed
    // image is the one on display.
    if (alive_ && trayIcon_ != nullptr && trayIcon_->iconIndex() == index) {
        showTrayIcon(NIM_MODIFY);
    }
}

namespace {
// The tray tip, cut to the field the shell reads: 128 bytes with this structure, 64 with the
// first one (the shells of Windows 95 and NT 4 know no other). In a double-byte code page the
// cut keeps whole characters.
void copyTrayTip(NOTIFYICONDATAA& data, std::string_view tip) {
    // data.cbSize decides the length of the field, so it must be filled in before this is called.
    const std::size_t field =
        data.cbSize >= NOTIFYICONDATAA_V2_SIZE ? sizeof(data.szTip) : std::size_t{64};
    copyCutToField(tip, std::span<char>(data.szTip, field),
                   [](char c) { return IsDBCSLeadByte(static_cast<BYTE>(c)) != FALSE; });
}
}  // namespace

void Win32Binding::showTrayIcon(DWORD command) {
    if (trayIcon_ == nullptr || window_ == nullptr) {
        return;
    }
    // A change made while no icon is registered becomes an add. An add that the shell refused,
    // perhaps because it was still starting, is thus tried again with the next change.
    if (!trayRegistered_) {
        command = NIM_ADD;
    }
    NOTIFYICONDATAA data{};
    data.cbSize = kNotifyIconDataSize;
    data.hWnd = window_;
    // The shell knows the icon by window and id together, so the later calls that modify or delete
    // it must use the same pair.
    data.uID = static_cast<UINT>(trayIcon_->id());
    data.uFlags = NIF_ICON | NIF_MESSAGE | NIF_TIP;
    data.uCallbackMessage = options_.trayCallbackMessage;
    copyTrayTip(data, trayIcon_->hint());
    // An index outside the list shows an empty icon. The shell keeps its own copy.
    UniqueIcon icon(ImageList_GetIcon(trayImages_.get(), trayIcon_->iconIndex(), ILD_NORMAL));
    data.hIcon = icon.get();
    if (command == NIM_MODIFY && redrawTrayByHiding_) {
        // Wine's own tray window paints a changed icon over the old one without erasing it,
        // so the old picture shows through the new one's transparent pixels. Hiding the icon
        // for a moment gets it a freshly painted window there.
        NOTIFYICONDATAA hide = data;
        hide.uFlags = NIF_STATE;
        hide.dwState = NIS_HIDDEN;
        hide.dwStateMask = NIS_HIDDEN;
        Shell_NotifyIconA(NIM_MODIFY, &hide);
        // The final call sets the new picture and clears the hidden bit together: the mask names
        // the bit, and a state of 0 turns it off.
        data.uFlags |= NIF_STATE;
        data.dwState = 0;
        data.dwStateMask = NIS_HIDDEN;
    }
    BOOL done = Shell_NotifyIconA(command, &data);
    // Only an add changes the flag; the result of a modification does not affect it.
    if (command == NIM_ADD) {
        trayRegistered_ = done != FALSE;
    }
}

// A changed tip alone: the picture stays, so Wine's tray needs no repaint.
void Win32Binding::pushTrayTip() {
    // Nothing is lost if no icon is registered, since showTrayIcon reads the hint from the model
    // when it adds one.
    if (trayIcon_ == nullptr || window_ == nullptr || !trayRegistered_) {
        return;
    }
    NOTIFYICONDATAA data{};
    data.cbSize = sizeof(data);
    data.hWnd = window_;
    data.uID = static_cast<UINT>(trayIcon_->id());
    data.uFlags = NIF_TIP;
    copyTrayTip(data, trayIcon_->hint());
    Shell_NotifyIconA(NIM_MODIFY, &data);
}

// Must run while window_ still holds its handle, because the shell finds the icon by it;
// WM_DESTROY is early enough, WM_NCDESTROY would be too late. The flag makes a repeated call
// harmless.
void Win32Binding::removeTrayIcon() {
    if (!trayRegistered_) {
        return;
    }
    NOTIFYICONDATAA data{};
    data.cbSize = kNotifyIconDataSize;
    data.hWnd = window_;
    data.uID = static_cast<UINT>(trayIcon_->id());
    Shell_NotifyIconA(NIM_DELETE, &data);
    trayRegistered_ = false;
}

void Win32Binding::pushTrayState() {
    if (trayIcon_->minimized()) {
        // The tick minimizes again every second while no adapter is usable; a window already
        // in the tray is left alone, or showing it for a moment would close an open tray menu.
        if (!IsWindowVisible(window_) && IsIconic(window_)) {
            return;
        }
        // Minimized first, so the window restores to where it was; hidden to leave the taskbar.
        ShowWindow(window_, SW_MINIMIZE);
        ShowWindow(window_, SW_HIDE);
    } else {
        // Restoring comes first, because SW_SHOW alone would show the window in its current,
        // minimized state.
        ShowWindow(window_, SW_RESTORE);
        ShowWindow(window_, SW_SHOW);
        SetForegroundWindow(window_);
    }
}

// ModifyMenuA replaces the whole item, so caption and enabled state are always given together,
// whichever of them changed.
void Win32Binding::pushMenuItem(const MenuItem& item) {
    if (!trayMenu_ || item.separator()) {
        return;
    }
    NativeText caption(item.caption());
    UINT flags = MF_BYCOMMAND | MF_STRING | (item.enabled() ? MF_ENABLED : MF_GRAYED);
    auto id = static_cast<UINT_PTR>(item.id());
    ModifyMenuA(trayMenu_.get(), static_cast<UINT>(id), flags, id, caption.c_str());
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
            // After the report, control falls through to default handling, so the system still
            // gets an answer for the message.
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
            // While CreateWindowExA is still creating a page, its handle is not yet in the table,
            // so the messages of that time get default handling. The first WM_SIZE that reaches
            // the page comes from layoutPages.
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
    // This value was passed to setWindowSubclass when the control was created. The binding must
    // therefore outlive the control, which it does by destroying the window first in its
    // destructor.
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
            Component& component = *native->component;
            if (component.kind() == Kind::Edit) {
                runGuarded([&] { static_cast<Edit&>(component).onKeyPress.fire(key); });
            } else if (component.kind() == Kind::Grid) {
                runGuarded([&] { static_cast<Grid&>(component).onKeyPress.fire(key); });
            }
            // The handler may have closed the window, and a destroyed control must not be given
            // the character.
            if (key == 0 || !IsWindow(hwnd)) {
                return 0;
            }
            // The detour over unsigned char matters above 127: as a signed char 0xE4 is -28, which
            // would widen to a huge wParam instead of 228.
            wParam = static_cast<unsigned char>(key);
            break;
        }
        case WM_GETDLGCODE: {
            Native* native = binding->findWindow(hwnd);
            LRESULT code = defSubclassProc(hwnd, message, wParam, lParam);
            // The pointer is null when the navigation code asks about the control in general and
            // not about a particular key.
            auto* pending = reinterpret_cast<MSG*>(lParam);
            // Enter in the grid belongs to the grid's key-press handler, not to the keyboard
            // navigation's default button.
            if (native != nullptr && native->component->kind() == Kind::Grid &&
                pending != nullptr && pending->message == WM_KEYDOWN &&
                pending->wParam == VK_RETURN) {
                // With this bit set IsDialogMessageA leaves the key to the list, where it arrives
                // as a character and goes through the WM_CHAR case above.
                code |= DLGC_WANTMESSAGE;
            }
            return code;
        }
        case WM_NCDESTROY:
            // The subclass must be taken off before the window is gone. The message is then still
            // passed on, so the control can finish its own cleanup.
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
    // A return of true means the message is dealt with and result is the answer to it; with false
    // the caller carries on with its own handling.
    result = 0;
    switch (message) {
        case WM_COMMAND:
            return handleCommand(wParam, lParam);
        case WM_NOTIFY:
            return handleNotify(lParam, result);
        // Track bars report their movement this way, and only the horizontal message is needed
        // because they are created with TBS_HORZ.
        case WM_HSCROLL:
            return handleScroll(lParam);
        default:
            return false;
    }
}

LRESULT Win32Binding::handleMainMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // These first three message numbers are known only at run time, so they cannot be cases of the
    // switch below.
    if (message == options_.trayCallbackMessage) {
        handleTrayCallback(lParam);
        return 0;
    }
    if (message == options_.queryMessage) {
        // The handler's value goes straight back to whoever sent the message; zero is the answer
        // when no handler is set.
        return queryHandler_ ? queryHandler_(static_cast<int>(wParam)) : 0;
    }
    // A failed registration leaves zero, which equals WM_NULL, the message openTrayMenu posts.
    // Without the first test each use of the menu would then look like a restarted shell.
    if (taskbarCreated_ != 0 && message == taskbarCreated_) {
        // A restarted shell has forgotten every icon.
        if (alive_ && trayIcon_ != nullptr) {
            trayRegistered_ = false;
            showTrayIcon(NIM_ADD);
        }
        return 0;
    }
    if (LRESULT result = 0; handleControlNotification(message, wParam, lParam, result)) {
        return result;
    }
    switch (message) {
        case WM_TIMER: {
            // Undoes the one added in pushTimer. A wParam of 0 wraps around to the largest value
            // and fails the range test, so a foreign timer goes to default handling.
            std::size_t index = static_cast<std::size_t>(wParam) - 1;
            if (index < natives_.size() && natives_[index].component->kind() == Kind::Timer) {
                auto& timer = static_cast<Timer&>(*natives_[index].component);
                runGuarded([&] { timer.tick(); });
                return 0;
            }
            break;
        }
        // Reaches the main window for grids that stand directly on the form; for a grid on a page
        // the page window gets it.
        case kRestoreGridSelection:
            restoreGridSelection(reinterpret_cast<HWND>(lParam));
            return 0;
        case WM_ACTIVATE:
            // A plain window does not remember its focused control as a dialog does: keep it
            // over a switch to another program, so typing goes on where it left off.
            if (LOWORD(wParam) == WA_INACTIVE) {
                HWND focus = GetFocus();
                lastFocus_ = (focus != nullptr && IsChild(hwnd, focus)) ? focus : nullptr;
            } else if (lastFocus_ != nullptr && IsWindow(lastFocus_) &&
                       IsWindowVisible(lastFocus_)) {
                SetFocus(lastFocus_);
                // Returns without default handling, which would move the focus to the main window
                // itself.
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
            // A finished window first tells the form, while alive_ is still set and the controls
            // still exist, so changes made by its handler can be shown. Then timers and tray icon
            // go, and the quit message ends the loop. A window destroyed by a failed constructor
            // skips all but the icon, because a leftover quit message would end some later loop.
            if (alive_) {
                runGuarded([&] { form_->destroyed(); });
                for (Native& native : natives_) {
                    if (native.timerRunning) {
                        KillTimer(hwnd, static_cast<UINT_PTR>(&native - natives_.data()) + 1);
                        native.timerRunning = false;
                    }
                }
                removeTrayIcon();
                alive_ = false;
                PostQuitMessage(0);
            } else {
                removeTrayIcon();
            }
            return 0;
        case WM_NCDESTROY:
            // This is the last message for the window, and its children are gone by now. Clearing
            // the handles matters because Windows reuses them, and findWindow could otherwise
            // match a stranger. With the user data zeroed, bindingOf returns null from here on.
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

LRESULT Win32Binding::handlePageMessage(Native& page, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND hwnd = page.hwnd;
    // Controls report to their direct parent, so those on a page arrive here and not at the main
    // window.
    if (LRESULT result = 0; handleControlNotification(message, wParam, lParam, result)) {
        return result;
    }
    switch (message) {
        // The value returned is the brush with which the control fills its background, and the
        // device context is the one it will draw its text with.
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN: {
            auto control = reinterpret_cast<HWND>(lParam);
            auto dc = reinterpret_cast<HDC>(wParam);
            Native* native = findWindow(control);
            if (native != nullptr && native->component->kind() == Kind::Edit) {
                // Read-only edits ask as statics do; they keep the look of an edit box.
                SetBkColor(dc, GetSysColor(COLOR_WINDOW));
                return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
            }
            return reinterpret_cast<LRESULT>(page.background.prepareStatic(hwnd, control, dc));
        }
        case WM_ERASEBKGND:
            page.background.paint(hwnd, reinterpret_cast<HDC>(wParam));
            // A nonzero answer says the background is done, so the system does not erase it again.
            return 1;
        // Themed controls send this to have the parent's background drawn into their own device
        // context, which is how they appear transparent.
        case WM_PRINTCLIENT:
            page.background.paint(hwnd, reinterpret_cast<HDC>(wParam));
            return 0;
        case WM_SIZE:
        case WM_THEMECHANGED:
            // The background depends on the page's size and theme, so it is made anew before the
            // repaint is requested.
            page.background.rebuild(hwnd);
            InvalidateRect(hwnd, nullptr, TRUE);
            break;
        case kRestoreGridSelection:
            restoreGridSelection(reinterpret_cast<HWND>(lParam));
            return 0;
        default:
            break;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

// For a control, lParam is its window and the high word of wParam the notification code; for a
// menu, lParam is null and the low word is the item's id. A false return leaves the message to
// default handling.
bool Win32Binding::handleCommand(WPARAM wParam, LPARAM lParam) {
    if (!alive_) {
        return false;
    }
    const UINT code = HIWORD(wParam);
    auto control = reinterpret_cast<HWND>(lParam);
    if (control == nullptr) {
        // A menu command: the tray menu's items carry their component's id.
        if (code != 0) {
            return false;
        }
        for (MenuItem* item : menuItems_) {
            if (item->id() == static_cast<int>(LOWORD(wParam))) {
                runGuarded([&] { item->click(); });
                return true;
            }
        }
        return false;
    }
    Native* native = findWindow(control);
    if (native == nullptr) {
        return false;
    }
    Component& component = *native->component;
    switch (component.kind()) {
        case Kind::Button:
            if (code == BN_CLICKED) {
                runGuarded([&] { static_cast<Button&>(component).click(); });
                return true;
            }
            break;
        case Kind::Edit:
            if (code == EN_CHANGE && pushing_ == 0) {
                // The string has length characters, and the terminator lands in the extra place
                // std::string keeps behind them, so the buffer size given is length + 1. The
                // reported length can exceed the real one: with 5 reported and 4 copied, the text
                // is cut to 4.
                int length = GetWindowTextLengthA(control);
                std::string text(static_cast<std::size_t>(std::max(length, 0)), '\0');
                int copied = GetWindowTextA(control, text.data(), length + 1);
                text.resize(static_cast<std::size_t>(std::clamp(copied, 0, length)));
                // Recorded before the model hears of it. If the model reports the same text back,
                // pushCaption sees no difference and leaves the caret alone; if a handler changed
                // the text, it differs and is written to the control.
                native->shown = text;
                runGuarded([&] { static_cast<Edit&>(component).userChangedText(text); });
                return true;
            }
            break;
        case Kind::ComboBox:
            if (code == CBN_SELCHANGE && pushing_ == 0) {
                int index = static_cast<int>(send(control, CB_GETCURSEL));
                runGuarded([&] { static_cast<ComboBox&>(component).userSelected(index); });
                return true;
            }
            break;
        default:
            break;
    }
    return false;
}

// result stays zero in each case handled here; the return value only says whether the notification
// was consumed.
bool Win32Binding::handleNotify(LPARAM lParam, LRESULT& result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (!alive_ || header == nullptr) {
        return false;
    }
    Native* native = findWindow(header->hwndFrom);
    if (native == nullptr) {
        return false;
    }
    Component& component = *native->component;
    result = 0;
    if (component.kind() == Kind::PageControl) {
        // The control has already moved its own tab when this arrives. The page windows are
        // switched by showActivePage once the model reports its new active page.
        if (header->code == TCN_SELCHANGE && pushing_ == 0) {
            int index = static_cast<int>(send(header->hwndFrom, TCM_GETCURSEL));
            runGuarded([&] { static_cast<PageControl&>(component).userSelectPage(index); });
            return true;
        }
        return false;
    }
    if (component.kind() != Kind::Grid) {
        return false;
    }
    auto& grid = static_cast<Grid&>(component);
    if (header->code == LVN_ITEMCHANGED && pushing_ == 0) {
        const auto* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
        // Changes to text or image arrive under the same code; they say nothing about the
        // selection and end here.
        if ((change->uChanged & LVIF_STATE) == 0) {
            return true;
        }
        bool wasSelected = (change->uOldState & LVIS_SELECTED) != 0;
        bool isSelected = (change->uNewState & LVIS_SELECTED) != 0;
        // Only the step from unselected to selected counts, so a change of focus alone does not
        // reach the model. List item 2 becomes grid row 3, because row 0 holds the headings.
        if (isSelected && !wasSelected) {
            int row = change->iItem + 1;
            runGuarded([&] { grid.userSelectedRow(row); });
        } else if (wasSelected && !isSelected) {
            // Posted and not done at once, because the list is still in the middle of handling the
            // click. It goes to the list's parent, and both kinds of parent window pass it to
            // restoreGridSelection.
            PostMessageA(GetParent(header->hwndFrom), kRestoreGridSelection, 0,
                         reinterpret_cast<LPARAM>(header->hwndFrom));
        }
        return true;
    }
    if (header->code == NM_DBLCLK) {
        // Only a double click on a row joins; one on the empty area below the rows does not.
        const auto* activate = reinterpret_cast<const NMITEMACTIVATE*>(lParam);
        if (activate->iItem >= 0) {
            runGuarded([&] { grid.onDblClick.fire(); });
        }
        return true;
    }
    return false;
}

// The position is read from the control, because wParam carries it only for some scroll codes and
// in just 16 bits. A scroll bar belonging to a window itself sends a null lParam, which findWindow
// turns away.
bool Win32Binding::handleScroll(LPARAM lParam) {
    auto control = reinterpret_cast<HWND>(lParam);
    Native* native = alive_ ? findWindow(control) : nullptr;
    if (native == nullptr || native->component->kind() != Kind::TrackBar || pushing_ != 0) {
        return false;
    }
    int position = static_cast<int>(send(control, TBM_GETPOS));
    runGuarded([&] { static_cast<TrackBar&>(*native->component).userMoved(position); });
    return true;
}

// The low word of lParam is the mouse message that occurred over the icon; others than these two
// are ignored.
void Win32Binding::handleTrayCallback(LPARAM lParam) {
    if (trayIcon_ == nullptr) {
        return;
    }
    switch (LOWORD(lParam)) {
        case WM_LBUTTONDBLCLK:
            runGuarded([&] { trayIcon_->userDoubleClicked(); });
            break;
        case WM_RBUTTONUP:
            openTrayMenu();
            break;
        default:
            break;
    }
}

void Win32Binding::openTrayMenu() {
    if (!trayMenu_) {
        return;
    }
    POINT at{};
    // The menu opens at the pointer, whose position the tray message does not carry here.
    GetCursorPos(&at);
    // Without the foreground the menu would not close when the user clicks elsewhere; the
    // empty message afterwards lets the menu's own loop end cleanly.
    SetForegroundWindow(window_);
    // Returns only when the menu is closed. A choice comes to window_ as WM_COMMAND with a null
    // lParam, where handleCommand finds the item by its id. Timers and other messages are still
    // handled while the menu is open.
    TrackPopupMenu(trayMenu_.get(), TPM_RIGHTBUTTON, at.x, at.y, 0, window_, nullptr);
    PostMessageA(window_, WM_NULL, 0, 0);
}

}  // namespace wlan::ui::win32
