// The Win32 binding driven through real native controls: a small window of its own with one
// control of each kind the program uses, pushed from the model and worked by messages as a
// user's input would arrive.
#include <gtest/gtest.h>

#include <windows.h>
// After <windows.h>, which it relies on.
#include <commctrl.h>

#include <array>
#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "Win32TestSupport.h"
#include "app/MessageRoute.h"
#include "platform/win32/Win32System.h"
#include "ui/Controls.h"
#include "ui/Event.h"
#include "ui/win32/PrivateMessages.h"
#include "ui/win32/RuntimeApi.h"
#include "ui/win32/Win32Binding.h"

namespace wlan::ui::win32 {
namespace {

constexpr UINT kTrayCallback = WM_APP + 1;
constexpr UINT kQuery = WM_APP + 2;
constexpr UINT kTextQuery = WM_APP + 4;
constexpr ULONG_PTR kTextReply = 0x54455854;
constexpr std::size_t kTextMost = 8;

// Runs every message waiting for this thread, without waiting for more.
void pump() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

// Runs messages as they come until `done` holds or `milliseconds` have passed.
template <typename Done>
bool pumpUntil(Done done, DWORD milliseconds) {
    DWORD start = GetTickCount();
    while (!done()) {
        if (GetTickCount() - start > milliseconds) {
            return false;
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        pump();
    }
    return true;
}

bool quitPosted() {
    MSG message;
    return PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE;
}

std::string windowText(HWND hwnd) {
    char buffer[256] = {};
    GetWindowTextA(hwnd, buffer, sizeof(buffer));
    return buffer;
}

class BindingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(test::desktopReady());
        pages.addPage(first);
        pages.addPage(second);
        pages.setInitialPage(first);
        setErrorReportHandler([this](std::string_view message) { errors.emplace_back(message); });
        std::vector<Component*> components = {
            &form, &pages, &first, &second, &label, &edit,    &button,    &combo,
            &bar,  &grid,  &timer, &images, &tray,  &restore, &separator, &exit};
        BindingOptions options;
        options.trayCallbackMessage = kTrayCallback;
        options.queryMessage = kQuery;
        options.textQueryMessage = kTextQuery;
        options.textQueryReply = kTextReply;
        options.textQueryMost = kTextMost;
        options.dpi = dpi;
        binding = std::make_unique<Win32Binding>(GetModuleHandleA(nullptr), components, application,
                                                 options);
        binding->show();
        pump();
    }
    void TearDown() override {
        binding.reset();
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        }
        setErrorReportHandler(nullptr);
    }

    HWND native(const Component& component) const { return binding->nativeOf(component); }
    LRESULT send(const Component& component, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
        return SendMessageA(native(component), message, wParam, lParam);
    }
    // What a control's parent hears when the user works the control.
    void notifyParent(const Component& component, WORD code) {
        HWND control = native(component);
        SendMessageA(GetParent(control), WM_COMMAND,
                     MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(control)), code),
                     reinterpret_cast<LPARAM>(control));
    }
    std::string comboItem(int index) {
        char buffer[128] = {};
        send(combo, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(buffer));
        return buffer;
    }
    std::string tabCaption(int index) {
        char buffer[128] = {};
        TCITEMA item{};
        item.mask = TCIF_TEXT;
        item.pszText = buffer;
        item.cchTextMax = sizeof(buffer);
        send(pages, TCM_GETITEMA, index, reinterpret_cast<LPARAM>(&item));
        return buffer;
    }
    std::string gridText(int item, int column) {
        char buffer[128] = {};
        LVITEMA request{};
        request.iSubItem = column;
        request.pszText = buffer;
        request.cchTextMax = sizeof(buffer);
        send(grid, LVM_GETITEMTEXTA, item, reinterpret_cast<LPARAM>(&request));
        return buffer;
    }
    std::string gridHeading(int column) {
        char buffer[128] = {};
        LVCOLUMNA request{};
        request.mask = LVCF_TEXT;
        request.pszText = buffer;
        request.cchTextMax = sizeof(buffer);
        send(grid, LVM_GETCOLUMNA, column, reinterpret_cast<LPARAM>(&request));
        return buffer;
    }

    Form form{0, "Binding test\n", 320, 260};
    PageControl pages{10, {0, 30, 310, 200}};
    TabSheet first{11, 0, "First\n"};
    TabSheet second{12, 1, "Second"};
    Label label{20, &first, {8, 8, 120, 20}, "Label"};
    Edit edit{21, &first, {8, 32, 120, 24}, false, 5};
    Button button{22, &first, {8, 60, 80, 26}, "Press"};
    ComboBox combo{30, &second, {8, 8, 120, 150}, {"One\n", "Two", "Three"}};
    TrackBar bar{31, &second, {8, 40, 150, 28}, 64, 2346, 64};
    Grid grid{32, &second, {8, 72, 260, 80}, {60, 60}, 2, 16};
    Timer timer{1, 5};
    ImageList images{0};
    TrayIcon tray{1, images};
    MenuItem restore{40, "Restore\n"};
    MenuItem separator{41, "-", true};
    MenuItem exit{42, "Exit"};
    Application application;
    std::vector<std::string> errors;
    std::unique_ptr<Win32Binding> binding;
    // The DPI the window is laid out for: the design's, whatever the test machine's screen has.
    int dpi = kDesignDpi;
};

