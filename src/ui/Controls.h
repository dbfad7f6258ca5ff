#pragma once
// The control model: each control of the main window is a plain object holding the state the
// program reads and writes, with event slots the main window sets. The Win32 binding creates
// one native control per model control and keeps the two in step through the Observer; the
// unit tests drive the same objects headless, with no observer attached.
#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/System.h"
#include "ui/Event.h"

namespace wlan::ui {

enum class Kind {
    Form,
    Label,
    Edit,
    ComboBox,
    Button,
    CheckBox,
    GroupBox,
    TrackBar,
    ProgressBar,
    Grid,
    Image,
    HistoryPlot,
    ChannelChart,
    PageControl,
    TabSheet,
    Timer,
    TrayIcon,
    MenuItem,
    ImageList,
    Application,
};

// What changed in a component, for the observer.
enum class Aspect {
    Text,  // caption or text
    Enabled,
    Visible,
    Items,      // a combo box's whole list
    ItemText,   // one combo item renamed in place (detail: the item index)
    Selection,  // combo item index, grid current row
    Position,   // track bar / progress bar position
    Cells,      // grid cell (detail: row * columns + column), or all when detail < 0
    RowCount,
    Picture,  // image picture, form icon
    Font,
    ActivePage,
    TimerState,  // timer enabled or interval
    IconIndex,   // tray picture
    Image,       // image list entry replaced (detail: index)
    TrayState,   // minimized to / restored from the tray
    Close,       // the form is asked to close
    Terminate,   // the application is asked to end
    Hint,        // the tray icon's tip
    SortMark,    // a grid heading's sort mark (detail: the column)
    Focus,       // the program gives a control the keyboard focus
    Points,      // a history plot's points, note or legend
    Balloon,     // the tray icon shows a balloon
    RowState,    // a grid row shown dimmed or not (detail: the row)
};

class Component;

// An empty text with room for `room` characters, for a text set in a poll tick: assigning one
// that fits does not touch the heap.
inline std::string emptyWithRoom(std::size_t room) {
    std::string text;
    text.reserve(room);
    return text;
}

class Observer {
  public:
    virtual ~Observer() = default;
    virtual void changed(Component& component, Aspect aspect, int detail) = 0;
};

class Component {
  public:
    Component(Kind kind, int id) : kind_(kind), id_(id) {}
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    Kind kind() const { return kind_; }
    int id() const { return id_; }
    void setObserver(Observer* observer) { observer_ = observer; }

  protected:
    void notify(Aspect aspect, int detail = -1) {
        if (observer_ != nullptr) {
            observer_->changed(*this, aspect, detail);
        }
    }

  private:
    Kind kind_;
    int id_;
    Observer* observer_ = nullptr;
};

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

class TabSheet;

// A visible control: placed on a page (or on the form when `page` is null), with bounds
// relative to that page's client area.
class Control : public Component {
  public:
    Control(Kind kind, int id, TabSheet* page, Rect bounds)
        : Component(kind, id), page_(page), bounds_(bounds) {}

    TabSheet* page() const { return page_; }
    const Rect& bounds() const { return bounds_; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) {
        if (enabled_ != enabled) {
            enabled_ = enabled;
            notify(Aspect::Enabled);
        }
    }
    bool visible() const { return visible_; }
    void setVisible(bool visible) {
        if (visible_ != visible) {
            visible_ = visible;
            notify(Aspect::Visible);
        }
    }
    // Program code giving the control the keyboard focus; its page should be the active one.
    void setFocus() {
        ++focusRequests_;
        notify(Aspect::Focus);
    }
    // How often the program asked for the focus, for the tests.
    int focusRequests() const { return focusRequests_; }

  private:
    TabSheet* page_;
    int focusRequests_ = 0;
    Rect bounds_;
    bool enabled_ = true;
    bool visible_ = true;
};

// A control that no label names (a list, a chart, the page tabs): what a screen reader names it
// by instead.
class NamedControl : public Control {
  public:
    using Control::Control;
    const std::string& accessibleName() const { return accessibleName_; }
    void setAccessibleName(std::string_view name) { accessibleName_.assign(name); }

  private:
    std::string accessibleName_;
};

// A control that shows one caption: labels, buttons, group boxes, tab sheets.
class CaptionControl : public Control {
  public:
    using Control::Control;
    const std::string& caption() const { return caption_; }
    void setCaption(std::string_view caption) {
        if (caption_ != caption) {
            caption_.assign(caption);
            notify(Aspect::Text);
        }
    }

  private:
    std::string caption_;
};

enum class Alignment { Left, Right, Center };

class Label : public CaptionControl {
  public:
    Label(int id, TabSheet* page, Rect bounds, std::string_view caption,
          Alignment alignment = Alignment::Left)
        : CaptionControl(Kind::Label, id, page, bounds), alignment_(alignment) {
        setCaption(caption);
    }
    Alignment alignment() const { return alignment_; }
    // A reading to be seen from across the room (the alignment view's signal): the window's font
    // three times as high and bold. Set before the binding makes the label.
    bool large() const { return large_; }
    void setLarge(bool large) { large_ = large; }

  private:
    Alignment alignment_;
    bool large_ = false;
};

class GroupBox : public CaptionControl {
  public:
    GroupBox(int id, TabSheet* page, Rect bounds, std::string_view caption)
        : CaptionControl(Kind::GroupBox, id, page, bounds) {
        setCaption(caption);
    }
};

class Button : public CaptionControl {
  public:
    Button(int id, TabSheet* page, Rect bounds, std::string_view caption)
        : CaptionControl(Kind::Button, id, page, bounds) {
        setCaption(caption);
    }
    Event<> onClick;
    // A user's click: nothing happens on a disabled button.
    void click() {
        if (enabled()) {
            onClick.fire();
        }
    }

