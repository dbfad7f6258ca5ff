// The grid, shown as a report-style list view: grid row 0 is the list's column headings and
// grid row r is list item r - 1. Creation, rows, cells and the current row the program sets,
// column widths that follow the texts, the headings' sort marks, the rows' tips, and the user's
// row choice, double click, heading click and keys.
#include "ui/win32/Win32Binding.h"

#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "records/HexEscape.h"
#include "ui/win32/BindingDetail.h"
#include "ui/win32/NativeText.h"
#include "ui/win32/RuntimeApi.h"

namespace wlan::ui::win32 {
using namespace detail;

namespace {

// The list's margins around a text; the first column also holds the row-height image. (Design
// lengths, at 96 DPI, as all below.)
constexpr int kTextMargins = 16;
constexpr int kFirstColumnExtra = 6;
// Room a heading keeps for the sort arrow the version 6 header draws beside its text.
constexpr int kSortArrowRoom = 18;
// The fill column never gets narrower than this, whatever the others take.
constexpr int kMinimumFillWidth = 40;

int textWidth(HWND list, const char* text) {
    return static_cast<int>(send(list, LVM_GETSTRINGWIDTHA, 0, address(text)));
}

// The design widths suit the design font, and the run-time font is larger: a column grows to
// its widest heading or cell so that no text is cut off, and the grid scrolls sideways
// instead. Columns never shrink, so a width the user dragged stays unless a text needs more.
void fitGridColumn(HWND list, const DpiScale& scale, int column, const char* text) {
    if (text[0] == '\0') {
        return;
    }
    int needed =
        textWidth(list, text) + scale(kTextMargins + (column == 0 ? kFirstColumnExtra : 0));
    if (needed > static_cast<int>(send(list, LVM_GETCOLUMNWIDTH, column))) {
        send(list, LVM_SETCOLUMNWIDTH, column, MAKELPARAM(needed, 0));
    }
}

// The order mark of a heading where the header draws no arrow: a character after the text.
std::string headingText(const Grid& grid, int column) {
    std::string text(displayedText(grid.cell(column, 0)));
    if (!commonControls6()) {
        switch (grid.sortMark(column)) {
            case SortMark::Ascending:
                text += " ^";
                break;
            case SortMark::Descending:
                text += " v";
                break;
            case SortMark::None:
                break;
        }
    }
    return text;
}

}  // namespace

void Win32Binding::createGrid(Native& native) {
    auto& grid = static_cast<Grid&>(*native.component);
    // The headings are buttons (no LVS_NOSORTHEADER): a click on one orders the list.
    HWND hwnd = createChild(native, WC_LISTVIEWA,
                            LVS_REPORT | (grid.multiSelect() ? 0 : LVS_SINGLESEL) |
                                LVS_SHOWSELALWAYS | LVS_SHAREIMAGELISTS | WS_TABSTOP,
                            WS_EX_CLIENTEDGE);
    // Rows chosen by any of their cells, with grid lines: comctl32.dll 4.70 and later. The 4.00
    // of Windows 95 and NT 4.0 lacks the message; there a row is chosen by its first cell.
    if (commonControls470()) {
        LPARAM extended = LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES;
        if (grid.tipColumn() >= 0) {
            extended |= LVS_EX_INFOTIP;
        }
        send(hwnd, LVM_SETEXTENDEDLISTVIEWSTYLE, extended, extended);
    }
    // A list view's rows are as high as its small images (or its font, if taller): a blank
    // image one pixel wide sets the grid's row height.
    if (!gridRowImages_) {
        gridRowImages_.reset(ImageList_Create(1, scale_(grid.rowHeight()), ILC_COLOR, 0, 1));
    }
    send(hwnd, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(gridRowImages_.get()));
    native.columnWidthsSet.assign(static_cast<std::size_t>(grid.columnCount()), -1);
    for (int column = 0; column < grid.columnCount(); ++column) {
        NativeText heading(headingText(grid, column));
        LVCOLUMNA item{};
        item.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
        item.fmt = LVCFMT_LEFT;
        item.cx = scale_(grid.columnWidths()[column]);
        item.pszText = heading.data();
        item.iSubItem = column;
        send(hwnd, LVM_INSERTCOLUMNA, column, address(&item));
        if (grid.fillColumn() < 0) {
            fitGridColumn(hwnd, scale_, column, heading.data());
        }
        pushGridSortMark(native, column);
    }
    subclass(hwnd);
    pushGridRows(native);
    fitFilledGrid(native);
}

void Win32Binding::gridChanged(Native& native, Aspect aspect, int detail) {
    auto& grid = static_cast<Grid&>(*native.component);
    switch (aspect) {
        case Aspect::Selection:
            pushGridSelection(native);
            break;
        case Aspect::Cells:
            if (detail < 0) {
                pushGridRows(native);
                for (int column = 0; column < grid.columnCount(); ++column) {
                    for (int row = 0; row < grid.rowCount(); ++row) {
                        pushGridCell(native, column, row);
                    }
                }
            } else {
                pushGridCell(native, detail % grid.columnCount(), detail / grid.columnCount());
            }
            fitFilledGrid(native);
            break;
        case Aspect::RowCount:
            pushGridRows(native);
            fitFilledGrid(native);
            break;
        case Aspect::SortMark:
            pushGridSortMark(native, detail);
            fitFilledGrid(native);
            break;
        case Aspect::RowState:
            pushGridRowState(native, detail);
            break;
        default:
            break;
    }
}

void Win32Binding::pushGridRows(Native& native) {
    auto& grid = static_cast<Grid&>(*native.component);
    UpdateScope updating(native.updating);
    int shownRows = static_cast<int>(send(native.hwnd, LVM_GETITEMCOUNT));
    const int wantedRows = grid.rowCount() - 1;
    while (shownRows > wantedRows) {
        send(native.hwnd, LVM_DELETEITEM, --shownRows);
    }
    for (; shownRows < wantedRows; ++shownRows) {
        NativeText text(grid.cell(0, shownRows + 1));
        LVITEMA item{};
        item.mask = LVIF_TEXT;
        item.iItem = shownRows;
        item.pszText = text.data();
        send(native.hwnd, LVM_INSERTITEMA, 0, address(&item));
        if (grid.fillColumn() < 0) {
            fitGridColumn(native.hwnd, scale_, 0, text.data());
        }
        for (int column = 1; column < grid.columnCount(); ++column) {
            pushGridCell(native, column, shownRows + 1);
        }
    }
    pushGridSelection(native);
}

void Win32Binding::pushGridCell(Native& native, int column, int row) {
    auto& grid = static_cast<Grid&>(*native.component);
    if (column < 0 || column >= grid.columnCount() || row < 0 || row >= grid.rowCount()) {
        return;  // rows beyond the row count keep their cells but are not shown
    }
    const bool growColumns = grid.fillColumn() < 0;
    UpdateScope updating(native.updating);
    if (row == 0) {
        NativeText text(headingText(grid, column));
        LVCOLUMNA heading{};
        heading.mask = LVCF_TEXT;
        heading.pszText = text.data();
        send(native.hwnd, LVM_SETCOLUMNA, column, address(&heading));
        if (growColumns) {
            fitGridColumn(native.hwnd, scale_, column, text.data());
        }
        return;
    }
    NativeText text(grid.cell(column, row));
    LVITEMA item{};
    item.iSubItem = column;
    item.pszText = text.data();
    send(native.hwnd, LVM_SETITEMTEXTA, row - 1, address(&item));
    if (growColumns) {
        fitGridColumn(native.hwnd, scale_, column, text.data());
    }
}

// After a font change every text has a new width.
void Win32Binding::fitGridColumns(Native& native) {
    auto& grid = static_cast<Grid&>(*native.component);
    if (grid.fillColumn() >= 0) {
        fitFilledGrid(native);
        return;
    }
    UpdateScope updating(native.updating);
    for (int column = 0; column < grid.columnCount(); ++column) {
        for (int row = 0; row < grid.rowCount(); ++row) {
            NativeText text(row == 0 ? headingText(grid, column) : grid.cell(column, row));
            fitGridColumn(native.hwnd, scale_, column, text.data());
        }
    }
}

// The width a column of the grid needs for its heading (with the room of the sort arrow, when
// it has one) and, with `cells`, for its widest cell too, with the list's margins.
int Win32Binding::gridColumnNeed(Native& native, int column, bool cells) {
    auto& grid = static_cast<Grid&>(*native.component);
    int widest = 0;
    for (int row = 1; cells && row < grid.rowCount(); ++row) {
        NativeText text(grid.cell(column, row));
        widest = std::max(widest, textWidth(native.hwnd, text.data()));
    }
    NativeText heading(headingText(grid, column));
    const bool marked = commonControls6() && grid.sortMark(column) != SortMark::None;
    widest = std::max(
        widest, textWidth(native.hwnd, heading.data()) + (marked ? scale_(kSortArrowRoom) : 0));
    return widest + scale_(kTextMargins + (column == 0 ? kFirstColumnExtra : 0));
}

// A grid with a fill column shows every column whole: each other column as wide as its widest
// text, heading included (also with no rows), and, in a grid that keeps its design widths,
// never narrower than its design width (a short heading and short cells leave it that width);
// the fill column the rest of the list's width, never less than its heading needs or its
// design width (a longer cell ends in an ellipsis there). Only when all that is wider than the
// list does it scroll sideways. A column the user sized keeps the width the user gave it.
void Win32Binding::fitFilledGrid(Native& native) {
    auto& grid = static_cast<Grid&>(*native.component);
    const int fill = grid.fillColumn();
    if (fill < 0 || native.hwnd == nullptr) {
        return;
    }
    UpdateScope updating(native.updating);
    auto userSized = [&](int column) {
        const int set = native.columnWidthsSet[static_cast<std::size_t>(column)];
        return set >= 0 && set != static_cast<int>(send(native.hwnd, LVM_GETCOLUMNWIDTH, column));
    };
    auto setWidth = [&](int column, int width) {
        if (width != static_cast<int>(send(native.hwnd, LVM_GETCOLUMNWIDTH, column))) {
            send(native.hwnd, LVM_SETCOLUMNWIDTH, column, MAKELPARAM(width, 0));
        }
        // The list may round the width; what it holds now is what the binding set.
        native.columnWidthsSet[static_cast<std::size_t>(column)] =
            static_cast<int>(send(native.hwnd, LVM_GETCOLUMNWIDTH, column));
    };
    int others = 0;
    for (int column = 0; column < grid.columnCount(); ++column) {
        if (column == fill) {
            continue;
        }
        if (!userSized(column)) {
            const int design = scale_(grid.columnWidths()[static_cast<std::size_t>(column)]);
            setWidth(column, std::max(grid.keepsDesignWidths() ? design : 0,
                                      gridColumnNeed(native, column, true)));
        }
        others += static_cast<int>(send(native.hwnd, LVM_GETCOLUMNWIDTH, column));
    }
    if (!userSized(fill)) {
        RECT client{};
        GetClientRect(native.hwnd, &client);
        // Its heading whole, whatever its cells need; and when the others leave it less than its
        // design width (they are wider than the list), that width, so that it still shows a
        // useful part of its texts while the list scrolls sideways.
        setWidth(fill, std::max({scale_(kMinimumFillWidth),
                                 scale_(grid.columnWidths()[static_cast<std::size_t>(fill)]),
                                 gridColumnNeed(native, fill, false),
                                 static_cast<int>(client.right) - others}));
    }
}

void Win32Binding::pushGridSortMark(Native& native, int column) {
    auto& grid = static_cast<Grid&>(*native.component);
    if (column < 0 || column >= grid.columnCount()) {
        return;
    }
    UpdateScope updating(native.updating);
    if (!commonControls6()) {
        pushGridCell(native, column, 0);
        return;
    }
    const auto header = reinterpret_cast<HWND>(send(native.hwnd, LVM_GETHEADER));
    if (header == nullptr) {
        return;
    }
    HDITEMA item{};
    item.mask = HDI_FORMAT;
    if (!send(header, HDM_GETITEMA, column, address(&item))) {
        return;
    }
    item.fmt &= ~(HDF_SORTUP | HDF_SORTDOWN);
    switch (grid.sortMark(column)) {
        case SortMark::Ascending:
            item.fmt |= HDF_SORTUP;
            break;
        case SortMark::Descending:
            item.fmt |= HDF_SORTDOWN;
            break;
        case SortMark::None:
            break;
    }
    send(header, HDM_SETITEMA, column, address(&item));
}

// The list shows the model's selection whole: every selected row highlighted and no other, the
// current row with the focus. Its own notifications are echoes and change nothing.
void Win32Binding::pushGridSelection(Native& native) {
    auto& grid = static_cast<Grid&>(*native.component);
    const int items = static_cast<int>(send(native.hwnd, LVM_GETITEMCOUNT));
    const int item = grid.row() - 1;
    if (item < 0 || item >= items) {
        return;
    }
    UpdateScope updating(native.updating);
    LVITEMA state{};
    if (grid.multiSelect()) {
        state.stateMask = LVIS_SELECTED;
        send(native.hwnd, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), address(&state));
        state.state = LVIS_SELECTED;
        for (int row : grid.selectedRows()) {
            if (row - 1 < items) {
                send(native.hwnd, LVM_SETITEMSTATE, static_cast<WPARAM>(row - 1), address(&state));
            }
        }
        state.stateMask = LVIS_FOCUSED;
        state.state = LVIS_FOCUSED;
    } else {
        state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        state.state = LVIS_SELECTED | LVIS_FOCUSED;
    }
    send(native.hwnd, LVM_SETITEMSTATE, static_cast<WPARAM>(item), address(&state));
    send(native.hwnd, LVM_ENSUREVISIBLE, static_cast<WPARAM>(item), FALSE);
}

