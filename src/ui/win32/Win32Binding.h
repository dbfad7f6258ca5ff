#pragma once
// The control model on real Windows: one native window per model control. Model changes reach
// the native controls through the Observer; the user's actions on the native controls (and the
// tray icon, the timer, the window's own commands) come back as the model's user entry points,
// each run inside the model's event dispatch so that an error ends only that action.
#include <windows.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/Controls.h"
#include "ui/Dpi.h"
#include "ui/win32/Handles.h"
#include "ui/win32/PageBackground.h"

namespace wlan::ui::win32 {

struct BindingOptions {
    // Icon resources of the executable: the window's icon and the built-in tray pictures in
    // image list order. A resource that will not load is replaced by the system's application
    // icon so the list never has a hole.
    int windowIconResource = 0;
    std::array<int, ImageList::kCount> trayImageResources{};
    // Private messages of the main window: the tray icon's callback and the state query.
    UINT trayCallbackMessage = WM_APP + 1;
    UINT queryMessage = WM_APP + 2;
    // The text measure (0: none): wParam a control's id, lParam which of its texts; see
    // measureText.
    UINT measureMessage = 0;
    // The DPI the window is laid out for; 0: the screen's (what the system draws text at).
    int dpi = 0;
    // The text query (0: none): wParam a window of the caller's, lParam which text. The text
    // goes to that window in WM_COPYDATA with dwData textQueryReply, at most textQueryMost
    // bytes of it; see answerTextQuery.
    UINT textQueryMessage = 0;
    ULONG_PTR textQueryReply = 0;
    std::size_t textQueryMost = 0;
    // The answer to a WM_COPYDATA that comes before a handler is set (another process's message
    // can be delivered while the window is still being built): the program's "ask again".
    std::intptr_t copyDataUnhandled = 0;
    // A window property (null: none) that the main window carries from its creation until it is
    // destroyed, its value the window's handle: how another process tells this program's main
    // window from another program's window of the same class.
    const char* windowMark = nullptr;
};

class Win32Binding final : private Observer {
  public:
    using QueryHandler = std::function<LRESULT(int item)>;
    using TextQueryHandler = std::function<std::string_view(int item)>;

    // Creates the main window (hidden) with every native control and registers the tray icon.
    // `components` lists the form first, then the page control and its pages, the controls
    // (a control's page before it), then the non-visual components. Throws AppError
    // when the window cannot be created.
    Win32Binding(HINSTANCE instance, const std::vector<Component*>& components,
                 Application& application, const BindingOptions& options);
    ~Win32Binding() override;
    Win32Binding(const Win32Binding&) = delete;
    Win32Binding& operator=(const Win32Binding&) = delete;

    // The main window; null once it has been destroyed.
    HWND window() const { return window_; }
    // The native window of a visual component (the page window of a tab sheet); null for
    // non-visual components and after the window is gone.
    HWND nativeOf(const Component& component) const;

    // Shows the main window, unless the model has it hidden in the tray.
    void show();
    // Runs the message loop until WM_QUIT, with keyboard navigation between the controls.
    void runMessageLoop();
    // The window's keyboard handling, for a message taken off the queue before it is
    // translated and dispatched: the page keys, Enter on a button, Tab and the arrows between
    // the controls. True when it took the message. The main loop runs it, and so must every
    // other loop that takes the window's messages (a handler's pump).
    bool preTranslate(MSG& message);
    // Destroys the main window if it still exists: the form's OnDestroy runs and a quit
    // request is posted, as when the user closes it.
    void destroyWindow();

    // Answers the main window's state query message (wParam: the item).
    void setQueryHandler(QueryHandler handler) { queryHandler_ = std::move(handler); }
    // Answers the text query message (lParam: the item).
    void setTextQueryHandler(TextQueryHandler handler) { textQueryHandler_ = std::move(handler); }
    // Answers WM_COPYDATA, another process's data for the main window: `kind` is the record's
    // dwData, `bytes` its data (valid only during the call). The result goes back to the
    // sender. Without a handler the message is answered 0.
    using CopyDataHandler =
        std::function<LRESULT(ULONG_PTR kind, const std::uint8_t* bytes, std::size_t size)>;
    void setCopyDataHandler(CopyDataHandler handler) { copyDataHandler_ = std::move(handler); }

    bool trayIconRegistered() const { return trayRegistered_; }
    bool minimizedToTray() const;

    // What a screen reader asks of a control beyond what its standard accessible object says
    // (AccessibleBinding.cpp): its name or its value, in the window's code page.
    enum class AccessiblePart { Name, Value };
    using AccessibleTextSource = std::function<bool(HWND, AccessiblePart, std::string&)>;