    // A button with a menu: once OnClick has run, the items it leaves are shown in a menu
    // below the button (the keyboard reaches it as it reaches the button); OnMenuChoose gets
    // the index of the item chosen. A button without items is a plain button.
    struct MenuEntry {
        std::string caption;
        bool enabled = true;
    };
    const std::vector<MenuEntry>& menuItems() const { return menuItems_; }
    void setMenuItems(std::vector<MenuEntry> items) { menuItems_ = std::move(items); }
    void userChoseMenuItem(int index) {
        if (index >= 0 && static_cast<std::size_t>(index) < menuItems_.size() &&
            menuItems_[static_cast<std::size_t>(index)].enabled) {
            onMenuChoose.fire(index);
        }
    }
    Event<int> onMenuChoose;

  private:
    std::vector<MenuEntry> menuItems_;
};

// A tick box: its caption beside a box the user ticks and clears, with a tip that says what it
// does, or why it cannot be used while it is disabled.
class CheckBox : public CaptionControl {
  public:
    CheckBox(int id, TabSheet* page, Rect bounds, std::string_view caption)
        : CaptionControl(Kind::CheckBox, id, page, bounds) {
        setCaption(caption);
    }
    bool checked() const { return checked_; }
    // Program code ticking or clearing the box: no OnClick.
    void setChecked(bool checked) {
        if (checked_ != checked) {
            checked_ = checked;
            notify(Aspect::Selection);
        }
    }
    const std::string& tip() const { return tip_; }
    void setTip(std::string_view tip) {
        if (tip_ != tip) {
            tip_.assign(tip);
            notify(Aspect::Hint);
        }
    }
    // A user's click: the box turns over, then OnClick; nothing on a disabled box.
    void click() {
        if (enabled()) {
            checked_ = !checked_;
            notify(Aspect::Selection);
            onClick.fire();
        }
    }
    // The binding reports a click after the native box already shows its new state.
    void userClicked(bool checked) {
        checked_ = checked;
        onClick.fire();
    }
    Event<> onClick;

  private:
    bool checked_ = false;
    std::string tip_;
};

inline constexpr char kBackspace = 8;
// Enter as a typed character: a one-line edit shows no line break, so it reaches only the
// key-press handler (the field's own action, if it has one) and never presses a button.
inline constexpr char kReturn = 13;

class Edit : public Control {
  public:
    Edit(int id, TabSheet* page, Rect bounds, bool readOnly = false, std::size_t maxLength = 0,
         std::string_view text = {})
        : Control(Kind::Edit, id, page, bounds),
          text_(text),
          readOnly_(readOnly),
          maxLength_(maxLength) {}

    const std::string& text() const { return text_; }
    bool readOnly() const { return readOnly_; }
    // 0: no limit. The limit applies to typing only, as with a native edit.
    std::size_t maxLength() const { return maxLength_; }

    // Program code selecting the whole text, so that the next character typed replaces it.
    // Any change of the text ends the selection.
    void selectAll() {
        allSelected_ = !text_.empty();
        notify(Aspect::Selection);
    }
    bool allSelected() const { return allSelected_; }

    // The edit got the keyboard focus (OnEnter) or lost it (OnExit), by the user's doing.
    void userEntered() { onEnter.fire(); }
    void userExited() { onExit.fire(); }

    // Program code setting the text: raises OnChange when the text changes.
    void setText(std::string_view text) {
        if (assign(text)) {
            notify(Aspect::Text);
            onChange.fire();
        }
    }
    // Program code setting the text without it counting as an edit (no OnChange).
    void setTextSilently(std::string_view text) {
        if (assign(text)) {
            notify(Aspect::Text);
        }
    }
    // The native control's text changed under the user's hands (the binding reports it).
    void userChangedText(std::string_view text) {
        if (assign(text)) {
            onChange.fire();
        }
    }
    // A user typing one character: the key-press handler may drop it (set it to 0); then the
    // control's own handling applies (backspace, the length limit, read-only).
    void typeChar(char key) {
        onKeyPress.fire(key);
        if (key == 0 || key == kReturn || readOnly_) {
            return;
        }
        // A selected text goes with the first key: Backspace deletes it, a character takes
        // its place.
        std::string next = allSelected_ ? std::string() : text_;
        if (key == kBackspace) {
            if (!allSelected_) {
                if (next.empty()) {
                    return;
                }
                next.pop_back();
            }
        } else {
            if (maxLength_ != 0 && next.size() >= maxLength_) {
                return;
            }
            next.push_back(key);
        }
        allSelected_ = false;
        if (assign(next)) {
            notify(Aspect::Text);
            onChange.fire();
        }
    }

    Event<> onChange;
    Event<char&> onKeyPress;
    Event<> onEnter;
    Event<> onExit;

  private:
    bool assign(std::string_view text) {
        if (text_ == text) {
            return false;
        }
        text_.assign(text);
        allSelected_ = false;
        return true;
    }

    std::string text_;
    bool allSelected_ = false;
    bool readOnly_;
    std::size_t maxLength_;
};

// A drop-down list that accepts no typed text.
class ComboBox : public Control {
  public:
    ComboBox(int id, TabSheet* page, Rect bounds, std::vector<std::string> items = {})
        : Control(Kind::ComboBox, id, page, bounds), items_(std::move(items)) {}