void Win32Binding::restoreGridSelection(HWND list) {
    Native* native = alive_ ? findWindow(list) : nullptr;
    if (native != nullptr && native->component->kind() == Kind::Grid &&
        send(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED) == -1) {
        pushGridSelection(*native);
    }
}

// The window font in italics, for the dimmed rows; null while the window has no font.
HFONT Win32Binding::dimmedFont() {
    if (!dimmedFont_) {
        LOGFONTA description{};
        if (font_ && GetObjectA(font_.get(), sizeof description, &description) != 0) {
            description.lfItalic = TRUE;
            dimmedFont_.reset(CreateFontIndirectA(&description));
        }
    }
    return dimmedFont_.get();
}

// A dimmed row is drawn again in its new colour.
void Win32Binding::pushGridRowState(Native& native, int row) {
    if (native.hwnd != nullptr && row >= 1) {
        send(native.hwnd, LVM_REDRAWITEMS, static_cast<WPARAM>(row - 1),
             static_cast<LPARAM>(row - 1));
    }
}

bool Win32Binding::gridNotify(Native& native, LPARAM lParam, const NMHDR& header, LRESULT& result) {
    auto& grid = static_cast<Grid&>(*native.component);
    if (header.code == NM_CUSTOMDRAW) {
        // The list draws every row itself; only a dimmed row's text colour is ours to give, the
        // system's grey, and its font, in italics, which tells it also without colour.
        auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(lParam);
        if (draw->nmcd.dwDrawStage == CDDS_PREPAINT) {
            result = CDRF_NOTIFYITEMDRAW;
        } else if (draw->nmcd.dwDrawStage == CDDS_ITEMPREPAINT) {
            result = CDRF_DODEFAULT;
            if (grid.rowDimmed(static_cast<int>(draw->nmcd.dwItemSpec) + 1)) {
                draw->clrText = GetSysColor(COLOR_GRAYTEXT);
                if (HFONT italic = dimmedFont(); italic != nullptr) {
                    SelectObject(draw->nmcd.hdc, italic);
                    result = CDRF_NEWFONT;
                }
            }
        } else {
            result = CDRF_DODEFAULT;
        }
        return true;
    }
    if (header.code == LVN_ITEMCHANGED && native.updating == 0) {
        const auto* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
        if ((change->uChanged & LVIF_STATE) == 0) {
            return true;
        }
        bool wasSelected = (change->uOldState & LVIS_SELECTED) != 0;
        bool isSelected = (change->uNewState & LVIS_SELECTED) != 0;
        if (isSelected && !wasSelected) {
            int row = change->iItem + 1;
            runGuarded([&] { grid.userSelectedRow(row); });
        } else if (wasSelected && !isSelected) {
            PostMessageA(GetParent(header.hwndFrom), kRestoreGridSelection, 0,
                         reinterpret_cast<LPARAM>(header.hwndFrom));
        }
        if (grid.multiSelect() && isSelected != wasSelected) {
            std::vector<int> rows;
            for (auto item = static_cast<int>(send(header.hwndFrom, LVM_GETNEXTITEM,
                                                   static_cast<WPARAM>(-1), LVNI_SELECTED));
                 item >= 0;
                 item = static_cast<int>(send(header.hwndFrom, LVM_GETNEXTITEM,
                                              static_cast<WPARAM>(item), LVNI_SELECTED))) {
                rows.push_back(item + 1);
            }
            runGuarded([&] { grid.userSelectedRows(std::move(rows)); });
        }
        return true;
    }
    if (header.code == LVN_COLUMNCLICK) {
        const int column = reinterpret_cast<const NMLISTVIEW*>(lParam)->iSubItem;
        runGuarded([&] { grid.userClickedHeading(column); });
        return true;
    }
    if (header.code == LVN_GETINFOTIPA) {
        // The row's tip is the whole text of the tip column, which its cell may cut short.
        auto* tip = reinterpret_cast<NMLVGETINFOTIPA*>(lParam);
        const int row = tip->iItem + 1;
        if (tip->pszText != nullptr && tip->cchTextMax > 0 && grid.tipColumn() >= 0 && row >= 1 &&
            row < grid.rowCount()) {
            // The cell may hold an SSID, which any access point chooses: its control bytes are
            // shown as \xHH, as in the balloons, so that none gives the tip a line of its own.
            std::string shown;
            appendHexEscaped(shown, grid.cell(grid.tipColumn(), row), Backslashes::AsTheyAre);
            const std::size_t room = static_cast<std::size_t>(tip->cchTextMax) - 1;
            const std::size_t length = std::min(shown.size(), room);
            std::copy_n(shown.c_str(), length, tip->pszText);
            tip->pszText[length] = '\0';
        }
        return true;
    }
    if (header.code == NM_DBLCLK) {
        // Only a double click on a row joins; one on the empty area below the rows does not.
        const auto* activate = reinterpret_cast<const NMITEMACTIVATE*>(lParam);
        if (activate->iItem >= 0) {
            runGuarded([&] { grid.onDblClick.fire(); });
        }
        return true;
    }
    return false;
}

