// The grid, shown as a report-style list view: grid row 0 is the list's column headings and
// grid row r is list item r - 1. Creation, rows, cells and the current row the program sets,
// column widths that follow the texts, and the user's row choice, double click and keys.
#include "ui/win32/Win32Binding.h"

#include <commctrl.h>

#include "ui/win32/BindingDetail.h"
#include "ui/win32/NativeText.h"

namespace wlan::ui::win32 {
using namespace detail;

namespace {

// The design widths suit the design font, and the run-time font is larger: a column grows to
// its widest heading or cell so that no text is cut off, and the grid scrolls sideways
// instead. Columns never shrink, so a width the user dragged stays unless a text needs more.
void fitGridColumn(HWND list, int column, const char* text) {
    if (text[0] == '\0') {
        return;
    }
    // The list's margins around a text; the first column also holds the row-height image.
    constexpr int kTextMargins = 16;
    constexpr int kFirstColumnExtra = 6;
    int needed = static_cast<int>(send(list, LVM_GETSTRINGWIDTHA, 0, address(text))) +
                 kTextMargins + (column == 0 ? kFirstColumnExtra : 0);
    if (needed > static_cast<int>(send(list, LVM_GETCOLUMNWIDTH, column))) {
        send(list, LVM_SETCOLUMNWIDTH, column, MAKELPARAM(needed, 0));
    }
}

}  // namespace

void Win32Binding::createGrid(Native& native) {
    auto& grid = static_cast<Grid&>(*native.component);
    HWND hwnd = createChild(native, WC_LISTVIEWA,
                            LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_SHAREIMAGELISTS |
                                LVS_NOSORTHEADER | WS_TABSTOP,
                            WS_EX_CLIENTEDGE);
    constexpr LPARAM kExtended = LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES;
    send(hwnd, LVM_SETEXTENDEDLISTVIEWSTYLE, kExtended, kExtended);
    // A list view's rows are as high as its small images (or its font, if taller): a blank
    // image one pixel wide sets the grid's row height.
    if (!gridRowImages_) {
        gridRowImages_.reset(ImageList_Create(1, grid.rowHeight(), ILC_COLOR, 0, 1));
    }
    send(hwnd, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(gridRowImages_.get()));
    for (int column = 0; column < grid.columnCount(); ++column) {
        NativeText heading(grid.cell(column, 0));
        LVCOLUMNA item{};
        item.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
        item.fmt = LVCFMT_LEFT;
        item.cx = grid.columnWidths()[column];
        item.pszText = heading.data();
        item.iSubItem = column;
        send(hwnd, LVM_INSERTCOLUMNA, column, address(&item));
        fitGridColumn(hwnd, column, heading.data());
    }
    subclass(hwnd);
    pushGridRows(native);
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
            break;
        case Aspect::RowCount:
            pushGridRows(native);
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
        fitGridColumn(native.hwnd, 0, text.data());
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
    NativeText text(grid.cell(column, row));
    UpdateScope updating(native.updating);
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

// After a font change every text has a new width.
void Win32Binding::fitGridColumns(Native& native) {
    auto& grid = static_cast<Grid&>(*native.component);
    UpdateScope updating(native.updating);
    for (int column = 0; column < grid.columnCount(); ++column) {
        for (int row = 0; row < grid.rowCount(); ++row) {
            NativeText text(grid.cell(column, row));
            fitGridColumn(native.hwnd, column, text.data());
        }
    }
}

void Win32Binding::pushGridSelection(Native& native) {
    auto& grid = static_cast<Grid&>(*native.component);
    int item = grid.row() - 1;
    if (item < 0 || item >= static_cast<int>(send(native.hwnd, LVM_GETITEMCOUNT))) {
        return;
    }
    UpdateScope updating(native.updating);
    LVITEMA state{};
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    state.state = LVIS_SELECTED | LVIS_FOCUSED;
    send(native.hwnd, LVM_SETITEMSTATE, item, address(&state));
    send(native.hwnd, LVM_ENSUREVISIBLE, item, FALSE);
}

void Win32Binding::restoreGridSelection(HWND list) {
    Native* native = alive_ ? findWindow(list) : nullptr;
    if (native != nullptr && native->component->kind() == Kind::Grid &&
        send(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED) == -1) {
        pushGridSelection(*native);
    }
}

bool Win32Binding::gridNotify(Native& native, LPARAM lParam, const NMHDR& header) {
    auto& grid = static_cast<Grid&>(*native.component);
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

void Win32Binding::gridKeyPress(Native& native, char& key) {
    runGuarded([&] { static_cast<Grid&>(*native.component).onKeyPress.fire(key); });
}

// Enter in the grid belongs to the grid's key-press handler, not to the keyboard navigation's
// default button.
bool Win32Binding::gridWantsKey(const MSG* pending) {
    return pending != nullptr && pending->message == WM_KEYDOWN && pending->wParam == VK_RETURN;
}

}  // namespace wlan::ui::win32
