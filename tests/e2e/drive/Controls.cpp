// wlandrive's commands that read the controls of the main window, and the readers the actions
// share: texts, drop-down lists, edits, track and progress bars, grids and tabs.
#include "Controls.h"

#include <commctrl.h>

#include <algorithm>
#include <cstddef>

#include "Command.h"

namespace wlandrive {

namespace {

// Size in bytes of the text area in the target, terminating zero included. A longer cell, heading
// or caption comes back cut short rather than running past the RemoteBuffer, which callers size as
// their record plus this.
constexpr std::size_t kTextCapacity = 1024;

// The text of item `index` of a drop-down list; empty when it has none.
std::string comboItem(Driver& d, HWND combo, LRESULT index, bool required) {
    // Asked first because CB_GETLBTEXT takes no buffer size: the caller has to bring enough room.
    // CB_ERR is -1 and must be caught before the cast to an unsigned size below.
    const LRESULT length = d.send(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(index));
    if (length == CB_ERR) {
        if (required) {
            fail("cannot read item " + std::to_string(index));
        }
        // textOf passes `required` as false and shows a vanished item as empty text; comboItems
        // passes true, so that an unreadable item stops the run instead of leaving a false line.
        return {};
    }
    // One element more than the length, for the zero the control writes; the resize then drops it.
    // An item "Auto" has length 4, is read into 5 elements and ends as 4. A local buffer will do,
    // since the system carries this message's text between processes, which it does not do for the
    // list view, header and tab records below.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    d.send(combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return toAnsi(text);
}

// Writes a list view or tab control record into `remote` at offset 0 with its text pointing
// at an empty buffer of kTextCapacity bytes right after it, where the control copies the text.
template <class Record>
void placeTextRecord(RemoteBuffer& remote, Record& record) {
    // The control follows this pointer in its own process, so it has to be an address there, not
    // one of the driver's. After this call `record` holds a pointer the driver itself must not
    // dereference.
    record.pszText = reinterpret_cast<LPSTR>(remote.at(sizeof record));
    record.cchTextMax = kTextCapacity;
    remote.write(0, &record, sizeof record);
    // Ends the text area at its first byte, so that a control that copies nothing yields an empty
    // text. This matters where one buffer serves several reads, as in tabCaptions: otherwise the
    // text of the tab before would show again.
    const char nothing = '\0';
    remote.write(sizeof record, &nothing, 1);
}

// The list view has no message for its number of columns, so the header control inside it is
// asked. A list without a header ends the run here, which callers can rely on.
int gridColumnCount(Driver& d, HWND list) {
    const auto header = reinterpret_cast<HWND>(d.send(list, LVM_GETHEADER));
    if (header == nullptr) {
        fail("the list view has no header");
    }
    return static_cast<int>(d.send(header, HDM_GETITEMCOUNT));
}

// Takes rows in the program's numbering and turns them into the control's, which counts items from
// 0: row 0 goes to gridHeading, row n to item n - 1. The column is checked first, for headings as
// well as for items.
std::string gridCell(Driver& d, HWND list, int row, int column) {
    const int columns = gridColumnCount(d, list);
    if (column < 0 || column >= columns) {
        fail("no column " + std::to_string(column) + " (the grid has " + std::to_string(columns) +
             ")");
    }
    if (row == 0) {
        return gridHeading(d, list, column);
    }
    // The last item row equals the item count, hence `>` and not `>=`: with 5 items, row 5 is
    // valid and reads item 4, while row 6 fails.
    const LRESULT items = d.send(list, LVM_GETITEMCOUNT);
    if (row < 0 || row > items) {
        fail("no row " + std::to_string(row) + " (the grid has rows 0.." + std::to_string(items) +
             ")");
    }
    // LVITEMA contains pointers, so its layout differs between 32-bit and 64-bit programs; the
    // target would misread a record laid out for the other.
    d.requireSameBitness();
    RemoteBuffer remote(d.process(), sizeof(LVITEMA) + kTextCapacity);
    LVITEMA item{};
    item.iSubItem = column;
    placeTextRecord(remote, item);
    const LRESULT length = d.send(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(row - 1),
                                  static_cast<LPARAM>(remote.at(0)));
    // Fetches just the text and its zero instead of the whole area. A length of 5 reads 6 bytes, 0
    // or a negative reply reads 1, and 1023 or more reads the full 1024, so the read stays inside
    // the buffer.
    return remote.readText(
        sizeof item,
        std::min<std::size_t>(static_cast<std::size_t>(std::max<LRESULT>(length, 0)) + 1,
                              kTextCapacity));
}

// The control CTRL of the window class `name`.
HWND controlOfClass(Driver& d, const std::string& ctrl, const char* name) {
    // The class is checked before anything class-specific is sent: message numbers from WM_USER up
    // mean different things to different classes, so a wrong control could answer with a plausible
    // but meaningless number.
    const HWND c = d.control(ctrl);
    requireClass(c, name, ctrl);
    return c;
}

// The name of the control that holds `focus` (the control itself or a window inside it), from
// the program's control list; "window" for the main window, "none" for no window of it.
std::string focusName(Driver& d, HWND focus) {
    const HWND main = d.window();
    // Climbs from the focused window to the first ancestor with a listed identifier: the edit
    // inside a combo box, when its own identifier is not in the list, leads to the combo box
    // around it.
    for (HWND w = focus; w != nullptr && w != main; w = GetParent(w)) {
        const int id = GetDlgCtrlID(w);
        for (const auto& entry : wlan::ids::kControlNames) {
            // Identifiers are unique only within one window. For a dialog GetParent returns its
            // owner, so a climb out of a dialog may reach the main window; the root test stops a
            // dialog's control with a listed identifier from passing for one of the main window's.
            if (entry.id == id && GetAncestor(w, GA_ROOT) == main) {
                return entry.name;
            }
        }
    }
    // Compares the starting window, not the end of the climb, so a focus inside a dialog owned by
    // the main window gives "none".
    return focus == main ? "window" : "none";
}

// The window with the keyboard focus in the program's window thread.
HWND focusedWindow(Driver& d) {
    // GetFocus sees only the calling thread's own input state, so the target's thread is asked by
    // its identifier. The call fails unless cbSize is set. A thread without a focused window gives
    // a null hwndFocus, which focusName turns into "none".
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(d.window(), nullptr), &info)) {
        fail("cannot read the program's focus (" + lastErrorText() + ")");
    }
    return info.hwndFocus;
}