// The grid's mouse: from a button press until the double-click time after the last release
// (a timer of the list's own) the model hears that the user points at its rows. The list view
// runs its own loop inside a button press until the button is up, so the timer starts when the
// press has been handled too. True when the message was the grid's timer, handled here.
bool Win32Binding::gridPointer(Native& native, UINT message, WPARAM wParam, LPARAM lParam,
                               LRESULT& result) {
    auto& grid = static_cast<Grid&>(*native.component);
    const HWND list = native.hwnd;
    if (message == WM_TIMER) {
        if (wParam != kPointerSettleTimer) {
            return false;
        }
        if ((GetKeyState(VK_LBUTTON) & 0x8000) == 0 && (GetKeyState(VK_RBUTTON) & 0x8000) == 0) {
            KillTimer(list, kPointerSettleTimer);
            runGuarded([&] { grid.userPointerSettled(); });
        }
        result = 0;
        return true;
    }
    const bool press = message != WM_LBUTTONUP && message != WM_RBUTTONUP;
    if (press) {
        runGuarded([&] { grid.userPressedPointer(); });
        result = defSubclassProc(list, message, wParam, lParam);
    }
    SetTimer(list, kPointerSettleTimer, GetDoubleClickTime(), nullptr);
    return press;
}

void Win32Binding::gridKeyPress(Native& native, char& key) {
    runGuarded([&] { static_cast<Grid&>(*native.component).onKeyPress.fire(key); });
}