TEST_F(BindingTest, NativeTextsLeaveOutTheTrailingLineBreakThatTheModelKeeps) {
    EXPECT_EQ(windowText(binding->window()), "Binding test");
    EXPECT_EQ(tabCaption(0), "First");
    EXPECT_EQ(comboItem(0), "One");

    label.setCaption("Line\r\n");
    button.setCaption("Go\n");
    edit.setTextSilently("abc\n");
    second.setCaption("Other\n");
    grid.setCell(0, 0, "Head\n");
    grid.setCell(1, 1, "cell\n");
    combo.setItemText(1, "Deux\n");

    EXPECT_EQ(windowText(native(label)), "Line");
    EXPECT_EQ(windowText(native(button)), "Go");
    EXPECT_EQ(windowText(native(edit)), "abc");
    EXPECT_EQ(tabCaption(1), "Other");
    EXPECT_EQ(gridHeading(0), "Head");
    EXPECT_EQ(gridText(0, 1), "cell");
    EXPECT_EQ(comboItem(1), "Deux");
    EXPECT_EQ(label.caption(), "Line\r\n");
    EXPECT_EQ(edit.text(), "abc\n");

    // A break inside the text goes too: a catalogue value composed into a longer text brings
    // its own.
    label.setCaption("a\nb");
    EXPECT_EQ(windowText(native(label)), "ab");
}

LRESULT CALLBACK countSetTexts(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                               DWORD_PTR count) {
    if (message == WM_SETTEXT) {
        ++*reinterpret_cast<int*>(count);
    }
    return DefSubclassProc(hwnd, message, wParam, lParam);
}

TEST_F(BindingTest, AnUnchangedDisplayedTextIsNotSentToTheControlAgain) {
    int setTexts = 0;
    SetWindowSubclass(native(label), countSetTexts, 7, reinterpret_cast<DWORD_PTR>(&setTexts));

    label.setCaption("Same");
    label.setCaption("Same\n");
    EXPECT_EQ(setTexts, 1);
    label.setCaption("Other");
    EXPECT_EQ(setTexts, 2);
    RemoveWindowSubclass(native(label), countSetTexts, 7);
}

TEST_F(BindingTest, EditReportsTheUsersTextButNotTheTextTheProgramSets) {
    int changes = 0;
    edit.onChange = [&] { ++changes; };

    edit.setTextSilently("one");
    EXPECT_EQ(windowText(native(edit)), "one");
    EXPECT_EQ(changes, 0);

    send(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("typed"));
    EXPECT_EQ(edit.text(), "typed");
    EXPECT_EQ(changes, 1);

    // The model's own change event, and no echo from the native control.
    edit.setText("prog");
    EXPECT_EQ(windowText(native(edit)), "prog");
    EXPECT_EQ(changes, 2);

    // After the user's edit the model and the control agree, so setting the old text again
    // reaches the control.
    send(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("x"));
    edit.setTextSilently("prog");
    EXPECT_EQ(windowText(native(edit)), "prog");
}

TEST_F(BindingTest, KeyPressHandlerSeesEachTypedCharacterFirstAndMayDropOrChangeIt) {
    edit.onKeyPress = [](char& key) {
        if (key == 'x') {
            key = 0;
        } else if (key == 'a') {
            key = 'A';
        }
    };
    for (char key : std::string("axbcdefg")) {
        send(edit, WM_CHAR, static_cast<unsigned char>(key));
    }
    // 'x' dropped, 'a' changed, and the control's own limit of five applies after the handler.
    EXPECT_EQ(windowText(native(edit)), "Abcde");
    EXPECT_EQ(edit.text(), "Abcde");

    int backspaces = 0;
    edit.onKeyPress = [&](char& key) { backspaces += key == kBackspace ? 1 : 0; };
    send(edit, WM_CHAR, kBackspace);
    EXPECT_EQ(backspaces, 1);
    EXPECT_EQ(edit.text(), "Abcd");
}

TEST_F(BindingTest, ComboSelectionGoesBothWaysAndOnlyTheUsersChoiceRaisesChange) {
    int changes = 0;
    combo.onChange = [&] { ++changes; };

    send(combo, CB_SETCURSEL, 2);
    notifyParent(combo, CBN_SELCHANGE);
    EXPECT_EQ(combo.itemIndex(), 2);
    EXPECT_EQ(changes, 1);

    combo.setItemIndex(1);
    EXPECT_EQ(send(combo, CB_GETCURSEL), 1);
    combo.setItemText(1, "Deux");
    EXPECT_EQ(send(combo, CB_GETCURSEL), 1);
    EXPECT_EQ(send(combo, CB_GETCOUNT), 3);
    EXPECT_EQ(changes, 1);

    combo.clear();
    EXPECT_EQ(send(combo, CB_GETCOUNT), 0);
    EXPECT_EQ(send(combo, CB_GETCURSEL), CB_ERR);
    combo.addItem("Only");
    combo.setItemIndex(0);
    EXPECT_EQ(comboItem(0), "Only");
    EXPECT_EQ(send(combo, CB_GETCURSEL), 0);
}