// --- commands -------------------------------------------------------------------------------

void focus(Driver& d, const Args&) {
    emit(focusName(d, focusedWindow(d)));
}

void waitFocus(Driver& d, const Args& a) {
    Driver::controlId(a[0]);  // a usage error for an unknown name before any wait
    // Lives outside the lambda so that the failure message can name the last focus seen.
    std::string last;
    if (!d.waitUntil([&] {
            last = focusName(d, focusedWindow(d));
            return last == a[0];
        })) {
        fail("the focus is on " + last + ", not on " + a[0] + ", after " +
             std::to_string(d.timeoutMs) + " ms");
    }
}

void text(Driver& d, const Args& a) {
    emit(textOf(d, d.control(a[0])));
}

void waitText(Driver& d, const Args& a) {
    // The control is looked up once and the same window is then polled; only its text is read anew
    // on each round. The comparison is exact, including case and spaces.
    const HWND c = d.control(a[0]);
    std::string last;
    if (!d.waitUntil([&] {
            last = textOf(d, c);
            return last == a[1];
        })) {
        fail(a[0] + " shows '" + last + "', not '" + a[1] + "', after " +
             std::to_string(d.timeoutMs) + " ms");
    }
}

void enabled(Driver& d, const Args& a) {
    emit(yesNo(IsWindowEnabled(d.control(a[0]))));
}

