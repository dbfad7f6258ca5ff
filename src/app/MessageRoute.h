#pragma once
// The one route of every message box the program opens: a page's refusal, the adapter layer's
// report, the standard error report and the entry's own boxes. Each box has the program's title
// and the main window as owner while that exists (the System seam's implementation knows it),
// and only one is open at a time: a message raised while a box is open is dropped, as the modal
// box's own message loop goes on delivering the window's messages.
#include <functional>
#include <string_view>

#include "platform/System.h"

namespace wlan {

// The program's name: the main window's built-in title and every message box's caption.
inline constexpr const char* kProgramTitle = "Wireless USB utility";

class MessageRoute {
  public:
    explicit MessageRoute(platform::System& system) : system_(system) {}

    // Shows `text` in a box with the program's title and `icon`, unless another box is open.
    void show(std::string_view text, platform::MessageIcon icon);
    // Asks `text` with Yes and No, No the default: true only for a Yes. While another box is
    // open the question cannot be asked, and the answer is No.
    bool ask(std::string_view text);
    // Makes this route the standard error report (ui::reportError), with the error icon.
    void installErrorReport();
    // A start that only runs a command writing a file shows no box at all: while a sink is set,
    // every message goes to it as one line instead (and every question is answered No).
    void redirect(std::function<void(std::string_view)> sink) { sink_ = std::move(sink); }

  private:
    platform::System& system_;
    std::function<void(std::string_view)> sink_;
};

}  // namespace wlan