TEST_F(BindingTest, ClickOnATabHidesTheOldPageThenShowsTheNewOne) {
    std::vector<std::string> events;
    first.onHide = [&] { events.push_back("hide first"); };
    second.onShow = [&] { events.push_back("show second"); };
    second.onHide = [&] { events.push_back("hide second"); };
    first.onShow = [&] { events.push_back("show first"); };

    RECT tab{};
    send(pages, TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&tab));
    LPARAM at = MAKELPARAM((tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2);
    PostMessageA(native(pages), WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageA(native(pages), WM_LBUTTONUP, 0, at);
    pump();

    EXPECT_EQ(events, (std::vector<std::string>{"hide first", "show second"}));
    EXPECT_EQ(pages.activePage(), &second);
    EXPECT_TRUE(IsWindowVisible(native(second)));
    EXPECT_FALSE(IsWindowVisible(native(first)));

    events.clear();
    pages.setActivePage(first);
    EXPECT_EQ(events, (std::vector<std::string>{"hide second", "show first"}));
    EXPECT_EQ(send(pages, TCM_GETCURSEL), 0);
    EXPECT_TRUE(IsWindowVisible(native(first)));
    EXPECT_FALSE(IsWindowVisible(native(second)));
}

TEST_F(BindingTest, TimerTicksOnlyWhileEnabled) {
    int ticks = 0;
    timer.onTimer = [&] { ++ticks; };
    pump();
    EXPECT_EQ(ticks, 0);

    timer.setEnabled(true);
    EXPECT_TRUE(pumpUntil([&] { return ticks >= 2; }, 2000));

    timer.setEnabled(false);
    int stopped = ticks;
    pumpUntil([] { return false; }, 50);
    EXPECT_EQ(ticks, stopped);
}

TEST_F(BindingTest, TrackBarAndButtonReportTheUsersActions) {
    int moves = 0;
    bar.onChange = [&] { ++moves; };
    send(bar, TBM_SETPOS, TRUE, 500);
    SendMessageA(native(second), WM_HSCROLL, MAKEWPARAM(TB_THUMBPOSITION, 500),
                 reinterpret_cast<LPARAM>(native(bar)));
    EXPECT_EQ(bar.position(), 500);
    EXPECT_EQ(moves, 1);
    bar.setPosition(5000);  // held at the end of the range
    EXPECT_EQ(send(bar, TBM_GETPOS), 2346);
    // The arrows step by one, Page Up and Page Down by the bar's page size.
    EXPECT_EQ(send(bar, TBM_GETLINESIZE), 1);
    EXPECT_EQ(send(bar, TBM_GETPAGESIZE), bar.pageSize());
    send(bar, WM_KEYDOWN, VK_PRIOR);
    EXPECT_EQ(bar.position(), 2346 - bar.pageSize());
    send(bar, WM_KEYDOWN, VK_LEFT);
    EXPECT_EQ(bar.position(), 2345 - bar.pageSize());

    int clicks = 0;
    button.onClick = [&] { ++clicks; };
    send(button, BM_CLICK);
    button.setEnabled(false);
    EXPECT_FALSE(IsWindowEnabled(native(button)));
    send(button, BM_CLICK);
    EXPECT_EQ(clicks, 1);
}

TEST_F(BindingTest, GridShowsTheRowsBelowItsHeadingAndReportsSelectionAndKeys) {
    grid.setRowCount(4);
    grid.setCell(0, 3, "third");
    EXPECT_EQ(send(grid, LVM_GETITEMCOUNT), 3);
    EXPECT_EQ(gridText(2, 0), "third");
    // The current row starts at the first row below the heading.
    EXPECT_EQ(send(grid, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), 0);

    LVITEMA state{};
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    state.state = LVIS_SELECTED | LVIS_FOCUSED;
    send(grid, LVM_SETITEMSTATE, 2, reinterpret_cast<LPARAM>(&state));
    EXPECT_EQ(grid.row(), 3);

    // A click on the empty area below the rows takes the highlight away; the grid always has
    // a current row, so it comes back.
    LVITEMA none{};
    none.stateMask = LVIS_SELECTED;
    send(grid, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&none));
    pump();
    EXPECT_EQ(send(grid, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), 2);
    EXPECT_EQ(grid.row(), 3);

    std::vector<int> keys;
    grid.onKeyPress = [&](char& key) { keys.push_back(key); };
    send(grid, WM_CHAR, '\r');
    EXPECT_EQ(keys, std::vector<int>{13});

    grid.setRowCount(2);
    EXPECT_EQ(send(grid, LVM_GETITEMCOUNT), 1);
    EXPECT_EQ(grid.row(), 1);
}

// A row's tip shows its cell whole; the control bytes an access point may put in its SSID as
// \xHH, so that none gives the tip a line of its own.
TEST_F(BindingTest, AGridRowsTipShowsItsCellWithTheControlBytesEscaped) {
    grid.setTipColumn(1);
    grid.setRowCount(2);
    grid.setCell(1, 1, "Free\nSecure\tLogin");
    char buffer[64] = {};
    NMLVGETINFOTIPA tip{};
    tip.hdr.hwndFrom = native(grid);
    tip.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(native(grid)));
    tip.hdr.code = LVN_GETINFOTIPA;
    tip.pszText = buffer;
    tip.cchTextMax = sizeof(buffer);
    tip.iItem = 0;
    SendMessageA(GetParent(native(grid)), WM_NOTIFY, tip.hdr.idFrom,
                 reinterpret_cast<LPARAM>(&tip));
    EXPECT_STREQ(buffer, "Free\\x0ASecure\\x09Login");
}

// From a press of a mouse button on the list until the double-click time after the click the
// model hears that the user points at the rows, and not longer.
TEST_F(BindingTest, GridHearsThePointerFromAPressUntilTheDoubleClickTimeAfterIt) {
    grid.setRowCount(4);
    pages.setActivePage(second);
    pump();
    RECT row{};
    row.left = LVIR_BOUNDS;
    send(grid, LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&row));
    const LPARAM at = MAKELPARAM(row.left + 5, (row.top + row.bottom) / 2);
    EXPECT_FALSE(grid.userPointing());
    // The list view follows the press in a loop of its own until the button is up.
    PostMessageA(native(grid), WM_LBUTTONUP, 0, at);
    send(grid, WM_LBUTTONDOWN, MK_LBUTTON, at);
    EXPECT_TRUE(grid.userPointing());
    EXPECT_EQ(grid.row(), 2);
    EXPECT_TRUE(pumpUntil([&] { return !grid.userPointing(); }, 20 * GetDoubleClickTime()));
}

class MultiSelectBindingTest : public BindingTest {
  protected:
    void SetUp() override {
        grid.setMultiSelect(true);
        BindingTest::SetUp();
    }
    std::vector<int> shownRows() {
        std::vector<int> rows;
        for (LRESULT item = send(grid, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED);
             item >= 0;
             item = send(grid, LVM_GETNEXTITEM, static_cast<WPARAM>(item), LVNI_SELECTED)) {
            rows.push_back(static_cast<int>(item) + 1);
        }
        return rows;
    }
    void userSelects(int row) {
        LVITEMA state{};
        state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        state.state = LVIS_SELECTED | LVIS_FOCUSED;
        send(grid, LVM_SETITEMSTATE, static_cast<WPARAM>(row - 1),
             reinterpret_cast<LPARAM>(&state));
    }
};