void visible(Driver& d, const Args& a) {
    // IsWindowVisible also requires every parent to be visible, so a control on a hidden page
    // gives no even when its own visible style is set.
    emit(yesNo(IsWindowVisible(d.control(a[0]))));
}

void checked(Driver& d, const Args& a) {
    // Only BST_CHECKED counts: the third state of a three-state box reads as not ticked. The
    // window class is not looked at here, whereas `ticked` fails for anything but a Button.
    emit(yesNo(d.send(d.control(a[0]), BM_GETCHECK) == BST_CHECKED));
}

void rect(Driver& d, const Args& a) {
    RECT r{};
    // The word "window" is tested before the lookup, because control() would refuse it unless the
    // control list had such a name. Right and bottom are exclusive, so the differences are the
    // size: left 100 and right 340 give a width of 240.
    GetWindowRect(a[0] == "window" ? d.window() : d.control(a[0]), &r);
    emit(std::to_string(r.left) + " " + std::to_string(r.top) + " " +
         std::to_string(r.right - r.left) + " " + std::to_string(r.bottom - r.top));
}

void windowClass(Driver& d, const Args& a) {
    emit(className(d.control(a[0])));
}

void items(Driver& d, const Args& a) {
    emitLines(comboItems(d, controlOfClass(d, a[0], "ComboBox")));
}

void selected(Driver& d, const Args& a) {
    // Without a selection the control replies CB_ERR, which is -1 and is printed as such.
    emit(std::to_string(
        static_cast<int>(d.send(controlOfClass(d, a[0], "ComboBox"), CB_GETCURSEL))));
}

void ticked(Driver& d, const Args& a) {
    emit(yesNo(d.send(controlOfClass(d, a[0], "Button"), BM_GETCHECK) == BST_CHECKED));
}

void readonly(Driver& d, const Args& a) {
    const HWND c = controlOfClass(d, a[0], "Edit");
    // The style bit is read straight from the window, with no message to the program;
    // EM_SETREADONLY changes this same bit, so the answer follows changes at run time.
    emit(yesNo((GetWindowLongW(c, GWL_STYLE) & ES_READONLY) != 0));
}

void limit(Driver& d, const Args& a) {
    const HWND c = controlOfClass(d, a[0], "Edit");
    // Printed as unsigned, so that a limit above 0x7FFFFFFF does not appear as a negative number.
    emit(std::to_string(static_cast<unsigned long>(d.send(c, EM_GETLIMITTEXT))));
}

void trackbar(Driver& d, const Args& a) {
    const HWND c = controlOfClass(d, a[0], TRACKBAR_CLASSA);
    // These three replies are plain numbers in the message result, so no memory in the target is
    // needed, and the bitness of the two programs does not matter.
    emit(std::to_string(d.send(c, TBM_GETPOS)) + " " + std::to_string(d.send(c, TBM_GETRANGEMIN)) +
         " " + std::to_string(d.send(c, TBM_GETRANGEMAX)));
}

void progress(Driver& d, const Args& a) {
    emit(std::to_string(d.send(controlOfClass(d, a[0], PROGRESS_CLASSA), PBM_GETPOS)));
}

void columns(Driver& d, const Args& a) {
    const HWND c = controlOfClass(d, a[0], WC_LISTVIEWA);
    const int count = gridColumnCount(d, c);
    // Width first, then the heading: a heading may contain spaces, so a reader can split the line
    // at its first space.
    for (int i = 0; i < count; ++i) {
        emit(std::to_string(d.send(c, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(i))) + " " +
             gridHeading(d, c, i));
    }
}

void rows(Driver& d, const Args& a) {
    // Counts items only: a grid with 5 items prints 5, although its rows are numbered 0 to 5.
    emit(std::to_string(d.send(controlOfClass(d, a[0], WC_LISTVIEWA), LVM_GETITEMCOUNT)));
}