    const std::vector<std::string>& items() const { return items_; }
    int count() const { return static_cast<int>(items_.size()); }
    // -1 when nothing is selected.
    int itemIndex() const { return itemIndex_; }
    // The selected item's text, empty when nothing is selected.
    std::string_view text() const {
        return itemIndex_ >= 0 ? std::string_view(items_[itemIndex_]) : std::string_view();
    }

    // Empties the list and its selection.
    void clear() {
        if (!items_.empty() || itemIndex_ != -1) {
            items_.clear();
            itemIndex_ = -1;
            notify(Aspect::Items);
        }
    }
    void addItem(std::string_view text) {
        items_.emplace_back(text);
        notify(Aspect::Items);
    }
    // Replaces the text of one item in place; its position, the other items and the selection
    // stay. An index outside the list changes nothing.
    void setItemText(int index, std::string_view text) {
        if (index < 0 || index >= count() || items_[index] == text) {
            return;
        }
        items_[index].assign(text);
        notify(Aspect::ItemText, index);
    }
    // Program code selecting an item: an index outside the list selects nothing. No OnChange.
    void setItemIndex(int index) {
        int next = (index >= 0 && index < count()) ? index : -1;
        if (next != itemIndex_) {
            itemIndex_ = next;
            notify(Aspect::Selection);
        }
    }
    // A user choosing an item: raises OnChange.
    void userSelect(int index) {
        if (index < 0 || index >= count()) {
            return;
        }
        if (itemIndex_ != index) {
            itemIndex_ = index;
            notify(Aspect::Selection);
        }
        onChange.fire();
    }
    // The binding reports the user's choice after the native control already shows it.
    void userSelected(int index) {
        itemIndex_ = (index >= 0 && index < count()) ? index : -1;
        onChange.fire();
    }

    Event<> onChange;

  private:
    std::vector<std::string> items_;
    int itemIndex_ = -1;
};

class TrackBar : public Control {
  public:
    // `pageSize`: the step of Page Up and Page Down (and of a click beside the thumb); 0 for a
    // tenth of the range. The arrow keys step by 1.
    TrackBar(int id, TabSheet* page, Rect bounds, int min, int max, int position, int pageSize = 0)
        : Control(Kind::TrackBar, id, page, bounds),
          min_(min),
          max_(max),
          position_(clamp(position)),
          pageSize_(pageSize > 0 ? pageSize : tenthOfRange(min, max)) {}

    int min() const { return min_; }
    int max() const { return max_; }
    int position() const { return position_; }
    int pageSize() const { return pageSize_; }
    static constexpr int kLineSize = 1;
    // Holds the position within the range: a value outside shows as the nearer end. Raises
    // OnChange when the position changes, as the framework's track bar does.
    void setPosition(int position) {
        int next = clamp(position);
        if (next != position_) {
            position_ = next;
            notify(Aspect::Position);
            onChange.fire();
        }
    }
    // The native track bar moved under the user's hands.
    void userMoved(int position) {
        int next = clamp(position);
        if (next != position_) {
            position_ = next;
            onChange.fire();
        }
    }

    Event<> onChange;

  private:
    int clamp(int value) const { return value < min_ ? min_ : (value > max_ ? max_ : value); }
    static int tenthOfRange(int min, int max) {
        const int tenth = (max - min + 9) / 10;
        return tenth > 0 ? tenth : 1;
    }
    int min_;
    int max_;
    int position_;
    int pageSize_;
};

class ProgressBar : public Control {
  public:
    ProgressBar(int id, TabSheet* page, Rect bounds, int min, int max)
        : Control(Kind::ProgressBar, id, page, bounds), min_(min), max_(max), position_(min) {}
    int min() const { return min_; }
    int max() const { return max_; }
    int position() const { return position_; }
    // A value outside the range shows at the nearer end.
    void setPosition(int position) {
        int next = position < min_ ? min_ : (position > max_ ? max_ : position);
        if (next != position_) {
            position_ = next;
            notify(Aspect::Position);
        }
    }

  private:
    int min_;
    int max_;
    int position_;
};

// The order mark a grid heading shows.
enum class SortMark { None, Ascending, Descending };

// A string grid with one fixed heading row (row 0) and no fixed column, whole-row selection.
class Grid : public NamedControl {
  public:
    // `headings`: row 0's cells, first column first.
    Grid(int id, TabSheet* page, Rect bounds, std::vector<int> columnWidths, int rowCount,
         int rowHeight, const std::vector<std::string>& headings = {})
        : NamedControl(Kind::Grid, id, page, bounds),
          columnWidths_(std::move(columnWidths)),
          rowHeight_(rowHeight) {
        setRowCount(rowCount);
        for (std::size_t column = 0; column < headings.size(); ++column) {
            setCell(static_cast<int>(column), 0, headings[column]);
        }
    }