// Whatever changes the rows, the list highlights exactly the rows the model holds selected:
// after the user's choice, after rows went away under a selection, and after the program chose.
TEST_F(MultiSelectBindingTest, TheListHighlightsExactlyTheModelsSelection) {
    grid.setRowCount(6);
    userSelects(1);
    userSelects(3);
    EXPECT_EQ(grid.selectedRows(), (std::vector<int>{1, 3}));
    EXPECT_EQ(shownRows(), grid.selectedRows());

    grid.setRowCount(4);
    pump();
    EXPECT_EQ(shownRows(), grid.selectedRows());

    grid.setSelectedRows({2, 3}, 3);
    EXPECT_EQ(shownRows(), (std::vector<int>{2, 3}));
    EXPECT_EQ(send(grid, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED), 2);
    grid.setRow(1);
    EXPECT_EQ(shownRows(), std::vector<int>{1});
}

// The design widths hold the design font's texts; a longer text, or a larger font, widens its
// column (never narrows it), so that nothing is cut off.
TEST_F(BindingTest, GridColumnsGrowToTheirWidestTextAndNeverShrink) {
    auto width = [&](int column) {
        return static_cast<int>(send(grid, LVM_GETCOLUMNWIDTH, column));
    };
    auto textWidth = [&](const char* text) {
        return static_cast<int>(send(grid, LVM_GETSTRINGWIDTHA, 0, reinterpret_cast<LPARAM>(text)));
    };
    EXPECT_EQ(width(0), 60);
    EXPECT_EQ(width(1), 60);

    const char* wide = "00-0F-66-A1-B2-C3 and a long SSID";
    grid.setCell(0, 1, wide);
    EXPECT_GT(width(0), textWidth(wide));
    EXPECT_EQ(width(1), 60);
    grid.setCell(1, 0, "A heading wider than sixty pixels");
    EXPECT_GT(width(1), textWidth("A heading wider than sixty pixels"));

    const int grown = width(0);
    grid.setCell(0, 1, "x");
    EXPECT_EQ(width(0), grown);

    // A larger font: the widest text needs more again.
    const int headingColumn = width(1);
    form.setFont(Font{"Tahoma", -24});
    EXPECT_GT(width(1), headingColumn);
    EXPECT_GT(width(1), textWidth("A heading wider than sixty pixels"));
}

// A grid whose fill column takes the width the others leave gives every other column the width
// of its heading, also with no rows at all, and the fill column at least its own heading's: the
// list scrolls sideways rather than cut a heading.
TEST_F(BindingTest, AFilledGridShowsEveryHeadingWholeAlsoWithoutRows) {
    auto width = [&](int column) {
        return static_cast<int>(send(grid, LVM_GETCOLUMNWIDTH, column));
    };
    auto textWidth = [&](const char* text) {
        return static_cast<int>(send(grid, LVM_GETSTRINGWIDTHA, 0, reinterpret_cast<LPARAM>(text)));
    };
    // Wider than three quarters of the list: a heading that once gave way to the fill column.
    const char* first = "A first heading that takes most of the list";
    grid.setFillColumn(1);
    grid.setRowCount(1);
    grid.setCell(1, 0, "Fill heading");
    grid.setCell(0, 0, first);
    EXPECT_GT(textWidth(first), 3 * 256 / 4);
    EXPECT_GE(width(0), textWidth(first) + 12);
    EXPECT_GE(width(1), textWidth("Fill heading") + 12);

    // Rows with short cells change nothing of that.
    grid.setRowCount(3);
    grid.setCell(0, 1, "x");
    grid.setCell(1, 2, "y");
    EXPECT_GE(width(0), textWidth(first) + 12);
    EXPECT_GE(width(1), textWidth("Fill heading") + 12);
}

// In a filled grid that keeps its design widths, a heading shorter than the design width, or
// none, and short cells never narrow a column below it (60 here); only a longer text widens it.
TEST_F(BindingTest, AFilledGridsColumnKeepsItsDesignWidthWhateverItsHeading) {
    auto width = [&](int column) {
        return static_cast<int>(send(grid, LVM_GETCOLUMNWIDTH, column));
    };
    grid.setFillColumn(1);
    grid.setKeepsDesignWidths(true);
    for (const char* heading : {"", "x"}) {
        grid.setCell(0, 0, heading);
        grid.setRowCount(2);
        grid.setCell(0, 1, "y");
        EXPECT_EQ(width(0), 60) << "heading '" << heading << "'";
        grid.setRowCount(1);
        EXPECT_EQ(width(0), 60) << "heading '" << heading << "', no rows";
    }
    grid.setCell(0, 0, "A heading wider than sixty pixels");
    EXPECT_GT(width(0), 60);
}

TEST_F(BindingTest, KeyboardNavigationMovesFocusButLeavesEnterToTheGrid) {
    SetFocus(native(edit));
    PostMessageA(native(edit), WM_KEYDOWN, VK_TAB, 0);
    PostQuitMessage(0);
    binding->runMessageLoop();
    EXPECT_EQ(GetFocus(), native(button));

    pages.setActivePage(second);
    std::vector<int> keys;
    grid.onKeyPress = [&](char& key) { keys.push_back(key); };
    SetFocus(native(grid));
    PostMessageA(native(grid), WM_KEYDOWN, VK_RETURN, 0);
    PostQuitMessage(0);
    binding->runMessageLoop();
    EXPECT_EQ(keys, std::vector<int>{13});
}