// Enter in the grid belongs to the grid's key-press handler, not to the keyboard navigation's
// default button.
bool Win32Binding::gridWantsKey(const MSG* pending) {
    return pending != nullptr && pending->message == WM_KEYDOWN && pending->wParam == VK_RETURN;
}

// The grid's menu, for the row the user right-clicked (the list has made it the selected one)
// or, from the keyboard, the current row.
bool Win32Binding::pageContextMenu(WPARAM wParam, LPARAM lParam) {
    Native* native = findWindow(reinterpret_cast<HWND>(wParam));
    if (native == nullptr || native->component->kind() != Kind::Grid) {
        return false;
    }
    POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    openGridMenu(*native, at);
    return true;
}

void Win32Binding::openGridMenu(Native& native, POINT at) {
    auto& grid = static_cast<Grid&>(*native.component);
    const int selected = ListView_GetNextItem(native.hwnd, -1, LVNI_FOCUSED | LVNI_SELECTED);
    if (selected >= 0) {
        runGuarded([&] { grid.userSelectedRow(selected + 1); });
    }
    // The page fills in the items for this row; a grid without a menu has none.
    runGuarded([&] { grid.userOpensContextMenu(); });
    if (grid.contextItems().empty()) {
        return;
    }
    if (at.x == -1 && at.y == -1) {
        // From the keyboard: below the current row.
        RECT row{};
        row.left = LVIR_BOUNDS;
        if (selected >= 0 && send(native.hwnd, LVM_GETITEMRECT, static_cast<WPARAM>(selected),
                                  reinterpret_cast<LPARAM>(&row)) != 0) {
            at = {row.left + scale_(16), row.bottom};
        } else {
            at = {0, 0};
        }
        ClientToScreen(native.hwnd, &at);
    }
    std::vector<PopupItem> items;
    for (const Grid::ContextItem& item : grid.contextItems()) {
        items.push_back({item.caption, item.checked, item.enabled});
    }
    if (const int chosen = choosePopupItem(window_, items, at, TPM_RIGHTBUTTON); chosen >= 0) {
        runGuarded([&] { grid.userChoseContextItem(chosen); });
    }
}

int detail::choosePopupItem(HWND owner, const std::vector<PopupItem>& items, POINT at, UINT flags) {
    UniqueMenu menu(CreatePopupMenu());
    if (!menu) {
        return -1;
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
        NativeText caption(items[i].caption);
        const UINT state = MF_STRING | (items[i].checked ? MF_CHECKED : 0U) |
                           (items[i].enabled ? MF_ENABLED : MF_GRAYED);
        AppendMenuA(menu.get(), state, i + 1, caption.c_str());
    }
    // The chosen item's number comes back here instead of as a command.
    const int chosen = static_cast<int>(
        TrackPopupMenu(menu.get(), flags | TPM_RETURNCMD, at.x, at.y, 0, owner, nullptr));
    return chosen > 0 ? chosen - 1 : -1;
}

}  // namespace wlan::ui::win32