    int columnCount() const { return static_cast<int>(columnWidths_.size()); }
    const std::vector<int>& columnWidths() const { return columnWidths_; }
    int rowHeight() const { return rowHeight_; }
    int rowCount() const { return rowCount_; }
    // Changing the row count keeps the cells of the rows that remain, as the framework's grid.
    void setRowCount(int rowCount) {
        if (rowCount < 1) {
            rowCount = 1;
        }
        if (rowCount == rowCount_) {
            return;
        }
        rowCount_ = rowCount;
        if (static_cast<int>(cells_.size()) < rowCount_) {
            cells_.resize(rowCount_, std::vector<std::string>(columnWidths_.size()));
        }
        if (row_ >= rowCount_) {
            row_ = rowCount_ - 1;
        }
        std::erase_if(selected_, [&](int row) { return row >= rowCount_; });
        notify(Aspect::RowCount);
    }
    // Cells of rows beyond the row count are kept but not shown.
    const std::string& cell(int column, int row) const { return cells_.at(row).at(column); }
    void setCell(int column, int row, std::string_view text) {
        if (row < 0 || column < 0 || column >= columnCount()) {
            return;
        }
        if (row >= static_cast<int>(cells_.size())) {
            cells_.resize(row + 1, std::vector<std::string>(columnWidths_.size()));
        }
        std::string& target = cells_[row][column];
        if (target != text) {
            target.assign(text);
            notify(Aspect::Cells, row * columnCount() + column);
        }
    }
    // The current row: the first data row (1) at start, as the framework's grid selects it.
    int row() const { return row_; }
    void setRow(int row) {
        if (row >= 1 && row < rowCount_ && (row != row_ || !selected_.empty())) {
            row_ = row;
            selected_.clear();
            notify(Aspect::Selection);
        }
    }
    // The binding reports the row the user selected.
    void userSelectedRow(int row) {
        if (row >= 1 && row < rowCount_) {
            row_ = row;
            onUserSelect.fire();
        }
    }
    // A grid whose user may select several rows (with Ctrl and Shift); row() stays the current
    // one. Set before the grid is shown.
    bool multiSelect() const { return multiSelect_; }
    void setMultiSelect(bool on) { multiSelect_ = on; }
    // The selected rows, first to last: the current row alone unless several are selected. The
    // binding shows exactly these highlighted, whatever changed the list.
    std::vector<int> selectedRows() const {
        if (selected_.empty()) {
            return row_ >= 1 && row_ < rowCount_ ? std::vector<int>{row_} : std::vector<int>{};
        }
        return selected_;
    }
    // Program code selecting several rows of a multi-select grid, `current` the current row
    // among them (rows outside the grid are left out; none left: nothing changes).
    void setSelectedRows(std::vector<int> rows, int current) {
        std::erase_if(rows, [&](int row) { return row < 1 || row >= rowCount_; });
        if (rows.empty()) {
            return;
        }
        std::sort(rows.begin(), rows.end());
        rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
        row_ = std::find(rows.begin(), rows.end(), current) != rows.end() ? current : rows.front();
        selected_ = rows.size() > 1 ? std::move(rows) : std::vector<int>{};
        notify(Aspect::Selection);
    }
    // The binding reports every row the user has selected, in a multi-select grid.
    void userSelectedRows(std::vector<int> rows) {
        std::erase_if(rows, [&](int row) { return row < 1 || row >= rowCount_; });
        std::sort(rows.begin(), rows.end());
        selected_ = std::move(rows);
        onUserSelect.fire();
    }
    // How many rows are selected, and whether `row` is one of them (no list is made).
    std::size_t selectedCount() const {
        return selected_.empty() ? (row_ >= 1 && row_ < rowCount_ ? 1 : 0) : selected_.size();
    }
    bool rowSelected(int row) const {
        return selected_.empty() ? row == row_ && row >= 1 && row < rowCount_
                                 : std::binary_search(selected_.begin(), selected_.end(), row);
    }

    // A row shown in grey text: what it shows no longer holds now. Rows keep their state when
    // the row count changes, as their cells do.
    bool rowDimmed(int row) const {
        return row >= 0 && static_cast<std::size_t>(row) < dimmed_.size() &&
               dimmed_[static_cast<std::size_t>(row)];
    }
    void setRowDimmed(int row, bool dimmed) {
        if (row < 1 || rowDimmed(row) == dimmed) {
            return;
        }
        if (static_cast<std::size_t>(row) >= dimmed_.size()) {
            dimmed_.resize(static_cast<std::size_t>(row) + 1, false);
        }
        dimmed_[static_cast<std::size_t>(row)] = dimmed;
        notify(Aspect::RowState, row);
    }
    // The one row an action on a single row takes: the current row while it is highlighted,
    // otherwise the only highlighted row. 0 when several rows are highlighted and the current
    // one is not among them (a Ctrl+click took it out), so that nothing unseen is acted on.
    int highlightedRow() const {
        const std::vector<int> rows = selectedRows();
        if (std::find(rows.begin(), rows.end(), row_) != rows.end()) {
            return row_;
        }
        return rows.size() == 1 ? rows.front() : 0;
    }

    // The user is at work on the grid with the mouse: a button is down on it, or the last
    // click ended less than the system's double-click time ago (the binding tells both). The
    // rows must not move meanwhile, or the second click of a double click lands on another
    // row than the first.
    bool userPointing() const { return pointing_; }
    void userPressedPointer() { pointing_ = true; }
    void userPointerSettled() { pointing_ = false; }

    // The column that takes the width the others leave (-1: none; then every column is as wide
    // as its texts and the grid scrolls sideways).
    int fillColumn() const { return fillColumn_; }
    void setFillColumn(int column) { fillColumn_ = column; }
    // With a fill column the other columns are as wide as their texts, narrower than their
    // design widths where the texts are short, so that they all fit the list. A grid whose
    // columns are wider than the list whatever their texts (it scrolls sideways anyway) keeps
    // at least the design widths instead: a short heading (or none) narrows no column.
    bool keepsDesignWidths() const { return keepsDesignWidths_; }
    void setKeepsDesignWidths(bool keeps) { keepsDesignWidths_ = keeps; }
    // The column whose cell is a row's tip (-1: rows have no tip).
    int tipColumn() const { return tipColumn_; }
    void setTipColumn(int column) { tipColumn_ = column; }

