#pragma once
// Event slots of the control model and the dispatch that keeps one failing handler from ending the
// program.
#include <functional>
#include <string_view>
#include <utility>

namespace wlan::ui {

// The standard error report: where an error that escaped an event handler is shown. The Win32
// binding shows a message box; tests capture the text.
using ErrorReportHandler = std::function<void(std::string_view message)>;
void setErrorReportHandler(ErrorReportHandler handler);
// Shows one error. The Win32 report is a modal box, and its message loop goes on delivering the
// window's messages: an error raised meanwhile is not shown in a second box on top of the first
// but dropped, so at most one report is open at a time.
void reportError(std::string_view message);
// Runs `show`, which opens a message box, unless a box is open already (then nothing happens):
// the error report and every other box of the program keep to the one-at-a-time rule together.
void showOneMessageBox(const std::function<void()>& show);
// True while a report (or another message box) is showing. The timer holds its ticks meanwhile (see
// Timer::tick), so a tick that fails every time opens one box, and polling goes on once the user
// has closed it.
bool errorReportOpen();

namespace detail {
// Depth of event dispatch on the one user-interface thread. Only the outermost dispatch
// catches: an error in a handler that another handler triggered (a page's show event raised by
// a button's click) ends the outer handler too, and is reported once.
class DispatchScope {
  public:
    DispatchScope() { ++depth_; }
    ~DispatchScope() { --depth_; }
    DispatchScope(const DispatchScope&) = delete;
    DispatchScope& operator=(const DispatchScope&) = delete;
    bool outermost() const { return depth_ == 1; }

  private:
    static inline int depth_ = 0;
};
void reportCurrentException();
}  // namespace detail

// One event slot of a control (OnClick, OnChange, OnShow ...), set by the main window.
template <typename... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;

    Event& operator=(Handler handler) {
        handler_ = std::move(handler);
        return *this;
    }
    explicit operator bool() const { return static_cast<bool>(handler_); }

    // Runs the handler as the framework would: an error escaping the outermost handler goes to
    // the standard error report instead of ending the program.
    void fire(Args... args) const {
        if (!handler_) {
            return;
        }
        detail::DispatchScope scope;
        if (!scope.outermost()) {
            handler_(args...);
            return;
        }
        try {
            handler_(args...);
        } catch (...) {
            detail::reportCurrentException();
        }
    }

  private:
    Handler handler_;
};

// Runs `action` as an outermost dispatch (used for the window's creation handler and the
// Win32 binding's own entry points), with the same error report as an event.
template <typename F>
void dispatch(F&& action) {
    Event<> event;
    event = std::forward<F>(action);
    event.fire();
}

}  // namespace wlan::ui
