// The one route of the program's message boxes.
#include "app/MessageRoute.h"

#include <string>

#include "ui/Event.h"

namespace wlan {
namespace {

void openBox(platform::System& system, std::string_view text, platform::MessageIcon icon) {
    const std::string terminated(text);
    system.messageBox(terminated.c_str(), kProgramTitle, icon);
}

}  // namespace

void MessageRoute::show(std::string_view text, platform::MessageIcon icon) {
    if (sink_) {
        sink_(text);
        return;
    }
    ui::showOneMessageBox([&] { openBox(system_, text, icon); });
}

bool MessageRoute::ask(std::string_view text) {
    bool yes = false;
    if (sink_) {
        sink_(text);
        return false;
    }
    ui::showOneMessageBox([&] {
        const std::string terminated(text);
        yes = system_.askYesNo(terminated.c_str(), kProgramTitle);
    });
    return yes;
}

void MessageRoute::installErrorReport() {
    // ui::reportError keeps to the one-box rule itself.
    ui::setErrorReportHandler([this](std::string_view message) {
        if (sink_) {
            sink_(message);
            return;
        }
        openBox(system_, message, platform::MessageIcon::Error);
    });
}

}  // namespace wlan