    SortMark sortMark(int column) const {
        return column >= 0 && column < columnCount() ? sortMarks_[column] : SortMark::None;
    }
    void setSortMark(int column, SortMark mark) {
        if (column >= 0 && column < columnCount() && sortMarks_[column] != mark) {
            sortMarks_[column] = mark;
            notify(Aspect::SortMark, column);
        }
    }
    // A user's click on the heading of `column`.
    void userClickedHeading(int column) {
        if (column >= 0 && column < columnCount()) {
            onHeadingClick.fire(column);
        }
    }

    // The menu a right click on a row (or the menu key) opens, the row made current first;
    // none while it has no items. OnContextMenu runs before it opens, so that the page can
    // tick or grey its items for that row; OnContextChoose gets the index of the item chosen.
    struct ContextItem {
        std::string caption;
        bool checked = false;
        bool enabled = true;
    };
    const std::vector<ContextItem>& contextItems() const { return contextItems_; }
    void setContextItems(std::vector<ContextItem> items) { contextItems_ = std::move(items); }
    void setContextItemState(std::size_t index, bool checked, bool enabled) {
        if (index < contextItems_.size()) {
            contextItems_[index].checked = checked;
            contextItems_[index].enabled = enabled;
        }
    }
    void userOpensContextMenu() { onContextMenu.fire(); }
    void userChoseContextItem(int index) {
        if (index >= 0 && static_cast<std::size_t>(index) < contextItems_.size() &&
            contextItems_[static_cast<std::size_t>(index)].enabled) {
            onContextChoose.fire(index);
        }
    }

    Event<> onDblClick;
    Event<char&> onKeyPress;
    Event<int> onHeadingClick;
    Event<> onContextMenu;
    Event<int> onContextChoose;
    // The user chose other rows (userSelectedRow, userSelectedRows).
    Event<> onUserSelect;

  private:
    std::vector<ContextItem> contextItems_;
    std::vector<int> columnWidths_;
    std::vector<bool> dimmed_;
    std::vector<SortMark> sortMarks_ = std::vector<SortMark>(columnWidths_.size());
    int fillColumn_ = -1;
    int tipColumn_ = -1;
    bool keepsDesignWidths_ = false;
    int rowHeight_;
    int rowCount_ = 0;
    int row_ = 1;
    bool multiSelect_ = false;
    bool pointing_ = false;
    // The rows a user selected in a multi-select grid; empty: the current row alone.
    std::vector<int> selected_;
    std::vector<std::vector<std::string>> cells_;
};

// A picture box showing one icon, sized to its picture and centred.
class Image : public Control {
  public:
    Image(int id, TabSheet* page, Rect bounds) : Control(Kind::Image, id, page, bounds) {}
    platform::IconHandle picture() const { return picture_.get(); }
    // Takes ownership of the icon.
    void setPicture(platform::UniqueIcon icon) {
        picture_ = std::move(icon);
        notify(Aspect::Picture);
    }

  private:
    platform::UniqueIcon picture_;
};

// One point of a history plot: two readings in percent, -1 where there was none.
struct PlotPoint {
    std::int8_t first = -1;
    std::int8_t second = -1;
    bool operator==(const PlotPoint&) const = default;
};

// A plot of two readings over kCapacity places, oldest first, newest at the right: it shows the
// points it is given (its owner keeps the history) and the text of the span they stand for. When
// the note is not empty the plot shows it instead of the lines.
class HistoryPlot : public NamedControl {
  public:
    static constexpr int kCapacity = 120;

    // `legends`: the names of the first and the second line.
    HistoryPlot(int id, TabSheet* page, Rect bounds, std::array<std::string, 2> legends = {})
        : NamedControl(Kind::HistoryPlot, id, page, bounds), legends_(std::move(legends)) {}

    int count() const { return count_; }
    // Point `index`, 0 the oldest shown; a point without readings outside 0..count() - 1.
    PlotPoint point(int index) const {
        if (index < 0 || index >= count_) {
            return {};
        }
        return points_[static_cast<std::size_t>(index)];
    }
    // The points to show, oldest first; at most kCapacity of them, the newest kept.
    void setPoints(std::span<const PlotPoint> points) {
        if (points.size() > points_.size()) {
            points = points.last(points_.size());
        }
        const int count = static_cast<int>(points.size());
        if (count == count_ && std::equal(points.begin(), points.end(), points_.begin())) {
            return;
        }
        std::copy(points.begin(), points.end(), points_.begin());
        count_ = count;
        notify(Aspect::Points);
    }
    // What the plot says of its time span, e.g. "2 min".
    const std::string& spanText() const { return spanText_; }
    void setSpanText(std::string_view text) {
        if (spanText_ != text) {
            spanText_.assign(text);
            notify(Aspect::Points);
        }
    }

    const std::string& note() const { return note_; }
    void setNote(std::string_view note) {
        if (note_ != note) {
            note_.assign(note);
            notify(Aspect::Points);
        }
    }
    // The legend's name of the first (0) and second (1) line.
    const std::string& legend(int line) const {
        return legends_.at(static_cast<std::size_t>(line));
    }
    void setLegend(int line, std::string_view text) {
        if (line >= 0 && line < 2 && legends_[static_cast<std::size_t>(line)] != text) {
            legends_[static_cast<std::size_t>(line)].assign(text);
            notify(Aspect::Points);
        }
    }
    // A level marked across the plot (the alignment view's peak hold), in percent; -1: none.
    int mark() const { return mark_; }
    void setMark(int percent) {
        if (mark_ != percent) {
            mark_ = percent;
            notify(Aspect::Points);
        }
    }
    // What describe() says of a line without a reading, from the catalogue.
    void setNoReadingText(std::string_view text) { noReading_.assign(text); }
    const std::string& noReadingText() const { return noReading_; }
    // The newest point in words, for a screen reader: "Signal 78 %, Link quality 80 %", a line
    // without a reading saying the no-reading text; the note instead while there is one.
    std::string describe() const {
        if (!note_.empty()) {
            return note_;
        }
        const PlotPoint newest = point(count_ - 1);
        std::string text;
        for (int line = 0; line < 2; ++line) {
            const int value = line == 0 ? newest.first : newest.second;
            text += (line > 0 ? ", " : "") + legend(line) + " ";
            text += value >= 0 ? std::to_string(value) + " %" : noReading_;
        }
        return text;
    }