// Enter in a one-line edit is the edit's own: its key-press handler sees it, no button is
// pressed and no line break typed. Enter on a focused button presses that button.
TEST_F(BindingTest, EnterInAnEditGoesToItsKeyPressHandlerAndOnAButtonPressesIt) {
    std::vector<int> keys;
    edit.onKeyPress = [&](char& key) { keys.push_back(key); };
    int clicks = 0;
    button.onClick = [&] { ++clicks; };
    edit.setTextSilently("ab");
    SetFocus(native(edit));
    PostMessageA(native(edit), WM_KEYDOWN, VK_RETURN, 0);
    PostQuitMessage(0);
    binding->runMessageLoop();
    EXPECT_EQ(keys, std::vector<int>{13});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(windowText(native(edit)), "ab");
    EXPECT_EQ(edit.text(), "ab");

    SetFocus(native(button));
    PostMessageA(native(button), WM_KEYDOWN, VK_RETURN, 0);
    PostQuitMessage(0);
    binding->runMessageLoop();
    EXPECT_EQ(clicks, 1);
}

// Ctrl+Tab and Ctrl+Page Down show the next page, Ctrl+Shift+Tab and Ctrl+Page Up the previous
// one, round the ends, from a control of a page as from the tabs; the focus leaves a page that
// hides for the tabs. Without Ctrl, Tab only moves the focus.
TEST_F(BindingTest, ThePageKeysSwitchPagesFromAnyControl) {
    BYTE saved[256] = {};
    GetKeyboardState(saved);
    BYTE state[256] = {};
    auto press = [&](HWND target, WPARAM key, bool control, bool shift) {
        state[VK_CONTROL] = control ? 0x80 : 0;
        state[VK_SHIFT] = shift ? 0x80 : 0;
        SetKeyboardState(state);
        PostMessageA(target, WM_KEYDOWN, key, 0);
        PostQuitMessage(0);
        binding->runMessageLoop();
    };
    std::vector<std::string> events;
    first.onShow = [&] { events.push_back("first"); };
    second.onShow = [&] { events.push_back("second"); };

    SetFocus(native(edit));
    press(native(edit), VK_TAB, true, false);
    EXPECT_EQ(pages.activePage(), &second);
    EXPECT_EQ(send(pages, TCM_GETCURSEL), 1);
    EXPECT_EQ(GetFocus(), native(pages));
    press(native(pages), VK_NEXT, true, false);
    EXPECT_EQ(pages.activePage(), &first);
    press(native(pages), VK_TAB, true, true);
    EXPECT_EQ(pages.activePage(), &second);
    press(native(pages), VK_PRIOR, true, false);
    EXPECT_EQ(pages.activePage(), &first);
    EXPECT_EQ(events, (std::vector<std::string>{"second", "first", "second", "first"}));

    SetFocus(native(edit));
    press(native(edit), VK_TAB, false, false);
    EXPECT_EQ(pages.activePage(), &first);
    EXPECT_EQ(GetFocus(), native(button));
    SetKeyboardState(saved);
}

// The binding tells an edit when it gets and loses the focus; selecting its whole text from
// the model selects it in the control.
TEST_F(BindingTest, EditHearsItsFocusAndSelectsAllOfItsText) {
    int entered = 0;
    int exited = 0;
    edit.onEnter = [&] {
        ++entered;
        edit.selectAll();
    };
    edit.onExit = [&] { ++exited; };
    edit.setTextSilently("abc");
    SetFocus(native(button));
    pump();
    SetFocus(native(edit));
    pump();
    EXPECT_EQ(entered, 1);
    DWORD start = 1;
    DWORD end = 0;
    send(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 3u);
    EXPECT_EQ(exited, 0);
    SetFocus(native(button));
    pump();
    EXPECT_EQ(exited, 1);
}

// A control that is disabled while it has the focus hands it to the next usable control of its
// page, or, with none after it, to the one before.
TEST_F(BindingTest, ADisabledControlHandsItsFocusToANeighbour) {
    SetFocus(native(edit));
    edit.setEnabled(false);
    pump();
    EXPECT_EQ(GetFocus(), native(button));
    edit.setEnabled(true);
    button.setEnabled(false);
    pump();
    EXPECT_EQ(GetFocus(), native(edit));
}

// On a screen of more DPI the design's lengths grow by DPI/96 where the native controls are made:
// places, the grid's columns, and the window, which also holds its page control whole.
class HighDpiBindingTest : public BindingTest {
  protected:
    void SetUp() override {
        dpi = 144;
        BindingTest::SetUp();
    }
    // A control's place in its parent's client area.
    RECT placeOf(const Component& component) {
        RECT place{};
        GetWindowRect(native(component), &place);
        MapWindowPoints(nullptr, GetParent(native(component)), reinterpret_cast<POINT*>(&place), 2);
        return place;
    }
};

TEST_F(HighDpiBindingTest, EveryDesignLengthGrowsByHalf) {
    // Label {8, 8, 120, 20}, track bar {8, 40, 150, 28}.
    EXPECT_EQ(placeOf(label).left, 12);
    EXPECT_EQ(placeOf(label).top, 12);
    EXPECT_EQ(placeOf(label).right, 192);
    EXPECT_EQ(placeOf(label).bottom, 42);
    EXPECT_EQ(placeOf(bar).top, 60);
    EXPECT_EQ(placeOf(bar).bottom - placeOf(bar).top, 42);
    // Grid columns of 60, with no text that needs more.
    EXPECT_EQ(send(grid, LVM_GETCOLUMNWIDTH, 0), 90);

    // The form's 320 x 260, and inside it the page control {0, 30, 310, 200} whole.
    RECT outer{};
    GetWindowRect(binding->window(), &outer);
    EXPECT_GE(outer.right - outer.left, 480);
    EXPECT_GE(outer.bottom - outer.top, 390);
    RECT client{};
    GetClientRect(binding->window(), &client);
    const RECT tabs = placeOf(pages);
    EXPECT_EQ(tabs.top, 45);
    EXPECT_EQ(tabs.right, 465);
    EXPECT_LE(tabs.right, client.right);
    EXPECT_LE(tabs.bottom, client.bottom);
}

