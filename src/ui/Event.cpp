// The event dispatch of the control model: the outermost handler catches an error and hands it to
// the standard error report.
#include "ui/Event.h"

#include <exception>
#include <string>

namespace wlan::ui {
namespace {
ErrorReportHandler& errorReportHandler() {
    static ErrorReportHandler handler;
    return handler;
}
bool reportShowing = false;
}  // namespace

void setErrorReportHandler(ErrorReportHandler handler) {
    errorReportHandler() = std::move(handler);
}

void showOneMessageBox(const std::function<void()>& show) {
    if (reportShowing) {
        return;
    }
    reportShowing = true;
    struct Closed {
        ~Closed() { reportShowing = false; }
    } closed;
    show();
}

void reportError(std::string_view message) {
    if (!errorReportHandler()) {
        return;
    }
    showOneMessageBox([&] { errorReportHandler()(message); });
}

bool errorReportOpen() {
    return reportShowing;
}

namespace detail {
void reportCurrentException() {
    try {
        throw;
    } catch (const std::exception& error) {
        reportError(error.what());
    } catch (...) {
        reportError("Unknown error");
    }
}
}  // namespace detail

}  // namespace wlan::ui