void cell(Driver& d, const Args& a) {
    const HWND c = controlOfClass(d, a[0], WC_LISTVIEWA);
    // Text that is no number is a usage error from requireInt; a number outside the grid is a
    // failure from gridCell. The two end with different exit codes.
    emit(gridCell(d, c, static_cast<int>(requireInt(a[1], "ROW")),
                  static_cast<int>(requireInt(a[2], "COL"))));
}

// Every row of the grid from row 0, the first `wanted` cells of each (all: -1).
void gridRows(Driver& d, const std::string& name, int wanted) {
    const HWND c = controlOfClass(d, name, WC_LISTVIEWA);
    // Asking for more columns than exist is no error: 3 of 8 gives 3, 12 of 8 gives 8. With 0,
    // each row still gives a line, an empty one.
    const int columns =
        wanted < 0 ? gridColumnCount(d, c) : std::min(wanted, gridColumnCount(d, c));
    const int rows = static_cast<int>(d.send(c, LVM_GETITEMCOUNT));
    // Runs up to and including the item count because row 0 is the headings: 2 items give 3 lines.
    // The count is taken once, but gridCell checks it again for each item cell, so a row removed
    // meanwhile ends the run with "no row".
    for (int row = 0; row <= rows; ++row) {
        std::string line;
        for (int col = 0; col < columns; ++col) {
            line += (col > 0 ? "|" : "") + gridCell(d, c, row, col);
        }
        emit(line);
    }
}

void grid(Driver& d, const Args& a) {
    gridRows(d, a[0], -1);
}

void gridFirst(Driver& d, const Args& a) {
    gridRows(d, a[0], static_cast<int>(requireInt(a[1], "COLUMNS")));
}

