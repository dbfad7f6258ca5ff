// wlandrive's commands for the main window itself: waiting for it, its state, the diagnostics
// query, and the list of its controls.
#include <map>

#include "Command.h"
#include "Controls.h"

namespace wlandrive {

namespace {

// The diagnostics query's items by name; a number asks for an item by its number.
long long queryItem(const std::string& nameOrNumber) {
    static const std::map<std::string, int> items = {
        {"tray-icon", wlan::ids::kQueryTrayIconIndex},
        {"restore-enabled", wlan::ids::kQueryRestoreEnabled},
        {"timer", wlan::ids::kQueryTimerEnabled},
        {"ready", wlan::ids::kQueryAdapterReady},
        {"page", wlan::ids::kQueryActivePage},
        {"tray-shown", wlan::ids::kQueryTrayIconShown},
        {"minimized", wlan::ids::kQueryMinimizedToTray},
        {"font-height", wlan::ids::kQueryFontHeight},
        {"ticks", wlan::ids::kQueryPollTicks},
        {"history-points", wlan::ids::kQueryHistoryPoints},
        {"history-signal", wlan::ids::kQueryHistorySignal},
        {"history-quality", wlan::ids::kQueryHistoryQuality},
        {"history-gaps", wlan::ids::kQueryHistoryGaps},
        {"balloons", wlan::ids::kQueryBalloons},
        {"tone-checked", wlan::ids::kQueryToneChecked},
        {"notify-switches", wlan::ids::kQueryNotifySwitches},
        {"tone-tracking", wlan::ids::kQueryToneTracking},
        {"dimmed-ap-rows", wlan::ids::kQueryDimmedApRows},
        {"align-signal", wlan::ids::kQueryAlignSignal},
        {"align-peak", wlan::ids::kQueryAlignPeak},
        {"align-reference", wlan::ids::kQueryAlignReference},
        {"align-readings", wlan::ids::kQueryAlignReadings},
        {"align-tone-hz", wlan::ids::kQueryAlignToneHz},
        {"session-plot-readings", wlan::ids::kQueryPlotReadings},
        {"session-plot-best", wlan::ids::kQueryPlotBest},
    };
    const auto it = items.find(nameOrNumber);
    return it != items.end() ? it->second : requireInt(nameOrNumber, "ITEM");
}

int askQuery(Driver& d, long long item) {
    // The answer comes back as a pointer-sized LRESULT and keeps only its low 32 bits here. A
    // negative answer such as a font height of -13 therefore reads as -13 whether or not its upper
    // half was sign-extended on the way.
    return static_cast<int>(
        d.send(d.window(), wlan::ids::kQueryStateMessage, static_cast<WPARAM>(item)));
}

// The text query's items by name, or by number.
long long queryTextItem(const std::string& nameOrNumber) {
    static const std::map<std::string, int> items = {
        {"balloon-title", wlan::ids::kQueryTextBalloonTitle},
        {"balloon-text", wlan::ids::kQueryTextBalloonText},
        {"tone-tip", wlan::ids::kQueryTextToneTip},
        {"history-span", wlan::ids::kQueryTextHistorySpan},
        {"recording-path", wlan::ids::kQueryTextRecordingPath},
        {"session-plot-span", wlan::ids::kQueryTextPlotSpan},
    };
    const auto it = items.find(nameOrNumber);
    return it != items.end() ? it->second : requireInt(nameOrNumber, "ITEM");
}

// The program sends the text to a window of the driver's own, while the send waits.
std::string askTextQuery(Driver& d, long long item) {
    ReplyWindow& reply = d.replyWindow();
    reply.expect(d.window(), wlan::ids::kQueryTextReply);
    // The program answers with SMTO_ABORTIFHUNG, and a thread counts as hung once it has not
    // looked at its queue for 5 s. Between two commands a server's thread only reads its input,
    // and the program may send before this thread is waiting in the send below (a race that
    // emulation on a busy machine makes long): look at the queue now, as a window's thread does.
    MSG pending{};
    PeekMessageW(&pending, nullptr, 0, 0, PM_NOREMOVE);
    const auto length = static_cast<long long>(d.send(d.window(), wlan::ids::kQueryTextMessage,
                                                      reinterpret_cast<WPARAM>(reply.handle()),
                                                      static_cast<LPARAM>(item)));
    if (length < 0 || !reply.answered()) {
        fail("the window has no text " + std::to_string(item));
    }
    if (static_cast<std::size_t>(length) != reply.answer().size()) {
        fail("the window says its text " + std::to_string(item) + " has " + std::to_string(length) +
             " bytes, and sent " + std::to_string(reply.answer().size()));
    }
    return reply.answer();
}

void waitWindow(Driver& d, const Args&) {
    // Existing and being shown are two stages of start-up. The fixture, for example, creates its
    // window hidden, fills it with controls, adds the tray icon and only then shows it, so a
    // visible window has its controls in place.
    if (!d.waitUntil([&] { return IsWindowVisible(d.window()) != FALSE; })) {
        fail("the window exists but was not shown within " + std::to_string(d.timeoutMs) + " ms");
    }
}

void waitExists(Driver& d, const Args&) {
    // There is no loop here: the result is dropped, and both the waiting and the failure are left
    // to the window lookup.
    d.window();
}

void waitGone(Driver& d, const Args&) {
    // This searches for the class directly instead of through d.window(), because here finding
    // nothing is the success. The search is not tied to a process, so with two copies running the
    // wait lasts until both windows are gone.
    if (!d.waitUntil([&] { return FindWindowA(d.windowClass.c_str(), nullptr) == nullptr; })) {
        fail("the window is still there after " + std::to_string(d.timeoutMs) + " ms");
    }
}

void countWindows(Driver& d, const Args&) {
    int count = 0;
    for (HWND w : topLevelWindows()) {
        // Windows are matched by class alone, not by process, so a second running copy of the
        // program adds to the count.
        count += classIs(w, d.windowClass.c_str()) ? 1 : 0;
    }
    emit(std::to_string(count));
}

void pid(Driver& d, const Args&) {
    emit(std::to_string(d.pid()));
}

void title(Driver& d, const Args&) {
    emit(toAnsi(windowTextW(d.window(), d.timeoutMs)));
}

void iconic(Driver& d, const Args&) {
    // Minimized and visible are separate states. After the fixture's minimize to the tray, iconic
    // answers 1 while window-visible answers 0, because the window is minimized first and then
    // hidden.
    emit(yesNo(IsIconic(d.window())));
}

void windowVisible(Driver& d, const Args&) {
    emit(yesNo(IsWindowVisible(d.window())));
}

// The window's normal place (where it stands, or would stand when not minimized): "LEFT TOP".
void windowPlace(Driver& d, const Args&) {
    WINDOWPLACEMENT placement{};
    // GetWindowPlacement needs the length filled in beforehand. The position it returns is in
    // workspace coordinates, so with a taskbar at the top or left of the screen it differs from
    // the screen position by the taskbar's size.
    placement.length = sizeof(placement);
    if (!GetWindowPlacement(d.window(), &placement)) {
        fail("cannot read the window's place");
    }
    emit(std::to_string(placement.rcNormalPosition.left) + " " +
         std::to_string(placement.rcNormalPosition.top));
}

// Moves the window as a user drags it by its title bar: its top-left corner to X Y.
void moveWindow(Driver& d, const Args& a) {
    const int x = static_cast<int>(requireInt(a[0], "X"));
    const int y = static_cast<int>(requireInt(a[1], "Y"));
    // The flags make the call ignore the null insert-after window and the zero size, so only the
    // position changes; without SWP_NOSIZE the window would shrink towards nothing.
    if (!SetWindowPos(d.window(), nullptr, x, y, 0, 0,
                      SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE)) {
        fail("cannot move the window");
    }
}

void query(Driver& d, const Args& a) {
    emit(std::to_string(askQuery(d, queryItem(a[0]))));
}

void waitQuery(Driver& d, const Args& a) {
    // Both arguments are parsed before the wait starts, so a bad name or number is reported at
    // once and not after the whole timeout.
    const long long item = queryItem(a[0]);
    const long long want = requireInt(a[1], "VALUE");
    long long last = 0;
    if (!d.waitUntil([&] {
            // The last answer is kept outside the lambda for the failure message, which then reads
            // like "query page is 0, not 3, after 5000 ms".
            last = askQuery(d, item);
            return last == want;
        })) {
        fail("query " + a[0] + " is " + std::to_string(last) + ", not " + a[1] + ", after " +
             std::to_string(d.timeoutMs) + " ms");
    }
}

void queryText(Driver& d, const Args& a) {
    emit(askTextQuery(d, queryTextItem(a[0])));
}

void waitQueryText(Driver& d, const Args& a) {
    const long long item = queryTextItem(a[0]);
    std::string last;
    if (!d.waitUntil([&] {
            // Each round asks afresh with a new remote buffer, and the comparison is exact,
            // including case and spaces.
            last = askTextQuery(d, item);
            return last == a[1];
        })) {
        fail("text " + a[0] + " is '" + last + "', not '" + a[1] + "', after " +
             std::to_string(d.timeoutMs) + " ms");
    }
}

// Every visible top-level window of the program (the main window, a message box, a menu, a
// dialog) repainted now, so that a screenshot taken next shows what the program last drew.
// RDW_UPDATENOW sends WM_PAINT to another thread's window and returns once it is handled; the
// WM_NULL after it waits for whatever that painting queued in the same thread.
void repaint(Driver& d, const Args&) {
    const DWORD target = d.pid();
    for (HWND window : topLevelWindows()) {
        // Menus and message boxes are top-level windows of their own, so they are found by process
        // and not through the main window.
        if (processOf(window) == target && IsWindowVisible(window)) {
            RedrawWindow(window, nullptr, nullptr,
                         RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
            d.send(window, WM_NULL);
        }
    }
}

void sleepMs(Driver&, const Args& a) {
    Sleep(requireMs(a[0], "MS"));
}

std::string controlName(int id) {
    std::string name = "-";
    for (const auto& entry : wlan::ids::kControlNames) {
        // The loop runs to the end of the table, so if an identifier stood there twice the later
        // name would win. Identifiers without an entry keep the "-", which holds the column's
        // place in the list output.
        if (entry.id == id) {
            name = entry.name;
        }
    }
    return name;
}

void list(Driver& d, const Args&) {
    for (HWND child : childWindows(d.window())) {
        const int id = GetDlgCtrlID(child);
        // The text comes last because it may contain spaces. IsWindowVisible also looks at the
        // parents, so a control on a hidden page shows as not visible even though its own style
        // says visible.
        emit(std::to_string(id) + " " + controlName(id) + " " + className(child) +
             " visible=" + yesNo(IsWindowVisible(child)) +
             " enabled=" + yesNo(IsWindowEnabled(child)) + " text=" + textOf(d, child));
    }
}

// The handlers index their arguments without checking how many there are, so the argument column
// must agree with what each handler reads: move-window uses a[0] and a[1] and names X and Y.
constexpr Command kCommands[] = {
    {"wait-window", "", "wait until the main window is shown (its start-up is over)", waitWindow},
    {"wait-exists", "", "wait until the main window exists, shown or not", waitExists},
    {"wait-gone", "", "wait until no window of the class is left", waitGone},
    {"count-windows", "", "number of top-level windows of the class", countWindows},
    {"pid", "", "the program's process id", pid},
    {"title", "", "the window title", title},
    {"iconic", "", "1 when the window is minimized", iconic},
    {"window-visible", "", "1 when the window is visible", windowVisible},
    {"window-place", "", "the window's normal place: LEFT TOP", windowPlace},
    {"move-window", "X Y", "move the window's top-left corner to X Y, as a drag would", moveWindow},
    {"query", "ITEM", "the window's answer to the diagnostics query (a number or a name)", query},
    {"wait-query", "ITEM VALUE", "wait until the diagnostics query answers VALUE", waitQuery},
    {"query-text", "ITEM",
     "the window's answer to the text query (balloon-title, balloon-text, "
     "tone-tip, history-span, recording-path, or a number)",
     queryText},
    {"wait-query-text", "ITEM TEXT", "wait until the text query answers TEXT", waitQueryText},
    {"repaint", "", "repaint every visible window of the program now (before a screenshot)",
     repaint},
    {"sleep", "MS", "wait MS milliseconds", sleepMs},
    {"list", "", "every child control: id, name, class, visible, enabled, text", list},
};

}  // namespace

std::span<const Command> windowCommands() {
    // The span only points at the table, which is valid for the whole run because the table has
    // static storage.
    return kCommands;
}

}  // namespace wlandrive
