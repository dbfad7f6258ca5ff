// Track bars: creation with their range and ticks, the position the program sets, and the
// user's moves (WM_HSCROLL).
#include "ui/win32/Win32Binding.h"

#include <commctrl.h>

#include <algorithm>

#include "ui/win32/BindingDetail.h"

namespace wlan::ui::win32 {
using namespace detail;

namespace {
// Ticks over the whole range of a track bar: one per step would draw a solid bar over the
// thresholds' 2283 steps.
constexpr int kTrackBarTickIntervals = 10;
}  // namespace

void Win32Binding::createTrackBar(Native& native) {
    auto& bar = static_cast<TrackBar&>(*native.component);
    HWND hwnd =
        createChild(native, TRACKBAR_CLASSA, TBS_HORZ | TBS_AUTOTICKS | TBS_BOTTOM | WS_TABSTOP, 0);
    subclass(hwnd);
    int frequency =
        std::max(1, (bar.max() - bar.min() + kTrackBarTickIntervals - 1) / kTrackBarTickIntervals);
    send(hwnd, TBM_SETRANGEMIN, FALSE, bar.min());
    send(hwnd, TBM_SETRANGEMAX, FALSE, bar.max());
    send(hwnd, TBM_SETTICFREQ, frequency);
    send(hwnd, TBM_SETLINESIZE, 0, TrackBar::kLineSize);
    send(hwnd, TBM_SETPAGESIZE, 0, bar.pageSize());
    send(hwnd, TBM_SETPOS, TRUE, bar.position());
}

void Win32Binding::trackBarChanged(Native& native, Aspect aspect) {
    if (aspect == Aspect::Position) {
        UpdateScope updating(native.updating);
        send(native.hwnd, TBM_SETPOS, TRUE, static_cast<TrackBar&>(*native.component).position());
    }
}

bool Win32Binding::trackBarScroll(Native& native, HWND control) {
    if (native.updating != 0) {
        return false;
    }
    int position = static_cast<int>(send(control, TBM_GETPOS));
    runGuarded([&] { static_cast<TrackBar&>(*native.component).userMoved(position); });
    return true;
}

}  // namespace wlan::ui::win32