// Windows 2000 has no visual styles and its comctl32.dll no subclassing helpers by name: the
// same window with the classic stand-ins.
class Windows2000BindingTest : public BindingTest {
  protected:
    void SetUp() override {
        pretendWindows2000(true);
        BindingTest::SetUp();
    }
    void TearDown() override {
        BindingTest::TearDown();
        pretendWindows2000(false);
    }
};

TEST_F(Windows2000BindingTest, TypedKeysAndEnterInTheGridStillReachTheirHandlers) {
    EXPECT_NE(GetWindowLongPtrA(native(edit), GWLP_WNDPROC),
              GetClassLongPtrA(native(edit), GCLP_WNDPROC));
    edit.onKeyPress = [](char& key) { key = key == 'x' ? 0 : key; };
    for (char key : std::string("axbcdefg")) {
        send(edit, WM_CHAR, static_cast<unsigned char>(key));
    }
    EXPECT_EQ(edit.text(), "abcde");

    pages.setActivePage(second);
    std::vector<int> keys;
    grid.onKeyPress = [&](char& key) { keys.push_back(key); };
    SetFocus(native(grid));
    PostMessageA(native(grid), WM_KEYDOWN, VK_RETURN, 0);
    PostQuitMessage(0);
    binding->runMessageLoop();
    EXPECT_EQ(keys, std::vector<int>{13});

    // The pages paint the plain dialog colour.
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 8, 8);
    HGDIOBJ old = SelectObject(memory, bitmap);
    SendMessageA(native(second), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT);
    EXPECT_EQ(GetPixel(memory, 2, 2), GetSysColor(COLOR_BTNFACE));
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
}