// The clipboard's text (CF_TEXT) a line per line; a byte below 0x20 or from 0x7F on as \xHH
// and a backslash as \\, so that a tab, a stray line end or a high byte shows for what it is.
void clipboard(Driver&, const Args&) {
    if (!OpenClipboard(nullptr)) {
        fail("the clipboard cannot be opened: " + lastErrorText());
    }
    std::string text;
    // The handle belongs to the clipboard: it is locked only for the copy and never freed here,
    // and the copy is finished before CloseClipboard. With no text on the clipboard the handle is
    // null and `text` stays empty.
    if (HANDLE data = GetClipboardData(CF_TEXT)) {
        if (const auto* bytes = static_cast<const char*>(GlobalLock(data))) {
            // Bounded by the size of the block, so a text without a terminating zero is not read
            // past its end; a block larger than its text is cut at the first zero.
            text.assign(bytes, strnlen(bytes, GlobalSize(data)));
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    // Starts with one open line, so that lines.back() is valid from the first byte on.
    std::vector<std::string> lines(1);
    static constexpr char kDigits[] = "0123456789ABCDEF";
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Unsigned, because a plain char from 0x80 up may be negative: it would then pass the test
        // for control characters and give a wrong index into kDigits.
        const auto byte = static_cast<unsigned char>(text[i]);
        // Only the pair CR LF ends a line, and both bytes are consumed. A CR or LF alone falls
        // through to the escape and shows as \x0D or \x0A.
        if (byte == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            lines.emplace_back();
            ++i;
        } else if (byte == '\\') {
            lines.back() += "\\\\";
        } else if (byte < 0x20 || byte >= 0x7F) {
            // Splits the byte into its two hex digits: a tab, 0x09, gives digits 0 and 9 and so
            // \x09.
            lines.back() += std::string("\\x") + kDigits[byte >> 4] + kDigits[byte & 0x0F];
        } else {
            lines.back() += static_cast<char>(byte);
        }
    }
    // A final CR LF opens a line that holds nothing, and an empty clipboard leaves only the first,
    // empty one; both are dropped. Just one goes: a text ending in two CR LF pairs keeps one empty
    // line.
    if (lines.back().empty()) {
        lines.pop_back();
    }
    emitLines(lines);
}

void selectedRow(Driver& d, const Args& a) {
    emit(std::to_string(gridSelectedRow(d, controlOfClass(d, a[0], WC_LISTVIEWA))));
}

void selectedRows(Driver& d, const Args& a) {
    const HWND c = controlOfClass(d, a[0], WC_LISTVIEWA);
    std::vector<std::string> rows;
    // The search starts after the item given, so -1 begins at the first and each hit leads to the
    // next until the reply is -1. Selected items 0 and 3 print 1 and 4.
    for (LRESULT item = d.send(c, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED);
         item >= 0; item = d.send(c, LVM_GETNEXTITEM, static_cast<WPARAM>(item), LVNI_SELECTED)) {
        rows.push_back(std::to_string(item + 1));
    }
    emitLines(rows);
}

// Each heading's order mark, one per line: "up", "down" or "-" (the header's sort arrow flags).
void sortMarks(Driver& d, const Args& a) {
    const HWND c = controlOfClass(d, a[0], WC_LISTVIEWA);
    const auto header = reinterpret_cast<HWND>(d.send(c, LVM_GETHEADER));
    // Also guards `header`: gridColumnCount fails when the list has none, so the sends below get a
    // real window.
    const int count = gridColumnCount(d, c);
    d.requireSameBitness();
    RemoteBuffer remote(d.process(), sizeof(HDITEMA));
    for (int i = 0; i < count; ++i) {
        // Built anew for each heading because the control has written into the remote record. The
        // mask asks for the format alone, so no text area is needed behind it.
        HDITEMA item{};
        item.mask = HDI_FORMAT;
        remote.write(0, &item, sizeof item);
        if (!d.send(header, HDM_GETITEMA, static_cast<WPARAM>(i),
                    static_cast<LPARAM>(remote.at(0)))) {
            fail("no heading " + std::to_string(i));
        }
        remote.read(0, &item, sizeof item);
        emit((item.fmt & HDF_SORTUP) != 0 ? "up" : (item.fmt & HDF_SORTDOWN) != 0 ? "down" : "-");
    }
}

void tabs(Driver& d, const Args&) {
    emitLines(tabCaptions(d, controlOfClass(d, "MainPageControl", WC_TABCONTROLA)));
}

// The tabs not wholly inside the tab control (cut off, or behind scroll arrows): 0 when every
// page can be reached by its tab.
void tabsCut(Driver& d, const Args&) {
    const HWND tab = controlOfClass(d, "MainPageControl", WC_TABCONTROLA);
    RECT client{};
    GetClientRect(tab, &client);
    const LRESULT count = d.send(tab, TCM_GETITEMCOUNT);
    // No bitness check here, unlike for the text records: a RECT is four 32-bit numbers in both
    // kinds of program.
    RemoteBuffer remote(d.process(), sizeof(RECT));
    int cut = 0;
    for (LRESULT index = 0; index < count; ++index) {
        RECT item{};
        remote.write(0, &item, sizeof item);
        // A tab whose rectangle the control will not give counts as cut, so that it cannot slip
        // through as reachable.
        if (!d.send(tab, TCM_GETITEMRECT, static_cast<WPARAM>(index),
                    static_cast<LPARAM>(remote.at(0)))) {
            ++cut;
            continue;
        }
        remote.read(0, &item, sizeof item);
        // Both rectangles are in the tab control's client coordinates. With a client width of 400,
        // a tab from 380 to 430 counts as cut, one ending exactly at 400 does not.
        if (item.left < client.left || item.right > client.right || item.bottom > client.bottom) {
            ++cut;
        }
    }
    // A single-row tab control that overflows shows an up-down control for scrolling.
    const HWND arrows = FindWindowExA(tab, nullptr, UPDOWN_CLASSA, nullptr);
    // Visible arrows add one of their own, so the result is not 0 while the tabs need scrolling,
    // even if every rectangle happened to fit.
    if (arrows != nullptr && IsWindowVisible(arrows)) {
        ++cut;
    }
    emit(std::to_string(cut));
}

void currentPage(Driver& d, const Args&) {
    // Counted from 0, as the control does, unlike the grid's item rows; -1 means that no tab is
    // selected.
    emit(std::to_string(d.send(d.control("MainPageControl"), TCM_GETCURSEL)));
}

// Each entry is the command's name, its arguments, its help text and its handler. The handlers
// index their Args without looking at the count, in the order the second string names them: `cell`
// reads a[0] to a[2] for CTRL ROW COL. An entry and its handler therefore have to change together.
constexpr Command kCommands[] = {
    {"text", "CTRL", "a control's text (a drop-down list: its selected item)", text},
    {"wait-text", "CTRL TEXT", "wait until the control's text is TEXT", waitText},
    {"enabled", "CTRL", "1 when the control is enabled", enabled},
    {"visible", "CTRL", "1 when the control is visible", visible},
    {"checked", "CTRL", "1 when the check box is ticked", checked},
    {"rect", "CTRL|window", "screen position and size: x y width height", rect},
    {"class", "CTRL", "the control's window class", windowClass},
    {"items", "CTRL", "a combo box's items, one per line", items},
    {"selected", "CTRL", "a combo box's selected index (-1: none)", selected},
    {"ticked", "CTRL", "1 when the check box is ticked", ticked},
    {"readonly", "CTRL", "1 when the edit is read-only", readonly},
    {"limit", "CTRL", "the edit's length limit", limit},
    {"trackbar", "CTRL", "a track bar's position, minimum and maximum", trackbar},
    {"progress", "CTRL", "a progress bar's position", progress},
    {"columns", "CTRL", "the grid's columns: width and heading per line", columns},
    {"rows", "CTRL", "the grid's number of item rows (rows 1..n; row 0 holds the headings)", rows},
    {"cell", "CTRL ROW COL", "one grid cell (row 0: the headings)", cell},
    {"grid", "CTRL", "every grid row from row 0, cells joined by '|'", grid},
    {"grid-first", "CTRL COLUMNS",
     "every grid row from row 0, its first COLUMNS cells joined by '|'", gridFirst},
    {"clipboard", "", "the clipboard's text, a line per line (\\xHH: a control or high byte)",
     clipboard},
    {"selected-row", "CTRL", "the grid's selected row (1..n; -1: none)", selectedRow},
    {"selected-rows", "CTRL", "every selected row of the grid (1..n), one per line", selectedRows},
    {"sort-marks", "CTRL", "each grid heading's sort arrow, one per line: up, down or -",
     sortMarks},
    {"tabs", "", "the page captions of MainPageControl, one per line", tabs},
    {"tabs-cut", "", "how many of MainPageControl's tabs are cut off or scrolled away", tabsCut},
    {"current-page", "", "the index of MainPageControl's current page", currentPage},
    {"focus", "", "the control with the keyboard focus (window: the window itself; none)", focus},
    {"wait-focus", "CTRL", "wait until the control has the keyboard focus", waitFocus},
};

}  // namespace