  private:
    std::array<PlotPoint, kCapacity> points_{};
    std::string spanText_ = emptyWithRoom(16);  // any span's text without the heap
    int count_ = 0;
    std::string note_;
    std::array<std::string, 2> legends_;
    std::string noReading_;
    int mark_ = -1;
};

// Numbered bars, as its owner gives them (the Channels page: one per channel): each bar's load,
// the bars that may be chosen apart from those that may not, one bar's second value as an
// outline beside it (the adapter's own network) and one bar marked. Its text says the same in
// words, for whoever cannot see the bars (and for the tests).
class ChannelChart : public NamedControl {
  public:
    static constexpr int kMostBars = 16;
    struct State {
        // Bars `first`, first + 1, ... first + count - 1, in that order; load[i] is bar first +
        // i's.
        int first = 1;
        int count = 0;
        std::array<std::uint16_t, kMostBars> load{};
        int firstAllowed = 0;  // the bars that may be chosen, first..last; 0: none
        int lastAllowed = 0;
        int own = 0;  // the bar with the outline; 0: none
        int ownLoad = 0;
        int marked = 0;  // 0: none marked
        bool operator==(const State&) const = default;
    };

    ChannelChart(int id, TabSheet* page, Rect bounds)
        : NamedControl(Kind::ChannelChart, id, page, bounds) {}

    const State& state() const { return state_; }
    void setState(const State& state) {
        if (!(state_ == state)) {
            state_ = state;
            state_.count = std::clamp(state_.count, 0, kMostBars);
            notify(Aspect::Points);
        }
    }
    bool allowed(int bar) const {
        return bar >= state_.firstAllowed && bar <= state_.lastAllowed && state_.firstAllowed > 0;
    }
    // Whether bar `bar` is one of the chart's.
    bool shows(int bar) const { return bar >= state_.first && bar < state_.first + state_.count; }
    // The words of describe(), from the catalogue.
    enum class Word { Channel, Load, Suggested, NotAllowed, OwnNetwork, Count };
    void setWord(Word word, std::string_view text) {
        words_[static_cast<std::size_t>(word)].assign(text);
    }
    const std::string& word(Word word) const { return words_[static_cast<std::size_t>(word)]; }
    // The chart in words, for a screen reader: a part per bar, "Channel 8: load 74, suggested",
    // then ", not allowed" or ", your network 85 %" where they hold; "; " between.
    std::string describe() const {
        auto word = [this](Word w) -> const std::string& {
            return words_[static_cast<std::size_t>(w)];
        };
        std::string text;
        for (int bar = state_.first; bar < state_.first + state_.count; ++bar) {
            text += (bar > state_.first ? "; " : "") + word(Word::Channel) + " " +
                    std::to_string(bar) + ": " + word(Word::Load) + " " +
                    std::to_string(state_.load[static_cast<std::size_t>(bar - state_.first)]);
            if (bar == state_.marked) {
                text += ", " + word(Word::Suggested);
            }
            if (!allowed(bar)) {
                text += ", " + word(Word::NotAllowed);
            }
            if (bar == state_.own) {
                text += ", " + word(Word::OwnNetwork) + " " + std::to_string(state_.ownLoad) + " %";
            }
        }
        return text;
    }

  private:
    State state_;
    std::array<std::string, static_cast<std::size_t>(Word::Count)> words_;
};

class TabSheet : public CaptionControl {
  public:
    TabSheet(int id, int pageIndex, std::string_view caption)
        : CaptionControl(Kind::TabSheet, id, nullptr, Rect{}), pageIndex_(pageIndex) {
        setCaption(caption);
    }
    int pageIndex() const { return pageIndex_; }
    Event<> onShow;
    Event<> onHide;

  private:
    int pageIndex_;
};

class PageControl : public NamedControl {
  public:
    PageControl(int id, Rect bounds) : NamedControl(Kind::PageControl, id, nullptr, bounds) {}
    void addPage(TabSheet& page) { pages_.push_back(&page); }
    const std::vector<TabSheet*>& pages() const { return pages_; }
    TabSheet* activePage() const { return active_; }
    int activePageIndex() const { return active_ != nullptr ? active_->pageIndex() : -1; }

    // Makes `page` the active page: the old page's OnHide, then the new page's OnShow. Nothing
    // happens when it already is the active page.
    void setActivePage(TabSheet& page) {
        if (active_ == &page) {
            return;
        }
        TabSheet* old = active_;
        active_ = &page;
        notify(Aspect::ActivePage);
        if (old != nullptr) {
            old->onHide.fire();
        }
        page.onShow.fire();
    }
    // The page shown when the window is loaded: no events.
    void setInitialPage(TabSheet& page) {
        active_ = &page;
        notify(Aspect::ActivePage);
    }
    // A user's click on the tab of page `index`.
    void userSelectPage(int index) {
        if (index >= 0 && index < static_cast<int>(pages_.size())) {
            setActivePage(*pages_[index]);
        }
    }
    // The user's keys for the next page (step 1: Ctrl+Tab, Ctrl+Page Down) or the previous
    // one (-1: Ctrl+Shift+Tab, Ctrl+Page Up), from the last page round to the first and back.
    void userSelectAdjacentPage(int step) {
        const int count = static_cast<int>(pages_.size());
        if (count == 0) {
            return;
        }
        const int from = active_ != nullptr ? indexOf(*active_) : 0;
        userSelectPage(((from + step) % count + count) % count);
    }

