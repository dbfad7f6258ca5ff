// wlandrive's check of the window's layout as the program shows it, at the DPI it runs at: every
// text fits its control, and every control stands whole inside its page or the window. The
// room a text needs is measured by the program itself (kMeasureTextMessage), in the control's
// own font; where an edit draws its characters the edit says (EM_POSFROMCHAR); everything else
// is the controls' geometry.
#include "Controls.h"

#include <commctrl.h>

#include <string>
#include <vector>

#include "Command.h"

namespace wlandrive {

namespace {

// What a push button, a group box's caption and a heading keep free beside their text, in
// pixels: the button's edges and focus rectangle, the caption's indent and gaps in the frame,
// the heading's margins. The binding gives headings more; a text that has less is cut.
constexpr int kButtonMargins = 8;
constexpr int kGroupCaptionMargins = 16;
constexpr int kHeadingMargins = 12;
constexpr int kSortArrowRoom = 16;

struct Room {
    int width = 0;
    int height = 0;
};

std::string sizeText(int width, int height) {
    return std::to_string(width) + "x" + std::to_string(height);
}

std::string controlName(HWND control) {
    const int id = GetDlgCtrlID(control);
    for (const auto& entry : wlan::ids::kControlNames) {
        if (entry.id == id) {
            return entry.name;
        }
    }
    return {};
}

RECT clientRect(HWND window) {
    RECT r{};
    GetClientRect(window, &r);
    return r;
}

// A window's client area in screen coordinates.
RECT clientOnScreen(HWND window) {
    RECT r = clientRect(window);
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

bool inside(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

std::string rectText(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + " " +
           sizeText(r.right - r.left, r.bottom - r.top);
}

class Layout {
  public:
    explicit Layout(Driver& d) : d_(d) {}

    void checkWindow() {
        const HWND main = d_.window();
        RECT window{};
        GetWindowRect(main, &window);
        const RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        if (!inside(window, screen)) {
            problem("window", "at " + rectText(window) + ", not wholly on the " +
                                  sizeText(screen.right, screen.bottom) + " screen");
        }
        for (HWND child : childWindows(main)) {
            const std::string name = controlName(child);
            if (!name.empty()) {
                checkControl(child, name);
            }
        }
    }

    const std::vector<std::string>& problems() const { return problems_; }

  private:
    void problem(const std::string& name, const std::string& what) {
        problems_.push_back(name + ": " + what);
    }

    Room measured(HWND control, int item = -1) {
        const LRESULT room = d_.send(d_.window(), wlan::ids::kMeasureTextMessage,
                                     static_cast<WPARAM>(GetDlgCtrlID(control)), item);
        return {static_cast<int>(LOWORD(room)), static_cast<int>(HIWORD(room))};
    }

    // The text `shown` needs `room`, and the control has `width` x `height` for it.
    void fitText(const std::string& name, const std::string& shown, Room room, int width,
                 int height) {
        if (room.width > width || room.height > height) {
            problem(name, "\"" + shown + "\" needs " + sizeText(room.width, room.height) +
                              ", has " + sizeText(width, height));
        }
    }

    void checkControl(HWND control, const std::string& name) {
        RECT own{};
        GetWindowRect(control, &own);
        const HWND parent = GetParent(control);
        if (!inside(own, clientOnScreen(parent))) {
            problem(name, "at " + rectText(own) + ", not wholly inside " +
                              rectText(clientOnScreen(parent)));
        }
        const std::string cls = className(control);
        const LONG style = GetWindowLongW(control, GWL_STYLE);
        const RECT client = clientRect(control);
        if (cls == "Static") {
            const LONG type = style & SS_TYPEMASK;
            if (type == SS_LEFT || type == SS_RIGHT || type == SS_CENTER) {
                fitText(name, textOf(d_, control), measured(control), client.right, client.bottom);
            }
        } else if (cls == "Button") {
            const LONG type = style & BS_TYPEMASK;
            const bool groupBox = type == BS_GROUPBOX;
            // A tick box's text stands beside its box (as wide as a menu's tick mark).
            const bool tickBox = type == BS_AUTOCHECKBOX || type == BS_CHECKBOX;
            const int margins = groupBox  ? kGroupCaptionMargins
                                : tickBox ? GetSystemMetrics(SM_CXMENUCHECK) + kButtonMargins
                                          : kButtonMargins;
            fitText(name, textOf(d_, control), measured(control), client.right - margins,
                    client.bottom);
        } else if (cls == "Edit") {
            checkEdit(control, name, client);
        } else if (cls == "ComboBox") {
            checkCombo(control, name, client);
        } else if (cls == WC_LISTVIEWA) {
            checkHeadings(control, name);
        } else if (cls == WC_TABCONTROLA) {
            checkPages(control);
        }
    }

    // An edit shows its whole text when its first character is drawn where the text starts
    // (not scrolled away to the left) and its last one ends before the right margin.
    void checkEdit(HWND edit, const std::string& name, const RECT& client) {
        const std::string shown = textOf(d_, edit);
        if (shown.empty()) {
            return;
        }
        const auto length = static_cast<WPARAM>(d_.send(edit, WM_GETTEXTLENGTH));
        const LRESULT first = d_.send(edit, EM_POSFROMCHAR, 0);
        const LRESULT last = d_.send(edit, EM_POSFROMCHAR, length - 1);
        const int firstX = static_cast<short>(LOWORD(first));
        const int lastX = static_cast<short>(LOWORD(last));
        const int rightMargin = HIWORD(d_.send(edit, EM_GETMARGINS));
        const Room room = measured(edit);
        if (first == -1 || last == -1 || firstX < 0 || lastX >= client.right ||
            firstX + room.width > client.right - rightMargin || room.height > client.bottom) {
            problem(name, "\"" + shown + "\" needs " + sizeText(room.width, room.height) +
                              " from x=" + std::to_string(firstX) +
                              " (its last character at x=" + std::to_string(lastX) + "), has " +
                              sizeText(client.right - rightMargin, client.bottom));
        }
    }

    // Every item of a drop-down list fits the box's field when it is the one chosen.
    void checkCombo(HWND combo, const std::string& name, const RECT& client) {
        d_.requireSameBitness();
        RemoteBuffer remote(d_.process(), sizeof(COMBOBOXINFO));
        COMBOBOXINFO info{};
        info.cbSize = sizeof info;
        remote.write(0, &info, sizeof info);
        RECT field = client;
        field.right -= GetSystemMetrics(SM_CXVSCROLL);
        if (d_.send(combo, CB_GETCOMBOBOXINFO, 0, static_cast<LPARAM>(remote.at(0)))) {
            remote.read(0, &info, sizeof info);
            field = info.rcItem;
        }
        const std::vector<std::string> items = comboItems(d_, combo);
        for (std::size_t index = 0; index < items.size(); ++index) {
            fitText(name + " item " + std::to_string(index), items[index],
                    measured(combo, static_cast<int>(index)), field.right - field.left,
                    field.bottom - field.top);
        }
    }

    // Every column of a list is at least as wide as its heading, with its sort arrow.
    void checkHeadings(HWND list, const std::string& name) {
        d_.requireSameBitness();
        const auto header = reinterpret_cast<HWND>(d_.send(list, LVM_GETHEADER));
        const auto columns = static_cast<int>(d_.send(header, HDM_GETITEMCOUNT));
        RemoteBuffer remote(d_.process(), sizeof(HDITEMA));
        for (int column = 0; column < columns; ++column) {
            HDITEMA item{};
            item.mask = HDI_FORMAT;
            remote.write(0, &item, sizeof item);
            d_.send(header, HDM_GETITEMA, static_cast<WPARAM>(column),
                    static_cast<LPARAM>(remote.at(0)));
            remote.read(0, &item, sizeof item);
            const bool arrow = (item.fmt & (HDF_SORTUP | HDF_SORTDOWN)) != 0;
            const int width = static_cast<int>(d_.send(list, LVM_GETCOLUMNWIDTH, column));
            RECT headerClient = clientRect(header);
            fitText(name + " heading " + std::to_string(column), gridHeading(d_, list, column),
                    measured(list, column), width - kHeadingMargins - (arrow ? kSortArrowRoom : 0),
                    headerClient.bottom);
        }
    }

    // The pages stand whole in the tab control's display area, below every row of tabs.
    void checkPages(HWND tab) {
        d_.requireSameBitness();
        RemoteBuffer remote(d_.process(), sizeof(RECT));
        RECT area = clientRect(tab);
        remote.write(0, &area, sizeof area);
        d_.send(tab, TCM_ADJUSTRECT, FALSE, static_cast<LPARAM>(remote.at(0)));
        remote.read(0, &area, sizeof area);
        MapWindowPoints(tab, nullptr, reinterpret_cast<POINT*>(&area), 2);
        for (HWND page : childWindows(GetParent(tab))) {
            if (className(page) != "TTabSheet") {
                continue;
            }
            RECT own{};
            GetWindowRect(page, &own);
            if (!inside(own, area)) {
                problem(controlName(page), "at " + rectText(own) +
                                               ", not wholly inside the tabs' display area " +
                                               rectText(area));
            }
        }
    }

    Driver& d_;
    std::vector<std::string> problems_;
};

void checkLayout(Driver& d, const Args&) {
    Layout layout(d);
    layout.checkWindow();
    if (layout.problems().empty()) {
        emit("ok");
    } else {
        emitLines(layout.problems());
    }
}

void measure(Driver& d, const Args& a) {
    const HWND control = d.control(a[0]);
    const LRESULT room =
        d.send(d.window(), wlan::ids::kMeasureTextMessage,
               static_cast<WPARAM>(GetDlgCtrlID(control)), requireInt(a[1], "ITEM"));
    emit(sizeText(LOWORD(room), HIWORD(room)));
}

constexpr Command kCommands[] = {
    {"check-layout", "",
     "ok when every text fits its control and every control stands whole in its page or the "
     "window, on the screen; else one line per fault",
     checkLayout},
    {"measure", "CTRL ITEM",
     "the room (WxH) a text of CTRL needs, measured by the program in the control's font; ITEM "
     "-1 for its own text, else a list item, column heading or tab",
     measure},
};

}  // namespace

std::span<const Command> layoutCommands() {
    return kCommands;
}

}  // namespace wlandrive