// A combo box is read through its selection and the item's text; any other class is asked for its
// window text. No selection gives an empty text, as does an item that vanishes between the two
// messages, so a poll such as waitText goes on instead of failing.
std::string textOf(Driver& d, HWND control) {
    if (classIs(control, "ComboBox")) {
        const LRESULT index = d.send(control, CB_GETCURSEL);
        return index == CB_ERR ? std::string() : comboItem(d, control, index, false);
    }
    return toAnsi(windowTextW(control, d.timeoutMs));
}

std::vector<std::string> comboItems(Driver& d, HWND combo) {
    const LRESULT count = d.send(combo, CB_GETCOUNT);
    std::vector<std::string> items;
    // An error reply to the count is -1, which runs the loop no times and gives an empty list.
    for (LRESULT i = 0; i < count; ++i) {
        items.push_back(comboItem(d, combo, i, true));
    }
    return items;
}

void requireClass(HWND control, const char* name, std::string_view controlName) {
    // classIs ignores case, so "EDIT" and "Edit" are the same class. The message names the control
    // as the caller wrote it.
    if (!classIs(control, name)) {
        fail(std::string(controlName) + " is a " + className(control) + ", not a " + name);
    }
}

RECT gridRowRect(Driver& d, HWND list, int row) {
    const LRESULT items = d.send(list, LVM_GETITEMCOUNT);
    // Row 0 is refused here, unlike in gridCell: the headings are not an item and have no item
    // rectangle.
    if (row < 1 || row > items) {
        fail("no item row " + std::to_string(row) + " (the grid has rows 1.." +
             std::to_string(items) + ")");
    }
    // Must come before the rectangle is read, since scrolling moves the rows. FALSE asks for the
    // whole row to be visible, not just a part of it.
    d.send(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(row - 1), FALSE);
    RemoteBuffer remote(d.process(), sizeof(RECT));
    RECT rect{};
    // LVM_GETITEMRECT takes its option in `left` and then overwrites the record with the answer.
    // LVIR_BOUNDS asks for the whole item, not just its icon or label.
    rect.left = LVIR_BOUNDS;
    remote.write(0, &rect, sizeof rect);
    if (!d.send(list, LVM_GETITEMRECT, static_cast<WPARAM>(row - 1),
                static_cast<LPARAM>(remote.at(0)))) {
        fail("no rectangle for row " + std::to_string(row));
    }
    remote.read(0, &rect, sizeof rect);
    return rect;
}