  private:
    int indexOf(const TabSheet& page) const {
        for (std::size_t i = 0; i < pages_.size(); ++i) {
            if (pages_[i] == &page) {
                return static_cast<int>(i);
            }
        }
        return 0;
    }

    std::vector<TabSheet*> pages_;
    TabSheet* active_ = nullptr;
};

class Timer : public Component {
  public:
    Timer(int id, std::uint32_t interval) : Component(Kind::Timer, id), interval_(interval) {}
    std::uint32_t interval() const { return interval_; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) {
        if (enabled_ != enabled) {
            enabled_ = enabled;
            notify(Aspect::TimerState);
        }
    }
    // One elapsed interval (the binding's WM_TIMER, or a test): runs OnTimer while enabled. An
    // error report's modal box lets the window's messages run, this timer's too: while one is
    // open the interval passes without a tick, so a failing tick cannot open box after box.
    void tick() {
        if (enabled_ && !errorReportOpen()) {
            onTimer.fire();
        }
    }
    Event<> onTimer;

  private:
    std::uint32_t interval_;
    bool enabled_ = false;
};

class MenuItem : public Component {
  public:
    MenuItem(int id, std::string_view caption, bool separator = false)
        : Component(Kind::MenuItem, id), caption_(caption), separator_(separator) {}
    const std::string& caption() const { return caption_; }
    void setCaption(std::string_view caption) {
        if (caption_ != caption) {
            caption_.assign(caption);
            notify(Aspect::Text);
        }
    }
    bool separator() const { return separator_; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) {
        if (enabled_ != enabled) {
            enabled_ = enabled;
            notify(Aspect::Enabled);
        }
    }
    // A user choosing the item: nothing happens on a disabled item or a separator.
    void click() {
        if (enabled_ && !separator_) {
            onClick.fire();
        }
    }
    Event<> onClick;

  private:
    std::string caption_;
    bool separator_;
    bool enabled_ = true;
};

// The pictures of the tray icon: built-in images that start-up may replace from icon files.
class ImageList : public Component {
  public:
    static constexpr int kCount = 3;
    explicit ImageList(int id) : Component(Kind::ImageList, id) {}
    // Replaces image `index` with a copy of `icon` (the caller keeps and releases its icon).
    void replace(int index, platform::IconHandle icon) {
        if (index < 0 || index >= kCount) {
            return;
        }
        replaced_[index] = icon;
        notify(Aspect::Image, index);
    }
    // The icon that replaced image `index` (0: the built-in picture). Only meaningful while the
    // caller's icon lives; tests use it to see which file replaced which image.
    platform::IconHandle replacedBy(int index) const { return replaced_.at(index); }

  private:
    std::array<platform::IconHandle, kCount> replaced_{};
};

// The notification-area icon with its minimize-to-tray behaviour.
class TrayIcon : public Component {
  public:
    TrayIcon(int id, ImageList& images) : Component(Kind::TrayIcon, id), images_(images) {}
    ImageList& images() const { return images_; }
    int iconIndex() const { return iconIndex_; }
    void setIconIndex(int index) {
        if (index != iconIndex_) {
            iconIndex_ = index;
            notify(Aspect::IconIndex);
        }
    }
    // The tip shown when the pointer rests on the icon. The shell's field is shorter than some
    // tips can get; the binding cuts them to fit.
    const std::string& hint() const { return hint_; }
    void setHint(std::string_view hint) {
        if (hint_ != hint) {
            hint_.assign(hint);
            notify(Aspect::Hint);
        }
    }
    bool minimized() const { return minimized_; }
    // Minimizes the application, takes its button off the taskbar, then raises OnMinimize.
    void minimize() {
        minimized_ = true;
        notify(Aspect::TrayState);
        onMinimize.fire();
    }
    // Restores the application's window and brings it to the foreground.
    void restore() {
        minimized_ = false;
        notify(Aspect::TrayState);
    }
    // The binding reports that the user minimized the window with its own command.
    void userMinimized() { minimize(); }
    // A double click on the icon restores the window.
    void userDoubleClicked() { restore(); }
    // The binding reports that the user clicked the balloon shown last.
    void userClickedBalloon() { onBalloonClick.fire(); }

    // A submenu of choices above the tray menu's items, filled in by onMenuOpening as the menu
    // opens, so that it lists what holds then; with no choices there is no submenu.
    const std::string& choicesCaption() const { return choicesCaption_; }
    const std::vector<std::string>& choices() const { return choices_; }
    int checkedChoice() const { return checkedChoice_; }  // -1: none is checked
    void setChoices(std::string_view caption, std::vector<std::string> choices, int checked) {
        choicesCaption_.assign(caption);
        choices_ = std::move(choices);
        checkedChoice_ =
            checked >= 0 && static_cast<std::size_t>(checked) < choices_.size() ? checked : -1;
    }
    // The binding reports that the menu is about to open.
    void menuOpening() { onMenuOpening.fire(); }
    // The binding reports that the user chose choice `index` of the submenu.
    void userChose(int index) {
        if (index >= 0 && static_cast<std::size_t>(index) < choices_.size()) {
            onChoose.fire(index);
        }
    }