TEST_F(BindingTest, MinimizeGoesToTheTrayAndTheTrayBringsTheWindowBack) {
    int minimized = 0;
    tray.onMinimize = [&] { ++minimized; };

    SendMessageA(binding->window(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_EQ(minimized, 1);
    EXPECT_TRUE(tray.minimized());
    EXPECT_TRUE(binding->minimizedToTray());
    EXPECT_FALSE(IsWindowVisible(binding->window()));

    SendMessageA(binding->window(), kTrayCallback, 1, WM_LBUTTONDBLCLK);
    EXPECT_FALSE(tray.minimized());
    EXPECT_TRUE(IsWindowVisible(binding->window()));
    EXPECT_FALSE(IsIconic(binding->window()));

    // The shell's word that the user clicked the balloon (NIN_BALLOONUSERCLICK) reaches the model.
    int balloonClicks = 0;
    tray.onBalloonClick = [&] { ++balloonClicks; };
    SendMessageA(binding->window(), kTrayCallback, 1, WM_USER + 5);
    EXPECT_EQ(balloonClicks, 1);

    int restores = 0;
    restore.onClick = [&] { ++restores; };
    restore.setEnabled(false);
    SendMessageA(binding->window(), WM_COMMAND, restore.id(), 0);
    restore.setEnabled(true);
    SendMessageA(binding->window(), WM_COMMAND, restore.id(), 0);
    EXPECT_EQ(restores, 1);
}

LRESULT CALLBACK countShowWindow(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                 DWORD_PTR count) {
    if (message == WM_SHOWWINDOW) {
        ++*reinterpret_cast<int*>(count);
    }
    return DefSubclassProc(hwnd, message, wParam, lParam);
}

TEST_F(BindingTest, AWindowAlreadyInTheTrayIsNotMinimizedAgain) {
    SendMessageA(binding->window(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    ASSERT_TRUE(binding->minimizedToTray());
    int shown = 0;
    SetWindowSubclass(binding->window(), countShowWindow, 8, reinterpret_cast<DWORD_PTR>(&shown));
    int minimized = 0;
    tray.onMinimize = [&] { ++minimized; };

    // The tick minimizes every second while no adapter is usable: minimizing the window again
    // would show it for a moment, and close a tray menu the user has open.
    tray.minimize();
    tray.minimize();
    pump();
    EXPECT_EQ(minimized, 2);
    EXPECT_EQ(shown, 0);
    EXPECT_TRUE(binding->minimizedToTray());

    // Restored, it goes to the tray again on the next minimize.
    tray.restore();
    EXPECT_TRUE(IsWindowVisible(binding->window()));
    tray.minimize();
    EXPECT_TRUE(binding->minimizedToTray());
    EXPECT_GT(shown, 0);
    RemoveWindowSubclass(binding->window(), countShowWindow, 8);
}

TEST_F(BindingTest, AnErrorInAHandlerIsReportedOnceAndTheWindowGoesOn) {
    int clicks = 0;
    button.onClick = [&] {
        if (++clicks == 1) {
            throw std::runtime_error("boom");
        }
    };
    send(button, BM_CLICK);
    send(button, BM_CLICK);
    EXPECT_EQ(errors, std::vector<std::string>{"boom"});
    EXPECT_EQ(clicks, 2);

    // An action taken while a handler lets messages run is reported where it happens, and
    // the interrupted handler goes on.
    bool outerFinished = false;
    timer.onTimer = [&] {
        timer.setEnabled(false);
        send(button, BM_CLICK);  // clicks == 3: no error
        button.onClick = [] { throw std::runtime_error("inner"); };
        send(button, BM_CLICK);
        outerFinished = true;
    };
    timer.setEnabled(true);
    EXPECT_TRUE(pumpUntil([&] { return outerFinished; }, 2000));
    EXPECT_EQ(errors, (std::vector<std::string>{"boom", "inner"}));
}

// The visible dialogs (message boxes) of this process.
std::vector<HWND> openMessageBoxes() {
    std::vector<HWND> boxes;
    for (HWND window = FindWindowExA(nullptr, nullptr, "#32770", nullptr); window != nullptr;
         window = FindWindowExA(nullptr, window, "#32770", nullptr)) {
        DWORD pid = 0;
        GetWindowThreadProcessId(window, &pid);
        if (pid == GetCurrentProcessId() && IsWindowVisible(window)) {
            boxes.push_back(window);
        }
    }
    return boxes;
}

// Watches this process's message boxes from another thread while the test's thread sits in a
// modal report: keeps each box open for a while, counting the most open at once and the ticks
// that ran meanwhile, then presses its OK button. It answers every box until it is destroyed,
// which the test does once its thread is out of every report: a watcher that gave up on a
// deadline would leave a box that came late (on a slow or busy machine) open for ever, and the
// test's thread in it.
class BoxWatcher {
  public:
    explicit BoxWatcher(const std::atomic<int>& ticks)
        : thread_([this, &ticks] { watch(ticks); }) {}
    ~BoxWatcher() {
        stop_ = true;
        thread_.join();
    }
    BoxWatcher(const BoxWatcher&) = delete;
    BoxWatcher& operator=(const BoxWatcher&) = delete;

    std::atomic<int> mostOpen{0};
    std::atomic<int> ticksWhileOpen{0};

  private:
    void watch(const std::atomic<int>& ticks) {
        using namespace std::chrono;
        while (!stop_) {
            std::vector<HWND> open = openMessageBoxes();
            if (open.empty()) {
                std::this_thread::sleep_for(milliseconds(5));
                continue;
            }
            // The timer's interval is 5 ms: 300 ms is time for dozens of ticks.
            const int ticksAtOpen = ticks;
            const auto until = steady_clock::now() + milliseconds(300);
            while (steady_clock::now() < until) {
                mostOpen = std::max<int>(mostOpen, static_cast<int>(openMessageBoxes().size()));
                std::this_thread::sleep_for(milliseconds(5));
            }
            ticksWhileOpen += ticks - ticksAtOpen;
            for (HWND box : openMessageBoxes()) {
                PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            }
            while (!openMessageBoxes().empty()) {
                std::this_thread::sleep_for(milliseconds(5));
            }
        }
    }

    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// The real report: a modal box whose own message loop goes on delivering the window's timer.
// A tick that fails every time, or a click that fails while the timer runs, opens one box at a
// time; no tick runs under it, and the ticks go on once it is closed.
TEST_F(BindingTest, AnErrorBoxIsTheOnlyOneOpenAndHoldsTheTimerUntilItCloses) {
    // The program's route: boxes owned by the main window, one at a time.
    platform::Win32System system;
    system.setMessageOwner(binding->window());
    MessageRoute messages(system);
    messages.installErrorReport();
    std::atomic<int> ticks{0};
    timer.onTimer = [&] {
        // As the poll tick does: the timer is off while it runs and on again when it fails.
        timer.setEnabled(false);
        if (++ticks <= 2) {
            timer.setEnabled(true);
            throw std::runtime_error("tick failed");
        }
        timer.setEnabled(true);
    };
    {
        BoxWatcher watcher(ticks);
        timer.setEnabled(true);
        EXPECT_TRUE(pumpUntil([&] { return ticks >= 5; }, 15000));
        EXPECT_EQ(watcher.mostOpen, 1);
        EXPECT_EQ(watcher.ticksWhileOpen, 0);
    }

    // A page event fails while the timer runs: its box holds the ticks too.
    const int ticksBefore = ticks;
    button.onClick = [] { throw std::runtime_error("click failed"); };
    {
        BoxWatcher watcher(ticks);
        send(button, BM_CLICK);
        EXPECT_EQ(watcher.mostOpen, 1);
        EXPECT_EQ(watcher.ticksWhileOpen, 0);
    }
    EXPECT_TRUE(pumpUntil([&] { return ticks >= ticksBefore + 3; }, 5000));
    timer.setEnabled(false);
}

TEST_F(BindingTest, ClosingRunsTheDestroyHandlerOnceAndEndsTheLoop) {
    int destroyed = 0;
    form.onDestroy = [&] { ++destroyed; };
    form.close();
    EXPECT_EQ(binding->window(), nullptr);
    EXPECT_EQ(destroyed, 1);
    EXPECT_TRUE(quitPosted());
    EXPECT_FALSE(binding->trayIconRegistered());

    // The model outlives the window: later changes reach no native control.
    label.setCaption("after");
    binding->destroyWindow();
    EXPECT_EQ(destroyed, 1);
}

TEST_F(BindingTest, TerminateEndsTheLoopAndLeavesTheWindowToBeDestroyed) {
    int destroyed = 0;
    form.onDestroy = [&] { ++destroyed; };
    application.terminate();
    binding->runMessageLoop();  // returns at once on the quit request
    EXPECT_NE(binding->window(), nullptr);
    binding->destroyWindow();
    EXPECT_EQ(destroyed, 1);
}

TEST_F(BindingTest, FontReachesTheControlsAndQueriesGoToTheHandler) {
    form.setFont(Font{"Tahoma", -13});
    auto font = reinterpret_cast<HFONT>(send(label, WM_GETFONT));
    LOGFONTA description{};
    ASSERT_NE(GetObjectA(font, sizeof(description), &description), 0);
    EXPECT_EQ(description.lfHeight, -13);
    EXPECT_EQ(reinterpret_cast<HFONT>(send(pages, WM_GETFONT)), font);

    binding->setQueryHandler([](int item) -> LRESULT { return item * 10; });
    EXPECT_EQ(SendMessageA(binding->window(), kQuery, 4, 0), 40);
}

// A window of a caller of the text query: message-only, as the end-to-end driver makes it. It
// takes what comes in WM_COPYDATA when `takes` is set, and declines it (as DefWindowProc
// does) when not.
class CallerWindow {
  public:
    explicit CallerWindow(bool takes = true) : takes_(takes) {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = &CallerWindow::procedure;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "BindingTestCaller";
        RegisterClassA(&windowClass);  // once per run; again it fails, and the class stays
        hwnd_ = CreateWindowExA(0, "BindingTestCaller", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
        SetWindowLongPtrA(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~CallerWindow() { DestroyWindow(hwnd_); }
    CallerWindow(const CallerWindow&) = delete;
    CallerWindow& operator=(const CallerWindow&) = delete;

    HWND hwnd() const { return hwnd_; }
    int answers = 0;
    HWND sender = nullptr;
    ULONG_PTR kind = 0;
    std::string text;

  private:
    static LRESULT CALLBACK procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* self = reinterpret_cast<CallerWindow*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
        if (message != WM_COPYDATA || self == nullptr || !self->takes_) {
            return DefWindowProcA(hwnd, message, wParam, lParam);
        }
        const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        ++self->answers;
        self->sender = reinterpret_cast<HWND>(wParam);
        self->kind = data->dwData;
        self->text.assign(static_cast<const char*>(data->lpData), data->cbData);
        return TRUE;
    }

    bool takes_;
    HWND hwnd_ = nullptr;
};

// The text query's answer goes to the window the caller names, in WM_COPYDATA, cut to the most
// it may hold; the result is its length. A caller names no address to write to: the binding
// once copied the text to the address in lParam.
TEST_F(BindingTest, TheTextQueryAnswersTheCallersWindowInCopyData) {
    binding->setTextQueryHandler(
        [](int item) { return item == 1 ? std::string_view("Connected to HomeNet") : ""; });
    CallerWindow caller;
    EXPECT_EQ(
        SendMessageA(binding->window(), kTextQuery, reinterpret_cast<WPARAM>(caller.hwnd()), 1),
        static_cast<LRESULT>(kTextMost));
    EXPECT_EQ(caller.answers, 1);
    EXPECT_EQ(caller.sender, binding->window());
    EXPECT_EQ(caller.kind, kTextReply);
    EXPECT_EQ(caller.text, "Connecte");

    EXPECT_EQ(
        SendMessageA(binding->window(), kTextQuery, reinterpret_cast<WPARAM>(caller.hwnd()), 0), 0);
    EXPECT_EQ(caller.answers, 2);
    EXPECT_EQ(caller.text, "");
}

// Refused, with nothing sent or written: no window at all, an address of the program's (its
// image, a buffer of its own: as the caller's window, and in lParam as the old form had it), a
// control, the binding's own windows, a window that does not take the answer.
TEST_F(BindingTest, TheTextQueryAnswersNoWindowButTheCallersOwn) {
    binding->setTextQueryHandler([](int) { return std::string_view("Connected to HomeNet"); });
    std::array<char, 16> buffer{};
    const auto bufferAddress = reinterpret_cast<WPARAM>(buffer.data());
    const auto image = reinterpret_cast<WPARAM>(GetModuleHandleA(nullptr));
    CallerWindow declines(false);
    const struct {
        const char* what;
        WPARAM wParam;
        LPARAM lParam;
    } cases[] = {
        {"no window", 0, 1},
        {"the image as the window", image, 1},
        {"a buffer as the window", bufferAddress, 1},
        {"the old form: an item, then a buffer", 1, static_cast<LPARAM>(bufferAddress)},
        {"the old form: an item, then the image", 1, static_cast<LPARAM>(image)},
        {"a control", reinterpret_cast<WPARAM>(native(edit)), 1},
        {"a page", reinterpret_cast<WPARAM>(native(first)), 1},
        {"the main window", reinterpret_cast<WPARAM>(binding->window()), 1},
        {"a window that declines", reinterpret_cast<WPARAM>(declines.hwnd()), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SendMessageA(binding->window(), kTextQuery, c.wParam, c.lParam), -1);
    }
    EXPECT_EQ(buffer, (std::array<char, 16>{}));
}

// The focus message names the control that lost the focus; a window that is not the binding's
// (here another window of the same thread, whose next window would take the focus) is
// ignored, and the focus stays where it was.
TEST_F(BindingTest, TheFocusMessageIgnoresAWindowThatIsNotTheBindings) {
    UniqueWindow stranger(CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 80, 60,
                                          nullptr, nullptr, GetModuleHandleA(nullptr), nullptr));
    ASSERT_TRUE(stranger);
    HWND from = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10,
                                stranger.get(), nullptr, GetModuleHandleA(nullptr), nullptr);
    HWND next = CreateWindowExA(0, "BUTTON", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 20, 10, 10,
                                stranger.get(), nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(next, nullptr);
    SetFocus(binding->window());
    ASSERT_EQ(GetFocus(), binding->window());

    PostMessageA(binding->window(), kPassFocusOn, 0, reinterpret_cast<LPARAM>(from));
    PostMessageA(binding->window(), kPassFocusOn, 0, reinterpret_cast<LPARAM>(stranger.get()));
    pump();
    EXPECT_EQ(GetFocus(), binding->window());
}

// Another program can send WM_NCCREATE to a window that exists, with creation data of its
// choosing: the binding a window of ours belongs to is kept in its user data, and stays. (The
// data names a blank stand-in, which a faulty binding hands the message to at once and which
// does nothing with it; the user data is put back before the check, so that a failure leaves
// the next cases a working window.)
TEST_F(BindingTest, ALateCreationMessageDoesNotReplaceTheWindowsBinding) {
    alignas(Win32Binding) std::array<unsigned char, sizeof(Win32Binding)> standIn{};
    CREATESTRUCTA create{};
    create.lpCreateParams = standIn.data();
    for (HWND window : {binding->window(), native(first)}) {
        const LONG_PTR before = GetWindowLongPtrA(window, GWLP_USERDATA);
        SendMessageA(window, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&create));
        const LONG_PTR after = GetWindowLongPtrA(window, GWLP_USERDATA);
        SetWindowLongPtrA(window, GWLP_USERDATA, before);
        EXPECT_EQ(after, before);
    }
    button.setCaption("Pressed");
    EXPECT_EQ(windowText(native(button)), "Pressed");
}

}  // namespace
}  // namespace wlan::ui::win32