int gridSelectedRow(Driver& d, HWND list) {
    // Starting from -1 finds the first selected item, so with several selected the topmost is
    // reported. Item 0 becomes row 1.
    const LRESULT item = d.send(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED);
    return item < 0 ? -1 : static_cast<int>(item) + 1;
}

std::string gridHeading(Driver& d, HWND list, int column) {
    d.requireSameBitness();
    RemoteBuffer remote(d.process(), sizeof(LVCOLUMNA) + kTextCapacity);
    LVCOLUMNA col{};
    col.mask = LVCF_TEXT;
    placeTextRecord(remote, col);
    if (!d.send(list, LVM_GETCOLUMNA, static_cast<WPARAM>(column),
                static_cast<LPARAM>(remote.at(0)))) {
        fail("no column " + std::to_string(column));
    }
    // The control may point pszText at its own storage instead of copying.
    remote.read(0, &col, sizeof col);
    // The record is read back just for this test: had the control put in a pointer of its own, the
    // area behind the record would still hold the empty text from placeTextRecord, and the heading
    // would wrongly read as blank.
    if (reinterpret_cast<std::uintptr_t>(col.pszText) != remote.at(sizeof col)) {
        fail("the list view returned its own text pointer for column " + std::to_string(column));
    }
    return remote.readText(sizeof col, kTextCapacity);
}

std::vector<std::string> tabCaptions(Driver& d, HWND tab) {
    d.requireSameBitness();
    const LRESULT count = d.send(tab, TCM_GETITEMCOUNT);
    std::vector<std::string> captions;
    // One buffer serves all the tabs; placeTextRecord writes the record and resets the text on
    // each round, so nothing carries over from the tab before.
    RemoteBuffer remote(d.process(), sizeof(TCITEMA) + kTextCapacity);
    for (LRESULT i = 0; i < count; ++i) {
        TCITEMA item{};
        item.mask = TCIF_TEXT;
        placeTextRecord(remote, item);
        if (!d.send(tab, TCM_GETITEMA, static_cast<WPARAM>(i), static_cast<LPARAM>(remote.at(0)))) {
            fail("cannot read tab " + std::to_string(i));
        }
        captions.push_back(remote.readText(sizeof item, kTextCapacity));
    }
    return captions;
}

std::span<const Command> controlCommands() {
    // A view of the constant table, which lives as long as the program, so the caller may keep the
    // span.
    return kCommands;
}

}  // namespace wlandrive