    // A second submenu below the choices: switches, each ticked while on (the balloons' kinds).
    struct Toggle {
        std::string caption;
        bool on = true;
    };
    const std::string& togglesCaption() const { return togglesCaption_; }
    const std::vector<Toggle>& toggles() const { return toggles_; }
    void setToggles(std::string_view caption, std::vector<Toggle> toggles) {
        togglesCaption_.assign(caption);
        toggles_ = std::move(toggles);
    }
    void setToggle(std::size_t index, bool on) {
        if (index < toggles_.size()) {
            toggles_[index].on = on;
        }
    }
    // The binding reports that the user chose switch `index`: OnToggle decides what it becomes.
    void userToggled(int index) {
        if (index >= 0 && static_cast<std::size_t>(index) < toggles_.size()) {
            onToggle.fire(index);
        }
    }

    // A balloon above the icon with a title and a text, which the shell closes by itself. The
    // last one stays readable here, and a count of those shown, for diagnostics.
    void showBalloon(std::string_view title, std::string_view text) {
        balloonTitle_.assign(title);
        balloonText_.assign(text);
        ++balloons_;
        notify(Aspect::Balloon);
    }
    const std::string& balloonTitle() const { return balloonTitle_; }
    const std::string& balloonText() const { return balloonText_; }
    int balloons() const { return balloons_; }

    Event<> onMinimize;
    Event<> onMenuOpening;
    Event<int> onChoose;
    Event<int> onToggle;
    Event<> onBalloonClick;

  private:
    ImageList& images_;
    std::string togglesCaption_;
    std::vector<Toggle> toggles_;
    // Room for the longest balloon the shell shows (63 and 255 characters) from the start, so
    // that a balloon in a poll tick does not touch the heap.
    std::string balloonTitle_ = emptyWithRoom(64);
    std::string balloonText_ = emptyWithRoom(256);
    int balloons_ = 0;
    int iconIndex_ = 2;
    std::string hint_;
    bool minimized_ = false;
    std::string choicesCaption_;
    std::vector<std::string> choices_;
    int checkedChoice_ = -1;
};

struct Font {
    std::string faceName;
    int height = 0;  // negative: character height in pixels, as in a LOGFONT
};

class Form : public Component {
  public:
    Form(int id, std::string_view caption, int width, int height)
        : Component(Kind::Form, id), caption_(caption), width_(width), height_(height) {}

    const std::string& caption() const { return caption_; }
    void setCaption(std::string_view caption) {
        if (caption_ != caption) {
            caption_.assign(caption);
            notify(Aspect::Text);
        }
    }
    int width() const { return width_; }
    int height() const { return height_; }

    // The window's top-left corner on the screen. The program asks for a place (setPlace): the
    // window goes there when that place lies on a monitor, else it stays where it opened. As
    // the window goes, the binding tells where it stood last (userPlaced; its place before a
    // minimize).
    struct Place {
        int left = 0;
        int top = 0;
        bool operator==(const Place&) const = default;
    };
    bool hasPlace() const { return hasPlace_; }
    Place place() const { return place_; }
    void setPlace(Place place) {
        place_ = place;
        hasPlace_ = true;
        notify(Aspect::Position);
    }
    void userPlaced(Place place) {
        place_ = place;
        hasPlace_ = true;
    }

    const Font& font() const { return font_; }
    void setFont(Font font) {
        font_ = std::move(font);
        notify(Aspect::Font);
    }

    platform::IconHandle icon() const { return icon_.get(); }
    void setIcon(platform::UniqueIcon icon) {
        icon_ = std::move(icon);
        notify(Aspect::Picture);
    }

    // Asks the window to close; closing the main window ends the program. Headless (no
    // binding) the window is destroyed at once.
    void close() {
        closeRequested_ = true;
        notify(Aspect::Close);
    }
    bool closeRequested() const { return closeRequested_; }

    // The window is being destroyed: runs OnDestroy once.
    void destroyed() {
        if (!destroyed_) {
            destroyed_ = true;
            onDestroy.fire();
        }
    }

    Event<> onDestroy;

  private:
    std::string caption_;
    int width_;
    int height_;
    Font font_{"MS Sans Serif", -11};
    Place place_;
    bool hasPlace_ = false;
    platform::UniqueIcon icon_;
    bool closeRequested_ = false;
    bool destroyed_ = false;
};

// The application object: ending the program.
class Application : public Component {
  public:
    Application() : Component(Kind::Application, 0) {}
    // Asks the message loop to end; the program ends when the loop takes the request.
    void terminate() {
        terminateRequested_ = true;
        notify(Aspect::Terminate);
    }
    bool terminateRequested() const { return terminateRequested_; }

  private:
    bool terminateRequested_ = false;
};

// The classes between Component and the one of its kind, found from the kind: the executable is
// built without the compiler's run-time type information, so there is no dynamic_cast. Null
// when the component is none.
inline CaptionControl* asCaptionControl(Component& component) {
    switch (component.kind()) {
        case Kind::Label:
        case Kind::GroupBox:
        case Kind::Button:
        case Kind::CheckBox:
        case Kind::TabSheet:
            return static_cast<CaptionControl*>(&component);
        default:
            return nullptr;
    }
}
inline const NamedControl* asNamedControl(const Component& component) {
    switch (component.kind()) {
        case Kind::Grid:
        case Kind::HistoryPlot:
        case Kind::ChannelChart:
        case Kind::PageControl:
            return static_cast<const NamedControl*>(&component);
        default:
            return nullptr;
    }
}

}  // namespace wlan::ui