  private:
    struct Native {
        explicit Native(Component* owner) : component(owner) {}
        Component* component;
        HWND hwnd = nullptr;
        // What the native control shows now, so an unchanged text costs no system call.
        std::string shown;
        bool timerRunning = false;
        // Grids: the width the binding last gave each column (-1: none yet). A column whose
        // width differs was sized by the user, and keeps that width.
        std::vector<int> columnWidthsSet;
        // Set while the binding itself changes this native control: the notifications it
        // sends meanwhile are echoes of the model, not the user's doing.
        int updating = 0;
    };

    // The core (Win32BindingCore.cpp): the window procedures, the hand-over of every model
    // change and native notification to its control kind, and what all controls share.
    static LRESULT CALLBACK mainWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK pageWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK controlSubclassProc(HWND hwnd, UINT message, WPARAM wParam,
                                                LPARAM lParam, UINT_PTR subclassId, DWORD_PTR self);
    void changed(Component& component, Aspect aspect, int detail) override;
    void registerClasses();
    // Makes the native control at its design place scaled to the window's DPI, `extraHeight`
    // pixels taller.
    HWND createChild(Native& native, const char* windowClass, DWORD style, DWORD exStyle,
                     int extraHeight = 0);
    void subclass(HWND hwnd);
    void pushCaption(Native& native, std::string_view text);
    void passFocusOn(HWND from);
    void systemColoursChanged(UINT message, WPARAM wParam, LPARAM lParam);
    void nextDialogControl(WPARAM wParam, LPARAM lParam);
    bool handleControlNotification(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    bool handleCommand(WPARAM wParam, LPARAM lParam);
    bool handleNotify(LPARAM lParam, LRESULT& result);
    bool handleScroll(LPARAM lParam);
    bool windowKey(const MSG& message);

    // The room a control's text needs in its font, as the measure message answers it
    // (TextMeasure.cpp).
    LRESULT measureText(int id, int item);

    // WM_GETOBJECT for the controls whose standard object lacks their name or value, and the
    // texts it gives (AccessibleBinding.cpp). False: the standard object answers alone.
    bool answerGetObject(Native& native, WPARAM wParam, LPARAM lParam, LRESULT& result);
    bool accessibleText(Native& native, AccessiblePart part, std::string& text);

    // The form and its timers (FormBinding.cpp).
    void createMainWindow(Form& form);
    void formChanged(Aspect aspect);
    // Puts the window at the form's place when that lies on a monitor.
    void moveToPlace();
    // A window in part off the monitor it is mostly on (a place kept from when it was smaller,
    // a window grown with the DPI or its tabs' rows) moves in, as little as it must.
    void keepOnMonitor();
    // Tells the form where the window stands (its normal place).
    void reportPlace();
    void pushFormIcon();
    void applyFont();
    LRESULT handleMainMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT answerTextQuery(WPARAM caller, LPARAM item);
    void pushTimer(Native& native);
    bool timerFired(WPARAM event);
    void stopTimers();

    // The page control and its pages (PageControlBinding.cpp).
    void createPageControl(Native& native);
    void pushTabCaption(Native& sheet, std::string_view text);
    void layoutPages();
    void showActivePage();
    LRESULT handlePageMessage(Native& page, UINT message, WPARAM wParam, LPARAM lParam);
    bool pageContextMenu(WPARAM wParam, LPARAM lParam);
    void openButtonMenu(Native& native);
    bool pageControlNotify(Native& native, const NMHDR& header);
    static int pageKeyStep(const MSG& message);

    // Labels, buttons, group boxes, progress bars and images (StaticControlsBinding.cpp).
    void createStaticControl(Native& native);
    bool namesField(const Native& label) const;
    void staticControlChanged(Native& native, Aspect aspect);
    bool buttonCommand(Native& native, UINT code);
    void pushControlTip(Native& native, std::string_view tip);

    // Edits (EditBinding.cpp).
    void createEdit(Native& native);
    void editChanged(Native& native, Aspect aspect);
    bool editCommand(Native& native, HWND control, UINT code);
    static void editKeyPress(Native& native, char& key);
    static bool editWantsKey(const MSG* pending);
    static LRESULT editBackground(HDC dc);

    // Drop-down lists (ComboBoxBinding.cpp).
    void createComboBox(Native& native);
    void comboBoxChanged(Native& native, Aspect aspect, int detail);
    void pushComboItems(Native& native);
    void pushComboItemText(Native& native, int index);
    bool comboBoxCommand(Native& native, HWND control, UINT code);

    // Track bars (TrackBarBinding.cpp).
    void createTrackBar(Native& native);
    void trackBarChanged(Native& native, Aspect aspect);
    bool trackBarScroll(Native& native, HWND control);

    // The grid (GridBinding.cpp).
    void createGrid(Native& native);
    void gridChanged(Native& native, Aspect aspect, int detail);
    void pushGridRows(Native& native);
    void pushGridCell(Native& native, int column, int row);
    void pushGridSelection(Native& native);
    void fitGridColumns(Native& native);
    void fitFilledGrid(Native& native);
    int gridColumnNeed(Native& native, int column, bool cells);
    void pushGridSortMark(Native& native, int column);
    void restoreGridSelection(HWND list);
    bool gridNotify(Native& native, LPARAM lParam, const NMHDR& header, LRESULT& result);
    void pushGridRowState(Native& native, int row);
    HFONT dimmedFont();
    static void gridKeyPress(Native& native, char& key);
    static bool gridPointer(Native& native, UINT message, WPARAM wParam, LPARAM lParam,
                            LRESULT& result);
    static bool gridWantsKey(const MSG* pending);

    // The history plot (PlotBinding.cpp).
    void createHistoryPlot(Native& native);
    void historyPlotChanged(Native& native, Aspect aspect);
    void drawHistoryPlot(Native& native, HDC dc, const RECT& area);

    // The channel chart (ChannelChartBinding.cpp).
    void createChannelChart(Native& native);
    void channelChartChanged(Native& native, Aspect aspect);
    void drawChannelChart(Native& native, HDC dc, const RECT& area);

    // The tray icon, its pictures and its menu (TrayBinding.cpp).
    void createTrayImages();
    void createTrayMenu();
    void trayChanged(Component& component, Aspect aspect, int detail);
    void pushTrayImage(int index);
    void showTrayIcon(DWORD command);
    void pushTrayTip();
    void removeTrayIcon();
    void pushTrayState();
    void pushMenuItem(const MenuItem& item);
    void taskbarRestarted();
    void handleTrayCallback(LPARAM lParam);
    void openTrayMenu();
    void pushTrayChoices();
    void pushBalloon();
    bool menuCommand(int id);
    // A grid's menu on its current row, at `at` (screen; -1, -1: below the row).
    void openGridMenu(Native& native, POINT at);

    Native* find(const Component& component);
    const Native* find(const Component& component) const;
    Native* findWindow(HWND hwnd);
    // The main window or a window inside it: the only windows that the messages naming a
    // window may act on.
    bool ownWindow(HWND hwnd) const;

    HINSTANCE instance_;
    Application& application_;
    BindingOptions options_;
    // Every design length (places, sizes, column widths, margins) at the window's DPI.
    DpiScale scale_;
    std::vector<Native> natives_;
    Form* form_ = nullptr;
    PageControl* pageControl_ = nullptr;
    ImageList* imageList_ = nullptr;
    TrayIcon* trayIcon_ = nullptr;
    std::vector<MenuItem*> menuItems_;

    HWND window_ = nullptr;
    bool alive_ = false;
    UINT taskbarCreated_ = 0;
    HWND lastFocus_ = nullptr;
    bool trayRegistered_ = false;
    // Under Wine a changed tray picture is shown by hiding the icon and showing it again.
    bool redrawTrayByHiding_ = false;
    // A high-contrast scheme is on (read at the start and when the system's colours change).
    bool highContrast_ = false;
    // The grid's font for the rows of access points not heard now: font_ in italics, made when
    // first needed.
    UniqueFont dimmedFont_;
    QueryHandler queryHandler_;
    TextQueryHandler textQueryHandler_;
    CopyDataHandler copyDataHandler_;

    UniqueFont font_;
    // font_ three times as high and bold, for the large labels.
    UniqueFont largeFont_;
    // The background of every page window (they are all of one size).
    PageBackground pageBackground_;
    UniqueImageList trayImages_;
    UniqueImageList gridRowImages_;
    UniqueMenu trayMenu_;
    int traySubmenusShown_ = 0;  // the tray menu's first items are these submenus
    UniqueWindow tips_;          // the controls' tips, made with the first
    bool classesRegistered_ = false;
    // Made when a screen reader first asks; the objects it got hold it weakly.
    std::shared_ptr<AccessibleTextSource> accessibleTexts_;
};

}  // namespace wlan::ui::win32
